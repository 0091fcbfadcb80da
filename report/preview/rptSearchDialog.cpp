/*
 * Runs the text-search window: it is loaded from stored form data, captioned from the library's
 * resources and filled with the text accepted last. The reflection table lets the stored data
 * reach the handlers by name, and BindComponents hands the loaded controls to the members.
 * LastSearchText carries the text from one showing to the next until finalization empties it.
 */
#include "report/preview/rptSearchDialog.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/win/Input.h"
#include "report/model/rptRes.h"
#include "report/preview/detail/Units.h"

namespace report {

TrptSearchDialog::TrptSearchDialog(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TrptSearchDialog::StaticClass()
{
    using D = TrptSearchDialog;
    static const classes::TClassInfo info("TrptSearchDialog", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        // These strings are the names the stored window uses for its handlers, so a renamed method
        // must keep its string.
        classes::ClassBuilder<D>(c)
            .Method<&D::FormCreate>("FormCreate")
            .Method<&D::FormShow>("FormShow")
            .Method<&D::FormClose>("FormClose")
            .Method<&D::FormKeyDown>("FormKeyDown");
    });
    return info;
}

void TrptSearchDialog::BindComponents()
{
    TextL = gui::Stored<gui::TLabel>(*this, "TextL");
    TextE = gui::Stored<gui::TEdit>(*this, "TextE");
    ReplacePanel = gui::Stored<gui::TPanel>(*this, "ReplacePanel");
    ReplaceL = gui::Stored<gui::TLabel>(*this, "ReplaceL");
    ReplaceE = gui::Stored<gui::TEdit>(*this, "ReplaceE");
    SearchL = gui::Stored<gui::TGroupBox>(*this, "SearchL");
    TopCB = gui::Stored<gui::TCheckBox>(*this, "TopCB");
    CaseCB = gui::Stored<gui::TCheckBox>(*this, "CaseCB");
    OkB = gui::Stored<gui::TButton>(*this, "OkB");
    CancelB = gui::Stored<gui::TButton>(*this, "CancelB");
}

void TrptSearchDialog::FormCreate(classes::TObject*)
{
    // The controls are used without a null test, so BindComponents has to run before this handler.
    SetCaption(rptGetResourceById(300));
    TextL->SetCaption(rptGetResourceById(301));
    SearchL->SetCaption(rptGetResourceById(302));
    ReplaceL->SetCaption(rptGetResourceById(303));
    TopCB->SetCaption(rptGetResourceById(304));
    CaseCB->SetCaption(rptGetResourceById(305));
    OkB->SetCaption(rptGetResourceById(1));
    CancelB->SetCaption(rptGetResourceById(2));
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

void TrptSearchDialog::FormShow(classes::TObject*)
{
    TextE->SetText(LastSearchText());
    SetActiveControl(TextE);
    // Selecting comes after SetText, so the selection covers the new text and typing replaces it.
    TextE->SelectAll();
}

void TrptSearchDialog::FormClose(classes::TObject*, gui::TCloseAction&)
{
    // Other results leave the remembered text alone: with "abc" remembered, typing "xyz" and
    // cancelling shows "abc" again next time.
    if (ModalResult() == gui::mrOk)
        LastSearchText() = TextE->Text();
}

void TrptSearchDialog::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    if (key == win::VK_F1)
        rptGetResources().ShowHelp(this);
}

std::string& LastSearchText()
{
    // Callers get a reference to this one string, so FormClose can assign through it.
    static std::string text;
    return text;
}

void detail::FinalizeSearchDialog()
{
    LastSearchText().clear();
}

}  // namespace report
