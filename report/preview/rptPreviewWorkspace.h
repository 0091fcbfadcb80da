#pragma once
// The scrolling area in which a preview shows pages, laid out by its page list (rptPageList.h): the
// pages in view drawn with a frame round the current one, scrolling, clicks handed to the prepared pages,
// and the search of the pages' text.

#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/Method.h"
#include "platform/wintypes/Types.h"
#include "report/preview/rptPageList.h"
#include "report/preview/rptScrollWin.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TMetafile;
}

namespace report {

class TrptCustomPreviewPages;

// The workspace tells its preview that a page became the current one (1-based).
using TrptPageSelectedEvent = rtl::Method<void(classes::TObject* sender, int pageNo)>;

// What the previews search for and where they found it last; one for all previews of the process.
struct TrptSearchState {
    std::string Text;
    bool CaseSensitive = false;
    bool Found = false;
    // In page pixels at zoom 1.
    win::RECT FoundRect{0, 0, 0, 0};
    // The metafile record being looked at, and the last that matched (-1: none).
    int RecordNo = 0;
    int LastFoundRecord = -1;
    // The page of the hit, from 0.
    int FoundPage = 0;
};
TrptSearchState& SearchState();

// The main workspace of a preview, or its strip of thumbnails (zoom 0.1, page numbers on the pages). It
// draws the pages of its list that are in view with a frame round the current one; nothing but the
// background while locked or without pages.
class TrptPreviewWorkspace : public TrptScrollWin {
public:
    explicit TrptPreviewWorkspace(classes::TComponent* owner);
    ~TrptPreviewWorkspace() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TColor ActiveFrameColor = 8405024;  // RGB 32, 64, 128
    gui::TColor BackColor = 8421504;         // grey
    gui::TColor FrameColor = gui::clBlack;
    bool ThumbnailMode = false;
    bool SuppressScroll = false;
    bool Locked = false;
    bool RightToLeft = false;
    // 1-based.
    int PageNo = 1;

    TrptCustomPreviewPages* PreviewPages() const { return previewPages_; }
    void SetPreviewPages(TrptCustomPreviewPages* pages) { previewPages_ = pages; }
    double Zoom() const { return zoom_; }
    void SetZoom(double value) { zoom_ = value; }
    const TrptPageList& PageList() const { return pageList_; }
    win::POINT ScrollOffset() const { return win::POINT{HPos(), VPos()}; }

    // A page of w x h report pixels at the zoom.
    void AddPageSize(double w, double h) { pageList_.AddPageSize(zoom_, w, h); }
    void ClearPages() { pageList_.Clear(); }
    // Rows for the client width.
    void ArrangePages() { pageList_.ArrangePages(ClientWidth()); }
    // Rows for a width the caller chooses (the preview leaves room for the scroll bar and margins).
    void ArrangePages(int availableWidth) { pageList_.ArrangePages(availableWidth); }
    win::RECT PageRect(int index) const { return pageList_.PageRect(index, ClientWidth(), RightToLeft, zoom_); }
    // Horizontal range MaxWidth + 10, vertical range the last page's bottom + 10.
    void UpdateScrollRanges();
    // Unless SuppressScroll: the view starts 10 pixels above page n's top (0-based).
    void ScrollToPageTop(int n);
    // The view at top report pixels below page n's top margin (0: at the page's top).
    void ScrollToPagePosition(int n, double top);
    // The background, the current page's frame and, unless frameOnly, the pages in view.
    void DrawWorkspace(bool frameOnly);
    // The next text record holding the search text, from page SearchPage on; the view follows a hit, and
    // the hit's rows show inverted. After the last one nothing is highlighted.
    void SearchPages();
    // 0-based page where the search goes on.
    int SearchPage = 0;
    // The page drawn for the search is drawn again: the pages changed.
    void ForgetSearchedPage();

    // The cursor over pages unless the prepared pages choose another.
    gui::TCursor DefaultCursor;
    bool Dragging() const { return dragging_; }
    // A click chose a page, or the main workspace scrolled to one; SuppressScroll is set meanwhile, so
    // that the preview does not scroll back to the page's top.
    TrptPageSelectedEvent OnPageSelected;
    // A mouse button went up over the main workspace's pages (not the thumbnails'), before the page
    // under it is chosen or clicked.
    classes::TNotifyEvent OnButtonUp;

    void WndProc(win::TMessage& message) override;

protected:
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void HorzPositionChanged() override;
    void VertPositionChanged() override;
    void Paint() override;

private:
    // The pages from 40 before to 40 after the one at the top of the view, within the list.
    void VisibleRange(int& first, int& last) const;
    void DrawPageSheet(gui::TCanvas& canvas, int index, const win::RECT& sheet);
    void ScrollContent();
    // The hit's rows on the sheet, widened by a pixel at each end, inverted.
    void InvertHit(gui::TCanvas& canvas, const win::RECT& sheet);
    void ShowHit();
    bool Active() const { return !Locked && previewPages_ && pageList_.Count() > 0; }
    void SelectPage(int index);
    // The page under the client point (-1: none) and where it is drawn in the client.
    int PageUnder(int x, int y, win::RECT& onScreen) const;

    TrptCustomPreviewPages* previewPages_ = nullptr;
    TrptPageList pageList_;
    double zoom_ = 1;
    win::POINT shown_{0, 0};  // the offset the window content shows
    std::unique_ptr<gui::TMetafile> searchMetafile_;
    int searchMetafilePage_ = -1;
    bool dragging_ = false;
    win::POINT lastPoint_{0, 0};
    std::uint64_t lastClickTime_ = 0;
};

}  // namespace report
