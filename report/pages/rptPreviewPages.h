#pragma once
// TrptPreviewPages: the prepared report as one XML document. Each report page a run uses is copied once
// into a source page; each prepared page is an element naming its source page, its objects stored only
// as their differences to their source copies. A page becomes objects again only when it is drawn,
// printed or exported, and the most recently used ones stay in a cache. The same document, with the
// source pages, the dictionary of aliases and the pictures, is the prepared-report file.
//
// The store's bodies: a run and the source pages in rptPreviewPages.cpp, pages rebuilt as objects and
// the cache of them in rptPageCache.cpp, a rebuilt page's size and drawing in rptPageDrawing.cpp, the
// mouse over it in rptPageMouse.cpp, the addresses its objects lead to in rptPageLinks.cpp, the file in
// rptPreparedReportFile.cpp.
// Printing and exporting are jobs of their own (TrptPagesPrinter, TrptPagesExporter) that take the store.

#include "platform/rtl/AtomicFile.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/rptDictionary.h"
#include "report/pages/rptPictureCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace report {

class TrptOutline;
class TrptView;

class TrptPreviewPages : public TrptCustomPreviewPages {
public:
    explicit TrptPreviewPages(TrptReport& report);
    ~TrptPreviewPages() override;

    int GetPageCount() override;
    TrptPageLease GetPage(int index) override;
    win::POINT GetPageSize(int index) override;
    void Clear() override;

    void BeginPreparation() override;
    void AddObject(TrptComponent* obj) override;
    void AddPage(TrptReportPage* page) override;
    void AddSourcePage(TrptReportPage* page) override;
    void AddToSourcePage(TrptComponent* obj) override;
    void BeginPass() override;
    void ClearFirstPassPages() override;
    int CutObjects(int mark) override;
    void EndPreparation() override;
    void IncLogicalPageNumber() override;
    void ResetLogicalPageNumber() override;
    void PasteObjects(double x, double y) override;
    void MoveAnchorsAfter(int mark, double newTop) override;
    void AddPicture(TrptPictureView& view) override;
    bool BandExists(TrptBand* band) override;
    int GetObjectMark() override;
    int GetAnchorMark() override;
    double GetLastY() override;
    int GetLogicalPageNo() override;
    int GetLogicalTotalPages() override;
    void AddAnchor(const std::string& text) override;
    int GetAnchorPage(const std::string& text) override;
    void SetPageDimensions(TrptReportPage* page, double height, double width) override;

    void AddEmptyPage(int index) override;
    void DeletePage(int index) override;
    void ModifyPage(int index, TrptReportPage* page) override;

    void DrawPage(int index, gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                  double offsetY) override;
    void HandlePageMouse(int index, int x, int y, double scale, double offsetX, double offsetY, bool click,
                         bool doubleClick, gui::TMouseButton button, gui::TShiftState shift,
                         gui::TCursor& cursor) override;

    // Works on an empty store too.
    void AddPagesFrom(TrptReport* report) override;
    // The structure is checked while it is read: a page element, dictionary entry, source page or
    // picture that does not fit raises TrptInvalidXMLException and leaves the store empty.
    void LoadFromStream(rtl::TStream& stream, bool loadPartially = false) override;
    void SaveToStream(rtl::TStream& stream) override;
    bool LoadFromFile(const std::string& fileName, bool exceptionIfNotFound = false) override;
    void SaveToFile(const std::string& fileName) override;
    // options: tests stop the write before the old file is replaced.
    void SaveToFile(const std::string& fileName, const rtl::AtomicWriteOptions& options);

    // A print job and an export of these pages (TrptPagesPrinter::Print, TrptPagesExporter::Export).
    bool Print() override;
    bool Export(TrptCustomExportFilter* filter) override;
    void ClearPageCache() override;

    TrptXMLDocument& Document() { return document_; }
    TrptDictionary& Dictionary() { return dictionary_; }
    TrptPictureCache& PictureCache() { return pictureCache_; }
    // The source pages, in the order the run copied them.
    const std::vector<std::unique_ptr<TrptReportPage>>& SourcePages() const { return sourcePages_; }
    bool LoadPartially() const { return loadPartially_; }
    // Bytes the page elements in memory hold, roughly; beyond EngineOptions.MaxMemSize megabytes with
    // EngineOptions.UseFileCache old pages go to the document's temporary file.
    std::int64_t MemoryEstimate() const { return memoryEstimate_; }

private:
    // The bands the current page holds copies of, for BandExists: filled from the page's items as they
    // come, so that a page of many bands is not read again for each band; forgotten whenever items go.
    struct BandIndex {
        const TrptXMLItem* page = nullptr;
        int counted = 0;
        std::unordered_set<const TrptComponent*> bands;
        bool pageFooter = false;
        bool columnFooter = false;
    };

    // A prepared page rebuilt, under the page's index. The cache shares it with the leases handed out,
    // so a page leaves the cache without leaving a caller that still works on it.
    struct CachedPage {
        int index;
        std::shared_ptr<TrptReportPage> page;
    };

    // Elements.
    TrptXMLItem& PagesItem();
    // Null without such a page.
    TrptXMLItem* PageItem(int index);
    // Loaded, or null while there is no current page.
    TrptXMLItem* CurrentPageItem();
    void LoadPage(TrptXMLItem& page);
    int PageObjectCount(int index);
    bool FinalPassOfRun() const;
    // The final pass of a two-pass run, which reads the numbers the first pass wrote.
    bool SecondPassOfTwo() const;
    bool EngineRunning() const;

    // Source pages.
    void CopyObjects(TrptComponent& from, TrptComponent& to,
                     std::vector<std::pair<TrptComponent*, TrptComponent*>>& copies);
    void LinkSourceCopy(TrptComponent& original, TrptComponent& copy, const std::string& alias);
    void CacheElementText(TrptComponent& copy);
    void UnlinkSourcePages();
    int SourcePageIndex(const TrptReportPage* page) const;
    int SourcePageNumber(const std::string& name) const;
    TrptReportPage* SourcePageOf(const TrptXMLItem& pageItem);

    // A run.
    void UnloadOldPages();
    void AddObjectItem(TrptComponent& obj, TrptXMLItem& parent);
    // The page (from 1) and top of the last anchor of that name; (1, 0) when there is none.
    std::pair<int, int> FindAnchor(const std::string& text);
    void WritePageWhole(TrptReportPage& page, TrptXMLItem& item);

    // Rebuilt pages.
    std::unique_ptr<TrptReportPage> BuildPage(TrptXMLItem& item);
    void BuildPageObjects(const TrptXMLItem& element, TrptComponent& parent, std::string& firstProblem);
    void RemoveForeignObjects(TrptComponent& parent, std::string& firstProblem);
    void DropLeastRecentPage();
    void FollowURL(const std::string& url);

    // The file.
    void PagesToXML();
    void XMLToPages();
    void ReadReportSettings(const TrptXMLItem& item);
    void ReadSourcePages(TrptXMLItem& element);
    void ReadDictionary(const TrptXMLItem& element);
    void CheckPageElements();

    TrptXMLDocument document_;
    TrptOutline* outline_;
    TrptDictionary dictionary_;
    TrptPictureCache pictureCache_;
    std::vector<std::unique_ptr<TrptReportPage>> sourcePages_;
    // Most recently used first.
    std::vector<CachedPage> pageCache_;
    bool loadPartially_ = false;
    std::int32_t passStartObject_ = 0;
    std::int32_t passStartPage_ = -1;
    std::int32_t logicalPageCount_ = 0;
    int passOutlineMark_ = 0;
    std::int64_t memoryEstimate_ = 0;
    BandIndex bandIndex_;
};

// Installs the store as the prepared pages every report makes (the library's initialize()).
void RegisterPreviewPages();

}  // namespace report
