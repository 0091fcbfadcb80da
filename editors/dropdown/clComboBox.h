#pragma once
// The combo box: the drop-down editor whose popup is the list of its lookup items. The lookup data keeps
// the current item and owns the list shown in the popup; the popup is sized to whole rows.

#include "editors/dropdown/clDropDownEdit.h"
#include "editors/dropdown/clFilterDropDownEdit.h"
#include "editors/text/clInnerTextEdit.h"

#include <memory>

namespace editors {

inline constexpr classes::TResStringRec clResComboBoxDescription{"sclComboBoxDescription",
                                                                  "ComboBox|Represents the combo box editor"};

enum TclEditDropDownListStyle : std::uint8_t { lsEditFixedList, lsEditList, lsFixedList };

const classes::TTypeInfo& EditDropDownListStyleType();

class TclCustomComboBox;

using TclEditDrawItemEvent = rtl::Method<void(TclCustomComboBox* control, controls::TclCanvas* canvas, int index,
                                               const win::RECT& rect, gui::TOwnerDrawState state)>;
using TclEditMeasureItemEvent =
    rtl::Method<void(TclCustomComboBox* control, int index, controls::TclCanvas* canvas, int& height)>;

class TclCustomComboBoxProperties : public TclCustomDropDownEditProperties {
public:
    explicit TclCustomComboBoxProperties(classes::TPersistent* owner) : TclCustomDropDownEditProperties(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner)
    {
        return MadeDropDown(new TclCustomComboBoxProperties(owner));
    }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }

    void Assign(const classes::TPersistent* source) override;
    const classes::TClassInfo& GetContainerClass() const override;
    int LookupPageSize() override { return dropDownRows_; }
    TclTextEditingStyle EditingStyle() const override;
    TclTextEditLookupDataClass LookupDataClass() const override;
    bool UseLookupData() const override { return true; }
    TclContainerViewInfoClass GetViewInfoClass() const override;
    TclEditViewDataClass GetViewDataClass() const override;
    bool OpensOnTextClick() const override { return dropDownListStyle_ == lsFixedList; }
    TclEditPopupWindowClass PopupWindowClass() const override;

    TclEditDropDownListStyle DropDownListStyle() const { return dropDownListStyle_; }
    void SetDropDownListStyle(TclEditDropDownListStyle value);
    int DropDownRows() const { return dropDownRows_; }
    // Only a positive value is taken.
    void SetDropDownRows(int value);
    // Positive: every row's height; otherwise the text's.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    bool Revertable() const { return revertable_; }
    void SetRevertable(bool value) { revertable_ = value; }
    bool DropDownAutoWidth() const { return PopupAutoSize(); }
    void SetDropDownAutoWidth(bool value) { SetPopupAutoSize(value); }
    bool DropDownSizeable() const { return PopupSizeable(); }
    void SetDropDownSizeable(bool value) { SetPopupSizeable(value); }
    int DropDownWidth() const { return PopupWidth(); }
    void SetDropDownWidth(int value) { SetPopupWidth(value); }

    TclEditDrawItemEvent OnDrawItem;
    TclEditMeasureItemEvent OnMeasureItem;

private:
    TclEditDropDownListStyle dropDownListStyle_ = lsEditList;
    int dropDownRows_ = 8;
    int itemHeight_ = 0;
    bool revertable_ = false;
};

// Publishes the settings.
class TclComboBoxProperties : public TclCustomComboBoxProperties {
public:
    using TclCustomComboBoxProperties::TclCustomComboBoxProperties;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner)
    {
        return MadeDropDown(new TclComboBoxProperties(owner));
    }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }
};

// The text area of a combo box: a fixed list whose items the combo draws shows its current item drawn
// the same way.
class TclCustomComboBoxViewInfo : public TclCustomTextEditViewInfo {
public:
    TclCustomComboBoxViewInfo();
    static std::unique_ptr<TclContainerViewInfo> Create() { return std::make_unique<TclCustomComboBoxViewInfo>(); }

    // The owner drawing of the text area: the item as the combo's OnDrawItem draws it, marked as the
    // edit part (and selected and focused while the editor is), on the selection bar's colours or the
    // text area's.
    void DrawComboItem(classes::TObject* sender, controls::TclCanvas& canvas, const win::RECT& rect);

    // The item drawn in the text area; -1 none.
    int itemIndex = -1;
};

class TclCustomComboBoxViewData : public TclCustomDropDownEditViewData {
public:
    using TclCustomDropDownEditViewData::TclCustomDropDownEditViewData;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditViewData* Create(TclCustomEditProperties* properties, TclCustomEditStyle* style, bool inPlace)
    {
        return Made(new TclCustomComboBoxViewData(properties, style, inPlace));
    }

    bool HasComboAppearance() const override { return true; }
    void Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p, int button,
                   gui::TShiftState shift, TclCustomEditViewInfo& viewInfo, bool isMouseEvent) override;
    // A fixed list whose items its settings draw shows the value's item drawn the same way.
    void PrepareValueForDrawing(controls::TclCanvas& canvas, const rtl::Variant& value,
                                TclCustomEditViewInfo& viewInfo) override;
};

// The list in a combo box's popup: rows of the item height, measured and drawn by the combo's events
// when it has them; a click on an item accepts it.
class TclComboBoxListBox : public TclCustomEditListBox {
public:
    TclComboBoxListBox(classes::TComponent* owner, TclCustomComboBox* combo);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool DrawItemCustom(int index, const win::RECT& rect, gui::TOwnerDrawState state) override;
    void ListItemText(int index, std::string& text) override;
    int ItemsHeight(int count) override;
    int ListItemHeight() override { return RowHeight(-1); }
    // The height of the row, the combo's measuring event having its say for an item.
    int RowHeight(int index);
    void ApplyListStyle() override;
    // A selection made other than by the mouse makes the next mouse move no hot tracking, so that a
    // resting pointer does not take the item over.
    void SetItemIndex(int value) override;
    // What the list scrolls sideways over: the widest item; kept for a window made later.
    int ScrollWidth() const { return scrollWidth_; }
    void SetScrollWidth(int value);

protected:
    void CreateWnd() override;
    void MeasureItem(int index, int& height) override { height = RowHeight(index); }
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;

private:
    TclCustomComboBox* combo_;
    int scrollWidth_ = 0;
};

class TclComboBoxLookupData : public TclCustomTextEditLookupData {
public:
    explicit TclComboBoxLookupData(TclCustomTextEdit* owner) : TclCustomTextEditLookupData(owner) {}
    ~TclComboBoxLookupData() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomTextEditLookupData* Create(TclCustomTextEdit* owner) { return new TclComboBoxLookupData(owner); }

    TclEditListBoxClass ListBoxClass() override;
    // The rows shown, at most DropDownRows, with the widest item; the bars that need room added.
    win::SIZE PopupAreaSize(int maxHeight, int maxWidth) override;
    // Snaps a requested content size to whole rows (plus a horizontal bar when the width asks for one).
    bool MayResizePopupArea(win::SIZE& size, int maxHeight, int maxWidth) override;
    TclComboBoxListBox* List() const { return static_cast<TclComboBoxListBox*>(TclCustomTextEditLookupData::List()); }
};

// The popup of a combo box: its size follows the list's rows.
class TclComboBoxPopupWindow : public TclCustomEditPopupWindow {
public:
    explicit TclComboBoxPopupWindow(gui::TWinControl* ownerControl) : TclCustomEditPopupWindow(ownerControl) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FitToChildren() override;
};

// The inner edit of a combo box: a release of the left button is no click.
class TclCustomComboBoxInnerEdit : public TclCustomDropDownInnerEdit {
public:
    explicit TclCustomComboBoxInnerEdit(TclCustomTextEdit* container) : TclCustomDropDownInnerEdit(container) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static gui::TWinControl* Create(TclCustomEdit* edit);

    void Dispatch(win::TMessage& message) override;
};

class TclCustomComboBox : public TclCustomDropDownEdit {
public:
    explicit TclCustomComboBox(classes::TComponent* owner) : TclCustomComboBox(owner, false) {}
    TclCustomComboBox(classes::TComponent* owner, bool editsInPlace)
        : TclCustomComboBox(owner, editsInPlace, TclCustomComboBoxProperties::Class())
    {
    }

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclCustomComboBoxProperties* ActiveProperties()
    {
        return static_cast<TclCustomComboBoxProperties*>(TclCustomEdit::ActiveProperties());
    }
    TclCustomComboBoxProperties* Properties() const
    {
        return static_cast<TclCustomComboBoxProperties*>(TclCustomEdit::Properties());
    }
    TclComboBoxLookupData* ComboLookupData() const { return static_cast<TclComboBoxLookupData*>(LookupData()); }

    bool HasPopupContent() override;
    win::SIZE PopupContentSize() override;
    void ApplyPopupSettings() override;
    void PreparePopupWindow() override;
    bool ListSizesPopup() const override { return true; }
    bool MayResizePopupArea(win::SIZE& size, int maxHeight, int maxWidth) override;
    void DblClick() override;
    // In place, the current item then follows the text the editor was activated with.
    void Activate(std::unique_ptr<TclCustomEditData>& editData) override;

    // Whether either properties object draws or measures the items.
    bool DrawsItems();
    bool MeasuresItems();
    // Set when the list's selection moved or the list opened under a resting pointer: the list's next
    // mouse move does not hot-track.
    bool IgnoreNextMouseMove() const { return ignoreNextMouseMove_; }
    void SetIgnoreNextMouseMove(bool value) { ignoreNextMouseMove_ = value; }
    void FireDrawItem(controls::TclCanvas* canvas, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void FireMeasureItem(int index, controls::TclCanvas* canvas, int& height);

protected:
    TclCustomComboBox(classes::TComponent* owner, bool editsInPlace, const TclCustomEditPropertiesClass& propertiesClass);

    void Dispatch(win::TMessage& message) override;
    // The mask editor's handling, then the current item follows the text when it should.
    void HandleInnerEditChange(classes::TObject* sender) override;
    // Leaving the editor drops an automatic selection that hides anyway.
    bool DoFocusChanged() override;
    void PopupShowed(classes::TObject* sender) override;

private:
    bool FollowsTextChange();

    bool ignoreNextMouseMove_ = false;
};

// Publishes the control's properties.
class TclComboBox : public TclCustomComboBox {
public:
    explicit TclComboBox(classes::TComponent* owner) : TclCustomComboBox(owner, false, TclComboBoxProperties::Class()) {}
    TclComboBox(classes::TComponent* owner, bool editsInPlace)
        : TclCustomComboBox(owner, editsInPlace, TclComboBoxProperties::Class())
    {
    }
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclComboBoxProperties* Properties() const { return static_cast<TclComboBoxProperties*>(TclCustomComboBox::Properties()); }
    void SetProperties(TclComboBoxProperties* value) { TclCustomEdit::SetProperties(value); }
    // The current item as the stored data's readers see it; never written.
    int PublishedItemIndex() const { return const_cast<TclComboBox*>(this)->ItemIndex(); }
};

// Sets a combo box up to enter a filter value: the mask editor's setup, then the list's own settings back
// at their defaults and no glyph, no opening on typing, no stepping on a double click.
class TclFilterComboBoxHelper : public TclFilterDropDownEditHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    const classes::TClassInfo* FilterEditClass() override { return &TclComboBox::StaticClass(); }
    void InitializeFilterProperties(TclCustomEditProperties* target, TclCustomEditProperties* source,
                                    bool keepButtons) override;
};

namespace detail {
void InitializeComboBox();
void FinalizeComboBox();
}  // namespace detail

}  // namespace editors
