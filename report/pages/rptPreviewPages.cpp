/*
 * Turns the objects an engine lays out into elements of an XML document, and keeps the page
 * numbers, anchors and marks that go with them. AddSourcePage first copies a report page and links
 * each kept object to its copy; AddPage then opens a page element and AddObject writes objects
 * into it as differences to those copies. WorkPage, the zero-based current page, steers nearly all
 * of it: marks, cut and paste, anchors and logical numbers refer to that page. BeginPass records
 * where a pass starts and ClearFirstPassPages goes back there, so the two belong together. Edits
 * that shift or replace pages must empty the page cache, which is keyed by page index.
 */
#include "report/pages/rptPreviewPages.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Numbers.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/xml/rptXML.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/detail/PreparedValues.h"
#include "report/pages/rptOutline.h"
#include "report/pages/rptPagesExporter.h"
#include "report/pages/rptPagesPrinter.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace report {

namespace {

const char* const kPageElement = "page";

// A null object gives false, so callers may pass a failed dictionary lookup straight in.
bool IsBand(const TrptComponent* obj)
{
    return dynamic_cast<const TrptBand*>(obj) != nullptr;
}

// Returns one letter, not the whole text: "Memo" gives "m", and empty text gives empty text.
std::string LowerFirstLetter(const std::string& text)
{
    if (text.empty())
        return {};
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    return std::string(1, char(std::tolower(static_cast<unsigned char>(text[0]))));
}

}  // namespace

TrptPreviewPages::TrptPreviewPages(TrptReport& report) : TrptCustomPreviewPages(report)
{
    document_.Root().SetName("preparedreport");
    auto outline = std::make_unique<TrptOutline>(*this, document_);
    // The base class takes ownership in SetOutline; this raw pointer only reaches the same outline
    // under its own type.
    outline_ = outline.get();
    SetOutline(std::move(outline));
}

// The links must be cut while the source pages still exist: report objects may outlive this store
// and would otherwise keep pointers to destroyed copies.
TrptPreviewPages::~TrptPreviewPages()
{
    pageCache_.clear();
    UnlinkSourcePages();
}

int TrptPreviewPages::GetPageCount()
{
    const int index = document_.Root().IndexOf("previewpages");
    // Looking the element up by index keeps a mere count from adding an empty previewpages element
    // to the document.
    return index < 0 ? 0 : document_.Root().Items(index).Count();
}

void TrptPreviewPages::Clear()
{
    ClearPageCache();
    // Has to come before the source pages are destroyed, because it walks them to find the report
    // objects that point back at them.
    UnlinkSourcePages();
    sourcePages_.clear();
    document_.Clear();
    // A file that was refused may have named the root otherwise, with attributes.
    document_.Root().SetName("preparedreport");
    document_.Root().SetText({});
    outline_->Forget();
    // The dictionary holds pointers to the source copies destroyed above, so its entries cannot
    // outlive them.
    dictionary_.Clear();
    pictureCache_.Clear();
    // Holds the address of a page element that is gone by now.
    bandIndex_ = {};
    WorkPage = -1;
    memoryEstimate_ = 0;
}

// --- a run ---

void TrptPreviewPages::BeginPreparation()
{
    const std::string& tempDir = Report().EngineOptions()->TempDir;
    pictureCache_.SetUseFileCache(Report().PreviewOptions()->PictureCacheInFile);
    pictureCache_.SetTempDir(tempDir);
    document_.SetTempDir(tempDir);
    Report().DoProgressStart(ptRunning);
}

// The source pages themselves stay, since prepared pages are rebuilt from them; only their links
// to the report go. A later run therefore copies its report pages again.
void TrptPreviewPages::EndPreparation()
{
    ClearPageCache();
    UnlinkSourcePages();
    Report().DoProgressStop(ptRunning);
}

// Nothing links a report object and its source copy once a run is over: either may go first.
void TrptPreviewPages::UnlinkSourcePages()
{
    for (const auto& page : sourcePages_) {
        page->SetOriginal(nullptr);
        for (TrptComponent* copy : page->AllObjects()) {
            // A report object copied more than once points at its latest copy only. An older copy
            // must not cut that newer link, so the back pointer is compared first.
            if (TrptComponent* original = copy->Original(); original && original->Original() == copy)
                original->SetOriginal(nullptr);
            copy->SetOriginal(nullptr);
        }
    }
}

// Source pages are numbered in the order they are added, and that number goes into both the
// dictionary names and the page element names. The copy is owned by sourcePages_ before anything
// is copied into it.
void TrptPreviewPages::AddSourcePage(TrptReportPage* page)
{
    if (!page)
        return;
    const int index = int(sourcePages_.size());
    auto* copy = dynamic_cast<TrptReportPage*>(page->ClassType().createComponent(nullptr));
    if (!copy)
        return;
    sourcePages_.emplace_back(copy);
    copy->Assign(page);
    copy->SetName(page->Name());
    copy->SetOriginal(page);
    std::vector<std::pair<TrptComponent*, TrptComponent*>> copies;
    CopyObjects(*page, *copy, copies);
    for (auto [original, objectCopy] : copies) {
        // The prefix must be read before LinkSourceCopy, which overwrites the copy's name stem
        // with its element text. On the first source page, an object Memo1 with stem "Memo" is
        // registered as "Page0.Memo1" with prefix "m"; a band gets "b" whatever its class.
        const std::string prefix = IsBand(objectCopy) ? "b" : LowerFirstLetter(objectCopy->NameStem());
        std::string alias;
        dictionary_.AddUniqueName(prefix, "Page" + std::to_string(index) + "." + objectCopy->Name(), alias,
                                  objectCopy);
        // The data binding is removed before LinkSourceCopy builds the element text, so that text
        // carries no reference to a data set.
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(objectCopy)) {
            memo->SetDataSet(nullptr);
            memo->SetDataField({});
        }
        LinkSourceCopy(*original, *objectCopy, alias);
    }
}

// Copies the kept children of from under to, depth first, and lists each pair in that order.
void TrptPreviewPages::CopyObjects(TrptComponent& from, TrptComponent& to,
                                   std::vector<std::pair<TrptComponent*, TrptComponent*>>& copies)
{
    const std::vector<TrptComponent*> children = from.Objects();
    for (TrptComponent* child : children) {
        // Skipping a child skips its whole subtree, even descendants that have the flag
        // themselves.
        if (!(child->PreparedFlags() & (1 << pfKeep)))
            continue;
        auto* copy = dynamic_cast<TrptComponent*>(child->ClassType().createComponent(&to));
        if (!copy)
            continue;
        copy->Assign(child);
        copy->SetName(child->Name());
        if (auto* picture = dynamic_cast<TrptPictureView*>(copy)) {
            // The pictures of prepared pages live in the picture cache.
            picture->Picture()->SetGraphic(nullptr);
            picture->SetPictureDirty(false);
        }
        copies.emplace_back(child, copy);
        CopyObjects(*child, *copy, copies);
    }
}

// Sets up what AddObjectItem relies on: a report object whose Original() is set is written under
// its alias, as differences to that copy. The links run both ways so that BandExists and
// SourcePageIndex can get from a copy back to the report.
void TrptPreviewPages::LinkSourceCopy(TrptComponent& original, TrptComponent& copy, const std::string& alias)
{
    CacheElementText(copy);
    original.SetOriginal(&copy);
    copy.SetOriginal(&original);
    original.SetAliasName(alias);
    copy.SetAliasName(alias);
}

// A rebuilt object is its source copy's element text followed by the prepared attributes: one
// concatenation. An object stored whole needs only its class.
void TrptPreviewPages::CacheElementText(TrptComponent& copy)
{
    if (copy.PreparedFlags() & (1 << pfWhole)) {
        copy.SetNameStem(copy.ClassName());
        return;
    }
    TrptXMLSerializer serializer(nullptr);
    copy.SetNameStem(serializer.GetObjectXML(&copy));
}

// For objects that turn up after their page was copied. They go to the last source page, whichever
// page is being filled, and do nothing when there is none yet.
void TrptPreviewPages::AddToSourcePage(TrptComponent* obj)
{
    if (!obj || sourcePages_.empty())
        return;
    TrptReportPage& page = *sourcePages_.back();
    auto* copy = dynamic_cast<TrptComponent*>(obj->ClassType().createComponent(&page));
    if (!copy)
        return;
    copy->Assign(obj);
    // The dictionary name is built from page number and object name, so the copy needs a name not
    // yet taken on that page.
    copy->AssignFreeName();
    std::string alias;
    // As in AddSourcePage, the stem is used here before LinkSourceCopy replaces it.
    dictionary_.AddUniqueName(LowerFirstLetter(copy->NameStem()),
                              "Page" + std::to_string(sourcePages_.size() - 1) + "." + copy->Name(), alias, copy);
    LinkSourceCopy(*obj, *copy, alias);
}

int TrptPreviewPages::SourcePageIndex(const TrptReportPage* page) const
{
    // Searched from the end, so that the newest copy wins when a page was copied twice.
    for (int i = int(sourcePages_.size()) - 1; i >= 0; --i)
        if (sourcePages_[std::size_t(i)]->Original() == page)
            return i;
    return -1;
}

void TrptPreviewPages::AddPage(TrptReportPage* page)
{
    if (!page)
        return;
    TrptXMLItem& pages = PagesItem();
    // Done before the new element is added, so the page filled last stays in memory.
    UnloadOldPages();
    ++WorkPage;
    // An existing page is filled further unless AddPageMode is 1, and then gets no new logical
    // number. With 5 pages and WorkPage going from 1 to 2, page 2 is reused; in mode 1 a sixth
    // page is appended and WorkPage becomes 5.
    if (WorkPage < pages.Count() && AddPageMode != 1)
        return;
    // A page the run did not copy first gets its source page now: every page element names one.
    int source = SourcePageIndex(page);
    if (source < 0) {
        AddSourcePage(page);
        source = int(sourcePages_.size()) - 1;
    }
    TrptXMLItem& item = pages.Add();
    item.SetName(kPageElement + std::to_string(source));
    // The count includes the page just added, so the third page is the first to be marked; the
    // first two never are.
    if (pages.Count() > 2)
        item.SetUnloadable(true);
    Report().DoProgress(ptRunning, WorkPage + 1);
    AddPageMode = 0;
    WorkPage = pages.Count() - 1;
    IncLogicalPageNumber();
}

void TrptPreviewPages::UnloadOldPages()
{
    const TrptEngineOptions& options = *Report().EngineOptions();
    // The cast comes before the multiplication because 4096 megabytes times 1048576 is already
    // beyond 32 bits.
    if (!options.UseFileCache || memoryEstimate_ <= std::int64_t(options.MaxMemSize) * 1048576)
        return;
    TrptXMLItem& pages = PagesItem();
    // Starts at the last page but one and goes backwards. A page that is not loaded shows how far
    // an earlier call got, so the walk ends there.
    for (int i = pages.Count() - 2; i >= 0; --i) {
        TrptXMLItem& item = pages.Items(i);
        if (!item.Loaded())
            break;
        document_.UnloadItem(item);
    }
    memoryEstimate_ = 0;
}

void TrptPreviewPages::AddObject(TrptComponent* obj)
{
    // Loads the page if it was moved to the temporary file; without a current page the object is
    // dropped silently.
    TrptXMLItem* page = CurrentPageItem();
    if (obj && page)
        AddObjectItem(*obj, *page);
}

// Writes the object and then its children below it, so the element tree mirrors the object tree.
// An object that is invisible or not kept takes its children with it.
void TrptPreviewPages::AddObjectItem(TrptComponent& obj, TrptXMLItem& parent)
{
    if (!obj.Visible() || !(obj.PreparedFlags() & (1 << pfKeep)))
        return;
    TrptXMLItem& item = parent.Add();
    if (TrptComponent* copy = obj.Original()) {
        item.SetName(obj.AliasName());
        if (!FinalPassOfRun())
            item.SetText(obj.BaseDiff(*copy));
        else if (obj.PreparedFlags() & (1 << pfWhole))
            item.SetText(obj.FullAttributes(copy));
        else
            item.SetText(obj.DiffToXML(*copy));
    } else {
        // Without a source copy there is no alias and nothing to compare with, so the class name
        // and the full attributes are stored.
        item.SetName(obj.ClassName());
        item.SetText(obj.FullAttributes(nullptr));
    }
    memoryEstimate_ += std::int64_t(sizeof(TrptXMLItem) + item.Name().size() + item.Text().size() + 16);
    const std::vector<TrptComponent*> children = obj.Objects();
    for (TrptComponent* child : children)
        AddObjectItem(*child, item);
}

void TrptPreviewPages::AddPicture(TrptPictureView& view)
{
    pictureCache_.AddPicture(view);
}

// --- passes ---

void TrptPreviewPages::BeginPass()
{
    // The last page already there and its object count are the point to return to. Three pages,
    // the last with 12 objects, give page 2 and object 12; an empty store gives -1, and the object
    // count is then not read.
    passStartPage_ = GetPageCount() - 1;
    if (passStartPage_ >= 0)
        passStartObject_ = PageObjectCount(passStartPage_);
    ResetLogicalPageNumber();
    passOutlineMark_ = outline_->ItemMark();
}

void TrptPreviewPages::ClearFirstPassPages()
{
    ClearPageCache();
    bandIndex_ = {};
    TrptXMLItem& root = document_.Root();
    if (passStartPage_ == -1) {
        for (int i = 0; i < root.Count(); ++i) {
            TrptXMLItem& item = root.Items(i);
            // The anchors and logical numbers of the first pass survive because the final pass
            // reads page references and totals from them. The other elements are emptied but stay
            // in the root, so the index remains valid.
            if (!rtl::SameText(item.Name(), "anchors") && !rtl::SameText(item.Name(), "logicalpagenumbers"))
                item.Clear();
        }
        outline_->Forget();
    } else {
        TrptXMLItem& pages = PagesItem();
        // Deleting an element also takes it out of its parent, which is what makes the count fall
        // and the loop end.
        while (pages.Count() > passStartPage_ + 1)
            delete &pages.Items(pages.Count() - 1);
        if (TrptXMLItem* page = PageItem(passStartPage_)) {
            LoadPage(*page);
            // The start page was there before the run and keeps its earlier objects; only those
            // added from the mark on are removed.
            while (page->Count() > std::max(passStartObject_, 0))
                delete &page->Items(page->Count() - 1);
        }
        // The outline held items before the run: only those of the pass go.
        outline_->RemoveItemsFrom(passOutlineMark_);
    }
    // Must run before WorkPage moves back, since it writes totals backwards from WorkPage.
    ResetLogicalPageNumber();
    WorkPage = passStartPage_;
    memoryEstimate_ = 0;
}

// Moves the objects from mark on into a holding element, where PasteObjects finds them, and
// returns how many remain. Take the mark from GetObjectMark before adding the objects that may
// have to move.
int TrptPreviewPages::CutObjects(int mark)
{
    TrptXMLItem* page = CurrentPageItem();
    if (!page)
        return 0;
    TrptXMLItem& cutted = document_.Root().FindItem("cutted");
    mark = std::max(mark, 0);
    bandIndex_ = {};
    while (page->Count() > mark)
        cutted.AddItem(page->Items(mark));
    return page->Count();
}

void TrptPreviewPages::PasteObjects(double x, double y)
{
    TrptXMLItem& root = document_.Root();
    const int index = root.IndexOf("cutted");
    if (index < 0)
        return;
    TrptXMLItem& cutted = root.Items(index);
    TrptXMLItem* page = CurrentPageItem();
    if (cutted.Count() > 0 && page) {
        // Both distances are taken before the loop, which rewrites and moves the first object.
        // With the first at top 700 and y of 50, an object at 718 lands at 68, so the group keeps
        // its layout.
        const double dx = x - detail::FloatProp(cutted.Items(0), "l").value_or(0);
        const double dy = y - detail::FloatProp(cutted.Items(0), "t").value_or(0);
        while (cutted.Count() > 0) {
            TrptXMLItem& item = cutted.Items(0);
            item.SetProp("l", rtl::FloatToStr(detail::FloatProp(item, "l").value_or(0) + dx));
            item.SetProp("t", rtl::FloatToStr(detail::FloatProp(item, "t").value_or(0) + dy));
            page->AddItem(item);
        }
    }
    delete &cutted;
}

bool TrptPreviewPages::BandExists(TrptBand* band)
{
    TrptXMLItem* page = CurrentPageItem();
    if (!page || !band)
        return false;
    BandIndex& index = bandIndex_;
    // Starts afresh on another page or when objects have gone. Otherwise only the objects added
    // since the last call are read.
    if (index.page != page || page->Count() < index.counted) {
        index = BandIndex{};
        index.page = page;
    }
    for (; index.counted < page->Count(); ++index.counted) {
        const TrptComponent* copy = dictionary_.GetObject(page->Items(index.counted).Name());
        if (!copy)
            continue;
        index.bands.insert(copy->Original());
        index.pageFooter = index.pageFooter || dynamic_cast<const TrptPageFooter*>(copy);
        index.columnFooter = index.columnFooter || dynamic_cast<const TrptColumnFooter*>(copy);
    }
    // Any page footer on the page counts as a match for any other, and likewise for column
    // footers; other bands must be the very same object.
    return index.bands.contains(band) || (index.pageFooter && dynamic_cast<TrptPageFooter*>(band))
           || (index.columnFooter && dynamic_cast<TrptColumnFooter*>(band));
}

int TrptPreviewPages::GetObjectMark()
{
    TrptXMLItem* page = CurrentPageItem();
    // The index the next object will get, which is what CutObjects expects as its mark.
    return page ? page->Count() : 0;
}

double TrptPreviewPages::GetLastY()
{
    TrptXMLItem* page = CurrentPageItem();
    double lastY = 0;
    if (!page)
        return lastY;
    for (int i = 0; i < page->Count(); ++i) {
        const TrptXMLItem& item = page->Items(i);
        const TrptComponent* copy = dictionary_.GetObject(item.Name());
        // This also skips names the dictionary does not know, before copy is dereferenced below.
        if (!IsBand(copy) || dynamic_cast<const TrptPageFooter*>(copy) || dynamic_cast<const TrptOverlay*>(copy))
            continue;
        // A property equal to the source copy's is not stored, so the copy supplies it. An object
        // with top 100 and no stored height, whose copy is 20 high, ends at 120.
        const double top = detail::FloatProp(item, "t").value_or(copy->Top());
        const double height = detail::FloatProp(item, "h").value_or(copy->Height());
        lastY = std::max(lastY, top + height);
    }
    return lastY;
}

// --- anchors ---

void TrptPreviewPages::AddAnchor(const std::string& text)
{
    TrptXMLItem& item = document_.Root().FindItem("anchors").Add();
    item.SetName("item");
    const double top = Engine() ? Engine()->CurY() : 0;
    // The page is stored counting from 0, and FindAnchor adds the 1. The top is rounded because it
    // is read back as an integer.
    item.SetText("text=\"" + StrToXML(text) + "\" page=\"" + std::to_string(WorkPage) + "\" top=\""
                 + std::to_string(rtl::RoundToInt(top)) + "\"");
}

// The index of the last anchor, or -1 without anchors; MoveAnchorsAfter starts one behind it.
int TrptPreviewPages::GetAnchorMark()
{
    return document_.Root().FindItem("anchors").Count() - 1;
}

// Follows objects that moved to the next page: each anchor after the mark goes one page on,
// keeping its distance to the first. Tops 900 and 950 with a newTop of 50 become 50 and 100.
void TrptPreviewPages::MoveAnchorsAfter(int mark, double newTop)
{
    TrptXMLItem& anchors = document_.Root().FindItem("anchors");
    const int first = std::max(mark + 1, 0);
    if (first >= anchors.Count())
        return;
    // Read before the loop, which changes the top of this first anchor.
    const double distance = newTop - detail::IntProp(anchors.Items(first), "top").value_or(0);
    for (int i = first; i < anchors.Count(); ++i) {
        TrptXMLItem& item = anchors.Items(i);
        item.SetProp("page", std::to_string(std::int64_t(detail::IntProp(item, "page").value_or(0)) + 1));
        item.SetProp("top", std::to_string(rtl::RoundToInt(detail::IntProp(item, "top").value_or(0) + distance)));
    }
}

int TrptPreviewPages::GetAnchorPage(const std::string& text)
{
    return FindAnchor(text).first;
}

std::pair<int, int> TrptPreviewPages::FindAnchor(const std::string& text)
{
    const int index = document_.Root().IndexOf("anchors");
    if (index < 0)
        return {1, 0};
    const TrptXMLItem& anchors = document_.Root().Items(index);
    // The last anchor of a name wins, so one added again in the final pass takes precedence over
    // the one kept from the first.
    for (int i = anchors.Count() - 1; i >= 0; --i) {
        const TrptXMLItem& item = anchors.Items(i);
        if (rtl::AnsiSameText(item.Prop("text"), text)) {
            // Widened before adding 1, so the largest int does not overflow; the clamp then brings
            // the result back between 1 and that maximum.
            const std::int64_t page = std::int64_t(detail::IntProp(item, "page").value_or(0)) + 1;
            return {int(std::clamp<std::int64_t>(page, 1, std::numeric_limits<int>::max())),
                    detail::IntProp(item, "top").value_or(0)};
        }
    }
    return {1, 0};
}

// --- logical page numbers ---

void TrptPreviewPages::IncLogicalPageNumber()
{
    // The final pass of two uses the numbers the first one stored; counting again would append a
    // second set.
    if (SecondPassOfTwo())
        return;
    ++logicalPageCount_;
    TrptXMLItem& item = document_.Root().FindItem("logicalpagenumbers").Add();
    item.SetName(kPageElement);
    item.SetText("n=\"" + std::to_string(logicalPageCount_) + "\"");
}

void TrptPreviewPages::ResetLogicalPageNumber()
{
    if (SecondPassOfTwo())
        return;
    TrptXMLItem& numbers = document_.Root().FindItem("logicalpagenumbers");
    // Closes a group of pages by giving each its total. With numbers 1, 2, 1, 2, 3 and WorkPage 4,
    // pages 4, 3 and 2 get a total of 3, and the walk stops at page 2 because its number is 1.
    // Pages up to the start of the pass are left alone.
    for (int i = WorkPage; i > passStartPage_ && i >= 0; --i) {
        if (i >= numbers.Count())
            continue;
        TrptXMLItem& item = numbers.Items(i);
        item.SetProp("t", std::to_string(logicalPageCount_));
        if (item.Prop("n") == "1")
            break;
    }
    logicalPageCount_ = 0;
}

int TrptPreviewPages::GetLogicalPageNo()
{
    TrptXMLItem& numbers = document_.Root().FindItem("logicalpagenumbers");
    if (WorkPage >= 0 && WorkPage < numbers.Count())
        return detail::IntProp(numbers.Items(WorkPage), "n").value_or(0);
    return WorkPage - PassFirstPage + 1;
}

int TrptPreviewPages::GetLogicalTotalPages()
{
    TrptXMLItem& numbers = document_.Root().FindItem("logicalpagenumbers");
    // The total is written only when the group is closed, so a page of a group still open gives 0.
    // Real totals need a second pass.
    if (WorkPage >= 0 && WorkPage < numbers.Count())
        return detail::IntProp(numbers.Items(WorkPage), "t").value_or(0);
    return (Engine() ? Engine()->TotalPages() : 0) - PassFirstPage;
}

// Changes the source page, and so each prepared page that names it. Pages already rebuilt have the
// old size, which is why the cache is emptied.
void TrptPreviewPages::SetPageDimensions(TrptReportPage* page, double height, double width)
{
    const int index = SourcePageIndex(page);
    if (index < 0)
        return;
    TrptReportPage& source = *sourcePages_[std::size_t(index)];
    source.SetPaperSize(256);
    source.SetPaperWidth(width / fr01cm);
    source.SetPaperHeight(height / fr01cm);
    ClearPageCache();
}

// --- editing ---

void TrptPreviewPages::AddEmptyPage(int index)
{
    TrptXMLItem* page = PageItem(index);
    if (!page)
        return;
    auto* item = new TrptXMLItem;
    // Takes over the source page of the page at index, so the blank page has the same format; that
    // page moves to index + 1.
    item->SetName(page->Name());
    PagesItem().InsertItem(index, *item);
    ClearPageCache();
}

void TrptPreviewPages::DeletePage(int index)
{
    TrptXMLItem* page = PageItem(index);
    // The last remaining page is not deleted.
    if (!page || GetPageCount() < 2)
        return;
    delete page;
    ClearPageCache();
}

void TrptPreviewPages::ModifyPage(int index, TrptReportPage* page)
{
    TrptXMLItem* old = PageItem(index);
    if (!old || !page)
        return;
    // A new element in the old one's place: the old one may live in a file, which the new one must not
    // read back.
    auto* item = new TrptXMLItem;
    // Inserting first puts the new element at index and pushes the old one to index + 1; the
    // pointer to the old one stays good for the deletion.
    PagesItem().InsertItem(index, *item);
    delete old;
    WritePageWhole(*page, *item);
    ClearPageCache();
}

void TrptPreviewPages::WritePageWhole(TrptReportPage& page, TrptXMLItem& item)
{
    TrptXMLSerializer serializer(nullptr);
    serializer.Owner = &Report();
    serializer.WriteRootComponent(&page, true, false, &item);
}

void TrptPreviewPages::AddPagesFrom(TrptReport* report)
{
    if (!report || !report->PreviewPages())
        return;
    TrptCustomPreviewPages& from = *report->PreviewPages();
    // Counted once before the loop, so adding a report's pages to itself ends after the original
    // ones.
    const int count = from.GetPageCount();
    for (int i = 0; i < count; ++i) {
        // The other report's aliases mean nothing in this dictionary, so its pages are rebuilt as
        // objects and written whole. Pages that cannot be had are skipped.
        const TrptPageLease page = from.GetPage(i);
        if (!page)
            continue;
        auto* item = new TrptXMLItem;
        PagesItem().AddItem(*item);
        WritePageWhole(*page, *item);
    }
    ClearPageCache();
}

// --- elements ---

TrptXMLItem& TrptPreviewPages::PagesItem()
{
    return document_.Root().FindItem("previewpages");
}

// Does not load the page: call LoadPage before reading its objects. CurrentPageItem does both.
TrptXMLItem* TrptPreviewPages::PageItem(int index)
{
    TrptXMLItem& root = document_.Root();
    const int pages = root.IndexOf("previewpages");
    if (pages < 0 || index < 0 || index >= root.Items(pages).Count())
        return nullptr;
    return &root.Items(pages).Items(index);
}

TrptXMLItem* TrptPreviewPages::CurrentPageItem()
{
    TrptXMLItem* page = PageItem(WorkPage);
    if (page)
        LoadPage(*page);
    return page;
}

void TrptPreviewPages::LoadPage(TrptXMLItem& page)
{
    if (!page.Loaded())
        document_.LoadItem(page);
}

int TrptPreviewPages::PageObjectCount(int index)
{
    TrptXMLItem* page = PageItem(index);
    if (!page)
        return 0;
    LoadPage(*page);
    return page->Count();
}

bool TrptPreviewPages::FinalPassOfRun() const
{
    // Without an engine the objects are written as in a final pass.
    return !Engine() || Engine()->FinalPass();
}

bool TrptPreviewPages::SecondPassOfTwo() const
{
    return Engine() && Engine()->FinalPass() && Report().EngineOptions()->DoublePass;
}

bool TrptPreviewPages::EngineRunning() const
{
    return Engine() && Engine()->RunActive();
}

bool TrptPreviewPages::Print()
{
    return TrptPagesPrinter(*this).Print();
}

bool TrptPreviewPages::Export(TrptCustomExportFilter* filter)
{
    return TrptPagesExporter(*this).Export(filter);
}

void RegisterPreviewPages()
{
    // Has to run before a report asks for its prepared pages, as the factory is what gives it this
    // store.
    SetPreviewPagesFactory([](TrptReport& report) { return std::make_unique<TrptPreviewPages>(report); });
}

}  // namespace report
