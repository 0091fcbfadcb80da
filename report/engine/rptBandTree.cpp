// The band tree of a report page, built once per run: data bands under the page and under each other,
// their headers, footers and group runs, and for every band the tree of views that move down when a
// view above them grows.

#include "report/engine/rptEngine.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptView.h"

#include <algorithm>

namespace report {

namespace {

constexpr double kTreeTolerance = 0.0001;

// The data level of a band, 1 to 6; 0 for any other kind.
int BandDataLevel(const TrptBand& band)
{
    // Kinds 6 to 11 give levels 1 to 6. The cast is tested as well because callers static_cast a
    // band to TrptDataBand as soon as the level is not 0.
    const int kind = band.BandKindIndex();
    return kind >= 6 && kind <= 11 && dynamic_cast<const TrptDataBand*>(&band) ? kind - 5 : 0;
}

bool TreeOverlapsY(const TrptRectArea& a, const TrptRectArea& b)
{
    // Touching is not overlapping: for a from 0 to 20 and b from 20 to 40, the second test asks 20
    // > 20.0001 and fails, so the two count as apart.
    return a.Top < b.Bottom - kTreeTolerance && a.Bottom > b.Top + kTreeTolerance;
}

bool TreeOverlapsX(const TrptRectArea& a, const TrptRectArea& b)
{
    return a.Left < b.Right - kTreeTolerance && a.Right > b.Left + kTreeTolerance;
}

}  // namespace

void TrptEngine::AddBandError(const char* resource, const TrptBand& band)
{
    Report().Errors().Add(rptGetResources().Get(resource) + " " + band.Name());
}

// Called for the horizontal bands first and then for the vertical ones: the first call moves views
// into the vertical bands, and the second builds the shift trees of those bands with the moved
// views in them.
void TrptEngine::PrepareBandTree(TrptReportPage& page, bool vertical)
{
    page.ApplyChildAlign();
    (vertical ? page.VerticalSubBandList : page.SubBandList).clear();
    std::vector<TrptBand*> bands;
    // The vertical bands, into which the views of every horizontal band may move.
    std::vector<TrptBand*> columns;
    for (TrptComponent* object : page.Objects()) {
        auto* band = dynamic_cast<TrptBand*>(object);
        if (band && band->Vertical == vertical)
            bands.push_back(band);
        if (band && band->Vertical)
            columns.push_back(band);
    }
    for (TrptBand* band : bands) {
        BuildShiftTree(*band);
        band->SubBandList.clear();
        band->HasVerticalBands = false;
        if (auto* data = dynamic_cast<TrptDataBand*>(band)) {
            data->HeaderBand = nullptr;
            data->FooterBand = nullptr;
            data->GroupBand = nullptr;
            if (!data->DataSet() && data->RowCount() > 0)
                data->RowSource()->BeginRun();
        }
        if (!vertical && !dynamic_cast<TrptOverlay*>(band))
            MoveIntoVerticalBands(columns, *band);
    }
    std::vector<TrptBand*> list;
    for (TrptBand* band : bands)
        if (const int kind = band->BandKindIndex(); kind >= 4 && kind <= 13)
            list.push_back(band);
    // By position, as numbers; bands at one position keep the order of the page.
    std::stable_sort(list.begin(), list.end(), [vertical](const TrptBand* a, const TrptBand* b) {
        return vertical ? a->Left() < b->Left() : a->Top() < b->Top();
    });
    // The order matters. Taking out the group bands first leaves a header or footer next to its
    // data band: header, group header, data, group footer, footer becomes header, data, footer.
    // LinkDetails then takes the data bands, and what remains has no place in the tree.
    LinkGroups(list);
    LinkHeaders(list);
    LinkDetails(page, list, vertical);
    for (TrptBand* band : list)
        AddBandError("enBandPos", *band);
}

void TrptEngine::MoveIntoVerticalBands(const std::vector<TrptBand*>& columns, TrptBand& band)
{
    for (TrptBand* column : columns) {
        const double left = column->AbsLeft();
        const double right = left + column->Width();
        // A copy, since SetParent takes views out of band.Objects() during the loop.
        const std::vector<TrptComponent*> views = band.Objects();
        for (TrptComponent* object2 : views) {
            auto* view = dynamic_cast<TrptView*>(object2);
            if (!view)
                continue;
            const double viewLeft = view->AbsLeft();
            // A view moves when its whole width lies inside the column. With a column from 100 to
            // 200, a view from 120 to 180 moves and gets Left 20; one from 180 to 220 stays in the
            // row.
            if (viewLeft < left - kTreeTolerance || viewLeft + view->Width() > right + kTreeTolerance)
                continue;
            const auto& cells = band.Objects();
            const int index = int(std::find(cells.begin(), cells.end(), view) - cells.begin());
            movedViews_.push_back({view, &band, index, view->Left()});
            // CopyCellsOf uses this to pick, from a column that may hold views of several rows,
            // those of the row being printed.
            view->OriginBand = &band;
            view->SetParent(column);
            view->SetLeft(viewLeft - left);
            band.HasVerticalBands = true;
        }
    }
}

void TrptEngine::ReturnMovedViews() noexcept
{
    // Last moved goes back first, so that each index meets the siblings it was taken among. Two
    // neighbours at 2 and 3 are both recorded with 2; the second returns to 2, then the first is
    // put at 2 and pushes it on to 3.
    for (auto moved = movedViews_.rbegin(); moved != movedViews_.rend(); ++moved) {
        moved->view->SetParent(moved->band);
        moved->band->SetChildOrder(moved->view, moved->index);
        moved->view->SetLeft(moved->left);
        moved->view->OriginBand = nullptr;
    }
    movedViews_.clear();
}

void TrptEngine::LinkGroups(std::vector<TrptBand*>& list)
{
    std::vector<TrptBand*> rest;
    std::vector<TrptGroupHeader*> unpaired;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto* header = dynamic_cast<TrptGroupHeader*>(list[i])) {
            // A run of consecutive headers belongs to the data band after it.
            std::vector<TrptGroupHeader*> run;
            std::size_t j = i;
            for (; j < list.size(); ++j) {
                auto* next = dynamic_cast<TrptGroupHeader*>(list[j]);
                if (!next)
                    break;
                run.push_back(next);
                next->GroupRun.clear();
                next->FooterBand = nullptr;
            }
            // The first header of the run holds the list; StartGroups, CheckGroups and EndGroups
            // reach it through the data band's GroupBand and use the index in it as the group
            // level, outermost first.
            header->GroupRun = run;
            TrptDataBand* data = nullptr;
            for (std::size_t k = j; k < list.size() && !data; ++k)
                data = BandDataLevel(*list[k]) ? static_cast<TrptDataBand*>(list[k]) : nullptr;
            if (data)
                data->GroupBand = header;
            else
                AddBandError("enUnconnGroup", *header);
            unpaired.insert(unpaired.end(), run.begin(), run.end());
            i = j - 1;
        } else if (auto* footer = dynamic_cast<TrptGroupFooter*>(list[i])) {
            if (unpaired.empty()) {
                AddBandError("enUnconnGFooter", *footer);
            } else {
                // The latest header still open gets the footer, so pairs nest: for headers A and
                // B, data and two footers, the first footer goes to B and the second to A. A
                // header left without a footer is no error.
                unpaired.back()->FooterBand = footer;
                unpaired.pop_back();
            }
        } else {
            rest.push_back(list[i]);
        }
    }
    list = std::move(rest);
}

void TrptEngine::LinkHeaders(std::vector<TrptBand*>& list)
{
    std::vector<TrptBand*> rest;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TrptBand* band = list[i];
        if (dynamic_cast<TrptHeader*>(band)) {
            // A header must stand directly before a data band and a footer directly after one.
            // Neither goes into rest, so one reported here is not reported again as left over.
            if (i + 1 < list.size() && BandDataLevel(*list[i + 1]))
                static_cast<TrptDataBand*>(list[i + 1])->HeaderBand = band;
            else
                AddBandError("enUnconnHeader", *band);
        } else if (dynamic_cast<TrptFooter*>(band)) {
            if (i > 0 && BandDataLevel(*list[i - 1]))
                static_cast<TrptDataBand*>(list[i - 1])->FooterBand = band;
            else
                AddBandError("enUnconnHeader", *band);
        } else {
            rest.push_back(band);
        }
    }
    list = std::move(rest);
}

void TrptEngine::LinkDetails(TrptReportPage& page, std::vector<TrptBand*>& list, bool vertical)
{
    std::vector<TrptBand*>& top = vertical ? page.VerticalSubBandList : page.SubBandList;
    std::size_t i = 0;
    while (i < list.size()) {
        // Bands that are not level 1 are passed over and stay in the list, to be reported as
        // misplaced. After an erase i stays put, as the next band has slid into its place.
        if (BandDataLevel(*list[i]) != 1) {
            ++i;
            continue;
        }
        auto& master = static_cast<TrptDataBand&>(*list[i]);
        list.erase(list.begin() + std::ptrdiff_t(i));
        if (BandDataSet(master))
            top.push_back(&master);
        LinkDetailsOf(master, 1, list, i);
    }
}

void TrptEngine::LinkDetailsOf(TrptDataBand& band, int level, std::vector<TrptBand*>& list, std::size_t at)
{
    while (at < list.size()) {
        const int next = BandDataLevel(*list[at]);
        // A band with the same or a smaller level number ends this subtree and is left to the
        // caller. A skipped level, such as 3 straight under 1, is passed over below and stays in
        // the list as an error.
        if (next == 0 || next <= level)
            return;
        if (next != level + 1) {
            ++at;
            continue;
        }
        auto& detail = static_cast<TrptDataBand&>(*list[at]);
        list.erase(list.begin() + std::ptrdiff_t(at));
        // A band without data leaves silently, and its own details with it.
        if (BandDataSet(detail) && BandDataSet(band))
            band.SubBandList.push_back(&detail);
        LinkDetailsOf(detail, next, list, at);
    }
}

void TrptEngine::BuildShiftTree(TrptBand& band)
{
    std::vector<TrptReportComponent*> sorted;
    for (TrptComponent* object : band.Objects())
        if (auto* view = dynamic_cast<TrptReportComponent*>(object)) {
            sorted.push_back(view);
            view->ShiftList().clear();
        }
    // By top, as numbers; views at one top keep their order in the band.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TrptReportComponent* a, const TrptReportComponent* b) { return a->Top() < b->Top(); });
    std::vector<TrptRectArea> areas;
    // Area 0 is a strip over the full width just above the band and stands for the band itself:
    // views with nothing between them and it land in rootList. Area i above 0 belongs to sorted[i
    // - 1].
    areas.emplace_back(band.AbsLeft(), band.AbsTop() - 2, band.AbsLeft() + band.Width(), band.AbsTop() - 1);
    for (TrptReportComponent* view : sorted)
        areas.emplace_back(*view);
    std::vector<TrptReportComponent*> rootList;
    auto listOf = [&](std::size_t i) -> std::vector<TrptReportComponent*>& {
        return i == 0 ? rootList : sorted[i - 1]->ShiftList();
    };
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const TrptRectArea& a = areas[i];
            const TrptRectArea& b = areas[j];
            if (TreeOverlapsY(a, b) || a.Top >= b.Top || !TreeOverlapsX(a, b))
                continue;
            const TrptRectArea shared(std::max(a.Left, b.Left), 0, std::min(a.Right, b.Right), 0);
            bool between = false;
            // A view between the two takes over the link: with A at 0 to 20, B at 30 to 50 and C
            // at 60 to 80 in one column, A lists B and B lists C, but A does not list C, which is
            // reached through B.
            for (std::size_t k = j - 1; k > i && !between; --k)
                between = !TreeOverlapsY(areas[k], a) && !TreeOverlapsY(areas[k], b)
                          && TreeOverlapsX(areas[k], shared);
            if (!between)
                listOf(i).push_back(sorted[j - 1]);
        }
    band.ShiftList() = std::move(rootList);
    shiftTreeBuilt_.insert(&band);
}

}  // namespace report
