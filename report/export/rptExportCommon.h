#pragma once
// What the export filters and their settings windows share: reporting a failure of the output, the file
// of an export run on behalf of another component, and the keys the page list accepts.

#include <string>

namespace report {
class TrptCustomExportFilter;
class TrptReport;
class TrptView;
}  // namespace report

namespace exporting {

// As the report's EngineOptions.NewSilentMode says: an error box, a line of the report's errors, or
// rtl::Exception with the message. Without a report: the error box.
void ReportExportFailure(report::TrptReport* report, const std::string& message);

// The private temporary folder and the report file's name with the extension, or a new temporary file's
// name with it when the report has no file name.
std::string UnattendedFileName(const report::TrptReport* report, const std::string& extension);

// A file name without a folder goes into the filter's DefaultPath, when it has one.
void PlaceInDefaultPath(report::TrptCustomExportFilter& filter);

// A drawing (a metafile, such as a graph) goes into a document at 300 dpi, not at the layout's 96, and
// without loss, so that its lines, letters and hatches stay sharp when the page is zoomed or printed.
inline constexpr int kDrawingDpi = 300;

// Whether the view is a picture holding such a drawing.
bool HoldsDrawing(const report::TrptView& view);

// Digits, ",", "-" and backspace: what a page list such as "1,3,5-12" is typed with.
bool IsPageListKey(char key);

}  // namespace exporting
