#pragma once
// The empty window in which a report's dialog page places its controls when the script shows it. It
// belongs to no owner; the page it is made for is only asked whether the report runs thread-safe (its
// tag is 318 then), in which case the window's stored design is not read. It refuses to close by itself:
// the dialog page sets its own close query when it sets the window up.

#include "platform/gui/core/Form.h"

namespace report {

class TrptDialogForm : public gui::TForm {
public:
    static constexpr std::int32_t kThreadSafeTag = 318;

    explicit TrptDialogForm(classes::TComponent* page);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool ThreadSafeRun() const { return threadSafeRun_; }
    // After the user finished moving or resizing the window.
    gui::TNotifyEvent OnSizeMoveEnd;

    // Handlers the stored window names.
    void FormCloseQuery(classes::TObject* sender, bool& canClose);

    void WndProc(win::TMessage& message) override;

private:
    bool threadSafeRun_ = false;
};

}  // namespace report
