#pragma once
// The canvas a printer draws on.

#include "platform/gui/graphics/Canvas.h"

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

}  // namespace report
