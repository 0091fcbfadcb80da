#pragma once
// The figures skin textures are drawn from, into a 32-bit ARGB picture with straight alpha: fills,
// gradients of two or three stops, rounded frames with an inner highlight line, gloss bands, lines and
// filled polygons. Edges are anti-aliased by sampling every pixel on a 4 x 4 grid, so the same input
// always gives the same pixels.

#include "platform/imaging/Image.h"

#include <cstdint>
#include <vector>

namespace skingen {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 255;
};

Colour Mix(const Colour& a, const Colour& b, double t);
Colour WithAlpha(Colour c, double alpha);

struct Point {
    double x;
    double y;
};

class Picture {
public:
    Picture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour over what is there, on the part of the pixel covered (0 .. 1).
    void Blend(int x, int y, const Colour& colour, double coverage = 1);
    void Set(int x, int y, const Colour& colour);
    // Every pixel of [x0, x1) x [y0, y1).
    void Fill(int x0, int y0, int x1, int y1, const Colour& colour);
    // Top to bottom (or left to right) through the stops, spread evenly.
    void Gradient(int x0, int y0, int x1, int y1, const std::vector<Colour>& stops, bool vertical = true);
    // A rounded rectangle over the whole of [x0, x1) x [y0, y1): a gradient body, a frame of one pixel
    // and, when highlight has alpha, a highlight line just inside the frame along the top and sides.
    void RoundedBox(double x0, double y0, double x1, double y1, double radius, const std::vector<Colour>& body,
                    const Colour& frame, const Colour& highlight, double gloss);
    void Polygon(const std::vector<Point>& points, const Colour& colour);
    void Line(Point from, Point to, double width, const Colour& colour);
    void Disc(Point centre, double radius, const Colour& colour);
    // Copies the picture to (x, y).
    void Paste(const Picture& other, int x, int y);
    win::Image ToImage() const;

private:
    template <class Inside>
    void Cover(double x0, double y0, double x1, double y1, const Colour& colour, Inside inside);

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace skingen
