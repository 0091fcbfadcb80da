/*
 * Gives views their device geometry, background, expression texts and stored differences. Draw
 * first has PrepareDraw turn page coordinates into a device rectangle, which DrawBackground and
 * DrawFrame then use. FetchData overwrites the tag and URL texts with their expanded values, so
 * SaveState has to run before it and RestoreState after it to get the templates back. DiffToXML
 * compares a view with its original and writes only the values that differ, with FrameDiff doing
 * the frame's part.
 */
#include "report/model/views/rptView.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptReport.h"
#include "report/model/rptUtils.h"
#include "report/model/xml/rptXML.h"

#include <cmath>

namespace report {

const classes::TTypeInfo& AlignType()
{
    // The names stand in the order of TrptAlign's enumerators, so a new value belongs at the same
    // place in both lists.
    static const classes::TTypeInfo type =
        classes::EnumType("TrptAlign", {"baNone", "baLeft", "baRight", "baCenter", "baWidth", "baBottom", "baClient"});
    return type;
}

const classes::TTypeInfo& ShiftModeType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TrptShiftMode", {"smDontShift", "smAlways", "smWhenOverlapped"});
    return type;
}

int rptDeviceCoord(double value)
{
    // Two coordinates within this limit differ by at most 2^28, so widths and heights computed
    // from them cannot overflow an int.
    constexpr double limit = 1 << 27;
    // Tested first because std::clamp hands a NaN back unchanged: its comparisons with both limits
    // are false.
    if (std::isnan(value))
        return 0;
    return rtl::RoundToInt(std::clamp(value, -limit, limit));
}

TrptView::TrptView(classes::TComponent* owner) : TrptReportComponent(owner)
{
    SetPreparedFlags(PreparedFlags() | 1 << pfWhole);
}

TrptView::~TrptView() = default;

const classes::TClassInfo& TrptView::StaticClass()
{
    static const classes::TClassInfo info("TrptView", &TrptReportComponent::StaticClass());
    return info;
}

// --- data binding ---

bool TrptView::IsDataField() const
{
    return dataSet_.DataSet() && !dataField_.empty();
}

void TrptView::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Before the base clears published references, which would lose the data set's name.
    if (operation == classes::TOperation::Remove)
        dataSet_.Forget(component);
    TrptReportComponent::Notification(component, operation);
}

// --- a print ---

void TrptView::SaveState()
{
    // There is one saved copy of each text, so a second SaveState before RestoreState would
    // replace the templates with whatever the texts hold by then.
    TrptReportComponent::SaveState();
    savedTagStr_ = tagStr_;
    savedURL_ = url_;
}

void TrptView::RestoreState()
{
    TrptReportComponent::RestoreState();
    tagStr_ = savedTagStr_;
    url_ = savedURL_;
}

void TrptView::FetchData()
{
    // Texts without an opening bracket skip the expansion.
    if (tagStr_.find('[') != std::string::npos)
        ExpandBrackets(tagStr_);
    if (url_.find('[') != std::string::npos)
        ExpandBrackets(url_);
}

void TrptView::ExpandBrackets(std::string& text) const
{
    // Without an owning report there is nothing to calculate with, and the text keeps its
    // brackets.
    if (TrptReport* report = OwningReport())
        text = rptExpandExpressions(text, "[", "]", [report](const std::string& expression) {
            return rtl::VarToStr(report->Calc(expression));
        });
}

// --- drawing ---

void TrptView::Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // Has to come first: the two calls after it read the canvas and device rectangle that it
    // stores.
    PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    DrawFrame();
}

void TrptView::PrepareDraw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    drawCanvas_ = canvas;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    const double left = AbsLeft();
    const double top = AbsTop();
    devLeft_ = rptDeviceCoord(offsetX + scaleX * left);
    devTop_ = rptDeviceCoord(offsetY + scaleY * top);
    // The right edge is rounded from its own page position, not as left plus a rounded width, so
    // neighbours meet without gaps. At scale 1.5 and offset 0, a view at 1 with width 1 runs from
    // 2 to 3, and the next one at 2 starts at 3.
    devRight_ = rptDeviceCoord(offsetX + scaleX * (left + Width()));
    devBottom_ = rptDeviceCoord(offsetY + scaleY * (top + Height()));
    if (frame_.DropShadow) {
        // The shadow lies inside the view's size, so the rectangle shrinks to make room for it.
        // The subtraction is done in double and limited again, which keeps the result in range.
        devRight_ = rptDeviceCoord(double(devRight_) - rptDeviceCoord(scaleX * frame_.ShadowWidth));
        devBottom_ = rptDeviceCoord(double(devBottom_) - rptDeviceCoord(scaleY * frame_.ShadowWidth));
    }
    devWidth_ = devRight_ - devLeft_;
    devHeight_ = devBottom_ - devTop_;
    devFrameWidth_ = rptDeviceCoord(scaleX * frame_.Width());
}

void TrptView::SetDevRect(int left, int top, int right, int bottom)
{
    // Replaces only the rectangle and its size; canvas, scales, offsets and frame width stay as
    // PrepareDraw left them, and the next PrepareDraw sets the rectangle anew.
    devLeft_ = left;
    devTop_ = top;
    devRight_ = right;
    devBottom_ = bottom;
    devWidth_ = right - left;
    devHeight_ = bottom - top;
}

void TrptView::DrawBackground()
{
    gui::TCanvas& canvas = *drawCanvas_;
    // With clNone the fill is skipped and what is already on the canvas stays visible; a hatch can
    // still follow.
    if (color_ != gui::clNone) {
        canvas.Brush()->SetStyle(gui::bsSolid);
        canvas.Brush()->SetColor(color_);
        canvas.FillRect({devLeft_, devTop_, devRight_, devBottom_});
    }
    // bsClear has no hatch: nothing to lay over the colour.
    if (brushStyle_ < gui::bsHorizontal)
        return;
    const win::HDC dc = canvas.Handle();
    // GDI numbers its hatches from 0 for horizontal, so subtracting bsHorizontal turns the brush
    // style into that index.
    const win::HBRUSH hatch = win::CreateHatchBrush(brushStyle_ - gui::bsHorizontal, gui::ColorToRGB(frame_.Color()));
    // In transparent mode the gaps between the hatch lines keep the colour filled above.
    const int mode = win::SetBkMode(dc, win::TRANSPARENT);
    // FillRect leaves out the right and bottom edges, so one more unit each way covers devRight_
    // and devBottom_ themselves.
    const win::RECT area{devLeft_, devTop_, devRight_ + 1, devBottom_ + 1};
    win::FillRect(dc, &area, hatch);
    win::SetBkMode(dc, mode);
    win::DeleteObject(hatch);
}

// --- prepared pages ---

std::string TrptView::DiffToXML(const TrptComponent& original) const
{
    std::string text = BaseDiff(original);
    const auto* view = dynamic_cast<const TrptView*>(&original);
    // An original that is not a view has nothing further to compare, so the base class's items are
    // the whole result.
    if (!view)
        return text;
    if (brushStyle_ != view->brushStyle_)
        rptAddDiffItem(text, "BrushStyle", rtl::IntToStr(brushStyle_));
    if (align_ != view->align_)
        rptAddDiffItem(text, "Align", rtl::IntToStr(align_));
    if (color_ != view->color_)
        rptAddDiffItem(text, "Color", rtl::IntToStr(color_));
    text += FrameDiff(frame_, view->frame_);
    if (cursor_ != view->cursor_)
        rptAddDiffItem(text, "Cursor", rtl::IntToStr(cursor_));
    if (printable_ != view->printable_)
        rptAddDiffItem(text, "Printable", rptDiffBool(printable_));
    if (tagStr_ != view->tagStr_)
        rptAddDiffItem(text, "TagStr", StrToXML(tagStr_));
    if (url_ != view->url_)
        rptAddDiffItem(text, "URL", StrToXML(url_));
    return text;
}

std::string TrptView::FrameDiff(const TrptFrame& frame, const TrptFrame& original)
{
    std::string text;
    if (frame.Color() != original.Color())
        rptAddDiffItem(text, "Frame.Color", rtl::IntToStr(frame.Color()));
    if (frame.DropShadow != original.DropShadow)
        rptAddDiffItem(text, "Frame.DropShadow", rptDiffBool(frame.DropShadow));
    if (frame.ShadowColor != original.ShadowColor)
        rptAddDiffItem(text, "Frame.ShadowColor", rtl::IntToStr(frame.ShadowColor));
    if (rptFloatDiff(frame.ShadowWidth, original.ShadowWidth))
        rptAddDiffItem(text, "Frame.ShadowWidth", rtl::FloatToStr(frame.ShadowWidth));
    if (frame.Style() != original.Style())
        rptAddDiffItem(text, "Frame.Style", rtl::IntToStr(frame.Style()));
    if (frame.Typ != original.Typ)
        rptAddDiffItem(text, "Frame.Typ", rtl::IntToStr(frame.Typ));
    if (rptFloatDiff(frame.Width(), original.Width()))
        rptAddDiffItem(text, "Frame.Width", rtl::FloatToStr(frame.Width()));
    // A line's value is written against its own frame where the frame itself changed, else against
    // the template's line.
    const bool colorChanged = frame.Color() != original.Color();
    const bool styleChanged = frame.Style() != original.Style();
    const bool widthChanged = rptFloatDiff(frame.Width(), original.Width());
    // Example: the template's frame and lines are red, this frame is blue with a green left line.
    // Frame.Color is written as blue and LeftLine.Color as green; the three blue lines match their
    // own frame and add nothing, although they differ from the template. Colour, style and width
    // are decided separately.
    auto lineDiff = [&](const char* path, const TrptFrameLine& line, const TrptFrameLine& originalLine) {
        const std::string name = std::string("Frame.") + path;
        if (colorChanged ? line.Color != frame.Color() : line.Color != originalLine.Color)
            rptAddDiffItem(text, name + ".Color", rtl::IntToStr(line.Color));
        if (styleChanged ? line.Style != frame.Style() : line.Style != originalLine.Style)
            rptAddDiffItem(text, name + ".Style", rtl::IntToStr(line.Style));
        if (widthChanged ? rptFloatDiff(line.Width, frame.Width()) : rptFloatDiff(line.Width, originalLine.Width))
            rptAddDiffItem(text, name + ".Width", rtl::FloatToStr(line.Width));
    };
    lineDiff("LeftLine", *frame.LeftLine(), *original.LeftLine());
    lineDiff("TopLine", *frame.TopLine(), *original.TopLine());
    lineDiff("RightLine", *frame.RightLine(), *original.RightLine());
    lineDiff("BottomLine", *frame.BottomLine(), *original.BottomLine());
    return text;
}

}  // namespace report
