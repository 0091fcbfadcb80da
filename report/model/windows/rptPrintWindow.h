#pragma once
// The print dialog as printing sees it; the preview part builds it.

#include <cstdint>

namespace report {

class TrptReport;

// Asks how to print a report.
class TrptPrintWindow {
public:
    virtual ~TrptPrintWindow() = default;
    // Shows the window modally for the report: true when it closed with OK, the report's print options
    // then holding the choices and duplexMode the duplex chosen (0 default, 1 vertical, 2 horizontal, 3
    // simplex).
    virtual bool Execute(TrptReport& report, std::int32_t& duplexMode) = 0;
};

}  // namespace report
