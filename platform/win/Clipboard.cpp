/*
 * Holds the clipboard's formats and their memory blocks in one process-wide state guarded by its
 * own mutex. A thread opens it, empties it, sets or gets data and closes it; the calls that read
 * or change data check that the calling thread is the opener. Text set in one format is converted
 * to the other two on request, and the result is kept as an entry marked converted. Opening may
 * first bring in text from the screen's clipboard, and closing tells the display when the content
 * has changed. Calls that leave this code for windows or the display are made without the mutex.
 */
#include "platform/win/Clipboard.h"

#include "platform/win/Atoms.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include "platform/rtl/CodePage.h"
#include "platform/win/detail/Clipboard.h"
#include "platform/win/detail/DisplayDriver.h"
#include "platform/win/detail/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace win {

using namespace detail;

namespace {

struct ClipboardEntry {
    UINT format = 0;
    HANDLE data = nullptr;
    bool converted = false;  // made from another text format when asked for
};

// An openThread of 0 means closed. sequence goes up with a change of content, and sequenceAtOpen
// keeps its value from the opening so that CloseClipboard can tell whether anything changed. The
// blocks in entries belong to the clipboard.
struct ClipboardState {
    std::mutex mutex;
    DWORD openThread = 0;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    std::vector<ClipboardEntry> entries;
    DWORD sequence = 1;
    DWORD sequenceAtOpen = 1;
};

ClipboardState& TheClipboard()
{
    static ClipboardState state;
    return state;
}

bool IsText(UINT format)
{
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

ClipboardEntry* FindEntry(ClipboardState& state, UINT format)
{
    auto it = std::find_if(state.entries.begin(), state.entries.end(), [&](const ClipboardEntry& e) { return e.format == format; });
    return it == state.entries.end() ? nullptr : &*it;
}

// Converted entries are passed over, so a text is made from what was set and not from an earlier
// conversion that may have lost characters. With several set texts the first one is taken.
const ClipboardEntry* SourceText(ClipboardState& state)
{
    for (const ClipboardEntry& entry : state.entries) {
        if (IsText(entry.format) && !entry.converted && entry.data) {
            return &entry;
        }
    }
    return nullptr;
}

HANDLE CopyToBlock(const void* data, std::size_t bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) {
        return nullptr;
    }
    std::memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    return block;
}

// The text of a block up to its terminating zero (or its end).
std::string AnsiOf(HANDLE block)
{
    const auto* data = static_cast<const char*>(GlobalLock(block));
    // The block's size bounds the search, so a text without a terminating zero is not read past
    // its end.
    std::string text(data, strnlen(data, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
}

std::u16string WideOf(HANDLE block)
{
    const auto* data = static_cast<const char16_t*>(GlobalLock(block));
    // The division drops an odd last byte: a block of 7 bytes gives 3 units.
    const std::size_t units = GlobalSize(block) / sizeof(char16_t);
    std::u16string text(data, std::find(data, data + units, u'\0'));
    GlobalUnlock(block);
    return text;
}

// The code page of an 8-bit text format: the OEM page for CF_OEMTEXT, the ANSI page for CF_TEXT.
int CodePageOf(UINT format)
{
    return format == CF_OEMTEXT ? rtl::OemCodePage() : rtl::AnsiCodePage();
}

// Between the two 8-bit formats through UTF-16, so a character both pages hold survives.
HANDLE ConvertText(const ClipboardEntry& source, UINT format)
{
    const std::u16string wide =
        source.format == CF_UNICODETEXT ? WideOf(source.data) : rtl::AnsiToWide(AnsiOf(source.data), CodePageOf(source.format));
    if (format == CF_UNICODETEXT) {
        // The extra unit takes the terminating zero along: a text of 3 units needs (3 + 1) * 2 = 8
        // bytes.
        return CopyToBlock(wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    }
    const std::string text = rtl::WideToAnsi(wide, CodePageOf(format));
    return CopyToBlock(text.c_str(), text.size() + 1);
}

// The thread decides, not the window: a clipboard opened with a null window is still open for its
// thread.
bool IsOpenedByCaller(const ClipboardState& state)
{
    if (state.openThread != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

// The formats set, in their order, then the text formats a text can be converted to.
std::vector<UINT> ListedFormats(ClipboardState& state)
{
    std::vector<UINT> formats;
    for (const ClipboardEntry& entry : state.entries) {
        if (!entry.converted) {
            formats.push_back(entry.format);
        }
    }
    // With just CF_UNICODETEXT set the list is 13, 1, 7. Since converted entries were skipped
    // above, fetching a conversion does not change the order an enumeration sees.
    if (SourceText(state)) {
        for (UINT text : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}) {
            if (std::find(formats.begin(), formats.end(), text) == formats.end()) {
                formats.push_back(text);
            }
        }
    }
    return formats;
}

// Called with the mutex held. Handles given out by GetClipboardData are no longer valid
// afterwards.
void FreeEntries(ClipboardState& state)
{
    for (const ClipboardEntry& entry : state.entries) {
        if (entry.data) {
            GlobalFree(entry.data);
        }
    }
    state.entries.clear();
}

}  // namespace

void detail::ResetClipboard()
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    FreeEntries(state);
    state.openThread = 0;
    state.openWindow = nullptr;
    state.owner = nullptr;
    state.sequence = 1;
}

BOOL OpenClipboard(HWND owner)
{
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Text another program put on the screen's clipboard replaces what the program had there.
    std::vector<BYTE> foreign;
    // Asked before the mutex is taken, so the display is not called while the clipboard is locked.
    const bool fromScreen = FetchForeignClipboardText(foreign);
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    // The thread that has it open may open it again, which replaces the open window and the
    // sequence mark.
    if (state.openThread != 0 && state.openThread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (fromScreen) {
        // The old entries go once the new block exists; when the allocation fails they stay, and
        // the opening still succeeds.
        if (HANDLE block = CopyToBlock(foreign.data(), foreign.size())) {
            FreeEntries(state);
            state.entries.push_back(ClipboardEntry{CF_UNICODETEXT, block, false});
            state.owner = nullptr;
            ++state.sequence;
        }
    }
    state.openThread = GetCurrentThreadId();
    state.openWindow = owner;
    state.sequenceAtOpen = state.sequence;
    return TRUE;
}

BOOL CloseClipboard()
{
    HWND owner;
    bool changed;
    {
        ClipboardState& state = TheClipboard();
        std::lock_guard lock(state.mutex);
        if (!IsOpenedByCaller(state)) {
            return FALSE;
        }
        state.openThread = 0;
        state.openWindow = nullptr;
        owner = state.owner;
        changed = state.sequence != state.sequenceAtOpen;
    }
    // The owner was copied under the mutex, which is released by now, so the system lock is not
    // taken inside it.
    if (changed) {
        auto lock = LockSystem();
        Display().ClipboardHandedOver(owner);
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    HWND previous;
    {
        ClipboardState& state = TheClipboard();
        std::lock_guard lock(state.mutex);
        if (!IsOpenedByCaller(state)) {
            return FALSE;
        }
        previous = state.owner;
        FreeEntries(state);
        // The opener's window becomes the owner; a clipboard opened with a null window has none
        // after this.
        state.owner = state.openWindow;
        ++state.sequence;
    }
    // Sent without the mutex, because the previous owner may call clipboard functions while
    // handling the message and std::mutex cannot be locked twice by one thread.
    if (previous && IsWindow(previous)) {
        SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    }
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    if (!IsOpenedByCaller(state)) {
        return nullptr;
    }
    // On failure the block still belongs to the caller; it passes to the clipboard when the call
    // succeeds.
    if (format == 0 || !data || GlobalSize(data) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (IsText(format)) {
        // Converted texts of an older text go with it.
        std::erase_if(state.entries, [](const ClipboardEntry& e) {
            if (e.converted) {
                GlobalFree(e.data);
            }
            return e.converted;
        });
    }
    if (ClipboardEntry* entry = FindEntry(state, format)) {
        // Setting the same block again must not free it, as it stays in the entry.
        if (entry->data != data) {
            GlobalFree(entry->data);
        }
        entry->data = data;
    } else {
        state.entries.push_back(ClipboardEntry{format, data, false});
    }
    ++state.sequence;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    if (!IsOpenedByCaller(state)) {
        return nullptr;
    }
    if (ClipboardEntry* entry = FindEntry(state, format)) {
        return entry->data;
    }
    const ClipboardEntry* source = IsText(format) ? SourceText(state) : nullptr;
    if (!source) {
        return nullptr;
    }
    HANDLE converted = ConvertText(*source, format);
    if (converted) {
        // Kept so that the next request finds the same block and the clipboard frees it later.
        // sequence stays as it is, since reading is not a change of content.
        state.entries.push_back(ClipboardEntry{format, converted, true});
    }
    return converted;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    // Answers for a conversion without making it, and does not need the clipboard open.
    return FindEntry(state, format) || (IsText(format) && SourceText(state));
}

int CountClipboardFormats()
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(ListedFormats(state).size());
}

UINT EnumClipboardFormats(UINT format)
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    if (!IsOpenedByCaller(state)) {
        return 0;
    }
    const std::vector<UINT> formats = ListedFormats(state);
    // 0 means both the end and a failure. Clearing the error lets the caller tell the end of the
    // list from a clipboard it has not opened.
    SetLastError(ERROR_SUCCESS);
    if (format == 0) {
        return formats.empty() ? 0 : formats.front();
    }
    auto it = std::find(formats.begin(), formats.end(), format);
    // A format that is not in the list ends the enumeration just as the last one does.
    return it == formats.end() || it + 1 == formats.end() ? 0 : *(it + 1);
}

UINT RegisterClipboardFormat(const char* name)
{
    return RegisterWindowMessage(name);
}

HWND GetClipboardOwner()
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    // The owner's window may have been destroyed since; it then counts as no owner.
    return state.owner && IsWindow(state.owner) ? state.owner : nullptr;
}

HWND GetOpenClipboardWindow()
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    return state.openWindow;
}

DWORD GetClipboardSequenceNumber()
{
    ClipboardState& state = TheClipboard();
    std::lock_guard lock(state.mutex);
    return state.sequence;
}

}  // namespace win
