/*
 * Checks report templates saved as XML against a golden file: exact bytes on writing, the same
 * objects on reading, and defined results for cut, missing or half-saved files. FillGoldenReport
 * builds in code the report that the file describes, so the tests can go from objects to bytes and
 * back. Contents lists a report's objects and values as text, which catches a value lost in
 * reading even where the bytes are not compared. Loads go mostly into a report from SilentReport,
 * whose problems are then read from Errors(). The template classes must be registered before a
 * load, which the fixture does.
 */
#include "report/model/rptReport.h"

#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptPage.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TemplateSupport.h"
#include "tests/support/DecimalSeparator.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using report::TrptReport;
using report_test::LoadTemplate;
using report_test::SavedTemplate;
using report_test::TrptKindsView;

std::string Golden()
{
    // The fixture path is a macro that must expand to a string literal, because it is joined to
    // the file name at compile time.
    return testsupport::ReadBytes(RIVUVE_FIXTURES "/report/golden-template.xml");
}

class TemplateTest : public report_test::ReportTest {
protected:
    // Runs before each test, since GoogleTest creates the fixture anew every time. A template
    // names its objects by class, so loading depends on this.
    TemplateTest() { report_test::RegisterTemplateClasses(); }
};

// The objects and values a template holds, as one text to compare.
std::string Contents(TrptReport& report)
{
    std::string text;
    // AllObjects gives a flat list, so the parent's name is printed with each object to make a
    // wrongly nested one visible. An object without a parent prints an empty name.
    for (report::TrptComponent* object : report.AllObjects()) {
        text += object->ClassName() + " " + object->Name() + " parent " + (object->Parent() ? object->Parent()->Name() : "")
              + " (" + rtl::FloatToStr(object->Left()) + "," + rtl::FloatToStr(object->Top()) + ","
              + rtl::FloatToStr(object->Width()) + "," + rtl::FloatToStr(object->Height()) + ") font "
              + object->Font()->Name() + " " + std::to_string(object->Font()->Size())
              + (object->ParentFont() ? " parent" : "") + "\n";
        // Object-specific values are added only for the two types cast to here. A property added
        // to one of them has to be added here as well, or a loss in reading goes unnoticed by the
        // comparisons.
        if (auto* kinds = dynamic_cast<TrptKindsView*>(object)) {
            text += std::to_string(kinds->Count) + " " + std::to_string(kinds->Level) + " " + kinds->Letter + " "
                  + std::to_string(kinds->WideLetter) + " " + std::to_string(kinds->Shade) + " "
                  + std::to_string(kinds->Active) + " " + std::to_string(kinds->Sides) + " "
                  + rtl::FloatToStr(kinds->Ratio) + " " + rtl::FloatToStr(kinds->Scale) + " "
                  + rtl::CurrToStr(kinds->Price) + " " + rtl::FloatToStr(kinds->Stamp) + " "
                  + std::to_string(kinds->Big) + " [" + kinds->Caption + "] " + rtl::WideToAnsi(kinds->WideCaption)
                  + " " + rtl::VarToStr(kinds->Extra) + " " + std::to_string(kinds->Fill) + " frame "
                  + std::to_string(kinds->Frame()->Color()) + " " + std::to_string(kinds->Frame()->Style()) + " "
                  + rtl::FloatToStr(kinds->Frame()->Width()) + " " + std::to_string(kinds->Frame()->Typ) + " "
                  + rtl::FloatToStr(kinds->Frame()->LeftLine()->Width) + " "
                  + rtl::FloatToStr(kinds->Frame()->TopLine()->Width) + " lines [" + kinds->Lines()->Text()
                  + "] link " + (kinds->Link() ? kinds->Link()->Name() : "none") + "\n";
        }
        if (auto* dataSet = dynamic_cast<report::TrptUserDataSet*>(object))
            text += "user name " + dataSet->UserName() + " fields [" + dataSet->Fields()->Text() + "]\n";
    }
    return text;
}

TEST_F(TemplateTest, GoldenTemplateIsWrittenByteForByte)
{
    TrptReport report(nullptr);
    report_test::FillGoldenReport(report);
    // Any change to attribute order, number format or line ends fails here, even when the template
    // would still load the same.
    EXPECT_EQ(SavedTemplate(report), Golden());
}

TEST_F(TemplateTest, GoldenTemplateReadsBackToTheSameBytesAndObjects)
{
    TrptReport original(nullptr);
    report_test::FillGoldenReport(original);
    auto report = report_test::SilentReport();
    LoadTemplate(*report, Golden());
    // Checked before the contents, because a load can report problems and still leave a usable
    // report behind.
    EXPECT_EQ(report->Errors().Text(), "");
    EXPECT_EQ(Contents(*report), Contents(original));
    // The mode is switched only after loading, so that problems during the load land in Errors()
    // and not in message boxes. It has to be set before saving because the report's engine options
    // are part of what the template stores.
    report->EngineOptions()->NewSilentMode = report::simMessageBoxes;
    EXPECT_EQ(SavedTemplate(*report), Golden());
    // Written twice without a change, the same text.
    EXPECT_EQ(SavedTemplate(*report), Golden());
}

TEST_F(TemplateTest, WrittenTemplatesAreWellFormedXml)
{
    testsupport::ScratchFolder folder;
    TrptReport report(nullptr);
    report_test::FillGoldenReport(report);
    // Both ways of saving are checked, as writing defaults adds attributes that the golden file
    // does not contain.
    for (bool defaults : {false, true}) {
        const std::string file = folder.Path(defaults ? "defaults.xml" : "plain.xml");
        testsupport::WriteBytes(file, SavedTemplate(report, defaults));
        // Needs xmllint on the machine. With --noout it only parses the file, and exit code 0
        // means the XML is well formed.
        const testsupport::ToolResult result = testsupport::RunTool({"xmllint", "--noout", file});
        EXPECT_EQ(result.exitCode, 0) << file;
    }
}

// With default values every stored property is written, also those equal to their defaults; what is not
// stored stays out.
TEST_F(TemplateTest, DefaultValuesAddEveryStoredProperty)
{
    TrptReport report(nullptr);
    report_test::FillGoldenReport(report);
    const std::string plain = SavedTemplate(report);
    const std::string full = SavedTemplate(report, true);
    for (const char* attribute : {" DotMatrixReport=\"False\"", " EngineOptions.MaxMemSize=\"10\"",
                                  " PreviewOptions.Buttons=\"4095\"", " ShowProgress=\"True\"", " Tag=\"0\"",
                                  " Visible=\"True\"", " Description=\"\"", " RangeEnd=\"reLast\"",
                                  " Enabled=\"True\"", " Font.Pitch=\"fpDefault\"", " ParentReport=\"\""}) {
        // Each search text starts with a space so that it matches a whole attribute name and not
        // the end of a longer one, such as a dotted name ending in Visible.
        EXPECT_EQ(plain.find(attribute), std::string::npos) << attribute;
        EXPECT_NE(full.find(attribute), std::string::npos) << attribute;
    }
    // Not stored: the size of a font, the shadow width at its default, a frame line equal to its frame,
    // the font of an object that follows its parent's.
    for (const char* attribute : {"Font.Size=", "Frame.ShadowWidth=", "Frame.TopLine.", "<TrptDataPage Name=\"Data\" Tag=\"0\" Font."})
        EXPECT_EQ(full.find(attribute), std::string::npos) << attribute;
    auto report2 = report_test::SilentReport();
    LoadTemplate(*report2, full);
    EXPECT_EQ(report2->Errors().Text(), "");
    // Writing defaults out must not change meaning: an object that follows its parent's font, for
    // example, still has to do so after reading.
    EXPECT_EQ(Contents(*report2), Contents(report));
}

// A template written where the decimal separator is a comma reads back where it is a full stop.
TEST_F(TemplateTest, FloatsReadWithEitherSeparator)
{
    TrptReport original(nullptr);
    report_test::FillGoldenReport(original);
    std::string text;
    {
        // The comma holds only inside this block, so the save runs under it and the load does not.
        testsupport::DecimalSeparator comma(',');
        text = SavedTemplate(original);
    }
    EXPECT_NE(text.find(" Top=\"20,5\" Width=\"300\" Height=\"18,9\""), std::string::npos);
    EXPECT_NE(text.find(" Frame.LeftLine.Width=\"1,5\""), std::string::npos);
    // The full stop is set explicitly so that the result does not depend on the machine's locale,
    // and it stays in force for both Contents calls below.
    testsupport::DecimalSeparator stop('.');
    auto report = report_test::SilentReport();
    LoadTemplate(*report, text);
    EXPECT_EQ(report->Errors().Text(), "");
    EXPECT_EQ(Contents(*report), Contents(original));
}

// Every cut of the golden template loads without harm: "Invalid file format" (unless the cut comes after
// the root's end tag), the objects whose tags were read whole, and a data page.
TEST_F(TemplateTest, EveryCutOfTheGoldenTemplateLoads)
{
    const std::string golden = Golden();
    // The position just past the end tag. Cuts from here on lose only what follows the root, so
    // they count as complete.
    const std::size_t rootEnd = golden.find("</TrptReport>") + std::string("</TrptReport>").size();
    // Each object and the position where its start tag is complete.
    const std::pair<const char*, std::size_t> objects[] = {
        {"Kinds1", golden.find('>', golden.find("<TrptKindsView")) + 1},
        {"Users", golden.find('>', golden.find("<TrptUserDataSet")) + 1},
    };
    // These positions take the first '>' after the tag name, so they are right only while no
    // attribute value in those start tags contains a raw '>'.
    const std::size_t rootTag = golden.find('>', golden.find("<TrptReport")) + 1;
    // Starts with an empty text and ends one byte short of the whole file. A new report is made
    // for every cut, so nothing carries over from the one before.
    for (std::size_t cut = 0; cut < golden.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        auto report = report_test::SilentReport();
        LoadTemplate(*report, golden.substr(0, cut));
        const bool invalid = report->Errors().IndexOf("Invalid file format") >= 0;
        // A cut keeps the bytes before its position. If the end tag's '>' is byte 99, rootEnd is
        // 100, and cut 100 is the first that includes it and loads without the error.
        EXPECT_EQ(invalid, cut < rootEnd);
        // Stops the test if there is no page, because the next line asks for page 0. Even the
        // empty text has to give a data page.
        ASSERT_GE(report->PagesCount(), 1);
        EXPECT_NE(dynamic_cast<report::TrptDataPage*>(report->Pages(0)), nullptr);
        for (const auto& [name, complete] : objects)
            EXPECT_EQ(report->FindObject(name) != nullptr, cut >= complete) << name;
        // Holds for every cut, including those that end before the root tag, so the value cannot
        // depend on the template having been read.
        EXPECT_EQ(report->ScriptLanguage(), "ZododuVudizu");
        // The root's attributes take effect once its start tag is complete. 45000.25 has an exact
        // binary value, so comparing with == is reliable here.
        EXPECT_EQ(report->ReportOptions()->CreateDate == 45000.25, cut >= rootTag);
    }
}

TEST_F(TemplateTest, MissingFileLeavesTheReportCleared)
{
    testsupport::ScratchFolder folder;
    auto report = report_test::SilentReport();
    report_test::FillGoldenReport(*report);
    report->FileName = "old";
    // The report is filled first so that the clearing can be seen: a missing file returns false,
    // but the old pages and file name are gone all the same.
    EXPECT_FALSE(report->LoadFromFile(folder.Path("missing.xml")));
    EXPECT_EQ(report->PagesCount(), 0);
    EXPECT_EQ(report->FileName, "");
    // With the second argument true, the same missing file raises the open error instead of
    // returning false.
    EXPECT_THROW(report->LoadFromFile(folder.Path("missing.xml"), true), rtl::EFOpenError);

    testsupport::WriteBytes(folder.Path("golden.xml"), Golden());
    // The same report loads normally after both failures, and its file name becomes the path it
    // was given.
    EXPECT_TRUE(report->LoadFromFile(folder.Path("golden.xml")));
    EXPECT_EQ(report->FileName, folder.Path("golden.xml"));
    EXPECT_NE(report->FindObject("Kinds1"), nullptr);
}

// A save stopped just before the new file replaces the old one leaves the old template whole.
TEST_F(TemplateTest, FailedSaveKeepsTheOldFile)
{
    testsupport::ScratchFolder folder;
    const std::string file = folder.Path("report.xml");
    testsupport::WriteBytes(file, Golden());
    TrptReport changed(nullptr);
    report_test::FillGoldenReport(changed);
    // Renaming one object makes the new template differ from the old file, so a partial or
    // finished replacement would show in the byte comparison.
    changed.FindObject("Kinds1")->SetName("Renamed");
    rtl::AtomicWriteOptions options;
    options.beforeReplace = [] { throw rtl::EWriteError("stopped"); };
    EXPECT_THROW(changed.SaveToFile(file, options), rtl::EWriteError);
    EXPECT_EQ(testsupport::ReadBytes(file), Golden());
    auto report = report_test::SilentReport();
    EXPECT_TRUE(report->LoadFromFile(file));
    EXPECT_EQ(report->Errors().Text(), "");
    EXPECT_NE(report->FindObject("Kinds1"), nullptr);

    // A file that cannot be made is the file-creation error, and nothing is left behind.
    EXPECT_THROW(changed.SaveToFile(folder.Path("no/such/folder.xml")), rtl::EFCreateError);
    // The same report saves normally once the hook is gone, so a failed save leaves the report
    // itself usable.
    changed.SaveToFile(file);
    EXPECT_NE(testsupport::ReadBytes(file).find("Name=\"Renamed\""), std::string::npos);
}

}  // namespace
