// skingen: draws the program's skins from the element table and the colour schemes and writes each as
// the stored skin stream the program reads from its "UXSKINS" resources.
//
//   skingen <skingen folder> <output folder>            writes <UPPER NAME>.skin for the 21 skins
//   skingen --verify <skingen folder> <skins folder>     exit 1 naming the first skin that differs
//   skingen --mini <file>                                a skin of one group and two elements
//
// The same input always gives the same bytes.

#include "controls/graphics/uxGdiPlus.h"
#include "controls/graphics/uxPNGImage.h"
#include "controls/skins/uxSkinsBuiltIn.h"
#include "controls/skins/uxSkinsCore.h"
#include "platform/DrawingLibraries.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Rtl.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Win.h"
#include "tools/skingen/SkinBuilder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Only what drawing and writing skins needs: GDI+, the PNG picture and the skin classes.
class Libraries {
public:
    Libraries()
    {
        rtl::initialize();
        classes::initialize();
        win::StartDrawingLibraries();
        win::initialize();
        controls::detail::EnlistGdiPlusUnit();
        controls::detail::EnlistPngImageUnit();
        controls::detail::EnlistSkinsCoreUnit();
    }
    ~Libraries()
    {
        controls::uxUnitsLoader().FinishUnits();
        controls::detail::EndGdiPlusUnit();
        win::finalize();
        win::EndDrawingLibraries();
        classes::finalize();
    }
};

std::string Written(controls::TuxSkin& skin)
{
    rtl::TMemoryStream stream;
    skin.WriteSkinStream(stream);
    return std::string(stream.Memory(), std::size_t(stream.Size()));
}

std::string FileBytes(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

int Run(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--mini" && argc == 3) {
        Libraries libraries;
        rtl::WriteFileAtomically(argv[2], Written(*skingen::BuildMiniSkin()));
        return 0;
    }
    const bool verify = mode == "--verify";
    if ((verify && argc != 4) || (!verify && argc != 3)) {
        std::fprintf(stderr, "usage: skingen <skingen folder> <output folder>\n"
                             "       skingen --verify <skingen folder> <skins folder>\n"
                             "       skingen --mini <file>\n");
        return 2;
    }
    const std::string source = argv[verify ? 2 : 1];
    const std::string output = argv[verify ? 3 : 2];
    Libraries libraries;
    const skingen::ElementTable table = skingen::ReadElementTable(source + "/elements.txt");
    for (const controls::TuxBuiltInSkin& entry : controls::uxBuiltInSkins()) {
        const skingen::Scheme scheme = skingen::ReadScheme(source + "/schemes/" + entry.registryName + ".txt");
        const auto skin = skingen::BuildSkin(entry.skinName, table, scheme, source + "/art/" + entry.registryName);
        const std::string bytes = Written(*skin);
        const std::string file = output + "/" + rtl::UpperCase(entry.skinName) + ".skin";
        if (verify) {
            if (FileBytes(file) != bytes) {
                std::fprintf(stderr, "skingen: %s differs from what the table and scheme give\n", file.c_str());
                return 1;
            }
        } else {
            rtl::WriteFileAtomically(file, bytes);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skingen: %s\n", error.what());
        return 1;
    }
}
