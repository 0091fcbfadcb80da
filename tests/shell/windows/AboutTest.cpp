// The about box, and the handler it installs for every exception no code handled: one error box, then
// the end of the program with status 1.

#include "analysis/Globals.h"
#include "components/kiturl.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/services/Launcher.h"
#include "platform/win/Paint.h"
#include "shell/windows/About.h"
#include "tests/shell/windows/StartWindowFixture.h"

namespace {

constexpr const char* kAddress = "https://www.pellawinsbry.example/";

// A window of the program whose button's handler converts a text that is no number.
struct Failing {
    void Click(classes::TObject*) { rtl::StrToInt("12x"); }
    void Abort(classes::TObject*) { throw rtl::EAbort("given up"); }
    void Paint(classes::TObject*) { throw rtl::EInvalidOperation("paint failed"); }
};

class AboutTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        about = Make<shell::TAboutBox>();
    }

    // A shown window with one button; a click on it runs handler.
    gui::TButton* FailingButton(void (Failing::*handler)(classes::TObject*))
    {
        form = Make<gui::TForm>();
        form->SetBounds(40, 40, 240, 120);
        auto* button = new gui::TButton(form);
        button->SetParent(form);
        button->SetBounds(8, 8, 96, 28);
        if (handler == &Failing::Click)
            button->OnClick = classes::TNotifyEvent::Of<&Failing::Click>(&failing);
        else
            button->OnClick = classes::TNotifyEvent::Of<&Failing::Abort>(&failing);
        form->Show();
        driver.Pump();
        return button;
    }
    // Clicks button; the end of the program, when it comes, stops the test's loop as it would the program's.
    void ClickEndingTheProgram(gui::TButton& button)
    {
        try {
            driver.Click(button.Handle(), win::TestDriver::Button::Left, 5, 5);
            driver.Pump();
        } catch (const rtl::EProgramEnd&) {
        }
    }
    static std::string ConversionMessage()
    {
        try {
            rtl::StrToInt("12x");
        } catch (const rtl::EConvertError& error) {
            return error.Message();
        }
        return "no error";
    }

    shell::TAboutBox* about = nullptr;
    gui::TForm* form = nullptr;
    Failing failing;
};

TEST_F(AboutTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(about->BorderStyle(), gui::bsDialog);
    EXPECT_EQ(about->Position(), gui::poScreenCenter);
    EXPECT_EQ(about->ClientWidth(), 450);
    EXPECT_EQ(about->ClientHeight(), 465);
    EXPECT_EQ(about->Color(), gui::clWhite);
    EXPECT_EQ(about->Image1->BoundsRect(), (win::RECT{0, 0, 450, 400}));
    EXPECT_EQ(about->Version->Parent(), about->Panel1);
    EXPECT_EQ(about->URL->Parent(), about->Panel1);
    EXPECT_EQ(about->URL->Hint(), "Click here to visit our website");
    EXPECT_EQ(about->fcShapeBtn3->Parent(), about->Panel1);
    EXPECT_EQ(about->fcShapeBtn3->Caption(), "&Close");
}

TEST_F(AboutTest, ShowingNamesTheVersionAndTheMakersAddress)
{
    win::RecordingLauncher launcher;
    win::ScopedLauncher installed(launcher);
    std::string version, caption, link, linkCaption;
    Then([&] {
        version = about->Version->Caption();
        caption = about->Caption();
        link = about->URL->URL();
        linkCaption = about->URL->Caption();
        ClickOn(*about->URL);
    });
    Then([&] { ClickOn(*about->fcShapeBtn3); });
    about->ShowModal();
    EXPECT_FALSE(about->Visible());
    EXPECT_EQ(version, "Version 1.02.00");
    EXPECT_EQ(caption, "About Pellawinsbry Rivuve Savings Estimator");
    EXPECT_EQ(link, kAddress);
    EXPECT_EQ(linkCaption, kAddress);
    ASSERT_EQ(launcher.Calls().size(), 1u);
    const std::vector<std::string>& argv = launcher.Calls()[0].argv;
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(rtl::ExtractFileName(argv[0]), "xdg-open");
    EXPECT_EQ(argv[1], kAddress);
}

TEST_F(AboutTest, AnUnhandledErrorIsShownOnceAndEndsTheProgramWithStatus1)
{
    gui::TButton* button = FailingButton(&Failing::Click);
    ClickEndingTheProgram(*button);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "EXCEPTION ERROR : " + ConversionMessage() + " Program Aborted !");
    EXPECT_EQ(dialogs.AskedMessageDialogs()[0].icon, unsigned(win::MB_ICONERROR));
    EXPECT_EQ(dialogs.AskedMessageDialogs()[0].buttons.size(), 1u);
    EXPECT_EQ(endCodes, std::vector<int>{1});
}

TEST_F(AboutTest, AnAbortIsSilentAndEndsNothing)
{
    gui::TButton* button = FailingButton(&Failing::Abort);
    ClickEndingTheProgram(*button);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(endCodes.empty());
}

// The error box runs a loop of its own, in which the failing window paints again and fails again; that
// second failure ends the program at once, with no second box.
TEST_F(AboutTest, AnErrorWhileTheBoxIsUpEndsTheProgramAtOnce)
{
    struct RepaintingDialogs final : win::DialogService {
        gui::TForm* behind = nullptr;
        int shown = 0;
        int MessageBox(const std::string&, const std::string&, unsigned) override { return ++shown, win::IDOK; }
        int MessageDialog(win::MessageDialogRequest&) override
        {
            ++shown;
            win::InvalidateRect(behind->Handle(), nullptr, win::TRUE);
            win::UpdateWindow(behind->Handle());
            return win::IDOK;
        }
    } repainting;
    win::ScopedDialogService installed(repainting);
    gui::TButton* button = FailingButton(&Failing::Click);
    repainting.behind = form;
    form->OnPaint = classes::TNotifyEvent::Of<&Failing::Paint>(&failing);
    ClickEndingTheProgram(*button);
    EXPECT_EQ(repainting.shown, 1);
    EXPECT_EQ(endCodes, std::vector<int>{1});
}

// Freed, the about box takes its handler with it: no error may call into a freed window.
TEST_F(AboutTest, TheHandlerGoesWithTheAboutBox)
{
    EXPECT_TRUE(gui::Application()->OnException);
    Free(about);
    EXPECT_FALSE(gui::Application()->OnException);
}

}  // namespace
