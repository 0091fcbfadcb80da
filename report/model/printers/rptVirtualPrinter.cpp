#include "report/model/printers/rptVirtualPrinter.h"

#include "platform/printing/StandardPapers.h"
#include "platform/rtl/StringList.h"
#include "report/model/printers/rptPrinters.h"

namespace report {

void TrptVirtualPrinter::Initialize()
{
    if (Initialized)
        return;
    DPI = {600, 600};
    DefaultPaper = 9;
    DefaultOrientation = false;
    DefaultPaperWidth = 210;
    DefaultPaperHeight = 297;
    // The papers are chosen by name (the page settings' list, a page's paper by its name), so each takes
    // its standard name; nameless, every row would answer for the first.
    for (const win::StandardPaper& paper : win::StandardPapers())
        Papers()->AddObject(paper.name, CodeObject(paper.code));
    Bin = -1;
    Initialized = true;
}

void TrptVirtualPrinter::SetViewParameters(std::int32_t paper, bool orientation, double paperWidth,
                                           double paperHeight)
{
    double width, height;
    if (paper != 256 && LookUpPaperSize(paper, width, height)) {
        Paper = paper;
        PaperWidth = orientation ? height : width;
        PaperHeight = orientation ? width : height;
    } else {
        Paper = 256;
        PaperWidth = paperWidth;
        PaperHeight = paperHeight;
    }
    Orientation = orientation;
    LeftMargin = TopMargin = RightMargin = BottomMargin = 5;
}

void TrptVirtualPrinter::SetPrintParameters(std::int32_t paper, bool orientation, double paperWidth,
                                            double paperHeight, std::int32_t bin, std::int32_t, std::int32_t)
{
    SetViewParameters(paper, orientation, paperWidth, paperHeight);
    Bin = bin;
}

}  // namespace report
