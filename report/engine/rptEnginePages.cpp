// TrptEngine: pages and columns, the headers printed again on each of them, and bands kept together.

#include "report/engine/rptEngine.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptView.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace report {

// --- the page ---

TrptBand* TrptEngine::PageBand(const classes::TClassInfo& bandClass) const
{
    if (!templatePage_)
        return nullptr;
    // The key is the address of the class info. A null result is cached too, so a template page
    // without such a band is searched only once for it.
    for (const auto& [kind, band] : pageBands_)
        if (kind == &bandClass)
            return band;
    TrptBand* band = templatePage_->FindBandOfClass(bandClass);
    pageBands_.emplace_back(&bandClass, band);
    return band;
}

double TrptEngine::FreeSpace()
{
    // A page of endless height never runs out of room, so callers get a figure too large for a
    // band to exceed in practice.
    if (templatePage_ && templatePage_->EndlessHeight)
        return 1000000;
    // With a page height of 1000, a footer of 50 and the flow at 700, 250 is left. While a report
    // page continues on the previous one, the footer already printed there counts instead of this
    // page's own.
    return PageHeight() - (usePreviousFooter_ ? previousFooterHeight_ : FooterHeight()) - CurY();
}

void TrptEngine::StartReportPage()
{
    TrptReportPage& page = *templatePage_;
    TrptBand* title = PageBand(TrptReportTitle::StaticClass());
    TrptBand* pageHeader = PageBand(TrptPageHeader::StaticClass());
    headers_.Clear();
    // List order is print order: OpenPage walks the list from the top, so TitleBeforeHeader is
    // settled here by which band goes in first.
    headers_.AppendBand(page.TitleBeforeHeader ? title : pageHeader, false, 0);
    headers_.AppendBand(page.TitleBeforeHeader ? pageHeader : title, false, 0);
    SetPageHeight((page.PaperHeight() - page.TopMargin() - page.BottomMargin()) * fr01cm);
    SetPageWidth((page.PaperWidth() - page.LeftMargin() - page.RightMargin()) * fr01cm);
    SetCurX(0);
    SetCurY(0);
    SetCurColumn(1);
    pageOriginX_ = 0;
    rowBand_ = nullptr;
    onFirstPage_ = true;
    onLastPage_ = false;
    PreviewPages()->Outline()->LevelRoot();
    if (page.ResetPageNumbers)
        PreviewPages()->ResetLogicalPageNumber();
    // Continuing on the last prepared page skips OpenPage, so no page header prints here. The
    // title leaves the list first because it is shown directly, and a later OpenPage would print
    // it again.
    if (PreviewPages()->GetPageCount() > 0 && page.PrintOnPreviousPage) {
        usePreviousFooter_ = previousFooterHeight_ != 0;
        PreviewPages()->WorkPage = PreviewPages()->GetPageCount() - 1;
        SetCurY(PreviewPages()->GetLastY());
        headers_.RemoveItem(title);
        ShowBand(title);
    } else {
        OpenPage();
    }
    if (onFirstTemplatePage_)
        PreviewPages()->PassFirstPage = PreviewPages()->WorkPage;
    // Taken before the column header prints, so that further columns start level with the first
    // one's header and not below it.
    columnTopY_ = CurY();
    TrptBand* columnHeader = PageBand(TrptColumnHeader::StaticClass());
    ShowBand(columnHeader);
    // Joins the list only after it was shown: in the list any earlier, OpenPage would have printed
    // it and the call above would print it a second time.
    headers_.AppendBand(columnHeader, false, 0);
    headers_.RemoveItem(title);
    flowTopY_ = CurY();
    AddPageOutline();
}

void TrptEngine::OpenPage()
{
    usePreviousFooter_ = false;
    PreviewPages()->AddPage(templatePage_);
    SetCurY(0);
    // Overlays that aren't on top are added before everything else and so lie beneath it. Showing
    // them may move the flow, hence the return to 0 afterwards.
    for (TrptComponent* object : templatePage_->Objects())
        if (auto* overlay = dynamic_cast<TrptOverlay*>(object); overlay && !overlay->PrintOnTop)
            ShowBand(overlay);
    SetCurY(0);
    columnTopY_ = 0;
    const double x = CurX();
    for (int i = 0; i < headers_.Count(); ++i) {
        // A copy, because the title's entry in the list is cleared before the title is shown; the
        // copy still holds the band.
        const TrptHeaderListItem item = headers_.Items(i);
        SetCurX(item.X);
        // The report title prints once.
        if (dynamic_cast<TrptReportTitle*>(item.Band))
            headers_.Items(i).Band = nullptr;
        ShowOpenPageHeader(item);
    }
    SetCurX(x);
    flowTopY_ = CurY();
}

// Step 3 of OpenPage for one header of the list.
void TrptEngine::ShowOpenPageHeader(const TrptHeaderListItem& item)
{
    TrptBand* band = item.Band;
    if (!band || band == pageBreakBand_)
        return;
    // A page header barred from the first page gives way to its child if PrintChildIfInvisible is
    // set; otherwise nothing prints in its place.
    if (auto* header = dynamic_cast<TrptPageHeader*>(band); header && onFirstPage_ && !header->PrintOnFirstPage) {
        if (!header->PrintChildIfInvisible || !header->Child())
            return;
        band = header->Child();
    }
    // This header was printed inside the kept block, which NewPage has cut and will paste below;
    // showing it here as well would print it twice.
    if (item.AddedWhileKeeping && keepOpen_ && !keepFooterActive_)
        return;
    // A header that was itself the current band when the page broke is still to be printed by its
    // own call, so it isn't repeated here.
    if (dynamic_cast<TrptHeader*>(band) && (suppressHeaders_ || band == bandBeforeBreak_))
        return;
    const bool overflow = band->Overflow;
    const std::int32_t line = LineNumber;
    const std::int32_t through = LineThroughNumber;
    // A repeated band shows the line numbers of its own row or group, not those of the row that
    // happened to break the page. The running numbers come back in restore.
    if (auto* data = dynamic_cast<TrptDataBand*>(band)) {
        LineNumber = data->RowCounter;
        LineThroughNumber = data->ThroughCounter;
    } else if (auto* group = dynamic_cast<TrptGroupHeader*>(band)) {
        LineNumber = group->RowCounter;
        LineThroughNumber = group->ThroughCounter;
    }
    band->Overflow = true;
    const bool wasFromOpenPage = calledFromOpenPage_;
    calledFromOpenPage_ = true;
    const bool title = dynamic_cast<TrptReportTitle*>(band) != nullptr;
    // StartNextColumn begins at this height, so later columns start below the page header, which
    // it doesn't print again.
    if (dynamic_cast<TrptPageHeader*>(band))
        columnTopY_ = band->Height();
    auto restore = [&] {
        band->Overflow = overflow;
        calledFromOpenPage_ = wasFromOpenPage;
        LineNumber = line;
        LineThroughNumber = through;
    };
    try {
        ShowBand(band);
    } catch (...) {
        restore();
        throw;
    }
    if (title)
        firstBandPending_ = false;
    restore();
}

void TrptEngine::EndPage()
{
    // If the summary shown below breaks the page, NewPage calls this method again. The flag then
    // keeps the column footer from printing twice and the summary from starting itself anew.
    if (!calledFromEndPage_)
        ShowColumnFooter();
    if (!onLastPage_) {
        SetCurX(pageOriginX_);
        SetCurColumn(1);
    }
    if (onLastPage_ && !calledFromEndPage_) {
        const double y0 = CurY();
        calledFromEndPage_ = true;
        try {
            ShowBand(PageBand(TrptReportSummary::StaticClass()));
        } catch (...) {
            calledFromEndPage_ = false;
            throw;
        }
        calledFromEndPage_ = false;
        TrptReportPage& page = *templatePage_;
        // An endless page grows by what the summary took: if the flow went from 300 to 380, the
        // page gets 80 higher. The prepared page is resized to match, margins included.
        if (page.EndlessHeight && PageBand(TrptReportSummary::StaticClass())) {
            SetPageHeight(PageHeight() + CurY() - y0);
            PreviewPages()->SetPageDimensions(
                &page, page.TopMargin() * fr01cm + PageHeight() + page.BottomMargin() * fr01cm,
                page.LeftMargin() * fr01cm + PageWidth() + page.RightMargin() * fr01cm);
        }
    }
    auto* footer = static_cast<TrptPageFooter*>(PageBand(TrptPageFooter::StaticClass()));
    const double footerHeight = footer ? footer->Height() : 0;
    // The footer sits at the page's bottom edge, wherever the flow ended.
    SetCurY(PageHeight() - footerHeight);
    // Kept for a next report page with PrintOnPreviousPage: StartReportPage lets FreeSpace reserve
    // this height. It is 0 when no footer was printed on the last page.
    previousFooterHeight_ = onLastPage_ && footer && footer->PrintOnLastPage ? footerHeight : 0;
    ShowBottomBand(footer);
    for (TrptComponent* object : templatePage_->Objects())
        if (auto* overlay = dynamic_cast<TrptOverlay*>(object); overlay && overlay->PrintOnTop) {
            SetCurY(0);
            ShowBottomBand(overlay);
        }
    // Cleared only after the footer, since ShowBottomBand still reads it for PrintOnFirstPage.
    onFirstPage_ = false;
}

void TrptEngine::ShowBottomBand(TrptBand* band)
{
    if (!band)
        return;
    // A footer held back on the first or last page keeps its totals, so they carry on into the
    // next footer that does print.
    bool reset = true;
    try {
        PrepareBand(*band);
        if (band->Visible()) {
            band->SetLeft(0);
            band->SetTop(CurY());
            auto* footer = dynamic_cast<TrptPageFooter*>(band);
            if (footer && ((!footer->PrintOnFirstPage && onFirstPage_) || (!footer->PrintOnLastPage && onLastPage_))) {
                reset = false;
            } else {
                if (!PreviewPages()->BandExists(band))
                    PreviewPages()->AddObject(band);
                SetCurY(CurY() + band->Height());
            }
        }
    } catch (...) {
        FinishBandAfterFailure(*band);
        throw;
    }
    FinishBand(*band);
    if (reset)
        aggregateList_.ResetBand(band);
}

void TrptEngine::NewPage()
{
    // The kept block is lifted off before EndPage, so the old page's footers follow what remains.
    // With the keep footer active, the owner's values are taken out of the totals too, and added
    // again once the block lies on the new page.
    if (keepOpen_) {
        if (keepFooterActive_)
            aggregateList_.UndoValue(keepOwner_);
        PreviewPages()->CutObjects(keepObjectMark_);
        SetCurY(PreviewPages()->GetLastY());
    }
    bandBeforeBreak_ = currentBand_;
    EndPage();
    OpenPage();
    bandBeforeBreak_ = nullptr;
    if (keepOpen_) {
        aggregateList_.EndKeeping();
        PreviewPages()->PasteObjects(0, CurY());
        // Outline items and anchors made since the block opened still point at the old place, so
        // they move along with the pasted objects.
        const double top = double(rptDeviceCoord(CurY()));
        PreviewPages()->Outline()->MoveFollowingItems(keepOutlineMark_, top);
        PreviewPages()->MoveAnchorsAfter(keepAnchorMark_, top);
        SetCurY(PreviewPages()->GetLastY());
        if (keepFooterActive_)
            aggregateList_.AddValue(keepOwner_);
    }
    // Remembered because the flag is cleared before the page's outline entry is made; a carried
    // block's items then go under that new entry. Clearing it also means a block is moved at most
    // once: if it breaks again, it simply runs on.
    const bool carried = keepOpen_;
    keepOpen_ = false;
    TrptCustomOutline& outline = *PreviewPages()->Outline();
    TrptXMLItem* const current = outline.CurrentItem();
    if (AddPageOutline() && carried)
        outline.AdoptFollowingItems(keepOutlineMark_, current);
}

void TrptEngine::NewColumn()
{
    if (!templatePage_ || CurColumn() >= templatePage_->Columns()) {
        NewPage();
        return;
    }
    ShowColumnFooter();
    StartNextColumn();
}

double TrptEngine::ColumnPosition(int column) const
{
    rtl::TStrings* positions = templatePage_->ColumnPositions();
    if (column >= 1 && column <= positions->Count()) {
        try {
            // An entry that is no number throws and falls through to the even spacing below:
            // column 3 with a ColumnWidth of 60 starts at 2 x 60 = 120, scaled by fr01cm.
            return rptStrToFloat(positions->Strings(column - 1)) * fr01cm;
        } catch (const rtl::EConvertError&) {
            // Read as a missing entry.
        }
    }
    return (column - 1) * templatePage_->ColumnWidth * fr01cm;
}

void TrptEngine::StartNextColumn()
{
    SetCurColumn(CurColumn() + 1);
    const double x = ColumnPosition(CurColumn());
    SetCurY(columnTopY_);
    for (int i = 0; i < headers_.Count(); ++i) {
        TrptHeaderListItem item = headers_.Items(i);
        // Guards against a chain of child bands that leads back to itself, which would otherwise
        // loop forever.
        std::set<TrptBand*> seen;
        for (TrptBand* band = item.Band; band && !dynamic_cast<TrptPageHeader*>(band) && seen.insert(band).second;) {
            const bool overflow = band->Overflow;
            band->Overflow = true;
            try {
                PrepareBand(*band);
                if (band->Visible()) {
                    band->SetLeft(item.X + x);
                    band->SetTop(CurY());
                    PreviewPages()->AddObject(band);
                    SetCurY(CurY() + band->Height());
                }
            } catch (...) {
                band->Overflow = overflow;
                FinishBandAfterFailure(*band);
                throw;
            }
            FinishBand(*band);
            band->Overflow = overflow;
            // Children follow their header as in normal output; a hidden header passes on to its
            // child only with PrintChildIfInvisible.
            band = band->Visible() || band->PrintChildIfInvisible ? band->Child() : nullptr;
        }
    }
    SetCurX(pageOriginX_ + x);
    flowTopY_ = CurY();
}

void TrptEngine::ShowColumnFooter()
{
    TrptBand* footer = PageBand(TrptColumnFooter::StaticClass());
    if (!footer)
        return;
    try {
        PrepareBand(*footer);
        if (footer->Visible()) {
            // The left is relative to the page origin, so that offset is taken off the current X.
            footer->SetLeft(CurX() - pageOriginX_);
            footer->SetTop(CurY());
            PreviewPages()->AddObject(footer);
            SetCurY(CurY() + footer->Height());
        }
    } catch (...) {
        FinishBandAfterFailure(*footer);
        throw;
    }
    FinishBand(*footer);
    aggregateList_.ResetBand(footer);
}

// --- headers printed again ---

void TrptEngine::AddReprintHeader(TrptBand* band)
{
    const auto* header = dynamic_cast<TrptHeader*>(band);
    const auto* group = dynamic_cast<TrptGroupHeader*>(band);
    // The header remembers whether a block was open, which lets ShowOpenPageHeader skip it when
    // the block itself carries it over.
    if ((header && header->ReprintOnNewPage) || (group && group->ReprintOnNewPage))
        headers_.AppendBand(band, keepOpen_, pageOriginX_);
}

void TrptEngine::RemoveReprintHeader(TrptBand* band)
{
    if (band)
        headers_.RemoveItem(band);
}

// --- keep-together ---

void TrptEngine::OpenKeep(TrptBand* band, int mark, double top)
{
    // Blocks don't nest: an inner request is ignored while one is open, and CloseKeep ignores its
    // band because it isn't the owner.
    if (keepOpen_ || firstBandPending_)
        return;
    keepOpen_ = true;
    // The small tolerance absorbs rounding, so a block starting exactly at the flow's top still
    // counts as being there.
    keepAtFlowTop_ = (std::isnan(top) ? CurY() : top) <= flowTopY_ + 0.0001;
    keepOwner_ = band;
    keepObjectMark_ = mark != 0 ? mark : PreviewPages()->GetObjectMark();
    keepOutlineMark_ = PreviewPages()->Outline()->GetLastItem();
    keepAnchorMark_ = PreviewPages()->GetAnchorMark();
    aggregateList_.StartKeeping();
}

void TrptEngine::CloseKeep(TrptBand* band)
{
    if (band != keepOwner_)
        return;
    keepOpen_ = false;
    keepOwner_ = nullptr;
    aggregateList_.EndKeeping();
}

// --- columns of a data band ---

void TrptEngine::AdvanceDataColumn(TrptDataBand& band, int mark, double y)
{
    if (band.Columns < 2)
        return;
    // The tallest cell of the row decides where the next row starts.
    band.MaxBottom = std::max(band.MaxBottom, CurY());
    // Cells of one row share their top: until the last column is filled, the flow returns to y.
    if (band.CurrentColumn() < band.Columns) {
        SetCurY(y);
    } else if (band.MaxBottom <= PageHeight() - FooterHeight() || templatePage_->EndlessHeight) {
        SetCurY(band.MaxBottom);
    } else if (keepOpen_) {
        NewColumn();
    } else {
        // The finished row doesn't fit above the footer, so all its cells move together. With y at
        // 900, MaxBottom at 1050 and the new flow at 80, it ends at 80 + 150 = 230.
        PreviewPages()->CutObjects(mark);
        NewColumn();
        PreviewPages()->PasteObjects(CurX(), CurY());
        SetCurY(CurY() + band.MaxBottom - y);
    }
    // A hidden band takes up no cell. With three columns the count runs 1, 2, 3 and back to 1.
    if (band.Visible())
        band.SetCurrentColumn(band.CurrentColumn() < band.Columns ? band.CurrentColumn() + 1 : 1);
}

}  // namespace report
