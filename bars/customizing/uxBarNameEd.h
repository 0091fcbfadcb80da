#pragma once
// The name dialog: the caption of a new toolbar or a toolbar's new caption, the name of a new, inserted or
// renamed category. A toolbar caption another toolbar has already is refused.

#include "platform/gui/core/Form.h"

#include <string>

namespace gui {
class TButton;
class TEdit;
class TLabel;
}  // namespace gui

namespace bars {

class TuxBar;
class TuxBarManager;

enum TuxBarNameKind { nkCategory, nkToolbar };

class TuxBarNameEd : public gui::TForm {
public:
    explicit TuxBarNameEd(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TLabel* LName = nullptr;
    gui::TEdit* EName = nullptr;
    gui::TButton* BOK = nullptr;
    gui::TButton* BCancel = nullptr;

    void ENameChange(classes::TObject* sender);
    void FormCloseQuery(classes::TObject* sender, bool& canClose);

private:
    friend bool uxBarShowNameDialog(TuxBarManager* manager, TuxBarNameKind kind, int action, TuxBar* bar,
                                    std::string& name);
    void BindComponents() override;
    // Owned by the window that was active when it was asked for.
    void CreateParams(gui::TCreateParams& params) override;

    TuxBarNameKind kind_ = nkToolbar;
    TuxBarManager* manager_ = nullptr;
    TuxBar* bar_ = nullptr;
    win::HWND activeWindow_ = nullptr;
};

// Action: for a category 0 add, 1 insert, 2 rename; for a toolbar 0 add, 1 rename (of the bar). True with
// the confirmed name.
bool uxBarShowNameDialog(TuxBarManager* manager, TuxBarNameKind kind, int action, TuxBar* bar, std::string& name);

}  // namespace bars
