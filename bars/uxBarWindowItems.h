#pragma once
// Items that are not buttons: labels and separators, and the window items that edit a text on the bar
// (edits and combos) with the data the combos choose from.

#include "bars/uxBarItem.h"

#include "platform/gui/controls/ListTypes.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <string>

namespace bars {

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

// An item whose control edits a text on the bar; a click or shortcut does not run it.
class TuxBarWindowItem : public TuxBarItem {
public:
    explicit TuxBarWindowItem(classes::TComponent* owner) : TuxBarItem(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool AcceptsDirectClick() const override { return false; }
    virtual std::string ReadText() const { return text_; }
    virtual void WriteText(const std::string& value) { SetText(value); }

    const std::string& Text() const { return text_; }
    // Repaints the link controls and fires OnChange (not while loading).
    virtual void SetText(const std::string& value);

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

class TCustomuxBarCombo : public TuxBarEdit {
public:
    explicit TCustomuxBarCombo(classes::TComponent* owner) : TuxBarEdit(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool ShowEditor() const { return !noEditor_; }
    void SetShowEditor(bool value);
    // Stored inverted: the flag that no editor window is shown.
    bool IsShowEditorStored() const { return noEditor_; }

    classes::TNotifyEvent OnCloseUp, OnDropDown;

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

    TuxBarDrawItemEvent OnDrawItem;
    TuxBarMeasureItemEvent OnMeasureItem;

private:
    void ItemsChanged(rtl::TStringList& sender);

    int dropDownCount_ = 8;
    int dropDownWidth_ = 0;
    int itemHeight_ = 0;
    int itemIndex_ = -1;
    std::unique_ptr<rtl::TStringList> items_;
};

class TuxBarCombo : public TuxBarCustomCombo {
public:
    explicit TuxBarCombo(classes::TComponent* owner) : TuxBarCustomCombo(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace bars
