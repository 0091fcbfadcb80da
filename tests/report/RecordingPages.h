/*
 * Gathers an engine run in memory so that a test can inspect the resulting objects directly.
 * AddPage selects or creates the page at WorkPage, AddObject deep-copies a band onto it, and the
 * marks, cuts and pastes then work on that page's object list. The outline reads the same WorkPage
 * to stamp its items, so a page has to be current before items are added for it. BeginPass
 * remembers where a pass starts, which is what lets ClearFirstPassPages drop that pass's pages.
 * Saving, loading, printing, drawing and anchors are stubs that do nothing or return fixed
 * answers.
 */
#pragma once
// A stand-in for the prepared-pages store that keeps what the engine adds as live objects: each page a
// report page holding a copy of every band added to it (with its visible views), in order; cutting,
// pasting, the lowest band bottom, the page footer shown once, and an outline of items. What the engine
// placed is read back through GetPage as from the store.

#include "report/rptBand.h"
#include "report/rptComponent.h"
#include "report/rptCustomEngine.h"
#include "report/rptCustomOutline.h"
#include "report/rptCustomPreviewPages.h"
#include "report/rptReport.h"
#include "report/rptReportPage.h"
#include "report/rptXML.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace report_test {

// Items under the current one; a mark is the last child when it was taken.
class RecordingOutline : public report::TrptCustomOutline {
public:
    using TrptCustomOutline::TrptCustomOutline;

    int GetItemCount() override { return CurrentItem() ? CurrentItem()->Count() : 0; }
    // The new item becomes the current one, so two calls in a row nest the second under the first;
    // LevelUp or LevelRoot between them makes siblings. The top loses its fraction: 12.7 is stored
    // as "12".
    void AddItem(const std::string& text, double top) override
    {
        report::TrptXMLItem& item = (CurrentItem() ? *CurrentItem() : root_).Add();
        item.SetName("item");
        item.SetProp("text", text);
        item.SetProp("page", std::to_string(PreviewPages().WorkPage));
        item.SetProp("top", std::to_string(std::int64_t(top)));
        SetCurrentItem(&item);
    }
    void EnterItem(int index) override { SetCurrentItem(&(CurrentItem() ? *CurrentItem() : root_).Items(index)); }
    void LevelRoot() override { SetCurrentItem(&root_); }
    void LevelUp() override
    {
        // The root has no parent, so going up from it stays there.
        if (CurrentItem() && CurrentItem()->Parent())
            SetCurrentItem(CurrentItem()->Parent());
    }
    void ReadItem(int index, std::string& text, int& page, int& top) override
    {
        const report::TrptXMLItem& item = (CurrentItem() ? *CurrentItem() : root_).Items(index);
        text = item.Prop("text");
        page = std::stoi(item.Prop("page"));
        top = std::stoi(item.Prop("top"));
    }
    // Changes the single sibling right after the mark, leaving later siblings and its own children
    // as they are. With the mark at index 1 of 4, item 2 goes from page 2 to page 3 and takes the
    // new top. A null mark, the root, or a mark that is still the last child changes nothing.
    void MoveFollowingItems(report::TrptXMLItem* mark, double newTop) override
    {
        if (!mark || !mark->Parent())
            return;
        report::TrptXMLItem& parent = *mark->Parent();
        const int next = parent.IndexOfItem(*mark) + 1;
        if (next >= parent.Count())
            return;
        report::TrptXMLItem& moved = parent.Items(next);
        moved.SetProp("page", std::to_string(std::stoi(moved.Prop("page")) + 1));
        moved.SetProp("top", std::to_string(std::int64_t(newTop)));
    }
    // Null when the current item has no children yet; MoveFollowingItems accepts that as a mark
    // and does nothing.
    report::TrptXMLItem* GetLastItem() override
    {
        report::TrptXMLItem& current = CurrentItem() ? *CurrentItem() : root_;
        return current.Count() ? &current.Items(current.Count() - 1) : nullptr;
    }

    // Every item, depth first, as "text page top".
    void Collect(std::vector<std::string>& items, const report::TrptXMLItem* from = nullptr) const
    {
        // A null start means the root, wherever the current item stands, so reading the items
        // doesn't depend on or disturb the engine's position.
        const report::TrptXMLItem& item = from ? *from : root_;
        for (int i = 0; i < item.Count(); ++i) {
            const report::TrptXMLItem& child = item.Items(i);
            items.push_back(child.Prop("text") + " " + child.Prop("page") + " " + child.Prop("top"));
            Collect(items, &child);
        }
    }
    void Clear()
    {
        root_.Clear();
        // The current item may have been one of those just removed, so it has to go back to the
        // root.
        SetCurrentItem(&root_);
    }

private:
    report::TrptXMLItem root_;
};

class RecordingPages : public report::TrptCustomPreviewPages {
public:
    explicit RecordingPages(report::TrptReport& report) : TrptCustomPreviewPages(report)
    {
        auto outline = std::make_unique<RecordingOutline>(*this);
        // The plain pointer is taken before ownership moves to the base class; it keeps the
        // concrete type for Items and Clear.
        outline_ = outline.get();
        SetOutline(std::move(outline));
    }

    RecordingOutline& Items() const { return *outline_; }

    int GetPageCount() override { return int(pages_.size()); }
    report::TrptReportPage* GetPage(int index) override
    {
        return index >= 0 && index < int(pages_.size()) ? pages_[std::size_t(index)].page.get() : nullptr;
    }
    win::POINT GetPageSize(int) override { return {}; }
    void Clear() override
    {
        pages_.clear();
        // With -1 the next AddPage increments to 0, the first page.
        WorkPage = -1;
        outline_->Clear();
    }
    void BeginPreparation() override { Report().DoProgressStart(report::ptRunning); }
    void EndPreparation() override { Report().DoProgressStop(report::ptRunning); }
    void AddObject(report::TrptComponent* object) override
    {
        // Invisible objects and calls without a current page are dropped silently, whereas the
        // methods that go through Current throw.
        if (!object->Visible() || WorkPage < 0 || WorkPage >= int(pages_.size()))
            return;
        report::TrptReportPage& page = *pages_[std::size_t(WorkPage)].page;
        Copy(*object, page);
    }
    void AddPage(report::TrptReportPage* page) override
    {
        ++WorkPage;
        // Steps onto a page that already exists unless AddPageMode is 1. With three pages and
        // WorkPage 0, the call just moves to page 1; in mode 1 it appends page 3, makes it current
        // and resets the mode to 0.
        if (WorkPage < int(pages_.size()) && AddPageMode != 1)
            return;
        auto made = std::make_unique<report::TrptReportPage>(nullptr);
        made->SetPaperWidth(page->PaperWidth());
        made->SetPaperHeight(page->PaperHeight());
        pages_.push_back({std::move(made), page});
        WorkPage = int(pages_.size()) - 1;
        AddPageMode = 0;
        Report().DoProgress(report::ptRunning, WorkPage + 1);
    }
    void AddSourcePage(report::TrptReportPage*) override {}
    void AddToSourcePage(report::TrptComponent*) override {}
    // Holds the index of the last page made before the pass, or -1 when there is none.
    void BeginPass() override { passStart_ = int(pages_.size()) - 1; }
    void ClearFirstPassPages() override
    {
        // Keeps the pages that were there when the pass began: with two of them passStart_ is 1,
        // two remain, and the next AddPage creates index 2.
        pages_.resize(std::size_t(std::max(passStart_ + 1, 0)));
        WorkPage = passStart_;
        outline_->Clear();
    }
    // Takes the objects from the mark to the end off the current page and holds them until
    // PasteObjects. The result is the object count before the cut.
    int CutObjects(int mark) override
    {
        report::TrptReportPage& page = Current();
        const int count = int(page.Objects().size());
        for (int i = mark; i < count; ++i) {
            // The index stays at mark because detaching an object takes it out of the list and the
            // next one slides into its place. With five objects and mark 3, index 3 is taken
            // twice.
            report::TrptComponent* object = page.Objects()[std::size_t(mark)];
            object->SetParent(nullptr);
            held_.emplace_back(object);
        }
        return count;
    }
    void IncLogicalPageNumber() override {}
    void ResetLogicalPageNumber() override {}
    void PasteObjects(double x, double y) override
    {
        if (held_.empty())
            return;
        // The first held object lands on (x, y) and the rest keep their distance from it: tops 700
        // and 720 pasted at 40 become 40 and 60.
        const double dx = x - held_.front()->Left();
        const double dy = y - held_.front()->Top();
        for (auto& object : held_) {
            object->SetLeft(object->Left() + dx);
            object->SetTop(object->Top() + dy);
            // Ownership passes from held_ to the page, so the pointer must be released here or the
            // object would be freed twice.
            object.release()->SetParent(&Current());
        }
        held_.clear();
    }
    void MoveAnchorsAfter(int, double) override {}
    void AddPicture(report::TrptPictureView&) override {}
    // Looks at the current page alone. Besides an equal name, any page footer matches any other
    // page footer, and likewise for column footers, whatever their names.
    bool BandExists(report::TrptBand* band) override
    {
        for (report::TrptComponent* object : Current().Objects()) {
            if (object->Name() == band->Name())
                return true;
            if (dynamic_cast<report::TrptPageFooter*>(object) && dynamic_cast<report::TrptPageFooter*>(band))
                return true;
            if (dynamic_cast<report::TrptColumnFooter*>(object) && dynamic_cast<report::TrptColumnFooter*>(band))
                return true;
        }
        return false;
    }
    // The count is also the index the next added object will get, so passing it to CutObjects
    // later cuts just what was added since.
    int GetObjectMark() override { return int(Current().Objects().size()); }
    int GetAnchorMark() override { return -1; }
    // Page footers, overlays and null bands are left out, since their bottoms don't show how far
    // the flowing bands have come. A page without other bands gives 0.
    double GetLastY() override
    {
        double y = 0;
        for (report::TrptComponent* object : Current().Objects())
            if (dynamic_cast<report::TrptBand*>(object) && !dynamic_cast<report::TrptPageFooter*>(object)
                && !dynamic_cast<report::TrptOverlay*>(object) && !dynamic_cast<report::TrptNullBand*>(object))
                y = std::max(y, object->Top() + object->Height());
        return y;
    }
    // Counts from 1 within the pass: WorkPage 4 with PassFirstPage 3 is logical page 2.
    int GetLogicalPageNo() override { return WorkPage - PassFirstPage + 1; }
    int GetLogicalTotalPages() override { return Engine() ? Engine()->TotalPages() - PassFirstPage : 0; }
    void AddAnchor(const std::string&) override {}
    int GetAnchorPage(const std::string&) override { return 1; }
    // Resizes the pages already made from this source, not just the current one. The sizes arrive
    // in report pixels and the paper is kept in millimetres, so 297 * fr01cm becomes 297.
    void SetPageDimensions(report::TrptReportPage* source, double height, double width) override
    {
        for (Prepared& prepared : pages_)
            if (prepared.source == source) {
                prepared.page->SetPaperWidth(width / report::fr01cm);
                prepared.page->SetPaperHeight(height / report::fr01cm);
            }
    }
    void AddEmptyPage(int) override {}
    void DeletePage(int) override {}
    void ModifyPage(int, report::TrptReportPage*) override {}
    void DrawPage(int, gui::TCanvas*, double, double, double, double) override {}
    void HandlePageMouse(int, int, int, double, double, double, bool, bool, gui::TMouseButton, gui::TShiftState,
                         gui::TCursor&) override
    {
    }
    void AddPagesFrom(report::TrptReport*) override {}
    void LoadFromStream(rtl::TStream&, bool) override {}
    void SaveToStream(rtl::TStream&) override {}
    bool LoadFromFile(const std::string&, bool) override { return false; }
    void SaveToFile(const std::string&) override {}
    bool Print() override { return false; }
    bool Export(report::TrptCustomExportFilter*) override { return false; }

private:
    struct Prepared {
        std::unique_ptr<report::TrptReportPage> page;
        // Not owned; compared by address in SetPageDimensions to find the pages made from one
        // template.
        report::TrptReportPage* source = nullptr;
    };

    report::TrptReportPage& Current()
    {
        if (WorkPage < 0 || WorkPage >= int(pages_.size()))
            throw rtl::Exception("No current prepared page");
        return *pages_[std::size_t(WorkPage)].page;
    }

    // A copy of the object and of its visible children that prepared pages keep, under parent.
    static void Copy(const report::TrptComponent& object, report::TrptComponent& parent)
    {
        const auto& create = object.ClassType().createComponent;
        // A class without a creator is skipped together with its children.
        if (!create)
            return;
        // Owned by no component (rows of one band share its name); the parent frees it.
        auto* copy = static_cast<report::TrptComponent*>(create(nullptr));
        copy->Assign(&object);
        copy->SetParent(&parent);
        copy->SetName(object.Name());
        // The store writes an object by its difference text, which hands a split memo's paragraph break
        // on to its next part.
        object.DiffToXML(object);
        // A child that is hidden or lacks the keep flag is left out with everything under it. The
        // object first passed in isn't tested for the flag.
        for (report::TrptComponent* child : object.Objects())
            if (child->Visible() && (child->PreparedFlags() & (1 << report::pfKeep)))
                Copy(*child, *copy);
    }

    std::vector<Prepared> pages_;
    // Owns the objects between a cut and the paste, while no page is their parent; several cuts
    // add up until one paste places them all.
    std::vector<std::unique_ptr<report::TrptComponent>> held_;
    RecordingOutline* outline_ = nullptr;
    int passStart_ = -1;
};

}  // namespace report_test
