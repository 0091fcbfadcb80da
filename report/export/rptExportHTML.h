#pragma once
// The HTML export: the prepared report as HTML 4.01 tables. Each page is rebuilt by the layout grid into
// a table whose columns and rows are the grid's; cells carry a CSS class per grid style, spans, links,
// text or a picture written as a file of its own. All pages go into one file, one table after the other,
// or into one file per page; either can sit in a two-frame frameset whose upper frame is a page navigator.
//
// Names of the written files, with F the file name and N its name without folder and extension:
// pictures, page files and the navigator lie in the folder "N.files" beside F, or, with PicsInSameFolder,
// beside F itself with "N." in front of their names. Picture names are made here, never taken from the
// report. Each file is written under a temporary name and renamed once it is whole.

#include "report/model/rptExportFilter.h"

#include <memory>
#include <string>

namespace gui {
class TBitmap;
}  // namespace gui

namespace exporting {

class TrptIEMatrix;

class TrptHTMLExport : public report::TrptCustomExportFilter {
public:
    explicit TrptHTMLExport(classes::TComponent* owner);
    ~TrptHTMLExport() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::string GetFilterDescription() const override;
    // Not shown for a stream (the answer is OK); otherwise the settings, then the file's name.
    int ShowSettingsDialog() override;
    bool BeginExport() override;
    void BeginPage(report::TrptReportPage* page, int index) override;
    void ExportObject(report::TrptComponent* obj) override;
    // Multipage: the page's own file; otherwise the page joins the one grid.
    void EndPage(report::TrptReportPage* page, int index) override;
    // The single document, the navigator and the frameset; a failure goes as the report's NewSilentMode
    // says.
    void EndExport() override;

    // --- published ---
    bool ExportStyles = true;
    bool ExportPictures = true;
    // JPEG and GIF exclude each other; neither gives BMP files.
    bool UseJpeg() const { return useJpeg_; }
    void SetUseJpeg(bool value);
    bool UseGif() const { return useGif_; }
    void SetUseGif(bool value);
    bool FixedWidth = true;
    bool Centered = false;
    bool Background = false;  // the page background becomes the body's background picture
    bool EmptyLines = true;   // rows that hold no object stay
    bool Multipage = false;
    bool Navigator = false;
    bool PicsInSameFolder = false;
    bool AbsLinks = false;  // picture links carry the output file's folder
    bool OpenAfterExport = false;
    bool MozillaFrames = false;  // kept for stored settings; the frameset is the same either way

private:
    class PageDocument;

    // For another component: one file with its pictures beside it, nothing opened.
    void ForceUnattendedSettings();
    // Where the files go; in the ".files" case the folder is made here.
    std::string FilePrefix() const;
    std::string MakeFilePrefix() const;
    std::string LinkPrefix() const;
    std::string FramePrefix() const;
    std::string Title() const;
    std::string PictureExtension() const;
    // The whole file under a temporary name, renamed over name once written, and listed as produced.
    void WriteFile(const std::string& name, const std::string& content);
    void WritePageFile();
    void WriteSingleDocument();
    void WriteFrames();

    bool useJpeg_ = true;
    bool useGif_ = false;
    std::unique_ptr<TrptIEMatrix> matrix_;
    std::unique_ptr<gui::TBitmap> background_;
    bool pageHasBackground_ = false;
    int pagesBegun_ = 0;
    int pictureCount_ = 0;
    bool written_ = false;  // every file of the export was written
};

}  // namespace exporting
