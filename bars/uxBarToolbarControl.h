#pragma once
// The toolbar window: a docked or floating bar, the main menu bar among them. Declared here as far as the
// bars and the painters ask it; the toolbars fill it.

#include "bars/uxBarControl.h"

namespace bars {

class TuxDockCol;

class TuxBarControl : public TCustomuxBarControl {
public:
    using TCustomuxBarControl::TCustomuxBarControl;

    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TuxBarControl", &TCustomuxBarControl::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The bar the control shows, given once after it is made.
    virtual void SetBar(TuxBar* bar) = 0;
    // Whether the user may close the control's bar from it.
    virtual bool AllowsHide() = 0;
    // A floating toolbar whose bar may be closed shows a close button in its caption.
    virtual bool ShowsCloseButton() = 0;
    virtual TuxBar* Bar() = 0;

    // While the docking lock is held the dock places the control at its bar's stored row and offsets.
    virtual void BeginDockingLock() = 0;
    virtual void EndDockingLock() = 0;
    // Moves the control to another dock and docking style.
    virtual void ChangeDockingStyle(TuxBarDockingStyle style, TuxDockControl* dockControl) = 0;
    // The outer size for a docking style; for dsNone the floating client size and the frame.
    virtual win::SIZE CalcSizeForDockingStyle(TuxBarDockingStyle style) = 0;
    // Writes the control's place back into its bar; nothing while hidden, moving or destroying.
    virtual void StorePosition() = 0;
    // Set while the control writes its place into its bar.
    virtual bool IsStoringPosition() const = 0;
    virtual TuxDockCol* FindDockCol() = 0;
    virtual void RefreshFont() = 0;
    virtual void BuildCaptionText() = 0;
    virtual void RefreshLayout() = 0;
};

}  // namespace bars
