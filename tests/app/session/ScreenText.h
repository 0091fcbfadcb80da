#pragma once
// Texts read off the screen as a user reads them: the text is drawn here by the platform's own text
// library in the font of the control that shows it, and looked for in a screenshot. The colours and the
// background differ between the two drawings; the share of each pixel the glyphs cover does not, so the
// pattern of that share is compared, with the screen's background taken from beside the text, row by
// row. The session's process must have started the drawing libraries.

#include "platform/DrawingLibraries.h"
#include "platform/classes/Classes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/rtl/Rtl.h"
#include "platform/win/Win.h"
#include "platform/wintypes/LogFont.h"
#include "tests/app/session/ProgramSession.h"
#include "tests/support/DrawingSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The font of a control: the program's windows use Arial 13 pixels high.
struct TextFont {
    int height = 13;
    bool bold = false;
    const char* face = "Arial";
};

// How much of each pixel a text's glyphs cover, 0 .. 255, in the box around its ink and a margin of
// bare pixels on every side.
class InkPattern {
public:
    static constexpr int Margin = 2;

    InkPattern(const std::string& text, const TextFont& font)
    {
        testsupport::Surface probe(1, 1, 0xFFFFFF);
        win::LOGFONT logFont;
        logFont.lfHeight = -font.height;
        logFont.lfWeight = font.bold ? 700 : 400;
        logFont.lfFaceName = font.face;
        const win::HFONT handle = win::CreateFontIndirect(&logFont);
        const win::HGDIOBJ old = win::SelectObject(probe.DC(), handle);
        win::SIZE size{};
        win::GetTextExtentPoint32A(probe.DC(), text.c_str(), int(text.size()), &size);
        win::SelectObject(probe.DC(), old);
        testsupport::Surface surface(int(size.cx) + 2 * Margin, int(size.cy) + 2 * Margin, 0xFFFFFF);
        win::SelectObject(surface.DC(), handle);
        win::SetBkMode(surface.DC(), win::TRANSPARENT);
        win::SetTextColor(surface.DC(), 0);
        win::TextOutA(surface.DC(), Margin, Margin, text.c_str(), int(text.size()));
        win::SelectObject(surface.DC(), old);
        win::DeleteObject(handle);
        Crop(surface);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 2 * Margin; }
    int At(int x, int y) const { return ink_[std::size_t(y * width_ + x)]; }
    // Where the text was drawn (the top left corner of a left-aligned label), from the pattern's corner.
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    // The most covered pixel, where a match is tried first.
    int DarkestX() const { return darkestX_; }
    int DarkestY() const { return darkestY_; }

private:
    void Crop(const testsupport::Surface& surface)
    {
        const std::vector<win::COLORREF> pixels = surface.Pixels();
        const auto inkAt = [&](int x, int y) {
            const win::COLORREF pixel = pixels[std::size_t(y * surface.Width() + x)];
            return 255 - (int(pixel & 0xFF) + int(pixel >> 8 & 0xFF) + int(pixel >> 16 & 0xFF)) / 3;
        };
        int left = surface.Width(), top = surface.Height(), right = -1, bottom = -1;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if (inkAt(x, y) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < 0)
            return;
        // The text was drawn at (Margin, Margin) of the surface; the pattern begins Margin before the ink.
        originX_ = 2 * Margin - left;
        originY_ = 2 * Margin - top;
        width_ = right - left + 1 + 2 * Margin;
        height_ = bottom - top + 1 + 2 * Margin;
        ink_.assign(std::size_t(width_ * height_), 0);
        int darkest = -1;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const int ink = inkAt(x, y);
                const int px = x - left + Margin, py = y - top + Margin;
                ink_[std::size_t(py * width_ + px)] = std::uint8_t(ink);
                if (ink > darkest) {
                    darkest = ink;
                    darkestX_ = px;
                    darkestY_ = py;
                }
            }
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> ink_;
    int originX_ = 0;
    int originY_ = 0;
    int darkestX_ = 0;
    int darkestY_ = 0;
};

// How far a pixel lies from a colour: the channels' differences added.
inline int ColourDistance(std::uint32_t a, std::uint32_t b)
{
    return std::abs(int(a & 0xFF) - int(b & 0xFF)) + std::abs(int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF)) +
           std::abs(int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF));
}

// Whether the screenshot shows pattern with its top left corner at x, y: each row's margins are one
// colour, the ground of that row (a highlighted menu item's ground runs from one colour at its top to
// another at its bottom), and every pixel lies as far from its row's ground, measured against the
// farthest, as the pattern's ink says.
inline bool ShowsInkAt(const Screenshot& shot, const InkPattern& pattern, int x, int y)
{
    const int w = pattern.Width(), h = pattern.Height();
    const std::uint32_t darkestGround = shot.Pixel(x, y + pattern.DarkestY());
    const int full = ColourDistance(shot.Pixel(x + pattern.DarkestX(), y + pattern.DarkestY()), darkestGround);
    if (full < 90)
        return false;
    for (int py = 0; py < h; ++py) {
        const std::uint32_t ground = shot.Pixel(x, y + py);
        if (shot.Pixel(x + w - 1, y + py) != ground)
            return false;
        for (int px = 0; px < w; ++px) {
            const int seen = ColourDistance(shot.Pixel(x + px, y + py), ground) * 255 / full;
            if (std::abs(seen - pattern.At(px, py)) > 64)
                return false;
        }
    }
    return true;
}

// Where the screenshot shows text: the top left corners of its ink's box, top to bottom.
inline std::vector<std::pair<int, int>> TextPlaces(const Screenshot& shot, const std::string& text,
                                                   const TextFont& font = {})
{
    const InkPattern pattern(text, font);
    std::vector<std::pair<int, int>> places;
    if (pattern.Empty() || !shot.Complete())
        return places;
    for (int y = 0; y + pattern.Height() <= shot.Height(); ++y)
        for (int x = 0; x + pattern.Width() <= shot.Width(); ++x)
            if (ShowsInkAt(shot, pattern, x, y))
                places.emplace_back(x, y);
    return places;
}

struct Point {
    int x = 0;
    int y = 0;
};

// Where the screenshot shows text, the topmost place first: the point it was drawn at, so that the
// controls laid out around a label are found from it; none when the text is not shown.
inline std::optional<Point> TextOrigin(const Screenshot& shot, const std::string& text, const TextFont& font = {})
{
    const InkPattern pattern(text, font);
    if (pattern.Empty() || !shot.Complete())
        return std::nullopt;
    for (int y = 0; y + pattern.Height() <= shot.Height(); ++y)
        for (int x = 0; x + pattern.Width() <= shot.Width(); ++x)
            if (ShowsInkAt(shot, pattern, x, y))
                return Point{x + pattern.OriginX(), y + pattern.OriginY()};
    return std::nullopt;
}

inline bool ShowsText(const Screenshot& shot, const std::string& text, const TextFont& font = {})
{
    return !TextPlaces(shot, text, font).empty();
}

// A session whose test reads texts off the screen: the drawing libraries draw them for comparison.
class ScreenTextSession : public ProgramSession {
protected:
    static void SetUpTestSuite()
    {
        rtl::initialize();
        classes::initialize();
        win::StartDrawingLibraries();
        win::initialize();
    }
    static void TearDownTestSuite()
    {
        win::finalize();
        win::EndDrawingLibraries();
        classes::finalize();
        rtl::finalize();
    }
};

}  // namespace apptest
