/*
 * Holds what printers have in common: name, port, canvas, and the lists of bins and papers, in
 * which each entry carries its numeric code in the object slot.
 */
#include "report/model/printers/rptCustomPrinter.h"

#include "platform/rtl/StringList.h"
#include "report/model/rptRes.h"

#include <cstdint>

namespace report {

void* TrptCustomPrinter::CodeObject(std::int32_t code)
{
    // The pointer is only a carrier for the number: it must never be dereferenced or freed.
    return reinterpret_cast<void*>(std::intptr_t(code));
}

std::int32_t TrptCustomPrinter::ObjectCode(void* object)
{
    return std::int32_t(reinterpret_cast<std::intptr_t>(object));
}

TrptCustomPrinter::TrptCustomPrinter(std::string name, std::string port)
    : name_(std::move(name)),
      port_(std::move(port)),
      bins_(std::make_unique<rtl::TStringList>()),
      papers_(std::make_unique<rtl::TStringList>()),
      canvas_(std::make_unique<TrptPrinterCanvas>(*this))
{
    bins_->AddObject(rptGetResources().Get("prDefault"), CodeObject(7));
    papers_->AddObject(rptGetResources().Get("prCustom"), CodeObject(256));
}

TrptCustomPrinter::~TrptCustomPrinter() = default;

int TrptCustomPrinter::PaperIndexByCode(std::int32_t code) const
{
    for (int i = 0; i < papers_->Count(); ++i)
        if (ObjectCode(papers_->Objects(i)) == code)
            return i;
    return -1;
}

std::int32_t TrptCustomPrinter::PaperCodeByName(const std::string& name) const
{
    const int index = papers_->IndexOf(name);
    // An unknown name falls back to entry 0, the custom paper added by the constructor, so that
    // entry must stay first: an unlisted name gives 256.
    return ObjectCode(papers_->Objects(index < 0 ? 0 : index));
}

}  // namespace report
