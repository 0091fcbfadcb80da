/*
 * Runs print jobs on one device context and fills in what they need on demand: the printer list,
 * the chosen index, the device mode and the context, each built from the one before. Changing a
 * setting drops the context, so the next use makes one that matches. A job goes from BeginDoc
 * through any number of NewPage calls to EndDoc or Abort, and settings are locked while it runs.
 * Failures of the job calls end in Fail, which resets the state before it throws.
 */
#include "platform/gui/graphics/Printer.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/printing/PrinterDC.h"
#include "platform/printing/Spooler.h"
#include "platform/services/DialogService.h"

#include <algorithm>

namespace gui {

namespace {

std::unique_ptr<TPrinter>& ThePrinter()
{
    // Never destroyed at exit: the library's end frees the printer, and a program may end the library from
    // an exit handler registered before the printer was first asked for.
    static auto* printer = new std::unique_ptr<TPrinter>();
    return *printer;
}

constexpr const char* kNoPrinter = "There is no default printer currently selected";

}  // namespace

// Draws on the printer's context: fonts in points take the printer's resolution.
class TPrinter::PrinterCanvas : public TCanvas {
public:
    explicit PrinterCanvas(TPrinter& printer) : printer_(printer) {}

protected:
    // The size in points is read before the resolution changes and set again afterwards, so the
    // text keeps its printed size: 10 points at 600 dots an inch is about 83 dots (10 * 600 / 72).
    void CreateHandle() override
    {
        SetHandle(printer_.Handle());
        const int size = Font()->Size();
        Font()->SetPixelsPerInch(win::GetDeviceCaps(RawHandle(), win::LOGPIXELSY));
        Font()->SetSize(size);
    }

private:
    TPrinter& printer_;
};

const classes::TTypeInfo& PrinterOrientationType()
{
    static const classes::TTypeInfo type = classes::EnumType("TPrinterOrientation", {"poPortrait", "poLandscape"});
    return type;
}

TPrinter::TPrinter() : printers_(std::make_unique<rtl::TStringList>())
{
}

TPrinter::~TPrinter()
{
    // A job still open is aborted while its context exists; DropHandle deletes that context.
    if (printing_) {
        win::AbortDoc(dc_);
    }
    DropHandle();
}

const classes::TClassInfo& TPrinter::StaticClass()
{
    static const classes::TClassInfo info("TPrinter", &TObject::StaticClass());
    return info;
}

// The argument is the state the caller needs, so the message tells of the opposite one:
// CheckPrinting(false) during a job throws "Printing in progress".
void TPrinter::CheckPrinting(bool printing) const
{
    if (printing_ != printing) {
        throw EPrinter(printing ? "Printer is not currently printing" : "Printing in progress");
    }
}

rtl::TStrings* TPrinter::Printers()
{
    if (!printersRead_) {
        printers_->Clear();
        for (const std::string& name : win::PrinterNames()) {
            printers_->Add(name);
        }
        printersRead_ = true;
    }
    return printers_.get();
}

void TPrinter::Refresh()
{
    CheckPrinting(false);
    printersRead_ = false;
    printerIndex_ = -1;
    devMode_.clear();
    DropHandle();
}

int TPrinter::PrinterIndex()
{
    if (printerIndex_ < 0) {
        char device[256] = {};
        win::GetProfileStringA("windows", "device", "", device, sizeof(device));
        // The profile entry has the form name,driver,port, so "Laser,winspool,Ne00:" gives
        // "Laser". An entry without a comma, an empty one included, means there is no default.
        const std::string entry = device;
        const std::size_t comma = entry.find(',');
        const int index = comma == std::string::npos ? -1 : Printers()->IndexOf(entry.substr(0, comma));
        if (index < 0) {
            throw EPrinter(kNoPrinter);
        }
        // Stored only on success, so a failed search is tried again at the next call. A default
        // once found stays until Refresh or SetPrinterIndex.
        printerIndex_ = index;
    }
    return printerIndex_;
}

void TPrinter::SetPrinterIndex(int value)
{
    CheckPrinting(false);
    if (value == -1 || Printers()->Count() == 0) {
        printerIndex_ = -1;
        // Resolves the default at once, so a missing one is reported here and not at a later print
        // call. With no printers at all, every value leads to that error instead of the range
        // error.
        PrinterIndex();
    } else if (value < 0 || value >= Printers()->Count()) {
        throw EPrinter("Printer index out of range");
    } else {
        printerIndex_ = value;
    }
    devMode_.clear();
    DropHandle();
}

std::string TPrinter::PrinterName()
{
    return Printers()->Strings(PrinterIndex());
}

win::DEVMODEA& TPrinter::DevMode()
{
    if (devMode_.empty()) {
        const std::string name = PrinterName();
        // Called with size 0 this only asks for the number of bytes needed, which covers the
        // driver's own part after DEVMODEA.
        const win::LONG size = win::DocumentPropertiesA(nullptr, nullptr, name.c_str(), nullptr, nullptr, 0);
        if (size < win::LONG(sizeof(win::DEVMODEA))) {
            throw EPrinter("Printer selected is not valid");
        }
        std::vector<unsigned char> mode(static_cast<std::size_t>(size));
        if (win::DocumentPropertiesA(nullptr, nullptr, name.c_str(), reinterpret_cast<win::DEVMODEA*>(mode.data()),
                                     nullptr, win::DM_OUT_BUFFER) != win::IDOK) {
            throw EPrinter("Printer selected is not valid");
        }
        // Kept only when completely read, so a failure leaves devMode_ empty and the next call
        // asks again. The returned reference points into this buffer and dies when the printer or
        // its mode is replaced.
        devMode_ = std::move(mode);
    }
    return *reinterpret_cast<win::DEVMODEA*>(devMode_.data());
}

TPrinterOrientation TPrinter::Orientation()
{
    return DevMode().dmOrientation == win::DMORIENT_LANDSCAPE ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation value)
{
    CheckPrinting(false);
    win::DEVMODEA& mode = DevMode();
    const win::SHORT orientation = value == poLandscape ? win::DMORIENT_LANDSCAPE : win::DMORIENT_PORTRAIT;
    if (mode.dmOrientation != orientation) {
        mode.dmOrientation = orientation;
        // The driver heeds dmOrientation only when its bit in dmFields is set.
        mode.dmFields |= win::DM_ORIENTATION;
        DropHandle();
    }
}

void TPrinter::SetDeviceMode(const std::vector<unsigned char>& mode)
{
    CheckPrinting(false);
    if (mode.size() < sizeof(win::DEVMODEA)) {
        throw EPrinter("Printer selected is not valid");
    }
    devMode_ = mode;
    DropHandle();
}

int TPrinter::Copies()
{
    return DevMode().dmCopies;
}

void TPrinter::SetCopies(int value)
{
    CheckPrinting(false);
    win::DEVMODEA& mode = DevMode();
    // dmCopies is a signed 16-bit field, hence the limits: 0 becomes 1 and 40000 becomes 32767.
    mode.dmCopies = static_cast<win::SHORT>(std::clamp(value, 1, 32767));
    mode.dmFields |= win::DM_COPIES;
    DropHandle();
}

void TPrinter::DropHandle()
{
    // The canvas must let go of the context before it is deleted. The device mode is kept, so the
    // context can be made again with the same settings.
    if (canvas_) {
        canvas_->SetHandle(nullptr);
    }
    if (dc_) {
        win::DeleteDC(dc_);
        dc_ = nullptr;
    }
}

win::HDC TPrinter::Handle()
{
    if (!dc_) {
        const std::string name = PrinterName();
        // An information context can be measured but not drawn on. During a job dc_ already holds
        // the real context from BeginDoc, so this step is skipped.
        dc_ = win::CreateICA(nullptr, name.c_str(), nullptr, &DevMode());
        if (!dc_) {
            throw EPrinter(win::PrintErrorText().empty() ? "Printer selected is not valid" : win::PrintErrorText());
        }
    }
    return dc_;
}

TCanvas* TPrinter::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<PrinterCanvas>(*this);
    }
    return canvas_.get();
}

int TPrinter::PageWidth()
{
    return win::GetDeviceCaps(Handle(), win::HORZRES);
}

int TPrinter::PageHeight()
{
    return win::GetDeviceCaps(Handle(), win::VERTRES);
}

void TPrinter::Fail()
{
    // The text is fetched first, because deleting the context could change the system's last
    // error.
    const std::string text = win::PrintErrorText();
    printing_ = false;
    pageNumber_ = 0;
    aborted_ = true;
    DropHandle();
    throw EPrinter(text.empty() ? "The printer refused the document" : text);
}

void TPrinter::BeginDoc()
{
    CheckPrinting(false);
    // Name and mode are settled before the old context goes, so an error in either leaves it
    // untouched. The reference stays valid, as DropHandle does not touch devMode_.
    const std::string name = PrinterName();
    const win::DEVMODEA& mode = DevMode();
    DropHandle();
    dc_ = win::CreateDCA(nullptr, name.c_str(), nullptr, &mode);
    if (!dc_) {
        Fail();
    }
    win::DOCINFOA info;
    info.lpszDocName = title_.c_str();
    if (win::StartDocA(dc_, &info) <= 0) {
        Fail();
    }
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
    if (win::StartPage(dc_) <= 0) {
        // From here a document is open and has to be aborted before Fail deletes its context; the
        // two failures above have none to abort.
        win::AbortDoc(dc_);
        Fail();
    }
}

void TPrinter::NewPage()
{
    CheckPrinting(true);
    // If the page cannot be ended, no new one is started. The page number rises only once the new
    // page is open.
    if (win::EndPage(dc_) <= 0 || win::StartPage(dc_) <= 0) {
        win::AbortDoc(dc_);
        Fail();
    }
    ++pageNumber_;
    Canvas()->Refresh();
}

void TPrinter::EndDoc()
{
    CheckPrinting(true);
    if (win::EndPage(dc_) <= 0 || win::EndDoc(dc_) <= 0) {
        Fail();
    }
    printing_ = false;
    pageNumber_ = 0;
    DropHandle();
}

void TPrinter::Abort()
{
    CheckPrinting(true);
    win::AbortDoc(dc_);
    printing_ = false;
    pageNumber_ = 0;
    aborted_ = true;
    DropHandle();
}

TPrinter* Printer()
{
    std::unique_ptr<TPrinter>& printer = ThePrinter();
    if (!printer) {
        printer = std::make_unique<TPrinter>();
    }
    return printer.get();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer)
{
    // After the swap the parameter holds the former printer, or null if none had been made yet.
    std::swap(ThePrinter(), printer);
    return printer;
}

}  // namespace gui
