/*
 * Sets up the field name and alias lists of database data sets and publishes their settings and
 * events for opening and closing. Counting goes through the virtual GetFieldList, so a derived
 * class that overrides it gets a matching count.
 */
#include "report/model/datasets/rptCustomDBDataSet.h"

#include "platform/classes/Reflection.h"

namespace report {

TrptCustomDBDataSet::TrptCustomDBDataSet(classes::TComponent* owner)
    : TrptDataSet(owner), fields_(std::make_unique<rtl::TStringList>()),
      fieldAliases_(std::make_unique<rtl::TStringList>())
{
    // Duplicates are checked only in a sorted list, so Ignore depends on the sorting: adding ID
    // twice leaves one entry.
    fields_->SetSorted(true);
    fields_->SetDuplicates(rtl::TDuplicates::Ignore);
}

TrptCustomDBDataSet::~TrptCustomDBDataSet() = default;

const classes::TClassInfo& TrptCustomDBDataSet::StaticClass()
{
    using D = TrptCustomDBDataSet;
    static const classes::TClassInfo info("TrptCustomDBDataSet", &TrptDataSet::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<D>(c)
            .Property("CloseDataSource", &D::CloseDataSource).Default(0)
            .Property("FieldAliases", &D::FieldAliases)
            .Property("OpenDataSource", &D::OpenDataSource).Default(1)
            .Property("OnClose", classes::NotifyEventType(), &D::OnClose)
            .Property("OnOpen", classes::NotifyEventType(), &D::OnOpen);
    });
    return info;
}

int TrptCustomDBDataSet::FieldsCount()
{
    rtl::TStringList names;
    GetFieldList(names);
    return names.Count();
}

}  // namespace report
