/*
 * Carries text between the window system and the screen: the clipboard both ways, and window
 * titles outward. The screen's side is UTF-8 with bare line feeds; the clipboard's side is
 * zero-terminated UTF-16, ANSI or OEM text with CR LF line ends.
 */
#include "platform/display/detail/ScreenText.h"

#include "platform/rtl/CodePage.h"
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cstring>

namespace win::detail {

namespace {

// Drops a carriage return only when a line feed follows directly; a lone one stays.
template <class Char>
std::basic_string<Char> WithoutCarriageReturns(std::basic_string_view<Char> text)
{
    std::basic_string<Char> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n'))) {
            out += text[i];
        }
    }
    return out;
}

template <class Char>
std::basic_string<Char> WithCarriageReturns(std::basic_string_view<Char> text)
{
    std::basic_string<Char> out;
    out.reserve(text.size() + text.size() / 8);
    for (Char ch : text) {
        if (ch == Char('\n')) {
            out += Char('\r');
        }
        out += ch;
    }
    return out;
}

// The longest start of text that is at most limit bytes and does not end inside a UTF-8 character.
std::string_view CutUtf8(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) {
        return text;
    }
    // text[end] is the first byte left out. While it is a continuation byte the cut would split a
    // character, so it moves back to the lead byte: "aé" (61 C3 A9) with limit 2 steps from A9 to
    // C3 and gives "a".
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

std::string ScreenTextOfClipboard(UINT format, const void* data, std::size_t bytes)
{
    if (format == CF_UNICODETEXT) {
        const auto* units = static_cast<const char16_t*>(data);
        const std::size_t count = bytes / sizeof(char16_t);
        // The block may be larger than its text, or hold no zero at all, so the search stops at
        // whichever end comes first.
        const std::u16string_view wide(units, static_cast<std::size_t>(std::find(units, units + count, u'\0') - units));
        return rtl::WideToUtf8(WithoutCarriageReturns(wide));
    }
    const auto* chars = static_cast<const char*>(data);
    const std::string_view ansi(chars, strnlen(chars, bytes));
    const int codePage = format == CF_OEMTEXT ? rtl::OemCodePage() : 0;
    return rtl::AnsiToUtf8(WithoutCarriageReturns(ansi), codePage);
}

std::vector<BYTE> ClipboardOfScreenText(std::string_view utf8, UINT format)
{
    utf8 = utf8.substr(0, std::min(utf8.find('\0'), utf8.size()));
    // The limit counts UTF-8 bytes before conversion; the added carriage returns come on top of
    // it.
    const std::u16string wide = WithCarriageReturns<char16_t>(rtl::Utf8ToWide(CutUtf8(utf8, MaxScreenClipboardText)));
    std::vector<BYTE> block;
    if (format == CF_UNICODETEXT) {
        // The extra unit takes the terminating zero that c_str() supplies.
        block.resize((wide.size() + 1) * sizeof(char16_t));
        std::memcpy(block.data(), wide.c_str(), block.size());
        return block;
    }
    // Straight to the format's own page: by way of the ANSI page, characters only the OEM page holds
    // (box drawing, Greek letters) would be lost.
    const std::string ansi = rtl::WideToAnsi(wide, format == CF_OEMTEXT ? rtl::OemCodePage() : 0);
    block.assign(ansi.begin(), ansi.end());
    block.push_back(0);
    return block;
}

// Control characters become spaces, one for one. The cast matters where char is signed: bytes from
// 0x80 up would be negative and pass for control characters.
std::string ScreenTitle(std::string_view ansi)
{
    std::string text(ansi);
    std::replace_if(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }, ' ');
    return rtl::AnsiToUtf8(text);
}

}  // namespace win::detail
