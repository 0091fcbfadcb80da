/*
 * Serves report fields from two application events instead of a database, with a string list as
 * the list of field names. Reading a value or its text calls whichever handlers are set, and both
 * work on the same variant, so the second sees what the first left and may keep or replace it.
 */
#include "report/model/datasets/rptUserDataSet.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/StringList.h"

namespace report {

namespace {

const classes::TTypeInfo& NewGetValueEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, const std::string&, rtl::Variant&)>("TrptNewGetValueEvent");
    return type;
}

std::u16string WideText(const rtl::Variant& value)
{
    // Null and empty variants both become empty text and are never converted.
    return value.IsNull() || value.IsEmpty() ? std::u16string() : value.ToWideString();
}

}  // namespace

TrptUserDataSet::TrptUserDataSet(classes::TComponent* owner)
    : TrptDataSet(owner), fields_(std::make_unique<rtl::TStringList>())
{
}

TrptUserDataSet::~TrptUserDataSet() = default;

const classes::TClassInfo& TrptUserDataSet::StaticClass()
{
    using D = TrptUserDataSet;
    static const classes::TClassInfo info("TrptUserDataSet", &TrptDataSet::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<D>(c)
            .Property("Fields", &D::Fields)
            .Property("OnGetValue", GetValueEventType(), &D::OnGetValue)
            .Property("OnNewGetValue", NewGetValueEventType(), &D::OnNewGetValue);
    });
    return info;
}

rtl::Variant TrptUserDataSet::GetValue(const std::string& field)
{
    // The value starts as null, which is also the result when no handler is set or none assigns
    // it.
    rtl::Variant value = rtl::Variant::Null();
    if (OnGetValue)
        OnGetValue(field, value);
    if (OnNewGetValue)
        OnNewGetValue(this, field, value);
    return value;
}

std::u16string TrptUserDataSet::GetDisplayText(const std::string& field)
{
    rtl::Variant value = rtl::Variant::Null();
    std::u16string text;
    if (OnGetValue) {
        OnGetValue(field, value);
        text = WideText(value);
    }
    if (OnNewGetValue) {
        OnNewGetValue(this, field, value);
        // The text is made again from the shared value: if the first handler gives 5 and the
        // second leaves it alone, it is still "5"; if the second sets null, it becomes empty.
        text = WideText(value);
    }
    return text;
}

void TrptUserDataSet::GetFieldList(rtl::TStrings& list)
{
    // The caller's list is replaced, not added to.
    list.Assign(*fields_);
}

}  // namespace report
