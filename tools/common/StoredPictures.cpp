#include "tools/common/StoredPictures.h"

#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"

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

}  // namespace

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> PictureDataLines(gui::TGraphic& graphic)
{
    gui::TImage holder(nullptr);
    holder.SetName("Holder");
    holder.Picture()->Assign(&graphic);
    rtl::TMemoryStream stream;
    classes::TWriter writer(stream);
    writer.WriteRootComponent(&holder);
    std::string binary(std::size_t(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.ReadBuffer(binary.data(), std::int64_t(binary.size()));
    const std::vector<std::string> text = Lines(classes::ObjectBinaryToText(binary));
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : text) {
        inside = inside || line == "  Picture.Data = {";
        if (inside)
            lines.push_back("  " + line);
        if (inside && EndsData(line))
            break;
    }
    return lines;
}

void StorePicture(std::vector<std::string>& form, const std::string& name, const std::vector<std::string>& data)
{
    // The image may stand on a panel of the window: its lines are indented by its depth.
    const std::string head = "object " + name + ": TImage";
    std::size_t at = 0;
    std::size_t indent = 0;
    for (; at < form.size(); ++at) {
        indent = form[at].find_first_not_of(' ');
        if (indent != std::string::npos && form[at].compare(indent, std::string::npos, head) == 0)
            break;
    }
    if (at == form.size())
        throw rtl::EReadError("The window has no image " + name);
    const std::string deeper(indent - 2, ' ');
    std::size_t end = at + 1;
    while (end < form.size() && form[end] != std::string(indent, ' ') + "end")
        ++end;
    for (std::size_t i = at + 1; i < end; ++i) {
        if (form[i] != deeper + "    Picture.Data = {")
            continue;
        std::size_t last = i;
        while (last < end && !EndsData(form[last]))
            ++last;
        form.erase(form.begin() + std::ptrdiff_t(i), form.begin() + std::ptrdiff_t(last + 1));
        end -= last + 1 - i;
        break;
    }
    std::vector<std::string> indented;
    for (const std::string& line : data)
        indented.push_back(deeper + line);
    form.insert(form.begin() + std::ptrdiff_t(end), indented.begin(), indented.end());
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
