#include "report/export/Exporting.h"

#include "report/export/detail/Units.h"

namespace exporting {

void initialize()
{
    detail::InitializeExportStrings();
    detail::InitializePDFFile();
    detail::InitializeImageExport();
}

void finalize()
{
    detail::FinalizeImageExport();
    detail::FinalizePDFFile();
    detail::FinalizeExportStrings();
}

}  // namespace exporting
