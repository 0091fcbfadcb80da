/*
 * Builds the settings window of the PDF export from stored form data and gives it its texts. The
 * constructor loads the form, BindComponents ties the stored controls to members by name, and
 * FormCreate captions them from the resources. FormCreate uses the bound members, so binding has
 * to come first. No option is kept here: TrptPDFExport::ShowSettingsDialog fills the controls
 * before showing the window and reads them back after OK.
 */
#include "report/export/rptExportPDFDialog.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/core/StoredComponent.h"
#include "report/model/rptRes.h"

namespace exporting {

TrptPDFExportDialog::TrptPDFExportDialog(classes::TComponent* owner) : TrptExportSettingsForm(owner)
{
    // Called from this constructor and not left to the base's, because a virtual call made while
    // the base is being constructed would not yet reach this class's overrides. The filter uses
    // the controls as soon as the constructor returns.
    CreateFromStoredData();
}

const classes::TClassInfo& TrptPDFExportDialog::StaticClass()
{
    using D = TrptPDFExportDialog;
    static const classes::TClassInfo info("TrptPDFExportDialog", &TrptExportSettingsForm::StaticClass(), [](classes::TClassInfo& c) {
        // Makes the handler reachable by its name as text; nothing here calls it directly.
        // Renaming the method means changing the string and the stored form together.
        classes::ClassBuilder<D>(c)
            .Method<&D::FormCreate>("FormCreate");
    });
    return info;
}

// Each string must match a component's name in the stored form, and the type given must fit that
// component. A control added to the form needs a member and a line here before FormCreate or the
// filter can use it.
void TrptPDFExportDialog::BindComponents()
{
    using gui::Stored;
    // The page range controls belong to the base form, which also captions them in FormCreate and
    // reads them back through ReadPageRange.
    BindPageRange();
    PageControl1 = Stored<gui::TPageControl>(*this, "PageControl1");
    ExportPage = Stored<gui::TTabSheet>(*this, "ExportPage");
    GroupQuality = Stored<gui::TGroupBox>(*this, "GroupQuality");
    CompressedCB = Stored<gui::TCheckBox>(*this, "CompressedCB");
    EmbeddedCB = Stored<gui::TCheckBox>(*this, "EmbeddedCB");
    PrintOptCB = Stored<gui::TCheckBox>(*this, "PrintOptCB");
    OutlineCB = Stored<gui::TCheckBox>(*this, "OutlineCB");
    BackgrCB = Stored<gui::TCheckBox>(*this, "BackgrCB");
    OpenCB = Stored<gui::TCheckBox>(*this, "OpenCB");
    InfoPage = Stored<gui::TTabSheet>(*this, "InfoPage");
    DocInfoGB = Stored<gui::TGroupBox>(*this, "DocInfoGB");
    TitleE = Stored<gui::TEdit>(*this, "TitleE");
    AuthorE = Stored<gui::TEdit>(*this, "AuthorE");
    SubjectE = Stored<gui::TEdit>(*this, "SubjectE");
    KeywordsE = Stored<gui::TEdit>(*this, "KeywordsE");
    CreatorE = Stored<gui::TEdit>(*this, "CreatorE");
    ProducerE = Stored<gui::TEdit>(*this, "ProducerE");
    // The labels are bound just so that FormCreate can caption them; the edits above get their
    // text from the filter.
    TitleL = Stored<gui::TLabel>(*this, "TitleL");
    AuthorL = Stored<gui::TLabel>(*this, "AuthorL");
    SubjectL = Stored<gui::TLabel>(*this, "SubjectL");
    KeywordsL = Stored<gui::TLabel>(*this, "KeywordsL");
    CreatorL = Stored<gui::TLabel>(*this, "CreatorL");
    ProducerL = Stored<gui::TLabel>(*this, "ProducerL");
    SecurityPage = Stored<gui::TTabSheet>(*this, "SecurityPage");
    SecGB = Stored<gui::TGroupBox>(*this, "SecGB");
    OwnPassE = Stored<gui::TEdit>(*this, "OwnPassE");
    UserPassE = Stored<gui::TEdit>(*this, "UserPassE");
    OwnPassL = Stored<gui::TLabel>(*this, "OwnPassL");
    UserPassL = Stored<gui::TLabel>(*this, "UserPassL");
    PermGB = Stored<gui::TGroupBox>(*this, "PermGB");
    // These four boxes stand for the bits ePrint, eModify, eCopy and eAnnot of ProtectionFlags. A
    // further permission needs a box here and a line in both halves of ShowSettingsDialog.
    PrintCB = Stored<gui::TCheckBox>(*this, "PrintCB");
    ModCB = Stored<gui::TCheckBox>(*this, "ModCB");
    CopyCB = Stored<gui::TCheckBox>(*this, "CopyCB");
    AnnotCB = Stored<gui::TCheckBox>(*this, "AnnotCB");
    ViewerPage = Stored<gui::TTabSheet>(*this, "ViewerPage");
    ViewerGB = Stored<gui::TGroupBox>(*this, "ViewerGB");
    HideToolbarCB = Stored<gui::TCheckBox>(*this, "HideToolbarCB");
    HideMenubarCB = Stored<gui::TCheckBox>(*this, "HideMenubarCB");
    HideWindowUICB = Stored<gui::TCheckBox>(*this, "HideWindowUICB");
    FitWindowCB = Stored<gui::TCheckBox>(*this, "FitWindowCB");
    CenterWindowCB = Stored<gui::TCheckBox>(*this, "CenterWindowCB");
    PrintScalingCB = Stored<gui::TCheckBox>(*this, "PrintScalingCB");
    OkB = Stored<gui::TButton>(*this, "OkB");
    CancelB = Stored<gui::TButton>(*this, "CancelB");
}

void TrptPDFExportDialog::FormCreate(classes::TObject*)
{
    // The captions are looked up by number when the form is created, so they replace any text in
    // the stored form and follow the resources in use.
    SetCaption(report::rptGetResourceById(8700));
    ExportPage->SetCaption(report::rptGetResourceById(107));
    CaptionPageRange();
    GroupQuality->SetCaption(report::rptGetResourceById(8));
    CompressedCB->SetCaption(report::rptGetResourceById(8701));
    EmbeddedCB->SetCaption(report::rptGetResourceById(8702));
    PrintOptCB->SetCaption(report::rptGetResourceById(8703));
    // The filter replaces this caption with text 8709 when the report has no outline entries, so
    // this line has to run before ShowSettingsDialog goes on to fill the controls.
    OutlineCB->SetCaption(report::rptGetResourceById(8704));
    BackgrCB->SetCaption(report::rptGetResourceById(8705));
    OpenCB->SetCaption(report::rptGetResourceById(8706));
    InfoPage->SetCaption(report::rptGetResourceById(8972));
    DocInfoGB->SetCaption(report::rptGetResourceById(8971));
    TitleL->SetCaption(report::rptGetResourceById(8973));
    AuthorL->SetCaption(report::rptGetResourceById(8974));
    SubjectL->SetCaption(report::rptGetResourceById(8975));
    KeywordsL->SetCaption(report::rptGetResourceById(8976));
    CreatorL->SetCaption(report::rptGetResourceById(8977));
    ProducerL->SetCaption(report::rptGetResourceById(8978));
    SecurityPage->SetCaption(report::rptGetResourceById(8962));
    SecGB->SetCaption(report::rptGetResourceById(8979));
    OwnPassL->SetCaption(report::rptGetResourceById(8964));
    UserPassL->SetCaption(report::rptGetResourceById(8965));
    PermGB->SetCaption(report::rptGetResourceById(8980));
    PrintCB->SetCaption(report::rptGetResourceById(8966));
    ModCB->SetCaption(report::rptGetResourceById(8967));
    CopyCB->SetCaption(report::rptGetResourceById(8968));
    AnnotCB->SetCaption(report::rptGetResourceById(8969));
    ViewerPage->SetCaption(report::rptGetResourceById(8981));
    ViewerGB->SetCaption(report::rptGetResourceById(8982));
    HideToolbarCB->SetCaption(report::rptGetResourceById(8983));
    HideMenubarCB->SetCaption(report::rptGetResourceById(8984));
    HideWindowUICB->SetCaption(report::rptGetResourceById(8985));
    FitWindowCB->SetCaption(report::rptGetResourceById(8986));
    CenterWindowCB->SetCaption(report::rptGetResourceById(8987));
    PrintScalingCB->SetCaption(report::rptGetResourceById(8988));
    OkB->SetCaption(report::rptGetResourceById(1));
    CancelB->SetCaption(report::rptGetResourceById(2));
    // Mirrors the layout for right-to-left reading; true takes in the controls nested in the tabs
    // and groups as well. It must happen just once, since a second flip would put everything back.
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

}  // namespace exporting
