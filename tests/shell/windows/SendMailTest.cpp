// The mail routine against a recording mail program: the arguments it is given, and what the user is
// told of each way a mail fails to leave.

#include "platform/services/DialogRequests.h"
#include "platform/services/Modules.h"
#include "shell/windows/mailit.h"
#include "tests/shell/windows/MailFixture.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "translation/TranslationForm.h"

#include <memory>

namespace {

using Argv = std::vector<std::string>;

// Runs shell::SendMailMapi against a recording mail program and checks three things together: the
// code returned, whether the program was started, and the message boxes the user saw. The mail
// program and the scratch folder are members, so each test starts with its own.
class SendMailTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        // Made after the base class is set up and destroyed before it is torn down. It has no
        // owner window, so the fixture's pointer alone frees it.
        translationWindow_ = std::make_unique<translation::TTranslationForm>(nullptr);
    }
    void TearDown() override
    {
        translationWindow_.reset();
        StartWindowTest::TearDown();
    }
    std::string Attachment()
    {
        // The file is really written, so the path handed to the mail routine exists. The tests
        // compare only the path, never the content.
        scratch.WriteFile("report.pdf", "%PDF-1.5");
        return scratch.Path("report.pdf");
    }
    // The messages shown since the first count of them, with their icons.
    std::vector<std::pair<std::string, unsigned>> MessagesSince(std::size_t count) const
    {
        std::vector<std::pair<std::string, unsigned>> shown;
        const auto& asked = dialogs.AskedMessageDialogs();
        // The dialog log keeps growing through a test, so the count taken before a call is the
        // index of the first new entry. With two messages logged before, reading starts at index
        // 2; if none was added, the result is empty.
        for (std::size_t k = count; k < asked.size(); ++k)
            shown.emplace_back(asked[k].text, asked[k].icon);
        return shown;
    }

    testsupport::ScratchFolder scratch;
    mailtest::MailProgram mail;

private:
    std::unique_ptr<translation::TTranslationForm> translationWindow_;
};

TEST_F(SendMailTest, TheMessageBecomesTheMailProgramsArguments)
{
    struct Case {
        const char* what;
        std::string subject, text, address, name;
        bool attached;
        Argv arguments;
    };
    // Taken once, before the table, because the expected argument lists contain the same path that
    // is passed to the routine.
    const std::string attachment = Attachment();
    const Case cases[] = {
        {"everything", "Savings", "See the report.\r\nRegards", "a@b.example", "", true,
         {"--utf8", "--subject", "Savings", "--body", "See the report.\r\nRegards", "--attach", attachment,
          "a@b.example"}},
        // The address is the recipient's shown name too, so a name given changes nothing the program sees.
        {"a named recipient", "S", "M", "a@b.example", "Ann", true,
         {"--utf8", "--subject", "S", "--body", "M", "--attach", attachment, "a@b.example"}},
        {"no address: no recipient", "S", "M", "", "", true,
         {"--utf8", "--subject", "S", "--body", "M", "--attach", attachment}},
        {"empty texts are absent", "", "", "a@b.example", "", false, {"--utf8", "a@b.example"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty attachment path stands for no attachment, and the last case then expects no
        // --attach at all. Its empty subject and text likewise drop their options, leaving --utf8
        // and the address.
        EXPECT_EQ(shell::SendMailMapi(c.subject, c.text, c.attached ? attachment : "", c.address, c.name, "", ""), 0);
        ASSERT_TRUE(mail.Started());
        EXPECT_EQ(mail.TakeArguments(), c.arguments);
        EXPECT_TRUE(Messages().empty());
    }
}

// Every mail that does not leave is reported, but the one the user called off.
TEST_F(SendMailTest, EveryFailureIsReported)
{
    struct Case {
        const char* what;
        int status;        // the mail program's exit status; -1: no mail program
        std::string address;
        int result;
        bool started;
        std::string message;
        unsigned icon;
    };
    // The fourth case has the program exit with 0, so its result 25 can only come from the
    // address, and the program must not have been started. The case that removes the program
    // stands last, so no later case needs it back.
    const Case cases[] = {
        {"sent", 0, "a@b.example", 0, true, "", 0},
        {"the mail program fails", 1, "a@b.example", 2, true, "Error detected while sending mail [EMAIL FAILURE]",
         win::MB_ICONERROR},
        {"the desktop has no mail program set up", 3, "a@b.example", 26, true,
         "Error detected while sending mail [NO SUPPORTED]", win::MB_ICONERROR},
        {"an address that reads as an option", 0, "-x@y", 25, false,
         "Error detected while sending mail [INVALID RECIPIENTS]", win::MB_ICONERROR},
        {"no mail program", -1, "a@b.example", -1, false, "E-Mail function [MAPI] is not available.",
         win::MB_ICONINFORMATION},
    };
    const std::string attachment = Attachment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = dialogs.AskedMessageDialogs().size();
        if (c.status < 0)
            mail.Remove();
        else
            mail.ExitWith(c.status);
        // The exit status is translated, not passed on: 1 becomes result 2 and 3 becomes 26. The
        // bracketed part of the message is the text MapiErrorText gives for that result.
        EXPECT_EQ(shell::SendMailMapi("S", "M", attachment, c.address, "", "", ""), c.result);
        EXPECT_EQ(mail.Started(), c.started);
        // Taking the arguments also resets the record of a start. The third case starts the
        // program and the fourth expects Started() to be false, so a record left over would fail
        // it.
        if (mail.Started())
            mail.TakeArguments();
        using Shown = std::vector<std::pair<std::string, unsigned>>;
        // The whole list is compared, so a second message box fails a case just as a missing one
        // does, and success must show none.
        const Shown expected = c.message.empty() ? Shown{} : Shown{{c.message, c.icon}};
        EXPECT_EQ(MessagesSince(before), expected);
    }
}

TEST_F(SendMailTest, ALibraryWithoutTheMailProcedureIsNotAvailable)
{
    // The library is registered under its name but with no procedures, so it is found while the
    // procedure is not. The user sees the same text as with no mail program, but the result is 1
    // instead of -1.
    win::RegisterModule("MAPI32.DLL", {});
    EXPECT_EQ(shell::SendMailMapi("S", "M", Attachment(), "a@b.example", "", "", ""), 1);
    EXPECT_FALSE(mail.Started());
    EXPECT_EQ(Messages(), Argv{"E-Mail function [MAPI] is not available."});
}

TEST_F(SendMailTest, EachResultCodeHasItsText)
{
    // Codes outside the table, such as 27, -1 and 1000, must give the same text as code 7 and not
    // read past its end. Codes 15 and 16 share one text.
    const std::pair<int, const char*> cases[] = {
        {0, "SUCCESS"}, {1, "USER_ABORT"}, {2, "EMAIL FAILURE"}, {3, "LOGON FAILURE"}, {4, "DISK FULL"},
        {5, "INSUFFICIENT MEMORY"}, {6, "ACCESS DENIED"}, {7, "UNKNOWN"}, {8, "TOO MANY SESSIONS"},
        {9, "TOO MANY FILES"}, {10, "TOO MANY RECIPIENTS"}, {11, "ATTACHMENT NOT FOUND"},
        {12, "ATTACHMENT OPEN FAILURE"}, {13, "ATTACHMENT WRITE FAILURE"}, {14, "UNKNOWN RECIPIENT"},
        {15, "NO MESSAGES / BAD RECIPIENT"}, {16, "NO MESSAGES / BAD RECIPIENT"}, {17, "INVALID MESSAGE"},
        {18, "MESSAGE TOO BIG"}, {19, "INVALID SESSION"}, {20, "MAIL TYPE NOT SUPPORTED"},
        {21, "AMBIGUOUS RECIPIENT"}, {22, "MESSAGE IN USE"}, {23, "NETWORK FAILURE"}, {24, "INVALID EDIT FIELDS"},
        {25, "INVALID RECIPIENTS"}, {26, "NO SUPPORTED"}, {27, "UNKNOWN"}, {-1, "UNKNOWN"}, {1000, "UNKNOWN"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(shell::MapiErrorText(code), text) << code;
}

}  // namespace
