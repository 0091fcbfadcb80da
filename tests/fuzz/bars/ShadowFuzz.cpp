// Bar shadows for random control and opener rectangles (touching, overlapping, apart, empty, turned
// inside out), with and without their windows shown: at most five parts, none of them empty, and a
// part carries an alpha ramp exactly when it is large enough for its corner fades, never above the
// ramp's start.
#include "bars/controls/uxBarShadow.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>

namespace {

using Program = fuzz::BarProgram<barstest::RecordingPainter>;

// Mostly near the control, so that openers touch it as menus' openers do.
int Coordinate(fuzz::ByteReader& in)
{
    const int offset = int(in.Byte()) - 128;
    return 100 + offset * (in.Byte() % 4 + 1);
}

win::RECT Rect(fuzz::ByteReader& in)
{
    const int left = Coordinate(in);
    const int top = Coordinate(in);
    return {left, top, left + int(in.Byte()) - 16, top + int(in.Byte()) - 16};
}

void CheckParts(const bars::TuxBarShadow& shadow)
{
    const int size = shadow.ReadShadowSize();
    for (int i = 0; i < bars::TuxBarShadow::MaxParts; ++i) {
        bars::TuxBarShadowPart* part = shadow.Part(i);
        if (!part) {
            continue;
        }
        const int width = part->Width();
        const int height = part->Height();
        fuzz::Check(width > 0 && height > 0);
        const bool fits = part->Corners() == 0 || (width >= size && height >= size);
        fuzz::Check((part->Image() != nullptr) == fits);
        if (!part->Image()) {
            continue;
        }
        for (int y = 0; y < height; y += 1 + height / 8) {
            const auto* row = static_cast<const std::uint32_t*>(part->Image()->ScanLine(y));
            for (int x = 0; x < width; x += 1 + width / 8) {
                fuzz::Check((row[x] & 0x00FFFFFFu) == 0 && (row[x] >> 24) <= 4u * 15u);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::TheBarProgram<barstest::RecordingPainter>(100);
    fuzz::ByteReader in(data, size);
    bars::TuxBarShadow shadow(program.form);
    for (int steps = 0; steps < 16 && in.More(); ++steps) {
        const std::uint8_t action = in.Byte();
        if (action % 4 == 3) {
            shadow.SetVisible(!shadow.Visible());
            continue;
        }
        const win::RECT control = Rect(in);
        win::RECT opener = action % 4 == 0 ? win::RECT{} : Rect(in);
        // Openers that share an edge with the control, as the bar controls pass them.
        switch (action % 8) {
        case 1:
            opener.bottom = control.top;
            break;
        case 2:
            opener.left = control.right;
            break;
        case 5:
            opener.top = control.bottom;
            break;
        default:
            break;
        }
        shadow.SetBounds(opener, control);
        CheckParts(shadow);
    }
    program.driver->Pump();
    return 0;
}
