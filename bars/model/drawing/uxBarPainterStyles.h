#pragma once
// The painter classes of the styles a manager chooses from. A painter class is a class reference: a const
// prototype of the painter (uxBarPainter.h). The style painters' start-up (bars/painters) sets them; their
// classes are constants, so they stay set after the style painters end.

#include <cstdint>

namespace bars {

class TuxBarPainter;
using TuxBarPainterClass = const TuxBarPainter*;

enum class TuxBarPainterStyle : std::uint8_t { Standard, Enhanced, Flat, Office11, XP };
TuxBarPainterClass uxBarStylePainterClass(TuxBarPainterStyle style);
void uxBarSetStylePainterClass(TuxBarPainterStyle style, TuxBarPainterClass painterClass);
// The class the skin style paints with: the standard style's until the skin painter starts.
TuxBarPainterClass uxBarSkinPainterClass();
void uxBarSetSkinPainterClass(TuxBarPainterClass painterClass);

}  // namespace bars
