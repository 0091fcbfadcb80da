/*
 * Builds skins for the controls library from two text files: a colour scheme and a table with a
 * line for each element. ReadScheme and ReadElementTable parse the files, and BuildSkin walks the
 * table, finds or adds the groups and fills in their elements and properties. For an element drawn
 * by recipe, RecipeTexture picks a recipe function that paints a Picture and notes its margins,
 * states and image count in a Texture, and ApplyTexture hands that to the skin as a PNG. Elements
 * can instead take a ready PNG from the art folder or have no picture. Colours are looked up in
 * the scheme by dotted keys such as prefix.state.top, and a missing required key raises
 * rtl::Exception, to which BuildSkin adds the skin and element names. BuildMiniSkin needs none of
 * this and builds a tiny fixed skin in code.
 */
#include "tools/skingen/SkinBuilder.h"

#include "platform/imaging/PngCodec.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace skingen {

using namespace controls;

namespace {

// Empty text gives no parts at all, not one empty part. An empty part in the middle is kept and
// one after a trailing separator is dropped: "a,,b" gives three parts, "a," gives one.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// std::stoi skips leading blanks and stops at the first character that is not a digit, so "12px"
// reads as 12. A part with no number in front raises std::invalid_argument, not rtl::Exception.
std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    for (const std::string& part : Split(text, ',')) {
        numbers.push_back(std::stoi(part));
    }
    return numbers;
}

std::vector<std::string> Lines(const std::string& fileName)
{
    std::ifstream file(fileName);
    if (!file) {
        throw rtl::Exception("Cannot read " + fileName);
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        // A comment line is blanked, not dropped, so that the readers can count lines and report
        // the right number in their errors. Only a '#' that comes first on its line counts, which
        // leaves colour values such as key=#102030 alone.
        if (const std::size_t first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] == '#') {
            line.clear();
        }
        lines.push_back(line);
    }
    return lines;
}

// Packs red into the low byte and blue into the third, so {200, 40, 40} becomes 0x2828C8. Alpha is
// lost here. The channels must lie in 0 to 255, as a larger one would spill into its neighbour's
// bits.
gui::TColor ToColor(const Colour& c)
{
    return gui::TColor(std::lround(c.r) | std::lround(c.g) << 8 | std::lround(c.b) << 16);
}

// An alpha of 0 stands for "not drawn": LookOf and ButtonRecipe test for it to tell a control
// without a face from one that has a face.
const Colour kClear{0, 0, 0, 0};

// --- States --------------------------------------------------------------------------------------------

TuxSkinElementStates ParseStates(const std::string& text)
{
    // The short names accepted in a states= option. The result is a set, so the order and repeats
    // in the text have no effect; StateList decides the order of the frames.
    static const std::map<std::string, TuxSkinElementState> names{
        {"n", esNormal}, {"h", esHot},        {"p", esPressed},   {"d", esDisabled},      {"a", esActive},       {"f", esFocused},
        {"dd", esDroppedDown}, {"c", esChecked}, {"hc", esHotCheck}, {"ad", esActiveDisabled}, {"cp", esCheckPressed}};
    TuxSkinElementStates states;
    for (const std::string& name : Split(text, ',')) {
        const auto found = names.find(name);
        if (found == names.end()) {
            throw rtl::Exception("Unknown state " + name);
        }
        states.Include(found->second);
    }
    return states;
}

// Lists the states in ascending enum order, whatever order the table line used. Frames lays out
// its pictures in this order, so art drawn elsewhere must not count on the order of the option
// text.
std::vector<TuxSkinElementState> StateList(TuxSkinElementStates states)
{
    std::vector<TuxSkinElementState> list;
    for (int s = 0; s < kSkinElementStateCount; ++s) {
        if (states.Contains(TuxSkinElementState(s))) {
            list.push_back(TuxSkinElementState(s));
        }
    }
    return list;
}

// --- Glyphs --------------------------------------------------------------------------------------------

void Arrow(Picture& p, double cx, double cy, double size, int direction, const Colour& ink)
{
    // The triangle is size wide at its base and half as deep: size 6 gives a base of 6 and a depth
    // of 3. Directions are 0 up, 1 down, 2 left and anything else right, with y growing downward.
    const double h = size / 2;
    const double d = size / 4;
    switch (direction) {
    case 0:
        p.Polygon({{cx - h, cy + d}, {cx + h, cy + d}, {cx, cy - d}}, ink);
        break;
    case 1:
        p.Polygon({{cx - h, cy - d}, {cx + h, cy - d}, {cx, cy + d}}, ink);
        break;
    case 2:
        p.Polygon({{cx + d, cy - h}, {cx + d, cy + h}, {cx - d, cy}}, ink);
        break;
    default:
        p.Polygon({{cx - d, cy - h}, {cx - d, cy + h}, {cx + d, cy}}, ink);
        break;
    }
}

// Two strokes that meet at the tip. With size 8, h is 4, so a downward chevron runs from cy - 2 at
// its ends to cy + 2 in the middle, and s = -1 mirrors it.
void Chevron(Picture& p, double cx, double cy, double size, bool down, const Colour& ink)
{
    const double h = size / 2;
    const double s = down ? 1 : -1;
    p.Line({cx - h, cy - s * h / 2}, {cx, cy + s * h / 2}, 1.6, ink);
    p.Line({cx, cy + s * h / 2}, {cx + h, cy - s * h / 2}, 1.6, ink);
}

// A named glyph centred in the cell [x, x + w) x [y, y + h).
void DrawGlyph(Picture& p, const std::string& glyph, int x, int y, int w, int h, const Colour& ink)
{
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    // Glyph sizes derive from half the shorter side of the cell, so a 16 x 16 cell gives 8 and a
    // wide button does not stretch its glyph.
    const double size = std::min(w, h) * 0.5;
    // An empty name draws nothing, as "none" does, but its image still takes up its frames in the
    // strip.
    if (glyph == "none" || glyph.empty()) {
        return;
    }
    if (glyph == "up" || glyph == "down" || glyph == "left" || glyph == "right") {
        const int direction = glyph == "up" ? 0 : glyph == "down" ? 1 : glyph == "left" ? 2 : 3;
        // Below 5 pixels the arrow would be too small to make out, so small cells keep an arrow of
        // 5 even if it fills more than half of them.
        Arrow(p, cx, cy, std::max(5.0, size), direction, ink);
    } else if (glyph == "smalldown") {
        Arrow(p, cx, cy, 5, 1, ink);
    } else if (glyph == "chevrons") {
        Chevron(p, cx, cy - 2, size * 0.8, true, ink);
        Chevron(p, cx, cy + 2, size * 0.8, true, ink);
    } else if (glyph == "customize") {
        // Whole pixel edges keep the bar crisp; the arrow is centred one pixel below the middle to
        // leave a gap under it.
        p.Fill(int(cx) - 3, int(cy) - 4, int(cx) + 3, int(cy) - 3, ink);
        Arrow(p, cx, cy + 1, 6, 1, ink);
    } else if (glyph == "check") {
        p.Line({cx - size * 0.55, cy}, {cx - size * 0.15, cy + size * 0.45}, 1.8, ink);
        p.Line({cx - size * 0.15, cy + size * 0.45}, {cx + size * 0.6, cy - size * 0.5}, 1.8, ink);
    } else if (glyph == "gray") {
        // The left and top edges are cut down and the right and bottom ones rounded up, so a
        // fractional size still covers whole pixels and the block does not shrink to nothing in a
        // small cell.
        p.Fill(int(cx - size * 0.5), int(cy - size * 0.5), int(std::ceil(cx + size * 0.5)), int(std::ceil(cy + size * 0.5)),
               WithAlpha(ink, ink.a * 0.6));
    } else if (glyph == "dot") {
        p.Disc({cx, cy}, std::max(1.5, size * 0.4), ink);
    } else if (glyph == "close") {
        p.Line({cx - size * 0.45, cy - size * 0.45}, {cx + size * 0.45, cy + size * 0.45}, 1.6, ink);
        p.Line({cx - size * 0.45, cy + size * 0.45}, {cx + size * 0.45, cy - size * 0.45}, 1.6, ink);
    } else if (glyph == "minimize") {
        p.Fill(int(cx - size * 0.45), int(cy + size * 0.2), int(cx + size * 0.45), int(cy + size * 0.2) + 2, ink);
    } else if (glyph == "maximize" || glyph == "restore") {
        // A restore glyph has a smaller front window, moved left and down by shift, to make room
        // for the second window behind it. With size 10 the half-width is 3.2 and the shift 1.5,
        // against 4.5 and 0 for maximize.
        const double r = glyph == "maximize" ? size * 0.45 : size * 0.32;
        const double shift = glyph == "restore" ? size * 0.15 : 0;
        const double l = cx - r - shift;
        const double t = cy - r + shift;
        p.Fill(int(l), int(t), int(l + 2 * r), int(t) + 2, ink);
        p.Fill(int(l), int(t), int(l) + 1, int(t + 2 * r), ink);
        p.Fill(int(l + 2 * r) - 1, int(t), int(l + 2 * r), int(t + 2 * r), ink);
        p.Fill(int(l), int(t + 2 * r) - 1, int(l + 2 * r), int(t + 2 * r), ink);
        if (glyph == "restore") {
            // The window behind lies 2 * shift to the right of the front one and as far above it.
            // Just its top and right edges are drawn, so the front window seems to cover the rest.
            p.Fill(int(l + 2 * shift), int(t - 2 * shift), int(l + 2 * r + 2 * shift), int(t - 2 * shift) + 1, ink);
            p.Fill(int(l + 2 * r + 2 * shift) - 1, int(t - 2 * shift), int(l + 2 * r + 2 * shift), int(t + 2 * r - 2 * shift), ink);
        }
    } else if (glyph == "help") {
        p.Line({cx - size * 0.3, cy - size * 0.3}, {cx, cy - size * 0.5}, 1.5, ink);
        p.Line({cx, cy - size * 0.5}, {cx + size * 0.3, cy - size * 0.25}, 1.5, ink);
        p.Line({cx + size * 0.3, cy - size * 0.25}, {cx, cy + size * 0.1}, 1.5, ink);
        p.Disc({cx, cy + size * 0.45}, 1, ink);
    } else if (glyph == "pin") {
        p.Fill(int(cx - 2), int(cy - size * 0.5), int(cx + 2), int(cy + 1), ink);
        p.Fill(int(cx - size * 0.45), int(cy + 1), int(cx + size * 0.45), int(cy + 2), ink);
        p.Fill(int(cx), int(cy + 2), int(cx) + 1, int(cy + size * 0.6), ink);
    } else if (glyph == "mark") {
        p.Fill(int(cx - 3), int(cy - 3), int(cx + 3), int(cy - 2), ink);
        Arrow(p, cx, cy + 1, 6, 1, ink);
    } else if (glyph == "plus" || glyph == "minus") {
        p.Fill(int(cx - size * 0.5), int(cy), int(std::ceil(cx + size * 0.5)), int(cy) + 1, ink);
        if (glyph == "plus") {
            p.Fill(int(cx), int(cy - size * 0.5), int(cx) + 1, int(std::ceil(cy + size * 0.5)), ink);
        }
    } else if (glyph == "grip") {
        // Six dots in a triangle against the lower right corner: j counts rows upward and i - j
        // columns leftward, 4 pixels apart. The leftmost dot starts 12 pixels from the right edge,
        // so a cell needs at least that width and height to hold them all.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j <= i; ++j) {
                const int gx = x + w - 3 - (i - j) * 4 - 1;
                const int gy = y + h - 3 - j * 4 - 1;
                // The light square goes first, one pixel right and down, so that the ink square
                // painted over it leaves a lit edge.
                p.Fill(gx + 1, gy + 1, gx + 3, gy + 3, WithAlpha(Colour{255, 255, 255, 255}, 160));
                p.Fill(gx, gy, gx + 2, gy + 2, ink);
            }
        }
    } else if (glyph == "ellipsis") {
        for (int i = -1; i <= 1; ++i) {
            p.Fill(int(cx) + i * 3 - 1, int(cy), int(cx) + i * 3 + 1, int(cy) + 2, ink);
        }
    } else if (glyph == "pencil") {
        p.Line({cx - size * 0.4, cy + size * 0.4}, {cx + size * 0.4, cy - size * 0.4}, 2, ink);
    } else if (glyph == "star") {
        p.Disc({cx, cy}, size * 0.35, ink);
    } else if (glyph == "filter") {
        p.Polygon({{cx - size * 0.5, cy - size * 0.4}, {cx + size * 0.5, cy - size * 0.4}, {cx + 1, cy}, {cx + 1, cy + size * 0.5},
                   {cx - 1, cy + size * 0.5}, {cx - 1, cy}},
                  ink);
    } else {
        throw rtl::Exception("Unknown glyph " + glyph);
    }
}

// --- Disabled text -------------------------------------------------------------------------------------

// Disabled text must read at 3:1 against what it is drawn on; the margin covers the rounding of the
// colour to whole channel values and the lighter edges of anti-aliased strokes.
constexpr double kDisabledContrast = 3.2;

// The WCAG relative luminance, from 0 for black to 1 for white: each channel is turned from its
// sRGB value to linear light before the weighted sum. Alpha plays no part, so colours are judged
// as if opaque.
double Luminance(const Colour& c)
{
    const auto linear = [](double channel) {
        const double v = std::clamp(channel, 0.0, 255.0) / 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The WCAG contrast ratio, the same whichever way round the colours are given. It runs from 1 for
// equal colours to 1.05 / 0.05 = 21 for black and white; the 0.05 also keeps the divisor above
// zero.
double Contrast(const Colour& a, const Colour& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Rounding before the contrast is measured means the colour tested is the one ToColor later
// writes.
Colour Rounded(const Colour& c)
{
    return Colour{std::round(c.r), std::round(c.g), std::round(c.b), std::round(c.a)};
}

// The colour nearest ink, moved toward black or toward white (whichever needs the smaller step), that
// reads on every ground; rtl::Exception naming what when no step does.
Colour ReadableOn(const Colour& ink, const std::vector<Colour>& grounds, const std::string& what)
{
    // With no grounds this is true for any colour, and the ink comes back unchanged but for
    // rounding.
    const auto reads = [&](const Colour& c) {
        return std::all_of(grounds.begin(), grounds.end(), [&](const Colour& g) { return Contrast(c, g) >= kDisabledContrast; });
    };
    constexpr int kSteps = 200;
    // Step 0 tries the ink itself, so an ink that already reads is kept. Each further step goes
    // half a percent toward the ends, up to plain black or white at step 200.
    for (int step = 0; step <= kSteps; ++step) {
        // Both directions are tried at the same step before going further, which is what makes the
        // result the smaller move; at equal distance black wins.
        for (const Colour& end : {Colour{0, 0, 0, ink.a}, Colour{255, 255, 255, ink.a}}) {
            const Colour candidate = Rounded(Mix(ink, end, double(step) / kSteps));
            if (reads(candidate)) {
                return candidate;
            }
        }
    }
    // A single ground cannot lead here, since black or white has a contrast of at least 4.58 with
    // any colour. It takes several grounds of different lightness to rule out every step.
    throw rtl::Exception("No colour for " + what + " reads at 3:1 on every ground");
}

// --- State colours -------------------------------------------------------------------------------------

struct Look {
    // Gradient stops from top to bottom, never empty, as callers read front(). An alpha of 0 in
    // the first stop means the state has no face.
    std::vector<Colour> body;
    Colour frame;
    Colour ink;
};

// For optional keys. The fallback is an argument, so a caller that passes scheme.At(...) as the
// fallback needs that key to exist even when the first one does.
Colour Key(const Scheme& scheme, const std::string& key, const Colour& otherwise)
{
    return scheme.Has(key) ? scheme.At(key) : otherwise;
}

// A disabled face is the normal one faded halfway into the window colour, opaque, so that a disabled text
// on it reads the same whatever lies under the control.
Colour Faded(const Scheme& scheme, const Colour& c)
{
    // The window colour is given c's own alpha so that the mix moves the channels and leaves the
    // opacity as it was: a channel of 40 on a window of 240 becomes 140. A clear colour stays
    // clear, or a missing frame would turn up when disabled.
    return c.a > 0 ? Rounded(Mix(c, WithAlpha(scheme.At("window"), c.a), 0.5)) : c;
}

// Every colour the face's body takes from top to bottom: its stops and the top as the gloss lightens
// it (Picture::RoundedBox).
std::vector<Colour> BodyColours(const Scheme& scheme, const std::vector<Colour>& body)
{
    std::vector<Colour> colours = body;
    // With the default gloss of 0.3 the top stop goes 0.3 * 0.6 = 18 percent toward white. The
    // factor has to agree with what RoundedBox paints, or ReadableOn would check the text against
    // the wrong colour.
    colours.push_back(Mix(body.front(), Colour{255, 255, 255, body.front().a}, scheme.Value("gloss", 0.3) * 0.6));
    return colours;
}

// The face of a state: the prefix's own colours when normal (none for links), the shared hot, pressed and
// checked colours otherwise.
Look LookOf(const Scheme& scheme, const std::string& prefix, TuxSkinElementState state)
{
    // A prefix may have its own face for a state (tab.pressed.top), else the shared one (pressed.top).
    const auto named = [&](const std::string& shared) {
        // Just the .top key decides which set is used. A prefix that defines tab.pressed.top must
        // therefore define tab.pressed.bottom and tab.pressed.frame too, as those are not taken
        // from the shared set; the text colour alone may be left out.
        const std::string base = scheme.Has(prefix + "." + shared + ".top") ? prefix + "." + shared : shared;
        return Look{{scheme.At(base + ".top"), scheme.At(base + ".bottom")}, scheme.At(base + ".frame"),
                    Key(scheme, base + ".text", scheme.At(prefix + ".text"))};
    };
    // A prefix without a .top key, as for links, gets a clear face and frame in the normal state.
    // Its .text key is needed in any case, since normal is worked out before the state is looked
    // at.
    const bool hasFace = scheme.Has(prefix + ".top");
    const Look normal = hasFace ? Look{{scheme.At(prefix + ".top"), scheme.At(prefix + ".bottom")}, Key(scheme, prefix + ".frame", kClear),
                                       scheme.At(prefix + ".text")}
                                : Look{{kClear, kClear}, kClear, scheme.At(prefix + ".text")};
    switch (state) {
    case esHot:
    case esFocused:
    case esActive:
        return named("hot");
    case esPressed:
    case esDroppedDown:
    case esCheckPressed:
        return named("pressed");
    case esChecked:
        return named("checked");
    case esHotCheck: {
        // The body lies halfway between hot and checked, stop by stop: 200 and 100 give 150. Both
        // looks come from named and have two stops, so the indexes match. Frame and ink stay those
        // of hot.
        Look hot = named("hot");
        const Look checked = named("checked");
        for (std::size_t i = 0; i < hot.body.size(); ++i) {
            hot.body[i] = Mix(hot.body[i], checked.body[i], 0.5);
        }
        return hot;
    }
    case esDisabled:
    case esActiveDisabled: {
        Look faded = normal;
        // Without a face the text lies on whatever is under the control, so there is no ground to
        // measure against and the scheme's disabled colour is used as it is.
        if (faded.body.front().a == 0) {
            faded.ink = scheme.At("text.disabled");
            return faded;
        }
        // The body has to be faded before the ink is chosen, because ReadableOn must measure
        // against the face that is really drawn.
        for (Colour& c : faded.body) {
            c = Faded(scheme, c);
        }
        faded.frame = Faded(scheme, faded.frame);
        faded.ink = ReadableOn(scheme.At("text.disabled"), BodyColours(scheme, faded.body), "the ink on the disabled face of " + prefix);
        return faded;
    }
    default:
        return normal;
    }
}

// --- Recipes -------------------------------------------------------------------------------------------

struct Texture {
    // What a recipe hands to ApplyTexture: one strip that holds all frames, and the settings that
    // tell the control how to cut and stretch it.
    Picture picture{0, 0};
    win::RECT margins{0, 0, 0, 0};
    TuxSkinStretchMode stretch = smStretch;
    // No recipe changes this, as Frames pastes its pictures from left to right.
    TuxSkinImageLayout layout = ilHorizontal;
    TuxSkinElementStates states;
    // Images in the strip, each with one frame per state, so the strip holds imageCount times the
    // number of states.
    int imageCount = 1;
    gui::TColor gradientBegin = gui::clNone;
    gui::TColor gradientEnd = gui::clNone;
    TuxSkinGradientMode gradient = gmHorizontal;
};

// An option written as "key=" is present and gives an empty text, not the fallback. Most callers
// test for empty and so treat it like a missing option.
std::string Option(const ElementLine& line, const std::string& key, const std::string& otherwise = "")
{
    const auto found = line.options.find(key);
    return found == line.options.end() ? otherwise : found->second;
}

win::SIZE SizeOption(const ElementLine& line, int w, int h)
{
    const std::string text = Option(line, "size");
    if (text.empty()) {
        return win::SIZE{w, h};
    }
    // Needs two numbers, width then height. With one, at() raises std::out_of_range instead of
    // reading past the end; extra numbers are ignored.
    const std::vector<int> n = Numbers(text);
    return win::SIZE{n.at(0), n.at(1)};
}

// Without the option there is one image with no glyph, so that the recipe still draws its face
// once for each state.
std::vector<std::string> Glyphs(const ElementLine& line)
{
    const std::string text = Option(line, "glyphs", "none");
    return Split(text, ',');
}

// Frames laid side by side: for each image, for each state, drawn by draw(picture, x, image, state).
template <class Draw>
Texture Frames(const ElementLine& line, win::SIZE size, TuxSkinElementStates states, int images, Draw draw)
{
    Texture t;
    t.states = states;
    t.imageCount = images;
    const std::vector<TuxSkinElementState> list = StateList(states);
    // Three images of four states at 13 x 13 make a strip 156 wide and 13 high. Image 1 in its
    // third state starts at (1 * 4 + 2) * 13 = 78.
    t.picture = Picture(size.cx * images * int(list.size()), size.cy);
    int x = 0;
    for (int image = 0; image < images; ++image) {
        for (TuxSkinElementState state : list) {
            // Each frame is painted on a picture of its own and then pasted, so draw works from 0,
            // 0 and need not know its place in the strip.
            Picture frame(size.cx, size.cy);
            draw(frame, image, state);
            t.picture.Paste(frame, x, 0);
            x += size.cx;
        }
    }
    (void)line;
    return t;
}

// The picture is a gradient with edge lines painted over it, so the gradient has to come first.
// The prefix needs all four of its keys: top, bottom, frame and light.
Texture BarRecipe(const ElementLine& line, const Scheme& scheme)
{
    const bool vertical = Option(line, "vertical") == "1";
    const std::string prefix = Option(line, "prefix", "bar");
    const win::SIZE size = SizeOption(line, 8, 8);
    Texture t;
    t.states = {esNormal};
    t.picture = Picture(size.cx, size.cy);
    const Colour top = scheme.At(prefix + ".top");
    const Colour bottom = scheme.At(prefix + ".bottom");
    const Colour frame = scheme.At(prefix + ".frame");
    const Colour light = scheme.At(prefix + ".light");
    // The colours run across the bar's short side: from top to bottom for a horizontal bar, from
    // left to right for a vertical one.
    t.picture.Gradient(0, 0, size.cx, size.cy, {top, bottom}, !vertical);
    // A crisp outer line, a soft highlight inside it on the lit sides.
    if (vertical) {
        t.picture.Fill(0, 0, 1, size.cy, frame);
        t.picture.Fill(size.cx - 1, 0, size.cx, size.cy, frame);
        t.picture.Fill(1, 0, 2, size.cy, light);
        // The margins keep the edge lines out of the stretched part; on the left they cover the
        // frame line and the highlight beside it.
        t.margins = win::RECT{2, 0, 2, 0};
    } else {
        t.picture.Fill(0, 0, size.cx, 1, light);
        t.picture.Fill(0, size.cy - 1, size.cx, size.cy, frame);
        t.picture.Fill(0, size.cy - 2, size.cx, size.cy - 1, Mix(bottom, frame, 0.5));
        // One pixel for the light line at the top, two at the bottom for the frame line and the
        // half-mixed line above it.
        t.margins = win::RECT{0, 1, 0, 2};
    }
    // The same two colours and direction as in the picture are also given as plain gradient
    // settings. No other recipe sets these, so elsewhere they stay clNone.
    t.gradientBegin = ToColor(top);
    t.gradientEnd = ToColor(bottom);
    t.gradient = vertical ? gmHorizontal : gmVertical;
    return t;
}

Texture SeparatorRecipe(const ElementLine& line, const Scheme& scheme)
{
    // line=h: a horizontal line (in menus and vertical bars); line=v: a vertical one.
    const bool vertical = Option(line, "line", "v") == "h";
    Texture t;
    t.states = {esNormal};
    // Here vertical is true for line=h, which gives a picture 6 wide and 2 high: a dark row with a
    // light row under it. The default, line=v, is the same turned on its side.
    t.picture = vertical ? Picture(6, 2) : Picture(2, 6);
    const Colour dark = scheme.At("sep.dark");
    const Colour light = scheme.At("sep.light");
    if (vertical) {
        t.picture.Fill(0, 0, 6, 1, dark);
        t.picture.Fill(0, 1, 6, 2, light);
        // The one-pixel margins lie at the ends of the line, so it stretches along its length.
        t.margins = win::RECT{1, 0, 1, 0};
    } else {
        t.picture.Fill(0, 0, 1, 6, dark);
        t.picture.Fill(1, 0, 2, 6, light);
        t.margins = win::RECT{0, 1, 0, 1};
    }
    t.stretch = smStretch;
    return t;
}

Texture GripRecipe(const ElementLine&, const Scheme& scheme)
{
    Texture t;
    t.states = {esNormal};
    t.picture = Picture(4, 4);
    // Light first, then dark over the pixel they share at 1, 1. The last row and column stay
    // untouched and form the gap between dots when the picture is tiled.
    t.picture.Fill(1, 1, 3, 3, scheme.At("sep.light"));
    t.picture.Fill(0, 0, 2, 2, scheme.At("sep.dark"));
    t.stretch = smTile;
    return t;
}

Texture PanelRecipe(const ElementLine& line, const Scheme& scheme)
{
    const win::SIZE size = SizeOption(line, 12, 12);
    std::vector<Colour> body;
    // fill may name several scheme colours, separated by commas, which become the stops of the
    // body from top to bottom.
    for (const std::string& key : Split(Option(line, "fill", "panel"), ',')) {
        body.push_back(scheme.At(key));
    }
    const Colour frame = Option(line, "frame").empty() ? kClear : scheme.At(Option(line, "frame"));
    const double radius = Option(line, "square") == "1" ? 0 : scheme.Value("radius", 2);
    Texture t;
    t.states = {esNormal};
    t.picture = Picture(size.cx, size.cy);
    t.picture.RoundedBox(0, 0, size.cx, size.cy, radius, body, frame, kClear, 0);
    // The rounded corner plus one pixel, so that stretching does not distort the corner: a radius
    // of 2 gives margins of 3, and a square panel gives 1.
    const int m = int(std::ceil(radius)) + 1;
    t.margins = win::RECT{m, m, m, m};
    return t;
}

Texture ButtonRecipe(const ElementLine& line, const Scheme& scheme)
{
    const std::string prefix = Option(line, "prefix", "button");
    const win::SIZE size = SizeOption(line, 12, 20);
    const std::vector<std::string> glyphs = Glyphs(line);
    const TuxSkinElementStates states = ParseStates(Option(line, "states", "n,h,p,d"));
    // A line's own radius wins over the scheme's, and 2 is used when neither gives one.
    const double radius = Option(line, "radius").empty() ? scheme.Value("radius", 2) : std::stod(Option(line, "radius"));
    const double gloss = scheme.Value("gloss", 0.3);
    // The scheme gives the strength as a fraction: the default 0.35 becomes an alpha of about 89.
    const Colour highlight = WithAlpha(Colour{255, 255, 255, 255}, 255 * scheme.Value("highlight", 0.35));
    Texture t = Frames(line, size, states, int(glyphs.size()), [&](Picture& p, int image, TuxSkinElementState state) {
        const Look look = LookOf(scheme, prefix, state);
        // With neither a body nor a frame, as for links in the normal state, no box is painted and
        // the frame holds just the glyph. A frame alone is still drawn, but without the highlight
        // that belongs to a body.
        if (look.body.front().a > 0 || look.frame.a > 0) {
            p.RoundedBox(0, 0, size.cx, size.cy, radius, look.body, look.frame, look.body.front().a > 0 ? highlight : kClear, gloss);
        }
        DrawGlyph(p, glyphs[std::size_t(image)], 0, 0, size.cx, size.cy, look.ink);
    });
    // Corner, frame line and highlight stay out of the stretched part: a radius of 2 gives 4.
    const int m = int(std::ceil(radius)) + 2;
    // The margins are held to half the size less one, so that opposite margins cannot meet and
    // some pixels are left to stretch. A width of 12 allows at most 5 on each side, which leaves 2
    // in the middle.
    t.margins = win::RECT{std::min(m, size.cx / 2 - 1), std::min(m, size.cy / 2 - 1), std::min(m, size.cx / 2 - 1),
                          std::min(m, size.cy / 2 - 1)};
    return t;
}

Texture GlyphRecipe(const ElementLine& line, const Scheme& scheme)
{
    const win::SIZE size = SizeOption(line, 16, 16);
    const std::vector<std::string> glyphs = Glyphs(line);
    const TuxSkinElementStates states = ParseStates(Option(line, "states", "n"));
    const Colour ink = scheme.At(Option(line, "ink", "glyph"));
    Texture t = Frames(line, size, states, int(glyphs.size()), [&](Picture& p, int image, TuxSkinElementState state) {
        // The disabled colour is taken from the scheme unchecked against any ground, as a lone
        // glyph has none. hot.text is optional and falls back to the line's ink; other states use
        // the ink too.
        const Colour colour = state == esDisabled ? scheme.At("text.disabled") : state == esHot ? Key(scheme, "hot.text", ink) : ink;
        DrawGlyph(p, glyphs[std::size_t(image)], 0, 0, size.cx, size.cy, colour);
    });
    t.stretch = smNoResize;
    return t;
}

// A track bar's track: four images, the groove and the selection over it, then both again for an inactive
// track bar (the selection faded toward the groove). The groove stretches over the track's length, so a
// selection drawn over part of it shows where it starts and ends.
Texture TrackRecipe(const ElementLine& line, const Scheme& scheme)
{
    const win::SIZE size = SizeOption(line, 12, 6);
    // The radius may not exceed half the shorter side, so a very thin track does not get corners
    // larger than itself. The default 12 x 6 keeps 2.
    const double radius = std::min(2.0, std::min(size.cx, size.cy) / 2.0);
    const std::vector<Colour> groove{scheme.At("window.alt"), scheme.At("edit.back")};
    const std::vector<Colour> selection{scheme.At("progress.top"), scheme.At("progress.bottom")};
    const Colour grooveFrame = scheme.At("edit.frame");
    const Colour selectionFrame = Mix(scheme.At("progress.bottom"), scheme.At("frame"), 0.4);
    Texture t = Frames(line, size, {esNormal}, 4, [&](Picture& p, int image, TuxSkinElementState) {
        // Images 0 and 1 are the groove and the selection, 2 and 3 the same for an inactive track
        // bar. Even numbers are grooves, and image 2 looks like image 0.
        const bool inactive = image >= 2;
        if (image % 2 == 0) {
            p.RoundedBox(0, 0, size.cx, size.cy, radius, groove, grooveFrame, kClear, 0);
            return;
        }
        std::vector<Colour> body = selection;
        for (Colour& c : body) {
            c = inactive ? Mix(c, groove.front(), 0.5) : c;
        }
        p.RoundedBox(0, 0, size.cx, size.cy, radius, body, inactive ? Mix(selectionFrame, grooveFrame, 0.5) : selectionFrame, kClear, 0);
    });
    const int m = int(std::ceil(radius)) + 1;
    // At the default size m is 3, but a height of 6 allows no more than 6 / 2 - 1 = 2, so the
    // margins become 3 at the sides and 2 at top and bottom.
    t.margins = win::RECT{std::min(m, size.cx / 2 - 1), std::min(m, size.cy / 2 - 1), std::min(m, size.cx / 2 - 1),
                          std::min(m, size.cy / 2 - 1)};
    return t;
}

// Check boxes and radio buttons: the field of the state, then the image's mark.
Texture FieldRecipe(const ElementLine& line, const Scheme& scheme, bool round)
{
    const win::SIZE size = SizeOption(line, 13, 13);
    const std::vector<std::string> glyphs = Glyphs(line);
    const TuxSkinElementStates states = ParseStates(Option(line, "states", "n,h,p,d"));
    Texture t = Frames(line, size, states, int(glyphs.size()), [&](Picture& p, int image, TuxSkinElementState state) {
        // Normal, disabled and pressed have frames of their own; any other state listed on the
        // line gets the hot frame.
        const Colour frame = state == esDisabled ? scheme.At("text.disabled")
                             : state == esNormal  ? scheme.At("edit.frame")
                                                  : scheme.At(state == esPressed ? "pressed.frame" : "hot.frame");
        const Colour back = scheme.At("edit.back");
        // Hot and pressed tint just the first stop, so a box fades from the tint down to the plain
        // field colour. A radio button is filled with that first stop alone.
        const std::vector<Colour> body = state == esHot       ? std::vector<Colour>{Mix(back, scheme.At("hot.top"), 0.35), back}
                                         : state == esPressed ? std::vector<Colour>{Mix(back, scheme.At("pressed.top"), 0.45), back}
                                                              : std::vector<Colour>{back, back};
        if (round) {
            // The frame is a full disc with the field painted over it one pixel smaller, which
            // leaves a ring: radii of 6.5 and 5.5 at the default 13. Both use the width, so a
            // radio size should be square.
            p.Disc({size.cx / 2.0, size.cy / 2.0}, size.cx / 2.0, frame);
            p.Disc({size.cx / 2.0, size.cy / 2.0}, size.cx / 2.0 - 1, body.front());
        } else {
            p.RoundedBox(0, 0, size.cx, size.cy, 1, body, frame, kClear, 0);
        }
        const Colour ink = state == esDisabled ? scheme.At("text.disabled") : scheme.At("edit.text");
        DrawGlyph(p, glyphs[std::size_t(image)], 0, 0, size.cx, size.cy, ink);
    });
    t.stretch = smNoResize;
    return t;
}

Texture RecipeTexture(const ElementLine& line, const Scheme& scheme)
{
    if (line.recipe == "bar") {
        return BarRecipe(line, scheme);
    }
    if (line.recipe == "separator") {
        return SeparatorRecipe(line, scheme);
    }
    if (line.recipe == "grip") {
        return GripRecipe(line, scheme);
    }
    if (line.recipe == "panel") {
        return PanelRecipe(line, scheme);
    }
    if (line.recipe == "button") {
        return ButtonRecipe(line, scheme);
    }
    if (line.recipe == "glyph") {
        return GlyphRecipe(line, scheme);
    }
    if (line.recipe == "track") {
        return TrackRecipe(line, scheme);
    }
    if (line.recipe == "box" || line.recipe == "radio") {
        return FieldRecipe(line, scheme, line.recipe == "radio");
    }
    // The recipe "plain" is handled in BuildElement and must not get here, where it would count as
    // unknown.
    throw rtl::Exception("Unknown recipe " + line.recipe + " of " + line.group + " " + line.element);
}

// How an element's texture meets its rectangle, overriding its recipe's choice.
TuxSkinStretchMode StretchOption(const std::string& text)
{
    static const std::map<std::string, TuxSkinStretchMode> modes{{"stretch", smStretch}, {"tile", smTile}, {"noresize", smNoResize}};
    const auto found = modes.find(text);
    if (found == modes.end()) {
        throw rtl::Exception("Unknown stretch " + text);
    }
    return found->second;
}

void LoadPng(TuxSkinImage& image, const std::string& png)
{
    rtl::TMemoryStream stream;
    stream.WriteBuffer(png.data(), std::int64_t(png.size()));
    // Writing leaves the position at the end, so without the rewind the image would be read from
    // there and find no data.
    stream.SetPosition(0);
    image.Texture().LoadFromStream(stream);
}

void ApplyTexture(TuxSkinElement& element, const Texture& t, bool toGlyph)
{
    // With into=glyph the whole texture, with its states and margins, goes to the element's glyph
    // and its image is left alone. The image count below is set on the element in both cases.
    TuxSkinImage& image = toGlyph ? element.Glyph() : element.Image();
    image.SetStates(t.states);
    image.SetStretch(t.stretch);
    image.SetImageLayout(t.layout);
    image.Margins().SetRect(t.margins);
    image.SetGradient(t.gradient);
    image.SetGradientBeginColor(t.gradientBegin);
    image.SetGradientEndColor(t.gradientEnd);
    element.SetImageCount(t.imageCount);
    LoadPng(image, win::WritePng(t.picture.ToImage()));
    image.Changed();
}

// What a disabled text is drawn on: scheme colours, and face:<prefix> for the disabled face of a prefix.
std::vector<Colour> Grounds(const Scheme& scheme, const std::string& list)
{
    std::vector<Colour> grounds;
    for (const std::string& ground : Split(list, ',')) {
        if (ground.rfind("face:", 0) == 0) {
            // A face adds three grounds: its two faded stops and the top one lightened by the
            // gloss. A text that reads on all three reads over the full height of the face.
            const std::vector<Colour> face = BodyColours(scheme, LookOf(scheme, ground.substr(5), esDisabled).body);
            grounds.insert(grounds.end(), face.begin(), face.end());
        } else {
            grounds.push_back(scheme.At(ground));
        }
    }
    return grounds;
}

void AddProperty(TuxSkinPersistent& owner, const std::string& name, const std::string& value, const Scheme& scheme)
{
    // Values have the form kind:text and are split at the first colon, so
    // "disabled:face:tab,panel" keeps "face:tab,panel" as its text. Without a colon the whole
    // value is the kind and the text is empty.
    const std::size_t colon = value.find(':');
    const std::string kind = value.substr(0, colon);
    const std::string text = colon == std::string::npos ? std::string() : value.substr(colon + 1);
    if (kind == "color") {
        // The cast relies on AddProperty making a property of the class passed to it, so the two
        // types in such a line must be changed together.
        static_cast<TuxSkinColor*>(owner.AddProperty(name, &TuxSkinColor::StaticClass()))->SetValue(ToColor(scheme.At(text)));
    } else if (kind == "disabled") {
        // The ink starts from text.disabled and is moved until it reads on all listed grounds; the
        // property name and the list go into the error if that fails.
        const Colour ink = ReadableOn(scheme.At("text.disabled"), Grounds(scheme, text), name + " on " + text);
        static_cast<TuxSkinColor*>(owner.AddProperty(name, &TuxSkinColor::StaticClass()))->SetValue(ToColor(ink));
    } else if (kind == "int") {
        static_cast<TuxSkinIntegerProperty*>(owner.AddProperty(name, &TuxSkinIntegerProperty::StaticClass()))->SetValue(std::stoi(text));
    } else if (kind == "bool") {
        // Anything but "0" is true, the word "false" included.
        static_cast<TuxSkinBooleanProperty*>(owner.AddProperty(name, &TuxSkinBooleanProperty::StaticClass()))->SetValue(text != "0");
    } else {
        throw rtl::Exception("Unknown property kind " + kind);
    }
}

void BuildElement(TuxSkinElement& element, const ElementLine& line, const Scheme& scheme, const std::string& artFolder)
{
    // The picture comes from one of three sources: art wins over the recipe, then any recipe but
    // "plain" is drawn, and a plain element gets at most its states. The options further down
    // apply to all three.
    if (const std::string art = Option(line, "art"); !art.empty()) {
        std::ifstream file(artFolder + "/" + art, std::ios::binary);
        if (!file) {
            throw rtl::Exception("Cannot read " + artFolder + "/" + art);
        }
        // The extra parentheses round the first iterator keep the line from being parsed as a
        // function declaration.
        const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Nothing here compares the PNG with the line, so states and images have to match the
        // frames in the picture. With neither option it is taken as one image in the normal state.
        element.Image().SetStates(ParseStates(Option(line, "states", "n")));
        element.SetImageCount(std::stoi(Option(line, "images", "1")));
        LoadPng(element.Image(), png);
        element.Image().Changed();
    } else if (line.recipe != "plain") {
        Texture texture = RecipeTexture(line, scheme);
        // Applies to recipes alone; for art or a plain element the option has no effect.
        if (const std::string stretch = Option(line, "stretch"); !stretch.empty()) {
            texture.stretch = StretchOption(stretch);
        }
        ApplyTexture(element, texture, Option(line, "into") == "glyph");
    } else if (const std::string states = Option(line, "states"); !states.empty()) {
        element.Image().SetStates(ParseStates(states));
    }
    // Comes after the texture so that the line's margins replace the recipe's. They are set on the
    // element's image, even when the texture went to its glyph. The four numbers are left, top,
    // right and bottom.
    if (const std::string margins = Option(line, "margins"); !margins.empty()) {
        const std::vector<int> n = Numbers(margins);
        element.Image().Margins().SetRect(win::RECT{n.at(0), n.at(1), n.at(2), n.at(3)});
    }
    if (const std::string color = Option(line, "color"); !color.empty()) {
        element.SetColor(color == "none" ? gui::clNone : ToColor(scheme.At(color)));
    }
    // Must lie in 0 to 255, as the cast keeps just the low eight bits: 256 would become 0.
    if (const std::string alpha = Option(line, "alpha"); !alpha.empty()) {
        element.SetAlpha(std::uint8_t(std::stoi(alpha)));
    }
    if (const std::string text = Option(line, "text"); !text.empty()) {
        element.SetTextColor(ToColor(scheme.At(text)));
    }
    if (const std::string offset = Option(line, "offset"); !offset.empty()) {
        const std::vector<int> n = Numbers(offset);
        element.ContentOffset().SetRect(win::RECT{n.at(0), n.at(1), n.at(2), n.at(3)});
    }
    if (const std::string min = Option(line, "min"); !min.empty()) {
        const std::vector<int> n = Numbers(min);
        element.MinSize().SetSize(win::SIZE{n.at(0), n.at(1)});
    }
    if (const std::string border = Option(line, "border"); !border.empty()) {
        for (int side = 0; side < 4; ++side) {
            element.Borders().GetItemBySide(side).SetColor(ToColor(scheme.At(border)));
        }
    }
    for (const auto& [name, value] : line.properties) {
        AddProperty(element, name, value, scheme);
    }
}

}  // namespace

// For required keys. The reference points into the scheme's map, so it is good for as long as the
// scheme lives and keeps that key.
const Colour& Scheme::At(const std::string& key) const
{
    const auto found = colours.find(key);
    if (found == colours.end()) {
        throw rtl::Exception("The scheme has no colour " + key);
    }
    return found->second;
}

// For optional numbers such as radius and gloss. Callers pass their own default, so the same
// fallback has to be repeated wherever a key is read.
double Scheme::Value(const std::string& key, double otherwise) const
{
    const auto found = values.find(key);
    return found == values.end() ? otherwise : found->second;
}

Scheme ReadScheme(const std::string& fileName)
{
    Scheme scheme;
    int number = 0;
    for (const std::string& raw : Lines(fileName)) {
        // Counted before blank lines are skipped, so the number in an error is that of the line in
        // the file.
        ++number;
        const std::size_t equals = raw.find('=');
        if (raw.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        if (equals == std::string::npos) {
            throw rtl::Exception(fileName + ":" + std::to_string(number) + ": no '='");
        }
        const auto trim = [](std::string s) {
            // A text of blanks alone is fully erased here, since the search returns npos. The next
            // line then finds nothing either, and npos + 1 wraps to 0, which is a valid position
            // in an empty string.
            s.erase(0, s.find_first_not_of(" \t"));
            s.erase(s.find_last_not_of(" \t\r") + 1);
            return s;
        };
        const std::string key = trim(raw.substr(0, equals));
        const std::string value = trim(raw.substr(equals + 1));
        // The leading '#' alone tells a colour from a number, and the two go into separate maps. A
        // repeated key replaces the earlier entry.
        if (!value.empty() && value[0] == '#') {
            // Seven characters are #rrggbb and nine are #rrggbbaa; other lengths are refused.
            if (value.size() != 7 && value.size() != 9) {
                throw rtl::Exception(fileName + ":" + std::to_string(number) + ": colour " + value);
            }
            // "#FF800080" reads as 0xFF8000, which splits into red 255, green 128 and blue 0, and
            // its last two digits give an alpha of 128. Without them the colour is opaque.
            const unsigned long rgb = std::stoul(value.substr(1, 6), nullptr, 16);
            const double alpha = value.size() == 9 ? double(std::stoul(value.substr(7, 2), nullptr, 16)) : 255;
            scheme.colours[key] = Colour{double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF), alpha};
        } else {
            scheme.values[key] = std::stod(value);
        }
    }
    return scheme;
}

ElementTable ReadElementTable(const std::string& fileName)
{
    ElementTable table;
    int number = 0;
    for (const std::string& raw : Lines(fileName)) {
        ++number;
        // Words are split at white space, so no name or option value can contain a blank.
        std::istringstream words(raw);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.empty()) {
            continue;
        }
        const std::string where = fileName + ":" + std::to_string(number);
        if (parts[0] == "@colour") {
            if (parts.size() != 3) {
                throw rtl::Exception(where + ": @colour <name> <key>");
            }
            table.skinColours.emplace_back(parts[1], parts[2]);
            continue;
        }
        // An "@" line sets properties of the group itself and has no recipe, so two words are
        // enough for it. An element line needs three.
        if (parts.size() < 3 && !(parts.size() >= 2 && parts[1] == "@")) {
            throw rtl::Exception(where + ": <group> <element> <recipe> [option ...]");
        }
        ElementLine line;
        line.group = parts[0];
        line.element = parts[1];
        std::size_t first = 2;
        if (line.element != "@") {
            line.recipe = parts[2];
            first = 3;
        }
        for (std::size_t i = first; i < parts.size(); ++i) {
            // The split is at the first '=', so a value may contain further ones.
            const std::size_t equals = parts[i].find('=');
            if (equals == std::string::npos) {
                throw rtl::Exception(where + ": option " + parts[i] + " has no value");
            }
            const std::string key = parts[i].substr(0, equals);
            const std::string value = parts[i].substr(equals + 1);
            // Properties go into a list that keeps their order and repeats, while plain options go
            // into a map in which a repeated key keeps its last value.
            if (key.rfind("prop:", 0) == 0) {
                line.properties.emplace_back(key.substr(5), value);
            } else if (key == "absent") {
                line.absentIn = Split(value, ',');
            } else {
                line.options[key] = value;
            }
        }
        table.lines.push_back(std::move(line));
    }
    return table;
}

std::unique_ptr<TuxSkin> BuildSkin(const std::string& name, const ElementTable& table, const Scheme& scheme,
                                   const std::string& artFolder)
{
    auto skin = std::make_unique<TuxSkin>(name);
    // If a line fails before EndUpdate, the exception leaves the function and the unique_ptr frees
    // the half-built skin, so callers get a whole skin or none.
    skin->BeginUpdate();
    for (const auto& [colour, key] : table.skinColours) {
        skin->AddColor(colour, ToColor(scheme.At(key)));
    }
    for (const ElementLine& line : table.lines) {
        // A line lists in absent= the skins that go without it, compared with the exact skin name.
        // This is checked before the group is looked up, so a skipped line does not leave an empty
        // group behind.
        if (std::find(line.absentIn.begin(), line.absentIn.end(), name) != line.absentIn.end()) {
            continue;
        }
        TuxSkinControlGroup* group = skin->FindGroup(line.group);
        if (!group) {
            group = skin->AddGroup(line.group);
        }
        // An element may be described once per skin. Two lines for the same element are fine if
        // absent= keeps them from meeting in one skin, and "@" lines for a group may repeat.
        if (line.element != "@" && group->FindElement(line.element)) {
            throw rtl::Exception("Element " + line.group + " " + line.element + " twice");
        }
        // Just rtl::Exception gets the skin and element put in front of its message; errors from
        // std::stoi or at() pass through as they are.
        try {
            if (line.element == "@") {
                for (const auto& [property, value] : line.properties) {
                    AddProperty(*group, property, value, scheme);
                }
            } else {
                BuildElement(*group->AddElement(line.element), line, scheme, artFolder);
            }
        } catch (const rtl::Exception& error) {
            throw rtl::Exception(name + ", " + line.group + " " + line.element + ": " + error.what());
        }
    }
    skin->EndUpdate();
    // Written sorted, as the program's look-ups leave them.
    for (int g = 0; g < skin->GroupCount(); ++g) {
        // The results of these look-ups are ignored; they are called for the sorting they leave
        // behind. The elements are sorted before the inner loop goes through them by index.
        skin->Group(g)->FindElement("");
        skin->Group(g)->LookupProperty("");
        for (int e = 0; e < skin->Group(g)->ElementCount(); ++e) {
            skin->Group(g)->Element(e)->LookupProperty("");
        }
    }
    // The skin's own lists follow after the loop, so the groups keep their places while they are
    // visited by index.
    skin->FindGroup("");
    skin->LookupProperty("");
    return skin;
}

std::unique_ptr<TuxSkin> BuildMiniSkin()
{
    auto skin = std::make_unique<TuxSkin>("Mini");
    skin->AddColor("ContentColor", gui::clWhite);
    TuxSkinControlGroup* group = skin->AddGroup("Bars");
    for (const char* name : {"Bar", "LinkSelected"}) {
        TuxSkinElement* element = group->AddElement(name);
        Picture picture(4, 4);
        // The left half is opaque and the right half has an alpha of 128, so the PNG holds full
        // and partial opacity. Image and glyph get the same picture.
        picture.Fill(0, 0, 2, 4, Colour{200, 40, 40, 255});
        picture.Fill(2, 0, 4, 4, Colour{40, 40, 200, 128});
        element->Image().SetStates({esNormal, esHot});
        element->Image().Margins().SetRect(win::RECT{1, 1, 1, 1});
        LoadPng(element->Image(), win::WritePng(picture.ToImage()));
        LoadPng(element->Glyph(), win::WritePng(picture.ToImage()));
        element->SetColor(gui::clNavy);
        static_cast<TuxSkinColor*>(element->AddProperty("TextColorHot", &TuxSkinColor::StaticClass()))->SetValue(gui::clRed);
    }
    // The same look-ups as at the end of BuildSkin, so the groups and the elements of "Bars" are
    // left in sorted order here too.
    skin->FindGroup("");
    group->FindElement("");
    return skin;
}

}  // namespace skingen
