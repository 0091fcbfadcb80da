#pragma once
// A font face keeps every glyph and advance it has made once. A caption typed with a character no earlier
// input used makes them during the input, which then ends with more allocations than it freed and is run
// a second time by the fuzzer's leak check. Making, ahead of the inputs, what every character of the code
// page needs in every face realised so far leaves an input's first run as cheap as its later ones.

#include "platform/rtl/CodePage.h"
#include "platform/text/detail/FontEngine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

class TypedGlyphs {
public:
    // Prepares the faces realised since the last call.
    void Prepare()
    {
        for (std::shared_ptr<const win::detail::FontFace>& face : win::detail::RealizedFaces()) {
            if (std::find(prepared_.begin(), prepared_.end(), face) != prepared_.end()) {
                continue;
            }
            for (const char16_t ch : Characters()) {
                const unsigned glyph = face->GlyphIndex(ch);
                face->Glyph(ch);
                face->AdvanceUnits(glyph);
                face->InkUnits(glyph);
            }
            // Held, so that a face freed and another made at its address is not taken for it.
            prepared_.push_back(std::move(face));
        }
    }

private:
    static const std::u16string& Characters()
    {
        static const std::u16string characters = [] {
            std::string bytes;
            for (int byte = 1; byte < 256; ++byte) {
                bytes += char(byte);
            }
            return rtl::AnsiToWide(bytes);
        }();
        return characters;
    }

    std::vector<std::shared_ptr<const win::detail::FontFace>> prepared_;
};

}  // namespace fuzz
