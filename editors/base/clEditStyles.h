#pragma once
// Edit styles: container styles with the six values only editors have (the button style and
// transparency, the popup border style, gradient buttons, gradient and its direction), the editors'
// style controller, and the default controller that serves every standalone editor whose style names
// none.

#include "editors/container/clContainerStyles.h"

#include <cstdint>

namespace editors {

class TclCustomEdit;

enum TclEditButtonStyle : std::uint8_t { btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11 };
enum TclEditButtonTransparency : std::uint8_t { ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected };
enum TclEditGradientDirection : std::uint8_t { dirNone, dirLeft, dirRight, dirUp, dirDown };
enum TclEditPopupBorderStyle : std::uint8_t { epbsDefault, epbsSingle, epbsFrame3D, epbsFlat };
// The container's border styles under the editors' names.
using TclEditBorderStyle = TclContainerBorderStyle;
inline constexpr TclEditBorderStyle ebsNone = cbsNone, ebsSingle = cbsSingle, ebsThick = cbsThick, ebsFlat = cbsFlat,
                                    ebs3D = cbs3D, ebsUltraFlat = cbsUltraFlat, ebsOffice11 = cbsOffice11;

// The edit style values after the container's ten.
enum TclEditStyleValue : std::uint8_t {
    svButtonStyle = 10,
    svButtonTransparency,
    svPopupBorderStyle,
    svGradientButtons,
    svGradient,
    svGradientDirection,
};
inline constexpr TclContainerStyleValues kEditStyleValues = 0xFC00;

const classes::TTypeInfo& EditBorderStyleType();
const classes::TTypeInfo& EditButtonStyleType();
const classes::TTypeInfo& EditButtonTransparencyType();
const classes::TTypeInfo& EditGradientDirectionType();
const classes::TTypeInfo& EditPopupBorderStyleType();

class TclCustomEditStyle : public TclContainerStyle {
public:
    TclCustomEditStyle(classes::TPersistent* owner, bool directAccessMode, TclContainerStyle* parentStyle,
                       TclContainerStyleState state);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;
    int StyleValueCount() const override { return 16; }
    bool StyleValueName(int index, std::string& name) const override;
    bool IsStyleValueAssigned(int value) const override;
    TclContainerStyleValues UnpublishedStateValues() const override;
    // None in direct-access mode or for an in-place editor; else the editors' default controller.
    TclStyleController* FallbackStyleController() const override;

    virtual TclEditButtonStyle InitialButtonStyle() const;
    virtual TclEditButtonTransparency InitialButtonTransparency() const;
    virtual bool InitialGradient() const;
    virtual bool InitialGradientButtons() const;
    virtual TclEditGradientDirection InitialGradientDirection() const;
    virtual TclEditPopupBorderStyle InitialPopupBorderStyle() const;

    TclEditButtonStyle ButtonStyle() const { return TclEditButtonStyle(Resolved(svButtonStyle)); }
    // In any style, state styles included.
    void SetButtonStyle(TclEditButtonStyle value);
    TclEditButtonTransparency ButtonTransparency() const
    {
        return TclEditButtonTransparency(Resolved(svButtonTransparency));
    }
    void SetButtonTransparency(TclEditButtonTransparency value) { WriteBase(svButtonTransparency, value); }
    bool Gradient() const { return Resolved(svGradient) != 0; }
    void SetGradient(bool value) { WriteBase(svGradient, value); }
    bool GradientButtons() const { return Resolved(svGradientButtons) != 0; }
    void SetGradientButtons(bool value) { WriteBase(svGradientButtons, value); }
    TclEditGradientDirection GradientDirection() const
    {
        return TclEditGradientDirection(Resolved(svGradientDirection));
    }
    void SetGradientDirection(TclEditGradientDirection value) { WriteBase(svGradientDirection, value); }
    TclEditPopupBorderStyle PopupBorderStyle() const { return TclEditPopupBorderStyle(Resolved(svPopupBorderStyle)); }
    void SetPopupBorderStyle(TclEditPopupBorderStyle value) { WriteBase(svPopupBorderStyle, value); }
    // Not a style value: state styles answer their parent's.
    bool PopupCloseButton() const;
    void SetPopupCloseButton(bool value);

    // The owner when it is an editor.
    TclCustomEdit* Edit() const;
    TclCustomEditStyle* EditBaseStyle() { return static_cast<TclCustomEditStyle*>(BaseStyle()); }

protected:
    bool IsEditValueStored(TclEditStyleValue value, const char* name) const;

private:
    std::uint8_t Own(TclEditStyleValue value) const { return values_[value - svButtonStyle]; }
    std::uint8_t Initial(TclEditStyleValue value) const;
    // Own value when assigned, then the controller chain's style of this state, then the default.
    std::uint8_t Resolved(TclEditStyleValue value) const;
    const TclCustomEditStyle* AssignedEditSource(TclEditStyleValue value) const;
    void Write(TclEditStyleValue value, std::uint8_t byte);
    // A state style writes into its base style.
    void WriteBase(TclEditStyleValue value, std::uint8_t byte);

    std::uint8_t values_[6] = {};
    // Which of the six a style in direct-access mode holds (its assigned values are fixed there).
    std::uint8_t directAssigned_ = 0;
    bool popupCloseButton_ = true;
};

class TclEditStyle : public TclCustomEditStyle {
public:
    using TclCustomEditStyle::TclCustomEditStyle;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclContainerStyle* Create(classes::TPersistent* owner, bool directAccessMode, TclContainerStyle* parentStyle,
                                     TclContainerStyleState state)
    {
        return Made(new TclEditStyle(owner, directAccessMode, parentStyle, state));
    }

private:
    bool IsButtonStyleStored() const { return IsEditValueStored(svButtonStyle, "ButtonStyle"); }
    bool IsButtonTransparencyStored() const { return IsEditValueStored(svButtonTransparency, "ButtonTransparency"); }
    bool IsGradientStored() const { return IsEditValueStored(svGradient, "Gradient"); }
    bool IsGradientDirectionStored() const { return IsEditValueStored(svGradientDirection, "GradientDirection"); }
    bool IsPopupBorderStyleStored() const { return IsEditValueStored(svPopupBorderStyle, "PopupBorderStyle"); }
};

// Shares edit styles with the editors whose style names it.
class TclEditStyleController : public TclStyleController {
public:
    explicit TclEditStyleController(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclEditStyle* Style() const { return static_cast<TclEditStyle*>(Styles()->Normal()); }
    void SetStyle(TclEditStyle* value) { Styles()->AssignStyle(cssNormal, value); }
    TclEditStyle* StyleDisabled() const { return static_cast<TclEditStyle*>(Styles()->Disabled()); }
    void SetStyleDisabled(TclEditStyle* value) { Styles()->AssignStyle(cssDisabled, value); }
    TclEditStyle* StyleFocused() const { return static_cast<TclEditStyle*>(Styles()->Focused()); }
    void SetStyleFocused(TclEditStyle* value) { Styles()->AssignStyle(cssFocused, value); }
    TclEditStyle* StyleHot() const { return static_cast<TclEditStyle*>(Styles()->Hot()); }
    void SetStyleHot(TclEditStyle* value) { Styles()->AssignStyle(cssHot, value); }
};

// The controller every standalone editor falls back to; null outside the library's life.
TclEditStyleController* clDefaultEditStyleController();

namespace detail {
void InitializeEditStyles();
void FinalizeEditStyles();
}  // namespace detail

}  // namespace editors
