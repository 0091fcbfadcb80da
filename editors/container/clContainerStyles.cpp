/*
 * Resolves the look of a container or a style controller from values that may or may not be
 * assigned. A getter looks for the value's bit in the style, then in the same state's style of
 * each controller up the chain, and last takes a fallback, which for a state style mostly comes
 * from the normal style. Setters store a value, set its bit and raise Changed, which an update
 * lock holds back. A controller owns a set of styles itself and passes their changes to the styles
 * attached to it, so a change travels down a chain of controllers to the containers at its end.
 */
#include "editors/container/clContainerStyles.h"

#include "editors/base/clGuards.h"
#include "editors/container/clContainer.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gui/core/WinControl.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/wintypes/Types.h"

#include <algorithm>

namespace editors {

namespace {

// One hook for the whole program; null means there is no fallback controller. Setting it only
// stores the pointer: styles that exist already keep the controller they have.
TclFallbackStyleControllerHook fallbackHook = nullptr;

// The position of a name is also the bit number of its value: FindStyleValue returns the index and
// IsStateStylePropertyShown shifts by it. The order must therefore match the csv values.
constexpr const char* kValueNames[10] = {"BorderColor", "BorderStyle", "Color",     "Edges",     "Font",
                                         "HotTrack",    "Shadow",      "TextColor", "TextStyle", "TransparentBorder"};

// Values only a base style holds.
constexpr TclContainerStyleValues kBaseOnly = ValueBit(csvEdges) | ValueBit(csvFont) | ValueBit(csvHotTrack) |
                                              ValueBit(csvShadow) | ValueBit(csvTransparentBorder);

// A controller's chain never runs longer than this; CanUseStyleController keeps it free of cycles.
constexpr int kChainLimit = 64;

}  // namespace

void clSetFallbackStyleControllerHook(TclFallbackStyleControllerHook hook) { fallbackHook = hook; }

int clContainerBorderWidth(TclContainerBorderStyle style)
{
    // The default covers the thick, flat and 3D borders, which are 2 wide.
    switch (style) {
    case cbsNone: return 0;
    case cbsSingle:
    case cbsUltraFlat:
    case cbsOffice11: return 1;
    default: return 2;
    }
}

const classes::TTypeInfo& ContainerBorderStyleType()
{
    // The names stand in the order of the enumeration's values; a new border style must be added
    // at the same place in both.
    static const classes::TTypeInfo type = classes::EnumType(
        "TclContainerBorderStyle", {"cbsNone", "cbsSingle", "cbsThick", "cbsFlat", "cbs3D", "cbsUltraFlat", "cbsOffice11"});
    return type;
}

const classes::TTypeInfo& BordersType()
{
    // The element type must be built first, as the set type is made from it.
    static const classes::TTypeInfo element = classes::EnumType("TclBorder", {"bLeft", "bTop", "bRight", "bBottom"});
    static const classes::TTypeInfo type = classes::SetType("TclBorders", element);
    return type;
}

const classes::TTypeInfo& ContainerStyleValuesType()
{
    static const classes::TTypeInfo type =
        classes::IntegerType("TclContainerStyleValues", classes::TOrdType::SLong, INT32_MIN, INT32_MAX);
    return type;
}

// ------------------------------------------------------------------------------------------------------------
// TclContainerStyle

TclContainerStyle::TclContainerStyle(classes::TPersistent* owner, bool directAccessMode, TclContainerStyle* parentStyle,
                                     TclContainerStyleState state)
    : TclInterfacedPersistent(owner), parentStyle_(parentStyle), state_(state), directAccess_(directAccessMode),
      visibleFont_(std::make_unique<gui::TFont>())
{
    // Only a normal style with its own values owns a font and a look and feel. State styles reach
    // them through parentStyle_, and a direct access style only refers to a font it is given.
    if (IsBase() && !directAccess_) {
        ownFont_ = std::make_unique<gui::TFont>();
        ownFont_->OnChange = classes::TNotifyEvent::Of<&TclContainerStyle::HandleFontChange>(this);
        lookAndFeel_ = std::make_unique<controls::TclLookAndFeel>(this);
        lookAndFeel_->OnChanged =
            rtl::Method<void(controls::TclLookAndFeel*, controls::TclLookAndFeelValues)>::Of<
                &TclContainerStyle::LookAndFeelChanged>(this);
    }
}

void TclContainerStyle::AttachFallback()
{
    // Does nothing when a controller is attached already. No change is raised and the font is not
    // synchronised here, unlike in SetStyleController.
    if (IsBase() && !directAccess_ && !styleController_) {
        if (TclStyleController* fallback = FallbackStyleController()) {
            AttachToController(fallback);
        }
    }
}

TclContainerStyle::~TclContainerStyle()
{
    // Set before detaching: DetachStyle then leaves the look and feel's master alone, and
    // CheckChanged no longer calls OnChanged.
    destroying_ = true;
    if (styleController_) {
        styleController_->DetachStyle(this);
        styleController_ = nullptr;
    }
    // The handlers are cleared before their senders go, so nothing raised during their destruction
    // comes back into this half-destroyed style.
    if (lookAndFeel_) {
        lookAndFeel_->OnChanged = nullptr;
    }
    lookAndFeel_.reset();
    visibleFont_.reset();
    if (ownFont_) {
        ownFont_->OnChange = nullptr;
    }
    ownFont_.reset();
}

const classes::TClassInfo& TclContainerStyle::StaticClass()
{
    // AssignedValues is not stored itself. Reading a stored value calls its setter, which sets the
    // bit again; the font has an extra IsFontAssigned entry for this, see DefineProperties.
    static const classes::TClassInfo info("TclContainerStyle", &controls::TclInterfacedPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclContainerStyle;
        classes::ClassBuilder<T>(c)
            .Property("AssignedValues", ContainerStyleValuesType(), &T::AssignedValues, &T::SetAssignedValues)
            .Stored(false)
            .Property("BorderColor", gui::ColorType(), &T::BorderColor, &T::SetBorderColor).Stored(&T::IsBorderColorStored)
            .Property("BorderStyle", ContainerBorderStyleType(), &T::BorderStyle, &T::SetBorderStyle)
            .Stored(&T::IsBorderStyleStored)
            .Property("Color", gui::ColorType(), &T::Color, &T::SetColor).Stored(&T::IsColorStored)
            .Property("Edges", BordersType(), &T::Edges, &T::SetEdges).Stored(&T::IsEdgesStored)
            .Property("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored)
            .Property("HotTrack", &T::HotTrack, &T::SetHotTrack).Stored(&T::IsHotTrackStored)
            .Property("LookAndFeel", &T::LookAndFeel, &T::SetLookAndFeel).Stored(&T::IsLookAndFeelStored)
            .Property("Shadow", &T::Shadow, &T::SetShadow).Stored(&T::IsShadowStored)
            .Property("StyleController", classes::ClassRefType<TclStyleController>(), &T::StyleController,
                      &T::SetStyleController)
            .Stored(&T::IsStyleControllerStored)
            .Property("TextColor", gui::ColorType(), &T::TextColor, &T::SetTextColor).Stored(&T::IsTextColorStored)
            .Property("TextStyle", gui::FontStylesType(), &T::TextStyle, &T::SetTextStyle).Stored(&T::IsTextStyleStored)
            .Property("TransparentBorder", &T::TransparentBorder, &T::SetTransparentBorder)
            .Stored(&T::IsTransparentBorderStored);
    });
    return info;
}

TclContainer* TclContainerStyle::Container() const { return dynamic_cast<TclContainer*>(GetOwner()); }

bool TclContainerStyle::DefaultParentColor() const
{
    // A style without a container, such as one owned by a controller, answers true, so its colour
    // falls back to clBtnFace and not to clWindow.
    TclContainer* container = Container();
    return !container || container->DefaultParentColor();
}

// --- change handling ---

void TclContainerStyle::Changed()
{
    modified_ = true;
    CheckChanged();
}

void TclContainerStyle::CheckChanged()
{
    // While updates are locked modified_ stays set, and the EndUpdate that brings the count to 0
    // comes back here. Ten changes inside one lock thus give a single notification.
    if (!modified_ || updateCount_ > 0) {
        return;
    }
    // Cleared before the handler runs, so a change the handler makes is noted as a new one and not
    // lost.
    modified_ = false;
    if (!destroying_ && !directAccess_ && OnChanged) {
        OnChanged(this);
    }
}

void TclContainerStyle::EndUpdate()
{
    // A surplus EndUpdate is ignored and the count does not go below 0.
    if (updateCount_ > 0) {
        --updateCount_;
        CheckChanged();
    }
}

void TclContainerStyle::HandleFontChange(classes::TObject*)
{
    // Editing the font object directly, for instance its size, counts as assigning it.
    // TakeFontUnassigned and Assign hold the lock so that an inherited or copied font does not set
    // the bit.
    if (fontAssignedLock_ == 0) {
        assigned_ |= ValueBit(csvFont);
    }
    Changed();
}

void TclContainerStyle::StyleControllerChanged()
{
    // The font is a real copy, not looked up through the chain like the other values, so it must
    // be fetched again before the change is announced.
    SyncFont();
    Changed();
}

void TclContainerStyle::StyleControllerRemoved(TclStyleController* controller)
{
    // The style may have moved to another controller already; then there is nothing to replace.
    if (styleController_ != controller) {
        return;
    }
    styleController_ = nullptr;
    TclStyleController* fallback = FallbackStyleController();
    // The controller going away can be the fallback itself, and attaching to it again would leave
    // a dangling pointer.
    if (fallback && fallback != controller) {
        AttachToController(fallback);
    }
    StyleControllerChanged();
}

// --- the assigned chain and the fallbacks ---

TclContainerStyleValues TclContainerStyle::AssignedValues() const
{
    // A direct access style reports these four values as assigned whatever its own bits say.
    // Assign relies on this to mark them in the style it copies to.
    if (directAccess_) {
        return ValueBit(csvColor) | ValueBit(csvFont) | ValueBit(csvTextColor) | ValueBit(csvTextStyle);
    }
    return assigned_;
}

const TclContainerStyle* TclContainerStyle::AssignedSource(int v) const
{
    // Each step goes to the style of the same state in the next controller, not to the normal
    // style. A hot style without a colour thus takes the controller's hot colour before its own
    // normal style's, which only the fallback would reach. Null means nobody in the chain assigns
    // the value.
    const TclContainerStyle* style = this;
    for (int depth = 0; style && depth < kChainLimit; ++depth) {
        if (style->assigned_ & (1u << v)) {
            return style;
        }
        TclStyleController* controller = style->BaseStyle()->styleController_;
        style = controller ? controller->Styles()->Style(style->state_) : nullptr;
    }
    return nullptr;
}

gui::TColor TclContainerStyle::FallbackBorderColor() const
{
    // Disabled comes before the parent style, so a border colour set on the normal style does not
    // reach the disabled one.
    if (state_ == cssDisabled) {
        return gui::clBtnShadow;
    }
    return IsBase() ? gui::clWindowFrame : parentStyle_->BorderColor();
}

TclContainerBorderStyle TclContainerStyle::FallbackBorderStyle() const
{
    if (IsBase()) {
        // Without a look and feel, as in a direct access style, the kind counts as lfUltraFlat and
        // the result is cbsUltraFlat.
        switch (LookAndFeel() ? LookAndFeel()->Kind() : controls::lfUltraFlat) {
        case controls::lfFlat: return cbsFlat;
        case controls::lfStandard: return cbs3D;
        case controls::lfOffice11: return cbsOffice11;
        default: return cbsUltraFlat;
        }
    }
    // With hot tracking off, the focused and hot states count as normal and keep the parent's
    // border.
    const TclContainerStyleState shown = (HotTrack() || state_ == cssDisabled) ? state_ : cssNormal;
    const TclContainerBorderStyle parent = parentStyle_->BorderStyle();
    if (shown == cssNormal || shown == cssDisabled) {
        return parent;
    }
    // An active state gets a stronger border than the normal one: a normal cbsSingle becomes
    // cbsThick when hot, and cbsFlat becomes cbs3D. Styles not listed, such as cbsUltraFlat, stay
    // as they are.
    switch (parent) {
    case cbsNone: return cbsFlat;
    case cbsSingle: return cbsThick;
    case cbsFlat: return cbs3D;
    default: return parent;
    }
}

gui::TColor TclContainerStyle::FallbackColor() const
{
    const bool d = DefaultParentColor();
    if (IsBase()) {
        return d ? gui::clBtnFace : gui::clWindow;
    }
    // A disabled style turns to clBtnFace only where the default is clWindow. Where the parent
    // colour is the default it keeps the normal style's colour.
    if (state_ == cssDisabled && !d) {
        return gui::clBtnFace;
    }
    return parentStyle_->Color();
}

gui::TColor TclContainerStyle::FallbackTextColor() const
{
    if (state_ == cssDisabled) {
        return gui::clBtnShadow;
    }
    return IsBase() ? Font()->Color() : parentStyle_->TextColor();
}

gui::TFontStyles TclContainerStyle::FallbackTextStyle() const
{
    return IsBase() ? Font()->Style() : parentStyle_->TextStyle();
}

TclStyleController* TclContainerStyle::FallbackStyleController() const { return fallbackHook ? fallbackHook() : nullptr; }

// --- getters ---

gui::TColor TclContainerStyle::BorderColor() const
{
    if (directAccess_) {
        return gui::clDefault;
    }
    const TclContainerStyle* source = AssignedSource(csvBorderColor);
    return source ? source->borderColor_ : FallbackBorderColor();
}

TclContainerBorderStyle TclContainerStyle::BorderStyle() const
{
    // Only the style's own bit counts here; a direct access style does not search a chain.
    if (directAccess_) {
        return (assigned_ & ValueBit(csvBorderStyle)) ? borderStyle_ : FallbackBorderStyle();
    }
    const TclContainerStyle* source = AssignedSource(csvBorderStyle);
    return source ? source->borderStyle_ : FallbackBorderStyle();
}

gui::TColor TclContainerStyle::ReadStyleColor() const
{
    if (directAccess_) {
        return color_;
    }
    // While the container follows its parent's colour, that colour wins even over an assigned one.
    // PaintColor asks in the opposite order. With a red colour assigned and ParentColor on, this
    // returns the parent's colour and PaintColor returns red.
    if (IsBase()) {
        TclContainer* container = Container();
        if (container && container->ParentColor() && container->Parent()) {
            return container->Parent()->Color();
        }
    }
    const TclContainerStyle* source = AssignedSource(csvColor);
    return source ? source->color_ : FallbackColor();
}

gui::TColor TclContainerStyle::PaintColor() const
{
    if (directAccess_) {
        return color_;
    }
    if (const TclContainerStyle* source = AssignedSource(csvColor)) {
        return source->color_;
    }
    // Reached only when nobody in the chain assigns a colour.
    if (IsBase()) {
        TclContainer* container = Container();
        if (container && container->ParentColor() && container->Parent()) {
            return container->Parent()->Color();
        }
    }
    return FallbackColor();
}

TclBorders TclContainerStyle::Edges() const
{
    if (directAccess_) {
        return 0;
    }
    // Edges, like the font, hot tracking, shadow and transparent border, are kept once in the
    // normal style; the state styles pass both reading and writing on to it.
    if (!IsBase()) {
        return parentStyle_->Edges();
    }
    const TclContainerStyle* source = AssignedSource(csvEdges);
    return source ? source->edges_ : FallbackEdges();
}

gui::TFont* TclContainerStyle::Font() const
{
    if (!IsBase()) {
        return parentStyle_->Font();
    }
    // A direct access style may have no font yet, so callers must expect null.
    return directAccess_ ? fontReference_ : ownFont_.get();
}

bool TclContainerStyle::HotTrack() const
{
    if (directAccess_) {
        // Hot tracking counts as on for a direct access style until it is set.
        return (assigned_ & ValueBit(csvHotTrack)) ? hotTrack_ : true;
    }
    if (!IsBase()) {
        return parentStyle_->HotTrack();
    }
    const TclContainerStyle* source = AssignedSource(csvHotTrack);
    return source ? source->hotTrack_ : FallbackHotTrack();
}

controls::TclLookAndFeel* TclContainerStyle::LookAndFeel() const
{
    return IsBase() ? lookAndFeel_.get() : parentStyle_->LookAndFeel();
}

bool TclContainerStyle::Shadow() const
{
    if (directAccess_) {
        return false;
    }
    if (!IsBase()) {
        return parentStyle_->Shadow();
    }
    const TclContainerStyle* source = AssignedSource(csvShadow);
    return source ? source->shadow_ : FallbackShadow();
}

bool TclContainerStyle::TransparentBorder() const
{
    if (directAccess_) {
        return true;
    }
    if (!IsBase()) {
        return parentStyle_->TransparentBorder();
    }
    const TclContainerStyle* source = AssignedSource(csvTransparentBorder);
    return source ? source->transparentBorder_ : FallbackTransparentBorder();
}

gui::TColor TclContainerStyle::ReadTextColor() const
{
    if (directAccess_) {
        return textColor_;
    }
    const TclContainerStyle* source = AssignedSource(csvTextColor);
    return source ? source->textColor_ : FallbackTextColor();
}

gui::TFontStyles TclContainerStyle::ReadTextStyle() const
{
    if (directAccess_) {
        // The referenced font decides the text style; the stored one serves only while there is no
        // font.
        return Font() ? Font()->Style() : textStyle_;
    }
    const TclContainerStyle* source = AssignedSource(csvTextStyle);
    return source ? source->textStyle_ : FallbackTextStyle();
}

TclStyleController* TclContainerStyle::StyleController() const
{
    const TclContainerStyle* base = BaseStyle();
    // The fallback controller is reported as null, so a caller sees only a controller that was
    // chosen explicitly.
    return base->styleController_ == FallbackStyleController() ? nullptr : base->styleController_;
}

// --- setters ---

void TclContainerStyle::Store(TclContainerStyleValue v)
{
    assigned_ |= ValueBit(v);
    Changed();
}

void TclContainerStyle::SetAssignedValues(TclContainerStyleValues value)
{
    // This compares the bits alone. Dropping a bit keeps the stored value but hides it, and the
    // getter goes back to the chain or the fallback.
    if (value == assigned_) {
        return;
    }
    assigned_ = value;
    // When the font bit is dropped, the own font must be replaced by the controller's or a default
    // one, as Font returns the copy without looking at the bit.
    if (IsBase()) {
        SyncFont();
    }
    Changed();
}

void TclContainerStyle::SetBorderColor(gui::TColor value)
{
    // An equal value is skipped only when it is assigned already. Setting the value that an
    // unassigned field happens to hold must still set the bit, or the fallback would go on
    // showing. The other setters follow the same rule.
    if ((assigned_ & ValueBit(csvBorderColor)) && value == borderColor_) {
        return;
    }
    borderColor_ = value;
    Store(csvBorderColor);
}

void TclContainerStyle::SetBorderStyle(TclContainerBorderStyle value)
{
    if ((assigned_ & ValueBit(csvBorderStyle)) && value == borderStyle_) {
        return;
    }
    borderStyle_ = value;
    Store(csvBorderStyle);
}

void TclContainerStyle::SetColor(gui::TColor value)
{
    if ((assigned_ & ValueBit(csvColor)) && value == color_) {
        return;
    }
    color_ = value;
    Store(csvColor);
}

void TclContainerStyle::SetTextColor(gui::TColor value)
{
    if ((assigned_ & ValueBit(csvTextColor)) && value == ReadTextColor()) {
        return;
    }
    textColor_ = value;
    Store(csvTextColor);
}

void TclContainerStyle::SetTextStyle(gui::TFontStyles value)
{
    if ((assigned_ & ValueBit(csvTextStyle)) && value == ReadTextStyle()) {
        return;
    }
    textStyle_ = value;
    Store(csvTextStyle);
}

void TclContainerStyle::SetEdges(TclBorders value)
{
    if (!IsBase()) {
        return parentStyle_->SetEdges(value);
    }
    if ((assigned_ & ValueBit(csvEdges)) && value == edges_) {
        return;
    }
    // Bits outside the four borders are dropped.
    edges_ = TclBorders(value & kAllBorders);
    Store(csvEdges);
}

void TclContainerStyle::SetHotTrack(bool value)
{
    if (!IsBase()) {
        return parentStyle_->SetHotTrack(value);
    }
    if ((assigned_ & ValueBit(csvHotTrack)) && value == hotTrack_) {
        return;
    }
    hotTrack_ = value;
    Store(csvHotTrack);
}

void TclContainerStyle::SetShadow(bool value)
{
    if (!IsBase()) {
        return parentStyle_->SetShadow(value);
    }
    if ((assigned_ & ValueBit(csvShadow)) && value == shadow_) {
        return;
    }
    shadow_ = value;
    Store(csvShadow);
}

void TclContainerStyle::SetTransparentBorder(bool value)
{
    if (!IsBase()) {
        return parentStyle_->SetTransparentBorder(value);
    }
    if ((assigned_ & ValueBit(csvTransparentBorder)) && value == transparentBorder_) {
        return;
    }
    transparentBorder_ = value;
    Store(csvTransparentBorder);
}

void TclContainerStyle::SetFont(gui::TFont* value)
{
    if (!IsBase()) {
        return parentStyle_->SetFont(value);
    }
    if (directAccess_) {
        // Only the pointer is kept: the font stays the caller's and must outlive its use here. No
        // change is raised.
        fontReference_ = value;
        return;
    }
    ownFont_->Assign(value);
    Store(csvFont);
}

void TclContainerStyle::SetLookAndFeel(controls::TclLookAndFeel* value)
{
    if (!IsBase()) {
        return parentStyle_->SetLookAndFeel(value);
    }
    if (lookAndFeel_) {
        // The values are copied into the own object, which keeps its change handler; the caller
        // keeps the object passed in.
        lookAndFeel_->Assign(value);
    }
}

bool TclContainerStyle::CanUseStyleController(TclStyleController* controller) const
{
    // Follows the chain from the candidate upwards. Meeting this style's base means the attachment
    // would close a circle: if A follows B, B's normal style may not take A.
    const TclContainerStyle* base = BaseStyle();
    TclStyleController* next = controller;
    for (int depth = 0; next && depth < kChainLimit; ++depth) {
        if (next->Style() == base) {
            return false;
        }
        next = next->Style()->styleController_;
    }
    // A non-null rest means the chain is longer than the limit, and it is refused as well. A null
    // controller is accepted.
    return next == nullptr;
}

void TclContainerStyle::AttachToController(TclStyleController* controller)
{
    styleController_ = controller;
    if (controller) {
        controller->AttachStyle(this);
    }
}

void TclContainerStyle::SetStyleController(TclStyleController* value)
{
    if (!IsBase()) {
        return parentStyle_->SetStyleController(value);
    }
    if (directAccess_) {
        return;
    }
    // Null asks for the fallback controller, so clearing the property does not leave the style
    // without one while a fallback exists.
    if (!value) {
        value = FallbackStyleController();
    }
    if (value == styleController_ || (value && !CanUseStyleController(value))) {
        return;
    }
    // The old controller is detached first, because DetachStyle clears the look and feel's master;
    // done after the attachment, it would wipe out the new one.
    if (styleController_) {
        styleController_->DetachStyle(this);
    }
    AttachToController(value);
    StyleControllerChanged();
}

// --- the rest ---

void TclContainerStyle::SyncFont()
{
    // An assigned font stays. Otherwise the font comes from the first controller up the chain that
    // assigns one, and failing that a default font is taken, unless the container uses its
    // parent's font.
    if (!IsBase() || directAccess_ || (assigned_ & ValueBit(csvFont))) {
        return;
    }
    // Stored data gives the font being read, and whether it is assigned only after the style's values.
    if (Container() && Container()->HasState(classes::csReading)) {
        return;
    }
    const TclContainerStyle* source = styleController_ ? styleController_->Style()->AssignedSource(csvFont) : nullptr;
    if (source) {
        TakeFontUnassigned(source->Font());
    } else if (!(Container() && Container()->ParentFont())) {
        gui::TFont fresh;
        TakeFontUnassigned(&fresh);
    }
}

void TclContainerStyle::TakeContainerFont(gui::TFont* font)
{
    if (!IsBase()) {
        return parentStyle_->TakeContainerFont(font);
    }
    if (directAccess_) {
        fontReference_ = font;
        return;
    }
    // The font follows the container's without becoming an assigned one, so a controller's font
    // can still replace it later.
    TakeFontUnassigned(font);
}

void TclContainerStyle::TakeFontUnassigned(const gui::TFont* font)
{
    // The font's change handler still runs during the assignment and raises Changed, but the lock
    // keeps it from setting csvFont. The scope guard releases the lock even when the assignment
    // throws.
    ++fontAssignedLock_;
    const auto release = rtl::ScopeExit([this] { --fontAssignedLock_; });
    ownFont_->Assign(font);
}

void TclContainerStyle::ScaleFontThroughController(int m, int d)
{
    TclStyleController* controller = BaseStyle()->styleController_;
    for (int depth = 0; controller && depth < kChainLimit; ++depth) {
        TclContainerStyle* normal = controller->Style();
        if (normal->assigned_ & ValueBit(csvFont)) {
            // Several containers can share the controller that owns the font, and each may ask for
            // scaling. The flag lets only the first request through: size 8 at 120/96 becomes 10
            // once, not again for the next container.
            if (!controller->ScalingDone()) {
                controller->SetScalingDone(true);
                normal->ownFont_->SetSize(win::MulDiv(normal->ownFont_->Size(), m, d));
            }
            return;
        }
        controller = normal->styleController_;
    }
}

void TclContainerStyle::Assign(const classes::TPersistent* source)
{
    const auto* style = dynamic_cast<const TclContainerStyle*>(source);
    if (!style) {
        TclInterfacedPersistent::Assign(source);
        return;
    }
    // Holds the notifications back while the fields are replaced one by one, so a listener does
    // not see a half-copied style.
    TclUpdateLock update(this);
    if (IsBase() && !directAccess_) {
        // Must come before the font is copied: the change of controller can synchronise the font
        // and would overwrite the copy.
        SetStyleController(style->BaseStyle()->styleController_);
        if (style->LookAndFeel()) {
            lookAndFeel_->Assign(style->LookAndFeel());
        }
    }
    borderColor_ = style->borderColor_;
    borderStyle_ = style->borderStyle_;
    edges_ = style->edges_;
    hotTrack_ = style->hotTrack_;
    shadow_ = style->shadow_;
    transparentBorder_ = style->transparentBorder_;
    color_ = style->color_;
    if (directAccess_) {
        fontReference_ = style->Font();
        textColor_ = style->textColor_;
    } else {
        if (IsBase() && style->Font()) {
            ++fontAssignedLock_;
            ownFont_->Assign(style->Font());
            // A direct access style keeps its text colour beside the font it refers to, so the
            // colour has to be carried into the copied font.
            if (style->directAccess_) {
                ownFont_->SetColor(style->textColor_);
            }
            --fontAssignedLock_;
        }
        textColor_ = style->textColor_;
        textStyle_ = style->textStyle_;
    }
    // Taken last, over any bits set on the way, and through AssignedValues, so that the four
    // values of a direct access source arrive as assigned.
    assigned_ = style->AssignedValues();
    Changed();
}

void TclContainerStyle::DefineProperties(classes::TFiler& filer)
{
    TclInterfacedPersistent::DefineProperties(filer);
    // Tells whether the font was assigned or inherited. The entry is written only for a stored
    // font, with the value true; when it is missing, the bit stays as it is.
    filer.DefineProperty(
        "IsFontAssigned",
        [this](classes::TReader& reader) {
            if (reader.ReadBoolean()) {
                assigned_ |= ValueBit(csvFont);
            }
        },
        [](classes::TWriter& writer) { writer.WriteBoolean(true); }, IsFontStored());
}

void TclContainerStyle::ResetStyle()
{
    BeginUpdate();
    // Only the bits are cleared. The old values stay in their fields but no longer show.
    assigned_ = 0;
    if (IsBase() && lookAndFeel_) {
        lookAndFeel_->Reset();
    }
    if (TclContainer* container = Container()) {
        // The parent's colour is switched off first, then on again below only if it is the
        // container's default and the controller's normal style assigns no colour. Otherwise the
        // parent's colour would hide the controller's, as ReadStyleColor prefers it.
        container->SetParentColor(false);
        container->SetParentFont(true);
    } else if (!directAccess_ && IsBase()) {
        gui::TFont fresh;
        TakeFontUnassigned(&fresh);
    }
    TclContainer* container = Container();
    const TclStyleController* controller = BaseStyle()->styleController_;
    if (container && container->DefaultParentColor() &&
        !(controller && (controller->Style()->assigned_ & ValueBit(csvColor)))) {
        container->SetParentColor(true);
    }
    Changed();
    EndUpdate();
}

gui::TFont* TclContainerStyle::DisplayFont() const
{
    // The text colour and style of this state are laid over a copy, so the shared font of the
    // normal style stays untouched. The returned font belongs to this style and the next call
    // overwrites it.
    if (gui::TFont* font = Font()) {
        visibleFont_->Assign(font);
    }
    visibleFont_->SetColor(ReadTextColor());
    visibleFont_->SetStyle(ReadTextStyle());
    return visibleFont_.get();
}

bool TclContainerStyle::StyleValueName(int index, std::string& name) const
{
    if (index < 0 || index >= StyleValueCount()) {
        return false;
    }
    name = kValueNames[index];
    return true;
}

bool TclContainerStyle::FindStyleValue(const std::string& name, int& value) const
{
    for (int i = 0; i < StyleValueCount(); ++i) {
        std::string candidate;
        // Names match whatever their case. When none matches, value is left as it was.
        if (StyleValueName(i, candidate) && rtl::SameText(candidate, name)) {
            value = i;
            return true;
        }
    }
    return false;
}

TclContainerStyleValues TclContainerStyle::UnpublishedStateValues() const { return kBaseOnly; }

bool TclContainerStyle::IsStateStylePropertyShown(const std::string& propertyName) const
{
    // These two belong to the normal style alone and have no value bit, so they are tested by
    // name. A further name without a bit counts as shown.
    if (rtl::SameText(propertyName, "LookAndFeel") || rtl::SameText(propertyName, "StyleController")) {
        return false;
    }
    int value = 0;
    if (!FindStyleValue(propertyName, value)) {
        return true;
    }
    // "Shadow" is index 6 and its bit is among the base-only values, so it is hidden; "Color" is
    // index 2 and is shown.
    return (UnpublishedStateValues() & (1u << value)) == 0;
}

bool TclContainerStyle::IsValueStored(TclContainerStyleValue v, const char* name) const
{
    if (directAccess_ || !(assigned_ & ValueBit(v))) {
        return false;
    }
    TclContainer* container = Container();
    // Without a container, as in a controller's styles, each assigned value is stored.
    return !container || container->IsStateStylePropertyShown(*this, name);
}

bool TclContainerStyle::IsStyleControllerStored() const
{
    // An attached fallback is not written, since it is found again through the hook and not by
    // name.
    return IsBase() && !directAccess_ && styleController_ != FallbackStyleController();
}

// ------------------------------------------------------------------------------------------------------------
// TclContainerStyles

TclContainerStyles::TclContainerStyles(classes::TPersistent* owner, TclContainerStyleClass styleClass)
{
    // The normal style must exist first, as the three others are given a pointer to it.
    styles_[cssNormal].reset(styleClass(owner, false, nullptr, cssNormal));
    for (TclContainerStyleState state : {cssFocused, cssDisabled, cssHot}) {
        styles_[state].reset(styleClass(owner, false, styles_[cssNormal].get(), state));
    }
}

TclContainerStyles::~TclContainerStyles()
{
    // Goes down from hot to normal, so the style the others point to is destroyed last.
    for (int state = cssHot; state >= cssNormal; --state) {
        styles_[std::size_t(state)].reset();
    }
}

void TclContainerStyles::SetOnChanged(const rtl::Method<void(classes::TObject*)>& handler)
{
    for (auto& style : styles_) {
        style->OnChanged = handler;
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclStyleController

TclStyleController::TclStyleController(classes::TComponent* owner, TclContainerStyleClass styleClass)
    : TComponent(owner), styles_(std::make_unique<TclContainerStyles>(this, styleClass))
{
    // A change in one of the controller's own styles reaches the attached styles through Changed.
    styles_->SetOnChanged(rtl::Method<void(classes::TObject*)>::Of<&TclStyleController::Changed>(this));
}

TclStyleController::~TclStyleController()
{
    destroying_ = true;
    while (!listeners_.empty()) {
        TclContainerStyle* style = listeners_.back();
        // Taken off the list before the call, so the loop moves on whatever the style does; it may
        // attach itself to the fallback controller meanwhile.
        listeners_.pop_back();
        style->StyleControllerRemoved(this);
    }
    // The styles go only after the last listener has let go, because listeners read their values
    // through them.
    styles_.reset();
}

const classes::TClassInfo& TclStyleController::StaticClass()
{
    static const classes::TClassInfo info("TclStyleController", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclStyleController;
        classes::ClassBuilder<T>(c)
            .Property("FakeStyleController", classes::ClassRefType<TclStyleController>(), &T::FakeStyleController,
                      &T::SetFakeStyleController)
            .Stored(false);
    });
    return info;
}

void TclStyleController::Loaded()
{
    TComponent::Loaded();
    // Tells the attached styles once more, now that the controller's values are completely read.
    Changed();
}

void TclStyleController::AttachStyle(TclContainerStyle* style)
{
    // A style is listed once even if it is attached twice, so one DetachStyle is enough and a
    // change is told to it once.
    if (std::find(listeners_.begin(), listeners_.end(), style) == listeners_.end()) {
        listeners_.push_back(style);
    }
    // The style's look and feel follows the one of the controller's normal style from here on;
    // DetachStyle ends this.
    if (style->LookAndFeel()) {
        style->LookAndFeel()->ChangeMaster(Style()->LookAndFeel());
    }
}

void TclStyleController::DetachStyle(TclContainerStyle* style)
{
    std::erase(listeners_, style);
    // A style being destroyed is about to delete its look and feel, so changing the master would
    // only raise pointless changes.
    if (style->LookAndFeel() && !style->destroying_) {
        style->LookAndFeel()->ChangeMaster(nullptr);
    }
}

void TclStyleController::Changed(classes::TObject*)
{
    // The event comes before the attached styles are told, and it runs even during destruction,
    // when they are left out. Each told style raises its own change; if it belongs to another
    // controller, that one passes it on to its own listeners.
    if (OnStyleChanged) {
        OnStyleChanged(this);
    }
    if (destroying_) {
        return;
    }
    rtl::TellListeners(listeners_, false, [](TclContainerStyle* style) { style->StyleControllerChanged(); });
}

}  // namespace editors
