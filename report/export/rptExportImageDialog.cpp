/*
 * Runs the settings window of the picture exports. The constructor loads the stored form,
 * BindComponents finds its controls, and FormCreate sets their captions, which needs the bound
 * pointers. OKClick turns the two number fields into QualityValue and ResolutionValue, and the
 * filter reads these once the window has closed with mrOk.
 */
#include "report/export/rptExportImageDialog.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "report/export/rptExportImage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"

namespace exporting {

TrptIMGExportDialog::TrptIMGExportDialog(classes::TComponent* owner) : TrptExportSettingsForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TrptIMGExportDialog::StaticClass()
{
    using D = TrptIMGExportDialog;
    static const classes::TClassInfo info("TrptIMGExportDialog", &TrptExportSettingsForm::StaticClass(), [](classes::TClassInfo& c) {
        // Both handlers are registered by name; the strings must stay equal to the names the
        // stored form uses.
        classes::ClassBuilder<D>(c)
            .Method<&D::FormCreate>("FormCreate")
            .Method<&D::OKClick>("OKClick");
    });
    return info;
}

void TrptIMGExportDialog::BindComponents()
{
    using gui::Stored;
    BindPageRange();
    SeparateCB = Stored<gui::TCheckBox>(*this, "SeparateCB");
    GroupBox1 = Stored<gui::TGroupBox>(*this, "GroupBox1");
    Mono = Stored<gui::TCheckBox>(*this, "Mono");
    CropPage = Stored<gui::TCheckBox>(*this, "CropPage");
    Label2 = Stored<gui::TLabel>(*this, "Label2");
    Quality = Stored<gui::TEdit>(*this, "Quality");
    Label1 = Stored<gui::TLabel>(*this, "Label1");
    Resolution = Stored<gui::TEdit>(*this, "Resolution");
    OK = Stored<gui::TButton>(*this, "OK");
    Cancel = Stored<gui::TButton>(*this, "Cancel");
}

void TrptIMGExportDialog::FormCreate(classes::TObject*)
{
    SetCaption(report::rptGetResourceById(8600));
    CaptionPageRange();
    SeparateCB->SetCaption(report::rptGetResourceById(8604));
    GroupBox1->SetCaption(report::rptGetResourceById(8601));
    Mono->SetCaption(report::rptGetResourceById(8606));
    CropPage->SetCaption(report::rptGetResourceById(8605));
    Label2->SetCaption(report::rptGetResourceById(8602));
    Label1->SetCaption(report::rptGetResourceById(8603));
    OK->SetCaption(report::rptGetResourceById(1));
    Cancel->SetCaption(report::rptGetResourceById(2));
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

// Closes the window only with usable numbers. The modal result is set last, so a text that is no
// integer, or a resolution such as 7000, shows the message and leaves the window open for
// correction.
void TrptIMGExportDialog::OKClick(classes::TObject*)
{
    try {
        // Only the number format is checked here. A quality of 250 is accepted and limited to 100
        // when the JPEG is saved.
        QualityValue = rtl::StrToInt(Quality->Text());
        ResolutionValue = rtl::StrToInt(Resolution->Text());
        CheckImageDpi(ResolutionValue);
        SetModalResult(gui::mrOk);
    } catch (const rtl::Exception& e) {
        report::rptErrorBox(e.Message());
    }
}

}  // namespace exporting
