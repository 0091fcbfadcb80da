/*
 * Matches the font's resolution to the printer's as the drawing state changes.
 */
#include "report/model/printers/rptPrinterCanvas.h"

#include "platform/gui/graphics/Font.h"
#include "report/model/printers/rptCustomPrinter.h"

namespace report {

void TrptPrinterCanvas::UpdateFont()
{
    if (Font()->PixelsPerInch() == printer_.DPI.y || printer_.DPI.y <= 0)
        return;
    // Read first, so that the same point size can be set again at the new resolution.
    const int size = Font()->Size();
    Font()->SetPixelsPerInch(printer_.DPI.y);
    Font()->SetSize(size);
}

void TrptPrinterCanvas::Changing()
{
    UpdateFont();
    gui::TCanvas::Changing();
}

}  // namespace report
