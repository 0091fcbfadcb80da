// A view bound to a data set keeps the data set's name when the data set goes, so that a data set made
// again under that name binds to it.

#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ViewDataSetTest = report_test::ReportTest;

TEST_F(ViewDataSetTest, AFreedDataSetLeavesItsNameWithTheView)
{
    const struct {
        const char* kind;
        std::function<std::unique_ptr<report::TrptView>()> make;
    } kinds[] = {
        {"memo", [] { return std::make_unique<report::TrptMemoView>(nullptr); }},
        {"picture", [] { return std::make_unique<report::TrptPictureView>(nullptr); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        std::unique_ptr<report::TrptView> view = kind.make();
        auto dataSet = std::make_unique<report::TrptUserDataSet>(nullptr);
        dataSet->SetUserName("Readings");
        view->SetDataSet(dataSet.get());
        view->SetDataField("kWh");
        dataSet.reset();
        EXPECT_EQ(view->DataSet(), nullptr);
        EXPECT_EQ(view->DataSetName(), "Readings");
        EXPECT_FALSE(view->IsDataField());
    }
}

}  // namespace
