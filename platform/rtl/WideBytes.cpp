/*
 * Converts UTF-16 text to the bytes of a code page and back, by one of three routes. Page 42 maps
 * units to bytes directly, the pages IconvName knows go through iconv, and the rest go to the
 * CodePage.h functions once the page is found supported. Both directions test the routes in the
 * same order, and an unsupported page raises EInvalidArgument.
 */
#include "platform/rtl/WideBytes.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace rtl {

namespace {

// Null means the page does not take the iconv route; callers use the result as that test.
const char* IconvName(int codePage)
{
    switch (codePage) {
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1361: return "JOHAB";
    default: return nullptr;
    }
}

// One conversion descriptor for one call, closed on every way out.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(::iconv_open(to, from))
    {
        // Throwing here leaves the destructor unrun, so iconv_close never sees the failed handle.
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw EInvalidArgument(std::string("No conversion from ") + from + " to " + to);
    }
    ~Converter() { ::iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts input whole; a sequence that cannot be converted is passed over by `skip` input bytes
    // and replaced by `replacement`.
    std::string Run(std::string_view input, std::size_t skip, std::string_view replacement)
    {
        std::string output;
        char buffer[256];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        // Each pass converts at most one buffer of output. iconv advances in and inLeft itself, so
        // a full buffer (E2BIG) just means another pass from where it stopped.
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = ::iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, std::size_t(out - buffer));
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // Clamped so that a sequence cut short at the end of the input cannot make inLeft
                // wrap below zero.
                const std::size_t step = std::min(skip, inLeft);
                in += step;
                inLeft -= step;
                output += replacement;
                ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return output;
    }

private:
    iconv_t handle_;
};

// Low byte first whatever the host's order, as "UTF-16LE" expects: U+20AC becomes AC 20.
std::string Utf16Bytes(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

}  // namespace

bool IsWideBytesCodePage(int codePage)
{
    // Page 0 is refused here, whatever IsSupportedCodePage says of it.
    return codePage == 42 || IconvName(codePage) || (codePage != 0 && IsSupportedCodePage(codePage));
}

std::string WideToBytes(std::u16string_view text, int codePage)
{
    if (codePage == 42) {
        std::string bytes;
        // Only the low byte survives: 0xF041 gives 0x41, which BytesToWide turns into 0x0041.
        for (const char16_t unit : text)
            bytes += char(unit & 0xFF);
        return bytes;
    }
    if (const char* name = IconvName(codePage))
        return Converter(name, "UTF-16LE").Run(Utf16Bytes(text), 2, "?");
    if (!IsWideBytesCodePage(codePage))
        throw EInvalidArgument("Code page " + std::to_string(codePage) + " is not supported");
    return WideToAnsi(text, codePage);
}

std::u16string BytesToWide(std::string_view bytes, int codePage)
{
    if (codePage == 42) {
        std::u16string text;
        for (const char byte : bytes)
            text += char16_t(static_cast<unsigned char>(byte));
        return text;
    }
    if (const char* name = IconvName(codePage)) {
        // The replacement is U+FFFD with its low byte first, and one input byte is passed over for
        // each.
        const std::string utf16 = Converter("UTF-16LE", name).Run(bytes, 1, "\xFD\xFF");
        std::u16string text;
        // Bytes are widened as unsigned, so AC 20 joins to 0x20AC without sign bits spilling into
        // the high half.
        for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
            text += char16_t(static_cast<unsigned char>(utf16[i]) | static_cast<unsigned char>(utf16[i + 1]) << 8);
        return text;
    }
    if (!IsWideBytesCodePage(codePage))
        throw EInvalidArgument("Code page " + std::to_string(codePage) + " is not supported");
    return AnsiToWide(bytes, codePage);
}

}  // namespace rtl
