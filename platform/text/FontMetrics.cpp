/*
 * Turns the font-unit tables of a realised face into metric records in device pixels, and measures
 * text by adding up the advances of its characters. The A forms map bytes through the process code
 * page, or clamp the character codes of a finished wide record, and then share the helpers of the
 * W forms. CharAt splits UTF-16 text into characters; the array of advances per unit built from it
 * feeds running widths, tabbed extents and character placement. Nothing is kept between calls:
 * each result follows from the face and the arguments alone.
 */
#include "platform/text/detail/FontMetrics.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/text/detail/FontFace.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace win {

using namespace detail;

namespace {

constexpr int kDefaultTabChars = 8;

// The panose proportion that marks a monospaced Latin face, and the serif styles of sans-serif faces.
constexpr BYTE kPanoseLatinText = 2;
constexpr BYTE kPanoseMonospaced = 9;
constexpr BYTE kPanoseFirstSansSerif = 11;
constexpr BYTE kPanoseLastSansSerif = 13;

// Judges the family from the panose digits, and only for Latin text faces; a face of another kind
// stays FF_DONTCARE.
BYTE PitchAndFamily(const FontTables& t)
{
    BYTE family = FF_DONTCARE;
    const bool fixed = t.panose[3] == kPanoseMonospaced;
    if (t.panose[0] == kPanoseLatinText) {
        // Tested before the serif style, so a monospaced sans-serif face reports FF_MODERN and not
        // FF_SWISS.
        if (fixed)
            family = FF_MODERN;
        else if (t.panose[1] >= kPanoseFirstSansSerif && t.panose[1] <= kPanoseLastSansSerif)
            family = FF_SWISS;
        else
            family = FF_ROMAN;
    }
    // The low bits come out as 6 for a monospaced face and 7 for a proportional one, as the pitch
    // bit is set for variable pitch.
    return BYTE(family | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
}

// Clamps instead of converting: a wide code of 0xFFFD becomes 0xFF, while codes up to 0xFF pass
// unchanged.
char16_t AnsiCode(int ch) { return char16_t(std::min(ch, 0xFF)); }

// The character of a byte in the process code page.
char32_t AnsiChar(unsigned byte)
{
    const char c = char(byte);
    const std::u16string wide = rtl::AnsiToWide(std::string_view(&c, 1));
    // One byte gives one unit, so the first is the whole character; an empty conversion is
    // measured as U+0000.
    return wide.empty() ? U'\0' : char32_t(wide[0]);
}

// Calls visit(unit, advance) for each character of the text, a surrogate pair at its first unit.
template <class Visit>
void ForEachAdvance(const FontFace& face, std::u16string_view text, Visit visit)
{
    for (std::size_t i = 0; i < text.size();) {
        const TextChar c = CharAt(text, i);
        visit(i, face.Advance(c.ch));
        // Stepping by the character's units keeps the second half of a surrogate pair from being
        // visited as a character of its own.
        i += c.units;
    }
}

// The advance of each UTF-16 unit: a surrogate pair's at its first unit, 0 at its second.
std::vector<int> UnitAdvances(const FontFace& face, std::u16string_view text)
{
    // Zeros first, because the second unit of a pair is never visited and must still add nothing
    // to sums.
    std::vector<int> advances(text.size(), 0);
    ForEachAdvance(face, text, [&](std::size_t unit, int advance) { advances[unit] = advance; });
    return advances;
}

int CellHeight(const FontFace& face)
{
    // The two parts are scaled apart and then added, just as TextMetricsW forms tmHeight, so
    // measured heights agree with the reported one. Scaling their sum could round to another
    // pixel.
    return face.CeilY(face.Tables().winAscent) + face.CeilY(face.Tables().winDescent);
}

// Guards the loops over codes as well as the arguments: with last held to the limit, a counter
// running while code <= last cannot wrap round and loop for ever.
void CheckRange(UINT first, UINT last, UINT limit)
{
    if (first > last || last > limit)
        throw rtl::EInvalidArgument("The character range " + std::to_string(first) + " .. " + std::to_string(last) +
                                    " is not valid");
}

// Splits a character's advance into left bearing, ink width and right bearing. With ink edges at
// pixels 1 and 7 and an advance of 8 it gives A = 1, B = 6, C = 1.
ABC CharABC(const FontFace& face, char32_t ch)
{
    const unsigned glyph = face.GlyphIndex(ch);
    const int advance = face.ScaleX(face.AdvanceUnits(glyph));
    const auto [inkLeft, inkRight] = face.InkUnits(glyph);
    ABC abc;
    // A glyph without ink width keeps A and B at 0, and its whole advance falls to C.
    if (inkLeft != inkRight) {
        abc.abcA = face.ScaleX(inkLeft);
        // The width is the difference of the two scaled edges, not the scaled difference, so A + B
        // lands exactly on the scaled right edge.
        abc.abcB = UINT(face.ScaleX(inkRight) - abc.abcA);
    }
    // Taken as the remainder, so the three always add up to the advance whatever the rounding. C
    // turns negative where the ink passes the advance: edges 1 and 9 with an advance of 8 give -1.
    abc.abcC = advance - abc.abcA - int(abc.abcB);
    return abc;
}

// Serves both the A and the W form; they differ only in the text metrics handed in as tm.
OUTLINETEXTMETRIC OutlineTextMetrics(const FontFace& face, const TEXTMETRIC& tm)
{
    const FontTables& t = face.Tables();
    OUTLINETEXTMETRIC otm;
    otm.otmTextMetrics = tm;
    otm.otmPanoseNumber = t.panose;
    otm.otmfsSelection = UINT(t.fsSelection);
    otm.otmfsType = UINT(t.fsType);
    // Degrees become rounded tenths: -9.4 is stored as -94.
    otm.otmItalicAngle = int(std::lround(t.italicAngle * 10));
    otm.otmEMSquare = UINT(t.unitsPerEm);
    otm.otmAscent = face.ScaleY(t.typoAscender);
    otm.otmDescent = face.ScaleY(t.typoDescender);
    // The field is unsigned, so a negative gap is held at 0 instead of wrapping to a huge value.
    otm.otmLineGap = UINT(std::max(0, face.ScaleY(t.typoLineGap)));
    otm.otmsCapEmHeight = UINT(std::max(0, face.ScaleY(t.capHeight)));
    otm.otmsXHeight = UINT(std::max(0, face.ScaleY(t.xHeight)));
    otm.otmrcFontBox = {face.ScaleX(t.xMin), face.ScaleY(t.yMax), face.ScaleX(t.xMax), face.ScaleY(t.yMin)};
    otm.otmMacAscent = face.ScaleY(t.hheaAscender);
    otm.otmMacDescent = face.ScaleY(t.hheaDescender);
    otm.otmMacLineGap = UINT(std::max(0, face.ScaleY(t.hheaLineGap)));
    // A line drawn at all is at least one pixel thick.
    otm.otmsStrikeoutSize = UINT(std::max(1, face.ScaleY(t.strikeoutSize)));
    otm.otmsStrikeoutPosition = face.ScaleY(t.strikeoutPosition);
    otm.otmsUnderscoreSize = UINT(std::max(1, face.ScaleY(t.underlineThickness)));
    otm.otmsUnderscorePosition = face.ScaleY(t.underlinePosition);
    otm.otmpFamilyName = std::string(face.FaceName());
    otm.otmpStyleName = t.styleName;
    // The style is appended after a blank unless it is Regular, which leaves the family name
    // alone.
    otm.otmpFaceName = otm.otmpFamilyName + (t.styleName == "Regular" ? "" : " " + t.styleName);
    otm.otmpFullName = otm.otmpFaceName;
    return otm;
}

TextExtentEx ExtentEx(const FontFace& face, std::u16string_view text, int maxExtent)
{
    // The running widths are summed where the advances are: an edit measures all of its text at once,
    // and a long text made a second array of its length, grown a piece at a time.
    TextExtentEx result;
    result.dx = UnitAdvances(face, text);
    // Summed in place: advances 5, 0, 7 become 5, 5, 12. FittingCount below needs these sums, not
    // the single advances.
    std::partial_sum(result.dx.begin(), result.dx.end(), result.dx.begin());
    result.fit = FittingCount(result.dx, maxExtent);
    // Empty text has no last sum to read; its width is 0 but it keeps the cell height.
    result.size = {result.dx.empty() ? 0 : result.dx.back(), CellHeight(face)};
    return result;
}

bool IsRightToLeft(char16_t u)
{
    // The first range also holds the Arabic digits, so these can start or end a run, which ASCII
    // digits cannot.
    return (u >= 0x0590 && u <= 0x08FF) || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF);
}

bool IsDigit(char16_t u)
{
    return (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
}

// Characters without a direction of their own: they take the direction of the run around them.
bool IsNeutral(char16_t u)
{
    // Beyond digits only ASCII counts as neutral, so a Latin letter or a non-ASCII punctuation
    // mark ends a right-to-left run.
    return IsDigit(u) || (u < 0x80 && !((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')));
}

// The display position of each character: right-to-left runs reversed, numbers in them kept in order.
std::vector<UINT> DisplayOrder(std::u16string_view text)
{
    // Surrogates are neither right-to-left nor neutral, so a run never holds one and reversing
    // cannot split a pair.
    std::vector<UINT> logical(text.size());  // logical index at each display position
    for (std::size_t i = 0; i < text.size(); ++i)
        logical[i] = UINT(i);
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsRightToLeft(text[i])) {
            ++i;
            continue;
        }
        // The scan passes over neutrals, but end moves only at a right-to-left character. Blanks
        // or digits trailing the run therefore stay outside it and are not reversed.
        std::size_t end = i + 1;  // one past the run's last right-to-left character
        for (std::size_t j = i + 1; j < text.size() && (IsRightToLeft(text[j]) || IsNeutral(text[j])); ++j)
            if (IsRightToLeft(text[j]))
                end = j + 1;
        // With capitals standing for right-to-left letters, "AB 12 C" first becomes the logical
        // order 6 5 4 3 2 1 0. The loop below then turns its digits back, giving 6 5 3 4 2 1 0,
        // which reads "C 12 BA".
        std::reverse(logical.begin() + std::ptrdiff_t(i), logical.begin() + std::ptrdiff_t(end));
        for (std::size_t k = i; k < end;) {
            std::size_t digitsEnd = k;
            while (digitsEnd < end && IsDigit(text[logical[digitsEnd]]))
                ++digitsEnd;
            if (digitsEnd > k)
                std::reverse(logical.begin() + std::ptrdiff_t(k), logical.begin() + std::ptrdiff_t(digitsEnd));
            // Moves past the digits just restored, or one place on where there were none; without
            // the k + 1 the loop would stand still.
            k = std::max(digitsEnd, k + 1);
        }
        i = end;
    }
    // Inverts the table: logical gives the character at each position, while callers need the
    // position of each character.
    std::vector<UINT> order(text.size());
    for (std::size_t position = 0; position < logical.size(); ++position)
        order[logical[position]] = UINT(position);
    return order;
}

}  // namespace

TextChar detail::CharAt(std::u16string_view text, std::size_t i)
{
    const char16_t unit = text[i];
    // The bound is tested before the next unit is read, so a high surrogate ending the text is
    // returned alone. The caller must keep i below the text's size. The pair D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
        return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {unit, 1};
}

TEXTMETRIC detail::TextMetricsW(const FontFace& face)
{
    const FontTables& t = face.Tables();
    TEXTMETRIC tm;
    tm.tmAscent = face.CeilY(t.winAscent);
    tm.tmDescent = face.CeilY(t.winDescent);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // Held at 0 for a font whose cell is lower than its em.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - face.EmHeight());
    // The line gap the vertical header asks for beyond what the cell already holds.
    const int cellUnits = t.winAscent + t.winDescent;
    // The descender is negative below the baseline, so subtracting it adds its depth. For example
    // 1854 + 434 + 67 = 2355 units against a cell of 2288 leaves 67 units to scale.
    const int lineUnits = t.hheaAscender - t.hheaDescender + t.hheaLineGap;
    tm.tmExternalLeading = std::max(0, face.ScaleY(lineUnits - cellUnits));
    tm.tmAveCharWidth = face.ScaleX(t.avgCharWidth);
    tm.tmMaxCharWidth = face.ScaleX(t.advanceWidthMax);
    tm.tmWeight = t.weightClass;
    tm.tmDigitizedAspectX = face.Dpi();
    tm.tmDigitizedAspectY = face.Dpi();
    tm.tmFirstChar = char16_t(t.firstChar);
    tm.tmLastChar = char16_t(t.lastChar);
    tm.tmDefaultChar = char16_t(t.defaultChar);
    tm.tmBreakChar = char16_t(t.breakChar);
    tm.tmItalic = face.Italic() ? 1 : 0;
    tm.tmUnderlined = face.LogFont().lfUnderline ? 1 : 0;
    tm.tmStruckOut = face.LogFont().lfStrikeOut ? 1 : 0;
    tm.tmPitchAndFamily = PitchAndFamily(t);
    tm.tmCharSet = BYTE(face.Charset());
    return tm;
}

TEXTMETRIC detail::TextMetricsA(const FontFace& face)
{
    // Only the four character codes differ from the wide record; every size is the same.
    TEXTMETRIC tm = TextMetricsW(face);
    tm.tmFirstChar = AnsiCode(tm.tmFirstChar);
    tm.tmLastChar = AnsiCode(tm.tmLastChar);
    tm.tmDefaultChar = AnsiCode(tm.tmDefaultChar);
    tm.tmBreakChar = AnsiCode(tm.tmBreakChar);
    return tm;
}

OUTLINETEXTMETRIC detail::OutlineTextMetricsA(const FontFace& face) { return OutlineTextMetrics(face, TextMetricsA(face)); }

OUTLINETEXTMETRIC detail::OutlineTextMetricsW(const FontFace& face) { return OutlineTextMetrics(face, TextMetricsW(face)); }

std::vector<ABC> detail::CharABCWidthsA(const FontFace& face, UINT first, UINT last)
{
    CheckRange(first, last, 0xFF);
    std::vector<ABC> widths;
    // Each byte is measured as the character it stands for: under code page 1252, code 0x80 gives
    // the widths of U+20AC.
    for (UINT code = first; code <= last; ++code)
        widths.push_back(CharABC(face, AnsiChar(code)));
    return widths;
}

std::vector<ABC> detail::CharABCWidthsW(const FontFace& face, UINT first, UINT last)
{
    CheckRange(first, last, 0x10FFFF);
    std::vector<ABC> widths;
    // Codes are whole code points here, so a character beyond U+FFFF is asked for by its number
    // and not as a surrogate pair.
    for (UINT code = first; code <= last; ++code)
        widths.push_back(CharABC(face, char32_t(code)));
    return widths;
}

std::vector<int> detail::CharWidthA(const FontFace& face, UINT first, UINT last)
{
    CheckRange(first, last, 0xFF);
    std::vector<int> widths;
    for (UINT code = first; code <= last; ++code)
        widths.push_back(face.Advance(AnsiChar(code)));
    return widths;
}

std::vector<int> detail::CharWidthW(const FontFace& face, UINT first, UINT last)
{
    CheckRange(first, last, 0x10FFFF);
    std::vector<int> widths;
    for (UINT code = first; code <= last; ++code)
        widths.push_back(face.Advance(char32_t(code)));
    return widths;
}

SIZE detail::TextExtentPoint32(const FontFace& face, std::string_view text)
{
    return TextExtentPoint32(face, rtl::AnsiToWide(text));
}

SIZE detail::TextExtentPoint32(const FontFace& face, std::u16string_view text)
{
    // Summed directly, without the array of advances that the other measuring calls build.
    int width = 0;
    ForEachAdvance(face, text, [&](std::size_t, int advance) { width += advance; });
    return {width, CellHeight(face)};
}

TextExtentEx detail::TextExtentExPoint(const FontFace& face, std::string_view text, int maxExtent)
{
    // Every code page of the program has one character per byte, so the entries stay one per byte.
    return ExtentEx(face, rtl::AnsiToWide(text), maxExtent);
}

TextExtentEx detail::TextExtentExPoint(const FontFace& face, std::u16string_view text, int maxExtent)
{
    return ExtentEx(face, text, maxExtent);
}

int detail::FittingCount(std::span<const int> dx, int maxExtent)
{
    if (maxExtent < 0)
        return int(dx.size());
    // A width equal to the limit still fits: sums 5, 12, 20 with a limit of 12 give 2.
    return int(std::find_if(dx.begin(), dx.end(), [&](int x) { return x > maxExtent; }) - dx.begin());
}

int detail::NextTabStop(const FontFace& face, int x, std::span<const int> tabStops)
{
    // The result is strictly right of x: with a stop every 50 pixels, 49 moves to 50 and 50 moves
    // to 100. A single stop of 0 or less falls through to the default width.
    if (tabStops.size() == 1 && tabStops[0] > 0)
        return (x / tabStops[0] + 1) * tabStops[0];
    // The first stop beyond x wins, so the list must rise in absolute value. A negative stop
    // counts by its magnitude.
    if (tabStops.size() > 1)
        for (const int stop : tabStops)
            if (std::abs(stop) > x)
                return std::abs(stop);
    // At least 1, since an average width that scales to 0 would otherwise divide by zero.
    const int defaultWidth = std::max(1, kDefaultTabChars * face.ScaleX(face.Tables().avgCharWidth));
    // Default stops count from 0, not from the last listed stop: at a width of 48, position 70
    // moves to 96.
    return (x / defaultWidth + 1) * defaultWidth;
}

SIZE detail::TabbedTextExtent(const FontFace& face, std::string_view text, std::span<const int> tabStops)
{
    return TabbedTextExtent(face, rtl::AnsiToWide(text), tabStops);
}

SIZE detail::TabbedTextExtent(const FontFace& face, std::u16string_view text, std::span<const int> tabStops,
                      std::span<const int> extras)
{
    const auto advances = UnitAdvances(face, text);
    int x = 0;
    // A tab's own advance and extra are ignored. Its jump depends on the pen so far, so the widths
    // cannot simply be summed; extras, when given, needs an entry for every unit.
    for (std::size_t i = 0; i < text.size(); ++i)
        x = text[i] == u'\t' ? NextTabStop(face, x, tabStops) : x + advances[i] + (extras.empty() ? 0 : extras[i]);
    return {x, CellHeight(face)};
}

GcpResults detail::CharacterPlacement(const FontFace& face, std::u16string_view text, DWORD flags)
{
    GcpResults result;
    const auto advances = UnitAdvances(face, text);
    if (flags & GCP_REORDER) {
        result.order = DisplayOrder(text);
    } else {
        for (std::size_t i = 0; i < text.size(); ++i)
            result.order.push_back(UINT(i));
    }
    result.outString.resize(text.size());
    result.dx.resize(text.size());
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The order is a permutation, so every slot of outString and dx is filled exactly once.
        // The total width does not depend on it.
        result.outString[result.order[i]] = text[i];
        result.dx[result.order[i]] = advances[i];
        width += advances[i];
    }
    result.size = {width, CellHeight(face)};
    return result;
}

}  // namespace win
