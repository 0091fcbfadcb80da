#pragma once
// The colour and font-name combos of the extended items, and the small pieces the extended items share:
// the dialogs their clicks open, the "Today" and "Clear" texts, shortening a path to fit a menu, reading a
// date from a text, and the form that hosts a control of a window on a bar.

#include "bars/controls/uxBarComboControls.h"
#include "bars/model/items/uxBarComboItems.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Colors.h"

#include <memory>
#include <string>
#include <utility>

namespace gui {
class TBitmap;
class TButton;
class TColorDialog;
class TFontDialog;
}

namespace bars {

// The null date of the date items: what a text that is no date reads as.
inline constexpr double uxBarNullDate = -700000.0;

// A combo of the sixteen named colours, optionally led by an automatic colour; a colour outside them
// leaves no entry chosen and shows as the custom colour. A click without a handler opens the colour dialog.
class TuxBarColorCombo : public TuxBarCustomCombo {
public:
    explicit TuxBarColorCombo(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TColor AutoColor() const { return autoColor_; }
    void SetAutoColor(gui::TColor value);
    const std::string& AutoColorText() const { return autoColorText_; }
    void SetAutoColorText(const std::string& value);
    bool IsAutoColorTextStored() const;
    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor value);
    const std::string& CustomColorText() const { return customColorText_; }
    void SetCustomColorText(const std::string& value);
    bool IsCustomColorTextStored() const;
    // 16, or 17 with the automatic entry.
    bool IsDropDownCountStored() const;
    bool ShowAutoColor() const { return showAutoColor_; }
    void SetShowAutoColor(bool value);
    bool ShowCustomColorButton() const { return showCustomColorButton_; }
    void SetShowCustomColorButton(bool value);
    bool IsShowEditorStored() const { return ShowEditor(); }

    void FillColorNames();
    // Entry 0 is the automatic colour while it is shown; an index outside the entries gives Color.
    gui::TColor ColorOfIndex(int index) const;
    // -1 for a colour no entry shows.
    int IndexOfColor(gui::TColor color) const;
    gui::TColor SelectedColor() const { return ColorOfIndex(ItemIndex()); }
    // The colour the dialog opens with when the custom-colour button or Ctrl+Enter clicks the item.
    void SetSwapColor(gui::TColor value);

    // A chosen entry sets Color.
    void DoChange() override;
    void PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state, const win::RECT& rect) override;
    void MeasureListItem(int index, int& height) override;
    int ListItemWidth(int index) override;
    void DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                      const win::RECT& rect) override;
    void DoClick() override;

private:
    // Chooses the entry of Color without setting Color from it.
    void SelectColorEntry();

    gui::TColor autoColor_ = gui::clWindowText;
    std::string autoColorText_;
    gui::TColor color_ = gui::clBlack;
    std::string customColorText_;
    bool showAutoColor_ = false;
    bool showCustomColorButton_ = false;
    bool colorBeingSet_ = false;
    bool refreshingColorNames_ = false;
    bool hasSwapColor_ = false;
    gui::TColor swapColor_ = gui::clBlack;
};

// A colour combo's control: the combo's parts and the custom-colour button, pressed by the mouse or by
// Ctrl+Enter.
class TuxBarColorComboControl : public TuxBarComboControl {
public:
    using TuxBarComboControl::TuxBarComboControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarColorCombo* ColorCombo() const;

    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    void AdjustFrameRect(win::RECT& rect) override;
    bool IsHighlighted() override;
    void DrawEditText() override;
    int GetPartCount() override { return 5; }
    void PressedChanged() override;
    void WndProc(win::TMessage& message) override;

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;

private:
    void ClickCustomColor();
};

// A combo of the font families, each marked TrueType or not; a click without a handler opens the font
// dialog.
class TuxBarFontNameCombo : public TuxBarCustomCombo {
public:
    explicit TuxBarFontNameCombo(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The families of the default printer, or of the screen without one; object 1 marks TrueType.
    void FillFontNames();
    // While a link edits the combo, a listed name takes the list's spelling and an unlisted one is ignored.
    void WriteText(const std::string& value) override;
    void PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state, const win::RECT& rect) override;
    int ListItemWidth(int index) override;
    void DoClick() override;
};

// The dialogs of the extended items, made on first use and gone with the library.
gui::TColorDialog* uxBarColorDialog();
gui::TFontDialog* uxBarFontDialog();
// The marks of TrueType and other fonts in the font-name combo.
gui::TBitmap* uxBarTrueTypeGlyph();
gui::TBitmap* uxBarNonTrueTypeGlyph();

std::string uxBarTodayText();
std::string uxBarClearText();
// The text fitted into 300 pixels on the screen, the middle of a path giving way to "..." first.
std::string uxBarShortenPath(const std::string& text);
// The date a text gives, dots read as blanks; uxBarNullDate when it gives none.
double uxBarStrToDate(const std::string& text);

class TuxBarItemControl;

// The borderless form that shows a control of a window on a bar: its background continues the bar's.
class TPlaceForm : public gui::TCustomForm {
public:
    explicit TPlaceForm(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarItemControl* ItemControl() const { return itemControl_; }
    void SetItemControl(TuxBarItemControl* value) { itemControl_ = value; }

protected:
    void WndProc(win::TMessage& message) override;

private:
    void EraseBackground(win::HDC dc);

    TuxBarItemControl* itemControl_ = nullptr;
};

}  // namespace bars

namespace bars::detail {

// The unit's glyphs are loaded by its start; the glyphs and dialogs go at its end.
void LoadExtItemGlyphs();
void FreeExtItemObjects();

// The modal dialog an extended item's click opens: the caption, the font of the item's manager, centred on
// the screen; the caller gives it its border.
std::unique_ptr<gui::TForm> NewItemDialog(const TuxBarItem& item, const std::string& caption);
// The dialog's "OK" (default) and "Cancel" buttons, to be placed by the caller.
std::pair<gui::TButton*, gui::TButton*> AddOkCancelButtons(gui::TForm& form);
// The size of the dialog's buttons (w x h) and the gap between its parts (g), from the "0" of its font.
void DialogButtonMetrics(gui::TForm& form, int& w, int& h, int& g);
// A combo's face drawn as its list draws the entry: the one the control steps through while it edits, else
// the chosen one.
void DrawFaceAsListEntry(TuxBarCustomCombo& combo, TuxBarEditControl* control, controls::TclCanvas* canvas,
                         const win::RECT& rect);

}  // namespace bars::detail
