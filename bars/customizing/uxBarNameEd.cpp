/*
 * Asks for a toolbar's or category's name in a modal form. uxBarShowNameDialog builds the form on
 * the stack, sets its private state and texts, runs it and copies the edit's text back on OK.
 * While it runs, ENameChange keeps OK disabled for an empty name, and FormCloseQuery holds the
 * form open when another toolbar has the caption.
 */
#include "bars/customizing/uxBarNameEd.h"

#include "bars/customizing/uxBarCustForm.h"

#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/clClasses.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Format.h"
#include "platform/services/DialogService.h"
#include "platform/win/Activation.h"

namespace bars {
TuxBarNameEd::TuxBarNameEd(classes::TComponent* owner) : gui::TForm(owner) { CreateFromStoredData(); }

const classes::TClassInfo& TuxBarNameEd::StaticClass()
{
    using F = TuxBarNameEd;
    // The handlers are registered under their names so that the stored form data can refer to
    // them.
    static const classes::TClassInfo info("TuxBarNameEd", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<F>(c).Method<&F::ENameChange>("ENameChange").Method<&F::FormCloseQuery>("FormCloseQuery");
    });
    return info;
}

void TuxBarNameEd::BindComponents()
{
    LName = gui::Stored<gui::TLabel>(*this, "LName");
    EName = gui::Stored<gui::TEdit>(*this, "EName");
    BOK = gui::Stored<gui::TButton>(*this, "BOK");
    BCancel = gui::Stored<gui::TButton>(*this, "BCancel");
}

void TuxBarNameEd::ENameChange(classes::TObject*) { BOK->SetEnabled(!EName->Text().empty()); }

void TuxBarNameEd::CreateParams(gui::TCreateParams& params)
{
    gui::TForm::CreateParams(params);
    if (activeWindow_) {
        params.wndParent = activeWindow_;
    }
}

void TuxBarNameEd::FormCloseQuery(classes::TObject*, bool& canClose)
{
    // Only OK on a toolbar name is checked. Cancelling always gets through, and category names are
    // not compared here.
    if (kind_ != nkToolbar || ModalResult() != gui::mrOk || !manager_) {
        return;
    }
    TuxBar* other = manager_->FindBarByCaption(EName->Text());
    // A toolbar may keep its own caption when renamed. For a new one no bar excuses the match if
    // the caller passes null.
    if (other && other != bar_) {
        canClose = false;
        uxBarAppMessageBox(rtl::Format(detail::CustomizingText(64507), {rtl::FormatArg(EName->Text())}), win::MB_ICONHAND);
    }
}

bool uxBarShowNameDialog(TuxBarManager* manager, TuxBarNameKind kind, int action, TuxBar* bar, std::string& name)
{
    TuxBarNameEd dialog(nullptr);
    // Taken before the form has a window, since CreateParams reads it when that window is created.
    dialog.activeWindow_ = win::GetActiveWindow();
    uxBarAssignManagerFont(dialog.Font(), manager);
    dialog.kind_ = kind;
    dialog.manager_ = manager;
    dialog.bar_ = bar;
    if (kind == nkCategory) {
        // The three category titles have consecutive ids: action 2 (rename) gives 64420.
        dialog.SetCaption(detail::CustomizingText(64418 + action));
        dialog.LName->SetCaption(detail::CustomizingText(64423));
    } else {
        dialog.SetCaption(detail::CustomizingText(action == 0 ? 64421 : 64422));
        dialog.LName->SetCaption(detail::CustomizingText(64424));
    }
    dialog.EName->SetText(name);
    dialog.BOK->SetCaption(detail::CustomizingText(64455));
    dialog.BOK->SetEnabled(!name.empty());
    dialog.BCancel->SetCaption(detail::CustomizingText(64456));
    dialog.SetActiveControl(dialog.EName);
    if (dialog.ShowModal() != gui::mrOk) {
        // The caller's name is left untouched.
        return false;
    }
    name = dialog.EName->Text();
    return true;
}

}  // namespace bars
