// The report page of the analysis window: the report and its filters, the three graph pictures every
// report action writes first, and the four actions (preview, print, export, e-mail) handed to the
// installed report output.

#include "analysis/windows/Fan.h"

#include "analysis/windows/FanReportOutput.h"
#include "analysis/windows/Notice.h"
#include "analysis/windows/ReportOutput.h"
#include "components/kiturl.h"
#include "platform/chart/Chart.h"
#include "platform/classes/Resources.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Exceptions.h"
#include "report/export/rptExportHTML.h"
#include "report/export/rptExportImage.h"
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportRTF.h"
#include "report/model/rptReport.h"

#include <exception>

namespace analysis {

void TFANFORM::BindReportComponents()
{
    const char* const icons[] = {"Image9", "Image6", "Image7", "Image10"};
    const char* const links[] = {"Label233", "Label235", "Label237", "Label242"};
    for (std::size_t k = 0; k < ReportIcons.size(); ++k) {
        ReportIcons[k] = gui::Stored<gui::TImage>(*this, icons[k]);
        ReportLinks[k] = gui::Stored<components::TKitURL>(*this, links[k]);
    }
    ExportSelection = gui::Stored<gui::TComboBox>(*this, "ExportSelection");
    RivuveReport = gui::Stored<report::TrptReport>(*this, "RivuveReport");
    rptPDFExport1 = gui::Stored<exporting::TrptPDFExport>(*this, "rptPDFExport1");
    rptRTFExport1 = gui::Stored<exporting::TrptRTFExport>(*this, "rptRTFExport1");
    rptHTMLExport1 = gui::Stored<exporting::TrptHTMLExport>(*this, "rptHTMLExport1");
    rptGIFExport1 = gui::Stored<exporting::TrptGIFExport>(*this, "rptGIFExport1");
    rptBMPExport1 = gui::Stored<exporting::TrptBMPExport>(*this, "rptBMPExport1");
    rptJPEGExport1 = gui::Stored<exporting::TrptJPEGExport>(*this, "rptJPEGExport1");
    rptTIFFExport1 = gui::Stored<exporting::TrptTIFFExport>(*this, "rptTIFFExport1");
}

void TFANFORM::LoadReportLayout()
{
    classes::TResourceStream layout("RIVUVEREPORT", classes::RT_RCDATA);
    // The reader keeps a damaged layout's faults as the report's errors and goes on; a window whose report
    // cannot be whole must not be made, so for this load they are raised.
    WithFailuresRaised(*RivuveReport, [&] { RivuveReport->LoadFromStream(layout); });
}

report::TrptCustomExportFilter* TFANFORM::ExportFilter(int format) const
{
    switch (format) {
    case efPDF:
        return rptPDFExport1;
    case efRTF:
        return rptRTFExport1;
    case efHTML:
        return rptHTMLExport1;
    case efGIF:
        return rptGIFExport1;
    case efBMP:
        return rptBMPExport1;
    case efJPEG:
        return rptJPEGExport1;
    case efTIFF:
        return rptTIFFExport1;
    default:
        return nullptr;
    }
}

void TFANFORM::UpdateReportActions()
{
    const bool available = InstalledReportOutput() != nullptr;
    for (gui::TImage* icon : ReportIcons)
        icon->SetEnabled(available);
    for (components::TKitURL* link : ReportLinks)
        link->SetEnabled(available);
    ExportSelection->SetEnabled(available);
}

bool TFANFORM::SaveGraphPictures(std::string_view thirdFailureId)
{
    if (ChartStyle < 1 || ChartStyle > GraphStyleCount)
        return true;
    chart::TChart& shown = *Charts[std::size_t(ChartStyle - 1)];
    struct Picture {
        void (TFANFORM::*draw)();
        const char* name;
        std::string_view failureId;
    };
    const Picture pictures[] = {{&TFANFORM::DrawCostGraph, "\\QANTO_EE1.WMF", "IDS_256"},
                                {&TFANFORM::DrawHoursGraph, "\\QANTO_EE2.WMF", "IDS_256"},
                                {&TFANFORM::DrawTimeGraph, "\\QANTO_EE3.WMF", thirdFailureId}};
    for (const Picture& picture : pictures) {
        // A graph that cannot be drawn fails as a file that cannot be written does, whatever raised it (a
        // metafile without memory raises std::bad_alloc): the step's message, and neither this picture
        // nor a later one is written.
        try {
            (this->*picture.draw)();
            shown.SaveToMetafileEnh(TempFolder + picture.name);
        } catch (const std::exception&) {
            ShowNotice(Text(picture.failureId), gui::mtError);
            return false;
        }
    }
    DrawCostGraph();
    return true;
}

void TFANFORM::PreviewReport(classes::TObject*)
{
    ReportOutput* output = InstalledReportOutput();
    if (!output || !SaveGraphPictures())
        return;
    // A preview that fails has nothing to tell the user: the action just ends.
    try {
        output->Preview();
    } catch (const rtl::Exception&) {
    }
}

void TFANFORM::PrintReport(classes::TObject*)
{
    ReportOutput* output = InstalledReportOutput();
    if (!output || !SaveGraphPictures())
        return;
    // A failing printer must not end the program with the unsaved project.
    try {
        output->Print();
    } catch (const rtl::Exception& error) {
        ShowNotice(error.what(), gui::mtError);
    }
}

void TFANFORM::ExportReport(classes::TObject*)
{
    ReportOutput* output = InstalledReportOutput();
    if (!output || !SaveGraphPictures())
        return;
    const int format = ExportSelection->ItemIndex();
    if (format < 0 || format >= ExportFormatCount)
        return;
    try {
        output->Export(format);
    } catch (const rtl::Exception& error) {
        // The reason names the file that could not be written and why: a full disk, a folder that takes none.
        ShowNotice(Text("IDS_313") + "\r\n" + error.what(), gui::mtError);
    }
}

void TFANFORM::mailReport(classes::TObject*)
{
    ReportOutput* output = InstalledReportOutput();
    if (!output || !SaveGraphPictures("IDS_340"))
        return;
    // An e-mail window that cannot be shown must not end the program with the unsaved project.
    try {
        output->Mail();
    } catch (const rtl::Exception& error) {
        ShowNotice(error.what(), gui::mtError);
    }
}

}  // namespace analysis
