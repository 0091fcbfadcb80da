/*
 * Loads the export texts from the program's resource and adds them to the report library's string
 * table.
 */
#include "report/export/rptrcExports.h"

#include "platform/classes/Resources.h"
#include "report/export/detail/Units.h"
#include "report/model/rptRes.h"

#include <string_view>

namespace exporting::detail {

void InitializeExportStrings()
{
    classes::TResourceStream table(kExportStrings, classes::RT_RCDATA);
    // The view points into table's memory, which lasts until this function returns.
    report::rptGetResources().AddStrings(std::string_view(table.Memory(), std::size_t(table.Size())));
}

void FinalizeExportStrings() {}

}  // namespace exporting::detail
