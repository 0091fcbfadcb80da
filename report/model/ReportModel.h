#pragma once
// Start-up and shut-down of the report model. initialize() makes the global lock and the string table
// with the library's texts (the program's resource "REPORTSTRINGS" must be registered), loads the HTML
// Help library when it is there, registers the report classes for finding by name, and gives the script
// engine its messages; rptGetAppPath answers the program's folder again.

namespace report::model {

void initialize();
void finalize();

}  // namespace report::model
