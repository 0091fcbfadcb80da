/*
 * Splits web addresses with libcurl's URL parser and derives from the parts a file name, a host
 * and the decision whether an update may come from there. CrackAddress does the parsing; the
 * functions that are given a whole address call it first and answer with an empty text or false
 * when it fails. The two escaping functions work on one decoded part and do no parsing. Nothing is
 * kept between calls.
 */
#include "update/upHTTPAddress.h"

#include "platform/rtl/StringUtils.h"

#include "update/detail/CurlLibrary.h"

#include <memory>

namespace update {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { detail::Curl().curl_url_cleanup(url); }
};

// The part, decoded; empty when the address has none. False when it does not fit its limit.
bool GetPart(CURLU* url, CURLUPart which, std::size_t limit, std::string& value)
{
    char* text = nullptr;
    const CURLUcode result = detail::Curl().curl_url_get(url, which, &text, which == CURLUPART_PORT ? CURLU_DEFAULT_PORT : CURLU_URLDECODE);
    value = result == CURLUE_OK && text ? text : "";
    detail::Curl().curl_free(text);
    return value.size() <= limit;
}

// The text with each control character, byte from 128 and reserved character as '%' and two hexadecimal
// digits.
std::string Escaped(std::string_view text, std::string_view reserved)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte >= 127 || reserved.find(c) != std::string_view::npos) {
            // '%' is reserved for both callers, so the text must be decoded beforehand: a blank
            // becomes "%20", but a ready "%20" would become "%2520".
            result += '%' + rtl::BinToHex(std::string_view(&c, 1));
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

bool CrackAddress(std::string_view address, TupAddressParts& parts)
{
    parts = TupAddressParts();
    std::string text(address);
    if (text.find("://") == std::string::npos)
        text = "http://" + text;
    // The parser takes a C string and would see only what stands before a zero byte, so the rest
    // would go unchecked.
    if (text.find('\0') != std::string::npos)
        return false;
    std::unique_ptr<CURLU, UrlDeleter> url(detail::Curl().curl_url());
    // A folder or file name with blanks is what the user typed: the blanks are escaped as "%20" when
    // the request is built, not refused here.
    if (!url
        || detail::Curl().curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE)
               != CURLUE_OK)
        return false;
    std::string port, query, fragment;
    if (!GetPart(url.get(), CURLUPART_SCHEME, 32, parts.scheme) || !GetPart(url.get(), CURLUPART_HOST, 256, parts.host)
        || !GetPart(url.get(), CURLUPART_USER, 128, parts.user)
        || !GetPart(url.get(), CURLUPART_PASSWORD, 128, parts.password)
        || !GetPart(url.get(), CURLUPART_PATH, 2048, parts.path) || !GetPart(url.get(), CURLUPART_PORT, 8, port)
        || !GetPart(url.get(), CURLUPART_QUERY, 2047, query) || !GetPart(url.get(), CURLUPART_FRAGMENT, 2047, fragment))
        return false;
    if (!query.empty())
        parts.extra = "?" + query;
    if (!fragment.empty())
        parts.extra += "#" + fragment;
    parts.port = port.empty() ? 0 : std::stoi(port);
    // Query and fragment may each fit alone and still be too long together: 1500 and 600
    // characters make 1501 + 601 = 2102 and are refused.
    return parts.extra.size() <= 2048;
}

std::string EscapeAddressPart(std::string_view text)
{
    return Escaped(text, " #%*+<>");
}

std::string EscapeAddressPath(std::string_view path)
{
    return Escaped(path, " #%*+<>?");
}

std::string FileNameOfAddress(std::string_view address)
{
    TupAddressParts parts;
    if (!CrackAddress(address, parts))
        return "";
    // The path is already decoded, so an escaped slash separates too: "/a%2Fb.zip" gives "b.zip".
    // A path that ends in a slash gives an empty name.
    const std::size_t slash = parts.path.find_last_of("/\\");
    return slash == std::string::npos ? parts.path : parts.path.substr(slash + 1);
}

std::string HostOfAddress(std::string_view address)
{
    TupAddressParts parts;
    return CrackAddress(address, parts) ? parts.host : "";
}

bool IsSecureUpdateAddress(std::string_view address)
{
    TupAddressParts parts;
    if (!CrackAddress(address, parts))
        return false;
    const std::string scheme = rtl::LowerCase(parts.scheme);
    const std::string host = rtl::LowerCase(parts.host);
    // The whole host is compared, so "localhost.example.com" over http is refused.
    return scheme == "https"
           || (scheme == "http" && (host == "127.0.0.1" || host == "[::1]" || host == "::1" || host == "localhost"));
}

}  // namespace update
