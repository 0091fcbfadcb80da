/*
 * Lets a check box column be filtered through a combo box with two fixed items, one for the
 * checked and one for the unchecked value. InitializeFilterProperties fills the list, and
 * GetFilterValue and PutFilterValue then translate between item index and edit value, so all three
 * depend on the same item order. The grayed state has no item and corresponds to no selection,
 * index -1.
 */
#include "editors/checkbox/clFilterCheckBoxHelper.h"

#include "editors/checkbox/clCheckBox.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/CodePage.h"

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclFilterCheckBoxHelper

namespace {

// The filter combo's items: the checked value's text, then the unchecked value's.
enum : int { kCheckedItem = 0, kUncheckedItem = 1 };

// Bits 1, 2, 9 and 10.
constexpr TclFilterOperators kCheckBoxOperators = 1542;

}  // namespace

const classes::TClassInfo& TclFilterCheckBoxHelper::StaticClass()
{
    static const classes::TClassInfo info("TclFilterCheckBoxHelper", &TclFilterComboBoxHelper::StaticClass(),
                                          [](classes::TClassInfo& c) {
        // Lets an instance be created from the class descriptor alone; the new object is handed
        // over as a raw pointer.
        c.createObject = [] { return static_cast<classes::TObject*>(new TclFilterCheckBoxHelper); };
    });
    return info;
}

void TclFilterCheckBoxHelper::InitializeFilterProperties(TclCustomEditProperties* target,
                                                         TclCustomEditProperties* source, bool)
{
    auto* combo = dynamic_cast<TclCustomComboBoxProperties*>(target);
    auto* checkBox = dynamic_cast<TclCustomCheckBoxProperties*>(source);
    if (!combo || !checkBox)
        return;
    rtl::TStringList* items = combo->LookupItems();
    // Clearing first keeps a repeated call from piling up items. The two additions must follow
    // kCheckedItem and kUncheckedItem, because the selection is later read by position, not by
    // text.
    items->Clear();
    items->Add(rtl::WideToAnsi(checkBox->GetDisplayText(checkBox->ValueChecked(), true)));
    items->Add(rtl::WideToAnsi(checkBox->GetDisplayText(checkBox->ValueUnchecked(), true)));
    combo->SetDropDownListStyle(lsFixedList);
    combo->SetDefaultValuesProvider(nullptr);
    ClearPropertiesEvents(combo);
}

void TclFilterCheckBoxHelper::GetFilterValue(TclCustomEdit* edit, TclCustomEditProperties* properties,
                                             std::string& displayText, rtl::Variant& value)
{
    auto* combo = dynamic_cast<TclCustomTextEdit*>(edit);
    auto* checkBox = dynamic_cast<TclCustomCheckBoxProperties*>(properties);
    // A missing or unsuitable editor is treated like an empty selection, so both end in a null
    // value and an empty text below.
    const int index = combo ? combo->ItemIndex() : -1;
    if (!checkBox || (index != kCheckedItem && index != kUncheckedItem)) {
        value = rtl::Variant::Null();
        displayText.clear();
        return;
    }
    value = index == kCheckedItem ? checkBox->ValueChecked() : checkBox->ValueUnchecked();
    displayText = rtl::WideToAnsi(checkBox->GetDisplayText(value, true));
}

// The reverse of GetFilterValue. With the default values, True selects item 0 and False item 1,
// while Null or an unknown value such as 5 clears the selection.
void TclFilterCheckBoxHelper::PutFilterValue(TclCustomEdit* edit, TclCustomEditProperties* editProperties,
                                             const rtl::Variant& value)
{
    auto* combo = dynamic_cast<TclCustomTextEdit*>(edit);
    auto* checkBox = dynamic_cast<TclCustomCheckBoxProperties*>(editProperties);
    if (!combo || !checkBox)
        return;
    switch (checkBox->StateOfValue(value)) {
    case cbsChecked: combo->SetItemIndex(kCheckedItem); break;
    case cbsUnchecked: combo->SetItemIndex(kUncheckedItem); break;
    default: combo->SetItemIndex(-1); break;
    }
}

void TclFilterCheckBoxHelper::GetSupportedOperators(TclCustomEditProperties*, TclValueTypeClass,
                                                    TclFilterOperators& operators, bool)
{
    // The same set for every call, whatever the properties or the value type: 2 + 4 + 512 + 1024 =
    // 1542.
    operators = kCheckBoxOperators;
}

}  // namespace editors
