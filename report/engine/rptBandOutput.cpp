// One band on the prepared page: its views filled and grown, the views below moved, the fit tested
// against the page (a break, or a split across pages), the band placed and its children after it.

#include "report/engine/rptEngine.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/views/rptDMPClass.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptStretcheable.h"
#include "report/model/views/rptSubreport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

namespace report {

namespace {

// One ShiftObjects over a band's shift tree. A view below two views that grow is in both their lists: it
// moves by the larger growth, not by their sum, and its own subtree is walked again only when it moves
// further.
class ShiftPass {
public:
    void Shift(TrptReportComponent& parent, double offset, bool parentIsBand)
    {
        for (TrptReportComponent* child : parent.ShiftList())
            Visit(*child, parent, offset, parentIsBand);
    }

    void Finish()
    {
        for (auto& [view, state] : states_)
            view->SetShiftDistance(0);
    }

private:
    struct State {
        double initialTop = 0;
        double childOffset = 0;
    };

    void Visit(TrptReportComponent& view, TrptReportComponent& parent, double offset, bool parentIsBand)
    {
        auto [found, first] = states_.try_emplace(&view);
        State& state = found->second;
        if (first)
            state.initialTop = view.Top();
        const auto* asView = dynamic_cast<const TrptView*>(&view);
        const TrptShiftMode mode = asView ? asView->ShiftMode() : smAlways;
        double childOffset = 0;
        switch (mode) {
        case smAlways:
            if (first || offset > view.Top() - state.initialTop)
                view.SetTop(state.initialTop + offset);
            childOffset = view.Top() - state.initialTop + view.ShiftDistance();
            break;
        case smDontShift:
            childOffset = offset + view.ShiftDistance();
            break;
        case smWhenOverlapped: {
            const double parentBottom = parent.Top() + parent.Height();
            if (!parentIsBand && view.Top() < parentBottom)
                view.SetTop(parentBottom);
            childOffset = view.Top() - state.initialTop + view.ShiftDistance();
            break;
        }
        }
        if (!first && childOffset <= state.childOffset)
            return;
        state.childOffset = childOffset;
        Shift(view, childOffset, false);
    }

    std::map<TrptReportComponent*, State> states_;
};

TrptStretcheable* StretcheableOf(TrptComponent* object)
{
    return dynamic_cast<TrptStretcheable*>(object);
}

// A dot-matrix memo's bottom frame line is printed on the character row below the memo.
bool HasDMPBottomLine(const TrptComponent* object)
{
    const auto* memo = dynamic_cast<const TrptDMPMemoView*>(object);
    return memo && (memo->Frame()->Typ & (1 << ftBottom));
}

// The lowest object edge of the band, one character row lower when the object reaching it (the first
// on ties) is a dot-matrix memo with a bottom frame line.
double LowestObjectBottom(const TrptBand& band)
{
    double bottom = 0;
    const TrptComponent* lowest = nullptr;
    for (TrptComponent* object : band.Objects())
        if (!lowest || object->Top() + object->Height() > bottom) {
            bottom = std::max(bottom, object->Top() + object->Height());
            lowest = object;
        }
    return HasDMPBottomLine(lowest) ? bottom + fr1CharY : bottom;
}

}  // namespace

bool TrptEngine::IsRowBand(const TrptBand& band) const
{
    return rowBand_ == &band;
}

void TrptEngine::ShowBand(TrptBand* band)
{
    // A template may chain any number of child bands: the chain is walked in a loop, each band's keep
    // closed after its children in turn, and a band met again (a circle a template made) ends it.
    std::vector<TrptBand*> shown;
    std::unordered_set<const TrptBand*> seen;
    while (band && seen.insert(band).second) {
        if (band->KeepChild)
            OpenKeep(band);
        OutputBand(*band);
        shown.push_back(band);
        band = band->Visible() || band->PrintChildIfInvisible ? band->Child() : nullptr;
    }
    for (auto each = shown.rbegin(); each != shown.rend(); ++each) {
        if ((*each)->KeepChild)
            CloseKeep(*each);
        if (dynamic_cast<TrptDataBand*>(*each) && !(*each)->Vertical)
            aggregateList_.AddValue(*each);
    }
}

void TrptEngine::OutputBand(TrptBand& band)
{
    if (band.HasVerticalBands) {
        Report().CurObject = band.Name();
        band.SaveState();
        Report().FireBeforePrint(&band);
        PrepareVerticalRow(band);
        SetCurX(0);
        PreviewPages()->AddPageMode = 1;
    }
    if (band.Vertical) {
        ShowVerticalBand(band);
        return;
    }
    auto* data = dynamic_cast<TrptDataBand*>(&band);
    const bool multi = data && data->Columns > 1;
    auto* groupHeader = dynamic_cast<TrptGroupHeader*>(&band);
    const bool firstRow = (data && data->RowCounter == 1) || (groupHeader && groupHeader->RowCounter == 1);
    if (!calledFromOpenPage_ && band.Visible() && band.StartNewPage && !collectTarget_ && !firstRow) {
        pageBreakBand_ = &band;
        if (groupHeader && groupHeader->ResetPageNumbers)
            PreviewPages()->ResetLogicalPageNumber();
        NewPage();
        pageBreakBand_ = nullptr;
    }
    try {
        PrepareBand(band);
        band.PrintedHeight = band.Height();
        if (band.Visible())
            PlaceBand(band, multi);
    } catch (...) {
        FinishBandAfterFailure(band);
        throw;
    }
    FinishBand(band);
    aggregateList_.ResetBand(&band);
    if (band.Visible())
        PrintSubreports(band);
}

// Step 6 of the output: the fit test, then the band on the page.
void TrptEngine::PlaceBand(TrptBand& band, bool multi)
{
    const bool collector = dynamic_cast<TrptOverlay*>(&band) || dynamic_cast<TrptNullBand*>(&band);
    if (!multi && !collector && !collectTarget_ && band.Height() > FreeSpace()) {
        // A block kept from the top of its page or column finds no more room on the next: it breaks as
        // any other band would, rather than leave behind a page of headers.
        if (keepOpen_ && keepAtFlowTop_)
            CloseKeep(keepOwner_);
        if (!band.AllowSplit || keepOpen_) {
            // A header printed at the top of a fresh page that does not fit runs past its bottom: another
            // page would print it again at its top.
            if (!calledFromOpenPage_) {
                if (!keepOpen_)
                    RefreshRepeatedValues(band);
                // The break prepares the footers and headers it prints, which would take the band's list.
                const std::vector<PageValueSource> pageValues = std::move(pageValues_);
                const bool kept = keepOpen_;
                NewColumn();
                if (band.Height() > FreeSpace() && kept) {
                    currentBand_ = &band;
                    NewColumn();
                }
                RefreshPageValues(band, pageValues);
            }
        } else {
            SplitBand(band);
            return;
        }
    }
    if (!dynamic_cast<TrptNullBand*>(&band)) {
        band.SetLeft(multi ? band.Left() + CurX() : CurX());
        band.SetTop(CurY());
    }
    if (collectTarget_) {
        // Owned through the collector, which frees what it holds.
        auto* copy = new TrptBand(nullptr);
        copy->SetParent(collectTarget_);
        copy->CopyTree(&band);
        // The plain band publishes no place of its own: it is given the band's.
        copy->SetBounds(band.Left(), band.Top(), band.Width(), band.Height());
    } else if (band.HasVerticalBands) {
        OutputVerticalRow();
    } else if (calledFromOpenPage_) {
        if (!PreviewPages()->BandExists(&band))
            PreviewPages()->AddObject(&band);
    } else {
        PreviewPages()->AddObject(&band);
    }
    SetCurY(CurY() + band.Height());
}

void TrptEngine::PrepareBand(TrptBand& band)
{
    currentBand_ = &band;
    if (!shiftTreeBuilt_.contains(&band))
        BuildShiftTree(band);
    const bool row = IsRowBand(band);
    if (!row) {
        Report().CurObject = band.Name();
        band.SaveState();
        Report().FireBeforePrint(&band);
    }
    bool grown = false;
    bool printOnParent = false;
    std::vector<PageValueSource> pageValues;
    PrepareObjects(band, grown, printOnParent, pageValues);
    pageValues_.clear();
    if (!band.Visible())
        return;
    if (grown)
        ShiftObjects(band);
    if (printOnParent)
        PrintSubreportsOnParent(band);
    // Kept once the subreports printed on the band have prepared bands of their own.
    pageValues_ = std::move(pageValues);
    const double bottom = FitBandToObjects(band);
    Report().CurObject = band.Name();
    FireEvent(&band, band.OnAfterCalcHeight);
    FillMaxHeightViews(band, bottom);
}

double TrptEngine::FitBandToObjects(TrptBand& band)
{
    const double bottom = LowestObjectBottom(band);
    if (band.Stretched)
        band.SetHeight(bottom);
    return bottom;
}

void TrptEngine::FillMaxHeightViews(TrptBand& band, double bottom)
{
    for (TrptComponent* object : band.Objects())
        if (TrptStretcheable* view = StretcheableOf(object); view && view->StretchMode() == smMaxHeight)
            view->SetHeight(bottom - view->Top() - (HasDMPBottomLine(view) ? fr1CharY : 0));
}

// Step 3 of PrepareBand: every view filled, and grown to its content.
void TrptEngine::PrepareObjects(TrptBand& band, bool& grown, bool& printOnParent,
                                std::vector<PageValueSource>& pageValues)
{
    const bool row = IsRowBand(band);
    const std::vector<TrptComponent*> objects = band.Objects();
    for (TrptComponent* object : objects) {
        auto* view = dynamic_cast<TrptReportComponent*>(object);
        if (!view)
            continue;
        if (auto* subreport = dynamic_cast<TrptSubreport*>(view); subreport && subreport->PrintOnParent)
            printOnParent = true;
        // The row of a cross layout holds the copies its columns filled; their state is kept too, so that
        // FinishBand restores what it saved.
        view->SaveState();
        if (!row) {
            Report().CurObject = view->Name();
            if (band.Visible()) {
                Report().FireBeforePrint(view);
                if (view->Visible()) {
                    auto* shown = dynamic_cast<TrptView*>(view);
                    PageValueSource source;
                    if (shown) {
                        auto* memo = dynamic_cast<TrptCustomMemoView*>(shown);
                        source = {shown, shown->TagStr(), shown->URL(), memo ? memo->Text() : std::u16string()};
                    }
                    const std::uint64_t pageReads = PageNumberReads;
                    view->FetchData();
                    if (shown && PageNumberReads != pageReads)
                        pageValues.push_back(std::move(source));
                    if (shown)
                        FireEvent(shown, shown->OnAfterData);
                }
            }
        }
        TrptStretcheable* stretcheable = StretcheableOf(view);
        if (!band.Visible() || !view->Visible() || !stretcheable || stretcheable->StretchMode() == smDontStretch)
            continue;
        const double height = stretcheable->CalcHeight();
        if (height <= view->Height()) {
            view->SetShiftDistance(0);
        } else {
            view->SetShiftDistance(height - view->Height());
            view->SetHeight(height);
            grown = true;
        }
    }
}

void TrptEngine::FinishBand(TrptBand& band)
{
    const std::vector<TrptComponent*> objects = band.Objects();
    if (band.Visible())
        for (TrptComponent* object : objects)
            if (auto* view = dynamic_cast<TrptReportComponent*>(object)) {
                Report().CurObject = view->Name();
                Report().FireAfterPrint(view);
            }
    for (TrptComponent* object : objects)
        if (auto* view = dynamic_cast<TrptReportComponent*>(object))
            view->RestoreState();
    if (band.Visible()) {
        Report().CurObject = band.Name();
        Report().FireAfterPrint(&band);
    }
    band.RestoreState();
    if (band.RestoreCount >= 0) {
        while (int(band.Objects().size()) > band.RestoreCount)
            delete band.Objects().back();
        band.RestoreCount = -1;
    }
}

void TrptEngine::FinishBandAfterFailure(TrptBand& band) noexcept
{
    try {
        FinishBand(band);
    } catch (...) {
        // The failure that brought us here is the one the run reports; the objects are restored below.
        for (TrptComponent* object : band.Objects())
            if (auto* view = dynamic_cast<TrptReportComponent*>(object))
                view->RestoreState();
        band.RestoreState();
    }
}

void TrptEngine::ShiftObjects(TrptBand& band)
{
    ShiftPass pass;
    pass.Shift(band, 0, true);
    pass.Finish();
}

void TrptEngine::RefreshRepeatedValues(TrptBand& band)
{
    bool repeated = false;
    for (TrptComponent* object : band.Objects())
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(object); memo && memo->SuppressRepeated) {
            memo->ResetRepeated();
            repeated = true;
        }
    if (!repeated || band.HasVerticalBands)
        return;
    FinishBand(band);
    if (auto* data = dynamic_cast<TrptDataBand*>(&band)) {
        LineNumber = data->RowCounter;
        LineThroughNumber = data->ThroughCounter;
    } else if (auto* header = dynamic_cast<TrptGroupHeader*>(&band)) {
        LineNumber = header->RowCounter;
        LineThroughNumber = header->ThroughCounter;
    }
    SetSecondScriptCall(true);
    try {
        PrepareBand(band);
    } catch (...) {
        SetSecondScriptCall(false);
        throw;
    }
    SetSecondScriptCall(false);
}

void TrptEngine::RefreshPageValues(TrptBand& band, const std::vector<PageValueSource>& pageValues)
{
    if (pageValues.empty() || band.HasVerticalBands)
        return;
    bool grown = false;
    for (const PageValueSource& source : pageValues) {
        TrptView& view = *source.view;
        view.SetTagStr(source.tagStr);
        view.SetURL(source.url);
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(&view)) {
            memo->SetText(source.text);
            // At the top of its new column or page a value shows, repeated or not.
            if (memo->SuppressRepeated)
                memo->ResetRepeated();
        }
        Report().CurObject = view.Name();
        view.FetchData();
        TrptStretcheable* stretcheable = StretcheableOf(&view);
        if (!stretcheable || stretcheable->StretchMode() == smDontStretch)
            continue;
        const double height = stretcheable->CalcHeight();
        if (height > view.Height()) {
            view.SetShiftDistance(height - view.Height());
            view.SetHeight(height);
            grown = true;
        }
    }
    if (!grown)
        return;
    ShiftObjects(band);
    FillMaxHeightViews(band, FitBandToObjects(band));
}

// The band in parts, each as much as the space left on its page holds. A part that would stay empty at
// the top of a page (an object taller than the page, a text whose first line does not fit) takes the
// first remaining object whole, running past the bottom, so the split always ends.
void TrptEngine::SplitBand(TrptBand& band)
{
    const std::vector<TrptComponent*> all = band.Objects();
    std::vector<TrptReportComponent*> rest;
    for (TrptComponent* object : all) {
        if (TrptStretcheable* view = StretcheableOf(object)) {
            view->BeginSplit();
            view->SetSavedHeight(view->Height());
        }
        auto* view = dynamic_cast<TrptReportComponent*>(object);
        if (view && !dynamic_cast<TrptSubreport*>(view))
            rest.push_back(view);
    }
    for (TrptComponent* object : all)
        object->SetParent(nullptr);
    double space = FreeSpace();
    bool previousEmpty = false;
    while (!rest.empty() && !Report().Terminated()) {
        const bool fresh = CurY() <= flowTopY_ + 0.0001;
        std::map<TrptReportComponent*, double> topsBefore;
        for (TrptReportComponent* view : rest)
            topsBefore[view] = view->Top();
        std::vector<TrptReportComponent*> moved;
        auto moveBelow = [&](TrptReportComponent& above, double distance) {
            for (TrptReportComponent* other : rest)
                if (other != &above && other->Top() >= above.Top() + above.Height() - 0.0001
                    && TrptRectArea(*other).OverlapsX(TrptRectArea(above))
                    && std::find(moved.begin(), moved.end(), other) == moved.end()) {
                    other->SetTop(other->Top() + distance);
                    moved.push_back(other);
                }
        };
        std::vector<TrptReportComponent*> next;
        for (TrptReportComponent* view : std::vector<TrptReportComponent*>(rest)) {
            TrptStretcheable* stretcheable = StretcheableOf(view);
            if (view->Top() + view->Height() <= space) {
                view->SetParent(&band);
                if (stretcheable)
                    stretcheable->SplitPart();
                continue;
            }
            next.push_back(view);
            if (view->Top() >= space)
                continue;
            if (stretcheable) {
                view->SetHeight(space - view->Top());
                const double unused = stretcheable->SplitPart();
                moveBelow(*view, unused);
                if (std::abs(unused - view->Height()) < 0.0001) {
                    view->SetTop(space);
                    view->SetHeight(stretcheable->SavedHeight());
                } else {
                    view->SetParent(&band);
                    stretcheable->SetSavedHeight(stretcheable->SavedHeight() - view->Height() + unused);
                }
            } else {
                moveBelow(*view, space - view->Top());
                view->SetTop(space);
            }
        }
        rest = std::move(next);
        if (band.Objects().empty() && !rest.empty() && (fresh || previousEmpty)) {
            TrptReportComponent& whole = *rest.front();
            whole.SetTop(topsBefore[&whole]);
            if (TrptStretcheable* stretcheable = StretcheableOf(&whole)) {
                whole.SetHeight(stretcheable->SavedHeight());
                stretcheable->SplitPart();
            }
            whole.SetParent(&band);
            rest.erase(rest.begin());
        }
        previousEmpty = band.Objects().empty();
        const double height = LowestObjectBottom(band);
        band.SetHeight(height);
        if (rest.empty())
            for (TrptComponent* object : band.Objects()) {
                auto* view = dynamic_cast<TrptView*>(object);
                if (view && view->Align() == baBottom)
                    view->SetTop(height - view->Height());
                if (TrptStretcheable* stretcheable = StretcheableOf(object);
                    stretcheable && stretcheable->StretchMode() == smMaxHeight)
                    stretcheable->SetHeight(height - stretcheable->Top());
            }
        band.SetLeft(CurX());
        band.SetTop(CurY());
        PreviewPages()->AddObject(&band);
        SetCurY(CurY() + height);
        if (!rest.empty())
            NewColumn();
        for (TrptComponent* object : std::vector<TrptComponent*>(band.Objects()))
            object->SetParent(nullptr);
        for (TrptReportComponent* view : rest) {
            view->SetTop(view->Top() - space);
            if (TrptStretcheable* stretcheable = StretcheableOf(view)) {
                view->SetTop(std::max(0.0, view->Top()));
                view->SetHeight(stretcheable->SavedHeight());
            }
        }
        space = FreeSpace();
    }
    for (TrptComponent* object : all)
        object->SetParent(&band);
}

}  // namespace report
