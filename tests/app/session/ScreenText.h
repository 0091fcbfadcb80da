#pragma once
// Reading texts that the program only draws (labels, results) off a screenshot: the text is drawn here
// with the platform's own text library, in the face, size and colour the window's stored data gives the
// label, on the ground the label stands on, and looked for pixel for pixel. Fonts are the project's own
// and hinting is fixed, so a text the program drew is found exactly; any other text is not. Needs the
// drawing libraries started (ScreenTextLibraries).

#include "tests/app/session/ProgramSession.h"
#include "tests/support/DrawingSurface.h"

#include "platform/DrawingLibraries.h"
#include "platform/classes/Classes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/rtl/Rtl.h"
#include "platform/text/TextOut.h"
#include "platform/win/Win.h"
#include "platform/wintypes/LogFont.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

// The libraries the text is drawn with, for a test suite's lifetime.
class ScreenTextLibraries {
public:
    ScreenTextLibraries()
    {
        rtl::initialize();
        classes::initialize();
        win::StartDrawingLibraries();
        win::initialize();
    }
    ~ScreenTextLibraries()
    {
        win::finalize();
        win::EndDrawingLibraries();
        classes::finalize();
        rtl::finalize();
    }
    ScreenTextLibraries(const ScreenTextLibraries&) = delete;
    ScreenTextLibraries& operator=(const ScreenTextLibraries&) = delete;
};

// How a label draws its text: the stored font (height in pixels, as Font.Height without its sign) and
// colour 0xRRGGBB.
struct TextLook {
    const char* face;
    int height;
    bool bold;
    std::uint32_t colour;
};

struct Point {
    int x = 0;
    int y = 0;
};

namespace detail {

inline win::COLORREF Colorref(std::uint32_t rgb)
{
    return win::COLORREF((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

inline std::uint32_t Rgb(win::COLORREF colour)
{
    return std::uint32_t((colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF));
}

// The colours that cover most of the shot, most first.
inline std::vector<std::uint32_t> CommonColours(const Screenshot& shot, std::size_t count)
{
    std::map<std::uint32_t, int> seen;
    for (int y = 0; y < shot.Height(); y += 2)
        for (int x = 0; x < shot.Width(); x += 2)
            ++seen[shot.Pixel(x, y)];
    std::vector<std::pair<int, std::uint32_t>> ranked;
    for (const auto& [colour, times] : seen)
        ranked.emplace_back(times, colour);
    std::sort(ranked.rbegin(), ranked.rend());
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
        colours.push_back(ranked[i].second);
    return colours;
}

// Where text drawn at (0, 0) on ground lands in shot, the drawing and a two-pixel rim of ground around
// its ink matching exactly.
inline std::optional<Point> FindOnGround(const Screenshot& shot, const std::string& text, const TextLook& look,
                                         std::uint32_t ground)
{
    const int width = int(text.size()) * look.height + 8;
    const int height = look.height * 2 + 8;
    testsupport::Surface surface(width, height, Colorref(ground));
    win::LOGFONT logFont;
    logFont.lfHeight = -look.height;
    logFont.lfWeight = look.bold ? 700 : 400;
    logFont.lfFaceName = look.face;
    const win::HFONT font = win::CreateFontIndirect(&logFont);
    const win::HGDIOBJ old = win::SelectObject(surface.DC(), font);
    win::SetTextColor(surface.DC(), Colorref(look.colour));
    win::SetBkMode(surface.DC(), win::TRANSPARENT);
    win::TextOutA(surface.DC(), 2, 2, text.c_str(), int(text.size()));
    win::SelectObject(surface.DC(), old);
    win::DeleteObject(font);

    const std::vector<win::COLORREF> pixels = surface.Pixels();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Rgb(pixels[std::size_t(y * width + x)]) != ground) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    left = std::max(left - 2, 0);
    top = std::max(top - 2, 0);
    right = std::min(right + 2, width - 1);
    bottom = std::min(bottom + 2, height - 1);
    // The first ink pixel, to try only the places where it could be.
    int firstX = -1, firstY = -1;
    for (int y = top; y <= bottom && firstX < 0; ++y)
        for (int x = left; x <= right && firstX < 0; ++x)
            if (Rgb(pixels[std::size_t(y * width + x)]) != ground) {
                firstX = x;
                firstY = y;
            }
    const std::uint32_t first = Rgb(pixels[std::size_t(firstY * width + firstX)]);
    for (int sy = 0; sy < shot.Height(); ++sy) {
        for (int sx = 0; sx < shot.Width(); ++sx) {
            if (shot.Pixel(sx, sy) != first)
                continue;
            const int dx = sx - firstX, dy = sy - firstY;
            if (dx + left < 0 || dy + top < 0 || dx + right >= shot.Width() || dy + bottom >= shot.Height())
                continue;
            bool same = true;
            for (int y = top; y <= bottom && same; ++y)
                for (int x = left; x <= right && same; ++x)
                    same = shot.Pixel(dx + x, dy + y) == Rgb(pixels[std::size_t(y * width + x)]);
            if (same)
                return Point{dx + 2, dy + 2};
        }
    }
    return std::nullopt;
}

}  // namespace detail

// Where the text's origin (the top left corner of the label that drew it, for a label aligned left)
// lies in the shot, the text drawn on one of the shot's most common colours (or on ground, when given);
// none when the shot does not show it.
inline std::optional<Point> FindText(const Screenshot& shot, const std::string& text, const TextLook& look,
                                     std::optional<std::uint32_t> ground = std::nullopt)
{
    if (!shot.Complete())
        return std::nullopt;
    const std::vector<std::uint32_t> grounds =
        ground ? std::vector<std::uint32_t>{*ground} : detail::CommonColours(shot, 4);
    for (std::uint32_t each : grounds)
        if (const std::optional<Point> found = detail::FindOnGround(shot, text, look, each))
            return found;
    return std::nullopt;
}

}  // namespace apptest
