#pragma once
// Edit buttons and the editor's view info. A button's settings are a TclEditButton in the properties'
// Buttons; what the editor paints is its view info, filled by the view data: geometry, colours, states
// and one button view info per shown button. The view info paints the editor (background, frame,
// buttons), compares itself with a previous copy to invalidate only what changed, and answers hit tests
// and hints.

#include "editors/base/clEditStyles.h"
#include "editors/container/clContainer.h"
#include "editors/container/clFontLook.h"

#include "platform/classes/Collection.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editors {

class TclCustomEdit;
class TclCustomEditProperties;

enum TclEditButtonKind : std::uint8_t { bkEllipsis, bkDown, bkGlyph, bkText };
const classes::TTypeInfo& EditButtonKindType();

// What stands behind an editor's content, by who draws it. Every kind but the standard and the solid fill
// shows something other than the editor's own colour there, so what the editor draws on top must leave it.
enum TclEditBackgroundKind : std::uint8_t {
    ebkOwnerDrawn,      // an in-place editor's host drew it (OnOwnerDrawBackground)
    ebkStandard,        // the classic fill
    ebkNone,            // a transparent in-place editor draws none
    ebkSolid,           // the background colour
    ebkParentPicture,   // a transparent standalone editor shows its parent's picture
    ebkParentThemed,    // the parent's themed background, the editor using its parent's
};

// Button states of a view info.
enum : int { ebsDisabledState = 0, ebsNormalState = 1, ebsPressedState = 2, ebsHotState = 3 };

class TclEditButton : public classes::TCollectionItem {
public:
    explicit TclEditButton(classes::TCollection* collection);
    ~TclEditButton() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    // The caption without its accelerator marks ("&&" one "&", a last "&" shown as "_").
    const std::string& VisibleCaption() const { return visibleCaption_; }
    gui::TAlignment ContentAlignment() const { return contentAlignment_; }
    void SetContentAlignment(gui::TAlignment value) { Store(contentAlignment_, value); }
    bool Default() const { return default_; }
    // True first clears every other button's, quietly.
    void SetDefault(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { Store(enabled_, value); }
    // Made on first read.
    gui::TBitmap* Glyph() const;
    gui::TBitmap* GlyphIfAny() const { return glyph_.get(); }
    void SetGlyph(gui::TBitmap* value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { Store(hint_, value); }
    TclEditButtonKind Kind() const { return kind_; }
    void SetKind(TclEditButtonKind value) { Store(kind_, value); }
    bool LeftAlignment() const { return leftAlignment_; }
    void SetLeftAlignment(bool value) { Store(leftAlignment_, value); }
    bool Stretchable() const { return stretchable_; }
    void SetStretchable(bool value) { Store(stretchable_, value); }
    int Tag() const { return tag_; }
    void SetTag(int value) { Store(tag_, value); }
    gui::TColor TextColor() const { return textColor_; }
    void SetTextColor(gui::TColor value) { Store(textColor_, value); }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Store(visible_, value); }
    int Width() const { return width_; }
    // Ignored once the width is negative.
    void SetWidth(int value);

private:
    template <class T>
    void Store(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            Changed(false);
        }
    }
    void GlyphChanged(classes::TObject*) { Changed(false); }
    bool IsTagStored() const { return tag_ != 0; }

    std::string caption_;
    gui::TAlignment contentAlignment_ = gui::taCenter;
    bool default_ = false;
    bool enabled_ = true;
    mutable std::unique_ptr<gui::TBitmap> glyph_;
    std::string hint_;
    TclEditButtonKind kind_ = bkDown;
    bool leftAlignment_ = false;
    bool stretchable_ = true;
    int tag_ = 0;
    gui::TColor textColor_ = gui::clBtnText;
    bool visible_ = true;
    std::string visibleCaption_;
    int width_ = 0;
};

class TclEditButtons : public classes::TCollection {
public:
    TclEditButtons(classes::TPersistent* owner, const classes::TClassInfo& buttonClass);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclEditButtons* Create(classes::TPersistent* owner) { return new TclEditButtons(owner, TclEditButton::StaticClass()); }

    // The change is told once the button is whole: a half-made one is no button yet.
    TclEditButton* Add();
    TclEditButton* Items(int index) const { return static_cast<TclEditButton*>(TCollection::Items(index)); }
    int VisibleCount() const;
    // The default button's index, -1 when none.
    int DefaultIndex() const;

    classes::TNotifyEvent OnChange;

protected:
    void Update(classes::TCollectionItem* item) override;
};

// One shown button as the view data calculated it. An editor's view info may give its buttons a class of
// their own, carrying what its painting of them needs (TclCustomEditViewInfo::GetButtonViewInfoClass).
class TclEditButtonViewInfo {
public:
    TclEditButtonViewInfo() = default;
    TclEditButtonViewInfo(const TclEditButtonViewInfo&) = delete;
    TclEditButtonViewInfo& operator=(const TclEditButtonViewInfo&) = delete;
    virtual ~TclEditButtonViewInfo() = default;
    static std::unique_ptr<TclEditButtonViewInfo> Create() { return std::make_unique<TclEditButtonViewInfo>(); }

    // Native state, background colour, bounds, style and state.
    virtual void Assign(const TclEditButtonViewInfo& source);
    // Empty while the style, state, background colour and native state are those of old; else the bounds.
    std::unique_ptr<controls::TclRegion> ChangedRegion(const TclEditButtonViewInfo& old) const;
    // Invalidates the bounds moved by offset when those four differ; whether it did.
    bool Repaint(gui::TWinControl* control, const TclEditButtonViewInfo& old, win::POINT offset) const;

    win::RECT bounds{};
    gui::TColor backgroundColor = gui::clBtnFace;
    std::string caption;
    std::string visibleCaption;
    gui::TAlignment contentAlignment = gui::taCenter;
    bool isDefault = false;
    bool gradient = false;
    bool inPlace = false;
    TclEditButtonKind kind = bkDown;
    bool leftSide = false;
    bool leftmost = false;
    bool rightmost = false;
    bool hasButtonsFrame = false;
    int state = ebsNormalState;
    TclEditButtonStyle style = bts3D;
    // The button's own text colour, and the one its frame draws its dots and arrow in (a pressed or hot
    // hot-flat button's caption too).
    gui::TColor textColor = gui::clBtnText;
    gui::TColor frameTextColor = gui::clBtnText;
    bool transparent = false;
    // The editor draws natively; the button stays so only while its theme class is there.
    bool native = false;
    bool nativePart = false;
    int nativePartId = 0;
    int nativeStateId = 0;
    bool partiallyTransparent = false;
    bool stretchable = true;
    int widthAsked = 0;
    gui::TBitmap* glyph = nullptr;
    bool hasBackground = false;
    int buttonIndex = 0;
    win::RECT visibleBounds{};
};

using TclEditButtonViewInfoClass = std::unique_ptr<TclEditButtonViewInfo> (*)();

using TclEditOwnerDrawBackgroundEvent =
    rtl::Method<void(classes::TObject* sender, controls::TclCanvas& canvas, bool& handled)>;
using TclEditOwnerDrawButtonEvent =
    rtl::Method<void(classes::TObject* sender, controls::TclCanvas& canvas, int buttonVisibleIndex, bool& handled)>;
using TclEditOwnerDrawButtonBackgroundEvent = rtl::Method<void(
    classes::TObject* sender, controls::TclCanvas& canvas, const win::RECT& rect, int buttonVisibleIndex, bool& handled)>;
using TclEditOwnerDrawButtonFrameEvent =
    rtl::Method<void(classes::TObject* sender, controls::TclCanvas& canvas, int buttonVisibleIndex, win::RECT& contentRect,
                     win::RECT& backgroundRect, bool& handled)>;
using TclEditQueryButtonStateEvent = rtl::Method<void(classes::TObject* sender, int buttonVisibleIndex, int& state)>;
using TclEditPaintEvent = rtl::Method<void(classes::TObject* sender, controls::TclCanvas& canvas)>;

class TclCustomEditViewInfo : public TclContainerViewInfo {
public:
    TclCustomEditViewInfo() = default;
    ~TclCustomEditViewInfo() override = default;
    static std::unique_ptr<TclContainerViewInfo> Create() { return std::make_unique<TclCustomEditViewInfo>(); }

    void PaintContent(controls::TclCanvas& canvas) override;
    void AssignFrom(const TclContainerViewInfo& other) override;
    std::unique_ptr<controls::TclRegion> CreateUpdateRegion(const TclContainerViewInfo& old) override;
    void MoveBy(int dx, int dy) override;
    void Draw(controls::TclCanvas& canvas) override;

    // The class of the buttons' view infos: a descendant's buttons may carry more.
    virtual TclEditButtonViewInfoClass GetButtonViewInfoClass() const { return &TclEditButtonViewInfo::Create; }
    virtual bool UsesContainerState() const { return true; }
    // One button: its frame, its background and its content.
    virtual void RenderButton(controls::TclCanvas& canvas, int index);
    virtual void RenderButton3DFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button, win::RECT& content);
    virtual void RenderButtonFlatFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button, win::RECT& content);
    virtual void RenderButtonHotFlatFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                          win::RECT& content);
    // The theme draws the frame with the background; the content is what the theme leaves inside, none for
    // the combo part, which draws its own arrow.
    virtual void RenderButtonNativeFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button, win::RECT& content);
    virtual void RenderButtonSimpleFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button, win::RECT& content);
    virtual void RenderButtonUltraFlatFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                            win::RECT& content);
    virtual void RenderButtonNativeBackground(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                              const win::RECT& rect);
    virtual void RenderButtonPlainBackground(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                             const win::RECT& rect);
    virtual void RenderEditBackground(controls::TclCanvas& canvas);
    // The frame of one button: content is the rectangle left for its content, background the one to fill.
    virtual void RenderButtonFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button, win::RECT& content,
                                   win::RECT& background);
    virtual void RenderButtonContent(controls::TclCanvas& canvas, TclEditButtonViewInfo& button, const win::RECT& content);
    // The first hot button, -1 when none.
    virtual int HotButtonIndex() const;
    virtual bool IsPointOnButton(win::POINT point) const;
    // The hint part at a point: a button's index, -1 the bordered area, -2 outside.
    virtual int GetHintPart(win::POINT point) const;
    // The hint of the button at a point, its Hint; whether there is one.
    virtual bool GetHintAt(win::POINT point, std::string& text) const;
    // That hint and the rectangle a hint window of the application's class needs for it, as wide as the
    // screen at most, placed at the point a cursor's height lower.
    virtual bool GetHintInfo(win::POINT point, win::RECT& rect, bool& isMultiLine, std::string& text) const;
    // ownerDrawn: an in-place editor's OnOwnerDrawBackground handled its background.
    TclEditBackgroundKind BackgroundKind(bool ownerDrawn) const;
    static bool HasTransparentBackground(TclEditBackgroundKind kind) { return kind != ebkStandard && kind != ebkSolid; }
    // The frame, the background and the content of one button on the canvas given.
    void RenderButtonLayers(controls::TclCanvas& canvas, int index, TclEditButtonViewInfo& button);
    // Invalidates what changed against old (without one, against shownBefore) on the editor's window; whether
    // anything was. A change of the frame alone (the state's border, its colour, its style at the same
    // widths) paints again the ring outside the border rectangle and the buttons, not the content inside.
    virtual bool RepaintChanged(gui::TWinControl* control, win::POINT offset, const TclCustomEditViewInfo* old);
    // Whether what is painted inside the border reads otherwise while focused. This view info paints there
    // the background and the buttons only; a descendant may paint a focus rectangle or a text shown
    // otherwise while focused, so one that does not answer itself counts as showing the focus.
    virtual bool ContentShowsFocus() const;
    bool Repaint(gui::TWinControl* control, const TclCustomEditViewInfo* old)
    {
        return RepaintChanged(control, {0, 0}, old);
    }
    // The buttons, in order (none while they are being painted or on the editor's own edit window).
    void PaintButtons(controls::TclCanvas& canvas);
    // One button within what of it shows, by its host's drawing or its own; its background becomes the
    // view info's first.
    virtual void PaintButton(controls::TclCanvas& canvas, int index);
    // The button part's rectangle for a hint part (-1 the bordered area up to the first button).
    win::RECT HintPartRect(int part) const;

    TclEditOwnerDrawBackgroundEvent OnOwnerDrawBackground;
    TclEditOwnerDrawButtonEvent OnOwnerDrawButton;
    TclEditOwnerDrawButtonBackgroundEvent OnOwnerDrawButtonBackground;
    TclEditOwnerDrawButtonFrameEvent OnOwnerDrawButtonFrame;
    TclEditQueryButtonStateEvent OnQueryButtonState;
    TclEditPaintEvent OnPaint;

    TclCustomEdit* edit = nullptr;
    std::uint8_t stateBits = 0;
    win::RECT borderExtent{};
    // Owned, of GetButtonViewInfoClass.
    std::vector<std::unique_ptr<TclEditButtonViewInfo>> buttons;
    // Makes or frees button view infos to have count; the ones kept keep their values.
    void SetButtonCount(std::size_t count);
    TclCustomEditProperties* properties = nullptr;
    bool enabled = true;
    bool focused = false;
    gui::TFont* font = nullptr;
    bool hasBackground = false;
    bool hasContentOffsets = false;
    bool hasInnerEdit = false;
    win::RECT innerEditRect{};
    bool buttonReallyPressed = false;
    bool containerInnerControl = false;
    bool paintingCopy = false;
    bool designing = false;
    bool inPlace = false;
    bool selected = false;
    int left = 0;
    int top = 0;
    // The view data's paint option bits (clEditPaint...).
    std::uint8_t paintOptions = 0;
    int pressedButton = -1;
    int selectedButton = -1;
    win::RECT shadowRect{};
    gui::TColor textColor = gui::clWindowText;
    bool transparent = false;
    win::HWND windowHandle = nullptr;
    TclEditPopupBorderStyle popupBorderStyle = epbsDefault;
    // What a refresh that keeps no copy of its own compares with, once: the editor sets it while its focus,
    // hot state or style changes (TclCustomEdit::RefreshChanged).
    const TclCustomEditViewInfo* shownBefore = nullptr;
    // The font's look when AssignFrom made this view info a copy: the font object is the style's, changed in
    // place by the next calculation.
    TclFontLook copiedFontLook;

private:
    // The geometry, the colours, the font or what the content shows differ from old's.
    bool ContentDiffers(const TclCustomEditViewInfo& old) const;
    // The frame's look differs from old's.
    bool FrameDiffers(const TclCustomEditViewInfo& old) const;
};

}  // namespace editors
