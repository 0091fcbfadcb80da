#pragma once
// Start-up and shut-down of the prepared pages: reports get the library's store of prepared pages.

namespace report::pages {

void initialize();
void finalize();

}  // namespace report::pages
