#pragma once
// The sub-menu editor: a captioned strip with a sub-item's menu open below it, so that commands can be
// dropped into the menu and its links edited while customising. One at most exists; it closes when the
// component owning its links goes.

#include "platform/gui/core/Form.h"

namespace bars {

class TuxBarItemLinks;

class TuxBarSubMenuEditor : public gui::TForm {
public:
    explicit TuxBarSubMenuEditor(classes::TComponent* owner);
    ~TuxBarSubMenuEditor() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarItemLinks* Links() const { return links_; }
    // Null closes the editor.
    void AssignLinks(TuxBarItemLinks* links);
    void CloseEditor();

    void FormActivate(classes::TObject* sender);
    void FormClose(classes::TObject* sender, gui::TCloseAction& action);
    void FormDestroy(classes::TObject* sender);

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void WndProc(win::TMessage& message) override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    // The menu showing the links, null while none does.
    gui::TWinControl* MenuControl() const;
    void PlaceMenu();

    TuxBarItemLinks* links_ = nullptr;
    classes::TComponent* linksOwner_ = nullptr;
    int menuWidth_ = 0;
};

// The open editor, null when none.
TuxBarSubMenuEditor* uxBarActiveSubMenuEditor();
// Customising starts (the customising window shows its commands) and the editor shows the links.
void uxBarShowSubMenuEditor(TuxBarItemLinks* links);

}  // namespace bars
