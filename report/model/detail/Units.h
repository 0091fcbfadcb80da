#pragma once
// The start-up and shut-down of the model's units, in the order the model's initialize() runs them.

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
// The three registries go (their entries, not the classes or filters they name).
void FinalizeRegistries();
// The printer list is made on first use; shut-down frees it, so each start finds the printers afresh.
void FinalizePrinters();

}  // namespace report::detail
