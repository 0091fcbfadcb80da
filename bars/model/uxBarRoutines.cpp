/*
 * Small helpers shared by the bars: captions and shortcuts, input state, message pumping, window
 * relations, fonts, layered windows, and lookups between links, items, controls and bars. Most of
 * them hold no state and wrap a few system calls. The lookups go through the service objects for
 * link controls, menus and painting, and pass a null along as null, so that they can be chained
 * without checks between the steps.
 */
#include "bars/model/uxBarRoutines.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"

#include "bars/model/uxBarUnit.h"
#include "controls/base/clControls.h"
#include "controls/clObjectLinks.h"
#include "controls/clEntryPoints.h"
#include "editors/container/clContainer.h"
#include "editors/container/clContainerRoutines.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/Numbers.h"
#include "platform/services/Sound.h"
#include "platform/win/Activation.h"
#include "platform/win/HitTest.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Timers.h"
#include "platform/win/Layered.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

namespace bars {

// Goes from ivlDefault down to ivlLargeIconWithText and takes the first level in the set, so the
// numeric order of the levels is their order of compactness. A set with none of them gives 255.
int uxBarMostCompactViewLevel(TuxBarItemViewLevels levels)
{
    for (int level = ivlDefault; level >= ivlLargeIconWithText; --level) {
        if (levels & ViewLevelBit(TuxBarItemViewLevel(level))) {
            return level;
        }
    }
    return 255;
}

gui::TShortCut uxBarKeyToShortCut(win::WORD key, win::LPARAM keyData)
{
    if (key == 0) {
        return 0;
    }
    gui::TShortCut result = key;
    // GetKeyState reports the keys as they were for the message being handled, which keeps the
    // modifiers in step with the key; a negative value means down.
    if (win::GetKeyState(win::VK_SHIFT) < 0) {
        result |= gui::scShift;
    }
    if (win::GetKeyState(win::VK_CONTROL) < 0) {
        result |= gui::scCtrl;
    }
    // Bit 29 of a key message's lParam is set while Alt is held.
    constexpr win::LPARAM kAltContext = win::LPARAM(1) << 29;
    if (keyData & kAltContext) {
        result |= gui::scAlt;
    }
    return result;
}

// Returns the 1-based place of the marked character, 0 when none is marked; with several markers
// the last one wins. "Save && E&xit" gives 11, the x in the caption as it stands. With remove it
// gives 9, the x in "Save & Exit", and the caption is replaced by that text.
int uxBarAcceleratorPos(std::string& caption, bool remove)
{
    int position = 0;
    std::string stripped;
    const std::size_t length = caption.size();
    std::size_t i = 0;
    while (i < length) {
        if (caption[i] != '&') {
            stripped += caption[i++];
            continue;
        }
        if (i + 1 < length && caption[i + 1] == '&') {
            stripped += '&';
            i += 2;
            continue;
        }
        // A marker at the very end marks nothing.
        if (i + 1 < length) {
            position = remove ? int(stripped.size()) + 1 : int(i) + 2;
        }
        ++i;
    }
    if (remove) {
        caption = stripped;
    }
    return position;
}

std::string uxBarShortCutSuffix(gui::TShortCut shortCut)
{
    const std::string text = gui::ShortCutToText(shortCut);
    // Ctrl+S becomes " (Ctrl+S)" with its leading space, ready to append to a caption; a shortcut
    // without text adds nothing.
    return text.empty() ? std::string() : " (" + text + ")";
}

std::string uxBarStripAccelChars(const std::string& caption)
{
    return controls::clStripHotkeyPrefixes(caption);
}

bool uxBarIsMouseDownMessage(win::UINT message) { return controls::clIsMouseDownMessage(message); }

namespace {

bool IsLogicalButtonDown(bool left)
{
    // GetAsyncKeyState reports the physical buttons, so with swapped buttons the logical left one
    // is read from VK_RBUTTON.
    const bool swapped = win::GetSystemMetrics(win::SM_SWAPBUTTON) != 0;
    const int key = (left != swapped) ? win::VK_LBUTTON : win::VK_RBUTTON;
    return win::GetAsyncKeyState(key) < 0;
}

}  // namespace

bool uxBarIsLeftMouseButtonDown() { return IsLogicalButtonDown(true); }
bool uxBarIsRightMouseButtonDown() { return IsLogicalButtonDown(false); }

// With a base of 96, a value of 16 becomes 24 on a 144 DPI screen.
int uxBarScaleByScreenDPI(int value, int baseDPI)
{
    return int(rtl::Round(double(value) * gui::Screen()->PixelsPerInch() / baseDPI));
}

void uxBarEnsureMinWidth(int& width, int minWidth)
{
    if (width < minWidth) {
        width = minWidth;
    }
}

int uxBarAppMessageBox(const std::string& text, unsigned flags)
{
    gui::TApplication* application = gui::Application();
    return application->MessageBox(text, application->Title(), flags);
}

void uxBarPlayMenuSound(TuxBarMenuSound sound)
{
    if (!uxBarMenuSounds()) {
        return;
    }
    // Indexed by the sound's value, so the order here must follow that of TuxBarMenuSound.
    static constexpr const char* kAliases[] = {"MenuPopup", "MenuCommand", nullptr};
    // Returns without waiting for the sound to end, and stays silent when the system has none
    // assigned to the alias.
    win::PlaySound(kAliases[sound], nullptr, win::SND_ALIAS | win::SND_ASYNC | win::SND_NODEFAULT | win::SND_NOWAIT);
}

bool uxBarFlushCharMessages(win::HWND wnd)
{
    return editors::clDiscardMessages(wnd, win::WM_CHAR, win::WM_CHAR, true);
}

void uxBarSetWindowZOrder(win::HWND wnd, win::HWND wndAfter, bool activate, win::UINT flags)
{
    // The zero position and size are ignored because of the two flags; the caller's flags are
    // added to them and cannot take them away.
    win::SetWindowPos(wnd, wndAfter, 0, 0, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOMOVE | flags | (activate ? 0 : win::SWP_NOACTIVATE));
}

namespace {

win::HWND TopWindowOf(win::HWND wnd)
{
    while (wnd && controls::clHasChildStyle(wnd)) {
        wnd = win::GetParent(wnd);
    }
    return wnd;
}

// Each pump takes one message at a time so that a handler may queue more of the kind and see them
// dispatched too; a quit request ends the pump and is put back.
void DispatchPending(win::UINT first, win::UINT last)
{
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, first, last, win::PM_NOREMOVE)) {
        const win::BOOL got = win::GetMessage(&msg, nullptr, first, last);
        if (got == -1) {
            return;
        }
        // GetMessage returns WM_QUIT whatever the filter range. Posting it again with its exit
        // code lets the outer message loop end as well.
        if (got == 0) {
            win::PostQuitMessage(int(msg.wParam));
            return;
        }
        win::DispatchMessage(&msg);
    }
}

}  // namespace

bool uxBarWindowBelongsTo(win::HWND wnd, win::HWND parentWnd)
{
    if (!wnd || !parentWnd) {
        return false;
    }
    for (win::HWND up = wnd;;) {
        // Climbs before comparing, so a window does not belong to itself. A child leads to its
        // parent and any other window to its owner, which lets a popup opened from another popup
        // still belong to the window beneath both.
        up = controls::clHasChildStyle(up) ? win::GetParent(up) : win::GetWindow(up, win::GW_OWNER);
        if (!up) {
            return false;
        }
        if (up == parentWnd) {
            return true;
        }
    }
}

bool uxBarIsWindowReallyEnabled(win::HWND wnd)
{
    if (!wnd || !win::IsWindowEnabled(wnd)) {
        return false;
    }
    // Disabling a parent leaves the enabled state of its children unchanged, so every level up to
    // the top-level window has to be asked.
    while (controls::clHasChildStyle(wnd)) {
        wnd = win::GetParent(wnd);
        if (!wnd || !win::IsWindowEnabled(wnd)) {
            return false;
        }
    }
    return true;
}

win::POINT uxBarCursorPos()
{
    win::POINT point{};
    win::GetCursorPos(&point);
    return point;
}

win::HWND uxBarWindowAtScreenPoint(win::POINT point)
{
    // WindowFromPoint passes over disabled windows. The descent below skips only invisible ones,
    // so it can also reach a disabled child, and it ends where no deeper child holds the point.
    win::HWND wnd = win::WindowFromPoint(point);
    while (wnd) {
        win::POINT local = point;
        win::ScreenToClient(wnd, &local);
        const win::HWND child = win::ChildWindowFromPointEx(wnd, local, win::CWP_SKIPINVISIBLE);
        if (!child || child == wnd) {
            break;
        }
        wnd = child;
    }
    return wnd;
}

void uxBarActivateTopWindowOf(win::HWND wnd)
{
    if (win::HWND top = TopWindowOf(wnd)) {
        win::SetActiveWindow(top);
    }
}

win::RECT uxBarWorkAreaAt(win::POINT point)
{
    win::MONITORINFO info;
    // The nearest monitor is taken, so a point outside every screen still gets a work area.
    win::GetMonitorInfo(win::MonitorFromPoint(point, win::MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// The caller's handle stays set while DestroyWindow runs, so handlers called during it still see
// the old value. Without destroy the handle is merely forgotten and the window is left alone.
void uxBarClearWindowHandle(win::HWND& wnd, bool destroy)
{
    if (destroy && wnd) {
        win::DestroyWindow(wnd);
    }
    wnd = nullptr;
}

// An id of 0 means no timer. It is reset after the kill, so a second call does nothing and returns
// false.
bool uxBarKillTimerId(win::HWND wnd, win::UINT_PTR& id)
{
    if (id == 0) {
        return false;
    }
    win::KillTimer(wnd, id);
    id = 0;
    return true;
}

bool uxBarIsPrintableVirtualKey(win::UINT key)
{
    // The high bit marks a dead key; its character is printable all the same.
    const win::UINT ch = win::MapVirtualKey(key, win::MAPVK_VK_TO_CHAR) & 0x7FFFFFFFu;
    // A key without a character maps to 0 and fails, as do the space, the control characters and
    // 0x7F.
    return ch > ' ' && ch != 0x7F;
}

void uxBarDispatchPendingMouse()
{
    // The range holds client-area mouse messages; those for captions and borders have numbers
    // outside it and stay queued.
    DispatchPending(win::WM_MOUSEFIRST, win::WM_MOUSEFIRST + 10);
}

void uxBarDispatchPendingPaints()
{
    // WM_PAINT keeps coming back until the window's update region is empty, so this returns only
    // once the handlers have validated their windows.
    DispatchPending(win::WM_PAINT, win::WM_PAINT);
}

namespace {

constexpr win::LONG kSmallestReadableHeight = -11;

win::LONG ReadableHeight(win::LONG height)
{
    // Negative heights measure the characters, and a larger magnitude means larger text: -8
    // becomes -11, as do zero and positive heights, while -12 stays.
    return height >= -10 ? kSmallestReadableHeight : height;
}

}  // namespace

// The caller owns the returned font handle and must delete it. With the system face the small
// caption font is taken unchanged and font is not read; otherwise only the height and face name
// differ from it, and weight and style stay.
win::HFONT uxBarCreateSmallCaptionFont(const gui::TFont* font, bool useSystemFace)
{
    win::NONCLIENTMETRICS metrics;
    win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    win::LOGFONT logFont = metrics.lfSmCaptionFont;
    if (!useSystemFace) {
        logFont.lfHeight = ReadableHeight(logFont.lfHeight);
        logFont.lfFaceName = font->Name();
    }
    return win::CreateFontIndirect(&logFont);
}

void uxBarAssignFontHandle(const gui::TFont* source, gui::TFont* target, bool useIconTitleHeight)
{
    win::LOGFONT logFont;
    win::GetObject(source->Handle(), sizeof(logFont), &logFont);
    if (useIconTitleHeight) {
        win::LOGFONT iconTitle;
        win::SystemParametersInfo(win::SPI_GETICONTITLELOGFONT, sizeof(iconTitle), &iconTitle, 0);
        logFont.lfHeight = ReadableHeight(iconTitle.lfHeight);
    }
    // The target gets a newly made font and does not share the source's handle, so the two can be
    // released independently.
    target->SetHandle(win::CreateFontIndirect(&logFont));
}

void uxBarSetWindowAlpha(win::HWND wnd, win::BYTE alpha)
{
    // The function is looked up at run time; where the system lacks it, the window stays as it is.
    const auto setAttributes = controls::clEntryPoints().SetLayeredWindowAttributes;
    if (!setAttributes) {
        return;
    }
    const win::LONG exStyle = win::GetWindowLong(wnd, win::GWL_EXSTYLE);
    const bool layered = (exStyle & win::LONG(win::WS_EX_LAYERED)) != 0;
    if (alpha < 255) {
        if (!layered) {
            // The style has to be in place first, since SetLayeredWindowAttributes fails on a
            // window that is not layered.
            win::SetWindowLong(wnd, win::GWL_EXSTYLE, exStyle | win::LONG(win::WS_EX_LAYERED));
        }
        setAttributes(wnd, 0, alpha, win::LWA_ALPHA);
    } else if (layered) {
        // Full opacity drops the layered style instead of setting alpha 255. The window and its
        // children must then be redrawn, because the layered image is gone.
        win::SetWindowLong(wnd, win::GWL_EXSTYLE, exStyle & ~win::LONG(win::WS_EX_LAYERED));
        win::RedrawWindow(wnd, nullptr, nullptr,
                          win::RDW_ERASE | win::RDW_INVALIDATE | win::RDW_FRAME | win::RDW_ALLCHILDREN);
    }
}

TuxBarItemVisible uxBarVisibleToItemVisible(bool visible)
{
    return visible ? ivAlways : ivNever;
}

std::unique_ptr<gui::TBitmap> uxBarCreateNotifyingBitmap(classes::TNotifyEvent onChange)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->OnChange = onChange;
    return bitmap;
}

IuxBarSelectableItem* uxBarSelectableItemOf(classes::TObject* object)
{
    // A cast across to an interface that TObject does not declare, decided by the object's real
    // class; null gives null.
    return dynamic_cast<IuxBarSelectableItem*>(object);
}

bool uxBarIsSelectableItem(classes::TObject* object) { return uxBarSelectableItemOf(object) != nullptr; }

void uxBarCleanSelectableItems(std::vector<classes::TPersistent*>& list)
{
    // Removes the entries in place and keeps the order of the rest; the objects themselves are not
    // deleted.
    std::erase_if(list, [](classes::TPersistent* object) { return !uxBarIsSelectableItem(object); });
}

classes::TPersistent* uxBarSelectableItemInstance(IuxBarSelectableItem* item)
{
    return item ? item->SelectableObject() : nullptr;
}

IuxBarLinksOwner* uxBarLinksOwnerOf(classes::TObject* object) { return dynamic_cast<IuxBarLinksOwner*>(object); }

TuxBarItemLinks* uxBarLinksOfOwner(classes::TObject* object)
{
    IuxBarLinksOwner* owner = uxBarLinksOwnerOf(object);
    return owner ? owner->OwnedLinks() : nullptr;
}

TuxBarItemControl* uxBarItemControlOfLink(const TuxBarItemLink* link) { return link ? link->Control() : nullptr; }

TuxBarItem* uxBarItemOfLink(const TuxBarItemLink* link) { return link ? link->Item() : nullptr; }

TuxBarItem* uxBarItemOfItemControl(TuxBarItemControl* control)
{
    return control ? uxBarLinkControls().Item(control) : nullptr;
}

TCustomuxBarControl* uxBarParentBarOrSubMenu(TuxBarItemControl* itemControl)
{
    return itemControl ? uxBarMenus().TopParentBar(uxBarLinkControls().ParentBarControl(itemControl)) : nullptr;
}

TCustomuxBarControl* uxBarParentBar(TuxBarItemControl* itemControl)
{
    TCustomuxBarControl* top = uxBarParentBarOrSubMenu(itemControl);
    // A chain that ends at a submenu gives null here, where uxBarParentBarOrSubMenu would return
    // that submenu.
    return top && !uxBarMenus().IsSubMenuControl(top) ? top : nullptr;
}

void uxBarRepaintItemControl(TuxBarItemControl* control)
{
    if (TCustomuxBarControl* bar = control ? uxBarLinkControls().ParentBarControl(control) : nullptr) {
        uxBarPainting().InvalidateItemControl(bar, control);
    }
}

TuxBarManager* uxBarManagerOfActiveBarControl()
{
    TCustomuxBarControl* active = uxBarMenus().ActiveBarControl();
    return active ? uxBarLinkControls().BarManager(active) : nullptr;
}

bool uxBarActiveBarControlEnabled()
{
    TCustomuxBarControl* active = uxBarMenus().ActiveBarControl();
    gui::TWinControl* window = active ? uxBarLinkControls().Window(active) : nullptr;
    // Looks at the window's own enabled state only, unlike uxBarIsWindowReallyEnabled, which asks
    // its parents too.
    return window && window->HandleAllocated() && win::IsWindowEnabled(window->Handle());
}

classes::TObject* uxBarObjectOfLink(const controls::TclObjectLink* link) { return link ? link->Ref : nullptr; }

void uxBarReleaseObjectLink(controls::TclObjectLink*& link)
{
    // The caller's pointer is cleared before the release runs, so code reached from the release
    // finds it null already.
    controls::clReleaseObjectLink(std::exchange(link, nullptr));
}

void uxBarAssignManagerFont(gui::TFont* font, const TuxBarManager* manager)
{
    if (font && manager) {
        // Only the face name and the charset are taken over; the font keeps its own size, style
        // and colour.
        font->SetName(manager->Font()->Name());
        font->SetCharset(manager->Font()->Charset());
    }
}

}  // namespace bars
