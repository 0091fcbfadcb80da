#pragma once
// The encoding of every text that templates and prepared pages store, decided here for their writers and
// readers: a memo's text (its "Text" attribute, a prepared page's "u") in UTF-8, which holds any
// character; every other text (8-bit and wide properties, string lists, a memo's "Memo.Text" and "x") in
// the process code page, as the 8-bit properties hold it. A character reference reads as its character
// in the encoding of the text it stands in.

#include <string>
#include <string_view>

namespace report {

// A memo's text as its attribute holds it, escaped.
std::string MemoTextToXML(std::u16string_view text);
std::u16string MemoTextFromXML(std::string_view attribute);
// Any other stored text: for an 8-bit property ('?' for a referenced character the code page cannot
// hold), and for a wide one or a list of wide lines (which hold every character).
std::string PropertyTextFromXML(std::string_view attribute);
std::u16string WidePropertyTextFromXML(std::string_view attribute);

}  // namespace report
