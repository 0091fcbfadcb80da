// The process-wide registries: object classes with their categories, export filters in the order they
// were made and only while they live, and their end with the library.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Bitmap.h"
#include "report/model/datasets/rptCustomDatabase.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptDialogComponent.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptRegistries.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/RecordingExportFilter.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using report::ObjectRegistry;
using report::ExportFilterRegistry;

class RegistriesTest : public report_test::ReportTest {};

TEST_F(RegistriesTest, AClassIsRegisteredOncePerFlags)
{
    auto& registry = ObjectRegistry();
    // Starting the library registers classes of its own, so the tests compare with the count they
    // found instead of fixed numbers.
    const int before = registry.Count();
    const classes::TClassInfo* line = &report::TrptLineView::StaticClass();
    registry.RegisterObject(line, nullptr, "", "", 0, 5, 0);
    // The class and the flags together are the key. The second call with flags 0 adds nothing and
    // changes nothing: the image index stays 5, not 6.
    registry.RegisterObject(line, nullptr, "", "", 0, 6, 0);
    EXPECT_EQ(registry.Count(), before + 1);
    EXPECT_EQ(registry.Items(before).ButtonImageIndex, 5);
    // Other flags make a second entry for the same class.
    registry.RegisterObject(line, nullptr, "", "", 1, 7, 0);
    EXPECT_EQ(registry.Count(), before + 2);
    // Unregistering goes by class alone and removes the entries of both flags.
    registry.UnregisterObject(line);
    EXPECT_EQ(registry.Count(), before);
}

// The dialog controls come with the dialog page; the registry knows them by their registered name.
class TrptDialogControl : public report::TrptReportComponent {
public:
    using TrptReportComponent::TrptReportComponent;
    // The address of this one object identifies the class, so it is a local static, made on the
    // first call and linked to its parent's.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TrptDialogControl", &TrptReportComponent::StaticClass());
        return info;
    }
};

// Never registered as a class by the test itself; it can be placed among the dialog objects only
// through its parent.
class TrptButtonControl : public TrptDialogControl {
public:
    using TrptDialogControl::TrptDialogControl;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TrptButtonControl", &TrptDialogControl::StaticClass());
        return info;
    }
};

TEST_F(RegistriesTest, AnEmptyCategorySetIsChosenByAncestry)
{
    // The ancestry check finds the dialog control by name, so the class has to be registered
    // before the table is run.
    classes::RegisterClass(TrptDialogControl::StaticClass());
    struct Case {
        const classes::TClassInfo* cls;
        report::TrptObjectCategories given, expected;
    };
    // With no category given, the ancestor decides; a category that is given, as for the line
    // view, is kept as it is.
    const Case cases[] = {
        {&report::TrptMemoView::StaticClass(), 0, report::ocReport},
        {&report::TrptUserDataSet::StaticClass(), 0, report::ocData},
        {&report::TrptCustomDatabase::StaticClass(), 0, report::ocData},
        {&report::TrptDialogComponent::StaticClass(), 0, report::ocDialog},
        {&TrptButtonControl::StaticClass(), 0, report::ocDialog},
        {&report::TrptLineView::StaticClass(), report::ocDotMatrix, report::ocDotMatrix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->Name());
        auto& registry = ObjectRegistry();
        registry.RegisterObject(c.cls, nullptr, "", "", 0, 0, c.given);
        // A new entry goes to the end, and no class occurs twice in the table, so the last item is
        // the one just registered.
        const report::TrptObjectItem& item = registry.Items(registry.Count() - 1);
        EXPECT_EQ(item.ObjectClass, c.cls);
        EXPECT_EQ(item.Categories, c.expected);
        EXPECT_EQ(classes::GetClass(c.cls->Name()), c.cls) << "known to the class registry";
    }
    classes::UnRegisterClass(TrptDialogControl::StaticClass());
}

TEST_F(RegistriesTest, WithoutClassAnEntryIsAppendedAndTheClassRegistryIsLeftAlone)
{
    auto& registry = ObjectRegistry();
    const int before = registry.Count();
    registry.RegisterObject(nullptr, nullptr, "", "", 0, 3, 0);
    // The flags are the same as in the call before, yet a second entry appears: without a class
    // there is nothing to compare. There is no ancestry either, so the categories stay 0.
    registry.RegisterObject(nullptr, nullptr, "", "", 0, 4, 0);
    ASSERT_EQ(registry.Count(), before + 2);
    EXPECT_EQ(registry.Items(before + 1).ButtonImageIndex, 4);
    EXPECT_EQ(registry.Items(before + 1).Categories, 0);
}

TEST_F(RegistriesTest, AButtonPictureIsMadeDormant)
{
    gui::TBitmap picture;
    picture.SetSize(16, 16);
    // Called for its effect: asking for the handle allocates it, which gives the registration
    // something to release.
    picture.Handle();
    ASSERT_TRUE(picture.HandleAllocated());
    ObjectRegistry().RegisterObject(&report::TrptMemoView::StaticClass(), &picture, "", "", 0, -1, 0);
    EXPECT_FALSE(picture.HandleAllocated());
    EXPECT_EQ(picture.Width(), 16) << "the picture is kept";
    // Registered again with the same flags: the entry exists, the picture is not touched.
    gui::TBitmap second;
    second.SetSize(8, 8);
    second.Handle();
    ObjectRegistry().RegisterObject(&report::TrptMemoView::StaticClass(), &second, "", "", 0, -1, 0);
    EXPECT_TRUE(second.HandleAllocated());
}

TEST_F(RegistriesTest, ExportFiltersAreListedInCreationOrderWhileTheyLive)
{
    auto& registry = ExportFilterRegistry();
    const int before = registry.Count();
    // The constructor enters the filter into the registry by itself; the one built with
    // NoRegistration stays out.
    auto first = std::make_unique<report_test::RecordingExportFilter>(nullptr);
    auto hidden = std::make_unique<report_test::RecordingExportFilter>(
        nullptr, report::TrptCustomExportFilter::NoRegistration{});
    auto second = std::make_unique<report_test::RecordingExportFilter>(nullptr);
    EXPECT_TRUE(hidden->NotInRegistry());
    EXPECT_FALSE(first->NotInRegistry());
    // Registering a filter that is already listed, or null, changes nothing, so the count is still
    // two more than before.
    registry.RegisterFilter(first.get());
    registry.RegisterFilter(nullptr);
    ASSERT_EQ(registry.Count(), before + 2);
    EXPECT_EQ(registry.Items(before).Filter, first.get());
    EXPECT_EQ(registry.Items(before + 1).Filter, second.get());
    // Destroying a filter takes it off the list and the later ones move up, so an index is not a
    // lasting reference to a filter.
    first.reset();
    ASSERT_EQ(registry.Count(), before + 1);
    EXPECT_EQ(registry.Items(before).Filter, second.get());
    // Its destructor must cope with a filter that was never on the list.
    hidden.reset();
    EXPECT_EQ(registry.Count(), before + 1);
}

TEST_F(RegistriesTest, AFilterStartsWithTheSettingsOfTheBase)
{
    report_test::RecordingExportFilter filter(nullptr);
    EXPECT_TRUE(filter.ShowDialog());
    EXPECT_TRUE(filter.UseFileCache());
    EXPECT_TRUE(filter.ShowProgress());
    EXPECT_FALSE(filter.OverwritePrompt());
    EXPECT_FALSE(filter.Unattended);
    EXPECT_EQ(filter.DefaultPath(), "");
    // Null until ProducedFilesList is called, which creates the list on demand; reading through
    // ProducedFiles needs a null check.
    EXPECT_EQ(filter.ProducedFiles(), nullptr);
    filter.ProducedFilesList().Add("a.pdf");
    EXPECT_EQ(filter.ProducedFiles()->Count(), 1);
    // The base's own operations: the settings window answers OK, the start goes ahead.
    report::TrptCustomExportFilter& base = filter;
    // The qualified name calls the base's version directly, past whatever the recording filter
    // overrides.
    EXPECT_EQ(base.TrptCustomExportFilter::ShowSettingsDialog(), 1);
    EXPECT_TRUE(base.TrptCustomExportFilter::BeginExport());
    EXPECT_EQ(base.GetFilterDescription(), "");
}

// The library's end frees the registries; a filter that outlives it leaves quietly.
TEST(RegistriesLifetime, TheLibrarysEndEmptiesTheRegistries)
{
    // Declared outside the block, so that the filter lives on when the library in the block has
    // ended.
    std::unique_ptr<report_test::RecordingExportFilter> survivor;
    {
        report_test::ReportLibrary library;
        survivor = std::make_unique<report_test::RecordingExportFilter>(nullptr);
        ObjectRegistry().RegisterObject(nullptr, nullptr, "", "", 0, 0, 0);
        EXPECT_EQ(ExportFilterRegistry().Count(), 1);
    }
    // The registry that listed this filter is gone by now, so the destructor must neither use it
    // nor bring it back.
    survivor.reset();
    // A second start must find clean registries: neither the filter nor the entry without a class
    // from the first may return.
    report_test::ReportLibrary library;
    EXPECT_EQ(ExportFilterRegistry().Count(), 0);
    for (int i = 0; i < ObjectRegistry().Count(); ++i)
        EXPECT_NE(ObjectRegistry().Items(i).ObjectClass, nullptr) << "only what start-up registers";
}

}  // namespace
