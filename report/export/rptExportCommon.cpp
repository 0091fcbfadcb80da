/*
 * Reports an export's failure in the way the report asks for, makes up the file name of an
 * unattended export, completes a bare file name with the default folder, and tests views for
 * drawings and typed keys for page lists.
 */
#include "report/export/rptExportCommon.h"

#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptReport.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptPictureView.h"

namespace exporting {

void ReportExportFailure(report::TrptReport* report, const std::string& message)
{
    // A missing report is treated as simMessageBoxes, so the case that adds to the report's errors
    // is reached only when there is a report.
    switch (report ? report->EngineOptions()->NewSilentMode : report::simMessageBoxes) {
    case report::simMessageBoxes: report::rptErrorBox(message); break;
    case report::simSilent: report->Errors().Add(message); break;
    case report::simReThrow: throw rtl::Exception(message);
    }
}

bool HoldsDrawing(const report::TrptView& view)
{
    const auto* picture = dynamic_cast<const report::TrptPictureView*>(&view);
    return picture && dynamic_cast<const gui::TMetafile*>(picture->Picture()->Graphic()) != nullptr;
}

std::string UnattendedFileName(const report::TrptReport* report, const std::string& extension)
{
    if (report && !report->FileName.empty())
        return report::rptGetTempPath()
               + rtl::ChangeFileExt(rtl::ExtractFileName(report::rptSlashesToBackslashes(report->FileName)), extension);
    // The placeholder only reserves a unique name, which the export takes with its own extension.
    const std::string placeholder = report::rptCreateTempFile();
    // Only the name is wanted: the placeholder is removed so that no empty file stays behind under
    // its old extension.
    rtl::DeleteFile(placeholder);
    return rtl::ChangeFileExt(placeholder, extension);
}

void PlaceInDefaultPath(report::TrptCustomExportFilter& filter)
{
    // "a.html" with the default path "C:\out" becomes "C:\out\a.html"; a name with a folder of its
    // own stays as it is.
    if (!filter.FileName().empty() && rtl::ExtractFilePath(filter.FileName()).empty() && !filter.DefaultPath().empty())
        filter.SetFileName(rtl::IncludeTrailingPathDelimiter(filter.DefaultPath()) + filter.FileName());
}

bool IsPageListKey(char key)
{
    return (key >= '0' && key <= '9') || key == ',' || key == '-' || key == '\b';
}

}  // namespace exporting
