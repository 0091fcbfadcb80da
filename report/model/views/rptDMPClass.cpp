/*
 * Puts the objects of a character printer's page on a grid of character cells: their position and
 * size setters snap a value and hand it to the base class. A font style goes from the page to
 * those of its objects that follow the parent's font, while setting a style on a memo or line cuts
 * that link. The screen font can show only part of a style, so the full set is kept apart in
 * fontStyle_. InitializeDMPClasses makes the classes known to the registries, and
 * FinalizeDMPClasses takes them out again.
 */
#include "report/model/views/rptDMPClass.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/ScopeExit.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptRes.h"
#include "report/model/xml/rptXML.h"

#include <cmath>

namespace report {

namespace {

// One cell of the grid. Half of it, X / 2 or Y / 2, leads from a cell's edge to its middle.
constexpr double X = fr1CharX;
constexpr double Y = fr1CharY;
// One bit for each of the nine styles: fsx15cpi is 8, so the mask is (1 << 9) - 1 = 511. A style
// added after it must move this bound.
constexpr TrptDMPFontStyles kStyleMask = (1 << (fsx15cpi + 1)) - 1;

// Halves to even, as Round; any size a template gives snaps, however far off the page.
double RoundTo(double value, double cell)
{
    // In the default rounding mode 2.5 cells give 2 and 3.5 give 4.
    return std::nearbyint(value / cell) * cell;
}

// Cuts toward zero, so 2.7 cells give 2 and -2.7 give -2; the line's SetLeft has a case of its own
// for values below zero.
double TruncTo(double value, double cell)
{
    return std::trunc(value / cell) * cell;
}

// Null when the object has no page or stands on a page of another kind; the callers then leave the
// style as it is.
const TrptDMPPage* DMPPageOf(const TrptComponent& object)
{
    return dynamic_cast<const TrptDMPPage*>(object.Page());
}

void AddFontStyleDiff(std::string& text, TrptDMPFontStyles style, TrptDMPFontStyles original)
{
    // The set is written as one decimal number: bold with underline is 1 + 4 = 5.
    if (style != original)
        rptAddDiffItem(text, "FontStyle", std::to_string(style & kStyleMask));
}

}  // namespace

const classes::TTypeInfo& DMPFontStyleType()
{
    // The names stand in the order of the enum, fsxBold first; a style added there needs its name
    // at the same place here.
    static const classes::TTypeInfo type =
        classes::EnumType("TrptDMPFontStyle", {"fsxBold", "fsxItalic", "fsxUnderline", "fsxSuperScript",
                                               "fsxSubScript", "fsxCondensed", "fsxWide", "fsx12cpi", "fsx15cpi"});
    return type;
}

const classes::TTypeInfo& DMPFontStylesType()
{
    static const classes::TTypeInfo type = classes::SetType("TrptDMPFontStyles", DMPFontStyleType());
    return type;
}

void ResetDMPFont(gui::TFont& font, TrptDMPFontStyles styles)
{
    // The handler is off while name, size and style change and comes back at the end, so a caller
    // that wants the owner to react must see to it itself.
    classes::TNotifyEvent onChange = font.OnChange;
    font.OnChange = nullptr;
    font.SetName("Courier New");
    font.SetSize(12);
    // Built up from nothing, so a screen style set earlier goes away when it is not in the set.
    gui::TFontStyles screenStyles = 0;
    if (styles & 1 << fsxBold)
        screenStyles |= 1 << gui::fsBold;
    if (styles & 1 << fsxItalic)
        screenStyles |= 1 << gui::fsItalic;
    if (styles & 1 << fsxUnderline)
        screenStyles |= 1 << gui::fsUnderline;
    font.SetStyle(screenStyles);
    font.OnChange = onChange;
}

// --- memo ---

TrptDMPMemoView::TrptDMPMemoView(classes::TComponent* owner) : TrptCustomMemoView(owner)
{
    // fontStyle_ is 0 by now, so a new memo starts with the plain font.
    ResetFont();
}

const classes::TClassInfo& TrptDMPMemoView::StaticClass()
{
    using M = TrptDMPMemoView;
    static const classes::TClassInfo info("TrptDMPMemoView", &TrptCustomMemoView::StaticClass(), [](classes::TClassInfo& c) {
        // FontStyle is stored only while the memo does not follow its parent's font; a memo that
        // follows takes it from the page in SetParentFont.
        classes::ClassBuilder<M> builder(c);
        builder.Property("AutoWidth", &M::AutoWidth).Default(0)
            .Property("AllowExpressions", &M::AllowExpressions).Default(1)
            .Property("DataField", &M::DataField, &M::SetDataField)
            .Property("DataSet", &M::DataSet, &M::SetDataSet)
            .Property("DataSetName", &M::DataSetName, &M::SetDataSetName)
            .Property("DisplayFormat", &M::DisplayFormat, &M::SetDisplayFormat)
            .Property("ExpressionDelimiters", &M::ExpressionDelimiters).Stored(&M::IsDelimitersStored)
            .Property("FlowTo", &M::FlowTo, &M::SetFlowTo)
            .Property("FontStyle", DMPFontStylesType(), &M::FontStyle, &M::SetFontStyle).Stored(&M::IsFontStyleStored)
            .Property("Frame", &M::Frame, &M::SetFrame)
            .Property("HAlign", HAlignType(), &M::HAlign).Default(haLeft)
            .Property("HideZeros", &M::HideZeros).Default(0)
            .Property("Memo", &M::Memo, &M::SetMemo)
            .Property("ParentFont", &M::ParentFont, &M::SetParentFont).Default(1)
            .Property("RTLReading", &M::RTLReading).Default(0)
            .Property("SuppressRepeated", &M::SuppressRepeated).Default(0)
            .Property("TruncOutboundText", &M::TruncOutboundText)
            .Property("WordWrap", &M::WordWrap).Default(1)
            .Property("VAlign", VAlignType(), &M::VAlign).Default(vaTop);
        PublishViewProperties(builder);
    });
    return info;
}

// Also overwrites character spacing, line spacing and gaps, so values set earlier are lost at each
// SetFontStyle.
void TrptDMPMemoView::ResetFont()
{
    ResetDMPFont(*Font(), fontStyle_);
    CharSpacing = 0;
    LineSpacing = 1;
    GapX = 0;
    GapY = 0;
}

void TrptDMPMemoView::SetFontStyle(TrptDMPFontStyles value)
{
    // The style comes first because ResetFont reads it. ResetFont changes the font without
    // notifying the owner, so the link to the parent is cut here explicitly.
    fontStyle_ = value;
    TrptCustomMemoView::SetParentFont(false);
    ResetFont();
}

void TrptDMPMemoView::SetParentFont(bool value)
{
    TrptCustomMemoView::SetParentFont(value);
    // With false, or on a page of another kind, the memo keeps the style it had.
    if (const TrptDMPPage* page = value ? DMPPageOf(*this) : nullptr)
        fontStyle_ = page->FontStyle();
}

void TrptDMPMemoView::SetLeft(double value)
{
    // A right-aligned memo is cut to the cell, others go to the nearest: 3.7 cells give 3 with
    // baRight and 4 without.
    TrptCustomMemoView::SetLeft(Align() == baRight ? TruncTo(value, X) : RoundTo(value, X));
}

void TrptDMPMemoView::SetTop(double value)
{
    TrptCustomMemoView::SetTop(RoundTo(value, Y));
}

void TrptDMPMemoView::SetWidth(double value)
{
    TrptCustomMemoView::SetWidth(RoundTo(value, X));
}

void TrptDMPMemoView::SetHeight(double value)
{
    TrptCustomMemoView::SetHeight(RoundTo(value, Y));
}

double TrptDMPMemoView::CalcHeight()
{
    // To the nearest line, not up: a calculated height of 2.4 lines gives 2, one of 2.6 gives 3.
    return RoundTo(TrptCustomMemoView::CalcHeight(), Y);
}

double TrptDMPMemoView::CalcWidth()
{
    return RoundTo(TrptCustomMemoView::CalcWidth(), X);
}

void TrptDMPMemoView::DrawFrame()
{
    // Kept before SetDevRect overwrites them, to be put back after the frame is drawn.
    const int left = DevLeft(), top = DevTop(), right = DevRight(), bottom = DevBottom();
    const double scaleX = DrawScaleX(), scaleY = DrawScaleY();
    const double offsetX = DrawOffsetX(), offsetY = DrawOffsetY();
    // Device coordinates as every view takes them, so a memo far off the page is drawn clipped rather
    // than failing; the text that follows keeps the object's own rectangle.
    SetDevRect(rptDeviceCoord((AbsLeft() - X / 2) * scaleX + offsetX),
               rptDeviceCoord((AbsTop() - Y / 2) * scaleY + offsetY),
               rptDeviceCoord((AbsLeft() + Width() + X / 2) * scaleX + offsetX),
               rptDeviceCoord((AbsTop() + Height() + Y / 2) * scaleY + offsetY));
    // Captures the four numbers by value and runs when the function is left, also when the base
    // class throws while drawing.
    const rtl::ScopeExit ownRectangle([=, this] { SetDevRect(left, top, right, bottom); });
    TrptCustomMemoView::DrawFrame();
}

std::string TrptDMPMemoView::GetTypeName() const
{
    return rptGetResources().Get("obDMPText");
}

std::string TrptDMPMemoView::DiffToXML(const TrptComponent& original) const
{
    std::string text = TrptCustomMemoView::DiffToXML(original);
    // An original of another class adds no style, only what the base class found.
    if (const auto* memo = dynamic_cast<const TrptDMPMemoView*>(&original))
        AddFontStyleDiff(text, fontStyle_, memo->fontStyle_);
    return text;
}

// --- line ---

const classes::TClassInfo& TrptDMPLineView::StaticClass()
{
    using L = TrptDMPLineView;
    static const classes::TClassInfo info("TrptDMPLineView", &TrptCustomLineView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<L> builder(c);
        // As with the memo, the style is stored only while the line does not follow its parent's
        // font.
        builder.Property("FontStyle", DMPFontStylesType(), &L::FontStyle, &L::SetFontStyle).Stored(&L::IsFontStyleStored)
            .Property("ParentFont", &L::ParentFont, &L::SetParentFont).Default(1)
            .Property("Frame", &L::Frame, &L::SetFrame);
        PublishViewProperties(builder);
    });
    return info;
}

void TrptDMPLineView::SetFontStyle(TrptDMPFontStyles value)
{
    // Unlike the memo, a line only keeps the style; it resets no font or spacing.
    fontStyle_ = value;
    TrptCustomLineView::SetParentFont(false);
}

void TrptDMPLineView::SetParentFont(bool value)
{
    TrptCustomLineView::SetParentFont(value);
    if (const TrptDMPPage* page = value ? DMPPageOf(*this) : nullptr)
        fontStyle_ = page->FontStyle();
}

// Each case ends in the middle of a cell. Without right alignment 2.7 cells give 2 + 0.5 = 2.5;
// with baRight they give 3 - 0.5 = 2.5, and 2.3 gives 1.5. Below zero the alignment does not
// count: -1.2 lies in the cell from -2 to -1, and cutting toward zero gives -1, so half a cell is
// taken off to reach -1.5.
void TrptDMPLineView::SetLeft(double value)
{
    double left;
    if (value < 0)
        left = TruncTo(value, X) - X / 2;
    else if (Align() == baRight)
        left = RoundTo(value, X) - X / 2;
    else
        left = TruncTo(value, X) + X / 2;
    TrptCustomLineView::SetLeft(left);
}

void TrptDMPLineView::SetTop(double value)
{
    // A top of 2.7 lines gives 2.5, the middle of the third line.
    TrptCustomLineView::SetTop(TruncTo(value, Y) + Y / 2);
}

void TrptDMPLineView::SetWidth(double value)
{
    // A line stretched by baWidth is cut to whole cells, so snapping does not make it longer than
    // the width it was given; others go to the nearest cell.
    TrptCustomLineView::SetWidth(Align() == baWidth ? TruncTo(value, X) : RoundTo(value, X));
}

std::string TrptDMPLineView::GetTypeName() const
{
    return rptGetResources().Get("obDMPLine");
}

std::string TrptDMPLineView::DiffToXML(const TrptComponent& original) const
{
    std::string text = TrptCustomLineView::DiffToXML(original);
    if (const auto* line = dynamic_cast<const TrptDMPLineView*>(&original))
        AddFontStyleDiff(text, fontStyle_, line->fontStyle_);
    return text;
}

// --- command ---

const classes::TClassInfo& TrptDMPCommand::StaticClass()
{
    using C = TrptDMPCommand;
    static const classes::TClassInfo info("TrptDMPCommand", &TrptView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<C> builder(c);
        builder.Property("Command", &C::Command);
        PublishViewProperties(builder);
    });
    return info;
}

void TrptDMPCommand::SetLeft(double value)
{
    // A command sits on the cell's edge like a memo, not in its middle like a line.
    TrptView::SetLeft(RoundTo(value, X));
}

void TrptDMPCommand::SetTop(double value)
{
    TrptView::SetTop(RoundTo(value, Y));
}

std::string TrptDMPCommand::GetTypeName() const
{
    return rptGetResources().Get("obDMPCmd");
}

std::string TrptDMPCommand::DiffToXML(const TrptComponent& original) const
{
    std::string text = TrptView::DiffToXML(original);
    // The cast comes first in the condition, so Command is compared only with an original that is
    // a command too.
    if (const auto* command = dynamic_cast<const TrptDMPCommand*>(&original); command && Command != command->Command)
        rptAddDiffItem(text, "Command", StrToXML(Command));
    return text;
}

// --- page ---

TrptDMPPage::TrptDMPPage(classes::TComponent* owner) : TrptReportPage(owner)
{
    ResetDMPFont(*Font(), fontStyle_);
}

const classes::TClassInfo& TrptDMPPage::StaticClass()
{
    using P = TrptDMPPage;
    static const classes::TClassInfo info("TrptDMPPage", &TrptReportPage::StaticClass(), [](classes::TClassInfo& c) {
        // The page's style has no storing condition, unlike that of its objects, since it is what
        // they follow.
        classes::ClassBuilder<P>(c).Property("FontStyle", DMPFontStylesType(), &P::FontStyle, &P::SetFontStyle);
    });
    return info;
}

void TrptDMPPage::SetFontStyle(TrptDMPFontStyles value)
{
    // The style must be set before the loop, because each object reads it back through
    // SetParentFont. Calling that with true on an object that already follows is what makes it
    // take the new style.
    fontStyle_ = value;
    ResetDMPFont(*Font(), fontStyle_);
    for (TrptComponent* object : AllObjects())
        if (object->ParentFont())
            object->SetParentFont(true);
}

void TrptDMPPage::SetDefaults()
{
    // The base class goes first, since the paper size it leaves is what gets cut to the grid.
    TrptReportPage::SetDefaults();
    SetMargins(X / fr01cm, Y / fr01cm, X / fr01cm, Y / fr01cm);
    // Multiplying by fr01cm turns paper units into the units of the cells, and dividing turns them
    // back. Paper 82.7 characters wide becomes 82 here, but 83 in RoundPaperToCells.
    SetPaperExtent(TruncTo(PaperWidth() * fr01cm, X) / fr01cm, TruncTo(PaperHeight() * fr01cm, Y) / fr01cm);
}

void TrptDMPPage::RoundPaperToCells()
{
    // Uses SetPaperExtent because SetPaperWidth and SetPaperHeight of this class call this method,
    // which would never end.
    SetPaperExtent(RoundTo(PaperWidth() * fr01cm, X) / fr01cm, RoundTo(PaperHeight() * fr01cm, Y) / fr01cm);
}

void TrptDMPPage::SetPaperSize(std::int32_t value)
{
    // The base class sets the size first; both sides are then rounded, even when only one was
    // changed.
    TrptReportPage::SetPaperSize(value);
    RoundPaperToCells();
}

void TrptDMPPage::SetPaperWidth(double value)
{
    TrptReportPage::SetPaperWidth(value);
    RoundPaperToCells();
}

void TrptDMPPage::SetPaperHeight(double value)
{
    TrptReportPage::SetPaperHeight(value);
    RoundPaperToCells();
}

namespace detail {

void InitializeDMPClasses()
{
    // The page goes to the class registry alone; the objects go to the object registry in the
    // ocDotMatrix category.
    classes::RegisterClass(TrptDMPPage::StaticClass());
    TrptObjectCollection& registry = ObjectRegistry();
    registry.RegisterObject(&TrptDMPMemoView::StaticClass(), nullptr, "", "", 0, 2, ocDotMatrix);
    registry.RegisterObject(&TrptDMPLineView::StaticClass(), nullptr, "", "", 0, 5, ocDotMatrix);
    registry.RegisterObject(&TrptDMPCommand::StaticClass(), nullptr, "", "", 0, 21, ocDotMatrix);
}

void FinalizeDMPClasses()
{
    classes::UnRegisterClass(TrptDMPPage::StaticClass());
    TrptObjectCollection& registry = ObjectRegistry();
    // Each object leaves the object registry first and the class registry after it. A class
    // registered above must be listed here too.
    for (const classes::TClassInfo* cls :
         {&TrptDMPMemoView::StaticClass(), &TrptDMPLineView::StaticClass(), &TrptDMPCommand::StaticClass()}) {
        registry.UnregisterObject(cls);
        classes::UnRegisterClass(*cls);
    }
}

}  // namespace detail

}  // namespace report
