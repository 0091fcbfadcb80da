// The report's data sets, variables and styles in its window's stored data and in its templates.
#include "report/model/rptReport.h"

#include "platform/classes/TextForm.h"
#include "platform/gui/graphics/Font.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptStyles.h"
#include "report/model/rptUtils.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptFrame.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TemplateSupport.h"
#include "tests/report/TreeSupport.h"

#include <gtest/gtest.h>

namespace {

using report::TrptReport;
using report_test::TSampleForm;

class StoredCollectionsTest : public report_test::ReportTest {
protected:
    // The classes have to be known by name before stored data or a template that holds them is
    // read, and each test gets a new fixture.
    StoredCollectionsTest() { report_test::RegisterTemplateClasses(); }
};

// A window with a data set of its own and a report that uses it and one on its data page, with
// variables of three kinds and two styles.
void FillDataAndStyles(TSampleForm& form)
{
    // The window's name shows up in the comparison text as the owner in Form1.Users.
    form.SetName("Form1");
    auto* users = new report::TrptUserDataSet(&form);
    users->SetName("Users");
    auto* report = new TrptReport(&form);
    report->SetName("Report1");
    auto* page = new report::TrptDataPage(report);
    page->SetName("Data");
    auto* inner = new report::TrptUserDataSet(page);
    inner->SetName("Inner");
    // This user name is what the collection shows for the data set, so its item reads Readings
    // while the object is still called Inner. Users has none and appears under its own name.
    inner->SetUserName("Readings");
    inner->SetBounds(124, 20, 28, 28);
    // The order counts: the tests expect Users as item 0 and Inner as item 1.
    report->DataSets()->Add()->SetDataSet(users);
    report->DataSets()->Add()->SetDataSet(inner);
    report->SetDataSet(users);
    report->Variables()->SetVariables("Title", rtl::Variant("Caf\xE9 energy"));
    report->Variables()->SetVariables("Rate", rtl::Variant(0.125));
    report->Variables()->SetVariables("Nothing", rtl::Variant::Null());
    report::TrptStyleItem* heading = report->Styles()->Add();
    heading->SetName("Heading");
    // The values of this style are unlike the defaults, which the bare Body style below shows, so
    // a property lost in storage cannot go unnoticed.
    heading->Color = gui::clRed;
    heading->Font()->SetName("Tahoma");
    heading->Font()->SetSize(14);
    heading->Font()->SetStyle(1);
    heading->Frame()->Typ = 15;
    heading->Frame()->SetWidth(2);
    heading->Frame()->BottomLine()->Color = gui::clBlue;
    report->Styles()->Add()->SetName("Body");
}

// The collections of a report as one text to compare.
std::string Collections(TrptReport& report)
{
    // One string for everything lets a test compare two reports at once, and a failure shows which
    // entry differs.
    std::string text;
    for (int i = 0; i < report.DataSets()->Count(); ++i) {
        report::TrptDataSetItem* item = report.DataSets()->Items(i);
        // The owner's name tells a data set of the window from one of the report. An item whose
        // reference was not resolved reads none instead of being followed through a null pointer.
        text += "data set " + item->DataSetName() + " "
              + (item->DataSet() ? item->DataSet()->Owner()->Name() + "." + item->DataSet()->Name() : "none") + "\n";
    }
    text += "report data set " + report.DataSetName() + "\n";
    for (int i = 0; i < report.Variables()->Count(); ++i) {
        report::TrptVariable* variable = report.Variables()->Items(i);
        // The type is part of the text because 0.125 as a number and as a string would otherwise
        // look the same.
        text += "variable " + variable->Name + " type " + std::to_string(variable->Value.Type()) + " "
              + rtl::VarToStr(variable->Value) + "\n";
    }
    for (int i = 0; i < report.Styles()->Count(); ++i) {
        report::TrptStyleItem* style = report.Styles()->Items(i);
        text += "style " + style->Name() + " " + std::to_string(style->Color) + " " + style->Font()->Name() + " "
              + std::to_string(style->Font()->Size()) + " " + std::to_string(style->Font()->Style()) + " "
              + std::to_string(style->Frame()->Typ) + " " + rtl::FloatToStr(style->Frame()->Width()) + " "
              + std::to_string(style->Frame()->BottomLine()->Color) + " "
              + std::to_string(style->Frame()->TopLine()->Color) + "\n";
    }
    return text;
}

TEST_F(StoredCollectionsTest, CollectionsReadBackFromWindowData)
{
    TSampleForm form(nullptr);
    FillDataAndStyles(form);
    auto* original = dynamic_cast<TrptReport*>(form.FindComponent("Report1"));
    const std::string expected = Collections(*original);
    // The text is spelled out once, since comparing only before and after would also pass if
    // Collections missed a value on both sides. Title has type 256, a string, Rate 5, a double,
    // and Nothing 1, a null.
    EXPECT_EQ(expected, "data set Users Form1.Users\ndata set Readings Report1.Inner\nreport data set Users\n"
                        "variable Title type 256 Caf\xE9 energy\nvariable Rate type 5 0.125\nvariable Nothing type 1 \n"
                        "style Heading 255 Tahoma 14 1 15 2 16711680 0\nstyle Body 536870911 Arial 10 0 0 1 0 0\n");
    const std::string binary = report_test::StoreBinary(form);
    const std::string text = classes::ObjectBinaryToText(binary);
    EXPECT_NE(text.find("Datasets = <"), std::string::npos) << text;
    EXPECT_NE(text.find("Style = <"), std::string::npos) << text;
    // The data is read once as it was stored and once after a trip through the text form, so both
    // forms have to carry every value.
    for (const std::string& stored : {binary, classes::ObjectTextToBinary(text)}) {
        std::unique_ptr<TSampleForm> read = report_test::LoadSampleForm(stored);
        auto* report = dynamic_cast<TrptReport*>(read->FindComponent("Report1"));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(Collections(*report), expected);
        // The references have to lead to the objects of the window just read, not to those of the
        // window it was stored from.
        EXPECT_EQ(report->DataSets()->Items(0)->DataSet(), read->FindComponent("Users"));
        EXPECT_EQ(report->DataSets()->Items(1)->DataSet(), report->FindObject("Inner"));
        EXPECT_EQ(report->FindObject("Inner")->Left(), 124);
        // Storing the window again has to give the same bytes, which also covers what Collections
        // does not list.
        EXPECT_EQ(report_test::StoreBinary(*read), binary);
    }

    // Without StoreInDFM the window's data holds none of them.
    original->SetStoreInDFM(false);
    // The same window is stored again with only the switch changed, so the switch alone accounts
    // for the missing collections.
    const std::string without = classes::ObjectBinaryToText(report_test::StoreBinary(form));
    for (const char* name : {"Datasets", "Variables", "Style"})
        EXPECT_EQ(without.find(name), std::string::npos) << without;
}

// Older stored data escaped the bytes of 128 and above as byte 1 and the byte less 128; reading
// decodes every string and string Variant of the items.
TEST_F(StoredCollectionsTest, OldEscapesAreDecoded)
{
    TSampleForm form(nullptr);
    form.SetName("Form1");
    auto* report = new TrptReport(&form);
    report->SetName("Report1");
    // The literal is split because \x01A would be read as a single escape. The letter A is 41 in
    // hex, and with 128 added it becomes C1, the byte expected below.
    report->Variables()->SetVariables("T\x01" "A", rtl::Variant("x\x01" "B"));
    // The wide string carries the same escape, since string values of both widths have to be
    // decoded.
    report->Variables()->SetVariables("W", rtl::Variant(std::u16string(u"\x01" u"C")));
    report->Styles()->Add()->SetName("S\x01" "D");
    // The escapes have to reach the stored data as they stand, so that it is the reading that
    // decodes them.
    std::unique_ptr<TSampleForm> read = report_test::LoadSampleForm(report_test::StoreBinary(form));
    auto* readReport = dynamic_cast<TrptReport*>(read->FindComponent("Report1"));
    ASSERT_NE(readReport, nullptr);
    EXPECT_EQ(readReport->Variables()->Items(0)->Name, "T\xC1");
    EXPECT_EQ(readReport->Variables()->Items(0)->Value.ToString(), "x\xC2");
    // In a wide string the result is the character U+00C3, which is 43 in hex, the letter C, plus
    // 128.
    EXPECT_EQ(readReport->Variables()->Items(1)->Value.ToWideString(), u"\u00C3");
    EXPECT_EQ(readReport->Styles()->Items(0)->Name(), "S\xC4");
}

// In a template the collections are lists of attribute texts inside the report's PropData: per item a
// list holding one long string (marker 0C, the length in four bytes, the text). Variables come back as
// text; references resolve with the template's.
TEST_F(StoredCollectionsTest, TemplatesHoldTheListForm)
{
    TSampleForm form(nullptr);
    FillDataAndStyles(form);
    auto* original = dynamic_cast<TrptReport*>(form.FindComponent("Report1"));
    // The text is kept as a string because it serves twice: its bytes are examined first, and then
    // it is loaded into another report.
    const std::string text = report_test::SavedTemplate(*original);
    report::TrptXMLDocument document;
    rtl::TStringStream stream(text);
    document.LoadFromStream(stream);
    rtl::TMemoryStream definitions;
    // PropData is written in hex digits, so it has to be turned back into bytes before the lists
    // can be searched for.
    report::rptHexToStream(document.Root().Prop("PropData"), definitions);
    const std::string bytes(definitions.Memory(), std::size_t(definitions.Size()));
    // Builds the bytes expected for one item. The length goes low byte first: the 39 characters of
    // the Inner entry below give 27 00 00 00. The zero at the end closes the item's list.
    auto entry = [](const std::string& attributes) {
        const std::uint32_t n = std::uint32_t(attributes.size());
        // The size 2 is given so that the string does not depend on a terminating zero, as with
        // the other byte strings here.
        return std::string("\x01\x0C", 2) + char(n & 0xFF) + char(n >> 8 & 0xFF) + char(n >> 16) + char(n >> 24)
             + attributes + std::string(1, '\0');
    };
    // The 11 bytes are the name's length, its nine letters and the marker that opens the list. The
    // single zero at the end closes the list after its three items.
    const std::string variables = std::string("\x09Variables\x01", 11) + entry(" Name=\"Title\" Value=\"Caf\xE9 energy\"")
                                + entry(" Name=\"Rate\" Value=\"0.125\"") + entry(" Name=\"Nothing\" Value=\"\"")
                                + std::string(1, '\0');
    EXPECT_NE(bytes.find(variables), std::string::npos);
    EXPECT_NE(bytes.find(entry(" DataSet=\"Inner\" DataSetName=\"Readings\"")), std::string::npos);
    // The data sets come first in the data. The length byte stands apart from the name because D
    // and a are hex digits and would be taken into the escape.
    EXPECT_EQ(bytes.substr(0, 9), "\x08" "Datasets");

    // Read on another window with a data set of that name.
    TSampleForm other(nullptr);
    auto* users = new report::TrptUserDataSet(&other);
    // The name is what ties the template to this window: the report finds Users by it, though the
    // object is not the one the template was saved with.
    users->SetName("Users");
    auto* report = new TrptReport(&other);
    // Silent mode has to be set before the load, so that problems are collected in Errors() for
    // the check below.
    report->EngineOptions()->NewSilentMode = report::simSilent;
    report_test::LoadTemplate(*report, text);
    EXPECT_EQ(report->Errors().Text(), "");
    ASSERT_EQ(report->DataSets()->Count(), 2);
    EXPECT_EQ(report->DataSets()->Items(0)->DataSet(), users);
    // Inner lies on the template's own data page, so it is created by the load and the item has to
    // refer to that new object.
    EXPECT_EQ(report->DataSets()->Items(1)->DataSet(), report->FindObject("Inner"));
    EXPECT_EQ(report->DataSet(), users);
    ASSERT_EQ(report->Variables()->Count(), 3);
    // The type is lost in the attribute text: Rate was a number and Nothing a null, and both come
    // back as strings, the null as an empty one.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(report->Variables()->Items(i)->Value.Type(), rtl::varString);
    EXPECT_EQ(report->Variables()->Variables("Rate").ToString(), "0.125");
    EXPECT_EQ(report->Variables()->Variables("Nothing").ToString(), "");
    ASSERT_EQ(report->Styles()->Count(), 2);
    // Values nested two levels down, such as the colour of one frame line, have to survive the
    // attribute form as well.
    EXPECT_EQ(report->Styles()->Items(0)->Frame()->BottomLine()->Color, gui::clBlue);
    EXPECT_EQ(report->Styles()->Items(0)->Font()->Size(), 14);
}

}  // namespace
