#pragma once
// The process-wide list of printers with the current one, and the sizes of the standard papers.

#include "report/model/printers/rptCustomPrinter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace report {

// A standard paper's width and height in millimetres (win::StandardPapers); false for a code of none, the
// custom paper (256) among them.
bool LookUpPaperSize(std::int32_t code, double& width, double& height);

class TrptPrinters : public classes::TObject {
public:
    // Lists the printers and selects the default one; with none, a virtual printer stands in.
    TrptPrinters();
    ~TrptPrinters() override;

    bool PrintersPresent() const { return printersPresent_; }
    // The printers' names in list order; empty with the virtual printer only.
    rtl::TStrings* PrinterNames() const { return names_.get(); }
    std::int32_t PrinterIndex() const { return printerIndex_; }
    // -1 selects the default printer; a selected printer is initialised on first selection.
    void SetPrinterIndex(std::int32_t index);
    TrptCustomPrinter* CurrentPrinter() const { return PrinterAt(printerIndex_); }
    // Null for an index outside the list.
    TrptCustomPrinter* PrinterAt(int index) const;
    // Without regard to case; -1 when absent.
    int IndexOfPrinter(const std::string& name) const;
    // The name the user's profile gives the default printer (the text before its first comma).
    std::string GetDefaultPrinter() const;
    void FillPrinters();
    void ClearPrinters();

private:
    bool printersPresent_ = false;
    std::unique_ptr<rtl::TStrings> names_;
    std::int32_t printerIndex_ = -1;
    std::vector<std::unique_ptr<TrptCustomPrinter>> printers_;
};

// Made on first use, freed when the library shuts down.
TrptPrinters& PrinterItems();

}  // namespace report
