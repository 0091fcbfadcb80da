#pragma once
// The export filters' texts: captions, file filters, extensions and messages, held as one string table
// in the program's resource "EXPORTSTRINGS" and handed whole to the report library's string table at
// start-up.

#include <string_view>

namespace exporting {

// The name of the resource (RCDATA) that holds the table.
constexpr std::string_view kExportStrings = "EXPORTSTRINGS";

}  // namespace exporting
