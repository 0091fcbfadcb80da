// Every editor class driven along every road on which it runs a handler of its user's (keys, the wheel,
// the mouse, items, values, texts and settings set by code, its popup opening and closing, settings
// changed while the popup is open, the regional settings changed), one handler at a time freeing the
// editor: whatever the handler, the editor stops where it was freed, and the sanitizers see no read of it
// afterwards.

#include "tests/editors/EditorsFixture.h"
#include "tests/support/KeyPresses.h"

#include "editors/checkbox/clCheckBox.h"
#include "editors/container/clOpenPopups.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/dropdown/clPopupEdit.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// Frees its victim the first time any of its handlers runs.
struct Freer {
    // Null until the test arms it, and null again once the editor is freed. While it is null, a
    // handler that runs does nothing.
    TclCustomEdit* victim = nullptr;
    // The only way for the test to learn whether its own pointer to the editor still leads
    // anywhere.
    bool freed = false;

    // May be reached several times on one road and even from within the editor's destructor, so it
    // has to be harmless after the first time.
    void Free()
    {
        // The member is emptied before the delete. A handler that runs while the editor is being
        // destroyed then finds null and does not delete it a second time.
        if (TclCustomEdit* going = std::exchange(victim, nullptr)) {
            freed = true;
            delete going;
        }
    }
    // There is one method for each event signature, and all of them end in Free. None touches its
    // arguments, so what the editor does afterwards depends on the freeing alone.
    void Notify(classes::TObject*) { Free(); }
    void Validate(classes::TObject*, rtl::Variant&, std::string&, bool&) { Free(); }
    void Reason(classes::TObject*, int) { Free(); }
    void Flag(classes::TObject*, bool&) { Free(); }
    void Key(classes::TObject*, win::WORD&, gui::TShiftState) { Free(); }
    void Char(classes::TObject*, char&) { Free(); }
    void Mouse(classes::TObject*, gui::TMouseButton, gui::TShiftState, int, int) { Free(); }
};

// Null for an editor without a popup. The arming functions rely on this to report that the editor
// has no such handler.
TclCustomDropDownEditProperties* DropDownProperties(TclCustomEdit* edit)
{
    auto* dropDown = dynamic_cast<TclCustomDropDownEdit*>(edit);
    return dropDown ? dropDown->Properties() : nullptr;
}

struct Handler {
    const char* name;
    // False when the editor has no such handler.
    std::function<bool(TclCustomEdit*, Freer&)> arm;
};

// Built once and shared by all cases. The entries hold no state of their own: the editor and the
// Freer are passed in when a case is armed.
const std::vector<Handler>& Handlers()
{
    using classes::TNotifyEvent;
    // Arming assigns the event and returns it as a bool, which is true once a handler is set.
    // Being armed does not mean that the event will run: OnPopupClosed is set on a plain text edit
    // too, though that one has no popup. The test therefore asks only that some handler ran on a
    // road.
    static const std::vector<Handler> handlers = {
        {"OnChange", [](TclCustomEdit* e, Freer& f) { return bool(e->Properties()->OnChange = TNotifyEvent::Of<&Freer::Notify>(&f)); }},
        {"OnEditValueChanged",
         [](TclCustomEdit* e, Freer& f) { return bool(e->Properties()->OnEditValueChanged = TNotifyEvent::Of<&Freer::Notify>(&f)); }},
        {"OnValidate",
         [](TclCustomEdit* e, Freer& f) { return bool(e->Properties()->OnValidate = TclEditValidateEvent::Of<&Freer::Validate>(&f)); }},
        {"OnClick", [](TclCustomEdit* e, Freer& f) { return bool(e->OnClick = TNotifyEvent::Of<&Freer::Notify>(&f)); }},
        {"OnEditing", [](TclCustomEdit* e, Freer& f) { return bool(e->OnEditing = TclEditEditingEvent::Of<&Freer::Flag>(&f)); }},
        {"OnPostEditValue", [](TclCustomEdit* e, Freer& f) { return bool(e->OnPostEditValue = TNotifyEvent::Of<&Freer::Notify>(&f)); }},
        {"OnAfterKeyDown", [](TclCustomEdit* e, Freer& f) { return bool(e->OnAfterKeyDown = TclEditKeyEvent::Of<&Freer::Key>(&f)); }},
        {"OnKeyDown", [](TclCustomEdit* e, Freer& f) { return bool(e->OnKeyDown = gui::TKeyEvent::Of<&Freer::Key>(&f)); }},
        {"OnKeyPress", [](TclCustomEdit* e, Freer& f) { return bool(e->OnKeyPress = gui::TKeyPressEvent::Of<&Freer::Char>(&f)); }},
        {"OnMouseDown", [](TclCustomEdit* e, Freer& f) { return bool(e->OnMouseDown = gui::TMouseEvent::Of<&Freer::Mouse>(&f)); }},
        {"OnPopupClosed",
         [](TclCustomEdit* e, Freer& f) { return bool(e->Properties()->OnPopupClosed = TclEditClosePopupEvent::Of<&Freer::Reason>(&f)); }},
        {"OnInitPopup",
         [](TclCustomEdit* e, Freer& f) {
             // The null check comes first, so for an editor without a popup nothing is assigned
             // and false is returned; the test then skips the case.
             auto* p = DropDownProperties(e);
             return p && (p->OnInitPopup = TNotifyEvent::Of<&Freer::Notify>(&f));
         }},
        {"OnPopup",
         [](TclCustomEdit* e, Freer& f) {
             auto* p = DropDownProperties(e);
             return p && (p->OnPopup = TNotifyEvent::Of<&Freer::Notify>(&f));
         }},
        {"OnCloseQuery",
         [](TclCustomEdit* e, Freer& f) {
             auto* p = DropDownProperties(e);
             return p && (p->OnCloseQuery = gui::TCloseQueryEvent::Of<&Freer::Flag>(&f));
         }},
        {"OnCloseUp",
         [](TclCustomEdit* e, Freer& f) {
             auto* p = DropDownProperties(e);
             return p && (p->OnCloseUp = TNotifyEvent::Of<&Freer::Notify>(&f));
         }},
        {"OnPopupFinished",
         [](TclCustomEdit* e, Freer& f) {
             auto* p = DropDownProperties(e);
             return p && (p->OnPopupFinished = TNotifyEvent::Of<&Freer::Notify>(&f));
         }},
    };
    return handlers;
}

class EditorFreedByItsHandlerTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        SetWorkArea({0, 0, 800, 600});
        MakeForm(400, 300);
        // A second control that can take the focus, for the road on which the editor loses it.
        other = new gui::TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 200, 100, 21);
        // The panel shown in the popup edit's popup. It belongs to the form and is used again in
        // each case, so it has to survive the editor it was lent to.
        lent = new gui::TPanel(form);
        lent->SetParent(form);
        lent->SetBounds(200, 100, 150, 90);
        driver.Pump();
    }
    void TearDown() override
    {
        // The test puts locale sources of its own in place. Taking them back here works even when
        // the test ended early, so later tests do not inherit them.
        rtl::SetLocaleSource(nullptr);
        EditorsTest::TearDown();
    }

    // The editor as a form of the program holds it: placed, with items to go through, and a popup that
    // leaves the test's steps to run while it is open.
    TclCustomEdit* Place(TclCustomEdit* edit, bool list, const char* text)
    {
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        // A check box is no text editor, so it gets neither items nor text. The items go in before
        // the text, so that "one" is already an item when it is set.
        if (auto* textEdit = dynamic_cast<TclCustomTextEdit*>(edit)) {
            if (list) {
                for (const char* item : {"one", "two", "three"}) {
                    textEdit->Properties()->LookupItems()->Add(item);
                }
            }
            textEdit->SetText(text);
        }
        if (auto* popupEdit = dynamic_cast<TclPopupEdit*>(edit)) {
            popupEdit->Properties()->SetPopupControl(lent);
        }
        if (auto* dropDown = dynamic_cast<TclCustomDropDownEdit*>(edit)) {
            // Set before the popup is first opened. With a modal popup, the call that opens it
            // would not come back to the road's next step.
            dropDown->PopupWindow()->SetModalMode(false);
        }
        // The messages of the placing are handled here, before a handler is armed, so they cannot
        // free the editor too early.
        driver.Pump();
        return edit;
    }
    void Focus(TclCustomEdit* edit)
    {
        edit->SetFocus();
        driver.Pump();
    }
    // For editors with a popup only, as the cast is not checked; the roads that call it are
    // limited to those. Opening runs handlers, so on return the editor may be gone and a caller
    // must ask before using it again.
    void Open(TclCustomEdit* edit)
    {
        dynamic_cast<TclCustomDropDownEdit*>(edit)->SwitchDropDown(true);
        driver.Pump();
    }

    gui::TEdit* other = nullptr;
    gui::TPanel* lent = nullptr;
};

// Goes through each kind of editor, each road it can take and each handler it has, with a new
// editor every time. A handler that a road never reaches is no failure; a road on which none was
// reached is one, unless it is known to be quiet for that kind.
TEST_F(EditorFreedByItsHandlerTest, EveryEditorStopsWhereAHandlerOnAnyRoadFreedIt)
{
    // A list: items to go through; a drop-down: a popup to open; a mask: the one the road changes to.
    struct Kind {
        const char* name;
        bool list;
        bool dropDown;
        std::function<TclCustomEdit*(classes::TComponent*)> make;
        const char* text = "one";
        // Only whether it is empty is looked at, to decide if the road that changes the mask is
        // run. That road names the same masks itself, so the two places have to be kept in step.
        const char* otherMask = "";
    };
    // Returns a maker for the style. The style is captured by value because the maker runs long
    // after this call has ended.
    const auto combo = [](TclEditDropDownListStyle style) {
        return [style](classes::TComponent* o) {
            auto* edit = new TclComboBox(o);
            edit->Properties()->SetDropDownListStyle(style);
            return edit;
        };
    };
    const Kind kinds[] = {
        {"text edit", false, false, [](classes::TComponent* o) { return new TclTextEdit(o); }},
        {"text edit with items", true, false, [](classes::TComponent* o) { return new TclTextEdit(o); }},
        {"mask edit with items", true, false,
         [](classes::TComponent* o) {
             // "one" and the other items fit this expression. The road changes it to "[a-n]+",
             // which the 'o' of "one" does not fit, so the shown text no longer suits the mask.
             auto* edit = new TclMaskEdit(o);
             edit->Properties()->SetMaskKind(emkRegExpr);
             edit->Properties()->SetEditMask("[a-z]+\\d*");
             return edit;
         },
         "one", "[a-n]+"},
        {"standard mask edit", false, false,
         [](classes::TComponent* o) {
             // The text "12/34" suits this mask; the road changes only the separator, from a slash
             // to a dash.
             auto* edit = new TclMaskEdit(o);
             edit->Properties()->SetEditMask("!99/99;1;_");
             return edit;
         },
         "12/34", "!99-99;1;_"},
        {"combo box", true, true, combo(lsEditList)},
        {"fixed-list combo box", true, true, combo(lsFixedList)},
        {"edit-fixed-list combo box", true, true, combo(lsEditFixedList)},
        {"popup edit", false, true, [](classes::TComponent* o) { return new TclPopupEdit(o); }},
        {"check box", false, false, [](classes::TComponent* o) { return new TclCheckBox(o); }},
    };
    // What a road needs of an editor to run a handler: a list the keys and the wheel go through is a
    // drop-down's; items set by code are any list's, or a box's states.
    enum Needs { anyEditor, aBrowsedList, aListOrABox, aDropDown, aList, aMask, aTextEditor };
    // A road runs while its editor lives: each step after one that may free it asks first.
    struct Road {
        const char* name;
        Needs needs;
        // Receives a plain pointer that can go stale at any step which runs a handler. Keys sent
        // through the driver need no editor; steps that use the pointer after such a step are
        // guarded by a link holder.
        std::function<void(TclCustomEdit*)> run;
        // The editors on which the road runs none of the user's handlers.
        std::vector<std::string> quietOn = {};
        // What the editor holds before the handler is armed.
        std::function<void(TclCustomEdit*)> prepare = nullptr;
    };
    // The cast is not checked. It is used only on the roads for lists, and the kinds marked as
    // lists are all text editors.
    const auto items = [](TclCustomEdit* e) { return dynamic_cast<TclCustomTextEdit*>(e)->Properties()->LookupItems(); };
    // Only the list styles take the shown text back when it is no item any more.
    const std::vector<std::string> freeTextLists = {"text edit with items", "mask edit with items", "combo box"};
    const Road roads[] = {
        {"Down", anyEditor,
         [this](TclCustomEdit* e) {
             Focus(e);
             driver.PressKey(win::VK_DOWN);
             driver.Pump();
         }},
        {"Alt+Down", aDropDown,
         [this](TclCustomEdit* e) {
             Focus(e);
             testsupport::PressWith(driver, {win::VK_MENU}, win::VK_DOWN);
         }},
        {"a typed character", anyEditor,
         [this](TclCustomEdit* e) {
             Focus(e);
             driver.TypeText("t");
             driver.Pump();
         }},
        {"Space", anyEditor,
         [this](TclCustomEdit* e) {
             Focus(e);
             driver.PressKey(win::VK_SPACE);
             driver.Pump();
         }},
        {"a character and Enter", anyEditor,
         [this](TclCustomEdit* e) {
             Focus(e);
             // If this character frees the editor, the key after it is still pressed. It goes
             // through the driver and not through the pointer, so it simply meets a form without
             // the editor.
             driver.TypeText("t");
             driver.PressKey(win::VK_RETURN);
             driver.Pump();
         }},
        {"a character and Escape", anyEditor,
         [this](TclCustomEdit* e) {
             Focus(e);
             driver.TypeText("t");
             driver.PressKey(win::VK_ESCAPE);
             driver.Pump();
         }},
        {"a character and the focus leaving", anyEditor,
         [this](TclCustomEdit* e) {
             Focus(e);
             driver.TypeText("t");
             driver.Pump();
             // The character typed before gives the editor a changed text to deal with when it
             // loses the focus.
             other->SetFocus();
             driver.Pump();
         }},
        {"the wheel", aBrowsedList,
         [this](TclCustomEdit* e) {
             Focus(e);
             // One notch down. The editor shows "one", the first item, so there is a next item to
             // go to.
             driver.Wheel(e->Handle(), -120, 20, 10);
             driver.Pump();
         }},
        {"a click on the text", anyEditor,
         [this](TclCustomEdit* e) {
             driver.Click(e->Handle(), win::TestDriver::Button::Left, 20, 10);
             driver.Pump();
         }, {"combo box", "edit-fixed-list combo box"}},
        {"a click at the right edge", anyEditor,
         [this](TclCustomEdit* e) {
             // Place made the editor 120 wide, so the click is at 114, just inside the right edge.
             driver.Click(e->Handle(), win::TestDriver::Button::Left, e->Width() - 6, 10);
             driver.Pump();
         }},
        {"the item set by code", aListOrABox,
         [this](TclCustomEdit* e) {
             if (auto* text = dynamic_cast<TclCustomTextEdit*>(e)) {
                 // The shown text is item 0, so item 1 is a real change. The box is toggled for
                 // the same reason: setting what is already there might run no handler.
                 text->SetItemIndex(1);
             } else if (auto* box = dynamic_cast<TclCheckBox*>(e)) {
                 box->SetChecked(!box->Checked());
             }
             driver.Pump();
         }},
        {"the value set by code", anyEditor,
         [this](TclCustomEdit* e) {
             // A box takes a truth value, the others a text that differs from the one Place gave
             // them.
             e->SetEditValue(dynamic_cast<TclCheckBox*>(e) ? rtl::Variant(true) : rtl::Variant(std::string("two")));
             driver.Pump();
         }},
        {"the window text set", anyEditor,
         [this](TclCustomEdit* e) {
             win::SendMessage(e->Handle(), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>("three"));
             driver.Pump();
         }, {"check box"}},
        {"the popup opened", aDropDown, [this](TclCustomEdit* e) { Open(e); }},
        {"the popup closed taking its item", aDropDown,
         [this](TclCustomEdit* e) {
             // Made while the editor is certain to be alive. It tests false once the editor has
             // been freed, which the plain pointer cannot tell.
             controls::TclObjectLinkHolder link(e);
             Focus(e);
             Open(e);
             // Opening may already have run the armed handler, such as OnInitPopup or OnPopup;
             // then there is nothing left to close.
             if (link) {
                 dynamic_cast<TclCustomDropDownEdit*>(e)->CloseDropDown(pcrAccept);
                 driver.Pump();
             }
         }},
        {"the popup closed by Escape", aDropDown,
         [this](TclCustomEdit* e) {
             controls::TclObjectLinkHolder link(e);
             Focus(e);
             Open(e);
             if (link) {
                 driver.PressKey(win::VK_ESCAPE);
                 driver.Pump();
             }
         }},
        {"a setting changed while the popup is open", aDropDown,
         [this](TclCustomEdit* e) {
             controls::TclObjectLinkHolder link(e);
             Open(e);
             if (link) {
                 auto* properties = DropDownProperties(e);
                 // Adding to the present width makes sure that the setter gets a new value,
                 // whatever the editor started with.
                 properties->SetPopupWidth(properties->PopupWidth() + 40);
                 driver.Pump();
             }
             // Asked a second time, because the new width may have run a handler since the first
             // check.
             if (link) {
                 e->Properties()->SetReadOnly(true);
                 driver.Pump();
             }
         }},
        {"the items cleared by code", aList, [&](TclCustomEdit* e) { items(e)->Clear(); }, freeTextLists},
        {"the shown item deleted by code", aList, [&](TclCustomEdit* e) { items(e)->Delete(0); }, freeTextLists},
        {"the mask changed by code", aMask,
         [](TclCustomEdit* e) {
             auto* properties = dynamic_cast<TclMaskEdit*>(e)->Properties();
             // Chosen by the kind of mask, so the new mask is of the same kind as the editor's own
             // and differs from it in either case.
             properties->SetEditMask(properties->MaskKind() == emkStandard ? "!99-99;1;_" : "[a-n]+");
         }},
        {"the text set directly", aTextEditor,
         [](TclCustomEdit* e) { static_cast<void>(dynamic_cast<TclCustomTextEdit*>(e)->SetTextDirect("two")); }},
        {"the regional settings changed", aTextEditor,
         [](TclCustomEdit*) {
             // The value is shown anew with the other decimal separator.
             rtl::SetLocaleSource(rtl::FixedLocaleSource::Germany());
             // The message carries only a pointer to this section name; being static, the text
             // stays valid however late it is read.
             static const char intl[] = "intl";
             // The German source has to be in place before this is sent. The value 2.5 from the
             // preparing step is then shown with a comma instead of a point, and that new text is
             // what runs a handler.
             win::SendMessage(win::HWND_BROADCAST, win::WM_WININICHANGE, 0, win::LPARAM(intl));
             // Put back at once, so the next case again starts with the decimal point and has a
             // change to show.
             rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
         },
         {"mask edit with items", "standard mask edit", "fixed-list combo box", "edit-fixed-list combo box"},
         [](TclCustomEdit* e) { e->SetEditValue(rtl::Variant(2.5)); }},
    };
    // Set before the first case, so that values are first shown with a decimal point on any
    // machine.
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    gui::Application()->SetUpdateFormatSettings(true);
    for (const Kind& kind : kinds) {
        // Compared as a std::string, since comparing the character pointers would not compare the
        // names.
        const bool box = kind.name == std::string("check box");
        for (const Road& road : roads) {
            // Roads for a browsed list and for a list or a box are run on all kinds, even those
            // without one. There they have to leave the editor whole, and the check for a handler
            // is waived further down.
            const bool runs = road.needs == anyEditor || road.needs == aBrowsedList || road.needs == aListOrABox ||
                              (road.needs == aDropDown && kind.dropDown) || (road.needs == aList && kind.list) ||
                              (road.needs == aMask && *kind.otherMask) || (road.needs == aTextEditor && !box);
            if (!runs) {
                continue;
            }
            // Gathered over all handlers of one kind and one road, and judged only after the last
            // of them.
            bool anyFreed = false;
            for (const Handler& handler : Handlers()) {
                SCOPED_TRACE(std::string(kind.name) + ", " + road.name + ", " + handler.name);
                Freer freer;
                // The editor is placed while the Freer has no victim, so the items and the text
                // set here cannot free it.
                TclCustomEdit* edit = Place(kind.make(form), kind.list, kind.text);
                if (road.prepare) {
                    road.prepare(edit);
                    driver.Pump();
                }
                // An editor without this handler is deleted unused, as the form would otherwise
                // hold it during the next case.
                if (!handler.arm(edit, freer)) {
                    delete edit;
                    continue;
                }
                // The last step before the road. From here on, the first call of the armed handler
                // frees the editor.
                freer.victim = edit;
                road.run(edit);
                // Read before the clean-up, so a handler that runs only while the clean-up closes
                // the popup does not count for the road.
                anyFreed = anyFreed || freer.freed;
                if (!freer.freed) {
                    // Nothing of the editor is left behind for the next case.
                    if (auto* dropDown = dynamic_cast<TclCustomDropDownEdit*>(edit)) {
                        // The victim is still armed, so closing may free the editor at this point;
                        // the pointer is not used again after it.
                        dropDown->CloseDropDown(pcrOther);
                        driver.Pump();
                    }
                    // Takes the pointer from the Freer and not from the local variable. If the
                    // closing above freed the editor, this is null and the delete does nothing;
                    // otherwise the Freer is disarmed before the destructor runs.
                    delete std::exchange(freer.victim, nullptr);
                }
                driver.Pump();
                // Holds whether the editor was freed by its handler or by the clean-up: a popup
                // must not outlive its editor.
                EXPECT_TRUE(clVisiblePopups().empty());
                // Checked for each kind, though only the popup edit borrows the panel. An editor
                // freed with its popup open has to hand it back first.
                EXPECT_EQ(lent->Parent(), form) << "the lent control is back";
            }
            // Browsing needs a list and a popup, so a text edit with items is quiet there, and so
            // is a popup edit, which has no items. Setting an item needs a list or a box. The
            // road's own list adds further kinds by name.
            const bool quiet = (road.needs == aBrowsedList && !(kind.list && kind.dropDown)) ||
                               (road.needs == aListOrABox && !(kind.list || box)) ||
                               std::find(road.quietOn.begin(), road.quietOn.end(), kind.name) != road.quietOn.end();
            // Quiet only waives the demand that a handler ran; it does not forbid one to run.
            if (!quiet) {
                EXPECT_TRUE(anyFreed) << kind.name << ", " << road.name << ": no handler ran";
            }
        }
    }
}

}  // namespace
}  // namespace editorstest
