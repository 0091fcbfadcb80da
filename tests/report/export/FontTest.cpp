/*
 * Checks the fonts of exported PDF files: which font objects are written, their names, encodings
 * and widths, and whether font files are embedded. Apart from the name test, which calls
 * PdfFontName directly, each test turns a list of FontUse entries into a one-page document through
 * Written, which saves it in a scratch folder and returns its bytes. The tests search those bytes
 * for exact dictionary text, or run pdffonts and pdftotext on the saved file. The tools find the
 * file through path_, which Written sets, so Written has to run before FontRows or a tool call.
 */
#include "report/export/rptPDFFont.h"

#include "platform/classes/Guids.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "report/export/rptPDFFile.h"
#include "report/export/rptPDFPage.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using exporting::TrptPDFFile;

// One memo's font and text. The style is a set of bits, so bold with underline is (1 << fsBold) |
// (1 << fsUnderline) and 0 is plain; charset is the charset number, cast to TFontCharset when the
// memo is built.
struct FontUse {
    std::string name;
    gui::TFontStyles style;
    int charset;
    std::u16string text;
};

class PdfFontTest : public export_test::ExportTest {
protected:
    // One page with a memo for each use, written to name; the bytes are answered.
    std::string Written(const std::vector<FontUse>& uses, bool embedded, const std::string& name = "fonts.pdf")
    {
        TrptPDFFile file(false, {});
        // Set before any memo is added, so all fonts of the document are made under the same
        // choice.
        file.EmbeddedFonts = embedded;
        report::TrptReportPage paper{nullptr};
        exporting::TrptPDFPage& page = file.AddPage(paper);
        double top = 20;
        // Memos are 30 high and placed 40 apart (tops 20, 60, 100 and so on), so they don't
        // overlap and pdftotext gives each text on a line of its own, in the order of uses.
        for (const FontUse& use : uses) {
            // The memo lives for one turn of the loop and is gone before WriteTo runs.
            report::TrptMemoView memo{nullptr};
            memo.SetBounds(20, top, 600, 30);
            memo.Font()->SetName(use.name);
            memo.Font()->SetStyle(use.style);
            memo.Font()->SetCharset(gui::TFontCharset(use.charset));
            memo.Font()->SetSize(12);
            memo.SetText(use.text);
            page.AddObject(memo);
            top += 40;
        }
        file.PrepareDocumentId();
        path_ = scratch_.Path(name);
        // fmCreate replaces a file of the same name, so with the default name only the newest
        // document remains; a loop has to finish its tool checks before it calls Written again.
        rtl::TFileStream target(path_, rtl::fmCreate);
        file.WriteTo(target);
        return testsupport::ReadBytes(path_);
    }

    // pdffonts' rows as "name type encoding emb sub".
    std::vector<std::string> FontRows()
    {
        const std::string listing = export_test::ToolOutput({"pdffonts", path_});
        std::vector<std::string> rows;
        std::istringstream in(listing);
        std::string line;
        // The first two lines of the listing are the column titles and the dashes below them.
        std::getline(in, line);
        std::getline(in, line);
        // The name may contain spaces, so it is matched lazily up to the type column. The third
        // yes/no column and the object number are required but left out of the answer.
        const std::regex row(R"(^(.*?\S)\s+(CID TrueType|TrueType)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+0)");
        while (std::getline(in, line)) {
            std::smatch m;
            // A line the pattern can't read is kept with a prefix instead of being dropped, so a
            // comparison fails and shows it.
            if (std::regex_search(line, m, row))
                rows.push_back(m[1].str() + " " + m[2].str() + " " + m[3].str() + " " + m[4].str() + " " + m[5].str());
            else
                rows.push_back("unread: " + line);
        }
        return rows;
    }

    testsupport::ScratchFolder scratch_;
    // Path of the newest document, empty until Written has run.
    std::string path_;
};

TEST_F(PdfFontTest, BaseFontNames)
{
    struct Case {
        std::string name;
        bool bold, italic;
        const char* base;
    };
    // Spaces, delimiters, the percent and number signs and bytes outside printable ASCII become #
    // and two upper-case hex digits: a space is #20, byte E9 is #E9. The style follows after a
    // comma that is not escaped.
    const Case cases[] = {
        {"Arial", false, false, "Arial"},
        {"Arial", true, false, "Arial,Bold"},
        {"Arial", false, true, "Arial,Italic"},
        {"Arial", true, true, "Arial,BoldItalic"},
        {"Times New Roman", false, false, "Times#20New#20Roman"},
        {"A(b)/[c]<d>{e}%#", false, false, "A#28b#29#2F#5Bc#5D#3Cd#3E#7Be#7D#25#23"},
        {std::string("Caf\xE9\x01", 5), false, false, "Caf#E9#01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exporting::PdfFontName(c.name, c.bold, c.italic), c.base) << c.name;
}

TEST_F(PdfFontTest, OneFontPerNameStyleAndCharset)
{
    // Five memos but four fonts: the first two agree in name, style and charset and share one. The
    // Cyrillic memo gets a font of its own although its name and style are those of the first.
    const std::vector<FontUse> uses = {
        {"Arial", 0, 0, u"plain"},
        {"Arial", 0, 0, u"plain again"},
        {"Arial", 1 << gui::fsBold, 0, u"bold"},
        {"Arial", 0, 204, u"\u0422\u0435\u043A\u0441\u0442"},
        {"Times New Roman", 0, 0, u"serif"},
    };
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded" : "not embedded");
        const std::string pdf = Written(uses, embedded);
        export_test::ExpectConsistentXref(pdf);
        export_test::ExpectQpdfClean(path_);
        // The emb and sub columns: an embedded font is embedded whole, never as a subset, so the
        // second word stays no.
        const char* emb = embedded ? "yes no" : "no no";
        EXPECT_EQ(FontRows(), (std::vector<std::string>{
                                  std::string("Arial TrueType WinAnsi ") + emb,
                                  std::string("Arial,Bold TrueType WinAnsi ") + emb,
                                  std::string("Arial TrueType Custom ") + emb,
                                  std::string("Times New Roman TrueType WinAnsi ") + emb,
                              }));
        // The Cyrillic text has to come back as Unicode, which shows that the custom encoding maps
        // its bytes to the right characters. The form feed ends the page.
        EXPECT_EQ(export_test::ToolOutput({"pdftotext", path_, "-"}),
                  "plain\nplain again\nbold\n\u0422\u0435\u043A\u0441\u0442\nserif\n\n\f");
    }
}

TEST_F(PdfFontTest, EachFontFileIsEmbeddedOnce)
{
    // Bold and bold underlined are two fonts of one face file; plain Arial has a file of its own.
    const std::vector<FontUse> uses = {
        {"Arial", 1 << gui::fsBold, 0, u"bold"},
        {"Arial", (1 << gui::fsBold) | (1 << gui::fsUnderline), 0, u"underlined"},
        {"Arial", 0, 0, u"plain"},
    };
    const std::string pdf = Written(uses, true);
    export_test::ExpectConsistentXref(pdf);
    export_test::ExpectQpdfClean(path_);
    std::vector<std::string> named;
    // Each font descriptor refers to its file by object number, so equal numbers mean a shared
    // stream.
    const std::regex reference(R"(/FontFile2 (\d+) 0 R)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), reference); it != std::sregex_iterator(); ++it)
        named.push_back((*it)[1].str());
    // Fatal, because the next checks index named[0] to named[2].
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0], named[1]);
    EXPECT_NE(named[0], named[2]);
    const std::regex file(R"(obj\r\n<< /Length \d+ /Filter /FlateDecode /Length1 \d+ >>)");
    // Counts the font streams themselves: three references but two streams, so the shared face is
    // not written a second time.
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), file), std::sregex_iterator()), 2);
    for (const std::string& row : FontRows())
        EXPECT_NE(row.find(" yes no"), std::string::npos) << row;
    EXPECT_EQ(export_test::ToolOutput({"pdftotext", path_, "-"}), "bold\nunderlined\nplain\n\n\f");
}

TEST_F(PdfFontTest, TextOfTheSingleByteCharsets)
{
    struct Case {
        int charset;
        std::u16string text;
        std::string utf8;
    };
    // One text for each code page, with letters outside ASCII, so a wrong encoding changes what
    // pdftotext reads.
    const std::vector<Case> cases = {
        {0, u"Caf\u00E9 \u20AC 5", "Caf\u00E9 \u20AC 5"},
        {161, u"\u0391\u03B5\u03C1\u03B1\u03C2", "\u0391\u03B5\u03C1\u03B1\u03C2"},
        {204, u"\u0412\u0435\u043D\u0442\u0438\u043B\u044F\u0442\u043E\u0440", "\u0412\u0435\u043D\u0442\u0438\u043B\u044F\u0442\u043E\u0440"},
        {238, u"\u010Cerpadlo \u0159\u00ED\u017Een\u00E9", "\u010Cerpadlo \u0159\u00ED\u017Een\u00E9"},
    };
    for (const Case& c : cases) {
        // The charset goes into the file name, so each case keeps its own document in the scratch
        // folder.
        Written({{"Arial", 0, c.charset, c.text}}, true, "cs" + std::to_string(c.charset) + ".pdf");
        export_test::ExpectQpdfClean(path_);
        EXPECT_EQ(export_test::ToolOutput({"pdftotext", path_, "-"}), c.utf8 + "\n\n\f") << c.charset;
    }
}

TEST_F(PdfFontTest, WidthsMatchTheBytesOfTheCodePage)
{
    const std::string pdf = Written({{"Arial", 0, 204, u"x"}, {"Arial", 0, 0, u"x"}}, false);
    // Reads a font's /FirstChar, /LastChar and /Widths entries and returns the first code with the
    // widths, where values[i] belongs to code first + i. The font is found by its /Name line; if
    // that is absent, both finds give npos and substr throws, which fails the test.
    const auto widths = [&](int font) {
        const std::string header = "/Name /F" + std::to_string(font) + "\r\n";
        const std::size_t at = pdf.find("/FirstChar ", pdf.find(header));
        std::istringstream in(pdf.substr(at));
        std::string key;
        int first = 0, last = 0;
        in >> key >> first >> key >> last >> key;
        std::vector<int> values;
        // Skips to just after the bracket that opens the array, so the numbers can be read one by
        // one.
        in.ignore(8, '[');
        for (int code = first; code <= last; ++code) {
            int w;
            in >> w;
            values.push_back(w);
        }
        return std::pair{first, values};
    };
    // Fonts are numbered in order of first use: the Cyrillic memo comes first and is F0, the
    // Western one F1.
    const auto [firstCyr, cyrillic] = widths(0);
    const auto [firstWest, western] = widths(1);
    ASSERT_EQ(firstCyr, firstWest);
    // Makes sure that the table reaches byte C0. If the first code were 32, that byte would sit at
    // index 160 and the table would need more than 160 entries.
    ASSERT_GT(cyrillic.size(), std::size_t(0xC0 - firstCyr));
    // Byte C0 is Cyrillic A in 1251 and A grave in 1252: both as wide as a Latin A in this face.
    const auto at = [first = firstCyr](const std::vector<int>& w, int code) { return w[std::size_t(code - first)]; };
    EXPECT_EQ(at(cyrillic, 'A'), at(western, 'A'));
    EXPECT_EQ(at(cyrillic, 0xC0), at(western, 'A'));
    // Byte EE is Cyrillic o in 1251, byte F4 o circumflex in 1252; byte B5 is the micro sign in both;
    // byte 88 is the euro in 1251 and a circumflex accent in 1252.
    EXPECT_EQ(at(cyrillic, 0xEE), at(western, 'o'));
    EXPECT_EQ(at(western, 0xF4), at(western, 'o'));
    EXPECT_EQ(at(cyrillic, 0xB5), at(western, 0xB5));
    // The euro is byte 88 in one code page and byte 80 in the other, so the widths agree only if
    // each table follows its own code page.
    EXPECT_EQ(at(cyrillic, 0x88), at(western, 0x80));
    EXPECT_NE(at(cyrillic, 0x88), at(western, 0x88));
    // A table filled with one repeated width would pass the equalities above; a narrow i and a
    // wide W have to differ.
    EXPECT_NE(at(western, 'i'), at(western, 'W'));
}

TEST_F(PdfFontTest, NamesAndEncodingsOfSubstitutedAndOemFonts)
{
    // A face the system replaces keeps the name the report asked for; the OEM set is written as the
    // system's own, Western here.
    const std::string pdf = Written({{"No Such Face", 0, 0, u"replaced"}, {"Arial", 0, 255, u"oem"}}, false);
    // pdffonts prints the name with its spaces, while the file itself holds them escaped as #20,
    // which the next check looks for.
    EXPECT_EQ(FontRows(), (std::vector<std::string>{"No Such Face TrueType WinAnsi no no", "Arial TrueType WinAnsi no no"}));
    EXPECT_NE(pdf.find("/BaseFont /No#20Such#20Face\r\n"), std::string::npos);
    EXPECT_EQ(export_test::ToolOutput({"pdftotext", path_, "-"}), "replaced\noem\n\n\f");
}

TEST_F(PdfFontTest, DescriptorFigures)
{
    const std::string pdf = Written({{"Arial", 1 << gui::fsItalic, 0, u"lean"}}, false);
    EXPECT_NE(pdf.find("/Flags 32\r\n/FontBBox ["), std::string::npos);
    // Whole degrees only: the line has to end right after the digits, so an angle with a fraction
    // would not match.
    const std::regex angle(R"(/ItalicAngle (-?\d+)\r\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(pdf, m, angle));
    // Degrees, as the metric's tenths divided by ten: an italic face leans some 10 to 15 degrees.
    EXPECT_LE(std::stoi(m[1]), -9);
    // With the check above this allows -20 to -9; the sign is negative because the face leans to
    // the right.
    EXPECT_GE(std::stoi(m[1]), -20);
}

TEST_F(PdfFontTest, Type0FontsTakeThreeObjectsAndEmbedNothing)
{
    struct Case {
        int charset;
        const char* encoding;
        const char* ordering;
    };
    const Case cases[] = {
        {128, "/90msp-RKSJ-H", "/Ordering(Japan1)"},
        {129, "/KSCms-UHC-H", "/Ordering(Korea1)"},
        {134, "/GB-EUC-H", "/Ordering(GB1)"},
        {136, "/ETenms-B5-H", "/Ordering(CNS1)"},
    };
    for (const Case& c : cases) {
        // Embedding is asked for here, yet the checks below expect no /FontFile2 and "no no" from
        // pdffonts.
        const std::string pdf = Written({{"Arial", 0, c.charset, u"AB"}}, true);
        export_test::ExpectConsistentXref(pdf);
        export_test::ExpectQpdfClean(path_);
        // Font dictionary 4, its descendant 5 (named in /DescendantFonts), the descriptor 6, the page 7.
        EXPECT_NE(pdf.find("4 0 obj\r\n<<\r\n/Type /Font\r\n/Name /F0\r\n/BaseFont /Arial\r\n/Subtype /Type0\r\n"
                           "/DescendantFonts [5 0 R]\r\n/Encoding "
                           + std::string(c.encoding)),
                  std::string::npos)
            << c.charset;
        EXPECT_NE(pdf.find("5 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype\r\n/CIDFontType2\r\n"), std::string::npos);
        EXPECT_NE(pdf.find(c.ordering), std::string::npos);
        EXPECT_NE(pdf.find("6 0 obj\r\n<<\r\n/Type /FontDescriptor"), std::string::npos);
        EXPECT_NE(pdf.find("7 0 obj\r\n<<\r\n/Type /Page\r\n"), std::string::npos);
        EXPECT_EQ(pdf.find("/FontFile2"), std::string::npos);
        const std::vector<std::string> rows = FontRows();
        ASSERT_EQ(rows.size(), 1u);
        // Adding 1 to the encoding skips its leading slash: /GB-EUC-H in the file is GB-EUC-H in
        // the listing.
        EXPECT_EQ(rows[0], "Arial CID TrueType " + std::string(c.encoding + 1) + " no no");
    }
}

}  // namespace
