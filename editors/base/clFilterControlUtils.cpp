/*
 * Prepares an editor for typing filter values and keeps the process-wide registry that pairs
 * properties classes with helper classes. An editor unit's first Start adds its pair, FindHelper
 * makes a new helper from the pair that matches a properties class, and the last End takes the
 * pair out again. The helper copies a column's properties into the filter editor, then overrides
 * alignment, buttons, flags and events. All units share one controller, made on demand and deleted
 * with its last pair.
 */
#include "editors/base/clFilterControlUtils.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditProperties.h"
#include "editors/base/clEditViewInfo.h"

#include "platform/rtl/CodePage.h"

namespace editors {

namespace {

// Unregister can empty this, so a controller pointer obtained earlier must not be used once a pair
// has been taken out.
std::unique_ptr<TclFilterEditsController> controller;

constexpr TclFilterOperators kExtendedOperators = 32766;  // bits 1 .. 14
constexpr TclFilterOperators kOperators = 2046;           // bits 1 .. 10
constexpr TclFilterOperators kTextOnlyOperators = (1u << 7) | (1u << 8);

}  // namespace

const classes::TClassInfo& TclCustomFilterEditHelper::StaticClass()
{
    static const classes::TClassInfo info("TclCustomFilterEditHelper", &classes::TObject::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createObject = [] { return new TclCustomFilterEditHelper(); };
    });
    return info;
}

void TclCustomFilterEditHelper::ClearPropertiesEvents(TclCustomEditProperties* properties)
{
    properties->OnButtonClick = nullptr;
    properties->OnChange = nullptr;
    properties->OnEditValueChanged = nullptr;
    properties->OnValidate = nullptr;
}

void TclCustomFilterEditHelper::InitializeFilterEdit(TclCustomEdit* edit, TclCustomEditProperties* sourceProperties)
{
    InitializeFilterProperties(edit->ActiveProperties(), sourceProperties, KeepsButtons());
}

void TclCustomFilterEditHelper::GetFilterValue(TclCustomEdit* edit, TclCustomEditProperties* properties,
                                               std::string& displayText, rtl::Variant& value)
{
    value = edit->EditValue();
    displayText = rtl::WideToAnsi(properties->GetDisplayText(value, true));
}

void TclCustomFilterEditHelper::GetSupportedOperators(TclCustomEditProperties*, TclValueTypeClass valueTypeClass,
                                                      TclFilterOperators& operators, bool extended)
{
    operators = extended ? kExtendedOperators : kOperators;
    // A missing value type counts as not holding text, so it loses bits 7 and 8 too: 2046 becomes
    // 1662, and 32766 becomes 32382.
    if (!valueTypeClass || !valueTypeClass->HoldsText()) {
        operators &= ~kTextOnlyOperators;
    }
}

void TclCustomFilterEditHelper::InitializeFilterProperties(TclCustomEditProperties* target,
                                                           TclCustomEditProperties* source, bool keepButtons)
{
    // The copy has to come first, because each setting below overrides what came from the source.
    target->Assign(source);
    TclEditAlignment* alignment = target->Alignment();
    alignment->SetHorz(gui::taLeftJustify);
    alignment->SetVert(taTopJustify);
    target->SetBeepOnError(false);
    if (!keepButtons) {
        target->Buttons()->Clear();
    }
    target->SetReadOnly(false);
    target->SetValidateOnEnter(true);
    if (!KeepsDefaultValuesProvider(source)) {
        target->SetDefaultValuesProvider(nullptr);
    }
    ClearPropertiesEvents(target);
}

bool TclCustomFilterEditHelper::IsFilterValueValid(TclValueTypeClass valueTypeClass, rtl::Variant& value)
{
    return valueTypeClass && valueTypeClass->AcceptsValue(value);
}

// ------------------------------------------------------------------------------------------------------------
// The controller

void TclFilterEditsController::Register(const classes::TClassInfo& propertiesClass, const classes::TClassInfo& helperClass)
{
    // Filing the pair under the parent lets one registration serve the parent's other descendants
    // as well. A class without a parent is filed under itself, and Unregister must derive the same
    // key.
    RegisterPair(propertiesClass.Parent() ? *propertiesClass.Parent() : propertiesClass, helperClass);
}

void TclFilterEditsController::Unregister(const classes::TClassInfo& propertiesClass,
                                          const classes::TClassInfo& helperClass)
{
    UnregisterPair(propertiesClass.Parent() ? *propertiesClass.Parent() : propertiesClass, helperClass);
    // The reset deletes this object, so no member may be touched after it. A controller other than
    // the process-wide one is left alone.
    if (Count() == 0 && controller.get() == this) {
        controller.reset();
    }
}

std::unique_ptr<TclCustomFilterEditHelper> TclFilterEditsController::FindHelper(
    const classes::TClassInfo& propertiesClass) const
{
    const classes::TClassInfo* helperClass = LookupRegisteredClass(propertiesClass);
    if (!helperClass || !helperClass->createObject) {
        return nullptr;
    }
    // The cast is unchecked: a registered helper class must create a TclCustomFilterEditHelper or
    // a descendant. The caller owns the new object.
    return std::unique_ptr<TclCustomFilterEditHelper>(static_cast<TclCustomFilterEditHelper*>(helperClass->createObject()));
}

TclFilterEditsController* GetFilterEditsController()
{
    if (!controller) {
        controller = std::make_unique<TclFilterEditsController>();
    }
    return controller.get();
}

bool TclEditorUnit::Start()
{
    if (uses_++ > 0) {
        return false;
    }
    classes::RegisterClasses({&editorClass_()});
    clGetRegisteredEditProperties().AddClass(propertiesClass_(), controls::clFetchResourceText(description_));
    if (filterHelperClass_) {
        GetFilterEditsController()->Register(propertiesClass_(), filterHelperClass_());
    }
    return true;
}

bool TclEditorUnit::End()
{
    // With two Starts, the first End brings the count from 2 to 1 and leaves the registration in
    // place; the second one removes it.
    if (--uses_ > 0) {
        return false;
    }
    if (filterHelperClass_) {
        GetFilterEditsController()->Unregister(propertiesClass_(), filterHelperClass_());
    }
    classes::UnRegisterClass(editorClass_());
    return true;
}

namespace detail {

void FinalizeFilterControlUtils() { controller.reset(); }

}  // namespace detail

}  // namespace editors
