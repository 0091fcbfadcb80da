/*
 * Carries settings between an export filter and the page range controls, and names the output
 * file. ShowFilter copies the filter into the controls and the save dialog, ReadPageRange copies
 * the range back, and AskFileName runs the dialog and stores the chosen name. The derived window
 * must bind the controls first, since these methods use the pointers unchecked. A file-level
 * pointer, set by the constructor and cleared by the destructor, lets LiveSettingsForm find the
 * open window.
 */
#include "report/export/rptExportSettingsForm.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Input.h"
#include "report/export/rptExportCommon.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"

namespace exporting {

namespace {

// At most one settings window lives at a time: each is shown modally and freed when it closes.
TrptExportSettingsForm* liveForm = nullptr;

}  // namespace

TrptExportSettingsForm::TrptExportSettingsForm(classes::TComponent* owner) : gui::TForm(owner)
{
    liveForm = this;
}

TrptExportSettingsForm::~TrptExportSettingsForm()
{
    // Cleared just when it still points here: if a second window was constructed before this one
    // is destroyed, the pointer names the second and has to stay.
    if (liveForm == this)
        liveForm = nullptr;
}

TrptExportSettingsForm* LiveSettingsForm()
{
    return liveForm;
}

const classes::TClassInfo& TrptExportSettingsForm::StaticClass()
{
    using D = TrptExportSettingsForm;
    static const classes::TClassInfo info("TrptExportSettingsForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<D>(c)
            .Method<&D::PageNumbersEChange>("PageNumbersEChange")
            .Method<&D::PageNumbersEKeyPress>("PageNumbersEKeyPress")
            .Method<&D::FormKeyDown>("FormKeyDown");
    });
    return info;
}

void TrptExportSettingsForm::BindPageRange()
{
    using gui::Stored;
    GroupPageRange = Stored<gui::TGroupBox>(*this, "GroupPageRange");
    AllRB = Stored<gui::TRadioButton>(*this, "AllRB");
    CurPageRB = Stored<gui::TRadioButton>(*this, "CurPageRB");
    PageNumbersRB = Stored<gui::TRadioButton>(*this, "PageNumbersRB");
    PageNumbersE = Stored<gui::TEdit>(*this, "PageNumbersE");
    DescrL = Stored<gui::TLabel>(*this, "DescrL");
    SaveDialog1 = Stored<gui::TSaveDialog>(*this, "SaveDialog1");
}

void TrptExportSettingsForm::CaptionPageRange()
{
    using report::rptGetResourceById;
    GroupPageRange->SetCaption(rptGetResourceById(7));
    AllRB->SetCaption(rptGetResourceById(3));
    CurPageRB->SetCaption(rptGetResourceById(4));
    PageNumbersRB->SetCaption(rptGetResourceById(5));
    DescrL->SetCaption(rptGetResourceById(9));
}

void TrptExportSettingsForm::PageNumbersEChange(classes::TObject*)
{
    PageNumbersRB->SetChecked(true);
}

void TrptExportSettingsForm::PageNumbersEKeyPress(classes::TObject*, char& key)
{
    // A character is refused by setting key, which is passed by reference, to 0.
    if (!IsPageListKey(key))
        key = 0;
}

void TrptExportSettingsForm::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    if (key == win::VK_F1)
        report::rptGetResources().ShowHelp(this);
}

void TrptExportSettingsForm::ShowFilter(const report::TrptCustomExportFilter& filter)
{
    if (!filter.PageNumbers.empty()) {
        PageNumbersE->SetText(filter.PageNumbers);
        PageNumbersRB->SetChecked(true);
    }
    // The option is a bit number, not a mask, so it is shifted into place and added to the options
    // already set; << binds tighter than |.
    if (filter.OverwritePrompt())
        SaveDialog1->SetOptions(SaveDialog1->Options() | 1u << gui::ofOverwritePrompt);
    // An unattended export takes the filter's name even when it is empty. Otherwise the report's
    // name stands in for an empty one: "sales.old" with the extension ".rtf" proposes "sales.rtf".
    if (!filter.FileName().empty() || filter.Unattended)
        SaveDialog1->SetFileName(filter.FileName());
    else if (filter.Report)
        SaveDialog1->SetFileName(rtl::ChangeFileExt(
            rtl::ExtractFileName(report::rptSlashesToBackslashes(filter.Report->FileName)), filter.FileExtension));
    SaveDialog1->SetFilter(filter.FileFilter);
    SaveDialog1->SetDefaultExt(filter.FileExtension);
}

void TrptExportSettingsForm::ReadPageRange(report::TrptCustomExportFilter& filter) const
{
    filter.CurrentPageOnly = CurPageRB->Checked();
    // Text left in the edit while another button is chosen is dropped, so it cannot narrow the
    // export.
    filter.PageNumbers = PageNumbersRB->Checked() ? PageNumbersE->Text() : std::string();
}

bool TrptExportSettingsForm::AskFileName(report::TrptCustomExportFilter& filter)
{
    if (filter.Unattended || filter.OutputStream)
        return true;
    if (!filter.DefaultPath().empty())
        SaveDialog1->SetInitialDir(filter.DefaultPath());
    // On cancel the filter keeps the file name it had.
    if (!SaveDialog1->Execute())
        return false;
    filter.SetFileName(SaveDialog1->FileName());
    return true;
}

}  // namespace exporting
