/*
 * Writes one report font into the PDF as numbered objects: a TrueType font with its descriptor
 * and, where embedded, its compressed font file, or a composite font for the CJK character sets.
 * Measure collects metrics, widths and the font file through a temporary device context. WriteTo
 * then writes from those stored measures, taking them itself if nobody did before. Object numbers
 * come from the running count in the owning document, so the order of writing decides every
 * reference. StartPackingFile may run earlier to get the compression going, while ShareFileOf has
 * to come after Measure, which clears the sharing. The functions at the end map character sets to
 * code pages and convert text.
 */
#include "report/export/rptPDFFont.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/WideBytes.h"
#include "platform/text/TextMetrics.h"
#include "report/export/detail/FontEncodings.h"
#include "report/export/rptPackedFonts.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exporting {

namespace {

bool IsType0(int charset)
{
    return charset == rtl::SHIFTJIS_CHARSET || charset == rtl::HANGEUL_CHARSET || charset == rtl::GB2312_CHARSET
        || charset == rtl::CHINESEBIG5_CHARSET;
}

// One row per composite character set. The encoding is a value written after its key, while the
// other strings are complete dictionary lines copied into the descendant font as they stand.
struct Type0Table {
    int charset;
    std::string_view encoding;
    std::string_view charsetLine;
    std::string_view ordering;
    std::string_view supplement;
    // Ranges of glyph numbers and their width: "1 95 500" gives 500 to each of 1 to 95, and "7712
    // [ 500 ]" gives it to 7712 alone. Glyphs outside the ranges take the /DW value of 1000, a
    // full em.
    std::string_view widths;
};

constexpr Type0Table kType0Tables[] = {
    {rtl::SHIFTJIS_CHARSET, "/90msp-RKSJ-H", "/WinCharSet 80", "/Ordering(Japan1)", "/Supplement 2",
     "/W [ 1 95 500 231 632 500 ]"},
    {rtl::HANGEUL_CHARSET, "/KSCms-UHC-H", "/WinCharSet 129", "/Ordering(Korea1)", "/Supplement 1",
     "/W [ 1 95 500 8094 8190 500 ]"},
    {rtl::GB2312_CHARSET, "/GB-EUC-H", "/WinCharSet 134", "/Ordering(GB1)", "/Supplement 2",
     "/W [ 1 95 500 814 939 500 7712 [ 500 ] 7716 [ 500 ] ]"},
    {rtl::CHINESEBIG5_CHARSET, "/ETenms-B5-H", "/WinCharSet 136", "/Ordering(CNS1)", "/Supplement 0",
     "/W [1 95 500]"},
};

const Type0Table& Type0TableOf(int charset)
{
    for (const Type0Table& table : kType0Tables)
        if (table.charset == charset)
            return table;
    // WriteType0Font is reached only for character sets that IsType0 accepts, and each of those
    // has a row, so this only gives the function a result on every path.
    return kType0Tables[0];
}

}  // namespace

// A scratch context with the font at 1000 pixels per em, released on every way out.
class TrptPDFFont::MeasuringContext {
public:
    MeasuringContext() : dc_(win::CreateCompatibleDC(nullptr)) {}
    ~MeasuringContext()
    {
        // The font has to leave the context before either is deleted, since GDI does not properly
        // free an object that is still selected.
        Release();
        win::DeleteDC(dc_);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    // Whether the system gives outline metrics for the font of that name.
    bool Select(const std::string& name, const gui::TFont& font, win::OUTLINETEXTMETRIC& metrics)
    {
        // Lets Select be called again on the same context, as the Arial fallback does: the
        // previous font is freed, and old_ again receives the context's original object rather
        // than our own font.
        Release();
        win::LOGFONT logFont;
        // A negative height asks for the em height instead of the cell height. At 1000 pixels per
        // em the device units equal the thousandths of an em that PDF uses, so metrics and widths
        // are written without scaling.
        logFont.lfHeight = -1000;
        logFont.lfWeight = (font.Style() & (1 << gui::fsBold)) ? win::FW_BOLD : win::FW_NORMAL;
        logFont.lfItalic = (font.Style() & (1 << gui::fsItalic)) ? 1 : 0;
        logFont.lfCharSet = font.Charset();
        logFont.lfFaceName = name;
        font_ = win::CreateFontIndirect(&logFont);
        if (!font_)
            return false;
        old_ = win::SelectObject(dc_, font_);
        // Zero comes back for fonts without outlines, such as raster fonts. The font stays
        // selected even then, until the next Select or the destructor releases it.
        return win::GetOutlineTextMetricsA(dc_, sizeof metrics, &metrics) != 0;
    }

    win::HDC Handle() const { return dc_; }

private:
    void Release()
    {
        // font_ marks whether old_ is valid, so a repeated call, or one after a failed creation,
        // does nothing.
        if (!font_)
            return;
        win::SelectObject(dc_, old_);
        win::DeleteObject(font_);
        font_ = nullptr;
    }

    win::HDC dc_;
    win::HFONT font_ = nullptr;
    win::HGDIOBJ old_ = nullptr;
};

namespace {

std::string Box(const win::FontBox& box)
{
    return "/FontBBox [" + std::to_string(box.left) + " " + std::to_string(box.bottom) + " "
         + std::to_string(box.right) + " " + std::to_string(box.top) + " ]";
}

}  // namespace

// What is kept from measuring, so that the font can be written after the device context is gone.
struct TrptPDFFont::Measures {
    win::OUTLINETEXTMETRIC metrics;
    std::string baseName;
    int charset = 0;
    std::string widths;  // the /Widths line of a simple font
    // Null when the font embeds none.
    TrptFontFile fontFile;
};

// Builds a PDF name from the face name, with the style after a comma: "Times New Roman" in bold
// italic becomes "Times#20New#20Roman,BoldItalic". Blanks, control bytes, bytes from 128 up and
// PDF delimiters would end or corrupt the name, so they are written as "#" and two hex digits. "#"
// itself is escaped for the same reason.
std::string PdfFontName(const std::string& name, bool bold, bool italic)
{
    static constexpr std::string_view kDelimiters = "/[]<>{}()%#";
    std::string result;
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 33 || byte >= 128 || kDelimiters.find(ch) != std::string_view::npos) {
            result += '#' + rtl::BinToHex(std::string_view(&ch, 1));
        } else {
            result += ch;
        }
    }
    if (bold || italic)
        result += ",";
    if (bold)
        result += "Bold";
    if (italic)
        result += "Italic";
    return result;
}

TrptPDFFont::TrptPDFFont(TrptPDFDocument& owner, const gui::TFont& font)
    : owner_(owner), font_(std::make_unique<gui::TFont>())
{
    font_->Assign(&font);
}

TrptPDFFont::~TrptPDFFont() = default;

// Gives the next object its number, cross-reference entry and header line. The entry comes first
// because it records the stream position of the header. The count goes up last, so between two
// calls ObjectCount + FontsBase is the number of the object to come; the forward references below
// rely on this. With FontsBase 10 and ObjectCount 2 this object is 12 and the next one 13.
int TrptPDFFont::NextObject(rtl::TStream& stream)
{
    const int number = owner_.ObjectCount + owner_.FontsBase;
    owner_.AddXrefEntry(stream, number);
    WriteLine(stream, std::to_string(number) + " 0 obj");
    ++owner_.ObjectCount;
    return number;
}

// On return name holds the face actually selected, which is the one the PDF must name. The result
// is false only when Arial gives no outline metrics either.
bool TrptPDFFont::Select(MeasuringContext& context, win::OUTLINETEXTMETRIC& metrics, std::string& name) const
{
    name = font_->Name();
    if (context.Select(name, *font_, metrics))
        return true;
    name = "Arial";
    return context.Select(name, *font_, metrics);
}

int TrptPDFFont::Charset() const
{
    // The encoding follows the report font's character set, whose code page the pages write the text
    // in; the face the system chose may cover another set (one without the CJK glyphs reports the
    // Western set). The default and OEM sets stand for the system's set.
    const int charset = font_->Charset();
    if (charset == rtl::DEFAULT_CHARSET || charset == rtl::OEM_CHARSET)
        return rtl::CodePageToCharset(rtl::AnsiCodePage());
    return charset;
}

// An optional head start: each early return leaves file_ unchanged, and Measure then fetches the
// file and reports a font that cannot be selected. Composite fonts are skipped because they are
// written without a font file.
void TrptPDFFont::StartPackingFile()
{
    if (IsType0(Charset()))
        return;
    MeasuringContext context;
    win::OUTLINETEXTMETRIC metrics;
    std::string name;
    if (!Select(context, metrics, name))
        return;
    TrptFontFile file = win::GetFontFile(context.Handle());
    if (!file || file->empty())
        return;
    file_ = std::move(file);
    StartPackingFontFile(file_);
}

// Returns how many objects WriteTo will write: three for a composite font, and for a simple font
// three with its file or two without. If ShareFileOf is called afterwards, a font with a file
// writes one object less, as the file is then not repeated.
int TrptPDFFont::Measure()
{
    MeasuringContext context;
    fileOwner_ = nullptr;
    auto measures = std::make_unique<Measures>();
    std::string name;
    if (!Select(context, measures->metrics, name))
        throw rtl::Exception("Error on get font info");
    const bool bold = font_->Style() & (1 << gui::fsBold);
    const bool italic = font_->Style() & (1 << gui::fsItalic);
    measures->baseName = PdfFontName(name, bold, italic);
    const int defaultCharset = rtl::CodePageToCharset(rtl::AnsiCodePage());
    measures->charset = Charset();

    int objects = 3;
    if (!IsType0(measures->charset)) {
        // Each byte's width is that of the character the byte stands for in the font's code page, the
        // same page the text on the pages is written in.
        const int codePage = CharsetToCodePage(measures->charset, defaultCharset);
        const win::TEXTMETRIC& tm = measures->metrics.otmTextMetrics;
        measures->widths = "/Widths [";
        // The codes of a simple font are single bytes, so the range stops at 255. WriteSimpleFont
        // caps /LastChar in the same way, which keeps one width for each code: first 32 and last
        // 255 give 224 entries.
        for (unsigned code = tm.tmFirstChar; code <= tm.tmLastChar && code < 256; ++code) {
            const std::u16string character = CodePageText(std::string(1, char(code)), codePage);
            win::ABC abc;
            // A byte that does not decode to exactly one UTF-16 unit, or that cannot be measured,
            // gets width 0. Leaving it out would shift the widths of all later codes.
            if (character.size() != 1
                || !win::GetCharABCWidthsW(context.Handle(), character[0], character[0], &abc))
                abc = {};
            // The advance width is the sum of the three parts. The outer two may be negative where
            // a glyph overhangs, and the cast keeps the sum signed: -20 + 600 - 10 gives 570.
            measures->widths += std::to_string(abc.abcA + int(abc.abcB) + abc.abcC) + " ";
        }
        measures->widths += "]";
        if (owner_.EmbeddedFonts) {
            // Reuses the file from StartPackingFile, so the pointer handed to packing there is the
            // one WriteFontFile later asks for.
            measures->fontFile = file_ ? file_ : win::GetFontFile(context.Handle());
            // An empty file counts as none, so the writing code needs to test only for null.
            if (measures->fontFile && measures->fontFile->empty())
                measures->fontFile.reset();
        }
        objects = measures->fontFile ? 3 : 2;
    }
    // Stored only when complete; an exception above leaves any earlier measures in place.
    measures_ = std::move(measures);
    return objects;
}

void TrptPDFFont::WriteTo(rtl::TStream& stream)
{
    TrptPDFElement::WriteTo(stream);
    // Taken before the first NextObject, so ObjectBase + FontsBase is the number of the font
    // dictionary itself.
    ObjectBase = owner_.ObjectCount;
    if (!measures_)
        Measure();
    if (IsType0(measures_->charset))
        WriteType0Font(stream, *measures_);
    else
        WriteSimpleFont(stream, *measures_);
}

void TrptPDFFont::WriteSimpleFont(rtl::TStream& stream, const Measures& measures)
{
    const win::TEXTMETRIC& tm = measures.metrics.otmTextMetrics;
    NextObject(stream);
    WriteLine(stream, "<<");
    WriteLine(stream, "/Type /Font");
    WriteLine(stream, "/Name /F" + std::to_string(Index - 1));
    WriteLine(stream, "/BaseFont /" + measures.baseName);
    WriteLine(stream, "/Subtype /TrueType");
    if (measures.charset == rtl::ANSI_CHARSET) {
        WriteLine(stream, "/Encoding /WinAnsiEncoding");
    } else if (measures.charset == rtl::SYMBOL_CHARSET) {
        WriteLine(stream, "/Encoding /MacRomanEncoding");
    } else {
        // The table's encoding line opens a dictionary and its differences line fills it, hence
        // the closing brackets written here.
        for (const detail::FontEncoding& encoding : detail::FontEncodings())
            if (encoding.charset == measures.charset) {
                WriteLine(stream, encoding.encoding);
                WriteLine(stream, encoding.differences);
                WriteLine(stream, ">>");
            }
    }
    // The font dictionary is already counted, so this is the number of the descriptor that follows
    // directly.
    WriteLine(stream, "/FontDescriptor " + std::to_string(owner_.ObjectCount + owner_.FontsBase) + " 0 R");
    WriteLine(stream, "/FirstChar " + std::to_string(unsigned(tm.tmFirstChar)));
    WriteLine(stream, "/LastChar " + std::to_string(std::min(unsigned(tm.tmLastChar), 255u)));
    WriteLine(stream, measures.widths);
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");

    NextObject(stream);
    WriteLine(stream, "<<");
    WriteLine(stream, "/Type /FontDescriptor");
    WriteLine(stream, "/FontName /" + measures.baseName);
    WriteLine(stream, "/Flags 32");
    WriteLine(stream, Box(measures.metrics.otmrcFontBox));
    WriteDescriptorMetrics(stream, measures, true);
    // A shared file is referred to by the number stored when the earlier font wrote it, so that
    // font must be written first. Otherwise the file is the object straight after this descriptor,
    // and nothing may be numbered in between.
    if (fileOwner_)
        WriteLine(stream, "/FontFile2 " + std::to_string(fileOwner_->fileObject_) + " 0 R");
    else if (measures.fontFile)
        WriteLine(stream, "/FontFile2 " + std::to_string(owner_.ObjectCount + owner_.FontsBase) + " 0 R");
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");
    if (measures.fontFile && !fileOwner_)
        WriteFontFile(stream, measures.fontFile);
}

void TrptPDFFont::WriteDescriptorMetrics(rtl::TStream& stream, const Measures& measures, bool simple)
{
    const win::OUTLINETEXTMETRIC& m = measures.metrics;
    const win::TEXTMETRIC& tm = m.otmTextMetrics;
    // The system metrics hold no stem width, so it is estimated from the weight: 400 gives 50 + 38
    // = 88 and 700 gives 50 + 116 = 166.
    const std::string stemV = "/StemV " + std::to_string(50 + rtl::RoundToInt(std::pow(tm.tmWeight / 65.0, 2)));
    // The metric is in tenths of a degree; the descriptor takes degrees.
    const std::string italicAngle = "/ItalicAngle " + std::to_string(m.otmItalicAngle / 10);
    if (simple) {
        WriteLine(stream, italicAngle);
        WriteLine(stream, "/Ascent " + std::to_string(m.otmAscent));
        WriteLine(stream, "/Descent " + std::to_string(m.otmDescent));
        WriteLine(stream, "/Leading " + std::to_string(tm.tmInternalLeading));
        WriteLine(stream, "/CapHeight " + std::to_string(tm.tmHeight));
        WriteLine(stream, stemV);
        WriteLine(stream, "/AvgWidth " + std::to_string(tm.tmAveCharWidth));
        WriteLine(stream, "/MaxWidth " + std::to_string(tm.tmMaxCharWidth));
        WriteLine(stream, "/MissingWidth " + std::to_string(tm.tmAveCharWidth));
        return;
    }
    WriteLine(stream, "/Ascent " + std::to_string(m.otmAscent));
    WriteLine(stream, "/Descent " + std::to_string(m.otmDescent));
    WriteLine(stream, "/CapHeight " + std::to_string(tm.tmHeight));
    WriteLine(stream, stemV);
    WriteLine(stream, italicAngle);
}

// Writes a chain of three objects, each naming the next by number: the composite font, its
// descendant CID font and the descriptor.
void TrptPDFFont::WriteType0Font(rtl::TStream& stream, const Measures& measures)
{
    const Type0Table& table = Type0TableOf(measures.charset);
    NextObject(stream);
    WriteLine(stream, "<<");
    WriteLine(stream, "/Type /Font");
    WriteLine(stream, "/Name /F" + std::to_string(Index - 1));
    WriteLine(stream, "/BaseFont /" + measures.baseName);
    WriteLine(stream, "/Subtype /Type0");
    WriteLine(stream, "/DescendantFonts [" + std::to_string(owner_.ObjectCount + owner_.FontsBase) + " 0 R]");
    WriteLine(stream, "/Encoding " + std::string(table.encoding));
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");

    NextObject(stream);
    WriteLine(stream, "<<");
    WriteLine(stream, "/Type /Font");
    WriteLine(stream, "/Subtype");
    WriteLine(stream, "/CIDFontType2");
    WriteLine(stream, "/BaseFont /" + measures.baseName);
    WriteLine(stream, table.charsetLine);
    const std::string descriptor = "/FontDescriptor " + std::to_string(owner_.ObjectCount + owner_.FontsBase) + " 0 R";
    // For these two sets no line break follows, so "/CIDSystemInfo" comes directly after "0 R".
    // The slash begins a new token, so the dictionary reads the same.
    if (measures.charset == rtl::SHIFTJIS_CHARSET || measures.charset == rtl::HANGEUL_CHARSET)
        WriteRaw(stream, descriptor);
    else
        WriteLine(stream, descriptor);
    WriteLine(stream, "/CIDSystemInfo");
    WriteLine(stream, "<<");
    WriteLine(stream, "/Registry(Adobe)");
    WriteLine(stream, table.ordering);
    WriteLine(stream, table.supplement);
    WriteLine(stream, ">>");
    WriteLine(stream, "/DW 1000");
    WriteLine(stream, table.widths);
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");

    // No font file: with the predefined CMaps and no /CIDToGIDMap an embedded program would be read
    // through the wrong glyph numbers.
    const bool traditional = measures.charset == rtl::CHINESEBIG5_CHARSET;
    NextObject(stream);
    WriteLine(stream, "<<");
    WriteLine(stream, measures.charset == rtl::HANGEUL_CHARSET ? "/Type /FontDescriptor " : "/Type /FontDescriptor");
    WriteLine(stream, "/FontName /" + measures.baseName);
    WriteLine(stream, traditional ? "/Flags 7" : "/Flags 6");
    WriteLine(stream, Box(measures.metrics.otmrcFontBox));
    WriteLine(stream, traditional ? "/Style << /Panose <010502020300000000000000> >>"
                                  : "/Style << /Panose <010502020400000000000000> >>");
    WriteDescriptorMetrics(stream, measures, false);
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");
}

// Null before Measure, for composite fonts and when nothing is embedded.
TrptFontFile TrptPDFFont::EmbeddedFile() const
{
    return measures_ ? measures_->fontFile : nullptr;
}

// Keeps a plain pointer, so the earlier font must outlive the writing of this one. It must also be
// a font that writes its file itself, since only WriteFontFile sets the number referred to here.
void TrptPDFFont::ShareFileOf(const TrptPDFFont& earlier)
{
    fileOwner_ = &earlier;
}

void TrptPDFFont::WriteFontFile(rtl::TStream& stream, const TrptFontFile& file)
{
    // Needed ahead of NextObject because the encryption depends on the object number. Nothing is
    // counted in between, so NextObject assigns this same number.
    const int number = owner_.ObjectCount + owner_.FontsBase;
    fileObject_ = number;
    const std::shared_ptr<const std::string> packed = PackedFontFile(file);
    // Encryption is applied to the packed bytes, as a reader decrypts a stream before it undoes
    // the filter.
    const std::string encrypted = owner_.Protection ? owner_.PdfEncrypt(*packed, number) : std::string();
    const std::string& bytes = owner_.Protection ? encrypted : *packed;
    NextObject(stream);
    // /Length counts the bytes as stored, after packing and encryption and without the line break
    // added behind them; /Length1 is the size of the unpacked font file.
    WriteLine(stream, "<< /Length " + std::to_string(bytes.size()) + " /Filter /FlateDecode /Length1 "
                          + std::to_string(file->size()) + " >>");
    WriteLine(stream, "stream");
    WriteRaw(stream, bytes);
    WriteLine(stream, "");
    WriteLine(stream, "endstream");
    WriteLine(stream, "endobj");
}

namespace {

// The page that the process's OEM page stands in for.
constexpr int kOemPage = 1;

}  // namespace

// The default set is replaced first, so defaultCharset goes through the same mapping. Western and
// unlisted sets end at 1252. The OEM set yields a marker instead of a real page number, which
// CodePageText and CodePageBytes resolve.
int CharsetToCodePage(int charset, int defaultCharset)
{
    if (charset == rtl::DEFAULT_CHARSET)
        charset = defaultCharset;
    switch (charset) {
    case rtl::SYMBOL_CHARSET: return 42;
    case rtl::SHIFTJIS_CHARSET: return 932;
    case rtl::HANGEUL_CHARSET: return 949;
    case rtl::JOHAB_CHARSET: return 1361;
    case rtl::GB2312_CHARSET: return 936;
    case rtl::CHINESEBIG5_CHARSET: return 950;
    case rtl::GREEK_CHARSET: return 1253;
    case rtl::TURKISH_CHARSET: return 1254;
    case rtl::VIETNAMESE_CHARSET: return 1258;
    case rtl::HEBREW_CHARSET: return 1255;
    case rtl::ARABIC_CHARSET: return 1256;
    case rtl::BALTIC_CHARSET: return 1257;
    case rtl::RUSSIAN_CHARSET: return 1251;
    case rtl::THAI_CHARSET: return 874;
    case rtl::EASTEUROPE_CHARSET: return 1250;
    case rtl::OEM_CHARSET: return kOemPage;
    default: return 1252;
    }
}

std::u16string CodePageText(std::string_view bytes, int codePage)
{
    return codePage == kOemPage ? rtl::AnsiToWide(bytes, rtl::OemCodePage()) : rtl::BytesToWide(bytes, codePage);
}

// The reverse of CodePageText. Both treat the OEM marker alike, so bytes written with a page
// decode to the characters whose widths Measure took for that page.
std::string CodePageBytes(std::u16string_view text, int codePage)
{
    return codePage == kOemPage ? rtl::WideToAnsi(text, rtl::OemCodePage()) : rtl::WideToBytes(text, codePage);
}

}  // namespace exporting
