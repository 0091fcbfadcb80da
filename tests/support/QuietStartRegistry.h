#pragma once
// A registry file on which the program starts straight into its main window: its first start done, the
// welcome window switched off, no update check. For whatever starts the program to measure or end it.

namespace testsupport {

inline constexpr const char* kQuietStartRegistry =
    "RIVUVE REGISTRY 1\n"
    "\n[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP\\PRG]\n"
    "\"KORVA1\"=sz:\"0\"\n"
    "\n[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP\\PROGRAM]\n"
    "\"L6\"=sz:\"0\"\n"
    "\"L8\"=sz:\"0\"\n";

}  // namespace testsupport
