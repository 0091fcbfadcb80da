#pragma once
// A printer of the system, driven through the spooler and a printer context.

#include "platform/win/GlobalMemory.h"
#include "platform/wintypes/DevMode.h"
#include "platform/wintypes/GdiTypes.h"
#include "report/model/printers/rptCustomPrinter.h"

#include <cstddef>
#include <string>

namespace rtl {
class TStrings;
}

namespace report {

class TrptPrinter : public TrptCustomPrinter {
public:
    TrptPrinter(std::string name, std::string port);
    ~TrptPrinter() override;

    win::HGLOBAL DeviceModeHandle() const { return deviceModeHandle_; }
    // A device context while printing, else an information context.
    win::HDC DeviceContext() const { return dc_; }
    win::DEVMODEA* DeviceMode() const { return deviceMode_; }

    // Stops short, leaving the printer uninitialised, when the device gives no device mode.
    void Initialize() override;
    // The end of the job then ignores errors: the job is dropped anyway.
    void AbortDocument() override;
    // Each of these raises gui::EPrinter with the printing system's words when the device refuses:
    // the end of a document is where the job goes out, so a failure there is a failed print.
    void BeginDocument() override;
    void BeginPage() override;
    void EndDocument() override;
    void EndPage() override;
    void BeginRawDocument() override;
    void EndRawDocument() override;
    void WriteRaw(const std::string& text) override;
    void SetViewParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight) override;
    // A paper the printer does not list is sent as a size of its own (paper 256).
    void SetPrintParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight,
                            std::int32_t bin, std::int32_t duplex, std::int32_t copies) override;
    void ShowPropertiesDialog() override;

private:
    void CreateContext();
    void RecreateContext();
    void DeleteContext();
    // Resolution, paper size and margins from the context, in whole millimetres.
    void UpdateMetrics();
    void ReadCapabilities(win::WORD codes, win::WORD names, std::size_t nameLength, win::WORD skipped,
                          rtl::TStrings& list);
    void EndJob(bool raiseErrors);

    win::HANDLE handle_ = nullptr;
    win::HGLOBAL deviceModeHandle_ = nullptr;
    win::DEVMODEA* deviceMode_ = nullptr;
    win::HDC dc_ = nullptr;
    std::string driverName_;
};

}  // namespace report
