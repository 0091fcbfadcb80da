#pragma once
// Where the lines of a text end, as string lists and INI files both read them.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace rtl {

// Calls add for each line of text: lines end at CR LF, LF or CR, and a NUL ends the text, so a final line
// end adds no empty line.
template <typename Char, typename AddLine>
void ForEachLine(std::basic_string_view<Char> text, AddLine add)
{
    text = text.substr(0, text.find(Char(0)));
    std::size_t pos = 0;
    while (pos < text.size()) {
        // One search for either break: searching each on its own would run to the end of the text for a
        // break the text does not use, once per line.
        const Char breaks[] = {Char('\r'), Char('\n')};
        const std::size_t stop =
            std::min(text.find_first_of(std::basic_string_view<Char>(breaks, 2), pos), text.size());
        add(text.substr(pos, stop - pos));
        pos = stop;
        if (pos < text.size() && text[pos] == Char('\r'))
            ++pos;
        if (pos < text.size() && text[pos] == Char('\n'))
            ++pos;
    }
}

}  // namespace rtl
