/*
 * Draws a chart into a rectangle of a canvas and uses that one path for window, metafile and
 * printer. Draw saves the device state, clips, has LayOut compute the positions and hands them to
 * PaintChart; Paint, SaveToMetafileEnh and PrintPage differ in the canvas and size they give it.
 * The setters here and the parts' OnChange end in ChartChanged, which invalidates the window. The
 * series list is shared by drawing, automatic colours and streaming.
 */
#include "platform/chart/Chart.h"

#include "platform/chart/ChartLayout.h"
#include "platform/chart/ChartPainter.h"
#include "platform/chart/ChartSeries.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Printer.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <array>
#include <string>

namespace chart {

namespace {

// The order is the order of assignment: the first series without a rival gets red, the next green.
constexpr std::array<gui::TColor, 16> kAutomaticColors = {
    gui::clRed,  gui::clGreen, gui::clYellow, gui::clBlue,  gui::clWhite,  gui::clGray, gui::clFuchsia, gui::clTeal,
    gui::clNavy, gui::clMaroon, gui::clLime,  gui::clOlive, gui::clPurple, gui::clSilver, gui::clAqua, gui::clBlack};

}  // namespace

TCustomChart::TCustomChart(classes::TComponent* owner)
    : TCustomControl(owner),
      view3DOptions_(std::make_unique<TView3DOptions>()),
      title_(std::make_unique<TChartTitle>()),
      legend_(std::make_unique<TChartLegend>()),
      leftAxis_(std::make_unique<TChartAxis>(false)),
      bottomAxis_(std::make_unique<TChartAxis>(true)),
      backWall_(std::make_unique<TChartWall>()),
      leftWall_(std::make_unique<TChartWall>()),
      bottomWall_(std::make_unique<TChartWall>())
{
    // An opaque control covers its whole client area itself, so the background need not be erased
    // first, which would flicker.
    SetControlStyle(ControlStyle() | gui::csOpaque);
    SetColor(gui::clBtnFace);
    SetBounds(Left(), Top(), 400, 250);
    for (TChartPart* part : {static_cast<TChartPart*>(view3DOptions_.get()), static_cast<TChartPart*>(title_.get()),
                             static_cast<TChartPart*>(legend_.get()), static_cast<TChartPart*>(leftAxis_.get()),
                             static_cast<TChartPart*>(bottomAxis_.get()), static_cast<TChartPart*>(backWall_.get()),
                             static_cast<TChartPart*>(leftWall_.get()), static_cast<TChartPart*>(bottomWall_.get())}) {
        // Set after the constructor's own settings; from here on a change inside a part reaches
        // ChartChanged through PartChanged.
        part->OnChange = classes::TNotifyEvent::Of<&TCustomChart::PartChanged>(this);
    }
}

TCustomChart::~TCustomChart()
{
    // Deleting a series takes it out of series_ through RemoveSeries, so the list shrinks by
    // itself and an iterator over it would become invalid. The loop would not end if a series
    // stayed in the list.
    while (!series_.empty()) {
        delete series_.back();
    }
}

const classes::TClassInfo& TCustomChart::StaticClass()
{
    static const classes::TClassInfo info("TCustomChart", &gui::TCustomControl::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TCustomChart>{c}; });
    return info;
}

void TCustomChart::SetBevelOuter(TPanelBevel value)
{
    bevelOuter_ = value;
    ChartChanged();
}

void TCustomChart::SetBevelInner(TPanelBevel value)
{
    bevelInner_ = value;
    ChartChanged();
}

void TCustomChart::SetBevelWidth(int value)
{
    bevelWidth_ = std::max(1, value);
    ChartChanged();
}

void TCustomChart::SetView3D(bool value)
{
    view3D_ = value;
    ChartChanged();
}

void TCustomChart::SetChart3DPercent(int value)
{
    chart3DPercent_ = std::clamp(value, 1, 100);
    ChartChanged();
}

void TCustomChart::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    TCustomControl::GetChildren(proc, root);
    for (TChartSeries* series : series_) {
        // Series owned by another component than root are left out, so they are not stored as part
        // of this root's block.
        if (series->Owner() == root) {
            proc(series);
        }
    }
}

gui::TColor TCustomChart::FreeSeriesColor(const TChartSeries& series) const
{
    for (gui::TColor color : kAutomaticColors) {
        const bool taken = std::any_of(series_.begin(), series_.end(), [&](const TChartSeries* other) {
            // The series itself is skipped, so a colour it already has counts as free for it.
            return other != &series && other->SeriesColor() == color;
        });
        if (!taken) {
            return color;
        }
    }
    // Reached when all 16 colours are taken: the series at index 17 gets 17 % 16 = 1, green. A
    // series not yet in the list counts as standing just behind its end.
    const auto index = std::find(series_.begin(), series_.end(), &series) - series_.begin();
    return kAutomaticColors[std::size_t(index) % kAutomaticColors.size()];
}

void TCustomChart::AddSeries(TChartSeries* series)
{
    series_.push_back(series);
    ChartChanged();
}

void TCustomChart::RemoveSeries(TChartSeries* series)
{
    // Only the pointer goes; the series itself is not freed here, so this can be called while it
    // is being destroyed.
    std::erase(series_, series);
    ChartChanged();
}

void TCustomChart::ChartChanged()
{
    // Without a window there is nothing to repaint, and the next drawing lays everything out from
    // the current settings anyway.
    if (HandleAllocated()) {
        Invalidate();
    }
}

void TCustomChart::Draw(gui::TCanvas& canvas, const win::RECT& rect)
{
    // The canvas's objects are taken out first, so the saved state keeps none of them.
    canvas.Refresh();
    const win::HDC dc = canvas.ReadyHandle();
    const int saved = win::SaveDC(dc);
    // Narrows the clip region already set rather than replacing it, so a caller's own clipping
    // still holds. RestoreDC below undoes it.
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    TChartLayout layout = LayOut(*this, canvas, rect);
    // A metafile keeps everything for its player to scale; a raster canvas shows only its clip.
    win::RECT clip{};
    // The visible part is the clip box cut down to rect. With rect 0..400 and a clip of 100..600
    // across, 100..400 remains. If the clip box cannot be had, the layout keeps the visible area
    // it came with.
    if (win::GetDeviceCaps(dc, win::TECHNOLOGY) != win::DT_METAFILE && win::GetClipBox(dc, &clip) != win::ERROR) {
        layout.visible = {std::max(rect.left, clip.left), std::max(rect.top, clip.top),
                          std::min(rect.right, clip.right), std::min(rect.bottom, clip.bottom)};
    }
    // These describe the latest drawing on whatever canvas, so after printing they hold positions
    // of the printed layout until the window is painted again.
    chartRect_ = layout.chartRect;
    legendRect_ = layout.legend;
    PaintChart(*this, canvas, rect, layout);
    // The canvas's pens, brushes and fonts must be out of the device before its state is restored,
    // or the canvas and the device would disagree about what is selected.
    canvas.Refresh();
    win::RestoreDC(dc, saved);
}

void TCustomChart::Paint()
{
    const win::RECT client = ClientRect();
    // The chart is built up off screen and copied in one go, so the window does not show it half
    // drawn.
    gui::TBitmap picture;
    picture.SetSize(client.right, client.bottom);
    Draw(*picture.Canvas(), client);
    Canvas()->Draw(0, 0, &picture);
}

void TCustomChart::SaveToMetafileEnh(const std::string& fileName)
{
    constexpr int kHundredthMMPerInch = 2540;
    constexpr int kScreenPixelsPerInch = 96;
    const int width = std::max(1, Width());
    const int height = std::max(1, Height());
    gui::TMetafile metafile;
    // The frame is in hundredths of a millimetre: a width of 400 pixels gives 400 × 2540 / 96 =
    // 10583, that is 105.83 mm.
    metafile.SetMMWidth(win::MulDiv(width, kHundredthMMPerInch, kScreenPixelsPerInch));
    metafile.SetMMHeight(win::MulDiv(height, kHundredthMMPerInch, kScreenPixelsPerInch));
    {
        // The canvas must be destroyed before the file is saved, since closing it is what
        // completes the recording and puts it into the metafile.
        gui::TMetafileCanvas canvas(&metafile, nullptr);
        Draw(canvas, {0, 0, Width(), Height()});
    }
    metafile.SaveToFile(fileName);
}

namespace {

// A device answer a page cannot be printed with.
void CheckDeviceAnswer(int value, const char* call)
{
    // Zero is refused too, because these values serve as sizes and as divisors.
    if (value <= 0) {
        throw gui::EPrinter(std::string("The printer answered ") + std::to_string(value) + " to " + call);
    }
}

void PrintPage(TCustomChart& chart, gui::TPrinter& printer)
{
    const int pageWidth = printer.PageWidth();
    CheckDeviceAnswer(pageWidth, "PageWidth");
    const int pageHeight = printer.PageHeight();
    CheckDeviceAnswer(pageHeight, "PageHeight");
    const win::HDC device = printer.Canvas()->Handle();
    const int dpiX = win::GetDeviceCaps(device, win::LOGPIXELSX);
    CheckDeviceAnswer(dpiX, "GetDeviceCaps(LOGPIXELSX)");
    const int dpiY = win::GetDeviceCaps(device, win::LOGPIXELSY);
    CheckDeviceAnswer(dpiY, "GetDeviceCaps(LOGPIXELSY)");
    // A page of 4800 × 6600 pixels leaves margins of 240 and 330, so place is 4320 × 5940. At 600
    // dpi that becomes a drawing of 691 × 950 pixels at 96 dpi, which keeps text and lines at the
    // proportions they have on screen.
    const win::RECT place{pageWidth / 20, pageHeight / 20, pageWidth - pageWidth / 20, pageHeight - pageHeight / 20};
    constexpr int kPixelsPerInch = 96;
    const int width = std::max(1, win::MulDiv(place.right - place.left, kPixelsPerInch, dpiX));
    const int height = std::max(1, win::MulDiv(place.bottom - place.top, kPixelsPerInch, dpiY));

    // The frame is the drawing's size in the reference device's own pixels, so playing it into place
    // maps the drawing onto place exactly.
    gui::TMetafile metafile;
    const win::HDC screen = win::CreateCompatibleDC(nullptr);
    // HORZSIZE is in millimetres, so times 100 it has the frame's unit, and divided by HORZRES it
    // is the size of one pixel. Using 96 dpi here instead would scale the drawing wherever the
    // reference device's pixels have another size.
    metafile.SetMMWidth(win::MulDiv(width, win::GetDeviceCaps(screen, win::HORZSIZE) * 100,
                                    win::GetDeviceCaps(screen, win::HORZRES)));
    metafile.SetMMHeight(win::MulDiv(height, win::GetDeviceCaps(screen, win::VERTSIZE) * 100,
                                     win::GetDeviceCaps(screen, win::VERTRES)));
    win::DeleteDC(screen);
    {
        gui::TMetafileCanvas canvas(&metafile, nullptr);
        chart.Draw(canvas, {0, 0, width, height});
    }
    // Horizontal and vertical resolution were applied separately above, so stretching keeps the
    // proportions even on printers where they differ.
    printer.Canvas()->StretchDraw(place, &metafile);
}

}  // namespace

std::string TCustomChart::JobTitle() const
{
    std::string title;
    rtl::TStrings& lines = *Title()->Text();
    for (int k = 0; k < lines.Count(); ++k) {
        // Lines that are blank after trimming add neither text nor a separator: "Sales", " ", "2nd
        // half" become "Sales 2nd half".
        const std::string line = rtl::Trim(lines.Strings(k));
        if (!line.empty())
            title += (title.empty() ? "" : " ") + line;
    }
    return title.empty() ? Name() : title;
}

void TCustomChart::Print()
{
    gui::TPrinter& printer = *gui::Printer();
    // Checked before anything is touched, so a job already running is neither renamed nor aborted
    // by the handler below.
    if (printer.Printing()) {
        throw gui::EPrinter("Printing in progress");
    }
    // The title is set before BeginDoc because the job takes its name when it starts.
    printer.SetTitle(JobTitle());
    printer.BeginDoc();
    try {
        PrintPage(*this, printer);
        printer.EndDoc();
    } catch (...) {
        // The failure may have come after the job was already closed; then there is nothing left
        // to abort.
        if (printer.Printing()) {
            printer.Abort();
        }
        throw;
    }
}

void TCustomChart::PrintLandscape()
{
    gui::TPrinter& printer = *gui::Printer();
    const gui::TPrinterOrientation saved = printer.Orientation();
    // The orientation has to be set before Print begins the document, as the page size PrintPage
    // reads depends on it.
    printer.SetOrientation(gui::poLandscape);
    try {
        Print();
    } catch (...) {
        printer.SetOrientation(saved);
        throw;
    }
    printer.SetOrientation(saved);
}

const classes::TClassInfo& TChart::StaticClass()
{
    // Each Default repeats the initial value of its field. The two must change together, since a
    // property at its default is not written and would otherwise come back with another value.
    static const classes::TClassInfo info("TChart", &TCustomChart::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TChart>(c)
            .Property("AllowZoom", &TChart::AllowZoom, &TChart::SetAllowZoom)
            .Default(1)
            .Property("BackWall", &TChart::BackWall)
            .Property("BevelInner", gui::PanelBevelType(), &TChart::BevelInner, &TChart::SetBevelInner)
            .Default(bvNone)
            .Property("BevelOuter", gui::PanelBevelType(), &TChart::BevelOuter, &TChart::SetBevelOuter)
            .Default(bvRaised)
            .Property("BevelWidth", &TChart::BevelWidth, &TChart::SetBevelWidth)
            .Default(1)
            .Property("BottomAxis", &TChart::BottomAxis)
            .Property("BottomWall", &TChart::BottomWall)
            .Property("Chart3DPercent", &TChart::Chart3DPercent, &TChart::SetChart3DPercent)
            .Default(15)
            .Property("LeftAxis", &TChart::LeftAxis)
            .Property("LeftWall", &TChart::LeftWall)
            .Property("Legend", &TChart::Legend)
            .Property("Title", &TChart::Title)
            .Property("View3D", &TChart::View3D, &TChart::SetView3D)
            .Default(1)
            .Property("View3DOptions", &TChart::View3DOptions);
    });
    return info;
}

}  // namespace chart
