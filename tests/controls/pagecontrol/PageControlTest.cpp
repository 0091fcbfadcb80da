// The page control: the order of its events on clicks and from code, refusals, the page by index, the
// focus moving with the page, hidden tabs and removed sheets, moving sheets, finding neighbours, and
// handlers that raise or free what the switch works on.

#include "tests/controls/pagecontrol/PageFixture.h"
#include "tests/support/CaughtExceptions.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Input.h"

#include <string>
#include <vector>

namespace pctest {
namespace {

using Log = std::vector<std::string>;

// Its tabs scroll without bars of the base control: it carries none, nor the registration for the
// system's metrics that comes with them, also while no window is made.
TEST_F(PageTest, APageControlCarriesNoScrollBarsBeforeOrAfterItsWindowIsMade)
{
    // The count is read before the control exists and compared as a difference, so registrations
    // already made by the form or other controls do not matter.
    controls::TclSettingsController* settings = controls::clGetSettingsController();
    const int registered = settings->ControlCount();
    auto* control = new TclPageControl(form);
    // Both passes look at the same object. The first sees it with an owner but no parent; the
    // second gives it bounds, a parent and a window handle, so anything created late together with
    // the window would show up in the second round.
    for (const bool windowMade : {false, true}) {
        SCOPED_TRACE(windowMade ? "after" : "before");
        if (windowMade) {
            control->SetBounds(0, 0, 400, 300);
            control->SetParent(form);
            control->HandleNeeded();
        }
        EXPECT_EQ(control->HScrollBar(), nullptr);
        EXPECT_EQ(control->VScrollBar(), nullptr);
        EXPECT_EQ(control->SizeGrip(), nullptr);
        EXPECT_EQ(settings->ControlCount(), registered);
    }
    delete control;
}

// The pages are Horse Power, Torque and AC Motor, with the first one active. A log entry is the
// event's name and the caption of the sheet it concerns: the question names the target, hide names
// the sheet being left, and show and change name the new one.
TEST_F(PageTest, AClickOnATabAsksHidesShowsAndReportsInThatOrder)
{
    TclPageControl* control = MakePages();
    TclTabSheet* first = control->Pages(0);
    ASSERT_EQ(control->ActivePage(), first);
    log.Attach(control);
    ClickTab(control, 1);
    EXPECT_EQ(log.entries, (Log{"changing:Torque", "hide:Horse Power", "show:Torque", "change:Torque"}));
    EXPECT_EQ(Shown(control), (std::vector<std::string>{"Torque"}));
    EXPECT_EQ(control->TabIndex(), 1);

    // With the answer set to no, the switch has to stop after the question. Nothing may be hidden
    // or shown, and the tab index has to stay at 1 even though the mouse was pressed on tab 2.
    log.entries.clear();
    log.allow = false;
    ClickTab(control, 2);
    EXPECT_EQ(log.entries, (Log{"changing:AC Motor"}));
    EXPECT_EQ(control->ActivePage(), control->Pages(1));
    EXPECT_EQ(Shown(control), (std::vector<std::string>{"Torque"}));
    EXPECT_EQ(control->TabIndex(), 1);
    // A key on the focused tabs goes the same road.
    log.entries.clear();
    log.allow = true;
    // The key reaches the tabs only if the control itself has the focus. From tab 1, Left goes to
    // tab 0, and the same four events come as for a click.
    control->SetFocus();
    driver.Pump();
    Press(win::VK_LEFT);
    EXPECT_EQ(log.entries, (Log{"changing:Horse Power", "hide:Torque", "show:Horse Power", "change:Horse Power"}));
}

// Setting the index from code asks and reports like a click. An index past the end counts as no
// page: with three pages, 3 behaves exactly like -1. Setting the index that is already current
// logs nothing at all.
TEST_F(PageTest, SettingThePageByIndexFiresOneQuestionAndOneChange)
{
    struct Case {
        int index;
        Log expected;
        int activeIndex;
    };
    // For -1 and 3 the target is logged as nil and there is no show entry, because no sheet
    // appears. Hide still comes for Horse Power, and afterwards both the page index and the tab
    // index are -1.
    const Case cases[] = {
        {2, {"changing:AC Motor", "hide:Horse Power", "show:AC Motor", "change:AC Motor"}, 2},
        {-1, {"changing:nil", "hide:Horse Power", "change:nil"}, -1},
        {3, {"changing:nil", "hide:Horse Power", "change:nil"}, -1},
        {0, {}, 0},
    };
    for (const Case& c : cases) {
        // The expected logs all start from page 0, so each case gets its own control. The log is
        // shared by the rounds and has to be emptied before it is attached again.
        TclPageControl* control = MakePages();
        log.entries.clear();
        log.Attach(control);
        control->SetActivePageIndex(c.index);
        EXPECT_EQ(log.entries, c.expected) << c.index;
        EXPECT_EQ(control->ActivePageIndex(), c.activeIndex) << c.index;
        EXPECT_EQ(control->TabIndex(), c.activeIndex) << c.index;
        EXPECT_EQ(Shown(control).size(), c.activeIndex == -1 ? 0u : 1u) << c.index;
        delete control;
    }
}

// A handler may start a second switch from inside the first one's change event. This has to work
// from a click and from code alike, and must leave page, tab index and visible sheet in agreement.
TEST_F(PageTest, AChangeHandlerMaySetThePageBack)
{
    // As the analysis window does when its data is incomplete: back to the first page.
    for (bool byClick : {true, false}) {
        TclPageControl* control = MakePages();
        log.entries.clear();
        log.Attach(control);
        // The action hangs on the last event of the outer switch, when AC Motor is already shown.
        // The nested switch therefore adds its own four entries behind the first four: eight in
        // all, with the two groups not interleaved.
        log.actAt = "change:AC Motor";
        log.action = [&] { control->SetActivePageIndex(0); };
        if (byClick) {
            ClickTab(control, 2);
        } else {
            control->SetActivePageIndex(2);
        }
        const char* how = byClick ? "click" : "code";
        EXPECT_EQ(log.entries, (Log{"changing:AC Motor", "hide:Horse Power", "show:AC Motor", "change:AC Motor",
                                    "changing:Horse Power", "hide:AC Motor", "show:Horse Power", "change:Horse Power"}))
            << how;
        EXPECT_EQ(control->ActivePage(), control->Pages(0)) << how;
        EXPECT_EQ(control->TabIndex(), 0) << how;
        EXPECT_EQ(Shown(control), (std::vector<std::string>{"Horse Power"})) << how;
        delete control;
    }
}

// Hiding a tab takes it out of the visible tabs but not out of the page count, so 3 pages stand
// against 2 visible tabs. Code that walks the sheets by index therefore meets hidden ones too. On
// an empty control, asking for the active page gives null, while asking for a page by index raises
// a list error.
TEST_F(PageTest, ThePageCountHoldsHiddenTabsAndAnEmptyControlHasNoActivePage)
{
    TclPageControl* control = MakePages();
    control->Pages(1)->SetTabVisible(false);
    EXPECT_EQ(control->PageCount(), 3);
    EXPECT_EQ(control->VisibleTabs().Count(), 2);

    TclPageControl* empty = MakePages({});
    EXPECT_EQ(empty->PageCount(), 0);
    EXPECT_EQ(empty->ActivePageIndex(), -1);
    EXPECT_EQ(empty->ActivePage(), nullptr);
    EXPECT_THROW(empty->Pages(0), rtl::EListError);
}

TEST_F(PageTest, TheFocusFollowsThePageOnlyWhenItWasInsideTheOldPage)
{
    // Three places can hold the focus here: an edit on the first sheet, two edits on the second,
    // of which one is no tab stop, and the tabs themselves. Where the focus was before the switch
    // decides where it goes.
    TclPageControl* control = MakePages();
    auto* edit1 = new gui::TEdit(form);
    edit1->SetParent(control->Pages(0));
    auto* label = new gui::TEdit(form);  // no tab stop: skipped when the first child is chosen
    label->SetTabStop(false);
    label->SetParent(control->Pages(1));
    auto* edit2 = new gui::TEdit(form);
    edit2->SetParent(control->Pages(1));
    driver.Pump();
    edit1->SetFocus();
    driver.Pump();
    ASSERT_TRUE(edit1->Focused());

    // Ctrl+Tab goes to the next page while the focus is in edit1, on the page being left. The
    // focus therefore has to move along, and it lands on edit2, since the first child of the new
    // page is no tab stop. The form's active control has to agree with it.
    Press(win::VK_TAB, {win::VK_CONTROL});
    EXPECT_EQ(control->ActivePage(), control->Pages(1));
    EXPECT_TRUE(edit2->Focused());
    EXPECT_EQ(form->ActiveControl(), edit2);

    // Now the focus is on the tabs and not inside a page. Right switches from Torque to AC Motor,
    // and the focus must not be pulled into the sheet, or the next arrow key would no longer reach
    // the tabs.
    control->SetFocus();
    driver.Pump();
    Press(win::VK_RIGHT);
    EXPECT_EQ(control->ActivePage(), control->Pages(2));
    EXPECT_TRUE(control->Focused()) << "the focus stays on the tabs";
}

// Moving the focus is a step of the switch that can fail. When it does, the control has to end as
// if the click had not happened: old sheet active and shown, tab index back at 0, focus still in
// the edit.
TEST_F(PageTest, AFocusThatCannotLeaveTheOldPageSetsTheTabsBack)
{
    TclPageControl* control = MakePages();
    auto* edit = new gui::TEdit(form);
    edit->SetParent(control->Pages(0));
    driver.Pump();
    edit->SetFocus();
    driver.Pump();
    // The edit takes the focus back as soon as it loses it.
    struct Stubborn {
        gui::TEdit* edit;
        void Exit(classes::TObject*) { edit->SetFocus(); }
    } stubborn{edit};
    edit->OnExit = classes::TNotifyEvent::Of<&Stubborn::Exit>(&stubborn);
    log.Attach(control);
    // The click aims at Torque while the focus is inside Horse Power, so the switch must take the
    // focus out of the edit, which runs the exit handler above.
    ClickTab(control, 1);
    EXPECT_EQ(control->ActivePage(), control->Pages(0));
    EXPECT_EQ(control->TabIndex(), 0);
    EXPECT_EQ(Shown(control), (std::vector<std::string>{"Horse Power"}));
    EXPECT_TRUE(edit->Focused());
}

// When the active sheet goes, the one after it takes over, and if there is none, the one before
// it. Hiding the middle of three gives the third; hiding or freeing the last gives the middle one.
// When an inactive sheet goes, the active one stays.
TEST_F(PageTest, HidingOrFreeingTheActiveSheetActivatesTheSheetThatTakesItsPlace)
{
    struct Case {
        const char* what;
        std::function<void(TclPageControl*)> act;
        int expectedActive;  // index among the original sheets, -1 none
    };
    // The sheets are remembered before the action runs, because freeing one shifts the indices of
    // those behind it. The expected entry is looked up by its old position; the pointer to a freed
    // sheet stays in the list but is not the one picked.
    std::vector<TclTabSheet*> original;
    const Case cases[] = {
        {"hiding the middle", [](TclPageControl* c) { c->SetActivePageIndex(1); c->Pages(1)->SetTabVisible(false); }, 2},
        {"hiding the last", [](TclPageControl* c) { c->SetActivePageIndex(2); c->Pages(2)->SetTabVisible(false); }, 1},
        {"freeing the first", [](TclPageControl* c) { delete c->Pages(0); }, 1},
        {"freeing the last", [](TclPageControl* c) { c->SetActivePageIndex(2); delete c->Pages(2); }, 1},
        {"hiding every tab",
         [](TclPageControl* c) {
             // The loop bound holds because hidden pages still count. Hiding the active sheet
             // hands over to the next one in each step, until the last step finds no visible tab
             // and leaves no page.
             for (int i = 0; i < c->PageCount(); ++i) {
                 c->Pages(i)->SetTabVisible(false);
             }
         },
         -1},
        {"freeing an inactive sheet", [](TclPageControl* c) { c->SetActivePageIndex(2); delete c->Pages(0); }, 2},
    };
    for (const Case& c : cases) {
        TclPageControl* control = MakePages();
        original.assign({control->Pages(0), control->Pages(1), control->Pages(2)});
        c.act(control);
        TclTabSheet* expected = c.expectedActive == -1 ? nullptr : original[std::size_t(c.expectedActive)];
        EXPECT_EQ(control->ActivePage(), expected) << c.what;
        if (expected) {
            // The tab is asked for its present index instead of using the expected number. After
            // freeing sheet 0 with sheet 2 active, the same sheet stays active but its tab is now
            // at index 1.
            EXPECT_EQ(control->TabIndex(), expected->Tab()->Index()) << c.what;
            EXPECT_TRUE(expected->Visible()) << c.what;
        } else {
            EXPECT_EQ(control->TabIndex(), -1) << c.what;
        }
        EXPECT_EQ(Shown(control).size(), expected ? 1u : 0u) << c.what;
        delete control;
    }
}

// A refusal cannot keep a sheet that is being freed. The neighbour Torque is asked for once and
// refused, AC Motor is not tried in its place, and the control ends without a page. The change to
// nil is still reported, and the freed sheet logs no hide.
TEST_F(PageTest, ARefusedNeighbourLeavesNoPageWhenTheActiveSheetGoes)
{
    TclPageControl* control = MakePages();
    log.Attach(control);
    log.allow = false;
    delete control->Pages(0);
    EXPECT_EQ(control->ActivePage(), nullptr);
    EXPECT_EQ(control->TabIndex(), -1);
    EXPECT_EQ(log.entries, (Log{"changing:Torque", "change:nil"}));
    EXPECT_EQ(control->PageCount(), 2);
    EXPECT_TRUE(Shown(control).empty());
}

// The new position must lie between 0 and the page count less one, here 0 to 2. A value outside
// raises an error with the range in its text and leaves the order as it was.
TEST_F(PageTest, PageIndexMovesTheSheetAndItsTabOrRefusesAnIndexOutOfRange)
{
    TclPageControl* control = MakePages();
    TclTabSheet* third = control->Pages(2);
    control->SetActivePageIndex(1);
    TclTabSheet* active = control->ActivePage();
    try {
        third->SetPageIndex(5);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EListError& error) {
        EXPECT_EQ(error.Message(), "5 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
    }
    EXPECT_EQ(third->PageIndex(), 2);
    EXPECT_THROW(third->SetPageIndex(-1), rtl::EListError);

    // Moving AC Motor to the front turns the order into AC Motor, Horse Power, Torque. Torque
    // stays the active sheet, so the page index and the tab index both have to go from 1 to 2; the
    // tabs must be reordered together with the sheets.
    third->SetPageIndex(0);
    EXPECT_EQ(control->Pages(0), third);
    EXPECT_EQ(control->Tabs()->Tab(0)->Caption(), "AC Motor");
    EXPECT_EQ(control->Tabs()->Tab(1)->Caption(), "Horse Power");
    EXPECT_EQ(control->ActivePage(), active);
    EXPECT_EQ(control->ActivePageIndex(), 2);
    EXPECT_EQ(control->TabIndex(), 2);
}

// A move between controls must settle both sides. The old one activates the sheet that takes the
// place, Torque, now at index 0. The new one appends the sheet at index 2 and keeps Ohms Law in
// front, so the sheet that was visible until now has to be hidden.
TEST_F(PageTest, AnActiveSheetMovedToAnotherPageControlIsHiddenThere)
{
    TclPageControl* from = MakePages();
    TclPageControl* to = MakePages({"Ohms Law", "Power AC"});
    TclTabSheet* moved = from->Pages(0);
    moved->SetPageControl(to);
    EXPECT_EQ(from->ActivePage(), from->Pages(0));
    EXPECT_EQ(from->ActivePage()->Caption(), "Torque");
    EXPECT_EQ(Shown(from), (std::vector<std::string>{"Torque"}));
    EXPECT_EQ(to->PageCount(), 3);
    EXPECT_EQ(moved->PageIndex(), 2);
    EXPECT_EQ(to->Tabs()->Tab(2)->Caption(), "Horse Power");
    EXPECT_EQ(Shown(to), (std::vector<std::string>{"Ohms Law"}));
    // Activating the moved sheet shows that it is a full member of its new control: it appears and
    // Ohms Law goes.
    to->SetActivePage(moved);
    EXPECT_EQ(Shown(to), (std::vector<std::string>{"Horse Power"}));
}

// The search takes a start sheet, a direction, whether to go round the ends, and whether to pass
// over sheets that are disabled or have a hidden tab. It returns a sheet or null and activates
// nothing.
TEST_F(PageTest, NeighboursAreFoundWithAndWithoutWrapAndTheVisibilityCheck)
{
    TclPageControl* control = MakePages();
    TclTabSheet* s1 = control->Pages(0);
    TclTabSheet* s2 = control->Pages(1);
    TclTabSheet* s3 = control->Pages(2);
    struct Case {
        TclTabSheet* from;
        bool forward;
        bool wrap;
        bool check;
        TclTabSheet* expected;
    };
    // Without wrap the search ends with null at either end. A null start means beginning outside
    // the row: forward finds the first sheet, backward the last.
    const Case plain[] = {
        {s3, true, true, false, s1},  {s3, true, false, false, nullptr}, {s1, false, true, false, s3},
        {s1, false, false, false, nullptr}, {s2, true, false, false, s3}, {nullptr, true, false, false, s1},
        {nullptr, false, false, false, s3},
    };
    for (const Case& c : plain) {
        EXPECT_EQ(control->FindNeighbourPage(c.from, c.forward, c.wrap, c.check), c.expected)
            << PageLog::NameOf(c.from) << " " << c.forward << c.wrap;
    }
    // The same search from s1 gives s3 with the check and s2 without it, since s2 is disabled but
    // still there.
    s2->SetEnabled(false);
    EXPECT_EQ(control->FindNeighbourPage(s1, true, false, true), s3);
    EXPECT_EQ(control->FindNeighbourPage(s1, true, false, false), s2);
    // With s2 disabled and s3 hidden, the wrapping search finds nothing else and ends at s1, so a
    // caller may get back the sheet it started from. Once s1 is hidden as well, the start no
    // longer qualifies and the result is null.
    s3->SetTabVisible(false);
    EXPECT_EQ(control->FindNeighbourPage(s1, true, true, true), s1) << "a full cycle comes back";
    s1->SetTabVisible(false);
    EXPECT_EQ(control->FindNeighbourPage(s1, true, true, true), nullptr);
    EXPECT_EQ(MakePages({})->FindNeighbourPage(nullptr, true, true, false), nullptr);
}

// Selecting a neighbour wraps round the ends without being told to, and goes through the usual
// question and events. Its second argument decides whether disabled pages are passed over.
TEST_F(PageTest, SelectingTheNeighbourWrapsAndSkipsDisabledPagesWhenAsked)
{
    struct Case {
        bool forward;
        bool check;
        const char* expected;
    };
    // The start is Horse Power with Torque disabled. Forward without the check stops at Torque
    // even though it is disabled; with the check it goes on to AC Motor. Backward wraps from 0 to
    // 2 at once, so there the check makes no difference.
    const Case cases[] = {
        {true, false, "Torque"},
        {true, true, "AC Motor"},
        {false, true, "AC Motor"},
        {false, false, "AC Motor"},
    };
    for (const Case& c : cases) {
        TclPageControl* control = MakePages();
        control->Pages(1)->SetEnabled(false);
        log.entries.clear();
        log.Attach(control);
        control->SelectNeighbourPage(c.forward, c.check);
        EXPECT_EQ(control->ActivePage()->Caption(), c.expected) << c.forward << c.check;
        EXPECT_EQ(log.entries.front(), std::string("changing:") + c.expected);
        EXPECT_EQ(log.entries.back(), std::string("change:") + c.expected);
        delete control;
    }
    // With one page the search returns the active page itself. That must count as no switch, so
    // not even the question is asked.
    TclPageControl* single = MakePages({"Horse Power"});
    log.entries.clear();
    log.Attach(single);
    single->SelectNeighbourPage(true, true);
    EXPECT_TRUE(log.entries.empty()) << "the only page is its own neighbour";
}

// An exception in a show handler must not leave the switch half done. It is handed to the
// application, and the remaining steps still run, so the change event comes and just the new sheet
// is visible.
TEST_F(PageTest, ARaisingShowHandlerReachesTheApplicationAndTheSwitchCompletes)
{
    TclPageControl* control = MakePages();
    // The catcher has to exist before the click, since it collects the messages of exceptions that
    // reach the application during it.
    testsupport::CaughtExceptions catcher;
    log.Attach(control);
    log.actAt = "show:Torque";
    log.action = [] { throw rtl::Exception("show failed"); };
    ClickTab(control, 1);
    EXPECT_EQ(catcher.messages, (std::vector<std::string>{"show failed"}));
    EXPECT_EQ(control->ActivePage(), control->Pages(1));
    EXPECT_EQ(log.entries.back(), "change:Torque");
    EXPECT_EQ(Shown(control), (std::vector<std::string>{"Torque"}));
}

// Four events, two ways to switch and two things to free give 16 rounds. After an event returns,
// the switch may not assume that the control or the sheet it was leaving still exists.
TEST_F(PageTest, AHandlerFreeingTheControlOrTheActiveSheetEndsTheSwitch)
{
    const char* events[] = {"changing", "hide", "show", "change"};
    for (bool byClick : {true, false}) {
        for (const char* event : events) {
            for (bool freeControl : {true, false}) {
                const std::string what =
                    std::string(event) + (freeControl ? " frees the control" : " frees the sheet") + (byClick ? " (click)" : " (code)");
                TclPageControl* control = MakePages();
                log.entries.clear();
                log.Attach(control);
                // Here the log is given the bare name of the event, without a caption, so the
                // action runs at the first event of that kind whichever sheet it names.
                log.actAt = event;
                TclTabSheet* victim = control->Pages(0);
                // Both pointers are captured by reference and cleared, so the checks below can
                // tell whether the control outlived the switch. The victim is the sheet being
                // left: still active at the question, already replaced when show and change come.
                log.action = [&] {
                    if (freeControl) {
                        delete control;
                        control = nullptr;
                    } else {
                        delete victim;
                        victim = nullptr;
                    }
                };
                if (byClick) {
                    ClickTab(control, 1);
                } else {
                    control->SetActivePageIndex(1);
                }
                driver.Pump();
                // A null action is the sign that the handler ran, which relies on the log dropping
                // the action when it runs. Without this check, a round whose event did not come
                // would pass unnoticed.
                EXPECT_EQ(log.action, nullptr) << what << ": the handler ran";
                if (control) {
                    EXPECT_EQ(control->PageCount(), 2) << what;
                    // Which page ends up active depends on the event that freed the sheet, so the
                    // checks ask for consistency instead: no page or a visible one, matching tab
                    // and page indices, and at most one sheet shown.
                    EXPECT_TRUE(control->ActivePage() == nullptr || control->ActivePage()->Visible()) << what;
                    EXPECT_EQ(control->TabIndex(), control->ActivePageIndex()) << what;
                    EXPECT_LE(Shown(control).size(), 1u) << what;
                    delete control;
                }
                // The action refers to variables of this round and must not outlive them.
                log.action = nullptr;
            }
        }
    }
}

// The button asks through the canclose event before it frees the active sheet. That handler may
// free the whole control, and then nothing more may happen, so the question is the single entry in
// the log.
TEST_F(PageTest, TheCloseButtonAsksAndFreesTheActiveSheetOrEndsWithTheControl)
{
    for (bool freeControl : {false, true}) {
        TclPageControl* control = MakePages();
        control->SetOptions(control->Options() | pagecontrol::clPCOptionBit(pagecontrol::pcoCloseButton));
        driver.Pump();
        // The position comes from the painter, so the test does not depend on the layout of the
        // buttons. An empty rectangle would mean that the button is not shown, and the click below
        // would prove nothing.
        const win::RECT button =
            static_cast<pagecontrol::TclPCStandardPainter*>(control->Painter())->NavigatorButtonBounds(pagecontrol::nbClose);
        ASSERT_LT(button.left, button.right);
        log.entries.clear();
        log.Attach(control);
        if (freeControl) {
            log.actAt = "canclose";
            log.action = [&] { delete control; control = nullptr; };
        }
        // The bounds are relative to the control but the click goes to the form, so the control's
        // position is added to the middle of the button.
        driver.Click(form->Handle(), win::TestDriver::Button::Left, control->Left() + (button.left + button.right) / 2,
                     control->Top() + (button.top + button.bottom) / 2);
        driver.Pump();
        if (freeControl) {
            EXPECT_EQ(control, nullptr);
            EXPECT_EQ(log.entries, (Log{"canclose"}));
            continue;
        }
        // The sheet being closed logs no hide. After the question come the three events of its
        // successor Torque.
        EXPECT_EQ(log.entries, (Log{"canclose", "changing:Torque", "show:Torque", "change:Torque"}));
        EXPECT_EQ(control->PageCount(), 2);
        EXPECT_EQ(control->ActivePage()->Caption(), "Torque");
        delete control;
    }
}

TEST_F(PageTest, ClosingTheActiveTabFreesItsSheet)
{
    TclPageControl* control = MakePages();
    int freed = 0;
    // The watcher counts removal notices from the sheet it is registered with. A count of 1 shows
    // that closing really frees the sheet instead of just taking it out of the control.
    struct Watch : classes::TComponent {
        int& count;
        Watch(int& c) : TComponent(nullptr), count(c) {}
        void Notification(classes::TComponent*, classes::TOperation operation) override
        {
            count += operation == classes::TOperation::Remove;
        }
    } watch(freed);
    control->Pages(0)->FreeNotification(&watch);
    control->CloseActiveTab();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(control->PageCount(), 2);
    EXPECT_EQ(control->ActivePage(), control->Pages(0));
    EXPECT_EQ(control->ActivePage()->Caption(), "Torque");
}

// The form owns both the control and the sheets, and the two rounds create them in opposite order,
// so neither may rely on the other being there during teardown. Freeing the window must not look
// like a page switch to the handlers.
TEST_F(PageTest, AWindowIsTornDownCleanlyWhicheverOfControlAndSheetsGoesFirst)
{
    for (bool sheetsFirst : {true, false}) {
        auto* window = new gui::TForm(nullptr);
        window->SetBounds(0, 0, 300, 200);
        std::vector<TclTabSheet*> sheets;
        auto makeSheets = [&] {
            for (const char* caption : {"Horse Power", "Torque"}) {
                sheets.push_back(new TclTabSheet(window));
                sheets.back()->SetCaption(caption);
            }
        };
        if (sheetsFirst) {
            makeSheets();
        }
        auto* control = new TclPageControl(window);
        control->SetParent(window);
        control->SetAlign(gui::alClient);
        if (!sheetsFirst) {
            makeSheets();
        }
        for (TclTabSheet* sheet : sheets) {
            sheet->SetPageControl(control);
        }
        // A focused edit on the first sheet makes the teardown harder: freeing it takes the focus
        // out of a page, which must not start a switch either. The log is attached just before the
        // window goes, so it records nothing but the teardown.
        auto* edit = new gui::TEdit(window);
        edit->SetParent(sheets[0]);
        window->Show();
        driver.Pump();
        edit->SetFocus();
        driver.Pump();
        log.entries.clear();
        log.Attach(control);
        delete window;
        driver.Pump();
        EXPECT_TRUE(log.entries.empty()) << (sheetsFirst ? "sheets first" : "control first");
    }
}

// The program's look: slanted tabs 35 high and 100 wide.
class SlantedPageTest : public PageTest {
protected:
    bool KeepsBuiltInStyles() const override { return true; }
};

TEST_F(SlantedPageTest, AClickOnTheOverlapOfTwoSlantedTabsShowsTheFirstSheet)
{
    TclPageControl* control = MakePages();
    control->SetStyle(9);
    control->SetTabHeight(35);
    control->SetTabWidth(100);
    // The third page is made current so that neither of the two overlapping tabs is. The point at
    // x 95 is still within the first tab's width of 100, and the first tab has to win there.
    control->SetActivePageIndex(2);
    driver.Pump();
    for (int i = 0; i < control->PageCount(); ++i) {
        TclTabSheet* sheet = control->Pages(i);
        // The inactive sheets are checked too, since they have to be laid out before they are
        // shown. Their top of 36 is the tab height of 35 plus one more row.
        EXPECT_EQ((win::RECT{sheet->Left(), sheet->Top(), sheet->Left() + sheet->Width(), sheet->Top() + sheet->Height()}),
                  (win::RECT{0, 36, 400, 300}))
            << i;
    }
    log.Attach(control);
    driver.Click(control->Handle(), win::TestDriver::Button::Left, 95, 30);
    driver.Pump();
    EXPECT_EQ(control->ActivePage(), control->Pages(0));
    EXPECT_EQ(Shown(control), (std::vector<std::string>{"Horse Power"}));
    EXPECT_EQ(log.entries, (Log{"changing:Horse Power", "hide:AC Motor", "show:Horse Power", "change:Horse Power"}));
}

// The frame takes one pixel at the left, right and bottom, which turns 0,36,400,300 into
// 1,36,399,299. The top stays, because the tabs are on that side.
TEST_F(SlantedPageTest, WithTheFrameShownTheSheetsLieInsideIt)
{
    TclPageControl* control = MakePages();
    control->SetStyle(9);
    control->SetTabHeight(35);
    control->SetTabWidth(100);
    control->SetShowFrame(true);
    driver.Pump();
    for (int i = 0; i < control->PageCount(); ++i) {
        TclTabSheet* sheet = control->Pages(i);
        EXPECT_EQ((win::RECT{sheet->Left(), sheet->Top(), sheet->Left() + sheet->Width(), sheet->Top() + sheet->Height()}),
                  (win::RECT{1, 36, 399, 299}))
            << i;
    }
    control->Repaint();
    control->ActivePage()->Repaint();
    // The three points lie in the strip that the sheets leave free: x 0, x 399 and y 299. If a
    // sheet covered the frame, its own colour would be found there.
    for (const win::POINT at : {win::POINT{0, 200}, win::POINT{399, 200}, win::POINT{200, 299}}) {
        EXPECT_EQ(win::TestDriver::PixelAt(control->Handle(), at.x, at.y), gui::ColorToRGB(gui::clBtnShadow))
            << at.x << "," << at.y;
    }
}

TEST_F(SlantedPageTest, AnEmptyPageControlPaintsOnlyItsBackground)
{
    TclPageControl* control = MakePages({});
    control->SetStyle(9);
    control->SetTabHeight(35);
    driver.Pump();
    control->Repaint();
    EXPECT_EQ(control->ActivePageIndex(), -1);
    // The points cover the tab row, the row right below it at y 35, the middle and the last
    // corner. Without pages, neither a tab nor a line under the tabs may be drawn.
    for (const win::POINT at : {win::POINT{0, 0}, win::POINT{5, 35}, win::POINT{200, 150}, win::POINT{399, 299}}) {
        EXPECT_EQ(win::TestDriver::PixelAt(control->Handle(), at.x, at.y), gui::ColorToRGB(gui::clBtnFace))
            << at.x << "," << at.y;
    }
}

}  // namespace
}  // namespace pctest
