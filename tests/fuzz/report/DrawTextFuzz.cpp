// The report's text drawer on any text, bounds, spacing (negative too), rotation and options: lay out,
// measure, cut parts of the bounds' height from the layout, lay the rest out again and draw into a small
// bitmap. Without tags and syllable breaks, each part and the rest give the text before back but for one
// blank at the cut.
//
// Input: flags (1 tags, 2 word wrap, 4 syllable breaks, 8 justified, 16 right to left, 32 not wysiwyg),
// width, height, line spacing (signed), character spacing, rotation (two bytes), font size, then the
// text as UTF-8 (lines at "\n").
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "report/model/views/rptDrawText.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReportLibraries.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool Start()
{
    fuzz::StartReportLibraries();
    return true;
}

std::vector<std::u16string> SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find(u'\n', from);
        lines.push_back(text.substr(from, end == std::u16string::npos ? std::u16string::npos : end - from));
        if (end == std::u16string::npos)
            return lines;
        from = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    fuzz::ByteReader in(data, size);
    const int flags = in.Byte();
    const double width = in.Byte() * 2;
    const double height = in.Byte();
    const double lineSpacing = std::int8_t(in.Byte());
    const double charSpacing = in.Byte() % 8;
    const int rotation = std::int16_t(in.Byte() | in.Byte() << 8);
    const int fontSize = 1 + in.Byte() % 40;
    std::string utf8;
    while (in.More())
        utf8 += char(in.Byte());
    const std::u16string text = rtl::Utf8ToWide(utf8);
    const bool tags = flags & 1;
    const bool wordBreak = flags & 4;

    report::TrptDrawText drawer;
    gui::TFont font;
    font.SetName("Arial");
    font.SetSize(fontSize);
    drawer.SetFont(font);
    drawer.SetOptions(flags & 2, tags, rotation, !(flags & 32), true, wordBreak, flags & 16);
    drawer.SetSpacing(lineSpacing, charSpacing, 0);
    drawer.SetDimensions({0, 0, width, height}, {0, 0, 64, 64}, 0, 1, 1);
    const std::vector<std::u16string> lines = SplitLines(text);
    drawer.LayOut(lines);
    (void)drawer.TextHeight();
    (void)drawer.TextWidth();
    // A few parts cut one after the other from the one layout, as a memo split over pages is.
    report::TrptTextCuts cuts = drawer.Cuts();
    std::u16string rest = cuts.Rest();
    for (int k = 0; k < 8 && !cuts.Done(); ++k) {
        const report::TrptTextCuts::Part part = cuts.Next(height + 1);
        if (part.lines == 0)
            break;
        const std::u16string after = cuts.Rest();
        if (!tags && !wordBreak)
            fuzz::Check(part.text + after == rest || part.text + u" " + after == rest);
        rest = after;
    }
    drawer.LayOut(SplitLines(rest));
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf32bit);
    bitmap.SetSize(64, 64);
    const report::TrptHAlign align = flags & 8 ? report::haBlock : report::haLeft;
    drawer.OutputText(*bitmap.Canvas(), align, report::vaCenter);
    return 0;
}
