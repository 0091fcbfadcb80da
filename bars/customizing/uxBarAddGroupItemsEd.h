#pragma once
// The add-group-items dialog: the other groups and the commands of every category, under headings, to
// pick members of a group from. Objects already in the group are shown greyed.

#include "platform/gui/controls/ListTypes.h"
#include "platform/gui/core/Form.h"

#include <vector>

namespace gui {
class TButton;
class TListBox;
}  // namespace gui

namespace bars {

class TuxBarComponent;
class TuxBarGroup;

class TfrmAddGroupItems : public gui::TForm {
public:
    explicit TfrmAddGroupItems(classes::TComponent* owner);
    ~TfrmAddGroupItems() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Lists what may join the group.
    void FillList(TuxBarGroup* group);

    gui::TListBox* lbGroupItems = nullptr;
    gui::TButton* btnOk = nullptr;
    gui::TButton* btnCancel = nullptr;

    void FormCreate(classes::TObject* sender);
    void FormDestroy(classes::TObject* sender);
    void FormCloseQuery(classes::TObject* sender, bool& canClose);
    void lbGroupItemsDrawItem(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void lbGroupItemsMeasureItem(gui::TWinControl* control, int index, int& height);

private:
    friend bool uxBarShowAddGroupItemsDialog(TuxBarGroup* group, std::vector<TuxBarComponent*>& list);
    void BindComponents() override;
    void ListWindowProc(win::TMessage& message);

    TuxBarGroup* group_ = nullptr;
    std::vector<TuxBarComponent*>* result_ = nullptr;
    gui::TWndMethod listWindowProc_;
};

// True when the user confirms; the chosen objects are appended to the list (a chosen heading as null).
bool uxBarShowAddGroupItemsDialog(TuxBarGroup* group, std::vector<TuxBarComponent*>& list);

}  // namespace bars
