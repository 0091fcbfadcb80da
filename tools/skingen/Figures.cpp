/*
 * Paints anti-aliased figures into a buffer of floating-point colours and turns it into a 32-bit
 * image at the end. Polygons, lines, discs and rounded boxes give Cover a bounding box and a test
 * for being inside; Cover measures how much of each pixel is hit and passes that share to Blend,
 * which lays the colour over what is there. Fill and Gradient blend whole pixels, while Set and
 * Paste replace them. Later calls land on top of earlier ones, and channels are rounded only in
 * ToImage, so stacked layers do not gather rounding errors.
 */
#include "tools/skingen/Figures.h"

#include <algorithm>
#include <cmath>

namespace skingen {

namespace {

// Samples along each side of a pixel: 16 in all, so coverage moves in steps of 1/16, and the cost
// grows with the square of this number.
constexpr int kSamples = 4;

// Rounds before clamping, so 254.6 becomes 255. The bounds are long to match what lround returns,
// since clamp takes a single type.
std::uint32_t Channel(double value) { return std::uint32_t(std::clamp(std::lround(value), 0L, 255L)); }

double DistanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // The place along the segment nearest to p, with length being the squared length. Clamping to
    // 0 .. 1 measures from an end point beyond the ends, which gives lines round ends; when both
    // ends coincide, t is 0 and the line becomes a dot.
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule: each edge crossed to the right of p flips the answer, so an area enclosed twice
// counts as outside. An empty list gives false.
bool InsidePolygon(Point p, const std::vector<Point>& points)
{
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // An edge counts only if its ends lie on different sides of p's height. That skips level
        // edges, so the division is never by zero, and counts a corner passed by two edges once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Signed distance from the point to the rounded rectangle's edge, negative inside.
double RoundedDistance(Point p, double x0, double y0, double x1, double y1, double radius)
{
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    // Half the size of the inner rectangle whose corners are the centres of the rounding, so
    // radius must not exceed half the shorter side.
    const double hx = (x1 - x0) / 2 - radius;
    const double hy = (y1 - y0) / 2 - radius;
    const double qx = std::abs(p.x - cx) - hx;
    const double qy = std::abs(p.y - cy) - hy;
    // For a box from 0 to 10 with radius 2, the point (5, 0) gives 2 + 0 - 2 = 0, on the edge; the
    // centre gives 0 - 3 - 2 = -5; the corner (0, 0) gives about 2.83 - 2 = 0.83, outside the
    // rounding.
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

}  // namespace

// t = 0 gives a and 1 gives b, alpha included; t is not clamped here.
Colour Mix(const Colour& a, const Colour& b, double t)
{
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour WithAlpha(Colour c, double alpha)
{
    c.a = alpha;
    return c;
}

// Starts fully transparent. Pixels are stored row by row, (x, y) at y * width + x.
Picture::Picture(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), Colour{0, 0, 0, 0}) {}

// Replaces the pixel, alpha included. Positions outside the picture are ignored, which lets Paste
// hang over an edge.
void Picture::Set(int x, int y, const Colour& colour)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = colour;
    }
}

void Picture::Blend(int x, int y, const Colour& colour, double coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) {
        return;
    }
    Colour& under = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    // Weights of the new and the old colour; dividing by their sum brings the result back to
    // straight alpha. Opaque white covering half of an opaque black pixel gives 127.5 at full
    // alpha; over a transparent pixel it stays white with alpha 127.5, so edges get no dark
    // fringe.
    const double top = colour.a / 255 * std::min(coverage, 1.0);
    const double bottom = under.a / 255 * (1 - top);
    const double alpha = top + bottom;
    if (alpha <= 0) {
        under = Colour{0, 0, 0, 0};
        return;
    }
    under = Colour{(colour.r * top + under.r * bottom) / alpha, (colour.g * top + under.g * bottom) / alpha,
                   (colour.b * top + under.b * bottom) / alpha, alpha * 255};
}

void Picture::Fill(int x0, int y0, int x1, int y1, const Colour& colour)
{
    // Clips to the picture before looping; an empty or reversed box paints nothing.
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) {
            Blend(x, y, colour);
        }
    }
}

void Picture::Gradient(int x0, int y0, int x1, int y1, const std::vector<Colour>& stops, bool vertical)
{
    const int length = vertical ? y1 - y0 : x1 - x0;
    for (int i = 0; i < length; ++i) {
        // Dividing by length - 1 puts the first and last stops exactly on the first and last
        // lines.
        const double t = length > 1 ? double(i) / (length - 1) : 0;
        const double at = t * double(stops.size() - 1);
        // Picks the stop at or before this line. Three stops over 5 lines give at = 0, 0.5, 1,
        // 1.5, 2 and k = 0, 0, 1, 1, 2; the last k has no next stop and takes the final colour.
        // The list needs at least one stop.
        const std::size_t k = std::min(std::size_t(at), stops.size() - 1);
        const Colour colour = k + 1 < stops.size() ? Mix(stops[k], stops[k + 1], at - double(k)) : stops.back();
        if (vertical) {
            Fill(x0, y0 + i, x1, y0 + i + 1, colour);
        } else {
            Fill(x0 + i, y0, x0 + i + 1, y1, colour);
        }
    }
}

template <class Inside>
void Picture::Cover(double x0, double y0, double x1, double y1, const Colour& colour, Inside inside)
{
    // Widens the box to whole pixels and clips it to the picture. Nothing outside is tested, so
    // the box must hold the whole figure.
    for (int y = std::max(0, int(std::floor(y0))); y < std::min(height_, int(std::ceil(y1))); ++y) {
        for (int x = std::max(0, int(std::floor(x0))); x < std::min(width_, int(std::ceil(x1))); ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    hits += inside(Point{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
                }
            }
            Blend(x, y, colour, double(hits) / (kSamples * kSamples));
        }
    }
}

void Picture::RoundedBox(double x0, double y0, double x1, double y1, double radius, const std::vector<Colour>& body,
                         const Colour& frame, const Colour& highlight, double gloss)
{
    // Keeps the inner rectangle in RoundedDistance from going negative: a 20 x 6 box asked for
    // radius 10 gets 3.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    const double height = y1 - y0;
    for (int y = std::max(0, int(y0)); y < std::min(height_, int(std::ceil(y1))); ++y) {
        const double t = height > 1 ? (y - y0) / (height - 1) : 0;
        // With a fractional y0 the first row starts above the box and t falls below 0, so it is
        // clamped before becoming an index.
        const double at = std::clamp(t, 0.0, 1.0) * double(body.size() - 1);
        const std::size_t k = std::min(std::size_t(at), body.size() - 1);
        Colour colour = k + 1 < body.size() ? Mix(body[k], body[k + 1], at - double(k)) : body.back();
        // The gloss lightens the upper half, strongest at the top.
        if (gloss > 0 && t < 0.5) {
            // The white takes the body's alpha, so gloss changes the colour but not the opacity.
            // With gloss 1 its share is 0.6 at the top, 0.3 a quarter of the way down and 0 at the
            // middle.
            colour = Mix(colour, Colour{255, 255, 255, colour.a}, gloss * (1 - t * 2) * 0.6);
        }
        // Paints one row at a time because each has its own colour, but tests against the whole
        // box so that the corners stay round.
        Cover(x0, y, x1, y + 1, colour, [&](Point p) { return RoundedDistance(p, x0, y0, x1, y1, radius) <= 0; });
    }
    if (highlight.a > 0) {
        Cover(x0, y0, x1, y1, highlight, [&](Point p) {
            const double d = RoundedDistance(p, x0, y0, x1, y1, radius);
            // The second pixel in from the edge, next to the frame's, and only in the upper three
            // quarters: in a box from 0 to 20 it ends at y = 15.
            return d <= -1 && d > -2 && p.y < (y0 + y1) / 2 + height / 4;
        });
    }
    if (frame.a > 0) {
        Cover(x0, y0, x1, y1, frame, [&](Point p) {
            const double d = RoundedDistance(p, x0, y0, x1, y1, radius);
            // The outermost pixel, painted last over the body; a translucent frame lets the body
            // show through.
            return d <= 0 && d > -1;
        });
    }
}

void Picture::Polygon(const std::vector<Point>& points, const Colour& colour)
{
    // The bounds start from the first point, so the list must not be empty.
    double x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Cover(x0, y0, x1, y1, colour, [&](Point p) { return InsidePolygon(p, points); });
}

void Picture::Line(Point from, Point to, double width, const Colour& colour)
{
    // Half the width plus a pixel of margin, so the box holds the round ends as well.
    const double reach = width / 2 + 1;
    Cover(std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach, std::max(from.x, to.x) + reach,
          std::max(from.y, to.y) + reach, colour, [&](Point p) { return DistanceToSegment(p, from, to) <= width / 2; });
}

// The centre is in picture coordinates, where pixel 5 spans 5 to 6: a disc centred on that pixel
// has 5.5 there.
void Picture::Disc(Point centre, double radius, const Colour& colour)
{
    Cover(centre.x - radius - 1, centre.y - radius - 1, centre.x + radius + 1, centre.y + radius + 1, colour,
          [&](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; });
}

void Picture::Paste(const Picture& other, int x, int y)
{
    for (int row = 0; row < other.height_; ++row) {
        for (int column = 0; column < other.width_; ++column) {
            // Transparent pixels are copied too and erase what lay beneath them.
            Set(x + column, y + row, other.pixels_[std::size_t(row) * std::size_t(other.width_) + std::size_t(column)]);
        }
    }
}

win::Image Picture::ToImage() const
{
    win::Image image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Colour& c = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
            const std::uint32_t alpha = Channel(c.a);
            // Packs alpha, red, green and blue from the high byte down, so opaque red is
            // 0xFFFF0000. A pixel whose alpha rounds to 0 is stored as plain 0, whatever colour it
            // held.
            image.SetPixel(x, y, alpha == 0 ? 0 : alpha << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b));
        }
    }
    image.SetHasAlpha(true);
    return image;
}

}  // namespace skingen
