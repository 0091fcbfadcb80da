#include "report/model/rptDataBand.h"

#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"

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
    // Before the base clears published references, which would lose the data set's name.
    if (operation == classes::TOperation::Remove)
        dataSet_.Forget(component);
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
