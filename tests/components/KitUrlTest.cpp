// The hyperlink label: what a click opens (through the recording launcher), the hover colour on the
// virtual clock, the texts it shows and what it stores.

#include "components/Components.h"
#include "components/kiturl.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Streams.h"
#include "platform/services/Sound.h"
#include "platform/win/testing/TestDriver.h"

#include "tests/platform/gui/core/StoredFormClasses.h"
#include "tests/platform/services/DesktopFixture.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using components::TKitURL;
using desktoptest::Call;

class KitUrlTest : public ::testing::Test {
protected:
    // The library reads the user's international settings from the registry when it starts.
    testsupport::ScratchRegistry registry;

    // The libraries start before the components are registered with them, and TearDown undoes this
    // in the reverse order.
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        components::initialize();
        // The driver pumps through the application's own message handling, so messages take the
        // same way as in the running program.
        driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        win::ClearSoundLog();
        form = new gui::TForm(gui::Application());
        form->SetBounds(100, 100, 100, 100);
        // The client size is set after the bounds and replaces the 100 x 100 outer size, so
        // positions in the tests do not depend on how thick the window frame is.
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        label = new TKitURL(form);
        label->SetName("Link");
        label->SetBounds(20, 30, 10, 10);
        label->SetParent(form);
        // Blue is the resting colour the hover tests expect to come back; it differs from the red
        // highlight.
        label->Font()->SetColor(gui::clBlue);
        label->OnClick = classes::TNotifyEvent::Of<&KitUrlTest::Clicked>(this);
    }
    void TearDown() override
    {
        EXPECT_TRUE(driver.Stalls().empty());
        // The form goes first and takes its label with it, while the label's class is still
        // registered and the libraries still run.
        delete form;
        components::finalize();
        testsupport::EndGuiLibraries();
    }

    // Keeps the sender and not just a count, so tests can check that the event came from the label
    // itself.
    void Clicked(classes::TObject* sender) { clicks.push_back(sender); }

    std::vector<win::UINT> Beeps() const
    {
        std::vector<win::UINT> beeps;
        // The log holds other kinds of sound request as well; only beeps count, in the order they
        // were made.
        for (const win::SoundRequest& request : win::SoundLog())
            if (request.kind == win::SoundRequest::Beep)
                beeps.push_back(request.beepType);
        return beeps;
    }

    // A point inside the label and one beside it, in the form's client coordinates.
    win::POINT Inside() const { return {label->Left() + 2, label->Top() + 2}; }
    // 20 pixels to the right of the label but level with it. The point must stay on the form, as
    // moves are sent to the form's window.
    win::POINT Outside() const { return {label->Left() + label->Width() + 20, label->Top() + 2}; }
    void MoveTo(win::POINT point)
    {
        // The label has no window of its own, so the move goes to the form, and the pump lets the
        // label's handling finish before the test looks at it.
        driver.MouseMove(form->Handle(), point.x, point.y);
        driver.Pump();
    }

    // The order of these members matters: the clock is installed and handed to the driver by
    // reference, so it has to be constructed before both and destroyed after them.
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installed{clock};
    win::TestDriver driver{clock};
    gui::TForm* form = nullptr;
    TKitURL* label = nullptr;
    std::vector<classes::TObject*> clicks;
};

TEST_F(KitUrlTest, AClickOpensTheUrlThenRunsOnClickAndOnlyBeepsWhenTheOpenFails)
{
    const std::string page = "http://example.com/savings";
    // The prefix has 20 characters, so with 1980 more the URL is 2000 long.
    const std::string longUrl = "https://example.com/" + std::string(1980, 'q');
    struct Case {
        const char* what;
        std::string url;
        bool calculatorInstalled;
        std::optional<win::RunResult> openerEnds;
        std::vector<Call> launched;
        bool beeps;
    };
    // The calculator is looked up and started as a program, while web addresses are run through
    // xdg-open. An empty URL does nothing and is no failure, so it makes no beep; a missing
    // program, a failing opener and a refused scheme each beep. The long URL is passed on cut to
    // its first 1023 characters.
    const Case cases[] = {
        {"the calculator", "calc.exe", true, std::nullopt, {{Call::Start, {"xcalc"}}}, false},
        {"no calculator installed", "calc.exe", false, std::nullopt, {}, true},
        {"no URL", "", true, std::nullopt, {}, false},
        {"a web page", page, true, std::nullopt, {{Call::Run, {"xdg-open", page}}}, false},
        {"an opener that fails", page, true, win::RunResult{win::RunResult::Exited, 4},
         {{Call::Run, {"xdg-open", page}}}, true},
        {"a refused scheme", "javascript:alert(1)", true, std::nullopt, {}, true},
        {"a URL of 2000 characters", longUrl, true, std::nullopt,
         {{Call::Run, {"xdg-open", longUrl.substr(0, 1023)}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a calculator added for one is not found by the next.
        testsupport::ScratchFolder bin;
        if (c.calculatorInstalled)
            desktoptest::AddProgram(bin, "xcalc");
        // Programs are searched for in this folder only; otherwise a calculator installed on the
        // test machine would turn the second case around.
        desktoptest::ScopedPath path(bin.Folder());
        desktoptest::Recording recording;
        // The launcher's answer has to be set before the click that asks for it. Without one the
        // open counts as successful.
        if (c.openerEnds)
            recording.launcher.Answer(*c.openerEnds);
        win::ClearSoundLog();
        clicks.clear();

        // The program's launcher labels are hidden and clicked from code.
        label->SetVisible(false);
        label->SetURL(c.url);
        // Click works on the hidden label, since it is called directly and needs no mouse
        // position.
        label->Click();
        EXPECT_EQ(recording.launcher.Calls(), c.launched);
        EXPECT_EQ(Beeps(), c.beeps ? std::vector<win::UINT>{0} : std::vector<win::UINT>{});
        // OnClick runs exactly once in every case, also when the open failed or there was nothing
        // to open.
        EXPECT_EQ(clicks, std::vector<classes::TObject*>{label});
    }
}

// A disabled link (the report page's, with no report output installed) takes no click and does not
// light up.
TEST_F(KitUrlTest, AMouseClickOnTheShownLabelOpensItsUrlWhileItIsEnabled)
{
    form->Show();
    // The enabled pass comes first and leaves the label lit; the end of the loop puts it out
    // before the disabled pass expects blue.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        desktoptest::Recording recording;
        clicks.clear();
        label->SetURL("mailto:sales@example.com");
        label->SetEnabled(enabled);
        MoveTo(Inside());
        EXPECT_EQ(label->Font()->Color(), enabled ? gui::clRed : gui::clBlue);
        // The click is sent to the form at the label's position, so finding the label and
        // respecting its disabled state are part of what is tested.
        driver.Click(form->Handle(), win::TestDriver::Button::Left, Inside().x, Inside().y);
        driver.Pump();
        std::vector<Call> launched;
        if (enabled)
            launched.push_back({Call::Run, {"xdg-open", "mailto:sales@example.com"}});
        EXPECT_EQ(recording.launcher.Calls(), launched);
        EXPECT_EQ(clicks.size(), enabled ? 1u : 0u);
        // Leaving alone does not restore the colour. 100 ms are enough for the timer's next tick,
        // which does.
        MoveTo(Outside());
        driver.AdvanceBy(100);
    }
}

// The colour the label's text is drawn in on the form's surface, found by scanning the label.
TEST_F(KitUrlTest, HoveringLightsTheLabelUpAndTheFirstTickAfterLeavingRestoresIt)
{
    label->SetCaption("Print Rivuve Estimation Report");
    form->Show();
    driver.Pump();
    // Text edges may be smoothed into mixed colours, so one pixel of exactly the wanted colour is
    // enough to say that the label shows it.
    auto shows = [&](gui::TColor color) {
        // Turns the colour constant into the RGB value that can be compared with a pixel.
        const win::COLORREF wanted = gui::ColorToRGB(color);
        for (int y = 0; y < label->Height(); ++y)
            for (int x = 0; x < label->Width(); ++x)
                if (win::TestDriver::PixelAt(form->Handle(), label->Left() + x, label->Top() + y) == wanted)
                    return true;
        return false;
    };
    ASSERT_TRUE(shows(gui::clBlue));

    // Entering the label starts its timer, so the ticks fall at whole multiples of 100 ms from
    // about this time.
    const std::uint64_t entered = clock.TickCount64();
    MoveTo(Inside());
    EXPECT_EQ(label->Font()->Color(), gui::clRed);
    EXPECT_TRUE(shows(gui::clRed));
    EXPECT_FALSE(shows(gui::clBlue));

    // Ticks that find the mouse over the label change nothing.
    driver.AdvanceBy(250);
    EXPECT_EQ(label->Font()->Color(), gui::clRed);

    // Left between two ticks: the next tick, at most 100 ms later, restores the colour.
    MoveTo(Outside());
    EXPECT_EQ(label->Font()->Color(), gui::clRed) << "moves outside the label do not restore it";
    const std::uint64_t left = clock.TickCount64();
    // Rounds the time since entering down to a whole tick and adds one. If 250 ms have passed, 250
    // / 100 * 100 + 100 gives the tick at 300.
    const std::uint64_t nextTick = entered + (left - entered) / 100 * 100 + 100;
    // Stops 1 ms short of the tick, where the label must still be lit; the single millisecond
    // after it brings the tick. In the example these are 49 ms and then 1.
    driver.AdvanceBy(nextTick - left - 1);
    EXPECT_EQ(label->Font()->Color(), gui::clRed);
    driver.AdvanceBy(1);
    EXPECT_EQ(label->Font()->Color(), gui::clBlue);
    driver.Pump();
    // The font's colour alone is not enough: the label must also have been redrawn, with no red
    // left on the form.
    EXPECT_TRUE(shows(gui::clBlue));
    EXPECT_FALSE(shows(gui::clRed));

    // The timer is gone; entering again starts the same round.
    driver.AdvanceBy(500);
    EXPECT_EQ(label->Font()->Color(), gui::clBlue);
    MoveTo(Inside());
    EXPECT_EQ(label->Font()->Color(), gui::clRed);
    MoveTo(Outside());
    driver.AdvanceBy(100);
    EXPECT_EQ(label->Font()->Color(), gui::clBlue);
}

TEST_F(KitUrlTest, AfterAClickTheLabelRestsInItsVisitedColourOnlyWhenAskedTo)
{
    struct Case {
        bool useVisited;
        gui::TColor restsIn;
    };
    // Both cases set purple as the visited colour, so the second shows that the switch and not the
    // colour decides.
    const Case cases[] = {{true, gui::clPurple}, {false, gui::clBlue}};
    form->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useVisited);
        desktoptest::Recording recording;
        // The first case leaves the font purple, so the resting colour is set again for the
        // second.
        label->Font()->SetColor(gui::clBlue);
        label->SetUseVisitedColor(c.useVisited);
        label->SetVisitedColor(gui::clPurple);
        label->SetURL("http://example.com/");
        MoveTo(Inside());
        driver.Click(form->Handle(), win::TestDriver::Button::Left, Inside().x, Inside().y);
        driver.Pump();
        // The click must not put the visited colour in place at once. It only changes which colour
        // the next tick after leaving restores.
        EXPECT_EQ(label->Font()->Color(), gui::clRed) << "the highlight stays while the mouse is over it";
        MoveTo(Outside());
        driver.AdvanceBy(100);
        EXPECT_EQ(label->Font()->Color(), c.restsIn);
    }
}

TEST_F(KitUrlTest, TheNoneColourStandsForTheFontsColourAtTheWrite)
{
    // Green is neither the label's default highlight nor the fixture's blue, so reading it back
    // shows that clNone was replaced by the font's present colour.
    label->Font()->SetColor(gui::clGreen);
    label->SetHighlightColor(gui::clNone);
    label->SetVisitedColor(gui::clNone);
    EXPECT_EQ(label->HighlightColor(), gui::clGreen);
    EXPECT_EQ(label->VisitedColor(), gui::clGreen);
    label->SetHighlightColor(gui::clYellow);
    EXPECT_EQ(label->HighlightColor(), gui::clYellow);

    // Puts the highlight back to the font's green after the yellow, for the hover check below.
    label->SetHighlightColor(gui::clNone);
    form->Show();
    MoveTo(Inside());
    EXPECT_EQ(label->Font()->Color(), gui::clGreen) << "hovering shows no other colour";
    MoveTo(Outside());
    driver.AdvanceBy(100);
    EXPECT_EQ(label->Font()->Color(), gui::clGreen);
}

// The label shows its caption, or its URL while the caption is empty; its size follows what it shows, as
// a plain label's does for the same text.
TEST_F(KitUrlTest, TheUrlIsShownWhileTheCaptionIsEmpty)
{
    // Measures a plain label on the same form with a copy of the link's font, so the expected
    // widths need no fixed numbers. The label lives only for the call and is off the form again
    // when the function returns.
    auto widthOf = [&](const std::string& text) {
        gui::TLabel plain(nullptr);
        plain.SetParent(form);
        plain.Font()->Assign(label->Font());
        plain.SetCaption(text);
        return plain.Width();
    };
    const std::string url = "http://www.example.com/energy-savings-estimate";
    label->SetURL(url);
    EXPECT_EQ(label->Width(), widthOf(url));
    label->SetCaption("Home");
    EXPECT_EQ(label->Width(), widthOf("Home"));
    // The URL changes while it is hidden. The width must stay that of the caption now, and follow
    // the new URL once the caption is emptied.
    label->SetURL(url + "/more");
    EXPECT_EQ(label->Width(), widthOf("Home")) << "a caption hides the URL";
    label->SetCaption("");
    EXPECT_EQ(label->Width(), widthOf(url + "/more"));
}

TEST_F(KitUrlTest, ItIsUnderlinedWithAHandCursorAndUnderlineUrlSwitchesTheFontsUnderline)
{
    // Font styles are a set of bits, one for each style, so the underline is tested by its own bit
    // and may be joined with others such as bold.
    const gui::TFontStyles underline = 1u << gui::fsUnderline;
    EXPECT_EQ(label->Cursor(), gui::crHandPoint);
    EXPECT_EQ(label->HighlightColor(), gui::clRed);
    EXPECT_TRUE(label->UnderlineURL());
    label->SetUnderlineURL(false);
    EXPECT_EQ(label->Font()->Style() & underline, 0);
    // The style is set on the font directly and the property follows, which shows that the label
    // keeps no underline flag of its own that could fall out of step.
    label->Font()->SetStyle(underline | (1u << gui::fsBold));
    EXPECT_TRUE(label->UnderlineURL());
    EXPECT_EQ(classes::GetPropValue(*label, "About").ToString(), "v4.06");
    // Writing About is accepted without an error but has no effect; the text stays the same.
    classes::SetPropValue(*label, "About", rtl::Variant(std::string("v1")));
    EXPECT_EQ(label->About(), "v4.06");
}

// Stored window data creates the label by its class name; VisitedColor is stored only while it is used,
// About and UnderlineURL never (the font carries the underline).
TEST_F(KitUrlTest, StoredDataKeepsTheLinksPropertiesAndLeavesTheRestOut)
{
    struct Case {
        bool useVisited;
        bool visitedWritten;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.useVisited);
        TKitURL original(nullptr);
        original.SetName("calculator");
        original.SetURL("calc.exe");
        original.SetHighlightColor(gui::clFuchsia);
        original.SetUseVisitedColor(c.useVisited);
        // The visited colour is set in both cases, so its absence from the second one's data can
        // only come from the switch.
        original.SetVisitedColor(gui::clMaroon);
        original.SetVisible(false);

        rtl::TMemoryStream stream;
        classes::TWriter writer(stream);
        writer.WriteRootComponent(&original);
        std::string bytes(std::size_t(stream.Size()), '\0');
        // Writing left the position at the end, so the stream is rewound here for the copy and
        // once more before the reader starts.
        stream.SetPosition(0);
        stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
        // The text form is easier to search than the binary one, and it is printed when a check
        // fails.
        const std::string text = classes::ObjectBinaryToText(bytes);
        EXPECT_EQ(text.find("About"), std::string::npos) << text;
        EXPECT_EQ(text.find("UnderlineURL"), std::string::npos) << text;
        // The line break and the two blanks tie the match to the start of a property line, so
        // UseVisitedColor cannot be taken for VisitedColor. The next check looks for the name with
        // any value, which catches a wrong colour being written.
        EXPECT_EQ(text.find("\n  VisitedColor = clMaroon\n") != std::string::npos, c.visitedWritten) << text;
        EXPECT_EQ(text.find("\n  VisitedColor") != std::string::npos, c.visitedWritten) << text;

        stream.SetPosition(0);
        classes::TReader reader(stream);
        // The reader creates the object from the class name in the data, which works because the
        // class was registered by components::initialize in SetUp.
        std::unique_ptr<classes::TComponent> loaded(reader.ReadRootComponent(nullptr));
        auto* link = dynamic_cast<TKitURL*>(loaded.get());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->URL(), "calc.exe");
        EXPECT_EQ(link->HighlightColor(), gui::clFuchsia);
        EXPECT_EQ(link->UseVisitedColor(), c.useVisited);
        // When the colour was left out of the data, the new label keeps its initial value, 0.
        EXPECT_EQ(link->VisitedColor(), c.visitedWritten ? gui::clMaroon : 0);
        EXPECT_TRUE(link->UnderlineURL());
        EXPECT_FALSE(link->Visible());
    }
    // The label's usual properties and events stand in stored data too.
    const classes::TClassInfo& cls = TKitURL::StaticClass();
    // Stored forms may set any of these, so each one has to be found by its name in the label's
    // class information.
    for (const char* name :
         {"Align", "Alignment", "Anchors", "AutoSize", "Caption", "Color", "Constraints", "Cursor", "DragCursor",
          "DragKind", "DragMode", "Enabled", "FocusControl", "Font", "Layout", "ParentColor", "ParentFont",
          "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint", "Transparent", "Visible", "WordWrap", "OnClick",
          "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp",
          "OnStartDrag"})
        EXPECT_NE(cls.FindProperty(name), nullptr) << name;
    // Finalizing takes the class out of the registry. It is initialized again afterwards so that
    // TearDown finalizes components that are in place.
    components::finalize();
    EXPECT_EQ(classes::GetClass("TKitURL"), nullptr);
    components::initialize();
    EXPECT_EQ(classes::GetClass("TKitURL"), &TKitURL::StaticClass());
}

// A window designed with links, as the report page is: each link's click runs the window's handler
// named in the stored data, and each keeps a font of its own (stored ones store it, as the designer does).
class TLinkForm : public gui::TForm {
public:
    // By the time the constructor's body runs, the object's type is already TLinkForm, so
    // ClassType gives this class and the list of previews exists before any handler could add to
    // it.
    explicit TLinkForm(classes::TComponent* owner) : TForm(owner) { CreateFromStoredData(); }
    static const classes::TClassInfo& StaticClass()
    {
        // The table is built once, on first use. It lists PreviewReport under its name, which is
        // how the text "OnClick = PreviewReport" in the stored data finds the method.
        static const classes::TClassInfo info("TLinkForm", &TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TLinkForm>(c).Method<&TLinkForm::PreviewReport>("PreviewReport");
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void PreviewReport(classes::TObject* sender) { previews.push_back(sender); }
    std::vector<classes::TObject*> previews;
};

TEST_F(KitUrlTest, AStoredLinkRunsTheHandlerItNamesAndKeepsAFontOfItsOwn)
{
    guitest::TestResources resources;
    // The resource has to exist before the window is constructed, since the constructor loads from
    // it. Its name is the class name in capitals.
    resources.AddForm("TLINKFORM", R"(object LinkForm: TLinkForm
  Left = 0
  Top = 0
  Caption = 'Report'
  ClientHeight = 120
  ClientWidth = 300
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = []
  object Label233: TKitURL
    Left = 10
    Top = 10
    Width = 200
    Height = 16
    Caption = 'View Rivuve Estimation Report'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsUnderline]
    ParentFont = False
    OnClick = PreviewReport
  end
  object calculator: TKitURL
    Left = 10
    Top = 40
    Width = 50
    Height = 16
    Visible = False
    URL = 'calc.exe'
  end
end
)");
    std::unique_ptr<TLinkForm> window(new TLinkForm(nullptr));
    auto* link = dynamic_cast<TKitURL*>(window->FindComponent("Label233"));
    auto* calculator = dynamic_cast<TKitURL*>(window->FindComponent("calculator"));
    ASSERT_TRUE(link && calculator);
    EXPECT_EQ(link->Font()->Color(), gui::clBlue);
    EXPECT_TRUE(link->Font()->Style() & (1u << gui::fsBold));
    // The underline makes a link's font its own from the start, so a link never takes the window's.
    EXPECT_FALSE(calculator->ParentFont());
    // The stored data gives this link no font, so a height of -13 could only have come from the
    // window.
    EXPECT_NE(calculator->Font()->Height(), -13);
    EXPECT_TRUE(calculator->UnderlineURL());

    // From here on launches are recorded, so the clicks below start no real program.
    desktoptest::Recording recording;
    link->Click();
    EXPECT_EQ(window->previews, std::vector<classes::TObject*>{link});
    // This link has a handler but no URL, so its click runs the handler and opens nothing.
    EXPECT_TRUE(recording.launcher.Calls().empty());
    testsupport::ScratchFolder bin;
    // A second calculator program the link knows besides xcalc; being the only one in the search
    // path, it is the one that must be started.
    desktoptest::AddProgram(bin, "galculator");
    desktoptest::ScopedPath path(bin.Folder());
    calculator->Click();
    EXPECT_EQ(recording.launcher.Calls(), (std::vector<Call>{{Call::Start, {"galculator"}}}));
}

}  // namespace
