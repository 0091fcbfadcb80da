// The print dialog: what it shows of the report's print options, the sheets each printer offers, what OK
// writes back and Cancel leaves alone, printing to a file, and fields OK does not take.

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/UpDown.h"
#include "platform/gui/core/ControlTypes.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/preview/rptPrintDialog.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using report::PrinterItems;
using report::TrptPrintDialog;
using report_test::A3;
using report_test::A4;
using report_test::A5;
using report_test::Letter;

// Three printers; two say where their jobs go.
std::vector<win::MemoryPrintBackend::Printer> Printers()
{
    // The sheet sets overlap by design: Office and Shop both have A5 and Plotter does not, so
    // moving through the printers shows a chosen sheet first kept and then dropped.
    std::vector<win::MemoryPrintBackend::Printer> printers{
        win::MemoryPrintBackend::MakePrinter("Office", {300, 300}, {A4(), A5(), Letter()}),
        win::MemoryPrintBackend::MakePrinter("Shop", {300, 300}, {A3(), A5()}),
        win::MemoryPrintBackend::MakePrinter("Plotter", {300, 300}, {A4(), Letter()})};
    printers[0].device = "ipp://office.example/ipp/print";
    printers[1].device = "socket://192.0.2.7:9100";
    return printers;
}

// Each test gets its own report, with values set so that a dialog that ignored them would be
// noticed. A test changes options() before Open() when the dialog should start from other values.
class PrintDialogTest : public report_test::ReportWindowTest {
protected:
    PrintDialogTest() : ReportWindowTest(Printers())
    {
        report = std::make_unique<report::TrptReport>(nullptr);
        options().Copies = 3;
        // A page list that is not empty makes the dialog open with its page-number choice
        // selected; the tests of refused page text rely on that.
        options().PageNumbers = "2-3";
    }
    // The fixture owns the dialog through a plain pointer. This body runs before the members are
    // destroyed, so the dialog goes while the report it points to still exists.
    ~PrintDialogTest() override { delete dialog; }

    report::TrptPrintOptions& options() { return *report->PrintOptions(); }

    // Made and shown without its modal loop: OK and Cancel then set the result the loop would end on,
    // and Close hides it as the loop's end does.
    TrptPrintDialog& Open()
    {
        // The pointer is overwritten without deleting the old dialog, so a test that opens a
        // second one must delete the first itself.
        dialog = new TrptPrintDialog(gui::Application());
        // The report has to be set before Show(), so that the fields can be filled from its
        // options when the form appears.
        dialog->DialogReport = report.get();
        dialog->Show();
        driver.Pump();
        return *dialog;
    }
    // The choice the user makes with the keyboard in a list: its OnClick follows.
    void Choose(gui::TComboBox& list, int index)
    {
        // Key presses go to the focused control, so focus comes first. The loops then step one
        // item at a time: from item 0 to item 2 is two Downs. The index must be one the list can
        // reach, since nothing else ends the loops, and choosing the item already selected sends
        // no key.
        list.SetFocus();
        driver.Pump();
        while (list.ItemIndex() < index)
            Press(win::VK_DOWN);
        while (list.ItemIndex() > index)
            Press(win::VK_UP);
    }
    int IndexOf(gui::TComboBox& list, const std::string& text) { return list.Items()->IndexOf(text); }
    // The end of the modal loop: the form hides with the result the buttons set.
    void EndWith(gui::TModalResult result)
    {
        // The result is set before hiding because the form acts on it as it hides and may replace
        // it: after a cancelled file choice, mrOk passed here ends as mrCancel.
        dialog->SetModalResult(result);
        dialog->Hide();
        driver.Pump();
    }

    std::unique_ptr<report::TrptReport> report;
    TrptPrintDialog* dialog = nullptr;
};

TEST_F(PrintDialogTest, ItShowsTheReportsOptions)
{
    TrptPrintDialog& d = Open();
    EXPECT_EQ(d.Caption(), "Print");
    EXPECT_EQ(d.OtherGB->Caption(), "Other") << "the shipped text loses its mark";
    EXPECT_EQ(d.CopiesE->Text(), "3");
    EXPECT_EQ(d.UpDown1->Min(), 1);
    EXPECT_EQ(d.UpDown1->Max(), 100);
    EXPECT_TRUE(d.PageNumbersRB->Checked());
    EXPECT_EQ(d.PageNumbersE->Text(), "2-3");
    EXPECT_EQ(d.PrintersCB->Text(), "Office");
    EXPECT_EQ(d.PrintersCB->ItemHeight(), 16);
    EXPECT_EQ(d.PrintModeCB->ItemHeight(), 34);
    EXPECT_EQ(d.PagPageSizeCB->Text(), "Default");
    EXPECT_FALSE(d.PagPageSizeCB->Enabled()) << "every page on its own paper";
    EXPECT_EQ(d.DuplexCB->ItemIndex(), 0);

    // The enum value doubles as the list index, here and for PrintPagesCB, so the items must stay
    // in the order of the enum.
    Choose(*d.PrintModeCB, report::pmScale);
    EXPECT_TRUE(d.PagPageSizeCB->Enabled());
    EXPECT_EQ(d.PagPageSizeCB->Text(), "A4");
}

// "Where:" tells where the chosen printer sends its jobs, and follows the choice.
TEST_F(PrintDialogTest, WhereTellsWhereTheChosenPrinterPrints)
{
    TrptPrintDialog& d = Open();
    EXPECT_EQ(d.WhereL->Caption(), "Where:");
    EXPECT_EQ(d.WhereL1->Caption(), "ipp://office.example/ipp/print");
    Choose(*d.PrintersCB, IndexOf(*d.PrintersCB, "Shop"));
    EXPECT_EQ(d.WhereL1->Caption(), "socket://192.0.2.7:9100");
    Choose(*d.PrintersCB, IndexOf(*d.PrintersCB, "Plotter"));
    // Plotter was given no device in Printers(), so the caption must become empty and not keep
    // Shop's address.
    EXPECT_EQ(d.WhereL1->Caption(), "");
}

TEST_F(PrintDialogTest, AnotherPrinterKeepsTheSheetWhenItHasIt)
{
    options().PrintMode = report::pmSplit;
    options().PrintOnSheet = 11;  // A5
    TrptPrintDialog& d = Open();
    EXPECT_EQ(d.PagPageSizeCB->Text(), "A5");
    EXPECT_EQ(d.PagPageSizeCB->Items()->Strings(0), "Default");
    Choose(*d.PrintersCB, IndexOf(*d.PrintersCB, "Shop"));
    // The choice makes the printer current at once, before OK, which is why cancelling has to put
    // the earlier one back.
    EXPECT_EQ(PrinterItems().CurrentPrinter()->Name(), "Shop");
    EXPECT_EQ(d.PagPageSizeCB->Text(), "A5");
    Choose(*d.PrintersCB, IndexOf(*d.PrintersCB, "Plotter"));
    // Plotter has no A5, so the selection falls back to the first item, Default.
    EXPECT_EQ(d.PagPageSizeCB->Text(), "Default");
    EXPECT_EQ(d.PagPageSizeCB->Items()->IndexOf("A5"), -1);
}

TEST_F(PrintDialogTest, OkWritesTheChoices)
{
    // The preview shows page 3.
    report_test::CallLog log;
    report_test::FakePreview preview(log);
    report->SetPreview(&preview);
    report->PreviewPages()->PreviewPageNo = 3;
    TrptPrintDialog& d = Open();
    ClickOn(*d.CurPageRB);
    Choose(*d.PrintPagesCB, report::ppEven);
    Choose(*d.OrderCB, 1);
    Choose(*d.DuplexCB, 2);
    Choose(*d.PrintModeCB, report::pmJoin);
    // The sheet list is disabled in the default print mode, so the mode has to be chosen before
    // the sheet.
    Choose(*d.PagPageSizeCB, IndexOf(*d.PagPageSizeCB, "A5"));
    // Collation starts checked, so one click turns it off.
    ClickOn(*d.CollateCB);
    ClickOn(*d.OkB);
    EXPECT_EQ(d.ModalResult(), gui::mrOk);
    EndWith(gui::mrOk);
    // The current page is stored as an ordinary page list: page 3 of the preview becomes "3".
    EXPECT_EQ(options().PageNumbers, "3");
    EXPECT_EQ(options().Copies, 3);
    EXPECT_FALSE(options().Collate);
    EXPECT_EQ(options().PrintPages, report::ppEven);
    EXPECT_TRUE(options().Reverse);
    EXPECT_EQ(options().PrintMode, report::pmJoin);
    EXPECT_EQ(options().PrintOnSheet, 11);
    // The duplex choice is read from the dialog itself, not from the report's options.
    EXPECT_EQ(d.DialogDuplexMode, 2);
    // The preview is a local that dies with this test, while the report lives on in the fixture,
    // so the report must let go of it first.
    report->SetPreview(nullptr);
}

TEST_F(PrintDialogTest, TheDefaultSheetIsStoredAsTheCustomPaperAndShownAgain)
{
    TrptPrintDialog& d = Open();
    ClickOn(*d.AllRB);
    ClickOn(*d.OkB);
    EndWith(gui::mrOk);
    EXPECT_EQ(options().PageNumbers, "");
    EXPECT_EQ(options().PrintMode, report::pmDefault);
    EXPECT_EQ(options().PrintOnSheet, 256);

    // In the default mode the list reads Default whatever sheet is stored. Another mode makes the
    // dialog look up 256, so the text checked below really comes from the stored value.
    options().PrintMode = report::pmScale;
    delete dialog;
    TrptPrintDialog& again = Open();
    EXPECT_EQ(again.PagPageSizeCB->Text(), "Default");
    EXPECT_TRUE(again.PagPageSizeCB->Enabled());
}

TEST_F(PrintDialogTest, PrintingToAFileNamesAPrnFile)
{
    // The answer is prepared before OK is clicked. It carries another extension on purpose:
    // out.txt has to come back as out.prn, with the folder kept.
    dialogs.Answer<win::FileRequest>(win::IDOK, [](win::FileRequest& r) { r.fileName = "/tmp/jobs/out.txt"; });
    TrptPrintDialog& d = Open();
    ClickOn(*d.FileCB);
    ClickOn(*d.OkB);
    EndWith(gui::mrOk);
    ASSERT_EQ(dialogs.Asked<win::FileRequest>().size(), 1u);
    EXPECT_EQ(dialogs.Asked<win::FileRequest>()[0].title, "Print To File");
    EXPECT_EQ(dialogs.Asked<win::FileRequest>()[0].filter, "Printer files (*.prn)|*.prn");
    EXPECT_EQ(PrinterItems().CurrentPrinter()->FileName, "/tmp/jobs/out.prn");
    EXPECT_EQ(d.ModalResult(), gui::mrOk);
}

TEST_F(PrintDialogTest, ACancelledFileChoiceCancelsPrinting)
{
    dialogs.Answer<win::FileRequest>(win::IDCANCEL);
    TrptPrintDialog& d = Open();
    // Leaving Office first lets the test see that a cancelled file choice also restores the
    // printer.
    Choose(*d.PrintersCB, IndexOf(*d.PrintersCB, "Plotter"));
    ClickOn(*d.FileCB);
    ClickOn(*d.OkB);
    EndWith(gui::mrOk);
    EXPECT_EQ(d.ModalResult(), gui::mrCancel);
    EXPECT_EQ(PrinterItems().CurrentPrinter()->Name(), "Office");
    EXPECT_EQ(PrinterItems().CurrentPrinter()->FileName, "");
    EXPECT_EQ(options().Copies, 3);
}

TEST_F(PrintDialogTest, CancelChangesNothing)
{
    TrptPrintDialog& d = Open();
    Choose(*d.PrintersCB, IndexOf(*d.PrintersCB, "Shop"));
    Choose(*d.PrintModeCB, report::pmScale);
    ClickOn(*d.AllRB);
    ClickOn(*d.CollateCB);
    ClickOn(*d.CancelB);
    EXPECT_EQ(d.ModalResult(), gui::mrCancel);
    EndWith(gui::mrCancel);
    EXPECT_EQ(PrinterItems().CurrentPrinter()->Name(), "Office");
    EXPECT_EQ(options().PageNumbers, "2-3");
    EXPECT_EQ(options().PrintMode, report::pmDefault);
    EXPECT_TRUE(options().Collate);
}

TEST_F(PrintDialogTest, OkDoesNotTakeFieldsThatCannotBePrinted)
{
    struct Case {
        const char* copies;
        const char* pages;
        const char* field;
        const char* message;
    };
    // The copies cases are just below the range, empty and just above it; the page cases are a
    // list with an empty entry and a letter, and a lone letter.
    const Case cases[] = {
        {"0", "1", "CopiesE", "Number of copies\r\nEnter a whole number from 1 to 100."},
        {"", "1", "CopiesE", "Number of copies\r\nEnter a whole number from 1 to 100."},
        {"101", "1", "CopiesE", "Number of copies\r\nEnter a whole number from 1 to 100."},
        {"2", "1,,x", "PageNumbersE",
         "Pages:\r\nEnter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12"},
        {"2", "x", "PageNumbersE",
         "Pages:\r\nEnter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12"},
    };
    TrptPrintDialog& d = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.copies) + " / " + c.pages);
        // Requests pile up over the loop because one dialog serves every case, so each pass checks
        // for exactly one more than before.
        const std::size_t asked = dialogs.Asked().size();
        d.CopiesE->SetText(c.copies);
        d.PageNumbersE->SetText(c.pages);
        // Focus is moved away from the fields first, so finding it on the bad field afterwards
        // proves that the refusal put it there.
        d.OkB->SetFocus();
        ClickOn(*d.OkB);
        EXPECT_EQ(d.ModalResult(), gui::mrNone) << "the window stays open";
        ASSERT_EQ(dialogs.Asked().size(), asked + 1);
        EXPECT_EQ(dialogs.Asked().back().text, c.message);
        ASSERT_NE(d.ActiveControl(), nullptr);
        EXPECT_EQ(d.ActiveControl()->Name(), c.field);
    }
    d.CopiesE->SetText("7");
    // A range is accepted by its form, however far it runs, and is stored as typed.
    d.PageNumbersE->SetText("1-99999999");
    ClickOn(*d.OkB);
    EXPECT_EQ(d.ModalResult(), gui::mrOk);
    EndWith(gui::mrOk);
    EXPECT_EQ(options().Copies, 7);
    EXPECT_EQ(options().PageNumbers, "1-99999999");
}

TEST_F(PrintDialogTest, TheCopiesFieldTakesDigitsOnlyAndTheLabelTogglesCollation)
{
    TrptPrintDialog& d = Open();
    // The field opens with "3", so it is emptied to leave only what gets through from the typing.
    d.CopiesE->SetText("");
    d.CopiesE->SetFocus();
    driver.TypeText("1x2");
    driver.Pump();
    EXPECT_EQ(d.CopiesE->Text(), "12");
    EXPECT_TRUE(d.CollateCB->Checked());
    ClickOn(*d.CopiesL);
    EXPECT_FALSE(d.CollateCB->Checked());
}

TEST_F(PrintDialogTest, PropertiesOpensTheChosenPrintersOwnDialog)
{
    TrptPrintDialog& d = Open();
    Choose(*d.PrintersCB, IndexOf(*d.PrintersCB, "Plotter"));
    ClickOn(*d.PropButton);
    ASSERT_EQ(dialogs.AskedProperties().size(), 1u);
    EXPECT_EQ(dialogs.AskedProperties()[0].printer, "Plotter");
}

TEST_F(PrintDialogTest, ModalOkClosesTheWindowWithTheChoices)
{
    auto* modal = new TrptPrintDialog(gui::Application());
    // Handing the pointer to the fixture lets its destructor delete this dialog too, though Open()
    // was not used.
    dialog = modal;
    modal->DialogReport = report.get();
    // Both steps are queued before ShowModal(), which does not return until the dialog ends. The
    // first OK is refused and leaves the loop running; the second, with 4 copies, ends it.
    Then([&] {
        modal->CopiesE->SetText("");
        ClickOn(*modal->OkB);
    });
    Then([&] {
        EXPECT_TRUE(modal->Visible()) << "still open after a refused OK";
        modal->CopiesE->SetText("4");
        ClickOn(*modal->OkB);
    });
    EXPECT_EQ(modal->ShowModal(), gui::mrOk);
    EXPECT_EQ(options().Copies, 4);
}

}  // namespace
