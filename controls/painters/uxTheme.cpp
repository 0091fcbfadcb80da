/*
 * Forwards visual-styles calls to a table of entry points and keeps one theme handle per kind of
 * object, opened on first request. All of it works on one shared state, which InitializeTheme
 * fills and FinalizeTheme empties, so handles and notificators are of use only between those two
 * calls. Availability tests and handle requests first check that the library is bound and visual
 * styles are active. A hidden window receives WM_THEMECHANGED; its handler drops the cached
 * handles, reads the active flag again and then tells the notificators, whose handlers can
 * therefore request new handles at once.
 */
#include "controls/painters/uxTheme.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <array>
#include <vector>

namespace controls {

namespace {

// Indexed by TuxThemedObjectType, so the order must match the enumeration: entry 3 is "Edit"
// because totEdit is 3.
constexpr const char* defaultClassLists[uxThemedObjectTypeCount] = {
    "Button", "Clock", "ComboBox", "Edit", "ExplorerBar", "Header", "ListBox", "ListView", "Menu",
    "Page", "Progress", "Rebar", "ScrollBar", "Spin", "StartPanel", "Status", "Tab", "TaskBand",
    "TaskBar", "ToolBar", "ToolTip", "TrackBar", "TrayNotify", "TreeView", "Window"};

// One cache slot. A null handle means the kind is not open now, either because it was never
// requested, its open failed or it was released.
struct ThemeData {
    HTHEME handle = nullptr;
    // The list the handle was opened with. It outlives a release, so a later request without a
    // list reopens the same one; a failed open clears it.
    std::string classList;
};

struct ThemeState {
    const TuxThemeLibrary* library = nullptr;  // null: not loaded
    // The answer of uxUxIsThemeActive, read at initialization and again on a theme change, so the
    // availability tests need not call the library. It can be false while the library is bound.
    bool visualStyles = false;
    std::array<ThemeData, uxThemedObjectTypeCount> handles;
    win::HWND receiver = nullptr;
    // Not owned: a notificator adds itself when constructed and removes itself when destroyed.
    std::vector<TuxThemeChangedNotificator*> notificators;
};
ThemeState theme;

const TuxThemeLibrary* Library()
{
    return theme.library;
}

// Window procedure of the receiver window. Other messages go straight to the default procedure.
void ThemeChanged(win::TMessage& message)
{
    if (message.Msg != win::WM_THEMECHANGED) {
        message.Result = win::DefWindowProc(theme.receiver, message.Msg, message.WParam, message.LParam);
        return;
    }
    gui::RunHandlingExceptions(nullptr, [&] {
        // The handles belong to the theme that has just been replaced. They go before the
        // notificators run; otherwise a handler asking for a handle would get the stale cached
        // one.
        ReleaseAllThemeHandles();
        win::DefWindowProc(theme.receiver, message.Msg, message.WParam, message.LParam);
        // Must precede the notifications, since handlers that test availability read this flag.
        theme.visualStyles = uxUxIsThemeActive();
        message.Result = 0;
        rtl::TellListeners(theme.notificators, false, [](TuxThemeChangedNotificator* notificator) {
            if (notificator->OnThemeChanged)
                notificator->OnThemeChanged();
        });
    });
}

bool VisualStylesUsable()
{
    return theme.visualStyles && IsUxThemeLoaded();
}

}  // namespace

const char* uxDefaultClassList(TuxThemedObjectType type)
{
    return defaultClassLists[type];
}

// Compares major and minor version together: 5.0 fails, 5.1 passes, and 6.0 passes through the
// first test although its minor version is 0.
bool uxIsThemeCapableOS()
{
    win::OSVERSIONINFO info;
    win::GetVersionEx(&info);
    return info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion > 0);
}

bool IsUxThemeLoaded()
{
    return theme.library != nullptr;
}

// Wrappers

HTHEME uxUxOpenThemeData(win::HWND window, std::string_view classList)
{
    if (!Library() || !Library()->OpenThemeData)
        return nullptr;
    const std::u16string wide = rtl::AnsiToWide(classList);
    return Library()->OpenThemeData(window, wide.c_str());
}

HRESULT uxUxCloseThemeData(HTHEME handle)
{
    return Library() && Library()->CloseThemeData ? Library()->CloseThemeData(handle) : E_FAIL;
}

HRESULT uxUxDrawThemeBackground(HTHEME handle, win::HDC dc, int part, int state, const win::RECT& rect,
                                const win::RECT* clip)
{
    if (!Library() || !Library()->DrawThemeBackground)
        return E_FAIL;
    return Library()->DrawThemeBackground(handle, dc, part, state, &rect, clip);
}

HRESULT uxUxDrawThemeBackground2(HTHEME handle, win::HDC dc, int part, int state, const win::RECT& rect,
                                 const win::RECT& clip)
{
    return uxUxDrawThemeBackground(handle, dc, part, state, rect, &clip);
}

// A negative count takes the whole text and a larger one is cut to its length: for five
// characters, -1 and 9 both give 5, while 3 gives 3.
HRESULT uxUxDrawThemeText(HTHEME handle, win::HDC dc, int part, int state, std::u16string_view text, int count,
                          win::DWORD flags, win::DWORD flags2, const win::RECT& rect)
{
    if (!Library() || !Library()->DrawThemeText)
        return E_FAIL;
    // A view need not end in a null character, so the text is copied to get a terminated string.
    const std::u16string copy(text);
    const int length = count < 0 ? int(copy.size()) : std::min(count, int(copy.size()));
    return Library()->DrawThemeText(handle, dc, part, state, copy.c_str(), length, flags, flags2, &rect);
}

HRESULT uxUxDrawThemeTextAnsi(HTHEME handle, win::HDC dc, int part, int state, std::string_view text, int count,
                              win::DWORD flags, win::DWORD flags2, const win::RECT& rect)
{
    // The count refers to ANSI characters, so the cut comes before the conversion. In a multi-byte
    // code page the wide text can be shorter, which is why the converted text is then passed whole
    // with -1.
    const std::string_view used = count < 0 ? text : text.substr(0, std::size_t(std::min(count, int(text.size()))));
    return uxUxDrawThemeText(handle, dc, part, state, rtl::AnsiToWide(used), -1, flags, flags2, rect);
}

HRESULT uxUxGetThemeBackgroundContentRect(HTHEME handle, win::HDC dc, int part, int state, const win::RECT& bounds,
                                          win::RECT& content)
{
    if (!Library() || !Library()->GetThemeBackgroundContentRect)
        return E_FAIL;
    return Library()->GetThemeBackgroundContentRect(handle, dc, part, state, &bounds, &content);
}

HRESULT uxUxGetThemePartSize(HTHEME handle, win::HDC dc, int part, int state, const win::RECT& rect, int sizeKind,
                             win::SIZE& size)
{
    if (!Library() || !Library()->GetThemePartSize)
        return E_FAIL;
    return Library()->GetThemePartSize(handle, dc, part, state, &rect, sizeKind, &size);
}

// Passes a null rectangle, so the size is asked for without a destination to fit.
HRESULT uxUxGetThemePartSizeNoRect(HTHEME handle, win::HDC dc, int part, int state, int sizeKind, win::SIZE& size)
{
    if (!Library() || !Library()->GetThemePartSize)
        return E_FAIL;
    return Library()->GetThemePartSize(handle, dc, part, state, nullptr, sizeKind, &size);
}

HRESULT uxUxGetThemeBackgroundRegion(HTHEME handle, win::HDC dc, int part, int state, const win::RECT& rect,
                                     win::HRGN& region)
{
    if (!Library() || !Library()->GetThemeBackgroundRegion)
        return E_FAIL;
    return Library()->GetThemeBackgroundRegion(handle, dc, part, state, &rect, &region);
}

HRESULT uxUxDrawThemeEdge(HTHEME handle, win::HDC dc, int part, int state, const win::RECT& rect, win::UINT edge,
                          win::UINT flags, win::RECT* content)
{
    if (!Library() || !Library()->DrawThemeEdge)
        return E_FAIL;
    return Library()->DrawThemeEdge(handle, dc, part, state, &rect, edge, flags, content);
}

bool uxUxIsThemeBackgroundPartiallyTransparent(HTHEME handle, int part, int state)
{
    return Library() && Library()->IsThemeBackgroundPartiallyTransparent &&
           Library()->IsThemeBackgroundPartiallyTransparent(handle, part, state) != 0;
}

HRESULT uxUxDrawThemeParentBackground(win::HWND window, win::HDC dc, const win::RECT* rect)
{
    if (!Library() || !Library()->DrawThemeParentBackground)
        return E_FAIL;
    // Drawing the parent can leave another font selected in the context, which would change the
    // caller's later text output.
    win::HGDIOBJ font = win::GetCurrentObject(dc, win::OBJ_FONT);
    const HRESULT result = Library()->DrawThemeParentBackground(window, dc, rect);
    win::SelectObject(dc, font);
    return result;
}

HRESULT uxUxGetThemeColor(HTHEME handle, int part, int state, int property, win::COLORREF& color)
{
    if (!Library() || !Library()->GetThemeColor)
        return E_FAIL;
    // The library writes to a local copy, so the caller's colour stays as it was when the call
    // fails.
    win::COLORREF read = color;
    const HRESULT result = Library()->GetThemeColor(handle, part, state, property, &read);
    if (result == S_OK)
        color = read;
    return result;
}

HRESULT uxUxGetCurrentThemeName(std::u16string& fileName, std::u16string& colorName, std::u16string& sizeName,
                                int maxLength)
{
    if (!Library() || !Library()->GetCurrentThemeName || maxLength <= 0)
        return E_FAIL;
    // Three buffers of maxLength characters, filled by the library and cut at their first null
    // character below. The out strings are assigned only after success, so a failure leaves them
    // all unchanged.
    std::u16string file(std::size_t(maxLength), u'\0');
    std::u16string color(std::size_t(maxLength), u'\0');
    std::u16string size(std::size_t(maxLength), u'\0');
    const HRESULT result =
        Library()->GetCurrentThemeName(file.data(), maxLength, color.data(), maxLength, size.data(), maxLength);
    if (result != S_OK)
        return result;
    const auto trimmed = [](std::u16string& text) { text.resize(std::char_traits<char16_t>::length(text.c_str())); };
    trimmed(file);
    trimmed(color);
    trimmed(size);
    fileName = file;
    colorName = color;
    sizeName = size;
    return result;
}

win::HANDLE uxUxBeginBufferedPaint(win::HDC target, const win::RECT& rect, int format, const void* params,
                                   win::HDC& paintDC)
{
    if (!Library() || !Library()->BeginBufferedPaint)
        return nullptr;
    return Library()->BeginBufferedPaint(target, &rect, format, params, &paintDC);
}

HRESULT uxUxEndBufferedPaint(win::HANDLE paint, bool updateTarget)
{
    return Library() && Library()->EndBufferedPaint ? Library()->EndBufferedPaint(paint, updateTarget) : E_FAIL;
}

HRESULT uxUxBufferedPaintSetAlpha(win::HANDLE paint, const win::RECT* rect, win::BYTE alpha)
{
    if (!Library() || !Library()->BufferedPaintSetAlpha)
        return E_FAIL;
    return Library()->BufferedPaintSetAlpha(paint, rect, alpha);
}

bool uxUxIsThemeActive()
{
    return Library() && Library()->IsThemeActive && Library()->IsThemeActive() != 0;
}

// Availability and the handle cache

bool AreThemeTypesAvailable(std::uint32_t mask)
{
    if (!VisualStylesUsable())
        return false;
    for (int type = 0; type < uxThemedObjectTypeCount; ++type)
        if ((mask & (1u << type)) && !AcquireThemeHandle(TuxThemedObjectType(type)))
            return false;
    return true;
}

bool IsThemeTypeAvailable(TuxThemedObjectType type)
{
    return VisualStylesUsable() && AcquireThemeHandle(type) != nullptr;
}

// Without a class list, an open handle is returned whatever list it was opened with. With one, the
// handle is reused only if the lists match regardless of case; otherwise it is closed and
// replaced, so handles obtained earlier for that kind become invalid. The cache keeps ownership:
// callers must not close the result or hold it across a theme change.
HTHEME AcquireThemeHandle(TuxThemedObjectType type, const char* classList)
{
    if (!AreThemeTypesAvailable(0))
        return nullptr;
    ThemeData& data = theme.handles[type];
    if (data.handle) {
        if (!classList || rtl::AnsiUpperCase(classList) == rtl::AnsiUpperCase(data.classList))
            return data.handle;
        ReleaseThemeHandle(type);
    }
    // Order of choice: the caller's list, the list last opened successfully for this kind, then
    // the default one.
    std::string list = classList ? std::string(classList) : data.classList;
    if (list.empty())
        list = defaultClassLists[type];
    // Opened for no particular window, so one handle can serve all controls.
    data.handle = uxUxOpenThemeData(nullptr, list);
    data.classList = data.handle ? list : std::string();
    return data.handle;
}

// Answers true without touching the slot when visual styles are not usable, and false when there
// is nothing to close. The slot is emptied even if closing fails, so the handle is not used again.
bool ReleaseThemeHandle(TuxThemedObjectType type)
{
    if (!AreThemeTypesAvailable(0))
        return true;
    ThemeData& data = theme.handles[type];
    if (!data.handle)
        return false;
    const HRESULT result = uxUxCloseThemeData(data.handle);
    data.handle = nullptr;
    return result == S_OK;
}

// Unlike ReleaseThemeHandle, it does not ask whether visual styles are active, so handles opened
// earlier are closed even after styles were switched off. The class lists stay for reopening.
void ReleaseAllThemeHandles()
{
    for (ThemeData& data : theme.handles)
        if (data.handle) {
            uxUxCloseThemeData(data.handle);
            data.handle = nullptr;
        }
}

bool IsBuiltInWindowsTheme()
{
    if (!AreThemeTypesAvailable(0))
        return false;
    std::u16string file;
    std::u16string color;
    std::u16string size;
    if (uxUxGetCurrentThemeName(file, color, size) != S_OK)
        return false;
    // Keeps only the file name and compares it in upper case: a path ending in "\Luna.msstyles"
    // becomes "LUNA.MSSTYLES". A name without a separator is used whole.
    const std::size_t slash = file.find_last_of(u"\\/");
    const std::string name = rtl::AnsiUpperCase(rtl::WideToAnsi(slash == std::u16string::npos ? file : file.substr(slash + 1)));
    return name == "LUNA.MSSTYLES" || name == "ROYALE.MSSTYLES";
}

// Notificators

TuxThemeChangedNotificator::TuxThemeChangedNotificator()
{
    if (IsUxThemeLoaded())
        theme.notificators.push_back(this);
}

// Does nothing for a notificator that never joined or whose list was already cleared by
// FinalizeTheme.
TuxThemeChangedNotificator::~TuxThemeChangedNotificator()
{
    std::erase(theme.notificators, this);
}

bool TuxThemeChangedNotificator::Listed() const
{
    return std::find(theme.notificators.begin(), theme.notificators.end(), this) != theme.notificators.end();
}

namespace detail {
// Must run before notificators are constructed, since they join only once the library is set. The
// library is also assigned before uxUxIsThemeActive is called, which would otherwise answer false.
void InitializeTheme()
{
    theme = ThemeState{};
    if (uxIsThemeCapableOS())
        theme.library = clEntryPoints().ThemeLibrary;
    if (theme.library) {
        theme.receiver = win::AllocateHWnd(&ThemeChanged);
        theme.visualStyles = uxUxIsThemeActive();
    }
}

void FinalizeTheme()
{
    // Comes first because closing a handle goes through the library pointer, which is cleared at
    // the end.
    ReleaseAllThemeHandles();
    if (theme.receiver) {
        win::DeallocateHWnd(theme.receiver);
        theme.receiver = nullptr;
        theme.visualStyles = false;
    }
    theme.notificators.clear();
    theme.library = nullptr;
}
}  // namespace detail

}  // namespace controls
