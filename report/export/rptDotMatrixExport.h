#pragma once
// The dot-matrix print filter: the pages of a dot-matrix report as lines of characters, sent as one raw
// job to the printer the report selected (or written to OutputStream when that is set). Each page is a
// grid of character cells, fr1CharX by fr1CharY report pixels, over the whole paper: a memo's lines are
// written from its cell within its width, a command's bytes go out at the start of its line, lines are
// dashes across or bars down; trailing blanks and blank lines at the foot are left out, and a form feed
// ends the page. While the filter exists it is the process's dot-matrix print filter, through which
// printing a dot-matrix report goes; it stays out of the export choices.

#include "platform/wintypes/Types.h"
#include "report/model/rptExportFilter.h"

#include <string>
#include <vector>

namespace exporting {

class TrptDotMatrixExport : public report::TrptCustomExportFilter {
public:
    explicit TrptDotMatrixExport(classes::TComponent* owner);
    ~TrptDotMatrixExport() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Opens the job at the current printer; a printer that cannot be opened raises EPrinter naming it.
    bool BeginExport() override;
    void BeginPage(report::TrptReportPage* page, int index) override;
    void ExportObject(report::TrptComponent* obj) override;
    void EndPage(report::TrptReportPage* page, int index) override;
    // Sends the job, or writes it to OutputStream.
    void EndExport() override;

private:
    void PutText(int row, int column, int width, std::string text);
    void OpenPrinter();
    void SendJob();

    // The page being laid out: its lines of cells, and the commands that open each line.
    std::vector<std::string> lines_;
    std::vector<std::string> commands_;
    std::string job_;
    win::HANDLE printer_ = nullptr;
};

}  // namespace exporting
