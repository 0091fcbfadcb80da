/*
 * Turns a report's pages into HTML tables, with pictures, page files and a frame navigator as
 * files of their own where the settings ask for them. A run goes BeginExport, then BeginPage,
 * ExportObject and EndPage for the pages, then EndExport; matrix_ collects the views meanwhile.
 * PageDocument lays the prepared matrix out as text: in multipage mode EndPage writes one document
 * and clears the matrix, otherwise EndExport writes one for the whole report. The flag written_
 * tells EndExport of a failure or a cancel, after which it neither writes the navigator nor opens
 * the result.
 */
#include "report/export/rptExportHTML.h"
#include "report/export/rptExportHTMLDialog.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/Resources.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/Shell.h"
#include "platform/win/WindowPos.h"
#include "report/export/detail/Units.h"
#include "report/export/rptExportCommon.h"
#include "report/export/rptExportMatrix.h"
#include "report/export/rptGIFWriter.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptView.h"
#include "report/model/windows/rptProgressWindow.h"
#include "report/model/windows/rptWindows.h"
#include "report/model/xml/rptUnicodeUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace exporting {

namespace {

// The grid's row heights are written divided by this.
constexpr double kRowScale = 1.03;
constexpr const char* kDocType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";
// Only the page that holds the frames takes this type, as the Transitional one has no frameset
// element.
constexpr const char* kFrameDocType =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\">";
// The pages declare UTF-8, so text has to be converted before it goes in: ANSI names, titles and
// captions by AnsiToUtf8, the objects' text by WideToUtf8.
constexpr const char* kContentType = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
constexpr const char* kGenerator = "<meta name=Generator content=\"RoreZoveda 4.0 https://www.rorezoveda.example/\">";
// The navigator page's template, among the program's resources.
constexpr const char* kNavigatorTemplate = "HTMLNAVIGATOR";


// Text for the document's body or an attribute value: the markup characters as entities.
std::string EscapeText(std::string_view utf8)
{
    // Going byte by byte is enough in UTF-8: the bytes of a longer character are 0x80 and above
    // and can't be mistaken for markup. The input must not be escaped already, or "&lt;" would
    // come out as "&amp;lt;".
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A file's name as the path part of a link: separators as "/", and whatever would end the path or the
// attribute (a blank, "#", "?", "%", quotes, markup characters, control characters) percent-encoded;
// the result is safe inside an attribute and a script's string as well.
std::string LinkText(std::string_view ansiName)
{
    // Backslashes are turned before the encoding, so they end up as separators and not as encoded
    // characters: "a b\c#1" gives "a%20b/c%231". Bytes from 0x80 up stay as they are, in UTF-8
    // like the rest of the page.
    std::string link;
    for (const char c : rtl::AnsiToUtf8(report::rptReplaceChar(ansiName, '\\', '/'))) {
        const auto byte = std::uint8_t(c);
        if (byte <= ' ' || byte == 0x7F || std::string_view("#?%\"'<>&\\").find(c) != std::string_view::npos) {
            link += '%' + rtl::BinToHex(std::string_view(&c, 1));
        } else {
            link += c;
        }
    }
    return link;
}

bool IsBlank(std::u16string_view text)
{
    // An empty text counts as blank too, as all_of holds for an empty range, and so does a text of
    // line breaks or tabs, whose codes lie below the blank.
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= u' '; });
}

std::string_view TrimBlanks(std::string_view text)
{
    // Where char is signed, a UTF-8 byte of 0x80 or above would be negative without the cast and
    // be trimmed like a blank.
    while (!text.empty() && std::uint8_t(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && std::uint8_t(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// The object's text for its cell. The memo's tags are passed on as HTML when it uses them; otherwise "<"
// and ">" are text like any other character.
std::string CellText(const TrptIEMObject& object)
{
    const std::string utf8 = rtl::WideToUtf8(object.Text());
    std::string escaped;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Only CR followed by LF makes a line break; an LF without a CR before it is dropped in
        // the next branch. With tags off, "a<b\r\nc" gives "a&lt;b<br>c".
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            escaped += "<br>";
            ++i;
        } else if (c == '\n') {
        } else if (c == '&') {
            escaped += "&amp;";
        } else if (c == '"') {
            escaped += "&quot;";
        } else if ((c == '<' || c == '>') && !object.TagsOn) {
            escaped += c == '<' ? "&lt;" : "&gt;";
        } else {
            escaped += c;
        }
    }
    const std::string_view trimmed = TrimBlanks(escaped);
    // A text of nothing but blanks becomes a no-break space, so that its cell still has content.
    return trimmed.empty() ? "&nbsp;" : std::string(trimmed);
}

// A face name as a CSS family: as it stands when it is words of letters and digits, else a quoted string
// in which every other character is a CSS escape, so that no name can end the rule or the style block.
std::string FontFamily(const std::string& ansiFace)
{
    const std::string face = rtl::AnsiToUtf8(ansiFace);
    // Words that begin with a letter and hold letters, digits and hyphens.
    bool plain = !face.empty();
    for (std::size_t i = 0; i < face.size() && plain; ++i) {
        const char c = face[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool wordStart = i == 0 || face[i - 1] == ' ';
        // Each word must begin with a letter, so "Arial Black" stays bare while "3 of 9" is
        // quoted. Two blanks in a row also lead to quoting, since the second stands where a word
        // should begin; unquoted, CSS would fold them into one.
        plain = wordStart ? letter : letter || c == ' ' || c == '-' || (c >= '0' && c <= '9');
    }
    if (plain)
        return face;
    std::string quoted = "\"";
    for (const char c : face) {
        const auto byte = std::uint8_t(c);
        if (byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') {
            quoted += c;
        } else {
            // Room for the longest case: a backslash, two hexadecimal digits, a blank and the
            // final zero. The blank ends the escape; without it a digit or a letter from A to F
            // that follows would be read as part of the code. An apostrophe gives "\27 ".
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%X ", byte);
            quoted += escape;
        }
    }
    return quoted + "\"";
}

// Every byte that is no letter or digit as "%" and two upper-case hexadecimal digits.
std::string PercentEncoded(std::string_view bytes)
{
    std::string encoded;
    for (const char c : bytes) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            encoded += c;
        } else {
            encoded += '%' + rtl::BinToHex(std::string_view(&c, 1));
        }
    }
    return encoded;
}

std::string Replaced(std::string text, const std::string& name, const std::string& value)
{
    const std::string placeholder = "{{" + name + "}}";
    // The search goes on behind the inserted value, so a value that holds the placeholder itself
    // is not replaced again and the loop comes to an end.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string NavigatorText(const char* name)
{
    return rtl::AnsiToUtf8(report::rptGetResources().Get(name));
}

}  // namespace

// The document of one page file, or of every page in single-file mode: head, style sheet, body and the
// grid's rows as tables, one per page.
class TrptHTMLExport::PageDocument {
public:
    // The matrix must be prepared before Text is called, as the rows are read from its finished
    // grid. Without a progress window nothing can cancel, and Text then has at least the head to
    // return.
    PageDocument(TrptHTMLExport& filter, TrptIEMatrix& matrix, report::TrptProgressWindow* progress)
        : filter_(filter), matrix_(matrix), progress_(progress), linkPrefix_(LinkText(filter.LinkPrefix()))
    {
    }

    // Empty when Cancel was pressed while the rows were written.
    std::string Text()
    {
        // The head stays open until Body closes it, because the style sheet belongs inside it.
        // Writing the body and the rows also saves their picture files and marks the objects as
        // written, so Text is good for one call per document.
        Head();
        if (filter_.ExportStyles)
            StyleSheet();
        Body();
        Rows();
        if (cancelled_)
            return {};
        return std::move(out_);
    }

private:
    void Line(const std::string& text) { out_ += text + "\r\n"; }

    void Head()
    {
        Line(kDocType);
        Line("<html><head>");
        Line(kContentType);
        Line(kGenerator);
        Line("<title>" + filter_.Title() + "</title>");
    }

    static const char* Decoration(gui::TFontStyles styles)
    {
        // Both effects have to stand in one declaration: a second text-decoration would replace
        // the first, not add to it.
        const bool underline = styles & (1 << gui::fsUnderline);
        const bool strikeOut = styles & (1 << gui::fsStrikeOut);
        if (underline && strikeOut)
            return " text-decoration: underline line-through;";
        if (underline)
            return " text-decoration: underline;";
        if (strikeOut)
            return " text-decoration: line-through;";
        return "";
    }

    void StyleSheet()
    {
        // The comment marks keep browsers that don't know the style element from showing the rules
        // as text.
        Line("<style type=\"text/css\"><!-- ");
        Line(".page_break {page-break-before: always;}");
        // Style number i becomes the class "s" and i, the name Cell builds from an object's
        // StyleNo; the two have to stay in step.
        for (int i = 0; i < matrix_.StylesCount(); ++i) {
            const TrptIEMStyle& style = *matrix_.GetStyleById(i);
            const gui::TFont& font = *style.Font;
            Line(".s" + std::to_string(i) + " {");
            const gui::TFontStyles styles = font.Style();
            // Points become pixels at 96 to the inch: 10 points give 13.33 and so 13px, 12 points
            // give 16px.
            Line(" font-family: " + FontFamily(font.Name()) + ";\r\n font-size: "
                 + std::to_string(rtl::RoundToInt(font.Size() * 96.0 / 72)) + "px;\r\n color: "
                 + report::rptColorToHtmlHex(font.Color()) + ";"
                 + (styles & (1 << gui::fsBold) ? " font-weight: bold;" : "")
                 + (styles & (1 << gui::fsItalic) ? " font-style: italic;" : " font-style: normal;")
                 + Decoration(styles));
            Line(style.Color == gui::clNone ? std::string(" background-color: transparent;")
                                            : " background-color: " + report::rptColorToHtmlHex(style.Color) + ";");
            if (style.FrameTyp != 0) {
                // The border style holds for all four sides, and a side without a width would be
                // drawn at the browser's medium width; hence the 0px for the sides the frame
                // lacks. With only left and top set and a width of 2, those two get 2px, right and
                // bottom 0px.
                std::string frame = " border-color:" + report::rptColorToHtmlHex(style.FrameColor) + ";"
                                    + " border-style: solid;";
                const std::pair<report::TrptFrameType, const char*> sides[] = {
                    {report::ftLeft, "left"}, {report::ftRight, "right"}, {report::ftTop, "top"},
                    {report::ftBottom, "bottom"}};
                for (const auto& [side, name] : sides)
                    frame += std::string(" border-") + name + "-width: "
                             + (style.FrameTyp & (1 << side) ? std::to_string(rtl::RoundToInt(style.FrameWidth)) + ";"
                                                              : std::string("0px;"));
                Line(frame);
            }
            // HAlign and VAlign index these names directly, so their order has to follow the
            // values of the two enumerations.
            static const char* const horizontal[] = {"Left", "Right", "Center", "Justify"};
            static const char* const vertical[] = {"Top", "Bottom", "Middle"};
            Line(std::string(" text-align: ") + horizontal[style.HAlign] + "; vertical-align: "
                 + vertical[style.VAlign] + ";");
            Line("}");
        }
        Line("--></style>");
    }

    void Body()
    {
        Line("</head>");
        // The tag is left open here so that the background attribute can go into it; the line with
        // bgcolor closes it.
        Line("<body");
        if (filter_.pageHasBackground_ && filter_.ExportPictures) {
            // In multipage mode the page's number is part of the name, such as "backgrnd3.jpg" for
            // the third page, so that the pages don't overwrite each other's background.
            const std::string name = "backgrnd" + (filter_.Multipage ? std::to_string(filter_.pagesBegun_) : "")
                                     + filter_.PictureExtension();
            Line(" background=\"" + SavePicture(*filter_.background_, 96, name) + "\"");
        }
        Line(" bgcolor=\"#FFFFFF\" text=\"#000000\">");
        // The target of links to page 1. Rows writes the anchors of the later pages, from PageN2
        // on, when it begins their tables.
        Line("<a name=\"PageN1\"></a>");
    }

    std::string TableStart() const
    {
        // The tag is returned without its ">", as Rows adds a class to the tables after the first.
        std::string table = "<table";
        if (filter_.FixedWidth)
            table += " width=\"" + std::to_string(rtl::RoundToInt(matrix_.RightExtent() - matrix_.NonZeroMinLeft())) + "\"";
        if (filter_.Centered)
            table += " align=\"center\"";
        table += " border=\"0\" cellspacing=\"0\" cellpadding=\"0\"";
        // Otherwise a browser shares the table's width out among the columns and widens those whose text
        // is wider, and the cells drift from the places the report gives them.
        if (filter_.FixedWidth)
            table += " style=\"table-layout: fixed\"";
        return table;
    }

    // Gives a table its column widths. In a fixed layout a browser takes them from the first row,
    // so this row has to come before the others. The X positions are the columns' edges, one more
    // than there are columns: edges at 0, 100 and 250 give cells of 100 and 150. With fewer than
    // two edges the row gets a single empty cell.
    void WidthRow()
    {
        std::string row = "<tr style=\"height: 1px\">";
        if (matrix_.ColumnTotal() < 2)
            row += "<td/>";
        for (int i = 0; i + 1 < matrix_.ColumnTotal(); ++i)
            row += "<td width=\"" + std::to_string(rtl::RoundToInt(matrix_.GetXPos(i + 1) - matrix_.GetXPos(i))) + "\"/>";
        Line(row + "</tr>");
    }

    // The picture file at the file prefix, in the format the user chose; the link to it. A drawing drawn
    // finer than the page says how fine, so that a program that opens the file shows and prints it at its
    // size on the page; one at the page's own 96 dpi says nothing of it.
    std::string SavePicture(gui::TBitmap& bitmap, int dpi, const std::string& name)
    {
        // GIF has a writer of its own and leaves before the resolution is set, so dpi makes no
        // difference to it.
        if (filter_.UseGif()) {
            rtl::TStringStream bytes;
            SaveGIFToStream(bytes, bitmap);
            return SaveFile(name, bytes.DataString());
        }
        win::Image image = gui::ImageOfBitmap(bitmap.Handle());
        if (dpi != 96) {
            // An inch is 0.0254 metres, so 300 dpi gives 11811 dots per metre.
            const int dotsPerMetre = rtl::RoundToInt(dpi / 0.0254);
            image.SetResolution(dotsPerMetre, dotsPerMetre);
        }
        return SaveFile(name, filter_.UseJpeg() ? win::WriteJpeg(image) : win::WriteBmp(image, 24));
    }

    // The file at the file prefix; the link to it.
    std::string SaveFile(const std::string& name, const std::string& bytes)
    {
        // The folder is made with the first file that goes into it.
        if (filePrefix_.empty())
            filePrefix_ = filter_.MakeFilePrefix();
        // The file gets its plain name and the link the encoded one: with the report "a b" in the
        // default layout, "a b.files/img0.jpg" on the disk is linked as "a%20b.files/img0.jpg".
        filter_.WriteFile(filePrefix_ + name, bytes);
        return linkPrefix_ + LinkText(name);
    }

    std::string Picture(const TrptIEMObject& object)
    {
        gui::TBitmap& bitmap = *object.Picture;
        // The count belongs to the filter and starts again only in BeginExport, so the page files
        // of one run share the numbering and don't overwrite each other's pictures.
        const std::string link = SavePicture(bitmap, object.PictureDpi,
                                             "img" + std::to_string(filter_.pictureCount_) + filter_.PictureExtension());
        ++filter_.pictureCount_;
        // At 96 dpi a pixel of the bitmap is a pixel of the page, so the bitmap gives the size. A
        // finer drawing has more pixels than its place on the page, and its size comes from that
        // place: at 300 dpi a place 200 wide needs about 625 pixels but is shown 201 wide.
        const int shownWidth = object.PictureDpi == 96 ? bitmap.Width() : rtl::RoundToInt(object.PosWidth) + 1;
        const int shownHeight = object.PictureDpi == 96 ? bitmap.Height() : rtl::RoundToInt(object.PosHeight) + 1;
        // The rows are written shorter than the report draws them, the picture at its own size: it takes no
        // height in its cell, so that its rows keep theirs and those below stay where they are.
        const std::string height = std::to_string(shownHeight);
        return "<img src=\"" + link + "\" width=\"" + std::to_string(shownWidth) + "\" height=\"" + height
               + "\" alt=\"\" style=\"margin-bottom: -" + height + "px\">";
    }

    std::string Link(const std::string& url) const
    {
        // A leading "@" means a page of the report. "@3" becomes "#PageN3" in a single document;
        // in multipage mode it becomes "3.html" behind the link prefix, which has to match the
        // name WritePageFile gives that page.
        if (!url.starts_with("@"))
            return EscapeText(rtl::AnsiToUtf8(url));
        const std::string page = url.substr(1);
        return filter_.Multipage ? linkPrefix_ + LinkText(page) + ".html" : "#PageN" + LinkText(page);
    }

    std::string Cell(int record, TrptIEMObject& object)
    {
        // An object that spans several places of the grid is met again at each of them. The mark
        // makes Rows pass over it there, as the colspan and rowspan written now already cover
        // those places.
        object.WriteMark = 1;
        int x = 0, y = 0, dx = 0, dy = 0;
        matrix_.GetObjectPos(record, x, y, dx, dy);
        std::string cell = "<td";
        if (dx > 1)
            cell += " colspan=\"" + std::to_string(dx) + "\"";
        if (dy > 1)
            cell += " rowspan=\"" + std::to_string(dy) + "\"";
        if (filter_.ExportStyles && object.StyleNo >= 0)
            cell += " class=\"s" + std::to_string(object.StyleNo) + "\"";
        // A blank has no line height, so that a rule's cell is as high as its frame: a row a pixel high. A
        // picture's cell cuts off the picture where it reaches past the cell's rows (see Picture).
        std::string style = IsBlank(object.Lines->Text()) ? "font-size:1px; line-height: 0px" : "";
        if (object.Picture)
            style += std::string(style.empty() ? "" : "; ") + "overflow: hidden";
        if (!style.empty())
            cell += " style=\"" + style + "\"";
        cell += ">";
        const std::string content = object.Picture ? Picture(object) : CellText(object);
        if (object.URL.empty())
            return cell + content + "</td>";
        return cell + "<a href=\"" + Link(object.URL) + "\">" + content + "</a></td>";
    }

    void Rows()
    {
        // Kept for the later pages as well, so that the tables of one document share their width,
        // alignment and layout.
        const std::string table = TableStart();
        Line(table + ">");
        WidthRow();
        bool open = true;
        int page = 0;
        // The Y positions are the rows' edges, so the last of them begins no row.
        for (int row = 0; row + 1 < matrix_.RowCount(); ++row) {
            if (progress_ && progress_->Cancelled()) {
                // The open table can be left as it is, because Text throws the whole document away
                // once this is set.
                cancelled_ = true;
                return;
            }
            bool closesPage = false;
            // Both sides are rounded, so that a page's end still matches its row when they differ
            // by a fraction: a row that ends at 999.8 closes a page whose end is at 1000.2.
            if (page < matrix_.PagesCount()
                && rtl::RoundToInt(matrix_.GetYPos(row + 1)) >= rtl::RoundToInt(matrix_.GetPageBreak(page))) {
                ++page;
                if (progress_)
                    progress_->StepIt();
                closesPage = true;
            }
            // A row 20.6 high is written as 20px. One that rounds to 0 gets 1px, so that a thin
            // row doesn't vanish.
            const int height = rtl::RoundToInt((matrix_.GetYPos(row + 1) - matrix_.GetYPos(row)) / kRowScale);
            Line("<tr style=\"height:" + std::to_string(height == 0 ? 1 : height) + "px\">");
            std::string cells;
            for (int column = 0; column + 1 < matrix_.ColumnTotal(); ++column) {
                const int record = matrix_.GetCell(column, row);
                TrptIEMObject* object = matrix_.GetObjectById(record);
                // A place without an object gets an empty cell, which keeps the cells after it in
                // their columns. A place covered by an object already written gets nothing, as a
                // cell there would push the rest of the row to the right.
                if (!object)
                    cells += "<td/>";
                else if (object->WriteMark == 0)
                    cells += Cell(record, *object);
            }
            Line(cells);
            Line("</tr>");
            if (closesPage) {
                Line("</table>");
                open = false;
                // Another table is begun only when rows are left. By now page counts the pages
                // closed, so the anchor takes the next number: PageN2 after the first page.
                if (row + 2 < matrix_.RowCount()) {
                    Line("<a name=\"PageN" + std::to_string(page + 1) + "\"></a>");
                    Line(table + " class=\"page_break\">");
                    WidthRow();
                    open = true;
                }
            }
        }
        // A multipage file has no page ends, and the last page's end may round short of its last row.
        if (open)
            Line("</table>");
        Line("</body></html>");
    }

    TrptHTMLExport& filter_;
    TrptIEMatrix& matrix_;
    report::TrptProgressWindow* progress_;
    // Empty until the first picture is saved, then kept, so that the folder is looked for once per
    // document and not once per picture.
    std::string filePrefix_;
    const std::string linkPrefix_;
    bool cancelled_ = false;
    std::string out_;
};

TrptHTMLExport::TrptHTMLExport(classes::TComponent* owner) : TrptCustomExportFilter(owner)
{
    FileFilter = report::rptGetResourceById(8210);
    FileExtension = report::rptGetResourceById(8211);
    ProducedFilesList();
}

TrptHTMLExport::~TrptHTMLExport() = default;

const classes::TClassInfo& TrptHTMLExport::StaticClass()
{
    using F = TrptHTMLExport;
    // Built on the first call and shared from then on. UseJpeg and UseGif are bound to their
    // setters and not to the fields, so that setting one by its property name also clears the
    // other.
    static const classes::TClassInfo info("TrptHTMLExport", &TrptCustomExportFilter::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<F>(c)
                                                  .Property("ExportStyles", &F::ExportStyles).Default(1)
                                                  .Property("ExportPictures", &F::ExportPictures).Default(1)
                                                  .Property("UseJpeg", &F::UseJpeg, &F::SetUseJpeg).Default(1)
                                                  .Property("UseGif", &F::UseGif, &F::SetUseGif).Default(0)
                                                  .Property("FixedWidth", &F::FixedWidth).Default(1)
                                                  .Property("Centered", &F::Centered).Default(0)
                                                  .Property("Background", &F::Background).Default(0)
                                                  .Property("EmptyLines", &F::EmptyLines).Default(1)
                                                  .Property("Multipage", &F::Multipage).Default(0)
                                                  .Property("Navigator", &F::Navigator).Default(0)
                                                  .Property("PicsInSameFolder", &F::PicsInSameFolder).Default(0)
                                                  .Property("AbsLinks", &F::AbsLinks).Default(0)
                                                  .Property("OpenAfterExport", &F::OpenAfterExport).Default(0)
                                                  .Property("MozillaFrames", &F::MozillaFrames).Default(0);
                                          });
    return info;
}

void TrptHTMLExport::SetUseJpeg(bool value)
{
    // Switching JPEG on switches GIF off, but switching it off leaves GIF alone. With both off the
    // pictures are BMP.
    useJpeg_ = value;
    if (value)
        useGif_ = false;
}

void TrptHTMLExport::SetUseGif(bool value)
{
    // The two flags must not be on together: PictureExtension asks for JPEG first and SavePicture
    // for GIF first, so a file would be named ".jpg" and hold a GIF.
    useGif_ = value;
    if (value)
        useJpeg_ = false;
}

std::string TrptHTMLExport::GetFilterDescription() const
{
    return report::rptGetResources().Get("HTMLexport");
}

// --- names ---

namespace {

std::string FolderOf(const std::string& fileName)
{
    return rtl::ExtractFilePath(fileName);
}

std::string BareName(const std::string& fileName)
{
    return rtl::ChangeFileExt(rtl::ExtractFileName(fileName), "");
}

}  // namespace

std::string TrptHTMLExport::FilePrefix() const
{
    // For "C:\out\rep.html" this is "C:\out\rep.files/", or "C:\out\rep." with PicsInSameFolder,
    // which makes the first picture "rep.files/img0.jpg" or "rep.img0.jpg".
    return FolderOf(FileName()) + BareName(FileName()) + (PicsInSameFolder ? "." : ".files/");
}

std::string TrptHTMLExport::MakeFilePrefix() const
{
    const std::string prefix = FilePrefix();
    if (PicsInSameFolder)
        return prefix;
    const std::string folder = rtl::ExcludeTrailingPathDelimiter(prefix);
    if (!rtl::DirectoryExists(folder) && !rtl::CreateDir(folder)) {
        // The error code is taken first, because putting the message together may call functions
        // that change errno.
        const int error = errno;
        throw rtl::EFCreateError("Cannot create folder \"" + folder + "\". " + rtl::SysErrorMessage(error));
    }
    return prefix;
}

// How a page reaches its pictures and the other pages, which depends on where it lies itself.
// Unless all share one folder, page files and the navigator's main.html lie inside the ".files"
// folder beside the pictures and need no prefix, while a plain single document lies outside it and
// needs "rep.files/". Multipage is asked before AbsLinks, so the full path is used only for a
// single document.
std::string TrptHTMLExport::LinkPrefix() const
{
    const std::string name = BareName(FileName());
    if (PicsInSameFolder)
        return name + ".";
    if (Multipage)
        return {};
    if (AbsLinks)
        return FolderOf(FileName()) + name + ".files/";
    if (Navigator)
        return {};
    return name + ".files/";
}

std::string TrptHTMLExport::FramePrefix() const
{
    // The file with the frames lies outside the ".files" folder, so it has to name the folder even
    // where LinkPrefix is empty.
    return BareName(FileName()) + (PicsInSameFolder ? "." : ".files/");
}

std::string TrptHTMLExport::Title() const
{
    // Without a report the title is empty. Otherwise the result is escaped UTF-8 and goes into the
    // markup as it stands; escaping it again would spoil it.
    if (!Report)
        return {};
    std::string title = Report->ReportOptions()->Name;
    if (title.empty())
        title = BareName(report::rptSlashesToBackslashes(Report->FileName));
    return EscapeText(rtl::AnsiToUtf8(title));
}

std::string TrptHTMLExport::PictureExtension() const
{
    return UseJpeg() ? ".jpg" : UseGif() ? ".gif" : ".bmp";
}

// --- writing ---

void TrptHTMLExport::WriteFile(const std::string& name, const std::string& content)
{
    rtl::WriteFileAtomically(name, content);
    // Listed after the write, so that a write that throws leaves no entry behind.
    ProducedFilesList().Add(name);
}

void TrptHTMLExport::WritePageFile()
{
    // BeginPage has already counted this page, so the files start at "1.html", the name the frames
    // and the opening of the result rely on.
    const std::string name = MakeFilePrefix() + std::to_string(pagesBegun_) + ".html";
    matrix_->Prepare();
    // The page file is listed before its pictures, as it is begun before them; only once it is whole.
    const int slot = ProducedFilesList().Count();
    const std::string document = PageDocument(*this, *matrix_, nullptr).Text();
    rtl::WriteFileAtomically(name, document);
    ProducedFilesList().Insert(slot, name);
}

void TrptHTMLExport::WriteSingleDocument()
{
    std::unique_ptr<report::TrptProgressWindow> progress;
    if (ShowProgress()) {
        progress = report::CreateProgressWindow();
        if (progress)
            progress->StartProgress(pagesBegun_ - 1, report::rptGetResources().Get("ProgressWait"), true, true);
    }
    matrix_->Prepare();
    // A cancel during the preparation ends here, before choosing the name below can create a
    // folder.
    if (progress && progress->Cancelled()) {
        written_ = false;
        return;
    }
    // A stream needs no name. With the navigator, FileName() belongs to the file with the frames,
    // and the document itself becomes main.html among the other files.
    const std::string name = OutputStream ? std::string() : Navigator ? MakeFilePrefix() + "main.html" : FileName();
    const int slot = ProducedFilesList().Count();
    const std::string document = PageDocument(*this, *matrix_, progress.get()).Text();
    // The head alone makes a document longer than nothing, so an empty one means a cancel. No
    // error is reported for it; only written_ tells EndExport.
    if (document.empty()) {
        written_ = false;
        return;
    }
    // What goes to a stream is not entered in the list of produced files.
    if (OutputStream) {
        OutputStream->WriteBuffer(document.data(), std::int64_t(document.size()));
        return;
    }
    rtl::WriteFileAtomically(name, document);
    ProducedFilesList().Insert(slot, name);
}

void TrptHTMLExport::WriteFrames()
{
    const std::string pageCount = std::to_string(pagesBegun_);
    // Empty with a ".files" folder, since nav.html then lies beside the pages; in a shared folder
    // the pages' names begin with the report file's name, as in "rep.1.html".
    const std::string prefix = PicsInSameFolder ? LinkText(BareName(FileName()) + ".") : std::string();
    classes::TResourceStream resource(kNavigatorTemplate, classes::RT_RCDATA);
    // The length is given because raw resource data need not end in a zero.
    std::string navigator(resource.Memory(), std::size_t(resource.Size()));
    // The names have to match the template's placeholders, written as {{PAGECOUNT}}. REPNAME is
    // encoded down to letters, digits and percent signs, so "a b.rep" goes in as "a%20b%2Erep",
    // while the captions are only escaped.
    const std::pair<const char*, std::string> values[] = {
        {"DOCTYPE", kDocType},
        {"CONTENTTYPE", kContentType},
        {"GENERATOR", kGenerator},
        {"PAGECOUNT", pageCount},
        {"REPNAME", PercentEncoded(Report ? Report->FileName : std::string())},
        {"MULTIPAGE", Multipage ? "1" : "0"},
        {"PREFIX", prefix},
        {"FIRST", EscapeText(NavigatorText("HTMLNavFirst"))},
        {"PREV", EscapeText(NavigatorText("HTMLNavPrev"))},
        {"NEXT", EscapeText(NavigatorText("HTMLNavNext"))},
        {"LAST", EscapeText(NavigatorText("HTMLNavLast"))},
        {"TOTAL", EscapeText(NavigatorText("HTMLNavTotal"))},
    };
    for (const auto& [name, value] : values)
        navigator = Replaced(std::move(navigator), name, value);
    WriteFile(MakeFilePrefix() + "nav.html", navigator);

    const std::string frames = LinkText(FramePrefix());
    // The file the user named holds nothing but the two frames: the navigator on top and, below
    // it, the first page file or the single main.html.
    WriteFile(FileName(), std::string(kFrameDocType) + "\r\n<html><head>\r\n<title>" + Title() + "</title>\r\n"
                              + kContentType
                              + "\r\n<script language=\"javascript\" type=\"text/javascript\"> var frCurPage = 1;"
                                "</script></head>\r\n<frameset rows=\"32,*\" cols=\"*\">\r\n"
                                "<frame name=\"topFrame\" src=\""
                              + frames + "nav.html\" noresize scrolling=\"no\">\r\n<frame name=\"mainFrame\" src=\""
                              + frames + (Multipage ? "1.html" : "main.html") + "\">\r\n</frameset>\r\n</html>\r\n");
}

// --- the export run ---

void TrptHTMLExport::ForceUnattendedSettings()
{
    // Leaves one document with its pictures beside it under the same base name, and nothing is
    // opened at the end.
    OpenAfterExport = Navigator = Multipage = Background = false;
    ExportPictures = PicsInSameFolder = true;
}

int TrptHTMLExport::ShowSettingsDialog()
{
    // With a stream there is no file to ask for, so the export goes on with the settings it has.
    if (OutputStream)
        return gui::mrOk;
    TrptHTMLExportDialog dialog(nullptr);
    // Forced before the boxes are filled below, so that the locked ones show the values that will
    // be used.
    if (Unattended) {
        dialog.OpenAfterCB->SetVisible(false);
        ForceUnattendedSettings();
        for (gui::TCheckBox* box : {dialog.NavigatorCB, dialog.MultipageCB, dialog.BackgrCB, dialog.PicsSameCB})
            box->SetEnabled(false);
    }
    dialog.ShowFilter(*this);
    dialog.StylesCB->SetChecked(ExportStyles);
    dialog.PicsSameCB->SetChecked(PicsInSameFolder);
    dialog.FixWidthCB->SetChecked(FixedWidth);
    dialog.NavigatorCB->SetChecked(Navigator);
    dialog.MultipageCB->SetChecked(Multipage);
    dialog.BackgrCB->SetChecked(Background);
    // The items are no pictures, JPEG, BMP and GIF. ExportPictures is asked first, because the
    // format flags keep their values while pictures are off.
    dialog.PFormatCB->SetItemIndex(!ExportPictures ? 0 : UseJpeg() ? 1 : UseGif() ? 3 : 2);
    dialog.OpenAfterCB->SetChecked(OpenAfterExport);

    int result = dialog.ShowModal();
    if (result != gui::mrOk)
        return result;
    // Nothing is read back before this point, so Cancel leaves the user's settings as they were.
    dialog.ReadPageRange(*this);
    ExportStyles = dialog.StylesCB->Checked();
    PicsInSameFolder = dialog.PicsSameCB->Checked();
    FixedWidth = dialog.FixWidthCB->Checked();
    Navigator = dialog.NavigatorCB->Checked();
    Multipage = dialog.MultipageCB->Checked();
    Background = dialog.BackgrCB->Checked();
    switch (dialog.PFormatCB->ItemIndex()) {
    case 0: ExportPictures = false; break;
    case 1:
        ExportPictures = true;
        SetUseJpeg(true);
        break;
    case 2:
        // BMP has no flag of its own and is what remains when both are cleared; clearing JPEG
        // alone would keep an earlier choice of GIF.
        ExportPictures = true;
        SetUseJpeg(false);
        SetUseGif(false);
        break;
    case 3:
        ExportPictures = true;
        SetUseGif(true);
        break;
    }
    OpenAfterExport = dialog.OpenAfterCB->Checked();
    // The settings read above stay in the filter even when the choice of a file name is given up.
    if (!dialog.AskFileName(*this))
        result = gui::mrCancel;
    return result;
}

bool TrptHTMLExport::BeginExport()
{
    // Forced again here, as the picture format stays open in the dialog and its first item turns
    // pictures off. The name is made before the test for an empty one below.
    if (Unattended) {
        ForceUnattendedSettings();
        SetFileName(UnattendedFileName(Report, ".html"));
    }
    if (FileName().empty() && !OutputStream)
        return false;
    PlaceInDefaultPath(*this);
    // A stream takes a single document, so whatever needs files of its own is turned off, and
    // stays off after the run.
    if (OutputStream)
        Multipage = ExportPictures = Navigator = false;
    ProducedFilesList().Clear();
    pagesBegun_ = 0;
    pictureCount_ = 0;
    written_ = true;
    background_ = std::make_unique<gui::TBitmap>();
    background_->SetPixelFormat(gui::pf24bit);
    // From here on a run is under way: ExportObject, EndPage and EndExport do nothing while
    // matrix_ is null.
    matrix_ = std::make_unique<TrptIEMatrix>();
    matrix_->OwnerReport = Report;
    // In multipage mode the matrix is prepared anew for each page, so its progress would start
    // over each time.
    matrix_->ProgressVisible = ShowProgress() && !Multipage;
    matrix_->MergeTolerance = 0.5;
    matrix_->RotatedAsPicture = true;
    matrix_->MergeFrames = true;
    matrix_->ExportBackground = Background;
    matrix_->KeepEmptyRows = EmptyLines;
    matrix_->DrawingDpi = kDrawingDpi;
    return true;
}

void TrptHTMLExport::BeginPage(report::TrptReportPage*, int)
{
    ++pagesBegun_;
    // The background belongs to one page; without this a page that has none would take over that
    // of the page before.
    pageHasBackground_ = false;
    if (background_)
        background_->SetSize(0, 0);
}

void TrptHTMLExport::ExportObject(report::TrptComponent* obj)
{
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (!matrix_ || !view || (!view->Printable() && !ExportNotPrintable()))
        return;
    // Text and line views go in with any settings; the other kinds are left out when pictures are
    // off.
    if (dynamic_cast<report::TrptCustomMemoView*>(view) || dynamic_cast<report::TrptLineView*>(view) || ExportPictures)
        matrix_->AddObject(view);
    if (view->Name() == "_pagebackground" && ExportPictures && Background) {
        background_->SetSize(std::max(0, rtl::RoundToInt(view->Width())), std::max(0, rtl::RoundToInt(view->Height())));
        // Shifted by the view's own position, so that its corner falls on the bitmap's: a view at
        // 40, 40 is drawn at an offset of -40, -40.
        view->Draw(background_->Canvas(), 1, 1, -view->AbsLeft(), -view->AbsTop());
        pageHasBackground_ = true;
    }
}

void TrptHTMLExport::EndPage(report::TrptReportPage* page, int)
{
    if (!matrix_)
        return;
    if (!Multipage) {
        // The matrix keeps the objects of all pages until EndExport. This call marks where the
        // page ends, and Rows later closes its table there.
        matrix_->AddPage(page->Orientation(), page->Width(), page->Height(), page->LeftMargin(), page->TopMargin(),
                         page->RightMargin(), page->BottomMargin());
        return;
    }
    // Runs on every way out, a failed write included, so that the next page begins with an empty
    // matrix.
    const rtl::ScopeExit clear([&matrix = *matrix_] { matrix.Clear(); });
    try {
        WritePageFile();
    } catch (const std::exception& e) {
        // Later pages are still written after a failure, unless the report's mode makes
        // ReportExportFailure throw. The flag stays down for the rest of the run.
        written_ = false;
        ReportExportFailure(Report, report::rptExceptionMessage(e));
    }
}

void TrptHTMLExport::EndExport()
{
    if (!matrix_)
        return;
    // Ends the run even when ReportExportFailure throws out of the handler below.
    const rtl::ScopeExit finish([this] { matrix_.reset(); });
    try {
        if (!Multipage)
            WriteSingleDocument();
        // Asked here because a cancel lowers the flag without an exception, and so may an earlier
        // page in EndPage.
        if (written_ && Navigator)
            WriteFrames();
    } catch (const std::exception& e) {
        written_ = false;
        ReportExportFailure(Report, report::rptExceptionMessage(e));
    }
    if (!written_ || !OpenAfterExport || OutputStream)
        return;
    // Multipage output without a navigator writes no file under FileName(), so its first page is
    // opened instead.
    const std::string opened = !Multipage || Navigator ? FileName() : FilePrefix() + "1.html";
    win::ShellExecute(nullptr, "open", opened.c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
}

namespace detail {

void InitializeHTMLExport()
{
    classes::RegisterClasses({&TrptHTMLExport::StaticClass(), &TrptHTMLExportDialog::StaticClass()});
}

void FinalizeHTMLExport()
{
    // Has to name the same two classes that InitializeHTMLExport registers.
    classes::UnRegisterClass(TrptHTMLExport::StaticClass());
    classes::UnRegisterClass(TrptHTMLExportDialog::StaticClass());
}

}  // namespace detail

}  // namespace exporting
