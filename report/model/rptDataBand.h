#pragma once
// The data bands: one row of output per record of their data set (or RowCount rows without one), at
// six levels of master and detail, optionally laid out in columns across the page.

#include "report/model/datasets/rptDataSetLink.h"
#include "report/model/rptBand.h"

#include <memory>

namespace report {

class TrptDataSet;
class TrptUserDataSet;

class TrptDataBand : public TrptBand {
public:
    explicit TrptDataBand(classes::TComponent* owner);
    ~TrptDataBand() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Bound as views bind (a freed data set leaves the name but not the binding).
    TrptDataSet* DataSet() const { return dataSet_.DataSet(); }
    void SetDataSet(TrptDataSet* dataSet) { dataSet_.SetDataSet(dataSet); }
    std::string DataSetName() const { return dataSet_.Name(); }
    void SetDataSetName(const std::string& name) { dataSet_.SetName(name); }
    // The rows printed without a data set: RowSource then ends after that many records.
    std::int32_t RowCount() const { return rowCount_; }
    void SetRowCount(std::int32_t value);
    TrptUserDataSet* RowSource() const { return rowSource_.get(); }

    std::int32_t Columns = 0;
    double ColumnWidth = 0;
    double ColumnGap = 0;
    bool FooterAfterEach = false;
    bool KeepFooter = false;
    bool KeepHeader = false;
    bool KeepTogether = false;
    bool PrintIfDetailEmpty = false;
    std::string OnMasterDetail;

    // The engine's.
    std::int32_t RowCounter = 0;
    std::int32_t ThroughCounter = 0;
    TrptBand* HeaderBand = nullptr;
    TrptBand* FooterBand = nullptr;
    TrptBand* GroupBand = nullptr;
    double MaxBottom = 0;
    std::int32_t CurrentColumn() const { return currentColumn_; }
    // Past the last column the band starts again at the first, whose bottom is not yet known; the band
    // moves to its column.
    void SetCurrentColumn(std::int32_t value);

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    template <class B>
    static void PublishDataBand(classes::ClassBuilder<B>& c);
    // The class of a kind of data band: the data band's properties published under the kind's own name.
    template <class Band>
    static const classes::TClassInfo& KindClass(const char* name);

private:
    std::unique_ptr<TrptUserDataSet> rowSource_;
    TrptDataSetLink dataSet_{*this};
    std::int32_t rowCount_ = 0;
    std::int32_t currentColumn_ = 1;
};

template <class B>
void TrptDataBand::PublishDataBand(classes::ClassBuilder<B>& c)
{
    PublishBand(c, oFlowing | oOutlineText);
    c.Property("DataSet", &B::DataSet, &B::SetDataSet)
        .Property("DataSetName", &B::DataSetName, &B::SetDataSetName)
        .Property("RowCount", &B::RowCount, &B::SetRowCount).Default(0)
        .Property("Columns", &B::Columns).Default(0)
        .Property("ColumnWidth", &B::ColumnWidth)
        .Property("ColumnGap", &B::ColumnGap)
        .Property("FooterAfterEach", &B::FooterAfterEach).Default(0)
        .Property("KeepFooter", &B::KeepFooter).Default(0)
        .Property("KeepHeader", &B::KeepHeader).Default(0)
        .Property("KeepTogether", &B::KeepTogether).Default(0)
        .Property("PrintIfDetailEmpty", &B::PrintIfDetailEmpty).Default(0)
        .Property("OnMasterDetail", &B::OnMasterDetail);
}

class TrptMasterData : public TrptDataBand {
public:
    using TrptDataBand::TrptDataBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptDetailData : public TrptDataBand {
public:
    using TrptDataBand::TrptDataBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptSubdetailData : public TrptDataBand {
public:
    using TrptDataBand::TrptDataBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptDataBand4 : public TrptDataBand {
public:
    using TrptDataBand::TrptDataBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptDataBand5 : public TrptDataBand {
public:
    using TrptDataBand::TrptDataBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptDataBand6 : public TrptDataBand {
public:
    using TrptDataBand::TrptDataBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace report
