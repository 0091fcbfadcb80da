/*
 * Lays text out in rows, places them in a rectangle and draws them with an optional selection and
 * closing ellipsis. clPrepareTextParams turns flags and font metrics into parameters,
 * clMakeTextRows cuts the text, clPlaceTextRows sets each row's position and clDrawTextRows
 * paints. The calls belong in that order, with the same font selected and the same parameters,
 * since placing can change the row height that painting uses. Rows point into the caller's text,
 * which must stay alive and unchanged until they are drawn.
 */
#include "editors/base/clTextLayout.h"

#include "controls/graphics/clTextFitting.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"

#include <algorithm>

namespace editors {

namespace {

constexpr char Ellipsis[] = "...";
constexpr int EllipsisLength = 3;
constexpr int LargeTabbedText = 4096;

// Justified text breaks at blanks even without WordBreak, loses the blanks at its row ends and
// does not get an ellipsis row in Make.
bool Justifies(const TclTextLayoutParams& params)
{
    return params.HorzAlignment == cltlJustifyNotLast || params.HorzAlignment == cltlJustifyAll;
}

class RowMaker {
public:
    RowMaker(win::HDC dc, const TclTextLayoutParams& params, int maxWidth) : dc_(dc), params_(params), maxWidth_(maxWidth) {}

    // The row at the start of rest; rest then starts after it and what follows it (step 5).
    TclTextRowInfo Make(std::string_view& rest, bool last);

private:
    int Extent(const char* text, int count) const { return clTextExtentOf(dc_, text, count, params_.ExpandTabs).cx; }
    int EstimateFit(std::string_view rest) const;
    bool WiderThan(std::string_view rest, int limit) const;

    win::HDC dc_;
    const TclTextLayoutParams& params_;
    int maxWidth_;
};

// A prefix is never wider than the text it starts, so the widths of growing prefixes answer whether the
// text is wider without measuring all of a long one.
bool RowMaker::WiderThan(std::string_view rest, int limit) const
{
    // A text of 1000 bytes is probed at 64, 128, 256, 512 and 1000 bytes at most; a text of up to
    // 64 bytes is measured once.
    size_t count = 64;
    for (;;) {
        count = std::min(count, rest.size());
        if (Extent(rest.data(), int(count)) > limit)
            return true;
        if (count == rest.size())
            return false;
        count *= 2;
    }
}

// Finds how many leading bytes fit into maxWidth_. Make takes that many as fitting without
// measuring them, so the answer may be too low but must not be too high.
int RowMaker::EstimateFit(std::string_view rest) const
{
    const int count = int(rest.size());
    // For a text more than eight row widths long, 1 is a cheap low answer: Make then measures
    // onward from there instead of the search measuring long prefixes again and again.
    if (WiderThan(rest, 8 * std::max(maxWidth_, 1)))
        return 1;
    int fit = count;
    // Halving finds a prefix that fits, and the search then refines it. If 30 of 100 bytes fit, it
    // tries 100, 50 and 25, and the search between 25 and 100 ends at 30.
    while (fit >= 2 && Extent(rest.data(), fit) > maxWidth_)
        fit /= 2;
    int low = fit;
    int high = count;
    while (low < high) {
        // Rounding up is what ends the loop: with low 4 and high 5, rounding down would give 4
        // again and low would not move.
        const int middle = low + (high - low + 1) / 2;
        if (Extent(rest.data(), middle) <= maxWidth_)
            low = middle;
        else
            high = middle - 1;
    }
    // Halving stops at 1 without proving that one character fits. If it does not, 0 makes Make
    // measure from the first character.
    if (low > 0 && Extent(rest.data(), low) > maxWidth_)
        --low;
    return low;
}

TclTextRowInfo RowMaker::Make(std::string_view& rest, bool last)
{
    const int count = int(rest.size());
    const int estimate = EstimateFit(rest);
    const bool breaking = !params_.SingleLine && (params_.WordBreak || Justifies(params_));
    const bool charBreaking = breaking && params_.CharBreak;
    // On an ellipsis row CR and LF do not end the row, so the text after them runs on until the
    // width is used up.
    const bool ellipsisRow = !params_.FitCompletely && !params_.NoClip && !Justifies(params_) && last && params_.EndEllipsis;
    // When none of these holds, only a CR, an LF or the end of the text ends the row, however wide
    // it gets.
    const bool measures = breaking || ellipsisRow || params_.SingleLine;

    int length = count;
    int breaks = 0;
    int lastBreak = -1;
    int breaksAtLastBreak = 0;
    int rowWidth = -1;
    // Widths only grow: once a row is too wide, it ends at its next break without measuring again.
    bool tooWide = false;
    for (int i = 0; i < count; ++i) {
        const char c = rest[size_t(i)];
        if (c == ' ' || c == '\t') {
            ++breaks;
            // The break lies after the blank, so the blank stays on this row and the next one
            // starts with the word.
            lastBreak = i + 1;
            breaksAtLastBreak = breaks;
        }
        if ((c == '\r' || c == '\n') && !ellipsisRow && !params_.SingleLine) {
            length = i;
            // A row ended by a line break closes its paragraph and is not stretched; a count of 0
            // makes Paint skip the justification.
            if (params_.HorzAlignment == cltlJustifyNotLast)
                breaks = 0;
            break;
        }
        if (!measures || i + 1 <= estimate)
            continue;
        // The first measurement takes the whole prefix; without tabs, later ones add one
        // character's width. Tabs need the whole prefix each time, since a tab's width depends on
        // where it starts.
        if (!tooWide) {
            // With tabs the whole row so far, else one character more.
            if (params_.ExpandTabs || rowWidth < 0)
                rowWidth = Extent(rest.data(), i + 1);
            else
                rowWidth += Extent(rest.data() + i, 1);
            tooWide = rowWidth > maxWidth_;
        }
        if (!tooWide)
            continue;
        // The character that crosses the edge is kept, so the row's width exceeds the rectangle
        // and drawing knows to clip it or add dots. With 10-pixel characters and a width of 50,
        // the row gets 6 characters and a width of 60.
        if (ellipsisRow || params_.SingleLine) {
            length = i + 1;
            break;
        }
        // If 9 characters of "one two three" fit, the tenth goes over and the row falls back to
        // "one two " with length 8. Without an earlier blank or character breaking, an overlong
        // word runs on to its next blank.
        if (lastBreak >= 0) {
            length = lastBreak;
            breaks = breaksAtLastBreak;
            break;
        }
        // The row is cut before the character that went over, but keeps at least one character
        // even if that one is too wide.
        if (charBreaking) {
            length = std::max(i, 1);
            break;
        }
    }
    TclTextRowInfo row;
    row.Text = rest.data();
    if (Justifies(params_)) {
        // Blanks at the row's end would take a share of the stretching and leave the right edge
        // ragged. "one two " with 2 breaks becomes "one two" with 1.
        while (length > 0 && (rest[size_t(length - 1)] == ' ' || rest[size_t(length - 1)] == '\t')) {
            --length;
            if (breaks > 0)
                --breaks;
        }
    }
    row.Length = length;
    const win::SIZE size = clTextExtentOf(dc_, rest.data(), length, params_.ExpandTabs);
    row.Width = size.cx;
    row.Height = size.cy;

    // What follows the row: blanks, then one tab, one CR and one LF.
    size_t next = size_t(length);
    while (next < rest.size() && rest[next] == ' ')
        ++next;
    // Each is skipped at most once and in this order, so CR LF counts as one line break, while the
    // second LF of two stays and makes an empty row.
    for (char skipped : {'\t', '\r', '\n'}) {
        if (next < rest.size() && rest[next] == skipped) {
            ++next;
            if (skipped == '\r' && params_.HorzAlignment == cltlJustifyNotLast)
                breaks = 0;
        }
    }
    // The row that uses up the text is the last of its paragraph too.
    if (next == rest.size() && params_.HorzAlignment == cltlJustifyNotLast)
        breaks = 0;
    // Every row takes at least one byte, so a text of n bytes makes n rows at most.
    next = std::max<size_t>(next, 1);
    row.BreakCount = breaks;
    rest.remove_prefix(std::min(next, rest.size()));
    return row;
}

// The running height already includes the row being asked about. With rows of 15 in a height of
// 40, the third row (45) is the last if it may be cut off; with FitCompletely it is the second, as
// 30 + 15 passes 40. With a nonzero vertical alignment or when measuring, height sets no limit and
// only rowLimit counts.
bool IsLastRow(const TclTextLayoutParams& params, int rowLimit, int rowNumber, int runningHeight, int rectHeight)
{
    if (params.SingleLine)
        return true;
    if (params.VertAlignment != 0 || params.Measuring)
        return rowLimit > 0 && rowNumber >= rowLimit;
    if (!params.FitCompletely || params.NoClip)
        return runningHeight > rectHeight;
    return runningHeight + params.FullRowHeight > rectHeight;
}

}  // namespace

void clPrepareTextParams(win::HDC dc, std::uint32_t flags, TclTextLayoutParams& params)
{
    win::TEXTMETRIC metrics{};
    win::GetTextMetricsA(dc, &metrics);
    // Resets everything the caller had set, so any adjustments must be made after this call.
    params = TclTextLayoutParams();
    params.RowHeight = metrics.tmHeight;
    params.IncludeExternalLeading = (flags & cltlExternalLeading) != 0;
    params.ExternalLeading = params.IncludeExternalLeading ? metrics.tmExternalLeading : 0;
    params.FullRowHeight = params.RowHeight + params.ExternalLeading;
    params.EndEllipsis = (flags & cltlEndEllipsis) != 0;
    params.EllipsisWidth = params.EndEllipsis ? clTextExtentOf(dc, Ellipsis, EllipsisLength, false).cx : 0;
    params.BreakChar = std::uint8_t(metrics.tmBreakChar);
    params.HorzAlignment = std::uint8_t(flags & cltlHorizontalMask);
    params.VertAlignment = std::uint8_t(flags & cltlVerticalMask);
    params.WordBreak = (flags & cltlWordBreak) != 0;
    params.SingleLine = (flags & cltlSingleLine) != 0;
    params.ExpandTabs = (flags & cltlExpandTabs) != 0;
    params.FitCompletely = (flags & cltlFitCompletely) != 0;
    params.NoClip = (flags & cltlNoClip) != 0;
    params.Reserved10000 = (flags & cltlReserved10000) != 0;
    params.NoLeftExceed = (flags & cltlNoLeftExceed) != 0;
    params.NoTopExceed = (flags & cltlNoTopExceed) != 0;
    // The ANSI code pages of this system are never far-east ones: character break only when asked.
    params.CharBreak = (flags & cltlCharBreak) != 0;
    params.Reserved200000 = (flags & cltlReserved200000) != 0;
    params.Measuring = (flags & cltlMeasuring) != 0;
    params.MaxCharWidth = metrics.tmMaxCharWidth;
    params.CharSet = metrics.tmCharSet;
}

void clPrepareTextParams(gui::TCanvas* canvas, std::uint32_t flags, TclTextLayoutParams& params)
{
    clPrepareTextParams(canvas->Handle(), flags, params);
}

win::SIZE clTextExtentOf(win::HDC dc, const char* text, int count, bool expandTabs)
{
    win::SIZE size{0, 0};
    if (!expandTabs) {
        win::GetTextExtentPoint32A(dc, text, count, &size);
    } else if (count > LargeTabbedText) {
        win::RECT rect{0, 0, 0, 0};
        win::DrawTextA(dc, text, count, &rect, win::DT_NOPREFIX | win::DT_CALCRECT | win::DT_EXPANDTABS | win::DT_SINGLELINE);
        size = {rect.right - rect.left, rect.bottom - rect.top};
    } else {
        // The result packs the width into the low 16 bits and the height into the high 16, so a
        // width above 65535 would be cut; texts over 4096 bytes go through DrawTextA instead.
        const win::DWORD extent = win::GetTabbedTextExtentA(dc, text, count, 0, nullptr);
        size = {win::LONG(extent & 0xFFFF), win::LONG(extent >> 16)};
    }
    return size;
}

bool clMakeTextRows(win::HDC dc, std::string_view text, const win::RECT& rect, int rowLimit, int& rowCount,
                    TclTextRows& rows, const TclTextLayoutParams& params)
{
    rows.clear();
    rowCount = 0;
    if (text.empty())
        return true;
    // Measuring a single line reports the full width of the text; the row maker would stop just
    // past the edge of rect.
    if (params.Measuring && params.SingleLine) {
        const win::SIZE size = clTextExtentOf(dc, text.data(), int(text.size()), params.ExpandTabs);
        rows.push_back(TclTextRowInfo{text.data(), int(text.size()), size.cx, size.cy, 0, 0, 0, 0});
        rowCount = 1;
        return true;
    }
    RowMaker maker(dc, params, win::Width(rect));
    std::string_view rest = text;
    int runningHeight = 0;
    bool last = false;
    // A rowLimit of 0 or less means no limit.
    while (!rest.empty() && !last && (rowLimit <= 0 || rowCount < rowLimit)) {
        runningHeight += params.FullRowHeight;
        last = IsLastRow(params, rowLimit, rowCount + 1, runningHeight, win::Height(rect));
        TclTextRowInfo row = maker.Make(rest, last);
        // Selections are given as offsets into the whole text, so each row records where it
        // starts.
        row.TextOffset = int(row.Text - text.data());
        rows.push_back(row);
        ++rowCount;
    }
    // False means the row limit stopped a multi-line layout with text left over. Running out of
    // height alone still gives true.
    return !(rowLimit > 0 && rowCount >= rowLimit && !rest.empty() && !params.SingleLine && !params.Measuring);
}

bool clMakeTextRows(gui::TCanvas* canvas, std::string_view text, const win::RECT& rect, int rowLimit, int& rowCount,
                    TclTextRows& rows, const TclTextLayoutParams& params)
{
    return clMakeTextRows(canvas->Handle(), text, rect, rowLimit, rowCount, rows, params);
}

int clPlaceTextRows(const win::RECT& rect, TclTextLayoutParams& params, TclTextRows& rows, int rowCount)
{
    rowCount = std::min(rowCount, int(rows.size()));
    int extraPixels = 0;
    if (rowCount > 1 && params.VertAlignment == cltlSpread) {
        // Spreading puts the first row at the top and the last at the bottom. For 4 rows of 16 in
        // a height of 102, 86 pixels make 3 steps of 28 with 2 left over, so the tops are 0, 29,
        // 58 and 86. If a step would not exceed the row height, the normal spacing stays.
        const int free = win::Height(rect) - params.RowHeight;
        if (params.RowHeight < free / (rowCount - 1)) {
            params.FullRowHeight = free / (rowCount - 1);
            extraPixels = free % (rowCount - 1);
        }
    }
    int top = rect.top;
    // Bottom alignment adds the external leading back, so that the last row's text, not the gap
    // below it, ends at the bottom edge.
    if (params.VertAlignment == cltlVCenter)
        top = rect.top + (win::Height(rect) - rowCount * params.FullRowHeight) / 2;
    else if (params.VertAlignment == cltlBottom)
        top = rect.bottom - rowCount * params.FullRowHeight + params.ExternalLeading;
    if (params.NoTopExceed)
        top = std::max(top, int(rect.top));
    for (int i = 0; i < rowCount; ++i) {
        TclTextRowInfo& row = rows[size_t(i)];
        switch (params.HorzAlignment) {
        case cltlCenter: row.Left = rect.left + (win::Width(rect) - row.Width) / 2; break;
        case cltlRight: row.Left = rect.right - row.Width; break;
        default: row.Left = rect.left; break;
        }
        // A centered or right-aligned row wider than the rectangle would start left of it; this
        // keeps its beginning in view.
        if (params.NoLeftExceed)
            row.Left = std::max(row.Left, int(rect.left));
        row.Top = top;
        top += params.FullRowHeight;
        if (extraPixels > 0) {
            ++top;
            --extraPixels;
        }
    }
    return rowCount;
}

namespace {

// One row's drawing: its selection band first, then its text and ellipsis around it.
class RowPainter {
public:
    RowPainter(win::HDC dc, const win::RECT& rect, const TclTextLayoutParams& params, win::HBRUSH selectionBrush,
               gui::TColor selectionTextColor)
        : dc_(dc), rect_(rect), params_(params), brush_(selectionBrush), selectionText_(gui::ColorToRGB(selectionTextColor))
    {
    }

    void Paint(const TclTextRowInfo& row, bool ellipsis, int selectionStart, int selectionLength);

private:
    // The x range of characters first .. last - 1 of the row's length characters, from its left.
    std::pair<int, int> SelectionRange(const TclTextRowInfo& row, int length, int width, int first, int last) const;
    void DrawText(const TclTextRowInfo& row, int length) const;

    win::HDC dc_;
    const win::RECT& rect_;
    const TclTextLayoutParams& params_;
    win::HBRUSH brush_;
    win::COLORREF selectionText_;
};

// Requires first < last. The call ignores the width limit because no fit count is asked for, and
// fills extents[k] with the width of the first k + 1 characters, so characters 2 to 4 run from
// extents[1] to extents[4].
std::pair<int, int> RowPainter::SelectionRange(const TclTextRowInfo& row, int length, int width, int first, int last) const
{
    std::vector<int> extents(size_t(std::max(length, 1)), 0);
    win::SIZE size{};
    win::GetTextExtentExPointA(dc_, row.Text, length, 0, nullptr, extents.data(), &size);
    int from = first == 0 ? 0 : extents[size_t(first - 1)];
    int to = extents[size_t(last - 1)];
    // For such text the range is mirrored within the row: 20 to 50 in a width of 100 becomes 50 to
    // 80.
    if (controls::clIsSpecialCharsetText(params_.CharSet, std::string_view(row.Text, size_t(length))))
        std::tie(from, to) = std::pair(width - to, width - from);
    return {from, to};
}

void RowPainter::DrawText(const TclTextRowInfo& row, int length) const
{
    if (params_.ExpandTabs)
        win::TabbedTextOutA(dc_, row.Left, row.Top, row.Text, length, 0, nullptr, row.Left);
    else
        win::TextOutA(dc_, row.Left, row.Top, row.Text, length);
}

void RowPainter::Paint(const TclTextRowInfo& row, bool ellipsis, int selectionStart, int selectionLength)
{
    const win::RECT rowRect{rect_.left, row.Top, rect_.right, row.Top + params_.FullRowHeight};
    // An ellipsis row keeps its natural spacing. Otherwise the slack is shared among the breaks:
    // 12 free pixels over 3 breaks widen each by 4. The setting stays in the device context, so it
    // is reset at the end.
    const bool justify = Justifies(params_) && !ellipsis;
    if (justify && row.BreakCount > 0)
        win::SetTextJustification(dc_, win::Width(rect_) - row.Width, row.BreakCount);
    // The clip of the whole row is kept and given back at its end: the selection band changes it.
    win::HRGN saved = clIntersectClip(dc_, win::RECT{-0x3FFFFFF, -0x3FFFFFF, 0x3FFFFFF, 0x3FFFFFF});
    if (!params_.NoClip && (row.Width > win::Width(rect_) || row.Top < rect_.top || row.Top + params_.FullRowHeight > rect_.bottom)) {
        win::IntersectClipRect(dc_, std::max(rowRect.left, rect_.left), std::max(rowRect.top, rect_.top),
                               std::min(rowRect.right, rect_.right), std::min(rowRect.bottom, rect_.bottom));
    }
    int length = row.Length;
    int width = row.Width;
    if (ellipsis) {
        int fit = 0;
        win::SIZE size{};
        // Shortens the row to what fits beside the dots, but to no less than one character. With a
        // width of 100, dots of 12 and 10-pixel characters, 8 characters stay and the dots start
        // at 80.
        win::GetTextExtentExPointA(dc_, row.Text, length, win::Width(rect_) - params_.EllipsisWidth, &fit, nullptr, &size);
        length = std::clamp(fit, 1, std::max(length, 1));
        width = clTextExtentOf(dc_, row.Text, length, params_.ExpandTabs).cx;
    }
    bool ellipsisDue = ellipsis;
    // Moves the selection into the row's own offsets. For a row at offset 10 with 8 characters, a
    // selection of 8 from offset 6 covers characters 0 to 3.
    const int first = std::max(selectionStart - row.TextOffset, 0);
    const int last = std::min(selectionStart + selectionLength - row.TextOffset, length);
    if (selectionLength > 0 && first < last) {
        const auto [from, to] = SelectionRange(row, length, width, first, last);
        const bool selectedDots = ellipsis && selectionStart + selectionLength >= row.TextOffset + row.Length;
        // Selected to its end, the row's dots stand for the selected rest: the band takes them in.
        const win::RECT band{row.Left + from, row.Top,
                             selectedDots ? std::max(row.Left + to, row.Left + width + params_.EllipsisWidth) : row.Left + to,
                             row.Top + params_.FullRowHeight};
        // The whole row is drawn through the band's clip and later again outside it, so the glyphs
        // keep the same positions in both passes.
        const int level = win::SaveDC(dc_);
        win::IntersectClipRect(dc_, band.left, band.top, band.right, band.bottom);
        if (brush_)
            win::FillRect(dc_, &band, brush_);
        const win::COLORREF normal = win::SetTextColor(dc_, selectionText_);
        DrawText(row, length);
        if (selectedDots) {
            win::ExtTextOutA(dc_, row.Left + width, row.Top, 0, nullptr, Ellipsis, EllipsisLength, nullptr);
            ellipsisDue = false;
        }
        win::SetTextColor(dc_, normal);
        win::RestoreDC(dc_, level);
        // This must follow RestoreDC, which would otherwise bring back the clip without the hole.
        // The hole keeps the normal drawing from painting over the band.
        win::ExcludeClipRect(dc_, band.left, band.top, band.right, band.bottom);
    }
    DrawText(row, length);
    // Dots already drawn in the selection are not drawn twice, and dots that would start at or
    // beyond the right edge are left out.
    if (ellipsisDue && row.Left + width < rect_.right) {
        const bool passes = row.Left + width + params_.EllipsisWidth > rect_.right;
        win::ExtTextOutA(dc_, row.Left + width, row.Top, passes && !params_.NoClip ? win::ETO_CLIPPED : 0, &rowRect, Ellipsis,
                         EllipsisLength, nullptr);
    }
    clRestoreClip(dc_, saved);
    if (justify && row.BreakCount > 0)
        win::SetTextJustification(dc_, 0, 0);
}

}  // namespace

void clDrawTextRows(win::HDC dc, const win::RECT& rect, const TclTextLayoutParams& params, bool forceEndEllipsis,
                    gui::TColor selectionTextColor, gui::TColor selectionBackColor, int selectionLength, int selectionStart,
                    int rowCount, const TclTextRows& rows)
{
    const int oldMode = win::SetBkMode(dc, win::TRANSPARENT);
    win::HBRUSH brush{};
    // Without a brush, selected characters still get their text color but no background.
    if (selectionLength > 0 && selectionBackColor != gui::clNone)
        brush = win::CreateSolidBrush(gui::ColorToRGB(selectionBackColor));
    RowPainter painter(dc, rect, params, brush, selectionTextColor);
    rowCount = std::min(rowCount, int(rows.size()));
    for (int i = 0; i < rowCount; ++i) {
        const TclTextRowInfo& row = rows[size_t(i)];
        const bool lastRow = i == rowCount - 1;
        // Only the last row can carry dots: when it is too wide, or when the caller forces them
        // although it fits.
        const bool ellipsis = params.EndEllipsis && lastRow && (forceEndEllipsis || row.Width > win::Width(rect));
        if (row.Length > 0)
            painter.Paint(row, ellipsis, selectionStart, selectionLength);
        else if (lastRow && params.EndEllipsis && forceEndEllipsis)
            win::ExtTextOutA(dc, row.Left, row.Top, 0, nullptr, Ellipsis, EllipsisLength, nullptr);
    }
    if (brush)
        win::DeleteObject(brush);
    win::SetBkMode(dc, oldMode);
}

int clMaxTextRowWidth(const TclTextRows& rows, int count)
{
    int widest = 0;
    for (int i = 0; i < std::min(count, int(rows.size())); ++i)
        widest = std::max(widest, rows[size_t(i)].Width);
    return widest;
}

win::RECT clInsetTextRect(const win::RECT& rect, int leftInset, int rightInset)
{
    return win::RECT{rect.left + leftInset, rect.top, rect.right - rightInset, rect.bottom};
}

// The result is null when the context had no clip region; otherwise it is a region the caller owns
// and has to hand to clRestoreClip.
win::HRGN clIntersectClip(win::HDC dc, const win::RECT& rect)
{
    win::HRGN saved = win::CreateRectRgn(0, 0, 0, 0);
    if (win::GetClipRgn(dc, saved) != 1) {
        win::DeleteObject(saved);
        saved = nullptr;
    }
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    return saved;
}

void clRestoreClip(win::HDC dc, win::HRGN& saved)
{
    // A null region removes clipping, which matches a context that had none. Selecting copies the
    // region, so it can be deleted right after, and the caller's handle is cleared so it does not
    // dangle.
    win::SelectClipRgn(dc, saved);
    if (saved)
        win::DeleteObject(saved);
    saved = nullptr;
}

}  // namespace editors
