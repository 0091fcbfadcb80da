#pragma once
// White 32-bit bitmaps for the drawing tests of the report's objects: drawn on through their canvas, read
// back pixel by pixel, and compared with the picture a test works out (a set of pixels and their colour)
// or with a second sheet drawn by plain GDI calls; and a printer's page to draw on the same way.

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/printing/PrinterDC.h"

#include <map>
#include <string>
#include <utility>

namespace report_test {

class Paper {
public:
    Paper(int width, int height)
    {
        bitmap_.SetPixelFormat(gui::pf32bit);
        bitmap_.SetSize(width, height);
        gui::TCanvas& canvas = *bitmap_.Canvas();
        canvas.Brush()->SetStyle(gui::bsSolid);
        canvas.Brush()->SetColor(gui::clWhite);
        canvas.FillRect({0, 0, width, height});
    }

    gui::TCanvas* Canvas() { return bitmap_.Canvas(); }
    win::HDC DC() { return bitmap_.Canvas()->Handle(); }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    gui::TColor At(int x, int y) { return gui::TColor(win::GetPixel(DC(), x, y)); }

    // Pixels not white.
    int Painted()
    {
        int count = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                count += At(x, y) != gui::clWhite;
        return count;
    }

private:
    gui::TBitmap bitmap_;
};

// One page of a print job on a printer of the print back end, drawn on through its canvas: the page and
// the job end with Finish, or are thrown away when the sheet goes unfinished.
class PrinterSheet {
public:
    explicit PrinterSheet(const char* printer) : dc_(win::CreateDCA(nullptr, printer, nullptr, nullptr))
    {
        win::DOCINFOA info;
        started_ = dc_ && win::StartDocA(dc_, &info) > 0 && win::StartPage(dc_) > 0;
        canvas_.SetHandle(dc_);
    }
    ~PrinterSheet()
    {
        canvas_.SetHandle(nullptr);
        if (started_)
            win::AbortDoc(dc_);
        if (dc_)
            win::DeleteDC(dc_);
    }
    PrinterSheet(const PrinterSheet&) = delete;
    PrinterSheet& operator=(const PrinterSheet&) = delete;

    bool Started() const { return started_; }
    gui::TCanvas* Canvas() { return &canvas_; }
    void Finish()
    {
        canvas_.SetHandle(nullptr);
        win::EndPage(dc_);
        win::EndDoc(dc_);
        started_ = false;
    }

private:
    win::HDC dc_;
    bool started_ = false;
    gui::TCanvas canvas_;
};

// The pixels a test expects to be painted, by colour; every other pixel stays white.
using Pixels = std::map<std::pair<int, int>, gui::TColor>;

inline void Mark(Pixels& pixels, int x1, int y1, int x2, int y2, gui::TColor color)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            pixels[{x, y}] = color;
}

// Empty when the paper holds exactly the expected pixels; otherwise how many differ and the first few.
inline std::string Differences(Paper& paper, const Pixels& expected)
{
    std::string where;
    int count = 0;
    for (int y = 0; y < paper.Height(); ++y) {
        for (int x = 0; x < paper.Width(); ++x) {
            const auto found = expected.find({x, y});
            const gui::TColor want = found == expected.end() ? gui::clWhite : found->second;
            const gui::TColor got = paper.At(x, y);
            if (got != want && count++ < 5)
                where += " (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                         " not " + std::to_string(want);
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + where;
}

// Empty when two papers of one size hold the same pixels.
inline std::string Differences(Paper& paper, Paper& reference)
{
    std::string where;
    int count = 0;
    for (int y = 0; y < paper.Height(); ++y)
        for (int x = 0; x < paper.Width(); ++x)
            if (paper.At(x, y) != reference.At(x, y) && count++ < 5)
                where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + where;
}

}  // namespace report_test
