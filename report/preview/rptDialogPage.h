#pragma once
// The dialog page, a window a report's script shows before the report is built to ask the user for
// input; its controls are dialog controls (rptDialogControl.h).
//
// The page owns its window from creation. The window's events run the script procedures the page
// names, through the report's script; the window is set up afresh each time it is shown.

#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/SyncObjs.h"
#include "report/model/rptComponent.h"
#include "report/model/rptPage.h"

#include <memory>
#include <optional>
#include <string>

namespace report {

class TrptDialogForm;

namespace detail {
// The first base of a dialog page, so destroyed after every other part of it: the report library's lock,
// which the page's destructor takes, is let go only once the whole page is gone.
class GlobalLockToTheEnd {
protected:
    void TakeGlobalLock();

private:
    std::optional<rtl::CriticalSectionGuard> held_;
};
}  // namespace detail

class TrptDialogPage : private detail::GlobalLockToTheEnd, public TrptPage {
public:
    // The window is made with the page; while it is made the page's tag is 318 when its report runs
    // thread-safe, so that the window does not read its stored data away from the program's thread.
    explicit TrptDialogPage(classes::TComponent* owner);
    // Under the library's global lock to the end of the page's own base destruction: the objects go first,
    // then the window.
    ~TrptDialogPage() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // "obDlgPage", as the string table has it.
    std::string GetTypeName() const override;
    bool OffsetsChildren() const override { return false; }

    // --- published ---

    // Applied when the window is shown.
    gui::TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(gui::TFormBorderStyle value) { borderStyle_ = value; }
    // Passed on to the window at once.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor value);
    // Applied when the window is shown.
    gui::TPosition Position() const { return position_; }
    void SetPosition(gui::TPosition value) { position_ = value; }
    gui::TWindowState WindowState() const { return windowState_; }
    void SetWindowState(gui::TWindowState value) { windowState_ = value; }
    // The base setters, then the window's value, rounded.
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    // The window takes the page's font too.
    void FontChanged(classes::TObject* sender) override;

    // Script procedures the window's events run (none when empty).
    std::string OnActivate;
    std::string OnClick;
    std::string OnDeactivate;
    std::string OnHide;
    std::string OnShow;
    std::string OnResize;
    // These get parameters: [window, CanClose], [window, Key, Shift], [window, Key as text].
    std::string OnCloseQuery;
    std::string OnKeyDown;
    std::string OnKeyPress;
    std::string OnKeyUp;

    // --- running ---

    TrptDialogForm* Window() const { return window_.get(); }
    // Whether the window's procedures run when no report is being built; set each time the window is
    // set up (true unless the report's engine options destroy the forms after a run).
    bool EventsAlways() const { return eventsAlways_; }
    // Sets the window up, shows it modally and answers its modal result. The window then stays on top,
    // however it ended; the page holds the window's last bounds.
    gui::TModalResult ShowModal();
    // Shown when visible and holding controls, with its border style; false when the user cancelled it.
    bool AskBeforeRun(const TrptDialogRunner& runner) override;
    gui::TModalResult ModalResult() const;
    void SetModalResult(gui::TModalResult value);
    // Left, Top, Width and Height become the window's.
    void CopyWindowBounds();

private:
    // Before the window shows: hidden if visible, placed and stated as the page says, its events bound
    // to the relays below.
    void PrepareWindow();
    void WindowActivate(classes::TObject* sender);
    void WindowClick(classes::TObject* sender);
    void WindowCloseQuery(classes::TObject* sender, bool& canClose);
    void WindowDeactivate(classes::TObject* sender);
    void WindowHide(classes::TObject* sender);
    void WindowKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void WindowKeyPress(classes::TObject* sender, char& key);
    void WindowKeyUp(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void WindowShow(classes::TObject* sender);
    void WindowResize(classes::TObject* sender);
    void WindowMouseMove(classes::TObject* sender, gui::TShiftState shift, int x, int y);
    void WindowSizeMoveEnd(classes::TObject* sender);
    // The report's procedure with the window, when both exist and the name is not empty.
    void RunEvent(const std::string& procedure);
    // The report's procedure with the window, then params, when both exist and the name is not empty;
    // false otherwise.
    bool RunParamEvent(const std::string& procedure, rtl::Variant& params);
    // The key events with the window, Key and Shift; Key comes back cut to 16 bits.
    void RunKeyEvent(const std::string& procedure, win::WORD& key, gui::TShiftState shift);

    gui::TFormBorderStyle borderStyle_ = gui::bsSizeable;
    std::string caption_;
    gui::TColor color_ = gui::clBtnFace;
    gui::TPosition position_ = gui::poScreenCenter;
    gui::TWindowState windowState_ = gui::wsNormal;
    bool eventsAlways_ = false;
    std::unique_ptr<TrptDialogForm> window_;
};

}  // namespace report
