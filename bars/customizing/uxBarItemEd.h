#pragma once
// The add-item dialog: a new command of a chosen item class in a chosen category of a manager, with its
// name and caption. A name the item refuses (not an identifier, or another component's) costs nothing:
// the half-made item goes, a fresh name is proposed and the dialog stays.

#include "platform/gui/core/Form.h"

namespace gui {
class TButton;
class TComboBox;
class TEdit;
class TLabel;
}  // namespace gui

namespace bars {

class TuxBarItem;
class TuxBarManager;

class TuxBarItemAddEditor : public gui::TForm {
public:
    explicit TuxBarItemAddEditor(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TLabel* LType = nullptr;
    gui::TLabel* LCategory = nullptr;
    gui::TLabel* LName = nullptr;
    gui::TLabel* LCaption = nullptr;
    gui::TComboBox* ComboBox1 = nullptr;
    gui::TComboBox* ComboBox2 = nullptr;
    gui::TEdit* Edit1 = nullptr;
    gui::TEdit* Edit2 = nullptr;
    gui::TButton* BOk = nullptr;
    gui::TButton* BCancel = nullptr;

    void ComboBox1Click(classes::TObject* sender);
    void BOkClick(classes::TObject* sender);
    void FormShow(classes::TObject* sender);

private:
    friend TuxBarItem* uxBarShowAddItemDialog(TuxBarManager* manager, int categoryIndex);
    void BindComponents() override;
    const classes::TClassInfo* ChosenClass() const;

    TuxBarManager* manager_ = nullptr;
    TuxBarItem* item_ = nullptr;
};

// The item made, null when the user cancels. A category index outside the manager's categories chooses
// the first.
TuxBarItem* uxBarShowAddItemDialog(TuxBarManager* manager, int categoryIndex);

}  // namespace bars
