// Feeds arbitrary bytes to the skin reader. A failure is one of the library's exceptions; a skin read
// whole is written and read again, and every element of the copy equals its original.
#include "controls/skins/uxSkinsCore.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/SkinsFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartSkinLibraries();
    rtl::TMemoryStream stream;
    stream.WriteBuffer(data, std::int64_t(size));
    stream.SetPosition(0);
    controls::TuxSkin skin("Fuzz");
    try {
        skin.ReadSkinStream(stream);
    } catch (const rtl::Exception&) {
        return 0;
    }
    rtl::TMemoryStream written;
    skin.WriteSkinStream(written);
    written.SetPosition(0);
    controls::TuxSkin copy("Copy");
    copy.ReadSkinStream(written);
    fuzz::Check(copy.Name() == skin.Name() && copy.GroupCount() == skin.GroupCount() && copy.ColorCount() == skin.ColorCount());
    for (int g = 0; g < skin.GroupCount(); ++g) {
        fuzz::Check(copy.Group(g)->ElementCount() == skin.Group(g)->ElementCount());
        for (int e = 0; e < skin.Group(g)->ElementCount(); ++e) {
            fuzz::Check(copy.Group(g)->Element(e)->IsEqual(skin.Group(g)->Element(e)));
        }
    }
    return 0;
}
