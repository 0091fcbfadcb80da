// Speed of the skins beside references measured in the same run (bench/Timing.h): drawing the "Bar"
// element of the skin Black over a 300 x 26 toolbar, directly and from the element cache, beside the
// two-colour gradient fill of the same rectangle; and starting the program's twenty-one skins (reading,
// decoding and binding) beside decoding their textures alone.

#include "bench/Timing.h"
#include "controls/Controls.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/skins/uxSkinsBuiltIn.h"
#include "controls/skins/uxSkinsCanvas.h"
#include "platform/classes/Resources.h"
#include "platform/imaging/PngCodec.h"
#include "tests/support/DrawingSurface.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace controls;

// The PNG textures inside a stored skin, found by their signature and IEND chunk.
std::vector<std::string_view> Textures(std::string_view skin)
{
    static const std::string signature("\x89PNG\r\n\x1A\n", 8);
    std::vector<std::string_view> textures;
    // After each hit the search goes on one byte past the signature's start, so a signature with
    // no IEND behind it is passed over and adds nothing.
    for (std::size_t at = skin.find(signature); at != std::string_view::npos; at = skin.find(signature, at + 1)) {
        const std::size_t end = skin.find("IEND", at);
        if (end != std::string_view::npos) {
            // The 8 covers the four letters of IEND and the four CRC bytes that close the chunk: a
            // signature at 100 and IEND at 500 give 408 bytes, 100 to 507. The views point into
            // the skin's own bytes, so those must outlive the result.
            textures.push_back(skin.substr(at, end + 8 - at));
        }
    }
    return textures;
}

}  // namespace

int main()
{
    testsupport::StartGuiLibraries();
    // The resources come up before the controls, whose start reads the skins, and go down after
    // them at the end.
    resources::initialize();
    controls::initialize();
    {
        // The painter, the element and its image are borrowed from the registered skin. They stay
        // inside this block, which ends before the second comparison starts finalizing the
        // controls.
        TclCustomLookAndFeelPainterClass painter = nullptr;
        clGetStylePainterRegistry()->PainterOfName("Black", painter);
        TuxSkinElement* bar = static_cast<const TuxSkinLookAndFeelPainter*>(painter)->SkinInfo()->BarsBar;
        const TuxSkinImage& image = bar->Image();
        testsupport::Surface surface(320, 40, win::RGB(255, 255, 255));
        // This leaves 10 pixels free at the sides and 7 above and below in the 320 x 40 surface,
        // so the one-pixel move further down still fits.
        const win::RECT rect{10, 7, 310, 33};
        TuxSkinElementCache cache;
        int shift = 0;
        std::printf("skin_bench: the Bar element of Black over %d x %d\n", rect.right - rect.left, rect.bottom - rect.top);
        bench::Print("DrawElement, direct", "uxFillRectGradient",
                     bench::Compare([&] { bar->DrawElement(surface.DC(), rect); },
                                    [&] { uxFillRectGradient(surface.DC(), rect, image.GradientBeginColor(), image.GradientEndColor(), false); }));
        bench::Print("DrawElement, cached (moved each time)", "uxFillRectGradient",
                     bench::Compare(
                         [&] {
                             // The left edge alternates between 10 and 11 while the size stays 300
                             // x 26, so successive calls differ in position only.
                             const win::RECT at{rect.left + shift % 2, rect.top, rect.right + shift % 2, rect.bottom};
                             ++shift;
                             cache.CheckCacheState(bar, at, esNormal, 0);
                             cache.DrawFromCache(surface.DC(), at);
                         },
                         [&] { uxFillRectGradient(surface.DC(), rect, image.GradientBeginColor(), image.GradientEndColor(), false); }));
    }
    std::vector<std::string_view> textures;
    for (const TuxBuiltInSkin& skin : uxBuiltInSkins()) {
        const std::optional<std::string_view> data = classes::FindResource(skin.skinName, "UXSKINS");
        for (std::string_view texture : Textures(*data)) {
            // Only views are gathered here. The resources stay initialized until both comparisons
            // are done.
            textures.push_back(texture);
        }
    }
    std::printf("skin_bench: the 21 skins, %zu textures\n", textures.size());
    bench::Print("start of the 21 skins (read and bind)", "decoding their textures alone",
                 bench::Compare(
                     [&] {
                         // The controls are already up when a run begins, so it takes them down
                         // first. It leaves them up again, as the next run and the final shutdown
                         // expect.
                         controls::finalize();
                         controls::initialize();
                     },
                     [&] {
                         for (std::string_view texture : textures) {
                             // Handing on the width gives the decoded picture a use, so the
                             // decoding is not work without a result.
                             bench::Keep(win::ReadPng(texture).Width());
                         }
                     },
                     bench::Rounds{5, 0.5}));
    controls::finalize();
    resources::finalize();
    testsupport::EndGuiLibraries();
    return 0;
}
