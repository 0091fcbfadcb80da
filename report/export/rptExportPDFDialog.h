/*
 * Declares the window in which the options of a PDF export are edited, with tab sheets for output
 * options, document information, passwords and permissions, and viewer preferences. The form holds
 * plain pointers to its controls, all null at first, and an inline function finds the instance
 * that is currently open.
 */
#pragma once
// The settings window of the PDF export.

#include "report/export/rptExportSettingsForm.h"

namespace gui {
// Forward declarations are enough because the form stores only pointers; code that calls a
// control's methods has to include that control's own header.
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TTabSheet;
}  // namespace gui

namespace exporting {

class TrptPDFExportDialog : public TrptExportSettingsForm {
public:
    explicit TrptPDFExportDialog(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Captions from the string table.
    void FormCreate(classes::TObject* sender);

    // The controls are public so that code outside the form can set and read them directly. A
    // pointer stays null until it has been bound, so none may be used before that.
    gui::TPageControl* PageControl1 = nullptr;
    gui::TTabSheet* ExportPage = nullptr;
    gui::TGroupBox* GroupQuality = nullptr;
    gui::TCheckBox* CompressedCB = nullptr;
    gui::TCheckBox* EmbeddedCB = nullptr;
    gui::TCheckBox* PrintOptCB = nullptr;
    gui::TCheckBox* OutlineCB = nullptr;
    gui::TCheckBox* BackgrCB = nullptr;
    gui::TCheckBox* OpenCB = nullptr;
    gui::TTabSheet* InfoPage = nullptr;
    gui::TGroupBox* DocInfoGB = nullptr;
    gui::TEdit* TitleE = nullptr;
    gui::TEdit* AuthorE = nullptr;
    gui::TEdit* SubjectE = nullptr;
    gui::TEdit* KeywordsE = nullptr;
    gui::TEdit* CreatorE = nullptr;
    gui::TEdit* ProducerE = nullptr;
    gui::TLabel* TitleL = nullptr;
    gui::TLabel* AuthorL = nullptr;
    gui::TLabel* SubjectL = nullptr;
    gui::TLabel* KeywordsL = nullptr;
    gui::TLabel* CreatorL = nullptr;
    gui::TLabel* ProducerL = nullptr;
    gui::TTabSheet* SecurityPage = nullptr;
    gui::TGroupBox* SecGB = nullptr;
    gui::TEdit* OwnPassE = nullptr;
    gui::TEdit* UserPassE = nullptr;
    gui::TLabel* OwnPassL = nullptr;
    gui::TLabel* UserPassL = nullptr;
    gui::TGroupBox* PermGB = nullptr;
    gui::TCheckBox* PrintCB = nullptr;
    gui::TCheckBox* ModCB = nullptr;
    gui::TCheckBox* CopyCB = nullptr;
    gui::TCheckBox* AnnotCB = nullptr;
    gui::TTabSheet* ViewerPage = nullptr;
    gui::TGroupBox* ViewerGB = nullptr;
    gui::TCheckBox* HideToolbarCB = nullptr;
    gui::TCheckBox* HideMenubarCB = nullptr;
    gui::TCheckBox* HideWindowUICB = nullptr;
    gui::TCheckBox* FitWindowCB = nullptr;
    gui::TCheckBox* CenterWindowCB = nullptr;
    gui::TCheckBox* PrintScalingCB = nullptr;
    gui::TButton* OkB = nullptr;
    gui::TButton* CancelB = nullptr;

protected:
    void BindComponents() override;
};

// The settings window ShowSettingsDialog shows; null when none is open. Tests drive it through this.
inline TrptPDFExportDialog* rptPDFExportDialog()
{
    // The form is looked up again on every call, so test each result for null and do not keep it
    // after the window has closed.
    return LiveSettingsForm<TrptPDFExportDialog>();
}

}  // namespace exporting
