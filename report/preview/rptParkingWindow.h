#pragma once
// The invisible window that parents the native controls of report dialog components while they are on
// no dialog page, and makes or destroys their window handles on request: WM_USER + 1 with a control in
// the first parameter makes its handle, WM_USER + 2 destroys it. Only controls this window parents are
// touched; any other value is ignored, so a stray message cannot reach memory.

#include "platform/gui/core/Form.h"
#include "platform/wintypes/Messages.h"

namespace report {

class TParentForm : public gui::TForm {
public:
    static constexpr win::UINT WM_CREATEHANDLE = win::WM_USER + 1;
    static constexpr win::UINT WM_DESTROYHANDLE = win::WM_USER + 2;

    explicit TParentForm(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Every control still parented here is set free of it, so that controls owned elsewhere outlive it.
    void DetachControls();

protected:
    void WndProc(win::TMessage& message) override;

private:
    // The parked control the message's value names, or null.
    gui::TWinControl* ParkedControl(win::WPARAM value) const;
};

// The process-wide parking window, made with its handle on first call; the library's finalize() detaches
// what it parks and frees it.
TParentForm* rptParkingWindow();

}  // namespace report
