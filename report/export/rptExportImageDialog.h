#pragma once
// The settings window of the picture exports.

#include "report/export/rptExportSettingsForm.h"

namespace gui {
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
}  // namespace gui

namespace exporting {

class TrptIMGExportDialog : public TrptExportSettingsForm {
public:
    explicit TrptIMGExportDialog(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormCreate(classes::TObject* sender);
    // OK closes the window only with a quality and a resolution that are numbers, the resolution within
    // 1 to 6553 dpi; otherwise the error is shown and the window stays.
    void OKClick(classes::TObject* sender);

    gui::TCheckBox* SeparateCB = nullptr;
    gui::TGroupBox* GroupBox1 = nullptr;
    gui::TCheckBox* Mono = nullptr;
    gui::TCheckBox* CropPage = nullptr;
    gui::TLabel* Label2 = nullptr;
    gui::TEdit* Quality = nullptr;
    gui::TLabel* Label1 = nullptr;
    gui::TEdit* Resolution = nullptr;
    gui::TButton* OK = nullptr;
    gui::TButton* Cancel = nullptr;

    // The values of Quality and Resolution as OK accepted them.
    int QualityValue = 0;
    int ResolutionValue = 0;

protected:
    void BindComponents() override;
};

// The settings window ShowSettingsDialog shows; null when none is open. Tests drive it through this.
inline TrptIMGExportDialog* rptIMGExportDialog()
{
    return LiveSettingsForm<TrptIMGExportDialog>();
}

}  // namespace exporting
