/*
 * Stores a form holding a report, reads it back, and checks that pages, nested objects, option
 * values, script and wide strings survive. Fill builds one sample form and Tree flattens a report
 * into a string, so two reports can be compared in a single expectation. LoadSampleForm is given
 * the binary form throughout, so tests that start from form text first pass it through
 * ObjectTextToBinary. Reading creates objects by class name, which is why the fixture registers
 * the classes before a test body runs. The inherited-window test differs in reading over a form
 * that is already filled instead of creating one.
 */
#include "report/model/rptReport.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "report/model/rptPage.h"
#include "report/preview/rptPreview.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TreeSupport.h"

#include <gtest/gtest.h>

namespace {

using report::TrptReport;
using report_test::TrptTestView;
using report_test::TSampleForm;

class StoredFormTest : public report_test::ReportTest {
protected:
    // GoogleTest builds a new fixture for each test, so this registration runs again before every
    // test body and has to tolerate being repeated.
    StoredFormTest() { report_test::RegisterTreeClasses(); }
};

// Every object as "Class Name (left,top,width,height) font" with its children, for comparing trees.
std::string Tree(report::TrptComponent& object)
{
    // std::to_string gives floating-point values six decimals, so the height 18.89765 set in Fill
    // appears as 18.897650, and a difference past the sixth decimal would not show in the
    // comparison.
    std::string tree = object.ClassName() + " " + object.Name() + " (" + std::to_string(object.Left()) + ","
                     + std::to_string(object.Top()) + "," + std::to_string(object.Width()) + ","
                     + std::to_string(object.Height()) + ") " + object.Font()->Name() + " "
                     + std::to_string(object.Font()->Size()) + (object.ParentFont() ? " parent" : "")
                     + (object.Visible() ? "" : " hidden");
    // Align and tag are read through the test view's own type, so pages and the report itself add
    // nothing here.
    if (auto* view = dynamic_cast<TrptTestView*>(&object))
        tree += " align " + std::to_string(view->Align()) + " tag " + std::to_string(view->Tag());
    tree += " {";
    // Children are appended in the order Objects() gives them, so the same objects in another
    // order make a different string. The braces show nesting: Inner appears inside the braces of
    // Memo1.
    for (report::TrptComponent* child : object.Objects())
        tree += " " + Tree(*child);
    return tree + " }";
}

// Each object is handed to its parent through the constructor and no pointer is returned, so
// callers find the report again by the name Report1. Two pages are made, Data and Page1, and the
// inherited-window test counts on that number.
void Fill(TSampleForm& form)
{
    form.SetName("Form1");
    auto* report = new TrptReport(&form);
    report->SetName("Report1");
    report->ScriptText()->SetText("begin\r\n  ShowMessage('x');\r\nend.");
    report->PreviewOptions()->Modal = false;
    // The shift binds tighter than the bitwise or, so this is a mask with one bit for each of the
    // two buttons.
    report->PreviewOptions()->Buttons = 1 << report::pbPrint | 1 << report::pbNoEmail;
    report->EngineOptions()->NewSilentMode = report::simReThrow;
    report->ReportOptions()->Author = "Engineering";
    report->ReportOptions()->Description()->Add("Savings");
    report->PrintOptions()->Copies = 2;
    report->OnStartReport = "Start";
    auto* data = new report::TrptDataPage(report);
    data->SetName("Data");
    // Only Data and Inner get fonts of their own. Memo1 sits under Page1 and keeps its parent's
    // font, which the read-back test relies on; giving it a font here would break that check.
    data->Font()->SetName("Tahoma");
    auto* page = new report::TrptDataPage(report);
    page->SetName("Page1");
    page->SetBounds(1.5, 2.25, 800, 600);
    page->SetVisible(false);
    auto* memo = new TrptTestView(page);
    memo->SetName("Memo1");
    // 20.5 has an exact binary value and 18.89765 does not, so the text form has to carry enough
    // digits for the second one.
    memo->SetBounds(10, 20.5, 300, 18.89765);
    memo->SetAlign(report::baWidth);
    memo->SetTag(3);
    auto* inner = new TrptTestView(memo);
    inner->SetName("Inner");
    inner->Font()->SetSize(14);
    // Cyrillic text cannot pass through plain ASCII, so this line shows whether wide strings
    // survive both stored forms.
    inner->Lines()->Add(u"\u041f\u0440\u0438\u0432\u0435\u0442");
    inner->Lines()->Add(u"second");
}

// A report with its pages and objects stored with its window reads back as the same tree, through the
// binary form and through the text form.
TEST_F(StoredFormTest, ReportReadsBackAsTheSameTree)
{
    TSampleForm form(nullptr);
    Fill(form);
    auto* original = dynamic_cast<TrptReport*>(form.FindComponent("Report1"));
    const std::string binary = report_test::StoreBinary(form);
    const std::string text = classes::ObjectBinaryToText(binary);
    EXPECT_NE(text.find("ScriptText.Strings = ("), std::string::npos) << text;
    EXPECT_NE(text.find("Lines.UTF8 = ("), std::string::npos) << text;
    // A font is stored only where it is not the parent's.
    const std::size_t memo = text.find("object Memo1"), inner = text.find("object Inner");
    // Inner is nested in Memo1 and an object's own properties are written before its children, so
    // the slice between the two headers holds exactly the properties of Memo1.
    EXPECT_EQ(text.substr(memo, inner - memo).find("Font."), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Name = 'Tahoma'"), std::string::npos) << text;

    // The second entry has gone from binary to text and back, so a value lost or altered by either
    // conversion fails the same checks as the direct one.
    for (const std::string& stored : {binary, classes::ObjectTextToBinary(text)}) {
        std::unique_ptr<TSampleForm> read = report_test::LoadSampleForm(stored);
        auto* report = dynamic_cast<TrptReport*>(read->FindComponent("Report1"));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(Tree(*report), Tree(*original));
        EXPECT_EQ(report->ScriptText()->Text(), original->ScriptText()->Text());
        EXPECT_FALSE(report->PreviewOptions()->Modal);
        EXPECT_EQ(report->PreviewOptions()->Buttons, 1 << report::pbPrint | 1 << report::pbNoEmail);
        EXPECT_EQ(report->EngineOptions()->NewSilentMode, report::simReThrow);
        EXPECT_EQ(report->ReportOptions()->Author, "Engineering");
        EXPECT_EQ(report->ReportOptions()->Description()->Text(), "Savings\r\n");
        EXPECT_EQ(report->PrintOptions()->Copies, 2);
        EXPECT_EQ(report->OnStartReport, "Start");
        EXPECT_EQ(report->Version(), "4.6.5");
        // The object is named "Inner" but looked up as "inner", so the search has to ignore case.
        auto* inner = dynamic_cast<TrptTestView*>(report->FindObject("inner"));
        ASSERT_NE(inner, nullptr);
        // Inner was constructed with Memo1 as its parent, yet its owner after reading is the
        // report.
        EXPECT_EQ(inner->Owner(), report);
        ASSERT_EQ(inner->Lines()->Count(), 2);
        EXPECT_EQ(inner->Lines()->Strings(0), u"\u041f\u0440\u0438\u0432\u0435\u0442");
        // Written again, the same bytes.
        EXPECT_EQ(report_test::StoreBinary(*read), binary);
    }
}

TEST_F(StoredFormTest, WithoutStoreInDFMNoObjectIsStored)
{
    TSampleForm form(nullptr);
    Fill(form);
    auto* report = dynamic_cast<TrptReport*>(form.FindComponent("Report1"));
    report->SetStoreInDFM(false);
    const std::string text = classes::ObjectBinaryToText(report_test::StoreBinary(form));
    // The views lie below the pages, so when no page is written the whole tree is left out.
    EXPECT_EQ(text.find("TrptDataPage"), std::string::npos) << text;
    EXPECT_NE(text.find("StoreInDFM = False"), std::string::npos) << text;
    std::unique_ptr<TSampleForm> read = report_test::LoadSampleForm(report_test::StoreBinary(form));
    auto* readReport = dynamic_cast<TrptReport*>(read->FindComponent("Report1"));
    ASSERT_NE(readReport, nullptr);
    EXPECT_EQ(readReport->PagesCount(), 0);
    // The report's own properties are still stored: Modal was set to false in Fill and comes back
    // although the pages do not.
    EXPECT_EQ(readReport->PreviewOptions()->Modal, false);
}

// A preview control the application placed on its window is the report's Preview by name, read in
// either order, and no longer once it goes.
TEST_F(StoredFormTest, TheReportFindsItsPreviewControlByName)
{
    // With the report first, its Preview property names a control that has not been read yet, so
    // the reference can only be resolved once the later object exists.
    for (const bool previewFirst : {true, false}) {
        SCOPED_TRACE(previewFirst);
        const std::string preview = "  object Preview1: TrptPreview\n  end\n";
        const std::string report = "  object Report1: TrptReport\n    Preview = Preview1\n  end\n";
        const std::string text =
            "object Form1: TSampleForm\n" + (previewFirst ? preview + report : report + preview) + "end\n";
        std::unique_ptr<TSampleForm> read = report_test::LoadSampleForm(classes::ObjectTextToBinary(text));
        auto* readReport = dynamic_cast<TrptReport*>(read->FindComponent("Report1"));
        auto* readPreview = dynamic_cast<report::TrptPreview*>(read->FindComponent("Preview1"));
        ASSERT_NE(readReport, nullptr);
        ASSERT_NE(readPreview, nullptr);
        EXPECT_EQ(readReport->Preview(), readPreview);
        EXPECT_EQ(readPreview->Report(), readReport);
        // The form still owns this control and is destroyed at the end of the pass, so deleting it
        // early also depends on the control leaving its owner's list.
        delete readPreview;
        EXPECT_EQ(readReport->Preview(), nullptr);
    }
}

// The wide list's older stored form: 8-bit entries through the process code page, wide ones as they are.
TEST_F(StoredFormTest, WideStringListsReadTheOlderForm)
{
    const std::string text = "object Form1: TSampleForm\n"
                             "  object Report1: TrptReport\n"
                             "    object Page1: TrptDataPage\n"
                             "      object Memo1: TrptTestView\n"
                             "        Lines.Strings = (\n"
                             "          'caf'#233\n"
                             "          W'wide '#1046)\n"
                             "      end\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    std::unique_ptr<TSampleForm> read = report_test::LoadSampleForm(classes::ObjectTextToBinary(text));
    auto* report = dynamic_cast<TrptReport*>(read->FindComponent("Report1"));
    ASSERT_NE(report, nullptr);
    auto* memo = dynamic_cast<TrptTestView*>(report->FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    ASSERT_EQ(memo->Lines()->Count(), 2);
    // #233 is the byte 0xE9. The expected value goes through the same code page conversion, so the
    // test does not depend on which code page the process uses.
    EXPECT_EQ(memo->Lines()->Strings(0), rtl::AnsiToWide("caf\xE9"));
    // #1046 is U+0416, taken directly as a character code because the entry is marked W.
    EXPECT_EQ(memo->Lines()->Strings(1), u"wide \u0416");
    // Written again in the current form.
    const std::string again = classes::ObjectBinaryToText(report_test::StoreBinary(*read));
    EXPECT_NE(again.find("Lines.UTF8 = ("), std::string::npos) << again;
    EXPECT_EQ(again.find("Lines.Strings"), std::string::npos) << again;
}

// Stored data of an inherited window names the report's objects it changes; those the reader does not
// find among the owner's components are the report's objects of that name.
TEST_F(StoredFormTest, InheritedObjectsAreFoundInTheReport)
{
    TSampleForm form(nullptr);
    Fill(form);
    const std::string text = "object Form1: TSampleForm\n"
                             "  inherited Report1: TrptReport\n"
                             "    inherited Page1: TrptDataPage\n"
                             "      inherited Memo1: TrptTestView\n"
                             "        Left = 99.0d\n"
                             "      end\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    rtl::TStringStream stream(classes::ObjectTextToBinary(text));
    classes::TReader reader(stream);
    // Reading into the filled form changes existing objects: Left of Memo1 goes from 10 to 99.
    reader.ReadRootComponent(&form);
    auto* report = dynamic_cast<TrptReport*>(form.FindComponent("Report1"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->FindObject("Memo1")->Left(), 99);
    // Still the two pages from Fill; a third would mean that Page1 had been created anew instead
    // of found.
    EXPECT_EQ(report->PagesCount(), 2);
}

}  // namespace
