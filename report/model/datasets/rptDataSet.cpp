/*
 * Moves a record cursor over a range and tells when it ends, leaving the data itself to derived
 * classes and event handlers. First, Next, Prior and Eof share RecNo and atEnd_; a reading loop
 * calls First, then tests Eof before each record and calls Next after it. Without an override,
 * values are Null and the field list is empty. Objects join the process-wide list when constructed
 * and leave it when destroyed.
 */
#include "report/model/datasets/rptDataSet.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/datasets/rptGlobalDataSetList.h"
#include "report/model/rptRes.h"


namespace report {

namespace {

const classes::TTypeInfo& CheckEOFEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, bool&)>("TrptCheckEOFEvent");
    return type;
}

}  // namespace

const classes::TTypeInfo& RangeBeginType()
{
    static const classes::TTypeInfo type = classes::EnumType("TrptRangeBegin", {"rbFirst", "rbCurrent"});
    return type;
}

const classes::TTypeInfo& RangeEndType()
{
    static const classes::TTypeInfo type = classes::EnumType("TrptRangeEnd", {"reLast", "reCurrent", "reCount"});
    return type;
}

// --- TrptDataSet ---

TrptDataSet::TrptDataSet(classes::TComponent* owner) : TrptDialogComponent(owner)
{
    rptDataSetList().Add(this);
}

TrptDataSet::~TrptDataSet()
{
    rptDataSetList().Remove(this);
}

const classes::TClassInfo& TrptDataSet::StaticClass()
{
    using D = TrptDataSet;
    static const classes::TClassInfo info("TrptDataSet", &TrptDialogComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<D>(c)
            .Property("Enabled", &D::Enabled).Default(1)
            .Property("RangeBegin", RangeBeginType(), &D::RangeBegin).Default(rbFirst)
            .Property("RangeEnd", RangeEndType(), &D::RangeEnd).Default(reLast)
            .Property("RangeEndCount", &D::RangeEndCount).Default(0)
            .Property("UserName", &D::UserName, &D::SetUserName)
            .Property("OnCheckEOF", CheckEOFEventType(), &D::OnCheckEOF)
            .Property("OnFirst", classes::NotifyEventType(), &D::OnFirst)
            .Property("OnNext", classes::NotifyEventType(), &D::OnNext)
            .Property("OnPrior", classes::NotifyEventType(), &D::OnPrior);
    });
    return info;
}

std::u16string TrptDataSet::GetDisplayText(const std::string&)
{
    return {};
}

int TrptDataSet::GetDisplayWidth(const std::string&)
{
    return 10;
}

TrptFieldType TrptDataSet::GetFieldType(const std::string&)
{
    return fftNumeric;
}

rtl::Variant TrptDataSet::GetValue(const std::string&)
{
    return rtl::Variant::Null();
}

void TrptDataSet::SetUserName(const std::string& value)
{
    // Trimming serves only the test; the value is stored as given, with its surrounding spaces.
    if (rtl::Trim(value).empty())
        throw rtl::Exception(rptGetResources().Get("prInvProp"));
    userName_ = value;
}

void TrptDataSet::Open()
{
    if (OnOpen)
        OnOpen(this);
}

void TrptDataSet::Close()
{
    if (OnClose)
        OnClose(this);
}

void TrptDataSet::First()
{
    RecNo = 0;
    atEnd_ = false;
    if (OnFirst)
        OnFirst(this);
}

void TrptDataSet::Next()
{
    atEnd_ = false;
    ++RecNo;
    // With RangeEndCount 3 and RecNo 2 the step gives 3, is put back to 2 and sets atEnd_, without
    // raising OnNext. Eof needs that flag, because RecNo 2 alone looks like a record still to be
    // read.
    if (RangeEnd == reCount && RecNo >= RangeEndCount) {
        RecNo = RangeEndCount - 1;
        atEnd_ = true;
        return;
    }
    if (OnNext)
        OnNext(this);
}

void TrptDataSet::Prior()
{
    --RecNo;
    if (OnPrior)
        OnPrior(this);
}

bool TrptDataSet::Eof()
{
    // Without a counted range this is false, so the end must come from the handler or an override.
    // A count of 0 is at its end right after First, as 0 >= 0. The handler can change the result
    // either way.
    bool eof = RangeEnd == reCount && (RecNo >= RangeEndCount || atEnd_);
    if (OnCheckEOF)
        OnCheckEOF(this, eof);
    return eof;
}

int TrptDataSet::RecordCount()
{
    return RangeBegin == rbFirst && RangeEnd == reCount ? RangeEndCount : 0;
}

void TrptDataSet::GetFieldList(rtl::TStrings& list)
{
    list.Clear();
}

bool TrptDataSet::HasField(const std::string& field)
{
    rtl::TStringList fields;
    GetFieldList(fields);
    return fields.IndexOf(field) >= 0;
}

void TrptDataSet::SetName(const std::string& name)
{
    // Decided before the base changes Name(), since the old name is needed. Renaming Data1 to
    // Orders also changes the user name Data1, but leaves a user name Sales alone.
    const bool follows = !name.empty() && (userName_.empty() || userName_ == Name());
    TrptDialogComponent::SetName(name);
    if (follows && Name() == name)
        SetUserName(name);
}

}  // namespace report
