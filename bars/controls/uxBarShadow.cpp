/*
 * Lays out, builds and shows the strips of a bar control's drop shadow. SetBounds stores both
 * rectangles and works out which side the opener is on, then Refresh drops the old strips and
 * AddPart makes new ones, giving each its bounds and its alpha bitmap. A strip made while the
 * shadow is visible goes on screen at once, and SetVisible shows or hides the strips that exist,
 * so bounds and visibility may be set in either order. The strips hold a plain pointer to their
 * shadow and read its owner, size and transparency through it, so they must not outlive it.
 */
#include "bars/controls/uxBarShadow.h"

#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"

#include "controls/clEntryPoints.h"

#include "platform/gdi/Blit.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/win/HitTest.h"
#include "platform/win/Layered.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

#include <cstdint>

namespace bars {

namespace {

// The ramp falls by this much per pixel away from the control: 60, 45, 30, 15 over four pixels.
constexpr int AlphaStep = 15;

// Inverted rectangles count as empty too. AddPart relies on this: a control 3 pixels high with a
// shadow size of 4 gives a right strip whose top lies below its bottom, and that strip is dropped.
bool IsEmpty(const win::RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

}  // namespace

// --- Parts ---

TuxBarShadowPart::TuxBarShadowPart(TuxBarShadow* shadow, TuxBarShadowCorners corners, TuxBarShadowPartKind kind)
    : TCustomControl(nullptr), shadow_(shadow), corners_(corners), kind_(kind)
{
    SetVisible(false);
    if (shadow->Owner()->HandleAllocated()) {
        SetParentWindow(shadow->Owner()->Handle());
    }
}

TuxBarShadowPart::~TuxBarShadowPart() { Destroying(); }

const classes::TClassInfo& TuxBarShadowPart::StaticClass()
{
    static const classes::TClassInfo info("TuxBarShadowPart", &gui::TCustomControl::StaticClass());
    return info;
}

void TuxBarShadowPart::CreateParams(gui::TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.style = win::WS_POPUP;
    params.exStyle = 0;
    // UpdateLayeredWindow works only on a window with the layered style, so the style follows the
    // same test that ShowPart makes before it calls that function.
    if (shadow_->ReadTransparent()) {
        params.exStyle |= win::WS_EX_LAYERED;
    }
    gui::TWinControl* owner = shadow_->Owner();
    if (owner->HandleAllocated()) {
        params.wndParent = owner->Handle();
        // Windows keeps topmost windows above all others, so the strips of a topmost control have
        // to join that band to stay next to it.
        if (win::GetWindowLong(owner->Handle(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) {
            params.exStyle |= win::WS_EX_TOPMOST;
        }
    }
    params.windowClass.style = 0;
}

void TuxBarShadowPart::WndProc(win::TMessage& message)
{
    if (message.Msg == win::WM_NCHITTEST) {
        // The hit test goes on to the window beneath in the same thread, so a strip takes no
        // clicks.
        message.Result = win::HTTRANSPARENT;
        return;
    }
    TCustomControl::WndProc(message);
}

void TuxBarShadowPart::Paint()
{
    gui::TCanvas* canvas = Canvas();
    // This gives the plain strips their look. A layered strip gets its pixels from the bitmap
    // passed to UpdateLayeredWindow instead.
    canvas->Brush()->SetColor(gui::clBtnShadow);
    canvas->FillRect(ClientRect());
}

void TuxBarShadowPart::SetBoundsAndImage(const win::RECT& rect)
{
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // The bounds come first because the ramp is sized from Width and Height, and the image comes
    // before ShowPart, which does nothing without one.
    BuildImage();
    if (shadow_->Visible()) {
        ShowPart();
    }
}

void TuxBarShadowPart::BuildImage()
{
    // The old image goes first, so a strip that is now too small for its fades ends up with none.
    // Plain strips need an image as well: ShowPart does not draw it there, but tests that it
    // exists.
    image_.reset();
    const int size = shadow_->ReadShadowSize();
    const int width = Width();
    const int height = Height();
    if (corners_ != 0 && (width < size || height < size)) {
        return;
    }
    auto image = std::make_unique<gui::TBitmap>();
    image->SetPixelFormat(gui::pf32bit);
    image->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint32_t*>(image->ScanLine(y));
        for (int x = 0; x < width; ++x) {
            int alpha = kind_ == spkBottom ? (height - y) * AlphaStep : (width - x) * AlphaStep;
            // The fade scales the ramp along the strip. With size 4 a value of 60 becomes 12, 24,
            // 36, 48 over the first four pixels and is full from the fifth. The end and top fades
            // work alike, and in a short strip the start and end fades multiply.
            if ((corners_ & scBottomStart) && x < size) {
                alpha = alpha * (x + 1) / (size + 1);
            }
            if ((corners_ & scBottomEnd) && width - 1 - x < size) {
                alpha = alpha * (width - x) / (size + 1);
            }
            if ((corners_ & scRightTop) && y < size) {
                alpha = alpha * (y + 1) / (size + 1);
            }
            // Black, premultiplied: only the alpha byte is set.
            row[x] = std::uint32_t(std::clamp(alpha, 0, 255)) << 24;
        }
    }
    image_ = std::move(image);
}

void TuxBarShadowPart::ShowPart()
{
    if (!image_) {
        return;
    }
    const auto updateLayered = controls::clEntryPoints().UpdateLayeredWindow;
    if (shadow_->ReadTransparent() && updateLayered) {
        win::HDC screen = win::GetDC(nullptr);
        const win::POINT origin{Left(), Top()};
        const win::SIZE size{Width(), Height()};
        const win::POINT source{0, 0};
        // The constant alpha of 255 leaves the bitmap's own alpha bytes as the only transparency.
        const win::BLENDFUNCTION blend{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA};
        updateLayered(Handle(), screen, &origin, &size, image_->Canvas()->Handle(), &source, 0, &blend,
                      win::ULW_ALPHA);
        win::ReleaseDC(nullptr, screen);
    }
    gui::TWinControl* owner = shadow_->Owner();
    uxBarSetWindowZOrder(Handle(), owner->HandleAllocated() ? owner->Handle() : win::HWND_TOP, false,
                         win::SWP_SHOWWINDOW);
}

void TuxBarShadowPart::HidePart()
{
    if (HandleAllocated()) {
        win::ShowWindow(Handle(), win::SW_HIDE);
    }
    // The window goes but the image stays, so a later ShowPart needs no new ramp.
    DestroyHandle();
}

// --- Shadow ---

TuxBarShadow::TuxBarShadow(gui::TWinControl* owner) : owner_(owner) {}

TuxBarShadow::~TuxBarShadow() { FreeParts(); }

int TuxBarShadow::ReadShadowSize() const { return ReadTransparent() ? 4 : 2; }

bool TuxBarShadow::ReadTransparent() const
{
    return controls::clEntryPoints().UpdateLayeredWindow != nullptr && uxBarDisplayColorDepth() > 8;
}

void TuxBarShadow::SetBounds(const win::RECT& ownerRect, const win::RECT& controlRect)
{
    ownerRect_ = ownerRect;
    controlRect_ = controlRect;
    const bool noOpener = IsEmpty(ownerRect);
    // Touching edges decide: an opener ending at y 20 over a control starting at y 20 is
    // horizontal. Having no opener counts as horizontal because only that layout checks for an
    // empty opener rectangle.
    horizontal_ = noOpener || ownerRect.bottom == controlRect.top || ownerRect.top == controlRect.bottom;
    // The layouts know openers above or to the left only: one below or to the right swaps roles.
    const bool swap = !noOpener && (horizontal_ ? ownerRect.top == controlRect.bottom
                                                : ownerRect.left == controlRect.right);
    if (swap) {
        std::swap(ownerRect_, controlRect_);
    }
    Refresh();
}

void TuxBarShadow::SetVisible(bool value)
{
    if (visible_ == value) {
        return;
    }
    visible_ = value;
    for (const auto& part : parts_) {
        if (!part) {
            continue;
        }
        if (value) {
            part->ShowPart();
        } else {
            part->HidePart();
        }
    }
}

void TuxBarShadow::Refresh()
{
    FreeParts();
    const int size = ReadShadowSize();
    if (horizontal_) {
        CreateHorizontalParts(ownerRect_, controlRect_, size);
    } else {
        CreateVerticalParts(ownerRect_, controlRect_, size);
    }
}

void TuxBarShadow::FreeParts()
{
    for (auto& part : parts_) {
        part.reset();
    }
}

void TuxBarShadow::AddPart(const win::RECT& rect, TuxBarShadowCorners corners, TuxBarShadowPartKind kind)
{
    if (IsEmpty(rect)) {
        return;
    }
    // The first free slot is taken, which keeps the made strips in front. Both layouts add at most
    // five strips, the size of the array; a sixth would be dropped silently.
    for (auto& part : parts_) {
        if (!part) {
            part = std::make_unique<TuxBarShadowPart>(this, corners, kind);
            part->SetBoundsAndImage(rect);
            return;
        }
    }
}

void TuxBarShadow::CreateHorizontalParts(const win::RECT& o, const win::RECT& c, int s)
{
    // With opener {0,0,50,20}, control {0,20,150,100} and size 4 this makes three strips:
    // {50,4,54,20} beside the opener, {4,100,154,104} below the control and {150,24,154,100}
    // beside it.
    const bool opener = !IsEmpty(o);
    if (opener) {
        AddPart({o.right, o.top + s, o.right + s, o.bottom}, scRightTop, spkRight);
    }
    AddPart({c.left + s, c.bottom, c.right + s, c.bottom + s}, scBottomStart | scBottomEnd, spkBottom);
    if (opener) {
        if (o.left + s < c.left) {
            AddPart({o.left + s, o.bottom, c.left, o.bottom + s}, scBottomStart, spkBottom);
        }
        if (c.right < o.right) {
            AddPart({c.right, o.bottom, o.right + s, o.bottom + s}, scBottomEnd, spkBottom);
        }
    }
    // A control that reaches further right than its opener has a free top corner, so its right
    // strip starts lower and fades in. Otherwise the opener covers that corner and the strip
    // starts at full strength.
    if (!opener || o.right < c.right) {
        AddPart({c.right, c.top + s, c.right + s, c.bottom}, scRightTop, spkRight);
    } else {
        AddPart({c.right, c.top, c.right + s, c.bottom}, 0, spkRight);
    }
}

void TuxBarShadow::CreateVerticalParts(const win::RECT& o, const win::RECT& c, int s)
{
    AddPart({c.right, c.top + s, c.right + s, c.bottom}, scRightTop, spkRight);
    if (o.top + s < c.top) {
        AddPart({o.right, o.top + s, o.right + s, c.top}, scRightTop, spkRight);
    }
    // If the control ends above the opener's bottom, the opener's lower right corner is free: its
    // bottom strip fades at both ends and another strip runs down its right side from the
    // control's bottom.
    if (c.bottom < o.bottom) {
        AddPart({o.left + s, o.bottom, o.right + s, o.bottom + s}, scBottomStart | scBottomEnd, spkBottom);
        AddPart({o.right, c.bottom, o.right + s, o.bottom}, 0, spkRight);
    } else {
        AddPart({o.left + s, o.bottom, o.right, o.bottom + s}, scBottomStart, spkBottom);
    }
    if (o.bottom < c.bottom) {
        AddPart({c.left + s, c.bottom, c.right + s, c.bottom + s}, scBottomStart | scBottomEnd, spkBottom);
    } else {
        // The start is not faded here, because the opener reaches at least as far down. When both
        // end at the same y, this strip continues the opener's bottom strip as one line.
        AddPart({c.left, c.bottom, c.right + s, c.bottom + s}, scBottomEnd, spkBottom);
    }
}

}  // namespace bars
