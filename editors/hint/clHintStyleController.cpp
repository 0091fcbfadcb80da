/*
 * Controllers set the look and timing of the application's hints and answer its show-hint event.
 * They share one HintUnit, whose list keeps the linked controllers in the order of their making
 * and tells when the last one goes. Construction installs a hint window class, Loaded applies the
 * pauses and hooks the event, and destruction undoes this in steps that depend on the list. A
 * style change runs through Changed to the handler and then to the attached listeners. A caption
 * given during DoShowHint waits in a holder window until a hint window reads it through
 * HintCaption.
 */
#include "editors/hint/clHint.h"

#include "editors/base/clGuards.h"
#include "editors/hint/clHintUnit.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/Application.h"

#include <algorithm>

namespace editors {

using detail::ReplaceHintWindowClass;

TclCustomHintStyleController::TclCustomHintStyleController(classes::TComponent* owner,
                                                           const TclHintStyleControllerParts& parts)
    : TComponent(owner), parts_(parts)
{
    detail::HintUnit* unit = detail::TheHintUnit();
    if (!parts_.hintWindowClass) {
        parts_.hintWindowClass = &TclCustomHintWindow::StaticClass();
    }
    // The style is made before OnChange is bound, so nothing it does while being built reaches
    // Changed.
    hintStyle_.reset(parts_.hintStyleClass(this, false));
    hintStyle_->OnChange = rtl::Method<void(classes::TObject*)>::Of<&TclCustomHintStyleController::Changed>(this);
    // Made without an owner, so captionHolder_ alone frees it. The static_cast needs a
    // hintWindowClass that descends from TclCustomHintWindow.
    captionHolder_.reset(static_cast<TclCustomHintWindow*>(parts_.hintWindowClass->createComponent(nullptr)));
    if (!unit) {
        // Made while the library is not running: it styles nothing and touches no process-wide state.
        unlinked_ = true;
        return;
    }
    // Tested before this controller joins the list: the first one becomes the global one and
    // records the window class in force before any controller replaced it.
    global_ = unit->controllers.empty();
    if (global_) {
        unit->originalHintWindowClass = gui::HintWindowClass();
    }
    unit->controllers.push_back(this);
    if (!Designing()) {
        // This class's installing: a descendant's override is not asked while the descendant is not made.
        TclCustomHintStyleController::InstallHintWindowClass();
    }
}

TclCustomHintStyleController::~TclCustomHintStyleController()
{
    detail::HintUnit* unit = detail::TheHintUnit();
    // From here on Changed still raises the event but no longer walks the listeners.
    destroying_ = true;
    if (!unlinked_) {
        if (!Designing()) {
            // Has to come before the erase below, since RestoreHintWindowClass acts just for the
            // last controller in the list.
            RestoreHintWindowClass();
        }
        std::erase(unit->controllers, this);
        // Controllers freed in another order than the reverse of their making would leave a class of
        // theirs installed with none of them alive: the last one puts back the class from before them all.
        if (!Designing() && unit->controllers.empty() && gui::HintWindowClass() == &GetHintWindowClass()) {
            // Say A and then B install the same class over W. Freeing A first restores nothing, as
            // A is not last. Freeing B puts back the class B saved, which is A's and so the same
            // one, and this line then brings back W.
            ReplaceHintWindowClass(unit->originalHintWindowClass);
        }
    }
    // A copy is walked because a listener may detach itself in ControllerRemoved, which would
    // erase from listeners_ during the loop.
    const std::vector<TclCustomHintStyle*> listeners = listeners_;
    for (TclCustomHintStyle* listener : listeners) {
        listener->ControllerRemoved();
    }
    hintStyle_.reset();
    listeners_.clear();
    captionHolder_.reset();
    if (!unlinked_) {
        // Works only after this controller has left the list, because the hook stays while another
        // controller remains.
        UnhookShowHint();
    }
}

const classes::TClassInfo& TclCustomHintStyleController::StaticClass()
{
    static const classes::TClassInfo info("TclCustomHintStyleController", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TclCustomHintStyleController>{c}; });
    return info;
}

// Copies handlers, pauses and style, but neither the global flag nor the listeners. A source of
// another class, or a null one, goes to the base class.
void TclCustomHintStyleController::Assign(const classes::TPersistent* source)
{
    const auto* controller = dynamic_cast<const TclCustomHintStyleController*>(source);
    if (!controller) {
        TComponent::Assign(source);
        return;
    }
    // While the update is open the three pause setters only store their values, so the application
    // gets them together at the end.
    TclUpdateLock update(this);
    OnHintStyleChanged = controller->OnHintStyleChanged;
    OnShowHint = controller->OnShowHint;
    OnShowHintEx = controller->OnShowHintEx;
    SetHintShortPause(controller->hintShortPause_);
    SetHintPause(controller->hintPause_);
    SetHintHidePause(controller->hintHidePause_);
    // Comes after the handlers are copied, so a change raised by the style reaches the new
    // OnHintStyleChanged.
    hintStyle_->Assign(controller->hintStyle_.get());
}

void TclCustomHintStyleController::Loaded()
{
    TComponent::Loaded();
    ApplyHintPauses();
    Changed();
    HookShowHint();
}

// Remembers the class in force so that controllers stack: each one restores what the one before it
// had installed.
void TclCustomHintStyleController::InstallHintWindowClass()
{
    savedHintWindowClass_ = gui::HintWindowClass();
    ReplaceHintWindowClass(&GetHintWindowClass());
}

void TclCustomHintStyleController::RestoreHintWindowClass()
{
    detail::HintUnit* unit = detail::TheHintUnit();
    // Restoring is right only at the top of the stack. An earlier controller would pull out the
    // class of a later one, and a class installed since by other code must stay.
    if (!unit || unit->controllers.empty() || unit->controllers.back() != this ||
        gui::HintWindowClass() != &GetHintWindowClass()) {
        return;
    }
    ReplaceHintWindowClass(savedHintWindowClass_);
}

// One hook serves all controllers. Without the hooked test a second call would save the
// controllers' own handler as the earlier one, and DoShowHint would pass the event back to it.
void TclCustomHintStyleController::HookShowHint()
{
    detail::HintUnit* unit = detail::TheHintUnit();
    if (Designing() || unlinked_ || unit->hooked || !gui::Application()) {
        return;
    }
    unit->savedShowHint = gui::Application()->OnShowHint;
    gui::Application()->OnShowHint = detail::ShowHintHandler();
    unit->hooked = true;
}

void TclCustomHintStyleController::UnhookShowHint()
{
    detail::HintUnit* unit = detail::TheHintUnit();
    if (Designing() || unlinked_ || !unit->controllers.empty() || !unit->hooked) {
        return;
    }
    if (gui::Application()) {
        gui::Application()->OnShowHint = unit->savedShowHint;
    }
    unit->savedShowHint = nullptr;
    unit->hooked = false;
}

void TclCustomHintStyleController::BeginUpdate() { ++updateCount_; }

// Pairs with BeginUpdate and may be nested: after two begins the first end lowers the count to 1
// and applies nothing, the second reaches 0 and applies the pauses. A surplus call at 0 does
// nothing.
void TclCustomHintStyleController::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0) {
        ApplyHintPauses();
    }
}

void TclCustomHintStyleController::AttachListener(TclCustomHintStyle* listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

// The listener adapts first, so the handler already sees it in its new state.
void TclCustomHintStyleController::NotifyListener(TclCustomHintStyle* listener)
{
    listener->ControllerChanged();
    if (OnHintStyleChanged) {
        OnHintStyleChanged(this, listener);
    }
}

void TclCustomHintStyleController::DetachListener(TclCustomHintStyle* listener) { std::erase(listeners_, listener); }

// The handler gets the controller's own style first and then each listener through NotifyListener,
// so with two listeners it runs three times. The argument is not used.
void TclCustomHintStyleController::Changed(classes::TObject*)
{
    if (OnHintStyleChanged) {
        OnHintStyleChanged(this, hintStyle_.get());
    }
    if (destroying_) {
        return;
    }
    // A copy again, as a listener or the handler may attach or detach listeners during the loop.
    const std::vector<TclCustomHintStyle*> listeners = listeners_;
    for (TclCustomHintStyle* listener : listeners) {
        NotifyListener(listener);
    }
}

// The pauses belong to the one application object, so with several controllers the last to apply
// its values wins. A designing controller leaves them alone.
void TclCustomHintStyleController::ApplyHintPauses()
{
    gui::TApplication* application = gui::Application();
    if (Designing() || !application) {
        return;
    }
    application->SetHintShortPause(hintShortPause_);
    application->SetHintPause(hintPause_);
    application->SetHintHidePause(hintHidePause_);
}

void TclCustomHintStyleController::SetHintShortPause(int value)
{
    if (value != hintShortPause_) {
        hintShortPause_ = value;
        if (updateCount_ == 0) {
            ApplyHintPauses();
        }
    }
}

void TclCustomHintStyleController::SetHintPause(int value)
{
    if (value != hintPause_) {
        hintPause_ = value;
        if (updateCount_ == 0) {
            ApplyHintPauses();
        }
    }
}

void TclCustomHintStyleController::SetHintHidePause(int value)
{
    if (value != hintHidePause_) {
        hintHidePause_ = value;
        if (updateCount_ == 0) {
            ApplyHintPauses();
        }
    }
}

// Setting true first clears the flag on all listed controllers, which leaves this one as the sole
// global one. Setting false names no successor.
void TclCustomHintStyleController::SetGlobal(bool value)
{
    detail::HintUnit* unit = detail::TheHintUnit();
    if (value && unit) {
        for (TclCustomHintStyleController* controller : unit->controllers) {
            controller->global_ = false;
        }
    }
    global_ = value;
}

// A sole global controller need not store the flag, since the constructor gives it to the first
// one made. With two controllers, or with the flag cleared, that default could differ and the
// value is stored.
bool TclCustomHintStyleController::IsGlobalStored() const
{
    detail::HintUnit* unit = detail::TheHintUnit();
    return !(global_ && unit && unit->controllers.size() == 1);
}

// Copies the settings into the existing style; the controller keeps its own object, with OnChange
// still bound.
void TclCustomHintStyleController::SetHintStyle(TclCustomHintStyle* value) { hintStyle_->Assign(value); }

const std::string& TclCustomHintStyleController::HintCaption() const { return captionHolder_->HintCaption(); }

// Runs OnShowHint, then OnShowHintEx, and last the handler saved by HookShowHint. The first two
// run even when canShow is already false, while the saved one is skipped then.
void TclCustomHintStyleController::DoShowHint(std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo)
{
    detail::HintUnit* unit = detail::TheHintUnit();
    if (OnShowHint) {
        OnShowHint(this, hintStr, canShow, hintInfo);
    }
    std::string caption;
    if (OnShowHintEx) {
        OnShowHintEx(this, caption, hintStr, canShow, hintInfo);
    }
    // Set even when empty, so that the caption of an earlier hint does not show up in this one.
    captionHolder_->SetHintCaption(caption);
    if (canShow && unit && unit->savedShowHint) {
        unit->savedShowHint(hintStr, canShow, hintInfo);
    }
}

// The type records are declared before the class record so that they exist by the time the lambda
// reads them.
const classes::TClassInfo& TclHintStyleController::StaticClass()
{
    static const classes::TTypeInfo changedType =
        classes::MethodType<void(classes::TObject*, TclCustomHintStyle*)>("TclHintStyleChangedEvent");
    static const classes::TTypeInfo showHintType =
        classes::MethodType<void(classes::TObject*, std::string&, bool&, gui::THintInfo&)>("TclShowHintEvent");
    static const classes::TTypeInfo showHintExType =
        classes::MethodType<void(classes::TObject*, std::string&, std::string&, bool&, gui::THintInfo&)>(
            "TclShowHintExEvent");
    static const classes::TClassInfo info("TclHintStyleController", &TclCustomHintStyleController::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclHintStyleController;
        classes::ClassBuilder<T>(c)
            .Property("Global", &T::Global, &T::SetGlobal).Stored(&T::IsGlobalStored)
            .Property("HintStyle", &T::HintStyle, &T::SetHintStyle)
            .Property("HintShortPause", &T::HintShortPause, &T::SetHintShortPause).Default(50)
            .Property("HintPause", &T::HintPause, &T::SetHintPause).Default(500)
            .Property("HintHidePause", &T::HintHidePause, &T::SetHintHidePause).Default(2500)
            .Property("OnHintStyleChanged", changedType, &T::OnHintStyleChanged)
            .Property("OnShowHint", showHintType, &T::OnShowHint)
            .Property("OnShowHintEx", showHintExType, &T::OnShowHintEx);
    });
    return info;
}

}  // namespace editors
