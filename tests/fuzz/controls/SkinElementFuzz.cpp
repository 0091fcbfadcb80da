// Draws an element of arbitrary values into a 64 x 64 memory device context over arbitrary rectangles,
// directly and through the element cache: margins, states, image counts, stretch modes, gradients,
// borders, offsets and a texture of up to 16 x 16 pixels all come from the input.
#include "controls/skins/uxSkinsCanvas.h"
#include "controls/skins/uxSkinsCore.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/SkinsFuzz.h"
#include "tests/support/DrawingSurface.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Builds the value with the first byte highest, so 01 02 03 04 gives 0x01020304. Shifting is done
// unsigned, and the cast at the end lets the result be negative.
std::int32_t Int(fuzz::ByteReader& in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value << 8 | in.Byte();
    }
    return std::int32_t(value);
}

// Mostly small values, now and then any.
std::int32_t Small(fuzz::ByteReader& in)
{
    // The first byte picks the range: 0 to 239 takes one more byte as -128 to 127, and 240 to 255
    // takes four more for any 32-bit value.
    const std::uint8_t kind = in.Byte();
    return kind < 240 ? std::int32_t(std::int8_t(in.Byte())) : Int(in);
}

gui::TColor Colour(fuzz::ByteReader& in)
{
    // 0 to 15 gives clNone and 16 to 31 clDefault, with no further byte read. Anything higher
    // reads four more, and the mask clears the top byte to leave a plain 24-bit colour.
    const std::uint8_t kind = in.Byte();
    return kind < 16 ? gui::clNone : kind < 32 ? gui::clDefault : gui::TColor(Int(in) & 0x00FFFFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartSkinLibraries();
    fuzz::ByteReader in(data, size);
    controls::TuxSkin skin("Fuzz");
    controls::TuxSkinElement& element = *skin.AddGroup("G")->AddElement("E");
    element.SetColor(Colour(in));
    element.SetAlpha(in.Byte());
    // The count can be zero, negative or huge, as nothing is clamped here.
    element.SetImageCount(Small(in));
    element.SetTextColor(Colour(in));
    // Braces evaluate left to right, so the values are read as left, top, right, bottom. Nothing
    // orders them, so right may be less than left.
    element.ContentOffset().SetRect(win::RECT{Small(in), Small(in), Small(in), Small(in)});
    for (int side = 0; side < 4; ++side) {
        element.Borders().GetItemBySide(side).SetColor(Colour(in));
        element.Borders().GetItemBySide(side).SetThin(Small(in));
    }
    for (controls::TuxSkinImage* image : {&element.Image(), &element.Glyph()}) {
        image->SetStates(controls::TuxSkinElementStates::FromBits(std::uint16_t(in.Byte() | in.Byte() << 8)));
        // The remainder keeps the cast within the values 0 to 2.
        image->SetStretch(controls::TuxSkinStretchMode(in.Byte() % 3));
        image->SetImageLayout(controls::TuxSkinImageLayout(in.Byte() % 2));
        image->SetGradient(controls::TuxSkinGradientMode(in.Byte() % 4));
        image->SetGradientBeginColor(Colour(in));
        image->SetGradientEndColor(Colour(in));
        image->Margins().SetRect(win::RECT{Small(in), Small(in), Small(in), Small(in)});
        const int width = in.Byte() % 17;
        const int height = in.Byte() % 17;
        // A zero side leaves the texture unset and reads no pixel bytes.
        if (width > 0 && height > 0) {
            win::Image pixels(width, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // Three bytes make a pixel: one fills the alpha bits, the others bits 8 to 15
                    // and 0 to 7. Bits 16 to 23 stay zero.
                    pixels.SetPixel(x, y, std::uint32_t(in.Byte()) << 24 | std::uint32_t(in.Byte()) << 8 | in.Byte());
                }
            }
            pixels.SetHasAlpha(true);
            // Encoding the pixels here means the input varies the picture's size and content, not
            // the PNG format itself.
            const std::string png = win::WritePng(pixels);
            rtl::TMemoryStream stream;
            stream.WriteBuffer(png.data(), std::int64_t(png.size()));
            stream.SetPosition(0);
            image->Texture().LoadFromStream(stream);
            image->Changed();
        }
    }
    testsupport::Surface surface(64, 64, win::RGB(1, 2, 3));
    // One cache serves every round, so a later draw meets what an earlier one left.
    controls::TuxSkinElementCache cache;
    // A round reads at least 11 bytes: two for each of five numbers and one for the state.
    while (in.More()) {
        const win::RECT r{Small(in), Small(in), Small(in), Small(in)};
        const int imageIndex = Small(in);
        const auto state = controls::TuxSkinElementState(in.Byte() % controls::kSkinElementStateCount);
        element.DrawElement(surface.DC(), r, imageIndex, state);
        // This must come before DrawFromCache, which is given only the device context and
        // rectangle; the element, state and image index reach the cache here.
        cache.CheckCacheState(&element, r, state, imageIndex);
        cache.DrawFromCache(surface.DC(), r);
    }
    return 0;
}
