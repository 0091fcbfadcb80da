/*
 * Converts text between 8-bit pages and UTF-16 and streams the wide string list. The conversions
 * first settle a page number, from the character set when none is given, then treat UTF-8 apart
 * and map the rest to a page the runtime has a table for. A page without a table ends in an empty
 * result, not an exception, but an unknown character set raises.
 */
#include "report/model/xml/rptUnicodeUtils.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"

#include <cerrno>

namespace report {

namespace {

// The runtime's page for a page number the conversions take; 0 when there is no table for it.
int TablePage(int codePage)
{
    // CP_OEMCP is a placeholder, not a real page: OEM_CHARSET gives 1, which becomes the process's
    // OEM page here.
    if (codePage == CP_OEMCP)
        return rtl::OemCodePage();
    return codePage != 0 && rtl::IsSupportedCodePage(codePage) ? codePage : 0;
}

}  // namespace

const classes::TClassInfo& TrptWideStringList::StaticClass()
{
    static const classes::TClassInfo info("TrptWideStringList", &classes::TPersistent::StaticClass());
    return info;
}

void TrptWideStringList::Assign(const classes::TPersistent* source)
{
    auto* list = dynamic_cast<const TrptWideStringList*>(source);
    // A null source or one of another class lands here too, and the base class decides what
    // happens.
    if (!list)
        return TPersistent::Assign(source);
    // Without this test, Clear would empty the very list about to be copied.
    if (list == this)
        return;
    Clear();
    for (int i = 0; i < list->Count(); ++i)
        AddObject(list->Strings(i), list->Objects(i));
}

void TrptWideStringList::DefineProperties(classes::TFiler& filer)
{
    // Lines go through UTF-8, so characters outside the process code page survive storing.
    filer.DefineProperty(
        "UTF8",
        [this](classes::TReader& reader) {
            reader.ReadListBegin();
            Clear();
            while (!reader.EndOfList())
                Add(rtl::Utf8ToWide(reader.ReadString()));
            reader.ReadListEnd();
        },
        [this](classes::TWriter& writer) {
            writer.WriteListBegin();
            for (int i = 0; i < Count(); ++i)
                writer.WriteString(rtl::WideToUtf8(Strings(i)));
            writer.WriteListEnd();
        },
        Count() > 0);
    // Read only: with no write function and the flag false, this form is accepted from older data
    // but not produced.
    filer.DefineProperty(
        "Strings",
        [this](classes::TReader& reader) {
            reader.ReadListBegin();
            Clear();
            while (!reader.EndOfList()) {
                // The type is looked at before reading because it decides which read call fits;
                // one list may mix both kinds.
                const classes::TValueType type = reader.NextValue();
                if (type == classes::TValueType::WString || type == classes::TValueType::UTF8String)
                    Add(reader.ReadWideString());
                else
                    Add(rtl::AnsiToWide(reader.ReadString()));
            }
            reader.ReadListEnd();
        },
        nullptr, false);
}

std::string rptOemToAnsiStr(std::string_view text)
{
    // UTF-16 is the bridge between the two pages; the outer call uses the process page by default.
    return rtl::WideToAnsi(rtl::AnsiToWide(text, rtl::OemCodePage()));
}

int rptCharsetToCodePage(int charset)
{
    // These three depend on the process or have no table, so they are settled before the system
    // lookup.
    switch (charset) {
    case rtl::DEFAULT_CHARSET: return rtl::AnsiCodePage();
    case rtl::MAC_CHARSET: return CP_MACCP;
    case rtl::OEM_CHARSET: return CP_OEMCP;
    default: break;
    }
    int codePage = 0;
    if (!rtl::TryCharsetToCodePage(charset, codePage))
        rtl::RaiseLastOSError(EINVAL);
    return codePage;
}

std::u16string rptMultiByteToWide(std::string_view text, int charset, int codePage)
{
    if (codePage == 0)
        codePage = rptCharsetToCodePage(charset);
    std::u16string wide;
    if (codePage == CP_UTF8) {
        // Invalid UTF-8 gives nothing at all, not the part converted before the error.
        if (!rtl::TryUtf8ToWide(text, wide))
            wide.clear();
    } else if (const int page = TablePage(codePage)) {
        wide = rtl::AnsiToWide(text, page);
    }
    return wide;
}

std::string rptWideToMultiByte(std::u16string_view text, int charset, int codePage)
{
    if (codePage == 0)
        codePage = rptCharsetToCodePage(charset);
    if (codePage == CP_UTF8)
        return rtl::WideToUtf8(text);
    // MAC_CHARSET gives CP_MACCP, which has no table, so the page is 0 and the result empty.
    const int page = TablePage(codePage);
    return page ? rtl::WideToAnsi(text, page) : std::string();
}

int rptCharsetToLocale(int charset)
{
    return rtl::CharsetToLocale(charset);
}

}  // namespace report
