#pragma once
// The start-up and shut-down of the preview part's units, in the order its initialize() runs them.

namespace report::detail {

// The property editors, in the order a host meets them.
void InitializePropertyEditors();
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
