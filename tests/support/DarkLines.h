#pragma once
// The straight lines of a drawn page: the runs of dark pixels along its rows and its columns, as a test
// reads a document's frames and rules off a picture a renderer made of it.

#include <vector>

namespace testsupport {

struct DarkLine {
    bool across;    // along a row
    int at;         // the row (or column)
    int from, to;   // the first and last pixel of the run along it
};

// The runs of at least shortest pixels for which dark(x, y) holds, along the rows then the columns of a
// picture width by height.
template <class Dark>
std::vector<DarkLine> DarkLines(int width, int height, const Dark& dark, int shortest)
{
    std::vector<DarkLine> lines;
    for (const bool across : {true, false}) {
        const int rows = across ? height : width;
        const int length = across ? width : height;
        for (int at = 0; at < rows; ++at) {
            int run = 0;
            for (int k = 0; k <= length; ++k) {
                if (k < length && (across ? dark(k, at) : dark(at, k))) {
                    ++run;
                    continue;
                }
                if (run >= shortest)
                    lines.push_back({across, at, k - run, k - 1});
                run = 0;
            }
        }
    }
    return lines;
}

}  // namespace testsupport
