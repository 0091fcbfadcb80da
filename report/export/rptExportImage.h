#pragma once
// The picture exports: each prepared page (or all pages one below the other) drawn into a bitmap at
// ImageDpi by letting every object draw itself at that scale, optionally cropped to what the objects
// cover, and written as a BMP, JPEG, TIFF or GIF file. Separate files take the number of the page begun
// before their extension: the third page of a.bmp is a.3.bmp.

#include "report/model/rptExportFilter.h"

#include <memory>
#include <string>

namespace gui {
class TBitmap;
}  // namespace gui

namespace exporting {

class TrptCustomImageExport : public report::TrptCustomExportFilter {
public:
    explicit TrptCustomImageExport(classes::TComponent* owner);
    ~TrptCustomImageExport() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The settings window, shown also when the picture goes to OutputStream; then, unless Unattended or
    // writing to OutputStream, the save dialog names the file.
    int ShowSettingsDialog() override;
    bool BeginExport() override;
    void BeginPage(report::TrptReportPage* page, int index) override;
    void ExportObject(report::TrptComponent* obj) override;
    void EndPage(report::TrptReportPage* page, int index) override;
    void EndExport() override;
    // Writes PageBitmap; the base names the page (PageSuffix) and each format writes after it.
    virtual void Save();
    // Crops, saves and frees PageBitmap.
    virtual void FinishImage();

    // --- published ---
    bool CropImages() const { return cropImages_; }
    void SetCropImages(bool value) { cropImages_ = value; }
    bool Monochrome() const { return monochrome_; }
    void SetMonochrome(bool value) { monochrome_ = value; }
    // Clamped to 1..100 when the picture is compressed.
    int JPEGQuality() const { return jpegQuality_; }
    void SetJPEGQuality(int value) { jpegQuality_ = value; }

    // --- public state ---
    std::unique_ptr<gui::TBitmap> PageBitmap;
    int PagesBegun = 0;
    // The rectangle the objects cover, in output pixels.
    int CoverRight = 0;
    int CoverBottom = 0;
    int CoverLeft = 0;
    int CoverTop = 0;
    // 1 to 6553 (a TIFF keeps ten times the value in 16 bits); others are refused by BeginExport.
    int ImageDpi = 96;
    int ScreenResolution = 96;
    bool SeparateFiles = true;
    // Where the current page starts in the one tall picture.
    int PageTopY = 0;
    std::string PageSuffix;
    bool SizePending = false;
    double Scale = 1;

protected:
    // Whether the format can show the monochrome and quality settings.
    virtual bool OffersMonochrome() const { return true; }
    virtual bool OffersQuality() const { return false; }
    // The file this picture goes to: FileName with PageSuffix and FileExtension for its extension.
    std::string PictureFileName() const;
    // The bytes to OutputStream when set, else into the picture's file, replaced whole.
    void Deliver(const std::string& bytes);

private:
    // A white bitmap of the size (none, with the failure reported, beyond the size limit).
    bool MakeBitmap(int width, int height);

    bool cropImages_ = false;
    bool monochrome_ = false;
    int jpegQuality_ = 90;
    bool stopped_ = false;  // a picture could not be made: nothing more until the next export
};

class TrptBMPExport : public TrptCustomImageExport {
public:
    explicit TrptBMPExport(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string GetFilterDescription() const override;
    // Errors of the output reach the export driver.
    void Save() override;
};

class TrptJPEGExport : public TrptCustomImageExport {
public:
    explicit TrptJPEGExport(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string GetFilterDescription() const override;
    void Save() override;

protected:
    bool OffersQuality() const override { return true; }
};

class TrptTIFFExport : public TrptCustomImageExport {
public:
    explicit TrptTIFFExport(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string GetFilterDescription() const override;
    void Save() override;
};

class TrptGIFExport : public TrptCustomImageExport {
public:
    explicit TrptGIFExport(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string GetFilterDescription() const override;
    void Save() override;

protected:
    bool OffersMonochrome() const override { return false; }
};

// The dpi a picture export accepts, or rtl::Exception naming the value.
void CheckImageDpi(int dpi);

}  // namespace exporting
