#pragma once
// The printers pages are laid out against and printed on, behind one abstract class: paper sizes and
// margins in millimetres and resolution in dots per inch whatever the device. TrptPrinter drives a
// printer of the system through the spooler and a printer context; TrptVirtualPrinter stands in when
// the system has none, so that reports can still be laid out and previewed.

#include "platform/classes/Persistent.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/win/GlobalMemory.h"
#include "platform/wintypes/DevMode.h"
#include "platform/wintypes/GdiTypes.h"

#include <memory>
#include <string>

namespace rtl {
class TStrings;
}

namespace report {

class TrptCustomPrinter;

// Point sizes print at their true size: before every change of the drawing state the font takes the
// printer's vertical resolution.
class TrptPrinterCanvas : public gui::TCanvas {
public:
    explicit TrptPrinterCanvas(TrptCustomPrinter& printer) : printer_(printer) {}
    // Gives the font the printer's resolution again, keeping its point size.
    void UpdateFont();

protected:
    void Changing() override;

private:
    TrptCustomPrinter& printer_;
};

class TrptCustomPrinter : public classes::TObject {
public:
    // The lists start with the default paper source (code 7) and the custom paper (code 256).
    TrptCustomPrinter(std::string name, std::string port);
    ~TrptCustomPrinter() override;

    // Paper source chosen in the driver's properties dialog; -1 when the page's own is used.
    std::int32_t Bin = -1;
    win::POINT DPI{0, 0};
    bool DefaultOrientation = false;  // landscape
    std::int32_t DefaultPaper = 0;
    double DefaultPaperWidth = 0;
    double DefaultPaperHeight = 0;
    // The output file of the next job; empty prints to the device. A job ends it.
    std::string FileName;
    bool Initialized = false;
    std::int32_t Paper = 0;
    double PaperWidth = 0;
    double PaperHeight = 0;
    double LeftMargin = 0;
    double TopMargin = 0;
    double RightMargin = 0;
    double BottomMargin = 0;
    bool Orientation = false;  // landscape
    bool Printing = false;
    std::string Title;

    const std::string& Name() const { return name_; }
    const std::string& Port() const { return port_; }
    // Names, each with its code as the object.
    rtl::TStrings* Bins() const { return bins_.get(); }
    rtl::TStrings* Papers() const { return papers_.get(); }
    TrptPrinterCanvas* Canvas() const { return canvas_.get(); }

    // Once: reads what the device offers.
    virtual void Initialize() = 0;
    // Aborts the open job, then ends it.
    virtual void AbortDocument() = 0;
    virtual void BeginDocument() = 0;
    virtual void BeginPage() = 0;
    virtual void BeginRawDocument() = 0;
    virtual void EndDocument() = 0;
    virtual void EndPage() = 0;
    virtual void EndRawDocument() = 0;
    virtual void WriteRaw(const std::string& text) = 0;
    // The paper used for layout.
    virtual void SetViewParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight) = 0;
    // The device's settings for the pages that follow; duplex is the report's mode plus one.
    virtual void SetPrintParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight,
                                    std::int32_t bin, std::int32_t duplex, std::int32_t copies) = 0;
    virtual void ShowPropertiesDialog() = 0;

    // The place of the code among the papers; -1 when absent.
    int PaperIndexByCode(std::int32_t code) const;
    // The code of the paper of that name; the custom paper's when absent.
    std::int32_t PaperCodeByName(const std::string& name) const;

private:
    std::string name_;
    std::string port_;
    std::unique_ptr<rtl::TStrings> bins_;
    std::unique_ptr<rtl::TStrings> papers_;
    std::unique_ptr<TrptPrinterCanvas> canvas_;
};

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
