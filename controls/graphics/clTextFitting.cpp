/*
 * Measures, wraps and draws ANSI text through GDI. The thin wrappers settle the text's length and
 * pass it on, and the fitting functions build on them to find a rect for a number of rows or to
 * split text into lines. Measuring in a font without a given canvas goes through the shared screen
 * canvas.
 */
#include "controls/graphics/clTextFitting.h"

#include "controls/graphics/clScreenCanvas.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"

#include <algorithm>

namespace controls {

unsigned clTextFlagsToDrawTextFlags(int flags)
{
    // Ampersands are plain characters unless clTextShowPrefix takes this flag away again below.
    unsigned result = win::DT_NOPREFIX;
    if (flags & clTextRight)
        result |= win::DT_RIGHT;
    if (flags & clTextHCenter)
        result |= win::DT_CENTER;
    if (flags & clTextBottom)
        result |= win::DT_BOTTOM;
    if (flags & clTextVCenter)
        result |= win::DT_VCENTER;
    if (flags & clTextSingleLine)
        result |= win::DT_SINGLELINE;
    if (flags & clTextNoClip)
        result |= win::DT_NOCLIP;
    if (flags & clTextExpandTabs)
        result |= win::DT_EXPANDTABS;
    if (flags & clTextShowPrefix)
        result &= ~win::DT_NOPREFIX;
    if (flags & clTextWordBreak) {
        result |= win::DT_WORDBREAK;
        // DT_EDITCONTROL lets a word wider than the rect break between characters.
        if (!(flags & clTextDontBreakChars))
            result |= win::DT_EDITCONTROL;
    }
    if (flags & clTextEndEllipsis)
        result |= win::DT_END_ELLIPSIS;
    if (flags & clTextCalcRect)
        result |= win::DT_CALCRECT;
    if (flags & clTextPathEllipsis)
        result |= win::DT_PATH_ELLIPSIS;
    return result;
}

namespace {
int LengthOf(std::string_view text, int length)
{
    // A negative length means the whole text, and a longer one is cut to it: 10 for "abc" gives 3.
    // A string view need not end in a null, so the length is always passed explicitly.
    return length < 0 ? int(text.size()) : std::min(length, int(text.size()));
}
}  // namespace

int clDrawAnsiText(win::HDC dc, std::string_view text, win::RECT& rect, int length, unsigned format)
{
    return win::DrawTextA(dc, text.data(), LengthOf(text, length), &rect, format);
}

bool clExtTextOutAnsi(win::HDC dc, std::string_view text, win::POINT point, int length, unsigned options,
                      const win::RECT* clip)
{
    return win::ExtTextOutA(dc, point.x, point.y, options, clip, text.data(), win::UINT(LengthOf(text, length)),
                            nullptr) != 0;
}

bool clGetTextExtentAnsi(win::HDC dc, std::string_view text, win::SIZE& size, int length)
{
    return win::GetTextExtentPoint32A(dc, text.data(), LengthOf(text, length), &size) != 0;
}

win::SIZE clSingleLineTextSize(win::HDC dc, std::string_view text)
{
    win::RECT rect{};
    clCalcTextRect(dc, text, 1, rect);
    return win::SIZE{Width(rect), Height(rect)};
}

void clCalcTextRect(win::HDC dc, std::string_view text, int rows, win::RECT& rect, bool keepFullHeight)
{
    rect = win::RECT{0, 0, 0, 0};
    if (rows <= 0)
        return;
    win::SIZE line{};
    clGetTextExtentAnsi(dc, "Wg", line);
    const int allowed = rows * line.cy;
    if (rows == 1) {
        clDrawAnsiText(dc, text, rect, -1, win::DT_CALCRECT | win::DT_SINGLELINE);
    } else {
        constexpr unsigned wrapped = win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_NOFULLWIDTHCHARBREAK;
        const auto wrapAt = [&](int width) {
            win::RECT r{0, 0, width, 1};
            clDrawAnsiText(dc, text, r, -1, wrapped);
            return r;
        };
        // DT_CALCRECT widens the rect to the widest part that cannot be broken, so wrapping at
        // width 1 yields the lower bound for the search.
        int low = Width(wrapAt(1));
        win::RECT single{};
        clDrawAnsiText(dc, text, single, -1, win::DT_CALCRECT | win::DT_SINGLELINE);
        int high = Width(single);
        // Halves the range towards the narrowest width whose height fits the rows: between 40 and
        // 100 it tries 70, and if that fits, 55 next.
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            if (Height(wrapAt(middle)) > allowed)
                low = middle;
            else
                high = middle;
        }
        // The starting low was never tested against the height, so it is tried first; a low set by
        // the loop has already failed and gives way to high.
        rect = wrapAt(low);
        if (Height(rect) > allowed)
            rect = wrapAt(high);
    }
    if (keepFullHeight)
        rect.bottom = allowed;
}

void clWrapTextToLines(std::string_view text, TclCanvas& canvas, const win::RECT& rect, rtl::TStrings& list)
{
    // The cast keeps bytes from 128 up from turning negative and counting as blanks.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) < 33; };
    const int n = int(text.size());
    const int width = Width(rect);
    win::HDC dc = canvas.GetDCHandle();
    int lineStart = 0;
    int previousWordEnd = -1;
    int position = 0;
    while (position < n) {
        const int wordStart = position;
        // Taking at least one character guarantees progress even on a blank. Only one blank is
        // skipped after a word, so the second of two stays in front of the next word.
        int end = position + 1;
        while (end < n && !isBlank(text[end]))
            ++end;
        // The line is measured with the new word included, and if too wide it ends at the previous
        // word. Where seven characters of equal width fit, "one two six" gives "one two" and
        // "six". A first word that is too wide stays whole, having no earlier end to break at.
        if (previousWordEnd >= 0 &&
            clSingleLineTextSize(dc, text.substr(lineStart, end - lineStart)).cx > width) {
            list.Add(std::string(text.substr(lineStart, previousWordEnd - lineStart)));
            lineStart = wordStart;
        }
        previousWordEnd = end;
        position = end;
        if (position < n && isBlank(text[position]))
            ++position;
    }
    // The rest is added unconditionally, so empty text yields one empty line.
    list.Add(std::string(text.substr(std::min(lineStart, n))));
}

win::SIZE clMeasureTextInFont(gui::TFont* font, std::string_view text, int pointSize)
{
    TclScreenCanvas* screen = clGetScreenCanvas();
    // Before initialization and after finalization there is no screen canvas, and the size is
    // zero.
    if (!screen)
        return win::SIZE{0, 0};
    screen->SetCanvasFont(font);
    if (pointSize != 0)
        screen->GetCanvasFont()->SetSize(pointSize);
    return screen->MeasureText(text);
}

int clMeasureTextWidthInFont(gui::TFont* font, std::string_view text, int pointSize)
{
    return clMeasureTextInFont(font, text, pointSize).cx;
}

bool clIsSpecialCharsetText(int charset, std::string_view text)
{
    if (charset == rtl::DEFAULT_CHARSET)
        charset = rtl::CodePageToCharset(rtl::AnsiCodePage());
    // Only the first byte is examined; empty text is judged by the charset alone.
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 128)
        return false;
    return charset == 134 || charset == 136 || charset == 178;
}

}  // namespace controls
