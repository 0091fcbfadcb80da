#pragma once
// The settings window of the RTF export.

#include "report/export/rptExportSettingsForm.h"

namespace gui {
class TButton;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
}  // namespace gui

namespace exporting {

class TrptRTFExportDialog : public TrptExportSettingsForm {
public:
    explicit TrptRTFExportDialog(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormCreate(classes::TObject* sender);

    gui::TGroupBox* GroupQuality = nullptr;
    gui::TCheckBox* PicturesCB = nullptr;
    gui::TCheckBox* WCB = nullptr;
    gui::TCheckBox* PageBreaksCB = nullptr;
    gui::TCheckBox* ContinuousCB = nullptr;
    gui::TLabel* HeadFootL = nullptr;
    gui::TComboBox* PColontitulCB = nullptr;
    gui::TCheckBox* OpenCB = nullptr;
    gui::TButton* OkB = nullptr;
    gui::TButton* CancelB = nullptr;

protected:
    void BindComponents() override;
};

// The settings window ShowSettingsDialog shows; null when none is open. Tests drive it through this.
inline TrptRTFExportDialog* rptRTFExportDialog()
{
    return LiveSettingsForm<TrptRTFExportDialog>();
}

}  // namespace exporting
