#pragma once
// Flat controls of the report library's windows: a drop-down combo box drawn flat (the preview's zoom
// box) and the colour mix the flat controls draw with.

#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/graphics/Colors.h"

namespace report {

// An editable drop-down combo box drawn flat: a one-pixel frame that turns the highlight colour while the
// box is hot (dropped down, its edit focused or the mouse over it), a button beside the edit, a list that
// may be wider than the box, and a read-only mode. Items are drawn by the box at the font's text height.
class TrptCustomComboBox : public gui::TCustomComboBox {
public:
    explicit TrptCustomComboBox(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int ButtonWidth() const { return buttonWidth_; }
    int TextInset() const { return textInset_; }
    void SetTextInset(int value);
    // 0: as wide as the box.
    int ListWidth() const { return listWidth_; }
    void SetListWidth(int value) { listWidth_ = value; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // Whether the list last dropped opened above the box, its lower edge being past the work area.
    bool ListOpensUpward() const { return listOpensUpward_; }
    bool Hot() const;
    // The height of the dropped list: item height x shown items + 2 (one item when none are shown).
    int ListHeight() const;

    void WndProc(win::TMessage& message) override;

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void ComboWndProc(win::TMessage& message, win::HWND hwnd, win::WNDPROC defaultProc) override;
    void ListWndProc(win::TMessage& message) override;
    void DropDown() override;
    void CloseUp() override;

private:
    void PlaceEdit();
    void DrawCombo();
    void DrawFlatFrame(win::HDC dc, bool hot);
    void DrawFlatButton(win::HDC dc, bool hot);
    void DrawArrowGlyph(win::HDC dc, gui::TColor colour);
    void DrawDisabled(win::HDC dc);

    int buttonWidth_ = 11;
    int textInset_ = 0;
    int listWidth_ = 0;
    bool readOnly_ = false;
    bool listOpensUpward_ = false;
    bool hovered_ = false;
};

class TrptComboBox : public TrptCustomComboBox {
public:
    using TrptCustomComboBox::TrptCustomComboBox;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Colour1 weighted w against Colour2: in hundredths for w below 100, else in thousandths. System colours
// are resolved first.
gui::TColor Blend(gui::TColor colour1, gui::TColor colour2, int w);

}  // namespace report
