// The hint timing every manager shares: one hint at a time, shown after the mouse rested on an item, hidden
// after a while, and shown at once when the mouse moves on to the next item soon after a hint was visible.

#include "bars/model/services/uxBarHintDisplay.h"
#include "bars/model/services/uxBarHintServices.h"
#include "bars/model/services/uxBarHintSource.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gui/core/Application.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace bars {
namespace {

// The window after which the next hint shows without the show delay.
constexpr win::UINT kQuickReshowTime = 400;

struct HintState {
    bool requested = false;
    std::string pendingText;
    // The manager whose show or hide timer runs.
    TuxBarManager* timerOwner = nullptr;
    win::UINT_PTR showHideTimer = 0;
    bool hiding = false;
    win::UINT_PTR quickReshowTimer = 0;
    bool quickReshow = false;
    bool shown = false;
};

HintState hint;

void KillShowHideTimer()
{
    uxBarKillTimerId(nullptr, hint.showHideTimer);
    hint.timerOwner = nullptr;
}

void KillQuickReshowTimer()
{
    uxBarKillTimerId(nullptr, hint.quickReshowTimer);
    hint.quickReshow = false;
}

void HideHintWindow()
{
    if (IuxBarHintWindow* window = uxBarHints().HintWindow(); window && window->IsHintShowing()) {
        window->HideHint();
    }
}

void QuickReshowExpired(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    KillQuickReshowTimer();
}

void ShowHideExpired(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    TuxBarManager* manager = hint.timerOwner;
    const bool hiding = hint.hiding;
    KillShowHideTimer();
    if (!manager || manager->IsDestroying()) {
        return;
    }
    if (hiding) {
        manager->CancelHint();
    } else {
        manager->ShowRequestedHint();
    }
}

void StartShowHideTimer(TuxBarManager* manager, int delay, bool hiding)
{
    KillShowHideTimer();
    hint.timerOwner = manager;
    hint.hiding = hiding;
    hint.showHideTimer = win::SetTimer(nullptr, 0, win::UINT(delay), &ShowHideExpired);
}

}  // namespace

void TuxBarManager::RequestHint(bool activate, const std::string& text, classes::TObject* hintObject)
{
    if (IsCustomizingOrDesigning() || !showHint_) {
        // No new hint now, but one asked for before must not show later.
        if (!activate) {
            ReleaseHint();
        }
        return;
    }
    IuxBarHintWindow* window = uxBarHints().HintWindow();
    if (activate && window && window->ScreenTipMode()) {
        RequestHint(false, {}, nullptr);
    }
    if (!activate && !hint.requested) {
        return;
    }
    hint.requested = activate;
    hint.pendingText = text;
    hint.shown = false;
    const bool wanted = activate && (SelectionShowsHints() || !text.empty() || hintObject);
    KillShowHideTimer();
    hintObject_.Reset(hintObject);
    const bool showing = window && window->IsHintShowing();
    if (wanted) {
        if (showing || hint.quickReshow) {
            ShowRequestedHint();
        } else if (window) {
            StartShowHideTimer(this, window->HintPause(), false);
        }
        return;
    }
    HideHintWindow();
    if (activate && showing) {
        // The mouse moved on from a visible hint to something without one: the next hint may follow at once.
        KillQuickReshowTimer();
        hint.quickReshow = true;
        hint.quickReshowTimer = win::SetTimer(nullptr, 0, kQuickReshowTime, &QuickReshowExpired);
    } else if (!activate) {
        KillQuickReshowTimer();
    }
}

void TuxBarManager::ShowRequestedHint()
{
    IuxBarHintWindow* window = uxBarHints().HintWindow();
    if (!window) {
        return;
    }
    bool shownNow = false;
    if (!hint.pendingText.empty()) {
        shownNow = window->ActivateHintFor(this, hint.pendingText, {});
    } else if (IuxBarHintSource* source = classes::Supports<IuxBarHintSource>(hintObject_.Get())) {
        if (source->IsHintEnabled() || showHintForDisabledItems_) {
            std::string shortCut = source->GetShortCutText();
            const bool appShortCuts = gui::Application() && gui::Application()->HintShortCuts();
            if (!showShortCutInHint_ && !appShortCuts) {
                shortCut.clear();
            }
            shownNow = window->ActivateHintFor(this, source->GetHintText(), shortCut);
        }
    }
    if (!shownNow) {
        CancelHint();
        return;
    }
    hint.shown = true;
    StartShowHideTimer(this, window->HintHidePause(), true);
}

void TuxBarManager::CancelHint()
{
    RequestHint(false, {}, nullptr);
}

void TuxBarManager::ReleaseHint()
{
    if (hint.timerOwner == this) {
        KillShowHideTimer();
        HideHintWindow();
        hint.requested = false;
        hint.pendingText.clear();
    }
    KillQuickReshowTimer();
    hintObject_.Reset();
}

bool TuxBarManager::SelectionShowsHints() const
{
    if (!selectedItemControl_) {
        return false;
    }
    TCustomuxBarControl* bar = uxBarLinkControls().ParentBarControl(selectedItemControl_);
    return !bar || !uxBarHints().SuppressesHints(bar);
}

}  // namespace bars
