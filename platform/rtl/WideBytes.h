#pragma once
// Text in the code pages of the font character sets beyond the ANSI and OEM pages that CodePage.h
// converts: Thai 874, the double-byte pages 932 (Japanese), 936 (simplified Chinese), 949 (Korean),
// 950 (traditional Chinese) and 1361 (Korean Johab), and the symbol page 42, whose byte is the low
// byte of the character. The other pages go through CodePage.h.

#include <string>
#include <string_view>

namespace rtl {

// Whether the page is one of the above or one that CodePage.h converts.
bool IsWideBytesCodePage(int codePage);
// The bytes of the text in the page; a character the page cannot hold becomes "?". EInvalidArgument for a
// page IsWideBytesCodePage refuses.
std::string WideToBytes(std::u16string_view text, int codePage);
// The characters of the bytes; a byte sequence the page does not define becomes U+FFFD.
std::u16string BytesToWide(std::string_view bytes, int codePage);

}  // namespace rtl
