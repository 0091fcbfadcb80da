/*
 * Turns the objects of prepared report pages into a grid whose column and row boundaries are the
 * objects' own edges, for an export that writes cells. AddObject turns an object into a styled
 * record and collects its edges; AddPage closes a page and shifts the next one below it. Prepare
 * then merges the edges, gives each record its cells, cuts partly covered objects into rectangles
 * and drops empty rows. Cells hold indices into the record list, with -1 for an empty cell, and
 * objects point into a shared list of styles. Objects come first, then their page, then Prepare,
 * and the getters read the result until Clear.
 */
#include "report/export/rptExportMatrix.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/TextMetrics.h"
#include "report/export/rptExportCommon.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptDisplayFormat.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/windows/rptProgressWindow.h"
#include "report/model/windows/rptWindows.h"
#include "report/model/xml/rptUnicodeUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace exporting {

namespace {

// The number of Tick calls in one Prepare: four in each of the two OptimizeBoundaries runs, and
// one each in PlaceObjects, BuildCells and SplitCoveredObjects, so 4 + 4 + 3 = 11. A Tick added or
// removed there changes this number.
constexpr int kProgressTicks = 11;
constexpr std::size_t kBoundariesCompared = 100;
// A font with this charset names none of its own; AddStyleOfObject then asks GetFontCharset for
// the one the device reports.
constexpr int kDefaultCharset = 1;
constexpr int kOemCharset = 255;
// An object's own coordinates are held within this many pixels of the page's corner.
constexpr double kFarthest = 1e6;
// Above this many cells a grid is refused before its cell array is made.
constexpr std::uint64_t kMostCells = 50'000'000;
// The frame enumerators are bit positions; these are the masks that FrameTyp is tested and built
// with.
constexpr report::TrptFrameTypes kTop = 1 << report::ftTop;
constexpr report::TrptFrameTypes kLeft = 1 << report::ftLeft;
constexpr report::TrptFrameTypes kBottom = 1 << report::ftBottom;
constexpr report::TrptFrameTypes kRight = 1 << report::ftRight;
constexpr report::TrptFrameTypes kAllSides = kTop | kLeft | kBottom | kRight;

// Decides whether an object is exported as text. A memo with a later brush style than bsClear, or
// a rotated one when rotatedAsPicture is set, answers false and is drawn by RenderPicture instead.
// AddStyleOfObject and AddObject must ask with the same flag, or an object would get a text style
// with picture contents.
bool IsMemo(report::TrptReportComponent* obj, bool rotatedAsPicture)
{
    auto* memo = dynamic_cast<report::TrptCustomMemoView*>(obj);
    return memo && memo->BrushStyle() <= gui::bsClear && (!rotatedAsPicture || memo->Rotation() == 0);
}

// Only a line with a width or height of exactly 0 can be shown as a frame side of a cell. A
// slanted line answers false and becomes a picture.
bool IsLine(report::TrptReportComponent* obj)
{
    return dynamic_cast<report::TrptCustomLineView*>(obj) && (obj->Width() == 0 || obj->Height() == 0);
}

// Other shapes than the plain rectangle are left to RenderPicture.
bool IsRectangle(report::TrptReportComponent* obj)
{
    auto* shape = dynamic_cast<report::TrptShapeView*>(obj);
    return shape && shape->Shape() == report::skRectangle;
}

// Appends the value unless one of the last entries holds it already; older duplicates are left to the
// merging, which keeps collecting linear.
void AddBoundary(std::vector<double>& list, double value)
{
    // With 250 entries the search starts at entry 150, so one call costs at most 100 comparisons
    // however long the list grows.
    const std::size_t from = list.size() > kBoundariesCompared ? list.size() - kBoundariesCompared : 0;
    if (std::find(list.begin() + std::ptrdiff_t(from), list.end(), value) == list.end())
        list.push_back(value);
}

// The first boundary not below value (the list's length when all are).
int FindBoundary(const std::vector<double>& list, double value)
{
    // Entries below low are smaller than value, and entries above high are not. For {0, 10, 20}
    // and the value 10 the search ends with low = 1. An edge that was merged away still finds its
    // group, because the group's surviving boundary is the highest one and so the first not below
    // the edge.
    int low = 0;
    int high = int(list.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) >> 1;
        if (list[std::size_t(middle)] < value)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return low;
}

// The number of boundaries walked from the first one while they lie before the far edge.
int Span(const std::vector<double>& list, int first, double start, double end)
{
    // For {0, 10, 20}, an object from 0 to 20 steps to 10 and then to 20 and spans 2. The walk
    // starts from the object's own edge, not from list[first]: an object whose two edges merged
    // into one boundary still takes one cell if a boundary follows, while one of zero size takes
    // none. The walk ends at the last boundary, whatever the far edge is.
    int span = 0;
    double current = start;
    for (int i = first; current < end && i < int(list.size()) - 1;) {
        ++i;
        current = list[std::size_t(i)];
        ++span;
    }
    return span;
}

// Gives an object a blank drawing again after its own was moved away, so that Drawing is not left
// null.
void MakeEmptyDrawing(TrptIEMObject& object)
{
    object.Drawing = std::make_unique<gui::TMetafile>();
}

}  // namespace

// --- styles and objects ---

TrptIEMStyle::TrptIEMStyle() : Font(std::make_unique<gui::TFont>()), DisplayFormat(std::make_unique<report::TrptFormat>())
{
    // Only a memo's style replaces this format. The styles of lines, pictures and the background
    // fill keep it, so they do not differ by format in SameAs.
    DisplayFormat->Kind = report::fkText;
    DisplayFormat->DecimalSeparator.clear();
    DisplayFormat->FormatStr.clear();
}

TrptIEMStyle::~TrptIEMStyle() = default;

// Font and DisplayFormat are copied by content, since each style owns its own. AddVariant depends
// on this: changing the copy must leave the source style as it was.
void TrptIEMStyle::Assign(const TrptIEMStyle& source)
{
    Font->Assign(source.Font.get());
    LineSpacing = source.LineSpacing;
    VAlign = source.VAlign;
    HAlign = source.HAlign;
    FrameTyp = source.FrameTyp;
    FrameWidth = source.FrameWidth;
    FrameColor = source.FrameColor;
    FrameStyle = source.FrameStyle;
    Color = source.Color;
    Rotation = source.Rotation;
    BrushStyle = source.BrushStyle;
    ParagraphGap = source.ParagraphGap;
    GapX = source.GapX;
    GapY = source.GapY;
    CharSpacing = source.CharSpacing;
    WordBreak = source.WordBreak;
    Charset = source.Charset;
    DisplayFormat->Assign(source.DisplayFormat.get());
}

// Compares the fields that Assign copies, but only the size, colour, name and style of the font,
// and the kind, separator and format string of the display format. A field added to the style
// belongs here too, or AddStyle would take two styles that differ only by it for one and drop the
// second.
bool TrptIEMStyle::SameAs(const TrptIEMStyle& other) const
{
    return Font->Size() == other.Font->Size() && HAlign == other.HAlign && VAlign == other.VAlign
           && Font->Color() == other.Font->Color() && Font->Name() == other.Font->Name()
           && Font->Style() == other.Font->Style() && FrameTyp == other.FrameTyp && FrameWidth == other.FrameWidth
           && FrameColor == other.FrameColor && FrameStyle == other.FrameStyle && Color == other.Color
           && DisplayFormat->Kind == other.DisplayFormat->Kind
           && DisplayFormat->DecimalSeparator == other.DisplayFormat->DecimalSeparator
           && DisplayFormat->FormatStr == other.DisplayFormat->FormatStr && LineSpacing == other.LineSpacing
           && GapX == other.GapX && GapY == other.GapY && ParagraphGap == other.ParagraphGap
           && CharSpacing == other.CharSpacing && Charset == other.Charset && WordBreak == other.WordBreak
           && Rotation == other.Rotation && BrushStyle == other.BrushStyle;
}

// Lines and Drawing exist from the start and can be used without a null test; Picture stays null
// until a bitmap is drawn or taken over.
TrptIEMObject::TrptIEMObject()
    : Lines(std::make_unique<report::TrptWideStringList>()), Drawing(std::make_unique<gui::TMetafile>())
{
}

TrptIEMObject::~TrptIEMObject() = default;

// Removes one closing line break, so that "a\r\nb\r\n" gives "a\r\nb". Only the last one goes:
// empty lines at the end of the text keep their breaks.
std::u16string TrptIEMObject::Text() const
{
    std::u16string text = Lines->Text();
    if (text.ends_with(u"\r\n"))
        text.resize(text.size() - 2);
    return text;
}

// --- the grid ---

TrptIEMatrix::TrptIEMatrix() = default;

TrptIEMatrix::~TrptIEMatrix() = default;

// Returns the index of an equal style if there is one and drops the new one. Styles are only
// appended until Clear, and each lives in its own allocation, so both the indices and the raw
// CellStyle pointers stay valid while the list grows. A style may serve many objects and must not
// be changed in place; AddVariant makes the changed copy.
int TrptIEMatrix::AddStyle(std::unique_ptr<TrptIEMStyle> style)
{
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i]->SameAs(*style))
            return int(i);
    styles_.push_back(std::move(style));
    return int(styles_.size()) - 1;
}

// Gives the number of a style like styleNo but with another frame and fill. styleNo must be a
// valid index, so not the -1 AddStyleOfObject can return. If an equal style exists already, its
// number comes back and nothing is added.
int TrptIEMatrix::AddVariant(int styleNo, report::TrptFrameTypes frame, gui::TColor color)
{
    auto variant = std::make_unique<TrptIEMStyle>();
    variant->Assign(*styles_[std::size_t(styleNo)]);
    variant->FrameTyp = frame;
    variant->Color = color;
    return AddStyle(std::move(variant));
}

// Finds the charset behind a font by selecting it into a device context and reading its metrics.
// Answers are kept by font name until Clear; a failure returns 0 and is not kept, so the next call
// asks again.
int TrptIEMatrix::GetFontCharset(gui::TFont& font)
{
    for (const auto& [name, charset] : charsetTable_)
        if (name == font.Name())
            return charset;
    // A bare memory context answers a font's metrics: a canvas on a bitmap (a bitmap, a pen and a brush
    // made and selected) cost several times the question, once for every font of every export.
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    if (!dc)
        return 0;
    const rtl::ScopeExit freeDc([dc] { win::DeleteDC(dc); });
    // Declared before the restoring guard so that it is destroyed after it: the old font is back
    // in the context before this one goes, and the context itself is deleted last.
    gui::TFont fallback;
    const win::HGDIOBJ held = win::SelectObject(dc, font.Handle());
    const rtl::ScopeExit restore([dc, held] { win::SelectObject(dc, held); });
    // The call returns 0 for a font without outlines, such as a raster font. Arial then answers in
    // its place, with the other properties of the font kept.
    if (win::GetOutlineTextMetricsA(dc, 0, nullptr) == 0) {
        fallback.Assign(&font);
        fallback.SetName("Arial");
        win::SelectObject(dc, fallback.Handle());
    }
    if (win::GetOutlineTextMetricsA(dc, 0, nullptr) == 0)
        return 0;
    win::OUTLINETEXTMETRIC metrics;
    win::GetOutlineTextMetricsA(dc, sizeof metrics, &metrics);
    const int charset = metrics.otmTextMetrics.tmCharSet;
    // Stored under the name of the font that was asked for, even when Arial gave the answer, so
    // the fallback is not repeated for it.
    charsetTable_.emplace_back(font.Name(), charset);
    return charset;
}

// Builds the style for an object by the way it will be exported: as text, as a straight line or as
// a picture. A rectangle gives -1, since it has no cell of its own; AddObject hands rectangles to
// AddRectangle before it comes here.
int TrptIEMatrix::AddStyleOfObject(report::TrptReportComponent* obj)
{
    auto style = std::make_unique<TrptIEMStyle>();
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (IsMemo(obj, RotatedAsPicture)) {
        auto* memo = static_cast<report::TrptCustomMemoView*>(obj);
        report::TrptHighlight* highlight = memo->Highlight();
        // Font and fill change together: without a font of its own, an active highlight changes
        // neither.
        const bool highlighted = highlight->Active && highlight->Font();
        style->Font->Assign(highlighted ? highlight->Font() : memo->Font());
        style->Color = highlighted ? highlight->Color : memo->Color();
        style->DisplayFormat->Assign(memo->DisplayFormat());
        style->HAlign = memo->HAlign;
        style->VAlign = memo->VAlign;
        style->LineSpacing = memo->LineSpacing;
        style->GapX = memo->GapX;
        style->GapY = memo->GapY;
        style->CharSpacing = memo->CharSpacing;
        style->ParagraphGap = memo->ParagraphGap;
        style->WordBreak = memo->WordBreak;
        style->Rotation = memo->Rotation();
        style->Charset = style->Font->Charset();
        if (style->Charset == kDefaultCharset)
            style->Charset = GetFontCharset(*style->Font);
        style->FrameTyp = memo->Frame()->Typ;
    } else if (IsLine(obj)) {
        style->Color = view->Color();
        // The side has to match the one-pixel cell AddObject makes: a vertical line is its left
        // side, a horizontal one its top side. The fixed font below lets lines of equal frame and
        // colour share one style.
        style->FrameTyp = obj->Width() == 0 ? kLeft : kTop;
        style->Font->SetName("Arial");
        style->Font->SetSize(1);
    } else if (IsRectangle(obj)) {
        return -1;
    } else {
        style->Font->Assign(obj->Font());
        if (view) {
            style->Color = view->Color();
            // A slanted line gets no frame sides, as its picture already shows the line and a
            // frame would draw a box around it.
            style->FrameTyp = dynamic_cast<report::TrptCustomLineView*>(obj) ? 0 : view->Frame()->Typ;
        }
    }
    if (view) {
        style->FrameWidth = float(view->Frame()->Width());
        style->FrameColor = view->Frame()->Color();
        style->FrameStyle = view->Frame()->Style();
    }
    return AddStyle(std::move(style));
}

// Splits a memo with a shadow into the memo without it and two filled strips. A memo of 100 x 50
// at (0, 0) with a shadow of 4 becomes a body of 96 x 46, a strip of 4 x 46 at (96, 4) and one of
// 96 x 4 at (4, 46). The strips overlap in the lower right corner, where both have the same
// colour.
void TrptIEMatrix::AddShadowed(report::TrptReportComponent* obj)
{
    auto* memo = static_cast<report::TrptCustomMemoView*>(obj);
    report::TrptFrame& frame = *memo->Frame();
    const double shadow = frame.ShadowWidth;
    const double width = memo->Width();
    const double height = memo->Height();
    memo->SetWidth(width - shadow);
    memo->SetHeight(height - shadow);
    // Must be off before AddObject is called below, which would otherwise send the memo straight
    // back here without end.
    frame.DropShadow = false;
    {
        // The memo belongs to the report, so its size and shadow are put back even if AddObject
        // throws. The strips are placed afterwards from the saved width and height.
        const rtl::ScopeExit restore([memo, width, height] {
            memo->SetWidth(width);
            memo->SetHeight(height);
            memo->Frame()->DropShadow = true;
        });
        AddObject(memo);
    }
    report::TrptMemoView strip(nullptr);
    strip.SetName("Shadow");
    strip.Font()->SetSize(1);
    strip.SetColor(frame.ShadowColor);
    strip.SetBounds(memo->AbsLeft() + width - shadow, memo->AbsTop() + shadow, shadow, height - shadow);
    AddObject(&strip);
    strip.SetBounds(memo->AbsLeft() + shadow, memo->AbsTop() + height - shadow, width - shadow, shadow);
    AddObject(&strip);
}

// Replaces a rectangle by objects the grid can show as cells. An unfilled one becomes four lines,
// which leaves the cells inside it to other objects; a filled one becomes an empty memo framed on
// all sides.
void TrptIEMatrix::AddRectangle(report::TrptReportComponent* obj)
{
    auto* shape = static_cast<report::TrptShapeView*>(obj);
    const double left = shape->AbsLeft();
    const double top = shape->AbsTop();
    const double width = shape->Width();
    const double height = shape->Height();
    if (shape->Color() == gui::clNone) {
        // Each edge has a width or height of exactly 0, which is what IsLine asks for, so that
        // AddObject makes a frame side of it and not a picture.
        const double edges[4][4] = {{left, top, width, 0},
                                    {left, top, 0, height},
                                    {left, top + height, width, 0},
                                    {left + width, top, 0, height}};
        for (const auto& edge : edges) {
            report::TrptLineView line(nullptr);
            line.SetName("Line");
            line.SetFrame(shape->Frame());
            line.SetBounds(edge[0], edge[1], edge[2], edge[3]);
            AddObject(&line);
        }
        return;
    }
    report::TrptMemoView rect(nullptr);
    rect.SetName("Rect");
    rect.SetFrame(shape->Frame());
    rect.Frame()->Typ = kAllSides;
    rect.SetColor(shape->Color());
    rect.Font()->SetSize(1);
    rect.SetBounds(left, top, width, height);
    AddObject(&rect);
}

// Draws an object into a picture of its own, with its upper left corner at the picture's corner,
// and corrects the object's place and size to positive ones on the way. The result is a bitmap at
// DrawingDpi, a metafile or a bitmap at screen size, in that order of preference.
void TrptIEMatrix::RenderPicture(report::TrptReportComponent* obj, TrptIEMObject& object)
{
    object.HoldsText = false;
    double offsetX = -obj->AbsLeft();
    double offsetY = -obj->AbsTop();
    // Comes before the sign tests, so that a size that rounds to 0 becomes 1 whatever its sign:
    // -0.4 turns into 1, not into 0.4.
    if (rtl::RoundToInt(object.PosWidth) == 0)
        object.PosWidth = 1;
    if (rtl::RoundToInt(object.PosHeight) == 0)
        object.PosHeight = 1;
    // A negative width means the object extends to the left of its position. At 100 with a width
    // of -30 it covers 70 to 100: PosLeft becomes 70, PosWidth 30 and the offset -70, which puts
    // its left edge at 0 in the picture.
    if (object.PosWidth < 0) {
        object.PosWidth = -object.PosWidth;
        object.PosLeft -= object.PosWidth;
        offsetX += object.PosWidth;
    }
    if (object.PosHeight < 0) {
        object.PosHeight = -object.PosHeight;
        object.PosTop -= object.PosHeight;
        offsetY += object.PosHeight;
    }
    // A frame would be drawn around the picture as well as by the cell: it is hidden while the object
    // draws, except that a line draws with its frame width.
    auto* view = dynamic_cast<report::TrptView*>(obj);
    const double frameWidth = view ? view->Frame()->Width() : 0;
    const bool hideFrame = view && view->Frame()->Typ != 0 && frameWidth > 0;
    if (hideFrame)
        view->Frame()->SetWidth(0);
    if (hideFrame && dynamic_cast<report::TrptCustomLineView*>(obj))
        view->Frame()->SetWidth(frameWidth);
    // The frame belongs to the report's object, so its width returns even when drawing throws. If
    // nothing was hidden, the pointer is null and nothing is done.
    const rtl::ScopeExit restore([view = hideFrame ? view : nullptr, frameWidth] {
        if (view)
            view->Frame()->SetWidth(frameWidth);
    });
    const int width = rtl::RoundToInt(object.PosWidth);
    const int height = rtl::RoundToInt(object.PosHeight);
    if (DrawingDpi > 0 && view && HoldsDrawing(*view)) {
        // Drawn for the finer device, so that its hatches repeat as far apart on paper as on the screen.
        const double scale = DrawingDpi / 96.0;
        // For a width of 100 at 300 dpi the scale is 3.125, and 101 x 3.125 = 315.625 gives a
        // bitmap 316 dots wide.
        object.Picture = std::make_unique<gui::TBitmap>();
        object.Picture->SetPixelFormat(gui::pf24bit);
        // Whole pixels up, so that the picture has no fewer dots an inch than asked where it is shown at the
        // layout's size.
        object.Picture->SetSize(int(std::ceil((width + 1) * scale)), int(std::ceil((height + 1) * scale)));
        gui::TCanvas& canvas = *object.Picture->Canvas();
        win::SetMemoryDCResolution(canvas.Handle(), DrawingDpi);
        canvas.Brush()->SetColor(gui::clWhite);
        canvas.FillRect({0, 0, object.Picture->Width(), object.Picture->Height()});
        // The offsets are scaled like the object itself; unscaled ones would move it away from the
        // picture's corner.
        obj->Draw(&canvas, scale, scale, offsetX * scale, offsetY * scale);
        object.PictureDpi = DrawingDpi;
    } else if (MetafilePictures) {
        object.Drawing->SetWidth(width);
        object.Drawing->SetHeight(height);
        gui::TMetafileCanvas canvas(object.Drawing.get(), nullptr);
        obj->Draw(&canvas, 1, 1, offsetX, offsetY);
    } else {
        object.Picture = std::make_unique<gui::TBitmap>();
        object.Picture->SetPixelFormat(gui::pf24bit);
        // One pixel more each way keeps a line drawn exactly at the right or bottom edge inside
        // the bitmap.
        object.Picture->SetSize(width + 1, height + 1);
        obj->Draw(object.Picture->Canvas(), 1, 1, offsetX, offsetY);
    }
}

// Takes one object into the grid. Shadowed memos and rectangles are broken into simpler objects
// that come back through here; the others get a style, a place and their contents as text, as a
// frame side or as a picture, and end in AddRecord.
void TrptIEMatrix::AddObject(report::TrptReportComponent* obj)
{
    if (obj->Name() == "_pagebackground" && !ExportBackground)
        return;
    // Bounds that are no numbers have no place in the grid.
    for (const double value : {obj->AbsLeft(), obj->AbsTop(), obj->Width(), obj->Height()})
        if (!std::isfinite(value))
            return;
    auto* memo = dynamic_cast<report::TrptCustomMemoView*>(obj);
    // Asked before IsMemo, so a memo that will be drawn as a picture also has its shadow split off
    // first.
    if (memo && memo->Frame()->DropShadow) {
        AddShadowed(obj);
        return;
    }
    if (IsRectangle(obj)) {
        AddRectangle(obj);
        return;
    }
    auto object = std::make_unique<TrptIEMObject>();
    object->StyleNo = AddStyleOfObject(obj);
    if (object->StyleNo != -1)
        object->CellStyle = styles_[std::size_t(object->StyleNo)].get();
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (view)
        object->URL = view->URL();
    // A link to an anchor, "#" and a name, becomes "@" and the page number the preview pages give
    // for that name. Without preview pages it stays as it is.
    if (OwnerReport && OwnerReport->PreviewPages() && object->URL.starts_with("#"))
        object->URL = "@" + std::to_string(OwnerReport->PreviewPages()->GetAnchorPage(object->URL.substr(1)));
    // The top is clamped on its own page before the offset of the earlier pages is added: an
    // object at 10 on a page that starts at 1000 lies at 1010. Width and height keep their sign
    // here; the line and picture branches below turn negative ones round.
    object->PosLeft = std::clamp(obj->AbsLeft(), 0.0, kFarthest);
    object->PosTop = std::clamp(obj->AbsTop(), 0.0, kFarthest) + pageOffsetY_;
    object->PosWidth = std::clamp(obj->Width(), -kFarthest, kFarthest);
    object->PosHeight = std::clamp(obj->Height(), -kFarthest, kFarthest);

    if (IsMemo(obj, RotatedAsPicture)) {
        object->Lines->Assign(memo->Memo());
        object->TagsOn = memo->AllowHTMLTags;
        // Text in the OEM charset is converted line by line by way of its single-byte form, as the
        // conversion works on bytes and not on wide characters.
        if (memo->Font()->Charset() == kOemCharset)
            for (int i = 0; i < object->Lines->Count(); ++i)
                object->Lines->SetStrings(
                    i, rtl::AnsiToWide(report::rptOemToAnsiStr(rtl::WideToAnsi(object->Lines->Strings(i)))));
    } else if (IsLine(obj)) {
        // A one-pixel cell whose left or top frame side draws the line.
        if (object->PosWidth < 0) {
            // The start moves to the other end: a line at 50 with a width of -20 becomes one at 30
            // with a width of 20.
            object->PosLeft += object->PosWidth;
            object->PosWidth = -object->PosWidth;
        }
        if (object->PosHeight < 0) {
            object->PosTop += object->PosHeight;
            object->PosHeight = -object->PosHeight;
        }
        if (object->PosWidth == 0)
            object->PosWidth = 1;
        if (object->PosHeight == 0)
            object->PosHeight = 1;
    } else if (obj->Name() != "_pagebackground") {
        // A page background gets no picture; only its style enters the grid.
        RenderPicture(obj, *object);
    }
    // The parent is tested first because a null parent would equal a band that is not set.
    if (obj->Parent() && (pageHeaderBand_ || pageFooterBand_)) {
        object->InHeader = obj->Parent() == pageHeaderBand_;
        object->InFooter = obj->Parent() == pageFooterBand_;
    }
    AddRecord(std::move(object));
}

// Takes ownership of a finished object, widens the overall extents and notes its four edges as
// boundaries. Its position must be final by now, since the boundaries are not updated later.
// Column and row stay open until PlaceObjects, when the merged boundaries are known.
void TrptIEMatrix::AddRecord(std::unique_ptr<TrptIEMObject> object)
{
    rightExtent_ = std::max(rightExtent_, object->PosLeft + object->PosWidth);
    bottomExtent_ = std::max(bottomExtent_, object->PosTop + object->PosHeight);
    leftExtent_ = std::min(leftExtent_, object->PosLeft);
    topExtent_ = std::min(topExtent_, object->PosTop);
    if (nonZeroMinLeft_ == 0 || object->PosLeft < nonZeroMinLeft_)
        nonZeroMinLeft_ = object->PosLeft;
    AddBoundary(xPositions_, object->PosLeft);
    AddBoundary(xPositions_, object->PosLeft + object->PosWidth);
    AddBoundary(yPositions_, object->PosTop);
    AddBoundary(yPositions_, object->PosTop + object->PosHeight);
    auto record = std::make_unique<TrptIEMObjectList>();
    record->Item = std::move(object);
    records_.push_back(std::move(record));
}

// Call it after the page's last object: the lowest edge so far becomes the page's end, and objects
// added later are placed below it. A page without objects ends where the one before it did.
void TrptIEMatrix::AddPage(gui::TPrinterOrientation orientation, double width, double height, double leftMargin,
                           double topMargin, double rightMargin, double bottomMargin)
{
    TrptIEMPage page;
    page.Bottom = bottomExtent_;
    page.Orientation = orientation;
    page.Width = width;
    page.Height = height;
    page.LeftMargin = leftMargin;
    page.TopMargin = topMargin;
    page.RightMargin = rightMargin;
    page.BottomMargin = bottomMargin;
    pages_.push_back(page);
    pageOffsetY_ = bottomExtent_;
}

// --- building the grid ---

void TrptIEMatrix::Tick()
{
    if (progress_)
        progress_->StepIt();
}

// Builds the grid from the collected records. The order of the steps matters: places need merged
// boundaries, cells need places, cutting needs filled cells, and frames can be compared only once
// the pieces and their neighbours are final.
void TrptIEMatrix::Prepare()
{
    if (ProgressVisible) {
        progress_ = report::CreateProgressWindow();
        if (progress_)
            progress_->StartProgress(kProgressTicks, report::rptGetResources().Get("ProgressWait"), false, true);
    }
    // Closes the progress window when a step throws, too; on the normal way it is closed before
    // the empty rows are deleted.
    const rtl::ScopeExit freeProgress([this] { progress_.reset(); });

    if (FillBackground) {
        auto style = std::make_unique<TrptIEMStyle>();
        style->Color = 0xFFFFFF;
        auto object = std::make_unique<TrptIEMObject>();
        object->StyleNo = AddStyle(std::move(style));
        object->CellStyle = styles_[std::size_t(object->StyleNo)].get();
        object->PosLeft = CropFill ? leftExtent_ : 0;
        object->PosTop = CropFill ? topExtent_ : 0;
        // With a crop, left edge plus width can pass the last boundary: from 50 with a right
        // extent of 200 it reaches 250. Span stops at the last boundary, so the fill still ends at
        // 200.
        object->PosWidth = rightExtent_;
        object->PosHeight = bottomExtent_;
        AddBoundary(xPositions_, 0);
        AddBoundary(yPositions_, 0);
        auto record = std::make_unique<TrptIEMObjectList>();
        record->Item = std::move(object);
        // The fill goes to the front because BuildCells lets later records overwrite earlier ones.
        // Moving the other records up by one is harmless here, as no cell refers to them yet.
        records_.insert(records_.begin(), std::move(record));
    }
    PlaceObjects();
    // The cast makes this a 64-bit product. A grid of 10,000 x 6,000 boundaries, 60 million cells,
    // is refused.
    if (std::uint64_t(xPositions_.size()) * yPositions_.size() > kMostCells)
        throw rtl::Exception("Export grid too large (" + std::to_string(xPositions_.size()) + " x "
                             + std::to_string(yPositions_.size()) + " cells)");
    // One column per boundary, not per gap: the last column and row start at the closing boundary
    // and hold no object, as Span does not go beyond it.
    columnTotal_ = int(xPositions_.size());
    rowCount_ = int(yPositions_.size());
    BuildCells();
    SplitCoveredObjects();
    if (MergeFrames)
        OptimizeFrames();
    progress_.reset();
    if (!KeepEmptyRows)
        for (int i = 0; i < rowCount_ - 1;) {
            // The last row is not examined, since it only carries the closing boundary. After a
            // deletion the next row has moved to the same index, so i advances only past a row
            // that is kept.
            bool empty = true;
            for (int x = 0; x < columnTotal_ && empty; ++x)
                empty = cells_[std::size_t(x + i * columnTotal_)] == -1;
            if (empty)
                DeleteRow(i);
            else
                ++i;
        }
}

void TrptIEMatrix::OptimizeBoundaries(std::vector<double>& list)
{
    std::sort(list.begin(), list.end());
    Tick();
    // Boundaries within the tolerance collapse to the highest of their group.
    for (std::size_t i = 0; i + 1 < list.size();) {
        // Chains merge as well: with a tolerance of 0.5, the list 10, 10.3, 10.6, 20 becomes 10.6,
        // 20, although 10 and 10.6 lie further apart than that. Equal boundaries go too, as long
        // as the tolerance is above 0.
        if (MergeTolerance > list[i + 1] - list[i])
            list.erase(list.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    Tick();
    Tick();
    Tick();
}

// Turns positions into columns, rows and spans. Both lists must be merged before the first record
// is placed, since every removed boundary shifts the indices after it. The objects keep their
// unmerged positions; only the records speak in cells.
void TrptIEMatrix::PlaceObjects()
{
    OptimizeBoundaries(xPositions_);
    OptimizeBoundaries(yPositions_);
    for (const auto& record : records_) {
        const TrptIEMObject& object = *record->Item;
        const int col = FindBoundary(xPositions_, object.PosLeft);
        if (col != int(xPositions_.size()))
            record->Col = col;
        record->ColSpan = Span(xPositions_, record->Col, object.PosLeft, object.PosLeft + object.PosWidth);
        const int row = FindBoundary(yPositions_, object.PosTop);
        if (row != int(yPositions_.size()))
            record->Row = row;
        record->RowSpan = Span(yPositions_, record->Row, object.PosTop, object.PosTop + object.PosHeight);
    }
    Tick();
}

// Writes the record numbers into the cells in the order the objects were added, so that a later
// object covers an earlier one.
void TrptIEMatrix::BuildCells()
{
    cells_.assign(std::size_t(columnTotal_) * std::size_t(rowCount_), -1);
    for (std::size_t r = 0; r < records_.size(); ++r) {
        TrptIEMObjectList& record = *records_[r];
        TrptIEMObject& object = *record.Item;
        // A transparent object shows the fill of what lies under it.
        const int under = GetCell(record.Col, record.Row);
        // Judged by the object's upper left cell, which must be read before the object's own
        // number is written there. The fill is not taken if it equals the font colour, as the text
        // would vanish in it. Stacked transparent objects pass the fill on, because the lower one
        // has received its own by then.
        if (object.CellStyle && object.CellStyle->Color == gui::clNone && under != -1) {
            const TrptIEMStyle* below = records_[std::size_t(under)]->Item->CellStyle;
            if (below && below->Color != gui::clNone && below->Color != object.CellStyle->Font->Color()) {
                object.StyleNo = AddVariant(object.StyleNo, object.CellStyle->FrameTyp, below->Color);
                object.CellStyle = styles_[std::size_t(object.StyleNo)].get();
            }
        }
        for (int y = record.Row; y < std::min(record.Row + record.RowSpan, rowCount_); ++y)
            for (int x = record.Col; x < std::min(record.Col + record.ColSpan, columnTotal_); ++x)
                cells_[std::size_t(x + y * columnTotal_)] = int(r);
    }
    Tick();
}

// Measures the rectangle of cells with the same record to the right of and below (x, y). The first
// row sets the width, and rows are added while their run is at least as wide: runs of 3, 5 and 2
// give 3 x 2. The cell must hold a record; from an empty one the run would not end, because
// GetCell answers -1 outside the grid as well.
void TrptIEMatrix::GetCellRect(int x, int y, int& width, int& height) const
{
    const int record = GetCell(x, y);
    const auto runFrom = [&](int row) {
        int run = 0;
        while (GetCell(x + run, row) == record)
            ++run;
        return run;
    };
    width = runFrom(y);
    height = 1;
    while (y + height < rowCount_ && runFrom(y + height) >= width)
        ++height;
}

// Makes each object that is seen in the grid a full rectangle. One whose visible cells match its
// place and span is confirmed; otherwise the rectangle found is cut off as a new record. A 3 x 3
// object covered in its middle cell gives pieces of 3 x 1, 1 x 2, 1 x 2 and 1 x 1. The cut record
// stays in the list, without cells at the end, so that the indices of the others hold.
void TrptIEMatrix::SplitCoveredObjects()
{
    for (int y = 0; y < rowCount_; ++y)
        for (int x = 0; x < columnTotal_; ++x) {
            const int r = GetCell(x, y);
            if (r == -1 || records_[std::size_t(r)]->Confirmed)
                continue;
            int width = 0;
            int height = 0;
            GetCellRect(x, y, width, height);
            TrptIEMObjectList& record = *records_[std::size_t(r)];
            if (x == record.Col && y == record.Row && width == record.ColSpan && height == record.RowSpan)
                record.Confirmed = true;
            else
                CutPiece(r, x, y, width, height);
        }
    Tick();
}

// Makes a new, already confirmed record from a rectangle of cells that belong to the given one.
// The old record keeps its column, row and spans, because TrimPieceFrames compares every piece
// with the whole object. The reference to the cut object survives the growth of the list, as each
// record is allocated on its own.
void TrptIEMatrix::CutPiece(int record, int x, int y, int width, int height)
{
    TrptIEMObject& cut = *records_[std::size_t(record)]->Item;
    auto piece = std::make_unique<TrptIEMObject>();
    piece->StyleNo = cut.StyleNo;
    piece->CellStyle = cut.CellStyle;
    // The piece is measured by the grid's boundaries, not by the object's edges, which may have
    // been merged.
    piece->PosLeft = GetXPos(x);
    piece->PosTop = GetYPos(y);
    piece->PosWidth = GetXPos(x + width) - piece->PosLeft;
    piece->PosHeight = GetYPos(y + height) - piece->PosTop;
    piece->HoldsText = cut.HoldsText;
    piece->TagsOn = cut.TagsOn;
    // The piece that holds most of the object takes what it shows, its link included.
    if (cut.PosTop + cut.PosHeight - piece->PosTop > cut.PosHeight / 3
        && cut.PosLeft + cut.PosWidth - piece->PosLeft > cut.PosWidth / 3) {
        // Only where the piece starts counts: in an object of 90 x 90 at (0, 0) it must start
        // before 60 both ways. The first such piece takes the contents, and the object is emptied,
        // so that later pieces show only the style and nothing appears twice.
        piece->Picture = std::move(cut.Picture);
        piece->PictureDpi = cut.PictureDpi;
        piece->HoldsText = cut.HoldsText;
        piece->Lines->Assign(cut.Lines.get());
        piece->URL = std::move(cut.URL);
        piece->Drawing = std::move(cut.Drawing);
        cut.Lines->Clear();
        cut.HoldsText = true;
        cut.URL.clear();
        // A later piece may also meet the condition and would then move a null drawing into
        // itself.
        MakeEmptyDrawing(cut);
    }
    auto entry = std::make_unique<TrptIEMObjectList>();
    entry->Item = std::move(piece);
    entry->Col = x;
    entry->Row = y;
    entry->ColSpan = width;
    entry->RowSpan = height;
    entry->Confirmed = true;
    TrimPieceFrames(*records_[std::size_t(record)], *entry);
    records_.push_back(std::move(entry));
    const int index = int(records_.size()) - 1;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            cells_[std::size_t(column + row * columnTotal_)] = index;
}

// The edges are compared as the cells they fall on: an edge merged into a boundary nearby, or the sum of a
// piece's place and size rounded apart from the object's, still lies on the object's edge.
void TrptIEMatrix::TrimPieceFrames(const TrptIEMObjectList& cutRecord, TrptIEMObjectList& pieceRecord)
{
    const TrptIEMObject& cut = *cutRecord.Item;
    TrptIEMObject& piece = *pieceRecord.Item;
    if (!cut.CellStyle || !piece.CellStyle)
        return;
    // A piece keeps a side only where it touches that side of the whole object. If a framed object
    // over rows 2 to 4 is cut so that a piece holds just row 2, the piece keeps the top side and
    // loses the bottom one.
    const report::TrptFrameTypes sides = cut.CellStyle->FrameTyp;
    report::TrptFrameTypes kept = 0;
    if (pieceRecord.Row == cutRecord.Row)
        kept |= sides & kTop;
    if (pieceRecord.Col == cutRecord.Col)
        kept |= sides & kLeft;
    if (pieceRecord.Row + pieceRecord.RowSpan == cutRecord.Row + cutRecord.RowSpan)
        kept |= sides & kBottom;
    if (pieceRecord.Col + pieceRecord.ColSpan == cutRecord.Col + cutRecord.ColSpan)
        kept |= sides & kRight;
    if (kept != piece.CellStyle->FrameTyp) {
        piece.StyleNo = AddVariant(cut.StyleNo, kept, cut.CellStyle->Color);
        piece.CellStyle = styles_[std::size_t(piece.StyleNo)].get();
    }
}

// Drops the top or left side of an object when the neighbour above or to the left draws the same
// line. Bottom and right sides are not touched, so two neighbours cannot both give up the line
// between them.
void TrptIEMatrix::OptimizeFrames()
{
    // A side the neighbour draws already in the same width and colour is drawn once.
    const auto draws = [&](int record, report::TrptFrameTypes side, const TrptIEMStyle& like) {
        if (record == -1)
            return false;
        const TrptIEMStyle* style = records_[std::size_t(record)]->Item->CellStyle;
        return style && (style->FrameTyp & side) && style->FrameWidth == like.FrameWidth
               && style->FrameColor == like.FrameColor;
    };
    for (int y = 0; y < rowCount_; ++y)
        for (int x = 0; x < columnTotal_; ++x) {
            const int r = GetCell(x, y);
            if (r == -1)
                continue;
            TrptIEMObject& object = *records_[std::size_t(r)]->Item;
            if (!object.CellStyle)
                continue;
            report::TrptFrameTypes sides = object.CellStyle->FrameTyp;
            const int above = GetCell(x, y - 1);
            // A cell above that holds the same record lies inside the object and is no neighbour.
            if ((sides & kTop) && y > 0 && above != r && draws(above, kBottom, *object.CellStyle))
                sides &= report::TrptFrameTypes(~kTop);
            const int left = GetCell(x - 1, y);
            if ((sides & kLeft) && x > 0 && left != r && draws(left, kRight, *object.CellStyle))
                sides &= report::TrptFrameTypes(~kLeft);
            // Other objects may share the style, so the object moves to a variant. Its further
            // cells then see the reduced sides.
            if (sides != object.CellStyle->FrameTyp) {
                object.StyleNo = AddVariant(object.StyleNo, sides, object.CellStyle->Color);
                object.CellStyle = styles_[std::size_t(object.StyleNo)].get();
            }
        }
}

// Takes an empty row out of the grid and closes the gap. The row needs a boundary after it,
// because GetYPos gives 0 beyond the end and the height would come out wrong; Prepare therefore
// stops before the last row. The objects' PosTop is not moved, so a row's place after this is read
// with GetYPos.
void TrptIEMatrix::DeleteRow(int row)
{
    const double top = GetYPos(row);
    const double bottom = GetYPos(row + 1);
    const double height = bottom - top;
    // The pages' ends below the row move up with the rows, so that a writer still finds where each page
    // ends; an end inside the row goes to its top.
    for (TrptIEMPage& page : pages_) {
        // For a row from 100 to 120, a page end at 300 moves to 280, one at 120 to 100, and one at
        // 110 to 100.
        if (page.Bottom >= bottom)
            page.Bottom -= height;
        else if (page.Bottom > top)
            page.Bottom = top;
    }
    // With boundaries 0, 100, 120, 300 and row 1, the later ones become 100 and 280; erasing the
    // row's own entry then leaves 0, 100, 280.
    for (std::size_t i = std::size_t(row) + 1; i < yPositions_.size(); ++i)
        yPositions_[i] -= height;
    yPositions_.erase(yPositions_.begin() + row);
    cells_.erase(cells_.begin() + std::ptrdiff_t(row) * columnTotal_,
                 cells_.begin() + std::ptrdiff_t(row + 1) * columnTotal_);
    --rowCount_;
    // The cells moved up: so do the rectangles below the row, and one that spans it loses it (only one that
    // holds no cell can, a zero-width object or one cut into pieces).
    for (const auto& record : records_) {
        if (record->Row > row)
            --record->Row;
        else if (record->Row + record->RowSpan > row)
            --record->RowSpan;
    }
}

// Frees the records and styles, so object and style pointers handed out earlier are no longer
// valid. The page offset returns to 0, which puts the next page at the top again.
void TrptIEMatrix::Clear()
{
    records_.clear();
    styles_.clear();
    xPositions_.clear();
    yPositions_.clear();
    pages_.clear();
    charsetTable_.clear();
    cells_.clear();
    pageOffsetY_ = 0;
}

// --- reading ---

int TrptIEMatrix::GetCell(int x, int y) const
{
    // Gives -1 both for an empty cell and outside the grid, which the run search and the neighbour
    // tests rely on at the edges. The size test covers cells that were emptied while the totals
    // still stand, as after Clear.
    if (x < 0 || y < 0 || x >= columnTotal_ || y >= rowCount_
        || std::size_t(x + y * columnTotal_) >= cells_.size())
        return -1;
    return cells_[std::size_t(x + y * columnTotal_)];
}

TrptIEMObject* TrptIEMatrix::GetObjectAt(int x, int y) const
{
    const int record = GetCell(x, y);
    return record == -1 ? nullptr : records_[std::size_t(record)]->Item.get();
}

// Goes by record number, not by cell, so it also reaches objects that hold no cell, such as one
// that was cut into pieces.
TrptIEMObject* TrptIEMatrix::GetObjectById(int index) const
{
    return index >= 0 && index < int(records_.size()) ? records_[std::size_t(index)]->Item.get() : nullptr;
}

// Column, row and spans are in cells, not pixels. An index outside the list gives four zeros,
// which a span of 0 tells from an object that fills cells.
void TrptIEMatrix::GetObjectPos(int index, int& x, int& y, int& dx, int& dy) const
{
    if (index < 0 || index >= int(records_.size())) {
        x = y = dx = dy = 0;
        return;
    }
    const TrptIEMObjectList& record = *records_[std::size_t(index)];
    x = record.Col;
    y = record.Row;
    dx = record.ColSpan;
    dy = record.RowSpan;
}

// The left edge of a column; its width is the next column's position less this one. An index out
// of range gives 0, which is a possible position too.
double TrptIEMatrix::GetXPos(int index) const
{
    return index >= 0 && index < int(xPositions_.size()) ? xPositions_[std::size_t(index)] : 0;
}

double TrptIEMatrix::GetYPos(int index) const
{
    return index >= 0 && index < int(yPositions_.size()) ? yPositions_[std::size_t(index)] : 0;
}

TrptIEMStyle* TrptIEMatrix::GetStyleById(int index) const
{
    return index >= 0 && index < int(styles_.size()) ? styles_[std::size_t(index)].get() : nullptr;
}

namespace {

// Reads one field of a page by a member pointer and gives the type's zero value for an index out
// of range, so the page getters below share a single range check.
template <class Value>
Value PageValue(const std::vector<TrptIEMPage>& pages, int index, Value TrptIEMPage::*field)
{
    return index >= 0 && index < int(pages.size()) ? pages[std::size_t(index)].*field : Value{};
}

}  // namespace

// The page's end in the grid's own coordinates, counted from the top of the first page and already
// moved up for deleted rows.
double TrptIEMatrix::GetPageBreak(int index) const { return PageValue(pages_, index, &TrptIEMPage::Bottom); }
double TrptIEMatrix::GetPageWidth(int index) const { return PageValue(pages_, index, &TrptIEMPage::Width); }
double TrptIEMatrix::GetPageHeight(int index) const { return PageValue(pages_, index, &TrptIEMPage::Height); }
double TrptIEMatrix::GetPageLeftMargin(int index) const { return PageValue(pages_, index, &TrptIEMPage::LeftMargin); }
double TrptIEMatrix::GetPageTopMargin(int index) const { return PageValue(pages_, index, &TrptIEMPage::TopMargin); }
double TrptIEMatrix::GetPageRightMargin(int index) const
{
    return PageValue(pages_, index, &TrptIEMPage::RightMargin);
}
double TrptIEMatrix::GetPageBottomMargin(int index) const
{
    return PageValue(pages_, index, &TrptIEMPage::BottomMargin);
}
// For an unknown page this is the orientation whose value is 0.
gui::TPrinterOrientation TrptIEMatrix::GetPageOrientation(int index) const
{
    return PageValue(pages_, index, &TrptIEMPage::Orientation);
}

}  // namespace exporting
