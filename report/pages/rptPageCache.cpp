// Prepared pages turned back into objects, and the cache of the pages rebuilt last.

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/detail/PreparedValues.h"
#include "report/pages/rptPreviewPages.h"

#include <algorithm>
#include <utility>

namespace report {

namespace {

// Objects of prepared pages are views and bands; anything else a file names is no part of a page.
bool IsPageObjectClass(const classes::TClassInfo& cls)
{
    return cls.InheritsFrom(TrptView::StaticClass()) || cls.InheritsFrom(TrptBand::StaticClass());
}

}  // namespace

// The lease and the cache share ownership, so a page dropped from the cache lives on while a
// caller holds its lease. An empty lease means that the index has no element or that the page
// could not be built; such a failure is not cached, so the next call tries again.
TrptPageLease TrptPreviewPages::GetPage(int index)
{
    TrptXMLItem* item = PageItem(index);
    if (!item)
        return {};
    // While the engine runs, cached pages are passed over and the page is built afresh from its
    // element.
    if (!EngineRunning()) {
        const auto cached = std::find_if(pageCache_.begin(), pageCache_.end(),
                                         [index](const CachedPage& page) { return page.index == index; });
        if (cached != pageCache_.end()) {
            // The front holds the page used last. With pages 7, 4, 9 cached, a hit on 9 turns the
            // list into 9, 7, 4.
            std::rotate(pageCache_.begin(), cached, cached + 1);
            return TrptPageLease(pageCache_.front().page);
        }
    }
    std::shared_ptr<TrptReportPage> page = BuildPage(*item);
    if (!page)
        return {};
    page->ApplyChildAlign();
    pageCache_.insert(pageCache_.begin(), CachedPage{index, page});
    const int pagesInCache = Report().PreviewOptions()->PagesInCache;
    // The page just built stays even when PagesInCache is 0, because a lone entry is not dropped.
    // With a limit of 3, the fourth page pushes out the one at the back.
    if (pageCache_.size() > 1 && std::int64_t(pageCache_.size()) > pagesInCache)
        DropLeastRecentPage();
    return TrptPageLease(std::move(page));
}

void TrptPreviewPages::DropLeastRecentPage()
{
    const int index = pageCache_.back().index;
    pageCache_.pop_back();
    if (!Report().EngineOptions()->UseFileCache)
        return;
    // With the file cache in use, the element of the dropped page is unloaded too, if it can be.
    // BuildPage therefore has to call LoadPage before it reads an element.
    if (TrptXMLItem* item = PageItem(index); item && item->Unloadable())
        document_.UnloadItem(*item);
}

void TrptPreviewPages::ClearPageCache()
{
    pageCache_.clear();
}

// A page element back as a page with its objects; null when the element cannot be read back.
std::unique_ptr<TrptReportPage> TrptPreviewPages::BuildPage(TrptXMLItem& item)
{
    try {
        LoadPage(item);
    } catch (const TrptInvalidXMLException& e) {
        // Unreadable XML becomes an entry in the report's errors and a null page; other exceptions
        // pass through to the caller.
        Report().Errors().Add(e.Message() + ": " + e.Reason());
        return nullptr;
    }
    // The element's name selects the way back: a whole-page class is read from the element itself,
    // while a "page" + n element supplies the objects and its source page the settings.
    if (const classes::TClassInfo* cls = detail::WholePageClass(item.Name())) {
        std::unique_ptr<TrptReportPage> page(static_cast<TrptReportPage*>(cls->createComponent(nullptr)));
        TrptXMLSerializer serializer(nullptr);
        serializer.ReadRootComponent(page.get(), &item);
        std::string firstProblem = serializer.Errors().Count() > 0 ? serializer.Errors().Strings(0) : std::string();
        // Runs after the serializer's first problem is taken, so that one wins over a foreign
        // object. At most one problem per page is added below.
        RemoveForeignObjects(*page, firstProblem);
        if (!firstProblem.empty())
            Report().Errors().Add(firstProblem);
        return page;
    }
    TrptReportPage* source = SourcePageOf(item);
    if (!source)
        return nullptr;
    std::unique_ptr<TrptReportPage> page(
        static_cast<TrptReportPage*>(source->ClassType().createComponent(nullptr)));
    page->Assign(source);
    std::string firstProblem;
    BuildPageObjects(item, *page, firstProblem);
    if (!firstProblem.empty())
        Report().Errors().Add(firstProblem);
    return page;
}

// A page stored whole holds what its file says: objects that are no view or band go, with their
// children.
void TrptPreviewPages::RemoveForeignObjects(TrptComponent& parent, std::string& firstProblem)
{
    // The list is copied because deleting a child may change the parent's own list during the
    // loop.
    const std::vector<TrptComponent*> children = parent.Objects();
    for (TrptComponent* child : children) {
        if (IsPageObjectClass(child->ClassType())) {
            RemoveForeignObjects(*child, firstProblem);
            continue;
        }
        if (firstProblem.empty())
            firstProblem = "Invalid object in prepared page: " + child->ClassName();
        delete child;
    }
}

// Rebuilds the children of an element below parent, depth first. A child that cannot be built is
// skipped with everything under it, its siblings still follow, and only the first problem is kept.
void TrptPreviewPages::BuildPageObjects(const TrptXMLItem& element, TrptComponent& parent, std::string& firstProblem)
{
    auto problem = [&firstProblem](const std::string& text) {
        if (firstProblem.empty())
            firstProblem = text;
    };
    for (int i = 0; i < element.Count(); ++i) {
        const TrptXMLItem& child = element.Items(i);
        std::string text;
        const TrptComponent* copy = dictionary_.GetObject(child.Name());
        // A name found in the dictionary takes the class of the object stored there; other names
        // are looked up as class names.
        const classes::TClassInfo* cls = copy ? &copy->ClassType() : classes::GetClass(child.Name());
        if (!cls || !cls->createComponent || !IsPageObjectClass(*cls)) {
            problem("Invalid object in prepared page: " + child.Name());
            continue;
        }
        // The element's text lacks its leading word, so that word is put back before reading: the
        // stem of the dictionary object, or the class name itself.
        text = copy ? copy->NameStem() + " " + child.Text() : child.Name() + " " + child.Text();
        TrptXMLSerializer serializer(nullptr);
        TrptComponent* obj = nullptr;
        try {
            obj = dynamic_cast<TrptComponent*>(serializer.ReadObjectFromString(&parent, text));
        } catch (const rtl::Exception& e) {
            problem(e.Message());
            continue;
        }
        if (serializer.Errors().Count() > 0)
            problem(serializer.Errors().Strings(0));
        if (!obj)
            continue;
        if (copy) {
            obj->SetName(copy->Name());
            auto* picture = dynamic_cast<TrptPictureView*>(obj);
            if (picture && (!picture->Picture()->Graphic() || picture->Picture()->Graphic()->Empty())) {
                // A damaged picture leaves the view empty; the page is shown all the same.
                try {
                    pictureCache_.GetPicture(*picture);
                } catch (const rtl::Exception& e) {
                    problem(e.Message());
                }
            }
        }
        BuildPageObjects(child, *obj, firstProblem);
    }
}

TrptReportPage* TrptPreviewPages::SourcePageOf(const TrptXMLItem& pageItem)
{
    const int index = SourcePageNumber(pageItem.Name());
    return index >= 0 ? sourcePages_[std::size_t(index)].get() : nullptr;
}

// n of a "page" + n element name whose source page exists; -1 otherwise.
int TrptPreviewPages::SourcePageNumber(const std::string& name) const
{
    // At most nine digits are accepted, so the number fits 32 bits. "page12" gives 12 when at
    // least 13 source pages exist and -1 otherwise; "page" and "page-1" give -1 too.
    constexpr std::size_t prefix = 4;
    if (name.size() <= prefix || name.size() > prefix + 9 || !rtl::SameText(name.substr(0, prefix), "page"))
        return -1;
    std::int32_t index = 0;
    const std::string digits = name.substr(prefix);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })
        || !rtl::TryStrToInt(digits, index) || index >= std::int32_t(sourcePages_.size()))
        return -1;
    return index;
}

}  // namespace report
