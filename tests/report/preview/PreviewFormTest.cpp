// The preview window a report opens: its buttons as the preview options choose them, the export menu
// from the registered filters and the quick PDF button, the zoom and page boxes, the close button
// while preparing, the page status, the context menu, full screen and the status bar's panels; and
// ShowReport end to end, modeless and modal.

#include "report/preview/rptPreviewForm.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/controls/StatusBar.h"
#include "platform/gui/controls/ToolBar.h"
#include "platform/gui/controls/TreeView.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Activation.h"
#include "platform/services/Launcher.h"
#include "platform/services/Modules.h"
#include "platform/win/Input.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowPos.h"
#include "report/model/rptBand.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptUtils.h"
#include "report/preview/rptCtrls.h"
#include "report/preview/rptDock.h"
#include "report/preview/rptPreviewWorkspace.h"
#include "tests/report/FlowReport.h"
#include "tests/report/RecordingExportFilter.h"
#include "tests/report/ReportWindows.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using report::TrptPreviewForm;

// Filters known to the window by their class names.
template <const char* kClassName>
class NamedFilter : public report_test::RecordingExportFilter {
public:
    // The filter is built without an owner and lives as a local of its test. The description is
    // what the export menu shows with three dots added: "PDF file" becomes "PDF file...".
    explicit NamedFilter(std::string description)
        : RecordingExportFilter(nullptr), description_(std::move(description))
    {
    }
    static const classes::TClassInfo& StaticClass()
    {
        // Each instantiation has its own static, so the RTF and the PDF filter get distinct class
        // records. The parent given is the library's filter class, not the recorder in between.
        static const classes::TClassInfo info(kClassName, &report::TrptCustomExportFilter::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string GetFilterDescription() const override { return description_; }

private:
    std::string description_;
};
// The names are arrays at namespace scope because a string literal cannot be a template argument,
// while the address of an object with static storage can.
constexpr char kRtfName[] = "TrptRTFExport";
constexpr char kPdfName[] = "TrptPDFExport";
using RtfFilter = NamedFilter<kRtfName>;
using PdfFilter = NamedFilter<kPdfName>;

// The buttons the energy report asks for.
constexpr report::TrptPreviewButtons kEnergyButtons =
    (1u << report::pbPrint) | (1u << report::pbZoom) | (1u << report::pbFind) | (1u << report::pbOutline) |
    (1u << report::pbPageSetup) | (1u << report::pbTools) | (1u << report::pbNavigator);

// Holds one report from flow.xml and helps a test through the usual path: set options or register
// filters, open the window with ShowPrepared, act on Window() through the driver, then check
// controls.
class PreviewFormTest : public report_test::ReportWindowTest {
protected:
    PreviewFormTest() : ReportWindowTest({})
    {
        // The options are set before a window exists, since the window chooses its buttons from
        // them when it opens. A test that needs more buttons assigns a new set before
        // ShowPrepared.
        report().PreviewOptions()->Buttons = kEnergyButtons;
        report().PreviewOptions()->Maximized = false;
        // Modeless, so that ShowReport returns and the test itself can drive the messages; the
        // modal tests switch this back on.
        report().PreviewOptions()->Modal = false;
        report().OnClosePreview = classes::TNotifyEvent::Of<&PreviewFormTest::PreviewClosed>(this);
    }
    // The body runs before the members are destroyed, so the report and closedBy still exist while
    // the window goes. If the window has already freed itself the cast gives null, and deleting
    // null does nothing.
    ~PreviewFormTest() override
    {
        // A modeless window left open belongs to no one.
        delete dynamic_cast<TrptPreviewForm*>(report().PreviewForm());
        for (report::TrptCustomExportFilter* filter : filters)
            report::ExportFilterRegistry().UnregisterFilter(filter);
    }

    // A fatal failure in SetUp keeps the test body from running, so no test works on a report
    // whose template did not load.
    void SetUp() override { ASSERT_TRUE(flow.loaded); }

    report::TrptReport& report() { return *flow.report; }
    // Looks the window up anew at each call and throws if there is none, which fails the test
    // instead of following a null pointer. A reference kept from here is invalid once the window
    // has closed and freed itself.
    TrptPreviewForm& Window()
    {
        auto* window = dynamic_cast<TrptPreviewForm*>(report().PreviewForm());
        if (!window)
            throw std::logic_error("no preview window is open");
        return *window;
    }
    void Register(report::TrptCustomExportFilter& filter)
    {
        filters.push_back(&filter);
        // The order of these calls is the order of the export menu's items, so a test registers
        // its filters in the order it expects to read them, and before the window opens.
        report::ExportFilterRegistry().RegisterFilter(&filter);
    }
    // Opens the window modeless and waits for the pages the report prepares on its timer (flow.xml's
    // five unless told otherwise; -1: any number).
    void ShowPrepared(int pages = 5)
    {
        report().ShowReport();
        // The limit is measured on the test's clock, which the loop moves by 10 at a time: about
        // 500 rounds before it gives up.
        const std::uint64_t deadline = clock.TickCount64() + 5000;
        // Both conditions are needed: just after ShowReport the preview has no pages and is not
        // running yet, so waiting for Running alone would end at once. The form is checked first
        // because Window() throws without one.
        while (report().PreviewForm()
               && (Window().PreviewControl()->PageCount() == 0 || Window().PreviewControl()->Running())
               && clock.TickCount64() < deadline) {
            driver.AdvanceBy(10);
            driver.Pump();
        }
        // A fatal assertion here leaves this helper only; the calling test goes on to its next
        // line.
        ASSERT_FALSE(Window().PreviewControl()->Running());
        // A negative count skips the check, for reports whose number of pages depends on what the
        // test added.
        if (pages >= 0) {
            ASSERT_EQ(Window().PreviewControl()->PageCount(), pages);
        }
    }
    void TypeInto(gui::TWinControl& box, const std::string& text)
    {
        // The focus comes first because typed keys go to the focused control. Emptying the box
        // keeps the old text out of the entry, and Return makes the window take it; with an empty
        // text, Return is pressed on an empty box.
        box.SetFocus();
        box.SetText("");
        driver.TypeText(text);
        driver.PressKey(win::VK_RETURN);
        driver.Pump();
    }
    // Keeps one entry for each close event, so a test can tell a single close from none or a
    // repeated one.
    void PreviewClosed(classes::TObject* sender) { closedBy.push_back(sender); }

    report_test::FlowReport flow;
    std::vector<report::TrptCustomExportFilter*> filters;
    std::vector<classes::TObject*> closedBy;
};

TEST_F(PreviewFormTest, TheEnergyReportsButtonsShowExactlyTheirControls)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    struct Case {
        const char* name;
        gui::TControl* control;
        bool visible;
    };
    // OpenB, ExportB, PdfB and DesignerB are expected hidden because pbLoad, pbExport,
    // pbExportQuick and pbEdit are not among the energy buttons; other tests here add those bits
    // and look for the controls.
    const Case cases[] = {
        {"PrintB", w.PrintB, true},         {"OpenB", w.OpenB, false},
        {"SaveB", w.SaveB, false},          {"ExportB", w.ExportB, false},
        {"PdfB", w.PdfB, false},            {"EmailB", w.EmailB, false},
        {"FindB", w.FindB, true},           {"Sep1", w.Sep1, true},
        {"ZoomPlusB", w.ZoomPlusB, true},   {"Sep3", w.Sep3, true},
        {"ZoomMinusB", w.ZoomMinusB, true}, {"FullScreenBtn", w.FullScreenBtn, true},
        {"Sep2", w.Sep2, true},             {"OutlineB", w.OutlineB, true},
        {"ThumbB", w.ThumbB, true},         {"PageSettingsB", w.PageSettingsB, true},
        {"DesignerB", w.DesignerB, false},  {"Sep5", w.Sep5, true},
        {"FirstB", w.FirstB, true},         {"PriorB", w.PriorB, true},
        {"Sep4", w.Sep4, true},             {"NextB", w.NextB, true},
        {"LastB", w.LastB, true},           {"frTBPanel1", w.frTBPanel1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->Visible(), c.visible) << c.name;
    EXPECT_EQ(w.Caption(), "Preview");
    EXPECT_EQ(w.CancelB->Caption(), "Close");
    EXPECT_TRUE(w.PrintB->Enabled());
}

TEST_F(PreviewFormTest, TheExportMenuListsTheFiltersInRegistryOrderAndTheQuickButtonExportsAtOnce)
{
    RtfFilter rtf("Rich Text file");
    PdfFilter pdf("PDF file");
    Register(rtf);
    Register(pdf);
    report().PreviewOptions()->Buttons = kEnergyButtons | (1u << report::pbExport) | (1u << report::pbExportQuick);
    ShowPrepared();
    TrptPreviewForm& w = Window();
    EXPECT_TRUE(w.ExportB->Visible());
    gui::TMenuItem& items = *w.ExportPopup->Items();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Items(0)->Caption(), "Rich Text file...");
    EXPECT_EQ(items.Items(1)->Caption(), "PDF file...");
    // The PDF filter is registered second and still found, so the quick button does not simply
    // take the first entry.
    EXPECT_EQ(w.QuickPdfFilter(), &pdf);
    EXPECT_TRUE(w.PdfB->Visible());
    EXPECT_FALSE(w.EmailB->Visible()) << "no mail filter exists";
    // The recorder's settings answer is set to OK before the click, so the export goes ahead.
    // Calls on pdf and none on rtf then show that the button went to the right filter.
    pdf.settingsResult = gui::mrOk;
    w.PdfB->Click();
    driver.Pump();
    EXPECT_FALSE(pdf.calls.empty());
    EXPECT_TRUE(rtf.calls.empty());
}

TEST_F(PreviewFormTest, WithoutFiltersThereIsNoExportButton)
{
    // Both export bits are set, so the buttons can be hidden only for want of a filter: asking for
    // them is not enough.
    report().PreviewOptions()->Buttons = kEnergyButtons | (1u << report::pbExport) | (1u << report::pbExportQuick);
    ShowPrepared();
    EXPECT_FALSE(Window().ExportB->Visible());
    EXPECT_FALSE(Window().PdfB->Visible());
}

TEST_F(PreviewFormTest, TheZoomBoxTakesPerCentFiguresAndIgnoresOtherText)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    struct Case {
        const char* typed;
        double zoom;
        const char* shown;
    };
    // The order matters, since a refused text must leave the zoom of the row before: "abc" keeps
    // 1.5 and "2,5e" keeps 0.75 although it begins with digits. "1e9" is a number, but far above
    // the upper bound, so it ends at 20, shown as 2000%.
    for (const Case& c : {Case{"150 %", 1.5, "150%"}, Case{"abc", 1.5, "150%"}, Case{"75", 0.75, "75%"},
                          Case{"2,5e", 0.75, "75%"}, Case{"1e9", 20, "2000%"}}) {
        SCOPED_TRACE(c.typed);
        TypeInto(*w.ZoomCB, c.typed);
        EXPECT_EQ(w.PreviewControl()->Zoom(), c.zoom);
        EXPECT_EQ(w.ZoomCB->Text(), c.shown);
    }
    // The last two items are the zoom modes.
    w.ZoomCB->SetItemIndex(6);
    // The item is chosen in code, so the test itself asks the window to apply the box's choice.
    w.ApplyZoomText();
    EXPECT_EQ(w.PreviewControl()->ZoomMode(), report::zmPageWidth);
}

TEST_F(PreviewFormTest, ThePageBoxTakesDigitsAndShowsThePage)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    struct Case {
        const char* typed;
        int page;
    };
    // "x" keeps page 2, and 9 is cut to the last page, 5. The last two rows start from page 5: an
    // empty box leaves it there, and a figure too large for a 32-bit int still ends on the last
    // page.
    for (const Case& c : {Case{"2", 2}, Case{"x", 2}, Case{"9", 5}, Case{"", 5}, Case{"99999999999", 5}}) {
        SCOPED_TRACE(c.typed);
        TypeInto(*w.PageE, c.typed);
        EXPECT_EQ(w.PreviewControl()->PageNo(), c.page);
        // The box is rewritten after a refused entry too, so it does not go on showing "x" or a
        // number beyond the last page.
        EXPECT_EQ(w.PageE->Text(), std::to_string(c.page));
        EXPECT_EQ(w.StatusBar->Panel(0)->Text(), "Page " + std::to_string(c.page) + " of 5");
    }
}

TEST_F(PreviewFormTest, ThePageStatusTellsTheFirstPassAndThenThePageOfTheCount)
{
    // With two passes the pages are prepared twice, and the total is not settled during the first;
    // that is when the status has its other wording.
    report().EngineOptions()->DoublePass = true;
    std::string firstPass;
    // The event binds an object and a method, so this small struct carries a lambda that can reach
    // the test's locals.
    struct Progress {
        std::function<void(int)> act;
        void Step(report::TrptReport*, report::TrptProgressType, int progress) { act(progress); }
    } progress;
    progress.act = [&](int prepared) {
        TrptPreviewForm& w = Window();
        // The text is taken once, at the third page of the first pass; without the FinalPass check
        // a step of the second pass could qualify.
        if (prepared == 3 && firstPass.empty() && !report().Engine()->FinalPass()) {
            // Setting the page makes the window write its status again before it is read. The text
            // is expected to end in 3, the pages prepared so far, and not in the 1 set here.
            w.PreviewControl()->SetPageNo(1);
            firstPass = w.StatusBar->Panel(0)->Text();
        }
    };
    report().OnProgress = report::TrptProgressEvent::Of<&Progress::Step>(&progress);
    ShowPrepared();
    // The text, a blank, the count.
    EXPECT_EQ(firstPass, "First pass: page  3");
    Window().PreviewControl()->SetPageNo(2);
    EXPECT_EQ(Window().StatusBar->Panel(0)->Text(), "Page 2 of 5");
    EXPECT_EQ(Window().PageE->Text(), "2");
}

TEST_F(PreviewFormTest, WhilePreparingCloseReadsCancelAndStopsThenCloses)
{
    std::string caption;
    bool refused = false;
    int steps = 0;
    struct Progress {
        std::function<void()> act;
        void Step(report::TrptReport*, report::TrptProgressType, int) { act(); }
    } progress;
    progress.act = [&] {
        TrptPreviewForm& w = Window();
        // The first step passes so that preparation is well under way. The count goes on rising
        // after the second, so the commands below run once.
        if (++steps != 2)
            return;
        caption = w.CancelB->Caption();
        // CloseQuery is asked before the click, while nothing has been cancelled yet; after it the
        // refusal would prove less.
        refused = !w.CloseQuery();
        w.CancelB->Click();
    };
    report().OnProgress = report::TrptProgressEvent::Of<&Progress::Step>(&progress);
    report().ShowReport();
    TrptPreviewForm& w = Window();
    const std::uint64_t deadline = clock.TickCount64() + 5000;
    // Running is still false before the timer's first tick, so the loop also waits for a first
    // step; otherwise it would end before anything was prepared.
    while (steps == 0 || w.PreviewControl()->Running()) {
        ASSERT_LT(clock.TickCount64(), deadline);
        driver.AdvanceBy(10);
        driver.Pump();
    }
    EXPECT_EQ(caption, "Cancel");
    EXPECT_TRUE(refused) << "the window does not close while preparing";
    EXPECT_TRUE(report().Terminated());
    // The cancel came at the second step of five pages, so a full count would mean that it had not
    // stopped the engine.
    EXPECT_LT(w.PreviewControl()->PageCount(), 5);
    EXPECT_EQ(w.CancelB->Caption(), "Close");
    // The same button now closes the window. After the pump w refers to a freed window, so the
    // checks ask the report and the recorded events instead.
    w.CancelB->Click();
    driver.Pump();
    EXPECT_EQ(report().PreviewForm(), nullptr) << "the modeless window frees itself";
    EXPECT_EQ(closedBy.size(), 1u);
}

TEST_F(PreviewFormTest, TheContextMenuCopiesTheCommandsFromPrintToFullScreen)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    EXPECT_EQ(w.PopupMenu(), w.RightMenu);
    std::vector<std::string> shown;
    gui::TMenuItem& items = *w.RightMenu->Items();
    // Hidden items stay in the menu, so only the visible ones are compared; the "-" is a
    // separator.
    for (int i = 0; i < items.Count(); ++i)
        if (items.Items(i)->Visible())
            shown.push_back(items.Items(i)->Caption());
    EXPECT_EQ(shown, (std::vector<std::string>{"Print", "Find", "-", "Zoom In", "Zoom Out", "Full Screen"}));
    const double zoom = w.PreviewControl()->Zoom();
    // The last item is Full Screen, so the one before it is Zoom Out, a step of 0.25: from 1 it
    // would lead to 0.75.
    items.Items(int(items.Count()) - 2)->Click();
    EXPECT_EQ(w.PreviewControl()->Zoom(), zoom - 0.25);
}

TEST_F(PreviewFormTest, WithDrillDownGroupsTheContextMenuCollapsesAndExpandsThemAll)
{
    // The group is added to the loaded report before it prepares, because the window offers the
    // collapse and expand items for drill-down groups it finds there.
    auto* header = new report::TrptGroupHeader(report().FindObject("Page1"));
    header->SetName("GroupHeader1");
    header->SetBounds(0, 70, 718, 20);
    header->Condition = "Data.\"Amount\"";
    header->DrillDown = true;
    // The number of pages depends on how many rows the collapsed groups hide, so no count is asked
    // for; the test compares the counts before and after.
    ShowPrepared(-1);
    TrptPreviewForm& w = Window();
    EXPECT_TRUE(w.CollapseMI->Visible());
    EXPECT_TRUE(w.ExpandMI->Visible());
    EXPECT_TRUE(w.N1->Visible());
    const int collapsed = w.PreviewControl()->PageCount();
    // Enters one group as if the user had opened it alone, so that the check below finds something
    // to be cleared.
    report().EngineList().Add("GroupHeader1.1");
    w.ExpandMI->Click();
    driver.Pump();
    EXPECT_TRUE(header->ExpandDrillDown);
    EXPECT_EQ(report().EngineList().Count(), 0) << "the groups opened one by one are forgotten";
    EXPECT_GT(w.PreviewControl()->PageCount(), collapsed) << "the rows show under their groups";
    EXPECT_FALSE(w.PreviewControl()->Locked());
    w.CollapseMI->Click();
    driver.Pump();
    EXPECT_FALSE(header->ExpandDrillDown);
    // Collapsing must bring back the first count exactly, which it would not if some group had
    // stayed open.
    EXPECT_EQ(w.PreviewControl()->PageCount(), collapsed);
}

TEST_F(PreviewFormTest, F11HidesAndRestoresTheBars)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    const gui::TFormBorderStyle border = w.BorderStyle();
    // The key is pressed with the focus on the preview control, where the user would be, and still
    // has to reach the window's command.
    w.PreviewControl()->SetFocus();
    driver.PressKey(win::VK_F11);
    driver.Pump();
    EXPECT_TRUE(w.FullScreen());
    EXPECT_FALSE(w.ToolBar->Visible());
    EXPECT_FALSE(w.StatusBar->Visible());
    EXPECT_EQ(w.BorderStyle(), gui::bsNone);
    EXPECT_EQ(w.WindowState(), gui::wsMaximized);
    driver.PressKey(win::VK_F11);
    driver.Pump();
    EXPECT_FALSE(w.FullScreen());
    EXPECT_TRUE(w.ToolBar->Visible());
    EXPECT_TRUE(w.StatusBar->Visible());
    // The border is compared with the one read before F11, so the test does not depend on which
    // style the window starts with.
    EXPECT_EQ(w.BorderStyle(), border);
}

// Double-clicking the pages is the preview's double click, which leaves full screen.
TEST_F(PreviewFormTest, ADoubleClickOnThePagesLeavesFullScreen)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    w.PreviewControl()->SetFocus();
    driver.PressKey(win::VK_F11);
    driver.Pump();
    ASSERT_TRUE(w.FullScreen());
    report::TrptPreviewWorkspace& workspace = *w.PreviewControl()->Workspace();
    const win::RECT page = workspace.PageRect(0);
    // PageRect counts from the start of the scrolled pages, while a click is given in the
    // workspace's window, so the scroll position is taken off.
    const int x = (page.left + page.right) / 2 - workspace.HPos();
    const int y = page.top + 20 - workspace.VPos();
    // The clock is not moved between the two clicks, so they fall within the double-click time.
    driver.Click(workspace.Handle(), win::TestDriver::Button::Left, x, y);
    driver.Click(workspace.Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_FALSE(w.FullScreen());
    EXPECT_TRUE(w.ToolBar->Visible());
}

// The right button on Edit opens "Show template" at the button, not the window's context menu; Escape
// closes it with nothing chosen.
TEST_F(PreviewFormTest, TheRightButtonOnEditOpensShowTemplate)
{
    report().PreviewOptions()->Buttons = kEnergyButtons | (1u << report::pbEdit);
    ShowPrepared();
    TrptPreviewForm& w = Window();
    ASSERT_TRUE(w.DesignerB->Visible());
    int menus = 0;
    win::RECT at{};
    struct Popups {
        int* count;
        void Popped(classes::TObject*) { ++*count; }
    } popups{&menus};
    w.HiddenMenu->OnPopup = classes::TNotifyEvent::Of<&Popups::Popped>(&popups);
    bool contextMenu = false;
    struct Context {
        bool* shown;
        void Popped(classes::TObject*) { *shown = true; }
    } context{&contextMenu};
    w.RightMenu->OnPopup = classes::TNotifyEvent::Of<&Context::Popped>(&context);
    // An open popup menu runs its own message loop, so what is to happen while it shows must be
    // arranged before the click. Without the Escape nothing would close the menu and the mouse
    // call would not return.
    Then([&] {
        if (const win::HWND menu = win::TestDriver::Find(win::MenuWindowClass))
            win::GetWindowRect(menu, &at);
        driver.PressKey(win::VK_ESCAPE);
    });
    // The bounds are relative to the toolbar, and the mouse messages go to the toolbar's window,
    // so the centre needs no conversion.
    const win::RECT button = w.DesignerB->BoundsRect();
    const int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
    driver.MouseDown(w.ToolBar->Handle(), win::TestDriver::Button::Right, x, y);
    driver.MouseUp(w.ToolBar->Handle(), win::TestDriver::Button::Right, x, y);
    driver.Pump();
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(contextMenu);
    EXPECT_EQ(w.HiddenMenu->Items()->Items(0)->Caption(), "Show template");
    // The menu's corner was measured on the screen, so the button's lower left corner is converted
    // to screen coordinates before the two are compared.
    const win::POINT below = w.DesignerB->ClientToScreen(win::POINT{0, w.DesignerB->Height()});
    EXPECT_EQ(at.left, below.x);
    EXPECT_EQ(at.top, below.y);
}

// F1 in the preview window opens the program's help pages, through the desktop's opener, as the
// program's other windows do; the library's own help file is none of the program's.
TEST_F(PreviewFormTest, F1OpensTheProgramsHelp)
{
    if (!win::LoadLibrary("HHCTRL.OCX"))
        GTEST_SKIP() << "no desktop opener for help pages here";
    testsupport::ScratchFolder folder;
    std::filesystem::create_directories(folder.Path("help/KORVA_32"));
    folder.WriteFile("help/KORVA_32/index.htm", "<html><body>Help</body></html>");
    report::rptSetAppPath(folder.Folder());
    // The help file and the application path are global to the program, so the old help file is
    // kept to be put back.
    const std::string helpFile = gui::Application()->HelpFile();
    gui::Application()->SetHelpFile("KORVA_32.HLP");
    win::RecordingLauncher launcher;
    win::ScopedLauncher installed(launcher);
    ShowPrepared();
    Window().PreviewControl()->SetFocus();
    driver.PressKey(win::VK_F1);
    driver.Pump();
    // Restored before the assertions, because a failing ASSERT leaves the test at once and later
    // tests would run with the changed settings.
    gui::Application()->SetHelpFile(helpFile);
    report::rptSetAppPath("");
    ASSERT_EQ(launcher.Calls().size(), 1u);
    const std::vector<std::string>& argv = launcher.Calls()[0].argv;
    ASSERT_FALSE(argv.empty());
    // The folder part differs from run to run, so only the end is looked for. KORVA_32.HLP leads
    // to the folder of that name without its extension.
    EXPECT_NE(argv.back().find("help/KORVA_32/index.htm"), std::string::npos) << argv.back();
}

TEST_F(PreviewFormTest, AWheelStepWithCtrlZoomsAndWithoutScrolls)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    report::TrptPreviewWorkspace& workspace = *w.PreviewControl()->Workspace();
    w.PreviewControl()->SetZoom(1);
    w.PreviewControl()->SetFocus();
    driver.Pump();
    driver.Wheel(workspace.Handle(), -120, 50, 50);
    driver.Pump();
    // One step of the wheel towards the user moves the view down by 20 pixels.
    EXPECT_EQ(workspace.VPos(), 20);
    driver.KeyDown(win::VK_CONTROL);
    driver.Wheel(workspace.Handle(), 120, 50, 50);
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    // With Ctrl held one step adds 0.1 to the zoom of 1 set above, and the zoom box follows.
    EXPECT_DOUBLE_EQ(w.PreviewControl()->Zoom(), 1.1);
    EXPECT_EQ(w.ZoomCB->Text(), "110%");
}

TEST_F(PreviewFormTest, TheStatusPanelsShareTheWidthLeftOfThePageStatus)
{
    ShowPrepared();
    TrptPreviewForm& w = Window();
    // Panel 0 keeps 200 and the others halve the remainder: a client width of 640 would give them
    // 220 each. An odd remainder ends in a half, so the expectation uses the library's own
    // rounding.
    for (const int width : {640, 801, 500}) {
        SCOPED_TRACE(width);
        w.SetWidth(width);
        driver.Pump();
        const int rest = rtl::Round((w.ClientWidth() - 200) / 2.0);
        EXPECT_EQ(w.StatusBar->Panel(0)->Width(), 200);
        EXPECT_EQ(w.StatusBar->Panel(1)->Width(), rest);
        EXPECT_EQ(w.StatusBar->Panel(2)->Width(), rest);
    }
    report().ShowProgressText("Printing", false);
    EXPECT_EQ(w.StatusBar->Panel(1)->Text(), "Printing");
}

TEST_F(PreviewFormTest, ShowReportOpensAtOnceAndPreparesOnTheFirstTick)
{
    // ShowPrepared is not used, because the state between opening and the first tick is what is
    // checked here.
    report().ShowReport();
    TrptPreviewForm& w = Window();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.PreviewControl()->PageCount(), 0);
    EXPECT_EQ(w.PreviewControl()->OutlineTree()->Items()->Count(), 0);
    driver.AdvanceBy(50);
    driver.Pump();
    EXPECT_EQ(w.PreviewControl()->PageCount(), 5);
    // Each row of the report makes one outline entry, so the tree ends up with kRows of them.
    EXPECT_EQ(w.PreviewControl()->OutlineTree()->Items()->Count(), report_test::FlowReport::kRows);
    EXPECT_TRUE(w.PrintB->Enabled());
    w.Close();
    driver.Pump();
    EXPECT_EQ(report().PreviewForm(), nullptr);
    EXPECT_EQ(closedBy.size(), 1u);
}

// The preview window's own control is the window's: the report's template names no preview while the
// window shows, so the preparation, which reads the report back from its template, finds nothing
// missing.
TEST_F(PreviewFormTest, ThePreviewWindowIsNoPartOfTheReportsTemplate)
{
    ShowPrepared();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(report().PreviewControl(), nullptr);
    rtl::TStringStream saved;
    report().SaveToStream(saved);
    // The leading blank and the equals sign limit the search to an attribute named exactly
    // Preview; PreviewOptions would not match.
    EXPECT_EQ(saved.DataString().find(" Preview="), std::string::npos);
    Window().Close();
    driver.Pump();
}

TEST_F(PreviewFormTest, ADamagedPreparedReportOpenedWithTheOpenButtonIsReportedAndLeavesAnEmptyPreview)
{
    testsupport::ScratchFolder folder;
    // The text breaks off inside the page0 tag, so the loader fails halfway through the pages.
    folder.WriteFile("damaged.fp3", "<?xml version=\"1.0\"?><preparedreport><previewpages><page0 ");
    report().PreviewOptions()->Buttons = kEnergyButtons | (1u << report::pbLoad);
    ShowPrepared();
    TrptPreviewForm& w = Window();
    ASSERT_TRUE(w.OpenB->Visible());
    // The answer is put in place before the click, since the dialog opens inside Click and needs
    // it there.
    dialogs.Answer<win::FileRequest>(win::IDOK, [&](win::FileRequest& request) {
        request.fileName = folder.Path("damaged.fp3");
        request.files = {request.fileName};
    });
    w.OpenB->Click();
    driver.Pump();
    ASSERT_EQ(dialogs.Asked<win::FileRequest>().size(), 1u);
    EXPECT_EQ(dialogs.Asked<win::FileRequest>().front().filter, "Prepared Report (*.fp3)|*.fp3");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(Messages().front().empty());
    EXPECT_EQ(w.PreviewControl()->PageCount(), 0);
    // A lock left behind by the failed load would keep the preview from drawing any later report.
    EXPECT_FALSE(w.PreviewControl()->Locked());
    EXPECT_EQ(w.Caption(), "Preview");
}

TEST_F(PreviewFormTest, MinimisingAModalPreviewMinimisesTheProgramAndComingBackRestoresIt)
{
    gui::TForm main(nullptr);
    main.SetBounds(0, 0, 300, 200);
    main.Show();
    gui::Application()->SetMainForm(&main);
    int minimised = 0;
    struct Counter {
        int* count;
        void Minimised(classes::TObject*) { ++*count; }
    } counter{&minimised};
    gui::Application()->OnMinimize = gui::TNotifyEvent::Of<&Counter::Minimised>(&counter);
    report().PreviewOptions()->Modal = true;
    // The report is prepared first, so that the modal call below shows finished pages.
    ASSERT_TRUE(report().PrepareReport());
    // previewIconic, mainIconic and active start opposite to what is expected, so those checks
    // fail if the action below does not run.
    bool previewIconic = true, mainIconic = false, restored = true, active = false;
    // Runs inside the modal loop of ShowPreparedReport; the Close at its end is what lets that
    // call return.
    Then([&] {
        win::SendMessage(Window().Handle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        driver.Pump();
        previewIconic = win::IsIconic(Window().Handle());
        mainIconic = win::IsIconic(main.Handle());
        // The message with 1 tells the window that its program is being activated, as when the
        // user comes back to it.
        win::SendMessage(Window().Handle(), win::WM_ACTIVATEAPP, 1, 0);
        driver.Pump();
        restored = !win::IsIconic(main.Handle());
        active = win::GetActiveWindow() == Window().Handle();
        Window().Close();
    });
    report().ShowPreparedReport();
    // The handler and the main form are locals of this test, so the application must let go of
    // both before they are destroyed.
    gui::Application()->OnMinimize = {};
    gui::Application()->SetMainForm(nullptr);
    EXPECT_EQ(minimised, 1);
    EXPECT_FALSE(previewIconic);
    EXPECT_TRUE(mainIconic);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(active);
}

TEST_F(PreviewFormTest, AModalWindowIsFreedAfterItCloses)
{
    report().PreviewOptions()->Modal = true;
    ASSERT_TRUE(report().PrepareReport());
    bool shown = false;
    Then([&] {
        // Read while the window is open, because it no longer exists when the modal call returns.
        shown = Window().Visible() && Window().PreviewControl()->PageCount() == 5;
        Window().Close();
    });
    report().ShowPreparedReport();
    EXPECT_TRUE(shown);
    EXPECT_EQ(report().PreviewForm(), nullptr);
    EXPECT_EQ(closedBy.size(), 1u);
}

}  // namespace
