#pragma once
// Start-up and shut-down of the bars library: initialize() starts the bar unit (its process-wide state,
// the disabled pattern brush, the system's version flags) and stops the menu sound once so the sound
// service is ready before the first menu opens; finalize() ends it in reverse and never throws. Runs after
// the editors library's start-up and before its shut-down.

namespace bars {

void initialize();
void finalize();

}  // namespace bars
