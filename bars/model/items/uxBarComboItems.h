#pragma once
// The combos: items whose controls edit a text and drop a window down to choose it from, and the combo
// with a list of entries of its own.

#include "bars/model/items/uxBarWindowItems.h"
#include "bars/model/services/uxBarControlPtr.h"

#include "platform/gui/controls/ListTypes.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <string>

namespace gui {
class TCanvas;
class TCustomListBox;
class TWinControl;
}

namespace bars {

class TuxBarDropDownListBox;
class TuxBarPainter;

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
