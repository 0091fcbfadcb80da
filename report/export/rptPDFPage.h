#pragma once
// One page of the PDF document: the operators of its report objects go into the document's shared
// content stream; when the document is written the page emits its dictionary and its content stream.
// Report objects are in screen pixels (96 per inch, y downwards), the page in points (y upwards).

#include "report/export/rptPDFDocument.h"

#include "platform/gui/graphics/Colors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gui {
class TBitmap;
}
namespace rtl {
class TCriticalSection;
}
namespace report {
class TrptView;
class TrptCustomMemoView;
class TrptCustomLineView;
}

namespace exporting {

class TrptPDFPage : public TrptPDFElement {
public:
    explicit TrptPDFPage(TrptPDFDocument& owner);
    ~TrptPDFPage() override;

    // Appends the operators of one object: lines, rectangles, diagonals and frames as paths, memo text as
    // text, every other object as a picture. An object whose position or size is not a finite number is
    // left out.
    void AddObject(report::TrptView& view);

    // Hands the operators still held to the document's content stream; the document does so when the
    // next page starts and before it writes the pages.
    void FlushContent();

    // The number of the page dictionary; the content stream has the next one.
    int DictionaryNumber() const { return owner_.FirstPageObject + 2 * (Index - 1); }

    void WriteTo(rtl::TStream& stream) override;
    // The page's operators, read from the document's shared content stream.
    std::string Operators() const;
    // The data of the page's content stream object: the operators deflated at the fastest level when the
    // document is compressed, then encrypted when it is protected. It touches nothing shared, so the
    // document prepares the contents of many pages side by side.
    std::string ContentData(const std::string& operators) const;
    // The dictionary and the content stream object of data that ContentData made of operatorsSize bytes.
    void WriteTo(rtl::TStream& stream, std::int64_t operatorsSize, const std::string& data);

    std::int64_t ContentStart = 0;
    double Width = 0;
    double Height = 0;
    double MarginLeft = 0;
    double MarginTop = 0;
    std::int64_t ContentLength = 0;
    // The layout resolution of the shared text drawer against the screen's.
    double TextScale;
    int DefaultCharset;

    double PdfX(double x) const { return x * 0.75 + MarginLeft; }
    double PdfY(double y) const { return (Height - MarginTop) - y * 0.75; }
    std::string PdfColorText(gui::TColor color);
    int CharsetToCodePage(int charset) const;

private:
    struct Box;

    void WriteObject(report::TrptView& view);
    // Adds a line to the operators of the object being written.
    void Write(std::string_view line);
    // Sets the line cap when it differs from the one in force: the report's lines and frame sides reach
    // half their width past their ends (2), other strokes end where they end (0).
    void LineCap(int cap);
    void WriteLineView(report::TrptCustomLineView& line, const Box& box);
    void WriteFrame(report::TrptView& view, const Box& box);
    void WriteArrow(const report::TrptCustomLineView& line, double tx, double ty, double ox, double oy);
    void WritePicture(report::TrptView& view);
    void WriteMemo(report::TrptCustomMemoView& memo);
    double LineX(const std::u16string& line, int hAlign, double spacing, double available, double left,
                 const gui::TFont& font, double& measured);
    // The line's width in report pixels, measured at the text drawer's layout resolution.
    double MeasuredWidth(const std::u16string& line, const gui::TFont& font);
    std::u16string VisualOrder(const std::u16string& line, const gui::TFont& font);

    std::string pending_;
    int lineCap_ = 0;
    gui::TColor lastColor_ = 0;
    std::string lastColorText_ = "0 0 0";
    std::unique_ptr<gui::TBitmap> measureBitmap_;

    void WriteDictionary(rtl::TStream& stream, int number);
    void WriteContent(rtl::TStream& stream, int number, std::int64_t operatorsSize, const std::string& data);

    TrptPDFDocument& owner_;
};

// The lock held while a page uses the report library's shared text drawer; it lives from the library's
// initialize() to its finalize().
rtl::TCriticalSection& rptPDFTextLock();

}  // namespace exporting
