#pragma once
// The combos whose drop-down is a window of their own: the date combo, which drops down a month calendar,
// and the tree-view combo, which drops down a tree the user may resize; each also opens a modal dialog
// when the item is clicked.

#include "bars/controls/uxBarComboControls.h"
#include "bars/model/items/uxBarComboItems.h"

#include "platform/gui/controls/TreeView.h"

#include <memory>
#include <string>

namespace gui {
class TButton;
class TEdit;
class TForm;
}

namespace bars {

class TuxBarDateNavigator;

enum TuxBarDateOnStart { bdsToday, bdsNullDate, bdsCustom };

// A combo that edits a date: its text is the date in the locale's short form, led by the short day name
// with ShowDayText. MinDate and MaxDate both 0 mean no limits; otherwise every date is kept between them.
class TuxBarDateCombo : public TCustomuxBarCombo {
public:
    explicit TuxBarDateCombo(classes::TComponent* owner);
    ~TuxBarDateCombo() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarDateOnStart DateOnStart() const { return dateOnStart_; }
    void SetDateOnStart(TuxBarDateOnStart value);
    double MinDate() const { return minDate_; }
    // Never above MaxDate: with MaxDate 0 a positive MinDate becomes 0, so a range is set maximum first.
    void WriteMinDate(double value);
    double MaxDate() const { return maxDate_; }
    void WriteMaxDate(double value);
    bool ShowDayText() const { return showDayText_; }
    void WriteShowDayText(bool value);
    bool ShowTodayButton() const { return showTodayButton_; }
    void SetShowTodayButton(bool value) { showTodayButton_ = value; }
    bool ShowClearButton() const { return showClearButton_; }
    void SetShowClearButton(bool value) { showClearButton_ = value; }
    bool IsMinDateStored() const { return minDate_ != 0; }
    bool IsMaxDateStored() const { return maxDate_ != 0; }
    bool IsTextStored() const { return dateOnStart_ == bdsCustom; }

    // The date the text shows; the null date for none.
    double GetDate() const { return TextToDate(Text()); }
    void SetDate(double date);
    double TextToDate(const std::string& text) const;
    std::string DateToText(double date) const;
    // Whether a short day name followed by a blank stands in the text.
    bool ContainsDayName(const std::string& text) const;
    double ClampDate(double date) const;
    void CheckDateRange();
    void ApplyDateOnStart();
    void RefreshText();

    // Any text set becomes the date it reads as, kept within the limits; it makes DateOnStart custom.
    void SetText(const std::string& value) override;
    bool CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift) override;
    win::HWND GetDropDownWindow() override;
    void DropDown(win::POINT anchor) override;
    void CloseUp() override;
    void DoClick() override;
    void Loaded() override;

    // The calendar that drops down.
    TuxBarDateNavigator* DatePopupForm() const { return datePopupForm_.get(); }
    // The dialog's form, edit and calendar while it is open.
    gui::TForm* DialogForm() const { return dialogForm_; }
    gui::TEdit* DateEditBox() const { return dateEditBox_; }
    TuxBarDateNavigator* DateNavigator() const { return dateNavigator_; }

private:
    void PopupDateSelected(classes::TObject* sender);
    void DialogButtonClick(classes::TObject* sender);
    void DialogDateSelected(classes::TObject* sender);
    void DialogEditChange(classes::TObject* sender);
    void ShowDialog();

    TuxBarDateOnStart dateOnStart_ = bdsToday;
    std::unique_ptr<TuxBarDateNavigator> datePopupForm_;
    TuxBarDateNavigator* dateNavigator_ = nullptr;
    gui::TEdit* dateEditBox_ = nullptr;
    gui::TForm* dialogForm_ = nullptr;
    bool updatingInternally_ = false;
    // Whether a stored text was read in the loading that is under way: an empty text is not written.
    bool textLoaded_ = false;
    double minDate_ = 0;
    double maxDate_ = 0;
    bool showDayText_ = true;
    bool showTodayButton_ = true;
    bool showClearButton_ = true;
};

// The date combo's control: "+" and "-" typed into its edit move the date by a day.
class TuxBarDateComboControl : public TCustomuxBarComboControl {
public:
    using TCustomuxBarComboControl::TCustomuxBarComboControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarDateCombo* DateCombo() const;
    // The date of the text being edited.
    double GetControlDate() const;
    void SetControlDate(double date);

    void WndProc(win::TMessage& message) override;
};

class TuxBarPainter;
class TuxBarTreeViewCombo;

// The tree of a tree-view combo: the combo's drop-down (a window of its own with a frame, a grip and a
// close button from the painter), or the tree of its dialog. A node is chosen by Enter, and by a double
// click or a single one as the combo says.
class TuxBarTreeView : public gui::TCustomTreeView {
public:
    TuxBarTreeView(classes::TComponent* owner, TuxBarTreeViewCombo* combo, bool isPopup);
    ~TuxBarTreeView() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarTreeViewCombo* Combo() const { return combo_; }
    bool IsPopup() const { return isPopup_; }
    // The first node, depth first, whose text is the text without regard to case; null for none.
    gui::TTreeNode* FindNode(const std::string& text) const;
    TuxBarPainter* GetPainter() const;
    void ChooseSelected();
    // The tree of a drop-down draws as focused but never takes the focus.
    void SetFocus() override {}
    // Where the grip and the close button are, in window coordinates.
    const win::RECT& GripBounds() const { return gripBounds_; }
    const win::RECT& CloseBoxRect() const { return closeBoxRect_; }

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(win::TMessage& message) override;
    void Change(gui::TTreeNode* node) override;
    void Delete(gui::TTreeNode* node) override;
    void DblClick() override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;

private:
    bool OverNode(int x, int y) const;
    void RepaintFrame();
    void EndCloseTracking();
    void HitTest(win::TMessage& message);
    void PressInDropDown(const win::TMessage& message);

    win::RECT closeBoxRect_{};
    win::RECT gripBounds_{};
    bool closeButtonTracking_ = false;
    TuxBarTreeViewCombo* combo_;
    int corner_ = 0;
    bool cursorOverCloseBox_ = false;
    bool isPopup_;
};

using TuxBarTreeViewComboCanSelectNodeEvent =
    rtl::Method<void(TuxBarTreeViewCombo* sender, gui::TTreeNode* node, bool& canSelect)>;

// A combo that picks a node of a tree: Text is the chosen node's text, and a text that names a node
// chooses it. The drop-down tree keeps the size the user gives it, never less than 100 x 100.
class TuxBarTreeViewCombo : public TCustomuxBarCombo {
public:
    explicit TuxBarTreeViewCombo(classes::TComponent* owner);
    ~TuxBarTreeViewCombo() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool AllowResizing() const { return allowResizing_; }
    void SetAllowResizing(bool value) { allowResizing_ = value; }
    bool ChooseByDblClick() const { return chooseByDblClick_; }
    void SetChooseByDblClick(bool value) { chooseByDblClick_ = value; }
    int DropDownHeight() const;
    void SetDropDownHeight(int value);
    int DropDownWidth() const;
    void SetDropDownWidth(int value);
    bool FullExpand() const { return fullExpand_; }
    void SetFullExpand(bool value) { fullExpand_ = value; }
    bool ShowImageInEdit() const { return showImageInEdit_; }
    void WriteShowImageInEdit(bool value);
    // Whether the face shows the node's images: asked for, and an image list to take them from.
    bool ShowsImageInEdit() const;
    TuxBarTreeView* TreeView() const { return treeView_; }
    gui::TTreeNodes* Items() const;
    // The drop-down tree's own settings, stored with the item.
    gui::TCustomImageList* Images() const;
    void SetImages(gui::TCustomImageList* value);
    int Indent() const;
    void SetIndent(int value);
    bool ShowButtons() const;
    void SetShowButtons(bool value);
    bool ShowLines() const;
    void SetShowLines(bool value);
    bool ShowRoot() const;
    void SetShowRoot(bool value);
    gui::TSortType SortType() const;
    void SetSortType(gui::TSortType value);
    gui::TCustomImageList* StateImages() const;
    void SetStateImages(gui::TCustomImageList* value);
    gui::TTreeNode* CurrentNode() const { return currentNode_; }
    void SetSelectedNode(gui::TTreeNode* node);
    bool CanSelectNode();
    virtual void SelectedNodeChanged();

    // The node of the text becomes the current one; while loading, the text waits for the loaded tree.
    void SetText(const std::string& value) override;
    void Loaded() override;
    void DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                      const win::RECT& rect) override;
    bool CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift) override;
    win::HWND GetDropDownWindow() override;
    void DropDown(win::POINT anchor) override;
    void DoClick() override;

    // The dialog's form and tree while it is open.
    gui::TForm* DialogForm() const { return dialogForm_; }
    TuxBarTreeView* DialogTreeView() const { return dialogTreeView_; }

    TuxBarTreeViewComboCanSelectNodeEvent OnCanSelectNode;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    friend class TuxBarTreeView;
    void ShowDialog();
    void DialogResize(classes::TObject* sender);

    bool allowResizing_ = true;
    gui::TButton* dialogOkButton_ = nullptr;
    gui::TButton* dialogCancelButton_ = nullptr;
    bool chooseByDblClick_ = true;
    gui::TForm* dialogForm_ = nullptr;
    TuxBarTreeView* dialogTreeView_ = nullptr;
    TuxBarTreeView* treeView_ = nullptr;
    bool fullExpand_ = false;
    bool inNodeSelectionChange_ = false;
    std::string textAsLoaded_;
    gui::TTreeNode* currentNode_ = nullptr;
    bool showImageInEdit_ = true;
};

// The tree-view combo's control: as high as the images it shows, and focusing it selects the current
// node in the drop-down tree.
class TuxBarTreeViewComboControl : public TCustomuxBarComboControl {
public:
    using TCustomuxBarComboControl::TCustomuxBarComboControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int CalcHeight() override;
    void SetFocused(bool value) override;
};

}  // namespace bars
