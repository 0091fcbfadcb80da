/*
 * Builds the process-wide list of printers and tells which one is current. PrinterItems makes the
 * list under a lock on first use; the constructor enumerates the spooler's printers, then selects
 * and initialises the default one, or falls back on a single virtual printer. Real printers and
 * their names are kept in parallel, so an index found by name also picks the printer.
 */
#include "report/model/printers/rptPrinters.h"

#include "platform/printing/Spooler.h"
#include "platform/printing/StandardPapers.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringList.h"
#include "report/model/detail/Units.h"
#include "report/model/printers/rptPrinter.h"
#include "report/model/printers/rptVirtualPrinter.h"
#include "report/model/rptRes.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace report {

namespace {

std::mutex& ItemsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<TrptPrinters>& Items()
{
    static std::unique_ptr<TrptPrinters> items;
    return items;
}

// The printers of the printing system, each with where it sends its jobs (its port); a printer with
// several ports, separated by commas, is listed once for each.
std::vector<std::pair<std::string, std::string>> PrintersWithPorts()
{
    const win::DWORD flags = win::PRINTER_ENUM_LOCAL | win::PRINTER_ENUM_CONNECTIONS;
    win::DWORD needed = 0;
    win::DWORD count = 0;
    // The first call has no buffer and serves to learn the size needed; the second fills it. If
    // the list outgrows the buffer in between, the second call fails and no printers are returned.
    win::EnumPrintersA(flags, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<win::BYTE> buffer(needed);
    std::vector<std::pair<std::string, std::string>> printers;
    if (needed == 0 || !win::EnumPrintersA(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
        return printers;
    // The strings the entries point to lie in the same buffer, so they are copied out before it
    // goes.
    const auto* infos = reinterpret_cast<const win::PRINTER_INFO_2A*>(buffer.data());
    for (win::DWORD i = 0; i < count; ++i) {
        const std::string name = infos[i].pPrinterName ? infos[i].pPrinterName : "";
        const std::string ports = infos[i].pPortName ? infos[i].pPortName : "";
        std::size_t start = 0;
        do {
            const std::size_t comma = ports.find(',', start);
            // For "LPT1:,LPT2:" the comma is at 5: the first turn takes five characters from 0,
            // the next starts at 6 and runs to the end. An empty port still gives one entry.
            printers.emplace_back(name, ports.substr(start, comma - start));
            start = comma == std::string::npos ? comma : comma + 1;
        } while (start != std::string::npos);
    }
    return printers;
}

}  // namespace

bool LookUpPaperSize(std::int32_t code, double& width, double& height)
{
    const std::vector<win::StandardPaper>& papers = win::StandardPapers();
    const auto found = std::find_if(papers.begin(), papers.end(),
                                    [code](const win::StandardPaper& paper) { return paper.code == code; });
    if (found == papers.end())
        return false;
    // The table holds tenths of a millimetre: 2100 becomes 210.0.
    width = found->width / 10.0;
    height = found->length / 10.0;
    return true;
}

TrptPrinters::TrptPrinters() : names_(std::make_unique<rtl::TStringList>())
{
    FillPrinters();
}

TrptPrinters::~TrptPrinters() = default;

void TrptPrinters::FillPrinters()
{
    for (const auto& [name, port] : PrintersWithPorts()) {
        printers_.push_back(std::make_unique<TrptPrinter>(name, port));
        names_->Add(name);
    }
    if (!printers_.empty()) {
        printersPresent_ = true;
        const int index = IndexOfPrinter(GetDefaultPrinter());
        SetPrinterIndex(index < 0 ? 0 : index);
    } else {
        printers_.push_back(std::make_unique<TrptVirtualPrinter>(rptGetResources().Get("prVirtual"), ""));
        printersPresent_ = false;
        // The index is given outright: the virtual printer has no entry in names_, so -1 would
        // find nothing.
        SetPrinterIndex(0);
    }
}

void TrptPrinters::ClearPrinters()
{
    printers_.clear();
    names_->Clear();
    printerIndex_ = -1;
    printersPresent_ = false;
}

TrptCustomPrinter* TrptPrinters::PrinterAt(int index) const
{
    return index < 0 || std::size_t(index) >= printers_.size() ? nullptr : printers_[std::size_t(index)].get();
}

int TrptPrinters::IndexOfPrinter(const std::string& name) const
{
    for (int i = 0; i < names_->Count(); ++i)
        if (rtl::AnsiCompareText(names_->Strings(i), name) == 0)
            return i;
    return -1;
}

std::string TrptPrinters::GetDefaultPrinter() const
{
    char device[256] = {};
    win::GetProfileStringA("windows", "device", "", device, 255);
    const std::string entry = device;
    const std::size_t comma = entry.find(',');
    return comma == std::string::npos ? std::string() : entry.substr(0, comma);
}

void TrptPrinters::SetPrinterIndex(std::int32_t index)
{
    // Just -1 is resolved; another index is kept as given, and one outside the list leaves no
    // current printer.
    printerIndex_ = index == -1 ? IndexOfPrinter(GetDefaultPrinter()) : index;
    if (TrptCustomPrinter* printer = PrinterAt(printerIndex_))
        printer->Initialize();
}

TrptPrinters& PrinterItems()
{
    // The mutex is not recursive and is held while the list is made, so nothing the constructor
    // runs may call PrinterItems.
    std::lock_guard lock(ItemsMutex());
    std::unique_ptr<TrptPrinters>& items = Items();
    if (!items)
        items = std::make_unique<TrptPrinters>();
    return *items;
}

namespace detail {

void FinalizePrinters()
{
    // References handed out earlier die here; a later PrinterItems call makes a new list.
    std::lock_guard lock(ItemsMutex());
    Items().reset();
}

}  // namespace detail

}  // namespace report
