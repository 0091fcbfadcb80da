/*
 * Turns a prepared report into one RTF document. While the report is walked, BeginExport,
 * ExportObject and EndPage fill a layout grid; EndExport then hands the grid to Writer, which
 * builds the whole text in memory before anything reaches the stream or the file. Writer goes over
 * the grid first to number colours and fonts, since RTF puts those tables ahead of the text that
 * refers to them, and then again to write table rows. Both walks share the WriteMark of the grid
 * objects, which tells whether and on which row an object was last written.
 */
#include "report/export/rptExportRTF.h"
#include "report/export/rptExportRTFDialog.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/Shell.h"
#include "platform/win/WindowPos.h"
#include "report/export/detail/Units.h"
#include "report/export/rptExportCommon.h"
#include "report/export/rptExportMatrix.h"
#include "report/model/rptBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptHTMLTags.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptView.h"
#include "report/model/windows/rptProgressWindow.h"
#include "report/model/windows/rptWindows.h"
#include "report/model/xml/rptUnicodeUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace exporting {

namespace {

constexpr std::size_t kTableLine = 254;
constexpr std::size_t kHexBytesPerLine = 64;
// RTF measures in twips, 1440 to the inch, so a pixel at 96 per inch is 15 twips. The one-page
// value makes rows slightly shorter: 20 pixels give 296 twips instead of 300.
constexpr double kTwipsPerPixel = 15;
constexpr double kTwipsPerPixelOnePage = 14.8;
constexpr double kPageTwips = 15.02;
// Margins come in another unit than the page size, hence their own factor: a margin of 10 becomes
// 565 twips, while a page width of 794 becomes 11926 with the factor above.
constexpr double kMarginTwips = 56.48;
constexpr double kCellTwips = 15.05;
constexpr double kPictureUnits = 25.3;
constexpr report::TrptFrameTypes kEverySide = (1 << report::ftTop) | (1 << report::ftLeft) | (1 << report::ftBottom)
                                              | (1 << report::ftRight);

// A little-endian number of the given bytes as upper-case hexadecimal.
std::string HexNumber(std::uint32_t value, int bytes)
{
    std::string raw;
    for (int i = 0; i < bytes; ++i)
        raw += char((value >> (8 * i)) & 0xFF);
    return rtl::BinToHex(raw);
}

// Lines of 64 bytes each, every line ended by CR LF.
std::string HexLines(const std::string& bytes)
{
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += kHexBytesPerLine)
        text += rtl::BinToHex(std::string_view(bytes).substr(at, kHexBytesPerLine)) + "\r\n";
    return text;
}

// Backslashes and braces quoted; a line break inside the text becomes "\line".
std::u16string Escape(const std::u16string& text)
{
    std::u16string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\' || c == u'{' || c == u'}') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' && i + 2 < text.size()) {
            escaped += u"\\line\r";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// RTF takes a character code as a signed 16-bit number.
std::string EncodeChar(char16_t c)
{
    // ASCII passes through unchanged, including backslashes and braces, so Escape must have run
    // before.
    if (c < 128)
        return std::string(1, char(c));
    const int code = c > 32767 ? int(c) - 65536 : int(c);
    return "\\u" + std::to_string(code) + "\\'3f";
}

std::string Encode(const std::u16string& text)
{
    std::string encoded;
    for (const char16_t c : text)
        encoded += EncodeChar(c);
    return encoded;
}


// Pads to two digits, so 7 becomes "07".
std::string Two(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

const classes::TTypeInfo& HeaderFooterModeType()
{
    // The names stand in the order of the enumerators, hfText being 0. Keep both lists in step
    // when adding a mode.
    static const classes::TTypeInfo type = classes::EnumType("TrptHeaderFooterMode", {"hfText", "hfPrint", "hfNone"});
    return type;
}

// The document of one export: the colour and font tables, then the grid's rows.
class TrptRTFExport::Writer {
public:
    Writer(TrptRTFExport& filter, TrptIEMatrix& matrix) : filter_(filter), matrix_(matrix) {}

    // Good for one call per Writer, because the collected text is moved out at the end.
    std::string Document()
    {
        // This has to come first: Colour and Font go on handing out numbers while the rows are
        // written, but an entry added after the tables have been written would be missing from
        // them.
        PrepareTables();
        Line("{\\rtf1\\ansi");
        Table("{\\fonttbl", fontEntries_);
        // The lone semicolon is the empty entry 0, the automatic colour, and the reason why Colour
        // counts from 1.
        Table("{\\colortbl;", colourEntries_);
        Info();
        if (filter_.ShowProgress()) {
            progress_ = report::CreateProgressWindow();
            if (progress_)
                progress_->StartProgress(matrix_.RowCount() - 1, report::rptGetResources().Get("ProgressWait"), true,
                                         true);
        }
        SectionSetup(0);
        // In this mode the same grid is walked three times and Admits sorts the objects into the
        // groups. The groups must precede the body text of the section they belong to.
        if (filter_.HeaderFooterMode == hfPrint) {
            Line("{\\header ");
            Pass(Section::Header);
            Line("}");
            Line("{\\footer ");
            Pass(Section::Footer);
            Line("}");
        }
        Pass(Section::Body);
        // Closes the brace opened by "{\rtf1". A cancelled Pass only stops adding rows, so the
        // closing braces are still written and the groups stay balanced.
        Line("}");
        progress_.reset();
        return std::move(out_);
    }

private:
    enum class Section { Header, Footer, Body };

    void Line(const std::string& text)
    {
        if (!text.empty())
            out_ += text + "\r\n";
    }

    // The table line by line: an entry that would make a line longer than 254 characters begins the next.
    void Table(std::string line, const std::vector<std::string>& entries)
    {
        for (const std::string& entry : entries) {
            // Entries are not split: one that is longer than the limit by itself gets a line of
            // its own.
            if (line.size() + entry.size() > kTableLine) {
                Line(line);
                line = entry;
            } else {
                line += entry;
            }
        }
        Line(line + "}");
    }

    // The colour's number in the table (from 1; 0 is the automatic colour), registered when new.
    int Colour(gui::TColor color)
    {
        // A COLORREF keeps red in its lowest byte, so 0x0000FF becomes "\red255\green0\blue0;".
        // System colours are resolved first, so two names for the same shade share one entry.
        const win::COLORREF rgb = gui::ColorToRGB(color) & 0xFFFFFF;
        const std::string entry = "\\red" + std::to_string(rgb & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF)
                                  + "\\blue" + std::to_string((rgb >> 16) & 0xFF) + ";";
        const auto found = std::find(colourEntries_.begin(), colourEntries_.end(), entry);
        if (found != colourEntries_.end())
            return int(found - colourEntries_.begin()) + 1;
        // Entries are only ever appended, which keeps the numbers already handed out valid.
        colourEntries_.push_back(entry);
        return int(colourEntries_.size());
    }

    // The face's number (from 0); the character set of its first registration stays.
    int Font(const std::string& face, int charset)
    {
        // The search goes by face alone. fontNames_ and fontEntries_ grow together, so a position
        // in one is the position in the other and the number after "\f".
        const auto found = std::find(fontNames_.begin(), fontNames_.end(), face);
        if (found != fontNames_.end())
            return int(found - fontNames_.begin());
        fontNames_.push_back(face);
        fontEntries_.push_back("{\\f" + std::to_string(fontNames_.size() - 1) + "\\fcharset" + std::to_string(charset)
                               + " " + Encode(Escape(rtl::AnsiToWide(face))) + "}");
        return int(fontNames_.size()) - 1;
    }

    // The characters of a tagged text with their attributes; the text is escaped first.
    static std::pair<std::u16string, report::TrptHTMLTags> Tagged(const std::u16string& text,
                                                                 const TrptIEMStyle& style)
    {
        report::TrptHTMLTagsList tags;
        tags.SetDefaults(style.Font->Color(), style.Font->Size(), style.Font->Style());
        tags.NewTagLine();
        // Escaping before the tags are extracted gives the returned characters and attributes one
        // common index, with the added backslashes already counted. TextCell pairs them by that
        // index and must not escape again.
        std::u16string plain = Escape(text);
        tags.ExtractTags(plain);
        return {plain, tags.Items(tags.Count() - 1)};
    }

    // Visits each object once, although it may cover many grid cells, and leaves its WriteMark at
    // -1. Pass reads that value as "not written yet", so this walk is needed for the rows as well
    // as for the tables.
    void PrepareTables()
    {
        for (int y = 0; y < matrix_.RowCount(); ++y)
            for (int x = 0; x < matrix_.ColumnTotal(); ++x) {
                TrptIEMObject* object = matrix_.GetObjectAt(x, y);
                if (!object || object->WriteMark == -1)
                    continue;
                object->WriteMark = -1;
                const TrptIEMStyle* style = object->CellStyle;
                if (!style)
                    continue;
                // Every colour that Borders, TextCell or Pass asks for later has to be registered
                // here: the fill, the frame, the font and the tag colours.
                Colour(style->Color);
                Colour(style->FrameColor);
                if (object->HoldsText) {
                    Colour(style->Font->Color());
                    // The colours of tagged text are in the table before it is written.
                    if (object->TagsOn)
                        for (const report::TrptHTMLTag& tag : Tagged(object->Text(), *style).second)
                            Colour(tag.FontColor);
                }
                Font(style->Font->Name(), style->Charset);
            }
    }

    void Info()
    {
        const std::string title = filter_.Report ? filter_.Report->ReportOptions()->Name : std::string();
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
        // The clock is read once, so date and time belong to the same moment even around midnight.
        // Seconds are decoded but not written.
        const double now = rtl::Now();
        rtl::DecodeDate(now, year, month, day);
        rtl::DecodeTime(now, hour, minute, second, millisecond);
        Line("{\\info{\\title " + Encode(Escape(rtl::AnsiToWide(title))) + "}{\\author "
             + Encode(Escape(rtl::AnsiToWide(filter_.Creator))) + "}{\\creatim\\yr" + std::to_string(year) + "\\mo"
             + Two(month) + "\\dy" + Two(day) + "\\hr" + Two(hour) + "\\min" + Two(minute) + "}}");
    }

    // Writes the size, margins and orientation of the section that begins here. The page is an
    // index from 0 into the pages that EndPage added to the grid.
    void SectionSetup(int page)
    {
        Line("\\pgwsxn" + std::to_string(rtl::RoundToInt(matrix_.GetPageWidth(page) * kPageTwips)) + "\\pghsxn"
             + std::to_string(rtl::RoundToInt(matrix_.GetPageHeight(page) * kPageTwips)) + "\\marglsxn"
             + std::to_string(rtl::RoundToInt(matrix_.GetPageLeftMargin(page) * kMarginTwips)) + "\\margrsxn"
             + std::to_string(rtl::RoundToInt(matrix_.GetPageRightMargin(page) * kMarginTwips)) + "\\margtsxn"
             + std::to_string(rtl::RoundToInt(matrix_.GetPageTopMargin(page) * kMarginTwips)) + "\\margbsxn"
             + std::to_string(rtl::RoundToInt(matrix_.GetPageBottomMargin(page) * kMarginTwips)));
        if (matrix_.GetPageOrientation(page) == gui::poLandscape)
            Line("\\lndscpsxn");
    }

    // The frame sides of the style among sides.
    std::string Borders(const TrptIEMStyle& style, report::TrptFrameTypes sides = kEverySide)
    {
        // The width is written in twips, twenty to the point: a FrameWidth of 1.5 gives
        // "\brdrw30". Any style other than solid and double is drawn as short dashes.
        std::string side = "\\brdrs\\brdrw" + std::to_string(rtl::RoundToInt(style.FrameWidth * 20)) + "\\brdrcf"
                           + std::to_string(Colour(style.FrameColor));
        if (style.FrameStyle == report::fsDouble)
            side += "\\brdrdb";
        else if (style.FrameStyle != report::fsSolid)
            side += "\\brdrdashsm";
        std::string borders;
        const std::pair<report::TrptFrameType, const char*> order[] = {
            {report::ftTop, "\\clbrdrt"}, {report::ftLeft, "\\clbrdrl"}, {report::ftBottom, "\\clbrdrb"},
            {report::ftRight, "\\clbrdrr"}};
        // A side needs both the style's own bit and the bit in the mask. Without a frame the
        // result is empty and the cell gets no border words.
        for (const auto& [type, name] : order)
            if (style.FrameTyp & sides & (1 << type))
                borders += name + side;
        return borders;
    }

    // Returns one complete cell ending in "\cell". The braces keep its font and paragraph settings
    // from reaching the next cell; height is the row's height in twips and factor the twips per
    // pixel of the current page.
    std::string TextCell(const TrptIEMObject& object, int height, double factor)
    {
        const TrptIEMStyle& style = *object.CellStyle;
        const std::u16string text = object.Text();
        // The "\fs" word counts half points, so size 10 gives "\fs20". An empty cell still has a
        // line with a height, which could push a low row apart, so its font follows the row: 150
        // twips give "\fs10", which is 5 points or 100 twips. The upper limit is 10 points.
        std::string font = "\\f" + std::to_string(Font(style.Font->Name(), style.Charset)) + "\\fs"
                           + std::to_string(text.empty() ? std::min(height / 15, 20) : 2 * style.Font->Size());
        const gui::TFontStyles styles = style.Font->Style();
        if (styles & (1 << gui::fsItalic))
            font += "\\i";
        if (styles & (1 << gui::fsBold))
            font += "\\b";
        if (styles & (1 << gui::fsUnderline))
            font += "\\ul";
        font += "\\cf" + std::to_string(Colour(style.Font->Color()));

        std::string content;
        if (!object.TagsOn) {
            content = Encode(Escape(text));
        } else {
            const auto [plain, tags] = Tagged(text, style);
            gui::TFontStyles current = 0;
            gui::TColor colour = style.Color;
            for (std::size_t i = 0; i < plain.size() && i < tags.size(); ++i) {
                const report::TrptHTMLTag& tag = tags[i];
                const std::pair<gui::TFontStyle, const char*> marks[] = {
                    {gui::fsBold, "b"}, {gui::fsItalic, "i"}, {gui::fsUnderline, "ul"}};
                // Control words are written only where an attribute changes between characters:
                // "\b " when bold begins, "\b0 " when it ends. The space closes the word,
                // otherwise a following letter or digit would be read as part of it.
                for (const auto& [mark, name] : marks) {
                    const bool now = tag.FontStyle & (1 << mark);
                    if (now != bool(current & (1 << mark)))
                        content += std::string("\\") + name + (now ? " " : "0 ");
                }
                current = tag.FontStyle;
                if (tag.FontColor != colour) {
                    colour = tag.FontColor;
                    content += "\\cf" + std::to_string(Colour(colour)) + " ";
                }
                content += EncodeChar(plain[i]);
            }
        }
        content += "\\plain";

        std::string paragraph;
        // Indents and spacing are left out for blank text, so that they cannot enlarge a cell that
        // shows nothing.
        if (text.find_first_not_of(u" \t\r\n") != std::u16string::npos) {
            // The spacing is in twips, and "\expnd" wants quarter points of 5 twips each: a
            // CharSpacing of 2 gives 30, written as "\expnd6\expndtw30".
            const int spacing = rtl::RoundToInt(style.CharSpacing * 15);
            paragraph = "\\sb" + std::to_string(rtl::RoundToInt(style.GapY * factor)) + "\\li"
                        + std::to_string(rtl::RoundToInt(style.GapX / 2 * kCellTwips)) + "\\fi"
                        + std::to_string(rtl::RoundToInt(style.ParagraphGap * kCellTwips)) + "\\expnd"
                        + std::to_string(spacing / 5) + "\\expndtw" + std::to_string(spacing) + "\\sl"
                        + std::to_string(rtl::RoundToInt((style.Font->Size() + style.LineSpacing - 2) * factor)) + "\\slmult0";
            if (style.WordBreak)
                paragraph += "\\hyphauto1\\hyphcaps1";
        }
        // HAlign is used directly as the index, so the order here is tied to its values. The word
        // stands outside the braces because alignment belongs to the paragraph; each text cell
        // sets it anew.
        static const char* const alignments[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
        return alignments[style.HAlign] + ("{" + font + paragraph + " " + content + "\\cell}");
    }

    // Every way out returns exactly one "\cell", even without a picture, because the row
    // definition already holds a "\cellx" for this object.
    std::string PictureCell(const TrptIEMObject& object)
    {
        if (!filter_.ExportPictures)
            return "{\\cell}";
        // The "\picw" and "\pich" numbers are the bitmap's own pixels, while the goal size comes
        // from the object's place on the page: a width of 200 gives "\picwgoal3000" whatever the
        // resolution.
        if (object.Picture && object.PictureDpi != 96) {
            // A drawing: a picture of its own resolution, shown at the size it has on the report's page.
            const std::string png = win::WritePng(gui::ImageOfBitmap(object.Picture->Handle()));
            return "{\\sb0\\li0\\sl0\\slmult0 {\\pict\\picw" + std::to_string(object.Picture->Width()) + "\\pich"
                   + std::to_string(object.Picture->Height()) + "\\picwgoal"
                   + std::to_string(rtl::RoundToInt(rtl::RoundToInt(object.PosWidth) * kTwipsPerPixel)) + "\\pichgoal"
                   + std::to_string(rtl::RoundToInt(rtl::RoundToInt(object.PosHeight) * kTwipsPerPixel))
                   + "\\picscalex98\\picscaley98\\pngblip\r\n" + HexLines(png) + "}\\cell}\r\n";
        }
        // Drawing is used without a test here. BeginExport passes the same ExportEMF flag to the
        // grid as MetafilePictures, so the two settings have to agree.
        if (filter_.ExportEMF) {
            rtl::TStringStream bytes;
            object.Drawing->SaveToStream(bytes);
            // A metafile's size is read in 0.01 mm, as the bitmap's below.
            return "{\\sb0\\li0\\sl0\\slmult0 {\\pict\\picw" + std::to_string(object.Drawing->MMWidth()) + "\\pich"
                   + std::to_string(object.Drawing->MMHeight()) + "\\picscalex98\\picscaley98\\emfblip\r\n"
                   + HexLines(bytes.DataString()) + "}\\cell}\r\n";
        }
        if (!object.Picture || object.Picture->Empty())
            return "{\\cell}";
        rtl::TStringStream file;
        object.Picture->SaveToStream(file);
        const std::string bmp = file.DataString();
        // Bytes 2 to 5 of a BMP file hold its size, lowest byte first. They are read as unsigned,
        // since a plain char above 127 could otherwise spread its sign over the higher bytes.
        const std::uint32_t size = std::uint8_t(bmp[2]) | std::uint32_t(std::uint8_t(bmp[3])) << 8
                                   | std::uint32_t(std::uint8_t(bmp[4])) << 16 | std::uint32_t(std::uint8_t(bmp[5])) << 24;
        // Metafile sizes count 16-bit words. The picture's record has 28 fixed bytes, 14 words,
        // followed by the BMP without its 14-byte file header. For a file of 1000 bytes that is 14
        // + 493 = 507, the same as 1000 / 2 + 7.
        const std::uint32_t record = size / 2 + 7;
        const std::uint32_t width = std::uint32_t(object.Picture->Width());
        const std::uint32_t height = std::uint32_t(object.Picture->Height());
        // Height comes before width, two bytes each: 100 wide and 50 high gives "32006400".
        const std::string extent = HexNumber(height, 2) + HexNumber(width, 2);
        // The 36 added to the record's size stands for the other 72 bytes of the metafile, 66
        // before the record and 6 after it. Changing any of the literal pieces means counting
        // again.
        return "{\\sb0\\li0\\sl0\\slmult0 {\\pict\\wmetafile8\\picw" + std::to_string(rtl::RoundToInt(rtl::RoundToInt(object.PosWidth) * kPictureUnits))
               + "\\pich" + std::to_string(rtl::RoundToInt(rtl::RoundToInt(object.PosHeight) * kPictureUnits)) + "\\picbmp\\picbpp4\r\n"
               + "010009000003" + HexNumber(record + 36, 4) + "0000" + HexNumber(record, 4)
               + "0000050000000b0200000000050000000c02" + extent
               + "05000000090200000000050000000102ffffff000400000007010300" + HexNumber(record, 4) + "430f2000cc000000"
               + extent + "00000000" + extent + "00000000\r\n" + HexLines(bmp.substr(14)) + "030000000000}\\cell}\r\n";
    }

    // With hfText the body takes everything, so headers and footers become ordinary rows. With
    // hfPrint they go only to their own groups, and with hfNone no pass admits them.
    bool Admits(const TrptIEMObject& object, Section section) const
    {
        switch (section) {
        case Section::Header: return object.InHeader;
        case Section::Footer: return object.InFooter;
        case Section::Body: return (!object.InHeader && !object.InFooter) || filter_.HeaderFooterMode == hfText;
        }
        return false;
    }

    // Writes the rows of one section. Each object that takes part adds its "\cellx" to the
    // definition and its "\cell" to the cells together; the two counts must agree or the reader
    // misplaces the row's cells.
    void Pass(Section section)
    {
        double factor = matrix_.PagesCount() == 1 ? kTwipsPerPixelOnePage : kTwipsPerPixel;
        int page = 0;
        // Positions are edges, so the last one only closes the row before it and the loop stops
        // one short.
        for (int row = 0; row < matrix_.RowCount() - 1 && !cancelled_; ++row) {
            if (progress_) {
                progress_->StepIt();
                if (progress_->Cancelled()) {
                    cancelled_ = true;
                    break;
                }
            }
            // Page breaks belong to the body alone, as a header or footer group cannot contain a
            // section. The row that reaches the break ends the section and writes no cells itself.
            if (section == Section::Body && filter_.ExportPageBreaks && page < matrix_.PagesCount()
                && matrix_.GetYPos(row) >= matrix_.GetPageBreak(page)) {
                Line("\\pard\\sect");
                ++page;
                if (page < matrix_.PagesCount()) {
                    SectionSetup(page);
                    // A reader takes a table that follows the break at once for the end of the section
                    // before, and its first row stays on the page before: a paragraph one point high
                    // begins the section.
                    Line("\\pard\\plain\\fs2\\par");
                }
                // The last page of several takes the same smaller factor as a report of one page.
                if (page == matrix_.PagesCount() - 1)
                    factor = kTwipsPerPixelOnePage;
                continue;
            }
            const int height = rtl::RoundToInt((matrix_.GetYPos(row + 1) - matrix_.GetYPos(row)) * factor);
            // A negative "\trrh" is an exact height and a positive one a minimum, so only the sign
            // decides whether a row may grow with its text.
            std::string definition = (filter_.AutoSize ? "\\trrh" : "\\trrh-") + std::to_string(height) + "\\trgaph15";
            std::string cells;
            // Cell edges are counted from the left edge of the table: an object at 60 with a width
            // of 80, in a grid whose first column is at 40, ends at 100 pixels, "\cellx1505".
            const int firstColumn = rtl::RoundToInt(matrix_.GetXPos(1));
            for (int column = 1; column < matrix_.ColumnTotal() - 1; ++column) {
                const int record = matrix_.GetCell(column, row);
                TrptIEMObject* object = matrix_.GetObjectById(record);
                if (!object || !object->CellStyle || !Admits(*object, section))
                    continue;
                int x = 0, y = 0, dx = 0, dy = 0;
                matrix_.GetObjectPos(record, x, y, dx, dy);
                const std::string right =
                    "\\cltxlrtb\\cellx"
                    + std::to_string(rtl::RoundToInt((object->PosLeft + object->PosWidth - double(firstColumn)) * kCellTwips));
                const TrptIEMStyle& style = *object->CellStyle;
                // A reader joins a cell merged down to the cell of the same place in the row's list on the
                // next row, wherever that lies, and draws the frame of the last on the first: an empty cell
                // of several rows (a piece of a frame round other cells) is a cell of its own on each row,
                // with its top side on the first and its bottom side on the last.
                const bool rowByRow = dy > 1 && object->HoldsText && object->Text().find_first_not_of(u" \t\r\n")
                                                                          == std::u16string::npos;
                // The mark is -1 before the first writing and row + 1 afterwards. An object over
                // rows 3 and 4 and two columns is written in full on row 3 and marked 4; its
                // second column finds 4 and adds nothing. On row 4 the mark differs from 5, so the
                // branch below continues the merge.
                if (object->WriteMark == -1 || (rowByRow && object->WriteMark != row + 1)) {
                    report::TrptFrameTypes sides = kEverySide;
                    // For y = 5 and dy = 3, row 5 keeps the top side, row 6 neither and row 7 the
                    // bottom side; left and right stay on all three.
                    if (rowByRow && row > y)
                        sides &= report::TrptFrameTypes(~(1 << report::ftTop));
                    if (rowByRow && row < y + dy - 1)
                        sides &= report::TrptFrameTypes(~(1 << report::ftBottom));
                    if (dy > 1 && !rowByRow)
                        definition += "\\clvmgf";
                    // White cells get no fill word.
                    if (style.Color % 0x1000000 != 0xFFFFFF)
                        definition += "\\clcbpat" + std::to_string(Colour(style.Color));
                    // VAlign is the index, in the order top, bottom, centre.
                    static const char* const vertical[] = {"\\clvertalt", "\\clvertalb", "\\clvertalc"};
                    definition += vertical[style.VAlign] + Borders(style, sides) + right;
                    cells += object->HoldsText ? TextCell(*object, height, factor) : PictureCell(*object);
                    object->WriteMark = row + 1;
                } else if (object->WriteMark != row + 1) {
                    // The lower part of a merged cell repeats the frame and the right edge but has
                    // no content; its small font keeps the empty line from stretching the row, as
                    // for empty text in TextCell.
                    definition += "\\clvmrg" + Borders(style) + right;
                    cells += "{\\fs" + std::to_string(std::min(height / 15, 20)) + "\\cell}";
                    object->WriteMark = row + 1;
                }
            }
            // A row without an admitted object is left out entirely, for example the header rows
            // during the body pass under hfPrint.
            if (cells.empty())
                continue;
            Line("\\trowd" + definition + "\\pard\\intbl");
            // A picture cell already ends its line, and Line would add a second line end.
            if (cells.ends_with("\r\n"))
                out_ += cells;
            else
                Line(cells);
            // The definition is repeated in the group that ends the row. Both copies come from one
            // string, so they cannot differ.
            Line("\\pard\\intbl{\\trowd" + definition + "\\row}");
        }
    }

    TrptRTFExport& filter_;
    TrptIEMatrix& matrix_;
    std::unique_ptr<report::TrptProgressWindow> progress_;
    // Kept across passes, so cancelling during the header also skips the footer and body rows.
    bool cancelled_ = false;
    std::string out_;
    std::vector<std::string> colourEntries_;
    std::vector<std::string> fontNames_;
    std::vector<std::string> fontEntries_;
};

TrptRTFExport::TrptRTFExport(classes::TComponent* owner) : TrptCustomExportFilter(owner)
{
    FileFilter = report::rptGetResourceById(8504);
    FileExtension = report::rptGetResourceById(8505);
}

// Defined here, where TrptIEMatrix is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TrptRTFExport::~TrptRTFExport() = default;

const classes::TClassInfo& TrptRTFExport::StaticClass()
{
    using F = TrptRTFExport;
    static const classes::TClassInfo info("TrptRTFExport", &TrptCustomExportFilter::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              // The defaults repeat the initial values of the
                                              // fields in the class declaration; change both
                                              // together.
                                              classes::ClassBuilder<F>(c)
                                                  .Property("ExportPageBreaks", &F::ExportPageBreaks).Default(1)
                                                  .Property("ExportPictures", &F::ExportPictures).Default(1)
                                                  .Property("ExportEMF", &F::ExportEMF).Default(1)
                                                  .Property("Wysiwyg", &F::Wysiwyg).Default(1)
                                                  .Property("Creator", &F::Creator)
                                                  .Property("HeaderFooterMode", HeaderFooterModeType(),
                                                            &F::HeaderFooterMode)
                                                  .Default(hfText)
                                                  .Property("AutoSize", &F::AutoSize).Default(0)
                                                  .Property("OpenAfterExport", &F::OpenAfterExport).Default(0);
                                          });
    return info;
}

std::string TrptRTFExport::GetFilterDescription() const
{
    return report::rptGetResources().Get("RTFexport");
}

int TrptRTFExport::ShowSettingsDialog()
{
    if (OutputStream)
        return gui::mrOk;
    TrptRTFExportDialog dialog(nullptr);
    // This runs before the box is filled from OpenAfterExport, so the hidden box is unchecked and
    // reading it back leaves the option off.
    if (Unattended) {
        dialog.OpenCB->SetVisible(false);
        OpenAfterExport = false;
    }
    dialog.ShowFilter(*this);
    dialog.PicturesCB->SetChecked(ExportPictures);
    dialog.WCB->SetChecked(Wysiwyg);
    dialog.PageBreaksCB->SetChecked(ExportPageBreaks);
    dialog.ContinuousCB->SetChecked(SuppressPageHeadersFooters);
    dialog.PColontitulCB->SetItemIndex(HeaderFooterMode);
    dialog.OpenCB->SetChecked(OpenAfterExport);

    int result = dialog.ShowModal();
    if (result != gui::mrOk)
        return result;
    dialog.ReadPageRange(*this);
    ExportPictures = dialog.PicturesCB->Checked();
    Wysiwyg = dialog.WCB->Checked();
    ExportPageBreaks = dialog.PageBreaksCB->Checked();
    SuppressPageHeadersFooters = dialog.ContinuousCB->Checked();
    // A list with nothing selected gives -1, which the clamp turns into hfText.
    HeaderFooterMode = TrptHeaderFooterMode(std::clamp(dialog.PColontitulCB->ItemIndex(), 0, int(hfNone)));
    // Comes after the check box has been read, so that hfPrint wins over whatever the user chose
    // there.
    if (HeaderFooterMode == hfPrint)
        SuppressPageHeadersFooters = true;
    OpenAfterExport = dialog.OpenCB->Checked();
    // Refusing the file name cancels the export, but the settings read above stay in the filter.
    if (!dialog.AskFileName(*this))
        result = gui::mrCancel;
    return result;
}

bool TrptRTFExport::BeginExport()
{
    if (Unattended)
        SetFileName(UnattendedFileName(Report, ".rtf"));
    // Returning before the grid is made leaves matrix_ null, and ExportObject, EndPage and
    // EndExport then do nothing.
    if (FileName().empty() && !OutputStream)
        return false;
    PlaceInDefaultPath(*this);
    matrix_ = std::make_unique<TrptIEMatrix>();
    matrix_->ProgressVisible = ShowProgress();
    matrix_->MergeTolerance = Wysiwyg ? 0.5 : 10;
    matrix_->RotatedAsPicture = true;
    matrix_->FillBackground = true;
    matrix_->CropFill = true;
    matrix_->ExportBackground = false;
    matrix_->MetafilePictures = ExportEMF;
    matrix_->DrawingDpi = kDrawingDpi;
    return true;
}

// Page header and footer bands are handed to the grid as bands rather than added as cells. Views
// that are not memos count as pictures and enter only with ExportPictures.
void TrptRTFExport::ExportObject(report::TrptComponent* obj)
{
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (!matrix_ || (view && !view->Printable() && !ExportNotPrintable()))
        return;
    if (auto* header = dynamic_cast<report::TrptPageHeader*>(obj))
        matrix_->SetHeaderBand(header);
    else if (auto* footer = dynamic_cast<report::TrptPageFooter*>(obj))
        matrix_->SetFooterBand(footer);
    else if (view && (dynamic_cast<report::TrptCustomMemoView*>(obj) || ExportPictures))
        matrix_->AddObject(view);
}

// Records the geometry that SectionSetup later reads back by page index.
void TrptRTFExport::EndPage(report::TrptReportPage* page, int)
{
    if (matrix_)
        matrix_->AddPage(page->Orientation(), page->Width(), page->Height(), page->LeftMargin(), page->TopMargin(),
                         page->RightMargin(), page->BottomMargin());
}

void TrptRTFExport::EndExport()
{
    if (!matrix_)
        return;
    // Taking the grid out of the member frees it on every way out, also after an exception, and
    // makes a second call return at once.
    const std::unique_ptr<TrptIEMatrix> matrix = std::move(matrix_);
    bool written = false;
    try {
        matrix->Prepare();
        // The text is complete before any output starts, so a failure while laying out leaves
        // neither a partial stream nor a partial file.
        const std::string document = Writer(*this, *matrix).Document();
        if (OutputStream) {
            OutputStream->WriteBuffer(document.data(), std::int64_t(document.size()));
        } else {
            rtl::WriteFileAtomically(FileName(), document);
            ProducedFilesList().Add(FileName());
            written = true;
        }
    } catch (const std::exception& e) {
        ReportExportFailure(Report, report::rptExceptionMessage(e));
    }
    // The flag is set only after a file has been written, so nothing is opened for a stream or
    // after a failure.
    if (written && OpenAfterExport)
        win::ShellExecute(nullptr, "open", FileName().c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
}

namespace detail {

// Registers the filter together with its settings window; FinalizeRTFExport takes back the same
// two classes, so keep the lists equal.
void InitializeRTFExport()
{
    classes::RegisterClasses({&TrptRTFExport::StaticClass(), &TrptRTFExportDialog::StaticClass()});
}

void FinalizeRTFExport()
{
    classes::UnRegisterClass(TrptRTFExport::StaticClass());
    classes::UnRegisterClass(TrptRTFExportDialog::StaticClass());
}

}  // namespace detail

}  // namespace exporting
