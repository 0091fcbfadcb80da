// The drop-down editor under a test descendant with popup content: the keys that open and close its
// popup and what the close reason then is, the order of its events, open requests queued and discarded,
// the popup size settings, the glyph button and what the popup copies from the editor's form.

#include "tests/editors/EditorsFixture.h"
#include "tests/support/KeyPresses.h"

#include "editors/container/clOpenPopups.h"
#include "editors/dropdown/clDropDownEdit.h"

#include "platform/gui/controls/Button.h"
#include "platform/win/Layered.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// Takes the drop-down editor through opening, closing, refusal and destruction with a descendant
// that claims popup content of a fixed size and has no real content to show. The fixture puts it
// on a form with a default and a cancel button and sends its five popup events to one shared log,
// where order, counts and close reasons can be compared. Opening has two stages: the request
// raises OnInitPopup at once, and the message loop shows the popup and raises OnPopup later.
// Several tests act between the two, and the log can run a test's own code inside an event, to
// throw or to free the editor there.
class TTestDropDownEdit : public TclCustomDropDownEdit {
public:
    TTestDropDownEdit(classes::TComponent* owner, bool editsInPlace = false)
        : TclCustomDropDownEdit(owner, editsInPlace)
    {
    }
    // Claims content without making any control; the fixed size returned further down stands for
    // it when the popup is measured.
    bool HasPopupContent() override { return true; }
    using TclCustomDropDownEdit::OpenRequestQueued;
    // Calls the start of docking directly, so no drag has to be played with the mouse.
    void BeginDockFor(gui::TDragDockObject*& dock) { DoStartDock(dock); }
    win::SIZE PopupContentSize() override { return win::SIZE{150, 90}; }
};

// The editor's events in the order they came.
struct EventLog {
    std::vector<std::string> events;
    std::vector<int> closeReasons;
    // For each OnPopupFinished and OnCloseUp: its sender was still of the editor's class.
    std::vector<bool> wholeSenders;
    // Stays in place and runs at each OnInitPopup, unlike the two below, so a test that sets it
    // has to clear it again.
    std::function<void()> onInitPopup;
    // Run once by the event of that name.
    std::function<void()> onPopup;
    std::function<void()> onCloseUp;

    void InitPopup(classes::TObject*)
    {
        events.push_back("init");
        if (onInitPopup) {
            onInitPopup();
        }
    }
    void Popup(classes::TObject*)
    {
        events.push_back("popup");
        // Taken out of the log before it is called, so it runs once even if it causes another
        // popup event, and the empty member afterwards shows that it ran.
        if (auto run = std::exchange(onPopup, nullptr)) {
            run();
        }
    }
    void PopupClosed(classes::TObject*, int reason)
    {
        events.push_back("closed");
        closeReasons.push_back(reason);
    }
    void CloseUp(classes::TObject* sender)
    {
        events.push_back("closeup");
        // While a base class destructor runs, the object no longer counts as the derived class and
        // this cast gives null. True therefore means that the event came before the editor's own
        // part was gone.
        wholeSenders.push_back(dynamic_cast<TTestDropDownEdit*>(sender) != nullptr);
        if (auto run = std::exchange(onCloseUp, nullptr)) {
            run();
        }
    }
    void Finished(classes::TObject* sender)
    {
        events.push_back("finished");
        wholeSenders.push_back(dynamic_cast<TTestDropDownEdit*>(sender) != nullptr);
    }
    int Count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
};

// The form's default and cancel buttons: Enter and Escape reach the form when they click.
struct FormButtons {
    // Shared by both buttons, so zero means that neither Enter nor Escape reached the form.
    int clicks = 0;
    void Click(classes::TObject*) { ++clicks; }
};

class DropDownEditTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        SetWorkArea({0, 0, 800, 600});
        MakeForm(300, 200);
        // The first pass makes the default button, the second the cancel button beside it.
        for (const bool cancel : {false, true}) {
            auto* button = new gui::TButton(form);
            button->SetParent(form);
            button->SetBounds(cancel ? 100 : 10, 150, 80, 25);
            (cancel ? button->SetCancel(true) : button->SetDefault(true));
            button->OnClick = classes::TNotifyEvent::Of<&FormButtons::Click>(&formButtons);
        }
        edit = MakeEdit(false);
        driver.Pump();
    }
    // All editors made here report to the same log and lie at the same place on the form, so a
    // test that uses two of them cannot tell from the log which one sent an event. The form owns
    // them.
    TTestDropDownEdit* MakeEdit(bool editsInPlace)
    {
        auto* made = new TTestDropDownEdit(form, editsInPlace);
        made->SetParent(form);
        made->SetBounds(10, 10, 120, 21);
        TclCustomDropDownEditProperties* p = made->Properties();
        p->OnInitPopup = classes::TNotifyEvent::Of<&EventLog::InitPopup>(&log);
        p->OnPopup = classes::TNotifyEvent::Of<&EventLog::Popup>(&log);
        p->OnPopupClosed = TclEditClosePopupEvent::Of<&EventLog::PopupClosed>(&log);
        p->OnCloseUp = classes::TNotifyEvent::Of<&EventLog::CloseUp>(&log);
        p->OnPopupFinished = classes::TNotifyEvent::Of<&EventLog::Finished>(&log);
        return made;
    }
    void Focus()
    {
        edit->SetFocus();
        driver.Pump();
    }
    // The keys in held are down while the key is pressed; the pump afterwards lets a queued open
    // request run before the test looks.
    void Press(win::UINT key, std::initializer_list<win::UINT> held = {})
    {
        testsupport::PressWith(driver, held, key);
        driver.Pump();
    }
    // The popup shows when the loop handles the request, so the check comes after the pump. A
    // failed ASSERT_TRUE leaves this helper and not the test that called it.
    void Open()
    {
        edit->SwitchDropDown(true);
        driver.Pump();
        ASSERT_TRUE(edit->DroppedDown());
    }

    TTestDropDownEdit* edit = nullptr;
    EventLog log;
    FormButtons formButtons;
};

TEST_F(DropDownEditTest, TheToggleKeysOpenAndCloseAndEnterAndEscapeCloseWithTheirReasons)
{
    struct Case {
        const char* what;
        win::UINT key;
        std::initializer_list<win::UINT> held;
        bool readOnly;
        int reason;
    };
    // The toggle keys close with the reason they would open with, while Enter depends on the
    // editor: accept normally, cancel when it is read-only and there is no new value to take.
    const Case cases[] = {
        {"Alt+Up", win::VK_UP, {win::VK_MENU}, false, pcrToggle},
        {"Alt+Down", win::VK_DOWN, {win::VK_MENU}, false, pcrToggle},
        {"F4", win::VK_F4, {}, false, pcrToggle},
        {"Escape", win::VK_ESCAPE, {}, false, pcrCancel},
        {"Enter", win::VK_RETURN, {}, false, pcrAccept},
        {"Enter on a read-only editor", win::VK_RETURN, {}, true, pcrCancel},
    };
    Focus();
    for (const Case& c : cases) {
        // Opened by key while the editor is still writable; read-only is set after that, so it
        // affects the closing alone.
        Press(win::VK_DOWN, {win::VK_MENU});
        ASSERT_TRUE(edit->DroppedDown()) << c.what << ": Alt+Down opens";
        log.closeReasons.clear();
        formButtons.clicks = 0;
        edit->Properties()->SetReadOnly(c.readOnly);
        Press(c.key, c.held);
        EXPECT_FALSE(edit->DroppedDown()) << c.what;
        EXPECT_EQ(log.closeReasons, (std::vector<int>{c.reason})) << c.what;
        EXPECT_EQ(formButtons.clicks, 0) << c.what << ": the form sees no key";
        edit->Properties()->SetReadOnly(false);
    }
    // With the popup closed the same Enter clicks the default button once, which shows that the
    // zeros above mean a key held back and not a button that cannot be reached.
    formButtons.clicks = 0;
    Press(win::VK_RETURN);
    EXPECT_EQ(formButtons.clicks, 1) << "with the popup closed Enter reaches the form";
}

TEST_F(DropDownEditTest, EveryInitPopupIsMatchedByOneFinishedInTheEventsOrder)
{
    Open();
    edit->CloseDropDown(pcrOther);
    driver.Pump();
    // The finished event comes before the two closing events, so a handler of either closing event
    // already finds the popup finished.
    EXPECT_EQ(log.events, (std::vector<std::string>{"init", "popup", "finished", "closed", "closeup"}));

    log.events.clear();
    // There is no pump between the two requests, so the second arrives while the first is still
    // waiting and must add neither an init nor a popup event.
    edit->SwitchDropDown(true);
    edit->SwitchDropDown(true);
    driver.Pump();
    EXPECT_EQ(log.Count("init"), 1) << "two requests open once";
    EXPECT_EQ(log.Count("popup"), 1);
    edit->CloseDropDown(pcrOther);
    driver.Pump();
    EXPECT_EQ(log.Count("finished"), 1);
}

TEST_F(DropDownEditTest, AnOpenRequestDiscardedBeforeItRanStillFinishesThePopup)
{
    TTestDropDownEdit* inPlace = MakeEdit(true);
    driver.Pump();
    inPlace->SwitchDropDown(true);
    // Comes before the loop has run, so the request is dropped while waiting: the popup never
    // shows, but as OnInitPopup has been raised its counterpart is still due.
    inPlace->Deactivate();
    driver.Pump();
    EXPECT_FALSE(inPlace->DroppedDown());
    EXPECT_EQ(log.Count("init"), 1);
    EXPECT_EQ(log.Count("popup"), 0);
    EXPECT_EQ(log.Count("finished"), 1);
    EXPECT_FALSE(inPlace->PopupPrepared());
}

TEST_F(DropDownEditTest, AnEditorGoneWithAnOpenRequestQueuedStillFinishesThePopupWhileWhole)
{
    struct Road {
        const char* name;
        std::function<void(TTestDropDownEdit*)> free;
    };
    // Four ways to the same destructor: through Free, by the editor's own type, by a base type,
    // and as a component of the form that owns it.
    const Road roads[] = {
        {"freed", [](TTestDropDownEdit* e) { e->Free(); }},
        {"deleted", [](TTestDropDownEdit* e) { delete e; }},
        {"deleted as a component", [](TTestDropDownEdit* e) { delete static_cast<classes::TComponent*>(e); }},
        {"its owner freed", [this](TTestDropDownEdit*) { DeleteForm(); }},
    };
    // The program lets the editor go in the loop step that handled the key opening it, before the loop
    // reaches the open request that key queued.
    const Road* going = nullptr;
    // Replaces the driver's loop so that the test gets a look after each message. That is how it
    // catches the short moment in which the key has been handled and the request it queued has
    // not.
    driver.SetMessageLoop([&] {
        const bool handled = gui::Application()->ProcessMessage();
        if (going && edit && edit->OpenRequestQueued()) {
            EXPECT_EQ(log.Count("init"), 1);
            // Both pointers are cleared before the editor goes, so the loop neither frees it twice
            // nor asks a destroyed editor for its queue.
            std::exchange(going, nullptr)->free(std::exchange(edit, nullptr));
        }
        return handled;
    });
    // Restores the usual loop on any way out, also when an ASSERT returns early. The replacement
    // refers to local variables of this test and must not be called once they are gone.
    struct LoopRestored {
        win::TestDriver& driver;
        ~LoopRestored()
        {
            driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        }
    } restored{driver};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Needed when a way that takes the form along is followed by another one.
        if (!form) {
            MakeForm(300, 200);
            edit = MakeEdit(false);
            driver.Pump();
        }
        Focus();
        log = EventLog{};
        // Set after the focus was moved and pumped, so that the editor goes during the key press
        // and not before it.
        going = &road;
        Press(win::VK_DOWN, {win::VK_MENU});
        ASSERT_EQ(going, nullptr) << "Alt+Down queued no open request";
        EXPECT_EQ(log.Count("popup"), 0);
        EXPECT_EQ(log.Count("finished"), 1);
        EXPECT_EQ(log.Count("closeup"), 1);
        // Two entries, one from the finished event and one from the close-up, and in both the
        // editor was still complete.
        EXPECT_EQ(log.wholeSenders, (std::vector<bool>{true, true})) << "the sender is still of its class";
        // The editor is gone but the form survived, so the next pass gets a new editor; with the
        // form gone the start of the loop makes both.
        if (form) {
            edit = MakeEdit(false);
            driver.Pump();
        }
    }
}

TEST_F(DropDownEditTest, ThePopupReadsInTheEditorsDirection)
{
    // Left to right comes last, so it is checked as a change back from another direction and not
    // as a starting value.
    const gui::TBiDiMode modes[] = {gui::bdRightToLeft, gui::bdRightToLeftReadingOnly, gui::bdLeftToRight};
    for (const gui::TBiDiMode mode : modes) {
        form->SetBiDiMode(mode);
        EXPECT_EQ(edit->PopupWindow()->BiDiMode(), mode) << "from the form";
        // The first editor existed when the form changed; this one is made afterwards, so taking
        // over a change and starting with the right value are both covered.
        TTestDropDownEdit* made = MakeEdit(false);
        EXPECT_EQ(made->PopupWindow()->BiDiMode(), mode) << "made on the form";
        // A direction set on the editor itself wins over the form's.
        made->SetBiDiMode(gui::bdRightToLeftNoAlign);
        EXPECT_EQ(made->PopupWindow()->BiDiMode(), gui::bdRightToLeftNoAlign) << "its own";
        delete made;
    }
}

TEST_F(DropDownEditTest, InPlaceDataHandedOnAndFreedByItsHostIsForgottenByTheEditorThatHadIt)
{
    TTestDropDownEdit* first = MakeEdit(true);
    TTestDropDownEdit* second = MakeEdit(true);
    second->Properties()->SetPopupSizeable(true);
    driver.Pump();
    std::unique_ptr<TclCustomEditData> data;
    first->Activate(data);
    driver.Pump();
    // The first editor has to let go before the second is activated with the same data.
    ASSERT_TRUE(first->Deactivate());
    second->Activate(data);
    driver.Pump();
    EXPECT_EQ(data->Edit(), second) << "bound to the editor that took it";
    // Frees the data while the second editor is still active. The opening, closing and
    // deactivation that follow have to manage without it.
    data.reset();
    second->SwitchDropDown(true);
    driver.Pump();
    EXPECT_TRUE(second->DroppedDown());
    second->CloseDropDown(pcrOther);
    driver.Pump();
    EXPECT_TRUE(second->Deactivate());
}

// The editor looks open while its popup shows: a drop-down button kept down is drawn pressed from the
// popup's showing to its closing.
TEST_F(DropDownEditTest, AButtonKeptDownIsPressedWhileThePopupShows)
{
    edit->Properties()->SetKeepDropDownButtonDown(true);
    ASSERT_EQ(edit->EditViewInfo()->buttons.at(0)->state, ebsNormalState);
    // The button is normal before this and normal again after the closing, so the pressed state
    // belongs to the time in which the popup shows.
    Open();
    EXPECT_EQ(edit->EditViewInfo()->buttons.at(0)->state, ebsPressedState);
    edit->CloseDropDown(pcrOther);
    driver.Pump();
    EXPECT_EQ(edit->EditViewInfo()->buttons.at(0)->state, ebsNormalState);
}

TEST_F(DropDownEditTest, DockingTheEditorClosesItsPopup)
{
    Open();
    gui::TDragDockObject* dock = nullptr;
    // Nothing is pumped afterwards: the popup has to be closed by the time the call returns.
    edit->BeginDockFor(dock);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(log.closeReasons, (std::vector<int>{pcrOther}));
}

TEST_F(DropDownEditTest, AnInitPopupThatRaisesLeavesThePopupClosedAndUnprepared)
{
    log.onInitPopup = [] { throw rtl::Exception("refused"); };
    // The exception comes straight out of the request, since OnInitPopup is raised inside it and
    // not later from the loop.
    EXPECT_THROW(edit->SwitchDropDown(true), rtl::Exception);
    // Gives a request left in the queue the chance to open the popup after all, before the state
    // is checked.
    driver.Pump();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_FALSE(edit->PopupPrepared());
    log.onInitPopup = nullptr;
    // The same editor opens normally now, so the refused attempt left nothing behind that blocks
    // the next one.
    Open();
}

TEST_F(DropDownEditTest, ThePopupSizeSettingsKeepTheirBounds)
{
    struct Case {
        int minWidth;
        int width;
        int stored;
    };
    // With a minimum of 100 a width of 50 is raised to 100 and 250 is kept, while 0 passes below
    // the minimum unchanged and -7 becomes 0. Without a minimum 50 stays 50.
    const Case cases[] = {{100, 50, 100}, {100, 0, 0}, {100, -7, 0}, {100, 250, 250}, {0, 50, 50}};
    TclCustomDropDownEditProperties* p = edit->Properties();
    for (const Case& c : cases) {
        p->SetPopupMinWidth(c.minWidth);
        p->SetPopupWidth(c.width);
        EXPECT_EQ(p->PopupWidth(), c.stored) << c.width << " under " << c.minWidth;
    }
    p->SetPopupHeight(50);
    // Here the minimum comes after the height, so the 50 already stored has to be raised to 120 by
    // the minimum's own setter.
    p->SetPopupMinHeight(120);
    EXPECT_EQ(p->PopupHeight(), 120) << "a larger minimum raises the height";
    p->SetPopupMinHeight(-3);
    EXPECT_EQ(p->PopupMinHeight(), 0);
    p->SetPopupMinWidth(-3);
    EXPECT_EQ(p->PopupMinWidth(), 0);
}

TEST_F(DropDownEditTest, AUserResizedPopupStoresItsSizeOnlyWhenSizeable)
{
    for (const bool sizeable : {false, true}) {
        TclCustomDropDownEditProperties* p = edit->Properties();
        p->SetPopupSizeable(sizeable);
        p->SetPopupAutoSize(false);
        // Set again in each pass, so the size stored by one pass is not what the next one starts
        // from.
        p->SetPopupWidth(160);
        p->SetPopupHeight(100);
        Open();
        TclCustomEditPopupWindow* popup = edit->PopupWindow();
        // Marks the change of bounds that follows as the user's; no grip is dragged here, and the
        // size is stored when the popup closes.
        edit->NoteUserResize();
        popup->SetBounds(popup->Left(), popup->Top(), 200, 140);
        edit->CloseDropDown(pcrOther);
        driver.Pump();
        EXPECT_EQ(p->PopupWidth(), sizeable ? 200 : 160) << "sizeable " << sizeable;
        EXPECT_EQ(p->PopupHeight(), sizeable ? 140 : 100) << "sizeable " << sizeable;
    }
}

TEST_F(DropDownEditTest, AnEmptyButtonGlyphTurnsTheGlyphButtonBackToADropDownButton)
{
    TclCustomDropDownEditProperties* p = edit->Properties();
    ASSERT_EQ(p->Buttons()->Count(), 1);
    EXPECT_EQ(p->Buttons()->Items(0)->Kind(), bkDown);
    gui::TBitmap glyph;
    // Given a size, the bitmap counts as a glyph even though nothing is drawn on it; the second
    // bitmap never gets one and counts as empty.
    glyph.SetSize(8, 8);
    p->SetButtonGlyph(&glyph);
    EXPECT_EQ(p->Buttons()->Items(0)->Kind(), bkGlyph);
    gui::TBitmap empty;
    p->SetButtonGlyph(&empty);
    EXPECT_EQ(p->Buttons()->Items(0)->Kind(), bkDown);
}

TEST_F(DropDownEditTest, ThePopupTakesTheFormsLayeredSettings)
{
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(200);
    form->SetTransparentColor(true);
    form->SetTransparentColorValue(gui::clFuchsia);
    driver.Pump();
    Open();
    TclCustomEditPopupWindow* popup = edit->PopupWindow();
    EXPECT_TRUE(popup->TransparentColor());
    EXPECT_EQ(popup->TransparentColorValue(), gui::clFuchsia);
    // The popup's properties could be right while its window is not, so the key colour, the alpha
    // value and the flags are read back from the window as well.
    win::COLORREF key = 0;
    win::BYTE alpha = 0;
    win::DWORD flags = 0;
    ASSERT_TRUE(win::GetLayeredWindowAttributes(popup->Handle(), &key, &alpha, &flags));
    EXPECT_EQ(key, gui::ColorToRGB(gui::clFuchsia));
    EXPECT_EQ(alpha, 200);
    EXPECT_EQ(flags, win::LWA_ALPHA | win::LWA_COLORKEY);
}

TEST_F(DropDownEditTest, ThePopupsLookFollowsTheDropDownButtonsStyle)
{
    struct Case {
        TclEditButtonStyle style;
        controls::TclLookAndFeelKind kind;
    };
    // Six button styles fall onto four looks: flat, simple and hot flat share the flat one.
    const Case cases[] = {
        {bts3D, controls::lfStandard},      {btsFlat, controls::lfFlat},
        {btsSimple, controls::lfFlat},      {btsHotFlat, controls::lfFlat},
        {btsUltraFlat, controls::lfUltraFlat}, {btsOffice11, controls::lfOffice11},
    };
    for (const Case& c : cases) {
        edit->EditStyle()->SetButtonStyle(c.style);
        driver.Pump();
        Open();
        EXPECT_EQ(edit->PopupLookAndFeel()->Kind(), c.kind) << int(c.style);
        // The kind is checked twice, in the look handed to the popup and in the view data the
        // popup draws from.
        EXPECT_EQ(edit->PopupWindow()->EditViewInfo()->lookAndFeelKind, c.kind) << int(c.style);
        edit->CloseDropDown(pcrOther);
        driver.Pump();
    }
    // The style set last maps to lfOffice11, so the standard look found after this comes from the
    // missing buttons and not from a style left over.
    edit->Properties()->Buttons()->Clear();
    driver.Pump();
    Open();
    EXPECT_EQ(edit->PopupLookAndFeel()->Kind(), controls::lfStandard) << "without buttons";
}

TEST_F(DropDownEditTest, AClickOnTheDropDownButtonOpensThePopupAndASecondClickClosesIt)
{
    Focus();
    const win::RECT button = edit->EditViewInfo()->buttons.at(0)->bounds;
    const int x = (button.left + button.right) / 2;
    const int y = (button.top + button.bottom) / 2;
    // The release follows the press without a pump between them, as in a quick click.
    const auto click = [&] {
        driver.MouseMove(edit->Handle(), x, y);
        driver.MouseDown(edit->Handle(), win::TestDriver::Button::Left, x, y);
        driver.MouseUp(edit->Handle(), win::TestDriver::Button::Left, x, y);
        driver.Pump();
    };
    click();
    EXPECT_TRUE(edit->DroppedDown()) << "the first click";
    click();
    EXPECT_FALSE(edit->DroppedDown()) << "the second click";
    // One init event for both clicks shows that the second closed the popup and did not open it
    // again straight away.
    EXPECT_EQ(log.Count("init"), 1);
    EXPECT_EQ(log.Count("finished"), 1);
}

TEST_F(DropDownEditTest, PopupAlignmentMapsOntoTheHorizontalAlignment)
{
    struct Case {
        gui::TAlignment alignment;
        int horz;
    };
    // The numbers follow the place from left to right: 0, 1, 2. Left comes last, so it is tested
    // as a change and not as a starting value.
    const Case cases[] = {{gui::taRightJustify, 2}, {gui::taCenter, 1}, {gui::taLeftJustify, 0}};
    TclCustomDropDownEditProperties* p = edit->Properties();
    for (const Case& c : cases) {
        p->SetPopupAlignment(c.alignment);
        EXPECT_EQ(p->PopupHorzAlignment(), c.horz) << int(c.alignment);
        EXPECT_EQ(p->PopupAlignment(), c.alignment);
    }
}

TEST_F(DropDownEditTest, AssignCopiesThePopupSettingsAndHandlersButNotTheFinishedHandler)
{
    // Made without an owner, so this pointer alone is responsible for freeing the settings.
    std::unique_ptr<TclCustomEditProperties> made(TclCustomDropDownEditProperties::Create(nullptr));
    auto* source = static_cast<TclCustomDropDownEditProperties*>(made.get());
    source->SetPopupMinWidth(90);
    source->SetPopupWidth(300);
    source->SetPopupMinHeight(40);
    source->SetPopupHeight(60);
    source->SetPopupSizeable(true);
    source->SetPopupSysPanelStyle(true);
    source->SetPopupClientEdge(true);
    source->SetImmediateDropDown(false);
    source->SetPostPopupValueOnTab(true);
    source->SetPopupAlignment(gui::taRightJustify);
    // A log of its own, so that events arriving through copied handlers can be told from those of
    // the editor's earlier handlers.
    EventLog other;
    source->OnPopup = classes::TNotifyEvent::Of<&EventLog::Popup>(&other);
    source->OnPopupFinished = classes::TNotifyEvent::Of<&EventLog::Finished>(&other);
    TclCustomDropDownEditProperties* p = edit->Properties();
    // Sets a trap for the order of copying: if the height of 60 were stored while this minimum of
    // 100 still held, it would be raised to 100. The source's minimum of 40 has to count by then.
    p->SetPopupMinHeight(100);
    p->Assign(source);
    EXPECT_EQ(p->PopupMinWidth(), 90);
    EXPECT_EQ(p->PopupWidth(), 300);
    EXPECT_EQ(p->PopupMinHeight(), 40);
    EXPECT_EQ(p->PopupHeight(), 60) << "below the minimum the settings had before";
    EXPECT_TRUE(p->PopupSizeable());
    EXPECT_TRUE(p->PopupSysPanelStyle());
    EXPECT_TRUE(p->PopupClientEdge());
    EXPECT_FALSE(p->ImmediateDropDown());
    EXPECT_TRUE(p->PostPopupValueOnTab());
    EXPECT_EQ(p->PopupAlignment(), gui::taRightJustify);
    // The handlers are compared by what they do: one opening and closing shows which log each
    // event reaches.
    Open();
    edit->CloseDropDown(pcrOther);
    driver.Pump();
    EXPECT_EQ(other.Count("popup"), 1) << "OnPopup is copied";
    EXPECT_EQ(other.Count("finished"), 0) << "OnPopupFinished is not";
    EXPECT_EQ(log.Count("finished"), 1);
}

// Answers the question whether the popup may close with a value the test can change between
// clicks, and counts how often it was asked.
struct CloseQuery {
    bool allow = false;
    int asked = 0;
    void Query(classes::TObject*, bool& canClose)
    {
        ++asked;
        canClose = allow;
    }
};

TEST_F(DropDownEditTest, TheCloseButtonAsksOnCloseQueryFirst)
{
    CloseQuery query;
    edit->Properties()->OnCloseQuery = gui::TCloseQueryEvent::Of<&CloseQuery::Query>(&query);
    edit->Properties()->SetPopupSysPanelStyle(true);
    edit->Properties()->SetPopupSizeable(true);
    Open();
    TclCustomEditPopupWindow* popup = edit->PopupWindow();
    const win::RECT button = popup->EditViewInfo()->closeButtonRect;
    ASSERT_FALSE(win::IsRectEmpty(&button));
    const int x = (button.left + button.right) / 2;
    const int y = (button.top + button.bottom) / 2;
    // The refusal comes first: it leaves the popup open in its place, so the same button can be
    // clicked a second time.
    for (const bool allow : {false, true}) {
        query.allow = allow;
        driver.MouseMove(popup->Handle(), x, y);
        driver.MouseDown(popup->Handle(), win::TestDriver::Button::Left, x, y);
        driver.MouseUp(popup->Handle(), win::TestDriver::Button::Left, x, y);
        driver.Pump();
        EXPECT_EQ(edit->DroppedDown(), !allow) << "allowed " << allow;
    }
    EXPECT_EQ(query.asked, 2);
    // One reason for two clicks: the refused one raised no closing event.
    EXPECT_EQ(log.closeReasons, (std::vector<int>{pcrOther}));
}

TEST_F(DropDownEditTest, ATypedLetterOpensThePopupAndLandsInTheText)
{
    Focus();
    driver.TypeText("x");
    driver.Pump();
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->Text(), "x");
    // Changed while the popup opened by the first letter is still showing, so it is closed next
    // and the second letter has to leave it closed.
    edit->Properties()->SetImmediateDropDown(false);
    edit->CloseDropDown(pcrOther);
    driver.TypeText("y");
    driver.Pump();
    EXPECT_FALSE(edit->DroppedDown()) << "without ImmediateDropDown";
    EXPECT_EQ(edit->Text(), "xy");
}

TEST_F(DropDownEditTest, AHandlerFreeingTheEditorEndsTheOpeningOrTheClosing)
{
    struct Case {
        const char* what;
        // Names the member of the log that receives the freeing code, so one loop can serve both
        // events.
        std::function<void()> EventLog::*handler;
        bool closeAfterOpening;
    };
    const Case cases[] = {
        {"OnPopup", &EventLog::onPopup, false},
        {"OnCloseUp", &EventLog::onCloseUp, true},
    };
    for (const Case& c : cases) {
        TTestDropDownEdit* victim = MakeEdit(false);
        driver.Pump();
        // The pointer is captured by value; the event then deletes the very editor that is raising
        // it, in the middle of opening or closing.
        log.*c.handler = [victim] { delete victim; };
        victim->SwitchDropDown(true);
        driver.Pump();
        // In the OnPopup case the editor is already gone here and must not be touched, so it is
        // closed only in the other case.
        if (c.closeAfterOpening) {
            ASSERT_TRUE(victim->DroppedDown()) << c.what;
            victim->CloseDropDown(pcrOther);
            driver.Pump();
        }
        EXPECT_TRUE(clVisiblePopups().empty()) << c.what;
        // The log empties a member when it runs it, so both being empty proves that the freeing
        // code was called.
        EXPECT_FALSE(log.onPopup || log.onCloseUp) << c.what << " ran";
    }
}

}  // namespace
}  // namespace editorstest
