#pragma once
// The printer that stands in when the system has none, so that reports can still be laid out and
// previewed.

#include "report/model/printers/rptCustomPrinter.h"

#include <cstdint>
#include <string>

namespace report {

class TrptVirtualPrinter : public TrptCustomPrinter {
public:
    using TrptCustomPrinter::TrptCustomPrinter;

    // 600 dpi, A4 portrait, every paper of the table.
    void Initialize() override;
    void AbortDocument() override {}
    void BeginDocument() override {}
    void BeginPage() override {}
    void BeginRawDocument() override {}
    void EndDocument() override {}
    void EndPage() override {}
    void EndRawDocument() override {}
    void WriteRaw(const std::string&) override {}
    // A paper of the table in its orientation, anything else as custom; margins of 5 mm.
    void SetViewParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight) override;
    void SetPrintParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight,
                            std::int32_t bin, std::int32_t duplex, std::int32_t copies) override;
    void ShowPropertiesDialog() override {}
};

}  // namespace report
