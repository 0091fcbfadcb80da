#pragma once
// A small editor family for the editor base's tests: properties that validate, compare values, keep
// their change events apart and revert, showing a value as its text; an editor without inner control that
// appends each typed character to its value as a user change; a repository item of those properties.

#include "tests/editors/EditorsFixture.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditRepository.h"
#include "editors/base/clEditStyles.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace editorstest {

class TTestEditProperties : public editors::TclCustomEditProperties {
public:
    using TclCustomEditProperties::TclCustomEditProperties;

    static const classes::TClassInfo& StaticClass()
    {
        // The buttons are published, as an editor family with buttons does, for stored window data.
        static const classes::TClassInfo info("TTestEditProperties", &TclCustomEditProperties::StaticClass(),
                                              [](classes::TClassInfo& c) {
            using T = TTestEditProperties;
            classes::ClassBuilder<T>(c).Property("Buttons", &T::Buttons, &T::SetButtons);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TTestEditProperties(owner)); }
    static editors::TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }

    bool CanValidate() const override { return true; }
    bool CanCompareEditValue() const override { return true; }
    bool HasIndependentChangeEvents() const override { return true; }
    bool CanRevert() const override { return true; }
    std::u16string GetDisplayText(const rtl::Variant& value, bool, bool) override
    {
        const std::string text = rtl::VarToStr(value);
        return std::u16string(text.begin(), text.end());
    }
};

class TTestEdit : public editors::TclCustomEdit {
public:
    explicit TTestEdit(classes::TComponent* owner, bool inPlace = false)
        : TclCustomEdit(owner, inPlace, Parts(TTestEditProperties::Class()))
    {
    }

    static const classes::TClassInfo& StaticClass()
    {
        // Its properties and style are published, as an editor family publishes them.
        static const classes::TClassInfo info("TTestEdit", &TclCustomEdit::StaticClass(), [](classes::TClassInfo& c) {
            using T = TTestEdit;
            classes::ClassBuilder<T>(c)
                .Property("Properties", &T::Properties, &T::SetProperties)
                .Property("Style", &T::EditStyle, &T::SetEditStyle);
            c.createComponent = [](classes::TComponent* owner) { return new TTestEdit(owner); };
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::string GetDisplayText() override { return rtl::VarToStr(EditValue()); }
    void InternalSetDisplayValue(const rtl::Variant& value) override { DoSetEditValue(value, false); }
    // A typed character joins the value, as the user's change.
    void DoEditKeyPress(char& key) override
    {
        TclCustomEdit::DoEditKeyPress(key);
        if (static_cast<unsigned char>(key) < 32) {
            return;
        }
        const bool wasUser = UserAction();
        SetUserAction(true);
        InternalSetEditValue(rtl::Variant(rtl::VarToStr(EditValue()) + key));
        SetUserAction(wasUser);
        key = 0;
    }

    void SetEditStyle(editors::TclEditStyle* value) { Styles()->AssignStyle(editors::cssNormal, value); }

    // What a text editor's inner edit reports when its text changes.
    using TclCustomEdit::HandleInnerEditChange;
    using TclCustomEdit::OnGlass;
    using TclCustomEdit::SetOnGlass;

protected:
    // A descendant's properties of a class of its own.
    TTestEdit(classes::TComponent* owner, editors::TclCustomEditPropertiesClass propertiesClass)
        : TclCustomEdit(owner, false, Parts(propertiesClass))
    {
    }

private:
    static editors::TclCustomEditMakeup Parts(editors::TclCustomEditPropertiesClass propertiesClass)
    {
        editors::TclCustomEditMakeup parts;
        parts.propertiesClass = propertiesClass;
        return parts;
    }
};

class TTestRepositoryItem : public editors::TclEditRepositoryItem {
public:
    explicit TTestRepositoryItem(classes::TComponent* owner) : TclEditRepositoryItem(owner, TTestEditProperties::Class()) {}

    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TTestRepositoryItem", &TclEditRepositoryItem::StaticClass(),
                                              [](classes::TClassInfo& c) {
            c.createComponent = [](classes::TComponent* owner) { return new TTestRepositoryItem(owner); };
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Counts the events of an editor and may run an action inside one.
struct EditEvents {
    int changes = 0;
    int valueChanges = 0;
    int validations = 0;
    int buttonClicks = 0;
    int lastButton = -1;
    bool modifiedInside = false;
    bool modifiedAfterEnterInside = false;
    bool setError = false;
    std::string newDisplay;
    editors::TclCustomEdit* edit = nullptr;
    std::function<void()> inChange;

    void Change(classes::TObject*)
    {
        ++changes;
        modifiedInside = edit->Modified();
        modifiedAfterEnterInside = edit->ModifiedAfterEnter();
        if (auto run = std::exchange(inChange, nullptr)) {
            run();
        }
    }
    void ValueChange(classes::TObject*)
    {
        ++valueChanges;
        modifiedInside = edit->Modified();
        modifiedAfterEnterInside = edit->ModifiedAfterEnter();
    }
    void Validate(classes::TObject*, rtl::Variant& displayValue, std::string&, bool& error)
    {
        ++validations;
        error = setError;
        if (!newDisplay.empty()) {
            displayValue = rtl::Variant(newDisplay);
        }
    }
    void ButtonClick(classes::TObject*, int index)
    {
        ++buttonClicks;
        lastButton = index;
    }
    void Attach(editors::TclCustomEdit* target)
    {
        edit = target;
        editors::TclCustomEditProperties* properties = target->Properties();
        properties->OnChange = classes::TNotifyEvent::Of<&EditEvents::Change>(this);
        properties->OnEditValueChanged = classes::TNotifyEvent::Of<&EditEvents::ValueChange>(this);
        properties->OnValidate = editors::TclEditValidateEvent::Of<&EditEvents::Validate>(this);
        properties->OnButtonClick = editors::TclEditButtonClickEvent::Of<&EditEvents::ButtonClick>(this);
    }
};

}  // namespace editorstest
