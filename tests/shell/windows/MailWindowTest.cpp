// The e-mail window on the program's own windows and the energy report of a new fan project, with a
// recording mail program: what it attaches (the figures the test computes from the project's
// parameters) and hands over, and that a report that was not attached is never sent.

#include "analysis/Globals.h"
#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/Fan.h"
#include "app/AnalysisSeams.h"
#include "components/kiturl.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Memo.h"
#include "report/model/rptReport.h"
#include "shell/windows/mailit.h"
#include "tests/analysis/windows/ReportFigures.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/shell/windows/MailFixture.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/LocaleSeparators.h"
#include "tests/support/ScratchFolder.h"
#include "tools/common/Estimator.h"
#include "tools/common/ProgramWindows.h"
#include "tools/common/ToolHost.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace {

using Texts = std::vector<std::string>;

class MailWindowTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        testsupport::UseSeparators('.', ',');
        savedTempFolder_ = analysis::TempFolder;
        analysis::TempFolder = temp.Folder().substr(0, temp.Folder().size() - 1);
        tools::StartEstimator();
        windows.emplace();
        windows->LoadOptions();
        windows->NewProject(1);
        Analysis().CustomerEdits[9]->SetText("a@b.example");
        Analysis().Show();
        driver.Pump();
        mailWindow = &windows->Mail();
    }
    void TearDown() override
    {
        windows.reset();
        analysis::TempFolder = savedTempFolder_;
        StartWindowTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }

    analysis::TFANFORM& Analysis() const { return windows->Analysis(); }

    // Shows the window, lets change act on it and clicks "Create &E-Mail"; answers the status it showed
    // when it closed.
    std::string CreateMail(const std::function<void()>& change = {})
    {
        std::string status;
        Then([&] {
            if (change)
                change();
            ClickOn(*mailWindow->CreateMail);
            status = mailWindow->MAILSTAT->Caption();
        });
        mailWindow->ShowModal();
        driver.Pump();
        return status;
    }

    testsupport::ScratchFolder temp;
    mailtest::MailProgram mail;
    std::optional<tools::ProgramWindows> windows;
    shell::TEMAILREPORT* mailWindow = nullptr;

private:
    std::string savedTempFolder_;
};

TEST_F(MailWindowTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(mailWindow->Caption(), "E-Mail Report");
    EXPECT_EQ(mailWindow->CreateMail->Caption(), "Create &E-Mail");
    EXPECT_EQ(mailWindow->GoBack2->Caption(), "&Go back");
    EXPECT_EQ(mailWindow->MAILSTAT->Caption(), "-");
    EXPECT_FALSE(mailWindow->attachement->Visible());
    EXPECT_EQ(mailWindow->attachement->Items()->Count(), 9);
    EXPECT_EQ(mailWindow->attachement->ItemIndex(), 0);

    // Shown, it takes the customer's address and clears the status; "&Go back" closes it and sends nothing.
    std::string shownAddress, shownStatus;
    Then([&] {
        shownAddress = mailWindow->Addr->Text();
        shownStatus = mailWindow->MAILSTAT->Caption();
        ClickOn(*mailWindow->GoBack2);
    });
    mailWindow->ShowModal();
    EXPECT_EQ(shownAddress, "a@b.example");
    EXPECT_EQ(shownStatus, "");
    EXPECT_FALSE(mailWindow->Visible());
    EXPECT_FALSE(mail.Started());
    EXPECT_TRUE(Messages().empty());
}

// A developer tool's windows have the program's seams: the report takes the setup window's company and
// preparer texts, and the report page's e-mail action shows this window.
TEST_F(MailWindowTest, TheToolsReportPageShowsThisWindow)
{
    tools::ToolHost host(*windows);
    const app::AnalysisSeams seams(host);
    windows->Setup().CompanyInfo->SetText("Quillfeather Drives Ltd");
    windows->Setup().PRBY->SetText("Ottilie Marsh-Penrose");
    EXPECT_EQ(analysis::Host().CompanyInfoText(), "Quillfeather Drives Ltd");
    EXPECT_EQ(analysis::Host().PreparedByText(), "Ottilie Marsh-Penrose");
    // Shown again with its seams, as the tool shows it.
    Analysis().Hide();
    Analysis().Show();
    Analysis().PageControl1->SetActivePageIndex(4);
    driver.Pump();
    bool shown = false;
    Then([&] {
        shown = mailWindow->Visible();
        ClickOn(*mailWindow->GoBack2);
    });
    ClickOn(*Analysis().ReportLinks[3]);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(mail.Started());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MailWindowTest, CreateMailAttachesTheReportAndHandsItToTheMailProgram)
{
    const std::string status = CreateMail([&] {
        mailWindow->SUBJECT->SetText("Savings estimate");
        mailWindow->Memo1->SetText("See the attached report.");
    });
    EXPECT_EQ(status, "Ok");
    EXPECT_FALSE(mailWindow->Visible());
    EXPECT_TRUE(mailWindow->CreateMail->Enabled());
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(mail.Started());
    const std::string attachment = temp.Path("report.pdf");
    EXPECT_EQ(mail.TakeArguments(), (Texts{"--utf8", "--subject", "Savings estimate", "--body",
                                           "See the attached report.", "--attach", attachment, "a@b.example"}));
    export_test::ExpectQpdfClean(attachment);
    const std::string info = export_test::ToolOutput({"pdfinfo", attachment});
    EXPECT_EQ(export_test::InfoField(info, "Pages"), "2");
    const std::string text = export_test::ToolOutput({"pdftotext", "-layout", "-f", "1", "-l", "1", attachment, "-"});
    for (const std::string& figure : reportfigures::Compute(1).FirstPageTexts())
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " not in\n" << text;
}

// Every way the mail does not leave: what the user is told, and whether the mail program was started.
TEST_F(MailWindowTest, WhatTheUserIsToldWhenTheMailDoesNotLeave)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string address;
        bool started;
        Texts messages;
    };
    const Case cases[] = {
        {"the desktop has no mail program set up", [this] { mail.ExitWith(3); }, "a@b.example", true,
         {"Error detected while sending mail [NO SUPPORTED]"}},
        {"the mail program fails", [this] { mail.ExitWith(1); }, "a@b.example", true,
         {"Error detected while sending mail [EMAIL FAILURE]"}},
        {"no mail program", [this] { mail.Remove(); }, "a@b.example", false,
         {"E-Mail function [MAPI] is not available."}},
        {"an address that reads as an option", {}, "-x@y", false,
         {"Error detected while sending mail [INVALID RECIPIENTS]"}},
        {"no temporary folder", [] { analysis::TempFolder.clear(); }, "a@b.example", false,
         {"An error occurred exporting the active estimation!"}},
        // The message names the attachment that could not be written and why.
        {"a temporary folder taken by a file", [this] {
             temp.WriteFile("gone", "");
             analysis::TempFolder = temp.Path("gone");
         }, "a@b.example", false,
         {"An error occurred during export of the report !\r\nThe following error(s) have occured:\r\n"
          "Cannot create file \"" + temp.Path("gone") + "\\report.pdf\". Not a directory\r\n"}},
    };
    const std::string temporaryFolder = analysis::TempFolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis::TempFolder = temporaryFolder;
        const std::size_t before = Messages().size();
        if (c.arrange)
            c.arrange();
        const std::string status = CreateMail([&] { mailWindow->Addr->SetText(c.address); });
        EXPECT_EQ(mail.Started(), c.started);
        if (mail.Started())
            mail.TakeArguments();
        const Texts all = Messages();
        EXPECT_EQ(Texts(all.begin() + std::ptrdiff_t(before), all.end()), c.messages);
        EXPECT_FALSE(mailWindow->Visible());
        EXPECT_TRUE(mailWindow->CreateMail->Enabled());
        mail.ExitWith(0);
    }
    analysis::TempFolder = temporaryFolder;
}

TEST_F(MailWindowTest, AnEmptyAddressGivesAMailWithoutRecipient)
{
    EXPECT_EQ(CreateMail([&] { mailWindow->Addr->SetText(""); }), "Ok");
    EXPECT_EQ(mail.TakeArguments(), (Texts{"--utf8", "--attach", temp.Path("report.pdf")}));
}

// A report that cannot be prepared is not attached: the report library says why, the window says the
// attachment failed, and nothing is sent; an earlier attachment of the same name is not sent either.
TEST_F(MailWindowTest, AReportThatCannotBePreparedIsNotSent)
{
    temp.WriteFile("report.pdf", "an earlier report");
    Analysis().RivuveReport->ScriptText()->SetText("begin\n  x := ;\nend.");
    CreateMail();
    EXPECT_FALSE(mail.Started());
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(Messages(), Texts{"An error occurred during export of the report !"});
    EXPECT_FALSE(mailWindow->Visible());
}

}  // namespace
