#include "report/export/rptExportImage.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/JpegImage.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "report/export/rptGIFWriter.h"
#include "report/export/rptTIFFWriter.h"
#include "report/rptCustomPreviewPages.h"
#include "report/rptReport.h"
#include "report/rptReportOptions.h"
#include "report/rptReportPage.h"
#include "report/rptRes.h"
#include "report/rptUtils.h"
#include "report/rptView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace exporting {

namespace {

constexpr int kTallestPicture = 30000;
constexpr int kLargestSide = 30000;
constexpr std::int64_t kMostPixels = std::int64_t(1) << 28;
constexpr int kLowestDpi = 1;
constexpr int kHighestDpi = 6553;

int Pixels(double value)
{
    return int(std::lround(value));
}

std::string Text(const char* name)
{
    return report::rptGetResources().Get(name);
}

}  // namespace

TrptCustomImageExport::TrptCustomImageExport(classes::TComponent* owner) : TrptCustomExportFilter(owner) {}

TrptCustomImageExport::~TrptCustomImageExport() = default;

const classes::TClassInfo& TrptCustomImageExport::StaticClass()
{
    using F = TrptCustomImageExport;
    static const classes::TClassInfo info("TrptCustomImageExport", &TrptCustomExportFilter::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<F>(c)
                                                  .Property("CropImages", &F::CropImages, &F::SetCropImages)
                                                  .Default(0)
                                                  .Property("Monochrome", &F::Monochrome, &F::SetMonochrome)
                                                  .Default(0);
                                          });
    return info;
}

int TrptCustomImageExport::ShowSettingsDialog()
{
    return TrptCustomExportFilter::ShowSettingsDialog();
}

bool TrptCustomImageExport::BeginExport()
{
    stopped_ = false;
    PageBitmap.reset();
    if (ImageDpi < kLowestDpi || ImageDpi > kHighestDpi) {
        ReportFailure("Resolution " + std::to_string(ImageDpi) + " dpi is out of range (" + std::to_string(kLowestDpi)
                      + " to " + std::to_string(kHighestDpi) + ")");
        return false;
    }
    if (Unattended) {
        std::string name = Report ? rtl::ExtractFileName(Report->FileName) : std::string();
        if (name.empty()) {
            // The placeholder only reserves a unique name; the picture takes it with its own extension.
            const std::string placeholder = report::rptCreateTempFile();
            name = rtl::ExtractFileName(placeholder);
            std::remove(placeholder.c_str());
        }
        SetFileName(report::rptGetTempPath() + rtl::ChangeFileExt(name, FileExtension));
        SeparateFiles = false;
    }
    PagesBegun = 0;
    PageTopY = 0;
    Scale = double(ImageDpi) / ScreenResolution;
    if (!SeparateFiles) {
        CoverRight = 0;
        CoverBottom = 0;
        SizePending = true;
    }
    if (!FileName().empty() && rtl::ExtractFilePath(FileName()).empty())
        SetFileName(DefaultPath() + "\\" + FileName());
    return !FileName().empty() || OutputStream;
}

bool TrptCustomImageExport::MakeBitmap(int width, int height)
{
    PageBitmap.reset();
    if (width <= 0 || height <= 0)
        return false;
    if (width > kLargestSide || height > kLargestSide || std::int64_t(width) * height > kMostPixels) {
        stopped_ = true;
        ReportFailure("Picture too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)");
        return false;
    }
    PageBitmap = std::make_unique<gui::TBitmap>();
    if (monochrome_)
        PageBitmap->SetMonochrome(true);
    PageBitmap->SetSize(width, height);
    gui::TCanvas& canvas = *PageBitmap->Canvas();
    canvas.Brush()->SetColor(gui::clWhite);
    canvas.FillRect({0, 0, width, height});
    ScreenResolution = canvas.Font()->PixelsPerInch();
    return true;
}

void TrptCustomImageExport::BeginPage(report::TrptReportPage* page, int)
{
    if (stopped_)
        return;
    ++PagesBegun;
    if (SeparateFiles) {
        Scale = double(ImageDpi) / ScreenResolution;
        if (!MakeBitmap(Pixels(page->Width() * Scale), Pixels(page->Height() * Scale)))
            return;
        CoverRight = 0;
        CoverBottom = 0;
        CoverLeft = PageBitmap->Width();
        CoverTop = PageBitmap->Height();
        return;
    }
    if (!SizePending)
        return;
    const int pages = Report && Report->PreviewPages() ? Report->PreviewPages()->GetPageCount() : 1;
    const double tall = std::max(pages, 1) * page->Height() * Scale;
    const int height = tall > kTallestPicture ? kTallestPicture : Pixels(tall);
    if (!MakeBitmap(Pixels(page->Width() * Scale), height))
        return;
    CoverLeft = PageBitmap->Width();
    CoverTop = PageBitmap->Height();
    SizePending = false;
}

void TrptCustomImageExport::ExportObject(report::TrptComponent* obj)
{
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (!PageBitmap || !view || !view->Printable())
        return;
    if (view->Name() != "_pagebackground") {
        CoverLeft = std::min(CoverLeft, Pixels(view->AbsLeft() * Scale));
        CoverTop = std::min(CoverTop, Pixels(view->AbsTop() * Scale) + PageTopY);
        CoverRight = std::max(CoverRight, Pixels((view->AbsLeft() + view->Width()) * Scale) + 1);
        CoverBottom = std::max(CoverBottom, Pixels((view->AbsTop() + view->Height()) * Scale) + PageTopY + 1);
    }
    view->Draw(PageBitmap->Canvas(), Scale, Scale, 0, PageTopY);
}

void TrptCustomImageExport::EndPage(report::TrptReportPage* page, int)
{
    if (SeparateFiles)
        FinishImage();
    else
        PageTopY += Pixels(page->Height() * Scale);
}

void TrptCustomImageExport::EndExport()
{
    if (!SeparateFiles)
        FinishImage();
}

void TrptCustomImageExport::FinishImage()
{
    if (!PageBitmap)
        return;
    // The picture goes in every case, also when saving it fails.
    struct Free {
        std::unique_ptr<gui::TBitmap>& bitmap;
        ~Free() { bitmap.reset(); }
    } free{PageBitmap};
    if (cropImages_) {
        const int width = std::min(CoverRight, PageBitmap->Width()) - CoverLeft;
        const int height = std::min(CoverBottom, PageBitmap->Height()) - CoverTop;
        // A page where nothing drew has nothing to show.
        if (width <= 0 || height <= 0)
            return;
        gui::TCanvas* canvas = PageBitmap->Canvas();
        canvas->CopyRect({0, 0, width, height}, canvas, {CoverLeft, CoverTop, CoverLeft + width, CoverTop + height});
        PageBitmap->SetSize(width, height);
    }
    Save();
}

void TrptCustomImageExport::Save()
{
    PageSuffix = SeparateFiles ? "." + std::to_string(PagesBegun) : std::string();
}

std::string TrptCustomImageExport::PictureFileName() const
{
    return rtl::ChangeFileExt(FileName(), PageSuffix + FileExtension);
}

void TrptCustomImageExport::Deliver(const std::string& bytes)
{
    if (OutputStream) {
        OutputStream->WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        return;
    }
    const std::string name = PictureFileName();
    rtl::WriteFileAtomically(name, bytes);
    ProducedFilesList().Add(name);
}

void TrptCustomImageExport::ReportFailure(const std::string& message)
{
    if (Report && Report->EngineOptions()->NewSilentMode == report::simSilent)
        Report->Errors().Add(message);
    report::rptReportFailure(Report, message);
}

// --- the four formats ---

TrptBMPExport::TrptBMPExport(classes::TComponent* owner) : TrptCustomImageExport(owner)
{
    FileExtension = ".bmp";
    FileFilter = Text("BMPexportFilter");
}

const classes::TClassInfo& TrptBMPExport::StaticClass()
{
    static const classes::TClassInfo info("TrptBMPExport", &TrptCustomImageExport::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<TrptBMPExport> builder(c);
                                          });
    return info;
}

std::string TrptBMPExport::GetFilterDescription() const
{
    return Text("BMPexport");
}

void TrptBMPExport::Save()
{
    TrptCustomImageExport::Save();
    rtl::TStringStream out;
    PageBitmap->SaveToStream(out);
    Deliver(out.DataString());
}

TrptJPEGExport::TrptJPEGExport(classes::TComponent* owner) : TrptCustomImageExport(owner)
{
    FileExtension = ".jpg";
    FileFilter = Text("JPEGexportFilter");
}

const classes::TClassInfo& TrptJPEGExport::StaticClass()
{
    using F = TrptJPEGExport;
    static const classes::TClassInfo info("TrptJPEGExport", &TrptCustomImageExport::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<F>(c)
                                                  .Property("JPEGQuality", &F::JPEGQuality, &F::SetJPEGQuality)
                                                  .Default(90);
                                          });
    return info;
}

std::string TrptJPEGExport::GetFilterDescription() const
{
    return Text("JPEGexport");
}

void TrptJPEGExport::Save()
{
    TrptCustomImageExport::Save();
    try {
        gui::TJPEGImage jpeg;
        jpeg.Assign(PageBitmap.get());
        jpeg.SetCompressionQuality(std::clamp(JPEGQuality(), 1, 100));
        rtl::TStringStream out;
        jpeg.SaveToStream(out);
        Deliver(out.DataString());
    } catch (const std::exception& e) {
        ReportFailure(report::rptExceptionMessage(e));
    }
}

TrptTIFFExport::TrptTIFFExport(classes::TComponent* owner) : TrptCustomImageExport(owner)
{
    FileExtension = ".tif";
    FileFilter = Text("TIFFexportFilter");
}

const classes::TClassInfo& TrptTIFFExport::StaticClass()
{
    static const classes::TClassInfo info("TrptTIFFExport", &TrptCustomImageExport::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<TrptTIFFExport> builder(c);
                                          });
    return info;
}

std::string TrptTIFFExport::GetFilterDescription() const
{
    return Text("TIFFexport");
}

void TrptTIFFExport::Save()
{
    TrptCustomImageExport::Save();
    try {
        rtl::TStringStream out;
        if (SaveTIFFToStream(out, *PageBitmap, ImageDpi))
            Deliver(out.DataString());
    } catch (const std::exception& e) {
        ReportFailure(report::rptExceptionMessage(e));
    }
}

TrptGIFExport::TrptGIFExport(classes::TComponent* owner) : TrptCustomImageExport(owner)
{
    FileExtension = ".gif";
    FileFilter = Text("GifexportFilter");
}

const classes::TClassInfo& TrptGIFExport::StaticClass()
{
    static const classes::TClassInfo info("TrptGIFExport", &TrptCustomImageExport::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<TrptGIFExport> builder(c);
                                          });
    return info;
}

std::string TrptGIFExport::GetFilterDescription() const
{
    return Text("GIFexport");
}

void TrptGIFExport::Save()
{
    TrptCustomImageExport::Save();
    try {
        rtl::TStringStream out;
        if (SaveGIFToStream(out, *PageBitmap))
            Deliver(out.DataString());
    } catch (const std::exception& e) {
        ReportFailure(report::rptExceptionMessage(e));
    }
}

}  // namespace exporting
