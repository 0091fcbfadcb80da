#pragma once
// The printers pages are laid out against and printed on, behind one abstract class: paper sizes and
// margins in millimetres and resolution in dots per inch whatever the device. TrptPrinter drives a
// printer of the system through the spooler and a printer context; TrptVirtualPrinter stands in when
// the system has none, so that reports can still be laid out and previewed.

#include "platform/classes/Persistent.h"
#include "platform/wintypes/GdiTypes.h"
#include "report/model/printers/rptPrinterCanvas.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rtl {
class TStrings;
}

namespace report {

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

protected:
    // The paper and bin lists hold each entry's code as its object.
    static void* CodeObject(std::int32_t code);
    static std::int32_t ObjectCode(void* object);

private:
    std::string name_;
    std::string port_;
    std::unique_ptr<rtl::TStrings> bins_;
    std::unique_ptr<rtl::TStrings> papers_;
    std::unique_ptr<TrptPrinterCanvas> canvas_;
};

}  // namespace report
