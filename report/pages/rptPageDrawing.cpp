// What is done with a rebuilt page to show it: its size and its drawing.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/rptPreviewPages.h"

#include <utility>
#include <vector>

namespace report {

namespace {

// The clip region of a context, kept and put back.
class SavedClip {
public:
    explicit SavedClip(win::HDC dc) : dc_(dc), region_(win::CreateRectRgn(0, 0, 0, 0))
    {
        // GetClipRgn returns 1 only when the context has a clip region to copy. Otherwise region_
        // becomes null, and SelectClipRgn in the destructor then removes whatever clip was set
        // meanwhile.
        if (win::GetClipRgn(dc_, region_) != 1) {
            win::DeleteObject(region_);
            region_ = nullptr;
        }
    }
    ~SavedClip()
    {
        win::SelectClipRgn(dc_, region_);
        // SelectClipRgn works on a copy, so the region is still this object's to delete.
        if (region_)
            win::DeleteObject(region_);
    }
    SavedClip(const SavedClip&) = delete;
    SavedClip& operator=(const SavedClip&) = delete;

private:
    win::HDC dc_;
    win::HRGN region_;
};

}  // namespace

win::POINT TrptPreviewPages::GetPageSize(int index)
{
    TrptXMLItem* item = PageItem(index);
    if (!item)
        return {};
    // A page with a source page is measured there, without rebuilding its objects; other pages
    // have to be built through GetPage. A page that is missing or cannot be built measures 0 by 0.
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
            page.SetMargins(page.RightMargin(), page.TopMargin(), page.LeftMargin(), page.BottomMargin());
    };
    swapMargins();
    // The cached page is shared with later draws and the mouse handling, so the swap is undone on
    // every way out, exceptions included. Swapping twice gives back the first state.
    const rtl::ScopeExit unswapMargins(swapMargins);
    const bool printing = win::GetDeviceCaps(dc, win::TECHNOLOGY) == win::DT_RASPRINTER;
    const bool metafile = win::GetObjectType(dc) == win::OBJ_ENHMETADC;
    SavedClip clip(dc);
    // Except on a printer, drawing is cut to the paper. fr01cm turns millimetres into page units,
    // which the scale then turns into device units.
    if (!printing)
        win::IntersectClipRect(dc, rtl::RoundToInt(offsetX), rtl::RoundToInt(offsetY),
                               rtl::RoundToInt(page->PaperWidth() * fr01cm * scaleX + offsetX) - 1,
                               rtl::RoundToInt(page->PaperHeight() * fr01cm * scaleY + offsetY) - 1);
    page->DrawPageBackground(canvas, scaleX, scaleY, offsetX, offsetY);
    // The background was drawn from the paper's edge; the objects are placed from the margins.
    offsetX += page->LeftMargin() * fr01cm * scaleX;
    offsetY += page->TopMargin() * fr01cm * scaleY;
    const std::vector<TrptComponent*> objects = page->AllObjects();
    for (TrptComponent* obj : objects) {
        auto* view = dynamic_cast<TrptView*>(obj);
        if (!view || (printing && !view->Printable()))
            continue;
        // The 20 device units on each side are added after scaling, so they are the same at every
        // zoom. With AbsLeft 100, scaleX 2 and offsetX 10, the left edge is 190.
        const win::RECT bounds{rptDeviceCoord(view->AbsLeft() * scaleX - 20 + offsetX),
                               rptDeviceCoord(view->AbsTop() * scaleY - 20 + offsetY),
                               rptDeviceCoord((view->AbsLeft() + view->Width()) * scaleX + 20 + offsetX),
                               rptDeviceCoord((view->AbsTop() + view->Height()) * scaleY + 20 + offsetY)};
        if (!metafile && !win::RectVisible(dc, &bounds))
            continue;
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(view)) {
            // Set before each draw, because the same cached memo may be drawn again for another
            // copy or scale.
            memo->PageTotal = pageCount;
            memo->CopyNumber = CurrentCopy;
            memo->PrintScale = PrintScale;
        }
        view->SetPrintingNow(printing);
        const rtl::ScopeExit notPrinting([view] { view->SetPrintingNow(false); });
        view->Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    }
}

}  // namespace report
