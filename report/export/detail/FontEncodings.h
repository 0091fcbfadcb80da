#pragma once
// The encodings of the simple fonts whose character sets differ from the Western one: the encoding
// dictionary's opening line and the /Differences array that names the glyph of every byte that differs.

#include <string_view>
#include <vector>

namespace exporting::detail {

struct FontEncoding {
    int charset;
    std::string_view encoding;
    std::string_view differences;
};

const std::vector<FontEncoding>& FontEncodings();

}  // namespace exporting::detail
