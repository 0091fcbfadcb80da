#pragma once
// Text on device contexts with the library's text flags: drawing, measuring, fitting a text into rows and
// wrapping it into lines.

#include "controls/graphics/clCanvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/StringList.h"
#include "platform/wintypes/GdiTypes.h"

#include <string_view>

namespace controls {

unsigned clTextFlagsToDrawTextFlags(int flags);
int clDrawAnsiText(win::HDC dc, std::string_view text, win::RECT& rect, int length, unsigned format);
bool clExtTextOutAnsi(win::HDC dc, std::string_view text, win::POINT point, int length, unsigned options,
                      const win::RECT* clip);
bool clGetTextExtentAnsi(win::HDC dc, std::string_view text, win::SIZE& size, int length = -1);
win::SIZE clSingleLineTextSize(win::HDC dc, std::string_view text);
// The narrowest rect in which the text fits in the given number of rows; empty for rows 0 or less.
void clCalcTextRect(win::HDC dc, std::string_view text, int rows, win::RECT& rect, bool keepFullHeight = false);
// Splits the text into lines that fit the rect's width; runs of blanks survive.
void clWrapTextToLines(std::string_view text, TclCanvas& canvas, const win::RECT& rect, rtl::TStrings& list);
win::SIZE clMeasureTextInFont(gui::TFont* font, std::string_view text, int pointSize = 0);
int clMeasureTextWidthInFont(gui::TFont* font, std::string_view text, int pointSize = 0);
bool clIsSpecialCharsetText(int charset, std::string_view text);

}  // namespace controls
