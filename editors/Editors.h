#pragma once
// Start-up and shut-down of the editors library: initialize() registers the value types, makes the shared brush cache, starts the hint unit (its controller list
// and hinted-control tracker) and registers the hint style controller, the style and the style repository
// for stored windows, binds desktop composition and installs the popups' thread hooks; finalize()
// ends them in reverse and never throws, dropping the shared format controller and the smart-date
// words, which are made on first use, and the value-type registry last. Runs after the control foundation's start-up and before its
// shut-down.

namespace editors {

void initialize();
void finalize();

}  // namespace editors
