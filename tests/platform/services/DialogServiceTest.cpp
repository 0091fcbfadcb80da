/*
 * Checks the services that answer dialogs without a user: a scripted one, which replies from
 * queued answers and records each request, and a console one, which writes the message to standard
 * error. A scoped guard makes a service the current one, and calls such as MessageBox then go to
 * it. When a script runs out, a default answer steps in, so the tests tell scripted answers from
 * defaults by choosing different ones.
 */
#include "platform/services/DialogService.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogService, DefaultAnswerFollowsTheDefaultButton)
{
    struct Case {
        unsigned type;
        int answer;
    };
    // The default button is counted by position: the second of OK and Cancel is Cancel, the third
    // of Yes, No and Cancel is Cancel.
    const Case cases[] = {
        {win::MB_OK, win::IDOK},
        {win::MB_OKCANCEL | win::MB_DEFBUTTON2, win::IDCANCEL},
        {win::MB_YESNOCANCEL | win::MB_ICONQUESTION | win::MB_DEFBUTTON3, win::IDCANCEL},
        {win::MB_YESNO | win::MB_DEFBUTTON2, win::IDNO},
        {win::MB_ABORTRETRYIGNORE | win::MB_DEFBUTTON2, win::IDRETRY},
        // A default button the box does not have falls back to the first one.
        {win::MB_YESNO | win::MB_DEFBUTTON3, win::IDYES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::DefaultMessageBoxAnswer(c.type), c.answer) << c.type;
}

TEST(DialogService, ScriptAnswersInOrderAndRecordsEveryBox)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scope(dialogs);
    dialogs.Answer(win::IDNO);
    EXPECT_EQ(win::MessageBox("Save?", "Rivuve", win::MB_YESNO), win::IDNO);
    // The only scripted answer was used by the box before, so this one gets its default button.
    EXPECT_EQ(win::MessageBox("Done", "Rivuve", win::MB_OK), win::IDOK);
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[0].text, "Save?");
    EXPECT_EQ(dialogs.Asked()[1].answer, win::IDOK);

    // A scripted answer must be a button of the box that takes it; Cancel on a box with only OK
    // raises.
    dialogs.Answer(win::IDCANCEL);
    EXPECT_THROW(win::MessageBox("Only OK", "Rivuve", win::MB_OK), rtl::EInvalidOperation);
}

// Cleared, the service answers and records as a new one: no answer scripted before is left for a later
// dialog, and no record of one shown before.
TEST(DialogService, ClearForgetsEveryScriptAndRecord)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scope(dialogs);
    // Taken after the guard is in place, so it refers to the scripted service above.
    win::DialogService& service = win::CurrentDialogService();
    win::FileRequest file;
    win::PrintRequest print;
    win::PrinterSetupRequest setup;
    win::FontRequest font;
    win::ColorRequest color;
    win::InputRequest input;
    win::DocumentPropertiesRequest properties;
    win::MessageDialogRequest message;
    message.buttons = {{"Yes", win::IDYES}, {"No", win::IDNO}};
    // The first round clears scripts that were partly used, the second clears them untouched.
    for (int round = 0; round < 2; ++round) {
        dialogs.Answer(win::IDNO);
        dialogs.Answer(win::IDNO);
        dialogs.AnswerProperties(win::IDCANCEL);
        dialogs.Answer<win::FileRequest>(win::IDOK);
        dialogs.Answer<win::PrintRequest>(win::IDOK);
        dialogs.Answer<win::PrinterSetupRequest>(win::IDOK);
        dialogs.Answer<win::FontRequest>(win::IDOK);
        dialogs.Answer<win::ColorRequest>(win::IDOK);
        dialogs.Answer<win::InputRequest>(win::IDOK);
        if (round == 0) {
            // The first round's answers are taken once each, which leaves one of the two message answers.
            EXPECT_EQ(win::MessageBox("Save?", "Rivuve", win::MB_YESNO), win::IDNO);
            EXPECT_EQ(service.DocumentProperties(properties), win::IDCANCEL);
            EXPECT_EQ(service.FileDialog(file), win::IDOK);
            EXPECT_EQ(service.InputDialog(input), win::IDOK);
        }
        dialogs.Clear();
        EXPECT_TRUE(dialogs.Asked().empty());
        EXPECT_TRUE(dialogs.AskedProperties().empty());
        EXPECT_TRUE(dialogs.Asked<win::FileRequest>().empty());
        EXPECT_TRUE(dialogs.Asked<win::InputRequest>().empty());
        // Each scripted answer differs from the default expected here: No against Yes, Cancel
        // against OK for properties, OK against Cancel for the others. One left over by Clear
        // would therefore show.
        EXPECT_EQ(win::MessageBox("Save?", "Rivuve", win::MB_YESNO), win::IDYES);
        EXPECT_EQ(service.MessageDialog(message), win::IDYES);
        EXPECT_EQ(service.DocumentProperties(properties), win::IDOK);
        EXPECT_EQ(service.FileDialog(file), win::IDCANCEL);
        EXPECT_EQ(service.PrintDialog(print), win::IDCANCEL);
        EXPECT_EQ(service.PrinterSetupDialog(setup), win::IDCANCEL);
        EXPECT_EQ(service.FontDialog(font), win::IDCANCEL);
        EXPECT_EQ(service.ColorDialog(color), win::IDCANCEL);
        EXPECT_EQ(service.InputDialog(input), win::IDCANCEL);
        // Message boxes and message dialogs are recorded in separate lists, hence one entry in
        // each.
        EXPECT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.AskedMessageDialogs().size(), 1u);
        EXPECT_EQ(dialogs.AskedProperties().size(), 1u);
        EXPECT_EQ(dialogs.Asked<win::FileRequest>().size(), 1u);
        EXPECT_EQ(dialogs.Asked<win::PrintRequest>().size(), 1u);
        EXPECT_EQ(dialogs.Asked<win::PrinterSetupRequest>().size(), 1u);
        EXPECT_EQ(dialogs.Asked<win::FontRequest>().size(), 1u);
        EXPECT_EQ(dialogs.Asked<win::ColorRequest>().size(), 1u);
        EXPECT_EQ(dialogs.Asked<win::InputRequest>().size(), 1u);
        // Empties the records again, so the counts of one also hold in the next round.
        dialogs.Clear();
    }
}

// Properties dialogs answer from a script of their own; with it used up, or on a console, they confirm
// the settings unchanged.
TEST(DialogService, PropertiesDialogsAnswerFromTheirOwnScript)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scope(dialogs);
    // The function edits the request as a user would in the dialog, and with OK the edit reaches
    // the caller.
    dialogs.AnswerProperties(win::IDOK, [](win::DocumentPropertiesRequest& request) { request.copies = 3; });
    // This edit is dropped because the dialog is cancelled: copies stays 3 and does not become 9.
    dialogs.AnswerProperties(win::IDCANCEL, [](win::DocumentPropertiesRequest& request) { request.copies = 9; });
    // Refused while scripting, not when a dialog is shown, and nothing is queued by it: the third
    // dialog below finds the script used up.
    EXPECT_THROW(dialogs.AnswerProperties(win::IDYES), rtl::EInvalidOperation);
    win::DocumentPropertiesRequest request;
    request.printer = "Office";
    EXPECT_EQ(win::CurrentDialogService().DocumentProperties(request), win::IDOK);
    EXPECT_EQ(request.copies, 3);
    EXPECT_EQ(win::CurrentDialogService().DocumentProperties(request), win::IDCANCEL);
    EXPECT_EQ(request.copies, 3);
    EXPECT_EQ(win::CurrentDialogService().DocumentProperties(request), win::IDOK);
    ASSERT_EQ(dialogs.AskedProperties().size(), 3u);
    EXPECT_EQ(dialogs.AskedProperties()[1].copies, 3);
    EXPECT_EQ(dialogs.Asked().size(), 0u);

    win::ConsoleDialogs console;
    EXPECT_EQ(console.DocumentProperties(request), win::IDOK);
    EXPECT_EQ(request.copies, 3);
}

TEST(DialogService, ConsoleWritesTheTextsInUtf8)
{
    // The code page is shared by the process, so the old one is kept and put back before the
    // checks.
    const int codePage = rtl::AnsiCodePage();
    rtl::SetAnsiCodePage(1252);
    win::ConsoleDialogs console;
    testing::internal::CaptureStderr();
    const int answer = console.MessageBox("Cost in \x80 per kWh", "Informaci\xF3n", win::MB_OK);
    const std::string written = testing::internal::GetCapturedStderr();
    rtl::SetAnsiCodePage(codePage);
    EXPECT_EQ(answer, win::IDOK);
    // The title comes first, then the text. In page 1252 byte 80 is the euro sign, three bytes in
    // UTF-8, and F3 is an accented o, two bytes.
    EXPECT_EQ(written, "Informaci\xC3\xB3n: Cost in \xE2\x82\xAC per kWh\n");
}

TEST(DialogService, GuardRestoresThePreviousService)
{
    win::DialogService* before = &win::CurrentDialogService();
    {
        win::ScriptedDialogs dialogs;
        // Declared after dialogs and so destroyed before it; the previous service is current again
        // while the scripted one still exists.
        win::ScopedDialogService scope(dialogs);
        EXPECT_EQ(&win::CurrentDialogService(), &dialogs);
    }
    EXPECT_EQ(&win::CurrentDialogService(), before);
}

}  // namespace
