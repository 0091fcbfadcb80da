// PDF documents of a few pages of memos (any text, font, style, character set, alignment, rotation,
// spacing, shadow and frame), lines with arrows, shapes and objects drawn as pictures, with any options
// and passwords, written into memory. The file starts with its header, every cross-reference entry points
// at its own object's header and /Size counts the entries and the free one.
//
// Input: options (1 compressed, 2 embedded fonts, 4 print optimized, 8 HTML tags, 16 protected), the
// lengths of the owner and user passwords and their bytes, then objects: a kind byte (0 new page, 1 memo,
// 2 line, 3 shape) and its values; a memo's text runs to a zero byte, as UTF-8.
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "report/export/Exporting.h"
#include "report/export/rptPDFFile.h"
#include "report/export/rptPDFPage.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReportLibraries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns one byte string into a PDF export run and checks the structure of the bytes that come out.
// The entry point sets the file's options first, then AddMemo, AddLine and AddShape draw their
// values from the same reader, so a byte's meaning depends on everything read before it, and
// changing the order of reads changes what a saved input stands for. Each helper builds a local
// view and hands it to the current page. CheckDocument then walks the finished document's
// cross-reference table.
bool Start()
{
    fuzz::StartReportLibraries();
    exporting::initialize();
    return true;
}

constexpr int kCharsets[] = {0, 1, 2, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255};
// The last name holds a space, parentheses and a number sign, which a PDF name object can't carry
// unescaped.
constexpr const char* kFonts[] = {"Arial", "Times New Roman", "Courier New", "Unknown (Face) #1"};

// Returns fewer than count bytes when the input ends first.
std::string Take(fuzz::ByteReader& in, int count)
{
    std::string bytes;
    for (int i = 0; i < count && in.More(); ++i)
        bytes += char(in.Byte());
    return bytes;
}

void AddMemo(fuzz::ByteReader& in, exporting::TrptPDFPage& page)
{
    report::TrptMemoView memo{nullptr};
    // Coordinates are read in separate statements because C++ leaves the order of argument
    // evaluation open; two reads inside one call could swap between compilers.
    const double left = in.Byte() * 3;
    const double top = in.Byte() * 4;
    const double width = in.Byte() * 3;
    memo.SetBounds(left, top, width, in.Byte());
    memo.Font()->SetName(kFonts[in.Byte() % 4]);
    memo.Font()->SetSize(1 + in.Byte() % 48);
    memo.Font()->SetStyle(gui::TFontStyles(in.Byte() & 0x0F));
    memo.Font()->SetCharset(gui::TFontCharset(kCharsets[in.Byte() % std::size(kCharsets)]));
    const int flags = in.Byte();
    memo.HAlign = report::TrptHAlign(flags & 3);
    // The shift isn't masked, so the higher flag bits count too: flags 80 gives 20 % 3 = 2, along
    // with right-to-left reading off and HTML tags on.
    memo.VAlign = report::TrptVAlign((flags >> 2) % 3);
    memo.RTLReading = flags & 16;
    memo.Underlines = flags & 32;
    memo.AllowHTMLTags = flags & 64;
    memo.SetRotation(in.Byte() * 2);
    // The signed cast lets spacing go negative: byte 0xF8 is -8, giving -1.0.
    memo.CharSpacing = std::int8_t(in.Byte()) / 8.0;
    memo.LineSpacing = std::int8_t(in.Byte()) / 4.0;
    memo.ParagraphGap = in.Byte() % 20;
    const int frame = in.Byte();
    memo.Frame()->Typ = report::TrptFrameTypes(frame & 0x0F);
    memo.Frame()->DropShadow = frame & 0x10;
    // The top three bits give widths 0 to 14, and the highest also picks the colour: 0xB0 means a
    // shadow 10 wide and no fill colour.
    memo.Frame()->ShadowWidth = (frame >> 5) * 2;
    memo.SetColor(frame & 0x80 ? gui::clNone : 0xE0F0FF);
    memo.SetBrushStyle(gui::TBrushStyle(in.Byte() % 8));
    std::string text;
    // The zero byte is consumed, so the next object's kind byte follows directly.
    while (in.More()) {
        const char ch = char(in.Byte());
        if (ch == 0)
            break;
        text += ch;
    }
    memo.SetText(rtl::Utf8ToWide(text));
    page.AddObject(memo);
}

void AddLine(fuzz::ByteReader& in, exporting::TrptPDFPage& page)
{
    report::TrptLineView line{nullptr};
    // Zero, vertical and horizontal lines come often from small bytes.
    const double left = in.Byte() * 3;
    const double top = in.Byte() * 4;
    const int width = in.Byte();
    const int height = in.Byte();
    // Multiples of 16 collapse to zero, so 32 by 5 becomes a vertical line and 16 by 48 a single
    // point.
    line.SetBounds(left, top, width % 16 == 0 ? 0 : width, height % 16 == 0 ? 0 : height);
    const int flags = in.Byte();
    line.SetArrowStart(flags & 1);
    line.SetArrowEnd(flags & 2);
    line.SetArrowSolid(flags & 4);
    line.SetArrowLength(in.Byte() % 64);
    line.SetArrowWidth(in.Byte() % 32);
    line.Frame()->SetWidth(in.Byte() % 10);
    page.AddObject(line);
}

void AddShape(fuzz::ByteReader& in, exporting::TrptPDFPage& page)
{
    report::TrptShapeView shape{nullptr, report::TrptShapeKind(in.Byte() % 7)};
    const double left = in.Byte() * 3;
    const double top = in.Byte() * 4;
    const double width = in.Byte() % 80;
    shape.SetBounds(left, top, width, in.Byte() % 80);
    shape.SetColor(in.Byte() & 1 ? gui::clNone : 0x2040FF);
    shape.Frame()->Typ = report::TrptFrameTypes(in.Byte() & 0x0F);
    page.AddObject(shape);
}

void CheckDocument(const std::string& pdf)
{
    fuzz::Check(pdf.compare(0, 10, "%PDF-1.5\r\n") == 0);
    // Searches from the end, since page content could contain the same bytes. The pattern is 10
    // characters long, hence the step to the count below.
    const std::size_t xref = pdf.rfind("\r\nxref\r\n0 ");
    fuzz::Check(xref != std::string::npos);
    const std::size_t countStart = xref + 10;
    const int count = std::stoi(pdf.substr(countStart, pdf.find("\r\n", countStart) - countStart));
    std::size_t line = pdf.find("\r\n", countStart) + 2;
    fuzz::Check(pdf.compare(line, 20, "0000000000 65535 f\r\n") == 0);
    // Entries are exactly 20 bytes: ten offset digits, then the ten characters compared here.
    // Entry 0 is the free one, so a count of 12 checks objects 1 to 11 and leaves line on the last
    // entry.
    for (int n = 1; n < count; ++n) {
        line += 20;
        fuzz::Check(pdf.compare(line + 10, 10, " 00000 n\r\n") == 0);
        const std::size_t offset = std::stoull(pdf.substr(line, 10));
        const std::string header = std::to_string(n) + " 0 obj\r\n";
        // An offset beyond the document makes compare throw std::out_of_range, which nothing here
        // catches, so it also ends the run as a failure.
        fuzz::Check(pdf.compare(offset, header.size(), header) == 0);
    }
    fuzz::Check(pdf.compare(line + 20, 9, "trailer\r\n") == 0);
    // The closing line break keeps a count of 12 from matching 120.
    fuzz::Check(pdf.find("/Size " + std::to_string(count) + "\r\n", line) != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    fuzz::ByteReader in(data, size);
    const int options = in.Byte();
    const int ownerLength = in.Byte() % 48;
    const int userLength = in.Byte() % 48;

    exporting::TrptPDFFile file(false, {});
    file.Compressed = options & 1;
    file.EmbeddedFonts = options & 2;
    file.PrintOptimized = options & 4;
    file.HTMLTags = options & 8;
    file.Protection = options & 16;
    file.OwnerPassword = Take(in, ownerLength);
    file.UserPassword = Take(in, userLength);
    // The title may be cut inside a UTF-8 sequence, so the conversion also meets malformed text.
    file.Title = rtl::Utf8ToWide(Take(in, in.Byte() % 32));
    file.SetProtectionFlags(exporting::TrptPDFEncBits(in.Byte()));

    // Owns the report pages until after the document is written; unique_ptr keeps their addresses
    // steady as the vector grows.
    std::vector<std::unique_ptr<report::TrptReportPage>> papers;
    exporting::TrptPDFPage* page = nullptr;
    for (int objects = 0; in.More() && objects < 24; ++objects) {
        const int kind = in.Byte() % 4;
        // An object arriving before any page opens one and is then added to it, while kind 0 only
        // opens a page. A fifth page ends the reading.
        if (kind == 0 || !page) {
            if (papers.size() == 4)
                break;
            papers.push_back(std::make_unique<report::TrptReportPage>(nullptr));
            page = &file.AddPage(*papers.back());
            if (kind == 0)
                continue;
        }
        if (kind == 1)
            AddMemo(in, *page);
        else if (kind == 2)
            AddLine(in, *page);
        else
            AddShape(in, *page);
    }
    file.PrepareDocumentId();
    rtl::TStringStream target;
    file.WriteTo(target);
    CheckDocument(target.DataString());
    return 0;
}
