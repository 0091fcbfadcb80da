#pragma once
// The data set a report object reads (the report, a report page, a data band or a view): the data set
// itself while it exists, and the name it was given, by which a data set made again under that name is
// found. The owner asks to be told when the data set goes and passes that on to Forget.

#include <string>

namespace classes {
class TComponent;
}

namespace report {

class TrptComponent;
class TrptDataSet;

class TrptDataSetLink {
public:
    explicit TrptDataSetLink(TrptComponent& owner) : owner_(owner) {}
    TrptDataSetLink(const TrptDataSetLink&) = delete;
    TrptDataSetLink& operator=(const TrptDataSetLink&) = delete;

    TrptDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TrptDataSet* dataSet);
    // The data set's user name, or the name it was given while there is none.
    std::string Name() const;
    // The data set of that user name, as the owner's report finds it.
    void SetName(const std::string& name);
    // The component goes away: when it is the data set, the data set is forgotten and its name kept.
    // The owner calls this before its base clears published references, which would go through
    // SetDataSet and lose the name. Compared as components: a data set going away is no longer a data
    // set by now.
    void Forget(const classes::TComponent* component);
    void Clear();

private:
    TrptComponent& owner_;
    TrptDataSet* dataSet_ = nullptr;
    std::string name_;
};

}  // namespace report
