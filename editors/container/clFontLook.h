#pragma once
// What a font looks like at one moment, apart from the font object, which its owner may change in place.

#include "platform/gui/graphics/Font.h"

#include <string>

namespace editors {

struct TclFontLook {
    std::string name;
    int height = 0;
    gui::TFontStyles style = 0;
    gui::TColor color = gui::clWindowText;
    gui::TFontCharset charset = 0;
    gui::TFontPitch pitch = gui::fpDefault;

    // A missing font looks as the default one does.
    static TclFontLook Of(const gui::TFont* font)
    {
        if (!font) {
            return {};
        }
        return {font->Name(), font->Height(), font->Style(), font->Color(), font->Charset(), font->Pitch()};
    }
    bool operator==(const TclFontLook&) const = default;
};

}  // namespace editors
