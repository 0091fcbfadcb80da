#pragma once
// The start-up and shut-down of the library's units, in the order the library's initialize() runs them.

namespace exporting::detail {

// The export texts, added once to the report library's string table; nothing to undo.
void InitializeExportStrings();
void FinalizeExportStrings();
// The lock around the shared text drawer.
void InitializePDFPage();
void FinalizePDFPage();
// The filter's and its window's classes, for finding by name in stored window data.
void InitializePDFExport();
void FinalizePDFExport();
// The picture export filters and their settings window, registered for stored window data.
void InitializeImageExport();
void FinalizeImageExport();
// The RTF export filter, registered for stored window data.
void InitializeRTFExport();
void FinalizeRTFExport();
// The HTML export filter, registered for stored window data.
void InitializeHTMLExport();
void FinalizeHTMLExport();

}  // namespace exporting::detail
