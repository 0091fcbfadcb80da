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
    // The next CR and the next LF, each searched for again only once the lines have passed it: a break
    // the text does not use is searched for once, and each search is the library's scan for one
    // character (a search for either, character by character, cost a set look-up per character).
    std::size_t nextCr = text.find(Char('\r'));
    std::size_t nextLf = text.find(Char('\n'));
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (nextCr < pos)
            nextCr = text.find(Char('\r'), pos);
        if (nextLf < pos)
            nextLf = text.find(Char('\n'), pos);
        const std::size_t stop = std::min({nextCr, nextLf, text.size()});
        add(text.substr(pos, stop - pos));
        pos = stop;
        if (pos < text.size() && text[pos] == Char('\r'))
            ++pos;
        if (pos < text.size() && text[pos] == Char('\n'))
            ++pos;
    }
}

}  // namespace rtl
