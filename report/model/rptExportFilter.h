#pragma once
// TrptCustomExportFilter: the base of every export format. A filter implements the calls by which the
// prepared pages drive it (settings dialog, start, each page's start, one call per object, the page's end,
// the finish); the driver (TrptPreviewPages::Export) chooses the pages, shows progress, makes each page's
// background object and leaves out suppressed headers and footers. Every filter made with the ordinary
// constructor joins the export filter registry until it is destroyed.

#include "platform/classes/Component.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <string>

namespace report {

class TrptComponent;
class TrptReport;
class TrptReportPage;

class TrptCustomExportFilter : public classes::TComponent {
public:
    explicit TrptCustomExportFilter(classes::TComponent* owner);
    // The filter stays out of the export filter registry (NotInRegistry): a filter that runs on behalf of
    // another component and must not appear among the user's choices.
    struct NoRegistration {};
    TrptCustomExportFilter(classes::TComponent* owner, NoRegistration);
    ~TrptCustomExportFilter() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The format's name for menus; empty here.
    virtual std::string GetFilterDescription() const;
    // The modal result of the filter's settings window; OK (1) here.
    virtual int ShowSettingsDialog();
    // False stops the export before any page.
    virtual bool BeginExport();
    virtual void ExportObject(TrptComponent* obj) = 0;
    virtual void EndExport();
    virtual void EndPage(TrptReportPage* page, int index);
    virtual void BeginPage(TrptReportPage* page, int index);

    // --- published ---

    bool ShowDialog() const { return showDialog_; }
    void SetShowDialog(bool value) { showDialog_ = value; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string value) { fileName_ = std::move(value); }
    bool ExportNotPrintable() const { return exportNotPrintable_; }
    void SetExportNotPrintable(bool value) { exportNotPrintable_ = value; }
    bool UseFileCache() const { return useFileCache_; }
    void SetUseFileCache(bool value) { useFileCache_ = value; }
    const std::string& DefaultPath() const { return defaultPath_; }
    void SetDefaultPath(std::string value) { defaultPath_ = std::move(value); }
    bool ShowProgress() const { return showProgress_; }
    void SetShowProgress(bool value) { showProgress_ = value; }
    bool OverwritePrompt() const { return overwritePrompt_; }
    void SetOverwritePrompt(bool value) { overwritePrompt_ = value; }

    // --- public state, not stored ---

    // Only the page the attached preview shows (set by the filters' settings windows).
    bool CurrentPageOnly = false;
    // "1,3,5-12"; empty: every page.
    std::string PageNumbers;
    // Set by the driver.
    TrptReport* Report = nullptr;
    // When set, the filter writes into it instead of FileName and asks for no file name; not owned.
    rtl::TStream* OutputStream = nullptr;
    // Runs on behalf of another component: the filter names its file itself in the temporary folder.
    bool Unattended = false;
    std::string FileExtension;
    std::string FileFilter;
    // Page headers only on the first page, page footers only on the last.
    bool SuppressPageHeadersFooters = false;
    std::string DocumentTitle;

    // The files the filter wrote; null until it names one.
    rtl::TStrings* ProducedFiles() const { return producedFiles_.get(); }
    // Makes the list when there is none.
    rtl::TStrings& ProducedFilesList();
    bool NotInRegistry() const { return notInRegistry_; }

private:
    bool showDialog_ = true;
    std::string fileName_;
    bool exportNotPrintable_ = false;
    bool useFileCache_ = true;
    std::string defaultPath_;
    bool showProgress_ = true;
    bool overwritePrompt_ = false;
    std::unique_ptr<rtl::TStringList> producedFiles_;
    bool notInRegistry_ = false;
};

}  // namespace report
