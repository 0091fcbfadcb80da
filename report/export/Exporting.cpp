#include "report/export/Exporting.h"

#include "report/export/detail/Units.h"

namespace exporting {

void initialize()
{
    detail::InitializeExportStrings();
    detail::InitializePDFFile();
}

void finalize()
{
    detail::FinalizePDFFile();
    detail::FinalizeExportStrings();
}

}  // namespace exporting
