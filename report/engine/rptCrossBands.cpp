// Cross layouts: a horizontal band is a row and the vertical data bands are its columns. The cells of the
// row that lie over a vertical band were moved into it with the band tree; each column's cells are
// filled and copied into the row, side by side, and a row wider than the page goes on across the next
// pages, written over the pages the earlier rows made.

#include "report/engine/rptEngine.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptView.h"

#include <algorithm>

namespace report {

void TrptEngine::AddVerticalHeader(TrptBand* band)
{
    verticalHeaders_.push_back(band);
}

void TrptEngine::PrepareVerticalRow(TrptBand& band)
{
    rowBand_ = &band;
    band.RestoreCount = std::int32_t(band.Objects().size());
    band.AllowSplit = false;
    verticalHeaders_.clear();
    verticalPageStarts_ = {0};
    SetCurVColumn(0);
    if (auto* page = dynamic_cast<TrptReportPage*>(band.Parent()))
        RunVerticalBands(page->VerticalSubBandList);
    verticalPageStarts_.push_back(std::int32_t(band.Objects().size()));
}

void TrptEngine::RunVerticalBands(const std::vector<TrptBand*>& list)
{
    for (TrptBand* sub : list) {
        auto& band = static_cast<TrptDataBand&>(*sub);
        if (!BandDataSet(band))
            continue;
        RunVerticalBand(band);
        if (Report().Terminated())
            return;
    }
}

void TrptEngine::RunVerticalBand(TrptDataBand& band)
{
    TrptDataSet& data = *BandDataSet(band);
    data.First();
    band.RowCounter = 1;
    band.ThroughCounter = 1;
    band.SetCurrentColumn(1);
    ClearRepeatedValues(band);
    auto* group = dynamic_cast<TrptGroupHeader*>(band.GroupBand);
    bool first = true;
    while (!data.Eof()) {
        if (first) {
            ShowBand(band.HeaderBand);
            if (auto* header = dynamic_cast<TrptHeader*>(band.HeaderBand); header && header->ReprintOnNewPage)
                AddVerticalHeader(header);
        }
        if (group) {
            if (first)
                StartGroups(band, 0, true);
            else
                CheckGroups(band, 0, 0);
        }
        LineNumber = band.RowCounter;
        LineThroughNumber = band.ThroughCounter;
        ShowBand(&band);
        NotifyListeners();
        ++band.RowCounter;
        ++band.ThroughCounter;
        RunVerticalBands(band.SubBandList);
        if (band.FooterAfterEach)
            ShowBand(band.FooterBand);
        first = false;
        data.Next();
        if ((band.RowCount() > 0 && band.RowCount() < band.RowCounter) || Report().Terminated())
            break;
    }
    if (first)
        return;
    if (group)
        EndGroups(band, 0);
    std::erase(verticalHeaders_, band.HeaderBand);
    if (!band.FooterAfterEach)
        ShowBand(band.FooterBand);
}

void TrptEngine::ShowVerticalBand(TrptBand& band)
{
    const bool data = dynamic_cast<TrptDataBand*>(&band) != nullptr;
    if (data) {
        // Totals keep 1,000 columns apart; a row of more is refused rather than totalled wrongly.
        if (CurVColumn() + 1 >= kAggregateColumns)
            throw rtl::Exception(band.Name() + ": more than " + std::to_string(kAggregateColumns - 1)
                                 + " vertical columns in one row");
        SetCurVColumn(CurVColumn() + 1);
    }
    const bool footer = dynamic_cast<TrptFooter*>(&band) || dynamic_cast<TrptGroupFooter*>(&band);
    currentBand_ = footer ? &band : rowBand_;
    Report().CurObject = band.Name();
    band.SaveState();
    try {
        Report().FireBeforePrint(&band);
        if (band.Visible() && rowBand_) {
            // A new vertical page starts only after something: a column wider than the page stays on it.
            if (CurX() + band.Width() > PageWidth() && CurX() > 0) {
                if (templatePage_->EndlessWidth) {
                    SetPageWidth(PageWidth() + band.Width());
                } else {
                    SetCurX(0);
                    verticalPageStarts_.push_back(std::int32_t(rowBand_->Objects().size()));
                    for (TrptBand* header : std::vector<TrptBand*>(verticalHeaders_))
                        ShowBand(header);
                }
            }
            CopyCellsOf(band);
            SetCurX(CurX() + band.Width());
        }
        Report().CurObject = band.Name();
        Report().FireAfterPrint(&band);
    } catch (...) {
        band.RestoreState();
        throw;
    }
    band.RestoreState();
    if (data)
        aggregateList_.AddValue(&band, CurVColumn());
    else if (footer)
        aggregateList_.ResetBand(&band);
}

// The cells of a column, filled and copied into the row at the column's place.
void TrptEngine::CopyCellsOf(TrptBand& band)
{
    for (TrptComponent* object : std::vector<TrptComponent*>(band.Objects())) {
        auto* cell = dynamic_cast<TrptView*>(object);
        if (!cell || cell->OriginBand != rowBand_)
            continue;
        Report().CurObject = cell->Name();
        cell->SaveState();
        try {
            Report().FireBeforePrint(cell);
            cell->FetchData();
            FireEvent(cell, cell->OnAfterData);
            const auto& create = cell->ClassType().createComponent;
            // Owned through the row, which frees it once the row is out.
            auto* copy = create ? dynamic_cast<TrptView*>(create(nullptr)) : nullptr;
            if (copy) {
                copy->Assign(cell);
                copy->SetParent(rowBand_);
                copy->SetLeft(cell->Left() + CurX());
                // Stored, as the cell itself would be, by its difference to the cell's source copy.
                copy->SetOriginal(cell->Original());
                copy->SetAliasName(cell->AliasName());
            }
        } catch (...) {
            cell->RestoreState();
            throw;
        }
        cell->RestoreState();
    }
}

void TrptEngine::OutputVerticalRow()
{
    TrptBand& row = *rowBand_;
    TrptCustomPreviewPages& pages = *PreviewPages();
    const std::vector<std::int32_t> starts = verticalPageStarts_;
    const std::vector<TrptComponent*> objects = row.Objects();
    const int page = pages.WorkPage;
    const double x = CurX();
    const double y = CurY();
    pages.AddPageMode = 0;
    auto restoreRow = [&] {
        for (TrptComponent* object : objects)
            object->SetParent(nullptr);
        for (TrptComponent* object : objects)
            object->SetParent(&row);
    };
    try {
        const std::size_t ranges = starts.size() - 1;
        for (std::size_t k = 0; k < ranges; ++k) {
            for (TrptComponent* object : objects)
                object->SetParent(nullptr);
            const auto from = std::size_t(std::clamp(starts[k], 0, std::int32_t(objects.size())));
            const auto to = std::size_t(std::clamp(starts[k + 1], std::int32_t(from), std::int32_t(objects.size())));
            for (std::size_t i = from; i < to; ++i)
                objects[i]->SetParent(&row);
            // The cells of every vertical page stand where the row stands on the first.
            row.SetTop(y);
            pages.AddObject(&row);
            if (k + 1 < ranges) {
                suppressHeaders_ = true;
                try {
                    NewPage();
                } catch (...) {
                    suppressHeaders_ = false;
                    throw;
                }
                suppressHeaders_ = false;
            } else if (ranges > 1) {
                EndPage();
            }
        }
    } catch (...) {
        restoreRow();
        pages.WorkPage = page;
        pages.AddPageMode = 1;
        throw;
    }
    restoreRow();
    pages.WorkPage = page;
    SetCurY(y);
    SetCurX(x);
    pages.AddPageMode = 1;
}

}  // namespace report
