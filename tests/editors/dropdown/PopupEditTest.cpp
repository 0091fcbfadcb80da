// The popup editor lends a control of its form to its popup: the control shown there filling the client
// area and given back with its parent, bounds, alignment, visibility and a form's border; controls that
// would hold the editor refused; keys reaching the lent control; handlers that free the editor or the
// control; the border its popup draws.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/MemoryDC.h"
#include "tests/support/KeyPresses.h"

#include "editors/container/clOpenPopups.h"
#include "editors/dropdown/clPopupEdit.h"

#include "platform/gdi/Edges.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/Edit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// The editor's events in the order they came, with where the lent control was at each.
struct EventLog {
    // events and parentAtEvent grow together in Note, so the same index in both describes one
    // event. closeReasons grows only in PopupClosed and does not line up with them.
    std::vector<std::string> events;
    std::vector<int> closeReasons;
    // Not owned. Note dereferences it, so a test that frees the control must set this to null
    // before another event can come.
    gui::TControl* watched = nullptr;
    std::vector<gui::TWinControl*> parentAtEvent;
    // Run once by the event of that name.
    std::function<void()> onPopup;
    std::function<void()> onCloseUp;
    std::function<void()> onCloseQuery;

    void Note(const char* event)
    {
        events.push_back(event);
        parentAtEvent.push_back(watched ? watched->Parent() : nullptr);
    }
    void InitPopup(classes::TObject*) { Note("init"); }
    void Popup(classes::TObject*)
    {
        Note("popup");
        // The slot is emptied before the call, so an event raised again from inside the handler
        // does not run it twice. The function lives in the local variable while it runs, and
        // nothing after it touches the sender, so it may free the editor. An empty slot later
        // proves that the handler ran.
        if (auto run = std::exchange(onPopup, nullptr)) {
            run();
        }
    }
    void PopupClosed(classes::TObject*, int reason)
    {
        Note("closed");
        closeReasons.push_back(reason);
    }
    void CloseUp(classes::TObject*)
    {
        Note("closeup");
        if (auto run = std::exchange(onCloseUp, nullptr)) {
            run();
        }
    }
    void CloseQuery(classes::TObject*, bool&)
    {
        // The flag is left as the caller set it; this handler only records the question and runs
        // the test's hook.
        Note("closequery");
        if (auto run = std::exchange(onCloseQuery, nullptr)) {
            run();
        }
    }
    void Finished(classes::TObject*) { Note("finished"); }
};

// The form has two separate branches: holder with the editor inside, and panel with a focusable
// edit inside. As panel does not contain the editor it can be lent, while holder serves as a
// control that must be refused.
class PopupEditTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        SetWorkArea({0, 0, 800, 600});
        MakeForm(400, 300);
        holder = new gui::TPanel(form);
        holder->SetParent(form);
        holder->SetBounds(5, 5, 200, 40);
        edit = MakeEdit(holder);
        panel = new gui::TPanel(form);
        panel->SetParent(form);
        // Left 220, top 60, width 180 and height 120 make the rectangle {220, 60, 400, 180} that
        // several tests expect after the control comes back.
        panel->SetBounds(220, 60, 180, 120);
        panel->SetAlign(gui::alNone);
        inner = new gui::TEdit(form);
        inner->SetParent(panel);
        inner->SetBounds(10, 10, 100, 21);
        log.watched = panel;
        driver.Pump();
    }
    TclPopupEdit* MakeEdit(gui::TWinControl* parent)
    {
        // The form owns the editor, whatever its parent is. Editors made here all report to the
        // one log, so with two of them open their events are mixed in it.
        auto* made = new TclPopupEdit(form);
        made->SetParent(parent);
        made->SetBounds(5, 5, 150, 21);
        TclPopupEditProperties* p = made->Properties();
        p->OnInitPopup = classes::TNotifyEvent::Of<&EventLog::InitPopup>(&log);
        p->OnPopup = classes::TNotifyEvent::Of<&EventLog::Popup>(&log);
        p->OnPopupClosed = TclEditClosePopupEvent::Of<&EventLog::PopupClosed>(&log);
        p->OnCloseUp = classes::TNotifyEvent::Of<&EventLog::CloseUp>(&log);
        p->OnCloseQuery = gui::TCloseQueryEvent::Of<&EventLog::CloseQuery>(&log);
        p->OnPopupFinished = classes::TNotifyEvent::Of<&EventLog::Finished>(&log);
        // Without the popup's local loop the test's own steps run while it is open; one test keeps it.
        made->PopupWindow()->SetModalMode(false);
        return made;
    }
    void Open(TclCustomPopupEdit* which = nullptr)
    {
        (which ? which : edit)->SwitchDropDown(true);
        driver.Pump();
    }
    void Close(TclPopupCloseReason reason = pcrOther)
    {
        // Closing by code, which raises no closequery event.
        edit->CloseDropDown(reason);
        driver.Pump();
    }

    gui::TPanel* holder = nullptr;
    TclPopupEdit* edit = nullptr;
    gui::TPanel* panel = nullptr;
    gui::TEdit* inner = nullptr;
    EventLog log;
};

TEST_F(PopupEditTest, ALentPanelFillsThePopupAndGoesBackWithItsBoundsAlignmentAndVisibility)
{
    struct Case {
        bool visible;
        gui::TAlign align;
    };
    // The cases cover a plain control, a hidden one that must show in the popup and hide again,
    // and an aligned one whose bounds come from the form's layout.
    const Case cases[] = {{true, gui::alNone}, {false, gui::alNone}, {true, gui::alBottom}};
    // Named once for the whole loop, so each later round also shows that the control given back
    // can be lent again.
    edit->Properties()->SetPopupControl(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.visible) + " align " + std::to_string(c.align));
        panel->SetAlign(c.align);
        // An aligned panel is placed by the form, so bounds are set only for alNone.
        if (c.align == gui::alNone) {
            panel->SetBounds(220, 60, 180, 120);
        }
        panel->SetVisible(c.visible);
        driver.Pump();
        // Taken after the pump, when layout has settled, and before opening, since lending changes
        // bounds, alignment and visibility.
        const win::RECT bounds = panel->BoundsRect();
        Open();
        ASSERT_TRUE(edit->DroppedDown());
        TclCustomEditPopupWindow* popup = edit->PopupWindow();
        EXPECT_EQ(panel->Parent(), popup);
        EXPECT_TRUE(panel->Visible());
        EXPECT_EQ(panel->Align(), gui::alClient);
        const win::RECT client = popup->EditViewInfo()->clientRect;
        EXPECT_EQ(panel->BoundsRect(), client);
        // The aligned panel has the width its form gave it, so the fixed size of 180 by 120 holds
        // only for the unaligned cases.
        if (c.align == gui::alNone) {
            EXPECT_EQ(client.right - client.left, 180) << "the popup is sized to the control";
            EXPECT_EQ(client.bottom - client.top, 120);
        }
        Close();
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_EQ(panel->Parent(), form);
        EXPECT_EQ(panel->BoundsRect(), bounds);
        EXPECT_EQ(panel->Align(), c.align);
        EXPECT_EQ(panel->Visible(), c.visible);
    }
}

TEST_F(PopupEditTest, ALentFormLosesItsBorderInThePopupAndGetsItBack)
{
    // This form has an owner but no parent and is not shown, so giving it back means no parent and
    // hidden again.
    auto* lent = new gui::TForm(form);
    lent->SetBorderStyle(gui::bsDialog);
    lent->SetBounds(0, 0, 160, 110);
    edit->Properties()->SetPopupControl(lent);
    Open();
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(lent->BorderStyle(), gui::bsNone);
    EXPECT_EQ(lent->Parent(), edit->PopupWindow());
    Close();
    EXPECT_EQ(lent->BorderStyle(), gui::bsDialog);
    EXPECT_EQ(lent->Parent(), nullptr);
    EXPECT_FALSE(lent->Visible());
}

TEST_F(PopupEditTest, AControlHoldingTheEditorIsRefusedWhenThePopupOpens)
{
    // Each lambda converts its own pointer type to TControl*, which lets one table hold a panel, a
    // form, an editor and a popup window.
    const std::vector<std::pair<const char*, std::function<gui::TControl*()>>> cases = {
        {"the editor's parent", [this] { return holder; }},
        {"the editor's form", [this] { return form; }},
        {"the editor itself", [this] { return edit; }},
        {"the popup window", [this] { return edit->PopupWindow(); }},
    };
    for (const auto& [what, control] : cases) {
        SCOPED_TRACE(what);
        // Naming such a control raises nothing; this line is outside the try block, so an error
        // here would fail the test. The check belongs to the opening.
        edit->Properties()->SetPopupControl(control());
        try {
            edit->SwitchDropDown(true);
            ADD_FAILURE() << "no error";
        } catch (const EclEditError& error) {
            EXPECT_EQ(error.Message(), "Circular referencing is not allowed");
        }
        // Runs whatever the failed opening may have queued, so the checks below also show that no
        // late request opens the popup.
        driver.Pump();
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_FALSE(edit->PopupPrepared());
        EXPECT_EQ(holder->Parent(), form);
        EXPECT_EQ(edit->Parent(), holder);
    }
    // The same editor is used again, so this also shows that four refusals left it able to open.
    edit->Properties()->SetPopupControl(panel);
    Open();
    EXPECT_TRUE(edit->DroppedDown()) << "a control beside the editor opens";
}

TEST_F(PopupEditTest, ATypedLetterOpensThePopupAndReachesTheLentControlsFocusedEdit)
{
    edit->Properties()->SetPopupControl(panel);
    edit->SetFocus();
    driver.Pump();
    driver.TypeText("q");
    driver.Pump();
    ASSERT_TRUE(edit->DroppedDown());
    // inner is a child of the lent panel, so the letter had to pass from the editor through the
    // opening popup to the control focused there.
    EXPECT_EQ(inner->Text(), "q");
    EXPECT_EQ(edit->Text(), "") << "the letter does not stay in the editor";
}

// An in-place popup editor activated by a letter opens its popup and gives the letter to the lent control
// there; Enter goes to the editor itself.
TEST_F(PopupEditTest, TheLetterThatActivatesAnInPlaceEditorReachesThePopup)
{
    for (const bool immediatePopup : {true, false}) {
        SCOPED_TRACE(immediatePopup);
        auto* inPlace = new TclPopupEdit(form, true);
        inPlace->SetParent(form);
        inPlace->SetBounds(10, 100, 150, 21);
        inPlace->Properties()->SetPopupControl(panel);
        inPlace->Properties()->SetImmediatePopup(immediatePopup);
        inPlace->PopupWindow()->SetModalMode(false);
        // The first round leaves "q" in inner; without clearing it the second round could pass on
        // old text.
        inner->SetText("");
        driver.Pump();
        // The key that opens the popup is not to be sent on to the editor by its container, while
        // Enter is.
        EXPECT_FALSE(inPlace->CanSendActivationKey('q'));
        EXPECT_TRUE(inPlace->CanSendActivationKey('\r'));
        std::unique_ptr<TclCustomEditData> data;
        inPlace->ActivateByKey('q', data);
        driver.Pump();
        ASSERT_TRUE(inPlace->DroppedDown());
        EXPECT_EQ(inner->Text(), "q");
        EXPECT_EQ(inPlace->Text(), "") << "the letter does not reach the editor";
        // Closing before the delete gives panel back to the form, where the next round's new
        // editor expects to borrow it.
        inPlace->CloseDropDown(pcrOther);
        driver.Pump();
        delete inPlace;
    }
}

TEST_F(PopupEditTest, AControlReplacedAndFreedIsForgottenOnlyWhileItIsTheOneNamed)
{
    auto* other = new gui::TPanel(form);
    other->SetParent(form);
    other->SetBounds(0, 200, 120, 100);
    TclPopupEditProperties* p = edit->Properties();
    p->SetPopupControl(panel);
    p->SetPopupControl(other);
    // The editor's settings have already let go of panel, so its destruction must not clear the
    // name of the control that replaced it.
    delete panel;
    panel = nullptr;
    // Note would otherwise call Parent on the freed panel.
    log.watched = nullptr;
    EXPECT_EQ(p->PopupControl(), other) << "A replaced by B and A freed leaves B";
    delete other;
    EXPECT_EQ(p->PopupControl(), nullptr) << "the named control freed";
    EXPECT_FALSE(edit->HasPopupContent());
    Open();
    EXPECT_FALSE(edit->DroppedDown()) << "without a control nothing opens";
    EXPECT_FALSE(edit->PopupPrepared());
}

// The settings may name another control while the popup shows one: the one shown goes back as it came.
TEST_F(PopupEditTest, AControlNamedWhileThePopupIsOpenLeavesTheLentOneToGoBack)
{
    auto* other = new gui::TPanel(form);
    other->SetParent(form);
    other->SetBounds(0, 200, 120, 90);
    TclPopupEditProperties* p = edit->Properties();
    p->SetPopupControl(panel);
    Open();
    ASSERT_TRUE(edit->DroppedDown());
    ASSERT_EQ(panel->Parent(), edit->PopupWindow());
    // This changes only what the next opening shows. The popup has to remember the control it
    // borrowed separately, or closing would restore other and leave panel behind.
    p->SetPopupControl(other);
    Close(pcrAccept);
    EXPECT_EQ(panel->Parent(), form) << "the lent control is back";
    EXPECT_EQ(panel->BoundsRect(), (win::RECT{220, 60, 400, 180}));
    EXPECT_EQ(panel->Align(), gui::alNone);
    EXPECT_EQ(other->Parent(), form) << "the one named meanwhile never moved";
    // Top 200 plus height 90 gives the bottom of 290.
    EXPECT_EQ(other->BoundsRect(), (win::RECT{0, 200, 120, 290}));
    Open();
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(other->Parent(), edit->PopupWindow()) << "the next opening shows the one named";
    Close(pcrAccept);
    EXPECT_EQ(other->Parent(), form);
}

TEST_F(PopupEditTest, AControlFreedWhileThePopupIsOpenLeavesItEmptyThroughSettingChanges)
{
    edit->Properties()->SetPopupControl(panel);
    Open();
    ASSERT_TRUE(edit->DroppedDown());
    // The panel is a child of the popup window at this point, so both the popup and the settings
    // have to forget it.
    delete panel;
    panel = nullptr;
    log.watched = nullptr;
    // Changing settings while the popup is open and empty would reach a leftover pointer to the
    // freed panel if one were kept.
    edit->Properties()->SetPopupWidth(320);
    edit->Properties()->SetReadOnly(true);
    driver.Pump();
    EXPECT_TRUE(edit->DroppedDown());
    Close(pcrAccept);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_FALSE(edit->PopupPrepared());
}

// Code may open two popup editors sharing one control, each taking it in turn; whichever closes first,
// the control ends on its own parent, as it was there.
TEST_F(PopupEditTest, AControlSharedByTwoOpenPopupsGoesBackToItsOwnParent)
{
    for (const bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "the first closes first" : "the second closes first");
        TclPopupEdit* second = MakeEdit(form);
        second->SetTop(60);
        edit->Properties()->SetPopupControl(panel);
        second->Properties()->SetPopupControl(panel);
        driver.Pump();
        edit->SwitchDropDown(true);
        // No pump runs between the two calls, so both requests are pending while the panel passes
        // from the first popup to the second. The second finds it on the first popup's window, yet
        // must return it to the form and not to that window.
        second->SwitchDropDown(true);
        ASSERT_EQ(panel->Parent(), second->PopupWindow()) << "lent by both before their requests ran";
        driver.Pump();
        // If the first closes first, it no longer holds the panel and must leave it where it is;
        // if the second closes first, the first must not take the panel back.
        for (TclPopupEdit* closing : firstClosesFirst ? std::vector{edit, second} : std::vector{second, edit}) {
            closing->CloseDropDown(pcrOther);
            driver.Pump();
        }
        EXPECT_TRUE(clVisiblePopups().empty());
        EXPECT_EQ(panel->Parent(), form);
        EXPECT_EQ(panel->BoundsRect(), (win::RECT{220, 60, 400, 180}));
        EXPECT_EQ(panel->Align(), gui::alNone);
        EXPECT_TRUE(panel->Visible());
        // Each round makes its own second editor, so the old one is removed with its popup already
        // closed.
        delete second;
    }
}

TEST_F(PopupEditTest, TheEventsComeInOrderWithTheControlGivenBackBeforeTheClosingEvents)
{
    edit->Properties()->SetPopupControl(panel);
    Open();
    TclCustomEditPopupWindow* popup = edit->PopupWindow();
    Close(pcrAccept);
    EXPECT_EQ(log.events, (std::vector<std::string>{"init", "popup", "finished", "closed", "closeup"}));
    // The entries match the events above by index: at init the panel has not been lent yet, at
    // popup it is in the popup window, and from finished on it is back on the form. A handler for
    // a closing event can therefore rely on the control being home.
    const std::vector<gui::TWinControl*> parents{form, popup, form, form, form};
    EXPECT_EQ(log.parentAtEvent, parents);
    EXPECT_EQ(log.closeReasons, (std::vector<int>{pcrAccept}));
}

TEST_F(PopupEditTest, TheLentControlClosesThePopupWithItsReason)
{
    edit->Properties()->SetPopupControl(panel);
    for (const TclPopupCloseReason reason : {pcrAccept, pcrCancel}) {
        Open();
        ASSERT_TRUE(edit->DroppedDown());
        edit->ClosePopupByControl(panel, reason);
        driver.Pump();
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_EQ(panel->Parent(), form);
        // Reasons pile up over both rounds, so only the latest is compared.
        EXPECT_EQ(log.closeReasons.back(), reason);
    }
}

// The focus is in the lent control, so the keys that close a drop-down reach the popup, not the editor.
TEST_F(PopupEditTest, KeysInTheLentControlCloseThePopupWithTheirReasonsAndTheFormSeesNoKey)
{
    struct Clicks {
        int count = 0;
        void Click(classes::TObject*) { ++count; }
    } cancelClicks;
    auto* cancel = new gui::TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(10, 250, 80, 25);
    // A cancel button is clicked by an Escape that reaches the form, so its count shows whether
    // the popup kept the key to itself.
    cancel->SetCancel(true);
    cancel->OnClick = classes::TNotifyEvent::Of<&Clicks::Click>(&cancelClicks);
    edit->Properties()->SetPopupControl(panel);
    const struct {
        const char* what;
        win::UINT key;
        std::initializer_list<win::UINT> held;
        int reason;
    } cases[] = {
        {"Escape", win::VK_ESCAPE, {}, pcrCancel},
        {"Alt+Up", win::VK_UP, {win::VK_MENU}, pcrToggle},
        {"Alt+Down", win::VK_DOWN, {win::VK_MENU}, pcrToggle},
        {"F4", win::VK_F4, {}, pcrToggle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the comparison below also proves that one key press closes the popup
        // once, with one reason.
        log.closeReasons.clear();
        Open();
        inner->SetFocus();
        driver.Pump();
        // If the focus were still in the editor, the key would take the editor's own path and the
        // round would prove nothing about the popup.
        ASSERT_TRUE(inner->Focused());
        testsupport::PressWith(driver, c.held, c.key);
        driver.Pump();
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_EQ(log.closeReasons, (std::vector<int>{c.reason}));
        EXPECT_EQ(panel->Parent(), form);
    }
    EXPECT_EQ(cancelClicks.count, 0) << "the form's cancel button";
}

TEST_F(PopupEditTest, AUserSizedPopupKeepsItsSize)
{
    TclPopupEditProperties* p = edit->Properties();
    p->SetPopupControl(panel);
    // With automatic sizing off the popup takes the default 250 by 200 from the settings instead
    // of the panel's 180 by 120.
    p->SetPopupAutoSize(false);
    Open();
    TclCustomEditPopupWindow* popup = edit->PopupWindow();
    EXPECT_EQ(popup->Width(), 250);
    EXPECT_EQ(popup->Height(), 200);
    // Marks the size change that follows as the user's own. The new 300 by 240 is then expected in
    // PopupWidth and PopupHeight after closing.
    edit->NoteUserResize();
    popup->SetBounds(popup->Left(), popup->Top(), 300, 240);
    Close();
    EXPECT_EQ(p->PopupWidth(), 300);
    EXPECT_EQ(p->PopupHeight(), 240);
    // The panel filled the larger popup while lent, but its saved width of 180 is what comes back.
    EXPECT_EQ(panel->Width(), 180) << "the control keeps its own size";
    Open();
    EXPECT_EQ(popup->Width(), 300);
    EXPECT_EQ(popup->Height(), 240);
    EXPECT_EQ(panel->BoundsRect(), popup->EditViewInfo()->clientRect);
}

TEST_F(PopupEditTest, AHandlerFreeingTheEditorOrTheLentControlGivesTheControlBack)
{
    // The close button asks OnCloseQuery; closing by code does not. The popup takes the focus, so a close
    // request to its window closes it.
    enum Closing { stayOpen, byCode, byCloseButton, byCloseRequest };
    struct Case {
        const char* what;
        // A pointer to member picks which of the log's hooks this case fills.
        std::function<void()> EventLog::*handler;
        bool freesControl;
        Closing closing;
    };
    const Case cases[] = {
        {"OnPopup frees the editor", &EventLog::onPopup, false, stayOpen},
        {"OnCloseQuery frees the editor", &EventLog::onCloseQuery, false, byCloseButton},
        {"OnCloseUp frees the editor", &EventLog::onCloseUp, false, byCode},
        {"OnCloseUp frees the editor closed by a close request", &EventLog::onCloseUp, false, byCloseRequest},
        {"OnPopup frees the control", &EventLog::onPopup, true, stayOpen},
        {"OnCloseQuery frees the control", &EventLog::onCloseQuery, true, byCloseButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases free the control and others the editor, so each round builds a pair of its
        // own and frees the survivor at the end.
        auto* lent = new gui::TPanel(form);
        lent->SetParent(form);
        lent->SetBounds(30, 150, 140, 100);
        // Events still arrive after a handler has freed the control, so the log must not watch it
        // in those cases.
        log.watched = c.freesControl ? nullptr : lent;
        TclPopupEdit* victim = MakeEdit(form);
        victim->SetTop(60);
        victim->Properties()->SetPopupControl(lent);
        victim->Properties()->SetPopupSysPanelStyle(true);
        driver.Pump();
        // c is captured by reference, which holds because the hook runs within this round; the
        // check that the hooks are empty confirms it.
        log.*c.handler = [&, victim, lent] {
            if (c.freesControl) {
                delete lent;
            } else {
                delete victim;
            }
        };
        // When OnPopup frees the editor, victim is already dangling on return. Those cases are
        // stayOpen, so none of the branches below touches it.
        Open(victim);
        if (c.closing == byCode) {
            ASSERT_TRUE(victim->DroppedDown());
            victim->CloseDropDown(pcrOther);
            driver.Pump();
        } else if (c.closing == byCloseButton) {
            ASSERT_TRUE(victim->DroppedDown());
            TclCustomEditPopupWindow* popup = victim->PopupWindow();
            const win::RECT button = popup->EditViewInfo()->closeButtonRect;
            const int x = (button.left + button.right) / 2;
            const int y = (button.top + button.bottom) / 2;
            // The click goes to the middle of the close button. The release can free the editor
            // and its popup window, so popup is not used after it.
            driver.MouseMove(popup->Handle(), x, y);
            driver.MouseDown(popup->Handle(), win::TestDriver::Button::Left, x, y);
            driver.MouseUp(popup->Handle(), win::TestDriver::Button::Left, x, y);
            driver.Pump();
        } else if (c.closing == byCloseRequest) {
            ASSERT_TRUE(victim->DroppedDown());
            // SendMessage returns only after the window has handled the message, so the editor may
            // be freed while its own window procedure is still on the stack.
            win::SendMessage(victim->PopupWindow()->Handle(), win::WM_CLOSE, 0, 0);
            driver.Pump();
        }
        EXPECT_FALSE(log.onPopup || log.onCloseUp || log.onCloseQuery) << "the handler ran";
        if (c.freesControl) {
            EXPECT_EQ(victim->Properties()->PopupControl(), nullptr);
            // The editor outlived its control and may still be open or already closed; either way
            // it must end closed before it is deleted.
            victim->CloseDropDown(pcrOther);
            driver.Pump();
            EXPECT_FALSE(victim->DroppedDown());
            delete victim;
        } else {
            EXPECT_EQ(lent->Parent(), form) << "the control is back";
            EXPECT_TRUE(lent->Visible());
            delete lent;
        }
        EXPECT_TRUE(clVisiblePopups().empty());
    }
}

TEST_F(PopupEditTest, AnEditorFreedWithAnOpenRequestQueuedGivesTheControlBack)
{
    auto* victim = MakeEdit(form);
    victim->SetTop(60);
    victim->Properties()->SetPopupControl(panel);
    driver.Pump();
    victim->SwitchDropDown(true);
    ASSERT_EQ(panel->Parent(), victim->PopupWindow()) << "lent before the request runs";
    // The open request is still in the queue. The pump after this must not deliver it to the freed
    // editor, and the destructor has to return the panel by itself.
    delete victim;
    driver.Pump();
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(panel->BoundsRect(), (win::RECT{220, 60, 400, 180}));
}

TEST_F(PopupEditTest, AControlWhoseParentWentWhileItWasLentIsLeftHiddenWithoutAParent)
{
    auto* home = new gui::TPanel(form);
    home->SetParent(form);
    home->SetBounds(200, 150, 190, 140);
    panel->SetParent(home);
    edit->Properties()->SetPopupControl(panel);
    Open();
    ASSERT_EQ(panel->Parent(), edit->PopupWindow());
    // The panel is a child of the popup now, so it survives its old parent. What goes stale is the
    // parent remembered for its return, which closing must not use.
    delete home;
    Close();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_FALSE(panel->Visible());
    // The closing events run to the end even though there is nowhere to return the control to.
    EXPECT_EQ(log.events.back(), "closeup");

    // Lent again it shows, and goes back where it came from: nowhere.
    Open();
    ASSERT_EQ(panel->Parent(), edit->PopupWindow());
    EXPECT_TRUE(panel->Visible());
    Close();
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_FALSE(panel->Visible());
}

// The frame 3D border of this popup: a raised edge, then a clInactiveBorder and a clBtnFace ring, with or
// without the client edge.
TEST_F(PopupEditTest, TheFrame3DBorderIsTheSameWithOrWithoutTheClientEdge)
{
    edit->Properties()->SetPopupControl(panel);
    edit->EditStyle()->SetPopupBorderStyle(epbsFrame3D);
    for (const bool clientEdge : {false, true}) {
        SCOPED_TRACE(clientEdge);
        edit->Properties()->SetPopupClientEdge(clientEdge);
        Open();
        ASSERT_TRUE(edit->DroppedDown());
        TclCustomEditPopupWindow* popup = edit->PopupWindow();
        driver.Pump();
        const int w = popup->Width();
        const int h = popup->Height();
        MemoryDC reference(w, h);
        win::RECT r{0, 0, w, h};
        // The expected edge is drawn by the same system call into a bitmap of the popup's size, so
        // the test does not depend on fixed edge colours.
        win::DrawEdge(reference.Handle(), &r, win::EDGE_RAISED, win::BF_RECT);
        const win::HWND handle = popup->Handle();
        // The middle of each side is probed, away from the corners where two sides meet. The first
        // four points lie on the outermost pixel line and the next four one pixel further in, as
        // the raised edge is two pixels thick.
        const std::pair<int, int> probes[] = {{0, h / 2}, {w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1},
                                              {1, h / 2}, {w / 2, 1}, {w - 2, h / 2}, {w / 2, h - 2}};
        for (const auto& [x, y] : probes) {
            EXPECT_EQ(driver.PixelAt(handle, x, y), reference.Pixel(x, y)) << x << "," << y;
        }
        // The rings start just inside the two pixels of edge. In a popup 100 wide, inset 2 is
        // probed at x = 2 on the left and x = 97 on the right.
        const std::pair<int, gui::TColor> rings[] = {{2, gui::clInactiveBorder}, {3, gui::clBtnFace}};
        for (const auto& [inset, color] : rings) {
            for (const auto& [x, y] : {std::pair{inset, h / 2}, std::pair{w / 2, inset},
                                       std::pair{w - 1 - inset, h / 2}, std::pair{w / 2, h - 1 - inset}}) {
                // System colours are indexes, so they are converted to the RGB value that a pixel
                // holds.
                EXPECT_EQ(driver.PixelAt(handle, x, y), gui::ColorToRGB(color)) << "inset " << inset << " at " << x << "," << y;
            }
        }
        Close();
    }
}

}  // namespace
}  // namespace editorstest
