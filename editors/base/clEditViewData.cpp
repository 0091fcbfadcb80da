/*
 * Turns an editor's properties, style and current state into the view info that it is painted and
 * hit-tested from, and works out its preferred size. Initialize caches the button count, the
 * alignments and the native flag, and the later steps read these instead of asking again, so it
 * has to run first. Calculate then goes in a fixed order: container state and active style,
 * border, colours, buttons, client area, popup border. Each step reads what the earlier ones left
 * in the view info or in the shared fields, above all containerState, style and stretchButtons_.
 * The size methods at the end need no view info and build on the same extents and content
 * corrections.
 */
#include "editors/base/clEditViewData.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditProperties.h"
#include "editors/base/clEditStyles.h"
#include "editors/base/clEditUtils.h"
#include "editors/container/clContainerRoutines.h"
#include "editors/container/clDWMApi.h"

#include "controls/base/clControls.h"
#include "controls/clGeometry.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/HitTest.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace editors {

TclCustomEditViewData::TclCustomEditViewData(TclCustomEditProperties* properties, TclCustomEditStyle* style,
                                             bool editsInPlace)
    : properties(properties), style(style), inPlace(editsInPlace)
{
}

const classes::TClassInfo& TclCustomEditViewData::StaticClass()
{
    static const classes::TClassInfo info("TclCustomEditViewData", &classes::TPersistent::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// clDefault in the two colours means that nothing is chosen yet; CalculateColors replaces it from
// the skin, the theme or the style.
void TclCustomEditViewData::ApplyInitialValues()
{
    contentOffsets = {};
    enabled = true;
    backgroundColor = gui::clDefault;
    textColor = gui::clDefault;
}

// These are snapshots: a button shown or hidden later, or a changed look and feel, has no effect
// here until this runs again.
void TclCustomEditViewData::Initialize()
{
    visibleButtonCount = properties->Buttons()->VisibleCount();
    horzAlignment = properties->Alignment()->Horz();
    vertAlignment = properties->Alignment()->Vert();
    // A null style counts as not native. The flag has to be set before FillContentParams, which
    // takes the height correction from it.
    nativeStyle = style && IsNativeStyle(style->LookAndFeel());
    FillContentParams(contentParams);
}

void TclCustomEditViewData::FillContentParams(TclEditContentParams& params)
{
    params = TclEditContentParams{};
    // The space is what the two corrections leave of 3, so with those defaults the horizontal sum
    // in GetContentOffsetSum comes to 3.
    params.horizontalSpace = std::uint8_t(3 - params.leftCorrection - params.rightCorrection);
    params.nativeHeightCorrection = nativeStyle ? clNativeInnerEditHeightFix(properties, inPlace) : 0;
}

// Wanting the native style is not enough: without a theme for edits the editor falls back to its
// own drawing.
bool TclCustomEditViewData::IsNativeStyle(controls::TclLookAndFeel* lookAndFeel)
{
    return lookAndFeel && lookAndFeel->NativeStyle() && controls::IsThemeTypeAvailable(controls::totEdit);
}

// ------------------------------------------------------------------------------------------------------------
// State and border

TclContainerState TclCustomEditViewData::GetContainerState(const win::RECT& bounds, win::POINT p, bool isMouseEvent)
{
    // Disabled wins over everything and design mode over focus and cursor. Only after these two
    // does the hot flag get added, so a focused editor under the cursor ends as csActive |
    // csHotTrack.
    if (!enabled) {
        return csDisabled;
    }
    if (designing) {
        return csNormal;
    }
    TclContainerState state = focused ? csActive : csNormal;
    // Without a live editor the hot area is the bounds grown by the content offsets: the negated
    // extents move the edges outwards, so an offset of 2 takes a left edge of 10 to 8.
    win::RECT hot = edit ? edit->GetHotTrackBounds() : controls::clRectInnerArea(bounds, {-contentOffsets.left, -contentOffsets.top,
                                                                          -contentOffsets.right, -contentOffsets.bottom});
    // Outside mouse events the point alone decides. For a mouse event on an editor with a handle,
    // the window really beneath the cursor must also belong to it, so an editor covered by another
    // window does not turn hot.
    bool underCursor = !isMouseEvent;
    if (isMouseEvent && edit && edit->HandleAllocated()) {
        const win::HWND under = win::WindowFromPoint(controls::clGetCursorScreenPos());
        underCursor = under && edit->IsChildWindow(under);
    } else if (isMouseEvent) {
        underCursor = true;
    }
    if (win::PointIn(hot, p) && underCursor) {
        state |= csHotTrack;
    }
    return state;
}

// The order of the tests is the precedence: disabled, read-only, focused, hot, normal. The hot
// test reads containerState, so the container state must have been calculated before. The number
// for focus depends on desktop composition, as does the theme part that CalculateColors asks with
// it.
int TclCustomEditViewData::NativeEditState() const
{
    if (!enabled) {
        return 4;
    }
    if (properties->ReadOnly()) {
        return 6;
    }
    if (focused) {
        return clDesktopCompositionOn() ? 3 : 5;
    }
    return (containerState & csHotTrack) ? 2 : 1;
}

// The ultra-flat and Office 11 borders have the geometry of a single line and differ only in
// colour, which EditFrameColor picks. An in-place editor has no border of its own, as its host
// draws around it.
TclContainerBorderStyle TclCustomEditViewData::DrawnBorderStyle() const
{
    if (inPlace) {
        return cbsNone;
    }
    const TclContainerBorderStyle borderStyle = style->BorderStyle();
    return borderStyle == cbsUltraFlat || borderStyle == cbsOffice11 ? cbsSingle : borderStyle;
}

// With a skin the width is 1 for every border style, cbsNone included.
int TclCustomEditViewData::BorderWidthOf(TclContainerBorderStyle borderStyle) const
{
    const controls::TclLookAndFeel* lookAndFeel = style->LookAndFeel();
    if (lookAndFeel && lookAndFeel->SkinPainter()) {
        return 1;
    }
    return clContainerBorderWidth(borderStyle);
}

// The room the border takes on each side, by the first case that fits. In place it is just the
// host's content offsets, and neither border nor shadow is added.
win::RECT TclCustomEditViewData::GetBorderExtent() const
{
    if (inPlace) {
        return contentOffsets;
    }
    const bool skin = style->LookAndFeel() && style->LookAndFeel()->SkinPainter();
    win::RECT extent{};
    // Tested before BorderAllowed, so a transparent border keeps its 2 pixels on each side even
    // where no border may be drawn, and the content does not shift. A skin switches this off.
    if (style->TransparentBorder() && !skin) {
        extent = {2, 2, 2, 2};
    } else if (!style->BorderAllowed() || (nativeStyle && style->BaseStyle()->BorderStyle() == cbsNone)) {
        extent = {};
    } else if (nativeStyle) {
        extent = {2, 2, 2, 2};
    } else {
        extent = clEdgesExtent(BorderWidthOf(DrawnBorderStyle()), style->Edges());
    }
    // The shadow falls to the right and below, so only these two sides grow, on top of whichever
    // border was chosen.
    if (HasShadow()) {
        extent.right += kShadowSize;
        extent.bottom += kShadowSize;
    }
    return extent;
}

// The room between the bounds and the content. It equals the border extent unless the native style
// is on; then it comes from the theme and can differ from the 2 pixels that GetBorderExtent
// reserves.
win::RECT TclCustomEditViewData::GetClientExtent() const
{
    if (inPlace) {
        return contentOffsets;
    }
    if (!nativeStyle) {
        return GetBorderExtent();
    }
    if (style->BaseStyle()->BorderStyle() == cbsNone) {
        return style->TransparentBorder() ? win::RECT{2, 2, 2, 2} : win::RECT{};
    }
    // The frame the theme draws around an edit's content, measured in a 100 x 100 part (no frame when the
    // theme does not answer).
    const win::RECT bounds{0, 0, 100, 100};
    // Starting from the full part makes all four extents 0 if the call leaves it untouched. An
    // answer of {3, 3, 97, 97} gives 3 on each side.
    win::RECT content = bounds;
    controls::uxUxGetThemeBackgroundContentRect(controls::AcquireThemeHandle(controls::totEdit), nullptr, 1, 1, bounds,
                                                content);
    return {content.left, content.top, 100 - content.right, 100 - content.bottom};
}

// Starts from the border and lets each button push its side inwards, so the buttons must already
// have their final bounds. With bounds from 0 to 120 and a right button visible from 103, the
// right extent becomes 17.
win::RECT TclCustomEditViewData::GetClientExtentWithButtons(const TclCustomEditViewInfo& viewInfo) const
{
    win::RECT extent = GetBorderExtent();
    // Stretched buttons are laid out within the client extent, so the sides start from there.
    // SetEdgeFlags has by now marked all of them as right-hand, and the one furthest left sets the
    // right extent, which leaves the content no width.
    if (stretchButtons_ && !viewInfo.buttons.empty()) {
        const win::RECT client = GetClientExtent();
        extent.left = client.left;
        extent.right = client.right;
    }
    for (const std::unique_ptr<TclEditButtonViewInfo>& button : viewInfo.buttons) {
        if (button->leftSide) {
            extent.left = std::max(extent.left, int(button->visibleBounds.right - viewInfo.bounds.left));
        } else if (!win::IsRectEmpty(&button->visibleBounds)) {
            // A button that got no room has an all-zero rectangle; taking its left edge of 0 would
            // make the extent as large as bounds.right.
            extent.right = std::max(extent.right, int(viewInfo.bounds.right - button->visibleBounds.left));
        }
    }
    // The scroll bars come after the buttons because their sizes add to the extent, whereas the
    // buttons are taken as a maximum.
    if (hScrollBar) {
        extent.bottom += hScrollBar->Height();
    }
    if (vScrollBar) {
        extent.right += vScrollBar->Width();
    }
    return extent;
}

bool TclCustomEditViewData::HasShadow() const { return !inPlace && clEditHasShadow(*this); }

// Reads the container state and the skin painter from the view info, so both must be stored before
// the call. An enabled editor in design mode counts as highlighted. Without a skin only the
// ultra-flat and Office 11 borders show the highlight; the others keep the style's border colour.
gui::TColor TclCustomEditViewData::EditFrameColor(const TclCustomEditViewInfo& viewInfo) const
{
    const bool highlighted = (viewInfo.containerState & csActive) ||
                             ((viewInfo.containerState & csHotTrack) && style->HotTrack()) || (designing && enabled);
    if (viewInfo.skinPainter) {
        return viewInfo.skinPainter->ContainerFrameColor(highlighted);
    }
    switch (style->BorderStyle()) {
    case cbsUltraFlat: return highlighted ? clEditHighlightBorderColor(false) : gui::clBtnShadow;
    case cbsOffice11: return highlighted ? clEditHighlightBorderColor(true) : gui::clBtnShadow;
    default: return style->BorderColor();
    }
}

// The state comes first because it chooses the style, and the hot state and border style are then
// read from that style. With a live editor this replaces the style member, so everything
// calculated afterwards uses the active style.
void TclCustomEditViewData::CalculateStateAndBorder(const win::RECT& bounds, win::POINT p, bool isMouseEvent,
                                                    TclCustomEditViewInfo& viewInfo)
{
    containerState = GetContainerState(bounds, p, isMouseEvent);
    const bool hot = containerState & (csActive | csHotTrack);
    if (edit) {
        // The state's own style: the editor's live view info keeps its state until it is calculated itself.
        style = static_cast<TclCustomEditStyle*>(edit->ChooseActiveStyle(containerState));
    }
    // 0 means that hot tracking does not apply, 1 that it applies but the editor is idle, 2 that
    // the editor is active or under the cursor.
    viewInfo.hotState = designing || !style->HotTrack() || inPlace ? 0 : (hot ? 2 : 1);
    viewInfo.borderStyle = inPlace || !nativeStyle ? DrawnBorderStyle() : style->BaseStyle()->BorderStyle();
}

// ------------------------------------------------------------------------------------------------------------
// The calculation

void TclCustomEditViewData::Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p, int button,
                                      gui::TShiftState shift, TclCustomEditViewInfo& viewInfo, bool isMouseEvent)
{
    // Drops Shift, Ctrl and Alt. CalculateButtonStates compares the shift state for equality, so
    // without this a click with Ctrl held would not press a button.
    shift &= gui::TShiftState((1u << gui::ssLeft) | (1u << gui::ssRight) | (1u << gui::ssMiddle) | (1u << gui::ssDouble));
    // Read before the new width overwrites it: the view info still holds the result of the last
    // calculation.
    const int previousWidth = viewInfo.borderWidth;
    CalculateStateAndBorder(bounds, p, isMouseEvent, viewInfo);
    viewInfo.containerState = containerState;
    viewInfo.borderWidth = BorderWidthOf(viewInfo.borderStyle);
    // A border that got thinner, say from 2 to 1, has the state, the style and the border worked
    // out a second time, and the width is taken from that second result.
    if (!inPlace && !nativeStyle && viewInfo.borderWidth < previousWidth) {
        CalculateStateAndBorder(bounds, p, isMouseEvent, viewInfo);
        viewInfo.borderWidth = BorderWidthOf(viewInfo.borderStyle);
    }
    viewInfo.properties = properties;
    // In place any look other than 0 stretches the buttons, otherwise only look 1 does. Set here
    // because the button layout and the client extent both depend on it.
    stretchButtons_ = inPlace ? properties->ButtonsLook() != 0 : properties->ButtonsLook() == 1;
    viewInfo.bounds = bounds;
    // Taken only now, since the state calculation may have switched to another style. The frame
    // colour and the other colours below depend on it.
    viewInfo.skinPainter = style->LookAndFeel() ? style->LookAndFeel()->SkinPainter() : nullptr;
    viewInfo.enabled = enabled;
    viewInfo.focused = focused;
    viewInfo.hasBackground = edit ? !edit->IsTransparentEdit() : true;
    viewInfo.hasInnerEdit = innerEdit && innerEdit->Control()->Visible();
    viewInfo.paintingCopy = edit && edit->IsDataValuePaint();
    viewInfo.designing = designing;
    viewInfo.inPlace = inPlace;
    viewInfo.selected = selected;
    viewInfo.paintOptions =
        std::uint8_t(paintOptionBits | (win::IsRectEmpty(&contentParams.externalBorder) ? 0 : clEditPaintExternalBorder) |
                     (contentParamsGiven ? clEditPaintHostContent : 0));
    viewInfo.edges = style->Edges();
    viewInfo.font = style->DirectAccessMode() ? style->Font() : style->DisplayFont();
    viewInfo.shadow = !inPlace && HasShadow();
    viewInfo.windowHandle = windowHandle;
    viewInfo.nativeStyle = nativeStyle;
    if (nativeStyle) {
        viewInfo.nativeState = NativeEditState();
    }
    viewInfo.borderExtent = GetBorderExtent();
    viewInfo.borderRect = controls::clRectInnerArea(bounds, viewInfo.borderExtent);
    viewInfo.shadowRect = viewInfo.borderRect;
    // IsRectEmpty alone does not tell whether there are offsets: {2, 2, 2, 2} counts as empty
    // because its right is not beyond its left, hence the tests of left and top.
    viewInfo.hasContentOffsets = !win::IsRectEmpty(&contentOffsets) || contentOffsets.left || contentOffsets.top;
    if (!inPlace) {
        viewInfo.borderColor = EditFrameColor(viewInfo);
    }
    // Must come before the buttons, which copy the background colour into their own view infos.
    CalculateColors(viewInfo);
    viewInfo.transparent = edit && edit->IsTransparentEdit();
    // Must come before the client rectangle, which is what the buttons leave over, and before the
    // popup border, which may follow the first button's style.
    CalculateButtonsViewInfo(canvas, bounds, p, button, shift, viewInfo, isMouseEvent);
    viewInfo.clientRect = controls::clRectInnerArea(bounds, GetClientExtentWithButtons(viewInfo));
    viewInfo.innerEditRect =
        edit && edit->InnerControl() ? edit->InnerControl()->BoundsRect() : viewInfo.clientRect;
    viewInfo.popupBorderStyle = ResolvedPopupBorderStyle(viewInfo);
}

// Each colour is settled by the first source that has one: the skin, the preset colour, for the
// background the theme, and last the style.
void TclCustomEditViewData::CalculateColors(TclCustomEditViewInfo& viewInfo)
{
    gui::TColor background = backgroundColor;
    gui::TColor text = textColor;
    if (viewInfo.skinPainter) {
        // The skin replaces even a preset colour. Only a colour assigned in the style keeps it
        // out, and then the preset still goes before the style's own.
        if (!(style->AssignedValues() & ValueBit(csvColor))) {
            background = viewInfo.skinPainter->EditorBackColor(!enabled);
        }
        if (!(style->AssignedValues() & ValueBit(csvTextColor))) {
            text = viewInfo.skinPainter->EditorFontColor(!enabled);
        }
    }
    // Only an enabled editor asks the theme. A disabled one, or one whose theme has no fill
    // colour, goes on to the style's colour.
    if (background == gui::clDefault && nativeStyle && enabled && !(style->AssignedValues() & ValueBit(csvColor))) {
        win::COLORREF fill = 0;
        // The part is switched by the same composition test as the focused state in
        // NativeEditState; the two must change together, or the state would be looked up in the
        // wrong part.
        if (controls::uxUxGetThemeColor(controls::AcquireThemeHandle(controls::totEdit), clDesktopCompositionOn() ? 3 : 1,
                                        NativeEditState(), kTmtFillColor, fill) == controls::S_OK) {
            background = gui::TColor(fill);
        }
    }
    if (background == gui::clDefault) {
        background = style->Color();
    }
    if (text == gui::clDefault) {
        text = style->TextColor();
    }
    viewInfo.textColor = text;
    viewInfo.StoreBackgroundColor(background);
}

// An explicit choice is returned as it is, and without a live editor so is epbsDefault. Otherwise
// an in-place editor goes by its look and feel, one with a border by that border, and a borderless
// one by its first button, so the buttons must have been calculated.
TclEditPopupBorderStyle TclCustomEditViewData::ResolvedPopupBorderStyle(const TclCustomEditViewInfo& viewInfo) const
{
    const TclEditPopupBorderStyle stored = style->PopupBorderStyle();
    if (stored != epbsDefault || !edit) {
        return stored;
    }
    const auto byKind = [](controls::TclLookAndFeelKind kind) {
        switch (kind) {
        case controls::lfFlat: return epbsFlat;
        case controls::lfStandard: return epbsFrame3D;
        default: return epbsSingle;
        }
    };
    if (inPlace) {
        return byKind(style->LookAndFeel() ? style->LookAndFeel()->Kind() : controls::lfStandard);
    }
    // cbsNone gets here only when there are no buttons.
    if (viewInfo.borderStyle != cbsNone || viewInfo.buttons.empty()) {
        return viewInfo.borderStyle == cbsNone || viewInfo.borderStyle == cbsFlat ? epbsFlat : epbsSingle;
    }
    switch (viewInfo.buttons.front()->style) {
    case bts3D:
    case btsDefault: return epbsFrame3D;
    case btsFlat:
    case btsSimple:
    case btsHotFlat: return epbsFlat;
    default: return epbsSingle;
    }
}

// ------------------------------------------------------------------------------------------------------------
// Buttons

TclEditButtonStyle TclCustomEditViewData::ButtonsDrawStyle() const
{
    // A style set explicitly wins. The default follows the look and feel where the editor shows no
    // border to match, and the border style otherwise; a missing look and feel counts as
    // lfStandard and gives bts3D.
    const TclEditButtonStyle own = style->ButtonStyle();
    if (own != btsDefault) {
        return own;
    }
    if (inPlace || (style->BorderStyle() == cbsNone && !style->HotTrack())) {
        switch (style->LookAndFeel() ? style->LookAndFeel()->Kind() : controls::lfStandard) {
        case controls::lfFlat: return btsFlat;
        case controls::lfStandard: return bts3D;
        case controls::lfUltraFlat: return btsUltraFlat;
        default: return btsOffice11;
        }
    }
    switch (style->BorderStyle()) {
    // Reached only with hot tracking on: the test above has already taken the borderless editor
    // without it.
    case cbsNone: return btsSimple;
    case cbsSingle: return btsHotFlat;
    case cbsThick:
    case cbs3D: return bts3D;
    case cbsFlat: return btsFlat;
    case cbsUltraFlat: return btsUltraFlat;
    default: return btsOffice11;
    }
}

// Lays the visible buttons into the free rectangle, which shrinks with each one, then stretches
// them, then sets their states and last their edge flags. The infos are rebuilt on each call, so
// no pointer to one may be kept across calculations.
void TclCustomEditViewData::CalculateButtonsViewInfo(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p,
                                                     int button, gui::TShiftState shift, TclCustomEditViewInfo& viewInfo,
                                                     bool isMouseEvent)
{
    const TclEditButtonTransparency transparency = style->ButtonTransparency();
    const bool active = containerState & csActive;
    const bool hot = containerState & csHotTrack;
    // ebtHideInactive shows the buttons only while the editor is active; ebtHideUnselected also
    // shows them under the cursor. Hidden buttons leave no infos behind, so they take no room and
    // cannot be hit.
    if (visibleButtonCount == 0 || (!active && transparency == ebtHideInactive) ||
        (!active && !hot && transparency == ebtHideUnselected)) {
        viewInfo.buttons.clear();
        viewInfo.pressedButton = -1;
        viewInfo.selectedButton = -1;
        return;
    }
    // Saved before the view info is reset below. It lets a mouse move keep the button pressed;
    // other calculations start from none.
    const int previouslyPressed = isMouseEvent ? viewInfo.pressedButton : -1;
    // Fresh button view infos: a calculation leaves nothing of the last one's in them.
    viewInfo.buttons.clear();
    viewInfo.SetButtonCount(std::size_t(visibleButtonCount));
    viewInfo.buttonReallyPressed = false;
    viewInfo.pressedButton = -1;
    viewInfo.selectedButton = -1;
    // -1 marks a side without buttons; SetEdgeFlags relies on it.
    leftSideLeftmost_ = leftSideRightmost_ = rightSideLeftmost_ = rightSideRightmost_ = -1;
    const TclEditButtons* buttons = properties->Buttons();
    // A lone drop-down button drawn as the combo part on glass draws its own frame over the editor's.
    const auto firstVisibleIsDown = [buttons] {
        for (int i = 0; i < buttons->Count(); ++i) {
            if (buttons->Items(i)->Visible()) {
                return buttons->Items(i)->Kind() == bkDown;
            }
        }
        return false;
    };
    const bool comboPartOnGlass =
        !inPlace && nativeStyle && visibleButtonCount == 1 && clDesktopCompositionOn() && firstVisibleIsDown();
    win::RECT freeRect = comboPartOnGlass ? bounds : controls::clRectInnerArea(bounds, GetClientExtent());
    // i runs over all buttons and next over the infos of the visible ones. With three buttons and
    // the middle one hidden, infos 1 and 0 get the button indexes 2 and 0. Going backwards puts
    // the last button outermost on its side.
    int next = visibleButtonCount - 1;
    bool fontTaken = false;
    for (int i = buttons->Count() - 1; i >= 0 && next >= 0; --i) {
        if (!buttons->Items(i)->Visible()) {
            continue;
        }
        // A caption is measured in the font the editor shows.
        if (!fontTaken && buttons->Items(i)->Kind() == bkText) {
            canvas.SetCanvasFont(style->DisplayFont());
            fontTaken = true;
        }
        TclEditButtonViewInfo& info = *viewInfo.buttons[std::size_t(next)];
        info.buttonIndex = i;
        info.style = ButtonsDrawStyle();
        CalculateButtonViewInfo(canvas, viewInfo, next, freeRect);
        --next;
    }
    // freeRect now holds only what the buttons left over, and that width is shared out among them.
    StretchButtons(viewInfo, std::max(0, int(freeRect.right - freeRect.left)));
    // Only the left button's own press presses a button; a move with it held keeps what it pressed.
    CalculateButtonStates(viewInfo, p, shift, isMouseEvent && button == 1, previouslyPressed);
    // Has to be last: for stretched buttons it clears leftSide, which both the stretching and the
    // native part ids still need.
    SetEdgeFlags(viewInfo);
}

// Copies what the button needs for drawing into its info, then places it. The bounds come last
// because the width is worked out from the fields filled before.
void TclCustomEditViewData::CalculateButtonViewInfo(controls::TclCanvas& canvas, TclCustomEditViewInfo& viewInfo,
                                                    int index, win::RECT& freeRect)
{
    TclEditButtonViewInfo& info = *viewInfo.buttons[std::size_t(index)];
    TclEditButton* button = properties->Buttons()->Items(info.buttonIndex);
    info.native = nativeStyle;
    info.nativePart = visibleButtonCount == 1 && button->Kind() == bkDown;
    info.kind = button->Kind();
    if (info.kind == bkText) {
        info.caption = button->Caption();
        info.textColor = button->TextColor();
        info.visibleCaption = button->VisibleCaption();
    }
    info.contentAlignment = button->ContentAlignment();
    info.isDefault = button->Default();
    info.glyph = button->GlyphIfAny();
    info.hasBackground = viewInfo.hasBackground;
    info.gradient = style->GradientButtons();
    info.inPlace = inPlace;
    info.leftSide = button->LeftAlignment();
    info.leftmost = info.rightmost = false;
    info.hasButtonsFrame = true;
    info.stretchable = button->Stretchable();
    info.widthAsked = button->Width();
    // 0 means that the button asks for no width, and only then is the handler consulted; a width
    // set on the button is never overruled by it.
    if (info.widthAsked == 0 && OnGetDefaultButtonWidth) {
        OnGetDefaultButtonWidth(this, info.buttonIndex, info.widthAsked);
    }
    const TclEditButtonTransparency transparency = style->ButtonTransparency();
    info.transparent = transparency == ebtAlways || (transparency == ebtInactive && !(containerState & (csActive | csHotTrack)));
    info.backgroundColor = viewInfo.backgroundColor;
    CalculateButtonBounds(canvas, viewInfo, freeRect, index);
}

// bounds keeps the full width and visibleBounds what fits. A right-hand button 17 wide with 10
// pixels free up to 100 gets bounds from 83 to 100 but is visible from 90 to 100, and hit tests
// use the visible part.
void TclCustomEditViewData::CalculateButtonBounds(controls::TclCanvas& canvas, TclCustomEditViewInfo& viewInfo,
                                                  win::RECT& freeRect, int index)
{
    TclEditButtonViewInfo& info = *viewInfo.buttons[std::size_t(index)];
    // Without room the button gets empty rectangles and is not recorded as an outer or inner
    // button of its side.
    if (win::IsRectEmpty(&freeRect)) {
        info.bounds = {};
        info.visibleBounds = {};
        return;
    }
    const int width = clCalcEditButtonWidth(canvas, info);
    const int shown = std::min(width, int(freeRect.right - freeRect.left));
    if (info.leftSide) {
        info.bounds = {freeRect.left, freeRect.top, freeRect.left + width, freeRect.bottom};
        info.visibleBounds = {freeRect.left, freeRect.top, freeRect.left + shown, freeRect.bottom};
        freeRect.left += shown;
        // Buttons are placed from the outside in, so the first one placed on the left stays
        // leftmost and each later one becomes the rightmost. On the right side it is the mirror
        // image.
        leftSideRightmost_ = index;
        if (leftSideLeftmost_ == -1) {
            leftSideLeftmost_ = index;
        }
    } else {
        info.bounds = {freeRect.right - width, freeRect.top, freeRect.right, freeRect.bottom};
        info.visibleBounds = {freeRect.right - shown, freeRect.top, freeRect.right, freeRect.bottom};
        freeRect.right -= shown;
        rightSideLeftmost_ = index;
        if (rightSideRightmost_ == -1) {
            rightSideRightmost_ = index;
        }
    }
}

// Shares the free width in proportion to the buttons' widths. Three buttons of 20 with 50 pixels
// free get 16, 16 and 18: the first one in the list takes the rounding rest, so the row fills the
// width exactly.
void TclCustomEditViewData::StretchButtons(TclCustomEditViewInfo& viewInfo, int freeWidth)
{
    if (!stretchButtons_ || freeWidth <= 0 || viewInfo.buttons.empty()) {
        return;
    }
    std::vector<int> sharing;
    for (std::size_t i = 0; i < viewInfo.buttons.size(); ++i) {
        if (viewInfo.buttons[i]->stretchable && !KeepsButtonWidth(int(i))) {
            sharing.push_back(int(i));
        }
    }
    // If no button may stretch, all of them do, as the row has to be filled anyway.
    if (sharing.empty()) {
        for (std::size_t i = 0; i < viewInfo.buttons.size(); ++i) {
            sharing.push_back(int(i));
        }
    }
    long long total = 0;
    for (int i : sharing) {
        total += viewInfo.buttons[std::size_t(i)]->bounds.right - viewInfo.buttons[std::size_t(i)]->bounds.left;
    }
    int left = freeWidth;
    for (std::size_t k = sharing.size(); k-- > 0;) {
        TclEditButtonViewInfo& grown = *viewInfo.buttons[std::size_t(sharing[k])];
        const int width = grown.bounds.right - grown.bounds.left;
        // The product is formed in 64 bits so that it cannot overflow. A total of 0 would divide
        // by zero, so the width is then split evenly.
        const int share = k == 0 ? left : (total > 0 ? int(freeWidth * (long long)width / total) : freeWidth / int(sharing.size()));
        left -= share;
        // Growing a button moves its neighbours on its side towards the middle.
        for (std::size_t j = 0; j < viewInfo.buttons.size(); ++j) {
            TclEditButtonViewInfo& other = *viewInfo.buttons[j];
            if (other.leftSide != grown.leftSide) {
                continue;
            }
            // Compares the outer edges, which stay put while a button grows, so the result does
            // not depend on whether the grown button was already widened in this loop.
            const bool beyond = grown.leftSide ? other.bounds.left >= grown.bounds.left : other.bounds.right <= grown.bounds.right;
            if (&other == &grown) {
                if (grown.leftSide) {
                    other.bounds.right += share;
                } else {
                    other.bounds.left -= share;
                }
            } else if (beyond) {
                const int dx = grown.leftSide ? share : -share;
                other.bounds = win::Moved(other.bounds, dx, 0);
            }
            // Width was left over, so no button had been clipped and the visible part is the whole
            // button.
            other.visibleBounds = other.bounds;
        }
    }
}

// Gives each button one state and records the pressed and the hot one in the view info. Disabled
// goes first; a forced button is pressed wherever the cursor is; the others need the cursor over
// their visible part.
void TclCustomEditViewData::CalculateButtonStates(TclCustomEditViewInfo& viewInfo, win::POINT p, gui::TShiftState shift,
                                                  bool pressEvent, int previouslyPressed)
{
    // Equality is meant: with the right or middle button held as well, nothing counts as a left
    // press. The second click of a double click does.
    const bool leftDown = shift == gui::TShiftState(1u << gui::ssLeft) ||
                          shift == gui::TShiftState((1u << gui::ssLeft) | (1u << gui::ssDouble));
    // -1 matches no index. The captured button turns pressed again when the cursor comes back to
    // it, although leaving it had cleared pressedButton.
    const int captured = edit ? edit->CapturedButton() : -1;
    for (std::size_t i = 0; i < viewInfo.buttons.size(); ++i) {
        TclEditButtonViewInfo& info = *viewInfo.buttons[i];
        const int index = int(i);
        TclEditButton* button = properties->Buttons()->Items(info.buttonIndex);
        if (!enabled || !button->Enabled()) {
            info.state = ebsDisabledState;
        } else if (ForcesButtonPressed(index) || (!designing && win::PointIn(info.visibleBounds, p))) {
            const bool pressed = ForcesButtonPressed(index) ||
                                 (leftDown && ((pressEvent && CanPressButton(viewInfo, index)) || previouslyPressed == index)) ||
                                 (!pressEvent && leftDown && captured == index);
            if (pressed) {
                info.state = ebsPressedState;
                viewInfo.buttonReallyPressed = true;
                viewInfo.pressedButton = index;
            } else if (shift == 0) {
                // Hot only with no mouse button down, so dragging across a button that was not
                // pressed leaves it normal.
                info.state = ebsHotState;
                viewInfo.selectedButton = index;
            } else {
                info.state = ebsNormalState;
            }
        } else {
            info.state = ebsNormalState;
        }
        // The handler runs before the native ids are picked, so these go by whatever state it
        // leaves.
        if (viewInfo.OnQueryButtonState) {
            viewInfo.OnQueryButtonState(&viewInfo, index, info.state);
        }
        CalculateButtonNativeInfo(info);
    }
}

// Marks the outer and inner button of each side. When stretched, the two groups meet in the
// middle, so with buttons on both sides the inner edges are left unmarked and the row has one
// leftmost and one rightmost button.
void TclCustomEditViewData::SetEdgeFlags(TclCustomEditViewInfo& viewInfo)
{
    const bool stretched = stretchButtons_;
    const auto at = [&](int index) -> TclEditButtonViewInfo* {
        return index >= 0 ? viewInfo.buttons[std::size_t(index)].get() : nullptr;
    };
    if (auto* b = at(leftSideLeftmost_)) {
        b->leftmost = true;
    }
    if (auto* b = at(leftSideRightmost_); b && !(stretched && rightSideLeftmost_ != -1)) {
        b->rightmost = true;
    }
    if (auto* b = at(rightSideLeftmost_); b && !(stretched && leftSideLeftmost_ != -1)) {
        b->leftmost = true;
    }
    if (auto* b = at(rightSideRightmost_)) {
        b->rightmost = true;
    }
    if (stretched) {
        // Stretched buttons form a single row, so from here on they all count as right-hand ones.
        for (const std::unique_ptr<TclEditButtonViewInfo>& button : viewInfo.buttons) {
            button->leftSide = false;
        }
    }
}

// Ids of 0 mean that there is no themed part to draw: the button has no frame, the style is not
// native, or the theme type is not available.
void TclCustomEditViewData::CalculateButtonNativeInfo(TclEditButtonViewInfo& button)
{
    button.nativePartId = 0;
    button.nativeStateId = 0;
    if (!button.hasButtonsFrame || !nativeStyle) {
        return;
    }
    const controls::TuxThemedObjectType type = button.nativePart ? controls::totComboBox : controls::totButton;
    if (!controls::IsThemeTypeAvailable(type)) {
        return;
    }
    // On glass, outside in-place editing, the lone drop-down button uses a part of its own for
    // each side; all other cases use part 1.
    button.nativePartId = button.nativePart && clDesktopCompositionOn() && !inPlace ? (button.leftSide ? 7 : 6) : 1;
    static constexpr int kStateIds[] = {4, 1, 3, 2};
    // The state is the index into the table; the clamp keeps a value outside 0 to 3 from reading
    // past its ends.
    button.nativeStateId = kStateIds[std::clamp(button.state, 0, 3)];
    button.partiallyTransparent = controls::uxUxIsThemeBackgroundPartiallyTransparent(
        controls::AcquireThemeHandle(type), button.nativePartId, button.nativeStateId);
}

// ------------------------------------------------------------------------------------------------------------
// Sizes

std::string TclCustomEditViewData::PrepareDisplayText(const rtl::Variant& value)
{
    std::string text = EditValueToDisplayText(value);
    if (OnPrepareDisplayText) {
        OnPrepareDisplayText(this, text);
    }
    return text;
}

// Only the height that the buttons need: the tallest usable glyph, or in place also the tallest
// caption. The width is 0 and the value is not looked at.
win::SIZE TclCustomEditViewData::GetEditContentSize(controls::TclCanvas& canvas, const rtl::Variant&,
                                                    const TclEditSizeParams&)
{
    int height = 0;
    for (int i = 0; i < properties->Buttons()->Count(); ++i) {
        TclEditButton* button = properties->Buttons()->Items(i);
        if (!button->Visible()) {
            continue;
        }
        if (button->Kind() == bkGlyph && clIsGlyphUsable(button->GlyphIfAny())) {
            height = std::max(height, button->GlyphIfAny()->Height());
        } else if (button->Kind() == bkText && inPlace) {
            height = std::max(height, canvas.MeasureTextHeight(button->VisibleCaption()));
        }
    }
    // The frame and inset are added only when a button asked for height, so without one the result
    // stays 0.
    if (height > 0) {
        const bool skin = style->LookAndFeel() && style->LookAndFeel()->SkinPainter();
        if (!skin) {
            const win::RECT client = GetClientExtent();
            height += client.top + client.bottom;
        }
        height += clEditButtonsContentInset(canvas, ButtonsDrawStyle(), nativeStyle);
    }
    height -= GetContentSizeCorrection().cy;
    // With no height asked for, subtracting the corrections can go below zero, hence the limit.
    return {0, std::max(0, height)};
}

win::SIZE TclCustomEditViewData::GetContentSizeCorrection() const
{
    return {contentParams.leftCorrection + contentParams.rightCorrection,
            contentParams.topCorrection + contentParams.bottomCorrection};
}

// Adds the editor's own spacing and the native height correction to the corrections, which
// GetContentSizeCorrection returns alone.
win::SIZE TclCustomEditViewData::GetContentOffsetSum() const
{
    return {contentParams.leftCorrection + contentParams.rightCorrection + contentParams.horizontalSpace,
            contentParams.topCorrection + contentParams.bottomCorrection + contentParams.nativeHeightCorrection};
}

// Look 0 measures the real content. Any other look takes the height of one text line, whatever the
// value; "Zg" covers both a capital and a descender.
win::SIZE TclCustomEditViewData::GetEditContentSizeByViewStyle(controls::TclCanvas& canvas, const rtl::Variant& value,
                                                               const TclEditSizeParams& params)
{
    if (properties->ButtonsLook() == 0) {
        return GetEditContentSize(canvas, value, params);
    }
    canvas.SetCanvasFont(style->DisplayFont());
    return {0, GetContentOffsetSum().cy + canvas.MeasureTextHeight("Zg")};
}

// The content is measured inside the client extent, which is then added back. A negative width
// means no limit. With a width of 100 and extents of 2 and 2, the content is measured for 96; if
// it needs 120, the size is cut from 124 to 100.
win::SIZE TclCustomEditViewData::GetEditSize(controls::TclCanvas& canvas, const rtl::Variant& value,
                                             const TclEditSizeParams& params)
{
    const win::RECT extent = GetClientExtent();
    const int horizontal = extent.left + extent.right;
    const int vertical = extent.top + extent.bottom;
    TclEditSizeParams limited = params;
    // A negative width is passed on as it is, since limiting it to 0 would turn "no limit" into
    // "no room".
    if (limited.width >= 0) {
        limited.width = std::max(0, limited.width - horizontal);
    }
    win::SIZE content = GetEditContentSizeByViewStyle(canvas, value, limited);
    // The host's corrections are room the content takes whatever it holds.
    const win::SIZE corrections = GetContentSizeCorrection();
    content.cx = std::max(content.cx, corrections.cx);
    content.cy = std::max(content.cy, corrections.cy);
    win::SIZE size{content.cx + horizontal, content.cy + vertical};
    if (params.width >= 0 && content.cx > params.width - horizontal) {
        size.cx = params.width;
    }
    // The constraints come last, so they win even over the width asked for. An in-place editor
    // skips them.
    if (!inPlace && edit) {
        const gui::TSizeConstraints* limits = edit->Constraints();
        int width = size.cx;
        int height = size.cy;
        limits->Constrain(width, height);
        size = {width, height};
    }
    return size;
}

}  // namespace editors
