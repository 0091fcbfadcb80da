#pragma once
// The extra buttons a floating bar shows in its caption. The bar control lays them out and paints them;
// each button keeps its data, the rectangle it was given and its look, and the collection answers which
// button lies under a point.

#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/services/uxBarHintSource.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Interfaces.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/wintypes/GdiTypes.h"

#include <memory>
#include <string>

namespace controls {
class TclFreeNotificator;
}

namespace bars {

class TuxBar;
class TuxBarCaptionButtons;
class TCustomuxBarControl;
class TuxBarScreenTip;

enum TuxBarCaptionButtonState { cbsNormal, cbsDisabled, cbsHot, cbsPressed };

class TuxBarCaptionButton : public classes::TCollectionItem, public IuxBarHintSource {
public:
    explicit TuxBarCaptionButton(classes::TCollection* collection);
    ~TuxBarCaptionButton() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The screen tip stays: it belongs to whoever set it on the source.
    void Assign(const classes::TPersistent* source) override;

    // The look follows the state; a change shows or hides the button's hint at the bar control.
    void SetState(TuxBarCaptionButtonState value);
    void FireOnClick();
    TuxBarCaptionButtons* Buttons() const;

    bool Enabled() const { return state_ != cbsDisabled; }
    void SetEnabled(bool value);
    gui::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(gui::TBitmap* value) { glyph_->Assign(value); }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    const std::string& KeyTip() const { return keyTip_; }
    void SetKeyTip(const std::string& value) { keyTip_ = value; }
    TuxBarScreenTip* ScreenTip() const { return screenTip_; }
    void SetScreenTip(TuxBarScreenTip* value);
    classes::TNotifyEvent OnClick() const { return onClick_; }
    // Every button's look may depend on whether a button reacts to clicks.
    void SetOnClick(classes::TNotifyEvent value);
    // In the bar control's client coordinates; empty until laid out.
    const win::RECT& Rect() const { return rect_; }
    void SetRect(const win::RECT& value) { rect_ = value; }
    TuxBarCaptionButtonState State() const { return state_; }
    // Whether keyboard navigation is on this button: it then stays hot wherever the mouse is.
    bool IsKeyboardSelected();
    // The helper that describes it to keyboard navigation, made on first request from its helper class.
    IuxBarAccessibilityHelper* IAccessibilityHelper();
    virtual TclAccessibilityHelperClass GetAccessibilityHelperClass();

    // The hint the bar control shows while the button is hot; none otherwise.
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    std::string GetHintText() override { return state_ == cbsHot ? hint_ : std::string(); }
    std::string GetShortCutText() override { return {}; }
    bool IsHintEnabled() override { return Enabled(); }
    TuxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hintText, const std::string& shortCutText) override;
    bool CalcHintPosition(win::POINT cursor, int height, win::POINT& position) override;

private:
    TCustomuxBarControl* BarControl() const;
    void GlyphChanged(classes::TObject*) { Changed(false); }
    void ScreenTipFreed(classes::TComponent*) { screenTip_ = nullptr; }

    std::unique_ptr<gui::TBitmap> glyph_;
    std::unique_ptr<controls::TclFreeNotificator> notificator_;
    std::string hint_;
    std::string keyTip_;
    TuxBarScreenTip* screenTip_ = nullptr;
    classes::TNotifyEvent onClick_;
    win::RECT rect_{};
    TuxBarCaptionButtonState state_ = cbsNormal;
    TuxBarAccessibilityHelperHolder accessibilityHelper_;
};

class TuxBarCaptionButtons : public classes::TCollection {
public:
    using TChangeEvent = rtl::Method<void(TuxBarCaptionButtons* sender, TuxBarCaptionButton* button)>;

    explicit TuxBarCaptionButtons(TuxBar* bar);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBar* GetBar() const { return bar_; }
    TuxBarCaptionButton* GetButtonAt(int index) const { return static_cast<TuxBarCaptionButton*>(Items(index)); }
    TuxBarCaptionButton* Add() { return static_cast<TuxBarCaptionButton*>(TCollection::Add()); }
    // The first enabled button containing the point, -1 when none.
    int IndexAtPoint(win::POINT point) const;
    // The looks of the enabled buttons for the mouse at the point; disabled ones keep theirs, and the one
    // keyboard navigation is on counts as under the mouse.
    void UpdateStatesAt(win::POINT point, bool pressed);
    // The union of the laid-out buttons; empty when none is.
    win::RECT GetButtonsRect() const;
    // The helper that describes it to keyboard navigation, made on first request from its helper class.
    IuxBarAccessibilityHelper* IAccessibilityHelper();
    virtual TclAccessibilityHelperClass GetAccessibilityHelperClass();

    TChangeEvent OnChange;

protected:
    void Update(classes::TCollectionItem* item) override;

private:
    TuxBar* bar_;
    TuxBarAccessibilityHelperHolder accessibilityHelper_;
};

}  // namespace bars
