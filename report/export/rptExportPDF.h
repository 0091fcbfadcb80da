#pragma once
// The PDF export filter. It writes every prepared page it is handed as a PDF page (rptPDFFile), into the
// filter's OutputStream or into a file: a temporary file beside FileName, renamed onto it only when the
// whole document is written, so a failed export leaves an older file of that name as it was and no part
// of the new one.

#include "report/export/rptPDFFile.h"
#include "report/model/rptExportFilter.h"

#include <memory>
#include <string>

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

}  // namespace exporting
