/*
 * Drives keyboard navigation over the bar helpers: which keys it wants, which helper is selected
 * and which key-tip labels show. A key passes through HandleKey, which offers it first to the
 * labels, then to the leaving keys, then to the current helper, and at last to MoveSelection.
 * Labels are either awaited for keyTipsRoot_ or shown for keyTipsContainer_, and typed text
 * narrows the shown ones. The selection is read from the current bar control where there is one,
 * else from the stored pair. Helpers are held uncounted, so ForgetHelper must clear each trace of
 * one that goes.
 */
#include "bars/model/keyboard/uxBarNavigation.h"

#include "bars/model/services/uxBarAccessibilityServices.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/services/uxBarSelectionServices.h"

#include "platform/gui/core/WinControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/Sound.h"
#include "platform/win/Input.h"

#include <array>

namespace bars {

namespace {

constexpr std::uint32_t kKeyTipsDelay = 500;

// Still set when the key-tips timer fires, it makes the labels show; a key handled during the wait
// clears it.
bool menuKeyPressed = false;

bool ShiftHeld() { return win::GetKeyState(win::VK_SHIFT) < 0; }

// The four arrow codes are consecutive in the order left, up, right, down, the same order as
// TuxBarNavigationDirection. MoveSelection relies on this: VK_UP minus VK_LEFT is 1, which is
// bndUp.
bool IsArrowKey(win::WORD key) { return key >= win::VK_LEFT && key <= win::VK_DOWN; }

// A toolbar's quick popup, while one shows.
TCustomuxBarControl* QuickControl()
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    return design ? design->QuickControl() : nullptr;
}

// Labels are collected from a container's children; a container not shown has none.
TuxBarKeyTipDataList CollectKeyTips(IuxBarAccessibilityHelper* container)
{
    TuxBarKeyTipDataList list;
    if (TuxBarAccessibilityHelper* helper = TuxBarAccessibilityHelper::Of(container)) {
        helper->CollectChildKeyTips(list);
    }
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const auto& data : list) {
        texts.push_back(data->Info().KeyTip);
    }
    uxBarMakeKeyTipsUnique(texts);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (texts[i] != list[i]->Info().KeyTip) {
            // The description inside a label is read-only, so a changed text needs a new label
            // object. This is done before RefreshKeyTips asks for windows, which take their text
            // when they are acquired.
            TuxBarKeyTipInfo info = list[i]->Info();
            info.KeyTip = texts[i];
            list[i] = std::make_unique<TuxBarKeyTipData>(info);
        }
    }
    return list;
}

TuxBarKeyTipWindowsManager* WindowsManagerOf(IuxBarAccessibilityHelper* container)
{
    return container ? container->GetKeyTipWindowsManager() : nullptr;
}

// Position 3 in a group of 12 gives "03". Equal widths keep "1" from beginning "12". The position
// must not exceed the group size, or the width subtraction would wrap below zero.
std::string Padded(std::size_t position, std::size_t groupSize)
{
    std::string digits = std::to_string(position);
    const std::size_t width = std::to_string(groupSize).size();
    return std::string(width - digits.size(), '0') + digits;
}

}  // namespace

bool uxBarMenuKeyPressed() { return menuKeyPressed; }
void uxBarSetMenuKeyPressed(bool value) { menuKeyPressed = value; }

// Repeats until no text equals or begins another, since a complete text runs at once and a longer
// one could never be typed. "F" beside "FA" becomes "F1". A new text can collide in its turn: "A",
// "A", "A1" become "A1", "A2", "A1", and the next pass gives "A11", "A2", "A12".
void uxBarMakeKeyTipsUnique(std::vector<std::string>& keyTips)
{
    bool changed = true;
    while (changed) {
        changed = false;
        // Each pass compares against this copy, so the members of a group are counted from the
        // same texts while keyTips changes.
        const std::vector<std::string> before = keyTips;
        for (std::size_t i = 0; i < before.size(); ++i) {
            std::size_t groupSize = 0;
            std::size_t position = 0;
            bool beginsAnother = false;
            for (std::size_t j = 0; j < before.size(); ++j) {
                if (before[j] == before[i]) {
                    ++groupSize;
                    if (j <= i) {
                        ++position;
                    }
                } else if (before[j].starts_with(before[i])) {
                    beginsAnother = true;
                }
            }
            if (groupSize > 1) {
                keyTips[i] = before[i] + Padded(position, groupSize);
                changed = true;
            } else if (beginsAnother) {
                keyTips[i] = before[i] + "1";
                changed = true;
            }
        }
    }
}

TuxBarNavigationController::TuxBarNavigationController() { uxBarSetKeyboardNavigation(this); }

TuxBarNavigationController::~TuxBarNavigationController()
{
    EndKeyTipsWait(false);
    if (keyTipsWindows_) {
        for (const auto& data : keyTips_) {
            data->RemoveLabelWindow(*keyTipsWindows_);
        }
    }
    // Another controller may have registered since; its registration must stay.
    if (uxBarKeyboardNavigation() == this) {
        uxBarSetKeyboardNavigation(nullptr);
    }
}

void TuxBarNavigationController::SetSelection(IuxBarAccessibilityHelper* object, IuxBarAccessibilityHelper* parent)
{
    selectedObject_ = object;
    selectedParent_ = parent;
}

void TuxBarNavigationController::HandleKey(win::WORD key, IuxBarAccessibilityHelper* object,
                                           IuxBarAccessibilityHelper* selected)
{
    // MatchKeyTip beeps for an unmatched key only while this flag is held, so the same question
    // asked by WantsKey outside key handling is silent.
    const FlagHold handling(handlingKey_);

    if (WaitingForKeyTips()) {
        menuKeyPressed = false;
        TuxBarKeyTipData* partial = nullptr;
        TuxBarKeyTipData* data = nullptr;
        // True means that the key is a character for the labels, even if none matches. Such a key
        // ends the wait and goes no further; a match has by then shown the narrowed labels or run
        // one.
        if (MatchKeyTip(key, partial, data)) {
            if (partial) {
                TypeKeyTipChar(key);
            }
            EndKeyTipsWait(false);
            return;
        }
    }
    if (KeyTipsShown() && key != win::VK_ESCAPE) {
        TuxBarKeyTipData* partial = nullptr;
        TuxBarKeyTipData* data = nullptr;
        if (MatchKeyTip(key, partial, data)) {
            if (partial) {
                TypeKeyTipChar(key);
            }
            return;
        }
        // A key that cannot be label text, such as an arrow, takes the labels down and goes on as
        // a navigation key. Escape is kept out of this branch because the container must handle it
        // below, with its labels still showing.
        HideKeyTips();
    }
    if (!object) {
        object = GetSelectedParentHelper();
    }
    if (!selected) {
        selected = GetSelectedHelper();
    }
    IuxBarAccessibilityHelper* current = selected ? selected : object;
    if (key == win::VK_ESCAPE && KeyTipsShown()) {
        uxBarHandleKeyTipsEscape(TuxBarAccessibilityHelper::Of(keyTipsContainer_));
        return;
    }
    if (key == win::VK_MENU || key == win::VK_ESCAPE || key == win::VK_F10) {
        if (!current) {
            return;
        }
        // Escape is offered to the current helper first and leaves the selection only when
        // refused. Alt and F10 leave without asking.
        win::WORD handled = key;
        if (key == win::VK_ESCAPE && current->ProcessKey(handled)) {
            return;
        }
        current->LeaveSelection(nullptr);
        return;
    }
    // The helper may replace the key without handling it; MoveSelection then works with the
    // replacement.
    win::WORD processed = key;
    if (current && current->ProcessKey(processed)) {
        return;
    }
    MoveSelection(processed, object, selected);
}

void TuxBarNavigationController::MoveSelection(win::WORD key, IuxBarAccessibilityHelper* object,
                                               IuxBarAccessibilityHelper* selected)
{
    IuxBarAccessibilityHelper* next = nullptr;
    // With nothing selected, whatever key arrives here selects the first selectable helper under
    // the object, and its direction is ignored.
    if (!selected) {
        next = TuxBarAccessibilityHelper::FirstSelectable(TuxBarAccessibilityHelper::Of(object), true);
    } else if (key == win::VK_TAB) {
        next = selected->NextSibling(!ShiftHeld());
    } else if (IsArrowKey(key)) {
        next = selected->NeighbourInDirection(TuxBarNavigationDirection(key - win::VK_LEFT));
    }
    if (next) {
        ChangeSelection(key == win::VK_TAB, next, selected);
    }
}

// A key is wanted on one of two grounds: it counts as a navigation key, or a helper accepts it,
// and the parent lets navigation into its children; or labels are awaited or shown and can take
// it. Ctrl with an arrow does not count by itself, so the helper decides.
bool TuxBarNavigationController::WantsKey(win::WORD key)
{
    bool counts = false;
    if ((IsArrowKey(key) || key == win::VK_TAB) && win::GetKeyState(win::VK_CONTROL) >= 0) {
        counts = true;
    } else if (uxBarMenus().ActiveBarControl() || QuickControl()) {
        counts = false;
    } else if (key == win::VK_MENU) {
        counts = true;
    } else if (key == win::VK_F10) {
        TuxBarManager* manager = selectedParent_ ? selectedParent_->OwnerManager() : nullptr;
        counts = manager && manager->UseF10ForMenu();
    }
    IuxBarAccessibilityHelper* selected = GetSelectedHelper();
    IuxBarAccessibilityHelper* parent = GetSelectedParentHelper();
    bool wanted = counts;
    // Only one helper is asked: the parent has a say on acceptance only when nothing is selected.
    if (!wanted && selected) {
        wanted = selected->AcceptsKey(key);
    } else if (!wanted && parent) {
        wanted = parent->AcceptsKey(key);
    }
    if (wanted && parent && parent->AllowsChildNavigation(key)) {
        return true;
    }
    if (WaitingForKeyTips() || KeyTipsShown()) {
        TuxBarKeyTipData* partial = nullptr;
        TuxBarKeyTipData* data = nullptr;
        return MatchKeyTip(key, partial, data);
    }
    return false;
}

// The result tells whether the key belongs to the labels, not whether one matched. The first label
// beginning with the typed text is partial, and data is the same label once the text is complete.
// With "F" typed and a label "FA", the key A sets both; with nothing typed, the key F sets partial
// only.
bool TuxBarNavigationController::MatchKeyTip(win::WORD key, TuxBarKeyTipData*& partial, TuxBarKeyTipData*& data)
{
    partial = nullptr;
    data = nullptr;
    if (KeyTipsShown() && key == win::VK_ESCAPE) {
        return true;
    }
    // Dead keys are sorted out before ToAscii, which would otherwise keep the accent pending and
    // alter the next character.
    const bool deadKey = (win::MapVirtualKey(key, win::MAPVK_VK_TO_CHAR) & 0x80000000u) != 0;
    if (deadKey || !uxBarIsPrintableVirtualKey(key)) {
        return false;
    }
    std::string typed;
    TuxBarKeyTipDataList* labels = &keyTips_;
    if (KeyTipsShown()) {
        typed = typed_;
    } else {
        // Awaited labels are collected anew on each call, which frees those of the call before.
        // Pointers handed out earlier are then stale, which is why TypeKeyTipChar matches again
        // for itself.
        waitingKeyTips_ = CollectKeyTips(keyTipsRoot_);
        labels = &waitingKeyTips_;
    }
    std::array<win::BYTE, 256> state{};
    win::GetKeyboardState(state.data());
    win::WORD ascii = 0;
    const bool matched = win::ToAscii(key, win::MapVirtualKey(key, win::MAPVK_VK_TO_VSC), state.data(), &ascii, 0) == 1;
    if (matched) {
        typed += rtl::AnsiUpperCase(std::string(1, char(ascii & 0xFF)));
        for (const auto& label : *labels) {
            const std::string text = label->NormalizedKeyTip();
            if (text.starts_with(typed)) {
                partial = label.get();
                data = text == typed ? partial : nullptr;
                break;
            }
        }
    }
    if (!partial && handlingKey_) {
        Beep();
    }
    return true;
}

void TuxBarNavigationController::TypeKeyTipChar(win::WORD key)
{
    TuxBarKeyTipData* partial = nullptr;
    TuxBarKeyTipData* data = nullptr;
    MatchKeyTip(key, partial, data);
    if (data) {
        // The label of an element that cannot act now stays shown among the others.
        if (!data->Info().Enabled || !data->Info().Execute) {
            EndKeyTipsWait(false);
            return;
        }
        // The label's operation may free this controller's labels: it runs from a copy.
        const TuxBarKeyTipInfo info = data->Info();
        // Hidden before the operation runs, so that labels the operation shows itself are not
        // taken down afterwards.
        HideKeyTips();
        info.Execute();
        return;
    }
    if (!partial) {
        return;
    }
    IuxBarAccessibilityHelper* container = keyTipsContainer_;
    std::string typed = typed_;
    // No container means that the labels were only awaited. The root is read before the wait ends,
    // because EndKeyTipsWait clears it, and the text starts afresh.
    if (!container) {
        container = keyTipsRoot_;
        typed.clear();
        EndKeyTipsWait(false);
    }
    ShowKeyTips(container, typed + char(key));
}

void TuxBarNavigationController::Beep() { win::MessageBeep(0); }

// Starts the wait of 500 milliseconds. Throws for a null root, and for a second root while another
// is still awaited. Asking again for the same root does not restart the delay.
void TuxBarNavigationController::PrepareKeyTips(IuxBarAccessibilityHelper* root)
{
    if (!root) {
        throw rtl::EInvalidOperation("Key tips need a root element");
    }
    if (keyTipsRoot_ && keyTipsRoot_ != root) {
        throw rtl::EInvalidOperation("Key tips are already awaited for another element");
    }
    if (KeyTipsShown() || WaitingForKeyTips()) {
        return;
    }
    keyTipsRoot_ = root;
    keyTipsTimer_ = std::make_unique<controls::TclTimer>(nullptr);
    keyTipsTimer_->SetInterval(kKeyTipsDelay);
    keyTipsTimer_->SetOnTimer(classes::TNotifyEvent::Of<&TuxBarNavigationController::KeyTipsTimerFired>(this));
}

void TuxBarNavigationController::KeyTipsTimerFired(classes::TObject*)
{
    if (menuKeyPressed) {
        EndKeyTipsWait(true);
        return;
    }
    // The flag was cleared meanwhile, so no labels appear; only the timer goes and keyTipsRoot_
    // stays set.
    keyTipsTimer_.reset();
}

void TuxBarNavigationController::EndKeyTipsWait(bool showTips)
{
    menuKeyPressed = false;
    if (!WaitingForKeyTips()) {
        return;
    }
    // The wait is wholly cleared before ShowKeyTips collects and places labels, so the two states
    // do not overlap. The local copy keeps the root for that call.
    IuxBarAccessibilityHelper* root = keyTipsRoot_;
    keyTipsRoot_ = nullptr;
    keyTipsTimer_.reset();
    waitingKeyTips_.clear();
    if (showTips) {
        ShowKeyTips(root, {});
    }
}

void TuxBarNavigationController::EnterNavigation(IuxBarAccessibilityHelper* root)
{
    if (!root) {
        return;
    }
    // Without a default object nothing is selected and navigation mode stays as it was.
    if (IuxBarAccessibilityHelper* object = root->DefaultObject()) {
        object->MakeSelected(false);
        navigationMode_ = true;
    }
}

// A different container replaces the labels, null removes them, and the same container only gets a
// new filter: its labels are not collected again.
void TuxBarNavigationController::ShowKeyTips(IuxBarAccessibilityHelper* container, const std::string& typed)
{
    const std::string upper = rtl::AnsiUpperCase(typed);
    if (container != keyTipsContainer_) {
        // Old windows go back to the manager that gave them, so this must come before
        // keyTipsWindows_ is replaced and before the labels are cleared.
        if (keyTipsWindows_) {
            for (const auto& data : keyTips_) {
                data->RemoveLabelWindow(*keyTipsWindows_);
            }
        }
        keyTips_.clear();
        keyTipsContainer_ = container;
        keyTipsWindows_ = WindowsManagerOf(container);
        typed_.clear();
        if (!container) {
            return;
        }
        typed_ = upper;
        keyTips_ = CollectKeyTips(container);
        RefreshKeyTips();
        return;
    }
    if (container && upper != typed_) {
        typed_ = upper;
        RefreshKeyTips();
    }
}

// With "F" typed, "F1" and "FA" keep their windows and "B" loses its own; a shorter text brings
// "B" back. Labels not marked visible get no window but stay in the list that MatchKeyTip
// searches.
void TuxBarNavigationController::RefreshKeyTips()
{
    TuxBarKeyTipWindowsManager* windows = keyTipsWindows_;
    if (!windows) {
        return;
    }
    for (const auto& data : keyTips_) {
        if (!data->Info().Visible) {
            continue;
        }
        if (!typed_.empty() && !data->NormalizedKeyTip().starts_with(typed_)) {
            data->RemoveLabelWindow(*windows);
        } else {
            data->PlaceLabelWindow(*windows);
        }
    }
}

void TuxBarNavigationController::HideKeyTips()
{
    EndKeyTipsWait(false);
    ShowKeyTips(nullptr, {});
}

void TuxBarNavigationController::StopNavigation()
{
    menuKeyPressed = false;
    if (selectedObject_) {
        if (TuxBarManager* manager = selectedObject_->OwnerManager()) {
            manager->CancelHint();
        }
    }
    if (IuxBarAccessibilityHelper* stored = selectedObject_) {
        stored->LeaveSelection(nullptr);
    }
    // Asked only after the stored object has left, since leaving may change the selection. The
    // current bar control's selected item can be a different helper from the stored one and must
    // leave too.
    if (IuxBarAccessibilityHelper* inEffect = GetSelectedHelper()) {
        inEffect->LeaveSelection(nullptr);
    }
    HideKeyTips();
}

void TuxBarNavigationController::ForgetHelper(IuxBarAccessibilityHelper* helper)
{
    if (!helper) {
        return;
    }
    if (selectedObject_ == helper) {
        selectedObject_ = nullptr;
    }
    if (selectedParent_ == helper) {
        selectedParent_ = nullptr;
        // An object is not kept without its parent, so both go together.
        selectedObject_ = nullptr;
    }
    // Labels run their elements' operations: none may outlive its element. Without its container or root
    // no label is left; otherwise only the element's own goes, and the others can still be typed.
    if (helper == keyTipsContainer_ || helper == keyTipsRoot_) {
        HideKeyTips();
        return;
    }
    const auto ofHelper = [element = TuxBarAccessibilityHelper::Of(helper)](const std::unique_ptr<TuxBarKeyTipData>& data) {
        // A label belongs to the element its operation is bound to. The null test keeps a label
        // without a bound object from matching a missing element.
        return element && data->Info().Execute.Data() == element;
    };
    // Windows are released before the labels are erased, because destroying a label does not give
    // its window back.
    for (const auto& data : keyTips_) {
        if (keyTipsWindows_ && ofHelper(data)) {
            data->RemoveLabelWindow(*keyTipsWindows_);
        }
    }
    std::erase_if(keyTips_, ofHelper);
    std::erase_if(waitingKeyTips_, ofHelper);
}

void TuxBarNavigationController::ChangeSelection(bool setFocus, IuxBarAccessibilityHelper* newObject,
                                                 IuxBarAccessibilityHelper* oldObject)
{
    if (!oldObject) {
        oldObject = selectedObject_;
    }
    if (!newObject || newObject == oldObject) {
        return;
    }
    // The old object leaves first and learns its successor; only then is the new one selected.
    // Reversed, the leaving object could undo the new selection.
    if (oldObject) {
        oldObject->LeaveSelection(newObject);
    }
    newObject->MakeSelected(setFocus);
}

// The item selected in the current bar control outranks the stored object, which serves only when
// there is no such item or it has no helper.
IuxBarAccessibilityHelper* TuxBarNavigationController::GetSelectedHelper()
{
    if (TCustomuxBarControl* control = CurrentBarControl()) {
        if (TuxBarItemControl* item = uxBarSelection().SelectedControl(control)) {
            if (IuxBarAccessibilityHelper* helper = uxBarAccessibleControls().AccessibilityHelper(item)) {
                return helper;
            }
        }
    }
    return selectedObject_;
}

IuxBarAccessibilityHelper* TuxBarNavigationController::GetSelectedParentHelper()
{
    if (TCustomuxBarControl* control = CurrentBarControl()) {
        if (IuxBarAccessibilityHelper* helper = uxBarAccessibleControls().AccessibilityHelper(control)) {
            return helper;
        }
    }
    return selectedParent_;
}

TCustomuxBarControl* TuxBarNavigationController::CurrentBarControl()
{
    TCustomuxBarControl* control = uxBarMenus().ActiveBarControl();
    if (!control) {
        // A toolbar's quick popup opened from its mark is not active until the keyboard selects in it.
        return QuickControl();
    }
    // An active control without a window handle, with a disabled window or being customized counts
    // as none; the selection then falls back to the stored pair.
    if ( !uxBarLinkControls().Window(control)->HandleAllocated()
        || !uxBarIsWindowReallyEnabled(uxBarLinkControls().Window(control)->Handle())
        || uxBarMenus().IsCustomizing(control)) {
        return nullptr;
    }
    return control;
}

bool TuxBarNavigationController::IsCurrentNavigationControl(TCustomuxBarControl* barControl)
{
    return navigationMode_ && barControl && barControl == CurrentBarControl();
}

}  // namespace bars
