#pragma once
// The PDF export filter and its settings window. The filter writes every prepared page it is handed as a
// PDF page (rptPDFFile), into the filter's OutputStream or into a file: a temporary file beside FileName,
// renamed onto it only when the whole document is written, so a failed export leaves an older file of
// that name as it was and no part of the new one.

#include "report/export/rptExportSettingsForm.h"
#include "report/export/rptPDFFile.h"
#include "report/model/rptExportFilter.h"

#include <memory>
#include <string>

namespace gui {
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TRadioButton;
class TSaveDialog;
class TTabSheet;
}

namespace exporting {

class TrptPDFPage;

class TrptPDFExport : public report::TrptCustomExportFilter {
public:
    explicit TrptPDFExport(classes::TComponent* owner);
    ~TrptPDFExport() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // "PDF file".
    std::string GetFilterDescription() const override;
    // OK at once with an OutputStream; otherwise the settings window and, unless Unattended, the save
    // dialog, whose cancelling cancels the export.
    int ShowSettingsDialog() override;
    // False when there is neither a file name nor an output stream.
    bool BeginExport() override;
    void BeginPage(report::TrptReportPage* page, int index) override;
    // Views that are printable (or every view with ExportNotPrintable); bands and other components are
    // passed over.
    void ExportObject(report::TrptComponent* obj) override;
    // Writes the document; a failure is reported as the report's NewSilentMode says.
    void EndExport() override;

    // --- published ---

    bool Compressed = true;
    bool EmbeddedFonts = false;
    bool OpenAfterExport = false;
    bool PrintOptimized = false;
    bool Outline = false;
    bool Background = false;
    bool HTMLTags = true;
    std::u16string Title;
    std::u16string Author = u"RoreZoveda";
    std::u16string Subject = u"RoreZoveda PDF export";
    std::u16string Keywords;
    std::u16string Creator;
    std::u16string Producer;
    std::string UserPassword;
    std::string OwnerPassword;
    TrptPDFEncBits ProtectionFlags = kAllPDFPermissions;
    bool HideToolbar = false;
    bool HideMenubar = false;
    bool HideWindowUI = false;
    bool FitWindow = false;
    bool CenterWindow = false;
    bool PrintScaling = false;

    // The document between BeginExport and EndExport; null otherwise.
    TrptPDFFile* Document() const { return document_.get(); }

private:
    void PrepareDocument();
    void WriteDocument();

    std::unique_ptr<TrptPDFFile> document_;
    TrptPDFPage* page_ = nullptr;
};

class TrptPDFExportDialog : public TrptExportSettingsForm {
public:
    explicit TrptPDFExportDialog(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Captions from the string table.
    void FormCreate(classes::TObject* sender);
    // Typing a page list chooses "Pages:".
    // Only digits, ",", "-" and backspace reach the page list.
    // F1: the help page of this window.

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

// The dialog shown by ShowSettingsDialog; null when none is open. Tests drive it through this.
TrptPDFExportDialog* rptPDFExportDialog();

}  // namespace exporting
