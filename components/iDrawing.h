#pragma once
// The drawing routines the instrument components share.

#include "platform/gui/graphics/Canvas.h"

#include <cstdint>
#include <string>

namespace components {

// Draws text with DrawText; bits of flags (1 centre, 2 right, 4 vertical centre, 5 bottom, 6 word break,
// 7 single line, 8 expand tabs, 9 no clipping, 10 keep "&" prefixes, 11 measure only, 12 end ellipsis,
// 13 path ellipsis, 14 word ellipsis, 15 modify the text) choose its format. Disabled text is drawn
// embossed in the button highlight and shadow colours.
void DrawTextFlags(gui::TCanvas* canvas, const std::string& text, win::RECT& rect, bool enabled, std::uint32_t flags);
// 0 a sunken edge, 1 a raised edge, 2 a flat outline in the button shadow colour.
void DrawFrame(gui::TCanvas* canvas, const win::RECT& rect, int kind);

}  // namespace components
