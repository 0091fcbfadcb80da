/*
 * Keeps a report object's data set as a pointer plus a name, and has the owner watch the data set
 * so that Forget can drop the pointer when it goes. While the pointer is set, Name follows the
 * data set's current user name.
 */
#include "report/model/datasets/rptDataSetLink.h"

#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptComponent.h"

namespace report {

void TrptDataSetLink::SetDataSet(TrptDataSet* dataSet)
{
    dataSet_ = dataSet;
    name_ = dataSet ? dataSet->UserName() : std::string();
    if (dataSet)
        owner_.Watch(dataSet);
}

std::string TrptDataSetLink::Name() const
{
    return dataSet_ ? dataSet_->UserName() : name_;
}

void TrptDataSetLink::SetName(const std::string& name)
{
    name_ = name;
    dataSet_ = owner_.ResolveDataSet(dataSet_, name);
    if (dataSet_)
        owner_.Watch(dataSet_);
}

void TrptDataSetLink::Forget(const classes::TComponent* component)
{
    if (component && component == static_cast<const classes::TComponent*>(dataSet_))
        dataSet_ = nullptr;
}

void TrptDataSetLink::Clear()
{
    dataSet_ = nullptr;
    name_.clear();
}

}  // namespace report
