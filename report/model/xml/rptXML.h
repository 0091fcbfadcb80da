#pragma once
// The report library's XML: templates, prepared reports, style sheets and string tables are trees of
// items, each with a name, its attributes as one raw text (values escaped with numeric character
// references) and optionally a value. Read and written by a buffered reader and writer; the children of
// marked items can live outside memory, in the document's temporary file or, after a partial read, in
// the stream the document was read from.
//
// The tree's parts each have their own unit: TrptXMLItem, TrptXMLReader, TrptXMLWriter, TrptXMLDocument
// and TrptInvalidXMLException. This unit holds the escaping of attribute values.

#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

namespace report {

// Attribute values: line feed, carriage return, quotation mark, ampersand, less-than and greater-than as
// "&#" + code + ";"; the six characters "&quot;" as "&#34;".
std::string StrToXML(std::string_view text);
// The encoding the bytes of an attribute's text are in: that of the property it holds (a memo's text
// is stored in UTF-8, every other text in the process code page).
enum class TrptXMLEncoding { CodePage, Utf8 };
// Attribute text read back: "&#" + decimal digits + ";" and "&#x" + hexadecimal digits + ";" as the
// character of that code, and "&quot;", "&amp;", "&lt;", "&gt;"; anything else, a reference without its
// ";" or digits or naming no character, stays as written. The text stays in its encoding, a reference's
// character written in it ('?' for one the code page cannot hold).
std::string XMLToStr(std::string_view text, TrptXMLEncoding encoding = TrptXMLEncoding::CodePage);
// The same as wide text: the bytes read in their encoding, a reference as its character, whichever.
std::u16string XMLToWide(std::string_view text, TrptXMLEncoding encoding);
// A Variant as attribute text: 16- and 32-bit integers and bytes in decimal, floats and currency in the
// general float form, dates as the short date, texts escaped, Booleans "1" or "0"; anything else empty.
std::string ValueToXML(const rtl::Variant& value);

}  // namespace report
