/*
 * Moves texts between the 8-bit tables and string properties that may be wide. ChooseWideCharset
 * settles the character set on the component, and the property functions take it as a parameter
 * and convert only for wide-string properties. Both conversions end in rtl::Abort when the
 * character set has no supported code page.
 */
#include "translation/WideText.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "translation/Lang.h"

namespace translation {

namespace {

// The code page of a charset, or 0 when the conversions do not know it (the far-eastern, Thai and
// symbol pages): those texts cannot be converted here.
int ConversionCodePage(int charset)
{
    // Zero serves as the "cannot convert" mark for both directions.
    const int codePage = rtl::CharsetToCodePage(charset);
    return rtl::IsSupportedCodePage(codePage) ? codePage : 0;
}

// The text of the window's own CharSets line in the component's active language.
std::string WindowCharsetName(const TtrCustomLang& language)
{
    const rtl::TStringList* charsets = language.GetListByType(TStringsType::stCharSets);
    if (!charsets || !language.Owner())
        return {};
    return language.FindLineField(*charsets, language.Owner()->ClassName(), language.ActiveLanguage());
}

}  // namespace

// The default is set first and replaced only when a name resolves, so a charset from an earlier
// apply never lingers. The component's own line wins over that of its font source.
void ChooseWideCharset(TtrCustomLang& language)
{
    language.SetWideCharset(rtl::DEFAULT_CHARSET);
    std::string name = WindowCharsetName(language);
    if (name.empty()) {
        if (TtrCustomLang* source = language.FontSource()) {
            name = WindowCharsetName(*source);
        } else if (TLanguageDispatcher* dispatcher = language.LangDispatcher()) {
            // Runs only when no font source is set. Each linked component with an owner overwrites
            // the one before.
            for (TtrCustomLang* other : dispatcher->LinkedLanguages())
                if (other != &language && other->Owner())
                    language.SetFontSource(other);
        }
    }
    if (std::optional<int> charset = rtl::CharsetFromName(name))
        language.SetWideCharset(*charset);
}

std::u16string ToWide(std::string_view text, int charset)
{
    // Tested before the code page, so an empty text passes even for a charset that cannot be
    // converted.
    if (text.empty())
        return {};
    const int codePage = ConversionCodePage(charset);
    if (codePage == 0)
        rtl::Abort();
    return rtl::AnsiToWide(text, codePage);
}

std::string FromWide(std::u16string_view text, int charset)
{
    if (text.empty())
        return {};
    const int codePage = ConversionCodePage(charset);
    std::string ansi;
    // The order matters: the conversion is not tried with code page 0.
    if (codePage == 0 || !rtl::TryWideToAnsi(text, ansi, nullptr, codePage))
        rtl::Abort();
    return ansi;
}

std::string GetStringProperty(const classes::TObject* instance, const classes::TPropInfo& prop, int wideCharset)
{
    if (!instance)
        return {};
    if (prop.Kind() == classes::TTypeKind::WString)
        return FromWide(classes::GetWideStrProp(*instance, prop), wideCharset);
    return classes::GetStrProp(*instance, prop);
}

void SetStringProperty(classes::TObject& instance, const classes::TPropInfo& prop, const std::string& text,
                       int wideCharset)
{
    if (prop.Kind() == classes::TTypeKind::WString)
        classes::SetWideStrProp(instance, prop, ToWide(text, wideCharset));
    else
        classes::SetStrProp(instance, prop, text);
}

}  // namespace translation
