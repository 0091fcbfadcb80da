#pragma once
// Start-up and shut-down of the report library.

namespace report {

// Makes the global lock and the string table with the library's texts (the program's resource
// "REPORTSTRINGS" must be registered), loads the HTML Help library when it is there, registers the
// library's classes for finding by name, and gives the script engine its messages. Reports get the
// library's engine, prepared pages and script binding, whose vocabulary joins the script library's
// modules (so script::initialize() comes first); the creation function of the preview window starts
// empty; the progress and password windows are this library's own, pending messages go through the GUI
// application when there is one, and the screen gets the library's cursors (crHand, crZoom, crFormat).
void initialize();
void finalize();

}  // namespace report
