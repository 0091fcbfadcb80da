/*
 * Drives a system printer by two routes: a device context for drawn pages and a spooler handle for
 * raw text. Initialize opens the printer, fills a device mode from the driver and reads metrics,
 * papers and bins; later settings change that same device mode, from which the context is made or
 * reset. A drawn job runs BeginDocument, BeginPage and EndPage for each page, then EndDocument or
 * AbortDocument. Starting and ending a job both replace the context, and the canvas follows it.
 * Raw jobs need the handle Initialize opened.
 */
#include "report/model/printers/rptPrinter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Printer.h"
#include "platform/printing/PrinterDC.h"
#include "platform/printing/Spooler.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Activation.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptRes.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace report {

namespace {

[[noreturn]] void RaisePrintError()
{
    throw gui::EPrinter(win::PrintErrorText());
}

}  // namespace

TrptPrinter::TrptPrinter(std::string name, std::string port) : TrptCustomPrinter(std::move(name), std::move(port)) {}

TrptPrinter::~TrptPrinter()
{
    // An open job is aborted while its context still exists; the context, the device mode and the
    // printer handle are released after it.
    if (Printing)
        win::AbortDoc(dc_);
    Canvas()->SetHandle(nullptr);
    DeleteContext();
    if (deviceModeHandle_) {
        win::GlobalUnlock(deviceModeHandle_);
        win::GlobalFree(deviceModeHandle_);
    }
    if (handle_)
        win::ClosePrinter(handle_);
}

void TrptPrinter::Initialize()
{
    if (Initialized)
        return;
    // A failure here leaves Initialized false, so a later call tries again. Without a device mode,
    // setting parameters and showing the dialog do nothing.
    if (!handle_ && !win::OpenPrinterA(Name().c_str(), &handle_, nullptr)) {
        handle_ = nullptr;
        return;
    }
    // Without an output buffer the call returns the bytes needed, which include the driver's
    // private data after the DEVMODEA. Errors are negative and fail the size test below.
    const win::LONG size = win::DocumentPropertiesA(nullptr, handle_, Name().c_str(), nullptr, nullptr, 0);
    if (size < win::LONG(sizeof(win::DEVMODEA)))
        return;
    deviceModeHandle_ = win::GlobalAlloc(win::GHND, std::size_t(size));
    if (!deviceModeHandle_)
        return;
    // The block stays locked while the printer lives, because deviceMode_ points into it.
    deviceMode_ = static_cast<win::DEVMODEA*>(win::GlobalLock(deviceModeHandle_));
    if (!deviceMode_ ||
        win::DocumentPropertiesA(nullptr, handle_, Name().c_str(), deviceMode_, nullptr, win::DM_OUT_BUFFER) < 0) {
        if (deviceMode_)
            win::GlobalUnlock(deviceModeHandle_);
        win::GlobalFree(deviceModeHandle_);
        deviceModeHandle_ = nullptr;
        deviceMode_ = nullptr;
        return;
    }
    // The order matters: the metrics are read from the context, and the default sizes below are
    // copies of the metrics. With no usable context UpdateMetrics throws and Initialized stays
    // false.
    CreateContext();
    UpdateMetrics();
    DefaultPaper = Paper = deviceMode_->dmPaperSize;
    DefaultPaperWidth = PaperWidth;
    DefaultPaperHeight = PaperHeight;
    DefaultOrientation = Orientation = deviceMode_->dmOrientation != win::DMORIENT_PORTRAIT;
    // Codes 256 and 7 are skipped because the constructor has already put them first in the lists.
    ReadCapabilities(win::DC_PAPERS, win::DC_PAPERNAMES, 64, 256, *Papers());
    ReadCapabilities(win::DC_BINS, win::DC_BINNAMES, 24, 7, *Bins());
    Bin = -1;
    Initialized = true;
}

void TrptPrinter::ReadCapabilities(win::WORD codes, win::WORD names, std::size_t nameLength, win::WORD skipped,
                                   rtl::TStrings& list)
{
    const char* name = Name().c_str();
    const char* port = Port().c_str();
    const int count = std::min(win::DeviceCapabilitiesA(name, port, codes, nullptr, deviceMode_), 256);
    // The call gives -1 on failure, and the list then keeps just what it had.
    if (count <= 0)
        return;
    std::vector<win::WORD> codeList(std::size_t(count) * 2);
    std::vector<char> nameList(std::size_t(count) * 2 * nameLength);
    // Both lists must say the same number, or the pairs would not match.
    if (win::DeviceCapabilitiesA(name, port, codes, reinterpret_cast<char*>(codeList.data()), deviceMode_) != count ||
        win::DeviceCapabilitiesA(name, port, names, nameList.data(), deviceMode_) != count)
        return;
    for (int i = 0; i < count; ++i) {
        if (codeList[std::size_t(i)] == skipped)
            continue;
        // Names lie in slots of fixed length: with 64 characters each, entry 2 starts at 128. A
        // name that fills its slot has no terminator, hence the bounded length.
        const char* text = nameList.data() + std::size_t(i) * nameLength;
        list.AddObject(std::string(text, strnlen(text, nameLength)), CodeObject(codeList[std::size_t(i)]));
    }
}

void TrptPrinter::DeleteContext()
{
    if (!dc_)
        return;
    // The canvas lets go of the handle before the context is deleted, so it is not left holding a
    // dead one.
    Canvas()->SetHandle(nullptr);
    // The context is going either way.
    win::DeleteDC(dc_);
    dc_ = nullptr;
}

void TrptPrinter::CreateContext()
{
    if (dc_)
        return;
    const char* driver = driverName_.empty() ? nullptr : driverName_.c_str();
    // Measuring needs no more than an information context; a job needs a real device context, so
    // Printing must be set before this runs.
    dc_ = Printing ? win::CreateDCA(driver, Name().c_str(), nullptr, deviceMode_)
                   : win::CreateICA(driver, Name().c_str(), nullptr, deviceMode_);
    Canvas()->SetHandle(dc_);
    Canvas()->Refresh();
    Canvas()->UpdateFont();
}

void TrptPrinter::RecreateContext()
{
    // CreateContext keeps an existing context, so the old one has to go first for changed settings
    // to take effect.
    DeleteContext();
    CreateContext();
}

void TrptPrinter::UpdateMetrics()
{
    DPI.x = dc_ ? win::GetDeviceCaps(dc_, win::LOGPIXELSX) : 0;
    DPI.y = dc_ ? win::GetDeviceCaps(dc_, win::LOGPIXELSY) : 0;
    // This also guards the divisions below against a zero resolution.
    if (DPI.x == 0 || DPI.y == 0)
        throw gui::EPrinter("Printer selected is not valid");
    // Dots become whole millimetres: 4960 dots at 600 dpi are 209.97 mm, stored as 210.
    auto mm = [](int dots, int dpi) { return double(rtl::Round(double(dots) / dpi * 25.4)); };
    PaperHeight = mm(win::GetDeviceCaps(dc_, win::PHYSICALHEIGHT), DPI.y);
    PaperWidth = mm(win::GetDeviceCaps(dc_, win::PHYSICALWIDTH), DPI.x);
    LeftMargin = mm(win::GetDeviceCaps(dc_, win::PHYSICALOFFSETX), DPI.x);
    TopMargin = mm(win::GetDeviceCaps(dc_, win::PHYSICALOFFSETY), DPI.y);
    // The far margins are what remains of the paper: with width 210, a printable width of 202 and
    // a left margin of 4, the right margin is 4.
    RightMargin = PaperWidth - mm(win::GetDeviceCaps(dc_, win::HORZRES), DPI.x) - LeftMargin;
    BottomMargin = PaperHeight - mm(win::GetDeviceCaps(dc_, win::VERTRES), DPI.y) - TopMargin;
}

void TrptPrinter::SetViewParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight)
{
    if (!deviceMode_)
        return;
    if (paper == 256) {
        // The custom paper borrows the resolution and margins of paper 9; only width and height
        // are then replaced. The inner call sets Paper to 9, and the end of this one sets it back
        // to 256.
        SetViewParameters(9, orientation, 0, 0);
        PaperWidth = paperWidth;
        PaperHeight = paperHeight;
    } else {
        // The flags are assigned, not added, so size, copies and source flags from an earlier
        // SetPrintParameters no longer apply.
        deviceMode_->dmFields = win::DM_ORIENTATION | win::DM_PAPERSIZE;
        deviceMode_->dmPaperSize = win::SHORT(paper);
        deviceMode_->dmOrientation = orientation ? win::DMORIENT_LANDSCAPE : win::DMORIENT_PORTRAIT;
        RecreateContext();
        UpdateMetrics();
    }
    Paper = paper;
    Orientation = orientation;
}

void TrptPrinter::SetPrintParameters(std::int32_t paper, bool orientation, double paperWidth, double paperHeight,
                                     std::int32_t bin, std::int32_t duplex, std::int32_t copies)
{
    if (!deviceMode_)
        return;
    // A paper the printer does not list goes to it as a size of its own: the device would print the page
    // on its default paper instead, and cut off what lies beyond that.
    if (paper != win::DMPAPER_USER && PaperIndexByCode(paper) < 0 && paperWidth > 0 && paperHeight > 0)
        paper = win::DMPAPER_USER;
    win::DEVMODEA& mode = *deviceMode_;
    mode.dmFields |= win::DM_ORIENTATION | win::DM_PAPERSIZE | win::DM_COPIES | win::DM_DEFAULTSOURCE;
    if (duplex != 1)
        mode.dmFields |= win::DM_DUPLEX;
    auto tenths = [](double mm) {
        // Device mode sizes are tenths of a millimetre in a 16-bit field: 215.9 mm gives 2159, and
        // 4000 mm is held at 32767.
        return win::SHORT(std::clamp<std::int64_t>(rtl::Round(mm * 10), 0, 32767));
    };
    if (paper == win::DMPAPER_USER) {
        mode.dmFields |= win::DM_PAPERLENGTH | win::DM_PAPERWIDTH;
        // The page size comes as the page lies, while the device mode wants the upright sheet, so
        // landscape swaps the sides: 297 by 210 gives width 2100 and length 2970.
        mode.dmPaperWidth = tenths(orientation ? paperHeight : paperWidth);
        mode.dmPaperLength = tenths(orientation ? paperWidth : paperHeight);
    } else {
        mode.dmPaperLength = 0;
        mode.dmPaperWidth = 0;
    }
    mode.dmPaperSize = win::SHORT(paper);
    mode.dmOrientation = orientation ? win::DMORIENT_LANDSCAPE : win::DMORIENT_PORTRAIT;
    // The device mode's field holds no more.
    mode.dmCopies = win::SHORT(std::clamp(copies, 1, 32767));
    // A source chosen in the properties dialog overrides the page's own.
    mode.dmDefaultSource = win::SHORT(Bin != -1 ? Bin : bin);
    // Mode 4 turns duplex off, 2 and 3 are already the Windows values, and 1 touches neither the
    // field nor its flag.
    if (duplex == 4)
        mode.dmDuplex = win::DMDUP_SIMPLEX;
    else if (duplex == 2 || duplex == 3)
        mode.dmDuplex = win::SHORT(duplex);
    // The context is reset in place, since replacing it would lose a job open on it.
    if (dc_)
        win::ResetDCA(dc_, deviceMode_);
    Canvas()->Refresh();
    UpdateMetrics();
    // For a paper the printer does not list, this is now the user-defined code, not the one passed
    // in.
    Paper = paper;
    Orientation = orientation;
}

void TrptPrinter::BeginDocument()
{
    // Set first, so that the context made next is one a job can start on.
    Printing = true;
    RecreateContext();
    win::DOCINFOA info;
    info.lpszDocName = Title.c_str();
    info.lpszOutput = FileName.empty() ? nullptr : FileName.c_str();
    if (!dc_ || win::StartDocA(dc_, &info) <= 0) {
        // The error text is taken before the context is made again, as further system calls may
        // change the last error. Then the state goes back to not printing.
        const std::string text = win::PrintErrorText();
        Printing = false;
        FileName.clear();
        RecreateContext();
        throw gui::EPrinter(text);
    }
}

void TrptPrinter::BeginPage()
{
    if (win::StartPage(dc_) <= 0)
        RaisePrintError();
}

void TrptPrinter::EndPage()
{
    if (win::EndPage(dc_) <= 0)
        RaisePrintError();
}

void TrptPrinter::EndJob(bool raiseErrors)
{
    const bool failed = win::EndDoc(dc_) <= 0;
    const std::string text = failed ? win::PrintErrorText() : std::string();
    Printing = false;
    // The file was this job's: the next print goes to the device unless asked again.
    FileName.clear();
    RecreateContext();
    // The source chosen in the dialog holds for one job only.
    Bin = -1;
    if (failed && raiseErrors)
        throw gui::EPrinter(text);
}

void TrptPrinter::EndDocument()
{
    EndJob(true);
}

void TrptPrinter::AbortDocument()
{
    win::AbortDoc(dc_);
    // The job is being dropped, so an error from ending it is not raised; the cleanup is the same
    // as for a finished job.
    EndJob(false);
}

void TrptPrinter::BeginRawDocument()
{
    RecreateContext();
    // The structure takes pointers to writable text, hence the local copies of the title and data
    // type.
    std::string docName = Title;
    char dataType[] = "RAW";
    win::DOC_INFO_1A info{docName.data(), nullptr, dataType};
    if (!handle_ || win::StartDocPrinterA(handle_, 1, reinterpret_cast<const win::BYTE*>(&info)) == 0)
        RaisePrintError();
    if (!win::StartPagePrinter(handle_)) {
        const std::string text = win::PrintErrorText();
        // The document has already started, so it is aborted before the error is raised; the text
        // is saved first.
        win::AbortPrinter(handle_);
        throw gui::EPrinter(text);
    }
}

void TrptPrinter::WriteRaw(const std::string& text)
{
    win::DWORD written = 0;
    if (!win::WritePrinter(handle_, text.data(), win::DWORD(text.size()), &written))
        RaisePrintError();
}

void TrptPrinter::EndRawDocument()
{
    if (!win::EndPagePrinter(handle_) || !win::EndDocPrinter(handle_))
        RaisePrintError();
}

void TrptPrinter::ShowPropertiesDialog()
{
    if (!deviceMode_)
        return;
    // The device mode is both the dialog's starting point and the place its result is written.
    if (win::DocumentPropertiesA(win::GetActiveWindow(), handle_, Name().c_str(), deviceMode_, deviceMode_,
                                 win::DM_IN_BUFFER | win::DM_IN_PROMPT | win::DM_OUT_BUFFER) > 0) {
        Bin = deviceMode_->dmDefaultSource;
        // The present context was made from the earlier settings, so a new one is made from the
        // device mode.
        RecreateContext();
    }
}

}  // namespace report
