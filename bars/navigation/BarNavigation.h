#pragma once
// Start-up and shut-down of the bar accessibility helpers: initialize() gives each kind of bar element the
// helper class it makes its helper from, which keyboard navigation and key tips walk; finalize() has
// nothing to free. Runs after the bars library's start-up and before its shut-down.

namespace bars::navigation {

void initialize();
void finalize();

}  // namespace bars::navigation
