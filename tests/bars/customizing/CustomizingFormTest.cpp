// The customising window on the main window's bars: it opens once, shows the program's three pages,
// disables the main window while open and, closed any way, ends customising and leaves the bars as they
// were; its toolbar list, name dialog, options and command list change the manager at once.

#include "tests/bars/support/CustomizingFixture.h"

#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarNameEd.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarCustomizingPainters.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "bars/painters/uxBarXPPainter.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/controls/TreeView.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/core/Screen.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"
#include "platform/services/Sound.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Activation.h"
#include "platform/win/Window.h"
#include "tests/support/KeyPresses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

using CustomizingFormTest = CustomizingFixture;

// Buttons captioned prefix 0, prefix 1 ... in the first category.
void AddCommands(classes::TComponent* owner, const std::string& prefix, int count)
{
    // The buttons belong to the owner, so no pointer is kept here and nothing has to be freed by
    // the caller. Numbering starts at 0: the prefix "Extra " with a count of 20 gives "Extra 0" to
    // "Extra 19", and a count of 0 adds nothing.
    for (int i = 0; i < count; ++i) {
        auto* button = new bars::TuxBarButton(owner);
        button->SetCaption(prefix + std::to_string(i));
        button->SetCategory(0);
    }
}

// The Commands page with the first category's commands listed.
void ShowFirstCategory(bars::TuxBarCustomizingForm* form)
{
    form->PageControl->SetActivePage(form->tsItems);
    form->lbCategories->SetItemIndex(0);
    // Selecting a list entry from code sends no selection notification, so the click handler is
    // called by hand. Without it the command list would not follow the category chosen on the line
    // before.
    form->lbCategories->OnClick(form->lbCategories);
}

TEST_F(CustomizingFormTest, OpensOnceAndClosedAnyWayEndsCustomisingCleanly)
{
    // The window puts handlers of its own on the bars, the items and the groups while it is open.
    // The ones found before the first opening are kept and compared after each closing, so a
    // handler left behind by any way out is noticed.
    const controls::TclComponentCollectionChangeEvent barsChange = manager->Bars()->OnChange;
    const bars::TuxComponentList::TChangeEvent itemsChange = manager->ItemList()->OnChange();
    const auto groupsChange = manager->GroupList()->OnChange();
    const win::HWND questionsOwner = manager->MessageBoxOwnerWindow();
    for (const WayOut& c : WaysOut()) {
        SCOPED_TRACE(c.what);
        bars::TuxBarCustomizingForm* form = Open();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(manager->IsCustomizing());
        EXPECT_EQ(form->Caption(), "Customize");
        EXPECT_EQ(Tabs(form->PageControl), (std::vector<std::string>{" Toolbars ", " Commands ", " Options "}));
        EXPECT_EQ(form->BClose->Caption(), "Close");
        // The canvas has to measure with the button's own font, or the expected width would be
        // that of another font. The button is as wide as its text plus 49: a text of 30 pixels
        // makes it 79 wide. Its right edge stops 6 short of the panel's.
        form->Canvas()->Font()->Assign(form->BClose->Font());
        EXPECT_EQ(form->BClose->Width(), form->Canvas()->TextWidth("Close") + 49);
        EXPECT_EQ(form->BClose->Left() + form->BClose->Width(), form->Panel1->ClientWidth() - 6) << "flush right";
        EXPECT_FALSE(win::IsWindowEnabled(window->Handle())) << "the bars' form waits for the window";
        EXPECT_EQ(manager->MessageBoxOwnerWindow(), form->Handle()) << "the window owns the questions";

        // The window is already open, so the call must neither replace it nor add another; the
        // pointer kept from the first opening still has to be the active form.
        bars::ShowCustomizingForm(manager, true);
        EXPECT_EQ(bars::uxBarActiveCustomizingForm(), form) << "a second open does nothing";

        c.close(form);
        // The queue is emptied before anything is checked, so that closing has run to its end,
        // including whatever it left in posted messages.
        driver.Pump();
        EXPECT_EQ(bars::uxBarActiveCustomizingForm(), nullptr);
        EXPECT_FALSE(manager->IsCustomizing());
        EXPECT_TRUE(win::IsWindowEnabled(window->Handle()));
        EXPECT_EQ(manager->MessageBoxOwnerWindow(), questionsOwner);
        EXPECT_TRUE(manager->Bars()->OnChange == barsChange) << "the bars' change handler is put back";
        EXPECT_TRUE(manager->ItemList()->OnChange() == itemsChange) << "the items' change handler is put back";
        EXPECT_TRUE(manager->GroupList()->OnChange() == groupsChange) << "the groups' change handler is put back";
        EXPECT_EQ(manager->Designer(), nullptr);
    }
}

// The window's caption is read after its lists are hooked: a failure there unwinds a half-made window.
std::string CaptionFails(const classes::TResStringRec& rec)
{
    // Only this one string fails and every other goes to the default loader, so the building gets
    // as far as the caption before it is broken off.
    if (rec.id == 64439) {
        throw rtl::Exception("no caption");
    }
    return classes::DefaultLoadResString(rec);
}

// A window that fails while it is being built leaves no customising, no designer and no handler of
// its own behind, and the next open makes a whole window.
TEST_F(CustomizingFormTest, AWindowThatFailsWhileBuildingLeavesTheBarsAsTheyWere)
{
    const controls::TclComponentCollectionChangeEvent barsChange = manager->Bars()->OnChange;
    // The loader is shared by the whole program, so the previous one is kept and put back straight
    // after the failure. EXPECT_THROW catches the exception, so the restoring line is reached, and
    // the second opening below needs it to get its caption.
    const classes::TResStringLoader previous = classes::SetResStringLoader(&CaptionFails);
    EXPECT_THROW(manager->SetCustomizing(true), rtl::Exception);
    classes::SetResStringLoader(previous);
    driver.Pump();
    EXPECT_FALSE(manager->IsCustomizing());
    EXPECT_EQ(bars::uxBarActiveCustomizingForm(), nullptr);
    EXPECT_EQ(manager->Designer(), nullptr);
    EXPECT_TRUE(manager->Bars()->OnChange == barsChange);
    EXPECT_TRUE(win::IsWindowEnabled(window->Handle()));

    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Customize");
    manager->SetCustomizing(false);
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveCustomizingForm(), nullptr);
}

TEST_F(CustomizingFormTest, TheToolbarListShowsAndTogglesTheToolbars)
{
    // Hidden and Visible are two different things here: a hidden bar is left out of the list,
    // while an invisible one is listed and can be switched on. This bar is made before the window
    // opens, so the list has to skip it when first filled.
    bars::TuxBar* hidden = manager->Bars()->AddBar();
    hidden->SetCaption("Hidden");
    hidden->SetHidden(true);
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    gui::TListBox* list = form->lbBarsList;
    std::vector<std::string> captions;
    for (int i = 0; i < manager->Bars()->Count(); ++i) {
        if (!manager->Bars()->GetBarAt(i)->Hidden()) {
            captions.push_back(manager->Bars()->GetBarAt(i)->Caption());
        }
    }
    EXPECT_EQ(Texts(list), captions) << "hidden bars are not listed";
    // The position is looked up by caption because the list skips hidden bars, so its indexes need
    // not match those of the manager's collection.
    const int menubar = list->Items()->IndexOf("Menubar");
    ASSERT_GE(menubar, 0);
    bars::TuxBar* bar = manager->Bars()->GetBarAt(1);
    ASSERT_EQ(bar->Caption(), "Menubar");
    ASSERT_FALSE(bar->IsClosable());

    // The unclosable bar only beeps.
    const win::RECT entry = list->ItemRect(menubar);
    // Clearing the log first makes the single entry found afterwards the one this press caused.
    // The press lands 3 pixels from the left edge, which is in the check box.
    win::ClearSoundLog();
    Press(list, entry.left + 3, entry.top + 3);
    EXPECT_TRUE(bar->Visible());
    const std::vector<win::SoundRequest> sounds = win::SoundLog();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].kind, win::SoundRequest::Beep);

    bars::TuxBar* custom = manager->Bars()->AddBar();
    custom->SetCaption("Custom 1");
    custom->SetVisible(true);
    driver.Pump();
    const int index = list->Items()->IndexOf("Custom 1");
    ASSERT_GE(index, 0) << "a new bar is listed at once";
    const win::RECT rect = list->ItemRect(index);
    // The rows run in order and carry the bar's state along. It starts visible; the click in the
    // box hides it and the click on the caption changes nothing. The double click in the box
    // toggles twice, to shown and back to hidden, and the one on the caption toggles once, to
    // shown.
    const struct {
        const char* what;
        int x;
        bool twice;
        bool visible;
    } cases[] = {
        {"a click in the box", rect.left + 3, false, false},
        {"a click on the caption", rect.left + 40, false, false},
        {"a double click in the box", rect.left + 3, true, false},
        {"a double click on the caption", rect.left + 40, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Press(list, c.x, (rect.top + rect.bottom) / 2, c.twice);
        EXPECT_EQ(custom->Visible(), c.visible);
        driver.AdvanceBy(1000);  // past the double-click time
    }
    // The last row above left the bar visible, so one Space must hide it. The key goes to the
    // focused control, hence the focus on the list beforehand.
    list->SetItemIndex(index);
    win::SetFocus(list->Handle());
    driver.PressKey(win::VK_SPACE);
    driver.Pump();
    EXPECT_FALSE(custom->Visible()) << "Space toggles";
}

TEST_F(CustomizingFormTest, TheToolbarActionsFollowTheSelectedBar)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    bars::TuxBar* custom = manager->Bars()->AddBar();
    custom->SetCaption("Custom 1");
    driver.Pump();
    struct Case {
        const char* caption;
        bool rename, reset, remove;
    };
    // What Menubar allows is read from the bar itself, so the test follows its predefined and
    // resettable flags. A bar added while customising can be renamed and deleted but has nothing
    // to be reset to.
    for (const Case& c : {Case{"Menubar", !manager->Bars()->GetBarAt(1)->Predefined(),
                               manager->Bars()->GetBarAt(1)->IsResettable(), false},
                          Case{"Custom 1", true, false, true}}) {
        SCOPED_TRACE(c.caption);
        const int index = form->lbBarsList->Items()->IndexOf(c.caption);
        const win::RECT rect = form->lbBarsList->ItemRect(index);
        // Pressing 40 pixels in hits the caption, beyond the check box, so the bar is selected
        // without being toggled.
        Press(form->lbBarsList, rect.left + 40, rect.top + 3);
        EXPECT_TRUE(form->aNewToolBar->Enabled());
        EXPECT_EQ(form->aRenameToolBar->Enabled(), c.rename);
        EXPECT_EQ(form->aResetToolBar->Enabled(), c.reset);
        EXPECT_EQ(form->aDeleteToolBar->Enabled(), c.remove);
    }
}

TEST_F(CustomizingFormTest, NoBarsLeaveRenameResetAndDeleteDisabled)
{
    // Deleting a bar takes it out of the collection, so the count falls on each turn and index 0
    // is the next bar. The list is empty before the window opens, which leaves no entry to be
    // selected.
    while (manager->Bars()->Count() > 0) {
        delete manager->Bars()->GetBarAt(0);
    }
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->lbBarsList->Items()->Count(), 0);
    EXPECT_FALSE(form->aRenameToolBar->Enabled());
    EXPECT_FALSE(form->aResetToolBar->Enabled());
    EXPECT_FALSE(form->aDeleteToolBar->Enabled());
    EXPECT_TRUE(form->aNewToolBar->Enabled());
}

TEST_F(CustomizingFormTest, NewRenameAndDeleteAskAndRefuseADuplicateCaption)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int count = manager->Bars()->Count();

    std::string proposed;
    // The step waits for the dialog that Execute opens below. It notes the proposed name and
    // accepts it unchanged, so the same text must turn up as the caption of the new bar.
    Then([&] {
        ASSERT_NE(NameDialog(), nullptr);
        EXPECT_EQ(NameDialog()->Caption(), "Add Toolbar");
        proposed = NameDialog()->EName->Text();
        ClickOn(NameDialog()->BOK);
    });
    form->aNewToolBar->Execute();
    EXPECT_EQ(proposed, "Custom 1");
    ASSERT_EQ(manager->Bars()->Count(), count + 1);
    // New bars go to the end of the collection, so the old count is the index of the new one.
    bars::TuxBar* custom = manager->Bars()->GetBarAt(count);
    EXPECT_EQ(custom->Caption(), "Custom 1");
    EXPECT_TRUE(custom->Visible());
    EXPECT_EQ(form->lbBarsList->ItemIndex(), form->lbBarsList->Items()->IndexOf("Custom 1")) << "selected";

    // A second "Custom 1" is refused and the dialog stays; another case of letters is another name.
    Then([&] {
        Type("Custom 1");
        ClickOn(NameDialog()->BOK);
    });
    Then([&] {
        ASSERT_NE(NameDialog(), nullptr) << "the dialog stays";
        Type("");
        EXPECT_FALSE(NameDialog()->BOK->Enabled()) << "an empty name cannot be confirmed";
        Type("CUSTOM 1");
        ClickOn(NameDialog()->BOK);
    });
    // Both steps run inside this single Execute: the first name is refused with a message and the
    // dialog stays up, so the second step finds it and gives a name that is taken. Had the dialog
    // closed on the refusal, the second step would have none.
    form->aNewToolBar->Execute();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "A toolbar named 'Custom 1' already exists. Type another name.");
    ASSERT_EQ(manager->Bars()->Count(), count + 2);
    EXPECT_EQ(manager->Bars()->GetBarAt(count + 1)->Caption(), "CUSTOM 1");

    // Renaming keeps the bar's own caption acceptable.
    const win::RECT entry = form->lbBarsList->ItemRect(form->lbBarsList->Items()->IndexOf("Custom 1"));
    // The bar added last is the one selected by now, so "Custom 1" has to be selected again before
    // the rename action, which works on the selected bar.
    Press(form->lbBarsList, entry.left + 40, entry.top + 3);
    Then([&] {
        EXPECT_EQ(NameDialog()->Caption(), "Rename Toolbar");
        EXPECT_EQ(NameDialog()->EName->Text(), "Custom 1");
        Type("My Tools");
        ClickOn(NameDialog()->BOK);
    });
    form->aRenameToolBar->Execute();
    EXPECT_EQ(custom->Caption(), "My Tools");
    EXPECT_EQ(form->lbBarsList->Items()->IndexOf("My Tools"), form->lbBarsList->ItemIndex());

    // Deleting asks with the caption; cancelling keeps the bar.
    for (int answer : {win::IDCANCEL, win::IDOK}) {
        dialogs.Answer(answer);
        form->aDeleteToolBar->Execute();
        driver.Pump();
    }
    // The three messages are the refused duplicate and the two delete questions. Of the two bars
    // added one is gone again, which leaves count + 1.
    ASSERT_EQ(dialogs.Asked().size(), 3u);
    EXPECT_EQ(dialogs.Asked()[1].text, "Are you sure you want to delete the 'My Tools' toolbar?");
    EXPECT_EQ(manager->Bars()->Count(), count + 1);
    EXPECT_EQ(form->lbBarsList->Items()->IndexOf("My Tools"), -1);
}

// The name dialog stands over the window that asked for it, the customising window or the bars' own
// window, whichever is active.
TEST_F(CustomizingFormTest, TheNameDialogStandsOverTheActiveWindow)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const struct {
        const char* what;
        win::HWND active;
    } cases[] = {{"the customising window", form->Handle()}, {"the bars' window", window->Handle()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win::SetActiveWindow(c.active);
        driver.Pump();
        // The case means nothing unless the activation really took, the more so for the bars'
        // window, which is disabled while customising.
        ASSERT_EQ(win::GetActiveWindow(), c.active);
        win::HWND owner = nullptr;
        Then([&] {
            ASSERT_NE(NameDialog(), nullptr);
            // The owner is read while the dialog stands, as its window is gone once the call
            // returns. Cancel keeps the cases from adding a toolbar.
            owner = win::GetWindow(NameDialog()->Handle(), win::GW_OWNER);
            ClickOn(NameDialog()->BCancel);
        });
        manager->AddToolbar(false, true);
        EXPECT_EQ(owner, c.active);
    }
}

// Counts the activations a control's window procedure receives, then lets it handle them.
class ActivationCounter {
public:
    // The initialiser saves the old procedure before the body installs the counting one. In the
    // other order the counter would save itself and pass each message back to itself without end.
    explicit ActivationCounter(gui::TWinControl* control) : control_(control), previous_(control->WindowProc)
    {
        control_->WindowProc = gui::TWndMethod::Of<&ActivationCounter::WndProc>(this);
    }
    // The control must still exist here, so a counter has to go before the control it watches.
    ~ActivationCounter() { control_->WindowProc = previous_; }
    // The installed procedure is bound to this very object. A copy would not be the one called,
    // and its end would take the hook off the control while the first was still counting.
    ActivationCounter(const ActivationCounter&) = delete;
    ActivationCounter& operator=(const ActivationCounter&) = delete;

    int seen = 0;

private:
    // The message is passed on by reference, so whatever result the old procedure puts into it
    // reaches the sender. Other messages add 0 and go the same way.
    void WndProc(win::TMessage& message)
    {
        seen += message.Msg == win::WM_ACTIVATE ? 1 : 0;
        previous_(message);
    }

    gui::TWinControl* control_;
    gui::TWndMethod previous_;
};

// The bars' form keeps its active look while the customising window is active: an activation of the
// window goes on to the form once, and one the form passes on to the window does not come back.
TEST_F(CustomizingFormTest, AnActivationGoesOnceBetweenTheBarsFormAndTheCustomisingWindow)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(win::IsWindowEnabled(window->Handle())) << "the bars' form waits while the window is open";
    const struct {
        const char* what;
        bool toCustomizing;
    } cases[] = {{"the customising window activated", true}, {"the bars' form activated", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh counters start each case at zero. They go at the end of the turn, which puts the
        // controls' own procedures back before the next case hooks them again.
        ActivationCounter bars(window.get());
        ActivationCounter customizing(form);
        // SendMessage returns after the message has been handled, forwarding included, so the
        // counts are complete without pumping. An activation that came back to the bars' form
        // would make its count 2.
        win::SendMessage(c.toCustomizing ? form->Handle() : window->Handle(), win::WM_ACTIVATE, win::WA_ACTIVE, 0);
        EXPECT_EQ(bars.seen, 1);
        if (!c.toCustomizing) {
            EXPECT_EQ(customizing.seen, 1) << "passed on to the window";
        }
    }
}

// On a form of its own, shown, a bar of one command of another manager, docked or floating; its control.
bars::TuxBarControl* ShowOtherManagersBar(gui::TForm* form, bars::TuxBarDockingStyle style)
{
    // The manager and the button are owned by the form, so freeing the form is all the clean-up a
    // caller needs. The docking style is set before the bar is made visible, so its control first
    // appears where it is meant to be. The callers check the returned control for null.
    form->SetBorderStyle(gui::bsNone);
    form->SetBounds(400, 400, 300, 120);
    form->Show();
    auto* otherManager = new bars::TuxBarManager(form);
    bars::TuxBar* bar = otherManager->Bars()->AddBar();
    bar->SetCaption("Other");
    auto* button = new bars::TuxBarButton(form);
    button->SetCaption("Other command");
    bar->ItemLinks()->AddItemLink(button);
    bar->SetDockingStyle(style);
    bar->SetVisible(true);
    return bar->GetBarControl();
}

// While one manager customises, the bars of every other manager are drawn double-buffered, and plainly
// again once it ends.
TEST_F(CustomizingFormTest, AnotherManagersBarsAreDoubleBufferedWhileOneCustomises)
{
    std::unique_ptr<gui::TForm> other = std::make_unique<gui::TForm>(nullptr);
    bars::TuxBarControl* control = ShowOtherManagersBar(other.get(), bars::dsTop);
    driver.Pump();
    ASSERT_TRUE(control && control->HandleAllocated());
    // The bar must start out plainly drawn, or the change expected after opening could not be told
    // from its ordinary state.
    ASSERT_FALSE(control->DoubleBuffered());

    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(control->DoubleBuffered()) << "while the other manager customises";
    manager->SetCustomizing(false);
    driver.Pump();
    EXPECT_FALSE(control->DoubleBuffered()) << "once it has ended";
    other.reset();
}

// While one manager customises, another manager's floating toolbar takes no input, and takes it again
// once customising ends.
TEST_F(CustomizingFormTest, AnotherManagersFloatingBarsAreDisabledWhileOneCustomises)
{
    std::unique_ptr<gui::TForm> other = std::make_unique<gui::TForm>(nullptr);
    // With no docking style the bar floats in a window of its own, which can be enabled and
    // disabled apart from the form it belongs to. The check that it is enabled beforehand gives
    // the later change its meaning.
    bars::TuxBarControl* control = ShowOtherManagersBar(other.get(), bars::dsNone);
    driver.Pump();
    ASSERT_TRUE(control && control->HandleAllocated());
    ASSERT_TRUE(win::IsWindowEnabled(control->Handle()));

    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(win::IsWindowEnabled(control->Handle()));
    manager->SetCustomizing(false);
    driver.Pump();
    EXPECT_TRUE(win::IsWindowEnabled(control->Handle()));
    other.reset();
}

// Names no toolbar would be given are still names: a new toolbar takes the whole text confirmed and is
// listed by it, and nothing is asked.
TEST_F(CustomizingFormTest, ALongOrControlCharacterNameIsTakenWhole)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"1,000 characters", std::string(1000, 'x')},
        {"a tab", "Tab\tbed"},
        {"a line break", "Two\r\nlines"},
        {"an escape and a bell", "\x1b\x07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string confirmed;
        Then([&] {
            Type(c.name);
            // The text is read back from the edit before it is confirmed. That tells an edit which
            // altered the name from a toolbar or list which did: the first fails on confirmed, the
            // second on the caption.
            confirmed = NameDialog()->EName->Text();
            ClickOn(NameDialog()->BOK);
        });
        form->aNewToolBar->Execute();
        EXPECT_EQ(confirmed, c.name) << "the edit holds the text as typed";
        bars::TuxBar* bar = manager->Bars()->GetBarAt(manager->Bars()->Count() - 1);
        EXPECT_EQ(bar->Caption(), c.name);
        EXPECT_EQ(form->lbBarsList->ItemIndex(), form->lbBarsList->Items()->IndexOf(c.name));
        // Painting at once makes the list draw the unusual caption within its own case, so a
        // failure there is reported under the right name.
        form->lbBarsList->Repaint();
    }
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(CustomizingFormTest, TheOptionsShowAndWriteTheManagersValues)
{
    // With recent items first switched off, the box for full menus after a delay has nothing to
    // act on, which is why it is expected disabled below. It is enabled again once the first row
    // of the table has been clicked.
    manager->SetMenusShowRecentItemsFirst(false);
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The style decides which of the two option panels shows. The boxes used below with Ex in
    // their names stand for the enhanced one, so the standard style would not do here.
    ASSERT_NE(manager->EffectiveBarStyle(), bars::bmsStandard);
    EXPECT_TRUE(form->EnhancedOptionsPanel->Visible());
    EXPECT_FALSE(form->StandardOptionsPanel->Visible());
    EXPECT_FALSE(form->CBShowFullMenusAfterDelay->Enabled());
    for (gui::TComboBox* combo : {form->ComboBoxMenuAnimations, form->ComboBoxMenuAnimationsEx}) {
        std::vector<std::string> texts;
        for (int i = 0; i < combo->Items()->Count(); ++i) {
            texts.push_back(combo->Items()->Strings(i));
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"(None)", "Random", "Unfold", "Slide", "Fade"}));
    }

    // The order of the rows matters. Recent first has to be clicked before full menus, whose box
    // it enables, and hints comes last, because the box for shortcuts in hints is enabled only
    // while hints are on.
    const struct {
        const char* what;
        gui::TCheckBox* box;
        std::function<bool()> value;
    } boxes[] = {
        {"recent first", form->CBMenusShowRecentItemsFirst, [&] { return manager->MenusShowRecentItemsFirst(); }},
        {"full menus", form->CBShowFullMenusAfterDelay, [&] { return manager->ShowFullMenusAfterDelay(); }},
        {"large icons", form->CBLargeIconsEx, [&] { return manager->LargeIcons(); }},
        {"shortcuts in hints", form->CBHint2Ex, [&] { return manager->ShowShortCutInHint(); }},
        {"hints", form->CBHint1Ex, [&] { return manager->ShowHint(); }},
    };
    form->PageControl->SetActivePage(form->tsOptions);
    driver.Pump();
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.what);
        // The value is read before the click and expected reversed, so the table does not depend
        // on the manager's defaults. The getter and the box are both checked, as either could
        // change without the other.
        const bool before = c.value();
        ClickOn(c.box);
        EXPECT_EQ(c.value(), !before);
        EXPECT_EQ(c.box->Checked(), !before);
    }
    EXPECT_TRUE(form->CBShowFullMenusAfterDelay->Enabled());
    // This second click turns hints back to what they were before the table, and the dependent box
    // has to follow the manager's new value.
    ClickOn(form->CBHint1Ex);
    EXPECT_EQ(form->CBHint2Ex->Enabled(), manager->ShowHint());

    // A change made elsewhere shows at once.
    manager->SetMenuAnimations(bars::maFade);
    // The combo lists the animations in the order of the enumeration, so a value serves directly
    // as the index of its entry.
    EXPECT_EQ(form->ComboBoxMenuAnimationsEx->ItemIndex(), int(bars::maFade));
    manager->SetShowFullMenusAfterDelay(!manager->ShowFullMenusAfterDelay());
    EXPECT_EQ(form->CBShowFullMenusAfterDelay->Checked(), manager->ShowFullMenusAfterDelay());
}

// The animation chosen in the combo is the manager's at once; "&Reset my usage data" asks first.
TEST_F(CustomizingFormTest, TheAnimationComboAndTheUsageResetReachTheManager)
{
    // Starting from none puts the combo on its first entry, so two presses of Down give Random and
    // then Unfold. The keys reach the combo only because it is given the focus below.
    manager->SetMenuAnimations(bars::maNone);
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->PageControl->SetActivePage(form->tsOptions);
    driver.Pump();
    win::SetFocus(form->ComboBoxMenuAnimationsEx->Handle());
    for (const bars::TuxBarMenuAnimations next : {bars::maRandom, bars::maUnfold}) {
        driver.PressKey(win::VK_DOWN);
        driver.Pump();
        EXPECT_EQ(manager->MenuAnimations(), next);
    }

    // Answering No means only the question is tested and no usage data is reset. The answer has to
    // be in place before the click, which asks at once.
    dialogs.Answer(win::IDNO);
    ClickOn(form->BResetUsageData);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_NE(dialogs.Asked()[0].text.find("delete the record of the commands you've used"), std::string::npos);
}

TEST_F(CustomizingFormTest, ACommandDraggedFromTheListLandsOnTheToolbar)
{
    // The toolbar floats at a fixed place and is empty, so the one link found after the drop can
    // only be the dragged command.
    bars::TuxBar* custom = manager->Bars()->AddBar();
    custom->SetCaption("Custom 1");
    custom->SetDockingStyle(bars::dsNone);
    custom->SetFloatLeft(300);
    custom->SetFloatTop(300);
    custom->SetVisible(true);
    driver.Pump();
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ChooseCategory(form, "Window and Help");
    ASSERT_GT(form->lbItems->Items()->Count(), 0);
    auto* item = static_cast<bars::TuxBarItem*>(form->lbItems->Items()->Objects(0));

    // The press waits for the drag rectangle to be left; the drag then follows to the drop.
    const win::RECT entry = form->lbItems->ItemRect(0);
    const win::HWND list = form->lbItems->Handle();
    const win::HWND target = custom->GetBarControl()->Handle();
    win::RECT client{};
    win::GetClientRect(target, &client);
    // The moves and the release are scheduled before the press, because the press holds on until
    // the drag is over. They fall 50, 100, 150 and 200 milliseconds from now: 4 pixels down to
    // leave the drag rectangle, onto the toolbar, one pixel further, then the release.
    std::uint64_t at = clock.TickCount64();
    driver.At(at += 50, [&] { driver.MouseMove(list, entry.left + 10, entry.top + 14); });
    driver.At(at += 50, [&] { driver.MouseMove(target, client.right / 2, client.bottom / 2); });
    driver.At(at += 50, [&] { driver.MouseMove(target, client.right / 2 + 1, client.bottom / 2); });
    driver.At(at += 50, [&] { driver.MouseUp(target, win::TestDriver::Button::Left, client.right / 2, client.bottom / 2); });
    driver.MouseDown(list, win::TestDriver::Button::Left, entry.left + 10, entry.top + 10);
    driver.Pump();
    ASSERT_EQ(custom->ItemLinks()->Count(), 1);
    EXPECT_EQ(custom->ItemLinks()->At(0)->Item(), item);
    EXPECT_FALSE(manager->IsDragging());
    // Nothing may keep the mouse after the drop, or the next click would go to the wrong window.
    EXPECT_EQ(win::GetCapture(), nullptr);

    // A press released in place drags nothing.
    driver.Click(list, win::TestDriver::Button::Left, entry.left + 10, entry.top + 10);
    driver.Pump();
    EXPECT_EQ(custom->ItemLinks()->Count(), 1);
    EXPECT_EQ(win::GetCapture(), nullptr);
}

// The window goes out of sight with the bars' form and comes back with it.
TEST_F(CustomizingFormTest, TheWindowHidesAndShowsWithTheBarsForm)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(win::IsWindowVisible(form->Handle()));
    // Hiding has to come first, as the window is open and visible at this point; the second turn
    // brings both back.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        win::ShowWindow(window->Handle(), shown ? win::SW_SHOW : win::SW_HIDE);
        driver.Pump();
        EXPECT_EQ(win::IsWindowVisible(form->Handle()) != 0, shown);
    }
}

// Each way in opens the window; once it is closed, whichever way, the main window's bars work as before
// customising.
TEST_F(CustomizingFormTest, EveryWayInOpensTheWindowAndClosingItAnyWayLeavesTheBarsWorking)
{
    // This edit has no part in customising. Each round presses Delete in it to show that the key
    // no longer reaches the toolbar's links.
    auto* edit = new gui::TEdit(window.get());
    edit->SetParent(window.get());
    edit->SetBounds(20, 400, 100, 21);
    bars::TuxBar* custom = manager->AddToolbar(false);
    custom->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("btnAboutUs")));
    custom->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("BtnCalc")));
    driver.Pump();
    auto* toolbar = dynamic_cast<bars::TuxBarControl*>(custom->GetBarControl());
    ASSERT_NE(toolbar, nullptr);
    bars::TuxDockControl* dock = manager->Bars()->DefaultDockControl(bars::dsTop);
    ASSERT_EQ(toolbar->DockControl(), dock);
    win::RECT bounds{};
    win::GetWindowRect(toolbar->Handle(), &bounds);
    // The point is the right edge of the toolbar at half its height, turned from screen into dock
    // coordinates. Its y puts the double click on the toolbar's row, and its x shows where the
    // free space begins.
    win::POINT middle{bounds.right, (bounds.top + bounds.bottom) / 2};
    win::ScreenToClient(dock->Handle(), &middle);
    win::RECT dockClient{};
    win::GetClientRect(dock->Handle(), &dockClient);
    // The double click lands 20 pixels in from the dock's right edge, so more than 20 pixels must
    // be free there or it would hit the toolbar instead of the dock.
    ASSERT_LT(middle.x + 20, dockClient.right) << "free dock space right of the toolbar";

    // The last entry of a popup's links, which must be "&Customize...", clicked.
    const auto clickCustomize = [&](bars::TuxBarItemLinks* entries) {
        // A failed assertion returns only from this lambda, not from the test. The round then
        // stops at the check for the open window after in.open.
        ASSERT_NE(entries, nullptr);
        ASSERT_GT(entries->Count(), 0);
        bars::TuxBarItemLink* last = entries->At(entries->Count() - 1);
        ASSERT_EQ(last->Item()->Caption(), "&Customize...");
        ASSERT_TRUE(last->Item()->Enabled());
        // Clicked as a user does, so the menu it is on closes.
        bars::TCustomuxBarControl* menu = entries->BarControl();
        // The click is sent to the menu's window, so a menu that is not open, or has no window
        // yet, could not take it.
        ASSERT_TRUE(menu && menu->HandleAllocated());
        const win::RECT rect = last->ItemRect();
        driver.Click(menu->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
    };
    const struct {
        const char* what;
        std::function<void()> open;
    } waysIn[] = {
        {"a double click on the dock", [&] {
             // Two clicks at the same point with no time passing between them count as a double
             // click.
             driver.Click(dock->Handle(), win::TestDriver::Button::Left, dockClient.right - 20, middle.y);
             driver.Click(dock->Handle(), win::TestDriver::Button::Left, dockClient.right - 20, middle.y);
         }},
        {"the toolbars popup", [&] {
             driver.Click(toolbar->Handle(), win::TestDriver::Button::Right, 3, 3);
             driver.Pump();
             bars::TCustomuxBarControl* popup = bars::uxBarCustomizingPopups()->ShownPopup();
             ASSERT_NE(popup, nullptr);
             clickCustomize(popup->ItemLinks());
         }},
        {"the toolbar's quick popup", [&] {
             toolbar->SetMarkState(2);
             driver.Pump();
             bars::TuxBarControl* popup = toolbar->QuickPopup();
             ASSERT_NE(popup, nullptr);
             // The last entry of the quick popup is a sub-item. Clicking it opens a menu of its
             // own, and that menu holds the entry for customising, so two menus are gone through
             // here.
             bars::TuxBarItemLink* addOrRemove = popup->ItemLinks()->At(popup->ItemLinks()->Count() - 1);
             auto* entry = dynamic_cast<bars::TuxBarSubItem*>(addOrRemove->Item());
             ASSERT_NE(entry, nullptr) << "no \"&Add or Remove Buttons\"";
             const win::RECT rect = addOrRemove->ItemRect();
             driver.Click(popup->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                          (rect.top + rect.bottom) / 2);
             driver.Pump();
             clickCustomize(entry->ItemLinks());
         }},
    };
    const std::vector<WayOut> waysOut = WaysOut();
    // Every way in is paired with every way out on the same window and toolbar. Whatever one round
    // left behind, such as a selection, a capture or an open menu, would be met by the next.
    for (const auto& in : waysIn) {
        for (const auto& out : waysOut) {
            SCOPED_TRACE(std::string(in.what) + ", closed by " + out.what);
            in.open();
            driver.Pump();
            bars::TuxBarCustomizingForm* form = bars::uxBarActiveCustomizingForm();
            ASSERT_NE(form, nullptr);
            // A link clicked while customising is selected.
            const win::RECT linkRect = custom->ItemLinks()->At(0)->ItemRect();
            driver.Click(toolbar->Handle(), win::TestDriver::Button::Left, linkRect.left + 4, linkRect.top + 4);
            driver.Pump();
            out.close(form);
            driver.Pump();
            ASSERT_EQ(bars::uxBarActiveCustomizingForm(), nullptr);
            EXPECT_FALSE(manager->IsCustomizing());

            EXPECT_FALSE(manager->IsDragging());
            // The click above selected a link, so closing the window has something to clear. A
            // selection left over could still make Delete remove a link, which the key press in
            // the edit then tries.
            EXPECT_EQ(bars::uxBarDesignControllerInstance()->LastSelected(), nullptr) << "nothing stays selected";
            win::SetFocus(edit->Handle());
            driver.PressKey(win::VK_DELETE);
            driver.Pump();
            EXPECT_EQ(custom->ItemLinks()->Count(), 2) << "Delete in an edit deletes no link";

            // Alt is held down while F is pressed and released afterwards, as for any menu
            // shortcut. It shows that the menu bar takes the keyboard again.
            driver.KeyDown(win::VK_MENU);
            driver.PressKey('F');
            driver.KeyUp(win::VK_MENU);
            driver.Pump();
            bars::TCustomuxBarControl* fileMenu =
                dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"))->ItemLinks()->BarControl();
            EXPECT_TRUE(fileMenu && fileMenu->HandleAllocated() && win::IsWindowVisible(fileMenu->Handle()))
                << "Alt+F opens the File menu";
            // Escape is pressed twice so that neither the open menu nor the menu bar is left in
            // the way of the click that follows.
            driver.PressKey(win::VK_ESCAPE);
            driver.PressKey(win::VK_ESCAPE);
            driver.Pump();

            // The record is emptied first, so exactly one entry shows that the click ran its
            // command, and ran it once.
            window->clicks.clear();
            const win::RECT button = custom->ItemLinks()->At(1)->ItemRect();
            driver.Click(toolbar->Handle(), win::TestDriver::Button::Left, button.left + 4, button.top + 4);
            driver.Pump();
            EXPECT_EQ(window->clicks, std::vector<std::string>{"BtnCalcClick"}) << "a button runs its command";
            driver.AdvanceBy(1000);  // past the double-click time
        }
    }
}

// Objects freed by code while the window shows them leave no entry behind, and the main window closed
// while the window is open takes the window with it and ends customising.
TEST_F(CustomizingFormTest, WhatGoesWhileTheWindowIsOpenLeavesNothingBehind)
{
    bars::TuxBar* custom = manager->Bars()->AddBar();
    custom->SetCaption("Custom 1");
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int index = form->lbBarsList->Items()->IndexOf("Custom 1");
    ASSERT_GE(index, 0);
    const win::RECT entry = form->lbBarsList->ItemRect(index);
    // The bar is selected before it is deleted, so its going has to clear both the entry and the
    // selection that refers to it.
    Press(form->lbBarsList, entry.left + 40, entry.top + 3);
    delete custom;
    driver.Pump();
    EXPECT_EQ(form->lbBarsList->Items()->IndexOf("Custom 1"), -1);
    // Painting reads what the entries stand for, so an entry that still pointed to the freed bar
    // would be met here. The command list is repainted below for the same reason.
    form->lbBarsList->Repaint();

    form->PageControl->SetActivePage(form->tsItems);
    driver.Pump();
    ASSERT_GT(form->lbItems->Items()->Count(), 0);
    // The pointer is kept past the deletion only to be compared with the entries left; it must not
    // be followed any more.
    auto* item = static_cast<bars::TuxBarItem*>(form->lbItems->Items()->Objects(0));
    form->lbItems->SetItemIndex(0);
    delete item;
    driver.Pump();
    form->lbItems->Repaint();
    for (int i = 0; i < form->lbItems->Items()->Count(); ++i) {
        EXPECT_NE(form->lbItems->Items()->Objects(i), item) << "a freed command stays listed";
    }

    // Freeing the main window takes the customising window with it, so form is not to be used
    // after this line and the question goes to the global accessor instead.
    window.reset();
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveCustomizingForm(), nullptr) << "the window goes with the bars' form";
}

// A click on the Commands tab leaves the focus on the tabs; a click in the command list then takes it and
// the tabs repaint. Both lists stay drawn whole, frames and backgrounds, not only the entry selected.
TEST_F(CustomizingFormTest, AClickInTheCommandListAfterTheTabsLeavesBothListsDrawn)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const win::RECT tab = form->PageControl->TabRect(form->tsItems->TabIndex());
    Press(form->PageControl, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_EQ(form->PageControl->ActivePage(), form->tsItems);
    // The focus must be on the tabs now, since its move to the list is what makes them repaint,
    // and that repaint is what could paint over the lists.
    ASSERT_TRUE(form->PageControl->Focused());
    // The window's pixels under a list's window, frame included; of the command list its left column,
    // clear of the entry the click selects.
    const auto shown = [&](gui::TWinControl* list, bool leftColumnOnly) {
        win::RECT r{};
        win::GetWindowRect(list->Handle(), &r);
        // The list's rectangle is in screen coordinates while pixels are read in those of the
        // form's client area, so the client origin is subtracted: a list at screen x 250 on a form
        // whose client area starts at 200 is read from x 50.
        win::POINT origin{0, 0};
        win::ClientToScreen(form->Handle(), &origin);
        std::vector<win::DWORD> pixels;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < (leftColumnOnly ? r.left + 1 : r.right); ++x) {
                pixels.push_back(win::TestDriver::PixelAt(form->Handle(), x - origin.x, y - origin.y));
            }
        }
        return pixels;
    };
    // The categories list is compared whole, as the click does not touch it. Both pictures are
    // taken before the click and compared with the same areas after it.
    const std::vector<win::DWORD> categories = shown(form->lbCategories, false);
    const std::vector<win::DWORD> commandsFrame = shown(form->lbItems, true);
    const win::RECT entry = form->lbItems->ItemRect(0);
    Press(form->lbItems, entry.left + 10, entry.top + 10);
    EXPECT_TRUE(form->lbItems->Focused());
    EXPECT_EQ(form->lbItems->ItemIndex(), 0);
    // The comparison is made inside EXPECT_TRUE, so a failure prints the message and not thousands
    // of pixel values.
    EXPECT_TRUE(shown(form->lbCategories, false) == categories) << "the categories list is painted over";
    EXPECT_TRUE(shown(form->lbItems, true) == commandsFrame) << "the command list's frame is painted over";
}

// The hidden Key Tips page lists what keyboard navigation reaches from the main menu bar as it stands when
// the page shows: the bar, then one node for each of its shown commands, each named by its class.
TEST_F(CustomizingFormTest, TheKeyTipsTreeFollowsTheMainMenuBar)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->TabSheet1->TabVisible());
    // At least two shown commands are needed, so that one is still there to be listed after the
    // first has been hidden.
    ASSERT_GT(mainMenu->ItemLinks()->ShownLinkCount(), 1);
    // The command is hidden after the window has opened but before the page shows. A tree built on
    // opening would have one node too many.
    mainMenu->ItemLinks()->At(0)->SetVisible(false);
    driver.Pump();
    form->PageControl->SetActivePage(form->TabSheet1);
    gui::TTreeNode* root = form->tvKeyTips->Items()->GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Text(), mainMenu->ClassType().Name());
    EXPECT_EQ(root->Count(), mainMenu->ItemLinks()->ShownLinkCount());
    for (int i = 0; i < root->Count(); ++i) {
        EXPECT_EQ(root->Item(i)->Text(), "TuxBarSubItemControl") << i;
    }
}

// A command's entry is drawn by the customising painter of its manager's look, whatever the style.
TEST_F(CustomizingFormTest, ACommandEntryIsDrawnByThePainterOfItsManagersLook)
{
    auto* item = dynamic_cast<bars::TuxBarItem*>(window->FindComponent("btnAboutUs"));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(Open(), nullptr);
    const win::RECT entry{0, 0, 160, 22};
    // Each drawing gets a new bitmap of 160 by 22 and comes back as its 3,520 colours, row by row,
    // so two drawings can be compared as vectors.
    const auto pixels = [&](const std::function<void(gui::TCanvas*)>& draw) {
        gui::TBitmap bitmap;
        bitmap.SetSize(entry.right, entry.bottom);
        draw(bitmap.Canvas());
        std::vector<gui::TColor> all;
        for (int y = 0; y < entry.bottom; ++y) {
            for (int x = 0; x < entry.right; ++x) {
                all.push_back(bitmap.Canvas()->Pixels(x, y));
            }
        }
        return all;
    };
    // An untouched bitmap is the measure of nothing drawn. Without it, an entry and a painter that
    // both drew nothing would count as equal.
    const std::vector<gui::TColor> blank = pixels([](gui::TCanvas*) {});
    const struct {
        bars::TuxBarPainterClass barPainter;
        bars::TuxBarCustomizingFormPainterClass painter;
    } looks[] = {
        {bars::TuxBarStandardPainter::Class(), bars::TuxBarCustomizingFormStandardPainter::Class()},
        {bars::TuxBarEnhancedPainter::Class(), bars::TuxBarCustomizingFormStandardPainter::Class()},
        {bars::uxBarSkinPainterClass(), bars::TuxBarCustomizingFormStandardPainter::Class()},
        {bars::TuxBarFlatPainter::Class(), bars::TuxBarCustomizingFormFlatPainter::Class()},
        {bars::TuxBarOffice11Painter::Class(), bars::TuxBarCustomizingFormOffice11Painter::Class()},
        {bars::TuxBarXPPainter::Class(), bars::TuxBarCustomizingFormXPPainter::Class()},
    };
    // This checks the choice of painter class alone, without changing the manager. The enhanced
    // and skin looks have no customising painter of their own here and share the standard one.
    for (const auto& l : looks) {
        EXPECT_EQ(bars::TuxBarCustomizingForm::PainterClassForManager(l.barPainter), l.painter);
    }
    const struct {
        bars::TuxBarManagerStyle style;
        bars::TuxBarCustomizingFormPainterClass painter;
    } cases[] = {
        {bars::bmsStandard, bars::TuxBarCustomizingFormStandardPainter::Class()},
        {bars::bmsFlat, bars::TuxBarCustomizingFormFlatPainter::Class()},
        {bars::bmsOffice11, bars::TuxBarCustomizingFormOffice11Painter::Class()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        manager->SetStyle(c.style);
        for (const bool selected : {false, true}) {
            // The entry drawn by way of the item must equal, pixel for pixel, what the expected
            // painter draws when called directly, both selected and not. The style is changed
            // while the window is open, so the painter has to be chosen at the time of drawing.
            const std::vector<gui::TColor> drawn =
                pixels([&](gui::TCanvas* canvas) { item->BuildDisplayText(canvas, entry, selected); });
            EXPECT_NE(drawn, blank);
            EXPECT_EQ(drawn, pixels([&](gui::TCanvas* canvas) { c.painter->DrawEntry(canvas, entry, selected, item); }));
        }
    }
}

// A manager of 200 toolbars, or of 1,000 commands in one category, has them all listed, and the last entry
// selected is scrolled into view.
TEST_F(CustomizingFormTest, TwoHundredToolbarsOrAThousandCommandsAreAllListed)
{
    for (int i = 0; i < 200; ++i) {
        manager->Bars()->AddBar()->SetCaption("Many " + std::to_string(i));
    }
    AddCommands(window.get(), "Command ", 1000);
    std::vector<bars::TuxBarItem*> inCategory;
    // The count is taken from the manager after the buttons are added, because the category may
    // hold commands of the main window as well. The toolbars are counted the same way, with those
    // already there.
    const int commands = manager->GetShownItemsOfCategory(0, inCategory);
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ShowFirstCategory(form);
    driver.Pump();
    const struct {
        const char* what;
        gui::TTabSheet* page;
        gui::TListBox* list;
        int count;
        const char* last;
    } cases[] = {
        {"toolbars", form->tsToolbars, form->lbBarsList, manager->Bars()->Count(), "Many 199"},
        {"commands", form->tsItems, form->lbItems, commands, "Command 999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list's page has to be the active one, so that the list is shown and laid out before
        // its entry's position is asked for.
        form->PageControl->SetActivePage(c.page);
        driver.Pump();
        ASSERT_EQ(c.list->Items()->Count(), c.count);
        const int last = c.list->Items()->IndexOf(c.last);
        ASSERT_EQ(last, c.count - 1);
        c.list->SetItemIndex(last);
        driver.Pump();
        win::RECT client{};
        win::GetClientRect(c.list->Handle(), &client);
        const win::RECT entry = c.list->ItemRect(last);
        // The entry's rectangle is relative to the list's client area: a top below 0 would mean it
        // is cut off above, and a bottom beyond the client's that it is cut off or out of sight
        // below.
        EXPECT_TRUE(entry.top >= 0 && entry.bottom <= client.bottom) << "the last entry is scrolled into view";
    }
}

// The wheel over a list scrolls it by the system's wheel lines while the focus is on a control that is no
// list; with a list focused, or away from the lists, the window leaves the wheel to its default handling.
TEST_F(CustomizingFormTest, TheWheelScrollsTheListUnderTheCursor)
{
    // The added commands make the list longer than it can show at once, as a list that fits would
    // have nowhere to scroll to.
    AddCommands(window.get(), "Extra ", 20);
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ShowFirstCategory(form);
    driver.Pump();
    ASSERT_GT(form->lbItems->Items()->Count(), 20);
    win::UINT lines = 0;
    win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ASSERT_GT(lines, 0u);
    // The expected top entry builds up from row to row. With a setting of 3 lines it runs 3, 6, 3,
    // 3, 3: two notches down, one up, then two rows in which the window leaves the wheel alone and
    // the list stays put. A notch is 120, and a negative delta scrolls down.
    const struct {
        const char* what;
        gui::TWinControl* focus;
        gui::TWinControl* under;
        int delta;
        int top;
    } cases[] = {
        {"down over the commands", form->BClose, form->lbItems, -120, int(lines)},
        {"down again", form->BClose, form->lbItems, -120, 2 * int(lines)},
        {"up", form->BClose, form->lbItems, 120, int(lines)},
        {"a list focused", form->lbCategories, form->lbItems, -120, int(lines)},
        {"away from the lists", form->BClose, form->BClose, -120, int(lines)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win::SetFocus(c.focus->Handle());
        driver.Wheel(c.under->Handle(), c.delta, 10, 10);
        driver.Pump();
        EXPECT_EQ(form->lbItems->TopIndex(), c.top);
    }
}

// The pages are reached by Ctrl+Tab and Ctrl+Shift+Tab as a user goes round them: only the three with tabs,
// each showing on arrival the toolbars and commands as they stand then, a toolbar and a command added after
// the window opened among them.
TEST_F(CustomizingFormTest, CtrlTabGoesRoundThePagesWithTabsEachListingWhatStandsWhenItShows)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->PageControl->ActivePage(), form->tsToolbars);
    // The bar and the command are added after opening and before any change of page, so a page
    // that kept what it read when the window was built would lack them.
    manager->Bars()->AddBar()->SetCaption("Added while open");
    AddCommands(window.get(), "Added while open ", 1);
    driver.Pump();
    // Ctrl+Tab is handled from within the page control, so the focus has to be inside it for the
    // first step. The later steps go on from wherever the change of page left the focus.
    win::SetFocus(form->lbBarsList->Handle());
    const auto contains = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Three steps forward end on the page they started from, and three back do the same in
    // reverse. The hidden Key Tips page is not among them, so landing on it fails the check of the
    // active page.
    const struct {
        bool back;
        gui::TTabSheet* page;
    } steps[] = {
        {false, form->tsItems}, {false, form->tsOptions}, {false, form->tsToolbars},
        {true, form->tsOptions}, {true, form->tsItems}, {true, form->tsToolbars},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page->Caption() + (step.back ? " back" : " forward"));
        if (step.back) {
            testsupport::PressWith(driver, {win::VK_CONTROL, win::VK_SHIFT}, win::VK_TAB);
        } else {
            testsupport::PressWith(driver, {win::VK_CONTROL}, win::VK_TAB);
        }
        ASSERT_EQ(form->PageControl->ActivePage(), step.page);
        EXPECT_TRUE(step.page->Showing());
        if (step.page == form->tsToolbars) {
            // The expected captions are gathered on arrival from the manager as it stands then,
            // with hidden bars left out as the list does.
            std::vector<std::string> bars;
            for (int i = 0; i < manager->Bars()->Count(); ++i) {
                if (!manager->Bars()->GetBarAt(i)->Hidden()) {
                    bars.push_back(manager->Bars()->GetBarAt(i)->Caption());
                }
            }
            EXPECT_EQ(Texts(form->lbBarsList), bars);
            EXPECT_TRUE(contains(bars, "Added while open"));
        } else if (step.page == form->tsItems) {
            ASSERT_EQ(form->lbCategories->ItemIndex(), 0);
            const std::vector<std::string> captions = FirstCategoryCaptions();
            EXPECT_EQ(Texts(form->lbItems), captions);
            EXPECT_TRUE(contains(captions, "Added while open 0"));
        }
    }
}

// However the user first reaches the Commands page (its tab, Ctrl+Tab from the toolbars, Ctrl+Shift+Tab
// round through the options), it lists the visible categories and the first one's commands as they stand
// then: a category hidden and a command added after the window opened count.
TEST_F(CustomizingFormTest, TheCommandsPageListsWhatStandsWhenItFirstShows)
{
    // The last category is the one hidden, and it must not be category 0, whose commands the page
    // lists on arrival.
    const int hidden = manager->Categories()->Count() - 1;
    ASSERT_GT(hidden, 0);
    ASSERT_TRUE(manager->GetCategoryVisible(hidden));
    const struct {
        const char* what;
        std::function<void(bars::TuxBarCustomizingForm*)> reach;
    } ways[] = {
        {"its tab clicked", [this](bars::TuxBarCustomizingForm* form) {
             const win::RECT tab = form->PageControl->TabRect(form->tsItems->TabIndex());
             Press(form->PageControl, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
         }},
        {"Ctrl+Tab", [this](bars::TuxBarCustomizingForm* form) {
             win::SetFocus(form->lbBarsList->Handle());
             testsupport::PressWith(driver, {win::VK_CONTROL}, win::VK_TAB);
         }},
        {"Ctrl+Shift+Tab twice", [this](bars::TuxBarCustomizingForm* form) {
             win::SetFocus(form->lbBarsList->Handle());
             // Going backwards from the toolbars, the first press reaches the options and the
             // second the commands.
             testsupport::PressWith(driver, {win::VK_CONTROL, win::VK_SHIFT}, win::VK_TAB);
             testsupport::PressWith(driver, {win::VK_CONTROL, win::VK_SHIFT}, win::VK_TAB);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Each way gets a newly opened window, because what matters is the first time the page
        // shows; a page visited before might already have been filled.
        bars::TuxBarCustomizingForm* form = Open();
        ASSERT_NE(form, nullptr);
        // The added command is named after the way. Buttons from earlier ways are still in the
        // category, and one common name would let them satisfy the check.
        AddCommands(window.get(), std::string(way.what) + " ", 1);
        manager->SetCategoryVisible(hidden, false);
        driver.Pump();
        way.reach(form);
        ASSERT_EQ(form->PageControl->ActivePage(), form->tsItems);
        std::vector<std::string> categories;
        for (int i = 0; i < manager->Categories()->Count(); ++i) {
            if (manager->GetCategoryVisible(i)) {
                categories.push_back(manager->Categories()->Strings(i));
            }
        }
        EXPECT_EQ(Texts(form->lbCategories), categories);
        ASSERT_EQ(form->lbCategories->ItemIndex(), 0);
        const std::vector<std::string> captions = FirstCategoryCaptions();
        EXPECT_EQ(Texts(form->lbItems), captions);
        EXPECT_NE(std::find(captions.begin(), captions.end(), std::string(way.what) + " 0"), captions.end());
        // The category is shown again and customising ended, so the next way starts from the same
        // state and sees the category hidden only after its own window has opened.
        manager->SetCategoryVisible(hidden, true);
        manager->SetCustomizing(false);
        driver.Pump();
    }
}

// Customising shows the commands that show only while customising: their toolbar widens as it starts and
// narrows as it ends, and every toolbar of the dock stands where a layout of the dock puts it then (laid out
// once more, nothing moves).
TEST_F(CustomizingFormTest, TheDockIsLaidOutForItsToolbarsAsCustomisingStartsAndEnds)
{
    bars::TuxBar* bar = manager->AddToolbar(false);
    bar->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("btnAboutUs")));
    auto* onlyWhileCustomizing = new bars::TuxBarButton(window.get());
    onlyWhileCustomizing->SetCaption("Only while customising");
    // This button is what changes the toolbar's width: it takes up room only while customising is
    // on.
    onlyWhileCustomizing->SetVisible(bars::ivInCustomizing);
    bar->ItemLinks()->AddItemLink(onlyWhileCustomizing);
    // The second toolbar gives the dock a neighbour to place again when the first one grows or
    // shrinks.
    manager->AddToolbar(false)->ItemLinks()->AddItemLink(
        dynamic_cast<bars::TuxBarItem*>(window->FindComponent("BtnCalc")));
    driver.Pump();
    bars::TuxDockControl* dock = manager->Bars()->DefaultDockControl(bars::dsTop);
    ASSERT_EQ(dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl())->DockControl(), dock);
    // Only the toolbars standing in the top dock are gathered, in the manager's order. A bar
    // without a control, or with one of another kind, gives null in the cast and is passed over.
    const auto placed = [&] {
        std::vector<win::RECT> bounds;
        for (int i = 0; i < manager->Bars()->Count(); ++i) {
            auto* control = dynamic_cast<bars::TuxBarControl*>(manager->Bars()->GetBarAt(i)->GetBarControl());
            if (control && control->DockControl() == dock) {
                bounds.push_back(control->BoundsRect());
            }
        }
        return bounds;
    };
    const auto width = [&] { return bar->GetBarControl()->Width(); };
    const int before = width();
    // Starting comes before ending, so the second turn compares with the width measured before
    // customising and shows that the toolbar went back to it exactly.
    for (const bool customizing : {true, false}) {
        SCOPED_TRACE(customizing ? "customising started" : "customising ended");
        manager->SetCustomizing(customizing);
        driver.Pump();
        if (customizing) {
            EXPECT_GT(width(), before);
        } else {
            EXPECT_EQ(width(), before);
        }
        // The places are noted after the queue is empty and compared after one more layout. If
        // that layout moves a toolbar, the one made when customising changed did not take the new
        // widths into account.
        const std::vector<win::RECT> shown = placed();
        dock->UpdateDock();
        EXPECT_TRUE(placed() == shown) << "the dock laid out once more moves its toolbars";
    }
}

}  // namespace
}  // namespace barstest
