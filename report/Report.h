#pragma once
// Start-up and shut-down of the report library.

namespace report {

// Starts the report model, the engine, the prepared pages and the preview (script::initialize() comes
// first; each part's header says what it starts), then adds the report classes module to the scripts
// made afterwards. finalize() ends them in the reverse order.
void initialize();
void finalize();

}  // namespace report
