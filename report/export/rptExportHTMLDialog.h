#pragma once
// The settings window of the HTML export.

#include "report/export/rptExportSettingsForm.h"

namespace gui {
class TButton;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
}  // namespace gui

namespace exporting {

class TrptHTMLExportDialog : public TrptExportSettingsForm {
public:
    explicit TrptHTMLExportDialog(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormCreate(classes::TObject* sender);

    gui::TGroupBox* GroupQuality = nullptr;
    gui::TCheckBox* StylesCB = nullptr;
    gui::TCheckBox* PicsSameCB = nullptr;
    gui::TCheckBox* FixWidthCB = nullptr;
    gui::TCheckBox* NavigatorCB = nullptr;
    gui::TCheckBox* MultipageCB = nullptr;
    gui::TCheckBox* BackgrCB = nullptr;
    gui::TLabel* PicturesL = nullptr;
    gui::TComboBox* PFormatCB = nullptr;
    gui::TCheckBox* OpenAfterCB = nullptr;
    gui::TButton* OkB = nullptr;
    gui::TButton* CancelB = nullptr;

protected:
    void BindComponents() override;
};

// The settings window ShowSettingsDialog shows; null when none is open. Tests drive it through this.
inline TrptHTMLExportDialog* rptHTMLExportDialog()
{
    return LiveSettingsForm<TrptHTMLExportDialog>();
}

}  // namespace exporting
