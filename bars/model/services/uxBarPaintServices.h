#pragma once
// Painting and metrics: the painters the model owns and what they draw and measure for it, and the bar and
// item controls painted again and measured.

#include "bars/model/services/uxBarControlServices.h"
#include "bars/model/drawing/uxBarPainterStyles.h"
#include "bars/model/toolbars/uxBars.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

namespace controls {
class TclCanvas;
class TclCustomLookAndFeelPainter;
using TclCustomLookAndFeelPainterClass = const TclCustomLookAndFeelPainter*;
}
namespace gui {
class TFont;
}

namespace bars {

class TCustomuxBarControl;
class TuxBar;
class TuxBarCustomCombo;
class TuxBarEditControl;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarPainter;

class IuxBarPaintServices {
public:
    // Everything the control shows is laid out and painted again.
    virtual void InvalidateAll(TCustomuxBarControl* control) = 0;
    virtual void InvalidateItemControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) = 0;
    // A vertical toolbar that turns its items' texts.
    virtual bool RotatesText(TCustomuxBarControl* control) = 0;
    // Paints the bar again: its frame, background and item controls.
    virtual void RepaintBar(TCustomuxBarControl* control) = 0;
    // The same with the window's frame.
    virtual void RepaintWithFrame(TCustomuxBarControl* control) = 0;
    virtual void CaptionButtonsChanged(TCustomuxBarControl* control) = 0;
    // A status bar's size grip shows only while the bar touches its owner's bounds.
    virtual bool TouchesOwnerBounds(TCustomuxBarControl* control) = 0;
    virtual TuxBarPainter* Painter(TCustomuxBarControl* control) = 0;
    virtual void ApplyAlphaBlend(TCustomuxBarControl* control) = 0;
    // Lays its links out one below the other.
    virtual bool IsVerticalLayout(TCustomuxBarControl* control) = 0;
    virtual win::RECT ItemScreenRect(TCustomuxBarControl* control, TuxBarItemControl* itemControl) = 0;
    // The font of its edit and combo items.
    virtual gui::TFont* EditFont(TCustomuxBarControl* control) = 0;
    // Paints the control again, unless the user is on it in an active bar: it keeps its look until the
    // user moves on.
    virtual void RefreshItemControl(TuxBarItemControl* itemControl) = 0;
    virtual win::RECT Bounds(TuxBarItemControl* itemControl) = 0;
    // A button control whose own paint style shows its caption; false for any other control.
    virtual bool ShowsCaption(TuxBarItemControl* itemControl) = 0;
    // A new painter of the class; the skin painter class is the look-and-feel's, for the skin style.
    virtual TuxBarPainter* CreatePainter(TuxBarPainterClass painterClass,
                                         controls::TclCustomLookAndFeelPainterClass skinPainterClass) = 0;
    virtual void Free(TuxBarPainter* painter) = 0;
    // The borders the painter draws round the bar in the docking style.
    virtual win::RECT BarNonClientBorders(TuxBarPainter* painter, TuxBar* bar, TuxBarDockingStyle style,
                                          bool sizeGrip) = 0;
    // The colours the control's painter gives its edit box.
    virtual void EditColors(TuxBarItemControl* control, gui::TColor& text, gui::TColor& back) = 0;
    // An entry of the combo's list (-1: its text) in the rectangle.
    virtual void DrawComboItemText(TuxBarPainter* painter, TuxBarCustomCombo* combo, controls::TclCanvas* canvas,
                                   const win::RECT& rect, int index) = 0;
    // The inside of a combo's control: the entry the control follows while it edits, else the item's.
    virtual void DrawComboInterior(TuxBarEditControl* control, TuxBarCustomCombo* combo, controls::TclCanvas* canvas,
                                   const win::RECT& rect, int itemIndex) = 0;
    // An edit item's text in its control's edit box, by the control's painter.
    virtual void PaintEditItemText(TuxBarEditControl* control, TuxBarItemLink* link, controls::TclCanvas* canvas,
                                   const win::RECT& rect) = 0;

protected:
    ~IuxBarPaintServices() = default;
};

inline IuxBarPaintServices& uxBarPainting() { return uxBarControls<IuxBarPaintServices>(); }

}  // namespace bars
