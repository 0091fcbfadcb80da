#pragma once
// The prepared pages as the engine, the report, the preview, printing and the exports see them: where a
// run puts its pages and objects, how a page comes back as objects, is drawn and answers the mouse, and
// the prepared-report file. The prepared-pages part sets the creation function at start-up; every report
// makes its own store through it.

#include "platform/classes/Persistent.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/rtl/Streams.h"
#include "platform/wintypes/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace gui {
class TCanvas;
}

namespace report {

class TrptBand;
class TrptComponent;
class TrptCustomEngine;
class TrptCustomExportFilter;
class TrptCustomOutline;
class TrptPictureView;
class TrptReport;
class TrptReportPage;

// A page rebuilt by a store, held for as long as the holder keeps the lease: whatever happens to the
// store's cache meanwhile (another page built, the page written back, the store cleared), the objects
// stay alive. Whoever draws, hit-tests, prints or exports a page holds one for the call.
class TrptPageLease {
public:
    TrptPageLease() = default;
    explicit TrptPageLease(std::shared_ptr<TrptReportPage> page) : page_(std::move(page)) {}

    TrptReportPage* get() const { return page_.get(); }
    TrptReportPage* operator->() const { return page_.get(); }
    TrptReportPage& operator*() const { return *page_; }
    explicit operator bool() const { return page_ != nullptr; }
    bool operator==(std::nullptr_t) const { return page_ == nullptr; }

private:
    std::shared_ptr<TrptReportPage> page_;
};

class TrptCustomPreviewPages : public classes::TObject {
public:
    explicit TrptCustomPreviewPages(TrptReport& report);
    ~TrptCustomPreviewPages() override;

    TrptReport& Report() const { return report_; }
    TrptCustomEngine* Engine() const { return engine_; }
    void SetEngine(TrptCustomEngine* engine) { engine_ = engine; }
    // Owned; made by the store that implements this interface (null in stand-ins that keep none).
    TrptCustomOutline* Outline() const { return outline_.get(); }

    // 1: AddPage appends a page; 0: AddPage writes over the next page when there is one.
    std::uint8_t AddPageMode = 1;
    // The prepared page being filled or addressed, from 0; -1 while there is none.
    std::int32_t WorkPage = -1;
    // The page the attached preview shows, from 1.
    std::int32_t PreviewPageNo = 0;
    // The page "Current page" prints or exports, from 1: the one the report's preview shows, the first
    // when the report has no preview (PreviewPageNo then is none's, or one that closed).
    std::int32_t CurrentPageNo() const;
    // The first prepared page of the pass's first report page.
    std::int32_t PassFirstPage = 0;

    virtual int GetPageCount() = 0;
    // The page rebuilt as objects; empty without such a page.
    virtual TrptPageLease GetPage(int index) = 0;
    // The page's size in report pixels, rounded; (0, 0) without such a page.
    virtual win::POINT GetPageSize(int index) = 0;
    virtual void Clear() = 0;

    // --- a run ---

    virtual void BeginPreparation() = 0;
    // The band (or view) with its objects, on the current page.
    virtual void AddObject(TrptComponent* obj) = 0;
    // Moves to the next prepared page, made from page.
    virtual void AddPage(TrptReportPage* page) = 0;
    // Keeps a copy of page and its objects, against which prepared pages store their differences.
    virtual void AddSourcePage(TrptReportPage* page) = 0;
    // Adds a copy of an object made during the run to the last source page.
    virtual void AddToSourcePage(TrptComponent* obj) = 0;
    virtual void BeginPass() = 0;
    // Throws away what the pass added (pages, objects, outline items); anchors and logical page numbers
    // stay.
    virtual void ClearFirstPassPages() = 0;
    // Sets the current page's objects from mark on aside; the page's object count before.
    virtual int CutObjects(int mark) = 0;
    virtual void EndPreparation() = 0;
    virtual void IncLogicalPageNumber() = 0;
    virtual void ResetLogicalPageNumber() = 0;
    // Puts the objects set aside back on the current page, the first at (x, y), the others kept beside it.
    virtual void PasteObjects(double x, double y) = 0;
    // The anchors after mark go to the next page, the first of them to newTop.
    virtual void MoveAnchorsAfter(int mark, double newTop) = 0;
    // Keeps the view's picture in the pages' picture cache and gives the view its number there.
    virtual void AddPicture(TrptPictureView& view) = 0;
    // Whether the current page holds an object made from band (or a footer of its kind).
    virtual bool BandExists(TrptBand* band) = 0;
    // The current page's object count.
    virtual int GetObjectMark() = 0;
    // The index of the last anchor.
    virtual int GetAnchorMark() = 0;
    // The lowest band bottom on the current page, page footers and overlays left out.
    virtual double GetLastY() = 0;
    virtual int GetLogicalPageNo() = 0;
    virtual int GetLogicalTotalPages() = 0;
    // An anchor of that name on the current page at the engine's CurY.
    virtual void AddAnchor(const std::string& text) = 0;
    // The page, from 1, of the last anchor of that name (letter case aside); 1 when there is none.
    virtual int GetAnchorPage(const std::string& text) = 0;
    // An endless page: the source page made from page, and every prepared page of it, take this size in
    // report pixels.
    virtual void SetPageDimensions(TrptReportPage* page, double height, double width) = 0;

    // --- editing in the preview ---

    // An empty page before index, made from the same source page.
    virtual void AddEmptyPage(int index) = 0;
    // Nothing when it is the only page.
    virtual void DeletePage(int index) = 0;
    // The page becomes the objects of page, stored whole.
    virtual void ModifyPage(int index, TrptReportPage* page) = 0;

    // --- showing ---

    // Device x = offsetX + scaleX * page x (in report pixels), and so for y.
    virtual void DrawPage(int index, gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                          double offsetY) = 0;
    // The mouse at device (x, y) over the page drawn at that scale and offset: moving (click false) or
    // clicking it. cursor gets the cursor to show.
    virtual void HandlePageMouse(int index, int x, int y, double scale, double offsetX, double offsetY, bool click,
                                 bool doubleClick, gui::TMouseButton button, gui::TShiftState shift,
                                 gui::TCursor& cursor) = 0;

    // --- files ---

    // Appends the prepared pages of another report, each stored whole.
    virtual void AddPagesFrom(TrptReport* report) = 0;
    // A prepared report; with loadPartially the pages from the third on stay in the stream until needed.
    virtual void LoadFromStream(rtl::TStream& stream, bool loadPartially = false) = 0;
    virtual void SaveToStream(rtl::TStream& stream) = 0;
    // False for a missing file, which with exceptionIfNotFound raises instead.
    virtual bool LoadFromFile(const std::string& fileName, bool exceptionIfNotFound = false) = 0;
    // Replaces the file whole or not at all.
    virtual void SaveToFile(const std::string& fileName) = 0;

    // --- output ---

    // The copy being printed, from 1; 0 otherwise.
    std::int32_t CurrentCopy = 0;
    // The scale printing draws memos at.
    double PrintScale = 1;
    // Forgets the pages rebuilt last; printing and exporting do so after each page, so that a long job
    // holds one page at a time. A store that keeps none has nothing to forget.
    virtual void ClearPageCache() {}
    virtual bool Print() = 0;
    virtual bool Export(TrptCustomExportFilter* filter) = 0;

protected:
    void SetOutline(std::unique_ptr<TrptCustomOutline> outline);

private:
    TrptReport& report_;
    TrptCustomEngine* engine_ = nullptr;
    std::unique_ptr<TrptCustomOutline> outline_;
};

using TrptPreviewPagesFactory = std::function<std::unique_ptr<TrptCustomPreviewPages>(TrptReport& report)>;

// Installs the function (null: reports have no prepared pages); the library's initialize() and
// finalize() remove it.
void SetPreviewPagesFactory(TrptPreviewPagesFactory factory);
std::unique_ptr<TrptCustomPreviewPages> CreatePreviewPages(TrptReport& report);

}  // namespace report
