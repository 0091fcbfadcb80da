/*
 * Publishes the properties of a frame and its four side lines for storage, and copies both. A
 * colour, style or width set on the frame is written through to the four lines, while each line
 * refers back to its frame and counts a value as stored only where the two differ. A line can
 * therefore be set apart only after the frame's own value is in place, since the next change of
 * that value on the frame overwrites it.
 */
#include "report/model/views/rptFrame.h"

#include "platform/classes/Reflection.h"

namespace report {

const classes::TTypeInfo& FrameStyleType()
{
    // The names stand in the order of TrptFrameStyle; a style added there needs its name at the
    // same place here.
    static const classes::TTypeInfo type = classes::EnumType(
        "TrptFrameStyle", {"fsSolid", "fsDash", "fsDot", "fsDashDot", "fsDashDotDot", "fsDouble", "fsAltDot", "fsSquare"});
    return type;
}

const classes::TTypeInfo& FrameTypesType()
{
    static const classes::TTypeInfo element =
        classes::EnumType("TrptFrameType", {"ftLeft", "ftRight", "ftTop", "ftBottom"});
    static const classes::TTypeInfo type = classes::SetType("TrptFrameTyp", element);
    return type;
}

// --- TrptFrameLine ---

const classes::TClassInfo& TrptFrameLine::StaticClass()
{
    using L = TrptFrameLine;
    static const classes::TClassInfo info("TrptFrameLine", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<L>(c)
            .Property("Color", gui::ColorType(), &L::Color).Stored(&L::IsColorStored)
            .Property("Style", FrameStyleType(), &L::Style).Stored(&L::IsStyleStored)
            .Property("Width", &L::Width).Stored(&L::IsWidthStored);
    });
    return info;
}

void TrptFrameLine::Assign(const classes::TPersistent* source)
{
    const auto* line = dynamic_cast<const TrptFrameLine*>(source);
    // A null source or one that is no frame line is left to the base class.
    if (!line)
        return classes::TPersistent::Assign(source);
    // frame_ is not copied: the line stays bound to the frame it lives in, and the stored checks
    // go on comparing with that one.
    Color = line->Color;
    Style = line->Style;
    Width = line->Width;
}

bool TrptFrameLine::IsColorStored() const
{
    return Color != frame_.Color();
}

bool TrptFrameLine::IsStyleStored() const
{
    return Style != frame_.Style();
}

bool TrptFrameLine::IsWidthStored() const
{
    // With a frame width of 2, a line of width 2 is left out and one of width 1 is stored,
    // although 1 is a line's initial width. The exact comparison of doubles holds because SetWidth
    // gives the lines the very same value.
    return Width != frame_.Width();
}

// --- TrptFrame ---

TrptFrame::TrptFrame() = default;

TrptFrame::~TrptFrame() = default;

const classes::TClassInfo& TrptFrame::StaticClass()
{
    using F = TrptFrame;
    static const classes::TClassInfo info("TrptFrame", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<F>(c)
            .Property("Color", gui::ColorType(), &F::Color, &F::SetColor)
            .Property("DropShadow", &F::DropShadow)
            .Property("ShadowColor", gui::ColorType(), &F::ShadowColor)
            .Property("ShadowWidth", &F::ShadowWidth).Stored(&F::IsShadowWidthStored)
            .Property("Style", FrameStyleType(), &F::Style, &F::SetStyle)
            .Property("Typ", FrameTypesType(), &F::Typ).Stored(&F::IsTypStored)
            .Property("Width", &F::Width, &F::SetWidth).Stored(&F::IsWidthStored)
            .Property("LeftLine", &F::LeftLine, &F::SetLeftLine)
            .Property("TopLine", &F::TopLine, &F::SetTopLine)
            .Property("RightLine", &F::RightLine, &F::SetRightLine)
            .Property("BottomLine", &F::BottomLine, &F::SetBottomLine);
    });
    return info;
}

void TrptFrame::Assign(const classes::TPersistent* source)
{
    const auto* frame = dynamic_cast<const TrptFrame*>(source);
    if (!frame)
        return classes::TPersistent::Assign(source);
    // The fields are written directly, as the setters would also overwrite the four lines, which
    // are copied one by one below.
    color_ = frame->color_;
    style_ = frame->style_;
    width_ = frame->width_;
    DropShadow = frame->DropShadow;
    ShadowColor = frame->ShadowColor;
    ShadowWidth = frame->ShadowWidth;
    Typ = frame->Typ;
    leftLine_.Assign(&frame->leftLine_);
    topLine_.Assign(&frame->topLine_);
    rightLine_.Assign(&frame->rightLine_);
    bottomLine_.Assign(&frame->bottomLine_);
}

template <class Apply>
void TrptFrame::ForEachLine(Apply apply)
{
    for (TrptFrameLine* line : {&leftLine_, &topLine_, &rightLine_, &bottomLine_})
        apply(*line);
}

void TrptFrame::SetColor(gui::TColor value)
{
    color_ = value;
    ForEachLine([value](TrptFrameLine& line) { line.Color = value; });
}

void TrptFrame::SetStyle(TrptFrameStyle value)
{
    style_ = value;
    ForEachLine([value](TrptFrameLine& line) { line.Style = value; });
}

void TrptFrame::SetWidth(double value)
{
    width_ = value;
    ForEachLine([value](TrptFrameLine& line) { line.Width = value; });
}

}  // namespace report
