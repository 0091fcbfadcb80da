#include "platform/text/detail/FontConfig.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <iterator>

namespace win {

using namespace detail;

namespace {

constexpr std::string_view kFallbackFamily = "DejaVu Sans";

constexpr std::array<FontFamily, 10> kFamilies = {{
    {"Liberation Sans", "Liberation Sans"},
    {"Liberation Serif", "Liberation Serif"},
    {"Liberation Mono", "Liberation Mono"},
    {"DejaVu Sans", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Verdana", "Liberation Sans"},
}};
constexpr int kSetFamilies = 4;

// The files of each family of the set, in the order regular, bold, italic, bold italic.
constexpr std::array<std::array<std::string_view, 4>, kSetFamilies> kFileNames = {{
    {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
     "LiberationSans-BoldItalic.ttf"},
    {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
     "LiberationSerif-BoldItalic.ttf"},
    {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
     "LiberationMono-BoldItalic.ttf"},
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
}};

int StyleIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

std::filesystem::path FindFile(const std::vector<std::filesystem::path>& folders, std::string_view name)
{
    for (const auto& folder : folders) {
        std::error_code error;
        const auto path = folder / name;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return {};
}

// The names and style a font file gives itself; an empty path when it is no font FreeType reads. Only
// the file's header and name table are read: a file is checked at every start, and a font library
// that also read every glyph's coverage would spend a good part of the start on it.
FontFile ReadNames(FT_Library library, const std::filesystem::path& path)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return {};
    FontFile file{path.string(), face->family_name ? face->family_name : "", face->style_name ? face->style_name : "",
                  (face->style_flags & FT_STYLE_FLAG_BOLD) != 0, (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
    FT_Done_Face(face);
    return file;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string FolderList(const std::vector<std::filesystem::path>& folders)
{
    std::vector<std::string> names;
    for (const auto& folder : folders)
        names.push_back(folder.string());
    return JoinNames(names);
}

}  // namespace

std::vector<std::filesystem::path> FontConfig::DefaultFolders()
{
    return {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
            "/usr/share/fonts/truetype/dejavu"};
}

FontConfig::FontConfig(const std::vector<std::filesystem::path>& folders)
{
    // Each file of the set is found by its name in the folders only: the user's and the system's font
    // settings and font folders never enter, and a file counts when it names itself the family and
    // style it stands for.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw rtl::EOutOfResources("The font engine cannot start");
    std::vector<std::string> missing;
    for (int family = 0; family < kSetFamilies; ++family) {
        for (int style = 0; style < 4; ++style) {
            const bool bold = style & 1;
            const bool italic = style & 2;
            const std::string_view name = kFileNames[std::size_t(family)][std::size_t(style)];
            const auto path = FindFile(folders, name);
            FontFile file = path.empty() ? FontFile{} : ReadNames(library, path);
            if (file.path.empty()) {
                missing.emplace_back(name);
            } else if (file.family != kFamilies[std::size_t(family)].family || file.bold != bold || file.italic != italic) {
                missing.push_back(file.path);
            }
            files_.push_back(std::move(file));
        }
    }
    FT_Done_FreeType(library);
    if (!missing.empty())
        throw rtl::EFOpenError("The program's fonts are not installed: " + JoinNames(missing) + " (looked in " +
                               FolderList(folders) + ")");
    data_.resize(files_.size());
}

std::string_view FontConfig::Family(std::string_view faceName)
{
    for (const auto& entry : kFamilies)
        if (rtl::SameText(entry.name, faceName))
            return entry.family;
    return kFallbackFamily;
}

std::string_view FontConfig::FaceName(std::string_view faceName)
{
    for (const auto& entry : kFamilies)
        if (rtl::SameText(entry.name, faceName))
            return entry.name;
    return kFallbackFamily;
}

std::span<const FontFamily> FontConfig::Families() { return kFamilies; }

const FontFile& FontConfig::Match(std::string_view faceName, bool bold, bool italic) const
{
    const auto family = Family(faceName);
    const auto found = std::find_if(kFamilies.begin(), kFamilies.begin() + kSetFamilies,
                                    [&](const FontFamily& entry) { return entry.family == family; });
    return files_[std::size_t(std::distance(kFamilies.begin(), found) * 4 + StyleIndex(bold, italic))];
}

std::shared_ptr<const FontFileBytes> FontConfig::FileData(const FontFile& file) const
{
    std::size_t index = 0;
    while (index < files_.size() && &files_[index] != &file)
        ++index;
    if (index == files_.size())
        throw rtl::EInvalidArgument("The font file " + file.path + " is not one of the program's fonts");
    std::lock_guard lock(dataLock_);
    if (!data_[index])
        data_[index] = std::make_shared<const FontFileBytes>(FontFileBytes::Read(file.path));
    return data_[index];
}

}  // namespace win
