#pragma once
// Start-up and shut-down of the engine: reports get the library's engine and script binding, whose
// vocabulary joins the script library's modules (so script::initialize() comes first).

namespace report::engine {

void initialize();
void finalize();

}  // namespace report::engine
