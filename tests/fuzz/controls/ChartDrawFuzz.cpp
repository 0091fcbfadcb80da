// Makes arbitrary bytes into a chart: its size, its parts' settings, its view (flat, or in depth 1..100 %
// orthogonal or turned at any rotation and elevation in range), up to four series of any kind and
// their points (any doubles, NaN and infinities among them). The chart is drawn into a 64 × 48 bitmap and
// recorded into an enhanced metafile; neither may crash, overflow or draw outside the bitmap's memory.
#include "platform/chart/BarSeries.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartLibrary.h"
#include "platform/chart/CustomSeries.h"
#include "platform/chart/FastLineSeries.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Metafile.h"
#include "tests/support/GuiLibraries.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Turns one input into one chart by reading bytes in a fixed order, so the position of a byte
// decides which setting it drives. Bytes hands them out and yields zeros once the input is used
// up, so a short input still configures a whole chart. The entry point sets up the chart, attaches
// series built by MakeSeries, adds their points and draws twice. It compares no result: an input
// passes by reaching the end.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Left() const { return at_ < size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Word() { return Byte() | Byte() << 8; }
    double Double()
    {
        // Built by shifts, first byte lowest, so the value doesn't depend on the host's byte
        // order: 00 00 00 00 00 00 F0 3F gives 1.0.
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits |= std::uint64_t(Byte()) << (8 * i);
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

chart::TChartSeries* MakeSeries(int kind, classes::TComponent* owner)
{
    // The remainder accepts any byte: 255 % 6 is 3, an area series.
    switch (kind % 6) {
    case 0: return new chart::TBarSeries(owner);
    case 1: return new chart::THorizBarSeries(owner);
    case 2: return new chart::TLineSeries(owner);
    case 3: return new chart::TAreaSeries(owner);
    case 4: return new chart::TPointSeries(owner);
    default: return new chart::TFastLineSeries(owner);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The comma expression runs the start-up calls on the first input only; later inputs in the
    // same process reuse the libraries.
    static const bool started = (testsupport::StartGuiLibraries(), chart::initialize(), true);
    (void)started;
    Bytes in(data, size);
    classes::TComponent owner(nullptr);
    auto* c = new chart::TChart(&owner);
    c->SetBounds(0, 0, in.Word() % 32768, in.Word() % 32768);
    // One byte, several settings: 0x50 shows the legend (16) and hides the left axis (64), with
    // both bevels 0.
    const int flags = in.Byte();
    c->SetBevelOuter(chart::TPanelBevel(flags & 3));
    c->SetBevelInner(chart::TPanelBevel(flags >> 2 & 3));
    // Ranges from -100 to 155, so negative widths are tried too.
    c->SetBevelWidth(in.Byte() - 100);
    c->Legend()->SetVisible(flags & 16);
    c->Legend()->DividingLines()->SetVisible(flags & 32);
    c->LeftAxis()->SetVisible(!(flags & 64));
    c->BottomAxis()->SetVisible(!(flags & 128));
    for (int i = in.Byte() % 4; i > 0; --i) {
        c->Title()->Text()->Add(std::string(in.Byte() % 40, 'W'));
    }
    if (in.Byte() & 1) {
        c->LeftAxis()->Title()->SetCaption("Operating cost $");
        c->BottomAxis()->Title()->SetCaption("Percentage Flow (%)");
    }
    c->BackWall()->Brush()->SetStyle(gui::TBrushStyle(in.Byte() % 8));
    const int view = in.Byte();
    c->SetView3D(view & 1);
    c->View3DOptions()->SetOrthogonal(view & 2);
    c->LeftWall()->SetVisible(!(view & 4));
    c->BottomWall()->Brush()->SetStyle(gui::TBrushStyle(view >> 3 & 7));
    c->SetChart3DPercent(in.Byte() % 100 + 1);
    // The remainder is 0 to 90, which keeps the angle within 270 to 360.
    c->View3DOptions()->SetRotation(270 + in.Byte() % 91);
    c->View3DOptions()->SetElevation(270 + in.Byte() % 91);
    for (int s = in.Byte() % 5; s > 0 && in.Left(); --s) {
        chart::TChartSeries* series = MakeSeries(in.Byte(), &owner);
        series->SetParentChart(c);
        const int settings = in.Byte();
        series->SetActive(settings & 1);
        series->SetShowInLegend(settings & 2);
        series->Marks()->SetVisible(settings & 4);
        // The upper five bits give a title of 0 to 31 spaces.
        series->SetTitle(std::string(settings >> 3, ' '));
        if (auto* bars = dynamic_cast<chart::TCustomBarSeries*>(series)) {
            bars->SetBarWidthPercent(in.Byte() - 20);
            bars->BarBrush()->SetStyle(gui::TBrushStyle(in.Byte() % 8));
            bars->BarPen()->SetWidth(in.Byte() - 100);
        } else if (auto* custom = dynamic_cast<chart::TCustomSeries*>(series)) {
            custom->Pointer()->SetVisible(in.Byte() & 1);
            custom->Pointer()->SetHorizSize(in.Byte() - 100);
            custom->Pointer()->SetVertSize(in.Byte() - 100);
            custom->Pointer()->Brush()->SetStyle(gui::TBrushStyle(in.Byte() % 8));
            custom->LinePen()->SetWidth(in.Byte() - 100);
        }
        // Input is checked before each point, not within it, so the last point may be completed
        // with zero bytes.
        for (int p = in.Byte(); p > 0 && in.Left(); --p) {
            // Read into a variable first because C++ leaves the order of argument evaluation open;
            // two reads inside the call could swap x and y.
            const double x = in.Double();
            series->AddXY(x, in.Double());
        }
    }
    gui::TBitmap picture;
    picture.SetSize(64, 48);
    // The rectangle is the chart's own size, up to 32767 a side, so drawing can run far past the
    // 64 × 48 bitmap.
    c->Draw(*picture.Canvas(), {0, 0, c->Width(), c->Height()});
    gui::TMetafile metafile;
    metafile.SetWidth(64);
    metafile.SetHeight(48);
    {
        // The inner scope destroys the canvas while the metafile it points to still exists.
        gui::TMetafileCanvas canvas(&metafile, nullptr);
        c->Draw(canvas, {0, 0, 64, 48});
    }
    return 0;
}
