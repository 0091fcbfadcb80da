// The EDIT window class: an EditBuffer shown in the window's font, with the caret, scrolling, keys, the
// mouse, the clipboard and the EM_ messages.

#include "platform/gdi/DeviceContext.h"
#include "platform/commctrl/detail/EditBuffer.h"
#include "platform/commctrl/detail/EditMenu.h"
#include "platform/commctrl/detail/StandardClasses.h"
#include "platform/commctrl/detail/WindowState.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/Sound.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/win/Caret.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/Points.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

namespace win::detail {

// Named apart: the library is compiled in unity sources.
namespace edit {

// Timer of the drag selection: while the button is held, WM_TIMER repeats the last mouse position
// at this interval in milliseconds, so the text goes on scrolling with the mouse held still
// outside the window.
constexpr win::UINT_PTR kScrollTimer = 1;
constexpr win::UINT kScrollInterval = 100;

// What one edit keeps between messages. The buffer holds the text and the selection; firstLine and
// xOffset say where the view lies, in display lines and in pixels. No widths or line breaks are
// kept here: a Layout works them out anew, so a change of text, font or size leaves nothing here
// to bring up to date.
struct EditState {
    explicit EditState(bool multiLine) : buffer(multiLine) {}

    EditBuffer buffer;
    // Null stands for the system font, both in measuring and in drawing.
    win::HFONT font = nullptr;
    int leftMargin = 0;
    int rightMargin = 0;
    // While formatRectSet is true this rectangle stands in for the client area and the margins
    // have no effect.
    win::RECT formatRect{};
    bool formatRectSet = false;
    std::size_t firstLine = 0;
    int xOffset = 0;
    // 0 shows the text itself. Another value is drawn once for each byte of the text, and keeps
    // Copy and Cut from touching the clipboard.
    char passwordChar = 0;
    bool focused = false;
    // True from the press of the left button until its release or the loss of the capture.
    bool selecting = false;
    win::POINT lastMouse{};
    // Set while the scroll bars are updated: showing one changes the client area, which updates them again.
    bool updatingScrollBars = false;
};

// While this is null, WM_CONTEXTMENU goes to the default procedure.
EditContextMenuHook contextMenuHook = nullptr;
// With no write or read function set, Copy or Paste beeps instead.
EditClipboard clipboard;
// Grows by the number of characters handed to the text measuring, and by one for measuring a tab
// stop. Nothing here sets it back to zero, so a caller compares two readings or clears it through
// EditMeasuredCharacters.
std::size_t measuredCharacters = 0;

EditState* StateOf(win::HWND hwnd)
{
    return reinterpret_cast<EditState*>(win::GetWindowLongPtr(hwnd, 0));
}

win::DWORD StyleOf(win::HWND hwnd)
{
    return win::DWORD(win::GetWindowLongPtr(hwnd, win::GWL_STYLE));
}

// A device context of the window with its font selected, for measuring.
class MeasureDC {
public:
    MeasureDC(win::HWND hwnd, const EditState& state) : hwnd_(hwnd), dc_(win::GetDC(hwnd))
    {
        old_ = win::SelectObject(dc_, state.font ? state.font : win::GetStockObject(win::SYSTEM_FONT));
    }
    ~MeasureDC()
    {
        // The old font goes back first, since the context may not be used after ReleaseDC.
        win::SelectObject(dc_, old_);
        win::ReleaseDC(hwnd_, dc_);
    }
    // A copy would release the same context a second time.
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    win::HDC Handle() const { return dc_; }

private:
    win::HWND hwnd_;
    win::HDC dc_;
    win::HGDIOBJ old_;
};

// Everything that depends on the text, the font and the window's size, taken at one moment.
class Layout {
public:
    // The steps depend on one another: the context and the shown text come first, then the line
    // height and the format rectangle, and the line breaks last, since Lines calls back into
    // Fitting, which measures shown_ through dc_. A password is shown as one mask character for
    // each byte, so a position in the buffer is the same position in shown_.
    Layout(win::HWND hwnd, EditState& state)
        : hwnd_(hwnd),
          state_(state),
          dc_(hwnd, state),
          style_(StyleOf(hwnd)),
          shown_(state.passwordChar ? std::string(state.buffer.Text().size(), state.passwordChar) : state.buffer.Text())
    {
        win::TEXTMETRIC metrics{};
        win::GetTextMetricsA(dc_.Handle(), &metrics);
        lineHeight_ = std::max<int>(1, metrics.tmHeight);
        averageWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
        format_ = FormatRect();
        // A multi-line edit wraps unless it has ES_AUTOHSCROLL. The wrap width is at least 1,
        // because Lines takes 0 to mean no wrapping.
        const bool wrap = MultiLine() && !(style_ & win::ES_AUTOHSCROLL);
        lines_ = state.buffer.Lines([this](std::size_t start, std::size_t end, int width) { return Fitting(start, end, width); },
                                    wrap ? std::max<int>(1, int(format_.right - format_.left)) : 0);
    }

    bool MultiLine() const { return style_ & win::ES_MULTILINE; }
    const win::RECT& Format() const { return format_; }
    int LineHeight() const { return lineHeight_; }
    int AverageWidth() const { return averageWidth_; }
    const std::vector<EditBuffer::Line>& Lines() const { return lines_; }
    std::size_t LineOf(std::size_t pos) const { return EditBuffer::LineOf(lines_, pos); }
    // Counts whole lines: a height of 50 with lines of 16 gives 3. The result is at least 1, so
    // paging still moves in a rectangle lower than one line.
    std::size_t VisibleLines() const
    {
        return std::size_t(std::max<int>(1, int(format_.bottom - format_.top) / lineHeight_));
    }

    // What the user sees of a piece of the text.
    std::string Shown(std::size_t start, std::size_t length) const { return shown_.substr(start, length); }
    // Whether a multi-line edit's text holds a tab, which moves to the next stop (every 8 average
    // character widths from the line's start).
    bool Tabbed(std::string_view shown) const { return MultiLine() && shown.find('\t') != std::string_view::npos; }
    // The width of the text from start on one line.
    int Width(std::size_t start, std::size_t length) const
    {
        int x = 0;
        for (std::size_t pos = start; pos < start + length; ++pos) {
            x = After(x, pos);
        }
        return x;
    }
    // Cumulative widths of the line's characters.
    std::vector<int> Extents(const EditBuffer::Line& line) const
    {
        std::vector<int> extents(line.length);
        int x = 0;
        for (std::size_t i = 0; i < line.length; ++i) {
            x = After(x, line.start + i);
            extents[i] = x;
        }
        return extents;
    }
    // Draws a piece of a line at x, its tabs counted from the line's start at lineX.
    void Draw(win::HDC dc, int x, int y, const std::string& shown, int lineX) const
    {
        if (Tabbed(shown)) {
            win::TabbedTextOutA(dc, x, y, shown.data(), int(shown.size()), 0, nullptr, lineX);
        } else {
            win::TextOutA(dc, x, y, shown.data(), int(shown.size()));
        }
    }

    // The left end of a line in client coordinates, scrolling included.
    int LineX(const EditBuffer::Line& line) const
    {
        int x = format_.left;
        const int alignment = style_ & 3;
        // Just a line narrower than the room is shifted: in a room of 100 a width of 40 starts 60
        // further right, or 30 when centred. A wider line starts at the left edge, so scrolling
        // can reach its beginning.
        if (alignment == win::ES_RIGHT || alignment == win::ES_CENTER) {
            const int room = format_.right - format_.left;
            const int width = Width(line.start, line.length);
            if (width < room) {
                x += alignment == win::ES_RIGHT ? room - width : (room - width) / 2;
            }
        }
        return x - state_.xOffset;
    }
    int LineY(std::size_t index) const
    {
        return format_.top + (int(index) - int(state_.firstLine)) * lineHeight_;
    }
    win::POINT PosOf(std::size_t pos) const
    {
        const std::size_t index = LineOf(pos);
        const EditBuffer::Line& line = lines_[index];
        // A position past the line's last character, as inside its line break, is placed at the
        // line's end.
        const std::size_t column = std::min(pos - line.start, line.length);
        const int x = LineX(line) + Width(line.start, column);
        return {x, LineY(index)};
    }
    // The character boundary nearest to a client point.
    std::size_t CharAt(win::POINT point) const
    {
        int index = MultiLine() ? int(state_.firstLine) + (point.y - format_.top) / lineHeight_ : 0;
        if (MultiLine() && point.y < format_.top) {
            index = int(state_.firstLine) - 1 - (format_.top - point.y - 1) / lineHeight_;
        }
        // Points above or below the text take its first or last line. There is at least one line,
        // so the upper bound is not negative.
        index = std::clamp(index, 0, int(lines_.size()) - 1);
        const EditBuffer::Line& line = lines_[std::size_t(index)];
        const std::vector<int> extents = Extents(line);
        const int x = point.x - LineX(line);
        std::size_t column = 0;
        int previous = 0;
        // A character is passed once the point lies beyond its middle. With characters ending at 8
        // and 16, x 4 stays at column 0, x 5 gives column 1 and x 13 gives column 2.
        while (column < extents.size() && x > previous + (extents[column] - previous) / 2) {
            previous = extents[column];
            ++column;
        }
        return line.start + column;
    }

private:
    win::RECT FormatRect() const
    {
        // A rectangle set by the program is used as it is; the margins narrow just the client
        // area.
        if (state_.formatRectSet) {
            return state_.formatRect;
        }
        win::RECT client{};
        win::GetClientRect(hwnd_, &client);
        client.left += state_.leftMargin;
        // Margins wider than the window leave a width of 0 rather than a negative one.
        client.right = std::max<int>(client.left, client.right - state_.rightMargin);
        return client;
    }

    // Each character of the text is measured once, with the whole text: a piece of a line is as wide as
    // the advances of its characters together, but for the tabs of a multi-line edit, which move to the
    // next stop from the piece's start. A long line so costs its length, not its square. The text is
    // measured when a width is first asked for: a line that is neither wrapped nor aligned starts where
    // the format does, so a long text set in a single-line edit is not measured until it is shown
    // selected or the caret moves into it.
    void MeasureAdvances() const
    {
        measured_ = true;
        advances_.resize(shown_.size());
        if (shown_.empty()) {
            return;
        }
        // The running widths become the advances where they are, without a second array of the text's length.
        win::SIZE size{};
        measuredCharacters += shown_.size();
        // With no fit count asked for, the greatest width of 0 is ignored and the running width at
        // each character is filled in. Running widths of 7, 12 and 20 then become advances of 7, 5
        // and 8.
        win::GetTextExtentExPointA(dc_.Handle(), shown_.data(), int(shown_.size()), 0, nullptr, advances_.data(), &size);
        std::adjacent_difference(advances_.begin(), advances_.end(), advances_.begin());
        if (Tabbed(shown_)) {
            measuredCharacters += 1;
            // A single tab measured from 0 gives the distance between two stops. It is held to at
            // least 1, since After divides by it.
            tabStop_ = std::max<int>(1, win::LOWORD(win::GetTabbedTextExtentA(dc_.Handle(), "\t", 1, 0, nullptr)));
        }
    }
    // Where the character at pos ends on its line, from where it starts.
    int After(int x, std::size_t pos) const
    {
        if (!measured_) {
            MeasureAdvances();
        }
        // A tab goes to the next stop beyond x: with stops 64 apart, x 10 goes to 64 and x 64 to
        // 128. In a single-line edit it keeps the advance it was measured with.
        if (MultiLine() && shown_[pos] == '\t') {
            return (x / tabStop_ + 1) * tabStop_;
        }
        return x + advances_[pos];
    }
    // Counts how many characters from start fit in width. The count may be 0 in a very narrow
    // edit; EditBuffer::Lines then takes one character all the same, so wrapping moves on.
    std::size_t Fitting(std::size_t start, std::size_t end, int width) const
    {
        int x = 0;
        for (std::size_t pos = start; pos < end; ++pos) {
            x = After(x, pos);
            if (x > width) {
                return pos - start;
            }
        }
        return end - start;
    }

    win::HWND hwnd_;
    // Read at the time of use: scrolling after the layout was taken shows at once in LineX and
    // LineY. The text and the lines are those of the moment it was taken, so a change of text
    // needs a new layout.
    EditState& state_;
    MeasureDC dc_;
    win::DWORD style_;
    std::string shown_;
    // The advances and the tab stop are filled in by the first call of After, which const methods
    // make, so all three are mutable.
    mutable bool measured_ = false;
    mutable std::vector<int> advances_;
    mutable int tabStop_ = 1;
    int lineHeight_ = 1;
    int averageWidth_ = 1;
    win::RECT format_{};
    std::vector<EditBuffer::Line> lines_;
};

// SendMessage returns once the parent has handled the notification, and by then the parent may
// have changed the text or the window. That is why ScrollToCaret and ScrollView place the caret
// from a new layout after sending one.
void Notify(win::HWND hwnd, win::WORD code)
{
    if (win::HWND parent = win::GetParent(hwnd)) {
        const auto id = win::WORD(win::GetWindowLongPtr(hwnd, win::GWL_ID));
        win::SendMessage(parent, win::WM_COMMAND, win::MAKEWPARAM(id, code), reinterpret_cast<win::LPARAM>(hwnd));
    }
}

void PlaceCaret(EditState& state, const Layout& layout)
{
    // The caret is shared by the windows of a thread, so an edit without the focus would move
    // another window's caret.
    if (state.focused) {
        const win::POINT at = layout.PosOf(state.buffer.Caret());
        win::SetCaretPos(at.x, at.y);
    }
}

// The width of the widest line.
int TextWidth(const Layout& layout)
{
    // This measures the whole text, which is why UpdateScrollBars asks for it just when the window
    // has WS_HSCROLL.
    int widest = 0;
    for (const EditBuffer::Line& line : layout.Lines()) {
        widest = std::max(widest, layout.Width(line.start, line.length));
    }
    return widest;
}

// The window's own scroll bars (WS_VSCROLL, WS_HSCROLL), always shown, hold the lines and the width of
// the text and where the view lies in them. A layout taken since the text, font and size last changed
// serves as it is: it does not depend on where the view lies.
void UpdateScrollBars(win::HWND hwnd, EditState& state, const Layout* current = nullptr)
{
    const win::DWORD style = StyleOf(hwnd);
    // Without scroll bars no layout is made, which saves measuring. A nested call arrives when a
    // bar changes the client area: WM_SIZE runs ScrollToCaret, which ends here again, and returns
    // at once.
    if (!(style & (win::WS_VSCROLL | win::WS_HSCROLL)) || state.updatingScrollBars) {
        return;
    }
    state.updatingScrollBars = true;
    std::optional<Layout> made;
    if (!current) {
        made.emplace(hwnd, state);
    }
    const Layout& layout = current ? *current : *made;
    win::SCROLLINFO info;
    info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS | win::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    if (style & win::WS_VSCROLL) {
        // A scroll bar's last position is nMax - nPage + 1: 40 lines with 10 visible make a range
        // of 0 to 39, and the thumb stops at 30.
        info.nMax = int(layout.Lines().size()) - 1;
        info.nPage = win::UINT(layout.VisibleLines());
        info.nPos = int(state.firstLine);
        win::SetScrollInfo(hwnd, win::SB_VERT, &info, win::TRUE);
    }
    if (style & win::WS_HSCROLL) {
        // A width of 300 makes a range of 0 to 299; with a page of 100 the thumb stops at 200, the
        // same greatest offset that ScrollBarMessage allows.
        info.nMax = std::max(TextWidth(layout) - 1, 0);
        info.nPage = win::UINT(std::max<int>(1, layout.Format().right - layout.Format().left));
        info.nPos = state.xOffset;
        win::SetScrollInfo(hwnd, win::SB_HORZ, &info, win::TRUE);
    }
    state.updatingScrollBars = false;
}

// The caret and the scroll bars where the view now lies, from a layout of the current text.
void CaretAndScrollBarsFollow(win::HWND hwnd, EditState& state, const Layout& layout)
{
    PlaceCaret(state, layout);
    UpdateScrollBars(hwnd, state, &layout);
}

// Scrolls so that the caret shows: by a quarter of the width sideways, by whole lines up and down.
void ScrollToCaret(win::HWND hwnd, EditState& state)
{
    const Layout layout(hwnd, state);
    bool scrolled = false;
    const std::size_t line = layout.LineOf(state.buffer.Caret());
    // Where the caret lies, before the parent hears of any scrolling: the text is measured, if at all,
    // in the font the layout was taken in.
    const int x = layout.PosOf(state.buffer.Caret()).x + state.xOffset;  // unscrolled
    if (layout.MultiLine()) {
        const std::size_t visible = layout.VisibleLines();
        std::size_t first = state.firstLine;
        // After a deletion firstLine may lie beyond the last line. There is at least one line, so
        // the subtraction does not wrap round.
        first = std::min(first, layout.Lines().size() - 1);
        if (line < first) {
            first = line;
        } else if (line >= first + visible) {
            first = line - visible + 1;
        }
        if (first != state.firstLine) {
            state.firstLine = first;
            win::InvalidateRect(hwnd, nullptr, true);
            Notify(hwnd, win::EN_VSCROLL);
            scrolled = true;
        }
    }
    const win::RECT& format = layout.Format();
    const int room = std::max<int>(1, format.right - format.left);
    int offset = state.xOffset;
    // Scrolling goes a quarter of the room further than needed, so the next few characters do not
    // scroll again. With a rectangle from 2 to 102, x 152 and no offset yet, the new offset is 152
    // - 102 + 1 + 25 = 76 and the caret shows at 76.
    if (x - offset < format.left) {
        offset = std::max(0, x - format.left - room / 4);
    } else if (x - offset >= format.right) {
        offset = x - format.right + 1 + room / 4;
    }
    if (!layout.MultiLine() && offset > 0) {
        const EditBuffer::Line& current = layout.Lines()[line];
        // LineX has the offset already taken off, so it is added back. If the text in the example
        // above ends at the caret, its end would show at 76 with blank room after it; the offset
        // becomes 152 - 102 + 1 = 51 and the caret shows at 101, just inside the right edge.
        const int unscrolledEnd = layout.LineX(current) + state.xOffset + layout.Width(current.start, current.length);
        if (unscrolledEnd - offset < format.right) {
            // No blank room at the right while the text could fill it.
            offset = std::max(0, unscrolledEnd - int(format.right) + 1);
            // Filling the room must not push the caret out at the left.
            offset = std::min(offset, std::max(0, x - int(format.left)));
        }
    }
    if (offset != state.xOffset) {
        state.xOffset = offset;
        win::InvalidateRect(hwnd, nullptr, true);
        Notify(hwnd, win::EN_HSCROLL);
        scrolled = true;
    }
    // Measuring is most of what a change of text costs: the layout taken above still holds unless the
    // parent, told of the scrolling, changed the text or the window.
    if (scrolled) {
        CaretAndScrollBarsFollow(hwnd, state, Layout(hwnd, state));
    } else {
        CaretAndScrollBarsFollow(hwnd, state, layout);
    }
}

// The selection may have changed over several lines, so the whole client area is painted again.
// The view follows the caret's end of the selection, not the anchor.
void SelectionChanged(win::HWND hwnd, EditState& state)
{
    win::InvalidateRect(hwnd, nullptr, true);
    ScrollToCaret(hwnd, state);
}

// The view is brought in step before EN_UPDATE and EN_CHANGE go out, so a parent that asks the
// edit for its first visible line or its text gets the state after the change.
void TextChanged(win::HWND hwnd, EditState& state)
{
    win::InvalidateRect(hwnd, nullptr, true);
    ScrollToCaret(hwnd, state);
    Notify(hwnd, win::EN_UPDATE);
    Notify(hwnd, win::EN_CHANGE);
}

// Whether the text fits an edit that does not scroll to follow it: a single line without ES_AUTOHSCROLL
// within the width, the lines of a multi-line edit without ES_AUTOVSCROLL within the height.
bool Fits(win::HWND hwnd, EditState& state)
{
    const win::DWORD style = StyleOf(hwnd);
    const Layout layout(hwnd, state);
    if (!layout.MultiLine()) {
        return (style & win::ES_AUTOHSCROLL) ||
               layout.Width(0, state.buffer.Text().size()) <= layout.Format().right - layout.Format().left;
    }
    // These are display lines, so a character that makes a line wrap can be the one that no longer
    // fits.
    return (style & win::ES_AUTOVSCROLL) || layout.Lines().size() <= layout.VisibleLines();
}

// A change the user (or EM_REPLACESEL) makes; the limit, or the room of an edit that does not scroll,
// stops it with EN_MAXTEXT and a beep.
bool ReplaceSelection(win::HWND hwnd, EditState& state, std::string_view text, bool canUndo, bool typing = false)
{
    // Whether the text fits can be told just from the changed text, so the change is made first.
    // If it does not fit, the whole buffer is put back, with its selection and undo state, and of
    // the attempt the parent hears EN_MAXTEXT alone.
    const EditBuffer before = state.buffer;
    EditBuffer::Outcome outcome = state.buffer.Replace(text, canUndo, typing);
    if (outcome != EditBuffer::Outcome::unchanged && outcome != EditBuffer::Outcome::refused && !Fits(hwnd, state)) {
        state.buffer = before;
        outcome = EditBuffer::Outcome::refused;
    }
    // changedAndCut takes this branch and the next: EN_UPDATE and EN_CHANGE for the part that went
    // in, then EN_MAXTEXT for the part cut off.
    if (outcome == EditBuffer::Outcome::changed || outcome == EditBuffer::Outcome::changedAndCut) {
        TextChanged(hwnd, state);
    }
    if (outcome == EditBuffer::Outcome::refused || outcome == EditBuffer::Outcome::changedAndCut) {
        Notify(hwnd, win::EN_MAXTEXT);
        win::MessageBeep(0);
    }
    return outcome == EditBuffer::Outcome::changed || outcome == EditBuffer::Outcome::changedAndCut;
}

bool ReadOnly(win::HWND hwnd)
{
    return StyleOf(hwnd) & win::ES_READONLY;
}

// Does nothing for a password or without a selection. It beeps when there is no write function or
// when writing throws an rtl::Exception; an exception of another kind goes on to the caller.
void Copy(EditState& state)
{
    if (state.passwordChar || !state.buffer.HasSelection()) {
        return;
    }
    try {
        if (clipboard.write) {
            clipboard.write(state.buffer.SelectedText());
            return;
        }
    } catch (const rtl::Exception&) {
    }
    win::MessageBeep(0);
}

void Paste(win::HWND hwnd, EditState& state)
{
    if (ReadOnly(hwnd)) {
        win::MessageBeep(0);
        return;
    }
    // The clipboard is read before the buffer is touched, so a failed read leaves the text and
    // selection as they were. Line breaks, letter case and the limit are then dealt with in
    // EditBuffer::Replace.
    std::string text;
    try {
        if (!clipboard.read) {
            win::MessageBeep(0);
            return;
        }
        text = clipboard.read();
    } catch (const rtl::Exception&) {
        win::MessageBeep(0);
        return;
    }
    ReplaceSelection(hwnd, state, text, true);
}

void Cut(win::HWND hwnd, EditState& state)
{
    if (state.passwordChar) {
        return;
    }
    // The copy has to come first, as the deletion takes the selected text out of the buffer. A
    // read-only edit stops after the copy.
    Copy(state);
    if (!ReadOnly(hwnd)) {
        ReplaceSelection(hwnd, state, {}, true);
    }
}

void Undo(win::HWND hwnd, EditState& state)
{
    if (state.buffer.Undo()) {
        TextChanged(hwnd, state);
    }
}

// Deletes the selection, or the character before (back) or after the caret.
void Delete(win::HWND hwnd, EditState& state, bool back)
{
    if (ReadOnly(hwnd)) {
        win::MessageBeep(0);
        return;
    }
    EditBuffer& buffer = state.buffer;
    if (!buffer.HasSelection()) {
        const std::size_t caret = buffer.Caret();
        // Without a selection the neighbouring character is selected and then deleted as a
        // selection. CR LF in a multi-line edit so goes as one character, and undo brings it back
        // selected. At the end of the text in that direction there is no neighbour, and nothing
        // happens.
        const std::size_t other = back ? buffer.PreviousChar(caret) : buffer.NextChar(caret);
        if (other == caret) {
            return;
        }
        buffer.Select(caret, other);
    }
    ReplaceSelection(hwnd, state, {}, true);
}

void MoveTo(win::HWND hwnd, EditState& state, std::size_t pos, bool extend)
{
    state.buffer.MoveCaret(pos, extend);
    SelectionChanged(hwnd, state);
}

// The caret moved by a line or a page, keeping its x.
std::size_t VerticalMove(const Layout& layout, const EditState& state, int lines)
{
    const std::size_t caret = state.buffer.Caret();
    const int index = int(layout.LineOf(caret)) + lines;
    // A move past the first or the last line goes to the very start or end of the text.
    if (index < 0) {
        return layout.Lines().front().start;
    }
    if (index >= int(layout.Lines().size())) {
        const EditBuffer::Line& last = layout.Lines().back();
        return last.start + last.length;
    }
    const win::POINT at = layout.PosOf(caret);
    // Aims at half the height of the target line, at the caret's x. This works for lines out of
    // view too, as LineY and CharAt count from firstLine in both directions; MoveTo scrolls there
    // afterwards. On a shorter line the result is its end.
    const std::size_t target = layout.CharAt({at.x, layout.LineY(std::size_t(index)) + layout.LineHeight() / 2});
    const EditBuffer::Line& line = layout.Lines()[std::size_t(index)];
    return std::min(target, line.start + line.length);
}

void KeyDown(win::HWND hwnd, EditState& state, win::UINT key)
{
    const bool shift = win::GetKeyState(win::VK_SHIFT) < 0;
    const bool control = win::GetKeyState(win::VK_CONTROL) < 0;
    EditBuffer& buffer = state.buffer;
    const std::size_t caret = buffer.Caret();
    const Layout layout(hwnd, state);
    const bool multiLine = layout.MultiLine();
    switch (key) {
    case win::VK_LEFT:
    case win::VK_RIGHT:
    case win::VK_UP:
    case win::VK_DOWN: {
        const bool forward = key == win::VK_RIGHT || key == win::VK_DOWN;
        // In a single-line edit Up and Down pass on to the branches below and act as Left and
        // Right.
        if (multiLine && (key == win::VK_UP || key == win::VK_DOWN)) {
            MoveTo(hwnd, state, VerticalMove(layout, state, forward ? 1 : -1), shift);
        } else if (control) {
            MoveTo(hwnd, state, forward ? buffer.NextWord(caret) : buffer.PreviousWord(caret), shift);
        } else if (buffer.HasSelection() && !shift) {
            // An arrow without Shift drops the selection and lands on its end in that direction,
            // without going a character further.
            MoveTo(hwnd, state, forward ? buffer.SelEnd() : buffer.SelStart(), false);
        } else {
            MoveTo(hwnd, state, forward ? buffer.NextChar(caret) : buffer.PreviousChar(caret), shift);
        }
        return;
    }
    case win::VK_HOME:
    case win::VK_END: {
        const bool end = key == win::VK_END;
        if (!multiLine || control) {
            MoveTo(hwnd, state, end ? buffer.Text().size() : 0, shift);
        } else {
            // This is a display line, so in wrapped text Home goes to the start of the wrapped
            // piece and not of the paragraph.
            const EditBuffer::Line& line = layout.Lines()[layout.LineOf(caret)];
            MoveTo(hwnd, state, end ? line.start + line.length : line.start, shift);
        }
        return;
    }
    case win::VK_PRIOR:
    case win::VK_NEXT:
        if (multiLine) {
            // A page is the number of whole lines in view, so Page Up and Page Down move the caret
            // by that many lines.
            const int page = int(layout.VisibleLines());
            MoveTo(hwnd, state, VerticalMove(layout, state, key == win::VK_NEXT ? page : -page), shift);
        }
        return;
    // Shift+Delete, Shift+Insert and Ctrl+Insert come to the window as their messages too, as the
    // clipboard characters do.
    case win::VK_DELETE:
        if (shift) {
            win::SendMessage(hwnd, win::WM_CUT, 0, 0);
        } else {
            Delete(hwnd, state, false);
        }
        return;
    case win::VK_INSERT:
        if (shift) {
            win::SendMessage(hwnd, win::WM_PASTE, 0, 0);
        } else if (control) {
            win::SendMessage(hwnd, win::WM_COPY, 0, 0);
        }
        return;
    default:
        return;
    }
}

void Char(win::HWND hwnd, EditState& state, char ch)
{
    const bool multiLine = StyleOf(hwnd) & win::ES_MULTILINE;
    switch (ch) {
    case 0x01:  // Ctrl+A
        state.buffer.Select(0, state.buffer.Text().size());
        SelectionChanged(hwnd, state);
        return;
    // The clipboard keys and undo come to the window as their messages, so a procedure that subclasses
    // the edit sees them as it sees the menu's.
    case 0x03:  // Ctrl+C
        win::SendMessage(hwnd, win::WM_COPY, 0, 0);
        return;
    case 0x16:  // Ctrl+V
        win::SendMessage(hwnd, win::WM_PASTE, 0, 0);
        return;
    case 0x18:  // Ctrl+X
        win::SendMessage(hwnd, win::WM_CUT, 0, 0);
        return;
    case 0x1A:  // Ctrl+Z
        win::SendMessage(hwnd, win::WM_UNDO, 0, 0);
        return;
    case '\b':
        Delete(hwnd, state, true);
        return;
    // Enter and Tab are text in a multi-line edit; a single-line edit drops them without a beep.
    case '\r':
    case '\n':
    case '\t':
        if (!multiLine) {
            return;
        }
        break;
    default:
        // Where char is signed, bytes from 0x80 up are negative. The cast keeps them from being
        // taken for control characters.
        if (static_cast<unsigned char>(ch) < 0x20) {
            return;
        }
        break;
    }
    if (ReadOnly(hwnd)) {
        win::MessageBeep(0);
        return;
    }
    // Enter goes in as CR LF, whichever of the two characters came. The last argument marks the
    // change as typing, which lets EditBuffer::Replace join a run of characters into one undo
    // step.
    ReplaceSelection(hwnd, state, ch == '\r' || ch == '\n' ? std::string_view("\r\n") : std::string_view(&ch, 1), true,
                     true);
}

void Paint(win::HWND hwnd, EditState& state)
{
    win::PAINTSTRUCT paint;
    win::HDC dc = win::BeginPaint(hwnd, &paint);
    const win::DWORD style = StyleOf(hwnd);
    const bool enabled = win::IsWindowEnabled(hwnd);
    const bool asStatic = (style & win::ES_READONLY) || !enabled;
    win::HBRUSH brush = nullptr;
    if (win::HWND parent = win::GetParent(hwnd)) {
        // The default colours are set before the parent is asked, so a parent that changes just
        // one of them keeps the other.
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_WINDOWTEXT));
        win::SetBkColor(dc, win::GetSysColor(asStatic ? win::COLOR_BTNFACE : win::COLOR_WINDOW));
        brush = reinterpret_cast<win::HBRUSH>(win::SendMessage(parent, asStatic ? win::WM_CTLCOLORSTATIC : win::WM_CTLCOLOREDIT,
                                                               reinterpret_cast<win::WPARAM>(dc),
                                                               reinterpret_cast<win::LPARAM>(hwnd)));
    }
    // Without a brush from the parent, or without a parent, the defaults hold. They are set again
    // because the parent may have changed the colours of the context.
    if (!brush) {
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_WINDOWTEXT));
        win::SetBkColor(dc, win::GetSysColor(asStatic ? win::COLOR_BTNFACE : win::COLOR_WINDOW));
        brush = win::GetSysColorBrush(asStatic ? win::COLOR_BTNFACE : win::COLOR_WINDOW);
    }
    // This comes after the parent's answer, so a disabled edit has grey text whatever text colour
    // the parent chose.
    if (!enabled) {
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_GRAYTEXT));
    }
    win::RECT client{};
    win::GetClientRect(hwnd, &client);
    // The whole client area is filled before the clip is narrowed to the format rectangle; in the
    // other order the margins would stay unpainted.
    win::FillRect(dc, &client, brush);

    const Layout layout(hwnd, state);
    const win::RECT& format = layout.Format();
    win::IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);
    // This has to be the font MeasureDC selects, or the drawn text would not match the widths used
    // for the caret and the selection.
    const win::HGDIOBJ oldFont = win::SelectObject(dc, state.font ? state.font : win::GetStockObject(win::SYSTEM_FONT));
    win::SetBkMode(dc, win::TRANSPARENT);
    // Without the focus the selection is kept but not shown, unless the edit has ES_NOHIDESEL.
    const bool showSelection = state.buffer.HasSelection() && (state.focused || (style & win::ES_NOHIDESEL));
    const std::size_t selStart = state.buffer.SelStart();
    const std::size_t selEnd = state.buffer.SelEnd();
    const std::size_t first = layout.MultiLine() ? state.firstLine : 0;
    for (std::size_t index = first; index < layout.Lines().size(); ++index) {
        const int y = layout.LineY(index);
        if (y >= format.bottom) {
            break;
        }
        const EditBuffer::Line& line = layout.Lines()[index];
        const std::string shown = layout.Shown(line.start, line.length);
        const int x = layout.LineX(line);
        layout.Draw(dc, x, y, shown, x);
        // Cuts the selection down to this line: for a line from 10 to 20 and a selection from 15
        // to 30, the part is 15 to 20. Where the two do not meet, both ends fall on the same
        // position and nothing is drawn over the line.
        const std::size_t from = std::clamp(selStart, line.start, line.start + line.length);
        const std::size_t to = std::clamp(selEnd, line.start, line.start + line.length);
        if (showSelection && from < to) {
            // Both edges are measured from the start of the line, and Draw below gets the line's x
            // as well, so tabs in the selected part end at the same stops as in the line
            // underneath.
            const int left = x + layout.Width(line.start, from - line.start);
            const int right = x + layout.Width(line.start, to - line.start);
            const win::RECT selected{left, y, right, y + layout.LineHeight()};
            const win::COLORREF oldText = win::SetTextColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
            win::FillRect(dc, &selected, win::GetSysColorBrush(win::COLOR_HIGHLIGHT));
            const std::string part = layout.Shown(from, to - from);
            layout.Draw(dc, left, y, part, x);
            win::SetTextColor(dc, oldText);
        }
    }
    win::SelectObject(dc, oldFont);
    win::EndPaint(hwnd, &paint);
}

void SetSelection(win::HWND hwnd, EditState& state, win::WPARAM start, win::LPARAM end)
{
    const auto size = state.buffer.Text().size();
    // Read as signed 32-bit values, so that -1 is recognised whether or not it was widened to 64
    // bits.
    const auto startValue = int(win::DWORD(start));
    const auto endValue = int(win::DWORD(end));
    // A start of -1 drops the selection and leaves the caret where it is. A negative end means the
    // end of the text, so 0 and -1 select everything.
    if (startValue == -1) {
        state.buffer.Select(state.buffer.Caret(), state.buffer.Caret());
    } else {
        state.buffer.Select(std::size_t(startValue < 0 ? size : std::size_t(startValue)),
                            endValue < 0 ? size : std::size_t(endValue));
    }
    SelectionChanged(hwnd, state);
}

win::LRESULT GetLine(win::HWND hwnd, EditState& state, win::WPARAM index, win::LPARAM lParam)
{
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer) {
        return 0;
    }
    win::WORD capacity = 0;
    // The caller puts the buffer's size in its first two bytes, which must be read before the text
    // is copied over them. memcpy is used because the buffer need not be aligned for a WORD.
    std::memcpy(&capacity, buffer, sizeof capacity);
    const Layout layout(hwnd, state);
    const std::size_t line = layout.MultiLine() ? std::size_t(index) : 0;
    if (line >= layout.Lines().size()) {
        return 0;
    }
    const EditBuffer::Line& l = layout.Lines()[line];
    // No NUL is added and the line break is not copied; the caller goes by the returned count.
    const std::size_t count = std::min<std::size_t>(capacity, l.length);
    std::memcpy(buffer, state.buffer.Text().data() + l.start, count);
    return win::LRESULT(count);
}

win::LRESULT LineLength(win::HWND hwnd, EditState& state, win::WPARAM wParam)
{
    const Layout layout(hwnd, state);
    const auto& lines = layout.Lines();
    const int index = int(win::DWORD(wParam));
    if (index == -1) {
        // The characters of the lines the selection touches that are not selected.
        const EditBuffer::Line& first = lines[layout.LineOf(state.buffer.SelStart())];
        const EditBuffer::Line& last = lines[layout.LineOf(state.buffer.SelEnd())];
        // For a line from 0 to 10 with 3 to 7 selected this is 3 before and 3 after, 6 together.
        // The min keeps the unsigned subtraction from wrapping round.
        return win::LRESULT((state.buffer.SelStart() - first.start) + (last.start + last.length - std::min(state.buffer.SelEnd(), last.start + last.length)));
    }
    // The index is a character position, not a line number; the answer is the length of the line
    // it lies on. The position after the last character is accepted.
    if (index < 0 || std::size_t(index) > state.buffer.Text().size()) {
        return 0;
    }
    return win::LRESULT(lines[layout.LineOf(std::size_t(index))].length);
}

// Shows the text from line first and pixel offset on (each kept within the text).
void ScrollView(win::HWND hwnd, EditState& state, const Layout& layout, int first, int offset)
{
    first = std::clamp(first, 0, int(layout.Lines().size()) - 1);
    offset = std::max(0, offset);
    // The new position is stored before the parent is told, so a parent that asks in its handler
    // finds the view already moved.
    if (std::size_t(first) != state.firstLine) {
        state.firstLine = std::size_t(first);
        Notify(hwnd, win::EN_VSCROLL);
    }
    if (offset != state.xOffset) {
        state.xOffset = offset;
        Notify(hwnd, win::EN_HSCROLL);
    }
    win::InvalidateRect(hwnd, nullptr, true);
    // The given layout may be out of date by now, as the parent may have changed the text while
    // handling the notifications.
    CaretAndScrollBarsFollow(hwnd, state, Layout(hwnd, state));
}

win::LRESULT LineScroll(win::HWND hwnd, EditState& state, win::WPARAM columns, win::LPARAM lines)
{
    const Layout layout(hwnd, state);
    if (!layout.MultiLine()) {
        return 0;
    }
    // A column counts as one average character width: 3 columns at 7 pixels move the view by 21.
    // Negative numbers scroll back.
    ScrollView(hwnd, state, layout, int(state.firstLine) + int(lines), state.xOffset + int(columns) * layout.AverageWidth());
    return 1;
}

// WM_VSCROLL / WM_HSCROLL from the window's own scroll bars.
void ScrollBarMessage(win::HWND hwnd, EditState& state, bool vertical, win::WPARAM wParam)
{
    const Layout layout(hwnd, state);
    if (!layout.MultiLine()) {
        return;
    }
    const win::WORD code = win::LOWORD(win::DWORD(wParam));
    const int thumb = int(win::HIWORD(win::DWORD(wParam)));
    int first = int(state.firstLine);
    int offset = state.xOffset;
    if (vertical) {
        const int page = int(layout.VisibleLines());
        // The steps may lead above the first line or below the last; ScrollView holds the result
        // within the lines.
        switch (code) {
        case win::SB_LINEUP: first -= 1; break;
        case win::SB_LINEDOWN: first += 1; break;
        case win::SB_PAGEUP: first -= page; break;
        case win::SB_PAGEDOWN: first += page; break;
        case win::SB_THUMBTRACK:
        case win::SB_THUMBPOSITION: first = thumb; break;
        case win::SB_TOP: first = 0; break;
        // Shows the last full page: 40 lines with a page of 10 give 30. For a text shorter than a
        // page this is negative, and ScrollView makes it 0.
        case win::SB_BOTTOM: first = int(layout.Lines().size()) - page; break;
        // Other codes, such as the one that ends scrolling, leave the view alone and cause no
        // repaint.
        default: return;
        }
    } else {
        const int room = std::max<int>(1, layout.Format().right - layout.Format().left);
        const int widest = TextWidth(layout);
        switch (code) {
        case win::SB_LINELEFT: offset -= layout.AverageWidth(); break;
        case win::SB_LINERIGHT: offset += layout.AverageWidth(); break;
        case win::SB_PAGELEFT: offset -= room; break;
        case win::SB_PAGERIGHT: offset += room; break;
        case win::SB_THUMBTRACK:
        case win::SB_THUMBPOSITION: offset = thumb; break;
        case win::SB_LEFT: offset = 0; break;
        case win::SB_RIGHT: offset = widest - room; break;
        default: return;
        }
        // The view stops where the widest line ends at the right edge: a width of 300 in a room of
        // 100 allows an offset of up to 200. An offset below 0 is raised by ScrollView.
        offset = std::min(offset, std::max(0, widest - room));
    }
    ScrollView(hwnd, state, layout, first, offset);
}

void SetMargins(win::HWND hwnd, EditState& state, win::WPARAM flags, win::LPARAM lParam)
{
    auto margin = [&](int value) {
        // This has to be compared before the value is read as a signed 16-bit number:
        // EC_USEFONTINFO would become -1 there, and so a margin of 0. It stands for half the
        // average character width of the current font.
        if (value == int(win::EC_USEFONTINFO)) {
            return Layout(hwnd, state).AverageWidth() / 2;
        }
        return std::max(0, int(std::int16_t(value)));
    };
    if (flags & win::EC_LEFTMARGIN) {
        state.leftMargin = margin(win::LOWORD(win::DWORD(lParam)));
    }
    if (flags & win::EC_RIGHTMARGIN) {
        state.rightMargin = margin(win::HIWORD(win::DWORD(lParam)));
    }
    win::InvalidateRect(hwnd, nullptr, true);
    // Another width can wrap the text differently or leave the caret outside the view.
    ScrollToCaret(hwnd, state);
}

void MouseSelect(win::HWND hwnd, EditState& state, win::POINT point)
{
    // Kept for the timer. A point above or below the view means a line outside it; MoveTo scrolls
    // that line in, and the same point then means a line further on, until the text ends.
    state.lastMouse = point;
    const std::size_t pos = Layout(hwnd, state).CharAt(point);
    // With the position unchanged, a small movement or a timer tick costs no repaint.
    if (pos != state.buffer.Caret()) {
        MoveTo(hwnd, state, pos, true);
    }
}

win::LRESULT TextMessage(win::HWND hwnd, EditState& state, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    const std::string& text = state.buffer.Text();
    switch (message) {
    case win::WM_SETTEXT: {
        // A null pointer empties the edit. SetText also ends undo, so the earlier text cannot be
        // brought back.
        state.buffer.SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
        state.buffer.SetModified(false);
        state.xOffset = 0;
        state.firstLine = 0;
        win::InvalidateRect(hwnd, nullptr, true);
        ScrollToCaret(hwnd, state);
        // A multi-line edit gives its parent no EN_UPDATE or EN_CHANGE for text set this way.
        if (!(StyleOf(hwnd) & win::ES_MULTILINE)) {
            Notify(hwnd, win::EN_UPDATE);
            Notify(hwnd, win::EN_CHANGE);
        }
        return 1;
    }
    case win::WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0) {
            return 0;
        }
        // The size includes the closing NUL: for "hello" and a size of 4, 3 characters are copied
        // and 3 is returned.
        const std::size_t count = std::min<std::size_t>(text.size(), std::size_t(wParam) - 1);
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        return win::LRESULT(count);
    }
    default:
        return win::LRESULT(text.size());
    }
}

win::LRESULT EditMessage(win::HWND hwnd, EditState& state, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    EditBuffer& buffer = state.buffer;
    switch (message) {
    case win::EM_GETSEL: {
        const auto start = win::DWORD(buffer.SelStart());
        const auto end = win::DWORD(buffer.SelEnd());
        if (auto* out = reinterpret_cast<win::DWORD*>(wParam)) {
            *out = start;
        }
        if (auto* out = reinterpret_cast<win::DWORD*>(lParam)) {
            *out = end;
        }
        // The return value has 16 bits for each end, so a larger position is given as 0xFFFF. The
        // two pointers, where not null, receive the full values.
        return win::LRESULT(win::MAKELONG(win::WORD(std::min<win::DWORD>(start, 0xFFFF)),
                                          win::WORD(std::min<win::DWORD>(end, 0xFFFF))));
    }
    case win::EM_SETSEL:
        SetSelection(hwnd, state, wParam, lParam);
        return 0;
    case win::EM_REPLACESEL:
        // ES_READONLY stops the user's typing, deleting and pasting, but not this message. wParam
        // says whether the change can be undone.
        ReplaceSelection(hwnd, state, lParam ? reinterpret_cast<const char*>(lParam) : "", wParam != 0);
        return 0;
    case win::EM_LIMITTEXT:
        // 0 asks for the greatest limit. The limit is applied when text is inserted; text already
        // longer than it stays.
        buffer.SetLimit(wParam == 0 ? 0x7FFFFFFE : std::size_t(std::min<win::WPARAM>(wParam, 0x7FFFFFFE)));
        return 0;
    case win::EM_GETLIMITTEXT:
        return win::LRESULT(buffer.Limit());
    case win::EM_SETREADONLY: {
        const win::DWORD style = StyleOf(hwnd);
        // The style is where the read-only state is kept: ReadOnly, Paint and the context menu
        // look for it there.
        win::SetWindowLongPtr(hwnd, win::GWL_STYLE,
                              win::LONG_PTR(wParam ? style | win::ES_READONLY : style & ~win::ES_READONLY));
        win::InvalidateRect(hwnd, nullptr, true);
        return 1;
    }
    case win::EM_SETMARGINS:
        SetMargins(hwnd, state, wParam, lParam);
        return 0;
    case win::EM_GETMARGINS:
        return win::LRESULT(win::MAKELONG(win::WORD(state.leftMargin), win::WORD(state.rightMargin)));
    case win::EM_SETRECT:
    case win::EM_SETRECTNP:
        // A null pointer goes back to the client area less the margins. A rectangle turned inside
        // out is made empty, so later widths and heights are not negative.
        if (const auto* rect = reinterpret_cast<const win::RECT*>(lParam)) {
            state.formatRect = *rect;
            state.formatRect.right = std::max(state.formatRect.right, state.formatRect.left);
            state.formatRect.bottom = std::max(state.formatRect.bottom, state.formatRect.top);
            state.formatRectSet = true;
        } else {
            state.formatRectSet = false;
        }
        // EM_SETRECTNP asks for no repaint itself, though scrolling to the caret below may still
        // cause one.
        if (message == win::EM_SETRECT) {
            win::InvalidateRect(hwnd, nullptr, true);
        }
        ScrollToCaret(hwnd, state);
        return 0;
    case win::EM_GETRECT:
        if (auto* rect = reinterpret_cast<win::RECT*>(lParam)) {
            *rect = Layout(hwnd, state).Format();
        }
        return 0;
    case win::EM_POSFROMCHAR: {
        if (wParam >= buffer.Text().size()) {
            return -1;
        }
        const win::POINT at = Layout(hwnd, state).PosOf(std::size_t(wParam));
        return win::LRESULT(win::MAKELONG(win::WORD(at.x), win::WORD(at.y)));
    }
    case win::EM_CHARFROMPOS: {
        const Layout layout(hwnd, state);
        const std::size_t pos = layout.CharAt(PointOf(lParam));
        return win::LRESULT(win::MAKELONG(win::WORD(std::min<std::size_t>(pos, 0xFFFF)),
                                          win::WORD(std::min<std::size_t>(layout.LineOf(pos), 0xFFFF))));
    }
    case win::EM_GETLINECOUNT:
        return win::LRESULT(Layout(hwnd, state).Lines().size());
    case win::EM_LINEINDEX: {
        const Layout layout(hwnd, state);
        const int index = int(win::DWORD(wParam));
        // -1 asks for the caret's line. Other negative numbers become huge when converted and are
        // turned away by the check below.
        const std::size_t line = index == -1 ? layout.LineOf(buffer.Caret()) : std::size_t(index);
        if (index < -1 || line >= layout.Lines().size()) {
            return -1;
        }
        return win::LRESULT(layout.Lines()[line].start);
    }
    case win::EM_LINELENGTH:
        return LineLength(hwnd, state, wParam);
    case win::EM_GETLINE:
        return GetLine(hwnd, state, wParam, lParam);
    case win::EM_LINEFROMCHAR: {
        const Layout layout(hwnd, state);
        const int index = int(win::DWORD(wParam));
        // A negative index asks for the line on which the selection starts.
        return win::LRESULT(layout.LineOf(index < 0 ? buffer.SelStart() : std::size_t(index)));
    }
    case win::EM_LINESCROLL:
        return LineScroll(hwnd, state, wParam, lParam);
    case win::EM_SCROLLCARET:
        ScrollToCaret(hwnd, state);
        return 1;
    case win::EM_GETFIRSTVISIBLELINE: {
        const Layout layout(hwnd, state);
        if (layout.MultiLine()) {
            return win::LRESULT(state.firstLine);
        }
        // A single-line edit answers with the first visible character instead of a line.
        return win::LRESULT(layout.CharAt({layout.Format().left, layout.Format().top}));
    }
    case win::EM_CANUNDO:
        return buffer.CanUndo();
    case win::EM_UNDO: {
        const bool can = buffer.CanUndo();
        Undo(hwnd, state);
        return can;
    }
    case win::EM_EMPTYUNDOBUFFER:
        buffer.EmptyUndoBuffer();
        return 0;
    case win::EM_GETMODIFY:
        return buffer.Modified();
    case win::EM_SETMODIFY:
        buffer.SetModified(wParam != 0);
        return 0;
    case win::EM_SETPASSWORDCHAR: {
        // The character decides what is drawn and whether Copy works; the style bit is changed
        // with it because the context menu greys Cut and Copy by that bit.
        state.passwordChar = char(wParam);
        const win::DWORD style = StyleOf(hwnd);
        win::SetWindowLongPtr(hwnd, win::GWL_STYLE,
                              win::LONG_PTR(wParam ? style | win::ES_PASSWORD : style & ~win::ES_PASSWORD));
        win::InvalidateRect(hwnd, nullptr, true);
        ScrollToCaret(hwnd, state);
        return 0;
    }
    case win::EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(state.passwordChar);
    default:
        return 0;
    }
}

EditState* Create(win::LPARAM lParam)
{
    const auto* create = reinterpret_cast<const win::CREATESTRUCT*>(lParam);
    const win::DWORD style = create ? win::DWORD(create->style) : 0;
    auto* state = new EditState(style & win::ES_MULTILINE);
    // The letter case has to be set before the first text, as SetText converts the text by it.
    if (style & win::ES_UPPERCASE) {
        state->buffer.SetCharCase(EditBuffer::Case::upper);
    } else if (style & win::ES_LOWERCASE) {
        state->buffer.SetCharCase(EditBuffer::Case::lower);
    }
    if ((style & win::ES_PASSWORD) && !(style & win::ES_MULTILINE)) {
        state->passwordChar = '*';
    }
    if (create && create->lpszName) {
        state->buffer.SetText(create->lpszName);
    }
    return state;
}

// Handles the window's messages with its EditState. The clipboard and undo keys and the menu's
// commands arrive here as the same messages a program would send, so they share one path through
// the buffer.
win::LRESULT EditProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    EditState* state = LiveState<EditState>(hwnd, message, [lParam] { return Create(lParam); });
    // Without a state there is no text to work on, so the default procedure answers.
    if (!state) {
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case win::WM_SETTEXT:
    case win::WM_GETTEXT:
    case win::WM_GETTEXTLENGTH:
        return TextMessage(hwnd, *state, message, wParam, lParam);
    case win::WM_PAINT:
        Paint(hwnd, *state);
        return 0;
    case win::WM_ERASEBKGND:
        // Says the background is done, since Paint fills it; erasing here as well would flicker.
        return 1;
    case win::WM_SIZE:
    case win::WM_ENABLE:
    case win::WM_STYLECHANGED:
        win::InvalidateRect(hwnd, nullptr, true);
        ScrollToCaret(hwnd, *state);
        return 0;
    case win::WM_SETFONT:
        state->font = reinterpret_cast<win::HFONT>(wParam);
        // The caret's height comes from the font, so a new font needs a new caret. CreateCaret
        // makes it hidden, and it has to be shown again.
        if (state->focused) {
            win::CreateCaret(hwnd, nullptr, 1, Layout(hwnd, *state).LineHeight());
            win::ShowCaret(hwnd);
        }
        if (lParam) {
            win::InvalidateRect(hwnd, nullptr, true);
        }
        ScrollToCaret(hwnd, *state);
        return 0;
    case win::WM_GETFONT:
        return reinterpret_cast<win::LRESULT>(state->font);
    case win::WM_VSCROLL:
    case win::WM_HSCROLL:
        ScrollBarMessage(hwnd, *state, message == win::WM_VSCROLL, wParam);
        return 0;
    case win::WM_GETDLGCODE:
        // In a dialog, a multi-line edit asks for all keys, so that Enter and Tab reach it as text
        // instead of serving the dialog.
        return win::DLGC_WANTCHARS | win::DLGC_HASSETSEL | win::DLGC_WANTARROWS |
               ((StyleOf(hwnd) & win::ES_MULTILINE) ? win::DLGC_WANTALLKEYS : 0);
    case win::WM_SETFOCUS:
        // Has to be set before PlaceCaret, which leaves the caret alone in an edit without the
        // focus.
        state->focused = true;
        win::CreateCaret(hwnd, nullptr, 1, Layout(hwnd, *state).LineHeight());
        PlaceCaret(*state, Layout(hwnd, *state));
        win::ShowCaret(hwnd);
        win::InvalidateRect(hwnd, nullptr, true);
        Notify(hwnd, win::EN_SETFOCUS);
        return 0;
    case win::WM_KILLFOCUS:
        state->focused = false;
        // The caret is a shared one, and the next window with the focus makes its own.
        win::DestroyCaret();
        win::InvalidateRect(hwnd, nullptr, true);
        Notify(hwnd, win::EN_KILLFOCUS);
        return 0;
    case win::WM_KEYDOWN:
        KeyDown(hwnd, *state, win::UINT(wParam));
        return 0;
    case win::WM_CHAR:
        Char(hwnd, *state, char(wParam));
        return 0;
    case win::WM_IME_CHAR:
        // As the window system's default procedure does: the character's bytes come as characters, lead
        // byte first, through the window's own procedure (a control over the window sees them typed).
        if (wParam > 0xFF) {
            win::SendMessage(hwnd, win::WM_CHAR, (wParam >> 8) & 0xFF, lParam);
        }
        win::SendMessage(hwnd, win::WM_CHAR, wParam & 0xFF, lParam);
        return 0;
    case win::WM_LBUTTONDOWN: {
        // The focus is taken first, so that the caret exists when MoveTo places it.
        if (win::GetFocus() != hwnd) {
            win::SetFocus(hwnd);
        }
        const std::size_t pos = Layout(hwnd, *state).CharAt(PointOf(lParam));
        MoveTo(hwnd, *state, pos, (wParam & win::MK_SHIFT) != 0);
        state->selecting = true;
        state->lastMouse = PointOf(lParam);
        // The capture brings in the moves and the release outside the window, and the timer goes
        // on selecting while the mouse stands still there.
        win::SetCapture(hwnd);
        win::SetTimer(hwnd, kScrollTimer, kScrollInterval, nullptr);
        return 0;
    }
    case win::WM_LBUTTONDBLCLK: {
        const auto [start, end] = state->buffer.WordAt(Layout(hwnd, *state).CharAt(PointOf(lParam)));
        state->buffer.Select(start, end);
        SelectionChanged(hwnd, *state);
        return 0;
    }
    case win::WM_MOUSEMOVE:
        if (state->selecting) {
            MouseSelect(hwnd, *state, PointOf(lParam));
        }
        return 0;
    case win::WM_TIMER:
        if (wParam == kScrollTimer) {
            if (state->selecting) {
                MouseSelect(hwnd, *state, state->lastMouse);
            } else {
                // A tick that comes after the drag has ended stops the timer. Timers with another
                // id go to the default procedure.
                win::KillTimer(hwnd, kScrollTimer);
            }
            return 0;
        }
        break;
    case win::WM_LBUTTONUP:
        if (state->selecting) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this procedure.
            state->selecting = false;
            win::KillTimer(hwnd, kScrollTimer);
            win::ReleaseCapture();
        }
        return 0;
    case win::WM_CAPTURECHANGED:
        // The capture can be taken away in the middle of a drag, with no release of the button to
        // follow.
        state->selecting = false;
        win::KillTimer(hwnd, kScrollTimer);
        return 0;
    case win::WM_CUT:
        Cut(hwnd, *state);
        return 0;
    case win::WM_COPY:
        Copy(*state);
        return 0;
    case win::WM_PASTE:
        Paste(hwnd, *state);
        return 0;
    case win::WM_CLEAR:
        if (!ReadOnly(hwnd)) {
            ReplaceSelection(hwnd, *state, {}, true);
        }
        return 0;
    case win::WM_UNDO:
        return EditMessage(hwnd, *state, win::EM_UNDO, 0, 0);
    case win::WM_CONTEXTMENU:
        if (contextMenuHook) {
            contextMenuHook(hwnd, PointOf(lParam));
            return 0;
        }
        break;
    default:
        // An EM_ message in this range that EditMessage does not know is answered with 0 and does
        // not reach the default procedure.
        if (message >= win::EM_GETSEL && message <= win::EM_CHARFROMPOS) {
            return EditMessage(hwnd, *state, message, wParam, lParam);
        }
        break;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace edit

// Returns a reference, so the caller can put another menu in place or, with null, leave
// WM_CONTEXTMENU to the default procedure.
EditContextMenuHook& EditContextMenu()
{
    return edit::contextMenuHook;
}

// The clipboard functions are put in through this reference; until then copying a selection and
// pasting just beep.
EditClipboard& EditClipboardHook()
{
    return edit::clipboard;
}

std::size_t& EditMeasuredCharacters()
{
    return edit::measuredCharacters;
}

void RegisterEditClass()
{
    // Each registration puts the standard menu back, so another hook has to be set after this
    // call.
    edit::contextMenuHook = ShowEditContextMenu;
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and a double click would not
    // select a word.
    RegisterStandardClass("EDIT", &edit::EditProc, win::CS_DBLCLKS, win::LoadCursor(nullptr, win::IDC_IBEAM));
}

}  // namespace win::detail
