#include "report/model/printers/rptPrinters.h"

#include "platform/printing/Spooler.h"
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

constexpr TrptPaperSize kPapers[] = {
    {1, 2159, 2794},   {2, 2159, 2794},   {3, 2794, 4318},   {4, 4318, 2794},   {5, 2159, 3556},
    {6, 1397, 2159},   {7, 1842, 2667},   {8, 2970, 4200},   {9, 2100, 2970},   {10, 2100, 2970},
    {11, 1480, 2100},  {12, 2500, 3540},  {13, 1820, 2570},  {14, 2159, 3302},  {15, 2150, 2750},
    {16, 2540, 3556},  {17, 2794, 4318},  {18, 2159, 2794},  {19, 984, 2254},   {20, 1048, 2413},
    {21, 1143, 2635},  {22, 1207, 2794},  {23, 1270, 2921},  {24, 4318, 5588},  {25, 5588, 8636},
    {26, 8636, 11176}, {27, 1100, 2200},  {28, 1620, 2290},  {29, 3240, 4580},  {30, 2290, 3240},
    {31, 1140, 1620},  {32, 1140, 2290},  {33, 2500, 3530},  {34, 1760, 2500},  {35, 1760, 1250},
    {36, 1100, 2300},  {37, 984, 1905},   {38, 920, 1651},   {39, 3778, 2794},  {40, 2159, 3048},
    {41, 2159, 3302},  {42, 2500, 3530},  {43, 1000, 1480},  {44, 2286, 2794},  {45, 2540, 2794},
    {46, 3810, 2794},  {47, 2200, 2200},  {50, 2355, 3048},  {51, 2355, 3810},  {52, 2969, 4572},
    {53, 2354, 3223},  {54, 2101, 2794},  {55, 2100, 2970},  {56, 2355, 3048},  {57, 2270, 3560},
    {58, 3050, 4870},  {59, 2159, 3223},  {60, 2100, 3300},  {61, 1480, 2100},  {62, 1820, 2570},
    {63, 3220, 4450},  {64, 1740, 2350},  {65, 2010, 2760},  {66, 4200, 5940},  {67, 2970, 4200},
    {68, 3220, 4450},
};
static_assert(std::size(kPapers) == 66);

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
    win::EnumPrintersA(flags, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<win::BYTE> buffer(needed);
    std::vector<std::pair<std::string, std::string>> printers;
    if (needed == 0 || !win::EnumPrintersA(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
        return printers;
    const auto* infos = reinterpret_cast<const win::PRINTER_INFO_2A*>(buffer.data());
    for (win::DWORD i = 0; i < count; ++i) {
        const std::string name = infos[i].pPrinterName ? infos[i].pPrinterName : "";
        const std::string ports = infos[i].pPortName ? infos[i].pPortName : "";
        std::size_t start = 0;
        do {
            const std::size_t comma = ports.find(',', start);
            printers.emplace_back(name, ports.substr(start, comma - start));
            start = comma == std::string::npos ? comma : comma + 1;
        } while (start != std::string::npos);
    }
    return printers;
}

}  // namespace

std::span<const TrptPaperSize> PaperSizes()
{
    return kPapers;
}

bool LookUpPaperSize(std::int32_t code, double& width, double& height)
{
    const auto found = std::find_if(std::begin(kPapers), std::end(kPapers),
                                    [code](const TrptPaperSize& row) { return row.code == code; });
    if (found == std::end(kPapers))
        return false;
    width = found->width / 10.0;
    height = found->height / 10.0;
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
    printerIndex_ = index == -1 ? IndexOfPrinter(GetDefaultPrinter()) : index;
    if (TrptCustomPrinter* printer = PrinterAt(printerIndex_))
        printer->Initialize();
}

TrptPrinters& PrinterItems()
{
    std::lock_guard lock(ItemsMutex());
    std::unique_ptr<TrptPrinters>& items = Items();
    if (!items)
        items = std::make_unique<TrptPrinters>();
    return *items;
}

namespace detail {

void FinalizePrinters()
{
    std::lock_guard lock(ItemsMutex());
    Items().reset();
}

}  // namespace detail

}  // namespace report
