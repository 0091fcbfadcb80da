/*
 * Keeps the six style values that only editors have and decides what each one reads as: the byte
 * of the style that holds an assignment, else an initial value, which a state style takes from its
 * parent. Apart from the button style, writes climb to the base style, so the states share them.
 * The type and class descriptions here give the same values their property names. Between
 * InitializeEditStyles and FinalizeEditStyles one shared unit owns the default controller, which
 * FallbackStyleController and the registered hook hand out; outside that span both yield null.
 */
#include "editors/base/clEditStyles.h"

#include "editors/base/clEdit.h"
#include "editors/base/clGuards.h"
#include "editors/container/clContainer.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"

#include <array>
#include <memory>
#include <string>

namespace editors {

namespace {

// State that lives from InitializeEditStyles to FinalizeEditStyles. The names stand in the order
// of TclEditStyleValue from svButtonStyle on, because StyleValueName indexes them by the distance
// from it.
struct EditStylesUnit {
    std::unique_ptr<TclEditStyleController> defaultController;
    // The names of the six edit style values, released at the end.
    std::array<std::string, 6> names{"ButtonStyle",     "ButtonTransparency", "PopupBorderStyle",
                                     "GradientButtons", "Gradient",           "GradientDirection"};
};

// Null before initialisation and after finalisation, so readers test it before use.
EditStylesUnit* editStylesUnit = nullptr;

// Yields null while the controller is being destroyed too, since FinalizeEditStyles has moved it
// out of the unit by then.
TclStyleController* DefaultController() { return editStylesUnit ? editStylesUnit->defaultController.get() : nullptr; }

}  // namespace

const classes::TTypeInfo& EditBorderStyleType()
{
    // Data stored before the edit style had names of its own holds the container's; they read as the same.
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo made = classes::EnumType(
            "TclEditBorderStyle", {"ebsNone", "ebsSingle", "ebsThick", "ebsFlat", "ebs3D", "ebsUltraFlat", "ebsOffice11"});
        // Takes a container name and passes back its ordinal, which fits because
        // TclEditBorderStyle is an alias of the container's enumeration. An unknown name gives a
        // negative number that is still written to value, so the caller has to go by the returned
        // flag.
        made.identToInt = [](std::string_view ident, std::int64_t& value) {
            const int container = classes::GetEnumValue(ContainerBorderStyleType(), ident);
            value = container;
            return container >= 0;
        };
        return made;
    }();
    return type;
}

// Built once, on the first call. The names must keep the order of the enumeration, as only their
// position ties them to a value: btsDefault is 0, bts3D 1, btsFlat 2. The three types below follow
// the same rule.
const classes::TTypeInfo& EditButtonStyleType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TclEditButtonStyle", {"btsDefault", "bts3D", "btsFlat", "btsSimple", "btsHotFlat", "btsUltraFlat", "btsOffice11"});
    return type;
}

const classes::TTypeInfo& EditButtonTransparencyType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TclEditButtonTransparency", {"ebtNone", "ebtInactive", "ebtAlways", "ebtHideInactive", "ebtHideUnselected"});
    return type;
}

const classes::TTypeInfo& EditGradientDirectionType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TclEditGradientDirection", {"dirNone", "dirLeft", "dirRight", "dirUp", "dirDown"});
    return type;
}

const classes::TTypeInfo& EditPopupBorderStyleType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TclEditPopupBorderStyle", {"epbsDefault", "epbsSingle", "epbsFrame3D", "epbsFlat"});
    return type;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditStyle

TclCustomEditStyle::TclCustomEditStyle(classes::TPersistent* owner, bool directAccessMode, TclContainerStyle* parentStyle,
                                       TclContainerStyleState state)
    : TclContainerStyle(owner, directAccessMode, parentStyle, state)
{
}

const classes::TClassInfo& TclCustomEditStyle::StaticClass()
{
    // Publishes no properties of its own; TclEditStyle does that, so another class derived from
    // this one chooses what it shows.
    static const classes::TClassInfo info("TclCustomEditStyle", &TclContainerStyle::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Null when the owner is something else, and also while the editor's base classes are still being
// constructed, because the cast sees only the part built so far.
TclCustomEdit* TclCustomEditStyle::Edit() const { return dynamic_cast<TclCustomEdit*>(GetOwner()); }

TclStyleController* TclCustomEditStyle::FallbackStyleController() const
{
    if (DirectAccessMode()) {
        return nullptr;
    }
    // Asked while the editor is made too, when only its container part answers.
    if (TclContainer* container = Container(); container && container->EditsInPlace()) {
        return nullptr;
    }
    return DefaultController();
}

bool TclCustomEditStyle::StyleValueName(int index, std::string& name) const
{
    // Indexes 10 to 15 belong to the editors: 12 less svButtonStyle is 2, which names
    // PopupBorderStyle. Lower indexes, and any index once the unit is gone, go to the container's
    // style.
    if (index >= svButtonStyle && index <= svGradientDirection && editStylesUnit) {
        name = editStylesUnit->names[std::size_t(index - svButtonStyle)];
        return true;
    }
    return TclContainerStyle::StyleValueName(index, name);
}

TclContainerStyleValues TclCustomEditStyle::UnpublishedStateValues() const
{
    // Adds bits 11 to 15, which is 0xF800. Bit 10, the button style, stays out because it is the
    // one edit value a state style stores for itself; the setters of the other five write to the
    // base style.
    return TclContainerStyle::UnpublishedStateValues() | (1u << svButtonTransparency) | (1u << svPopupBorderStyle) |
           (1u << svGradientButtons) | (1u << svGradient) | (1u << svGradientDirection);
}

// Goes through the virtual Initial methods, so a derived style changes a default by overriding one
// of them. The default branch serves svGradientDirection, and a new value would need a case of its
// own.
std::uint8_t TclCustomEditStyle::Initial(TclEditStyleValue value) const
{
    switch (value) {
    case svButtonStyle: return InitialButtonStyle();
    case svButtonTransparency: return InitialButtonTransparency();
    case svPopupBorderStyle: return InitialPopupBorderStyle();
    case svGradientButtons: return InitialGradientButtons();
    case svGradient: return InitialGradient();
    default: return InitialGradientDirection();
    }
}

TclEditButtonStyle TclCustomEditStyle::InitialButtonStyle() const
{
    // A state style starts from what its parent resolves to, not from the parent's raw byte, so a
    // value the parent gets from elsewhere shows through as well. The cast is unchecked: the
    // parent of an edit style has to be an edit style. The other Initial methods work the same
    // way.
    return IsBase() ? btsDefault : static_cast<const TclCustomEditStyle*>(ParentStyle())->ButtonStyle();
}

TclEditButtonTransparency TclCustomEditStyle::InitialButtonTransparency() const
{
    return IsBase() ? ebtNone : static_cast<const TclCustomEditStyle*>(ParentStyle())->ButtonTransparency();
}

bool TclCustomEditStyle::InitialGradient() const
{
    return !IsBase() && static_cast<const TclCustomEditStyle*>(ParentStyle())->Gradient();
}

bool TclCustomEditStyle::InitialGradientButtons() const
{
    return !IsBase() && static_cast<const TclCustomEditStyle*>(ParentStyle())->GradientButtons();
}

TclEditGradientDirection TclCustomEditStyle::InitialGradientDirection() const
{
    return IsBase() ? dirDown : static_cast<const TclCustomEditStyle*>(ParentStyle())->GradientDirection();
}

TclEditPopupBorderStyle TclCustomEditStyle::InitialPopupBorderStyle() const
{
    return IsBase() ? epbsDefault : static_cast<const TclCustomEditStyle*>(ParentStyle())->PopupBorderStyle();
}

const TclCustomEditStyle* TclCustomEditStyle::AssignedEditSource(TclEditStyleValue value) const
{
    // In direct-access mode only this object's own mask counts. The subtraction brings the value
    // down to a bit within one byte: svGradient is 14, so it tests bit 4, mask 0x10.
    if (DirectAccessMode()) {
        return (directAssigned_ & (1u << (value - svButtonStyle))) ? this : nullptr;
    }
    // A source that is not an edit style has no such byte; the cast turns it into null and
    // Resolved falls back to the initial value.
    return dynamic_cast<const TclCustomEditStyle*>(AssignedSource(value));
}

std::uint8_t TclCustomEditStyle::Resolved(TclEditStyleValue value) const
{
    if (const TclCustomEditStyle* source = AssignedEditSource(value)) {
        return source->Own(value);
    }
    return Initial(value);
}

bool TclCustomEditStyle::IsStyleValueAssigned(int value) const
{
    // The source found may be another style, so true does not mean that this object holds the
    // value; its own bit in AssignedValues tells that.
    if (value >= svButtonStyle && value <= svGradientDirection) {
        return AssignedEditSource(TclEditStyleValue(value)) != nullptr;
    }
    return TclContainerStyle::IsStyleValueAssigned(value);
}

void TclCustomEditStyle::Write(TclEditStyleValue value, std::uint8_t byte)
{
    // An equal byte ends the call only if the value is already assigned. Writing 0 to an
    // unassigned value must still set its bit, or the style would go on following its parent or
    // controller.
    if ((AssignedValues() & (1u << value)) && Own(value) == byte) {
        return;
    }
    // The byte and its direct-access bit are stored before anyone is notified, so that whoever
    // reacts reads the new value.
    values_[value - svButtonStyle] = byte;
    directAssigned_ |= std::uint8_t(1u << (value - svButtonStyle));
    if (AssignedValues() & (1u << value)) {
        // Already assigned: the assigned values stay as they are and would not tell the editor.
        Changed();
    } else {
        SetAssignedValues(AssignedValues() | (1u << value));
    }
}

void TclCustomEditStyle::WriteBase(TclEditStyleValue value, std::uint8_t byte)
{
    // Climbs one parent at a time up to the base. Setting Gradient on a hot style therefore
    // changes it for the normal state and for the other states that inherit it.
    if (!IsBase()) {
        static_cast<TclCustomEditStyle*>(ParentStyle())->WriteBase(value, byte);
        return;
    }
    Write(value, byte);
}

void TclCustomEditStyle::SetButtonStyle(TclEditButtonStyle value) { Write(svButtonStyle, value); }

bool TclCustomEditStyle::PopupCloseButton() const
{
    return IsBase() ? popupCloseButton_ : static_cast<const TclCustomEditStyle*>(ParentStyle())->PopupCloseButton();
}

void TclCustomEditStyle::SetPopupCloseButton(bool value)
{
    // There is no assigned bit for this flag, so comparing it with the base style's field is
    // enough to tell whether anything changes.
    if (!IsBase()) {
        static_cast<TclCustomEditStyle*>(ParentStyle())->SetPopupCloseButton(value);
    } else if (value != popupCloseButton_) {
        popupCloseButton_ = value;
        Changed();
    }
}

void TclCustomEditStyle::Assign(const classes::TPersistent* source)
{
    // A source of another kind has none of the edit values; the container's part is then all there
    // is to copy, and the values here stay.
    const auto* other = dynamic_cast<const TclCustomEditStyle*>(source);
    if (!other) {
        TclContainerStyle::Assign(source);
        return;
    }
    TclUpdateLock update(this);
    // Copied ahead of the container's part, so that code run from the inherited Assign already
    // meets the new bytes.
    std::copy(std::begin(other->values_), std::end(other->values_), std::begin(values_));
    popupCloseButton_ = other->popupCloseButton_;
    directAssigned_ = other->directAssigned_;
    TclContainerStyle::Assign(source);
    // Called even if the assigned bits came out the same, since the bytes behind them may differ.
    Changed();
}

bool TclCustomEditStyle::IsEditValueStored(TclEditStyleValue value, const char* name) const
{
    // An unassigned value is not written, whatever it resolves to. A style without a container
    // stores each assigned value; one inside a container also needs its consent, asked by property
    // name.
    if (!(AssignedValues() & (1u << value))) {
        return false;
    }
    TclContainer* container = Container();
    return !container || container->IsStateStylePropertyShown(*this, name);
}

// ------------------------------------------------------------------------------------------------------------
// TclEditStyle

const classes::TClassInfo& TclEditStyle::StaticClass()
{
    static const classes::TClassInfo info("TclEditStyle", &TclCustomEditStyle::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclEditStyle;
        // Each Stored condition belongs to the Property just before it. GradientButtons and
        // PopupCloseButton are not published here.
        classes::ClassBuilder<T>(c)
            .Property("BorderStyle", EditBorderStyleType(), &T::BorderStyle, &T::SetBorderStyle)
            .Stored(&T::IsBorderStyleStored)
            .Property("ButtonStyle", EditButtonStyleType(), &T::ButtonStyle, &T::SetButtonStyle)
            .Stored(&T::IsButtonStyleStored)
            .Property("ButtonTransparency", EditButtonTransparencyType(), &T::ButtonTransparency,
                      &T::SetButtonTransparency)
            .Stored(&T::IsButtonTransparencyStored)
            .Property("Gradient", &T::Gradient, &T::SetGradient)
            .Stored(&T::IsGradientStored)
            .Property("GradientDirection", EditGradientDirectionType(), &T::GradientDirection, &T::SetGradientDirection)
            .Stored(&T::IsGradientDirectionStored)
            .Property("PopupBorderStyle", EditPopupBorderStyleType(), &T::PopupBorderStyle, &T::SetPopupBorderStyle)
            .Stored(&T::IsPopupBorderStyleStored);
    });
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// TclEditStyleController

TclEditStyleController::TclEditStyleController(classes::TComponent* owner)
    : TclStyleController(owner, &TclEditStyle::Create)
{
}

const classes::TClassInfo& TclEditStyleController::StaticClass()
{
    static const classes::TClassInfo info("TclEditStyleController", &TclStyleController::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclEditStyleController;
        classes::ClassBuilder<T>(c)
            .Property("Style", &T::Style, &T::SetStyle)
            .Property("StyleDisabled", &T::StyleDisabled, &T::SetStyleDisabled)
            .Property("StyleFocused", &T::StyleFocused, &T::SetStyleFocused)
            .Property("StyleHot", &T::StyleHot, &T::SetStyleHot)
            .Property("OnStyleChanged", classes::NotifyEventType(), &T::OnStyleChanged);
        // Lets code that holds only the class description create a controller.
        c.createComponent = [](classes::TComponent* owner) { return new T(owner); };
    });
    return info;
}

TclEditStyleController* clDefaultEditStyleController()
{
    return editStylesUnit ? editStylesUnit->defaultController.get() : nullptr;
}

namespace detail {

void InitializeEditStyles()
{
    delete editStylesUnit;
    editStylesUnit = new EditStylesUnit;
    // Made without an owner, so the unit's pointer alone decides when it dies.
    editStylesUnit->defaultController = std::make_unique<TclEditStyleController>(nullptr);
    // Registered last, so that the hook is reachable only once there is a controller to return.
    clSetFallbackStyleControllerHook(&DefaultController);
}

void FinalizeEditStyles()
{
    // A second call, or one without an earlier InitializeEditStyles, does nothing.
    if (!editStylesUnit) {
        return;
    }
    clSetFallbackStyleControllerHook(nullptr);
    // The reference goes first: styles leaving the controller as it dies must not find it again.
    std::unique_ptr<TclEditStyleController> controller = std::move(editStylesUnit->defaultController);
    // Destroyed while the unit still stands, so StyleValueName can go on answering from the unit's
    // names until the controller is gone.
    controller.reset();
    delete editStylesUnit;
    editStylesUnit = nullptr;
}

}  // namespace detail

}  // namespace editors
