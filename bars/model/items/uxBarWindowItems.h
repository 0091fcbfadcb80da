#pragma once
// Items that are not buttons: labels, static items and separators, and the window items that edit a text on the bar
// (edits and combos) with the data the combos choose from.

#include "bars/model/services/uxBarControlPtr.h"
#include "bars/model/items/uxBarItem.h"

#include "platform/gui/controls/ListTypes.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/rtl/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace controls {
class TclCanvas;
}
namespace gui {
class TCanvas;
class TCustomListBox;
class TWinControl;
}

namespace bars {

class TuxBarDropDownListBox;
class TuxBarEditControl;
class TuxBarPainter;

class TuxBarLabel : public TuxBarItem {
public:
    explicit TuxBarLabel(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TuxBarSeparator : public TuxBarLabel {
public:
    explicit TuxBarSeparator(classes::TComponent* owner) : TuxBarLabel(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Only on menus (bar kind 1).
    bool CanBePlacedOn(int barKind, std::string& errorText) const override;
    std::string DefaultCaption() const override { return "New Separator"; }
    int ImageKind() const override { return TuxBarLabel::ImageKind() & ~2048; }
};

// The frame of a static item.
enum TuxBarStaticBorderStyle : std::uint8_t { sbsNone, sbsLowered, sbsRaised, sbsEtched, sbsBump };
const classes::TTypeInfo& StaticBorderStyleType();

// A label, or a panel of a status bar: text and a glyph that act only when the item allows clicks.
class TuxBarStatic : public TuxBarItem {
public:
    explicit TuxBarStatic(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool CanSelect(TuxBarItemLink*) const override { return false; }
    // Neither its shortcut nor a direct click runs a static that does not allow clicks.
    bool AcceptsDirectClick() const override { return allowClick_; }

    gui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(gui::TAlignment value);
    bool AllowClick() const { return allowClick_; }
    void SetAllowClick(bool value) { allowClick_ = value; }
    TuxBarStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TuxBarStaticBorderStyle value);
    // Sizes and indents: 0 measures; negative values count as 0.
    int Height() const { return height_; }
    void SetHeight(int value) { SetSizeValue(height_, value); }
    int LeftIndent() const { return leftIndent_; }
    void SetLeftIndent(int value) { SetSizeValue(leftIndent_, value); }
    int RightIndent() const { return rightIndent_; }
    void SetRightIndent(int value) { SetSizeValue(rightIndent_, value); }
    int GetItemWidth() const override { return width_; }
    void SetItemWidth(int value) override { SetSizeValue(width_, value); }

private:
    void SetSizeValue(int& field, int value);

    gui::TAlignment alignment_ = gui::taCenter;
    bool allowClick_ = false;
    TuxBarStaticBorderStyle borderStyle_ = sbsNone;
    int height_ = 0;
    int leftIndent_ = 0;
    int rightIndent_ = 0;
    int width_ = 0;
};

// An item whose control edits a text on the bar; a click or shortcut does not run it.
class TuxBarWindowItem : public TuxBarItem {
public:
    explicit TuxBarWindowItem(classes::TComponent* owner) : TuxBarItem(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool AcceptsDirectClick() const override { return false; }
    // A text box cannot be turned on its side: on a rotated bar the item shows as a button.
    const classes::TClassInfo* GetControlClass(bool rotated) const override;
    virtual std::string ReadText() const { return text_; }
    virtual void WriteText(const std::string& value) { SetText(value); }

    const std::string& Text() const { return text_; }
    // Repaints the link controls and fires OnChange (not while loading).
    virtual void SetText(const std::string& value);
    // The text being edited: the inner window's while a link's control edits, else Text.
    std::string CurText() const;
    void SetCurText(const std::string& value);
    // The link whose control is active with a window of its own; null when none is.
    TuxBarItemLink* FocusedLink() const;
    // Selects and clicks the first link shown by a windowed control (on a visible toolbar when asked).
    virtual void FocusFirstControl(bool onVisibleToolbarOnly);

    // The notifications the item's edit controls give.
    virtual void DoChange();
    virtual void DoCurChange();
    virtual void DoEnter();
    virtual void DoExit();
    virtual void DoKeyDown(win::WORD& key, gui::TShiftState shift);
    virtual void DoKeyPress(char& key);
    virtual void DoKeyUp(win::WORD& key, gui::TShiftState shift);

    classes::TNotifyEvent OnChange, OnCurChange, OnEnter, OnExit;
    gui::TKeyEvent OnKeyDown, OnKeyUp;
    gui::TKeyPressEvent OnKeyPress;

private:
    std::string text_;
};

class TuxCustomBarEdit : public TuxBarWindowItem {
public:
    explicit TuxCustomBarEdit(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Only positive widths.
    void SetItemWidth(int value) override;
    int GetStyleCount() const override { return 2; }
    // Not on a toolbar while the caption is hidden: the edit window is all there is to select there.
    bool CanSelect(TuxBarItemLink* link) const override;
};

class TuxBarEdit : public TuxCustomBarEdit {
public:
    explicit TuxBarEdit(classes::TComponent* owner) : TuxCustomBarEdit(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The glyph an ancestor's data gave is dropped once, before the first read.
    void ReadState(classes::TReader& reader) override;
    // The value shown in the idle edit box of the link's control: its painter draws the edit text.
    virtual void DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                              const win::RECT& rect);

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value) { maxLength_ = value > 0 ? value : 0; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    editors::TclStyle* StyleEdit() const { return StylesData()->Style(1); }
    void SetStyleEdit(editors::TclStyle* value) { StylesData()->SetStyle(1, value); }

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
    bool readBefore_ = false;
};

class TCustomuxBarCombo;
using TuxBarCheckKeyEvent =
    rtl::Method<void(TCustomuxBarCombo* sender, win::WORD key, gui::TShiftState shift, bool& forDropDown)>;
using TuxBarGetDropDownWindowEvent = rtl::Method<void(TCustomuxBarCombo* sender, win::HWND& window)>;

class TCustomuxBarCombo : public TuxBarEdit {
public:
    explicit TCustomuxBarCombo(classes::TComponent* owner) : TuxBarEdit(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool ShowEditor() const { return !noEditor_; }
    void SetShowEditor(bool value);
    // Stored inverted: the flag that no editor window is shown.
    bool IsShowEditorStored() const { return noEditor_; }

    // Whether a key the user types while the combo is dropped down goes to its drop-down window.
    virtual bool CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift);
    // The window that drops down; null when there is none.
    virtual win::HWND GetDropDownWindow();
    virtual void PrepareDropDownWindow() {}
    // Gives a drop-down window the font and colours of the active link's edit box.
    void PrepareWindowColors(gui::TWinControl* window);
    // Shows the drop-down window at a screen point below (or beside) the item, inside the work area.
    virtual void DropDown(win::POINT anchor);
    virtual void CloseUp();

    classes::TNotifyEvent OnCloseUp, OnDropDown;
    TuxBarCheckKeyEvent OnCheckKeyForDropDownWindow;
    TuxBarGetDropDownWindowEvent OnGetDropDownWindow;

private:
    bool noEditor_ = false;
};

class TuxBarCustomCombo;
// A handler that draws an entry of the drop-down list itself, and one that gives an entry's height.
using TuxBarDrawItemEvent =
    rtl::Method<void(TuxBarCustomCombo* sender, int index, const win::RECT& rect, gui::TOwnerDrawState state)>;
using TuxBarMeasureItemEvent = rtl::Method<void(TuxBarCustomCombo* sender, int index, int& height)>;

// A combo with its own list of entries; ItemIndex, Text and the order of the entries keep in step.
class TuxBarCustomCombo : public TCustomuxBarCombo {
public:
    explicit TuxBarCustomCombo(classes::TComponent* owner);
    ~TuxBarCustomCombo() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // A text that is no entry leaves no entry chosen.
    void SetText(const std::string& value) override;

    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value) { dropDownCount_ = value; }
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int value) { dropDownWidth_ = value; }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { itemHeight_ = value; }
    rtl::TStringList* Items() const { return items_.get(); }
    void SetItems(rtl::TStrings* value);
    int ItemIndex() const { return itemIndex_; }
    // Outside the entries: -1. The chosen entry's text becomes Text.
    void SetItemIndex(int value);
    bool Sorted() const { return items_->Sorted(); }
    // The current text's entry stays chosen.
    void SetSorted(bool value);

    bool CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift) override;
    win::HWND GetDropDownWindow() override;
    void PrepareDropDownWindow() override;
    void DropDown(win::POINT anchor) override;
    void CloseUp() override;
    // Each change of the text being edited looks for the entry it begins.
    void DoCurChange() override;
    // The face shows the entry the typing found while the control is being edited, else the chosen one.
    void DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                      const win::RECT& rect) override;

    // The list that drops down, made on first need.
    TuxBarDropDownListBox* ListBox();
    // The list's window, made on first need; the list while it shows, else null.
    gui::TCustomListBox* ListWindow();
    gui::TCustomListBox* ShownList() const;
    // An entry drawn by OnDrawItem, else by the painter; a focused entry gets a focus frame.
    virtual void PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state, const win::RECT& rect);
    // The canvas of the drawing in progress, else the list's.
    virtual gui::TCanvas* ListCanvas();
    void SetListCanvas(gui::TCanvas* canvas) { listCanvas_ = canvas; }
    virtual int EffectiveDropDownWidth();
    virtual void MeasureListItem(int index, int& height);
    virtual std::string QueryListItemText(int index);
    // The width an entry needs in the list: its text on the list canvas and a margin.
    virtual int ListItemWidth(int index);

    TuxBarDrawItemEvent OnDrawItem;
    TuxBarMeasureItemEvent OnMeasureItem;

private:
    void ItemsChanged(rtl::TStringList& sender);
    // The list follows the text being edited: the entry it equals is selected, else the one found shows
    // at the top.
    void SynchronizeList(int found, const std::string& text);

    int dropDownCount_ = 8;
    int dropDownWidth_ = 0;
    int itemHeight_ = 0;
    int itemIndex_ = -1;
    std::unique_ptr<rtl::TStringList> items_;
    TuxBarControlPtr<TuxBarDropDownListBox> listBox_;
    gui::TCanvas* listCanvas_ = nullptr;
};

// The entry of entries that shares the longest beginning with text, case aside: the first that begins
// with the whole text, else the first with the longest common beginning; -1 when none shares even the
// first character.
int uxBarComboIncrementalSearch(const rtl::TStrings& entries, const std::string& text);

class TuxBarCombo : public TuxBarCustomCombo {
public:
    explicit TuxBarCombo(classes::TComponent* owner) : TuxBarCustomCombo(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace bars
