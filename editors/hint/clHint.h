#pragma once
// Hint style controllers: a window places one to give the hints of its controls a drawn look of their
// own (a rounded or square window in a fill and border colour, an optional bold caption, an icon, a
// call-out pointing at the mouse). The first controller installs its hint window class as the
// application's and chains itself into the application's show-hint event; each hint then asks which
// controller serves the control under it: the first one owned by a window up its parent chain, else
// the newest Global one, else none, and the hint is drawn the standard way.

#include "controls/windows/clWindows.h"

#include "platform/classes/Component.h"
#include "platform/classes/Interfaces.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Icon.h"
#include "platform/rtl/Method.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TControl;
}

namespace editors {

using controls::TclHintAnimationStyle;

enum TclCallOutPosition : std::uint8_t {
    cxbpNone,
    cxbpAuto,
    cxbpLeftBottom,
    cxbpLeftTop,
    cxbpTopLeft,
    cxbpTopRight,
    cxbpRightBottom,
    cxbpRightTop,
    cxbpBottomRight,
    cxbpBottomLeft,
};

enum TclHintIconSize : std::uint8_t { cxisDefault, cxisLarge, cxisSmall };

enum TclHintIconType : std::uint8_t {
    cxhiNone,
    cxhiApplication,
    cxhiInformation,
    cxhiWarning,
    cxhiError,
    cxhiQuestion,
    cxhiWinLogo,
    cxhiCurrentApplication,
    cxhiCustom,
};

const classes::TTypeInfo& HintAnimationStyleType();
const classes::TTypeInfo& CallOutPositionType();
const classes::TTypeInfo& HintIconSizeType();
const classes::TTypeInfo& HintIconTypeType();

class TclCustomHintStyle;
class TclCustomHintStyleController;

using TclHintStyleChangedEvent = rtl::Method<void(classes::TObject* sender, TclCustomHintStyle* style)>;
using TclShowHintEvent =
    rtl::Method<void(classes::TObject* sender, std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo)>;
using TclShowHintExEvent = rtl::Method<void(classes::TObject* sender, std::string& caption, std::string& hintStr,
                                            bool& canShow, gui::THintInfo& hintInfo)>;

// A control that supplies the look of its own hints. A null font or icon means a new one's values.
class IclHintLookSource : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x0680CE5D, 0x391B, 0x45A1, {0xB5, 0x5D, 0xAF, 0xCA, 0xE9, 0x2F, 0x2D, 0xA6}};
    virtual TclHintAnimationStyle GetHintAnimate() = 0;
    virtual std::uint16_t GetHintAnimationDelay() = 0;
    virtual gui::TColor GetHintBorderColor() = 0;
    virtual TclCallOutPosition GetHintCallOutPosition() = 0;
    virtual gui::TColor GetHintColor() = 0;
    virtual TclHintIconSize GetHintIconSize() = 0;
    virtual TclHintIconType GetHintIconType() = 0;
    virtual void GetHintCaption(std::string& caption) = 0;
    virtual bool GetHintRounded() = 0;
    virtual int GetHintRoundRadius() = 0;
    virtual bool GetHintStandard() = 0;
    virtual gui::TFont* GetHintFont() = 0;
    virtual gui::TFont* GetHintCaptionFont() = 0;
    virtual gui::TIcon* GetHintIcon() = 0;

protected:
    ~IclHintLookSource() = default;
};

// The look of one controller's hints.
class TclCustomHintStyle : public classes::TPersistent {
public:
    // A silent style never reports its changes.
    TclCustomHintStyle(classes::TPersistent* owner, bool silent);
    ~TclCustomHintStyle() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomHintStyle* Create(classes::TPersistent* owner, bool silent)
    {
        return new TclCustomHintStyle(owner, silent);
    }

    void Assign(const classes::TPersistent* source) override;
    classes::TPersistent* GetOwner() const override { return owner_; }

    virtual void Changed();
    virtual void ControllerChanged() { Changed(); }
    virtual void ControllerRemoved();
    virtual void ControllerLinkChanged() { Changed(); }
    // The controller a null link stands for: none here.
    virtual TclCustomHintStyleController* DefaultController() const { return nullptr; }
    virtual void ResetToDefaults();

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    TclCustomHintStyleController* Controller() const { return controller_; }
    // Refused silently when the controller owns this style, directly or further up.
    void SetController(TclCustomHintStyleController* value);

    TclHintAnimationStyle Animate() const { return animate_; }
    void SetAnimate(TclHintAnimationStyle value);
    std::uint16_t AnimationDelay() const { return animationDelay_; }
    void SetAnimationDelay(std::uint16_t value);
    gui::TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(gui::TColor value);
    TclCallOutPosition CallOutPosition() const { return callOutPosition_; }
    void SetCallOutPosition(TclCallOutPosition value);
    gui::TFont* CaptionFont() const { return captionFont_.get(); }
    void SetCaptionFont(gui::TFont* value);
    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor value);
    gui::TFont* Font() const { return font_.get(); }
    void SetFont(gui::TFont* value);
    gui::TIcon* Icon() const { return icon_.get(); }
    void SetIcon(gui::TIcon* value);
    TclHintIconSize IconSize() const { return iconSize_; }
    void SetIconSize(TclHintIconSize value);
    TclHintIconType IconType() const { return iconType_; }
    void SetIconType(TclHintIconType value);
    bool Rounded() const { return rounded_; }
    void SetRounded(bool value);
    int RoundRadius() const { return roundRadius_; }
    void SetRoundRadius(int value);
    bool Standard() const { return standard_; }
    void SetStandard(bool value);

    rtl::Method<void(classes::TObject* sender)> OnChange;

private:
    bool CanLinkController(TclCustomHintStyleController* controller) const;
    void PartChanged(classes::TObject*) { Changed(); }
    template <class V>
    void Store(V& field, V value);

    classes::TPersistent* owner_;
    bool silent_;
    bool destroying_ = false;
    int updateCount_ = 0;
    bool changePending_ = false;
    TclCustomHintStyleController* controller_ = nullptr;

    TclHintAnimationStyle animate_ = controls::cxhaAuto;
    std::uint16_t animationDelay_ = 100;
    gui::TColor borderColor_ = gui::clWindowFrame;
    TclCallOutPosition callOutPosition_ = cxbpNone;
    std::unique_ptr<gui::TFont> captionFont_;
    gui::TColor color_ = gui::clInfoBk;
    std::unique_ptr<gui::TFont> font_;
    std::unique_ptr<gui::TIcon> icon_;
    TclHintIconSize iconSize_ = cxisDefault;
    TclHintIconType iconType_ = cxhiNone;
    bool rounded_ = false;
    int roundRadius_ = 11;
    bool standard_ = false;
};

using TclHintStyleClass = TclCustomHintStyle* (*)(classes::TPersistent* owner, bool silent);

class TclCustomHintWindow;

// What a descendant controller hands its construction, which cannot ask it: the classes of its style and
// of its hint window.
struct TclHintStyleControllerParts {
    TclHintStyleClass hintStyleClass = &TclCustomHintStyle::Create;
    // Null: TclCustomHintWindow.
    const classes::TClassInfo* hintWindowClass = nullptr;
};

class TclCustomHintStyleController : public classes::TComponent {
public:
    explicit TclCustomHintStyleController(classes::TComponent* owner)
        : TclCustomHintStyleController(owner, TclHintStyleControllerParts{})
    {
    }
    ~TclCustomHintStyleController() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;
    void Loaded() override;

    // The classes the parts named.
    TclHintStyleClass GetHintStyleClass() const { return parts_.hintStyleClass; }
    const classes::TClassInfo& GetHintWindowClass() const { return *parts_.hintWindowClass; }
    virtual void InstallHintWindowClass();
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void AttachListener(TclCustomHintStyle* listener);
    virtual void NotifyListener(TclCustomHintStyle* listener);
    virtual void DetachListener(TclCustomHintStyle* listener);
    virtual void RestoreHintWindowClass();
    virtual void HookShowHint();
    virtual void UnhookShowHint();

    // Fires the events for a hint this controller styles, then, unless refused, the application's
    // handler that was set before the controllers hooked the event.
    void DoShowHint(std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo);
    // The caption the events gave the hint being shown.
    const std::string& HintCaption() const;

    bool Global() const { return global_; }
    void SetGlobal(bool value);
    TclCustomHintStyle* HintStyle() const { return hintStyle_.get(); }
    void SetHintStyle(TclCustomHintStyle* value);
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int value);
    int HintPause() const { return hintPause_; }
    void SetHintPause(int value);
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int value);

    TclHintStyleChangedEvent OnHintStyleChanged;
    TclShowHintEvent OnShowHint;
    TclShowHintExEvent OnShowHintEx;

    // The style reports its changes here.
    void Changed(classes::TObject* sender = nullptr);
    // Takes the controller out of the list and the class and event chains for good, when the library
    // ends while it still lives.
    void Unlink() { unlinked_ = true; }
    // The application's hint window class from before this controller installed its own.
    const classes::TClassInfo* SavedHintWindowClass() const { return savedHintWindowClass_; }

protected:
    TclCustomHintStyleController(classes::TComponent* owner, const TclHintStyleControllerParts& parts);
    bool IsGlobalStored() const;

private:
    void ApplyHintPauses();
    bool Designing() const { return HasState(classes::csDesigning); }

    TclHintStyleControllerParts parts_;
    bool destroying_ = false;
    bool unlinked_ = false;
    bool global_ = false;
    int updateCount_ = 0;
    int hintShortPause_ = 50;
    int hintPause_ = 500;
    int hintHidePause_ = 2500;
    std::vector<TclCustomHintStyle*> listeners_;
    const classes::TClassInfo* savedHintWindowClass_ = nullptr;
    std::unique_ptr<TclCustomHintStyle> hintStyle_;
    // Holds the caption for the next hint; never shown.
    std::unique_ptr<TclCustomHintWindow> captionHolder_;
};

// The controller that windows place.
class TclHintStyleController : public TclCustomHintStyleController {
public:
    using TclCustomHintStyleController::TclCustomHintStyleController;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// The drawn hint window: laid out around a caption, an icon and the text, shaped by a round-rectangle
// region joined with the call-out triangle.
class TclCustomHintWindow : public controls::TclBaseHintWindow {
public:
    explicit TclCustomHintWindow(classes::TComponent* owner);
    ~TclCustomHintWindow() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    win::RECT CalcHintRect(int maxWidth, const std::string& hint, void* data) override;
    void ActivateHint(win::RECT rect, const std::string& hint) override;
    void ApplyWindowRegion() override { BuildWindowRegion(); }

    virtual void BuildWindowRegion();
    virtual void CalculateMetrics();
    virtual void LoadHintSettings();
    virtual void LoadHintIcon();
    virtual TclCallOutPosition ResolveCallOutPosition(const win::RECT& windowRect);
    virtual void CalculateLayout(const std::string& caption, const std::string& hintText, int maxWidth);

    void Dispatch(win::TMessage& message) override;

    const std::string& HintCaption() const { return caption_; }
    void SetHintCaption(const std::string& value) { caption_ = value; }
    const std::string& HintText() const { return hintText_; }
    gui::TFont* CaptionFont() const { return captionFont_.get(); }
    gui::TIcon* Icon() const { return icon_.get(); }
    gui::TColor BorderColor() const { return borderColor_; }
    gui::TColor FillColor() const { return fillColor_; }
    bool Rounded() const { return rounded_; }
    int RoundRadius() const { return roundRadius_; }
    TclCallOutPosition CallOutPosition() const { return callOutPosition_; }
    TclCallOutPosition EffectiveCallOutPosition() const { return effectiveCallOut_; }
    const win::RECT& CaptionRect() const { return captionRect_; }
    const win::RECT& TextRect() const { return textRect_; }
    const win::RECT& WindowRect() const { return windowRect_; }
    win::POINT IconOrigin() const { return {iconX_, iconY_}; }
    int MarginX() const { return marginX_; }
    int MarginY() const { return marginY_; }

    static constexpr int kCallOutSize = 15;

protected:
    void Paint() override;

private:
    void LoadFromLookSource(IclHintLookSource& source);
    void LoadFromController(TclCustomHintStyleController& controller);
    void PaintStandard();
    void PaintDrawn();
    int IconDrawSize() const;
    void KeepInWorkArea();

    TclCallOutPosition callOutPosition_ = cxbpNone;
    gui::TColor borderColor_ = gui::clWindowFrame;
    gui::TColor fillColor_ = gui::clInfoBk;
    std::string caption_;
    std::string hintText_;
    std::unique_ptr<gui::TFont> captionFont_;
    std::unique_ptr<gui::TIcon> icon_;
    TclHintIconSize iconSize_ = cxisDefault;
    TclHintIconType iconType_ = cxhiQuestion;
    bool rounded_ = false;
    int roundRadius_ = 11;
    win::HRGN windowRegion_ = nullptr;
    int marginX_ = 0;
    int marginY_ = 0;
    int iconX_ = 0;
    int iconY_ = 0;
    int iconHeight_ = 0;
    int iconWidth_ = 0;
    win::RECT captionRect_{};
    win::RECT textRect_{};
    win::RECT windowRect_{};
    TclCallOutPosition effectiveCallOut_ = cxbpNone;
    int spacing_ = 6;
};

// Remembers the control whose hint is showing, and forgets it when that control goes.
class TclHintedControlController : public classes::TComponent {
public:
    TclHintedControlController() : TComponent(nullptr) {}
    ~TclHintedControlController() override;

    gui::TControl* HintedControl() const { return hintedControl_; }
    void SetHintedControl(gui::TControl* value);

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    gui::TControl* hintedControl_ = nullptr;
};

// Every living controller, in the order they were made.
const std::vector<TclCustomHintStyleController*>& HintStyleControllerList();
// The tracker; null while the library is not started.
TclHintedControlController* HintedControlController();

// The application's show-hint handler while controllers hook it.
void clHintShowHintHandler(std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo);
TclCustomHintStyleController* clGetActiveHintStyleController();
// The nearest control of a window above wnd (wnd itself never), climbing while the windows are children.
gui::TWinControl* clGetParentControlOfWindow(win::HWND wnd);

namespace detail {
void InitializeHint();
// Never throws: a controller still alive is reported and unlinked, and the class and handler it
// installed are put back.
void FinalizeHint();
}  // namespace detail

}  // namespace editors
