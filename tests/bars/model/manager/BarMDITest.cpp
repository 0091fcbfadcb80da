// The main form's bars following its MDI documents: a maximized document's system menu first on the main
// menu bar, the documents' main menus merged into the frame's, and the system menu's commands as buttons.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clObjectLinks.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/win/Activation.h"
#include "platform/win/MDI.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// A document that keeps the system commands it is sent instead of carrying them out.
class DocumentForm : public gui::TForm {
public:
    using TForm::TForm;
    std::vector<win::WPARAM> commands;
    // Off at first, so that a document carries out its system commands unless a test asks for the
    // recording.
    bool recordCommands = false;

protected:
    void WndProc(win::TMessage& message) override
    {
        if (recordCommands && message.Msg == win::WM_SYSCOMMAND) {
            commands.push_back(message.WParam);
            // Returns before the base class sees the command. A recorded close therefore leaves
            // the form alive for the checks that follow.
            return;
        }
        TForm::WndProc(message);
    }
};

// What OnMerge was told: true for a merge, false for an unmerge.
struct MergeLog {
    std::vector<bool> calls;
    // Keeps the kind of each call in the order it came, so that an unmerge followed by a merge
    // reads as false, true.
    void Merged(bars::TuxBarManager*, bars::TuxBarManager*, bool addItems) { calls.push_back(addItems); }
};

// The frame and its manager come from SetUp, and the tests add documents with MakeDocument. Send
// changes their state by way of the MDI client, after which FrameMenu and SystemMenuItem read what
// the frame's main menu has become.
class BarMDITest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        frame = new gui::TForm(nullptr);
        // The style is set before the form is shown, so that the window comes up as an MDI frame
        // with a client for the documents.
        frame->SetFormStyle(gui::fsMDIForm);
        frame->SetBounds(50, 50, 600, 400);
        gui::Application()->SetMainForm(frame);
        frame->Show();
        frameManager = new bars::TuxBarManager(frame);
        frameMenu = AddMainMenu(frameManager, frame, "File");
        driver.Pump();
    }
    void TearDown() override
    {
        // The documents are made without an owner, so nobody else frees them. They go before the
        // frame, whose client area holds their windows and whose menu may hold their links.
        for (DocumentForm* document : documents) {
            delete document;
        }
        delete frame;
        BarsTest::TearDown();
    }

    // One caption serves twice: "First" gives a bar captioned "First menu" holding a single
    // submenu "First". The form owns the submenu and so frees it.
    static bars::TuxBar* AddMainMenu(bars::TuxBarManager* manager, gui::TForm* owner, const char* caption)
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(std::string(caption) + " menu");
        bar->SetIsMainMenu(true);
        auto* subItem = new bars::TuxBarSubItem(owner);
        subItem->SetCaption(caption);
        bar->ItemLinks()->AddItemLink(subItem);
        return bar;
    }

    struct Document {
        DocumentForm* form;
        bars::TuxBar* menu;
    };
    // The manager and its menu are complete before the form is shown, so the first activation of
    // the document already finds something to merge. The new document also becomes the active one,
    // which later tests rely on.
    Document MakeDocument(const char* caption)
    {
        auto* form = new DocumentForm(nullptr);
        documents.push_back(form);
        form->SetFormStyle(gui::fsMDIChild);
        form->SetBounds(10, 10, 200, 150);
        auto* manager = new bars::TuxBarManager(form);
        bars::TuxBar* menu = AddMainMenu(manager, form, caption);
        form->Show();
        driver.Pump();
        return {form, menu};
    }

    void Send(win::UINT message, DocumentForm* document)
    {
        // MDI commands go to the client window and name the document in the first parameter. The
        // pump afterwards lets posted messages arrive before a test looks at the menus.
        win::SendMessage(frame->ClientHandle(), message, win::WPARAM(document->Handle()), 0);
        driver.Pump();
    }

    // The frame's main menu as captions, the system menu item as "[system]".
    std::vector<std::string> FrameMenu() const
    {
        std::vector<std::string> captions;
        bars::TuxBarItemLinks* links = frameMenu->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            bars::TuxBarItem* item = links->At(i)->Item();
            // The system menu item is known by its type, as its caption is not what the tests are
            // about.
            captions.push_back(dynamic_cast<bars::TSystemMenuSubItem*>(item) ? "[system]" : item->Caption());
        }
        return captions;
    }
    bars::TSystemMenuSubItem* SystemMenuItem() const
    {
        bars::TuxBarItemLinks* links = frameMenu->ItemLinks();
        // Looks at the first place alone. A system menu item further back counts as missing, which
        // makes its position part of what is tested.
        return links->Count() > 0 ? dynamic_cast<bars::TSystemMenuSubItem*>(links->At(0)->Item()) : nullptr;
    }

    gui::TForm* frame = nullptr;
    bars::TuxBarManager* frameManager = nullptr;
    bars::TuxBar* frameMenu = nullptr;
    std::vector<DocumentForm*> documents;
};

using Captions = std::vector<std::string>;

// Goes through the states in turn: side by side, maximized, restored, maximized again with a
// change of document, and at last no document at all. The frame's own "File" stays in each of
// them.
TEST_F(BarMDITest, AMaximizedDocumentsSystemMenuAndMenuJoinTheMainMenuUntilItIsRestoredOrLeft)
{
    const Document first = MakeDocument("First");
    const Document second = MakeDocument("Second");
    EXPECT_EQ(FrameMenu(), (Captions{"File"})) << "documents side by side merge nothing";

    Send(win::WM_MDIMAXIMIZE, second.form);
    EXPECT_EQ(FrameMenu(), (Captions{"[system]", "File", "Second"}));
    ASSERT_NE(SystemMenuItem(), nullptr);
    EXPECT_EQ(SystemMenuItem()->ChildWindow(), second.form->Handle());
    // The document's bar is merged as a whole and hidden meanwhile, so its menu is not seen twice.
    EXPECT_EQ(second.menu->MergedInto(), frameMenu);
    EXPECT_FALSE(second.menu->Visible());

    Send(win::WM_MDIRESTORE, second.form);
    EXPECT_EQ(FrameMenu(), (Captions{"File"}));
    EXPECT_EQ(second.menu->MergedInto(), nullptr);
    // The system menu item is an internal item of the frame's manager. Restoring must free it and
    // not just unlink it.
    EXPECT_FALSE(frameManager->HasInternalItems());

    // Maximization passes to the document activated: its system menu and menu take the other's place.
    Send(win::WM_MDIMAXIMIZE, second.form);
    Send(win::WM_MDIACTIVATE, first.form);
    EXPECT_EQ(FrameMenu(), (Captions{"[system]", "File", "First"}));
    EXPECT_EQ(SystemMenuItem()->ChildWindow(), first.form->Handle());
    EXPECT_EQ(second.menu->MergedInto(), nullptr);
    EXPECT_EQ(first.menu->MergedInto(), frameMenu);

    // The last document gone leaves the main menu as it was.
    delete first.form;
    // Deleted by the test itself, so the list is emptied afterwards or TearDown would delete both
    // again.
    delete second.form;
    documents.clear();
    driver.Pump();
    EXPECT_EQ(FrameMenu(), (Captions{"File"}));
}

TEST_F(BarMDITest, TheKeyboardEntersTheMainMenuAtItsFirstTitleNotAtTheDocumentsSystemMenu)
{
    const Document document = MakeDocument("Document");
    Send(win::WM_MDIMAXIMIZE, document.form);
    ASSERT_EQ(FrameMenu(), (Captions{"[system]", "File", "Document"}));
    // The bar needs a docking place and must be visible before it has a control that can take a
    // selection.
    frameMenu->SetDockingStyle(bars::dsTop);
    frameMenu->SetVisible(true);
    driver.Pump();
    bars::TuxBarControl* menuBar = frameMenu->GetBarControl();
    ASSERT_NE(menuBar, nullptr);

    // Null leaves the choice of the item to the bar. The first link is the document's system menu,
    // and the bar has to pass over it to "File".
    menuBar->SelectItemControl(nullptr);
    ASSERT_NE(menuBar->GetSelectedControl(), nullptr);
    EXPECT_EQ(menuBar->GetSelectedControl()->GetItem()->Caption(), "File");
    EXPECT_TRUE(menuBar->Active());
    // Selecting made the bar the manager's focused one, and clearing the selection below must give
    // that up again.
    EXPECT_EQ(frameManager->FocusedBarControl(), menuBar);
    menuBar->ClearSelection();
    EXPECT_EQ(frameManager->FocusedBarControl(), nullptr);
}

// A document's toolbar hidden by the merge and shown by the unmerge changes its visibility against the
// document's real place in the MDI client, and leaves the recorded bounds and the window where they were.
TEST_F(BarMDITest, ADocumentsMergedBarChangesVisibilityAgainstItsRealPlace)
{
    const Document document = MakeDocument("First");
    // Notes the form's recorded bounds at the moment of each visibility change, which is the one
    // time they are expected to differ from the values set below.
    struct Seen {
        gui::TForm* form = nullptr;
        std::vector<win::RECT> bounds;
        void Changed(bars::TuxBarManager*, bars::TuxBar*) { bounds.push_back(form->BoundsRect()); }
    } seen{document.form, {}};
    bars::TuxBarManager* manager = bars::uxBarManagerOwnedBy(document.form);
    ASSERT_NE(manager, nullptr);
    manager->OnBarVisibleChange = bars::TuxBarVisibleChangeEvent::Of<&Seen::Changed>(&seen);
    // The MDI client placed the window where the form has not recorded it.
    win::SetWindowPos(document.form->Handle(), nullptr, 30, 40, 220, 160, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    const win::RECT recorded{5, 6, 105, 86};
    // Recorded bounds and real window now differ in place and in size: 5,6 with 100 by 80 on
    // record, 30,40 with 220 by 160 on screen. Whichever is used can be told from the numbers.
    document.form->UpdateBoundsRect(recorded);
    const auto real = [&] {
        win::RECT rect{};
        win::GetWindowRect(document.form->Handle(), &rect);
        // The rectangle is passed as two points, its corners, and turned from screen coordinates
        // into those of the parent, the space in which the form's bounds are kept.
        win::MapWindowPoints(nullptr, win::GetParent(document.form->Handle()), reinterpret_cast<win::POINT*>(&rect), 2);
        return rect;
    };
    const win::RECT before = real();
    // Makes sure that recording the other bounds did not move the window, as the comparison would
    // then be empty.
    ASSERT_EQ(before.left, 30);
    bars::TuxBar* tools = manager->Bars()->AddBar();
    auto* button = new bars::TuxBarButton(document.form);
    button->SetCaption("Tool");
    tools->ItemLinks()->AddItemLink(button);
    tools->SetVisible(true);
    driver.Pump();
    // Making the toolbar visible may have been reported too; the count below is about the merge
    // and unmerge alone.
    seen.bounds.clear();

    frameMenu->MergeBar(tools);
    EXPECT_FALSE(tools->Visible());
    frameMenu->UnmergeBar(tools);
    EXPECT_TRUE(tools->Visible());
    // One report for the hiding by the merge and one for the showing by the unmerge.
    ASSERT_EQ(seen.bounds.size(), 2u);
    for (const win::RECT& during : seen.bounds) {
        EXPECT_EQ(during.left, before.left);
        EXPECT_EQ(during.top, before.top);
        EXPECT_EQ(during.right, before.right);
        EXPECT_EQ(during.bottom, before.bottom);
    }
    // The real place was put in for the length of the change alone. Afterwards the record must
    // read 5,6,105,86 again.
    const win::RECT after = document.form->BoundsRect();
    EXPECT_EQ(after.left, recorded.left);
    EXPECT_EQ(after.top, recorded.top);
    EXPECT_EQ(after.right, recorded.right);
    EXPECT_EQ(after.bottom, recorded.bottom);
    const win::RECT still = real();
    EXPECT_EQ(still.left, before.left);
    EXPECT_EQ(still.top, before.top);
    // The event refers to a local that is gone before TearDown deletes the document and its bars.
    manager->OnBarVisibleChange = {};
}

// With this setting, being the active document is enough to be merged. Maximizing then adds or
// removes the system menu item and leaves the document's own menu in place.
TEST_F(BarMDITest, WithAlwaysMergeOnlyActivationMergesAndUnmerges)
{
    frameManager->SetAlwaysMerge(true);
    MergeLog log;
    frameManager->OnMerge = bars::TuxBarMergeEvent::Of<&MergeLog::Merged>(&log);
    const Document first = MakeDocument("First");
    EXPECT_EQ(FrameMenu(), (Captions{"File", "First"})) << "merged without being maximized";
    // Drops the merge reported while the first document was made, so that the empty log further
    // down speaks of maximizing and restoring alone.
    log.calls.clear();

    Send(win::WM_MDIMAXIMIZE, first.form);
    EXPECT_EQ(FrameMenu(), (Captions{"[system]", "File", "First"}));
    Send(win::WM_MDIRESTORE, first.form);
    EXPECT_EQ(FrameMenu(), (Captions{"File", "First"}));
    EXPECT_TRUE(log.calls.empty()) << "a maximize change neither merges nor unmerges";

    const Document second = MakeDocument("Second");
    // Making the second document activates it: first comes the unmerge of "First", then the merge
    // of "Second". The other order would have both menus in the frame for a while.
    EXPECT_EQ(log.calls, (std::vector<bool>{false, true})) << "unmerged, then merged";
    EXPECT_EQ(FrameMenu(), (Captions{"File", "Second"}));
    EXPECT_EQ(second.menu->MergedInto(), frameMenu);
    EXPECT_EQ(first.menu->MergedInto(), nullptr);
    // The log is a local, while unmerging in TearDown could still raise the event.
    frameManager->OnMerge = {};
}

TEST_F(BarMDITest, TheActiveFormOfAnMDIFrameIsItsActiveDocument)
{
    const Document first = MakeDocument("First");
    const Document second = MakeDocument("Second");
    win::SetActiveWindow(frame->Handle());
    driver.Pump();
    ASSERT_EQ(win::GetActiveWindow(), frame->Handle());
    // To Windows the active window is the frame. The bars look further, to the active document,
    // which is the one made last.
    EXPECT_EQ(bars::uxBarActiveForm(), second.form);
    EXPECT_TRUE(bars::uxBarIsFormActive(second.form));
    EXPECT_FALSE(bars::uxBarIsFormActive(first.form));

    Send(win::WM_MDIACTIVATE, first.form);
    EXPECT_EQ(bars::uxBarActiveForm(), first.form);
    EXPECT_TRUE(bars::uxBarIsFormActive(first.form));
    EXPECT_FALSE(bars::uxBarIsFormActive(second.form));
}

// A document's manager follows its form's activation only while that form is the active document: a
// document in the background that is sent WM_ACTIVATE leaves its bars inactive.
TEST_F(BarMDITest, OnlyTheActiveDocumentsManagerFollowsItsFormsActivation)
{
    const Document first = MakeDocument("First");
    const Document second = MakeDocument("Second");
    // Each document takes its turn as the active one, and in each turn both managers are tried.
    // That gives four combinations, so a result that hung on the order of creation would show.
    for (const Document* active : {&first, &second}) {
        Send(win::WM_MDIACTIVATE, active->form);
        ASSERT_EQ(bars::uxBarActiveMDIChildHandle(), active->form->Handle());
        for (const Document* document : {&first, &second}) {
            SCOPED_TRACE(document->menu->Caption());
            bars::TuxBarManager* manager = document->menu->OwningBarManager();
            const win::HWND window = document->form->Handle();
            // Another application took the activation: every manager is inactive.
            manager->OwnerWindowMessage(window, win::WM_ACTIVATEAPP, 0, 0);
            ASSERT_FALSE(manager->MainFormActive());
            manager->OwnerWindowMessage(window, win::WM_ACTIVATE, win::WA_ACTIVE, 0);
            // The manager was inactive a moment ago, so a true here can come from the activation
            // message alone. The background document gets the very same message and must stay
            // inactive.
            EXPECT_EQ(manager->MainFormActive(), document == active);
        }
    }
}

TEST_F(BarMDITest, LinksCopiedIntoTheMainMenuKeepTheSystemMenuFirst)
{
    const Document document = MakeDocument("Document");
    Send(win::WM_MDIMAXIMIZE, document.form);
    ASSERT_NE(SystemMenuItem(), nullptr);
    bars::TuxBar* other = frameManager->Bars()->AddBar();
    auto* button = new bars::TuxBarButton(frame);
    button->SetCaption("Other");
    other->ItemLinks()->AddItemLink(button);

    // Assign replaces the links, so "File" and the merged "Document" are gone afterwards. The
    // system menu item is the exception and keeps the first place, ahead of the copied link.
    frameMenu->ItemLinks()->Assign(other->ItemLinks());
    EXPECT_EQ(FrameMenu(), (Captions{"[system]", "Other"}));
}

TEST_F(BarMDITest, TheSystemMenusCommandsBecomeButtonsThatSendTheirCommandToTheDocument)
{
    const Document document = MakeDocument("Document");
    // Maximizing below still works, because it goes through the MDI client and does not reach the
    // document as a system command.
    document.form->recordCommands = true;
    Send(win::WM_MDIMAXIMIZE, document.form);
    // With FALSE the call returns the window's own copy of the menu, which may be changed without
    // touching other windows.
    const win::HMENU systemMenu = win::GetSystemMenu(document.form->Handle(), win::FALSE);
    // Greys a command that would otherwise be available, so that the disabled "&Move" in the table
    // shows the state being read from the menu.
    win::EnableMenuItem(systemMenu, win::UINT(win::SC_MOVE), win::MF_BYCOMMAND | win::MF_GRAYED);
    bars::TSystemMenuSubItem* item = SystemMenuItem();
    ASSERT_NE(item, nullptr);
    // The links are built by the click, so the item has to be clicked before there is anything to
    // compare.
    item->Click();

    struct Row {
        std::string caption;
        bool enabled;
        bool beginGroup;
        gui::TShortCut shortCut;
        bool glyph;
    };
    const std::vector<Row> expected = {
        {"&Restore", true, false, 0, true},    {"&Move", false, false, 0, false},
        {"&Size", true, false, 0, false},      {"Mi&nimize", true, false, 0, true},
        {"Ma&ximize", true, false, 0, true},   {"&Close", true, true, gui::TShortCut(win::VK_F4) | gui::scCtrl, true},
    };
    bars::TuxBarItemLinks* links = item->ItemLinks();
    // Six links and no more: the separator before "Close" does not become an item but shows as the
    // group that begins there.
    ASSERT_EQ(links->Count(), int(expected.size()));
    for (int i = 0; i < links->Count(); ++i) {
        const Row& row = expected[std::size_t(i)];
        auto* button = dynamic_cast<bars::TuxBarButton*>(links->At(i)->Item());
        ASSERT_NE(button, nullptr) << row.caption;
        EXPECT_EQ(button->Caption(), row.caption);
        EXPECT_EQ(button->Enabled(), row.enabled) << row.caption;
        EXPECT_EQ(links->At(i)->OwnBeginGroup(), row.beginGroup) << row.caption;
        EXPECT_EQ(button->ShortCut(), row.shortCut) << row.caption;
        EXPECT_EQ(!button->Glyph()->Empty(), row.glyph) << row.caption;
        // Not being in the manager's item list, the buttons are not offered to a user who
        // customizes the bars.
        EXPECT_EQ(frameManager->ItemList()->IndexOf(button), -1) << "an internal item, in no customising list";
    }

    links->At(5)->Item()->Click();
    // The click travelled to the document as a single close command, which the recording form
    // kept. The document is still there for the steps below.
    EXPECT_EQ(document.form->commands, (std::vector<win::WPARAM>{win::SC_CLOSE}));

    // A second click builds the menu afresh instead of adding to it.
    item->Click();
    // Still six; adding to the old links would make it twelve.
    EXPECT_EQ(item->ItemLinks()->Count(), int(expected.size()));

    // Restored, the document takes its system menu and the commands built from it away.
    controls::TclObjectLink* close = controls::clCreateObjectLink(item->ItemLinks()->At(5)->Item());
    Send(win::WM_MDIRESTORE, document.form);
    EXPECT_EQ(SystemMenuItem(), nullptr);
    // The link's reference turns null when its object is freed. The test can thus learn that the
    // button is gone without touching it.
    EXPECT_EQ(close->Ref, nullptr) << "no command is left whose click would reach a freed item";
    // The link was made by the test and outlives the button it pointed to, so it has to be
    // released here.
    controls::clReleaseObjectLink(close);
}

}  // namespace
}  // namespace barstest
