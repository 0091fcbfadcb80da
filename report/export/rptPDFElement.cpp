/*
 * Notes where an element starts and writes text as raw bytes, without encoding or escaping;
 * WriteLine adds the line end to WriteRaw.
 */
#include "report/export/rptPDFElement.h"

namespace exporting {

void TrptPDFElement::WriteTo(rtl::TStream& stream)
{
    Offset = stream.Position();
}

void TrptPDFElement::WriteRaw(rtl::TStream& stream, std::string_view text)
{
    stream.WriteBuffer(text.data(), std::int64_t(text.size()));
}

void TrptPDFElement::WriteLine(rtl::TStream& stream, std::string_view text)
{
    WriteRaw(stream, text);
    WriteRaw(stream, "\r\n");
}

}  // namespace exporting
