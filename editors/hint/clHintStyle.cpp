/*
 * Holds the look of a hint, publishes it as properties and reports changes to it. Setters end in
 * Changed, which raises OnChange at once or, between BeginUpdate and EndUpdate, only notes that a
 * change is pending. A style can also be linked to a controller as a listener; SetController keeps
 * both ends of that link in step, and the destructor undoes it. The enumeration types at the top
 * serve the property table in StaticClass.
 */
#include "editors/hint/clHint.h"

#include "editors/base/clGuards.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"

namespace editors {

// Built on the first call and shared from then on, as are the three types below.
const classes::TTypeInfo& HintAnimationStyleType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TclHintAnimationStyle", {"cxhaSlideFromLeft", "cxhaSlideFromRight", "cxhaSlideDownward", "cxhaSlideUpward",
                                  "cxhaSlideFromCenter", "cxhaHide", "cxhaActivate", "cxhaFadeIn", "cxhaAuto", "cxhaNone"});
    return type;
}

const classes::TTypeInfo& CallOutPositionType()
{
    // The names stand in the order of the enumeration, from cxbpNone at 0 to cxbpBottomLeft at 9;
    // a new value needs its name at the same position.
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

TclCustomHintStyle::TclCustomHintStyle(classes::TPersistent* owner, bool silent)
    : owner_(owner), silent_(silent), captionFont_(std::make_unique<gui::TFont>()),
      font_(std::make_unique<gui::TFont>()), icon_(std::make_unique<gui::TIcon>())
{
    // Only the icon is hooked here. SetIcon relies on this event, while the two font setters call
    // Changed themselves.
    icon_->OnChange = classes::TNotifyEvent::Of<&TclCustomHintStyle::PartChanged>(this);
}

TclCustomHintStyle::~TclCustomHintStyle()
{
    // Set first, so a Changed call during the teardown raises no event. The icon is unhooked
    // because it is destroyed after this body has run, and the controller is told while the style
    // is still whole.
    destroying_ = true;
    icon_->OnChange = nullptr;
    if (controller_) {
        controller_->DetachListener(this);
    }
}

const classes::TClassInfo& TclCustomHintStyle::StaticClass()
{
    // The range belongs to the published type; SetAnimationDelay itself does no range check.
    static const classes::TTypeInfo delayType =
        classes::IntegerType("TclHintAnimationDelay", classes::TOrdType::UWord, 0, 1000);
    static const classes::TClassInfo info("TclCustomHintStyle", &classes::TPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclCustomHintStyle;
        // The defaults here repeat the field initialisers in the class and the values in
        // ResetToDefaults; change the three together.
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

// Reports real changes only: on a new style SetRoundRadius(11) does nothing, while
// SetRoundRadius(12) stores the value and calls Changed.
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

// Assigns into the style's own font, so the pointer CaptionFont returns stays the same. Nothing is
// compared, so an equal font is reported as a change too. SetFont works the same way.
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
    // Assigning the icon to itself is skipped. There is no Changed call here, as PartChanged makes
    // it when the icon reports a change.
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
    // Declared ahead of the setters and alive until the function returns, so it covers them all.
    TclUpdateLock update(this);
    SetAnimate(style->animate_);
    SetAnimationDelay(style->animationDelay_);
    SetBorderColor(style->borderColor_);
    SetCallOutPosition(style->callOutPosition_);
    SetColor(style->color_);
    // Goes through the setter and its checks: if the source's controller owns this style, the link
    // this style already has stays.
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

// During an update the change is only remembered, even for a silent style. Outside one, a silent
// or dying style drops it without an event.
void TclCustomHintStyle::Changed()
{
    if (updateCount_ > 0) {
        changePending_ = true;
        return;
    }
    if (!silent_ && !destroying_ && OnChange) {
        OnChange(this);
    }
    changePending_ = false;
}

// A call without a matching BeginUpdate is ignored. With two BeginUpdate calls and three changes,
// the first EndUpdate goes from 2 to 1 and reports nothing; the second reaches 0 and sends a
// single Changed.
void TclCustomHintStyle::EndUpdate()
{
    if (updateCount_ == 0) {
        return;
    }
    if (--updateCount_ == 0 && changePending_) {
        Changed();
    }
}

// Drops the link from the controller's side: unlike SetController it neither calls DetachListener
// nor asks for DefaultController.
void TclCustomHintStyle::ControllerRemoved()
{
    controller_ = nullptr;
    Changed();
}

// Writes the fields directly, past Store, so the pending flag is set by hand below. That gives one
// report even if nothing differed, or none yet when an outer update is still open. The controller
// link is kept.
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
    gui::TFont fresh;
    font_->Assign(&fresh);
    captionFont_->Assign(&fresh);
    gui::TIcon empty;
    icon_->Assign(&empty);
    changePending_ = true;
    EndUpdate();
}

// Walks up from the style's owner. A style owned by controller C, or by an object that C owns,
// cannot be linked to C; a style without an owner can be linked to any controller.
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
    // Replaced before the comparison, so passing null while the default controller is already
    // linked changes nothing.
    if (!value) {
        value = DefaultController();
    }
    if (value == controller_ || (value && !CanLinkController(value))) {
        return;
    }
    // The old controller is told while controller_ still names it, and the new one only after the
    // field is set, so each finds Controller() naming itself. The change is reported last, once
    // both ends agree.
    if (controller_) {
        controller_->DetachListener(this);
    }
    controller_ = value;
    if (controller_) {
        controller_->AttachListener(this);
    }
    ControllerLinkChanged();
}

}  // namespace editors
