/*
 * Draws the report's pages as sheets in a scrolling window, turns mouse input into dragging, page
 * selection and clicks on page content, and finds text in pages. pageList_ holds the sheets'
 * places in unscrolled coordinates, and subtracting ScrollOffset gives window coordinates. A new
 * scroll position moves the picture and, outside ThumbnailMode, selects the page at the top
 * through OnPageSelected. Searching records a page at zoom 1 and reads its text records; the hit
 * is kept in the shared SearchState, and both scrolling to it and drawing it scale it by zoom_.
 */
#include "report/preview/rptPreviewWorkspace.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Pen.h"
#include "platform/metafile/EmfRecords.h"
#include "platform/metafile/EnhMetaFile.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Paint.h"
#include "report/model/rptComponent.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReportPage.h"
#include "report/model/windows/rptWindows.h"
#include "report/preview/detail/Pixels.h"
#include "report/preview/detail/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace report {

namespace {

constexpr int kGap = TrptPageList::kGap;
// How many pages before and after the top one are considered when painting.
constexpr int kPagesAround = 40;
using detail::RoundedPixels;
using detail::Saturated;

}  // namespace

TrptPreviewWorkspace::TrptPreviewWorkspace(classes::TComponent* owner) : TrptScrollWin(owner)
{
    SetSmallChange(8);
    SetLargeChange(300);
    DefaultCursor = crHand;
    SetCursor(crHand);
}

TrptPreviewWorkspace::~TrptPreviewWorkspace() = default;

// One state serves all workspaces, so a hit found by one is also marked in any other that draws
// the same page.
TrptSearchState& SearchState()
{
    static TrptSearchState state;
    return state;
}

// Replaces the contents with a fresh state, which drops the search text; the static object itself
// stays usable.
void detail::FinalizePreviewWorkspace()
{
    SearchState() = TrptSearchState{};
}

const classes::TClassInfo& TrptPreviewWorkspace::StaticClass()
{
    static const classes::TClassInfo info("TrptPreviewWorkspace", &TrptScrollWin::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Adds a gap after the last sheet. The sum is made in 64 bits and then clamped, so a very long
// report cannot wrap to a negative extent.
void TrptPreviewWorkspace::UpdateScrollRanges()
{
    const win::POINT extent = pageList_.TotalExtent();
    SetHExtent(Saturated(std::int64_t(extent.x) + kGap));
    SetVExtent(Saturated(std::int64_t(extent.y) + kGap));
}

// n counts from 0; a number outside the list is ignored. One gap stays visible above the sheet.
// SuppressScroll is set while SelectPage reports a page, so a selection caused by scrolling does
// not pull the view to that page's top.
void TrptPreviewWorkspace::ScrollToPageTop(int n)
{
    if (SuppressScroll || n < 0 || n >= pageList_.Count())
        return;
    SetVPos(Saturated(std::int64_t(pageList_.Items(n).OffsetY) - kGap));
}

// Unlike ScrollToPageTop, this scrolls even under SuppressScroll. A top of 0 means the edge of the
// sheet; any other value is measured from the page's top margin. With a margin of 40 and a top of
// 100 at zoom 0.5, the position moves 70 pixels further down.
void TrptPreviewWorkspace::ScrollToPagePosition(int n, double top)
{
    if (n < 0 || n >= pageList_.Count())
        return;
    std::int64_t position = std::int64_t(pageList_.Items(n).OffsetY) - kGap;
    if (top != 0) {
        double margin = 0;
        if (previewPages_)
            if (const TrptPageLease page = previewPages_->GetPage(n))
                margin = page->TopMargin() * fr01cm;
        position += RoundedPixels((margin + top) * zoom_);
    }
    SetVPos(Saturated(position));
}

void TrptPreviewWorkspace::HorzPositionChanged()
{
    ScrollContent();
}

void TrptPreviewWorkspace::VertPositionChanged()
{
    ScrollContent();
    if (!ThumbnailMode && pageList_.Count() > 0)
        SelectPage(pageList_.PageAtPosition(VPos()));
}

// Takes an index from 0 and reports a page number from 1. The former flag is put back rather than
// cleared, so a call nested in another selection does not end the outer suppression.
void TrptPreviewWorkspace::SelectPage(int index)
{
    if (!OnPageSelected)
        return;
    const bool suppressed = SuppressScroll;
    SuppressScroll = true;
    OnPageSelected(this, index + 1);
    SuppressScroll = suppressed;
}

// Gives the page's index and its sheet in window coordinates; with no page there the result is -1
// and onScreen is left as it was.
int TrptPreviewWorkspace::PageUnder(int x, int y, win::RECT& onScreen) const
{
    const win::POINT offset = ScrollOffset();
    // From right to left, x is measured from the right edge: in a client area 800 wide with no
    // scroll offset, 100 becomes 700.
    const std::int64_t px = RightToLeft ? std::int64_t(ClientWidth()) - offset.x - x : std::int64_t(x) + offset.x;
    const int index = pageList_.PageAtPosition(Saturated(std::int64_t(y) + offset.y), Saturated(px));
    if (index < 0)
        return -1;
    const win::RECT r = PageRect(index);
    onScreen = win::RECT{Saturated(std::int64_t(r.left) - offset.x), Saturated(std::int64_t(r.top) - offset.y),
                         Saturated(std::int64_t(r.right) - offset.x), Saturated(std::int64_t(r.bottom) - offset.y)};
    return index;
}

void TrptPreviewWorkspace::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TrptScrollWin::MouseDown(button, shift, x, y);
    if (!Active() || button != gui::mbLeft)
        return;
    dragging_ = true;
    lastPoint_ = win::POINT{x, y};
}

void TrptPreviewWorkspace::MouseMove(gui::TShiftState shift, int x, int y)
{
    TrptScrollWin::MouseMove(shift, x, y);
    if (!Active() || ThumbnailMode)
        return;
    // Each move counts from the previous point. Moving 10 pixels right lowers the horizontal
    // position by 10, so the sheet follows the hand.
    if (dragging_) {
        const int dx = x - lastPoint_.x;
        const int dy = y - lastPoint_.y;
        lastPoint_ = win::POINT{x, y};
        SetHPos(Saturated(std::int64_t(HPos()) - dx));
        SetVPos(Saturated(std::int64_t(VPos()) - dy));
        return;
    }
    win::RECT r{};
    const int index = PageUnder(x, y, r);
    if (index < 0)
        return;
    gui::TCursor cursor = DefaultCursor;
    // Passed as a move, not a click, so that the page can choose the cursor for what lies under
    // the mouse; without a choice DefaultCursor remains.
    previewPages_->HandlePageMouse(index, x, y, zoom_, r.left, r.top, false, false, gui::mbLeft, shift, cursor);
    SetCursor(cursor);
}

void TrptPreviewWorkspace::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TrptScrollWin::MouseUp(button, shift, x, y);
    if (!Active())
        return;
    // Raised before the search for a page, so it also comes when the button is released between
    // sheets.
    if (!ThumbnailMode && OnButtonUp)
        OnButtonUp(this);
    dragging_ = false;
    win::RECT r{};
    const int index = PageUnder(x, y, r);
    if (index < 0)
        return;
    SelectPage(index);
    if (ThumbnailMode || button == gui::mbRight)
        return;
    const std::uint64_t now = rtl::CurrentClock().TickCount64();
    // Two releases within the system's double-click time make a double click, and the time is then
    // cleared so that a third starts anew. With 500 ms and releases at 1000, 1300 and 1500, the
    // second is double and the third is single.
    const bool doubleClick = lastClickTime_ != 0 && now - lastClickTime_ < win::GetDoubleClickTime();
    lastClickTime_ = doubleClick ? 0 : now;
    gui::TCursor cursor = DefaultCursor;
    previewPages_->HandlePageMouse(index, x, y, zoom_, r.left, r.top, true, doubleClick, button, shift, cursor);
}

// The window content moves with the positions; what it uncovers is drawn afresh.
void TrptPreviewWorkspace::ScrollContent()
{
    const win::POINT offset = ScrollOffset();
    const std::int64_t dx = std::int64_t(shown_.x) - offset.x;
    const std::int64_t dy = std::int64_t(shown_.y) - offset.y;
    // Remembered even without a window handle, so that the next difference is taken from the
    // current offset.
    shown_ = offset;
    if (!HandleAllocated())
        return;
    // After a move of a full client width or height nothing on screen can be reused. Below that
    // the differences also fit the int casts in the other branch.
    if (std::abs(dx) >= ClientWidth() || std::abs(dy) >= ClientHeight())
        Invalidate();
    else
        win::ScrollWindowEx(Handle(), int(dx), int(dy), nullptr, nullptr, nullptr, nullptr,
                            win::SW_INVALIDATE | win::SW_ERASE);
}

void TrptPreviewWorkspace::WndProc(win::TMessage& message)
{
    TrptScrollWin::WndProc(message);
    // The scroll page sizes follow the client area after the base class has handled the message.
    if (message.Msg == win::WM_SIZE) {
        SetHPageSize(ClientWidth());
        SetVPageSize(ClientHeight());
    }
}

// With page 100 at the top of 300, the range is 60 to 140. A position before the first page counts
// as page 0, and an empty list gives a last of -1, so loops over the range do not run.
void TrptPreviewWorkspace::VisibleRange(int& first, int& last) const
{
    const int top = pageList_.PageAtPosition(ScrollOffset().y);
    first = std::max(0, top - kPagesAround);
    last = std::min(pageList_.Count() - 1, std::max(top, 0) + kPagesAround);
}

void TrptPreviewWorkspace::Paint()
{
    DrawWorkspace(false);
}

// With frameOnly set, the background and the frame of the current page are drawn and the sheets
// are left as they are on screen.
void TrptPreviewWorkspace::DrawWorkspace(bool frameOnly)
{
    if (!Visible() || !HandleAllocated())
        return;
    gui::TCanvas& canvas = *Canvas();
    const win::RECT client = ClientRect();
    if (Locked || pageList_.Count() == 0 || !previewPages_) {
        canvas.Brush()->SetColor(BackColor);
        canvas.FillRect(client);
        return;
    }
    const win::POINT offset = ScrollOffset();
    const auto onScreen = [&](win::RECT r) {
        return win::RECT{Saturated(std::int64_t(r.left) - offset.x), Saturated(std::int64_t(r.top) - offset.y),
                         Saturated(std::int64_t(r.right) - offset.x), Saturated(std::int64_t(r.bottom) - offset.y)};
    };
    const auto visible = [&](const win::RECT& r) {
        return r.right > client.left && r.left < client.right && r.bottom > client.top && r.top < client.bottom;
    };
    int first = 0, last = -1;
    VisibleRange(first, last);

    // The background round the sheets, which are drawn over their own area only.
    const win::HDC dc = canvas.Handle();
    const int saved = win::SaveDC(dc);
    for (int i = first; i <= last; ++i) {
        const win::RECT r = onScreen(PageRect(i));
        if (visible(r))
            win::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    canvas.Brush()->SetColor(BackColor);
    canvas.FillRect(client);
    win::RestoreDC(dc, saved);

    // PageNo counts from 1, and 0 or a number past the end draws no frame. The frame lies just
    // outside the sheet.
    if (PageNo >= 1 && PageNo <= pageList_.Count()) {
        const win::RECT r = onScreen(PageRect(PageNo - 1));
        canvas.Pen()->SetColor(ActiveFrameColor);
        canvas.Pen()->SetWidth(2);
        canvas.Polyline({{r.left - 1, r.top - 1}, {r.right + 1, r.top - 1}, {r.right + 1, r.bottom + 1},
                         {r.left - 1, r.bottom + 1}, {r.left - 1, r.top - 2}});
        canvas.Pen()->SetWidth(1);
    }
    if (frameOnly)
        return;
    for (int i = first; i <= last; ++i) {
        const win::RECT r = onScreen(PageRect(i));
        if (visible(r))
            DrawPageSheet(canvas, i, r);
    }
}

// The order matters: the white sheet, the page content, the inverted hit on top of it, and in
// ThumbnailMode the page number last, in the top left corner.
void TrptPreviewWorkspace::DrawPageSheet(gui::TCanvas& canvas, int index, const win::RECT& sheet)
{
    canvas.Pen()->SetColor(FrameColor);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetColor(gui::clWhite);
    canvas.Rectangle(sheet);
    previewPages_->DrawPage(index, &canvas, zoom_, zoom_, sheet.left, sheet.top);
    if (SearchState().Found && index == SearchState().FoundPage)
        InvertHit(canvas, sheet);
    if (ThumbnailMode) {
        canvas.Font()->SetName("Arial");
        canvas.Font()->SetSize(8);
        canvas.Font()->SetColor(gui::clWhite);
        canvas.Brush()->SetColor(BackColor);
        canvas.TextOut(sheet.left + 1, sheet.top + 1, " " + std::to_string(index + 1) + " ");
    }
}

// --- search ---

namespace {

// The record's text in 8-bit form and its bounds; false when the record cannot hold what it claims.
bool ReadTextRecord(const win::ENHMETARECORD& record, std::string& text, win::RECT& bounds)
{
    win::emf::EmrText head;
    // The record must be large enough for the fixed header before the header is copied from it.
    if (record.nSize < sizeof head)
        return false;
    std::memcpy(static_cast<void*>(&head), &record, sizeof head);
    const bool wide = record.iType == win::emf::EMR_EXTTEXTOUTW;
    // Summed in 64 bits so that large claimed values cannot wrap past the test. Ten wide
    // characters at offset 76 need a record of at least 96 bytes.
    if (std::uint64_t{head.offString} + std::uint64_t{head.chars} * (wide ? 2 : 1) > record.nSize)
        return false;
    const char* start = reinterpret_cast<const char*>(&record) + head.offString;
    if (wide) {
        std::u16string string(head.chars, u'\0');
        std::memcpy(string.data(), start, std::size_t{head.chars} * 2);
        text = rtl::WideToAnsi(string);
    } else {
        text.assign(start, head.chars);
    }
    bounds = win::RECT{head.bounds.left, head.bounds.top, head.bounds.right, head.bounds.bottom};
    return true;
}

// Called for each record of the page's recording; returning 1 goes on and 0 ends the enumeration.
// A match has to lie within a single text record.
int SearchRecord(win::HDC, win::HANDLETABLE*, const win::ENHMETARECORD* record, int, win::LPARAM data)
{
    TrptSearchState& state = *reinterpret_cast<TrptSearchState*>(data);
    // Records without text are counted too, so a record keeps its number each time the same
    // recording is searched.
    const int counter = state.RecordNo++;
    if (record->iType != win::emf::EMR_EXTTEXTOUTA && record->iType != win::emf::EMR_EXTTEXTOUTW)
        return 1;
    std::string text;
    win::RECT bounds{};
    if (!ReadTextRecord(*record, text, bounds))
        return 1;
    const bool match = state.CaseSensitive
            ? text.find(state.Text) != std::string::npos
            : rtl::AnsiUpperCase(text).find(rtl::AnsiUpperCase(state.Text)) != std::string::npos;
    // Skips hits up to the last one found: after a hit in record 12, the next can come from record
    // 13 at the earliest. Two matches in one record therefore count as one hit.
    if (!match || counter <= state.LastFoundRecord)
        return 1;
    state.Found = true;
    state.FoundRect = bounds;
    state.LastFoundRecord = counter;
    return 0;
}

}  // namespace

// Goes on from SearchPage and the last found record, so calling it again finds the next hit. It
// stops at the first hit; without one, SearchPage ends up past the last page.
void TrptPreviewWorkspace::SearchPages()
{
    TrptSearchState& state = SearchState();
    state.Found = false;
    const int count = previewPages_ ? std::min(previewPages_->GetPageCount(), pageList_.Count()) : 0;
    while (SearchPage >= 0 && SearchPage < count) {
        // The recording is kept between calls, so looking for further hits on the same page does
        // not draw it again. Zoom 1 makes the found bounds independent of the view's zoom.
        if (searchMetafilePage_ != SearchPage) {
            searchMetafile_ = std::make_unique<gui::TMetafile>();
            {
                // The inner block ends the canvas before the recording is used, as a metafile
                // canvas hands its drawing to the metafile when it is destroyed.
                gui::TMetafileCanvas canvas(searchMetafile_.get(), nullptr);
                previewPages_->DrawPage(SearchPage, &canvas, 1, 1, 0, 0);
            }
            searchMetafilePage_ = SearchPage;
        }
        state.RecordNo = 0;
        const win::HDC dc = win::CreateCompatibleDC(nullptr);
        win::EnumEnhMetaFile(dc, searchMetafile_->Handle(), SearchRecord, reinterpret_cast<win::LPARAM>(&state),
                             nullptr);
        win::DeleteDC(dc);
        if (state.Found) {
            state.FoundPage = SearchPage;
            break;
        }
        // The next page is searched from its first record; record numbers start at 0, so -1
        // excludes none.
        state.LastFoundRecord = -1;
        ++SearchPage;
    }
    if (state.Found)
        ShowHit();
    Invalidate();
}

// The recording is recognised by page number alone, so it has to be dropped when the page's
// content changes.
void TrptPreviewWorkspace::ForgetSearchedPage()
{
    searchMetafile_.reset();
    searchMetafilePage_ = -1;
}

void TrptPreviewWorkspace::ShowHit()
{
    const TrptSearchState& state = SearchState();
    const win::RECT page = PageRect(SearchPage);
    const std::int64_t left = std::int64_t(page.left) + RoundedPixels(state.FoundRect.left * zoom_);
    const std::int64_t right = std::int64_t(page.left) + RoundedPixels(state.FoundRect.right * zoom_);
    const std::int64_t top = std::int64_t(page.top) + RoundedPixels(state.FoundRect.top * zoom_);
    const std::int64_t bottom = std::int64_t(page.top) + RoundedPixels(state.FoundRect.bottom * zoom_);
    // Scrolls only when the hit is not fully in view. With its bottom at 1500 and a client height
    // of 600 the position becomes 920, leaving 20 pixels below the hit.
    if (top < VPos() || bottom > std::int64_t(VPos()) + ClientHeight())
        SetVPos(Saturated(bottom - ClientHeight() + 20));
    if (left < HPos() || right > std::int64_t(HPos()) + ClientWidth())
        SetHPos(Saturated(right - ClientWidth() + 20));
}

// Scales the bounds as ShowHit does and widens them by a pixel on either side. Inverting twice
// would undo the mark, so this has to follow a fresh drawing of the sheet, as it does in
// DrawPageSheet.
void TrptPreviewWorkspace::InvertHit(gui::TCanvas& canvas, const win::RECT& sheet)
{
    const win::RECT& found = SearchState().FoundRect;
    const win::RECT hit{Saturated(std::int64_t(sheet.left) + RoundedPixels(found.left * zoom_) - 1),
                        Saturated(std::int64_t(sheet.top) + RoundedPixels(found.top * zoom_)),
                        Saturated(std::int64_t(sheet.left) + RoundedPixels(found.right * zoom_) + 1),
                        Saturated(std::int64_t(sheet.top) + RoundedPixels(found.bottom * zoom_))};
    win::InvertRect(canvas.Handle(), &hit);
}

}  // namespace report
