// The report's side of templates: passwords, what a load keeps, the data page, ancestor templates, and
// the run that leaves the report as it was.
#include "report/model/rptReport.h"

#include "platform/rtl/FileUtils.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptPage.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/xml/rptXMLReader.h"
#include "tests/report/PictureFiles.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TemplateSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using report::TrptReport;
using report_test::LoadTemplate;
using report_test::SavedTemplate;
using report_test::TrptKindsView;

// Registers the template classes before a test body runs, so that texts with elements such as
// TrptKindsView can be read back, and takes the password window factory away afterwards. Its two
// static helpers build a template text and look up a view.
class ReportTemplateTest : public report_test::ReportTest {
protected:
    ReportTemplateTest() { report_test::RegisterTemplateClasses(); }
    // The factory is shared by all reports, and the tests install lambdas that capture a local
    // PasswordAnswers by reference. Leaving one installed would let a later test's load call into
    // an object that is gone.
    ~ReportTemplateTest() override { report::SetPasswordWindowFactory(nullptr); }

    // Puts the body between the root tags as it stands, without escaping, so callers pass
    // well-formed elements with attribute values already escaped.
    static std::string Template(const std::string& body)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrptReport>" + body + "</TrptReport>";
    }

    // Gives null both when no object has the name and when the object is of another class. Most
    // callers dereference the result at once, so the object must be known to exist.
    static TrptKindsView* Kinds(TrptReport& report, const char* name)
    {
        return dynamic_cast<TrptKindsView*>(report.FindObject(name));
    }
};

// The password is stored with every character code lowered by 10, modulo 256.
TEST_F(ReportTemplateTest, PasswordIsStoredShifted)
{
    // 'a' is 97 and is stored as 87, which is 'W'. The code 5 goes below zero: 5 - 10 = -5, which
    // wraps to 251, the byte FB.
    const std::pair<std::string, std::string> cases[] = {{"abc", "WXY"}, {"\x05", "\xFB"}, {"", ""}};
    for (const auto& [password, stored] : cases) {
        TrptReport report(nullptr);
        report.ReportOptions()->Password = password;
        const std::string text = SavedTemplate(report);
        // Saving shifts a copy: the report that was saved still holds the readable password.
        EXPECT_EQ(report.ReportOptions()->Password, password);
        const std::string attribute = " ReportOptions.Password=\"" + stored + "\"";
        // An empty password writes no attribute at all, so the search has to fail in that case and
        // succeed in the others.
        EXPECT_EQ(text.find(attribute) != std::string::npos, !password.empty()) << text;

        // The answers live for one pass of the loop, so the factory that refers to them is
        // installed anew in each pass, before the load that may ask.
        report_test::PasswordAnswers answers{{{true, password}}};
        report::SetPasswordWindowFactory([&] { return std::make_unique<report_test::AnsweringPasswordWindow>(answers); });
        auto read = report_test::SilentReport();
        LoadTemplate(*read, text);
        EXPECT_EQ(read->ReportOptions()->Password, password);
        // A template without a password must load without opening the window.
        EXPECT_EQ(answers.asked, password.empty() ? 0 : 1);
    }
}

// A template with a password asks once when it is loaded; the run's reload does not ask again. A
// wrong password drops the template.
TEST_F(ReportTemplateTest, PasswordIsAskedOnce)
{
    testsupport::ScratchFolder folder;
    {
        TrptReport report(nullptr);
        report_test::FillGoldenReport(report);
        report.ReportOptions()->Password = "abc";
        report.SaveToFile(folder.Path("secret.xml"));
    }
    report_test::Fakes fakes;
    // More answers are ready than should be used. A second question during the run would then be
    // answered and show up as a higher count.
    report_test::PasswordAnswers answers{{{true, "abc"}, {true, "abc"}, {true, "abc"}}};
    report::SetPasswordWindowFactory([&] { return std::make_unique<report_test::AnsweringPasswordWindow>(answers); });
    auto report = report_test::SilentReport();
    EXPECT_TRUE(report->LoadFromFile(folder.Path("secret.xml")));
    EXPECT_EQ(answers.asked, 1);
    EXPECT_NE(report->FindObject("Kinds1"), nullptr);
    EXPECT_TRUE(report->PrepareReport());
    EXPECT_EQ(answers.asked, 1);
    // The reload restores the password as well, so saving the report after a run still protects
    // the file.
    EXPECT_EQ(report->ReportOptions()->Password, "abc");
    EXPECT_NE(report->FindObject("Kinds1"), nullptr);

    report_test::PasswordAnswers wrong{{{true, "abd"}}};
    report::SetPasswordWindowFactory([&] { return std::make_unique<report_test::AnsweringPasswordWindow>(wrong); });
    auto other = report_test::SilentReport();
    // The refusal is no failed return value: LoadFromFile still gives true. Callers learn of it
    // from the line in Errors and from the empty report, which does not even get the data page
    // that other loads add.
    EXPECT_TRUE(other->LoadFromFile(folder.Path("secret.xml")));
    EXPECT_EQ(wrong.asked, 1);
    EXPECT_EQ(other->PagesCount(), 0);
    EXPECT_EQ(other->Errors().Text(), "Invalid password\r\n");
}

// A load keeps what the application set, except the options the template decides: ConvertNulls,
// DoublePass and the outline, thumbnail and page-cache options.
TEST_F(ReportTemplateTest, LoadKeepsTheApplicationsOptions)
{
    // The values here differ from those the receiving report ends up with for the kept options, so
    // a value that leaks through the load is seen. MaxMemSize, for example, is 44 here and 33
    // there.
    TrptReport source(nullptr);
    report::TrptEngineOptions& theirs = *source.EngineOptions();
    theirs.ConvertNulls = false;
    theirs.DoublePass = true;
    theirs.MaxMemSize = 44;
    theirs.PrintIfEmpty = false;
    theirs.NewSilentMode = report::simReThrow;
    theirs.TempDir = "U";
    theirs.UseFileCache = false;
    report::TrptPreviewOptions& theirPreview = *source.PreviewOptions();
    theirPreview.AllowEdit = false;
    theirPreview.Buttons = 2;
    theirPreview.Maximized = false;
    theirPreview.Modal = false;
    theirPreview.OutlineExpand = false;
    theirPreview.OutlineVisible = true;
    theirPreview.OutlineWidth = 150;
    theirPreview.PagesInCache = 9;
    theirPreview.ThumbnailVisible = true;
    theirPreview.Zoom = 3;
    theirPreview.ZoomMode = report::zmManyPages;
    source.SetIniFile("theirs.ini");
    source.SetShowProgress(false);
    source.SetStoreInDFM(false);
    source.SetOldStyleProgress(true);
    const std::string text = SavedTemplate(source);

    // Declared before the report so that they are destroyed after it, since the report keeps the
    // pointer it gets from SetPreview.
    report_test::CallLog log;
    report_test::FakePreview preview(log);
    TrptReport report(nullptr);
    // This reference and the one to the preview options are taken before the load and read after
    // it, so a load has to change the option objects in place and may not replace them.
    report::TrptEngineOptions& mine = *report.EngineOptions();
    mine.MaxMemSize = 33;
    mine.NewSilentMode = report::simSilent;
    mine.TempDir = "T";
    mine.UseFileCache = true;
    // The template's report does not set this one, nor MDIChild and RightToLeft. They show that
    // the application's value also survives where the other side made no choice.
    mine.DestroyForms = false;
    report::TrptPreviewOptions& myPreview = *report.PreviewOptions();
    myPreview.Buttons = 1;
    myPreview.MDIChild = true;
    myPreview.Zoom = 2;
    myPreview.ZoomMode = report::zmPageWidth;
    myPreview.RightToLeft = true;
    report.SetIniFile("mine.ini");
    report.SetPreview(&preview);
    LoadTemplate(report, text);
    EXPECT_EQ(report.Errors().Text(), "");
    // Taken from the template.
    EXPECT_FALSE(mine.ConvertNulls);
    EXPECT_TRUE(mine.DoublePass);
    EXPECT_FALSE(myPreview.OutlineExpand);
    EXPECT_TRUE(myPreview.OutlineVisible);
    EXPECT_EQ(myPreview.OutlineWidth, 150);
    EXPECT_EQ(myPreview.PagesInCache, 9);
    EXPECT_TRUE(myPreview.ThumbnailVisible);
    // Kept.
    EXPECT_EQ(mine.MaxMemSize, 33);
    // Not set on this report, so true is the value it was created with, and the template's false
    // did not come through. AllowEdit, Maximized, Modal, ShowProgress, StoreInDFM and
    // OldStyleProgress are checked in the same way.
    EXPECT_TRUE(mine.PrintIfEmpty);
    EXPECT_EQ(mine.NewSilentMode, report::simSilent);
    EXPECT_EQ(mine.TempDir, "T");
    EXPECT_TRUE(mine.UseFileCache);
    EXPECT_FALSE(mine.DestroyForms);
    EXPECT_TRUE(myPreview.AllowEdit);
    EXPECT_EQ(myPreview.Buttons, 1);
    EXPECT_TRUE(myPreview.Maximized);
    EXPECT_TRUE(myPreview.MDIChild);
    EXPECT_TRUE(myPreview.Modal);
    EXPECT_EQ(myPreview.Zoom, 2);
    EXPECT_EQ(myPreview.ZoomMode, report::zmPageWidth);
    EXPECT_TRUE(myPreview.RightToLeft);
    EXPECT_EQ(report.IniFile(), "mine.ini");
    EXPECT_TRUE(report.ShowProgress());
    EXPECT_TRUE(report.StoreInDFM());
    EXPECT_FALSE(report.OldStyleProgress());
    // The preview is a pointer to an object of the application, which no template text can supply.
    // A load that reset it would leave the report without its window.
    EXPECT_EQ(report.Preview(), &preview);
}

// One report takes the four loads in a row, so the counts also show that a load replaces the
// objects of the load before it.
TEST_F(ReportTemplateTest, EveryTemplateHasADataPageFirst)
{
    auto report = report_test::SilentReport();
    LoadTemplate(*report, Template("<TrptKindsView Name=\"K\"/>"));
    // The added data page and K make two: an object directly under the root counts here even when
    // it is a view.
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Pages(0)->ClassName(), "TrptDataPage");
    EXPECT_EQ(report->Pages(0)->Name(), "Data");
    EXPECT_EQ(report->Objects()[1]->Name(), "K");

    // An object named Data gives the page another name.
    LoadTemplate(*report, Template("<TrptKindsView Name=\"Data\"/>"));
    // The name Data is taken by the view, and names have to stay distinct for FindObject, so the
    // page gets a numbered name.
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Pages(0)->ClassName(), "TrptDataPage");
    EXPECT_EQ(report->Pages(0)->Name(), "DataPage1");

    // A template with a data page keeps it where it is.
    LoadTemplate(*report, Template("<TrptKindsView Name=\"K\"/><TrptDataPage Name=\"Mine\"/>"));
    ASSERT_EQ(report->PagesCount(), 2);
    // Mine at index 1 means that K is still at index 0: an existing page is not moved to the front
    // and no second one is added.
    EXPECT_EQ(report->Objects()[1]->Name(), "Mine");

    // Data components that are on no data page move onto the new one, side by side.
    LoadTemplate(*report, Template("<TrptKindsView Name=\"K\"><TrptUserDataSet Name=\"U1\"/></TrptKindsView>"
                                   "<TrptUserDataSet Name=\"U2\" PropData=\"05704C6566740205\"/><TrptUserDataSet Name=\"U3\"/>"));
    EXPECT_EQ(report->Errors().Text(), "");
    report::TrptPage* page = report->Pages(0);
    // U1 is among the three although it was nested in K: the search for data components goes below
    // the top level.
    ASSERT_EQ(page->Objects().size(), 3u);
    // The places run in document order from 60 in steps of 64: 60, 60 + 64 = 124, 124 + 64 = 188.
    // They share the top at 20.
    const std::pair<const char*, double> placed[] = {{"U1", 60}, {"U2", 124}, {"U3", 188}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(page->Objects()[i]->Name(), placed[i].first);
        EXPECT_EQ(page->Objects()[i]->Left(), placed[i].second);
        EXPECT_EQ(page->Objects()[i]->Top(), 20);
    }
}

// The ancestor's pages keep the paper they were stored with, as a size of their own.
TEST_F(ReportTemplateTest, AncestorPagesKeepTheirStoredPaper)
{
    testsupport::ScratchFolder folder;
    {
        TrptReport base(nullptr);
        auto* page = new report::TrptReportPage(&base);
        page->SetParent(&base);
        page->SetName("Page1");
        page->SetOrientation(gui::poLandscape);
        // The two margins differ, 5 and 7, so a load that turned them along with the paper would
        // show up as swapped or moved values.
        page->SetLeftMargin(5);
        page->SetTopMargin(7);
        base.SaveToFile(folder.Path("base.xml"));
    }
    auto report = report_test::SilentReport();
    report->SetParentReport(folder.Path("base.xml"));
    ASSERT_NE(report->ParentReportObject(), nullptr);
    // This is the page inside the separate report object that holds the ancestor. The report has
    // its own page of the same name, which is looked up further down.
    auto* copied = dynamic_cast<report::TrptReportPage*>(report->ParentReportObject()->FindObject("Page1"));
    ASSERT_NE(copied, nullptr);
    // The stored size is the turned one, 297 wide and 210 high, and it is kept as plain numbers
    // under the paper code 256 instead of the standard paper's code.
    EXPECT_EQ(copied->PaperSize(), 256);
    EXPECT_EQ(copied->PaperWidth(), 297);
    EXPECT_EQ(copied->PaperHeight(), 210);
    // The report's own inherited page. It has to show the standard code 9 where the ancestor's
    // copy shows 256, so the change of paper must stay inside the ancestor object.
    auto* own = dynamic_cast<report::TrptReportPage*>(report->FindObject("Page1"));
    ASSERT_NE(own, nullptr);
    // Read back as written: a standard paper, turned, its margins where they were.
    EXPECT_EQ(own->PaperSize(), 9);
    EXPECT_EQ(own->PaperWidth(), 297);
    EXPECT_EQ(own->Orientation(), gui::poLandscape);
    EXPECT_EQ(own->LeftMargin(), 5);
    EXPECT_EQ(own->TopMargin(), 7);
}

// A report with an ancestor template writes the ancestor's objects as "inherited" elements with only
// what changed, and reads back to the same objects.
TEST_F(ReportTemplateTest, InheritedTemplatesHoldOnlyTheChanges)
{
    testsupport::ScratchFolder folder;
    {
        TrptReport base(nullptr);
        report_test::FillGoldenReport(base);
        // A view the derived report will not touch. It is written as an element with nothing but
        // its name, so its Count of 2 can reach a reader only through the ancestor file.
        auto* second = new TrptKindsView(base.FindObject("Data"));
        second->SetName("Kinds2");
        second->Count = 2;
        base.SaveToFile(folder.Path("base.xml"));
    }
    auto report = report_test::SilentReport();
    report->SetParentReport(folder.Path("base.xml"));
    EXPECT_EQ(report->Errors().Text(), "");
    ASSERT_NE(report->ParentReportObject(), nullptr);
    for (const char* name : {"Data", "Kinds1", "Kinds2", "Users"}) {
        ASSERT_NE(report->FindObject(name), nullptr) << name;
        EXPECT_TRUE(report->FindObject(name)->FromAncestor()) << name;
    }
    Kinds(*report, "Kinds1")->Count = 9;
    // A string list is one property. Adding a line makes the saved text repeat the whole list,
    // including the two inherited lines, with the line breaks written as character references.
    Kinds(*report, "Kinds1")->Lines()->Add("third");
    // The new view sits inside an inherited page. It has no counterpart in the ancestor, so it is
    // written under its class name with its own properties.
    auto* added = new TrptKindsView(report->FindObject("Data"));
    added->SetName("Added");
    added->Level = 3;
    const std::string text = SavedTemplate(*report);
    EXPECT_NE(text.find("\r\n  <inherited Name=\"Data\">\r\n"
                        "    <inherited Name=\"Kinds1\" Count=\"9\" Lines.Text=\"first&#13;&#10;second&#13;&#10;third\"/>\r\n"
                        "    <inherited Name=\"Users\"/>\r\n"
                        "    <inherited Name=\"Kinds2\"/>\r\n"
                        "    <TrptKindsView Name=\"Added\" "),
              std::string::npos)
        << text;
    // Searched for on its own because the text above stops after the name, leaving open which
    // properties come between it and Level.
    EXPECT_NE(text.find(" Level=\"3\""), std::string::npos);

    auto read = report_test::SilentReport();
    // The text holds only the differences, so this load reads base.xml again. The scratch folder
    // has to be there still.
    LoadTemplate(*read, text);
    EXPECT_EQ(read->Errors().Text(), "");
    EXPECT_EQ(Kinds(*read, "Kinds1")->Count, 9);
    EXPECT_EQ(Kinds(*read, "Kinds1")->Lines()->Count(), 3);
    // The link was not changed and is not in the text. It must lead to the Users object of this
    // report, not to the one in the ancestor object or in the first report.
    EXPECT_EQ(Kinds(*read, "Kinds1")->Link(), read->FindObject("Users"));
    EXPECT_EQ(Kinds(*read, "Kinds2")->Count, 2);
    EXPECT_EQ(Kinds(*read, "Added")->Level, 3);
    EXPECT_FALSE(read->FindObject("Added")->FromAncestor());
    // Saving what was read gives the same text, so the order of the objects and the knowledge of
    // what is inherited both survive a load.
    EXPECT_EQ(SavedTemplate(*read), text);

    // Without its ancestor the report is its own again.
    read->SetParentReport("");
    // The objects stay in the report and lose only their mark. The next save then has to write
    // them in full, since there is no ancestor to take the rest from.
    EXPECT_FALSE(read->FindObject("Kinds1")->FromAncestor());
    EXPECT_EQ(read->ParentReportObject(), nullptr);
    EXPECT_EQ(SavedTemplate(*read).find("inherited"), std::string::npos);
}

// SaveToFile stores an absolute ancestor name relative to the file's folder; loading the file finds
// the ancestor there.
TEST_F(ReportTemplateTest, AncestorNamesAreStoredRelative)
{
    testsupport::ScratchFolder folder;
    {
        TrptReport base(nullptr);
        report_test::FillGoldenReport(base);
        base.SaveToFile(folder.Path("base.xml"));
    }
    auto report = report_test::SilentReport();
    report->SetParentReport(folder.Path("base.xml"));
    report->SaveToFile(folder.Path("child.xml"));
    // The relative name exists only in the file. The report keeps the absolute one, which lets the
    // same report be saved next into another folder with a name that fits there.
    EXPECT_EQ(report->ParentReport(), folder.Path("base.xml"));
    EXPECT_NE(folder.ReadFile("child.xml").find(" ParentReport=\"base.xml\""), std::string::npos);
    ASSERT_TRUE(rtl::ForceDirectories(folder.Path("sub")));
    report->SaveToFile(folder.Path("sub/child.xml"));
    // From the folder sub the ancestor is one level up, so base.xml becomes ../base.xml, written
    // with a forward slash.
    EXPECT_NE(folder.ReadFile("sub/child.xml").find(" ParentReport=\"../base.xml\""), std::string::npos);

    for (const char* file : {"child.xml", "sub/child.xml"}) {
        auto read = report_test::SilentReport();
        // The stored name has to be resolved against the folder of the file being loaded. Resolved
        // against the current directory, base.xml would not be found and Errors would hold a line.
        EXPECT_TRUE(read->LoadFromFile(folder.Path(file)));
        EXPECT_EQ(read->Errors().Text(), "") << file;
        ASSERT_NE(read->FindObject("Kinds1"), nullptr) << file;
        EXPECT_TRUE(read->FindObject("Kinds1")->FromAncestor());
    }
}

// OnLoadTemplate loads the ancestor in the report's place.
TEST_F(ReportTemplateTest, ApplicationsLoadAncestors)
{
    struct Loader {
        std::string asked;
        // Runs inside the outer load and starts another one on the report it is handed. Its text
        // names no ancestor, so the chain ends here and the handler is not called again.
        void Load(TrptReport* report, const std::string& name)
        {
            asked = name;
            LoadTemplate(*report, "<?xml version=\"1.0\"?><TrptReport><TrptKindsView Name=\"FromApp\"/></TrptReport>");
        }
    } loader;
    auto report = report_test::SilentReport();
    // Must be set before the load, which is when the ancestor is asked for. The loader is held by
    // address and has to outlive the loads that use it.
    report->OnLoadTemplate = rtl::MethodOf<&Loader::Load>(&loader);
    LoadTemplate(*report, "<?xml version=\"1.0\"?><TrptReport ParentReport=\"virtual\"><TrptKindsView Name=\"Own\"/></TrptReport>");
    EXPECT_EQ(loader.asked, "virtual");
    ASSERT_NE(report->FindObject("FromApp"), nullptr);
    EXPECT_TRUE(report->FindObject("FromApp")->FromAncestor());
    // The nested load had no ancestor name, yet it must not wipe out the one of the outer
    // template.
    EXPECT_EQ(report->ParentReport(), "virtual");
    ASSERT_NE(report->FindObject("Own"), nullptr);
    EXPECT_FALSE(report->FindObject("Own")->FromAncestor());
}

// An ancestor chain that comes back to a file being loaded ends there with its line.
TEST_F(ReportTemplateTest, CircularAncestorsEnd)
{
    testsupport::ScratchFolder folder;
    // Writes a template with a single view whose name tells which file it came from. The ancestor
    // name is relative and so refers to the same folder.
    auto file = [&](const char* name, const char* parent, const char* object) {
        folder.WriteFile(name, std::string("<?xml version=\"1.0\"?><TrptReport ParentReport=\"") + parent + "\"><TrptKindsView Name=\""
                                   + object + "\"/></TrptReport>");
    };
    file("a.xml", "b.xml", "FromA");
    file("b.xml", "a.xml", "FromB");
    file("self.xml", "self.xml", "FromSelf");
    auto report = report_test::SilentReport();
    // Loading a.xml asks for b.xml, which asks for a.xml again. That file is still being loaded,
    // so the second request is refused and b.xml reads on without an ancestor.
    EXPECT_TRUE(report->LoadFromFile(folder.Path("a.xml")));
    // The line gives the full path, although b.xml names the file simply as a.xml.
    EXPECT_EQ(report->Errors().Text(), "Circular ancestor template: " + folder.Path("a.xml") + "\r\n");
    ASSERT_NE(report->FindObject("FromA"), nullptr);
    ASSERT_NE(report->FindObject("FromB"), nullptr);
    // The marks show the levels: FromB came in as the ancestor's object, FromA is the loaded
    // file's own.
    EXPECT_TRUE(report->FindObject("FromB")->FromAncestor());
    EXPECT_FALSE(report->FindObject("FromA")->FromAncestor());

    EXPECT_TRUE(report->LoadFromFile(folder.Path("self.xml")));
    // The same report is used again, so exactly one line here also means that the load dropped the
    // error of the load before.
    EXPECT_EQ(report->Errors().Text(), "Circular ancestor template: " + folder.Path("self.xml") + "\r\n");
    EXPECT_NE(report->FindObject("FromSelf"), nullptr);
    EXPECT_EQ(report->FindObject("FromA"), nullptr);
}

// An ancestor that cannot be read is named in Errors, and the template reads on as without one.
TEST_F(ReportTemplateTest, AnAncestorThatCannotBeReadIsNamed)
{
    testsupport::ScratchFolder folder;
    // A folder with the name of a template: the path exists but cannot be read as a file. It has
    // to be reported like a missing one.
    std::filesystem::create_directory(folder.Path("folder.xml"));
    struct Case {
        std::string parent;
        std::string error;
    };
    // The name appears in the line as the template wrote it, so a relative name stays relative and
    // an absolute one stays whole.
    const Case cases[] = {
        {"missing.xml", "Ancestor template not found: missing.xml"},
        {"folder.xml", "Ancestor template not found: folder.xml"},
        {folder.Path("gone.xml"), "Ancestor template not found: " + folder.Path("gone.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        folder.WriteFile("child.xml", std::string("<?xml version=\"1.0\"?><TrptReport ParentReport=\"") + c.parent
                                          + "\"><TrptKindsView Name=\"Own\"/></TrptReport>");
        auto report = report_test::SilentReport();
        EXPECT_TRUE(report->LoadFromFile(folder.Path("child.xml")));
        EXPECT_EQ(report->Errors().Text(), c.error + "\r\n");
        ASSERT_NE(report->FindObject("Own"), nullptr);
        // The name is kept although nothing was found under it, so the report still knows which
        // ancestor it asks for.
        EXPECT_EQ(report->ParentReport(), c.parent);
    }
}

// A template nested past the reader's limit is refused whole: none of its objects are made.
TEST_F(ReportTemplateTest, ATemplateNestedTooDeepMakesNoObjects)
{
    std::string text = "<?xml version=\"1.0\"?><TrptReport>";
    // The root counts as a level. With a limit of 3, depth would be 4 and the loop would open K1
    // to K3, which together with the root makes four levels, one too many.
    const int depth = report::TrptXMLReader::kMaxDepth + 1;
    for (int i = 1; i < depth; ++i)
        text += "<TrptKindsView Name=\"K" + std::to_string(i) + "\">";
    // Closes as many views as were opened, so the text is well formed and its depth is the one
    // reason to refuse it.
    for (int i = 1; i < depth; ++i)
        text += "</TrptKindsView>";
    text += "</TrptReport>";
    auto report = report_test::SilentReport();
    LoadTemplate(*report, text);
    EXPECT_NE(report->Errors().IndexOf("Invalid file format"), -1) << report->Errors().Text();
    // K1 is the outermost view and lies well within the limit. Its absence shows that objects are
    // not made while the text is still being read.
    EXPECT_EQ(report->FindObject("K1"), nullptr);
    EXPECT_EQ(report->FindObject("K999"), nullptr);
}

// Each data set the report names that does not exist is a line, and neither script nor engine runs.
TEST_F(ReportTemplateTest, MissingDataSetsStopTheRun)
{
    report_test::Fakes fakes;
    auto report = report_test::SilentReport();
    // This data set belongs to no report, so the list can find it only by its name.
    report::TrptUserDataSet present(nullptr);
    present.SetName("Present");
    for (const char* name : {"Ghost1", "Present", "Ghost2"})
        report->DataSets()->Add()->SetDataSetName(name);
    // The existing set stands between the two missing ones. The check has to go past it and past
    // the first failure to report Ghost2 too.
    EXPECT_EQ(report->DataSets()->Items(1)->DataSet(), &present);
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(report->Errors().Text(), "Dataset \"Ghost1\" does not exist\r\nDataset \"Ghost2\" does not exist\r\n");
    // The old pages are cleared before the names are checked, so a stopped run leaves no pages of
    // an earlier one behind. A call to the engine would have added an entry.
    EXPECT_EQ(fakes.log.calls, std::vector<std::string>{"Pages.Clear"});
}

// With DestroyForms a run leaves the report as it was, whatever the engine and OnBeforePrint changed;
// without it the changes stay.
TEST_F(ReportTemplateTest, RunsLeaveTheReportAsItWas)
{
    for (bool destroyForms : {true, false}) {
        SCOPED_TRACE(destroyForms ? "DestroyForms" : "kept");
        report_test::Fakes fakes;
        auto report = report_test::SilentReport();
        report_test::FillGoldenReport(*report);
        report->EngineOptions()->DestroyForms = destroyForms;
        report->ReportOptions()->Password = "pw";
        struct Application {
            void BeforePrint(report::TrptReportComponent* object)
            {
                if (auto* kinds = dynamic_cast<TrptKindsView*>(object))
                    kinds->Caption = "filled";
            }
        } application;
        report->OnBeforePrint = rtl::MethodOf<&Application::BeforePrint>(&application);
        // Stands in for the engine and changes the report in four ways: a property, a caption
        // through the event, an added view and a line in Errors. The last has to stay in both
        // passes.
        fakes.engine->run = [&](report_test::FakeEngine&) {
            auto* kinds = Kinds(*report, "Kinds1");
            kinds->Count = 99;
            report->FireBeforePrint(kinds);
            new TrptKindsView(report->FindObject("Data"));
            report->Errors().Add("engine trouble");
            return true;
        };
        const std::string before = SavedTemplate(*report);
        // The engine returned true, but a run that leaves a line in Errors counts as failed.
        EXPECT_FALSE(report->PrepareReport());
        // The reload that puts the objects back must not clear Errors, or the caller would lose
        // the reason for the failure.
        EXPECT_EQ(report->Errors().Text(), "engine trouble\r\n");
        EXPECT_EQ(report->ReportOptions()->Password, "pw");
        // The comparison works in both directions: the texts must be equal with DestroyForms and
        // must differ without it.
        EXPECT_EQ(SavedTemplate(*report) == before, destroyForms);
        EXPECT_EQ(Kinds(*report, "Kinds1")->Count, destroyForms ? 7 : 99);
        EXPECT_EQ(Kinds(*report, "Kinds1")->Caption, destroyForms ? "Savings & \"Co\"" : "filled");
    }
}

// The run's reload gives every picture view the picture it had before the run, whatever the run did to
// it; a view that does not store its picture comes back without one, as its text carries none. The
// views store their pictures again: the template after the run is the one before.
TEST_F(ReportTemplateTest, RunsGivePicturesBackAsTheyWere)
{
    // The pictures differ in size and colour, so their bytes differ and a view that gets another
    // view's picture is noticed.
    const std::string red = report_test::BitmapFile(30, 20, gui::clRed);
    const std::string blue = report_test::BitmapFile(10, 10, gui::clBlue);
    const std::string green = report_test::BitmapFile(5, 5, gui::clGreen);
    struct Case {
        const char* name;
        const std::string* before;  // null: no picture
        bool stored;
        const std::string* run;     // what the run loads; null: the run clears the picture
        const std::string* after;
    };
    // Without and NotStored both end with no picture, for different reasons: the first had none
    // before the run, while the second had the blue one, which its text does not carry.
    const Case cases[] = {
        {"Replaced", &red, true, &green, &red},
        {"Cleared", &blue, true, nullptr, &blue},
        {"Untouched", &red, true, &red, &red},
        {"Without", nullptr, true, &green, nullptr},
        {"NotStored", &blue, false, &green, nullptr},
    };
    // A null file becomes an empty stream, and loading that leaves the view without a picture. The
    // run uses this to clear one.
    const auto load = [](report::TrptPictureView& view, const std::string* file) {
        rtl::TStringStream stream(file ? *file : std::string());
        view.LoadPictureFromStream(stream, true);
    };
    report_test::Fakes fakes;
    auto report = report_test::SilentReport();
    // A first run settles what a read template adds (its data page).
    ASSERT_TRUE(report->PrepareReport());
    // Made after the first run, because a run reloads the report and would replace the page and
    // the views that are filled here.
    auto* page = new report::TrptReportPage(nullptr);
    page->SetParent(report.get());
    page->SetName("Page1");
    for (const Case& c : cases) {
        auto* view = new report::TrptPictureView(nullptr);
        view->SetParent(page);
        view->SetName(c.name);
        view->SetStorage(c.stored, false);
        load(*view, c.before);
    }
    fakes.engine->run = [&](report_test::FakeEngine&) {
        for (const Case& c : cases)
            load(dynamic_cast<report::TrptPictureView&>(*report->FindObject(c.name)), c.run);
        return true;
    };
    const std::string before = SavedTemplate(*report);
    EXPECT_TRUE(report->PrepareReport());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Looked up again by name, since the reload may have made new objects and the pointers
        // from the setup may no longer be valid.
        auto* view = dynamic_cast<report::TrptPictureView*>(report->FindObject(c.name));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(report_test::SavedPicture(*view), c.after ? *c.after : std::string());
    }
    // This holds for NotStored too, although it lost its picture: its text carried none before the
    // run either.
    EXPECT_EQ(SavedTemplate(*report), before);
}

}  // namespace
