#pragma once
// The soft drop shadow of floating toolbars, menus and popups: up to five small borderless popup windows
// along the right and bottom edges of the bar control, and along the part of the element that opened it
// which the control leaves uncovered, so that control and opener read as one shape. Where the system
// composes layered windows over a screen of more than 256 colours the strips carry a per-pixel alpha
// ramp; elsewhere they are plain 2-pixel strips in the button shadow colour.

#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/wintypes/GdiTypes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace bars {

class TuxBarShadow;

// Fades of a strip's corners: at the start and at the end of a bottom strip, at the top of a right strip.
using TuxBarShadowCorners = std::uint8_t;
constexpr TuxBarShadowCorners scBottomStart = 1;
constexpr TuxBarShadowCorners scBottomEnd = 2;
constexpr TuxBarShadowCorners scRightTop = 4;
enum TuxBarShadowPartKind : std::uint8_t { spkBottom = 0, spkRight = 1 };

// One strip: a popup window the mouse passes through, right behind the bar control in the z-order.
class TuxBarShadowPart : public gui::TCustomControl {
public:
    TuxBarShadowPart(TuxBarShadow* shadow, TuxBarShadowCorners corners, TuxBarShadowPartKind kind);
    ~TuxBarShadowPart() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Screen coordinates; the ramp is built for the new size and the part shown when the shadow is.
    void SetBoundsAndImage(const win::RECT& rect);
    void ShowPart();
    void HidePart();

    TuxBarShadowCorners Corners() const { return corners_; }
    TuxBarShadowPartKind Kind() const { return kind_; }
    // Null until the bounds are set, and for a part too small for its corner fades (never shown then).
    gui::TBitmap* Image() const { return image_.get(); }

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void WndProc(win::TMessage& message) override;
    void Paint() override;

private:
    void BuildImage();

    TuxBarShadow* shadow_;
    TuxBarShadowCorners corners_;
    TuxBarShadowPartKind kind_;
    std::unique_ptr<gui::TBitmap> image_;
};

class TuxBarShadow {
public:
    static constexpr int MaxParts = 5;

    explicit TuxBarShadow(gui::TWinControl* owner);
    ~TuxBarShadow();
    TuxBarShadow(const TuxBarShadow&) = delete;
    TuxBarShadow& operator=(const TuxBarShadow&) = delete;

    // Screen rectangles: the element the control was opened from (empty when none) and the control.
    // Every call builds the parts again.
    void SetBounds(const win::RECT& ownerRect, const win::RECT& controlRect);
    void SetVisible(bool value);
    // Frees the parts and makes them again for the stored rectangles.
    void Refresh();
    // 4 pixels with layered windows, else 2.
    int ReadShadowSize() const;
    // Layered windows are bound and the screen has more than 8 bits per pixel.
    bool ReadTransparent() const;

    gui::TWinControl* Owner() const { return owner_; }
    bool Visible() const { return visible_; }
    // Null entries stand for parts not made; the made ones come first.
    TuxBarShadowPart* Part(int index) const { return parts_.at(std::size_t(index)).get(); }

private:
    void FreeParts();
    void AddPart(const win::RECT& rect, TuxBarShadowCorners corners, TuxBarShadowPartKind kind);
    void CreateHorizontalParts(const win::RECT& opener, const win::RECT& control, int size);
    void CreateVerticalParts(const win::RECT& opener, const win::RECT& control, int size);

    gui::TWinControl* owner_;
    bool visible_ = false;
    std::array<std::unique_ptr<TuxBarShadowPart>, MaxParts> parts_;
    win::RECT ownerRect_{};
    win::RECT controlRect_{};
    bool horizontal_ = true;
};

}  // namespace bars
