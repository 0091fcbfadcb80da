#pragma once
// Multi-line text for the editors' painting: a text is broken into rows for a rectangle (word break,
// character break, hard line breaks, tabs, a row limit), the rows are placed (alignments, justification,
// spreading over the height) and drawn with an optional selection and an end ellipsis. Rows point into
// the caller's text and stay valid while it is unchanged.

#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gui {
class TCanvas;
}

namespace editors {

// The layout flag word.
inline constexpr std::uint32_t cltlCenter = 1;
inline constexpr std::uint32_t cltlRight = 2;
inline constexpr std::uint32_t cltlJustifyNotLast = 3;   // every row but each paragraph's last
inline constexpr std::uint32_t cltlJustifyAll = 4;
inline constexpr std::uint32_t cltlHorizontalMask = 0x7;
inline constexpr std::uint32_t cltlVCenter = 0x10;
inline constexpr std::uint32_t cltlBottom = 0x20;
inline constexpr std::uint32_t cltlSpread = 0x30;
inline constexpr std::uint32_t cltlVerticalMask = 0x30;
inline constexpr std::uint32_t cltlNoLeftExceed = 0x40;
inline constexpr std::uint32_t cltlNoTopExceed = 0x80;
inline constexpr std::uint32_t cltlWordBreak = 0x100;
inline constexpr std::uint32_t cltlSingleLine = 0x200;
inline constexpr std::uint32_t cltlExpandTabs = 0x400;
inline constexpr std::uint32_t cltlEndEllipsis = 0x800;
inline constexpr std::uint32_t cltlExternalLeading = 0x2000;
inline constexpr std::uint32_t cltlFitCompletely = 0x4000;
inline constexpr std::uint32_t cltlNoClip = 0x8000;
inline constexpr std::uint32_t cltlReserved10000 = 0x10000;
inline constexpr std::uint32_t cltlCharBreak = 0x20000;
inline constexpr std::uint32_t cltlMeasuring = 0x100000;
inline constexpr std::uint32_t cltlReserved200000 = 0x200000;

struct TclTextLayoutParams {
    std::int32_t RowHeight = 0;
    std::int32_t ExternalLeading = 0;
    std::int32_t FullRowHeight = 0;
    std::int32_t EllipsisWidth = 0;
    std::uint8_t BreakChar = ' ';
    std::uint8_t HorzAlignment = 0;
    std::uint8_t VertAlignment = 0;
    bool WordBreak = false;
    bool SingleLine = false;
    bool ExpandTabs = false;
    bool EndEllipsis = false;
    bool IncludeExternalLeading = false;
    bool FitCompletely = false;
    bool NoClip = false;
    bool Reserved10000 = false;
    bool NoLeftExceed = false;
    bool NoTopExceed = false;
    bool CharBreak = false;
    bool Reserved200000 = false;
    bool Measuring = false;
    std::int32_t MaxCharWidth = 0;
    std::uint8_t CharSet = 0;
};

struct TclTextRowInfo {
    const char* Text = nullptr;
    std::int32_t Length = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Blanks and tabs in the row, over which justification spreads the free width.
    std::int32_t BreakCount = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t TextOffset = 0;
};
using TclTextRows = std::vector<TclTextRowInfo>;

// From the font selected into the context (a canvas makes its handle and font valid first).
void clPrepareTextParams(win::HDC dc, std::uint32_t flags, TclTextLayoutParams& params);
void clPrepareTextParams(gui::TCanvas* canvas, std::uint32_t flags, TclTextLayoutParams& params);
win::SIZE clTextExtentOf(win::HDC dc, const char* text, int count, bool expandTabs);
// False when a row limit above 0 cut the text.
bool clMakeTextRows(win::HDC dc, std::string_view text, const win::RECT& rect, int rowLimit, int& rowCount,
                    TclTextRows& rows, const TclTextLayoutParams& params);
bool clMakeTextRows(gui::TCanvas* canvas, std::string_view text, const win::RECT& rect, int rowLimit, int& rowCount,
                    TclTextRows& rows, const TclTextLayoutParams& params);
// Sets every row's left and top; spreading the rows changes the full row height of params.
int clPlaceTextRows(const win::RECT& rect, TclTextLayoutParams& params, TclTextRows& rows, int rowCount);
// The caller selects the font and the normal text colour.
void clDrawTextRows(win::HDC dc, const win::RECT& rect, const TclTextLayoutParams& params, bool forceEndEllipsis,
                    gui::TColor selectionTextColor, gui::TColor selectionBackColor, int selectionLength,
                    int selectionStart, int rowCount, const TclTextRows& rows);
int clMaxTextRowWidth(const TclTextRows& rows, int count);
win::RECT clInsetTextRect(const win::RECT& rect, int leftInset, int rightInset);
// Answers a copy of the clip region (null for none) and intersects the clip with rect.
win::HRGN clIntersectClip(win::HDC dc, const win::RECT& rect);
// Selects the saved region back (null: no clipping) and deletes it.
void clRestoreClip(win::HDC dc, win::HRGN& saved);

}  // namespace editors
