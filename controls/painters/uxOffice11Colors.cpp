/*
 * Keeps one shared set of indexed colours, with brushes and bitmaps made from them, and paints
 * gradients, frames, grips and arrows with it. The scheme detected from the current visual style
 * decides whether the colours come from a fixed table or are mixed from the system colours.
 * Colours are ready once the set is initialised, but brushes and bitmaps exist only between the
 * first AddRef and the last Release. A refresh recomputes the colours and, while there are users,
 * rebuilds what depends on them. The drawing routines resolve system colours to RGB first and
 * either borrow the shared brushes or create and delete their own.
 */
#include "controls/painters/uxOffice11Colors.h"

#include "controls/clEntryPoints.h"
#include "controls/graphics/clBitmaps.h"
#include "controls/graphics/clTints.h"
#include "controls/painters/uxTheme.h"
#include "platform/classes/Resources.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Paint.h"

#include <algorithm>
#include <array>
#include <memory>

namespace controls {

namespace {

// Only these entries get a brush in MakeResources. For the rest uxOffice11Brush returns null, so
// an entry must be added here before drawing code can rely on its brush.
constexpr int kBrushEntries[] = {10, 11, 12, 13, 23, 30, 31, 32, 37, 38, 39, 40, 44};

// The single state behind every function here. Nothing locks it.
struct Office11State {
    std::array<gui::TColor, uxOffice11ColorCount> colors{};
    // Position of the middle colour in uxFillRectTwoPhaseGradient, counted in two-hundredths of
    // the way from colour 1 to colour 2.
    int percent = 75;
    int scheme = 0;
    bool luna = false;
    // Number of AddRef calls not yet released; brushes and bitmaps are kept while it is above
    // zero.
    int users = 0;
    // Raw GDI handles owned by this state. Overwriting the array does not delete them, so
    // FreeResources has to run first.
    std::array<win::HBRUSH, uxOffice11ColorCount> brushes{};
    std::unique_ptr<gui::TBitmap> subMenuExpand;
    std::unique_ptr<gui::TBitmap> expandMinus;
    std::unique_ptr<gui::TBitmap> expandPlus;
};
Office11State office;

// A COLORREF holds red in its lowest byte, then green, then blue.
int R(win::COLORREF c) { return int(c & 0xFF); }
int G(win::COLORREF c) { return int((c >> 8) & 0xFF); }
int B(win::COLORREF c) { return int((c >> 16) & 0xFF); }

gui::TColor Rgb(int r, int g, int b) { return gui::TColor(win::RGB(r, g, b)); }

// Turns a system colour index into its current RGB value; the channel functions above are
// meaningful only on such a value.
win::COLORREF Sys(gui::TColor color) { return gui::ColorToRGB(color); }

// The Luna schemes' fixed colours (blue, olive, silver); a missing entry follows a rule.
struct Fixed {
    int entry;
    // One row per scheme in the order 1, 2, 3, each row holding red, green and blue.
    int rgb[3][3];
};
constexpr Fixed kLuna[] = {
    {0, {{158, 190, 245}, {217, 217, 167}, {215, 215, 229}}},
    {1, {{195, 218, 249}, {242, 240, 228}, {243, 243, 247}}},
    {2, {{221, 236, 254}, {244, 247, 222}, {243, 244, 250}}},
    {3, {{129, 169, 226}, {183, 198, 145}, {153, 151, 181}}},
    {4, {{117, 166, 241}, {176, 194, 140}, {179, 178, 200}}},
    {5, {{0, 53, 145}, {96, 119, 107}, {118, 116, 146}}},
    {6, {{59, 97, 156}, {96, 128, 88}, {124, 124, 148}}},
    {7, {{123, 164, 224}, {181, 196, 143}, {147, 145, 176}}},
    {10, {{39, 65, 118}, {81, 94, 51}, {84, 84, 117}}},
    {11, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}},
    {12, {{106, 140, 203}, {96, 128, 88}, {110, 109, 143}}},
    {13, {{241, 249, 255}, {244, 247, 222}, {255, 255, 255}}},
    {14, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {15, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}},
    {16, {{42, 102, 201}, {116, 134, 94}, {122, 121, 153}}},
    {17, {{196, 219, 249}, {225, 222, 173}, {219, 218, 228}}},
    {20, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}},
    {21, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {22, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {23, {{246, 246, 246}, {244, 244, 238}, {253, 250, 255}}},
    {30, {{0, 45, 150}, {117, 141, 94}, {124, 124, 148}}},
    {31, {{255, 238, 194}, {255, 238, 194}, {255, 238, 194}}},
    {32, {{0, 0, 128}, {63, 93, 56}, {75, 75, 111}}},
    {33, {{255, 244, 204}, {255, 244, 204}, {255, 244, 204}}},
    {34, {{255, 208, 145}, {255, 208, 145}, {255, 208, 145}}},
    {35, {{255, 211, 142}, {255, 211, 142}, {255, 211, 142}}},
    {36, {{254, 145, 78}, {254, 145, 78}, {254, 145, 78}}},
    {37, {{203, 225, 252}, {216, 227, 182}, {214, 211, 231}}},
    {38, {{255, 192, 111}, {255, 192, 111}, {255, 192, 111}}},
    {39, {{254, 128, 62}, {254, 128, 62}, {254, 128, 62}}},
    {40, {{169, 199, 240}, {197, 212, 159}, {192, 192, 211}}},
    {41, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {42, {{141, 141, 141}, {141, 141, 141}, {141, 141, 141}}},
    {47, {{190, 218, 251}, {175, 186, 145}, {229, 229, 235}}},
    {48, {{251, 230, 148}, {251, 230, 148}, {251, 230, 148}}},
    {49, {{0, 45, 150}, {96, 128, 88}, {124, 124, 148}}},
    {50, {{196, 218, 250}, {242, 241, 228}, {243, 243, 247}}},
};
// In the same scheme order as kLuna, so it is also indexed with scheme - 1.
constexpr int kLunaPercent[] = {41, 125, 40};

// The scheme must be 1, 2 or 3, because scheme - 1 indexes the table rows. The table is copied
// first, since the rules after it read entries it has just filled.
void ComputeLuna(std::array<gui::TColor, uxOffice11ColorCount>& e, int scheme)
{
    for (const Fixed& fixed : kLuna) {
        const int* rgb = fixed.rgb[scheme - 1];
        e[fixed.entry] = Rgb(rgb[0], rgb[1], rgb[2]);
    }
    // 90 percent of entry 4 and 10 percent of entry 2. In scheme 1 the red channel is 105 + 22 =
    // 127, before clNearestScreenColor is applied.
    e[8] = uxOffice11MixColors(e[4], e[2], 90);
    e[9] = uxOffice11MixColors(e[5], e[7], 50);
    e[18] = e[2];
    e[19] = e[16];
    e[24] = e[2];
    e[25] = e[3];
    e[26] = e[2];
    e[27] = e[3];
    // Mixing with 8 percent of black only darkens: in scheme 1 the red of entry 26 goes from 221
    // to 203.
    e[28] = uxOffice11MixColors(e[26], gui::clBlack, 92);
    e[29] = uxOffice11MixColors(e[27], gui::clBlack, 92);
    e[43] = e[0];
    e[44] = e[9];
    e[45] = e[20];
    e[46] = e[30];
}

// Each entry is derived from the system colours or from entries assigned earlier in this function,
// so the order of the lines matters. The results are stored values and follow a change of system
// colours only after ComputeSet runs again.
void ComputeWithoutScheme(std::array<gui::TColor, uxOffice11ColorCount>& e)
{
    const gui::TColor face = gui::TColor(Sys(gui::clBtnFace));
    const gui::TColor window = gui::TColor(Sys(gui::clWindow));
    const gui::TColor shadow = gui::TColor(Sys(gui::clBtnShadow));
    const gui::TColor text = gui::TColor(Sys(gui::clBtnText));
    e[0] = face;
    // The percentage is the share of the first colour: 20 percent face and 80 percent window.
    e[1] = uxOffice11MixColors(face, window, 20);
    e[2] = uxOffice11MixColors(face, window, 22);
    e[3] = uxOffice11MixColors(face, window, 96);
    // Set before entry 4, which is mixed from it.
    e[5] = shadow;
    e[4] = uxOffice11MixColors(e[5], window, 74);
    e[6] = uxOffice11MixColors(face, window, 85);
    e[7] = face;
    e[8] = uxOffice11MixColors(e[5], window, 50);
    e[9] = uxOffice11MixColors(e[5], e[7], 50);
    e[10] = uxOffice11MixColors(shadow, window, 76);
    e[11] = window;
    e[12] = uxOffice11MixColors(shadow, window, 70);
    e[13] = gui::clWhite;
    e[14] = text;
    e[15] = window;
    e[16] = shadow;
    e[17] = e[3];
    e[18] = e[2];
    e[19] = e[16];
    e[20] = gui::TColor(Sys(gui::clBtnHighlight));
    e[21] = text;
    e[22] = text;
    e[23] = window;
    e[24] = e[2];
    e[25] = e[3];
    e[26] = e[2];
    e[27] = e[3];
    e[28] = uxOffice11MixColors(e[26], gui::clBlack, 92);
    e[29] = uxOffice11MixColors(e[27], gui::clBlack, 92);
    e[30] = shadow;
    e[31] = clHotTintColor();
    e[32] = gui::TColor(Sys(gui::clHighlight));
    e[33] = e[31];
    e[34] = e[31];
    // Set ahead of entries 35 and 36, which copy it.
    e[39] = clPressedTintColor();
    e[35] = e[39];
    e[36] = e[39];
    e[37] = e[3];
    // Shares of face, highlight and window, adding up to 100.
    e[38] = uxOffice11SystemBlendColor(41, 11, 48);
    e[40] = e[37];
    e[41] = text;
    e[42] = gui::TColor(Sys(gui::clGrayText));
    e[43] = e[0];
    e[44] = e[9];
    e[45] = e[20];
    e[46] = e[30];
    e[47] = face;
    e[48] = e[38];
    e[49] = e[30];
    e[50] = e[0];
}

// Recomputes the scheme, colours and gradient percentage but leaves brushes and bitmaps alone.
// Scheme 0 must take the second branch, because the first one indexes with scheme - 1.
void ComputeSet()
{
    office.scheme = DetectOffice2003Scheme();
    office.luna = AreThemeTypesAvailable(0) && office.scheme != 0;
    if (office.luna) {
        ComputeLuna(office.colors, office.scheme);
        office.percent = kLunaPercent[office.scheme - 1];
    } else {
        ComputeWithoutScheme(office.colors);
        office.percent = 75;
    }
}

// A missing resource gives null instead of an error, so the bitmap getters can return null even
// while the set has users. Other exceptions pass through.
std::unique_ptr<gui::TBitmap> LoadBitmap(const char* name)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    try {
        bitmap->LoadFromResourceName(nullptr, name);
    } catch (const classes::EResNotFound&) {
        return nullptr;
    }
    return bitmap;
}

// Clears every handle it deletes, so calling it again does nothing.
void FreeResources()
{
    for (win::HBRUSH& brush : office.brushes)
        if (brush) {
            win::DeleteObject(brush);
            brush = nullptr;
        }
    office.subMenuExpand.reset();
    office.expandMinus.reset();
    office.expandPlus.reset();
}

// Needs the colours computed and the previous resources freed, because it overwrites the brush
// handles without deleting them.
void MakeResources()
{
    for (int entry : kBrushEntries)
        office.brushes[entry] = win::CreateSolidBrush(win::COLORREF(office.colors[entry]));
    office.subMenuExpand = LoadBitmap("UXSUBMENUEXPAND");
    if (office.subMenuExpand)
        uxOffice11RecolorSubMenuExpand(office.subMenuExpand.get());
    office.expandMinus = LoadBitmap("UXEXPANDBUTTON_MINUS");
    office.expandPlus = LoadBitmap("UXEXPANDBUTTON_PLUS");
}

// Takes the part after the last slash or backslash, or the whole string if there is none, in upper
// case: "Themes\Luna.msstyles" becomes "LUNA.MSSTYLES".
std::string FileNameOnly(const std::u16string& path)
{
    const std::size_t slash = path.find_last_of(u"\\/");
    return rtl::AnsiUpperCase(rtl::WideToAnsi(slash == std::u16string::npos ? path : path.substr(slash + 1)));
}

}  // namespace

// Returns 1, 2 or 3 for the three known colour scheme names and 0 for everything else, including
// unavailable theming or a failed query.
int DetectOffice2003Scheme()
{
    if (!AreThemeTypesAvailable(0))
        return 0;
    std::u16string file;
    std::u16string color;
    std::u16string size;
    if (uxUxGetCurrentThemeName(file, color, size) != S_OK)
        return 0;
    win::OSVERSIONINFO version;
    win::GetVersionEx(&version);
    // The theme's file name counts only up to major version 5. On later systems any theme file
    // passes and the colour scheme name alone decides.
    if (FileNameOnly(file) != "LUNA.MSSTYLES" && version.dwMajorVersion <= 5)
        return 0;
    const std::string name = rtl::AnsiUpperCase(rtl::WideToAnsi(color));
    if (name == "NORMALCOLOR")
        return 1;
    if (name == "HOMESTEAD")
        return 2;
    if (name == "METALLIC")
        return 3;
    return 0;
}

// Answers from the last ComputeSet without asking the system again, so a theme change shows only
// after a refresh.
int uxOffice11CurrentScheme() { return office.scheme; }
bool uxIsLunaColorSchemeActive() { return office.luna; }

bool uxBlackHighContrastActive() { return Sys(gui::clBtnFace) == 0; }
bool uxWhiteHighContrastActive() { return Sys(gui::clBtnFace) == 0xFFFFFF; }
// Can be true only together with uxBlackHighContrastActive; the text colour, anything but pure
// white, tells the two apart.
bool uxColoredHighContrastActive() { return uxBlackHighContrastActive() && Sys(gui::clBtnText) != 0xFFFFFF; }

// Only the first user computes the colours and builds the resources; later calls just count. Each
// call needs a matching uxOffice11ColorsRelease.
void uxOffice11ColorsAddRef()
{
    if (office.users++ == 0) {
        ComputeSet();
        MakeResources();
    }
}

void uxOffice11ColorsRelease()
{
    // A release without a user is ignored, which keeps the count from going negative and the next
    // AddRef from skipping its setup.
    if (office.users == 0)
        return;
    if (--office.users == 0)
        FreeResources();
}

// Brushes and bitmaps fetched before this call are destroyed by it when there are users, so
// callers have to fetch them again.
void uxOffice11ColorsRefresh()
{
    ComputeSet();
    if (office.users > 0) {
        FreeResources();
        MakeResources();
    }
}

// An index outside the set gives clNone, not an error.
gui::TColor uxOffice11Color(int entry)
{
    return entry >= 0 && entry < uxOffice11ColorCount ? office.colors[entry] : gui::clNone;
}

int uxOffice11GradientPercent() { return office.percent; }

// The brush stays owned by the set and must not be deleted by the caller. Null comes back for an
// index out of range, an entry not in kBrushEntries, or while the set has no users.
win::HBRUSH uxOffice11Brush(int entry)
{
    return entry >= 0 && entry < uxOffice11ColorCount ? office.brushes[entry] : nullptr;
}

// Borrowed pointer, valid until the last release or the next refresh.
gui::TBitmap* uxOffice11SubMenuExpandBitmap() { return office.subMenuExpand.get(); }

gui::TBitmap* uxOffice11ExpandButtonBitmap(bool expanded)
{
    return expanded ? office.expandMinus.get() : office.expandPlus.get();
}

// Mixing

gui::TColor uxOffice11MixColors(gui::TColor color1, gui::TColor color2, int percent)
{
    const win::COLORREF a = Sys(color1);
    const win::COLORREF b = Sys(color2);
    // The two products are rounded separately, so their sum can pass 255: mixing 255 with 255 at
    // 50 percent gives 128 + 128 = 256, which is cut to 255.
    const auto channel = [&](int x, int y) {
        return std::min(win::MulDiv(x, percent, 100) + win::MulDiv(y, 100 - percent, 100), 255);
    };
    return clNearestScreenColor(Rgb(channel(R(a), R(b)), channel(G(a), G(b)), channel(B(a), B(b))));
}

// Below 100 percent darkens and above it brightens, each channel stopping at 255: 200 at 150
// percent would be 300 and becomes 255. Unlike mixing, the result is not matched to the screen's
// colours.
gui::TColor uxOffice11ScaleColor(gui::TColor color, int percent)
{
    const win::COLORREF c = Sys(color);
    const auto channel = [&](int x) { return std::clamp(win::MulDiv(x, percent, 100), 0, 255); };
    return Rgb(channel(R(c)), channel(G(c)), channel(B(c)));
}

gui::TColor uxOffice11SystemBlendColor(int facePercent, int highlightPercent, int windowPercent)
{
    return clMixSystemColors(facePercent, highlightPercent, windowPercent);
}

// Gradients

namespace {
// Works in both directions: from 200 to 100, step 1 of 4 gives 175. With no steps it returns the
// start value, which avoids a division by zero.
int Lerp(int from, int to, int step, int steps)
{
    return steps <= 0 ? from : from + win::MulDiv(step, to - from, steps);
}

win::COLORREF LerpColor(win::COLORREF from, win::COLORREF to, int step, int steps)
{
    return win::RGB(Lerp(R(from), R(to), step, steps), Lerp(G(from), G(to), step, steps),
                    Lerp(B(from), B(to), step, steps));
}

// The band layout of the software gradient: bands over an extent, band n from Start(n) to Start(n + 1).
struct Bands {
    int extent;
    int count;
    // Rounding makes the bands uneven but leaves no gaps: an extent of 600 with 256 bands has
    // starts 0, 2, 5, and Start(256) is exactly 600.
    int Start(int n) const { return win::MulDiv(n, extent, count); }
    // A single band takes colour 1 (there is no step to divide by).
    win::COLORREF Color(int n, win::COLORREF c1, win::COLORREF c2) const { return LerpColor(c1, c2, n, count - 1); }
};

// One band per pixel up to 256 bands. An empty or inverted rect gives a count of 0, and Start must
// not be called then because it divides by the count.
Bands BandsOf(const win::RECT& rect, bool horizontal)
{
    const int extent = std::max(horizontal ? rect.right - rect.left : rect.bottom - rect.top, 0);
    return Bands{extent, std::min(extent, 256)};
}

win::RECT Line(const win::RECT& rect, bool horizontal, int from, int to)
{
    return horizontal ? win::RECT{rect.left + from, rect.top, rect.left + to, rect.bottom}
                      : win::RECT{rect.left, rect.top + from, rect.right, rect.top + to};
}

// GradientFill takes 16-bit channels, so the 8-bit value goes into the high byte: 0xFF becomes
// 0xFF00.
win::COLOR16 Channel16(int value) { return win::COLOR16(value << 8); }
}  // namespace

void uxFillRectGradient(win::HDC dc, const win::RECT& rect, gui::TColor color1, gui::TColor color2, bool horizontal)
{
    const win::COLORREF c1 = Sys(color1);
    const win::COLORREF c2 = Sys(color2);
    if (c1 == c2) {
        uxFillRectSolid(dc, rect, gui::TColor(c1));
        return;
    }
    // The system function is used when its entry point was found; otherwise the bands below paint
    // the gradient in software.
    if (clEntryPoints().GradientFill) {
        win::TRIVERTEX vertices[2];
        vertices[0] = win::TRIVERTEX{rect.left, rect.top, Channel16(R(c1)), Channel16(G(c1)), Channel16(B(c1)), 0};
        vertices[1] = win::TRIVERTEX{rect.right, rect.bottom, Channel16(R(c2)), Channel16(G(c2)), Channel16(B(c2)), 0};
        // The rectangle is given by vertex 0 as its upper left and vertex 1 as its lower right
        // corner.
        win::GRADIENT_RECT mesh{0, 1};
        clEntryPoints().GradientFill(dc, vertices, 2, &mesh, 1,
                                     horizontal ? win::GRADIENT_FILL_RECT_H : win::GRADIENT_FILL_RECT_V);
        return;
    }
    const Bands bands = BandsOf(rect, horizontal);
    for (int n = 0; n < bands.count; ++n) {
        const int from = bands.Start(n);
        const int to = std::min(bands.Start(n + 1), bands.extent);
        if (to > from)
            uxFillRectSolid(dc, Line(rect, horizontal, from, to), gui::TColor(bands.Color(n, c1, c2)));
    }
}

// Follows the software band layout, even where GradientFill does the painting. Coordinates before
// the rect get the first band's colour and those past it the last band's. With an extent of 600,
// position 4 lies in band 1, as band 2 starts at 5.
gui::TColor uxGradientColorAt(const win::RECT& rect, int coordinate, gui::TColor color1, gui::TColor color2,
                              bool horizontal)
{
    const Bands bands = BandsOf(rect, horizontal);
    const int position = coordinate - (horizontal ? rect.left : rect.top);
    if (bands.count == 0)
        return gui::TColor(Sys(color1));
    int n = 0;
    while (n + 1 < bands.count && bands.Start(n + 1) <= position)
        ++n;
    return gui::TColor(bands.Color(n, Sys(color1), Sys(color2)));
}

void uxFillRectTwoPhaseGradient(win::HDC dc, const win::RECT& rect, gui::TColor color1, gui::TColor color2,
                                bool horizontal)
{
    const win::COLORREF c1 = Sys(color1);
    const win::COLORREF c2 = Sys(color2);
    if (c1 == c2) {
        uxFillRectSolid(dc, rect, gui::TColor(c1));
        return;
    }
    // A percentage of 75 puts the middle colour 37.5 percent of the way to colour 2, and 125 puts
    // it at 62.5 percent. It is reached halfway along the rect either way, so the value bends the
    // gradient.
    const win::COLORREF middle = LerpColor(c1, c2, office.percent, 200);
    const int extent = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    const int half = extent / 2;
    for (int i = 0; i < extent; ++i) {
        const win::COLORREF color =
            i < half ? LerpColor(c1, middle, i, half) : LerpColor(middle, c2, i - half, extent - half - 1);
        uxFillRectSolid(dc, Line(rect, horizontal, i, i + 1), gui::TColor(color));
    }
}

void uxFillRectSolid(win::HDC dc, const win::RECT& rect, gui::TColor color)
{
    win::HBRUSH brush = win::CreateSolidBrush(Sys(color));
    win::FillRect(dc, &rect, brush);
    win::DeleteObject(brush);
}

void uxFrameRectSolid(win::HDC dc, const win::RECT& rect, gui::TColor color)
{
    win::HBRUSH brush = win::CreateSolidBrush(Sys(color));
    win::FrameRect(dc, &rect, brush);
    win::DeleteObject(brush);
}

// High contrast with a black face uses the highlight text colour instead of the set's entry.
void uxOffice11FrameRect(win::HDC dc, const win::RECT& rect)
{
    if (uxBlackHighContrastActive() || uxColoredHighContrastActive()) {
        uxFrameRectSolid(dc, rect, gui::clHighlightText);
        return;
    }
    // The shared brush exists only while the set has users; without it a temporary brush does the
    // same job.
    if (win::HBRUSH brush = uxOffice11Brush(32))
        win::FrameRect(dc, &rect, brush);
    else
        uxFrameRectSolid(dc, rect, uxOffice11SelectedBorderColor());
}

// Grips and arrows

void uxOffice11DrawGripDots(win::HDC dc, const win::RECT& rect, bool vertical, win::HBRUSH light, win::HBRUSH dark)
{
    // A null brush means the set's own entry. That can be null too when the set has no users, and
    // the squares of that colour are then left out.
    if (!light)
        light = uxOffice11Brush(11);
    if (!dark)
        dark = uxOffice11Brush(10);
    const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    // Centres the row of 4-pixel cells: a length of 10 leaves 2 over, so the cells start at 1. A
    // remainder of 1 goes entirely in front.
    int offset = length % 4;
    if (offset >= 2)
        offset /= 2;
    win::RECT cell = vertical ? win::RECT{rect.left, rect.top + offset, rect.left + 4, rect.top + offset + 4}
                              : win::RECT{rect.left + offset, rect.top, rect.left + offset + 4, rect.top + 4};
    // The test comes last, so one cell is drawn even in a rect shorter than 4 pixels.
    do {
        const win::RECT lightSquare{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        // Both squares are 2 x 2 and overlap in one pixel. The dark one is painted second so that
        // it wins there.
        const win::RECT darkSquare{cell.left, cell.top, cell.right - 2, cell.bottom - 2};
        if (light)
            win::FillRect(dc, &lightSquare, light);
        if (dark)
            win::FillRect(dc, &darkSquare, dark);
        cell = vertical ? win::Moved(cell, 0, 4) : win::Moved(cell, 4, 0);
    } while (vertical ? cell.bottom <= rect.bottom : cell.right <= rect.right);
}

void uxOffice11DrawSizeGrip(win::HDC dc, const win::RECT& rect, gui::TColor dark, gui::TColor light)
{
    // clNone passes a null brush on, which makes uxOffice11DrawGripDots use the shared brushes.
    win::HBRUSH darkBrush = dark == gui::clNone ? nullptr : win::CreateSolidBrush(Sys(dark));
    win::HBRUSH lightBrush = light == gui::clNone ? nullptr : win::CreateSolidBrush(Sys(light));
    win::RECT run{rect.right - 12, rect.bottom - 3, rect.right, rect.bottom};
    for (int i = 0; i < 3; ++i) {
        uxOffice11DrawGripDots(dc, run, false, lightBrush, darkBrush);
        // The left edge moves in by 4 and the row up by 4, so the rows hold 3, 2 and 1 dots
        // against the right edge, forming a triangle in the lower right corner.
        run = win::RECT{run.left + 4, run.top - 4, run.right, run.bottom - 4};
    }
    // Only brushes created here are deleted; the shared ones belong to the set.
    if (darkBrush)
        win::DeleteObject(darkBrush);
    if (lightBrush)
        win::DeleteObject(lightBrush);
}

void uxOffice11DrawFittedArrow(win::HDC dc, const win::RECT& rect, bool down, bool enabled, bool selected)
{
    // Leaves 8 pixels across the width, or 6 across the height for an arrow pointing right. A
    // width of 17 gives d = 9 and size 5, a base of 9 pixels; small or negative results are raised
    // to 3.
    const int d = down ? (rect.right - rect.left) - 8 : (rect.bottom - rect.top) - 6;
    int size = (d - 1) / 2 + (d % 2 != 0 ? 1 : 0);
    size = std::max(size, 3);
    // The two functions take selected and enabled in opposite order, so the arguments change
    // places here.
    uxOffice11DrawArrowOfSize(dc, rect, down, size, selected, enabled);
}

// The size is the number of lines from base to tip, and the base is 2 * size - 1 pixels long. When
// down is false the arrow points right. Selection matters only for an enabled arrow in white high
// contrast.
void uxOffice11DrawArrowOfSize(win::HDC dc, const win::RECT& rect, bool down, int size, bool selected, bool enabled)
{
    gui::TColor color;
    if (enabled && selected && uxWhiteHighContrastActive())
        color = gui::clWhite;
    else
        color = enabled ? uxOffice11Color(41) : uxOffice11Color(42);
    // Drawn line by line, each line of the triangle outline to outline, so that every size gives the
    // same pixels whatever the rasteriser's rule for slanted polygon edges.
    win::HBRUSH brush = win::CreateSolidBrush(Sys(color));
    for (int i = 0; i < size; ++i) {
        win::RECT line;
        if (down) {
            // Centres the triangle, and each line loses a pixel at both ends. Size 3 in a 17 x 17
            // rect at the origin covers x from 6 to 11, 7 to 10 and 8 to 9, on rows 7, 8 and 9.
            const int x0 = (rect.left + rect.right - (2 * size - 1)) / 2;
            const int y0 = (rect.top + rect.bottom - size) / 2;
            line = win::RECT{x0 + i, y0 + i, x0 + 2 * size - 1 - i, y0 + i + 1};
        } else {
            const int x0 = (rect.left + rect.right - size) / 2;
            const int y0 = (rect.top + rect.bottom - (2 * size - 1)) / 2;
            line = win::RECT{x0 + i, y0 + i, x0 + i + 1, y0 + 2 * size - 1 - i};
        }
        win::FillRect(dc, &line, brush);
    }
    win::DeleteObject(brush);
}

// Maps the red channel of the image onto the range between entries 3 and 2, changing the bitmap in
// place. The colours must therefore be computed before it is called.
void uxOffice11RecolorSubMenuExpand(gui::TBitmap* bitmap)
{
    if (!clBitmapHasImage(bitmap))
        return;
    gui::TCanvas* canvas = bitmap->Canvas();
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    // The top left pixel and all black pixels keep their colour and do not count towards the
    // range.
    const auto isRecoloured = [&](int x, int y) {
        return (x != 0 || y != 0) && Sys(canvas->Pixels(x, y)) != 0;
    };
    // Start values are reversed so that the first matching pixel replaces both. The full range has
    // to be known before any pixel is written, hence two passes.
    int lowest = 255;
    int highest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isRecoloured(x, y)) {
                const int red = R(Sys(canvas->Pixels(x, y)));
                lowest = std::min(lowest, red);
                highest = std::max(highest, red);
            }
    gui::TColor light = uxOffice11Color(2);
    gui::TColor dark = uxOffice11Color(3);
    // Two equal entries would flatten the image to one colour, so black, or white on a black
    // entry, takes the darker end.
    if (light == dark)
        dark = Sys(light) == 0 ? gui::clWhite : gui::clBlack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isRecoloured(x, y)) {
                // The highest red becomes entry 2 and the lowest entry 3: with reds from 50 to
                // 150, a red of 100 gives an even mix.
                const int red = R(Sys(canvas->Pixels(x, y)));
                // All of one red: no range to spread over, so all take entry 2.
                const int percent = highest == lowest ? 100 : (red - lowest) * 100 / (highest - lowest);
                canvas->SetPixels(x, y, uxOffice11MixColors(light, dark, percent));
            }
}

namespace detail {
// Computes the colours only; brushes and bitmaps wait for the first uxOffice11ColorsAddRef.
// Assigning a fresh state drops old brush handles without deleting them, so none may be held at
// this point.
void InitializeOffice11Colors()
{
    office = Office11State{};
    ComputeSet();
}

// Frees everything even if users remain. With the count at zero, releases that come later do
// nothing.
void FinalizeOffice11Colors()
{
    FreeResources();
    office.users = 0;
}
}  // namespace detail

}  // namespace controls
