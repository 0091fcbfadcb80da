/*
 * Shows the application's hints in a window with its own colours, fonts, icon, rounded corners and
 * call-out arrow. A hint passes from the application's OnShowHint through the thunk to
 * clHintShowHintHandler, which notes the hinted control and lets the active controller's events
 * change the text. The hint window then loads its look in CalcHintRect and lays itself out;
 * ActivateHint and the painting read what that call stored, so it has to come first. Controllers,
 * tracker and saved application settings share one HintUnit, which lives from InitializeHint to
 * FinalizeHint.
 */
#include "editors/clHint.h"

#include "editors/clGuards.h"

#include "controls/clControls.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/WinControl.h"
#include "platform/text/DrawText.h"
#include "platform/win/HitTest.h"
#include "platform/win/Icon.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace editors {

namespace {

// What the unit keeps between its start and its end.
struct HintUnit {
    // In the order of their making: the destructor's restoring looks at the last entry, and the
    // search for a global controller runs from the back.
    std::vector<TclCustomHintStyleController*> controllers;
    // Remembers which control the current hint belongs to; clHintShowHintHandler sets it and the
    // hint window clears it on being hidden.
    std::unique_ptr<TclHintedControlController> tracker;
    // The application's handler from before the controllers hooked the event.
    gui::TShowHintEvent savedShowHint;
    // The hint window class from before the first of the living controllers installed its own.
    const classes::TClassInfo* originalHintWindowClass = nullptr;
    // True while the application's OnShowHint is ShowHintThunk, so that a second controller does
    // not save the thunk itself as the earlier handler.
    bool hooked = false;
};

// Null before InitializeHint and after FinalizeHint, so code that can run at those times has to
// test it first.
HintUnit* hintUnit = nullptr;

// The first parameter is the method's instance pointer. It is null here and goes unused, because
// the handler finds its state through hintUnit.
void ShowHintThunk(void*, std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo)
{
    clHintShowHintHandler(hintStr, canShow, hintInfo);
}

gui::TShowHintEvent ShowHintHandler()
{
    return gui::TShowHintEvent::FromRaw(nullptr, &ShowHintThunk);
}

// Switching the application's hints off and on again makes it drop its hint window and make one of the
// class in force.
void ReplaceHintWindowClass(const classes::TClassInfo* cls)
{
    gui::TApplication* application = gui::Application();
    const bool showHint = application && application->ShowHint();
    if (application) {
        application->SetShowHint(false);
    }
    // The class changes while hints are switched off, so the window made on switching back is of
    // the new class. ShowHint then gets its former value, and hints that were off stay off.
    gui::SetHintWindowClass(cls);
    if (application) {
        application->SetShowHint(showHint);
    }
}

// A rectangle whose sides may pass the range of int while a hint is laid out.
struct WideRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    static WideRect Of(const win::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    std::int64_t Height() const { return bottom - top; }
    void Offset(std::int64_t dx, std::int64_t dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Adds side by side, so equal left and right amounts move the rectangle while a right amount
    // alone widens it: {10, 0, 110, 20} becomes {15, 0, 115, 20} with {5, 0, 5, 0}, but {10, 0,
    // 115, 20} with {0, 0, 5, 0}.
    void Grow(const WideRect& sides)
    {
        left += sides.left;
        top += sides.top;
        right += sides.right;
        bottom += sides.bottom;
    }
};

// Stops at the nearest limit of int where a plain cast would wrap to an unrelated position.
int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The rectangle limited to the window (0, 0, width, height).
win::RECT Inside(const WideRect& r, int width, int height)
{
    win::RECT result;
    result.left = int(std::clamp<std::int64_t>(r.left, 0, width));
    result.top = int(std::clamp<std::int64_t>(r.top, 0, height));
    // The lower bound is the left side already limited, so the result can be empty but not
    // inverted: sides 300 and 400 in a width of 200 give 200 and 200. Width and height must not be
    // negative, or the bounds given to clamp would cross.
    result.right = int(std::clamp<std::int64_t>(r.right, result.left, width));
    result.bottom = int(std::clamp<std::int64_t>(r.bottom, result.top, height));
    return result;
}

// Gives null for a type without a system icon; LoadHintIcon deals with none, current application
// and custom in cases of its own before it asks here.
const char* SystemIconId(TclHintIconType type)
{
    switch (type) {
    case cxhiApplication: return win::IDI_APPLICATION;
    case cxhiInformation: return win::IDI_INFORMATION;
    case cxhiWarning: return win::IDI_WARNING;
    case cxhiError: return win::IDI_ERROR;
    case cxhiQuestion: return win::IDI_QUESTION;
    case cxhiWinLogo: return win::IDI_WINLOGO;
    default: return nullptr;
    }
}

}  // namespace

const classes::TTypeInfo& HintAnimationStyleType()
{
    // Built on the first call, so a class description that needs the type does not depend on the
    // order in which static objects are set up. The other type functions below work the same way.
    static const classes::TTypeInfo type = classes::EnumType(
        "TclHintAnimationStyle", {"cxhaSlideFromLeft", "cxhaSlideFromRight", "cxhaSlideDownward", "cxhaSlideUpward",
                                  "cxhaSlideFromCenter", "cxhaHide", "cxhaActivate", "cxhaFadeIn", "cxhaAuto", "cxhaNone"});
    return type;
}

const classes::TTypeInfo& CallOutPositionType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TclCallOutPosition", {"cxbpNone", "cxbpAuto", "cxbpLeftBottom", "cxbpLeftTop", "cxbpTopLeft", "cxbpTopRight",
                               "cxbpRightBottom", "cxbpRightTop", "cxbpBottomRight", "cxbpBottomLeft"});
    return type;
}

const classes::TTypeInfo& HintIconSizeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TclHintIconSize", {"cxisDefault", "cxisLarge", "cxisSmall"});
    return type;
}

const classes::TTypeInfo& HintIconTypeType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TclHintIconType", {"cxhiNone", "cxhiApplication", "cxhiInformation", "cxhiWarning", "cxhiError", "cxhiQuestion",
                            "cxhiWinLogo", "cxhiCurrentApplication", "cxhiCustom"});
    return type;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomHintStyle

TclCustomHintStyle::TclCustomHintStyle(classes::TPersistent* owner, bool silent)
    : owner_(owner), silent_(silent), captionFont_(std::make_unique<gui::TFont>()),
      font_(std::make_unique<gui::TFont>()), icon_(std::make_unique<gui::TIcon>())
{
    // Of the three parts the icon alone is hooked here, which is why SetIcon leaves the reporting
    // to this event while SetFont and SetCaptionFont call Changed themselves.
    icon_->OnChange = classes::TNotifyEvent::Of<&TclCustomHintStyle::PartChanged>(this);
}

TclCustomHintStyle::~TclCustomHintStyle()
{
    // Set before the parts are taken down, so that Changed no longer calls OnChange on a style
    // that is going away.
    destroying_ = true;
    icon_->OnChange = nullptr;
    if (controller_) {
        // The controller keeps plain pointers to its listeners; without this it would go on
        // notifying a freed style.
        controller_->DetachListener(this);
    }
}

const classes::TClassInfo& TclCustomHintStyle::StaticClass()
{
    static const classes::TTypeInfo delayType =
        classes::IntegerType("TclHintAnimationDelay", classes::TOrdType::UWord, 0, 1000);
    static const classes::TClassInfo info("TclCustomHintStyle", &classes::TPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclCustomHintStyle;
        // The Default values are the ones ResetToDefaults assigns. Change them in both places, or
        // a style that was reset would no longer count as having its defaults.
        classes::ClassBuilder<T>(c)
            .Property("Animate", HintAnimationStyleType(), &T::Animate, &T::SetAnimate).Default(controls::cxhaAuto)
            .Property("AnimationDelay", delayType, &T::AnimationDelay, &T::SetAnimationDelay).Default(100)
            .Property("BorderColor", gui::ColorType(), &T::BorderColor, &T::SetBorderColor).Default(gui::clWindowFrame)
            .Property("CallOutPosition", CallOutPositionType(), &T::CallOutPosition, &T::SetCallOutPosition)
            .Default(cxbpNone)
            .Property("CaptionFont", &T::CaptionFont, &T::SetCaptionFont)
            .Property("Color", gui::ColorType(), &T::Color, &T::SetColor).Default(gui::clInfoBk)
            .Property("Font", &T::Font, &T::SetFont)
            .Property("Icon", &T::Icon, &T::SetIcon)
            .Property("IconSize", HintIconSizeType(), &T::IconSize, &T::SetIconSize).Default(cxisDefault)
            .Property("IconType", HintIconTypeType(), &T::IconType, &T::SetIconType).Default(cxhiNone)
            .Property("Rounded", &T::Rounded, &T::SetRounded).Default(0)
            .Property("RoundRadius", &T::RoundRadius, &T::SetRoundRadius).Default(11)
            .Property("Standard", &T::Standard, &T::SetStandard).Default(0);
    });
    return info;
}

// Shared by the setters of the plain values. Storing an equal value reports nothing, so assigning
// a style over an identical one is quiet for these fields.
template <class V>
void TclCustomHintStyle::Store(V& field, V value)
{
    if (field != value) {
        field = value;
        Changed();
    }
}

void TclCustomHintStyle::SetAnimate(TclHintAnimationStyle value) { Store(animate_, value); }
void TclCustomHintStyle::SetAnimationDelay(std::uint16_t value) { Store(animationDelay_, value); }
void TclCustomHintStyle::SetBorderColor(gui::TColor value) { Store(borderColor_, value); }
void TclCustomHintStyle::SetCallOutPosition(TclCallOutPosition value) { Store(callOutPosition_, value); }
void TclCustomHintStyle::SetColor(gui::TColor value) { Store(color_, value); }
void TclCustomHintStyle::SetIconSize(TclHintIconSize value) { Store(iconSize_, value); }
void TclCustomHintStyle::SetIconType(TclHintIconType value) { Store(iconType_, value); }
void TclCustomHintStyle::SetRounded(bool value) { Store(rounded_, value); }
void TclCustomHintStyle::SetRoundRadius(int value) { Store(roundRadius_, value); }
void TclCustomHintStyle::SetStandard(bool value) { Store(standard_, value); }

// Assigns into the style's own font object instead of keeping the caller's pointer, and reports a
// change without comparing the two fonts first.
void TclCustomHintStyle::SetCaptionFont(gui::TFont* value)
{
    captionFont_->Assign(value);
    Changed();
}

void TclCustomHintStyle::SetFont(gui::TFont* value)
{
    font_->Assign(value);
    Changed();
}

void TclCustomHintStyle::SetIcon(gui::TIcon* value)
{
    // Assigning the style's own icon to itself is skipped. There is no call of Changed here
    // because the icon's OnChange event takes care of it.
    if (value != icon_.get()) {
        icon_->Assign(value);
    }
}

void TclCustomHintStyle::Assign(const classes::TPersistent* source)
{
    const auto* style = dynamic_cast<const TclCustomHintStyle*>(source);
    if (!style) {
        TPersistent::Assign(source);
        return;
    }
    // Each setter below may call Changed; while the lock holds the update count above zero,
    // Changed just notes the change, and the end of the lock reports them all as one.
    TclUpdateLock update(this);
    SetAnimate(style->animate_);
    SetAnimationDelay(style->animationDelay_);
    SetBorderColor(style->borderColor_);
    SetCallOutPosition(style->callOutPosition_);
    SetColor(style->color_);
    // Goes through the setter and not a plain copy, so that this style is registered as a
    // listener. If the source's controller owns this style, the link is refused and the present
    // one stays.
    SetController(style->controller_);
    SetIconSize(style->iconSize_);
    SetIconType(style->iconType_);
    SetRounded(style->rounded_);
    SetRoundRadius(style->roundRadius_);
    SetStandard(style->standard_);
    SetFont(style->font_.get());
    SetCaptionFont(style->captionFont_.get());
    SetIcon(style->icon_.get());
}

void TclCustomHintStyle::Changed()
{
    // During an update the change is only remembered, and EndUpdate calls this method again once
    // the count is back to zero.
    if (updateCount_ > 0) {
        changePending_ = true;
        return;
    }
    // A silent style or one being destroyed tells nobody, yet its pending mark is still cleared
    // below.
    if (!silent_ && !destroying_ && OnChange) {
        OnChange(this);
    }
    changePending_ = false;
}

void TclCustomHintStyle::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored, which keeps the count from going below
    // zero.
    if (updateCount_ == 0) {
        return;
    }
    // Nested updates report once, at the outermost end: after two BeginUpdate calls the first
    // EndUpdate takes the count from 2 to 1 and stays quiet, the second takes it to 0 and reports.
    if (--updateCount_ == 0 && changePending_) {
        Changed();
    }
}

// Called from the controller's destructor, which works through a copy of its list and clears the
// list itself, so there is no DetachListener here. Unlike SetController(nullptr), it does not look
// for a default controller to take over.
void TclCustomHintStyle::ControllerRemoved()
{
    controller_ = nullptr;
    Changed();
}

// Writes the fields directly instead of through the setters, inside an update that also gathers
// the icon's change events.
void TclCustomHintStyle::ResetToDefaults()
{
    BeginUpdate();
    animate_ = controls::cxhaAuto;
    animationDelay_ = 100;
    borderColor_ = gui::clWindowFrame;
    callOutPosition_ = cxbpNone;
    color_ = gui::clInfoBk;
    iconSize_ = cxisDefault;
    iconType_ = cxhiNone;
    rounded_ = false;
    roundRadius_ = 11;
    standard_ = false;
    // A newly made font carries the default settings, and both fonts of the style take them over.
    gui::TFont fresh;
    font_->Assign(&fresh);
    captionFont_->Assign(&fresh);
    gui::TIcon empty;
    icon_->Assign(&empty);
    // The direct writes above have noted no change, so it is noted by hand. The reset is thus
    // reported once even if every value was at its default, or later if an outer update is still
    // open.
    changePending_ = true;
    EndUpdate();
}

// Walks up the chain of owners. A controller's own hint style has that controller as an owner, and
// linking the two would make the style a listener to changes it starts itself.
bool TclCustomHintStyle::CanLinkController(TclCustomHintStyleController* controller) const
{
    for (classes::TPersistent* owner = owner_; owner; owner = owner->GetOwner()) {
        if (owner == controller) {
            return false;
        }
    }
    return true;
}

void TclCustomHintStyle::SetController(TclCustomHintStyleController* value)
{
    if (!value) {
        // Null asks for the default controller. That may be null as well, and then the style
        // simply ends up without a link.
        value = DefaultController();
    }
    // Nothing happens for the controller already linked, and a refused controller leaves the old
    // link untouched.
    if (value == controller_ || (value && !CanLinkController(value))) {
        return;
    }
    if (controller_) {
        controller_->DetachListener(this);
    }
    controller_ = value;
    if (controller_) {
        controller_->AttachListener(this);
    }
    // Comes after both lists are up to date, so whatever reacts to it already sees the new link.
    ControllerLinkChanged();
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomHintStyleController

TclCustomHintStyleController::TclCustomHintStyleController(classes::TComponent* owner,
                                                           const TclHintStyleControllerParts& parts)
    : TComponent(owner), parts_(parts)
{
    // The window class may be left out of the parts, but hintStyleClass is called below without a
    // test and has to be supplied.
    if (!parts_.hintWindowClass) {
        parts_.hintWindowClass = &TclCustomHintWindow::StaticClass();
    }
    // The style gets this controller as its owner, which is what CanLinkController recognises.
    hintStyle_.reset(parts_.hintStyleClass(this, false));
    hintStyle_->OnChange = rtl::Method<void(classes::TObject*)>::Of<&TclCustomHintStyleController::Changed>(this);
    // This hint window is not the one shown: it holds the caption from DoShowHint until
    // LoadFromController fetches it. The cast is unchecked, so hintWindowClass must be
    // TclCustomHintWindow or a descendant.
    captionHolder_.reset(static_cast<TclCustomHintWindow*>(parts_.hintWindowClass->createComponent(nullptr)));
    if (!hintUnit) {
        // Made while the library is not running: it styles nothing and touches no process-wide state.
        unlinked_ = true;
        return;
    }
    // The first controller in an empty list becomes the global one without being asked; later ones
    // need SetGlobal.
    global_ = hintUnit->controllers.empty();
    if (global_) {
        // Has to be read before this controller installs its own class a few lines below. It is
        // read anew whenever the list has been empty.
        hintUnit->originalHintWindowClass = gui::HintWindowClass();
    }
    hintUnit->controllers.push_back(this);
    if (!Designing()) {
        // This class's installing: a descendant's override is not asked while the descendant is not made.
        TclCustomHintStyleController::InstallHintWindowClass();
    }
}

TclCustomHintStyleController::~TclCustomHintStyleController()
{
    // From here on Changed no longer passes anything on to the listeners.
    destroying_ = true;
    // A controller made without a hintUnit never entered the list and installed nothing, so it has
    // nothing to take back there.
    if (!unlinked_) {
        if (!Designing()) {
            // Must precede the removal from the list, because RestoreHintWindowClass acts for the
            // last entry and compares it with this controller.
            RestoreHintWindowClass();
        }
        std::erase(hintUnit->controllers, this);
        // Controllers freed in another order than the reverse of their making would leave a class of
        // theirs installed with none of them alive: the last one puts back the class from before them all.
        if (!Designing() && hintUnit->controllers.empty() && gui::HintWindowClass() == &GetHintWindowClass()) {
            ReplaceHintWindowClass(hintUnit->originalHintWindowClass);
        }
    }
    // Works on a copy, since ControllerRemoved reports a change and the handlers of that event may
    // alter listeners_.
    const std::vector<TclCustomHintStyle*> listeners = listeners_;
    for (TclCustomHintStyle* listener : listeners) {
        listener->ControllerRemoved();
    }
    hintStyle_.reset();
    listeners_.clear();
    captionHolder_.reset();
    if (!unlinked_) {
        // Comes after the removal from the list: the application's handler is put back once no
        // controller is left.
        UnhookShowHint();
    }
}

const classes::TClassInfo& TclCustomHintStyleController::StaticClass()
{
    static const classes::TClassInfo info("TclCustomHintStyleController", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TclCustomHintStyleController>{c}; });
    return info;
}

// Copies events, pauses and hint style. The global flag and the listeners belong to each
// controller and stay as they are.
void TclCustomHintStyleController::Assign(const classes::TPersistent* source)
{
    const auto* controller = dynamic_cast<const TclCustomHintStyleController*>(source);
    if (!controller) {
        TComponent::Assign(source);
        return;
    }
    // Holds back the three pause setters; when the update ends, the application gets all the
    // pauses together.
    TclUpdateLock update(this);
    // The events are taken over before the hint style, so the change that the style's assignment
    // causes already reaches the new handler.
    OnHintStyleChanged = controller->OnHintStyleChanged;
    OnShowHint = controller->OnShowHint;
    OnShowHintEx = controller->OnShowHintEx;
    SetHintShortPause(controller->hintShortPause_);
    SetHintPause(controller->hintPause_);
    SetHintHidePause(controller->hintHidePause_);
    hintStyle_->Assign(controller->hintStyle_.get());
}

void TclCustomHintStyleController::Loaded()
{
    TComponent::Loaded();
    // The setters skip a value that is already held, so pauses left at their defaults would not
    // reach the application without this call.
    ApplyHintPauses();
    Changed();
    // The event is hooked here and not in the constructor, so a controller starts handling hints
    // once its properties are loaded.
    HookShowHint();
}

void TclCustomHintStyleController::InstallHintWindowClass()
{
    // Must be read before the replacement, as RestoreHintWindowClass puts this class back.
    savedHintWindowClass_ = gui::HintWindowClass();
    ReplaceHintWindowClass(&GetHintWindowClass());
}

// Acts for the newest controller while its class is in force. With A made before B, freeing B
// brings back the class B found on its making; freeing A first changes nothing, because B's window
// class is still needed.
void TclCustomHintStyleController::RestoreHintWindowClass()
{
    if (!hintUnit || hintUnit->controllers.empty() || hintUnit->controllers.back() != this ||
        gui::HintWindowClass() != &GetHintWindowClass()) {
        return;
    }
    ReplaceHintWindowClass(savedHintWindowClass_);
}

void TclCustomHintStyleController::HookShowHint()
{
    // One hook serves all controllers. Hooking twice would save the thunk as the earlier handler,
    // and calling that handler would then lead back into the thunk without end.
    if (Designing() || unlinked_ || hintUnit->hooked || !gui::Application()) {
        return;
    }
    hintUnit->savedShowHint = gui::Application()->OnShowHint;
    gui::Application()->OnShowHint = ShowHintHandler();
    hintUnit->hooked = true;
}

void TclCustomHintStyleController::UnhookShowHint()
{
    // The hook stays as long as one controller is listed, since the thunk serves them all.
    if (Designing() || unlinked_ || !hintUnit->controllers.empty() || !hintUnit->hooked) {
        return;
    }
    if (gui::Application()) {
        gui::Application()->OnShowHint = hintUnit->savedShowHint;
    }
    // The record is cleared even when the application object is already gone, so a later
    // controller can hook afresh.
    hintUnit->savedShowHint = nullptr;
    hintUnit->hooked = false;
}

void TclCustomHintStyleController::BeginUpdate() { ++updateCount_; }

void TclCustomHintStyleController::EndUpdate()
{
    // Surplus calls are ignored. On reaching zero the pauses are applied whether or not one of
    // them changed.
    if (updateCount_ > 0 && --updateCount_ == 0) {
        ApplyHintPauses();
    }
}

void TclCustomHintStyleController::AttachListener(TclCustomHintStyle* listener)
{
    // A style listed twice would be notified twice for each change.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void TclCustomHintStyleController::NotifyListener(TclCustomHintStyle* listener)
{
    // The listener takes in the change before the event runs, so a handler finds the style already
    // informed.
    listener->ControllerChanged();
    if (OnHintStyleChanged) {
        OnHintStyleChanged(this, listener);
    }
}

void TclCustomHintStyleController::DetachListener(TclCustomHintStyle* listener) { std::erase(listeners_, listener); }

// Runs when the controller's own hint style changes and at the end of loading. OnHintStyleChanged
// fires first for that style and then once per listener, so with two listeners it fires three
// times.
void TclCustomHintStyleController::Changed(classes::TObject*)
{
    if (OnHintStyleChanged) {
        OnHintStyleChanged(this, hintStyle_.get());
    }
    if (destroying_) {
        return;
    }
    // Listeners and event handlers may attach or detach styles while this runs; the copy keeps the
    // loop's iterators valid.
    const std::vector<TclCustomHintStyle*> listeners = listeners_;
    for (TclCustomHintStyle* listener : listeners) {
        NotifyListener(listener);
    }
}

void TclCustomHintStyleController::ApplyHintPauses()
{
    gui::TApplication* application = gui::Application();
    // At design time the application is the designer itself, and its own hint timing must not
    // change.
    if (Designing() || !application) {
        return;
    }
    application->SetHintShortPause(hintShortPause_);
    application->SetHintPause(hintPause_);
    application->SetHintHidePause(hintHidePause_);
}

// A value set during an update is stored and waits for EndUpdate to apply it. The other two pause
// setters follow the same pattern.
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

void TclCustomHintStyleController::SetGlobal(bool value)
{
    if (value && hintUnit) {
        // Clears the flag on all listed controllers, this one included, before it is set below, so
        // at most one of them is global. Setting false picks no successor: there may then be no
        // global controller.
        for (TclCustomHintStyleController* controller : hintUnit->controllers) {
            controller->global_ = false;
        }
    }
    global_ = value;
}

bool TclCustomHintStyleController::IsGlobalStored() const
{
    // A sole global controller need not store the flag, because the constructor makes the first
    // controller global anyway. With two or more the flag is stored for each, so the choice among
    // them is kept.
    return !(global_ && hintUnit && hintUnit->controllers.size() == 1);
}

void TclCustomHintStyleController::SetHintStyle(TclCustomHintStyle* value) { hintStyle_->Assign(value); }

const std::string& TclCustomHintStyleController::HintCaption() const { return captionHolder_->HintCaption(); }

void TclCustomHintStyleController::DoShowHint(std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo)
{
    if (OnShowHint) {
        OnShowHint(this, hintStr, canShow, hintInfo);
    }
    // Starts empty for each hint, so a caption given for an earlier hint does not reappear when
    // OnShowHintEx is unset or leaves it alone.
    std::string caption;
    if (OnShowHintEx) {
        OnShowHintEx(this, caption, hintStr, canShow, hintInfo);
    }
    // Parked here because the hint window asks for it later, in LoadFromController.
    captionHolder_->SetHintCaption(caption);
    // The application's earlier handler has the last word on text and permission, but it is not
    // asked once the controller's events have refused the hint.
    if (canShow && hintUnit && hintUnit->savedShowHint) {
        hintUnit->savedShowHint(hintStr, canShow, hintInfo);
    }
}

// The base controller registers no properties; this descendant is what publishes them.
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

// ------------------------------------------------------------------------------------------------------------
// TclCustomHintWindow

TclCustomHintWindow::TclCustomHintWindow(classes::TComponent* owner)
    : TclBaseHintWindow(owner), captionFont_(std::make_unique<gui::TFont>()), icon_(std::make_unique<gui::TIcon>())
{
    SetStandardHint(true);
    SetBorder(true);
    SetColor(gui::clInfoBk);
    captionFont_->Assign(Font());
    // Adds the bold bit to the styles the font already has. This is a starting value, as both
    // loading methods assign the caption font anew.
    captionFont_->SetStyle(gui::TFontStyles(captionFont_->Style() | (1u << gui::fsBold)));
}

TclCustomHintWindow::~TclCustomHintWindow() = default;

const classes::TClassInfo& TclCustomHintWindow::StaticClass()
{
    static const classes::TClassInfo info("TclCustomHintWindow", &TclBaseHintWindow::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TclCustomHintWindow>{c}; });
    return info;
}

// Takes the look from the hinted control itself. The window may have shown other hints before, so
// each setting is overwritten, including those the source leaves out.
void TclCustomHintWindow::LoadFromLookSource(IclHintLookSource& source)
{
    source.GetHintCaption(caption_);
    SetAnimationStyle(source.GetHintAnimate());
    SetAnimationDelay(source.GetHintAnimationDelay());
    callOutPosition_ = source.GetHintCallOutPosition();
    borderColor_ = source.GetHintBorderColor();
    fillColor_ = source.GetHintColor();
    iconSize_ = source.GetHintIconSize();
    iconType_ = source.GetHintIconType();
    rounded_ = source.GetHintRounded();
    SetStandardHint(source.GetHintStandard());
    // Without rounding the radius counts as 0, whatever value the source still holds.
    roundRadius_ = rounded_ ? source.GetHintRoundRadius() : 0;
    if (gui::TIcon* icon = source.GetHintIcon()) {
        icon_->Assign(icon);
    } else {
        // An empty icon replaces the one from the previous hint, which would otherwise be measured
        // and drawn again.
        icon_ = std::make_unique<gui::TIcon>();
    }
    // Stands in for a font the source does not give, so that the previous hint's font does not
    // linger.
    gui::TFont fresh;
    gui::TFont* font = source.GetHintFont();
    SetFont(font ? font : &fresh);
    gui::TFont* captionFont = source.GetHintCaptionFont();
    captionFont_->Assign(captionFont ? captionFont : &fresh);
}

void TclCustomHintWindow::LoadFromController(TclCustomHintStyleController& controller)
{
    const TclCustomHintStyle& style = *controller.HintStyle();
    // DoShowHint put this caption there for the hint now being shown, so it has to run before the
    // window is measured.
    caption_ = controller.HintCaption();
    SetAnimationStyle(style.Animate());
    SetAnimationDelay(style.AnimationDelay());
    callOutPosition_ = style.CallOutPosition();
    borderColor_ = style.BorderColor();
    fillColor_ = style.Color();
    icon_->Assign(style.Icon());
    iconSize_ = style.IconSize();
    iconType_ = style.IconType();
    rounded_ = style.Rounded();
    SetStandardHint(style.Standard());
    roundRadius_ = style.Rounded() ? style.RoundRadius() : 0;
    SetFont(style.Font());
    captionFont_->Assign(style.CaptionFont());
}

// The nearest source wins: first the hinted control if it offers a look of its own, then the
// active controller, and last the plain hint in the application's hint colour.
void TclCustomHintWindow::LoadHintSettings()
{
    TclHintedControlController* tracker = HintedControlController();
    gui::TControl* hinted = tracker ? tracker->HintedControl() : nullptr;
    if (auto* source = classes::Supports<IclHintLookSource>(hinted)) {
        LoadFromLookSource(*source);
    } else if (TclCustomHintStyleController* controller = clGetActiveHintStyleController()) {
        LoadFromController(*controller);
    } else {
        // Needed because the same window may have drawn a styled hint before.
        SetStandardHint(true);
        if (gui::Application()) {
            fillColor_ = gui::Application()->HintColor();
        }
    }
}

void TclCustomHintWindow::LoadHintIcon()
{
    switch (iconType_) {
    case cxhiNone:
        // With no icon type, even an icon that came with the style is dropped, so that
        // CalculateMetrics reserves no room for it.
        if (!icon_->Empty()) {
            icon_ = std::make_unique<gui::TIcon>();
        }
        break;
    case cxhiCustom:
        // The icon loaded with the look is already the right one.
        break;
    case cxhiCurrentApplication:
        if (gui::Application()) {
            icon_->Assign(gui::Application()->Icon());
        }
        break;
    default:
        icon_->SetHandle(win::LoadIcon(nullptr, SystemIconId(iconType_)));
        break;
    }
}

// Reads icon_, so LoadHintIcon has to run before it.
void TclCustomHintWindow::CalculateMetrics()
{
    spacing_ = 6;
    if (rounded_) {
        // Rounded corners cut into the body, so the margin grows with the radius: a radius of 11
        // gives 11 / 2 + 2 = 7. A negative radius counts as 0 and gives 2.
        marginX_ = marginY_ = std::max(roundRadius_, 0) / 2 + 2;
    } else {
        marginX_ = 6;
        marginY_ = spacing_;
    }
    if (icon_->Empty()) {
        iconWidth_ = iconHeight_ = 0;
    } else {
        iconWidth_ = icon_->Width();
        iconHeight_ = icon_->Height();
        if (iconSize_ == cxisLarge) {
            iconWidth_ = iconHeight_ = 32;
        } else if (iconSize_ == cxisSmall) {
            iconWidth_ = iconHeight_ = 16;
        }
    }
    // Position without a call-out; CalculateLayout moves it if the arrow is at the left or on top.
    iconX_ = iconY_ = marginX_;
}

// Picks the corner from where the cursor is: in the lower half of the screen the arrow goes to the
// bottom so the window lies above, and with less room to the left than the window is wide the
// window extends to the right. A cursor at (100, 900) on a screen 1080 high with a window 240 wide
// gives cxbpBottomLeft.
TclCallOutPosition TclCustomHintWindow::ResolveCallOutPosition(const win::RECT& windowRect)
{
    if (callOutPosition_ != cxbpAuto) {
        return callOutPosition_;
    }
    const win::POINT cursor = controls::clGetCursorScreenPos();
    const int screenHeight = gui::Screen() ? gui::Screen()->Height() : win::GetSystemMetrics(win::SM_CYSCREEN);
    const bool lower = cursor.y >= screenHeight / 2;
    const bool leftward = std::int64_t(cursor.x) - (std::int64_t(windowRect.right) - windowRect.left) < 0;
    if (lower) {
        return leftward ? cxbpBottomLeft : cxbpBottomRight;
    }
    return leftward ? cxbpTopLeft : cxbpTopRight;
}

// Measures the texts, places them in a body that starts at 0, 0, then makes room for the call-out
// and finally cuts everything to the work area. The sums are 64-bit, because a missing width limit
// counts as INT_MAX and would overflow int.
void TclCustomHintWindow::CalculateLayout(const std::string& caption, const std::string& hintText, int maxWidth)
{
    CalculateMetrics();
    const std::int64_t mx = marginX_;
    const std::int64_t my = marginY_;
    const std::int64_t s = spacing_;
    const std::int64_t iw = iconWidth_;
    const std::int64_t ih = iconHeight_;
    const std::int64_t gap = iconWidth_ > 0 ? s : 0;

    std::int64_t besideIcon = INT_MAX;
    std::int64_t underCaption = INT_MAX;
    if (maxWidth > 0) {
        // With a maxWidth of 300, margins and spacing of 6 and an icon 32 wide, text beside the
        // icon gets 300 - (6 + 12 + 6 + 32) = 244, and text under the caption gets 276. A maxWidth
        // of 0 or less means no limit.
        besideIcon = std::max<std::int64_t>(maxWidth - (gap + 2 * mx + s + iw), 0);
        underCaption = std::max<std::int64_t>(maxWidth - (gap + 2 * mx + s), 0);
    }
    const auto measure = [this](gui::TFont* font, const std::string& text, std::int64_t limit) {
        if (text.empty()) {
            return WideRect{};
        }
        Canvas()->SetFont(font);
        win::RECT r{0, 0, int(limit), 1};
        // DT_CALCRECT changes r to the size needed and draws nothing. The word-break and no-prefix
        // flags are the ones PaintDrawn uses; with other flags the lines would break differently
        // from what was measured.
        win::DrawTextA(Canvas()->Handle(), text.c_str(), int(text.size()), &r,
                       win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_NOPREFIX);
        return WideRect::Of(r);
    };

    WideRect captionRect;
    WideRect textRect;
    if (!caption.empty()) {
        captionRect = measure(captionFont_.get(), caption, besideIcon);
        textRect = measure(Font(), hintText, underCaption);
        captionRect.Offset(mx + gap + iw, my);
        captionRect.right += s;
        textRect.Offset(mx + gap, my);
        textRect.right += s;
        // The text starts below the taller of caption and icon: with margin and spacing of 6, a
        // caption 16 high and an icon 32 high, its top is 6 + 6 + 32 = 44.
        textRect.Offset(0, s + std::max(captionRect.Height(), ih));
        // Both share the wider right edge, so the window can be sized from the text's rectangle
        // alone.
        captionRect.right = textRect.right = std::max(captionRect.right, textRect.right);
    } else {
        textRect = measure(Font(), hintText, besideIcon);
        textRect.Offset(mx + gap + iw, my);
        textRect.right += s;
        if (textRect.Height() < ih) {
            // A text shorter than the icon is stretched to the icon's height, or the window would
            // cut off the icon's lower part.
            textRect.bottom = textRect.top + ih;
        }
    }
    WideRect windowRect{0, 0, textRect.right + mx, textRect.bottom + my};

    const std::int64_t c = kCallOutSize;
    // The automatic position depends on the body's width, so it can be settled only now. The
    // result is kept for ActivateHint and BuildWindowRegion.
    effectiveCallOut_ = ResolveCallOutPosition(
        {0, 0, ClampToInt(windowRect.right), ClampToInt(windowRect.bottom)});
    WideRect sides;
    switch (effectiveCallOut_) {
    case cxbpLeftBottom:
    case cxbpLeftTop:
        // An arrow at the left or on top moves all contents, hence equal amounts on opposite sides
        // and a shifted icon. One at the right or bottom leaves the contents' origin alone and
        // extends the far side.
        sides = {c, 0, c, 0};
        iconX_ += kCallOutSize;
        break;
    case cxbpTopLeft:
    case cxbpTopRight:
        sides = {0, c, 0, c};
        iconY_ += kCallOutSize;
        break;
    case cxbpRightBottom:
    case cxbpRightTop: sides = {0, 0, c, 0}; break;
    case cxbpBottomRight:
    case cxbpBottomLeft: sides = {0, 0, 0, c}; break;
    default: break;
    }
    // The call-out's tip lies a call-out size along the client area's side from its corner, so a window
    // whose client area is shorter than that (for a call-out beside it, which widens it) or narrower (for
    // one above or below, which heightens it) grows to hold the tip; ActivateHint places the window by its
    // size, so the tip still points where it would have.
    if (sides.right > 0) {
        windowRect.bottom = std::max<std::int64_t>(windowRect.bottom, c + 2 * win::GetSystemMetrics(win::SM_CYBORDER));
    }
    if (sides.bottom > 0) {
        windowRect.right = std::max<std::int64_t>(windowRect.right, c + 2 * win::GetSystemMetrics(win::SM_CXBORDER));
    }
    if (!caption.empty()) {
        captionRect.Grow(sides);
    }
    textRect.Grow(sides);
    windowRect.Grow(sides);

    // A hint never grows past the work area it shows in (ActivateHint adds 4 to its height); what does
    // not fit is cut.
    const win::RECT work = controls::clGetWorkAreaAtPoint(controls::clGetCursorScreenPos());
    // The size is read from right and bottom alone: an arrow at the left or on top has moved
    // windowRect's origin, but its strip is still part of the window.
    const int width = int(std::clamp<std::int64_t>(windowRect.right, 0, std::max(work.right - work.left, 0)));
    const int height = int(std::clamp<std::int64_t>(windowRect.bottom, 0, std::max(work.bottom - work.top - 4, 0)));
    windowRect_ = {0, 0, width, height};
    captionRect_ = caption.empty() ? win::RECT{} : Inside(captionRect, width, height);
    textRect_ = Inside(textRect, width, height);
}

// Loads the look first, since it decides whether this is a standard hint, which the base class
// then measures. The size returned for a drawn hint also governs its placing, so ActivateHint
// should follow with the same hint.
win::RECT TclCustomHintWindow::CalcHintRect(int maxWidth, const std::string& hint, void* data)
{
    LoadHintSettings();
    if (StandardHint()) {
        if (gui::Screen()) {
            // PaintStandard sets the same font; measuring with another would give a size that does
            // not fit the text.
            Canvas()->SetFont(gui::Screen()->HintFont());
        }
        return TclBaseHintWindow::CalcHintRect(maxWidth, hint, data);
    }
    hintText_ = hint;
    SetCaption(hint);
    // Comes before the layout, which needs the icon's size.
    LoadHintIcon();
    CalculateLayout(caption_, hintText_, maxWidth);
    return {0, 0, windowRect_.right, windowRect_.bottom};
}

// Shifts a drawn hint so that its arrow points at the place the caller chose. The arrow's corner
// comes from the last CalcHintRect.
void TclCustomHintWindow::ActivateHint(win::RECT rect, const std::string& hint)
{
    if (!StandardHint()) {
        const std::int64_t c = kCallOutSize;
        // The four extra rows count in the height used for the shifts; CalculateLayout has left
        // room for them in the work area.
        const std::int64_t bottom = std::int64_t(rect.bottom) + 4;
        const std::int64_t w = std::int64_t(rect.right) - rect.left;
        const std::int64_t h = bottom - rect.top;
        std::int64_t dx = 0;
        std::int64_t dy = 0;
        switch (effectiveCallOut_) {
        case cxbpLeftBottom: dx = -1; dy = -h - 3; break;
        case cxbpLeftTop: dy = -2 * c - 6; break;
        // The tip lies c to the right of the window's left edge, so moving by -c brings it back to
        // about the old rect.left. For cxbpTopRight it lies c to the left of the right edge, and c
        // - w has the same effect.
        case cxbpTopLeft: dx = -c; break;
        case cxbpTopRight: dx = c - w; break;
        case cxbpRightBottom: dx = 3 - w; dy = -h - 2; break;
        case cxbpRightTop: dx = 1 - w; dy = -2 * c - 5; break;
        case cxbpBottomRight: dx = c - w + 1; dy = -h - c - 1; break;
        case cxbpBottomLeft: dx = -c - 1; dy = -h - c - 3; break;
        default: break;
        }
        rect = {ClampToInt(rect.left + dx), ClampToInt(rect.top + dy), ClampToInt(rect.right + dx),
                ClampToInt(bottom + dy)};
    }
    TclBaseHintWindow::ActivateHint(rect, hint);
}

// Shapes the window as a body, rounded if asked for, joined with a triangle for the call-out.
void TclCustomHintWindow::BuildWindowRegion()
{
    // A plain rectangle needs no region, and one left from an earlier hint is removed.
    if (effectiveCallOut_ == cxbpNone && !rounded_) {
        ClearWindowRegion();
        windowRegion_ = nullptr;
        return;
    }
    win::RECT r = ClientRect();
    const int c = kCallOutSize;
    // The first two points are the triangle's base on the body's edge, the third is the tip. For
    // cxbpTopLeft the body starts at height c, the base runs from x = c to x = 2 * c there, and
    // the tip is at (c, 0).
    win::POINT t[3]{};
    switch (effectiveCallOut_) {
    case cxbpLeftBottom:
        r.left += c;
        t[0] = {r.left, r.bottom - c};
        t[1] = {r.left, r.bottom - 2 * c};
        t[2] = {r.left - c, r.bottom - c};
        break;
    case cxbpLeftTop:
        r.left += c;
        t[0] = {r.left, r.top + c};
        t[1] = {r.left, r.top + 2 * c};
        t[2] = {r.left - c, r.top + c};
        break;
    case cxbpTopLeft:
        r.top += c;
        t[0] = {r.left + c, r.top};
        t[1] = {r.left + 2 * c, r.top};
        t[2] = {r.left + c, r.top - c};
        break;
    case cxbpTopRight:
        r.top += c;
        t[0] = {r.right - c, r.top};
        t[1] = {r.right - 2 * c, r.top};
        t[2] = {r.right - c, r.top - c};
        break;
    case cxbpRightBottom:
        r.right -= c;
        // A region leaves out its right edge, so the base starts on the body's last column to join
        // the two without a gap. The bottom cases do the same with the last row.
        t[0] = {r.right - 1, r.bottom - c};
        t[1] = {r.right - 1, r.bottom - 2 * c};
        t[2] = {r.right + c, r.bottom - c};
        break;
    case cxbpRightTop:
        r.right -= c;
        t[0] = {r.right - 1, r.top + c};
        t[1] = {r.right - 1, r.top + 2 * c};
        t[2] = {r.right + c, r.top + c};
        break;
    case cxbpBottomRight:
        r.bottom -= c;
        t[0] = {r.right - c, r.bottom - 1};
        t[1] = {r.right - 2 * c, r.bottom - 1};
        t[2] = {r.right - c, r.bottom + c};
        break;
    case cxbpBottomLeft:
        r.bottom -= c;
        t[0] = {r.left + c, r.bottom - 1};
        t[1] = {r.left + 2 * c, r.bottom - 1};
        t[2] = {r.left + c, r.bottom + c};
        break;
    default: break;
    }
    // The system clips corner ellipses to the rectangle anyway; limiting them first keeps a huge radius
    // from reaching the region's arithmetic.
    const int limit = std::max(r.right - r.left, r.bottom - r.top) + 1;
    // The inner max keeps clamp's upper bound from falling below 0 when the client area is smaller
    // than the call-out taken from it.
    const int radius = rounded_ ? std::clamp(roundRadius_, 0, std::max(limit, 0)) : 0;
    win::HRGN region = win::CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, radius, radius);
    if (effectiveCallOut_ != cxbpNone) {
        win::HRGN triangle = win::CreatePolygonRgn(t, 3, win::WINDING);
        win::CombineRgn(region, region, triangle, win::RGN_OR);
        win::DeleteObject(triangle);
    }
    // The points were worked out in client coordinates, while a window region counts from the
    // window's corner; PaintDrawn takes this pixel off again for its frame.
    win::OffsetRgn(region, 1, 1);
    // After a successful call the system owns the region, so it is not deleted here as the
    // triangle was. The stored handle is a record and not something to free.
    win::SetWindowRgn(Handle(), region, win::TRUE);
    windowRegion_ = region;
}

// Must agree with the sizes in CalculateMetrics, or the icon would not fill the room laid out for
// it.
int TclCustomHintWindow::IconDrawSize() const
{
    switch (iconSize_) {
    case cxisLarge: return 32;
    case cxisSmall: return 16;
    default: return icon_->Width();
    }
}

void TclCustomHintWindow::Paint()
{
    if (StandardHint()) {
        PaintStandard();
    } else {
        PaintDrawn();
    }
}

void TclCustomHintWindow::PaintStandard()
{
    // GetWindowRgn copies into a region that must already exist, hence the empty one made first
    // and deleted afterwards.
    win::HRGN current = win::CreateRectRgn(0, 0, 0, 0);
    // The call reports ERROR for a window without a region. If there is one, it is the shape of an
    // earlier styled hint and would clip this plain one.
    if (win::GetWindowRgn(Handle(), current) != win::ERROR) {
        ClearWindowRegion();
        windowRegion_ = nullptr;
    }
    win::DeleteObject(current);
    SetColor(fillColor_);
    Canvas()->Brush()->SetColor(fillColor_);
    Canvas()->FillRect(ClientRect());
    if (gui::Screen()) {
        Canvas()->SetFont(gui::Screen()->HintFont());
    }
    TclBaseHintWindow::Paint();
}

void TclCustomHintWindow::PaintDrawn()
{
    gui::TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(gui::bsSolid);
    canvas.Brush()->SetColor(fillColor_);
    canvas.FillRect(ClientRect());

    canvas.Pen()->SetColor(borderColor_);
    canvas.Brush()->SetColor(borderColor_);
    win::HRGN frame = win::CreateRectRgn(0, 0, 0, 0);
    if (win::GetWindowRgn(Handle(), frame) != win::ERROR) {
        // Moves the copy back from window to client coordinates, undoing the pixel that
        // BuildWindowRegion added.
        win::OffsetRgn(frame, -1, -1);
        win::FrameRgn(canvas.Handle(), frame, canvas.Brush()->Handle(), 1, 1);
    }
    win::DeleteObject(frame);
    // The brush held the border colour for the frame; the icon and texts below are drawn with the
    // fill colour in place again.
    canvas.Brush()->SetColor(fillColor_);

    if (!icon_->Empty()) {
        const int side = IconDrawSize();
        win::DrawIconEx(canvas.Handle(), iconX_, iconY_, icon_->Handle(), side, side, 0, nullptr, win::DI_NORMAL);
    }
    if (!caption_.empty()) {
        canvas.SetFont(captionFont_.get());
        // Draws with a copy, so that the stored layout stays as it is for the next painting.
        win::RECT r = captionRect_;
        win::DrawTextA(canvas.Handle(), caption_.c_str(), int(caption_.size()), &r,
                       win::DT_NOPREFIX | win::DT_WORDBREAK | win::DT_VCENTER);
    }
    canvas.SetFont(Font());
    win::RECT r = textRect_;
    win::DrawTextA(canvas.Handle(), hintText_.c_str(), int(hintText_.size()), &r, win::DT_NOPREFIX | win::DT_WORDBREAK);
}

void TclCustomHintWindow::Dispatch(win::TMessage& message)
{
    TclBaseHintWindow::Dispatch(message);
    // A zero WParam means the window is being hidden. Forgetting the control here makes later
    // searches for a controller start from the cursor and not from the control of a past hint.
    if (message.Msg == win::WM_SHOWWINDOW && message.WParam == 0) {
        if (TclHintedControlController* tracker = HintedControlController()) {
            tracker->SetHintedControl(nullptr);
        }
    }
}

// ------------------------------------------------------------------------------------------------------------
// The tracker and the unit's routines

TclHintedControlController::~TclHintedControlController() { SetHintedControl(nullptr); }

// Registers for the control's free notification and withdraws the one with the previous control.
// This keeps the pointer from outliving the control, and the destructor uses it with null to
// withdraw the last one.
void TclHintedControlController::SetHintedControl(gui::TControl* value)
{
    if (value == hintedControl_) {
        return;
    }
    if (hintedControl_) {
        hintedControl_->RemoveFreeNotification(this);
    }
    hintedControl_ = value;
    if (hintedControl_) {
        hintedControl_->FreeNotification(this);
    }
}

void TclHintedControlController::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == hintedControl_) {
        // The component is already being removed, so the pointer is just dropped, with no
        // withdrawal of the notification.
        hintedControl_ = nullptr;
    }
}

const std::vector<TclCustomHintStyleController*>& HintStyleControllerList()
{
    // Lets callers loop over an empty list when there is no unit. Otherwise the reference leads
    // into hintUnit and must not be kept past FinalizeHint.
    static const std::vector<TclCustomHintStyleController*> none;
    return hintUnit ? hintUnit->controllers : none;
}

TclHintedControlController* HintedControlController() { return hintUnit ? hintUnit->tracker.get() : nullptr; }

void clHintShowHintHandler(std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo)
{
    if (!hintUnit) {
        return;
    }
    // Must come before the search for the active controller, which starts from this control.
    hintUnit->tracker->SetHintedControl(hintInfo.HintControl);
    if (TclCustomHintStyleController* controller = clGetActiveHintStyleController()) {
        controller->DoShowHint(hintStr, canShow, hintInfo);
    } else if (hintUnit->savedShowHint) {
        // With no controller in charge the application's earlier handler still runs; in the other
        // case DoShowHint calls it.
        hintUnit->savedShowHint(hintStr, canShow, hintInfo);
    }
}

gui::TWinControl* clGetParentControlOfWindow(win::HWND wnd)
{
    gui::TWinControl* control = nullptr;
    // Climbs until a parent window belongs to a control. A window without WS_CHILD ends the climb,
    // so a top-level window gives null. The search starts at the parent, so the control of wnd
    // itself is not the answer.
    while (!control && wnd && (win::GetWindowLong(wnd, win::GWL_STYLE) & win::WS_CHILD)) {
        wnd = win::GetParent(wnd);
        control = gui::FindControl(wnd);
    }
    return control;
}

namespace {

// Prefers the control noted for the current hint and otherwise takes the one under the cursor. The
// caller has already made sure that hintUnit exists.
gui::TControl* HintTarget()
{
    if (gui::TControl* hinted = hintUnit->tracker->HintedControl()) {
        return hinted;
    }
    const win::HWND wnd = win::WindowFromPoint(controls::clGetCursorScreenPos());
    if (!wnd) {
        return nullptr;
    }
    if (gui::TWinControl* control = gui::FindControl(wnd)) {
        return control;
    }
    return clGetParentControlOfWindow(wnd);
}

// The next control up: through the window tree for a windowed control that has a window.
gui::TControl* ParentOf(gui::TControl* control)
{
    if (auto* windowed = dynamic_cast<gui::TWinControl*>(control); windowed && windowed->HandleAllocated()) {
        return clGetParentControlOfWindow(windowed->Handle());
    }
    return control->Parent();
}

// Looks at the components the control owns, such as a controller placed on a form, and takes the
// first one found.
TclCustomHintStyleController* OwnedController(gui::TControl* control)
{
    for (int i = 0; i < control->ComponentCount(); ++i) {
        if (auto* controller = dynamic_cast<TclCustomHintStyleController*>(control->Components(i))) {
            return controller;
        }
    }
    return nullptr;
}

}  // namespace

// The nearest controller wins over the global one: for a button on a form that owns controller A,
// the search goes from the button to the form and returns A, even if B is global. Without an owned
// one on the way up, the global controller is taken, and there may be none.
TclCustomHintStyleController* clGetActiveHintStyleController()
{
    if (!hintUnit) {
        return nullptr;
    }
    gui::TControl* target = HintTarget();
    // The search begins one step up, so a controller owned by the target itself is not considered.
    gui::TControl* control = target ? ParentOf(target) : nullptr;
    while (control) {
        if (TclCustomHintStyleController* controller = OwnedController(control)) {
            return controller;
        }
        auto* windowed = dynamic_cast<gui::TWinControl*>(control);
        control = windowed && windowed->HandleAllocated() ? clGetParentControlOfWindow(windowed->Handle()) : nullptr;
    }
    for (auto it = hintUnit->controllers.rbegin(); it != hintUnit->controllers.rend(); ++it) {
        if ((*it)->Global()) {
            return *it;
        }
    }
    return nullptr;
}

namespace detail {

// Has to run before the first controller is made; one made earlier stays unlinked and styles no
// hints.
void InitializeHint()
{
    delete hintUnit;
    hintUnit = new HintUnit;
    hintUnit->tracker = std::make_unique<TclHintedControlController>();
}

void FinalizeHint()
{
    if (!hintUnit) {
        return;
    }
    HintUnit* ending = hintUnit;
    if (!ending->controllers.empty()) {
        // A window that outlives the library is its owner's fault, but shut-down goes on: the hint class
        // and handler the controllers installed are put back and the controllers forget the list.
        std::fprintf(stderr, "editors: %zu hint style controller(s) still alive at shut-down\n",
                     ending->controllers.size());
        const classes::TClassInfo* current = gui::HintWindowClass();
        for (TclCustomHintStyleController* controller : ending->controllers) {
            if (current == &controller->GetHintWindowClass()) {
                ReplaceHintWindowClass(ending->controllers.front()->SavedHintWindowClass());
                break;
            }
        }
        for (TclCustomHintStyleController* controller : ending->controllers) {
            // Done while the unit still exists, so that the destructors of these controllers,
            // which run later, do not reach for a list that is gone.
            controller->Unlink();
        }
        if (ending->hooked && gui::Application()) {
            gui::Application()->OnShowHint = ending->savedShowHint;
        }
    }
    // Cleared before the deletion, so that anything set off by freeing the tracker finds no unit
    // instead of a half-destroyed one.
    hintUnit = nullptr;
    delete ending;
}

}  // namespace detail

}  // namespace editors
