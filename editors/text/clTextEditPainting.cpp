/*
 * Lays out and paints an editor's text when the inner edit does not show it, and measures the
 * space that text needs. The view data's Calculate fills a view info in a fixed order: the base
 * part, the text rectangle, the text with its selection colours, and last the layout flags.
 * PaintText then breaks the text into rows on first use and keeps them until layoutReady is
 * cleared, while MoveBy shifts them along with the view. Hints run a layout of their own on the
 * screen canvas to find out whether the text is cut off.
 */
#include "editors/text/clTextEditPainting.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditUtils.h"
#include "editors/container/clDWMApi.h"
#include "editors/text/clTextEdit.h"

#include "controls/clGeometry.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clScreenCanvas.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/text/TextMetrics.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace editors {

namespace {

// Wide enough for any single line the editors lay out, small enough to add to any coordinate.
constexpr int kUnlimited = 0x100000;

// These two styles get the extra pixel in TextInsets and count as lists when the content is sized.
bool IsListStyle(TclTextEditingStyle style) { return style == tesFixedList || style == tesNoEdit; }

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// View info

void TclCustomTextEditViewInfo::PaintContent(controls::TclCanvas& canvas)
{
    clPaintEditFrameAndBackground(canvas, *this, !transparent && !drawSelectionBar, nativeStyle);
    win::RECT r = clientRect;
    if (!inPlace && (!nativeStyle || drawSelectionBar) && !transparent && editingStyle != tesNoEdit) {
        // The inner edit's one-pixel surround, which the frame leaves in the border colours' place.
        canvas.DrawFrameSides(r, backgroundColor);
        // Later drawing stays inside the surround, so the rectangle shrinks by one pixel on each
        // side.
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // An owner-draw handler replaces both the selection bar and the text, but the focus rectangle
    // below is still painted over its work.
    if (ownerDrawing && OnOwnerDraw) {
        OnOwnerDraw(this, canvas, r);
    } else {
        if (drawSelectionBar) {
            canvas.FillRectColor(r, gui::clHighlight);
        }
        // Text is left out when the inner edit shows it, since it would be drawn twice; a painted
        // copy has to draw it regardless.
        if (paintingCopy || !hasInnerEdit || !innerEditShowsText) {
            PaintText(canvas);
        }
    }
    if (!innerEditShowsText && focused && !inPlace && !hasOpenPopup) {
        const win::HDC dc = canvas.GetDCHandle();
        win::SetTextColor(dc, gui::ColorToRGB(drawSelectionBar ? gui::clHighlightText : gui::clBtnText));
        win::SetBkColor(dc, gui::ColorToRGB(drawSelectionBar ? gui::clHighlight : backgroundColor));
        canvas.PaintFocusRect(r);
    }
}

// Breaks the text into rows on the first paint and reuses them afterwards, so a change to the
// text, flags, font or rectangle needs layoutReady cleared to take effect. Colours are applied on
// each call and need no new layout.
void TclCustomTextEditViewInfo::PaintText(controls::TclCanvas& canvas)
{
    if (text.empty() || !font) {
        return;
    }
    canvas.SetCanvasFont(font);
    const gui::TColor color = drawSelectionBar ? gui::clHighlightText : textColor;
    canvas.GetCanvasFont()->SetColor(color);
    const win::HDC dc = canvas.GetDCHandle();
    if (!layoutReady) {
        clPrepareTextParams(canvas.Canvas(), textFlags, layoutParams_);
        layoutRect_ = textRect;
        // Returns with layoutReady still false, so the layout is tried again on the next paint.
        if (win::IsRectEmpty(&layoutRect_)) {
            return;
        }
        rows_.clear();
        rowCount_ = 0;
        // A false result means that the text did not fit, which is what calls for an ellipsis.
        forceEndEllipsis_ = !clMakeTextRows(canvas.Canvas(), text, layoutRect_, maxLineCount, rowCount_, rows_, layoutParams_);
        // A limit of 0 means no limit. When the limit is reached, the forced ellipsis survives
        // only for word-broken text that asked for an end ellipsis.
        if (rowCount_ > 0 && maxLineCount > 0 && rowCount_ >= maxLineCount) {
            rowCount_ = maxLineCount;
            forceEndEllipsis_ = forceEndEllipsis_ && layoutParams_.EndEllipsis && layoutParams_.WordBreak &&
                                !layoutParams_.SingleLine;
        }
        // Rows are placed after the count is cut, so their position is worked out from the rows
        // that will be drawn.
        clPlaceTextRows(layoutRect_, layoutParams_, rows_, rowCount_);
        const int length = int(text.size());
        layoutSelStart_ = selStart;
        // The selection is clamped to the text: in 10 characters, a start of 8 with length 5
        // selects 2, and a start of -1 or 10 selects none.
        layoutSelLength_ = selStart < 0 || selStart >= length ? 0 : std::min(selLength, length - selStart);
        layoutReady = true;
    }
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, gui::ColorToRGB(color));
    clDrawTextRows(dc, layoutRect_, layoutParams_, forceEndEllipsis_, selTextColor, selBackgroundColor,
                   layoutSelLength_, layoutSelStart_, rowCount_, rows_);
}

// Derives the baseline from the font's metrics and the vertical alignment, without needing a
// finished layout.
int TclCustomTextEditViewInfo::TextBaseline()
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    if (font) {
        screen->SetCanvasFont(font);
    }
    win::TEXTMETRIC metrics{};
    win::GetTextMetricsA(screen->GetDCHandle(), &metrics);
    switch (textFlags & cltlVerticalMask) {
    case cltlBottom: return textRect.bottom - metrics.tmDescent + 1;
    case cltlVCenter:
        // For a rectangle from 2 to 22, a font height of 16 and an ascent of 13, this gives 2 + 2
        // + 13 + 1 = 18.
        return textRect.top + (textRect.bottom - textRect.top - metrics.tmHeight) / 2 + metrics.tmAscent + 1;
    default: return textRect.top + metrics.tmAscent + 1;
    }
}

void TclCustomTextEditViewInfo::MoveBy(int dx, int dy)
{
    TclCustomEditViewInfo::MoveBy(dx, dy);
    textRect = win::Moved(textRect, dx, dy);
    // Finished rows hold absolute positions, so they move too; without a layout, the next paint
    // starts from the moved textRect.
    if (layoutReady) {
        layoutRect_ = win::Moved(layoutRect_, dx, dy);
        for (TclTextRowInfo& row : rows_) {
            row.Left += dx;
            row.Top += dy;
        }
    }
}

// The base class's hint wins. Empty bounds are passed on so that the whole text rectangle counts
// as visible.
bool TclCustomTextEditViewInfo::GetHintAt(win::POINT point, std::string& hint) const
{
    if (TclCustomEditViewInfo::GetHintAt(point, hint)) {
        return true;
    }
    bool isMultiLine = false;
    win::RECT rect{};
    return QueryTextHint({}, point, hint, isMultiLine, rect);
}

// Offers the full text as a hint when the point is over the visible text and part of that text is
// cut off. On a false return the output arguments are not set here.
bool TclCustomTextEditViewInfo::QueryTextHint(const win::RECT& visibleBounds, win::POINT point, std::string& hint,
                                              bool& isMultiLine, win::RECT& hintRect) const
{
    win::RECT visible = textRect;
    if (!win::IsRectEmpty(&visibleBounds)) {
        // The bounds and the point include the view's left and top, while textRect does not. With
        // left at 100, a bound at 150 becomes 50; hintRect is shifted back the other way.
        const win::RECT moved = win::Moved(visibleBounds, -left, -top);
        win::IntersectRect(&visible, &moved, &textRect);
    }
    // TextIsCut comes last because it lays out the whole text, which is wasted work when the point
    // is elsewhere.
    if (text.empty() || !win::PointIn(visible, {point.x - left, point.y - top}) || !TextIsCut(visible)) {
        return false;
    }
    hint = text;
    isMultiLine = (textFlags & cltlWordBreak) && !(textFlags & cltlSingleLine);
    hintRect = win::Moved(textRect, left, top);
    return true;
}

// Lays the text out in a nearly unlimited area and checks whether its rows would leave the text
// rectangle or its visible part.
bool TclCustomTextEditViewInfo::TextIsCut(const win::RECT& visible) const
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    if (font) {
        screen->SetCanvasFont(font);
    }
    // Vertical alignment is removed because centred or bottom rows would be placed far down the
    // huge rectangle and look cut off.
    const std::uint32_t flags = (textFlags & ~cltlVerticalMask) | cltlReserved200000;
    TclTextLayoutParams params;
    clPrepareTextParams(screen->Canvas(), flags, params);
    const bool wraps = (flags & cltlWordBreak) && !(flags & cltlSingleLine);
    // Wrapped text keeps its real width so that rows break where they would when painted;
    // unwrapped text gets room to show its full length.
    const win::RECT layout{textRect.left, textRect.top, wraps ? textRect.right : textRect.left + kUnlimited,
                           textRect.top + kUnlimited};
    TclTextRows rows;
    int count = 0;
    if (!clMakeTextRows(screen->Canvas(), text, layout, maxLineCount, count, rows, params)) {
        return true;
    }
    clPlaceTextRows(layout, params, rows, count);
    const win::HDC dc = screen->GetDCHandle();
    const int zgHeight = screen->MeasureTextHeight("Zg");
    for (int i = 0; i < count; ++i) {
        const TclTextRowInfo& row = rows[std::size_t(i)];
        int length = row.Length;
        // Trailing blanks are not measured, so a row whose last visible character fits does not
        // count as cut.
        while (length > 0 && (row.Text[length - 1] == ' ' || row.Text[length - 1] == '\t')) {
            --length;
        }
        // A row left empty still has the height of a line and can fall below the visible area.
        win::SIZE size{0, zgHeight};
        if (length > 0) {
            win::GetTextExtentPoint32A(dc, row.Text, length, &size);
        }
        if (size.cx > textRect.right - textRect.left || row.Left + size.cx > visible.right ||
            row.Top + size.cy > visible.bottom) {
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------------------------------------------------
// View data

const classes::TClassInfo& TclCustomTextEditViewData::StaticClass()
{
    static const classes::TClassInfo info("TclCustomTextEditViewData", &TclCustomEditViewData::StaticClass(), nullptr);
    return info;
}

// Falls back to tesEdit when the properties are not those of a text editor.
TclTextEditingStyle TclCustomTextEditViewData::EditingStyle() const
{
    auto* text = dynamic_cast<TclCustomTextEditProperties*>(properties);
    return text ? text->EditingStyle() : tesEdit;
}

bool TclCustomTextEditViewData::InnerEditShowsText()
{
    auto* text = dynamic_cast<TclCustomTextEdit*>(edit);
    return text && text->IsInnerEditDisplayCurrent();
}

// Gives the single-line flags that the wrapping code starts from. Left and top alignment add no
// flag, as they are the defaults.
std::uint32_t TclCustomTextEditViewData::BaseTextFlags()
{
    std::uint32_t flags = cltlSingleLine | cltlNoLeftExceed | cltlNoTopExceed;
    switch (horzAlignment) {
    case gui::taRightJustify: flags |= cltlRight; break;
    case gui::taCenter: flags |= cltlCenter; break;
    default: break;
    }
    switch (vertAlignment) {
    case taBottomJustify: flags |= cltlBottom; break;
    case taVCenter: flags |= cltlVCenter; break;
    default: break;
    }
    return flags;
}

void TclCustomTextEditViewData::TextInsets(win::RECT& insets)
{
    insets = contentOffsets;
    if (inPlace || !IsListStyle(EditingStyle())) {
        return;
    }
    // The text moves down one pixel without losing height: offsets of 2 and 2 become 3 and 1.
    if (vertAlignment == taTopJustify) {
        ++insets.top;
        --insets.bottom;
    }
    // The extra pixel goes on the side the text is aligned to; centred text takes it on the left.
    if (horzAlignment == gui::taRightJustify) {
        ++insets.right;
    } else {
        ++insets.left;
    }
}

// Needs clientRect already calculated, and makes room for one line of text where the insets leave
// too little.
win::RECT TclCustomTextEditViewData::CalculateTextRect(controls::TclCanvas& canvas, const TclCustomEditViewInfo& viewInfo)
{
    win::RECT insets{};
    TextInsets(insets);
    const win::RECT client = viewInfo.clientRect;
    win::RECT r = controls::clRectInnerArea(client, insets);
    if (!inPlace && viewInfo.font) {
        canvas.SetCanvasFont(viewInfo.font);
        const int height = canvas.MeasureTextHeight("Zg");
        if (r.bottom - r.top < height) {
            // Grows downwards but not past the client area: with the top at 3, a row height of 16
            // and the client bottom at 18, the result is 18, not 19.
            r.bottom = std::min<int>(r.top + height, client.bottom);
        }
    }
    return r;
}

// Wrapping needs both the paint option and a capability bit of the properties.
bool TclCustomTextEditViewData::AsksForWordWrap() const
{
    return (paintOptionBits & clEditPaintWordWrap) && (properties->GetCapabilitiesB() & (1u << 1));
}

// Tries a wrapped layout and keeps its flags only if the text takes more than one row; otherwise
// the text stays a single line. It reads the view's text, font and textRect, so these must be set
// first.
void TclCustomTextEditViewData::CalculateTextFlags(controls::TclCanvas& canvas, TclCustomTextEditViewInfo& viewInfo)
{
    const std::uint32_t base = BaseTextFlags();
    std::uint32_t flags = base;
    auto* text = dynamic_cast<TclCustomTextEditProperties*>(properties);
    if (text && !text->IsMultiLine() && AsksForWordWrap() && viewInfo.font) {
        win::RECT insets{};
        TextInsets(insets);
        const win::RECT& r = viewInfo.textRect;
        const int width = r.right - r.left - insets.left - insets.right - contentParams.leftCorrection -
                          contentParams.rightCorrection + (horzAlignment == gui::taRightJustify ? 1 : 0);
        const std::uint32_t wrapped = (base & ~cltlSingleLine) | cltlWordBreak | cltlFitCompletely;
        canvas.SetCanvasFont(viewInfo.font);
        TclTextLayoutParams layout;
        clPrepareTextParams(canvas.Canvas(), wrapped | cltlReserved200000, layout);
        TclTextRows rows;
        int count = 0;
        // Without usable width the count stays 0 and the single-line flags are kept.
        if (width > 0) {
            clMakeTextRows(canvas.Canvas(), viewInfo.text, {0, 0, width, kUnlimited}, 0, count, rows, layout);
        }
        if (count > 1) {
            flags = wrapped;
            // Rows that overflow start at the top, so the first rows are the ones seen.
            if (count * layout.FullRowHeight > r.bottom - r.top) {
                flags &= ~cltlVerticalMask;
            }
        }
    }
    if (paintOptionBits & clEditPaintEndEllipsis) {
        flags |= cltlEndEllipsis;
    }
    viewInfo.textFlags = flags;
}

win::RECT TclCustomTextEditViewData::GetClientExtentWithButtons(const TclCustomEditViewInfo& viewInfo) const
{
    win::RECT extent = TclCustomEditViewData::GetClientExtentWithButtons(viewInfo);
    if (!inPlace && nativeStyle && HasComboAppearance()) {
        --extent.right;
    }
    return extent;
}

// Applies the echo and case rules of the text properties; other properties leave the converted
// value as it is.
void TclCustomTextEditViewData::SetDisplayText(const rtl::Variant& value, TclCustomTextEditViewInfo& viewInfo)
{
    viewInfo.text = rtl::VarToStr(value);
    if (auto* text = dynamic_cast<TclCustomTextEditProperties*>(properties)) {
        text->ApplyEchoAndCase(viewInfo.text);
    }
}

std::string TclCustomTextEditViewData::EditValueToDisplayText(const rtl::Variant& value)
{
    auto* text = dynamic_cast<TclCustomTextEditProperties*>(properties);
    return text ? text->DisplayTextOf(value, !focused) : rtl::VarToStr(value);
}

// Sizes the content in one of three ways: a positive height counts rows, a width of 0 or more is
// kept and the height follows from wrapping, and a negative width asks for the text's natural
// size.
win::SIZE TclCustomTextEditViewData::GetEditContentSize(controls::TclCanvas& canvas, const rtl::Variant& value,
                                                        const TclEditSizeParams& params)
{
    const std::string text = PrepareDisplayText(value);
    canvas.SetCanvasFont(style->DisplayFont());
    const int row = canvas.MeasureTextHeight("Zg");
    // With this option an empty text has no height when the width is given, and the vertical
    // offsets are then left out as well.
    const int emptyHeight = paintOptionBits & clEditPaintNoHeightForEmptyText ? 0 : row;
    const std::uint32_t flags = BaseTextFlags();
    const bool extraPixel = (IsListStyle(EditingStyle()) && inPlace) || !HasComboAppearance() || !nativeStyle;
    // The flags of a text laid out in rows: a single line becomes rows broken at words.
    const auto rowFlags = [&](std::uint32_t extra) {
        std::uint32_t made = flags | extra;
        if (made & cltlSingleLine) {
            made = (made & ~cltlSingleLine) | cltlWordBreak | cltlFitCompletely;
        }
        return made;
    };
    const auto makeRows = [&](std::uint32_t rowsFlags, int width, int limit, TclTextRows& rows) {
        TclTextLayoutParams layout;
        clPrepareTextParams(canvas.Canvas(), rowsFlags, layout);
        int count = 0;
        // The area is practically unlimited in height, so the row limit, with negative values
        // raised to 0, is what restricts the count.
        clMakeTextRows(canvas.Canvas(), text, {0, 0, width, kUnlimited}, std::max(0, limit), count, rows, layout);
        return count;
    };
    win::SIZE size{};
    if (params.height > 0) {
        // Here params.height is a number of rows: 3 rows of 13 pixels give 39 before the offsets.
        size = {params.width, params.height * row};
    } else if (params.width >= 0) {
        // For a width of 100, an in-place editor with the extra pixel wraps at 97, and one not in
        // place without it at 100.
        const int usable = params.width - 3 + (inPlace ? 0 : 2) + (extraPixel ? 0 : 1);
        if (usable <= 0) {
            size = {0, text.empty() ? emptyHeight : row};
        } else if (text.empty()) {
            size = {params.width, emptyHeight};
        } else {
            TclTextRows rows;
            const int count = makeRows(rowFlags(cltlReserved200000) & ~cltlVerticalMask, usable, params.maxLineCount, rows);
            size = {params.width, count * row};
        }
    } else {
        const int lines = params.maxLineCount > 0 ? params.maxLineCount : 0;
        if (!(flags & cltlSingleLine) || AsksForWordWrap()) {
            TclTextRows rows;
            const int limit = lines > 0 ? lines : std::max(0, MaxLineCount());
            const int count = text.empty() ? 0 : makeRows(rowFlags(cltlMeasuring), kUnlimited, limit, rows);
            // With a line limit the height reserves that many rows even if the text fills fewer: 4
            // lines of 13 give 52.
            size = {clMaxTextRowWidth(rows, count), lines > 0 ? lines * row : row};
        } else {
            size = {text.empty() ? 0 : canvas.MeasureTextWidth(text), row};
        }
        if (extraPixel) {
            ++size.cx;
        }
    }
    if (size.cy > 0) {
        size.cy += contentOffsets.top + contentOffsets.bottom;
    }
    return size;
}

// Chooses the text to show and settles the selection colours. Text from the editor itself skips
// PrepareDisplayText, which is used for painted copies and for views without a text editor.
void TclCustomTextEditViewData::PrepareViewInfoText(TclCustomTextEditViewInfo& viewInfo)
{
    auto* textEdit = dynamic_cast<TclCustomTextEdit*>(edit);
    if (paintsNoText) {
        viewInfo.text.clear();
    } else if (textEdit && !viewInfo.paintingCopy) {
        // The editor's own text, as typed or chosen, shown as the inner edit would show it.
        SetDisplayText(rtl::Variant(textEdit->Text()), viewInfo);
    } else {
        viewInfo.text = PrepareDisplayText(edit ? edit->EditValue() : rtl::Variant());
    }
    viewInfo.selStart = selStart;
    viewInfo.selLength = selLength;
    // Without a selection the view's selection colours keep their earlier values.
    if (selLength == 0) {
        return;
    }
    if (selTextColor == gui::clDefault && selBackgroundColor == gui::clDefault) {
        // On a background that is already the highlight colour the usual selection would not show,
        // so white on black is used.
        if (style->Color() == gui::clHighlight) {
            viewInfo.selBackgroundColor = gui::TColor(0);
            viewInfo.selTextColor = gui::TColor(0xFFFFFF);
        } else {
            viewInfo.selBackgroundColor = gui::clHighlight;
            viewInfo.selTextColor = gui::clHighlightText;
        }
    } else if (selBackgroundColor == gui::clDefault) {
        viewInfo.selTextColor = selTextColor;
        // When one colour is given, the other is its inverse, which keeps them apart: 0xFF0000
        // gives 0x00FFFF.
        viewInfo.selBackgroundColor = gui::TColor(gui::ColorToRGB(selTextColor) ^ 0xFFFFFF);
    } else {
        viewInfo.selBackgroundColor = selBackgroundColor;
        viewInfo.selTextColor = selTextColor != gui::clDefault
                                    ? selTextColor
                                    : gui::TColor(gui::ColorToRGB(selBackgroundColor) ^ 0xFFFFFF);
    }
}

// The base call comes first because the text rectangle is derived from its clientRect. A view info
// of another type gets just that base part.
void TclCustomTextEditViewData::Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p,
                                          int button, gui::TShiftState shift, TclCustomEditViewInfo& viewInfo,
                                          bool isMouseEvent)
{
    TclCustomEditViewData::Calculate(canvas, bounds, p, button, shift, viewInfo, isMouseEvent);
    auto* info = dynamic_cast<TclCustomTextEditViewInfo*>(&viewInfo);
    if (!info) {
        return;
    }
    info->drawSelectionBar = false;
    info->editingStyle = EditingStyle();
    info->innerEditShowsText = InnerEditShowsText();
    info->hasOpenPopup = edit && edit->HasOpenPopup();
    info->textRect = CalculateTextRect(canvas, viewInfo);
    info->maxLineCount = MaxLineCount();
    // Rows kept from an earlier text or size must not be painted again, so the next PaintText
    // makes new ones.
    info->layoutReady = false;
    // The flags lay out the text, so they follow it.
    PrepareViewInfoText(*info);
    CalculateTextFlags(canvas, *info);
}

void TclCustomTextEditViewData::CalculateButtonNativeInfo(TclEditButtonViewInfo& button)
{
    TclCustomEditViewData::CalculateButtonNativeInfo(button);
    // A fixed list on glass draws its drop-down button at rest whatever the mouse does.
    if (!inPlace && nativeStyle && clDesktopCompositionOn() && EditingStyle() == tesFixedList && button.kind == bkDown &&
        button.nativeStateId != 4) {
        button.nativeStateId = 1;
    }
}

}  // namespace editors
