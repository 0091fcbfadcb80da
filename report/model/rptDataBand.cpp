#include "report/model/rptDataBand.h"

#include "report/model/rptDataSet.h"

namespace report {

TrptDataBand::TrptDataBand(classes::TComponent* owner)
    : TrptBand(owner), rowSource_(std::make_unique<TrptUserDataSet>(nullptr))
{
    rowSource_->RangeEnd = reCount;
}

TrptDataBand::~TrptDataBand() = default;

const classes::TClassInfo& TrptDataBand::StaticClass()
{
    static const classes::TClassInfo info("TrptDataBand", &TrptBand::StaticClass());
    return info;
}

void TrptDataBand::SetDataSet(TrptDataSet* dataSet)
{
    dataSet_ = dataSet;
    dataSetName_ = dataSet ? dataSet->UserName() : std::string();
    if (dataSet)
        dataSet->FreeNotification(this);
}

std::string TrptDataBand::DataSetName() const
{
    return dataSet_ ? dataSet_->UserName() : dataSetName_;
}

void TrptDataBand::SetDataSetName(const std::string& name)
{
    dataSetName_ = name;
    dataSet_ = ResolveDataSet(dataSet_, name);
    if (dataSet_)
        dataSet_->FreeNotification(this);
}

void TrptDataBand::SetRowCount(std::int32_t value)
{
    rowCount_ = value;
    rowSource_->RangeEndCount = value;
}

void TrptDataBand::SetCurrentColumn(std::int32_t value)
{
    if (value > Columns)
        value = 1;
    currentColumn_ = value;
    if (currentColumn_ == 1)
        MaxBottom = 0;
    SetLeft((currentColumn_ - 1) * (ColumnWidth + ColumnGap));
}

void TrptDataBand::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Forgotten before the base clears published references: that would go through SetDataSet and lose
    // the name, which a data set made again under it binds to.
    if (operation == classes::TOperation::Remove && component == static_cast<classes::TComponent*>(dataSet_))
        dataSet_ = nullptr;
    TrptBand::Notification(component, operation);
}

const classes::TClassInfo& TrptMasterData::StaticClass()
{
    static const classes::TClassInfo info("TrptMasterData", &TrptDataBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptMasterData> builder(c);
        PublishDataBand(builder);
    });
    return info;
}

const classes::TClassInfo& TrptDetailData::StaticClass()
{
    static const classes::TClassInfo info("TrptDetailData", &TrptDataBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptDetailData> builder(c);
        PublishDataBand(builder);
    });
    return info;
}

const classes::TClassInfo& TrptSubdetailData::StaticClass()
{
    static const classes::TClassInfo info("TrptSubdetailData", &TrptDataBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptSubdetailData> builder(c);
        PublishDataBand(builder);
    });
    return info;
}

const classes::TClassInfo& TrptDataBand4::StaticClass()
{
    static const classes::TClassInfo info("TrptDataBand4", &TrptDataBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptDataBand4> builder(c);
        PublishDataBand(builder);
    });
    return info;
}

const classes::TClassInfo& TrptDataBand5::StaticClass()
{
    static const classes::TClassInfo info("TrptDataBand5", &TrptDataBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptDataBand5> builder(c);
        PublishDataBand(builder);
    });
    return info;
}

const classes::TClassInfo& TrptDataBand6::StaticClass()
{
    static const classes::TClassInfo info("TrptDataBand6", &TrptDataBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptDataBand6> builder(c);
        PublishDataBand(builder);
    });
    return info;
}

}  // namespace report
