#pragma once
// The data sets a report may use, by reference and by user name.

#include "platform/classes/Collection.h"

#include <string>
#include <string_view>

namespace report {

class TrptDataSet;
class TrptReport;

// One data set a report may use, by reference and by user name.
class TrptDataSetItem : public classes::TCollectionItem {
public:
    using classes::TCollectionItem::TCollectionItem;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptDataSet* DataSet() const { return dataSet_; }
    // Stores it; the name becomes its user name (empty for none).
    void SetDataSet(TrptDataSet* dataSet);
    // The data set's user name when there is a data set, else the name stored.
    std::string DataSetName() const;
    // Stores the name and finds the data set of that user name through the report; none for an empty name.
    void SetDataSetName(const std::string& name);

private:
    TrptDataSet* dataSet_ = nullptr;
    std::string dataSetName_;
};

class TrptReportDataSets : public classes::TCollection {
public:
    explicit TrptReportDataSets(TrptReport* report);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptReport* Report() const { return report_; }
    TrptDataSetItem* Add();
    TrptDataSetItem* Items(int index) const;
    // Every data set: this report becomes its report, then BeginRun; and EndRun.
    void Initialize();
    void Finalize();
    // The first item holding the data set, or whose data set has the user name (without regard to case);
    // null when none.
    TrptDataSetItem* FindByDataSet(const TrptDataSet* dataSet) const;
    TrptDataSetItem* Find(std::string_view userName) const;

private:
    TrptReport* report_;
};

}  // namespace report
