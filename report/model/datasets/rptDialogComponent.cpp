/*
 * Gives non-visual report objects a fixed-size picture for the designer and stores where it
 * stands. The constructor and Draw both set the size, so another size lasts only until the next
 * drawing. DefineProperties stores the position as whole numbers, and only for an object that
 * belongs to a report.
 */
#include "report/model/datasets/rptDialogComponent.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/gdi/Edges.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Numbers.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptRes.h"

namespace report {

namespace {

constexpr double kSize = 28;

}  // namespace

TrptDialogComponent::TrptDialogComponent(classes::TComponent* owner) : TrptReportComponent(owner)
{
    // Clears the single bit numbered pfKeep and leaves the other prepared flags as they were.
    SetPreparedFlags(PreparedFlags() & ~(1 << pfKeep));
    SetWidth(kSize);
    SetHeight(kSize);
}

TrptDialogComponent::~TrptDialogComponent() = default;

const classes::TClassInfo& TrptDialogComponent::StaticClass()
{
    static const classes::TClassInfo info("TrptDialogComponent", &TrptReportComponent::StaticClass());
    return info;
}

// The scale and offset arguments are not used; the square stands at the rounded Left and Top.
void TrptDialogComponent::Draw(gui::TCanvas* canvas, double, double, double, double)
{
    SetWidth(kSize);
    SetHeight(kSize);
    const int left = int(rtl::Round(Left()));
    const int top = int(rtl::Round(Top()));
    const int size = int(kSize);
    win::RECT square{left, top, left + size, top + size};
    canvas->Brush()->SetColor(gui::clBtnFace);
    canvas->FillRect(square);
    win::DrawEdge(canvas->Handle(), &square, win::EDGE_RAISED, win::BF_RECT);

    const TrptObjectCollection& registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TrptObjectItem& item = registry.Items(i);
        // Class records are compared by address, so a class derived from a registered one gets no
        // image unless it is registered itself.
        if (item.ObjectClass != &ClassType())
            continue;
        gui::TImageList* icons = rptGetResources().ObjectIcons();
        // An index of -1, or one past the end of the list, falls through to the item's own bitmap.
        if (item.ButtonImageIndex >= 0 && icons && item.ButtonImageIndex < icons->Count())
            icons->Draw(canvas, left + 6, top + 6, item.ButtonImageIndex);
        else if (item.ButtonBitmap)
            canvas->Draw(left + 6, top + 6, item.ButtonBitmap);
        break;
    }

    canvas->Font()->SetName("Tahoma");
    canvas->Font()->SetSize(8);
    canvas->Font()->SetColor(gui::clBlack);
    canvas->Brush()->SetStyle(gui::bsClear);
    const std::string name = Name();
    // A name wider than the square sticks out on both sides: with left 10 and a width of 40 it
    // starts at 10 + (28 - 40) / 2 = 4.
    canvas->TextOut(left + (size - canvas->TextWidth(name)) / 2, top + size + 4, name);
}

void TrptDialogComponent::DefineProperties(classes::TFiler& filer)
{
    TrptReportComponent::DefineProperties(filer);
    if (!OwningReport())
        return;
    filer.DefineProperty(
        "pLeft", [this](classes::TReader& reader) { SetLeft(double(reader.ReadInteger())); },
        [this](classes::TWriter& writer) { writer.WriteInteger(rtl::Round(Left())); }, true);
    filer.DefineProperty(
        "pTop", [this](classes::TReader& reader) { SetTop(double(reader.ReadInteger())); },
        [this](classes::TWriter& writer) { writer.WriteInteger(rtl::Round(Top())); }, true);
}

}  // namespace report
