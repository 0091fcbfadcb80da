#pragma once
// How a view's frame reaches the canvas: the pen of one side and the drawing of one side in each frame
// style. TrptView::DrawFrame and DrawThickLine, which the shapes and lines share, are built on these.

#include "report/model/views/rptFrame.h"

namespace gui {
class TCanvas;
}

namespace report {

// W one-pixel lines of the canvas's pen beside each other, offset across the line's longer extent from
// -(W div 2); a W of 0 or less counts as 1. Only the offsets whose line can meet the clip box are drawn.
void rptDrawThickLine(gui::TCanvas& canvas, int x1, int y1, int x2, int y2, int width);

// Sets the canvas's pen for a side: a solid pen of the line's width at scaleX for solid and double
// lines, a one-pixel pen of the style otherwise; answers the pen's width.
int rptSetFramePen(gui::TCanvas& canvas, const TrptFrameLine& line, double scaleX);

// One side from (x1, y1) to (x2, y2) in its line's style. kind: 0 left, 1 right, 2 top, 3 bottom;
// before and after: whether the neighbouring sides at its ends are drawn (a double line's outer stroke
// then reaches past the corner and its inner one stops short of it). background: the view's colour,
// which shows between the strokes of the styles that leave gaps (clNone: nothing).
struct TrptFrameSide {
    int x1, y1, x2, y2;
    int kind;
    bool before, after;
};
void rptDrawFrameSide(gui::TCanvas& canvas, const TrptFrameSide& side, const TrptFrameLine& line, double scaleX,
                      gui::TColor background);

}  // namespace report
