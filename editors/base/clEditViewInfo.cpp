/*
 * Keeps an editor's button collection and the calculated picture of the editor, and paints that
 * picture, compares it and answers hint questions from it. A changed button reports through its
 * collection to OnChange. For painting, PaintButtons goes button by button through clipping, an
 * optional bitmap and then three layers: frame, background and content, each of the first two open
 * to a host's handler. For repainting, AssignFrom takes a snapshot before a new calculation, and
 * RepaintChanged or CreateUpdateRegion compares the two and marks what differs. Frame drawing
 * writes colours into the shared button records, so RenderButton puts the calculated values back
 * afterwards.
 */
#include "editors/base/clEditViewInfo.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditProperties.h"
#include "editors/base/clEditUtils.h"
#include "editors/base/clGuards.h"
#include "editors/container/clDWMApi.h"

#include "controls/base/clControls.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/graphics/clRegion.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/painters/clClassicPainters.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Paint.h"
#include "platform/wintypes/Points.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace editors {

namespace {

// The three lowest bits are clear, which lets RenderButtonContent add its alignment value of 1, 2
// or 4 with a plain or.
constexpr int kTextFlags = 2656;

// The availability test in RenderButtonFrame and the drawing in RenderButtonNativeBackground both
// ask here, so the theme class that was tested is the one that is drawn. A button without a native
// part uses the push button's class.
controls::TuxThemedObjectType NativeButtonType(const TclEditButtonViewInfo& button)
{
    return button.nativePart ? controls::totComboBox : controls::totButton;
}

// Captions fall under the default together with glyphs: the painter supplies just the face for
// both, and RenderButtonContent draws the picture or the text over it.
controls::TclEditorButtonKind PainterButtonKind(TclEditButtonKind kind)
{
    switch (kind) {
    case bkEllipsis: return controls::clebkEllipsis;
    case bkDown: return controls::clebkDown;
    default: return controls::clebkGlyph;
    }
}

controls::TclButtonState PainterButtonState(int state)
{
    switch (state) {
    case ebsDisabledState: return controls::cxbsDisabled;
    case ebsPressedState: return controls::cxbsPressed;
    case ebsHotState: return controls::cxbsHot;
    default: return controls::cxbsNormal;
    }
}

struct Gradient {
    gui::TColor top;
    gui::TColor bottom;
};

// A disabled button does not get this far, since RenderButtonPlainBackground fills it with one
// colour before asking; the default therefore serves the button at rest.
Gradient Office11ButtonGradient(int state)
{
    switch (state) {
    case ebsPressedState: return {controls::uxOffice11PressedColor(), controls::uxOffice11Color(36)};
    case ebsHotState: return {controls::uxOffice11HotColor(), controls::uxOffice11HotEndColor()};
    default: return {controls::uxOffice11Face22Color(), controls::uxOffice11Face96Color()};
    }
}

// Bounds are left out on purpose of this test: a button that merely moved counts as equal here. A
// shift of the editor's own rectangles is caught by ContentDiffers instead. A new field that
// changes a button's look must be added here and to TclEditButtonViewInfo::Assign, or the change
// stays unpainted.
bool Differs(const TclEditButtonViewInfo& a, const TclEditButtonViewInfo& b)
{
    return a.style != b.style || a.state != b.state || a.backgroundColor != b.backgroundColor ||
           a.nativeStateId != b.nativeStateId;
}

}  // namespace

// The type is a function's static, built on the first call, so StaticClass can use it whatever the
// initialization order of the translation units.
const classes::TTypeInfo& EditButtonKindType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TclEditButtonKind", {"bkEllipsis", "bkDown", "bkGlyph", "bkText"});
    return type;
}

// ------------------------------------------------------------------------------------------------------------
// TclEditButton

TclEditButton::TclEditButton(classes::TCollection* collection) : TCollectionItem(collection) {}

TclEditButton::~TclEditButton() = default;

const classes::TClassInfo& TclEditButton::StaticClass()
{
    static const classes::TClassInfo info("TclEditButton", &classes::TCollectionItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclEditButton;
        classes::ClassBuilder<T>(c)
            .Property("Caption", &T::Caption, &T::SetCaption)
            .Property("ContentAlignment", gui::AlignmentType(), &T::ContentAlignment, &T::SetContentAlignment)
            .Default(gui::taCenter)
            .Property("Default", &T::Default, &T::SetDefault)
            .Default(0)
            .Property("Enabled", &T::Enabled, &T::SetEnabled)
            .Default(1)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("Hint", &T::Hint, &T::SetHint)
            .Property("Kind", EditButtonKindType(), &T::Kind, &T::SetKind)
            .Default(bkDown)
            .Property("LeftAlignment", &T::LeftAlignment, &T::SetLeftAlignment)
            .Default(0)
            .Property("Stretchable", &T::Stretchable, &T::SetStretchable)
            .Default(1)
            .Property("Tag", &T::Tag, &T::SetTag)
            .Stored(&T::IsTagStored)
            .Property("Visible", &T::Visible, &T::SetVisible)
            .Default(1)
            .Property("Width", &T::Width, &T::SetWidth)
            .Default(0);
        // TclEditButtons::Add casts what the collection creates to TclEditButton, so a class given
        // to the collection as its button class has to derive from this one and make its own kind
        // of item here.
        c.createItem = [](classes::TCollection* collection) { return new T(collection); };
    });
    return info;
}

// The caption without its hotkey marks is worked out once here and kept beside the original. The
// two strings must change together, which is why Assign copies both instead of one. An equal
// caption returns early and notifies nobody.
void TclEditButton::SetCaption(const std::string& value)
{
    if (value == caption_) {
        return;
    }
    caption_ = value;
    visibleCaption_ = controls::clStripHotkeyPrefixes(value, true);
    Changed(false);
}

// Setting the mark first clears it on every button of the collection, this one included, and then
// sets it here. With buttons 0 to 2 and the mark on 0, setting it on 2 leaves just 2 marked. The
// fields are written directly, so the siblings send no notifications of their own; passing true to
// Changed tells that more than this item may have changed. A button outside a collection sets just
// itself.
void TclEditButton::SetDefault(bool value)
{
    if (value == default_) {
        return;
    }
    if (value && Collection()) {
        auto* buttons = static_cast<TclEditButtons*>(Collection());
        for (int i = 0; i < buttons->Count(); ++i) {
            buttons->Items(i)->default_ = false;
        }
    }
    default_ = value;
    Changed(value);
}

// The bitmap is made on first request, even though the method is const, so merely reading the
// property allocates one. Code that wants to know whether a glyph exists tests glyph_ itself, as
// Assign does. The change handler is attached at once so that drawing into the returned bitmap is
// reported too. The button owns the bitmap, and SetGlyph with null destroys it.
gui::TBitmap* TclEditButton::Glyph() const
{
    if (!glyph_) {
        glyph_ = std::make_unique<gui::TBitmap>();
        glyph_->OnChange =
            classes::TNotifyEvent::Of<&TclEditButton::GlyphChanged>(const_cast<TclEditButton*>(this));
    }
    return glyph_.get();
}

// Null drops the bitmap, and the change is reported by hand because no bitmap is left to report
// it. Otherwise the picture is copied into the button's own bitmap, the caller keeps its own, and
// the notification is left to the bitmap's OnChange.
void TclEditButton::SetGlyph(gui::TBitmap* value)
{
    if (!value) {
        glyph_.reset();
        Changed(false);
        return;
    }
    Glyph()->Assign(value);
}

void TclEditButton::SetWidth(int value)
{
    if (width_ >= 0) {
        Store(width_, value);
    }
}

// The fields are written past the setters, so one Changed at the end stands for them all, and the
// update bracket holds together that call and whatever the glyph's own change handler reports in
// between. The bracket is on the target's collection, not the source's. A source of another class
// is passed to the base class.
void TclEditButton::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclEditButton*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    if (Collection()) {
        Collection()->BeginUpdate();
    }
    caption_ = other->caption_;
    visibleCaption_ = other->visibleCaption_;
    contentAlignment_ = other->contentAlignment_;
    default_ = other->default_;
    enabled_ = other->enabled_;
    // Testing the field and not calling Glyph() on the source avoids creating an empty bitmap
    // there, and a source without a glyph removes the one held here.
    if (other->glyph_) {
        Glyph()->Assign(other->glyph_.get());
    } else {
        glyph_.reset();
    }
    kind_ = other->kind_;
    leftAlignment_ = other->leftAlignment_;
    stretchable_ = other->stretchable_;
    tag_ = other->tag_;
    textColor_ = other->textColor_;
    visible_ = other->visible_;
    width_ = other->width_;
    hint_ = other->hint_;
    Changed(false);
    if (Collection()) {
        Collection()->EndUpdate();
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclEditButtons

TclEditButtons::TclEditButtons(classes::TPersistent* owner, const classes::TClassInfo& buttonClass)
    : TCollection(buttonClass, owner, "Buttons")
{
}

const classes::TClassInfo& TclEditButtons::StaticClass()
{
    static const classes::TClassInfo info("TclEditButtons", &classes::TCollection::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

TclEditButton* TclEditButtons::Add()
{
    TclUpdateLock update(this);
    return static_cast<TclEditButton*>(TCollection::Add());
}

// Which item changed is not passed on: a listener gets the whole collection and has to look at all
// of it again.
void TclEditButtons::Update(classes::TCollectionItem*)
{
    if (OnChange) {
        OnChange(this);
    }
}

int TclEditButtons::VisibleCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        count += Items(i)->Visible();
    }
    return count;
}

// Assign copies the default mark without clearing it on the siblings, so more than one button can
// carry it; the search runs from the end and the last one wins. An empty collection, or one
// without a mark, gives -1.
int TclEditButtons::DefaultIndex() const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (Items(i)->Default()) {
            return i;
        }
    }
    return -1;
}

// ------------------------------------------------------------------------------------------------------------
// TclEditButtonViewInfo

void TclEditButtonViewInfo::Assign(const TclEditButtonViewInfo& other)
{
    // These are the four values that Differs compares, plus the bounds. The result is a snapshot
    // to compare with and not something to draw, as the kind, caption, glyph and visible bounds
    // are not taken over.
    nativeStateId = other.nativeStateId;
    backgroundColor = other.backgroundColor;
    bounds = other.bounds;
    style = other.style;
    state = other.state;
}

// An unchanged button yields a void region and not null, so the caller can test and combine
// without a null check. A changed one yields its present bounds; where it stood before is not
// included.
std::unique_ptr<controls::TclRegion> TclEditButtonViewInfo::ChangedRegion(const TclEditButtonViewInfo& old) const
{
    if (!Differs(*this, old)) {
        return std::make_unique<controls::TclRegion>();
    }
    return std::make_unique<controls::TclRegion>(bounds);
}

// The offset turns the view info's coordinates into the control's. The result tells whether
// something was invalidated, and a control without a window handle gives false. The old record
// supplies just the comparison; the rectangle and the erase flag come from the new one.
bool TclEditButtonViewInfo::Repaint(gui::TWinControl* control, const TclEditButtonViewInfo& old, win::POINT offset) const
{
    if (!Differs(*this, old) || !control->HandleAllocated()) {
        return false;
    }
    const win::RECT r = win::Moved(bounds, offset.x, offset.y);
    win::InvalidateRect(control->Handle(), &r, hasBackground ? win::TRUE : win::FALSE);
    return true;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditViewInfo

void TclCustomEditViewInfo::AssignFrom(const TclContainerViewInfo& other)
{
    // Another kind of view info has none of these fields, so then just the base class's part is
    // copied.
    if (const auto* edit = dynamic_cast<const TclCustomEditViewInfo*>(&other)) {
        StoreBackgroundColor(edit->backgroundColor);
        borderColor = edit->borderColor;
        borderStyle = edit->borderStyle;
        containerState = edit->containerState;
        nativeState = edit->nativeState;
        // The count is matched first so that the loop below can pair the records by index; records
        // already present are reused.
        SetButtonCount(edit->buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->Assign(*edit->buttons[i]);
        }
        pressedButton = edit->pressedButton;
        selectedButton = edit->selectedButton;
        // What RepaintChanged compares besides: the geometry and what the content is painted with.
        bounds = edit->bounds;
        borderRect = edit->borderRect;
        innerEditRect = edit->innerEditRect;
        textColor = edit->textColor;
        // The look is stored by value, because the font object itself may have been changed by the
        // time ContentDiffers compares the snapshot with the new state.
        copiedFontLook = TclFontLook::Of(edit->font);
        focused = edit->focused;
        transparent = edit->transparent;
        nativeStyle = edit->nativeStyle;
        skinPainter = edit->skinPainter;
    }
    TclContainerViewInfo::AssignFrom(other);
}

// With the same frame, border style, native state and number of buttons, the base class's region
// grows just by the buttons that changed; otherwise the whole bounds are added. A border colour
// counts only while a border is drawn. The equal counts are also what makes pairing the buttons by
// index valid. An old view info of another class leads to the whole bounds, and empty bounds add
// nothing.
std::unique_ptr<controls::TclRegion> TclCustomEditViewInfo::CreateUpdateRegion(const TclContainerViewInfo& old)
{
    std::unique_ptr<controls::TclRegion> region = TclContainerViewInfo::CreateUpdateRegion(old);
    const auto* previous = dynamic_cast<const TclCustomEditViewInfo*>(&old);
    const bool sameFrame = previous && (borderStyle == cbsNone || previous->borderColor == borderColor) &&
                           previous->borderStyle == borderStyle && previous->buttons.size() == buttons.size() &&
                           previous->nativeState == nativeState;
    if (sameFrame) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            std::unique_ptr<controls::TclRegion> changed = buttons[i]->ChangedRegion(*previous->buttons[i]);
            if (!changed->IsVoid()) {
                region->CombineWith(*changed, controls::roAdd);
            }
        }
    } else if (!win::IsRectEmpty(&bounds)) {
        controls::TclRegion all(bounds);
        region->CombineWith(all, controls::roAdd);
    }
    return region;
}

// Painting and hit testing read these rectangles in one coordinate system, so one left behind
// would be drawn or clicked at its old place. A derived class that keeps further rectangles has to
// move them in the same way.
void TclCustomEditViewInfo::MoveBy(int dx, int dy)
{
    TclContainerViewInfo::MoveBy(dx, dy);
    innerEditRect = win::Moved(innerEditRect, dx, dy);
    shadowRect = win::Moved(shadowRect, dx, dy);
    for (const std::unique_ptr<TclEditButtonViewInfo>& button : buttons) {
        button->bounds = win::Moved(button->bounds, dx, dy);
        button->visibleBounds = win::Moved(button->visibleBounds, dx, dy);
    }
}

// Shrinking from five to three drops the last two records; growing back appends two new ones, made
// by the factory that GetButtonViewInfoClass returns, so a derived view info gets its own record
// type. Records that remain keep their old values, and the caller must fill them again.
void TclCustomEditViewInfo::SetButtonCount(std::size_t count)
{
    if (count < buttons.size()) {
        buttons.resize(count);
    }
    while (buttons.size() < count) {
        buttons.push_back(GetButtonViewInfoClass()());
    }
}

// The host's handler runs before the painting of the base class, so whatever that draws lands over
// the handler's output.
void TclCustomEditViewInfo::Draw(controls::TclCanvas& canvas)
{
    if (OnPaint) {
        OnPaint(this, canvas);
    }
    TclContainerViewInfo::Draw(canvas);
}

void TclCustomEditViewInfo::PaintContent(controls::TclCanvas& canvas)
{
    clPaintEditFrameAndBackground(canvas, *this, true, nativeStyle);
}

// The order of the tests decides. In place, owner drawing wins over transparency, and the parent
// is not considered. Standing alone, ownerDrawn has no influence: a transparent editor takes the
// parent's picture even if it would also use the parent's themed background, and the native style
// is asked about last.
TclEditBackgroundKind TclCustomEditViewInfo::BackgroundKind(bool ownerDrawn) const
{
    if (inPlace) {
        return ownerDrawn ? ebkOwnerDrawn : transparent ? ebkNone : ebkSolid;
    }
    if (transparent) {
        return ebkParentPicture;
    }
    if (edit && edit->UsesParentBackground()) {
        return ebkParentThemed;
    }
    return nativeStyle ? ebkSolid : ebkStandard;
}

void TclCustomEditViewInfo::RenderEditBackground(controls::TclCanvas& canvas)
{
    if (inPlace || borderStyle == cbsNone) {
        if (!transparent) {
            canvas.FillRectColor(bounds, backgroundColor);
        }
        return;
    }
    // The theme's frame first; composed, a hot editor wears the push button's, a pixel beyond its bounds.
    const bool composed = clDesktopCompositionOn();
    // Composition alone is not enough: the hot-track bit must be set as well, and it switches the
    // theme class, the part and the rectangles together. These three must stay matched, since a
    // part number has meaning only within its theme class.
    const bool hotComposed = composed && (containerState & csHotTrack);
    const win::HDC dc = canvas.GetDCHandle();
    const controls::HTHEME theme = controls::AcquireThemeHandle(hotComposed ? controls::totButton : controls::totEdit);
    const int part = hotComposed || !composed ? 1 : 6;
    win::RECT frame = bounds;
    win::RECT content{};
    // For bounds of 0, 0, 100, 20 the hot frame becomes -1, -1, 101, 21 and the content 2, 2, 97,
    // 18; composed at rest the content is 2, 2, 98, 18. Without composition the theme itself is
    // asked for the content rectangle.
    if (hotComposed) {
        frame = {bounds.left - 1, bounds.top - 1, bounds.right + 1, bounds.bottom + 1};
        content = {frame.left + 3, frame.top + 3, frame.right - 4, frame.bottom - 3};
    } else if (composed) {
        content = {frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
    } else {
        controls::uxUxGetThemeBackgroundContentRect(theme, dc, part, nativeState, frame, content);
    }
    // The parent has to be painted before the theme's frame, because it shows through where the
    // frame is partly transparent. Without an editor there is no control whose parent could be
    // painted.
    if (edit && controls::uxUxIsThemeBackgroundPartiallyTransparent(theme, part, nativeState)) {
        controls::clPaintParentBackground(edit, canvas, bounds);
    }
    controls::uxUxDrawThemeBackground(theme, dc, part, nativeState, frame);
    if (!transparent) {
        // Inside the border rectangle only: the theme's frame stays.
        win::RECT inside{};
        win::IntersectRect(&inside, &content, &borderRect);
        canvas.FillRectColor(inside, backgroundColor);
    }
}

// Bit 0 of stateBits marks a pass in progress, so a handler that causes a nested call returns at
// once. The scope guard clears the bit on every way out, an exception included; left set, it would
// keep the buttons from being painted again. A canvas that belongs to the editor's edit window
// gets no buttons either.
void TclCustomEditViewInfo::PaintButtons(controls::TclCanvas& canvas)
{
    if ((stateBits & 1) || (edit && edit->IsEditWindow(win::WindowFromDC(canvas.GetDCHandle())))) {
        return;
    }
    // Painting the buttons does not paint them again.
    stateBits |= 1;
    const auto painted = rtl::ScopeExit([this] { stateBits &= std::uint8_t(~1u); });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        PaintButton(canvas, int(i));
    }
}

// The editor's background colour is put into the record before the visibility test and outside
// RenderButton's restore, so it stays there after painting and is what later comparisons see. The
// checked access throws on a bad index, which RenderButton relies on when it indexes unchecked.
// The clip is set before the host's handler runs, so a handler too is held to the visible part.
void TclCustomEditViewInfo::PaintButton(controls::TclCanvas& canvas, int index)
{
    TclEditButtonViewInfo& button = *buttons.at(std::size_t(index));
    button.backgroundColor = backgroundColor;
    if (win::IsRectEmpty(&button.visibleBounds)) {
        return;
    }
    bool handled = false;
    canvas.PushClipRegion();
    const auto popClip = rtl::ScopeExit([&] { canvas.PopClipRegion(); });
    canvas.ClipToRect(button.visibleBounds);
    if (OnOwnerDrawButton) {
        OnOwnerDrawButton(this, canvas, index, handled);
    }
    if (!handled) {
        RenderButton(canvas, index);
    }
}

void TclCustomEditViewInfo::RenderButton(controls::TclCanvas& canvas, int index)
{
    // The frame picks the colours the button is drawn in, and a bitmap moves it: the view info keeps what the
    // view data calculated, which the next calculation is compared with to repaint only what changed.
    TclEditButtonViewInfo& button = *buttons[std::size_t(index)];
    // The text colour of the frame is not among the saved values, because RenderButtonLayers sets
    // it anew at the start of each pass.
    const auto calculated = std::tuple(button.bounds, button.visibleBounds, button.backgroundColor, button.native);
    const auto restore = rtl::ScopeExit(
        [&] { std::tie(button.bounds, button.visibleBounds, button.backgroundColor, button.native) = calculated; });
    const bool layered = skinPainter || (button.kind == bkGlyph && clIsGlyphUsable(button.glyph));
    // An empty rectangle goes the direct way, since a bitmap of no size could hold nothing.
    if (!layered || win::IsRectEmpty(&button.bounds)) {
        RenderButtonLayers(canvas, index, button);
        return;
    }
    // A painter's face and a glyph over it reach the screen at once, from a bitmap of the button's size.
    const win::RECT bounds = button.bounds;
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    gui::TBitmap bitmap;
    bitmap.SetSize(width, height);
    // What the button leaves undrawn keeps what is beneath it.
    win::BitBlt(bitmap.Canvas()->Handle(), 0, 0, width, height, canvas.GetDCHandle(), bounds.left, bounds.top,
                win::SRCCOPY);
    controls::TclCanvas layers(bitmap.Canvas());
    // The layers draw at the record's own coordinates, so the record is moved to the bitmap's
    // origin: bounds of 80, 2, 97, 18 become 0, 0, 17, 16. The copy back uses the local bounds,
    // which still hold the real place.
    button.bounds = win::Moved(button.bounds, -bounds.left, -bounds.top);
    button.visibleBounds = win::Moved(button.visibleBounds, -bounds.left, -bounds.top);
    RenderButtonLayers(layers, index, button);
    win::BitBlt(canvas.GetDCHandle(), bounds.left, bounds.top, width, height, bitmap.Canvas()->Handle(), 0, 0,
                win::SRCCOPY);
}

// The frame comes first because it also picks the colours and narrows the two rectangles that the
// later layers use. A host that draws the frame itself has to set these rectangles if it wants
// less than the whole button. Handling one layer does not skip the others: the flag is cleared
// between the handlers. An empty content rectangle suppresses the last layer.
void TclCustomEditViewInfo::RenderButtonLayers(controls::TclCanvas& canvas, int index, TclEditButtonViewInfo& button)
{
    win::RECT content = button.bounds;
    win::RECT background = button.bounds;
    button.frameTextColor = button.textColor;
    bool handled = false;
    if (OnOwnerDrawButtonFrame) {
        OnOwnerDrawButtonFrame(this, canvas, index, content, background, handled);
    }
    if (!handled) {
        RenderButtonFrame(canvas, button, content, background);
    }
    handled = false;
    if (OnOwnerDrawButtonBackground) {
        OnOwnerDrawButtonBackground(this, canvas, background, index, handled);
    }
    if (!handled) {
        if (button.native) {
            RenderButtonNativeBackground(canvas, button, background);
        } else {
            RenderButtonPlainBackground(canvas, button, background);
        }
    }
    if (!win::IsRectEmpty(&content)) {
        canvas.PushClipRegion();
        const auto popClip = rtl::ScopeExit([&] { canvas.PopClipRegion(); });
        canvas.ClipToRect(content);
        RenderButtonContent(canvas, button, content);
    }
}

void TclCustomEditViewInfo::RenderButtonFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                              win::RECT& content, win::RECT& background)
{
    content = button.bounds;
    background = button.bounds;
    // A native button stays native only while its theme class is available. The background keeps
    // the full bounds here, since the theme draws edge and face in one piece during the background
    // step.
    if (button.native && controls::IsThemeTypeAvailable(NativeButtonType(button))) {
        RenderButtonNativeFrame(canvas, button, content);
        return;
    }
    // This sends RenderButtonLayers to the plain background after a missing theme; RenderButton
    // restores the calculated value, so the theme is tried again at the next painting.
    button.native = false;
    if (skinPainter) {
        // The painter draws the whole button; its editor colours stand unless the editor's style has its own.
        TclCustomEditStyle* style = edit ? edit->ActiveStyle() : nullptr;
        // The default colour serves as the mark for "not from the painter". A colour assigned in
        // the style gives that mark, and the style's colour is then taken below; without a style
        // the state decides between the face and the window colour.
        gui::TColor color =
            style && style->IsStyleValueAssigned(csvColor) ? gui::clDefault : skinPainter->EditorBackColor(false);
        const gui::TColor text =
            style && style->IsStyleValueAssigned(csvTextColor) ? gui::clDefault : skinPainter->EditorFontColor(false);
        if (color == gui::clDefault) {
            color = style ? style->Color() : (button.state == ebsDisabledState ? gui::clBtnFace : gui::clWindow);
        }
        button.backgroundColor = color;
        button.frameTextColor = text == gui::clDefault ? gui::clBtnText : text;
        return;
    }
    TclEditButtonStyle drawn = button.style;
    // Just the local copy changes, so the pressed or hot button gets the flat edge while
    // button.style still says simple to the comparison and to the content drawing.
    if (drawn == btsSimple && (button.state == ebsPressedState || button.state == ebsHotState)) {
        drawn = btsFlat;
    }
    switch (drawn) {
    case bts3D:
    case btsDefault: RenderButton3DFrame(canvas, button, content); break;
    case btsFlat: RenderButtonFlatFrame(canvas, button, content); break;
    case btsSimple: RenderButtonSimpleFrame(canvas, button, content); break;
    case btsHotFlat: RenderButtonHotFlatFrame(canvas, button, content); break;
    default: RenderButtonUltraFlatFrame(canvas, button, content); break;
    }
    // The fill is limited to the inside of the frame just drawn; filling the full bounds would
    // paint over it.
    background = content;
}

void TclCustomEditViewInfo::RenderButtonNativeFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                    win::RECT& content)
{
    // The empty content makes RenderButtonLayers skip the content, so nothing is drawn over the
    // native part itself.
    if (button.nativePart) {
        content = {};
        return;
    }
    controls::uxUxGetThemeBackgroundContentRect(controls::AcquireThemeHandle(controls::totButton), canvas.GetDCHandle(),
                                                 button.nativePartId, button.nativeStateId, button.bounds, content);
}

void TclCustomEditViewInfo::RenderButtonNativeBackground(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                         const win::RECT& rect)
{
    controls::uxUxDrawThemeBackground(controls::AcquireThemeHandle(NativeButtonType(button)), canvas.GetDCHandle(),
                                      button.nativePartId, button.nativeStateId, rect);
}

// Either state uses up two pixels on each side, so the content keeps its size when the button is
// pressed: 0, 0, 17, 16 becomes 2, 2, 15, 14. Pressed, the inner ring takes the face colour and so
// reads as part of the face.
void TclCustomEditViewInfo::RenderButton3DFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                win::RECT& content)
{
    button.backgroundColor = button.transparent ? button.backgroundColor : gui::clBtnFace;
    button.frameTextColor = gui::clBtnText;
    if (button.state == ebsPressedState) {
        canvas.DrawFrameSides(content, gui::clBtnShadow, false, controls::clAllSides, 1);
        content = {content.left + 1, content.top + 1, content.right - 1, content.bottom - 1};
        canvas.DrawFrameSides(content, button.backgroundColor, false, controls::clAllSides, 1);
    } else {
        canvas.DrawTwoToneFrame(content, gui::cl3DLight, gui::cl3DDkShadow, controls::clAllSides);
        content = {content.left + 1, content.top + 1, content.right - 1, content.bottom - 1};
        canvas.DrawTwoToneFrame(content, gui::clBtnHighlight, gui::clBtnShadow, controls::clAllSides);
    }
    content = {content.left + 1, content.top + 1, content.right - 1, content.bottom - 1};
}

// A column of the editor's background is kept free on both sides of the edge. For 0, 0, 17, 16 the
// columns 0 and 16 are filled, the edge runs from 1 to 16 and the content is 2, 1, 15, 15.
// Pressing swaps the light and dark tones and leaves the sizes alone.
void TclCustomEditViewInfo::RenderButtonFlatFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                  win::RECT& content)
{
    button.backgroundColor = button.transparent ? button.backgroundColor : gui::clBtnFace;
    canvas.FillRectColor({content.left, content.top, content.left + 1, content.bottom}, backgroundColor);
    content.left += 1;
    const bool pressed = button.state == ebsPressedState;
    canvas.DrawTwoToneFrame({content.left, content.top, content.right - 1, content.bottom},
                            pressed ? gui::clBtnShadow : gui::clBtnHighlight, pressed ? gui::clBtnHighlight : gui::clBtnShadow,
                            controls::clAllSides);
    canvas.FillRectColor({content.right - 1, content.top, content.right, content.bottom}, backgroundColor);
    content = {content.left + 1, content.top + 1, content.right - 2, content.bottom - 1};
}

// Pressed and hot buttons have been turned into flat ones by RenderButtonFrame, so what arrives
// here is at rest or disabled. The ring is in the button's background colour and thus does not
// stand out; its pixel is taken from the content even when it is not painted.
void TclCustomEditViewInfo::RenderButtonSimpleFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                    win::RECT& content)
{
    if (!transparent) {
        canvas.DrawFrameSides(content, button.backgroundColor, false, controls::clAllSides, 1);
    }
    content = {content.left + 1, content.top + 1, content.right - 1, content.bottom - 1};
}

void TclCustomEditViewInfo::RenderButtonHotFlatFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                     win::RECT& content)
{
    if (!button.transparent) {
        switch (button.state) {
        case ebsPressedState: button.backgroundColor = gui::clBtnText; break;
        case ebsHotState: button.backgroundColor = gui::clBtnShadow; break;
        default: button.backgroundColor = gui::clBtnFace; break;
        }
    }
    // A transparent button is not filled: pressed as hot, its caption keeps the shadow colour, since the
    // window colour would vanish on the editor's own background.
    const bool plain = button.state == ebsDisabledState || button.state == ebsNormalState;
    // The text colour has to follow the face chosen above: on the dark faces of a hot or pressed
    // button the button text colour would be lost, so the window colour is used there.
    button.frameTextColor = plain ? gui::clBtnText : (button.transparent ? gui::clBtnShadow : gui::clWindow);
    // The separator line stands on the side towards the text.
    const win::RECT line = button.leftSide ? win::RECT{content.right - 1, content.top, content.right, content.bottom}
                                           : win::RECT{content.left, content.top, content.left + 1, content.bottom};
    canvas.FillRectColor(line, borderColor);
    if (button.leftSide) {
        content.right -= 1;
    } else {
        content.left += 1;
    }
}

void TclCustomEditViewInfo::RenderButtonUltraFlatFrame(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                       win::RECT& content)
{
    const bool office11 = button.style == btsOffice11;
    if (!button.transparent) {
        if (button.state == ebsPressedState || button.state == ebsHotState) {
            button.backgroundColor = clEditButtonFaceColor(button.state == ebsPressedState, office11);
        } else {
            button.backgroundColor = gui::clBtnFace;
        }
    }
    // At rest there is no frame and the content stays the full button; the edge appears, and takes
    // its pixels, only when the button is hot or pressed.
    if (button.state != ebsPressedState && button.state != ebsHotState) {
        return;
    }
    // The editor's frame already draws the top, the bottom and the outer side of its outermost buttons;
    // the side towards the text is the button's own, as is a side towards a neighbour, which is not lit.
    const bool framed = !inPlace && borderStyle != cbsNone;
    const bool outermost = button.leftSide ? button.leftmost : button.rightmost;
    const int outer = button.leftSide ? controls::clSideLeft : controls::clSideRight;
    int sides = controls::clAllSides;
    // For the rightmost button on the right side, 83, 2, 100, 18, a framed editor leaves just the
    // left side to draw and the content is 84, 2, 100, 18. In place all four sides are drawn and
    // it is 84, 3, 99, 17. A side that is not drawn takes no pixel.
    if (framed) {
        sides &= ~(controls::clSideTop | controls::clSideBottom);
        if (outermost) {
            sides &= ~outer;
        }
    }
    canvas.DrawFrameSides(content, clEditHighlightBorderColor(office11), false, sides, 1);
    content.left += (sides & controls::clSideLeft) ? 1 : 0;
    content.top += (sides & controls::clSideTop) ? 1 : 0;
    content.right -= (sides & controls::clSideRight) ? 1 : 0;
    content.bottom -= (sides & controls::clSideBottom) ? 1 : 0;
}

void TclCustomEditViewInfo::RenderButtonPlainBackground(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                        const win::RECT& rect)
{
    // With a painter, this fill lays down the colour that RenderButtonFrame chose, and the
    // painter's face goes over it in the content step.
    if (button.style != btsOffice11 || button.transparent || button.state == ebsDisabledState || skinPainter) {
        canvas.FillRectColor(rect, button.backgroundColor);
        return;
    }
    // The scheme's gradient of the state over the frame's height, a pixel beyond it at rest.
    const Gradient colors = Office11ButtonGradient(button.state);
    win::RECT band{rect.left, button.bounds.top, rect.right, button.bounds.bottom};
    if (button.state == ebsNormalState) {
        band.top -= 1;
        band.bottom += 1;
    }
    // The band can be larger than the rectangle to fill, so the clip keeps the gradient off the
    // frame and the neighbours. At rest a button from 2 to 18 has a band from 1 to 19, and the
    // outermost colour rows are cut away.
    canvas.PushClipRegion();
    canvas.ClipToRect(rect);
    controls::uxFillRectGradient(canvas.GetDCHandle(), band, colors.top, colors.bottom, false);
    canvas.PopClipRegion();
}

void TclCustomEditViewInfo::RenderButtonContent(controls::TclCanvas& canvas, TclEditButtonViewInfo& button,
                                                const win::RECT& content)
{
    const bool pressed = button.state == ebsPressedState;
    const bool disabled = button.state == ebsDisabledState;
    const int width = content.right - content.left;
    const int height = content.bottom - content.top;
    if (skinPainter) {
        skinPainter->PaintEditorButton(canvas, content, PainterButtonKind(button.kind), PainterButtonState(button.state));
        // Over the painter's face, a glyph or a caption is still the button's own to draw.
        if (button.kind == bkEllipsis || button.kind == bkDown) {
            return;
        }
    }
    switch (button.kind) {
    // Three square dots stand two pixels apart. A content 15 wide gives dots of 2 and a spread of
    // 10, so they begin at 2, 6 and 10; one 11 wide gives dots of 1 and a spread of 7. The pressed
    // shift is made only if the dots still fit to the right and below.
    case bkEllipsis: {
        const int side = width > 11 ? 2 : 1;
        const int spread = 3 * side + 2 * 2;
        int x = content.left + (width - spread) / 2;
        int y = content.top + (height - side) / 2;
        if (pressed && x + spread + 1 <= content.right && y + side + 1 <= content.bottom) {
            ++x;
            ++y;
        }
        const auto dots = [&](int dx, int dy, gui::TColor color) {
            for (int i = 0; i < 3; ++i) {
                const int left = x + dx + i * (side + 2);
                canvas.FillRectColor({left, y + dy, left + side, y + dy + side}, color);
            }
        };
        // The light copy, a pixel to the right and down, must come first so that the dark one lies
        // over it and the pair looks engraved. The arrow and the caption are disabled in the same
        // way.
        if (disabled) {
            dots(1, 1, gui::clBtnHighlight);
            dots(0, 0, gui::clBtnShadow);
        } else {
            dots(0, 0, button.frameTextColor);
        }
        break;
    }
    case bkDown: {
        // The standard painter's arrow, centred in the content: the painter fits it into a square and centres
        // it there to the left, so the square is placed for an odd spare pixel to fall on the arrow's right.
        const controls::TclCustomLookAndFeelPainter* painter = controls::TclStandardLookAndFeelPainter::Class();
        const int side = std::min(width, height);
        // This is the width of the arrow's base for a square of that side, an odd number: a side
        // of 13 gives 7. In a content 13 wide and 14 high the square then starts at 3 - 3 = 0 from
        // the left and at 0 from the top. If the painter's own sizing changes, this formula has to
        // follow.
        const int base = 2 * ((side - 1) / 4 + 1) - 1;
        const int left = content.left + (width - base + 1) / 2 - (side - base) / 2;
        const int top = content.top + (height - side) / 2;
        win::RECT arrow{left, top, left + side, top + side};
        if (pressed) {
            arrow = win::Moved(arrow, 1, 1);
        }
        if (disabled) {
            painter->PaintArrowGlyph(canvas, win::Moved(arrow, 1, 1), controls::cladDown, gui::clBtnHighlight);
            painter->PaintArrowGlyph(canvas, arrow, controls::cladDown, gui::clBtnShadow);
        } else {
            painter->PaintArrowGlyph(canvas, arrow, controls::cladDown, button.frameTextColor);
        }
        break;
    }
    // An unusable glyph leaves just the face. One larger than the content gets a negative offset,
    // 16 in 13 giving -1, and is cut off by the clip that RenderButtonLayers has set.
    case bkGlyph:
        if (clIsGlyphUsable(button.glyph)) {
            int x = content.left + (width - button.glyph->Width()) / 2;
            int y = content.top + (height - button.glyph->Height()) / 2;
            if (pressed && x + button.glyph->Width() + 1 <= content.right) {
                ++x;
                ++y;
            }
            clDrawGlyph(canvas, x, y, button.glyph, !disabled);
        }
        break;
    case bkText: {
        // Standing alone, a content of 0, 0, 40, 18 leaves 1, 1, 38, 17 for the text; the spare
        // column and row let the pressed text move to 2, 2, 39, 18 without leaving the content. In
        // place the full height is used for the text.
        win::RECT r = content;
        if (!inPlace) {
            r.top += 1;
            r.bottom -= 1;
        }
        r.left += 1;
        r.right -= 2;
        if (pressed) {
            r = win::Moved(r, 1, 1);
        }
        if (font) {
            canvas.SetCanvasFont(font);
        }
        const int align = button.contentAlignment == gui::taLeftJustify    ? 1
                          : button.contentAlignment == gui::taRightJustify ? 2
                                                                           : 4;
        // The caption is in the button's own colour, but on a pressed or hot hot-flat face in its frame's.
        const bool onHotFlatFace =
            button.style == btsHotFlat && !skinPainter && (pressed || button.state == ebsHotState);
        // Without a colour of its own the caption takes the editor's text colour. A disabled
        // button replaces whatever was picked here by the shadow colour over a light copy.
        gui::TColor color = onHotFlatFace                      ? button.frameTextColor
                            : button.textColor == gui::clDefault ? textColor
                                                                 : button.textColor;
        if (disabled) {
            canvas.GetCanvasFont()->SetColor(gui::clBtnHighlight);
            canvas.PaintText(button.visibleCaption, win::Moved(r, 1, 1), kTextFlags | align);
            color = gui::clBtnShadow;
        }
        canvas.GetCanvasFont()->SetColor(color);
        canvas.PaintText(button.visibleCaption, r, kTextFlags | align);
        break;
    }
    }
}

// The result counts in the view info's records, which need not be the position in the properties'
// collection; buttonIndex leads there. Without a hot button it is -1.
int TclCustomEditViewInfo::HotButtonIndex() const
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->state == ebsHotState) {
            return int(i);
        }
    }
    return -1;
}

// The point arrives with the view info's own offset still in it: with left 100 and top 50, the
// point 185, 60 is tested as 85, 10. The full bounds count here, while GetHintPart uses the
// visible part.
bool TclCustomEditViewInfo::IsPointOnButton(win::POINT point) const
{
    const win::POINT p{point.x - left, point.y - top};
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](const std::unique_ptr<TclEditButtonViewInfo>& b) { return win::PointIn(b->bounds, p); });
}

// A button's index means that button, -1 the editor beside its buttons and -2 a point outside it.
// If visible rectangles overlap, the first button wins.
int TclCustomEditViewInfo::GetHintPart(win::POINT point) const
{
    const win::POINT p{point.x - left, point.y - top};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (win::PointIn(buttons[i]->visibleBounds, p)) {
            return int(i);
        }
    }
    return win::PointIn(bounds, p) ? -1 : -2;
}

// The part is an index into the view info's records, so buttonIndex is needed to reach the
// collection's item. The range is tested again because the collection may have changed since the
// calculation. The text is cleared first; an empty hint, no button and no properties all give
// false.
bool TclCustomEditViewInfo::GetHintAt(win::POINT point, std::string& text) const
{
    const int part = GetHintPart(point);
    text.clear();
    if (part >= 0 && properties) {
        TclEditButtons* all = properties->Buttons();
        const int index = buttons[std::size_t(part)]->buttonIndex;
        if (index >= 0 && index < all->Count()) {
            text = all->Items(index)->Hint();
        }
    }
    return !text.empty();
}

// A hint window is created just to measure the text and is destroyed on return. If the registered
// class is not a hint window the result is false, although the text has been filled by then.
bool TclCustomEditViewInfo::GetHintInfo(win::POINT point, win::RECT& rect, bool& isMultiLine, std::string& text) const
{
    rect = {};
    isMultiLine = false;
    if (!GetHintAt(point, text)) {
        return false;
    }
    std::unique_ptr<classes::TComponent> made(gui::HintWindowClass()->createComponent(nullptr));
    auto* window = dynamic_cast<gui::THintWindow*>(made.get());
    if (!window) {
        return false;
    }
    const int maxWidth = gui::Screen()->Width();
    rect = window->CalcHintRect(maxWidth, text, nullptr);
    const win::RECT oneLine = window->CalcHintRect(maxWidth, "W", nullptr);
    // The text counts as several lines when its rectangle is higher than that of a single letter
    // measured by the same window, so the window's margins cancel out.
    isMultiLine = rect.bottom - rect.top > oneLine.bottom - oneLine.top;
    // The rectangle is placed the height of a cursor below the point, so the pointer does not
    // cover it: at 200, 100 with a cursor height of 32, it is moved by 200, 132.
    rect = win::Moved(rect, point.x, point.y + win::GetSystemMetrics(win::SM_CYCURSOR));
    return true;
}

// Takes the part numbers of GetHintPart. For -1 the area inside the border ends where the first
// button's visible part begins: from 2 to 98 with that button at 81 gives 2 to 81. Any other
// number, -2 included, gives an empty rectangle.
win::RECT TclCustomEditViewInfo::HintPartRect(int part) const
{
    if (part >= 0 && part < int(buttons.size())) {
        return buttons[std::size_t(part)]->bounds;
    }
    if (part == -1) {
        win::RECT r = borderRect;
        if (!buttons.empty() && !win::IsRectEmpty(&buttons.front()->visibleBounds)) {
            r.right = std::min(r.right, buttons.front()->visibleBounds.left);
        }
        return r;
    }
    return {};
}

// The exact type is compared, so the answer is no for this class itself, which draws no content of
// its own, and yes for a class derived from it unless that overrides the method. Gaining or losing
// the focus then repaints the content only where it can look different.
bool TclCustomEditViewInfo::ContentShowsFocus() const { return typeid(*this) != typeid(TclCustomEditViewInfo); }

// The argument must be a snapshot made by AssignFrom, because its copied font look is compared
// with the present font. A different number of buttons counts as different content, as
// RepaintChanged cannot then pair the buttons.
bool TclCustomEditViewInfo::ContentDiffers(const TclCustomEditViewInfo& old) const
{
    const bool sameGeometry = win::EqualRect(&old.bounds, &bounds) && win::EqualRect(&old.borderRect, &borderRect) &&
                              win::EqualRect(&old.clientRect, &clientRect) &&
                              win::EqualRect(&old.innerEditRect, &innerEditRect);
    // A theme may fill the content by the state it draws: the native state counts as the content's.
    return !sameGeometry || old.copiedFontLook != TclFontLook::Of(font) || old.nativeState != nativeState ||
           old.backgroundColor != backgroundColor || old.textColor != textColor || old.transparent != transparent ||
           old.nativeStyle != nativeStyle || old.skinPainter != skinPainter || old.buttons.size() != buttons.size() ||
           (old.focused != focused && ContentShowsFocus());
}

// The container state counts only for editors that use it, and the border colour only while a
// border is drawn; otherwise an invisible change would cause flicker.
bool TclCustomEditViewInfo::FrameDiffers(const TclCustomEditViewInfo& old) const
{
    return (UsesContainerState() && old.containerState != containerState) ||
           (borderStyle != cbsNone && old.borderColor != borderColor) || old.borderStyle != borderStyle;
}

bool TclCustomEditViewInfo::RepaintChanged(gui::TWinControl* control, win::POINT offset, const TclCustomEditViewInfo* old)
{
    // Without a given snapshot the stored one is used up, even if the control turns out to have no
    // window handle, so a second call without an argument finds nothing to compare with.
    if (!old) {
        old = std::exchange(shownBefore, nullptr);
    }
    if (!control->HandleAllocated()) {
        return false;
    }
    const auto invalidate = [&](controls::TclRegion& region, bool erase) {
        win::InvalidateRgn(control->Handle(), region.Handle(), erase ? win::TRUE : win::FALSE);
    };
    // The inner editor's rectangle is cut out while there is one, so this invalidation does not
    // make it paint again.
    const auto invalidateOutsideInner = [&](bool erase) {
        controls::TclRegion region(win::Moved(bounds, offset.x, offset.y));
        controls::TclRegion inner(win::Moved(innerEditRect, offset.x, offset.y));
        if (hasInnerEdit) {
            region.CombineWith(inner, controls::roSubtract);
        }
        invalidate(region, erase);
    };
    // With nothing to compare, the whole editor is invalidated, yet the result is false: it
    // reports a found difference and not whether something will be painted.
    if (!old) {
        invalidateOutsideInner(true);
        return false;
    }
    bool changed = false;
    if (ContentDiffers(*old)) {
        if (!win::IsRectEmpty(&bounds)) {
            invalidateOutsideInner(old->hasBackground);
            changed = true;
        }
    } else if (FrameDiffers(*old)) {
        // The buttons go too: a flat button's separator is drawn in the border colour.
        controls::TclRegion region(win::Moved(bounds, offset.x, offset.y));
        controls::TclRegion inside(win::Moved(borderRect, offset.x, offset.y));
        region.CombineWith(inside, controls::roSubtract);
        for (const std::unique_ptr<TclEditButtonViewInfo>& button : buttons) {
            controls::TclRegion part(win::Moved(button->bounds, offset.x, offset.y));
            region.CombineWith(part, controls::roAdd);
        }
        invalidate(region, old->hasBackground);
        changed = true;
    }
    // This also runs after a wider invalidation, which costs nothing since Windows merges the
    // areas. Repaint stands before the or so that it is called for each button, even once a change
    // has been found.
    if (old->buttons.size() == buttons.size()) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            changed = buttons[i]->Repaint(control, *old->buttons[i], offset) || changed;
        }
    }
    return changed;
}

}  // namespace editors
