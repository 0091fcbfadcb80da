#pragma once
// The image combo, a list of entries that each show an image of an image list, and the spin edit: a
// number in an edit box with up and down buttons, typed keys limited to what makes a number, optional
// limits, a prefix or suffix text, and repeated steps while a button is held.

#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include <memory>
#include <string>

namespace gui {
class TChangeLink;
class TCustomImageList;
class TForm;
class TListBox;
class TWinControl;
}

namespace bars {

// A combo whose entries show an image of Images, with their text unless ShowText is off. An entry's image
// index rides in its object as the index + 1, so that a new entry shows none (-1). A click without a
// handler opens a dialog to choose an entry from.
class TuxBarImageCombo : public TuxBarCustomCombo {
public:
    explicit TuxBarImageCombo(classes::TComponent* owner);
    ~TuxBarImageCombo() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int ImageIndexes(int index) const;
    void SetImageIndexes(int index, int value);
    gui::TCustomImageList* Images() const { return images_; }
    void SetImages(gui::TCustomImageList* value);
    bool ShowText() const { return showText_; }
    void SetShowText(bool value);
    bool IsShowEditorStored() const { return ShowEditor(); }
    // Every control of the item lays its bar out again for the images.
    virtual void ImagesChanged();

    void DefineProperties(classes::TFiler& filer) override;
    // The image, then the text right of it; an entry without an image leaves no room for one unless a
    // link edits the combo.
    void PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state, const win::RECT& rect) override;
    void MeasureListItem(int index, int& height) override;
    int ListItemWidth(int index) override;
    // The face shows the entry as the list does.
    void DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                      const win::RECT& rect) override;
    void DoClick() override;

    // The dialog's form and list while it is open.
    gui::TForm* DialogForm() const { return dialogForm_; }
    gui::TListBox* ListBoxOfDialog() const { return listBoxOfDialog_; }

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    void ImageListChange(classes::TObject* sender);
    void ReadImageIndexes(classes::TReader& reader);
    void WriteImageIndexes(classes::TWriter& writer) const;
    void ShowDialog();
    void DialogListDblClick(classes::TObject* sender);
    void DialogListDrawItem(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void DialogListMeasureItem(gui::TWinControl* control, int index, int& height);

    gui::TListBox* listBoxOfDialog_ = nullptr;
    gui::TForm* dialogForm_ = nullptr;
    std::unique_ptr<gui::TChangeLink> imagesChangeLink_;
    gui::TCustomImageList* images_ = nullptr;
    bool showText_ = true;
    // The painter the dialog's list draws with: that of the control clicked.
    TuxBarPainter* dialogPainter_ = nullptr;
};

// The image combo's control: as high as the images it shows.
class TuxBarImageComboControl : public TuxBarComboControl {
public:
    using TuxBarComboControl::TuxBarComboControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int CalcHeight() override;
    virtual void ImagesChanged();
};

enum TuxBarSpinEditPrefixPlace : std::uint8_t { ppStart, ppEnd };
enum TuxBarSpinEditValueType : std::uint8_t { svtInteger, svtFloat };
// Scoped: the painter's spin buttons already use the short names.
enum class TuxBarSpinEditButton : std::uint8_t { sbNone, sbUp, sbDown };

class TuxBarSpinEdit;
// The spin edit's numbers: an extended float, whose 64-bit significand holds every 64-bit integer exactly.
using TuxBarSpinEditNumber = long double;
using TuxBarSpinEditButtonClickEvent = rtl::Method<void(TuxBarSpinEdit* sender, TuxBarSpinEditButton button)>;

class TuxBarSpinEdit : public TuxBarEdit {
public:
    explicit TuxBarSpinEdit(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarSpinEditNumber Increment() const { return increment_; }
    // Truncated for integers; an integer step below 1, or a float step not above 0, becomes 1.
    void SetIncrement(TuxBarSpinEditNumber value);
    bool IsIncrementStored() const { return increment_ != 1; }
    TuxBarSpinEditNumber MaxValue() const { return maxValue_; }
    void SetMaxValue(TuxBarSpinEditNumber value);
    TuxBarSpinEditNumber MinValue() const { return minValue_; }
    void SetMinValue(TuxBarSpinEditNumber value);
    bool IsMaxValueStored() const { return maxValue_ != 0; }
    bool IsMinValueStored() const { return minValue_ != 0; }
    const std::string& Prefix() const { return prefix_; }
    void SetPrefix(const std::string& value);
    TuxBarSpinEditPrefixPlace PrefixPlace() const { return prefixPlace_; }
    void SetPrefixPlace(TuxBarSpinEditPrefixPlace value);
    TuxBarSpinEditValueType ValueType() const { return valueType_; }
    // Switching to integers truncates the step, the limits, the value and the value being edited.
    void SetValueType(TuxBarSpinEditValueType value);
    // The number the text shows; a value no text of the value type can show leaves the text as it is.
    TuxBarSpinEditNumber ReadValue() const { return TextToValue(Text()); }
    void WriteValue(TuxBarSpinEditNumber value);
    bool IsValueStored() const { return ReadValue() != 0; }

    // The number being edited while a control edits, else the value.
    TuxBarSpinEditNumber CurValue() const { return TextToValue(CurText()); }
    void SetCurValue(TuxBarSpinEditNumber value);
    void Spin(TuxBarSpinEditButton button);
    // Limits apply unless both are 0.
    bool HasLimits() const { return minValue_ != maxValue_ || minValue_ != 0; }
    TuxBarSpinEditNumber ClampValue(TuxBarSpinEditNumber value) const;
    void NormalizeValue(TuxBarSpinEditNumber& value) const;
    // A text that is no number of the value type reads as MinValue.
    TuxBarSpinEditNumber TextToValue(std::string text) const;
    std::string ValueToText(TuxBarSpinEditNumber value) const;
    void AddPrefix(std::string& text) const;
    void RemovePrefix(std::string& text) const;

    // A text that is no number of the value type is ignored; a number is kept inside the limits.
    void SetText(const std::string& value) override;
    void DoKeyDown(win::WORD& key, gui::TShiftState shift) override;
    void DoKeyPress(char& key) override;
    void DoKeyUp(win::WORD& key, gui::TShiftState shift) override;

    TuxBarSpinEditButtonClickEvent OnButtonClick;

private:
    // Whether the value type can show the number: finite, and an integer within 64 bits.
    bool Showable(TuxBarSpinEditNumber value) const;

    TuxBarSpinEditNumber increment_ = 1;
    TuxBarSpinEditNumber maxValue_ = 0;
    TuxBarSpinEditNumber minValue_ = 0;
    std::string prefix_;
    TuxBarSpinEditPrefixPlace prefixPlace_ = ppEnd;
    TuxBarSpinEditValueType valueType_ = svtInteger;
};

// The spin edit's control: the edit with the up button as part 3 and the down button as part 4, stepping
// while a button is held.
class TuxBarSpinEditControl : public TuxBarEditControl {
public:
    using TuxBarEditControl::TuxBarEditControl;
    ~TuxBarSpinEditControl() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarSpinEdit* SpinEdit() const { return dynamic_cast<TuxBarSpinEdit*>(GetItem()); }
    int ActiveButton() const { return activeButton_; }
    TuxBarSpinEditButton GetActiveSpinButton() const;
    bool IsButtonActive() const { return activeButton_ == 3 || activeButton_ == 4; }
    // A read-only spin edit holds no button.
    void SetActiveButton(int index);
    void StopSpinning();
    bool Spinning() const { return timerId_ != 0; }

    int GetPartCount() override { return TuxBarEditControl::GetPartCount() + 2; }
    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    void WndProc(win::TMessage& message) override;
    void AdjustFrameRect(win::RECT& rect) override;
    void DrawEditText() override;
    void SetFocused(bool value) override;

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;

private:
    void StartTimer(win::UINT_PTR id, win::UINT interval);
    // The part under the mouse message's point.
    int PartAt(const win::TMessage& message);

    int activeButton_ = -1;
    win::UINT_PTR timerId_ = 0;
};

}  // namespace bars
