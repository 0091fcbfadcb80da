#include "report/model/xml/rptXML.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <cstring>

namespace report {

std::string StrToXML(std::string_view text)
{
    // Runs without a character to escape are copied whole: most values have none.
    constexpr std::string_view kSpecial = "&\n\r\"<>";
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        const std::size_t special = text.find_first_of(kSpecial, i);
        result.append(text.substr(i, special - i));
        if (special == std::string_view::npos)
            return result;
        i = special + 1;
        switch (text[special]) {
        case '&':
            if (text.substr(special, 6) == "&quot;") {
                result += "&#34;";
                i = special + 6;
            } else {
                result += "&#38;";
            }
            break;
        case '\n': result += "&#10;"; break;
        case '\r': result += "&#13;"; break;
        case '"': result += "&#34;"; break;
        case '<': result += "&#60;"; break;
        default: result += "&#62;"; break;
        }
    }
}

namespace {

// The numeric character reference at text[at] ("&#" decimal digits ";" or "&#x" hexadecimal digits ";")
// appended to result as the UTF-8 form of its code point, the text of a template; the length it took, 0
// when there is no reference to a character there, and the text stays as it is.
std::size_t AppendNumericReference(std::string_view text, std::size_t at, std::string& result)
{
    std::size_t j = at + 2;
    const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
    if (hex)
        ++j;
    const std::size_t digits = j;
    char32_t code = 0;
    for (; j < text.size(); ++j) {
        const int digit = hex ? rtl::HexDigitValue(text[j]) : text[j] >= '0' && text[j] <= '9' ? text[j] - '0' : -1;
        if (digit < 0)
            break;
        code = std::min<char32_t>(code * (hex ? 16 : 10) + char32_t(digit), 0x110000);
    }
    const bool character = code >= 1 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (j == digits || j >= text.size() || text[j] != ';' || !character)
        return 0;
    rtl::AppendUtf8(result, code);
    return j + 1 - at;
}

}  // namespace

std::string XMLToStr(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        // The text up to the next reference is copied as it stands.
        const std::size_t amp = text.find('&', i);
        result.append(text.substr(i, amp - i));
        if (amp == std::string_view::npos)
            return result;
        i = amp;
        if (text.substr(i, 2) == "&#") {
            if (const std::size_t length = AppendNumericReference(text, i, result)) {
                i += length;
                continue;
            }
        }
        bool named = false;
        for (auto [entity, c] : kEntities)
            if (text.substr(i, entity.size()) == entity) {
                result += c;
                i += entity.size();
                named = true;
                break;
            }
        if (!named) {
            result += '&';
            ++i;
        }
    }
}

std::string ValueToXML(const rtl::Variant& value)
{
    switch (value.Type()) {
    case rtl::varSmallint:
    case rtl::varInteger:
    case rtl::varByte: return rtl::IntToStr(value.ToInt64());
    case rtl::varSingle:
    case rtl::varDouble:
    case rtl::varCurrency: return rtl::FloatToStr(value.ToDouble());
    case rtl::varDate: return rtl::DateToStr(value.ToDate());
    case rtl::varOleStr:
    case rtl::varString: return StrToXML(value.ToString());
    case rtl::varBoolean: return value.ToBoolean() ? "1" : "0";
    default: return {};
    }
}

}  // namespace report
