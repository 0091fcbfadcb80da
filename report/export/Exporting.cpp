/*
 * Starts the library's units in a fixed order and ends them in exactly the reverse one, so a unit
 * shuts down before those started ahead of it.
 */
#include "report/export/Exporting.h"

#include "report/export/detail/Units.h"

namespace exporting {

void initialize()
{
    detail::InitializeExportStrings();
    detail::InitializePDFPage();
    detail::InitializePDFExport();
    detail::InitializeImageExport();
    detail::InitializeRTFExport();
    detail::InitializeHTMLExport();
}

void finalize()
{
    detail::FinalizeHTMLExport();
    detail::FinalizeRTFExport();
    detail::FinalizeImageExport();
    detail::FinalizePDFExport();
    detail::FinalizePDFPage();
    detail::FinalizeExportStrings();
}

}  // namespace exporting
