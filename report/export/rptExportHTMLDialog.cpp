/*
 * Builds the settings window of the HTML export from stored form data and fills in its texts. The
 * constructor loads the form. BindComponents ties the stored controls to the pointer fields, and
 * FormCreate then writes captions through those pointers, so binding has to come before it. No
 * setting is read or stored here; the code that shows the window does that through the public
 * control fields.
 */
#include "report/export/rptExportHTMLDialog.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "report/model/rptRes.h"

namespace exporting {

TrptHTMLExportDialog::TrptHTMLExportDialog(classes::TComponent* owner) : TrptExportSettingsForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TrptHTMLExportDialog::StaticClass()
{
    using D = TrptHTMLExportDialog;
    // Built once, on the first call. FormCreate is registered under its own name, so renaming the
    // method means keeping this string equal to the name used in the stored form.
    static const classes::TClassInfo info("TrptHTMLExportDialog", &TrptExportSettingsForm::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<D>(c).Method<&D::FormCreate>("FormCreate");
                                          });
    return info;
}

void TrptHTMLExportDialog::BindComponents()
{
    using gui::Stored;
    // The page range controls belong to the base form and are bound by it. The names below must
    // match those in the stored form exactly.
    BindPageRange();
    GroupQuality = Stored<gui::TGroupBox>(*this, "GroupQuality");
    StylesCB = Stored<gui::TCheckBox>(*this, "StylesCB");
    PicsSameCB = Stored<gui::TCheckBox>(*this, "PicsSameCB");
    FixWidthCB = Stored<gui::TCheckBox>(*this, "FixWidthCB");
    NavigatorCB = Stored<gui::TCheckBox>(*this, "NavigatorCB");
    MultipageCB = Stored<gui::TCheckBox>(*this, "MultipageCB");
    BackgrCB = Stored<gui::TCheckBox>(*this, "BackgrCB");
    PicturesL = Stored<gui::TLabel>(*this, "PicturesL");
    PFormatCB = Stored<gui::TComboBox>(*this, "PFormatCB");
    OpenAfterCB = Stored<gui::TCheckBox>(*this, "OpenAfterCB");
    OkB = Stored<gui::TButton>(*this, "OkB");
    CancelB = Stored<gui::TButton>(*this, "CancelB");
}

void TrptHTMLExportDialog::FormCreate(classes::TObject*)
{
    using report::rptGetResourceById;
    SetCaption(rptGetResourceById(8200));
    CaptionPageRange();
    GroupQuality->SetCaption(rptGetResourceById(8));
    StylesCB->SetCaption(rptGetResourceById(8202));
    PicsSameCB->SetCaption(rptGetResourceById(8204));
    FixWidthCB->SetCaption(rptGetResourceById(8205));
    NavigatorCB->SetCaption(rptGetResourceById(8206));
    MultipageCB->SetCaption(rptGetResourceById(8207));
    BackgrCB->SetCaption(rptGetResourceById(8209));
    PicturesL->SetCaption(rptGetResourceById(8203));
    // Cleared first, so that running FormCreate again does not double the entries.
    PFormatCB->Items()->Clear();
    // The order fixes the item indexes: 0 is the resource text, 1 JPEG, 2 BMP, 3 GIF. Code that
    // picks a format by index depends on it.
    for (const std::string& item : {rptGetResourceById(8313), std::string("JPEG"), std::string("BMP"), std::string("GIF")})
        PFormatCB->Items()->Add(item);
    OpenAfterCB->SetCaption(rptGetResourceById(8201));
    OkB->SetCaption(rptGetResourceById(1));
    CancelB->SetCaption(rptGetResourceById(2));
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

}  // namespace exporting
