#pragma once
// What one calculation of a container's look produced (its geometry, state, border and colours), and the
// painting from it: the classic border styles, the native theme or a skin's frame, the shadow strips.

#include "editors/container/clContainerStyles.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clRegion.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"

#include "platform/classes/Persistent.h"
#include "platform/gui/graphics/Colors.h"

#include <cstdint>
#include <memory>

namespace editors {

// The width of the drawn shadow under and right of a container or popup.
constexpr int kShadowSize = 3;

// Container state flags.
using TclContainerState = std::uint8_t;
enum : TclContainerState { csNormal = 1, csActive = 2, csDisabled = 4, csHotTrack = 8 };

class TclContainerViewInfo : public classes::TObject {
public:
    TclContainerViewInfo() = default;
    ~TclContainerViewInfo() override = default;

    virtual void PaintFrameBorder(controls::TclCanvas& canvas, const win::RECT& rect);
    virtual void PaintContent(controls::TclCanvas& canvas);
    virtual void StoreBackgroundColor(gui::TColor color) { backgroundColor = color; }
    virtual void AssignFrom(const TclContainerViewInfo& viewInfo) { clientRect = viewInfo.clientRect; }
    virtual std::unique_ptr<controls::TclRegion> CreateUpdateRegion(const TclContainerViewInfo& viewInfo);
    virtual void MoveBy(int dx, int dy);
    virtual void Draw(controls::TclCanvas& canvas) { PaintContent(canvas); }
    // The frame by border style around the border rectangle, with the shadow strips (excluded from the
    // clip afterwards).
    void PaintClassicFrame(controls::TclCanvas& canvas);

    win::RECT bounds{};
    win::RECT borderRect{};
    win::RECT clientRect{};
    TclContainerState containerState = csNormal;
    TclContainerBorderStyle borderStyle = cbsNone;
    int borderWidth = 0;
    gui::TColor borderColor = gui::clWindowFrame;
    gui::TColor backgroundColor = gui::clWindow;
    TclBorders edges = kAllBorders;
    bool shadow = false;
    // 0 no hot tracking, 1 normal, 2 hot.
    int hotState = 0;
    bool nativeStyle = false;
    int themedObjectType = 0;
    int nativePart = 0;
    int nativeState = 0;
    controls::TclCustomLookAndFeelPainterClass skinPainter = nullptr;

private:
    void PaintClassic(controls::TclCanvas& canvas);
    void PaintNative(controls::TclCanvas& canvas);
};

using TclContainerViewInfoClass = std::unique_ptr<TclContainerViewInfo> (*)();

// The shadow's two strips outside the rect's bottom and right, excluded from the clip afterwards.
void clPaintShadowStrips(controls::TclCanvas& canvas, const win::RECT& rect);
// The classic sunken frames on the sides given: for cbsFlat and cbs3D a one-pixel sunken edge, then
// inside it a one-pixel clBtnFace frame (flat) or a cl3DDkShadow and cl3DLight one (3D); nothing for the
// other styles.
void clPaintSunkenFrame(controls::TclCanvas& canvas, const win::RECT& rect, TclContainerBorderStyle style, int sides);

}  // namespace editors
