#pragma once
// Printing prepared pages: one print job as the report's print options describe it, in the four print
// modes, on the current printer. The printer takes the store for the one job; the store keeps the pages.

#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReportPage.h"

#include <cstdint>

namespace report {

class TrptCustomPreviewPages;

class TrptPagesPrinter {
public:
    explicit TrptPagesPrinter(TrptCustomPreviewPages& pages);

    // The pages on the current printer as the report's print options say (the print dialog first when
    // they ask for it): copies, collation, page list, odd or even pages, order, duplex and the four print
    // modes. False with no printer, a cancelled dialog or a failed job (aborted, so nothing half is
    // sent; its failure goes to the report's Errors and is reported as NewSilentMode says); true after a
    // cancel in the progress window, which aborts the job. The print options are the report's again
    // afterwards, whatever the dialog chose.
    bool Print();

private:
    struct PrintJob;
    // A page about to be printed, after the application was told of it, with the bin and duplex it
    // prints with; no page when it cannot be rebuilt.
    struct PageStart {
        TrptPageLease page;
        std::int32_t bin = 0;
        TrptDuplexMode duplex = dmNone;
    };

    void PrintDocument(PrintJob& job);
    void PrintInOrder(PrintJob& job);
    PageStart StartPage(PrintJob& job, int index);
    void PrintPage(PrintJob& job, int index, const PageStart& start);
    void PrintPageSplit(PrintJob& job, int index, const PageStart& start);
    void PrintPagesJoined(PrintJob& job);

    TrptCustomPreviewPages& pages_;
};

}  // namespace report
