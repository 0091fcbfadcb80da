#pragma once
// The window items, whose controls edit a text on the bar, and the edit; the combos are uxBarComboItems.h.

#include "bars/model/items/uxBarItem.h"

#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/ControlTypes.h"

#include <string>

namespace controls {
class TclCanvas;
}

namespace bars {

class TuxBarEditControl;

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

}  // namespace bars
