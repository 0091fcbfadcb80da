#pragma once
// The RTF export: the prepared report as one Rich Text Format document. All pages are collected into
// one layout grid and written row by row as table rows, one cell per grid object, with a section break
// where a page ends; page headers and footers become ordinary rows, RTF header and footer groups, or
// nothing. Pictures are embedded as enhanced metafiles or as bitmaps in a Windows metafile.

#include "report/model/rptExportFilter.h"

#include <memory>
#include <string>
#include <vector>

namespace exporting {

class TrptIEMatrix;
class TrptIEMObject;

enum TrptHeaderFooterMode { hfText, hfPrint, hfNone };
const classes::TTypeInfo& HeaderFooterModeType();

class TrptRTFExport : public report::TrptCustomExportFilter {
public:
    explicit TrptRTFExport(classes::TComponent* owner);
    ~TrptRTFExport() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::string GetFilterDescription() const override;
    // Not shown for a stream (the answer is OK); otherwise the settings, then the file's name.
    int ShowSettingsDialog() override;
    bool BeginExport() override;
    void ExportObject(report::TrptComponent* obj) override;
    void EndPage(report::TrptReportPage* page, int index) override;
    // Writes the whole document; a failure goes as the report's NewSilentMode says.
    void EndExport() override;

    // --- published ---
    bool ExportPageBreaks = true;
    bool ExportPictures = true;
    bool ExportEMF = true;
    bool Wysiwyg = true;  // the grid merges edges closer than half a pixel; else ten pixels
    std::string Creator = "RoreZoveda";
    TrptHeaderFooterMode HeaderFooterMode = hfText;
    bool AutoSize = false;  // row heights are minimums
    bool OpenAfterExport = false;

private:
    class Writer;

    std::unique_ptr<TrptIEMatrix> matrix_;
};

}  // namespace exporting
