// desktopicon: draws the program's 48 x 48 desktop icon, the emblem on a transparent ground.
//
//   desktopicon app/desktop/rivuve.png            writes the icon
//   desktopicon --verify app/desktop/rivuve.png   exit code 1 unless the file shows what the emblem gives
//
// The emblem is drawn twice, on white and on black: where the two drawings agree the emblem covers the
// ground, where they differ the ground shows through, and by how much tells the coverage. Run it again
// when the emblem changes.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/Exceptions.h"
#include "shell/windows/Emblem.h"
#include "tools/common/ProgramLibraries.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kSide = 48;

std::unique_ptr<gui::TBitmap> EmblemOn(gui::TColor ground)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(gui::pf24bit);
    bitmap->SetSize(kSide, kSide);
    gui::TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(ground);
    canvas.FillRect(win::RECT{0, 0, kSide, kSide});
    shell::DrawEmblem(canvas, win::RECT{0, 0, kSide, kSide});
    return bitmap;
}

win::Image Icon()
{
    const auto onWhite = EmblemOn(gui::clWhite);
    const auto onBlack = EmblemOn(gui::clBlack);
    win::Image icon(kSide, kSide);
    icon.SetHasAlpha(true);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const gui::TColor white = onWhite->Canvas()->Pixels(x, y);
            const gui::TColor black = onBlack->Canvas()->Pixels(x, y);
            // A channel drawn with coverage a over white reads c*a + 255*(1-a), over black c*a.
            int alpha = 255;
            for (int shift : {0, 8, 16})
                alpha = std::min(alpha, 255 - (int(white >> shift & 0xFF) - int(black >> shift & 0xFF)));
            alpha = std::clamp(alpha, 0, 255);
            std::uint32_t argb = std::uint32_t(alpha) << 24;
            if (alpha > 0) {
                const auto straight = [&](int shift) {
                    return std::uint32_t(std::min(255, int(black >> shift & 0xFF) * 255 / alpha));
                };
                // TColor holds blue in its high byte, the image red.
                argb |= straight(0) << 16 | straight(8) << 8 | straight(16);
            }
            icon.SetPixel(x, y, argb);
        }
    }
    return icon;
}

std::string ReadFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SamePixels(const win::Image& a, const win::Image& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool verify = argc == 3 && std::strcmp(argv[1], "--verify") == 0;
    if (argc != 2 && !verify) {
        std::fprintf(stderr, "usage: desktopicon [--verify] <app/desktop/rivuve.png>\n");
        return 2;
    }
    const char* file = argv[argc - 1];
    try {
        tools::ProgramLibraries libraries(tools::ProgramLibraries::Reach::Windows);
        const win::Image icon = Icon();
        if (verify) {
            if (!SamePixels(win::ReadPng(ReadFile(file)), icon)) {
                std::fprintf(stderr, "desktopicon: %s is not the emblem's icon; run desktopicon %s\n", file, file);
                return 1;
            }
            return 0;
        }
        const std::string png = win::WritePng(icon);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(png.data(), std::streamsize(png.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "desktopicon: cannot write %s\n", file);
            return 1;
        }
    } catch (const rtl::Exception& e) {
        std::fprintf(stderr, "desktopicon: %s: %s\n", file, e.what());
        return 1;
    }
    return 0;
}
