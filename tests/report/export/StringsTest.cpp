#include "report/export/rptrcExports.h"

#include "platform/classes/Resources.h"
#include "report/model/rptRes.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "tests/report/export/ExportFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ExportStringsTest : public export_test::ExportTest {};

TEST_F(ExportStringsTest, TextsAreFoundByNumberAndName)
{
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"8505", ".rtf"},
        {"HTMLNavTotal", "Total pages"},
        {"PDFexport", "PDF file"},
        {"8700", "Export to PDF"},
        {"8707", "Adobe PDF file (*.pdf)|*.pdf"},
        {"8708", ".pdf"},
        {"8979", "Authentification"},
        {"8988", "Print scaling"},
        {"8313", "None"},
        {"GifexportFilter", "Gif file (*.gif)|*.gif"},
        // Entries no filter here reads hold their own key.
        {"8963", "8963"},
        {"XlsOLEexport", "XlsOLEexport"},
        // The report library's own texts stay.
        {"1", "OK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::rptGetResources().Get(c.key), c.text) << c.key;
    EXPECT_EQ(report::rptGetResourceById(8505), ".rtf");
}

TEST_F(ExportStringsTest, TableHoldsItsEntriesInKeyOrder)
{
    report::TrptXMLDocument table;
    classes::TResourceStream stream(std::string(exporting::kExportStrings), classes::RT_RCDATA);
    table.LoadFromStream(stream);
    EXPECT_EQ(table.Root().Name(), "Resources");
    EXPECT_EQ(table.Root().Prop("CodePage"), "1252");
    ASSERT_EQ(table.Root().Count(), 192);
    struct Mark {
        int index;
        const char* key;
    };
    const Mark marks[] = {{0, "8000"},         {11, "8100"},  {90, "8708"},  {91, "8709"}, {92, "RTFexport"},
                          {115, "HTMLNavTotal"}, {119, "SimpleTextExport"}, {149, "8924"}, {163, "8960"},
                          {191, "8988"}};
    for (const Mark& mark : marks)
        EXPECT_EQ(table.Root().Items(mark.index).Prop("Name"), mark.key) << mark.index;
}

}  // namespace
