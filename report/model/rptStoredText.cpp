/*
 * Turns stored texts into escaped XML attribute values and back, each kind of text fixed to one
 * encoding constant.
 */
#include "report/model/rptStoredText.h"

#include "platform/rtl/CodePage.h"
#include "report/model/xml/rptXML.h"

namespace report {

namespace {

constexpr TrptXMLEncoding kMemoText = TrptXMLEncoding::Utf8;
constexpr TrptXMLEncoding kPropertyText = TrptXMLEncoding::CodePage;

}  // namespace

std::string MemoTextToXML(std::u16string_view text)
{
    // StrToXML is handed UTF-8 bytes here; another value of kMemoText must stop the build until
    // this conversion matches it.
    static_assert(kMemoText == TrptXMLEncoding::Utf8);
    return StrToXML(rtl::WideToUtf8(text));
}

std::u16string MemoTextFromXML(std::string_view attribute)
{
    return XMLToWide(attribute, kMemoText);
}

std::string PropertyTextFromXML(std::string_view attribute)
{
    return XMLToStr(attribute, kPropertyText);
}

std::u16string WidePropertyTextFromXML(std::string_view attribute)
{
    return XMLToWide(attribute, kPropertyText);
}

}  // namespace report
