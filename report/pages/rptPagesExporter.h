#pragma once
// Exporting prepared pages: the pages handed to an export filter page by page, each page's objects
// preceded by a picture of its background, memos completed as they would print. The exporter takes the
// store for the one export; the store keeps the pages.

namespace report {

class TrptChosenPages;
class TrptCustomExportFilter;
class TrptCustomPreviewPages;

class TrptPagesExporter {
public:
    explicit TrptPagesExporter(TrptCustomPreviewPages& pages);

    // Through the filter's settings window (when it shows one), its start, each chosen page and its
    // end. False when the window is cancelled, the filter declines to start or a step fails (the failure
    // then goes to the report's Errors and is reported as NewSilentMode says); true after a cancel in
    // the progress window.
    bool Export(TrptCustomExportFilter* filter);

private:
    bool ExportRun(TrptCustomExportFilter& filter, const TrptChosenPages& pages);
    void ExportPage(TrptCustomExportFilter& filter, const TrptChosenPages& pages, int index);

    TrptCustomPreviewPages& pages_;
};

}  // namespace report
