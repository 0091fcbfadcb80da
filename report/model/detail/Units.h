#pragma once
// The start-up and shut-down of the library's units, in the order the library's initialize() runs them.

namespace report::detail {

// The string table with the library's own texts, and the HTML Help library.
void InitializeResources();
void FinalizeResources();
// The global lock, the process-wide data-set list and variables, and the registrations of the report
// classes.
void InitializeReportClasses();
void FinalizeReportClasses();
void InitializeDataSetList();
void FinalizeDataSetList();
void InitializeVariables();
void FinalizeVariables();
// The property editors, in the order a host meets them.
void InitializePropertyEditors();
// The three registries go (their entries, not the classes or filters they name).
void FinalizeRegistries();
// The printer list is made on first use; shut-down frees it, so each start finds the printers afresh.
void FinalizePrinters();
// The dialog page's class, for finding by name in templates and stored windows.
void InitializeDialogPage();
void FinalizeDialogPage();
// The parking window goes, after the controls it still parents are set free of it.
void FinalizeParkingWindow();
// The text searched last is forgotten.
void FinalizeSearchDialog();
// The classes the preview window's stored data names, and the preview control applications place on
// their own windows, for the form reader.
void InitializePreviewForm();
void FinalizePreviewForm();
// The previews' search starts afresh.
void FinalizePreviewWorkspace();

}  // namespace report::detail
