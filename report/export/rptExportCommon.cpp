#include "report/export/rptExportCommon.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "report/rptExportFilter.h"
#include "report/rptReport.h"
#include "report/rptReportOptions.h"
#include "report/rptUtils.h"

namespace exporting {

void ReportExportFailure(report::TrptReport* report, const std::string& message)
{
    switch (report ? report->EngineOptions()->NewSilentMode : report::simMessageBoxes) {
    case report::simMessageBoxes: report::rptErrorBox(message); break;
    case report::simSilent: report->Errors().Add(message); break;
    case report::simReThrow: throw rtl::Exception(message);
    }
}

std::string UnattendedFileName(const report::TrptReport* report, const std::string& extension)
{
    if (report && !report->FileName.empty())
        return report::rptGetTempPath()
               + rtl::ChangeFileExt(rtl::ExtractFileName(report::rptSlashesToBackslashes(report->FileName)), extension);
    // The placeholder only reserves a unique name, which the export takes with its own extension.
    const std::string placeholder = report::rptCreateTempFile();
    rtl::DeleteFile(placeholder);
    return rtl::ChangeFileExt(placeholder, extension);
}

void PlaceInDefaultPath(report::TrptCustomExportFilter& filter)
{
    if (!filter.FileName().empty() && rtl::ExtractFilePath(filter.FileName()).empty() && !filter.DefaultPath().empty())
        filter.SetFileName(rtl::IncludeTrailingPathDelimiter(filter.DefaultPath()) + filter.FileName());
}

bool IsPageListKey(char key)
{
    return (key >= '0' && key <= '9') || key == ',' || key == '-' || key == '\b';
}

void ShowPageRange(const report::TrptCustomExportFilter& filter, gui::TRadioButton& pagesButton, gui::TEdit& pages)
{
    if (filter.PageNumbers.empty())
        return;
    pages.SetText(filter.PageNumbers);
    pagesButton.SetChecked(true);
}

void ReadPageRange(report::TrptCustomExportFilter& filter, const gui::TRadioButton& currentButton,
                   const gui::TRadioButton& pagesButton, const gui::TEdit& pages)
{
    filter.CurrentPageOnly = currentButton.Checked();
    filter.PageNumbers = pagesButton.Checked() ? pages.Text() : std::string();
}

void PrepareSaveDialog(const report::TrptCustomExportFilter& filter, gui::TSaveDialog& dialog)
{
    if (filter.OverwritePrompt())
        dialog.SetOptions(dialog.Options() | 1u << gui::ofOverwritePrompt);
    if (!filter.FileName().empty() || filter.Unattended)
        dialog.SetFileName(filter.FileName());
    else if (filter.Report)
        dialog.SetFileName(rtl::ChangeFileExt(
            rtl::ExtractFileName(report::rptSlashesToBackslashes(filter.Report->FileName)), filter.FileExtension));
    dialog.SetFilter(filter.FileFilter);
    dialog.SetDefaultExt(filter.FileExtension);
}

bool AskFileName(report::TrptCustomExportFilter& filter, gui::TSaveDialog& dialog)
{
    if (filter.Unattended || filter.OutputStream)
        return true;
    if (!filter.DefaultPath().empty())
        dialog.SetInitialDir(filter.DefaultPath());
    if (!dialog.Execute())
        return false;
    filter.SetFileName(dialog.FileName());
    return true;
}

}  // namespace exporting
