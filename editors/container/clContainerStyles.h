#pragma once
// Container styles: the look of a container in each of its four states (normal, focused, disabled, hot).
// A style holds ten values and records which were set; a value not set is taken from the style
// controller's style of the same state, then from the built-in fallback. State styles take the values
// only a base style holds (edges, font, hot tracking, shadow, transparent border) from the normal style.
// In direct-access mode a style is a plain holder of values its owner sets.

#include "controls/clClasses.h"
#include "controls/lookandfeel/clLookAndFeels.h"

#include "platform/classes/Component.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Method.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editors {

class TclContainer;
class TclStyleController;

enum TclContainerBorderStyle : std::uint8_t { cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11 };

enum TclBorder : std::uint8_t { bLeft, bTop, bRight, bBottom };
using TclBorders = std::uint8_t;  // bit 1 << TclBorder
inline constexpr TclBorders kAllBorders = 0x0F;
inline constexpr bool clHasEdge(TclBorders edges, TclBorder edge) { return (edges & (1u << edge)) != 0; }

// The states a container style stands for.
enum TclContainerStyleState : std::uint8_t { cssNormal, cssFocused, cssDisabled, cssHot };

enum TclContainerStyleValue : std::uint8_t {
    csvBorderColor,
    csvBorderStyle,
    csvColor,
    csvEdges,
    csvFont,
    csvHotTrack,
    csvShadow,
    csvTextColor,
    csvTextStyle,
    csvTransparentBorder,
};
using TclContainerStyleValues = std::uint32_t;  // bit n stands for value n
inline constexpr TclContainerStyleValues ValueBit(TclContainerStyleValue value) { return 1u << value; }

const classes::TTypeInfo& ContainerBorderStyleType();
const classes::TTypeInfo& BordersType();
const classes::TTypeInfo& ContainerStyleValuesType();

// The controller that stands in for none: answers null until the editor base sets it.
using TclFallbackStyleControllerHook = TclStyleController* (*)();
void clSetFallbackStyleControllerHook(TclFallbackStyleControllerHook hook);

// The widths of the drawn border styles: 0, 1, 2, 2, 2, 1, 1.
int clContainerBorderWidth(TclContainerBorderStyle style);

class TclContainerStyle : public controls::TclInterfacedPersistent {
public:
    TclContainerStyle(classes::TPersistent* owner, bool directAccessMode, TclContainerStyle* parentStyle,
                      TclContainerStyleState state);
    ~TclContainerStyle() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclContainerStyle* Create(classes::TPersistent* owner, bool directAccessMode, TclContainerStyle* parentStyle,
                                     TclContainerStyleState state)
    {
        return Made(new TclContainerStyle(owner, directAccessMode, parentStyle, state));
    }

    void Assign(const classes::TPersistent* source) override;
    void DefineProperties(classes::TFiler& filer) override;

    virtual void Changed();
    virtual void StyleControllerChanged();
    virtual void StyleControllerRemoved(TclStyleController* controller);
    virtual gui::TColor FallbackBorderColor() const;
    virtual TclContainerBorderStyle FallbackBorderStyle() const;
    virtual gui::TColor FallbackColor() const;
    virtual TclBorders FallbackEdges() const { return kAllBorders; }
    virtual bool FallbackHotTrack() const { return true; }
    virtual bool FallbackShadow() const { return false; }
    virtual gui::TColor FallbackTextColor() const;
    virtual gui::TFontStyles FallbackTextStyle() const;
    virtual bool FallbackTransparentBorder() const { return true; }
    virtual void HandleFontChange(classes::TObject* sender);
    virtual gui::TColor ReadStyleColor() const;
    virtual TclStyleController* FallbackStyleController() const;
    // The colour the container paints with: the assigned chain before the parent's colour.
    virtual gui::TColor PaintColor() const;
    virtual gui::TColor ReadTextColor() const;
    virtual gui::TFontStyles ReadTextStyle() const;
    virtual TclContainerStyleValues UnpublishedStateValues() const;
    virtual int StyleValueCount() const { return 10; }
    virtual bool StyleValueName(int index, std::string& name) const;
    virtual bool BorderAllowed() const { return true; }
    virtual bool IsStyleValueAssigned(int value) const { return (AssignedValues() & (1u << value)) != 0; }
    virtual void ResetStyle();

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    // --- the values, resolved ---
    TclContainerStyleValues AssignedValues() const;
    void SetAssignedValues(TclContainerStyleValues value);
    gui::TColor BorderColor() const;
    void SetBorderColor(gui::TColor value);
    TclContainerBorderStyle BorderStyle() const;
    void SetBorderStyle(TclContainerBorderStyle value);
    gui::TColor Color() const { return ReadStyleColor(); }
    void SetColor(gui::TColor value);
    TclBorders Edges() const;
    void SetEdges(TclBorders value);
    gui::TFont* Font() const;
    void SetFont(gui::TFont* value);
    bool HotTrack() const;
    void SetHotTrack(bool value);
    controls::TclLookAndFeel* LookAndFeel() const;
    void SetLookAndFeel(controls::TclLookAndFeel* value);
    bool Shadow() const;
    void SetShadow(bool value);
    // Null while the fallback controller serves.
    TclStyleController* StyleController() const;
    void SetStyleController(TclStyleController* value);
    gui::TColor TextColor() const { return ReadTextColor(); }
    void SetTextColor(gui::TColor value);
    gui::TFontStyles TextStyle() const { return ReadTextStyle(); }
    void SetTextStyle(gui::TFontStyles value);
    bool TransparentBorder() const;
    void SetTransparentBorder(bool value);

    // The font with the resolved text colour and style.
    gui::TFont* DisplayFont() const;
    // The value whose name equals name, ignoring case.
    bool FindStyleValue(const std::string& name, int& value) const;
    bool IsStateStylePropertyShown(const std::string& propertyName) const;
    // Takes the controller chain's font for this state while the font is not assigned here.
    void SyncFont();
    // The container's font becomes the base style's; the font stays assigned or not as it was.
    void TakeContainerFont(gui::TFont* font);
    // Multiplies the assigned font's size by m / d once; without one the controller's style is asked.
    void ScaleFontThroughController(int m, int d);

    TclContainerStyle* ParentStyle() const { return parentStyle_; }
    TclContainerStyle* BaseStyle() { return parentStyle_ ? parentStyle_ : this; }
    const TclContainerStyle* BaseStyle() const { return parentStyle_ ? parentStyle_ : this; }
    TclContainerStyleState State() const { return state_; }
    bool DirectAccessMode() const { return directAccess_; }
    // The owner when it is a container.
    TclContainer* Container() const;
    bool IsBase() const { return parentStyle_ == nullptr; }

    rtl::Method<void(classes::TObject* sender)> OnChanged;

protected:
    // A finished base style joins the fallback controller its class names: the constructor cannot ask a
    // descendant. Every factory hands its new style through here.
    template <class T>
    static T* Made(T* style)
    {
        style->AttachFallback();
        return style;
    }
    void AttachFallback();
    // The style whose own value answers for value v: this one, or the controller chain's style of this
    // state; null when none assigns it.
    const TclContainerStyle* AssignedSource(int v) const;
    // The edit style publishes the border style under its own type.
    bool IsBorderStyleStored() const { return IsValueStored(csvBorderStyle, "BorderStyle"); }

private:
    friend class TclStyleController;
    void Store(TclContainerStyleValue v);
    void CheckChanged();
    bool CanUseStyleController(TclStyleController* controller) const;
    void AttachToController(TclStyleController* controller);
    // The style's own font takes another's without becoming a font the style assigns.
    void TakeFontUnassigned(const gui::TFont* font);
    void LookAndFeelChanged(controls::TclLookAndFeel*, controls::TclLookAndFeelValues) { Changed(); }
    bool DefaultParentColor() const;
    bool IsValueStored(TclContainerStyleValue v, const char* name) const;
    bool IsBorderColorStored() const { return IsValueStored(csvBorderColor, "BorderColor"); }
    bool IsColorStored() const { return IsValueStored(csvColor, "Color"); }
    bool IsEdgesStored() const { return IsValueStored(csvEdges, "Edges"); }
    bool IsFontStored() const { return IsValueStored(csvFont, "Font"); }
    bool IsHotTrackStored() const { return IsValueStored(csvHotTrack, "HotTrack"); }
    bool IsShadowStored() const { return IsValueStored(csvShadow, "Shadow"); }
    bool IsTextColorStored() const { return IsValueStored(csvTextColor, "TextColor"); }
    bool IsTextStyleStored() const { return IsValueStored(csvTextStyle, "TextStyle"); }
    bool IsTransparentBorderStored() const { return IsValueStored(csvTransparentBorder, "TransparentBorder"); }
    bool IsLookAndFeelStored() const { return IsBase() && !directAccess_; }
    bool IsStyleControllerStored() const;

    TclContainerStyle* parentStyle_;
    TclContainerStyleState state_;
    bool directAccess_;
    int updateCount_ = 0;
    bool modified_ = false;
    bool destroying_ = false;
    int fontAssignedLock_ = 0;
    TclContainerStyleValues assigned_ = 0;
    gui::TColor borderColor_ = gui::clDefault;
    TclContainerBorderStyle borderStyle_ = cbs3D;
    TclBorders edges_ = kAllBorders;
    bool hotTrack_ = true;
    bool shadow_ = false;
    bool transparentBorder_ = true;
    gui::TColor color_ = gui::clWindow;
    gui::TColor textColor_ = gui::clWindowText;
    gui::TFontStyles textStyle_ = 0;
    std::unique_ptr<gui::TFont> ownFont_;
    gui::TFont* fontReference_ = nullptr;
    std::unique_ptr<gui::TFont> visibleFont_;
    std::unique_ptr<controls::TclLookAndFeel> lookAndFeel_;
    TclStyleController* styleController_ = nullptr;
};

using TclContainerStyleClass = decltype(&TclContainerStyle::Create);

// The four styles of a container, by state: the normal one is the base of the other three.
class TclContainerStyles : public classes::TObject {
public:
    TclContainerStyles(classes::TPersistent* owner, TclContainerStyleClass styleClass);
    ~TclContainerStyles() override;
    static std::unique_ptr<TclContainerStyles> Create(classes::TPersistent* owner, TclContainerStyleClass styleClass)
    {
        return std::make_unique<TclContainerStyles>(owner, styleClass);
    }

    TclContainerStyle* Style(TclContainerStyleState state) const { return styles_[state].get(); }
    TclContainerStyle* Normal() const { return Style(cssNormal); }
    TclContainerStyle* Focused() const { return Style(cssFocused); }
    TclContainerStyle* Disabled() const { return Style(cssDisabled); }
    TclContainerStyle* Hot() const { return Style(cssHot); }
    void AssignStyle(TclContainerStyleState state, const TclContainerStyle* source) { Style(state)->Assign(source); }
    void SetOnChanged(const rtl::Method<void(classes::TObject*)>& handler);

private:
    std::array<std::unique_ptr<TclContainerStyle>, 4> styles_;
};

using TclContainerStylesClass = decltype(&TclContainerStyles::Create);

// Shares four styles with the containers whose normal style names it.
class TclStyleController : public classes::TComponent {
public:
    explicit TclStyleController(classes::TComponent* owner) : TclStyleController(owner, &TclContainerStyle::Create) {}
    ~TclStyleController() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Loaded() override;

    virtual void AttachStyle(TclContainerStyle* style);
    virtual void DetachStyle(TclContainerStyle* style);

    // OnStyleChanged, then every attached style hears of it.
    void Changed(classes::TObject* sender = nullptr);
    TclContainerStyles* Styles() const { return styles_.get(); }
    TclContainerStyle* Style() const { return styles_->Normal(); }
    int ListenerCount() const { return int(listeners_.size()); }
    // The normal style's controller; writing does nothing.
    TclStyleController* FakeStyleController() const { return Style()->StyleController(); }
    void SetFakeStyleController(TclStyleController*) {}
    bool ScalingDone() const { return scalingDone_; }
    void SetScalingDone(bool value) { scalingDone_ = value; }

    classes::TNotifyEvent OnStyleChanged;

protected:
    // A descendant names the class of its styles: the constructor makes them.
    TclStyleController(classes::TComponent* owner, TclContainerStyleClass styleClass);

private:
    std::vector<TclContainerStyle*> listeners_;
    std::unique_ptr<TclContainerStyles> styles_;
    bool destroying_ = false;
    bool scalingDone_ = false;
};

}  // namespace editors
