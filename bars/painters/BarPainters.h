#pragma once
// Start-up and shut-down of the style painters: initialize() gives the bar managers the painter class of
// each style and the skin style its painter, and forgets the visual style's metrics an XP painter read;
// finalize() gives the skin style the standard painter back and frees the shared flat painter, which is
// not made again afterwards. Runs after the bars library's start-up and before its shut-down.

#include "bars/model/drawing/uxBarPainterStyles.h"

namespace bars::painters {

void initialize();
void finalize();

}  // namespace bars::painters
