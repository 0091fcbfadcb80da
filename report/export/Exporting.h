#pragma once
// Start-up and shut-down of the export library. initialize() adds the export texts to the report
// library's string table (the program's resource "EXPORTSTRINGS" must be registered) and creates the
// lock that the PDF pages hold while they use the report library's shared text drawer, and registers
// the filters and their settings windows for stored window data; finalize() undoes it. The report
// library is started first and ended after.

namespace exporting {

void initialize();
void finalize();

}  // namespace exporting
