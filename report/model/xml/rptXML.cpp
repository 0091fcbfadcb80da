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

// The character of the numeric character reference at text[at] ("&#" decimal digits ";" or "&#x"
// hexadecimal digits ";") and the length it took; length 0 when there is no reference to a character
// there, and the text stays as it is.
std::pair<char32_t, std::size_t> NumericReference(std::string_view text, std::size_t at)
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
        return {0, 0};
    return {code, j + 1 - at};
}

// The text scanned once, left to right: run(bytes) for what stands as written, character(code) for what
// a reference or an entity stands for.
template <class Run, class Character>
void ScanXML(std::string_view text, Run run, Character character)
{
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::size_t i = 0;
    while (true) {
        const std::size_t amp = text.find('&', i);
        run(text.substr(i, amp - i));
        if (amp == std::string_view::npos)
            return;
        i = amp;
        if (text.substr(i, 2) == "&#") {
            if (const auto [code, length] = NumericReference(text, i); length != 0) {
                character(code);
                i += length;
                continue;
            }
        }
        bool named = false;
        for (auto [entity, c] : kEntities)
            if (text.substr(i, entity.size()) == entity) {
                character(char32_t(c));
                i += entity.size();
                named = true;
                break;
            }
        if (!named) {
            run("&");
            ++i;
        }
    }
}

// One character as wide text (a surrogate pair above U+FFFF).
std::u16string WideCharacter(char32_t code)
{
    // Most references stand for the characters escaping writes: ASCII, one unit.
    if (code < 0x80)
        return std::u16string(1, char16_t(code));
    std::string utf8;
    rtl::AppendUtf8(utf8, code);
    return rtl::Utf8ToWide(utf8);
}

}  // namespace

std::string XMLToStr(std::string_view text, TrptXMLEncoding encoding)
{
    std::string result;
    result.reserve(text.size());
    ScanXML(
        text, [&](std::string_view bytes) { result.append(bytes); },
        [&](char32_t code) {
            if (encoding == TrptXMLEncoding::Utf8 || code < 0x80)
                rtl::AppendUtf8(result, code);
            else
                result += rtl::WideToAnsi(WideCharacter(code));
        });
    return result;
}

std::u16string XMLToWide(std::string_view text, TrptXMLEncoding encoding)
{
    std::u16string result;
    result.reserve(text.size());
    ScanXML(
        text,
        [&](std::string_view bytes) {
            result += encoding == TrptXMLEncoding::Utf8 ? rtl::Utf8ToWide(bytes) : rtl::AnsiToWide(bytes);
        },
        [&](char32_t code) { result += WideCharacter(code); });
    return result;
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
