// TrptCustomMemoView: how a memo reaches its drawer.

#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptMemoView.h"

#include <cmath>

namespace report {

namespace {

// Holds the drawer for a layout and gives the view its colour back.
class MemoDrawerHold {
public:
    // The view's colour is read here, so a hold must be made before BeginDraw, which may overwrite
    // it with the highlight's colour.
    MemoDrawerHold(TrptDrawText& drawer, TrptView& view) : drawer_(drawer), view_(view), color_(view.Color())
    {
        drawer_.Lock();
    }
    // Also runs when a layout throws, so neither the highlight's colour nor the drawer's lock
    // outlives the call.
    ~MemoDrawerHold()
    {
        view_.SetColor(color_);
        drawer_.Unlock();
    }
    MemoDrawerHold(const MemoDrawerHold&) = delete;
    MemoDrawerHold& operator=(const MemoDrawerHold&) = delete;

private:
    TrptDrawText& drawer_;
    TrptView& view_;
    gui::TColor color_;
};

}  // namespace

// Memos share the drawer returned here, so nothing set on it by one memo may be relied on by
// another: each use locks it, sets it up in full and lays out again.
TrptDrawText& TrptCustomMemoView::Drawer() const
{
    TrptReport* report = OwningReport();
    return report && report->TextDrawer() ? *report->TextDrawer() : SharedDrawText();
}

double TrptCustomMemoView::VerticalGaps() const
{
    const TrptFrame& frame = *Frame();
    double gaps = 2 * GapY;
    if (frame.Typ & 1 << ftTop)
        gaps += (frame.Width() - 1) / 2;
    if (frame.Typ & 1 << ftBottom)
        gaps += frame.Width() / 2;
    if (frame.DropShadow)
        gaps += frame.ShadowWidth;
    return gaps;
}

double TrptCustomMemoView::HorizontalGaps() const
{
    const TrptFrame& frame = *Frame();
    double gaps = 2 * GapX;
    if (frame.Typ & 1 << ftLeft)
        gaps += (frame.Width() - 1) / 2;
    if (frame.Typ & 1 << ftRight)
        gaps += frame.Width() / 2;
    if (frame.DropShadow)
        gaps += frame.ShadowWidth;
    return gaps;
}

void TrptCustomMemoView::PrepareDraw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // The base goes first, because the device edges read below are those for this scale and
    // offset.
    TrptStretcheable::PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    const TrptFrame& frame = *Frame();
    const double w = frame.Width();
    auto has = [&frame](TrptFrameType side) { return (frame.Typ & 1 << side) != 0; };
    textArea_.left = rptDeviceCoord(DevLeft() + (has(ftLeft) ? rptDeviceCoord((scaleX * w - 1) / 2) : 0) +
                                    double(rptDeviceCoord(scaleX * GapX)));
    textArea_.top = rptDeviceCoord(DevTop() + (has(ftTop) ? rptDeviceCoord((scaleY * w - 1) / 2) : 0) +
                                   double(rptDeviceCoord(scaleY * GapY)));
    textArea_.right = rptDeviceCoord(DevRight() - (has(ftRight) ? rptDeviceCoord(scaleX * w / 2) : 0) -
                                     double(rptDeviceCoord(scaleX * GapX)) + 1);
    textArea_.bottom = rptDeviceCoord(DevBottom() - (has(ftBottom) ? rptDeviceCoord(scaleY * w / 2) : 0) -
                                      double(rptDeviceCoord(scaleY * GapY)) + 1);
}

TrptFloatRect TrptCustomMemoView::LayoutArea() const
{
    // As the device's area at scale 1, whose right and bottom edges take the last pixel in.
    return {0, 0, Width() - HorizontalGaps() + 1, Height() - VerticalGaps() + 1};
}

// Leaves the view's colour alone; BeginDraw sets that, so CalcHeight and CalcWidth can measure
// without touching it.
void TrptCustomMemoView::SetUpDrawer(TrptDrawText& drawer) const
{
    drawer.SetFont(highlight_->Active ? *highlight_->Font() : *Font());
    drawer.SetOptions(WordWrap, AllowHTMLTags, rotation_, Wysiwyg, Clipped, WordBreak, RTLReading);
    drawer.SetSpacing(LineSpacing, CharSpacing, ParagraphGap);
}

// Callers hold a MemoDrawerHold, since this changes both the drawer and, for an active highlight,
// the view's colour.
void TrptCustomMemoView::BeginDraw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    TrptDrawText& drawer = Drawer();
    SetUpDrawer(drawer);
    if (highlight_->Active)
        SetColor(highlight_->Color);
    // The natural width comes from a layout in an area of 10000 by 10000 at scale 1. The old right
    // edge and centre are taken before SetWidth changes them: from Left 100 and Width 50 to a new
    // width of 80, haRight keeps 150 and moves Left to 70, haCenter keeps 125 and moves it to 85.
    // The new place and width stay after the drawing.
    if (!DesignMode() && AutoWidth) {
        drawer.SetDimensions({0, 0, 10000, 10000}, {0, 0, 10000, 10000}, 0, 1, 1);
        drawer.LayOut(Lines());
        const double right = Left() + Width();
        const double centre = Left() + Width() / 2;
        SetWidth(drawer.TextWidth() + HorizontalGaps());
        if (HAlign == haRight)
            SetLeft(right - Width());
        else if (HAlign == haCenter)
            SetLeft(centre - Width() / 2);
        if (Parent())
            Parent()->ApplyChildAlign();
    }
    // Has to follow the AutoWidth step, as the text area is worked out from the memo's final place
    // and size.
    PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    if (!PrintingNow())
        PrintScale = 0;
    drawer.SetDimensions(LayoutArea(), textArea_, PrintScale, scaleX, scaleY);
    drawer.LayOut(Lines());
    drawer.SetParaBreaks(FirstParaBreak, LastParaBreak);
}

void TrptCustomMemoView::Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // Both branches write into the memo's own text: a print fills in the macros, while the
    // designer shows a data field as its data set and field name in brackets.
    if (!DesignMode())
        ApplyPageMacros();
    else if (IsDataField())
        SetText(u"[" + rtl::AnsiToWide(DataSet()->UserName()) + u".\"" + rtl::AnsiToWide(DataField()) + u"\"]");
    TrptDrawText& drawer = Drawer();
    MemoDrawerHold hold(drawer, *this);
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    // The view is drawn after BeginDraw, so that it has the highlight's colour and the new width,
    // and before the text, so that it does not cover it.
    TrptStretcheable::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    if (Underlines && rotation_ == 0)
        DrawUnderlines(drawer);
    drawer.OutputText(*canvas, HAlign, VAlign);
}

void TrptCustomMemoView::DrawUnderlines(const TrptDrawText& drawer)
{
    gui::TCanvas& canvas = *DrawCanvas();
    gui::TPen& pen = *canvas.Pen();
    pen.SetColor(Frame()->Color());
    pen.SetWidth(DevFrameWidth());
    pen.SetStyle(gui::psSolid);
    pen.SetMode(gui::pmCopy);
    const double step = DrawScaleY() * drawer.GetLineHeight();
    // A line height of nothing (or less) would rule the same row for ever.
    if (!(step > 0))
        return;
    // With DevTop 0, scale 1, GapY 1, LineSpacing 2 and a line height of 20, first is 0 and the
    // rules fall at 20, 40, 60 and so on, stopping short of the bottom edge.
    const double first = DevTop() + DrawScaleY() * (GapY - LineSpacing + 1);
    for (int k = 1;; ++k) {
        const double y = first + k * step;
        if (!(y < DevBottom()))
            break;
        canvas.MoveTo(DevLeft(), rptDeviceCoord(y));
        canvas.LineTo(DevRight(), rptDeviceCoord(y));
    }
}

// Measures at scale 1 without a canvas and leaves the memo's size as it is. With AutoWidth the
// lines are measured in the same wide area that BeginDraw uses; otherwise they wrap at the present
// width, so the width must be final before this is called.
double TrptCustomMemoView::CalcHeight()
{
    TrptDrawText& drawer = Drawer();
    MemoDrawerHold hold(drawer, *this);
    SetUpDrawer(drawer);
    if (AutoWidth) {
        drawer.SetDimensions({0, 0, 10000, 10000}, {0, 0, 10000, 10000}, 0, 1, 1);
    } else {
        PrepareDraw(nullptr, 1, 1, 0, 0);
        drawer.SetDimensions(LayoutArea(), textArea_, 0, 1, 1);
    }
    drawer.LayOut(Lines());
    return double(rptDeviceCoord(drawer.TextHeight() + VerticalGaps()));
}

double TrptCustomMemoView::CalcWidth()
{
    TrptDrawText& drawer = Drawer();
    MemoDrawerHold hold(drawer, *this);
    SetUpDrawer(drawer);
    drawer.SetDimensions({0, 0, 10000, 10000}, {0, 0, 10000, 10000}, 0, 1, 1);
    drawer.LayOut(Lines());
    return double(rptDeviceCoord(drawer.TextWidth() + HorizontalGaps()));
}

// Must come before the first SplitPart of a text: it drops the layout of an earlier split and
// keeps the whole text, because SplitPart overwrites the memo's text with each part.
void TrptCustomMemoView::BeginSplit()
{
    cuts_.reset();
    splitText_ = Text();
    FirstParaBreak = false;
    LastParaBreak = false;
}

std::u16string TrptCustomMemoView::PartText() const
{
    return cuts_ && cuts_->LaidOut() ? cuts_->Rest() : splitText_;
}

// The text is laid out once, for its first part, and every later part is cut from that layout: laying the
// rest out again for every page made a long text's split grow with the square of its length.
double TrptCustomMemoView::SplitPart()
{
    // The first part puts the whole text back and lays it out. Later parts keep that layout and
    // only need the text area again, as the memo's height may have changed in between.
    if (!cuts_) {
        TrptDrawText& drawer = Drawer();
        MemoDrawerHold hold(drawer, *this);
        SetText(splitText_);
        BeginDraw(nullptr, 1, 1, 0, 0);
        cuts_ = drawer.Cuts();
    } else {
        // The text area at the height this part is given.
        PrepareDraw(nullptr, 1, 1, 0, 0);
    }
    const TrptTextCuts::Part part = cuts_->Next(double(textArea_.bottom - textArea_.top) + 1);
    // No line fits, so the whole height is reported as unused; cuts_ stays, and the next call
    // tries the same lines again.
    if (part.lines == 0) {
        // Everything waits for the next page: the part keeps nothing.
        SetText(std::u16string_view());
        return Height();
    }
    SetText(part.text);
    LastParaBreak = part.paraBreak;
    // Clearing both makes PartText return an empty text once everything is placed.
    if (cuts_->Done()) {
        cuts_.reset();
        splitText_.clear();
    }
    return part.unused;
}

std::u16string TrptCustomMemoView::GetLaidOutText(bool wrapped)
{
    TrptDrawText& drawer = Drawer();
    MemoDrawerHold hold(drawer, *this);
    // The layout is the drawer's own: no canvas is drawn on.
    BeginDraw(nullptr, 1, 1, 0, 0);
    if (!wrapped)
        return drawer.StripTags(Text());
    // The wrapped text ends in a line break of its own, which is cut off here; a text shorter than
    // two characters is left as it is.
    std::u16string text = drawer.GetWrappedText();
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

}  // namespace report
