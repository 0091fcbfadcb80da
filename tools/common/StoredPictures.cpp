/*
 * Turns pictures into the text lines a form file stores them as, and splices such lines into a
 * form. Each line maker hands DataLines a component that holds the picture; DataLines streams it,
 * converts the stream to text and cuts out one property, so the format is the component writer's
 * own. StoreProperty works on the form as a vector of lines, finding components and values by
 * name, indentation and closing brace, and the file functions load and save that vector.
 */
#include "tools/common/StoredPictures.h"

#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tools {
namespace {

// The last line of a binary value ends with its closing brace.
bool EndsData(const std::string& line)
{
    return !line.empty() && line.back() == '}';
}

// "Name" of a property's line "  Name = value".
std::string PropertyName(const std::string& line)
{
    const std::size_t start = line.find_first_not_of(' ');
    const std::size_t equals = line.find(" = ");
    if (start == std::string::npos || equals == std::string::npos)
        return std::string();
    return line.substr(start, equals - start);
}

}  // namespace

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final line end makes no extra empty line: "a\nb\n" gives two lines, which WriteFormLines
    // joins to the same text again.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

namespace {

// The lines of holder's binary property as a window's text writes it, renamed to stored and indented for
// a component placed directly on a window.
std::vector<std::string> DataLines(classes::TComponent& holder, const std::string& property, const std::string& stored)
{
    holder.SetName("Holder");
    rtl::TMemoryStream stream;
    classes::TWriter writer(stream);
    // Written as the root, the holder stands at column 0 and its properties two spaces in, which
    // is the form that first matches below.
    writer.WriteRootComponent(&holder);
    std::string binary(std::size_t(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.ReadBuffer(binary.data(), std::int64_t(binary.size()));
    const std::vector<std::string> text = Lines(classes::ObjectBinaryToText(binary));
    const std::string first = "  " + property + " = {";
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : text) {
        if (!inside && line == first) {
            inside = true;
            lines.push_back("    " + stored + " = {");
            continue;
        }
        // Two more spaces move the value from the root's depth to that of a component on a window.
        // The line with the closing brace is copied before the loop stops.
        if (inside)
            lines.push_back("  " + line);
        if (inside && EndsData(line))
            break;
    }
    if (lines.empty())
        throw rtl::EWriteError("The picture wrote no " + property);
    return lines;
}

}  // namespace

std::vector<std::string> PictureDataLines(gui::TGraphic& graphic)
{
    gui::TImage holder(nullptr);
    holder.Picture()->Assign(&graphic);
    return DataLines(holder, "Picture.Data", "Picture.Data");
}

std::vector<std::string> ImageListDataLines(gui::TCustomImageList& list)
{
    // The list is its own holder, so the caller's list is left renamed to "Holder".
    return DataLines(list, "Bitmap", "Bitmap");
}

std::vector<std::string> BitmapDataLines(const std::string& property, gui::TBitmap& bitmap)
{
    gui::TSpeedButton holder(nullptr);
    // A speed button serves as the holder for its bitmap property; only the name on the first line
    // is changed to the wanted one.
    holder.SetGlyph(&bitmap);
    return DataLines(holder, "Glyph.Data", property + ".Data");
}

void StoreProperty(std::vector<std::string>& form, const std::string& name, const std::vector<std::string>& lines,
                   const std::vector<std::string>& following)
{
    if (lines.empty())
        return;
    // The component may stand on a panel of the window: its lines are indented by its depth.
    const std::string head = "object " + name + ": ";
    std::size_t at = 0;
    std::size_t indent = 0;
    for (; at < form.size(); ++at) {
        indent = form[at].find_first_not_of(' ');
        // A blank line gives npos, which must be tested before compare, since a start past the end
        // of the string throws.
        if (indent != std::string::npos && form[at].compare(indent, head.size(), head) == 0)
            break;
    }
    if (at == form.size())
        throw rtl::EReadError("The window has no component " + name);
    const std::string own(indent + 2, ' ');
    const std::string property = PropertyName(lines.front());
    // The "end" of a held component stands deeper, so the first one at exactly this indent closes
    // the component itself.
    std::size_t end = at + 1;
    while (end < form.size() && form[end] != std::string(indent, ' ') + "end")
        ++end;
    std::size_t insertAt = end;
    for (std::size_t i = at + 1; i < end; ++i) {
        // Lines deeper than the component's own belong to a value or to a component it holds.
        if (form[i].compare(0, own.size(), own) != 0 || form[i][own.size()] == ' ')
            continue;
        const std::string line = form[i].substr(own.size());
        if (PropertyName(line) == property) {
            std::size_t last = i;
            if (line.ends_with("{")) {
                while (last < end && !EndsData(form[last]))
                    ++last;
            }
            // The erase shifts the lines behind i and makes end stale, so the loop must stop; the
            // new lines then take the old ones' place.
            form.erase(form.begin() + std::ptrdiff_t(i), form.begin() + std::ptrdiff_t(last + 1));
            insertAt = i;
            break;
        }
        // Only the first candidate place is kept, and the search goes on, because the property
        // itself may still follow and then decides the place instead.
        if (insertAt == end && (line.starts_with("object ") || line.starts_with("inherited ") ||
                                std::find(following.begin(), following.end(), PropertyName(line)) != following.end()))
            insertAt = i;
    }
    // The lines arrive four spaces in, for a component at indent 2. For one on a panel at indent 4
    // they get two more, so the property stands at six.
    const std::string deeper(indent - 2, ' ');
    std::vector<std::string> indented;
    for (const std::string& line : lines)
        indented.push_back(deeper + line);
    form.insert(form.begin() + std::ptrdiff_t(insertAt), indented.begin(), indented.end());
}

void StorePicture(std::vector<std::string>& form, const std::string& name, const std::vector<std::string>& data)
{
    StoreProperty(form, name, data);
}

std::vector<std::string> ReadFormLines(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw rtl::EFOpenError("Cannot open file \"" + fileName + "\"");
    return Lines(std::string(std::istreambuf_iterator<char>(file), {}));
}

void WriteFormLines(const std::string& fileName, const std::vector<std::string>& form)
{
    std::string text;
    for (const std::string& line : form)
        text += line + "\n";
    // The result must still read as window data.
    classes::ObjectTextToBinary(text);
    rtl::WriteFileAtomically(rtl::AnsiFileName(fileName), text);
}

}  // namespace tools
