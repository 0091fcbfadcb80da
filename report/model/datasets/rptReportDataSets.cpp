/*
 * Keeps a report's data sets as collection items, each pairing a pointer with a user name, and
 * finds, starts and ends them. Giving an item a name looks the data set up through the report, and
 * giving it a data set takes over that set's name. Both reach the report through the item's
 * collection, so an item outside a report's collection stores what it is given but looks up and
 * registers nothing.
 */
#include "report/model/datasets/rptReportDataSets.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/Collation.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptReport.h"

namespace report {

const classes::TClassInfo& TrptDataSetItem::StaticClass()
{
    using I = TrptDataSetItem;
    static const classes::TClassInfo info("TrptDataSetItem", &classes::TCollectionItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<I>(c)
            .Property("DataSet", &I::DataSet, &I::SetDataSet)
            .Property("DataSetName", &I::DataSetName, &I::SetDataSetName);
    });
    return info;
}

void TrptDataSetItem::SetDataSet(TrptDataSet* dataSet)
{
    dataSet_ = dataSet;
    dataSetName_ = dataSet ? dataSet->UserName() : std::string();
    // The report forgets the item's data set when it goes.
    auto* dataSets = dynamic_cast<TrptReportDataSets*>(Collection());
    if (dataSet && dataSets && dataSets->Report())
        dataSet->FreeNotification(dataSets->Report());
}

std::string TrptDataSetItem::DataSetName() const
{
    // The live user name wins, so renaming a data set shows here at once; the stored copy serves
    // only while there is no data set.
    return dataSet_ ? dataSet_->UserName() : dataSetName_;
}

void TrptDataSetItem::SetDataSetName(const std::string& name)
{
    dataSetName_ = name;
    if (name.empty()) {
        dataSet_ = nullptr;
        return;
    }
    auto* dataSets = dynamic_cast<TrptReportDataSets*>(Collection());
    if (!dataSets || !dataSets->Report())
        return;
    TrptDataSet* found = dataSets->Report()->ResolveDataSet(dataSet_, name);
    if (found != dataSet_)
        SetDataSet(found);
    // SetDataSet has overwritten the name with the found set's user name, or emptied it when none
    // was found. Putting the requested name back keeps a name that matches nothing yet.
    dataSetName_ = name;
}

TrptReportDataSets::TrptReportDataSets(TrptReport* report)
    : classes::TCollection(TrptDataSetItem::StaticClass(), report, "DataSets"), report_(report)
{
}

const classes::TClassInfo& TrptReportDataSets::StaticClass()
{
    static const classes::TClassInfo info("TrptReportDataSets", &classes::TCollection::StaticClass());
    return info;
}

TrptDataSetItem* TrptReportDataSets::Add()
{
    return static_cast<TrptDataSetItem*>(classes::TCollection::Add());
}

TrptDataSetItem* TrptReportDataSets::Items(int index) const
{
    return static_cast<TrptDataSetItem*>(classes::TCollection::Items(index));
}

void TrptReportDataSets::Initialize()
{
    for (int i = 0; i < Count(); ++i)
        if (TrptDataSet* dataSet = Items(i)->DataSet()) {
            // The report is set before BeginRun, so the data set already knows its report when it
            // starts.
            dataSet->Report = report_;
            dataSet->BeginRun();
        }
}

void TrptReportDataSets::Finalize()
{
    for (int i = 0; i < Count(); ++i)
        if (TrptDataSet* dataSet = Items(i)->DataSet())
            dataSet->EndRun();
}

TrptDataSetItem* TrptReportDataSets::FindByDataSet(const TrptDataSet* dataSet) const
{
    // A null argument matches the first item that has no data set.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DataSet() == dataSet)
            return Items(i);
    return nullptr;
}

TrptDataSetItem* TrptReportDataSets::Find(std::string_view userName) const
{
    // Items without a data set are passed over, even when their stored name matches.
    for (int i = 0; i < Count(); ++i)
        if (TrptDataSet* dataSet = Items(i)->DataSet(); dataSet && rtl::AnsiSameText(dataSet->UserName(), userName))
            return Items(i);
    return nullptr;
}

}  // namespace report
