#pragma once
// Every data set of the process, where reports find the data sets of any window by their user name.

#include <string_view>
#include <vector>

namespace classes {
class TComponent;
}

namespace report {

class TrptDataSet;

// Every data set of the process, in the order made. Each insertion, removal and search holds its lock;
// Lock and Unlock do nothing before the library starts and after it ends.
class TrptGlobalDataSetList {
public:
    void Lock();
    void Unlock();
    int Count() const { return int(dataSets_.size()); }
    // Only while the lock is held.
    TrptDataSet* Items(int index) const { return dataSets_.at(std::size_t(index)); }
    void Add(TrptDataSet* dataSet);
    void Remove(TrptDataSet* dataSet);

private:
    std::vector<TrptDataSet*> dataSets_;
};

TrptGlobalDataSetList& rptDataSetList();

// The data set of that user name in the process-wide list (the first made), skipping those that belong
// to another report when owner is a report; current when none matches or owner is null, null for an
// empty name.
TrptDataSet* rptFindDataSet(TrptDataSet* current, std::string_view userName, classes::TComponent* owner);

}  // namespace report
