#pragma once
// Filter-edit helpers: for one editor family, the editor a filter host types a value with, how that
// editor's properties are prepared from a column's, which comparison operators make sense and how the
// value is read back. The process-wide controller maps editor properties classes (and their descendants)
// to helper classes; it lives from its first use until its last pair goes.

#include "editors/values/clDataStorage.h"

#include "controls/clClassRegistries.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace editors {

class TclCustomEdit;
class TclCustomEditProperties;

// Operators 0 .. 39 of the filter host, bit n for operator n.
using TclFilterOperators = std::uint64_t;

class TclCustomFilterEditHelper : public classes::TObject {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // OnButtonClick, OnChange, OnEditValueChanged and OnValidate go; OnPopupClosed stays.
    virtual void ClearPropertiesEvents(TclCustomEditProperties* properties);
    virtual void InitializeFilterEdit(TclCustomEdit* edit, TclCustomEditProperties* sourceProperties);
    virtual bool KeepsDefaultValuesProvider(TclCustomEditProperties*) { return true; }
    virtual bool KeepsButtons() { return false; }
    // The editor class a descendant names; none here.
    virtual const classes::TClassInfo* FilterEditClass() { return nullptr; }
    virtual void GetFilterValue(TclCustomEdit* edit, TclCustomEditProperties* properties, std::string& displayText,
                                rtl::Variant& value);
    virtual void GetSupportedOperators(TclCustomEditProperties* sourceProperties, TclValueTypeClass valueTypeClass,
                                       TclFilterOperators& operators, bool extended);
    virtual void InitializeFilterProperties(TclCustomEditProperties* target, TclCustomEditProperties* source,
                                            bool keepButtons);
    virtual bool IsFilterValueValid(TclValueTypeClass valueTypeClass, rtl::Variant& value);
    virtual void PutFilterValue(TclCustomEdit*, TclCustomEditProperties*, const rtl::Variant&) {}
    virtual bool FiltersByDisplayText() { return false; }
};

// Pairs (properties class, helper class), each stored under the properties class's parent.
class TclFilterEditsController : public controls::TclRegisteredClassList {
public:
    void Register(const classes::TClassInfo& propertiesClass, const classes::TClassInfo& helperClass);
    // The last pair gone, the controller is freed and the process-wide reference cleared.
    void Unregister(const classes::TClassInfo& propertiesClass, const classes::TClassInfo& helperClass);
    // A helper of the class registered for the properties class or its nearest ancestor; null when none.
    std::unique_ptr<TclCustomFilterEditHelper> FindHelper(const classes::TClassInfo& propertiesClass) const;
};

// The process-wide controller, made on first call.
TclFilterEditsController* GetFilterEditsController();

// An editor unit's registration: the editor's class named by stored windows, its properties class listed
// with its description and, given a helper, paired with it for filters. Units start and end in nested
// pairs: the first Start registers, the last End takes back the class and the pair (the properties class
// stays listed). Each answers whether it was that first start or last end, for a unit's own further work.
class TclEditorUnit {
public:
    using ClassOf = const classes::TClassInfo& (*)();
    constexpr TclEditorUnit(ClassOf editorClass, ClassOf propertiesClass, const classes::TResStringRec& description,
                            ClassOf filterHelperClass = nullptr)
        : editorClass_(editorClass), propertiesClass_(propertiesClass), description_(description),
          filterHelperClass_(filterHelperClass)
    {
    }
    bool Start();
    bool End();

private:
    ClassOf editorClass_;
    ClassOf propertiesClass_;
    const classes::TResStringRec& description_;
    ClassOf filterHelperClass_;
    int uses_ = 0;
};

namespace detail {
void FinalizeFilterControlUtils();
}  // namespace detail

}  // namespace editors
