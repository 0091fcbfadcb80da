#pragma once
// TrptView, the base of every object shown on a page: background colour and hatch, a frame of four
// independently styled sides with a drop shadow, a binding to a data field, placement inside the parent,
// hyperlink and tag texts whose [expressions] are filled in before printing, and the drawing protocol
// (device rectangle, background, frame) that preview, printer and picture exports call.

#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Colors.h"
#include "report/model/datasets/rptDataSetLink.h"
#include "report/model/rptComponent.h"
#include "report/model/views/rptFrame.h"

#include <cstdint>
#include <memory>
#include <string>

namespace report {

class TrptBand;
class TrptDataSet;

enum TrptAlign { baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient };
const classes::TTypeInfo& AlignType();

enum TrptShiftMode { smDontShift, smAlways, smWhenOverlapped };
const classes::TTypeInfo& ShiftModeType();

// A device coordinate from a page coordinate: rounded halves to even and held within +-2^27, so that
// any value a template gives (a NaN included) becomes an integer the drawing can take.
int rptDeviceCoord(double value);

class TrptView : public TrptReportComponent {
public:
    // Prepared pages store a view with all its attributes.
    explicit TrptView(classes::TComponent* owner);
    ~TrptView() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Placement inside the parent (TrptComponent::ApplyChildAlign).
    TrptAlign Align() const { return align_; }
    void SetAlign(TrptAlign align) { align_ = align; }
    gui::TBrushStyle BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(gui::TBrushStyle style) { brushStyle_ = style; }
    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor color) { color_ = color; }
    std::int32_t Cursor() const { return cursor_; }
    void SetCursor(std::int32_t cursor) { cursor_ = cursor; }
    TrptFrame* Frame() const { return &frame_; }
    // Copies the frame.
    void SetFrame(TrptFrame* frame) { frame_.Assign(frame); }
    bool Printable() const { return printable_; }
    void SetPrintable(bool printable) { printable_ = printable; }
    TrptShiftMode ShiftMode() const { return shiftMode_; }
    void SetShiftMode(TrptShiftMode mode) { shiftMode_ = mode; }
    const std::string& TagStr() const { return tagStr_; }
    void SetTagStr(std::string text) { tagStr_ = std::move(text); }
    const std::string& URL() const { return url_; }
    void SetURL(std::string url) { url_ = std::move(url); }

    // The data binding: the data set goes with its user name; a name binds whatever data set has it now.
    // A data set that is freed leaves the name but not the binding.
    TrptDataSet* DataSet() const { return dataSet_.DataSet(); }
    void SetDataSet(TrptDataSet* dataSet) { dataSet_.SetDataSet(dataSet); }
    std::string DataSetName() const { return dataSet_.Name(); }
    void SetDataSetName(const std::string& name) { dataSet_.SetName(name); }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(std::string field) { dataField_ = std::move(field); }
    // Bound to a data set, with a field named.
    bool IsDataField() const;

    std::string Hint;
    bool ShowHint = false;
    std::string OnAfterData;
    std::string OnPreviewClick;
    std::string OnPreviewDblClick;
    // The engine's: the band the view came from when a cross layout moved it into a vertical band.
    TrptBand* OriginBand = nullptr;

    // The drawing state of the last PrepareDraw: device rectangle and frame width.
    gui::TCanvas* DrawCanvas() const { return drawCanvas_; }
    double DrawScaleX() const { return scaleX_; }
    double DrawScaleY() const { return scaleY_; }
    double DrawOffsetX() const { return offsetX_; }
    double DrawOffsetY() const { return offsetY_; }
    int DevLeft() const { return devLeft_; }
    int DevTop() const { return devTop_; }
    int DevRight() const { return devRight_; }
    int DevBottom() const { return devBottom_; }
    int DevWidth() const { return devWidth_; }
    int DevHeight() const { return devHeight_; }
    int DevFrameWidth() const { return devFrameWidth_; }

    // The device rectangle at this scale and offset, less the drop shadow at the right and bottom.
    virtual void PrepareDraw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    // The colour, then the hatch in the frame's colour.
    virtual void DrawBackground();
    // The drop shadow, then the sides that are on, each in its own line's colour, style and width.
    virtual void DrawFrame();

    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    void SaveState() override;
    void RestoreState() override;
    // Fills in the [expressions] of TagStr and URL.
    void FetchData() override;
    // BaseDiff, then the view's own values and the frame's that differ.
    std::string DiffToXML(const TrptComponent& original) const override;

    // Replaces each [expression] of text by its value through the report's Calc; an opening bracket
    // without its closing one stays as it is.
    void ExpandBrackets(std::string& text) const;
    // W one-pixel lines of the current pen beside each other (across the line's longer extent).
    void DrawThickLine(int x1, int y1, int x2, int y2, int width);

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    // A device rectangle other than PrepareDraw's, for a frame drawn beyond the object.
    void SetDevRect(int left, int top, int right, int bottom);
    // The attribute items of the frame against the template's frame.
    static std::string FrameDiff(const TrptFrame& frame, const TrptFrame& original);

private:
    gui::TCanvas* drawCanvas_ = nullptr;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double offsetX_ = 0;
    double offsetY_ = 0;
    int devLeft_ = 0;
    int devTop_ = 0;
    int devRight_ = 0;
    int devBottom_ = 0;
    int devWidth_ = 0;
    int devHeight_ = 0;
    int devFrameWidth_ = 0;

    TrptAlign align_ = baNone;
    gui::TBrushStyle brushStyle_ = gui::bsSolid;
    gui::TColor color_ = gui::clNone;
    std::int32_t cursor_ = 0;
    // Held in place, as the frame holds its lines: one allocation less for every view. Handed out for
    // change through a const view, as the published property needs.
    mutable TrptFrame frame_;
    bool printable_ = true;
    TrptShiftMode shiftMode_ = smAlways;
    std::string tagStr_;
    std::string url_;
    TrptDataSetLink dataSet_{*this};
    std::string dataField_;
    std::string savedTagStr_;
    std::string savedURL_;
};

// The properties every kind of view publishes after its own: placement, printing, hint and events.
template <class V>
void PublishViewProperties(classes::ClassBuilder<V>& c)
{
    c.Property("Left", &V::Left, &V::SetLeft)
        .Property("Top", &V::Top, &V::SetTop)
        .Property("Width", &V::Width, &V::SetWidth)
        .Property("Height", &V::Height, &V::SetHeight)
        .Property("GroupIndex", &V::GroupIndex, &V::SetGroupIndex).Default(0)
        .Property("Restrictions", RestrictionsType(), &V::Restrictions, &V::SetRestrictions).Default(0)
        .Property("Visible", &V::Visible, &V::SetVisible).Default(1)
        .Property("Printable", &V::Printable, &V::SetPrintable).Default(1)
        .Property("ShiftMode", ShiftModeType(), &V::ShiftMode, &V::SetShiftMode).Default(smAlways)
        .Property("Hint", &V::Hint)
        .Property("ShowHint", &V::ShowHint).Default(0)
        .Property("OnAfterData", &V::OnAfterData)
        .Property("OnAfterPrint", &V::OnAfterPrint, &V::SetOnAfterPrint)
        .Property("OnBeforePrint", &V::OnBeforePrint, &V::SetOnBeforePrint)
        .Property("OnPreviewClick", &V::OnPreviewClick)
        .Property("OnPreviewDblClick", &V::OnPreviewDblClick);
}

}  // namespace report
