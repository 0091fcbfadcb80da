/*
 * Draws report pages into a bitmap and saves it in one of four formats. BeginExport fixes the
 * scale, BeginPage makes the bitmap, and ExportObject draws each object and widens the covered
 * rectangle. FinishImage crops to that rectangle and calls the format's Save, which encodes into
 * memory and hands the bytes to Deliver. With SeparateFiles this ends at every EndPage; otherwise
 * one tall bitmap collects the pages and is finished in EndExport. A null PageBitmap means there
 * is nothing to draw on or save, and the drawing and finishing steps test for it.
 */
#include "report/export/rptExportImage.h"
#include "report/export/rptExportImageDialog.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/JpegImage.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "report/export/detail/Units.h"
#include "report/export/rptExportCommon.h"
#include "report/export/rptGIFWriter.h"
#include "report/export/rptTIFFWriter.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace exporting {

namespace {

// Height at which the one tall picture is cut off rather than refused. It must not exceed
// kLargestSide, or MakeBitmap would reject the capped height.
constexpr int kTallestPicture = 30000;
constexpr int kLargestSide = 30000;
// 268,435,456 pixels. This limits the area where the side limit alone would not: 20000 x 15000
// passes on both sides but has 300,000,000 pixels and is refused.
constexpr std::int64_t kMostPixels = std::int64_t(1) << 28;
constexpr int kLowestDpi = 1;
// Ten times 6553 is 65530, which still fits in 16 bits; 6554 would give 65540 and overflow the
// TIFF field.
constexpr int kHighestDpi = 6553;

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
                                              // The defaults repeat the initial values of the
                                              // fields in the class; change both together.
                                              classes::ClassBuilder<F>(c)
                                                  .Property("CropImages", &F::CropImages, &F::SetCropImages)
                                                  .Default(0)
                                                  .Property("Monochrome", &F::Monochrome, &F::SetMonochrome)
                                                  .Default(0);
                                          });
    return info;
}

// Copies the settings into the window, and back into the filter only after OK, so a cancelled
// window changes nothing.
int TrptCustomImageExport::ShowSettingsDialog()
{
    TrptIMGExportDialog dialog(nullptr);
    dialog.ShowFilter(*this);
    // Unattended export makes a single picture, so the box is cleared as well as hidden; its state
    // is read back after OK.
    dialog.SeparateCB->SetChecked(SeparateFiles && !Unattended);
    dialog.SeparateCB->SetVisible(!Unattended);
    dialog.Mono->SetChecked(monochrome_);
    dialog.Mono->SetEnabled(OffersMonochrome());
    dialog.CropPage->SetChecked(cropImages_);
    dialog.Quality->SetText(std::to_string(jpegQuality_));
    dialog.Quality->SetEnabled(OffersQuality());
    dialog.Label2->SetEnabled(OffersQuality());
    dialog.Resolution->SetText(std::to_string(ImageDpi));

    int result = dialog.ShowModal();
    if (result != gui::mrOk)
        return result;
    dialog.ReadPageRange(*this);
    SeparateFiles = dialog.SeparateCB->Checked();
    monochrome_ = dialog.Mono->Checked();
    cropImages_ = dialog.CropPage->Checked();
    // OKClick has parsed these two numbers before it set mrOk, so they are read as integers here
    // and not from the edit texts.
    jpegQuality_ = dialog.QualityValue;
    ImageDpi = dialog.ResolutionValue;
    // Cancelling the file name cancels the export, but the settings taken over above stay in the
    // filter.
    if (!dialog.AskFileName(*this))
        result = gui::mrCancel;
    return result;
}

// Resets the state left by an earlier run and settles the target. False means no export: the
// resolution was refused, or there is neither a file name nor a stream.
bool TrptCustomImageExport::BeginExport()
{
    stopped_ = false;
    PageBitmap.reset();
    try {
        // Checked here as well as in the window, because ImageDpi is a public field that can be
        // set without the window.
        CheckImageDpi(ImageDpi);
    } catch (const rtl::Exception& e) {
        ReportExportFailure(Report, e.Message());
        return false;
    }
    if (Unattended) {
        SetFileName(UnattendedFileName(Report, FileExtension));
        SeparateFiles = false;
    }
    PagesBegun = 0;
    PageTopY = 0;
    ScreenResolution = gui::ScreenPixelsPerInch();
    // Output pixels per screen pixel: 192 dpi on a 96 dpi screen gives 2. The cast keeps the
    // fraction, so 120 dpi gives 1.25 and not 1.
    Scale = double(ImageDpi) / ScreenResolution;
    if (!SeparateFiles) {
        CoverRight = 0;
        CoverBottom = 0;
        // The page size is not known yet, so the tall bitmap is made by the first BeginPage that
        // can.
        SizePending = true;
    }
    PlaceInDefaultPath(*this);
    return !FileName().empty() || OutputStream;
}

// Replaces PageBitmap with a blank one, or leaves it null and returns false. An empty size only
// skips the picture, while one that is too large is reported and stops the rest of the export
// through stopped_.
bool TrptCustomImageExport::MakeBitmap(int width, int height)
{
    PageBitmap.reset();
    if (width <= 0 || height <= 0)
        return false;
    if (width > kLargestSide || height > kLargestSide || std::int64_t(width) * height > kMostPixels) {
        stopped_ = true;
        ReportExportFailure(Report, "Picture too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)");
        return false;
    }
    PageBitmap = std::make_unique<gui::TBitmap>();
    if (monochrome_)
        PageBitmap->SetMonochrome(true);
    PageBitmap->SetSize(width, height);
    gui::TCanvas& canvas = *PageBitmap->Canvas();
    // Objects paint only their own areas, so the paper between them has to be white beforehand.
    canvas.Brush()->SetColor(gui::clWhite);
    canvas.FillRect({0, 0, width, height});
    return true;
}

void TrptCustomImageExport::BeginPage(report::TrptReportPage* page, int)
{
    if (stopped_)
        return;
    // Counted before the bitmap is made, so a page of empty size still uses up its number and
    // later files keep theirs.
    ++PagesBegun;
    if (SeparateFiles) {
        Scale = double(ImageDpi) / ScreenResolution;
        if (!MakeBitmap(rtl::RoundToInt(page->Width() * Scale), rtl::RoundToInt(page->Height() * Scale)))
            return;
        // The rectangle starts inside out, with right and bottom at 0 and left and top at the far
        // edges, so the first object sets all four sides through min and max. If nothing is drawn,
        // the width stays negative and FinishImage does not crop.
        CoverRight = 0;
        CoverBottom = 0;
        CoverLeft = PageBitmap->Width();
        CoverTop = PageBitmap->Height();
        return;
    }
    if (!SizePending)
        return;
    const int pages = Report && Report->PreviewPages() ? Report->PreviewPages()->GetPageCount() : 1;
    // The total height is taken from this page times the page count: 3 pages of 1000 at scale 2
    // give 6000 pixels. It stays a double until it has been compared with the cap, so a huge
    // report cannot overflow the int.
    const double tall = std::max(pages, 1) * page->Height() * Scale;
    const int height = tall > kTallestPicture ? kTallestPicture : rtl::RoundToInt(tall);
    if (!MakeBitmap(rtl::RoundToInt(page->Width() * Scale), height))
        return;
    CoverLeft = PageBitmap->Width();
    CoverTop = PageBitmap->Height();
    // Cleared only after success, so if this page had an empty size, the next one tries again.
    SizePending = false;
}

// Draws one object and extends the covered rectangle by it. Anything that is not a view, or is not
// printable, neither draws nor counts towards the crop.
void TrptCustomImageExport::ExportObject(report::TrptComponent* obj)
{
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (!PageBitmap || !view || !view->Printable())
        return;
    // The page background is drawn but not counted; it would stretch the rectangle over the area
    // it fills and leave little to crop.
    if (view->Name() != "_pagebackground") {
        CoverLeft = std::min(CoverLeft, rtl::RoundToInt(view->AbsLeft() * Scale));
        CoverTop = std::min(CoverTop, rtl::RoundToInt(view->AbsTop() * Scale) + PageTopY);
        // Right and bottom are exclusive, and the extra pixel keeps a line on the far edge. Left
        // 10, width 50 and scale 2 give 20 to 121, so column 120 survives the crop.
        CoverRight = std::max(CoverRight, rtl::RoundToInt((view->AbsLeft() + view->Width()) * Scale) + 1);
        CoverBottom = std::max(CoverBottom, rtl::RoundToInt((view->AbsTop() + view->Height()) * Scale) + PageTopY + 1);
    }
    // The vertical offset has to be the same PageTopY as in the rectangle above, or the crop would
    // miss the drawing.
    view->Draw(PageBitmap->Canvas(), Scale, Scale, 0, PageTopY);
}

// A separate picture is complete here. Otherwise only the start of the next page moves down, by
// this page's own height.
void TrptCustomImageExport::EndPage(report::TrptReportPage* page, int)
{
    if (SeparateFiles)
        FinishImage();
    else
        PageTopY += rtl::RoundToInt(page->Height() * Scale);
}

void TrptCustomImageExport::EndExport()
{
    if (!SeparateFiles)
        FinishImage();
}

// Crops if asked, then saves. Without a bitmap, because the page was empty or the export stopped,
// it does nothing.
void TrptCustomImageExport::FinishImage()
{
    if (!PageBitmap)
        return;
    // The picture goes in every case, also when saving it fails.
    const rtl::ScopeExit free([this] { PageBitmap.reset(); });
    // Objects may reach past the page, so the far edges are held to the bitmap: with 800 pixels of
    // width, left 40 and right 900 give 760.
    const int width = std::min(CoverRight, PageBitmap->Width()) - CoverLeft;
    const int height = std::min(CoverBottom, PageBitmap->Height()) - CoverTop;
    // A page where only its background drew covers nothing: it goes uncropped, so that every page
    // gives its picture.
    if (cropImages_ && width > 0 && height > 0) {
        gui::TCanvas* canvas = PageBitmap->Canvas();
        // The covered part is moved to the top left corner before the bitmap shrinks; shrinking
        // first would cut off pixels still to be copied.
        canvas->CopyRect({0, 0, width, height}, canvas, {CoverLeft, CoverTop, CoverLeft + width, CoverTop + height});
        PageBitmap->SetSize(width, height);
    }
    Save();
}

// Sets the suffix from which PictureFileName builds the name. Each format's Save calls this first,
// before Deliver needs it.
void TrptCustomImageExport::Save()
{
    PageSuffix = SeparateFiles ? "." + std::to_string(PagesBegun) : std::string();
}

// The extension in FileName is replaced, not kept: "out.png" in a JPEG export becomes "out.jpg",
// or "out.3.jpg" for the third separate page.
std::string TrptCustomImageExport::PictureFileName() const
{
    return rtl::ChangeFileExt(FileName(), PageSuffix + FileExtension);
}

// With a stream, separate pictures follow one another in it and no file is listed as produced.
void TrptCustomImageExport::Deliver(const std::string& bytes)
{
    if (OutputStream) {
        OutputStream->WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        return;
    }
    const std::string name = PictureFileName();
    rtl::WriteFileAtomically(name, bytes);
    // Reached only if the write did not throw, so a failed file is not listed.
    ProducedFilesList().Add(name);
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

// Encodes into memory first, so an encoding error leaves no partial output. Nothing is caught
// here, unlike in the other formats; FinishImage still frees the bitmap as the exception passes.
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
                                              // The value lives in the base class, but only this
                                              // format publishes it. The default of 90 repeats the
                                              // field's initial value.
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
        // The setter and the window accept any integer, so the limits are applied here: 0 becomes
        // 1 and 250 becomes 100.
        jpeg.SetCompressionQuality(std::clamp(JPEGQuality(), 1, 100));
        rtl::TStringStream out;
        jpeg.SaveToStream(out);
        Deliver(out.DataString());
    } catch (const std::exception& e) {
        ReportExportFailure(Report, report::rptExceptionMessage(e));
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

// Passes ImageDpi on to the writer along with the pixels. Bytes are delivered only when the writer
// returns true; exceptions from writer or output are reported here.
void TrptTIFFExport::Save()
{
    TrptCustomImageExport::Save();
    try {
        rtl::TStringStream out;
        if (SaveTIFFToStream(out, *PageBitmap, ImageDpi))
            Deliver(out.DataString());
    } catch (const std::exception& e) {
        ReportExportFailure(Report, report::rptExceptionMessage(e));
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

// Works like the TIFF export, but the GIF writer receives no resolution.
void TrptGIFExport::Save()
{
    TrptCustomImageExport::Save();
    try {
        rtl::TStringStream out;
        if (SaveGIFToStream(out, *PageBitmap))
            Deliver(out.DataString());
    } catch (const std::exception& e) {
        ReportExportFailure(Report, report::rptExceptionMessage(e));
    }
}

// Shared by BeginExport and the settings window, so both accept the same range, bounds included.
void CheckImageDpi(int dpi)
{
    if (dpi < kLowestDpi || dpi > kHighestDpi)
        throw rtl::Exception("Resolution " + std::to_string(dpi) + " dpi is out of range (" + std::to_string(kLowestDpi)
                             + " to " + std::to_string(kHighestDpi) + ")");
}

namespace detail {

void InitializeImageExport()
{
    classes::RegisterClasses({&TrptBMPExport::StaticClass(), &TrptJPEGExport::StaticClass(),
                              &TrptTIFFExport::StaticClass(), &TrptGIFExport::StaticClass(),
                              &TrptIMGExportDialog::StaticClass()});
}

// Keep this list equal to the one in InitializeImageExport, so that each registered class is also
// taken out.
void FinalizeImageExport()
{
    for (const classes::TClassInfo* cls : {&TrptBMPExport::StaticClass(), &TrptJPEGExport::StaticClass(),
                                           &TrptTIFFExport::StaticClass(), &TrptGIFExport::StaticClass(),
                                           &TrptIMGExportDialog::StaticClass()})
        classes::UnRegisterClass(*cls);
}

}  // namespace detail

}  // namespace exporting
