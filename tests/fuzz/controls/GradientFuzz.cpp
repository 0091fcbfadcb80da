// The gradient painted into a small memory context for any size (0 to 2000, or 32767 on a side), any
// direction and colours with any high byte: drawing is clipped, never out of bounds, and always ends.
#include "components/iGradient.h"
#include "platform/gui/graphics/Bitmap.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GuiLibraries.h"

#include <cstddef>
#include <cstdint>

namespace {

int Side(fuzz::ByteReader& in)
{
    const int value = in.Byte() | (in.Byte() << 8);
    return value == 0xFFFF ? 32767 : value % 2001;
}

std::int32_t Colour(fuzz::ByteReader& in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(in.Byte()) << (8 * i);
    return std::int32_t(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (testsupport::StartGuiLibraries(), true);
    (void)started;
    fuzz::ByteReader in(data, size);
    components::TinGradient gradient(nullptr);
    const int width = Side(in);
    const int height = Side(in);
    gradient.SetDirection(components::TinFillDirection(in.Byte() % 12));
    gradient.SetColorStart(Colour(in));
    gradient.SetColorStop(Colour(in));
    gui::TBitmap bitmap;
    bitmap.SetSize(64, 48);
    gradient.PaintGradient(bitmap.Canvas(), width, height);
    fuzz::Check(!gradient.GradientDirty());
    return 0;
}
