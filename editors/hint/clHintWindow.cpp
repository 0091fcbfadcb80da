/*
 * Sizes, places, shapes and paints a hint window, either as a standard hint or as one drawn with
 * caption, icon, rounded corners and a call-out. CalcHintRect comes first: it loads the look for
 * the hinted control and stores the layout that ActivateHint, BuildWindowRegion and Paint then
 * read. The standard flag decides at each stage whether the base class does the work. Layout runs
 * in 64-bit values and is cut to the work area before it is stored as int. Hiding the window
 * clears the tracked control, so the next hint starts without it.
 */
#include "editors/hint/clHint.h"

#include "controls/base/clControls.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/text/DrawText.h"
#include "platform/win/Icon.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace editors {

namespace {

// A rectangle whose sides may pass the range of int while a hint is laid out.
struct WideRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    static WideRect Of(const win::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    std::int64_t Height() const { return bottom - top; }
    void Offset(std::int64_t dx, std::int64_t dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Adds to each edge instead of insetting. Sides of {c, 0, c, 0} move a rectangle right by c
    // and keep its width, while {0, 0, c, 0} widens it by c.
    void Grow(const WideRect& sides)
    {
        left += sides.left;
        top += sides.top;
        right += sides.right;
        bottom += sides.bottom;
    }
};

int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The rectangle limited to the window (0, 0, width, height).
win::RECT Inside(const WideRect& r, int width, int height)
{
    win::RECT result;
    result.left = int(std::clamp<std::int64_t>(r.left, 0, width));
    result.top = int(std::clamp<std::int64_t>(r.top, 0, height));
    result.right = int(std::clamp<std::int64_t>(r.right, result.left, width));
    result.bottom = int(std::clamp<std::int64_t>(r.bottom, result.top, height));
    return result;
}

// Maps only the system icons; the types that LoadHintIcon handles itself fall to null.
const char* SystemIconId(TclHintIconType type)
{
    switch (type) {
    case cxhiApplication: return win::IDI_APPLICATION;
    case cxhiInformation: return win::IDI_INFORMATION;
    case cxhiWarning: return win::IDI_WARNING;
    case cxhiError: return win::IDI_ERROR;
    case cxhiQuestion: return win::IDI_QUESTION;
    case cxhiWinLogo: return win::IDI_WINLOGO;
    default: return nullptr;
    }
}

}  // namespace

// Starts as a standard hint, so a window that has loaded no settings yet behaves like the base
// class.
TclCustomHintWindow::TclCustomHintWindow(classes::TComponent* owner)
    : TclBaseHintWindow(owner), captionFont_(std::make_unique<gui::TFont>()), icon_(std::make_unique<gui::TIcon>())
{
    SetStandardHint(true);
    SetBorder(true);
    SetColor(gui::clInfoBk);
    // The caption font is a copy of the text font with the bold bit added, leaving the other style
    // bits as they are.
    captionFont_->Assign(Font());
    captionFont_->SetStyle(gui::TFontStyles(captionFont_->Style() | (1u << gui::fsBold)));
}

TclCustomHintWindow::~TclCustomHintWindow() = default;

const classes::TClassInfo& TclCustomHintWindow::StaticClass()
{
    static const classes::TClassInfo info("TclCustomHintWindow", &TclBaseHintWindow::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TclCustomHintWindow>{c}; });
    return info;
}

// Takes the look from the hinted control itself. The source may return null for the icon and the
// fonts, and each then falls back to a fresh object so that nothing of the previous hint's look
// remains.
void TclCustomHintWindow::LoadFromLookSource(IclHintLookSource& source)
{
    source.GetHintCaption(caption_);
    SetAnimationStyle(source.GetHintAnimate());
    SetAnimationDelay(source.GetHintAnimationDelay());
    callOutPosition_ = source.GetHintCallOutPosition();
    borderColor_ = source.GetHintBorderColor();
    fillColor_ = source.GetHintColor();
    iconSize_ = source.GetHintIconSize();
    iconType_ = source.GetHintIconType();
    rounded_ = source.GetHintRounded();
    SetStandardHint(source.GetHintStandard());
    // A radius of 0 for a square hint keeps a leftover value from rounding the corners.
    roundRadius_ = rounded_ ? source.GetHintRoundRadius() : 0;
    if (gui::TIcon* icon = source.GetHintIcon()) {
        icon_->Assign(icon);
    } else {
        icon_ = std::make_unique<gui::TIcon>();
    }
    gui::TFont fresh;
    gui::TFont* font = source.GetHintFont();
    SetFont(font ? font : &fresh);
    gui::TFont* captionFont = source.GetHintCaptionFont();
    // Without a caption font the plain default is used, not the bold copy made in the constructor.
    captionFont_->Assign(captionFont ? captionFont : &fresh);
}

void TclCustomHintWindow::LoadFromController(TclCustomHintStyleController& controller)
{
    const TclCustomHintStyle& style = *controller.HintStyle();
    // This is the caption the controller kept from its last DoShowHint, so the show-hint event has
    // to run before the settings are loaded.
    caption_ = controller.HintCaption();
    SetAnimationStyle(style.Animate());
    SetAnimationDelay(style.AnimationDelay());
    callOutPosition_ = style.CallOutPosition();
    borderColor_ = style.BorderColor();
    fillColor_ = style.Color();
    icon_->Assign(style.Icon());
    iconSize_ = style.IconSize();
    iconType_ = style.IconType();
    rounded_ = style.Rounded();
    SetStandardHint(style.Standard());
    roundRadius_ = style.Rounded() ? style.RoundRadius() : 0;
    SetFont(style.Font());
    captionFont_->Assign(style.CaptionFont());
}

// Looks for the nearest source: first the hinted control, if it supplies its own look, then the
// active controller, and last a standard hint in the application's hint colour. Called for every
// hint, because the control may differ each time.
void TclCustomHintWindow::LoadHintSettings()
{
    TclHintedControlController* tracker = HintedControlController();
    gui::TControl* hinted = tracker ? tracker->HintedControl() : nullptr;
    if (auto* source = classes::Supports<IclHintLookSource>(hinted)) {
        LoadFromLookSource(*source);
    } else if (TclCustomHintStyleController* controller = clGetActiveHintStyleController()) {
        LoadFromController(*controller);
    } else {
        SetStandardHint(true);
        if (gui::Application()) {
            fillColor_ = gui::Application()->HintColor();
        }
    }
}

// Settles icon_ from the icon type, overriding what the settings loaded except for cxhiCustom. It
// must run between LoadHintSettings, which sets the type, and CalculateMetrics, which asks whether
// the icon is empty and how large it is.
void TclCustomHintWindow::LoadHintIcon()
{
    switch (iconType_) {
    case cxhiNone:
        if (!icon_->Empty()) {
            // Drops an icon that came with the settings, as an empty icon is what makes the layout
            // and the painting leave it out.
            icon_ = std::make_unique<gui::TIcon>();
        }
        break;
    case cxhiCustom:
        break;
    case cxhiCurrentApplication:
        if (gui::Application()) {
            icon_->Assign(gui::Application()->Icon());
        }
        break;
    default:
        icon_->SetHandle(win::LoadIcon(nullptr, SystemIconId(iconType_)));
        break;
    }
}

void TclCustomHintWindow::CalculateMetrics()
{
    spacing_ = 6;
    if (rounded_) {
        // Larger corners need more room to keep the content out of the curve: a radius of 10 gives
        // a margin of 10 / 2 + 2 = 7, and a radius of 0 or less gives 2.
        marginX_ = marginY_ = std::max(roundRadius_, 0) / 2 + 2;
    } else {
        marginX_ = 6;
        marginY_ = spacing_;
    }
    if (icon_->Empty()) {
        iconWidth_ = iconHeight_ = 0;
    } else {
        iconWidth_ = icon_->Width();
        iconHeight_ = icon_->Height();
        if (iconSize_ == cxisLarge) {
            iconWidth_ = iconHeight_ = 32;
        } else if (iconSize_ == cxisSmall) {
            iconWidth_ = iconHeight_ = 16;
        }
    }
    // Set afresh for each layout; CalculateLayout adds the call-out size to these, and the shifts
    // would pile up otherwise.
    iconX_ = iconY_ = marginX_;
}

// A fixed position is returned unchanged. For cxbpAuto the call-out goes to the side where the
// cursor is. On a screen 1080 high, with the cursor at (100, 800) and a window 250 wide, 800 is
// past 540 and 100 - 250 is negative, which gives cxbpBottomLeft: the window stands above the
// cursor and extends to the right.
TclCallOutPosition TclCustomHintWindow::ResolveCallOutPosition(const win::RECT& windowRect)
{
    if (callOutPosition_ != cxbpAuto) {
        return callOutPosition_;
    }
    const win::POINT cursor = controls::clGetCursorScreenPos();
    const int screenHeight = gui::Screen() ? gui::Screen()->Height() : win::GetSystemMetrics(win::SM_CYSCREEN);
    const bool lower = cursor.y >= screenHeight / 2;
    // Widened before subtracting, since the window's width may be as large as an int holds.
    const bool leftward = std::int64_t(cursor.x) - (std::int64_t(windowRect.right) - windowRect.left) < 0;
    if (lower) {
        return leftward ? cxbpBottomLeft : cxbpBottomRight;
    }
    return leftward ? cxbpTopLeft : cxbpTopRight;
}

// Lays out the content as if there were no call-out, then moves or widens it for the call-out, and
// at the end cuts it to the work area. Offsets are relative to the window's top left corner.
void TclCustomHintWindow::CalculateLayout(const std::string& caption, const std::string& hintText, int maxWidth)
{
    CalculateMetrics();
    const std::int64_t mx = marginX_;
    const std::int64_t my = marginY_;
    const std::int64_t s = spacing_;
    const std::int64_t iw = iconWidth_;
    const std::int64_t ih = iconHeight_;
    // The space between icon and text is counted only when there is an icon.
    const std::int64_t gap = iconWidth_ > 0 ? s : 0;

    // A maxWidth of 0 or less means no limit.
    std::int64_t besideIcon = INT_MAX;
    std::int64_t underCaption = INT_MAX;
    if (maxWidth > 0) {
        // What is left for text after margins, spacing and icon. With maxWidth 200, margins and
        // spacing of 6 and a 16 pixel icon, text beside the icon gets 200 - (6 + 12 + 6 + 16) =
        // 160, and text under the caption gets 176. Negative results become 0.
        besideIcon = std::max<std::int64_t>(maxWidth - (gap + 2 * mx + s + iw), 0);
        underCaption = std::max<std::int64_t>(maxWidth - (gap + 2 * mx + s), 0);
    }
    const auto measure = [this](gui::TFont* font, const std::string& text, std::int64_t limit) {
        // An empty text takes no space and leaves the canvas font alone.
        if (text.empty()) {
            return WideRect{};
        }
        Canvas()->SetFont(font);
        win::RECT r{0, 0, int(limit), 1};
        // With DT_CALCRECT nothing is drawn; the rectangle's right and bottom are changed to fit
        // the text wrapped at the limit. DT_NOPREFIX makes an ampersand count as an ordinary
        // character, as it does when painted.
        win::DrawTextA(Canvas()->Handle(), text.c_str(), int(text.size()), &r,
                       win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_NOPREFIX);
        return WideRect::Of(r);
    };

    WideRect captionRect;
    WideRect textRect;
    if (!caption.empty()) {
        captionRect = measure(captionFont_.get(), caption, besideIcon);
        textRect = measure(Font(), hintText, underCaption);
        captionRect.Offset(mx + gap + iw, my);
        captionRect.right += s;
        textRect.Offset(mx + gap, my);
        textRect.right += s;
        // The text starts below the taller of caption and icon. With margins and spacing of 6 and
        // a caption 13 high, its top is 6 + 6 + 13 = 25 without an icon and 6 + 6 + 32 = 44 beside
        // a large one.
        textRect.Offset(0, s + std::max(captionRect.Height(), ih));
        // Both get the wider right side, so the window's width can be taken from the text alone.
        captionRect.right = textRect.right = std::max(captionRect.right, textRect.right);
    } else {
        textRect = measure(Font(), hintText, besideIcon);
        textRect.Offset(mx + gap + iw, my);
        textRect.right += s;
        // A text shorter than the icon is stretched to its height, or the window would cut the
        // icon off: 13 pixels of text beside a 32 pixel icon end at 6 + 32 = 38.
        if (textRect.Height() < ih) {
            textRect.bottom = textRect.top + ih;
        }
    }
    // Without icon, caption or rounding, a text of 100 by 13 ends at 6 + 100 + 6 = 112 and 6 + 13
    // = 19, which makes the window 118 by 25.
    WideRect windowRect{0, 0, textRect.right + mx, textRect.bottom + my};

    const std::int64_t c = kCallOutSize;
    // The automatic choice uses the size before the call-out is added.
    effectiveCallOut_ = ResolveCallOutPosition(
        {0, 0, ClampToInt(windowRect.right), ClampToInt(windowRect.bottom)});
    WideRect sides;
    // A call-out on the left or top pushes the content away from that edge, so the icon moves too.
    // One on the right or bottom adds room on the far side and the icon stays.
    switch (effectiveCallOut_) {
    case cxbpLeftBottom:
    case cxbpLeftTop:
        sides = {c, 0, c, 0};
        iconX_ += kCallOutSize;
        break;
    case cxbpTopLeft:
    case cxbpTopRight:
        sides = {0, c, 0, c};
        iconY_ += kCallOutSize;
        break;
    case cxbpRightBottom:
    case cxbpRightTop: sides = {0, 0, c, 0}; break;
    case cxbpBottomRight:
    case cxbpBottomLeft: sides = {0, 0, 0, c}; break;
    default: break;
    }
    // The call-out's tip lies a call-out size along the client area's side from its corner, so a window
    // whose client area is shorter than that (for a call-out beside it, which widens it) or narrower (for
    // one above or below, which heightens it) grows to hold the tip; ActivateHint places the window by its
    // size, so the tip still points where it would have.
    if (sides.right > 0) {
        windowRect.bottom = std::max<std::int64_t>(windowRect.bottom, c + 2 * win::GetSystemMetrics(win::SM_CYBORDER));
    }
    if (sides.bottom > 0) {
        windowRect.right = std::max<std::int64_t>(windowRect.right, c + 2 * win::GetSystemMetrics(win::SM_CXBORDER));
    }
    if (!caption.empty()) {
        captionRect.Grow(sides);
    }
    textRect.Grow(sides);
    windowRect.Grow(sides);

    // A hint never grows past the work area it shows in (ActivateHint adds 4 to its height); what does
    // not fit is cut.
    const win::RECT work = controls::clGetWorkAreaAtPoint(controls::clGetCursorScreenPos());
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A work
    // area 1040 high allows a height of 1036.
    const int width = int(std::clamp<std::int64_t>(windowRect.right, 0, std::max(work.right - work.left, 0)));
    const int height = int(std::clamp<std::int64_t>(windowRect.bottom, 0, std::max(work.bottom - work.top - 4, 0)));
    windowRect_ = {0, 0, width, height};
    captionRect_ = caption.empty() ? win::RECT{} : Inside(captionRect, width, height);
    textRect_ = Inside(textRect, width, height);
}

// Must run before the window is shown or painted: it loads the settings and leaves text, icon,
// layout and call-out in the fields. The returned rectangle carries only a size, with its corner
// at 0, 0.
win::RECT TclCustomHintWindow::CalcHintRect(int maxWidth, const std::string& hint, void* data)
{
    LoadHintSettings();
    if (StandardHint()) {
        if (gui::Screen()) {
            // The same font that PaintStandard selects, so the measured size fits the painted
            // text.
            Canvas()->SetFont(gui::Screen()->HintFont());
        }
        return TclBaseHintWindow::CalcHintRect(maxWidth, hint, data);
    }
    hintText_ = hint;
    SetCaption(hint);
    LoadHintIcon();
    CalculateLayout(caption_, hintText_, maxWidth);
    return {0, 0, windowRect_.right, windowRect_.bottom};
}

// Moves a drawn hint so that the tip of its call-out falls close to the corner the caller asked
// for; a standard hint passes through as it is. Relies on effectiveCallOut_ from the latest
// CalcHintRect.
void TclCustomHintWindow::ActivateHint(win::RECT rect, const std::string& hint)
{
    if (!StandardHint()) {
        const std::int64_t c = kCallOutSize;
        // These 4 pixels are the ones CalculateLayout keeps free in the work area, and the height
        // used for the shifts below includes them.
        const std::int64_t bottom = std::int64_t(rect.bottom) + 4;
        const std::int64_t w = std::int64_t(rect.right) - rect.left;
        const std::int64_t h = bottom - rect.top;
        std::int64_t dx = 0;
        std::int64_t dy = 0;
        // For cxbpTopRight, a window 100 wide asked for at left 500 moves by c - 100, so its right
        // edge lands at 500 + c. The tip lies c inside that edge and so close to 500.
        switch (effectiveCallOut_) {
        case cxbpLeftBottom: dx = -1; dy = -h - 3; break;
        case cxbpLeftTop: dy = -2 * c - 6; break;
        case cxbpTopLeft: dx = -c; break;
        case cxbpTopRight: dx = c - w; break;
        case cxbpRightBottom: dx = 3 - w; dy = -h - 2; break;
        case cxbpRightTop: dx = 1 - w; dy = -2 * c - 5; break;
        case cxbpBottomRight: dx = c - w + 1; dy = -h - c - 1; break;
        case cxbpBottomLeft: dx = -c - 1; dy = -h - c - 3; break;
        default: break;
        }
        rect = {ClampToInt(rect.left + dx), ClampToInt(rect.top + dy), ClampToInt(rect.right + dx),
                ClampToInt(bottom + dy)};
    }
    TclBaseHintWindow::ActivateHint(rect, hint);
}

// Gives the window its outline: a body with a triangle joined to it. A square hint without a
// call-out needs no region and drops the one it had.
void TclCustomHintWindow::BuildWindowRegion()
{
    if (effectiveCallOut_ == cxbpNone && !rounded_) {
        ClearWindowRegion();
        windowRegion_ = nullptr;
        return;
    }
    win::RECT r = ClientRect();
    const int c = kCallOutSize;
    win::POINT t[3]{};
    // Each case takes the call-out strip off the body and places the triangle. The first two
    // points lie on the body's edge, c and 2 * c from the corner, and the third is the tip,
    // straight out from the first. For cxbpLeftBottom the tip reaches the client area's left edge
    // at the height bottom - c.
    switch (effectiveCallOut_) {
    case cxbpLeftBottom:
        r.left += c;
        t[0] = {r.left, r.bottom - c};
        t[1] = {r.left, r.bottom - 2 * c};
        t[2] = {r.left - c, r.bottom - c};
        break;
    case cxbpLeftTop:
        r.left += c;
        t[0] = {r.left, r.top + c};
        t[1] = {r.left, r.top + 2 * c};
        t[2] = {r.left - c, r.top + c};
        break;
    case cxbpTopLeft:
        r.top += c;
        t[0] = {r.left + c, r.top};
        t[1] = {r.left + 2 * c, r.top};
        t[2] = {r.left + c, r.top - c};
        break;
    case cxbpTopRight:
        r.top += c;
        t[0] = {r.right - c, r.top};
        t[1] = {r.right - 2 * c, r.top};
        t[2] = {r.right - c, r.top - c};
        break;
    case cxbpRightBottom:
        r.right -= c;
        // A region leaves out its right and bottom edges, so on those sides the base lies one
        // pixel inside the body; the two shapes would otherwise not overlap.
        t[0] = {r.right - 1, r.bottom - c};
        t[1] = {r.right - 1, r.bottom - 2 * c};
        t[2] = {r.right + c, r.bottom - c};
        break;
    case cxbpRightTop:
        r.right -= c;
        t[0] = {r.right - 1, r.top + c};
        t[1] = {r.right - 1, r.top + 2 * c};
        t[2] = {r.right + c, r.top + c};
        break;
    case cxbpBottomRight:
        r.bottom -= c;
        t[0] = {r.right - c, r.bottom - 1};
        t[1] = {r.right - 2 * c, r.bottom - 1};
        t[2] = {r.right - c, r.bottom + c};
        break;
    case cxbpBottomLeft:
        r.bottom -= c;
        t[0] = {r.left + c, r.bottom - 1};
        t[1] = {r.left + 2 * c, r.bottom - 1};
        t[2] = {r.left + c, r.bottom + c};
        break;
    default: break;
    }
    // The system clips corner ellipses to the rectangle anyway; limiting them first keeps a huge radius
    // from reaching the region's arithmetic.
    const int limit = std::max(r.right - r.left, r.bottom - r.top) + 1;
    // A client area of 200 by 50 limits the radius to 201, so a setting of 5000 is passed on as
    // 201.
    const int radius = rounded_ ? std::clamp(roundRadius_, 0, std::max(limit, 0)) : 0;
    win::HRGN region = win::CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, radius, radius);
    if (effectiveCallOut_ != cxbpNone) {
        win::HRGN triangle = win::CreatePolygonRgn(t, 3, win::WINDING);
        win::CombineRgn(region, region, triangle, win::RGN_OR);
        // The union holds its own copy of the shape, so the triangle can go.
        win::DeleteObject(triangle);
    }
    // The points above are client coordinates, but a window region counts from the window's
    // corner; the shift by 1 makes up for the border. PaintDrawn shifts back by the same amount.
    win::OffsetRgn(region, 1, 1);
    // After this call the system owns the region, so it is not deleted here, and windowRegion_
    // only keeps the handle.
    win::SetWindowRgn(Handle(), region, win::TRUE);
    windowRegion_ = region;
}

// One side serves as both width and height when drawing. The fixed sizes must match those in
// CalculateMetrics, or the icon would not fit the room laid out for it.
int TclCustomHintWindow::IconDrawSize() const
{
    switch (iconSize_) {
    case cxisLarge: return 32;
    case cxisSmall: return 16;
    default: return icon_->Width();
    }
}

void TclCustomHintWindow::Paint()
{
    if (StandardHint()) {
        PaintStandard();
    } else {
        PaintDrawn();
    }
}

void TclCustomHintWindow::PaintStandard()
{
    win::HRGN current = win::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into an existing region, hence the empty one made first, and returns
    // ERROR when the window has none. A shape left from an earlier drawn hint has to go, or it
    // would clip the standard one.
    if (win::GetWindowRgn(Handle(), current) != win::ERROR) {
        ClearWindowRegion();
        windowRegion_ = nullptr;
    }
    win::DeleteObject(current);
    SetColor(fillColor_);
    Canvas()->Brush()->SetColor(fillColor_);
    Canvas()->FillRect(ClientRect());
    if (gui::Screen()) {
        Canvas()->SetFont(gui::Screen()->HintFont());
    }
    TclBaseHintWindow::Paint();
}

void TclCustomHintWindow::PaintDrawn()
{
    gui::TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(gui::bsSolid);
    canvas.Brush()->SetColor(fillColor_);
    canvas.FillRect(ClientRect());

    canvas.Pen()->SetColor(borderColor_);
    canvas.Brush()->SetColor(borderColor_);
    win::HRGN frame = win::CreateRectRgn(0, 0, 0, 0);
    // The outline follows the window's region, so corners and call-out are framed with the body. A
    // window without a region gets no frame here.
    if (win::GetWindowRgn(Handle(), frame) != win::ERROR) {
        // The copy is in window coordinates; this takes it back to the client coordinates the
        // canvas draws in.
        win::OffsetRgn(frame, -1, -1);
        win::FrameRgn(canvas.Handle(), frame, canvas.Brush()->Handle(), 1, 1);
    }
    win::DeleteObject(frame);
    canvas.Brush()->SetColor(fillColor_);

    if (!icon_->Empty()) {
        const int side = IconDrawSize();
        win::DrawIconEx(canvas.Handle(), iconX_, iconY_, icon_->Handle(), side, side, 0, nullptr, win::DI_NORMAL);
    }
    if (!caption_.empty()) {
        canvas.SetFont(captionFont_.get());
        // DrawTextA takes a pointer to the rectangle, so a copy keeps the stored layout unchanged
        // for the next painting.
        win::RECT r = captionRect_;
        win::DrawTextA(canvas.Handle(), caption_.c_str(), int(caption_.size()), &r,
                       win::DT_NOPREFIX | win::DT_WORDBREAK | win::DT_VCENTER);
    }
    canvas.SetFont(Font());
    win::RECT r = textRect_;
    // Wrapping and ampersands are handled with the same flags as in measuring, so the lines match
    // the space laid out.
    win::DrawTextA(canvas.Handle(), hintText_.c_str(), int(hintText_.size()), &r, win::DT_NOPREFIX | win::DT_WORDBREAK);
}

// The base class handles the message first. WM_SHOWWINDOW with a WParam of 0 means the window is
// being hidden; forgetting the control then keeps LoadHintSettings from taking the next hint's
// look from a control whose hint is over.
void TclCustomHintWindow::Dispatch(win::TMessage& message)
{
    TclBaseHintWindow::Dispatch(message);
    if (message.Msg == win::WM_SHOWWINDOW && message.WParam == 0) {
        if (TclHintedControlController* tracker = HintedControlController()) {
            tracker->SetHintedControl(nullptr);
        }
    }
}

}  // namespace editors
