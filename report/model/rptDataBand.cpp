/*
 * Gives a data band its rows, its column position and its published class. A band owns a user data
 * set limited by a count, which SetRowCount keeps in step, and it may also be linked to a separate
 * data set. The six kinds of band go through KindClass, which registers the same properties under
 * each kind's name.
 */
#include "report/model/rptDataBand.h"

#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"

namespace report {

TrptDataBand::TrptDataBand(classes::TComponent* owner)
    : TrptBand(owner), rowSource_(std::make_unique<TrptUserDataSet>(nullptr))
{
    // The count starts at 0, so by its range the row source is at its end at once until
    // SetRowCount raises it.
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
    // With ColumnWidth 60 and ColumnGap 5, column 3 of 3 lies at 2 * 65 = 130; asking for column 4
    // wraps to 1, at 0.
    SetLeft((currentColumn_ - 1) * (ColumnWidth + ColumnGap));
}

void TrptDataBand::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Before the base clears published references, which would lose the data set's name.
    if (operation == classes::TOperation::Remove)
        dataSet_.Forget(component);
    TrptBand::Notification(component, operation);
}

template <class Band>
const classes::TClassInfo& TrptDataBand::KindClass(const char* name)
{
    // Each instantiation has its own static, so name counts only on the first call for that kind.
    static const classes::TClassInfo info(name, &TrptDataBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<Band> builder(c);
        PublishDataBand(builder);
    });
    return info;
}

const classes::TClassInfo& TrptMasterData::StaticClass()
{
    return KindClass<TrptMasterData>("TrptMasterData");
}

const classes::TClassInfo& TrptDetailData::StaticClass()
{
    return KindClass<TrptDetailData>("TrptDetailData");
}

const classes::TClassInfo& TrptSubdetailData::StaticClass()
{
    return KindClass<TrptSubdetailData>("TrptSubdetailData");
}

const classes::TClassInfo& TrptDataBand4::StaticClass()
{
    return KindClass<TrptDataBand4>("TrptDataBand4");
}

const classes::TClassInfo& TrptDataBand5::StaticClass()
{
    return KindClass<TrptDataBand5>("TrptDataBand5");
}

const classes::TClassInfo& TrptDataBand6::StaticClass()
{
    return KindClass<TrptDataBand6>("TrptDataBand6");
}

}  // namespace report
