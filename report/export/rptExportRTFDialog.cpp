/*
 * Loads the RTF export's settings window from its stored layout and fills in its texts. The
 * constructor starts the loading, BindComponents gives the member pointers their controls, and
 * FormCreate writes the captions through those pointers, so it needs them bound first. The page
 * range part is left to the base class, whose two helpers are called from here.
 */
#include "report/export/rptExportRTFDialog.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "report/model/rptRes.h"

namespace exporting {

TrptRTFExportDialog::TrptRTFExportDialog(classes::TComponent* owner) : TrptExportSettingsForm(owner)
{
    // While a base class constructor runs, virtual calls such as BindComponents and ClassType
    // still reach the base versions, so the loading waits for this constructor.
    CreateFromStoredData();
}

const classes::TClassInfo& TrptRTFExportDialog::StaticClass()
{
    using D = TrptRTFExportDialog;
    static const classes::TClassInfo info("TrptRTFExportDialog", &TrptExportSettingsForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<D>(c)
            .Method<&D::FormCreate>("FormCreate");
    });
    return info;
}

void TrptRTFExportDialog::BindComponents()
{
    using gui::Stored;
    BindPageRange();
    GroupQuality = Stored<gui::TGroupBox>(*this, "GroupQuality");
    PicturesCB = Stored<gui::TCheckBox>(*this, "PicturesCB");
    WCB = Stored<gui::TCheckBox>(*this, "WCB");
    PageBreaksCB = Stored<gui::TCheckBox>(*this, "PageBreaksCB");
    ContinuousCB = Stored<gui::TCheckBox>(*this, "ContinuousCB");
    HeadFootL = Stored<gui::TLabel>(*this, "HeadFootL");
    PColontitulCB = Stored<gui::TComboBox>(*this, "PColontitulCB");
    OpenCB = Stored<gui::TCheckBox>(*this, "OpenCB");
    OkB = Stored<gui::TButton>(*this, "OkB");
    CancelB = Stored<gui::TButton>(*this, "CancelB");
}

void TrptRTFExportDialog::FormCreate(classes::TObject*)
{
    using report::rptGetResourceById;
    SetCaption(rptGetResourceById(8500));
    CaptionPageRange();
    GroupQuality->SetCaption(rptGetResourceById(8));
    PicturesCB->SetCaption(rptGetResourceById(8501));
    WCB->SetCaption(rptGetResourceById(8502));
    PageBreaksCB->SetCaption(rptGetResourceById(6));
    ContinuousCB->SetCaption(rptGetResourceById(8950));
    HeadFootL->SetCaption(rptGetResourceById(8951));
    // Cleared first so that the list holds just these three entries: index 0 shows text 8952, 1
    // shows 8953 and 2 shows 8954. Code that reads the chosen index depends on this order.
    PColontitulCB->Items()->Clear();
    for (const int id : {8952, 8953, 8954})
        PColontitulCB->Items()->Add(rptGetResourceById(id));
    OpenCB->SetCaption(rptGetResourceById(8503));
    OkB->SetCaption(rptGetResourceById(1));
    CancelB->SetCaption(rptGetResourceById(2));
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

}  // namespace exporting
