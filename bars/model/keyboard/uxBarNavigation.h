#pragma once
// Keyboard navigation of the bars: which element the keyboard is on, moving it with arrows and Tab, and
// the key tips (short labels beside the elements of a container; typing a label triggers its element).
// The keyboard hook feeds the controller its keys; the elements' helpers answer what is selectable,
// where it lies and what a key or a label does.

#include "bars/model/keyboard/uxBarAccessibility.h"

#include "controls/windows/clWindows.h"

#include <memory>
#include <string>
#include <vector>

namespace bars {

class TCustomuxBarControl;

class TuxBarNavigationController : public classes::TObject, public IuxBarKeyboardNavigation {
public:
    // The helpers reach keyboard navigation through the newest controller while it lives.
    TuxBarNavigationController();
    ~TuxBarNavigationController() override;
    TuxBarNavigationController(const TuxBarNavigationController&) = delete;
    TuxBarNavigationController& operator=(const TuxBarNavigationController&) = delete;

    // Set once a default object was selected, until the mode is left.
    bool NavigationMode() const { return navigationMode_; }
    IuxBarAccessibilityHelper* SelectedObject() const override { return selectedObject_; }
    IuxBarAccessibilityHelper* SelectedParent() const { return selectedParent_; }
    void SetSelection(IuxBarAccessibilityHelper* object, IuxBarAccessibilityHelper* parent) override;

    // One key; null object and selected mean the selected parent and selected object in effect
    // (GetSelectedParentHelper, GetSelectedHelper).
    void HandleKey(win::WORD key, IuxBarAccessibilityHelper* object, IuxBarAccessibilityHelper* selected) override;
    // Whether the controller takes a key the keyboard hook sees.
    bool WantsKey(win::WORD key);

    // Alt went down alone: the root's key tips show once it is held 500 ms. Raises for a null root and
    // while waiting for another root.
    void PrepareKeyTips(IuxBarAccessibilityHelper* root);
    // Ends a wait, showing the root's key tips or not.
    void EndKeyTipsWait(bool showTips);
    // Selects the root's default object and switches navigation mode on.
    void EnterNavigation(IuxBarAccessibilityHelper* root);
    bool WaitingForKeyTips() const { return keyTipsRoot_ != nullptr; }
    bool KeyTipsShown() const { return keyTipsContainer_ != nullptr; }

    void ShowKeyTips(IuxBarAccessibilityHelper* container, const std::string& typed) override;
    void HideKeyTips();
    // The labels of the shown container, in collection order, and the text typed so far (upper case).
    const TuxBarKeyTipDataList& KeyTips() const { return keyTips_; }
    const std::string& TypedKeyTip() const { return typed_; }

    void StopNavigation() override;
    void LeaveNavigationMode() { navigationMode_ = false; }
    void ForgetHelper(IuxBarAccessibilityHelper* helper) override;
    // Moves the selection to newObject from oldObject (the selected object when null).
    void ChangeSelection(bool setFocus, IuxBarAccessibilityHelper* newObject, IuxBarAccessibilityHelper* oldObject);

    // The helper of the navigated bar control's selected item control, else the stored selected object.
    IuxBarAccessibilityHelper* GetSelectedHelper();
    // The navigated bar control's helper, else the stored selected parent.
    IuxBarAccessibilityHelper* GetSelectedParentHelper();
    // The active bar control while it can be navigated (its window enabled up its parents, not
    // customizing), null when it cannot; without an active bar control, a toolbar's quick popup while one
    // shows.
    TCustomuxBarControl* CurrentBarControl();
    bool IsCurrentNavigationControl(TCustomuxBarControl* barControl);

private:
    // Whether the key is Esc with key tips shown, or a key-tip character; partial is the first label
    // beginning with the typed text, data that label when it equals the text.
    bool MatchKeyTip(win::WORD key, TuxBarKeyTipData*& partial, TuxBarKeyTipData*& data);
    void TypeKeyTipChar(win::WORD key);
    void RefreshKeyTips();
    void KeyTipsTimerFired(classes::TObject* sender);
    // Moves on from current for a key no helper handled.
    void MoveSelection(win::WORD key, IuxBarAccessibilityHelper* object, IuxBarAccessibilityHelper* current);
    void Beep();

    IuxBarAccessibilityHelper* selectedObject_ = nullptr;
    IuxBarAccessibilityHelper* selectedParent_ = nullptr;
    bool navigationMode_ = false;
    bool handlingKey_ = false;
    IuxBarAccessibilityHelper* keyTipsRoot_ = nullptr;
    std::unique_ptr<controls::TclTimer> keyTipsTimer_;
    IuxBarAccessibilityHelper* keyTipsContainer_ = nullptr;
    // Where the shown labels' windows came from: they go back there even when the container is going.
    TuxBarKeyTipWindowsManager* keyTipsWindows_ = nullptr;
    std::string typed_;
    TuxBarKeyTipDataList keyTips_;
    // Labels collected while waiting, for matching only.
    TuxBarKeyTipDataList waitingKeyTips_;
};

// Set while a plain Alt (or F10) is down and its release would enter navigation.
bool uxBarMenuKeyPressed();
void uxBarSetMenuKeyPressed(bool value);

// The labels of a container made unique, in place: a group of equal labels gets the members' 1-based
// positions, padded with "0" to the group size's digits; a unique label that begins another gets "1".
void uxBarMakeKeyTipsUnique(std::vector<std::string>& keyTips);

}  // namespace bars
