// Prepared pages turned back into objects, the cache of the pages rebuilt last, and what is done with a
// rebuilt page: its size, its drawing, and the mouse over it.

#include "platform/classes/ClassRegistry.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/Shell.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptInvalidXMLException.h"
#include "report/model/rptMemoView.h"
#include "report/model/rptPictureView.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptWindows.h"
#include "report/model/rptXMLItem.h"
#include "report/model/rptXMLSerializer.h"
#include "report/pages/detail/PreparedValues.h"
#include "report/pages/rptPreviewPages.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace report {

namespace {

// The class of a page element stored whole: a registered report-page class.
const classes::TClassInfo* WholePageClass(const std::string& name)
{
    if (!rtl::SameText(name, "TrptReportPage") && !rtl::SameText(name, "TrptDMPPage"))
        return nullptr;
    const classes::TClassInfo* cls = classes::GetClass(name);
    // BuildPage casts the created component to TrptReportPage without a check of its own, so the
    // descent must be established here.
    return cls && cls->createComponent && cls->InheritsFrom(TrptReportPage::StaticClass()) ? cls : nullptr;
}

// Objects of prepared pages are views and bands; anything else a file names is no part of a page.
bool IsPageObjectClass(const classes::TClassInfo& cls)
{
    return cls.InheritsFrom(TrptView::StaticClass()) || cls.InheritsFrom(TrptBand::StaticClass());
}

// Web and mail addresses open; a prepared report can come from anywhere, so nothing else is started.
bool IsOpenableURL(const std::string& url)
{
    for (std::string_view scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (url.size() > scheme.size() && rtl::SameText(std::string_view(url).substr(0, scheme.size()), scheme))
            return true;
    return false;
}

// The clip region of a context, kept and put back.
class SavedClip {
public:
    explicit SavedClip(win::HDC dc) : dc_(dc), region_(win::CreateRectRgn(0, 0, 0, 0))
    {
        // GetClipRgn returns 1 only when the context has a clip region. Otherwise the handle
        // becomes null, and selecting null in the destructor removes all clipping, which restores
        // the state found.
        if (win::GetClipRgn(dc_, region_) != 1) {
            win::DeleteObject(region_);
            region_ = nullptr;
        }
    }
    ~SavedClip()
    {
        // The context takes a copy of the region, so this one still has to be deleted.
        win::SelectClipRgn(dc_, region_);
        if (region_)
            win::DeleteObject(region_);
    }
    // A copy would delete the same region a second time.
    SavedClip(const SavedClip&) = delete;
    SavedClip& operator=(const SavedClip&) = delete;

private:
    win::HDC dc_;
    win::HRGN region_;
};

bool Contains(const TrptComponent& obj, int x, int y, double scale, double offsetX, double offsetY)
{
    const double left = obj.AbsLeft() * scale + offsetX;
    const double top = obj.AbsTop() * scale + offsetY;
    // Left and top edges belong to the object, right and bottom edges do not, so of two adjoining
    // objects only one is hit. Left 10, width 50, scale 2 and offset 5 cover x from 25 up to, but
    // not including, 125.
    return x >= left && x < left + obj.Width() * scale && y >= top && y < top + obj.Height() * scale;
}

TrptGroupHeader* DrillDownHeader(TrptComponent* obj)
{
    // A null object gives null, so a view's parent can be passed without a test.
    auto* header = dynamic_cast<TrptGroupHeader*>(obj);
    return header && header->DrillDown ? header : nullptr;
}

}  // namespace

TrptPageLease TrptPreviewPages::GetPage(int index)
{
    TrptXMLItem* item = PageItem(index);
    if (!item)
        return {};
    // While the engine runs the cache is not asked, and the page is built from its element as it
    // stands now.
    if (!EngineRunning()) {
        const auto cached = std::find_if(pageCache_.begin(), pageCache_.end(),
                                         [index](const CachedPage& page) { return page.index == index; });
        if (cached != pageCache_.end()) {
            // The page found moves to the front and the others keep their order: 3, 7, 1 becomes
            // 1, 3, 7 when page 1 is asked for. The back is therefore the page unused for longest.
            std::rotate(pageCache_.begin(), cached, cached + 1);
            return TrptPageLease(pageCache_.front().page);
        }
    }
    std::shared_ptr<TrptReportPage> page = BuildPage(*item);
    if (!page)
        return {};
    page->ApplyChildAlign();
    // The newest build goes in front, so a later search meets it before an older entry of the same
    // index.
    pageCache_.insert(pageCache_.begin(), CachedPage{index, page});
    const int pagesInCache = Report().PreviewOptions()->PagesInCache;
    // The page just built stays even when PagesInCache is 0 or negative. Each call adds one page
    // at most, so dropping one is enough.
    if (pageCache_.size() > 1 && std::int64_t(pageCache_.size()) > pagesInCache)
        DropLeastRecentPage();
    return TrptPageLease(std::move(page));
}

void TrptPreviewPages::DropLeastRecentPage()
{
    const int index = pageCache_.back().index;
    // Only the cache's share of the page goes; a lease still held keeps the objects alive.
    pageCache_.pop_back();
    if (!Report().EngineOptions()->UseFileCache)
        return;
    // With the file cache the page's element may leave memory too. BuildPage calls LoadPage before
    // it reads an element, so the page can be built again later.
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
        Report().Errors().Add(e.Message() + ": " + e.Reason());
        return nullptr;
    }
    // An element named after a page class describes the whole page by itself. One named "page" and
    // a number holds only its objects and takes the rest from that source page, further down.
    if (const classes::TClassInfo* cls = WholePageClass(item.Name())) {
        std::unique_ptr<TrptReportPage> page(static_cast<TrptReportPage*>(cls->createComponent(nullptr)));
        TrptXMLSerializer serializer(nullptr);
        serializer.ReadRootComponent(page.get(), &item);
        // Only the first problem of a page reaches the report's errors, so a badly damaged page
        // adds one message, not hundreds.
        std::string firstProblem = serializer.Errors().Count() > 0 ? serializer.Errors().Strings(0) : std::string();
        RemoveForeignObjects(*page, firstProblem);
        if (!firstProblem.empty())
            Report().Errors().Add(firstProblem);
        return page;
    }
    TrptReportPage* source = SourcePageOf(item);
    if (!source)
        return nullptr;
    // The new page has the source page's own class, so the cast holds and a descendant such as a
    // TrptDMPPage stays one.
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
    // This is a copy of the list, because deleting a child changes the parent's own list during
    // the loop.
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

void TrptPreviewPages::BuildPageObjects(const TrptXMLItem& element, TrptComponent& parent, std::string& firstProblem)
{
    auto problem = [&firstProblem](const std::string& text) {
        if (firstProblem.empty())
            firstProblem = text;
    };
    for (int i = 0; i < element.Count(); ++i) {
        const TrptXMLItem& child = element.Items(i);
        std::string text;
        // An element is named either by an alias from the dictionary, which leads to its source
        // copy, or by a class. Aliases are looked up first, and both ways pass the same class
        // check below.
        const TrptComponent* copy = dictionary_.GetObject(child.Name());
        const classes::TClassInfo* cls = copy ? &copy->ClassType() : classes::GetClass(child.Name());
        if (!cls || !cls->createComponent || !IsPageObjectClass(*cls)) {
            problem("Invalid object in prepared page: " + child.Name());
            // Skipping the element skips everything nested in it, since there is no object to hold
            // those children. The following siblings are still read.
            continue;
        }
        text = copy ? copy->NameStem() + " " + child.Text() : child.Name() + " " + child.Text();
        TrptXMLSerializer serializer(nullptr);
        TrptComponent* obj = nullptr;
        try {
            obj = dynamic_cast<TrptComponent*>(serializer.ReadObjectFromString(&parent, text));
        } catch (const rtl::Exception& e) {
            problem(e.Message());
            continue;
        }
        // Errors in single properties are noted, but the object is kept with what could be read.
        if (serializer.Errors().Count() > 0)
            problem(serializer.Errors().Strings(0));
        if (!obj)
            continue;
        if (copy) {
            // The object gets the name of its source copy, not the alias; HandlePageMouse builds
            // the drill-down key from that name.
            obj->SetName(copy->Name());
            auto* picture = dynamic_cast<TrptPictureView*>(obj);
            // Only a picture without a graphic of its own is looked up in the picture cache.
            if (picture && (!picture->Picture()->Graphic() || picture->Picture()->Graphic()->Empty())) {
                // A damaged picture leaves the view empty; the page is shown all the same.
                try {
                    pictureCache_.GetPicture(*picture);
                } catch (const rtl::Exception& e) {
                    problem(e.Message());
                }
            }
        }
        // Nested elements become children of the object just read, to whatever depth the element
        // has.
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
    constexpr std::size_t prefix = 4;
    // At most nine digits may follow the prefix, so the number fits 32 bits: "page12" gives 12,
    // while "page" alone gives -1.
    if (name.size() <= prefix || name.size() > prefix + 9 || !rtl::SameText(name.substr(0, prefix), "page"))
        return -1;
    std::int32_t index = 0;
    const std::string digits = name.substr(prefix);
    // The digit test comes before the conversion, so that signs, spaces and other notations are
    // refused, as in "page-1".
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })
        || !rtl::TryStrToInt(digits, index) || index >= std::int32_t(sourcePages_.size()))
        return -1;
    return index;
}

win::POINT TrptPreviewPages::GetPageSize(int index)
{
    TrptXMLItem* item = PageItem(index);
    if (!item)
        return {};
    // The source page already knows the size, so no page is built for it. Only a page stored whole
    // has to go through GetPage.
    if (const TrptReportPage* source = SourcePageOf(*item))
        return {rtl::RoundToInt(source->Width()), rtl::RoundToInt(source->Height())};
    const TrptPageLease page = GetPage(index);
    if (!page)
        return {};
    return {rtl::RoundToInt(page->Width()), rtl::RoundToInt(page->Height())};
}

void TrptPreviewPages::DrawPage(int index, gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                                double offsetY)
{
    if (!canvas)
        return;
    const TrptPageLease page = GetPage(index);
    if (!page)
        return;
    const int pageCount = GetPageCount();
    const win::HDC dc = canvas->Handle();
    // A mirrored page draws with its margins swapped, and keeps them.
    const bool mirror = page->MirrorMargins && index % 2 == 1;
    auto swapMargins = [&page = *page, mirror] {
        if (mirror)
            std::swap(page.LeftMargin, page.RightMargin);
    };
    swapMargins();
    // The page may stay in the cache, so the same swap runs again on every way out, exceptions
    // included. Without it the margins would change sides with each drawing.
    const rtl::ScopeExit unswapMargins(swapMargins);
    const bool printing = win::GetDeviceCaps(dc, win::TECHNOLOGY) == win::DT_RASPRINTER;
    const bool metafile = win::GetObjectType(dc) == win::OBJ_ENHMETADC;
    // Declared after the margin guard, it puts the clip region back first when the function ends.
    SavedClip clip(dc);
    // Off the printer, drawing is limited to the paper's area, within whatever clip the canvas
    // already had.
    if (!printing)
        win::IntersectClipRect(dc, rtl::RoundToInt(offsetX), rtl::RoundToInt(offsetY),
                               rtl::RoundToInt(page->PaperWidth() * fr01cm * scaleX + offsetX) - 1,
                               rtl::RoundToInt(page->PaperHeight() * fr01cm * scaleY + offsetY) - 1);
    page->DrawPageBackground(canvas, scaleX, scaleY, offsetX, offsetY);
    // The background is drawn from the paper's corner, but objects are placed from the margins, so
    // the offsets move only now. LeftMargin is already the swapped one on a mirrored page.
    offsetX += page->LeftMargin * fr01cm * scaleX;
    offsetY += page->TopMargin * fr01cm * scaleY;
    const std::vector<TrptComponent*> objects = page->AllObjects();
    for (TrptComponent* obj : objects) {
        auto* view = dynamic_cast<TrptView*>(obj);
        if (!view || (printing && !view->Printable()))
            continue;
        // The bounds are widened by 20 on each side, so that a view drawing slightly beyond its
        // own edges is not left out.
        const win::RECT bounds{rptDeviceCoord(view->AbsLeft() * scaleX - 20 + offsetX),
                               rptDeviceCoord(view->AbsTop() * scaleY - 20 + offsetY),
                               rptDeviceCoord((view->AbsLeft() + view->Width()) * scaleX + 20 + offsetX),
                               rptDeviceCoord((view->AbsTop() + view->Height()) * scaleY + 20 + offsetY)};
        // An enhanced metafile records every view; visibility is only asked of other contexts.
        if (!metafile && !win::RectVisible(dc, &bounds))
            continue;
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(view)) {
            // These values are set at each drawing, because a cached page may be drawn again for
            // another copy or after the page count has changed.
            memo->PageTotal = pageCount;
            memo->CopyNumber = CurrentCopy;
            memo->PrintScale = PrintScale;
        }
        view->SetPrintingNow(printing);
        // The view outlives this drawing in the cache, so the printing state is taken back even
        // when Draw throws.
        const rtl::ScopeExit notPrinting([view] { view->SetPrintingNow(false); });
        view->Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    }
}

void TrptPreviewPages::HandlePageMouse(int index, int x, int y, double scale, double offsetX, double offsetY,
                                       bool click, bool doubleClick, gui::TMouseButton button,
                                       gui::TShiftState shift, gui::TCursor& cursor)
{
    if (EngineRunning() || !PageItem(index))
        return;
    // The click may build other pages (an anchor's), write this one back or rebuild the report: the
    // lease keeps the objects under the mouse alive until the handling ends.
    const TrptPageLease page = GetPage(index);
    if (!page)
        return;
    TrptReport& report = Report();
    TrptCustomPreview* preview = report.Preview();
    const bool hints = preview && preview->UseReportHints;
    // The margin is picked here without swapping the page's own, but must match what DrawPage
    // uses, or the mouse would hit beside the drawn objects.
    const double margin = page->MirrorMargins && index % 2 == 1 ? page->RightMargin : page->LeftMargin;
    offsetX += scale * fr01cm * margin;
    offsetY += scale * fr01cm * page->TopMargin;
    report.ShowProgressText({}, false);
    report.ShowProgressText({}, true);

    const std::vector<TrptComponent*> objects = page->AllObjects();
    TrptView* view = nullptr;
    TrptGroupHeader* header = nullptr;
    // DrawPage draws from first to last, so walking backwards finds the topmost object first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        TrptComponent* obj = *it;
        auto* candidate = dynamic_cast<TrptView*>(obj);
        if (!candidate && !DrillDownHeader(obj))
            continue;
        if (!Contains(*obj, x, y, scale, offsetX, offsetY)) {
            if (candidate && candidate->ShowHint && hints)
                preview->HideObjectHint();
            continue;
        }
        header = DrillDownHeader(obj);
        // A view lying directly on a drill-down header counts as the header, and its own address
        // and click event are then passed over. The candidate cannot be null here: an object that
        // is no view got this far only as a header.
        if (!header)
            header = DrillDownHeader(candidate->Parent());
        view = header ? nullptr : candidate;
        break;
    }

    if (view) {
        // A cursor set on the view wins over the hand shown for an address.
        if (view->Cursor() != gui::crDefault)
            cursor = gui::TCursor(view->Cursor());
        const std::string url = view->URL();
        if (!url.empty()) {
            report.ShowProgressText(url, false);
            if (view->Cursor() == gui::crDefault)
                cursor = gui::crHandPoint;
        }
        if (!view->Hint.empty() && view->ShowHint && hints) {
            report.ShowProgressText(gui::GetLongHint(view->Hint), true);
            preview->ShowObjectHint(gui::GetShortHint(view->Hint));
        }
        // A mere movement ends here; only a click goes on to the address and the click event.
        if (!click) {
            if (report.OnMouseOverObject)
                report.OnMouseOverObject(view);
            return;
        }
        if (!url.empty())
            FollowURL(url);
        bool modified = false;
        // The handler reports through modified whether it changed the object; only then is the
        // page written back and repainted.
        report.FirePreviewClick(view, button, shift, modified, doubleClick);
        if (modified) {
            // The page goes back into its element; the rebuilt objects go with the cache.
            ModifyPage(index, page.get());
            if (preview)
                preview->Repaint();
        }
        return;
    }
    if (!header)
        return;
    cursor = gui::crHandPoint;
    if (!click || button != gui::mbLeft)
        return;
    // The key, such as GroupHeader1.3, is toggled: removed if listed, added if not. The rebuild
    // afterwards runs with the changed list.
    const std::string key = header->Name() + "." + rtl::IntToStr(header->Tag());
    rtl::TStringList& keys = report.EngineList();
    if (const int found = keys.IndexOf(key); found >= 0)
        keys.Delete(found);
    else
        keys.Add(key);
    if (preview)
        preview->RebuildReport();
}

// A page number ("@3"), an anchor ("#name") or an address for the desktop.
void TrptPreviewPages::FollowURL(const std::string& url)
{
    TrptCustomPreview* preview = Report().Preview();
    // The caller passes no empty address, so there is a first character. After "@", text that is
    // no number leads to page 1.
    if (url[0] == '@') {
        if (preview)
            preview->SetPageNo(rtl::StrToIntDef(url.substr(1), 1));
        return;
    }
    if (url[0] == '#') {
        if (preview) {
            const auto [page, top] = FindAnchor(url.substr(1));
            preview->ScrollToPage(page, top);
        }
        return;
    }
    // An address with any other scheme is only shown as progress text.
    if (IsOpenableURL(url))
        win::ShellExecute(win::GetDesktopWindow(), nullptr, url.c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
    else
        Report().ShowProgressText(url, false);
}

}  // namespace report
