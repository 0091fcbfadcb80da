/*
 * Asks for an item class, a category, a name and a caption in a modal form, and makes the
 * component when OK is pressed. uxBarShowAddItemDialog hands over the manager and fills both lists
 * before the form shows, because the handlers read them. The class is known only by its row, so
 * the rows must follow the registry's order of visible classes. A finished item travels from
 * BOkClick through item_ to the caller.
 */
#include "bars/customizing/uxBarItemEd.h"

#include "bars/customizing/uxBarCustForm.h"

#include "bars/model/items/uxBarItem.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"

#include <memory>

namespace bars {
TuxBarItemAddEditor::TuxBarItemAddEditor(classes::TComponent* owner) : gui::TForm(owner) { CreateFromStoredData(); }

const classes::TClassInfo& TuxBarItemAddEditor::StaticClass()
{
    using F = TuxBarItemAddEditor;
    // The handlers are registered under string names, so renaming a method means changing its
    // string too.
    static const classes::TClassInfo info("TuxBarItemAddEditor", &gui::TForm::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<F>(c)
                                                  .Method<&F::ComboBox1Click>("ComboBox1Click")
                                                  .Method<&F::BOkClick>("BOkClick")
                                                  .Method<&F::FormShow>("FormShow");
                                          });
    return info;
}

void TuxBarItemAddEditor::BindComponents()
{
    LType = gui::Stored<gui::TLabel>(*this, "LType");
    LCategory = gui::Stored<gui::TLabel>(*this, "LCategory");
    LName = gui::Stored<gui::TLabel>(*this, "LName");
    LCaption = gui::Stored<gui::TLabel>(*this, "LCaption");
    ComboBox1 = gui::Stored<gui::TComboBox>(*this, "ComboBox1");
    ComboBox2 = gui::Stored<gui::TComboBox>(*this, "ComboBox2");
    Edit1 = gui::Stored<gui::TEdit>(*this, "Edit1");
    Edit2 = gui::Stored<gui::TEdit>(*this, "Edit2");
    BOk = gui::Stored<gui::TButton>(*this, "BOk");
    BCancel = gui::Stored<gui::TButton>(*this, "BCancel");
}

const classes::TClassInfo* TuxBarItemAddEditor::ChosenClass() const
{
    TuxBarItemList* registry = uxBarItemClassRegistry();
    // The row number serves directly as the index among the visible classes.
    return registry ? registry->VisibleClassAt(ComboBox1->ItemIndex()) : nullptr;
}

void TuxBarItemAddEditor::ComboBox1Click(classes::TObject*)
{
    const classes::TClassInfo* itemClass = ChosenClass();
    // Replaces whatever name was typed; without a class or a manager the field becomes empty.
    Edit1->SetText(itemClass && manager_ ? manager_->UniqueItemName(*itemClass) : std::string());
}

void TuxBarItemAddEditor::FormShow(classes::TObject*)
{
    if (Edit1->CanFocus()) {
        Edit1->SetFocus();
    }
}

void TuxBarItemAddEditor::BOkClick(classes::TObject*)
{
    const classes::TClassInfo* itemClass = ChosenClass();
    if (!itemClass || !itemClass->createComponent || !manager_) {
        // mrNone keeps the modal form open, so the user can choose another class.
        SetModalResult(gui::mrNone);
        return;
    }
    std::unique_ptr<TuxBarItem> item(dynamic_cast<TuxBarItem*>(itemClass->createComponent(manager_->Owner())));
    if (!item) {
        SetModalResult(gui::mrNone);
        return;
    }
    // The name goes first, so a refused one stops the work before category and caption are set.
    try {
        item->SetName(Edit1->Text());
        item->SetCategory(ComboBox2->ItemIndex());
        item->SetCaption(Edit2->Text());
    } catch (const std::exception&) {
        // The name was refused: nothing of the item stays, and the user tries again with a fresh name.
        item.reset();
        // Only Edit1 is rewritten; the chosen category and the typed caption stay for the next
        // try.
        ComboBox1Click(this);
        SetModalResult(gui::mrNone);
        return;
    }
    // Reached only when all three setters have passed. The modal result is left untouched here,
    // unlike on the failing paths.
    item_ = item.release();
}

TuxBarItem* uxBarShowAddItemDialog(TuxBarManager* manager, int categoryIndex)
{
    TuxBarItemAddEditor dialog(nullptr);
    dialog.manager_ = manager;
    if (TuxBarCustomizingForm* form = uxBarActiveCustomizingForm()) {
        dialog.Font()->Assign(form->Font());
    }
    const int categories = manager->Categories()->Count();
    for (int i = 0; i < categories; ++i) {
        dialog.ComboBox2->Items()->Add(manager->Categories()->Strings(i));
    }
    // With 4 categories, index 3 is kept, while 4 or -1 selects row 0.
    dialog.ComboBox2->SetItemIndex(categoryIndex >= 0 && categoryIndex < categories ? categoryIndex : 0);
    if (TuxBarItemList* registry = uxBarItemClassRegistry()) {
        for (int i = 0; i < registry->CountVisible(); ++i) {
            dialog.ComboBox1->Items()->Add(registry->VisibleClassAt(i)->Name());
        }
    }
    dialog.ComboBox1->SetItemIndex(0);
    // Called directly so that a proposed name stands in Edit1 from the start.
    dialog.ComboBox1Click(&dialog);
    return dialog.ShowModal() == gui::mrOk ? dialog.item_ : nullptr;
}

}  // namespace bars
