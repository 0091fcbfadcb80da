/*
 * Tests how FontConfig turns a face name and style into one of the project's font files. One table
 * of expected results is checked twice, in the normal environment and in one where the user's
 * settings redirect Arial, to show that such settings have no influence. Other tests build
 * temporary folders with absent or damaged fonts and look at the error text, and check how file
 * contents and reported names are handed out. They read fonts from the system's font folders, so
 * those must be installed.
 */
#include "platform/text/detail/FontConfig.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TempFiles.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

using namespace win;
using namespace win::detail;
namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    // A file that cannot be opened yields an empty vector rather than an error.
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

fs::path MakeTempFolder(const char* name)
{
    std::string folder = rtl::PrivateTempFolder() + name + "-XXXXXX";
    // mkdtemp creates the folder and writes the chosen name over the six X in place. It therefore
    // needs the string's own writable buffer, and the same string is then the path to return.
    if (!::mkdtemp(folder.data()))
        throw std::runtime_error("no temporary folder");
    return folder;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid afterwards.
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        // A variable that was unset before is removed again, not left behind as an empty string.
        // The optional keeps these two cases apart.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Holds the pointer, not a copy, so the name must outlive the object. The string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

struct Resolution {
    const char* face;
    bool bold;
    bool italic;
    const char* file;  // expected file name
    const char* family;
};

// Names match whole and without regard to case: "arial" is found, but "Arial Black" is not taken
// for Arial. Unknown names and the empty one fall back to DejaVu Sans and still keep the bold and
// italic asked for.
const Resolution kResolutions[] = {
    {"Arial", false, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
    {"Arial", true, false, "LiberationSans-Bold.ttf", "Liberation Sans"},
    {"Arial", false, true, "LiberationSans-Italic.ttf", "Liberation Sans"},
    {"Arial", true, true, "LiberationSans-BoldItalic.ttf", "Liberation Sans"},
    {"arial", false, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
    {"MS Sans Serif", false, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
    {"Tahoma", true, false, "LiberationSans-Bold.ttf", "Liberation Sans"},
    {"Verdana", false, false, "LiberationSans-Regular.ttf", "Liberation Sans"},
    {"Times New Roman", false, false, "LiberationSerif-Regular.ttf", "Liberation Serif"},
    {"Times New Roman", true, true, "LiberationSerif-BoldItalic.ttf", "Liberation Serif"},
    {"Courier New", false, false, "LiberationMono-Regular.ttf", "Liberation Mono"},
    {"Courier New", false, true, "LiberationMono-Italic.ttf", "Liberation Mono"},
    {"Liberation Serif", true, false, "LiberationSerif-Bold.ttf", "Liberation Serif"},
    {"Wingdings", false, false, "DejaVuSans.ttf", "DejaVu Sans"},
    {"", true, true, "DejaVuSans-BoldOblique.ttf", "DejaVu Sans"},
    {"Arial Black", false, true, "DejaVuSans-Oblique.ttf", "DejaVu Sans"},
};

void ExpectResolutions(const FontConfig& config)
{
    for (const auto& c : kResolutions) {
        SCOPED_TRACE(std::string(c.face) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        const FontFile& file = config.Match(c.face, c.bold, c.italic);
        EXPECT_EQ(fs::path(file.path).filename(), c.file);
        EXPECT_EQ(file.family, c.family);
        EXPECT_EQ(file.bold, c.bold);
        EXPECT_EQ(file.italic, c.italic);
        // Family needs no loaded configuration and must give the same family as the file Match
        // found.
        EXPECT_EQ(FontConfig::Family(c.face), c.family);
    }
}

TEST(FontConfigTest, NamesResolveToTheProjectFonts)
{
    ExpectResolutions(FontConfig());
}

// A user whose own font settings put a different font under the name Arial: the system's configuration
// follows them, the program's does not.
TEST(FontConfigTest, DecoyArialOfTheUserChangesNothing)
{
    const fs::path home = MakeTempFolder("decoy");
    const fs::path fonts = home / ".fonts";
    fs::create_directories(fonts);
    // The copy has only a new file name; the family stored inside it is still DejaVu Serif. The
    // match rule written below is what makes requests for Arial end up at this file.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", fonts / "Arial.ttf");
    const fs::path conf = home / "fonts.conf";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before fontconfig reads it.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "<dir>" << fonts.string() << "</dir>\n<cachedir>" << (home / "cache").string()
                        << "</cachedir>\n"
                        << "<match target=\"pattern\"><test name=\"family\"><string>Arial</string></test>"
                        << "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>DejaVu Serif</string>"
                        << "</edit></match>\n</fontconfig>\n";
    {
        // The variables have to be set before either configuration is loaded. The inner block
        // restores them before the folder they point to is deleted.
        ScopedEnv home_("HOME", home.string());
        ScopedEnv data("XDG_DATA_HOME", home.string());
        ScopedEnv config_("XDG_CONFIG_HOME", home.string());
        ScopedEnv file("FONTCONFIG_FILE", conf.string());

        // The decoy is real: the system's configuration now draws Arial with it.
        FcConfig* system = FcInitLoadConfigAndFonts();
        ASSERT_NE(system, nullptr);
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
        // fontconfig expects both substitutions before FcFontMatch. The first one applies the rule
        // that redirects Arial.
        FcConfigSubstitute(system, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(system, pattern, &result);
        ASSERT_NE(match, nullptr);
        FcChar8* path = nullptr;
        FcPatternGetString(match, FC_FILE, 0, &path);
        // The path belongs to the match pattern, so it is compared before the pattern is
        // destroyed.
        EXPECT_EQ(fs::path(reinterpret_cast<const char*>(path)), fonts / "Arial.ttf");
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcConfigDestroy(system);

        // Built while the decoy settings are still in force; after the block the check would prove
        // nothing.
        ExpectResolutions(FontConfig());
    }
    fs::remove_all(home);
}

TEST(FontConfigTest, MissingOrBrokenFontsAreNamed)
{
    const fs::path folder = MakeTempFolder("nofonts");
    try {
        FontConfig config({folder});
        ADD_FAILURE() << "no error without fonts";
    } catch (const rtl::EFOpenError& e) {
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // message begins.
        EXPECT_EQ(e.Message().rfind("The program's fonts are not installed: LiberationSans-Regular.ttf, ", 0), 0u)
            << e.Message();
        EXPECT_NE(e.Message().find("DejaVuSans-BoldOblique.ttf"), std::string::npos);
        EXPECT_NE(e.Message().find(folder.string()), std::string::npos);
    }

    // A folder of its own ahead of the system's, with a damaged copy of one file.
    for (const auto& entry : fs::directory_iterator("/usr/share/fonts/truetype/liberation2"))
        fs::copy_file(entry.path(), folder / entry.path().filename());
    for (const auto& name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                             "DejaVuSans-BoldOblique.ttf"})
        fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu") / name, folder / name);
    fs::remove(folder / "LiberationMono-Bold.ttf");
    // A sound font file under the wrong name: it can be read, but holds Liberation Serif. The
    // earlier copy is removed first because copy_file fails when the target exists.
    fs::copy_file(folder / "LiberationSerif-Regular.ttf", folder / "LiberationMono-Bold.ttf");
    std::ofstream(folder / "LiberationSans-Italic.ttf", std::ios::trunc) << "not a font";
    try {
        // The second folder has intact copies of both files, yet the error is still expected: the
        // first folder decides, and a damaged file there is not replaced by a good one further on.
        FontConfig config({folder, "/usr/share/fonts/truetype/liberation2"});
        ADD_FAILURE() << "no error with damaged fonts";
    } catch (const rtl::EFOpenError& e) {
        EXPECT_NE(e.Message().find("LiberationSans-Italic.ttf"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("LiberationMono-Bold.ttf"), std::string::npos) << e.Message();
        EXPECT_EQ(e.Message().find("LiberationSans-Regular.ttf"), std::string::npos) << e.Message();
    }
    fs::remove_all(folder);
}

TEST(FontConfigTest, FileDataIsTheWholeFileReadOnce)
{
    const FontConfig config;
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Other"}) {
        const FontFile& file = config.Match(face, true, false);
        const auto data = config.FileData(file);
        const std::vector<std::uint8_t> bytes = ReadFile(file.path);
        EXPECT_TRUE(std::equal(data->Bytes().begin(), data->Bytes().end(), bytes.begin(), bytes.end())) << face;
        // Compares the pointers, not the bytes: a second request must return the same object.
        EXPECT_EQ(config.FileData(file), data) << face;
    }
    // A copy with the same contents as the configuration's own entry is still refused. FileData
    // goes by the object's identity, so callers must pass the reference they got from Match.
    FontFile stranger = config.Match("Arial", false, false);
    EXPECT_THROW(config.FileData(stranger), rtl::EInvalidArgument);
}

TEST(FontConfigTest, ReportedNames)
{
    const struct {
        const char* asked;
        const char* reported;
    } cases[] = {
        {"Arial", "Arial"},
        {"aRIAL", "Arial"},
        {"ms sans serif", "MS Sans Serif"},
        {"Liberation Mono", "Liberation Mono"},
        {"Symbol", "DejaVu Sans"},
        {"", "DejaVu Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontConfig::FaceName(c.asked), c.reported) << c.asked;
}

}  // namespace
