/*
 * Runs a bar combo that picks a colour, and draws the control that shows it with an extra button
 * for a custom colour. The combo keeps the colour in color_ and the chosen entry in the base's
 * item index: SetColor goes from colour to index, DoChange from index to colour, and
 * colorBeingSet_ stops the second from undoing the first. The button or Ctrl+Enter leaves a swap
 * colour on the combo and clicks it; DoClick then opens the dialog with that colour, unless a
 * handler or the read-only state prevents it.
 */
#include "bars/extended/uxBarExtCombos.h"

#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clCanvas.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

#include <array>
#include <cstdint>

namespace bars {

inline constexpr classes::TResStringRec SuxBarAutoColorText{"SuxBarAutoColorText", "(automatic)"};
inline constexpr classes::TResStringRec SuxBarCustomColorText{"SuxBarCustomColorText", "(custom)"};

namespace {

struct NamedColor {
    classes::TResStringRec name;
    gui::TColor color;
};

// The values hold red in the low byte, so Red is 0x0000FF and Blue 0xFF0000. The order here is the
// order of the list, and ColorOfIndex and IndexOfColor rely on the two being alike.
const std::array<NamedColor, 16> kNamedColors{{
    {{"SuxBarColorBlack", "Black"}, 0x000000},   {{"SuxBarColorMaroon", "Maroon"}, 0x000080},
    {{"SuxBarColorGreen", "Green"}, 0x008000},   {{"SuxBarColorOlive", "Olive"}, 0x008080},
    {{"SuxBarColorNavy", "Navy"}, 0x800000},     {{"SuxBarColorPurple", "Purple"}, 0x800080},
    {{"SuxBarColorTeal", "Teal"}, 0x808000},     {{"SuxBarColorGray", "Gray"}, 0x808080},
    {{"SuxBarColorSilver", "Silver"}, 0xC0C0C0}, {{"SuxBarColorRed", "Red"}, 0x0000FF},
    {{"SuxBarColorLime", "Lime"}, 0x00FF00},     {{"SuxBarColorYellow", "Yellow"}, 0x00FFFF},
    {{"SuxBarColorBlue", "Blue"}, 0xFF0000},     {{"SuxBarColorFuchsia", "Fuchsia"}, 0xFF00FF},
    {{"SuxBarColorAqua", "Aqua"}, 0xFFFF00},     {{"SuxBarColorWhite", "White"}, 0xFFFFFF},
}};

constexpr int kNamedColorCount = int(kNamedColors.size());
// The colour box at the left of an entry; the text starts right of it.
constexpr int kColorBoxWidth = 30;

// A colour past the system colours has no RGB to show.
bool BeyondSystemColors(gui::TColor color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    return color < 0 && bits > 0xFF000018u;
}

void FrameWith(gui::TCanvas* canvas, const win::RECT& rect, gui::TColor color)
{
    const gui::TColor previous = canvas->Brush()->Color();
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(rect);
    canvas->Brush()->SetColor(previous);
}

}  // namespace

TuxBarColorCombo::TuxBarColorCombo(classes::TComponent* owner)
    : TuxBarCustomCombo(owner),
      autoColorText_(classes::LoadResString(SuxBarAutoColorText)),
      customColorText_(classes::LoadResString(SuxBarCustomColorText))
{
    SetDropDownCount(16);
    Glyph()->LoadFromResourceName(nullptr, "UXBARCOLORCOMBO");
    FillColorNames();
    SetItemIndex(0);
    SetShowEditor(false);
}

const classes::TClassInfo& TuxBarColorCombo::StaticClass()
{
    using T = TuxBarColorCombo;
    static const classes::TClassInfo info("TuxBarColorCombo", &TuxBarCustomCombo::StaticClass(),
                                          [](classes::TClassInfo& c) {
        // A Default must agree with the field's initial value: a property equal to its default is
        // not written, so a loaded combo keeps what it was constructed with. The texts use Stored
        // functions because their defaults are resource strings.
        classes::ClassBuilder<T>(c)
            .Property("AutoColor", gui::ColorType(), &T::AutoColor, &T::SetAutoColor)
            .Default(gui::clWindowText)
            .Property("AutoColorText", &T::AutoColorText, &T::SetAutoColorText)
            .Stored(&T::IsAutoColorTextStored)
            .Property("Color", gui::ColorType(), &T::Color, &T::SetColor)
            .Property("CustomColorText", &T::CustomColorText, &T::SetCustomColorText)
            .Stored(&T::IsCustomColorTextStored)
            .Property("DropDownCount", &T::DropDownCount, &T::SetDropDownCount)
            .Stored(&T::IsDropDownCountStored)
            .Property("ShowAutoColor", &T::ShowAutoColor, &T::SetShowAutoColor)
            .Default(0)
            .Property("ShowCustomColorButton", &T::ShowCustomColorButton, &T::SetShowCustomColorButton)
            .Default(0)
            .Property("ShowEditor", &T::ShowEditor, &T::SetShowEditor)
            .Stored(&T::IsShowEditorStored)
            .Property("Text", &T::Text, &T::SetText)
            .Stored(false);
    });
    return info;
}

void TuxBarColorCombo::SetAutoColor(gui::TColor value)
{
    autoColor_ = value;
    if (showAutoColor_) {
        // The new value can change which entry matches: with Color red at index 10, an automatic
        // colour of red moves the choice to index 0. Color itself stays as it was.
        SelectColorEntry();
    }
    RefreshLinkControls();
}

void TuxBarColorCombo::SetAutoColorText(const std::string& value)
{
    autoColorText_ = value;
    if (showAutoColor_ && Items()->Count() > 0) {
        Items()->SetStrings(0, value);
    }
}

bool TuxBarColorCombo::IsAutoColorTextStored() const
{
    return autoColorText_ != classes::LoadResString(SuxBarAutoColorText);
}

void TuxBarColorCombo::SetColor(gui::TColor value)
{
    if (value == color_) {
        return;
    }
    color_ = value;
    // While the flag is held DoChange leaves color_ alone. Otherwise a system colour that shows as
    // black would come back from the table as plain 0x000000.
    const FlagHold beingSet(colorBeingSet_);
    const int index = IndexOfColor(value);
    // Two colours outside the list both give -1, so going from 0x123456 to 0x654321 changes no
    // index; the refresh and the change notice are then raised here by hand.
    if (index == ItemIndex()) {
        RefreshLinkControls();
        DoChange();
    } else {
        SetItemIndex(index);
    }
}

void TuxBarColorCombo::SetCustomColorText(const std::string& value)
{
    customColorText_ = value;
    RefreshLinkControls();
}

bool TuxBarColorCombo::IsCustomColorTextStored() const
{
    return customColorText_ != classes::LoadResString(SuxBarCustomColorText);
}

bool TuxBarColorCombo::IsDropDownCountStored() const
{
    return DropDownCount() != (showAutoColor_ ? kNamedColorCount + 1 : kNamedColorCount);
}

void TuxBarColorCombo::SetShowAutoColor(bool value)
{
    if (value == showAutoColor_) {
        return;
    }
    // Set before the list changes, because ColorOfIndex and IndexOfColor take their offset from
    // it.
    showAutoColor_ = value;
    {
        const FlagHold refreshing(refreshingColorNames_);
        if (value) {
            Items()->Insert(0, autoColorText_);
        } else if (Items()->Count() > 0) {
            Items()->Delete(0);
        }
    }
    // Only a count the user left at its default follows the entry.
    if (value && DropDownCount() == kNamedColorCount) {
        SetDropDownCount(kNamedColorCount + 1);
    } else if (!value && DropDownCount() == kNamedColorCount + 1) {
        SetDropDownCount(kNamedColorCount);
    }
    // The named entries have moved by one, Red from 9 to 10 when the automatic entry appears, so
    // the index is looked up again from the colour.
    SelectColorEntry();
    RefreshLinkControls();
}

void TuxBarColorCombo::SetShowCustomColorButton(bool value)
{
    if (value != showCustomColorButton_) {
        showCustomColorButton_ = value;
        ApplyStateChange(bckAll);
    }
}

void TuxBarColorCombo::FillColorNames()
{
    const FlagHold refreshing(refreshingColorNames_);
    Items()->BeginUpdate();
    Items()->Clear();
    if (showAutoColor_) {
        Items()->Add(autoColorText_);
    }
    for (const NamedColor& named : kNamedColors) {
        Items()->Add(classes::LoadResString(named.name));
    }
    Items()->EndUpdate();
}

// With the automatic entry shown, index 10 gives kNamedColors[9], Red, and 17 is out of range;
// without it Red is at 9. The answer for -1 lets PaintListItem and SelectedColor treat a custom
// colour like an entry.
gui::TColor TuxBarColorCombo::ColorOfIndex(int index) const
{
    const int first = showAutoColor_ ? 1 : 0;
    if (index < 0 || index >= kNamedColorCount + first) {
        return color_;
    }
    if (index < first) {
        return autoColor_;
    }
    return kNamedColors[std::size_t(index - first)].color;
}

int TuxBarColorCombo::IndexOfColor(gui::TColor color) const
{
    // The automatic colour is compared by value and comes first, the named ones by RGB. With an
    // automatic colour of clWindowText, plain 0x000000 therefore finds Black at index 1 and
    // clWindowText finds index 0, even where both look black.
    if (showAutoColor_ && color == autoColor_) {
        return 0;
    }
    const win::COLORREF rgb = gui::ColorToRGB(color);
    for (int i = 0; i < kNamedColorCount; ++i) {
        if (gui::ColorToRGB(kNamedColors[std::size_t(i)].color) == rgb) {
            return i + (showAutoColor_ ? 1 : 0);
        }
    }
    return -1;
}

void TuxBarColorCombo::SetSwapColor(gui::TColor value)
{
    hasSwapColor_ = true;
    swapColor_ = value;
}

void TuxBarColorCombo::SelectColorEntry()
{
    const FlagHold beingSet(colorBeingSet_);
    SetItemIndex(IndexOfColor(color_));
}

void TuxBarColorCombo::DoChange()
{
    // The two flags work apart: during SetColor the base still hears of the change, while during a
    // refresh of the list it hears nothing. With no entry chosen, ColorOfIndex(-1) returns color_,
    // so the assignment changes nothing.
    if (!colorBeingSet_) {
        color_ = ColorOfIndex(ItemIndex());
    }
    if (!refreshingColorNames_) {
        TuxBarCustomCombo::DoChange();
    }
}

void TuxBarColorCombo::PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state,
                                     const win::RECT& rect)
{
    if (OnDrawItem) {
        TuxBarCustomCombo::PaintListItem(painter, index, state, rect);
        return;
    }
    gui::TCanvas* canvas = ListCanvas();
    canvas->FillRect(rect);
    const std::string text =
        index == -1 ? customColorText_ : (index < Items()->Count() ? Items()->Strings(index) : std::string());
    if (index != -1 || !BeyondSystemColors(color_)) {
        // For a rect with left 0 the box is 29 wide: a one-pixel frame in the brush's present
        // colour, a shadow frame from 1 to 28, and the colour itself from 2 to 27. The text starts
        // at 30.
        win::RECT box{rect.left, rect.top, rect.left + kColorBoxWidth - 1, rect.bottom};
        FrameWith(canvas, box, canvas->Brush()->Color());
        win::InflateRect(&box, -1, -1);
        FrameWith(canvas, box, gui::clBtnShadow);
        win::InflateRect(&box, -1, -1);
        const gui::TColor previous = canvas->Brush()->Color();
        // For index -1 this is color_ itself. The brush goes back before TextOut, which would
        // otherwise paint the text's background in the entry's colour.
        canvas->Brush()->SetColor(ColorOfIndex(index));
        canvas->FillRect(box);
        canvas->Brush()->SetColor(previous);
    }
    const int y = (rect.top + rect.bottom - canvas->TextHeight(text)) / 2;
    canvas->TextOut(rect.left + kColorBoxWidth, y, text);
    if (state & (1u << gui::odFocused)) {
        canvas->DrawFocusRect(rect);
    }
}

void TuxBarColorCombo::MeasureListItem(int index, int& height)
{
    if (OnMeasureItem) {
        TuxBarCustomCombo::MeasureListItem(index, height);
        return;
    }
    // The four extra pixels make room for the box's two frames above and below: a text height of
    // 13 gives an entry of 17 with a colour area of 13.
    height = ListCanvas()->TextHeight("0") + 4;
}

int TuxBarColorCombo::ListItemWidth(int index) { return TuxBarCustomCombo::ListItemWidth(index) + kColorBoxWidth; }

void TuxBarColorCombo::DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink*,
                                    const win::RECT& rect)
{
    detail::DrawFaceAsListEntry(*this, control, canvas, rect);
}

void TuxBarColorCombo::DoClick()
{
    // Runs on each way out, the early return and a cancelled dialog included, so the next plain
    // click opens the dialog with color_ again.
    const rtl::ScopeExit forgetSwap([this] { hasSwapColor_ = false; });
    TuxBarCustomCombo::DoClick();
    if (OnClick || ReadOnly()) {
        return;
    }
    gui::TColorDialog* dialog = uxBarColorDialog();
    dialog->SetColor(hasSwapColor_ ? swapColor_ : color_);
    if (dialog->Execute()) {
        SetColor(dialog->Color());
    }
}

// The control.

const classes::TClassInfo& TuxBarColorComboControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarColorComboControl", &TuxBarComboControl::StaticClass());
    return info;
}

TuxBarColorCombo* TuxBarColorComboControl::ColorCombo() const { return dynamic_cast<TuxBarColorCombo*>(GetItem()); }

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarColorComboControl::CreateDrawParams()
{
    return std::make_unique<TuxBarColorComboControlDrawParams>(this);
}

void TuxBarColorComboControl::CalcDrawParams(bool full)
{
    TuxBarComboControl::CalcDrawParams(full);
    auto& params = static_cast<TuxBarColorComboControlDrawParams&>(DrawParams());
    TuxBarColorCombo* combo = ColorCombo();
    params.ShowCustomColorButton = combo && combo->ShowCustomColorButton();
    params.ShowPressed = Pressed();
}

void TuxBarColorComboControl::CalcParts()
{
    // The edit's parts, then the combo's and the custom-colour button's together.
    TuxBarEditControl::CalcParts();
    // The painter changes this copy, which takes effect once SetPartRects stores it. Part 4 must
    // come out as the custom-colour button, because DrawEditText and WndProc address it by that
    // number.
    std::vector<win::RECT> parts = PartRects();
    win::RECT editBox{};
    GetEditAreaRectEx(editBox);
    GetPainter()->CalcColorComboDrawParts(DrawParams(), editBox, parts);
    SetPartRects(parts);
}

void TuxBarColorComboControl::AdjustFrameRect(win::RECT& rect)
{
    TuxBarComboControl::AdjustFrameRect(rect);
    GetPainter()->AdjustColorComboDropRect(DrawParams(), rect);
}

bool TuxBarColorComboControl::IsHighlighted() { return TuxBarComboControl::IsHighlighted() || Pressed(); }

void TuxBarColorComboControl::DrawEditText()
{
    TuxBarComboControl::DrawEditText();
    TuxBarPainter* painter = GetPainter();
    const TuxBarItemControlDrawParams& params = DrawParams();
    // Without the button there may be no part 4, so this test must come before PartRects() is
    // indexed.
    if (!painter->HasCustomColorButton(params) || !params.TargetCanvas) {
        return;
    }
    const win::RECT button = PartRects()[4];
    TuxBarMargins indents{};
    painter->CustomColorButtonIndents(params.PaintKind, indents);
    const win::RECT box{button.left - indents.left, button.top - indents.top, button.right + indents.right,
                        button.bottom + indents.bottom};
    {
        const bars::SavedCanvasClip clip(*params.TargetCanvas);
        params.TargetCanvas->ClipToRect(box);
        painter->DrawColorBoxFrame(params, box);
    }
    painter->DrawCustomColorButton(params, button);
}

void TuxBarColorComboControl::PressedChanged()
{
    Invalidate();
    if (Pressed()) {
        SetDroppedDown(false);
    }
}

void TuxBarColorComboControl::WndProc(win::TMessage& message)
{
    const bool onButton = message.Msg == win::WM_LBUTTONDOWN && TrackedPart() == 4;
    const bool ctrlEnter = message.Msg == win::WM_KEYDOWN && message.WParam == win::VK_RETURN
                           && win::GetKeyState(win::VK_CONTROL) < 0;
    // Both ways end here; passed on, the mouse press or the Enter key would also reach the combo's
    // own handling. GetKeyState is negative while the key is down.
    if (onButton || ctrlEnter) {
        ClickCustomColor();
        message.Result = 0;
        return;
    }
    TuxBarComboControl::WndProc(message);
}

void TuxBarColorComboControl::ClickCustomColor()
{
    TuxBarColorCombo* combo = ColorCombo();
    if (!combo) {
        return;
    }
    // Must come before Click, since DoClick reads the swap colour and then forgets it.
    // SelectedColor is the chosen entry's colour, or color_ when none is chosen.
    combo->SetSwapColor(combo->SelectedColor());
    if (TuxBarItemLink* link = ItemLink()) {
        link->OriginLink()->MarkRecentlyUsed(true);
    }
    // Closing the menu or running the click can destroy this control, so after Click it is touched
    // only if the holder still reports it alive.
    const controls::TclObjectLinkHolder alive(this);
    if (dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl())) {
        ParentBarControl()->CloseControl();
    } else {
        SetPressed(true);
    }
    combo->Click();
    if (alive) {
        SetPressed(false);
    }
}

}  // namespace bars
