#pragma once
// Texts of wide-string properties. The tables hold 8-bit text; a wide-string property receives it
// converted with the code page of one character set, the component's WideCharset, which each apply
// settles from the window's CharSets line. A text that the code page cannot carry is not written in a
// mangled form: the conversion raises the quiet EAbort, which ends the current apply or collect step.

#include "platform/classes/TypeInfo.h"

#include <string>
#include <string_view>

namespace classes {
class TObject;
}

namespace translation {

class TtrCustomLang;

// Settles the component's WideCharset: the charset named by the active language's text of the window's
// CharSets line, or of the FontSource's window line; DEFAULT_CHARSET for a name not in the table
// (names are matched in their exact case).
void ChooseWideCharset(TtrCustomLang& language);

// The conversions with the code page of the charset (the process ANSI code page for a charset without
// one). No replacement character: a non-empty text that does not convert raises rtl::EAbort.
std::u16string ToWide(std::string_view text, int charset);
std::string FromWide(std::u16string_view text, int charset);

// A string property read and written as 8-bit text; a wide-string property goes through the
// conversions above with the charset given. Nothing (the empty text) without an instance.
std::string GetStringProperty(const classes::TObject* instance, const classes::TPropInfo& prop, int wideCharset);
void SetStringProperty(classes::TObject& instance, const classes::TPropInfo& prop, const std::string& text,
                       int wideCharset);

}  // namespace translation
