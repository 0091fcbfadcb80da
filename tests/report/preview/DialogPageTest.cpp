// A report's dialog page and its controls: the window the page owns and sets up when shown modally,
// the window's events relayed to the report's script procedures and what they write back, the host
// controls placed and renamed with their objects, and the engine showing the pages before a run.

#include "report/preview/rptDialogControl.h"
#include "report/preview/rptDialogPage.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptReportScript.h"
#include "report/preview/rptDialogForm.h"
#include "report/preview/rptParkingWindow.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportWindows.h"
#include "tests/report/TemplateSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using report::TrptDialogPage;

// A dialog control over an edit box.
class TTestEditControl : public report::TrptDialogControl {
public:
    // A null owner is allowed here: the control then starts with no parent, and its edit box sits
    // on the parking window until SetParent is called.
    explicit TTestEditControl(classes::TComponent* owner) : TrptDialogControl(owner)
    {
        // The raw pointer is taken before the move, because SetHostControl takes over the
        // unique_ptr and leaves the local one empty.
        auto edit = std::make_unique<gui::TEdit>(nullptr);
        edit_ = edit.get();
        SetHostControl(std::move(edit));
    }
    // The function-local static is built on first use and shared by all objects of the class; it
    // links to the base's class info, so the chain of ancestors stays complete.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TrptTestEditControl", &TrptDialogControl::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TEdit& Edit() const { return *edit_; }

private:
    // Not owned: the box was handed to SetHostControl, so this pointer must not be deleted here.
    gui::TEdit* edit_ = nullptr;
};

// Gives each test a silent report whose script is a fake that logs its calls. A test steers the
// fake through `answer`, adds pages and controls owned by the report, and reads back the script
// calls with Calls().
class DialogPageTest : public report_test::ReportWindowTest {
protected:
    DialogPageTest() : ReportWindowTest({})
    {
        // The factory goes in before the report is made, so that the report finds it whenever it
        // asks for its script. The lambda holds `this`, which is why the destructor has to take it
        // out again.
        report::SetReportScriptFactory([this](report::TrptReport& made) {
            auto fake = std::make_unique<report_test::FakeScript>(made, log);
            // With several reports alive this points to the fake made last, since each call of the
            // factory overwrites it.
            script = fake.get();
            // `answer` is looked up at the time of the call, so a test may set or replace it long
            // after the script was made. The check for an empty function is needed because calling
            // an empty std::function throws.
            fake->call = [this](const std::string& name, rtl::Variant* params) {
                if (answer)
                    answer(name, params);
            };
            return fake;
        });
        report = std::make_unique<report::TrptReport>(nullptr);
        report->EngineOptions()->NewSilentMode = report::simSilent;
        // The window's procedures run outside a run only while the forms are kept.
        report->EngineOptions()->DestroyForms = false;
    }
    ~DialogPageTest() override
    {
        // The report goes first, while the log and `answer` that its script uses still exist.
        // Clearing the factory then drops the lambda holding this fixture, which would otherwise
        // dangle in the next test.
        report.reset();
        report::SetReportScriptFactory(nullptr);
    }

    TrptDialogPage& AddPage()
    {
        // The report is the owner, so a page left at the end of a test goes with it. Tests that
        // add a page on each pass of a loop delete it themselves, so that the next pass starts
        // without it.
        auto* page = new TrptDialogPage(report.get());
        page->SetBounds(10, 20, 300, 200);
        return *page;
    }
    static TTestEditControl& AddEdit(report::TrptComponent& parent)
    {
        // The parent is passed as the owner, which also places the edit box on that parent's
        // window or host control; no separate SetParent is needed.
        auto* control = new TTestEditControl(&parent);
        control->SetBounds(8, 8, 120, 21);
        return *control;
    }
    // The calls of the script procedures (not of the report's own events).
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix and not for the text anywhere in the entry.
        for (const std::string& entry : log.calls)
            if (entry.rfind("Script.Call", 0) == 0)
                calls.push_back(entry);
        return calls;
    }

    report_test::CallLog log;
    report_test::FakeScript* script = nullptr;
    // What the report's procedures do with their arguments.
    std::function<void(const std::string& name, rtl::Variant* params)> answer;
    std::unique_ptr<report::TrptReport> report;
};

TEST_F(DialogPageTest, TheWindowIsMadeWithThePageAndSkipsItsStoredDataForThreadSafeRuns)
{
    for (const bool threadSafe : {false, true}) {
        SCOPED_TRACE(threadSafe);
        // The option has to be set before the page is added: the window is made along with the
        // page and takes the mode at that moment.
        report->EngineOptions()->ThreadSafeMode = threadSafe;
        TrptDialogPage& page = AddPage();
        report::TrptDialogForm& window = *page.Window();
        EXPECT_EQ(window.ThreadSafeRun(), threadSafe);
        // The page's tag must read 0 again once the window exists, whichever mode was used.
        EXPECT_EQ(page.Tag(), 0) << "the tag is put back";
        EXPECT_TRUE(window.KeyPreview());
        EXPECT_TRUE(window.ShowHint());
        EXPECT_EQ(window.Font()->Name(), "Tahoma");
        EXPECT_EQ(window.Font()->Size(), 8);
        EXPECT_EQ(window.Color(), gui::clBtnFace);
        EXPECT_EQ(page.GetTypeName(), "obDlgPage");
        delete &page;
    }
}

TEST_F(DialogPageTest, ThePagePassesItsValuesToTheWindow)
{
    TrptDialogPage& page = AddPage();
    report::TrptDialogForm& window = *page.Window();
    page.SetCaption("Operating point");
    page.SetColor(gui::clWindow);
    page.Font()->SetSize(11);
    // Halves round to even.
    page.SetBounds(10.5, 11.5, 300.4, 200.6);
    EXPECT_EQ(window.Caption(), "Operating point");
    EXPECT_EQ(window.Color(), gui::clWindow);
    EXPECT_EQ(window.Font()->Size(), 11);
    // The bounds set above come out as 10.5 to 10, 11.5 to 12, 300.4 to 300 and 200.6 to 201. The
    // two halves go in different directions, which tells rounding to even from rounding up or
    // cutting off.
    EXPECT_EQ(window.Left(), 10);
    EXPECT_EQ(window.Top(), 12);
    EXPECT_EQ(window.Width(), 300);
    EXPECT_EQ(window.Height(), 201);
    const gui::TFormBorderStyle stored = window.BorderStyle();
    // The new style is chosen to differ from the window's present one, so that a style passed on
    // at once would be noticed.
    page.SetBorderStyle(stored == gui::bsDialog ? gui::bsSingle : gui::bsDialog);
    EXPECT_EQ(window.BorderStyle(), stored) << "the border style waits for the window to show";
}

TEST_F(DialogPageTest, ABoundTheWindowCannotHoldIsRefusedAndLeavesThePageOrControlAsItWas)
{
    using Setter = void (report::TrptComponent::*)(double);
    using Getter = double (report::TrptComponent::*)() const;
    // Ties one bound's setter and getter on the object to the window's getter for the same bound,
    // so that one loop can check all four on pages and controls alike.
    struct Bound {
        const char* name;
        Setter set;
        Getter get;
        int (gui::TControl::*window)() const;
        // The least value kept: a size is never negative.
        double least;
    };
    // The least positions are -(2^30 - 1) = -1073741823, the mirror image of the greatest value.
    const Bound bounds[] = {
        {"left", &report::TrptComponent::SetLeft, &report::TrptComponent::Left, &gui::TControl::Left, -1073741823},
        {"top", &report::TrptComponent::SetTop, &report::TrptComponent::Top, &gui::TControl::Top, -1073741823},
        {"width", &report::TrptComponent::SetWidth, &report::TrptComponent::Width, &gui::TControl::Width, 0},
        {"height", &report::TrptComponent::SetHeight, &report::TrptComponent::Height, &gui::TControl::Height, 0},
    };
    // Past 2^31 a value once wrapped into a negative size; past 2^63 it was stored and then refused. The
    // window adds position and size: each is held to 2^30 - 1. A negative size made a window of that size.
    const double refused[] = {3e9, -3e9, 1.5e9, 1073741823.5, 1e19, -1e19, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // Rounded, -0.6 becomes -1, still a negative size. In the list above, 1073741823.5 lies
    // halfway between an odd and an even number and rounds to the even 1073741824 = 2^30, one past
    // the limit.
    const double refusedSizes[] = {-100, -0.6};
    TrptDialogPage& page = AddPage();
    TTestEditControl& edit = AddEdit(page);
    // The text is the start of the expected error message; the bound's name is added to it, giving
    // for example "dialog window's left".
    struct Subject {
        const char* what;
        report::TrptComponent* object;
        gui::TControl* window;
    };
    for (const Subject& subject : {Subject{"dialog window's ", &page, page.Window()},
                                   Subject{"dialog control's ", &edit, &edit.Edit()}}) {
        report::TrptComponent& object = *subject.object;
        for (const Bound& b : bounds) {
            // Both values are read before anything is refused, so that a setter which stores first
            // and throws afterwards is caught on either side.
            const double kept = (object.*b.get)();
            const int window = (subject.window->*b.window)();
            std::vector<double> refusedHere(std::begin(refused), std::end(refused));
            // A least value of 0 marks the sizes; negative positions are valid, so the negative
            // values are added for width and height only.
            if (b.least == 0)
                refusedHere.insert(refusedHere.end(), std::begin(refusedSizes), std::end(refusedSizes));
            for (const double value : refusedHere) {
                SCOPED_TRACE(std::string(subject.what) + b.name + " " + std::to_string(value));
                // Only ERangeError is caught. Any other exception leaves the loop and fails the
                // test, and a setter that returns normally reaches the failure line.
                try {
                    (object.*b.set)(value);
                    ADD_FAILURE() << "accepted";
                } catch (const rtl::ERangeError& e) {
                    EXPECT_NE(e.Message().find(std::string(subject.what) + b.name), std::string::npos)
                        << e.Message();
                }
                // An exact comparison is right here: the value must be untouched, not merely
                // close. A stored NaN would fail as well, since NaN equals nothing.
                EXPECT_EQ((object.*b.get)(), kept);
                EXPECT_EQ((subject.window->*b.window)(), window);
            }
            // The ends of the window's range are kept (an edit box keeps the height its font gives it).
            for (const double value : {1073741823.0, b.least}) {
                (object.*b.set)(value);
                // Both ends of the range are valid values, so a width or height of exactly 0 is
                // accepted.
                EXPECT_EQ((object.*b.get)(), value);
                // Only the edit box's height is left out of the window check; the object itself
                // must still have kept the value, as checked just above.
                if (subject.window == page.Window() || b.window != &gui::TControl::Height) {
                    EXPECT_EQ((subject.window->*b.window)(), int(value));
                }
            }
            (object.*b.set)(kept);
        }
    }
}

TEST_F(DialogPageTest, ATemplatesBoundTheWindowCannotHoldIsReportedOnceAndNotSaved)
{
    // Builds a template with a single dialog page; the attributes must begin with a space, as they
    // are put straight after the name.
    const auto templateOf = [](const std::string& attributes) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrptReport><TrptDialogPage Name=\"Ask\"" + attributes +
               "/></TrptReport>";
    };
    // A page loaded without a height gives the reference, so the test does not depend on what the
    // default height is.
    auto plain = report_test::SilentReport();
    report_test::LoadTemplate(*plain, templateOf(""));
    const auto* unchanged = dynamic_cast<TrptDialogPage*>(plain->FindObject("Ask"));
    ASSERT_NE(unchanged, nullptr);
    // The values pass 2^63 (about 9.22e18), pass 2^31 (about 2.15e9) and fall below zero, each of
    // which must end the same way.
    for (const char* height : {"1e19", "3e9", "-100"}) {
        SCOPED_TRACE(height);
        auto loaded = report_test::SilentReport();
        report_test::LoadTemplate(*loaded, templateOf(std::string(" Height=\"") + height + "\""));
        // One bad attribute gives one entry in the error list, and loading goes on: the page is
        // still found below.
        EXPECT_EQ(loaded->Errors().Count(), 1);
        auto* page = dynamic_cast<TrptDialogPage*>(loaded->FindObject("Ask"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Height(), unchanged->Height());
        EXPECT_EQ(page->Window()->Height(), unchanged->Window()->Height());
        const std::string saved = report_test::SavedTemplate(*loaded);
        // The refused text must not come back in the saved template, or every later load would
        // report the same error again.
        EXPECT_EQ(saved.find(height), std::string::npos) << saved;
        auto again = report_test::SilentReport();
        report_test::LoadTemplate(*again, saved);
        EXPECT_EQ(again->Errors().Count(), 0) << again->Errors().Text();
    }
}

// A page once read 0 x 0 when its template gave no bounds (or one the window refused) while its window
// was made larger; saved so, it was read back as a window of no size.
TEST_F(DialogPageTest, ATemplateSavedAndReadAgainGivesTheSameWindows)
{
    // Holds whole pixels as the window gives them; the defaulted comparison lets two lists of
    // windows be compared with a single ==.
    struct Bounds {
        int left, top, width, height;
        bool operator==(const Bounds&) const = default;
    };
    // Collects the window bounds of the dialog pages in object order and checks on the way that
    // each page reports the same numbers as its window. Other objects are passed over by the cast.
    const auto windowOf = [](report::TrptReport& made) {
        std::vector<Bounds> windows;
        for (report::TrptComponent* object : made.Objects())
            if (auto* page = dynamic_cast<TrptDialogPage*>(object)) {
                const gui::TForm& window = *page->Window();
                windows.push_back({window.Left(), window.Top(), window.Width(), window.Height()});
                // The page reads as its window.
                EXPECT_EQ(page->Left(), window.Left());
                EXPECT_EQ(page->Top(), window.Top());
                EXPECT_EQ(page->Width(), window.Width());
                EXPECT_EQ(page->Height(), window.Height());
            }
        return windows;
    };
    // From no bounds at all, through one and then four refused bounds, to a page with valid bounds
    // beside one without. The width 2147483648 is 2^31, one more than a 32-bit int can hold.
    const char* const pages[] = {
        "<TrptDialogPage Name=\"Ask\"/>",
        "<TrptDialogPage Name=\"Ask\" Height=\"1e19\"/>",
        "<TrptDialogPage Name=\"Ask\" Left=\"3e9\" Top=\"-3e9\" Width=\"2147483648\" Height=\"1e19\"/>",
        ("<TrptDialogPage Name=\"Ask\" Left=\"10\" Top=\"20\" Width=\"300\" Height=\"200\"/>"
         "<TrptDialogPage Name=\"Other\"/>"),
    };
    for (const char* dialogs : pages) {
        SCOPED_TRACE(dialogs);
        auto loaded = report_test::SilentReport();
        report_test::LoadTemplate(*loaded, std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><TrptReport>") + dialogs
                                               + "</TrptReport>");
        const std::vector<Bounds> windows = windowOf(*loaded);
        // Without this stop, two empty lists would compare equal and the test would pass having
        // checked nothing.
        ASSERT_FALSE(windows.empty());
        auto again = report_test::SilentReport();
        report_test::LoadTemplate(*again, report_test::SavedTemplate(*loaded));
        // The errors of the first load are expected for some templates; the second load must have
        // none, because only usable bounds were saved.
        EXPECT_EQ(again->Errors().Count(), 0) << again->Errors().Text();
        EXPECT_TRUE(windowOf(*again) == windows);
    }
}

TEST_F(DialogPageTest, HostControlsSitOnTheirParentsWindowOrOnTheParkingWindow)
{
    TrptDialogPage& page = AddPage();
    TTestEditControl& onPage = AddEdit(page);
    TTestEditControl& inControl = AddEdit(onPage);
    // Without an owner the control belongs to this scope, so it is a local object rather than one
    // made with new.
    TTestEditControl loose(nullptr);
    EXPECT_EQ(onPage.Edit().Parent(), page.Window());
    EXPECT_EQ(inControl.Edit().Parent(), &onPage.Edit());
    EXPECT_EQ(loose.Edit().Parent(), report::rptParkingWindow());
    // Changing the parent must move the host control at once, in both directions.
    loose.SetParent(&page);
    EXPECT_EQ(loose.Edit().Parent(), page.Window());
    loose.SetParent(nullptr);
    EXPECT_EQ(loose.Edit().Parent(), report::rptParkingWindow());

    // Positions count from the page's window, not from the page's place on the screen.
    page.SetLeft(500);
    inControl.SetLeft(3);
    EXPECT_EQ(onPage.AbsLeft(), 8);
    // Its own 3 plus the 8 of the control it sits in makes 11; the page's 500 is not added.
    EXPECT_EQ(inControl.AbsLeft(), 11);
    EXPECT_EQ(onPage.NameStem(), "TestEdit");
}

TEST_F(DialogPageTest, TheHostControlFollowsTheObject)
{
    TrptDialogPage& page = AddPage();
    TTestEditControl& control = AddEdit(page);
    gui::TEdit& edit = control.Edit();
    // An edit box keeps the height its font gives it.
    control.SetBounds(4.5, 5.5, 100.5, 21.5);
    // Halves round to even here too: 4.5 gives 4, 5.5 gives 6 and 100.5 gives 100. The height is
    // left unchecked because the edit box sets its own.
    EXPECT_EQ(edit.Left(), 4);
    EXPECT_EQ(edit.Top(), 6);
    EXPECT_EQ(edit.Width(), 100);
    control.SetVisible(false);
    EXPECT_FALSE(edit.Visible());
    control.SetEnabled(false);
    EXPECT_FALSE(edit.Enabled());
    control.SetHint("Flow in m3/h");
    control.SetShowHint(true);
    EXPECT_EQ(edit.Hint(), "Flow in m3/h");
    EXPECT_TRUE(edit.ShowHint());
    control.SetCaption("120");
    EXPECT_EQ(edit.Text(), "120");
    control.Font()->SetSize(14);
    EXPECT_EQ(edit.Font()->Size(), 14);
    // Giving the control a font of its own ends the use of the parent's font; it has to be asked
    // for again explicitly.
    EXPECT_FALSE(edit.ParentFont());
    control.SetParentFont(true);
    EXPECT_TRUE(edit.ParentFont());
}

TEST_F(DialogPageTest, RenamingAControlRenamesTheTextThatShowsItsName)
{
    // The text follows a rename only if it equals the old name and the control is not being read.
    // So "Edit1" becomes "Flow", "120" stays since a user put it there, and "Edit1" stays while
    // reading.
    struct Case {
        const char* text;
        bool reading;
        const char* after;
    };
    for (const Case& c : {Case{"Edit1", false, "Flow"}, Case{"120", false, "120"}, Case{"Edit1", true, "Edit1"}}) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.reading);
        TTestEditControl control(nullptr);
        control.SetName("Edit1");
        control.SetCaption(c.text);
        // Reading is switched on only after the first name and the caption are set, so that just
        // the second rename happens in that state.
        control.SetReading(c.reading);
        control.SetName("Flow");
        EXPECT_EQ(control.Edit().Text(), c.after);
    }
}

// Scripts on other threads may be walking the report's objects: a page goes under the report library's
// lock to the end, its components' last part of going (telling those that watch it) included.
TEST_F(DialogPageTest, APageGoesWhollyUnderTheLibrarysLock)
{
    // Records, each time it is told that a component is being removed, whether the library's lock
    // was held at that moment.
    struct Watcher : classes::TComponent {
        Watcher() : TComponent(nullptr) {}
        std::vector<bool> lockedWhenTold;

    protected:
        void Notification(classes::TComponent* component, classes::TOperation operation) override
        {
            TComponent::Notification(component, operation);
            if (operation != classes::TOperation::Remove)
                return;
            bool locked = false;
            // The try is made from a second thread, because a lock that lets its holder in again
            // would look free to the thread that is deleting the page.
            std::thread other([&locked] {
                locked = !report::rptGlobalLock().TryEnter();
                // A lock that was won by the try must be given back before the thread ends, or it
                // would stay held.
                if (!locked)
                    report::rptGlobalLock().Leave();
            });
            // Joining before the result is read makes the plain bool enough: the two threads never
            // touch it at the same time.
            other.join();
            lockedWhenTold.push_back(locked);
        }
    } watcher;
    TrptDialogPage& page = AddPage();
    // The watcher does not own the page, so it has to sign up to hear of its removal.
    page.FreeNotification(&watcher);
    delete &page;
    // The single entry checks two things: the watcher is told exactly once, and the lock is still
    // held then.
    EXPECT_EQ(watcher.lockedWhenTold, std::vector<bool>{true});
}

TEST_F(DialogPageTest, TheCloseQueryProcedureDecidesWhetherTheWindowCloses)
{
    TrptDialogPage& page = AddPage();
    AddEdit(page);
    page.OnCloseQuery = "AllowClose";
    bool allow = false;
    std::vector<bool> asked;
    answer = [&](const std::string& name, rtl::Variant* params) {
        if (name == "AllowClose" && params) {
            // Element 1 carries the answer both ways: it arrives as true, is noted, and is then
            // overwritten with what the test wants.
            asked.push_back(params->GetElement({1}).ToBoolean());
            params->SetElement({1}, rtl::Variant(allow));
        }
    };
    bool openAfterRefusal = false;
    // The steps are set up before ShowModal, as that call does not return until the window closes.
    // The first step's close is refused; the second sees the window still open, allows closing and
    // tries again.
    Then([&] { page.Window()->Close(); });
    Then([&] {
        openAfterRefusal = page.Window()->Visible();
        allow = true;
        page.Window()->Close();
    });
    // Closing the window without setting a modal result counts as a cancel.
    EXPECT_EQ(page.ShowModal(), gui::mrCancel);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    EXPECT_FALSE(page.Window()->Visible());
}

TEST_F(DialogPageTest, AfterShowModalThePageHoldsTheWindowsBounds)
{
    struct Case {
        bool moved;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.moved);
        TrptDialogPage& page = AddPage();
        AddEdit(page);
        page.SetBorderStyle(gui::bsDialog);
        Then([&] {
            // These two checks run while the window is shown: the border style held back until
            // then has arrived, and the window is not a stay-on-top one during the modal show.
            EXPECT_EQ(page.Window()->BorderStyle(), gui::bsDialog);
            EXPECT_EQ(page.Window()->FormStyle(), gui::fsNormal);
            if (c.moved) {
                // The user drags the frame: the window system tells the window when the drag ends.
                page.Window()->SetBounds(33, 44, 250, 150);
                win::SendMessage(page.Window()->Handle(), win::WM_EXITSIZEMOVE, 0, 0);
            }
            page.SetModalResult(gui::mrOk);
        });
        EXPECT_EQ(page.ShowModal(), gui::mrOk);
        // Unmoved, the window was centred on the screen when shown.
        const win::RECT work = gui::Screen()->WorkAreaRect();
        // On a work area from 0 to 1920, a window 300 wide starts at (1920 - 300) / 2 = 810. The
        // division is on integers, so an odd remainder loses its half pixel.
        const double left = c.moved ? 33 : work.left + (work.right - work.left - 300) / 2;
        const double top = c.moved ? 44 : work.top + (work.bottom - work.top - 200) / 2;
        EXPECT_EQ(page.Left(), left);
        EXPECT_EQ(page.Top(), top);
        EXPECT_EQ(page.Width(), c.moved ? 250 : 300);
        EXPECT_EQ(page.Height(), c.moved ? 150 : 200);
        // The style changed for the modal show must be back once ShowModal has returned.
        EXPECT_EQ(page.Window()->FormStyle(), gui::fsStayOnTop);
        delete &page;
    }
}

TEST_F(DialogPageTest, KeyProceduresChangeOrSuppressTheKey)
{
    struct Case {
        const char* procedure;  // OnKeyPress
        rtl::Variant written;   // the key the procedure gives back; Empty: it leaves it
        const char* text;       // in the edit after typing "a"
    };
    // No procedure, and a procedure that writes nothing, both leave the "a". An empty string
    // suppresses the key, and of "xy" only the first character is typed.
    const Case cases[] = {
        {"", rtl::Variant(), "a"},
        {"KeyPress", rtl::Variant(), "a"},
        {"KeyPress", rtl::Variant(""), ""},
        {"KeyPress", rtl::Variant("xy"), "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.procedure << " " << c.text);
        TrptDialogPage& page = AddPage();
        TTestEditControl& control = AddEdit(page);
        page.OnKeyPress = c.procedure;
        std::vector<std::string> given;
        answer = [&](const std::string& name, rtl::Variant* params) {
            if (name != "KeyPress" || !params)
                return;
            given.push_back(params->GetElement({1}).ToString());
            // An Empty variant means that nothing is written back; it differs from a variant
            // holding an empty string, which is written and swallows the key.
            if (!c.written.IsEmpty())
                params->SetElement({1}, c.written);
        };
        Then([&] {
            // The focus is on the edit box, yet the page's procedure gets the key first, since the
            // window previews the keys of its controls.
            control.Edit().SetFocus();
            driver.TypeText("a");
            // The typed key must be handled before the modal result closes the window, or the edit
            // box would never get it.
            driver.Pump();
            page.SetModalResult(gui::mrOk);
        });
        page.ShowModal();
        EXPECT_EQ(control.Edit().Text(), c.text);
        EXPECT_EQ(given, std::string(c.procedure).empty() ? std::vector<std::string>{} : std::vector<std::string>{"a"});
        delete &page;
    }
}

TEST_F(DialogPageTest, KeyDownAndUpGiveTheKeyBackCutTo16Bits)
{
    struct Case {
        std::int64_t written;
        win::WORD seen;  // by the edit; 0: the key never reaches it
    };
    // Only the low 16 bits count: 0x10000 + VK_F3 is cut to VK_F3, while 0x10000 is cut to 0 and
    // stops the key just as a plain 0 does.
    for (const Case& c : {Case{win::VK_F2, win::VK_F2}, Case{0x10000 + win::VK_F3, win::VK_F3}, Case{0x10000, 0},
                          Case{0, 0}}) {
        SCOPED_TRACE(c.written);
        TrptDialogPage& page = AddPage();
        TTestEditControl& control = AddEdit(page);
        page.OnKeyDown = "KeyDown";
        page.OnKeyUp = "KeyUp";
        std::vector<std::int64_t> given;
        answer = [&](const std::string& name, rtl::Variant* params) {
            if ((name != "KeyDown" && name != "KeyUp") || !params)
                return;
            // The procedure must be given the key actually pressed, whatever an earlier call wrote
            // back.
            given.push_back(params->GetElement({1}).ToInt64());
            EXPECT_EQ(params->GetElement({2}).Type(), rtl::varByte);
            params->SetElement({1}, rtl::Variant(c.written));
        };
        // Listens on the edit box itself, behind the page's procedures, and so sees the key as
        // they left it.
        struct Seen {
            std::vector<win::WORD> down, up;
            void Down(classes::TObject*, win::WORD& key, gui::TShiftState) { down.push_back(key); }
            void Up(classes::TObject*, win::WORD& key, gui::TShiftState) { up.push_back(key); }
        } seen;
        control.Edit().OnKeyDown = gui::TKeyEvent::Of<&Seen::Down>(&seen);
        control.Edit().OnKeyUp = gui::TKeyEvent::Of<&Seen::Up>(&seen);
        Then([&] {
            control.Edit().SetFocus();
            driver.PressKey(win::VK_F2);
            driver.Pump();
            page.SetModalResult(gui::mrOk);
        });
        page.ShowModal();
        // One press gives one call for down and one for up, both with VK_F2: what was written on
        // the way down does not carry over to the way up.
        EXPECT_EQ(given, (std::vector<std::int64_t>{win::VK_F2, win::VK_F2}));
        // A seen value of 0 stands for no event at all, so the expected list is empty rather than
        // holding a zero.
        const std::vector<win::WORD> expected = c.seen ? std::vector<win::WORD>{c.seen} : std::vector<win::WORD>{};
        EXPECT_EQ(seen.down, expected);
        EXPECT_EQ(seen.up, expected);
        delete &page;
    }
}

TEST_F(DialogPageTest, WindowEventsRunTheirProceduresOnlyWhenTheFormsAreKeptOrAReportRuns)
{
    for (const bool destroyForms : {false, true}) {
        SCOPED_TRACE(destroyForms);
        report->EngineOptions()->DestroyForms = destroyForms;
        // The log lives as long as the fixture, so the calls of the first pass must go before the
        // second is checked.
        log.calls.clear();
        TrptDialogPage& page = AddPage();
        TTestEditControl& control = AddEdit(page);
        page.OnShow = "Shown";
        page.OnActivate = "Activated";
        page.OnHide = "Hidden";
        int hooked = 0;
        // Counts activations through the control's hook, which works without the script, and
        // checks that the hook is given the page that owns the window.
        struct Hook {
            int* count;
            TrptDialogPage* expected;
            void Activated(TrptDialogPage* page)
            {
                EXPECT_EQ(page, expected);
                ++*count;
            }
        } hook{&hooked, &page};
        control.ActivateHook = report::TrptActivateHook::Of<&Hook::Activated>(&hook);
        Then([&] { page.SetModalResult(gui::mrOk); });
        page.ShowModal();
        EXPECT_EQ(page.EventsAlways(), !destroyForms);
        // Showing a window modally activates it as it shows and again as it takes the focus.
        std::vector<std::string> expected;
        // The hook's count sets how many activation calls are expected: with 2 activations the
        // list is Shown, Activated, Activated, Hidden. With the forms destroyed and no run going
        // on, it is empty.
        if (!destroyForms) {
            expected.push_back("Script.Call Shown TrptDialogForm");
            expected.insert(expected.end(), std::size_t(hooked), "Script.Call Activated TrptDialogForm");
            expected.push_back("Script.Call Hidden TrptDialogForm");
        }
        EXPECT_EQ(Calls(), expected);
        EXPECT_GE(hooked, 1) << "the controls' hooks do not depend on the script";
        delete &page;
    }
}

TEST_F(DialogPageTest, AControlDrawsItsHostControlAtItsPlaceOnThePage)
{
    TrptDialogPage& page = AddPage();
    // A page far to the right must make no difference: the drawing counts from the page's own
    // corner.
    page.SetLeft(500);
    TTestEditControl& control = AddEdit(page);
    control.SetBounds(10, 20, 60, 21);
    // A plain colour and no border make the whole box red up to its edges, so single pixels can
    // show where it ends.
    control.Edit().SetColor(gui::clRed);
    control.Edit().SetBorderStyle(gui::bsNone);
    gui::TBitmap target;
    target.SetSize(100, 60);
    target.Canvas()->Brush()->SetColor(gui::clWhite);
    target.Canvas()->FillRect(win::RECT{0, 0, 100, 60});
    control.Draw(target.Canvas(), 1, 1, 0, 0);
    const auto rgb = [&](int x, int y) { return gui::ColorToRGB(target.Canvas()->Pixels(x, y)); };
    // The box covers x from 10 to 69 (10 + 60 - 1) and y from 20 to 40 (20 + 21 - 1). The points
    // checked lie just inside its edges or one pixel outside them.
    EXPECT_EQ(rgb(9, 30), gui::ColorToRGB(gui::clWhite));
    EXPECT_EQ(rgb(35, 19), gui::ColorToRGB(gui::clWhite));
    EXPECT_EQ(rgb(10, 20), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(rgb(69, 20), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(rgb(70, 30), gui::ColorToRGB(gui::clWhite));
    EXPECT_EQ(rgb(35, 41), gui::ColorToRGB(gui::clWhite));
}

// --- the engine ---

class DialogRunTest : public DialogPageTest {
protected:
    DialogRunTest()
    {
        // The report needs an ordinary page so that a completed run yields one prepared page, told
        // apart from the 0 of a cancelled one.
        new report::TrptReportPage(report.get());
        // Gives every run a script call at its end, which the tests look for in the log.
        report->OnStopReport = "Stopped";
        report->EngineOptions()->DestroyForms = false;
    }

    // Adds a dialog page named so, visible or not, with a control or without.
    TrptDialogPage& AddDialog(const std::string& name, bool visible, bool withControl)
    {
        // Pages are owned by the report in the order they are added, and that is the order in
        // which a run shows them.
        TrptDialogPage& page = AddPage();
        page.SetName(name);
        page.SetVisible(visible);
        page.SetBorderStyle(gui::bsDialog);
        if (withControl)
            AddEdit(page);
        return page;
    }

    // Takes the place of the modal show: it notes the page's name and sets the result at once, so
    // no window has to be opened. An empty cancelAt matches no named page, so every dialog is
    // accepted.
    struct Runner {
        std::vector<std::string> shown;
        std::string cancelAt;
        void Show(TrptDialogPage* page)
        {
            shown.push_back(page->Name());
            page->SetModalResult(page->Name() == cancelAt ? gui::mrCancel : gui::mrOk);
        }
    };
};

TEST_F(DialogRunTest, TheRunShowsTheVisibleDialogsWithControlsInOrderAndACancelEndsIt)
{
    struct Case {
        const char* cancelAt;
        std::vector<std::string> shown;
        bool result;
        int pages;
    };
    // "Second" is invisible and "Third" has no controls, so neither is ever shown. A cancel at
    // "First" also keeps "Fourth" from being shown, and a cancel anywhere leaves no prepared
    // pages.
    const Case cases[] = {
        {"", {"First", "Fourth"}, true, 1},
        {"First", {"First"}, false, 0},
        {"Fourth", {"First", "Fourth"}, false, 0},
    };
    TrptDialogPage& first = AddDialog("First", true, true);
    AddDialog("Second", false, true);
    TrptDialogPage& third = AddDialog("Third", true, false);
    AddDialog("Fourth", true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        log.calls.clear();
        Runner runner{{}, c.cancelAt};
        // The hook points to a local object, so each pass sets it anew before running the report.
        report->Engine()->DialogRunner = report::TrptDialogRunner::Of<&Runner::Show>(&runner);
        EXPECT_EQ(report->PrepareReport(), c.result);
        EXPECT_EQ(runner.shown, c.shown);
        // The accepted run comes first, so the zeros of the later cases also show that its page
        // does not linger after a cancel.
        EXPECT_EQ(report->PreviewPages()->GetPageCount(), c.pages);
        // The stop procedure is the last script call whether the run was completed or cancelled.
        EXPECT_EQ(Calls().back(), "Script.Call Stopped TrptReport");
        EXPECT_EQ(first.Window()->BorderStyle(), gui::bsDialog);
        EXPECT_EQ(third.Window()->BorderStyle(), gui::bsDialog) << "a skipped page's window takes it too";
    }
}

TEST_F(DialogRunTest, WithoutARunnerTheDialogIsShownModally)
{
    struct Case {
        gui::TModalResult closing;
        bool result;
    };
    AddDialog("Only", true, true);
    for (const Case& c : {Case{gui::mrOk, true}, Case{gui::mrCancel, false}}) {
        SCOPED_TRACE(c.closing);
        bool shown = false;
        // The step has to be set up first: PrepareReport waits inside the modal dialog until
        // something closes it.
        Then([&] {
            // The test holds no pointer to the window but takes whichever form is active. The cast
            // gives null if there is none or it is of another type, and `shown` then stays false.
            auto* window = dynamic_cast<report::TrptDialogForm*>(gui::Screen()->ActiveForm());
            shown = window && window->Visible();
            if (window)
                window->SetModalResult(c.closing);
        });
        EXPECT_EQ(report->PrepareReport(), c.result);
        EXPECT_TRUE(shown);
        // The modal result alone decides the outcome: OK lets the run go on to its one page, a
        // cancel leaves none.
        EXPECT_EQ(report->PreviewPages()->GetPageCount(), c.result ? 1 : 0);
    }
}

}  // namespace
