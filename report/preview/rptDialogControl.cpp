/*
 * Keeps a report object and the host control it owns in step. Bounds, visibility and fonts are
 * stored by the base class and copied to the host control, while enabled state, hints and caption
 * live in the host control alone. An object may have no host control yet: setters then skip it,
 * and SetHostControl later copies over what the base has stored. PlaceHostControl chooses the
 * window parent, both at that point and whenever the object's parent changes.
 */
#include "report/preview/rptDialogControl.h"

#include "platform/gui/core/Control.h"
#include "platform/gui/core/WinControl.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/wintypes/Messages.h"
#include "report/preview/rptDialogForm.h"
#include "report/preview/rptDialogPage.h"
#include "report/preview/rptParkingWindow.h"

#include <cmath>

namespace report {

namespace {

// Twice this is 2147483646, so a position and a size at the limit still add up within a signed
// 32-bit integer.
constexpr double kMostPixels = 1073741823;

int WindowPixelsWithin(const std::string& what, double value, double least)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // As an extent, -0.4 rounds to zero and is accepted, while -0.6 becomes -1 and is refused.
    const double rounded = std::nearbyint(value);
    // Written as a negated range test because NaN fails both comparisons and so raises the error
    // too, before the conversion to int, which is undefined for it.
    if (!(rounded >= least && rounded <= kMostPixels))
        throw rtl::ERangeError(what + " of " + rtl::FloatToStr(value) + " lies outside " + rtl::FloatToStr(least) + " .. "
                               + rtl::FloatToStr(kMostPixels) + " pixels");
    return int(rounded);
}

}  // namespace

int rptWindowPixels(const std::string& what, double value)
{
    return WindowPixelsWithin(what, value, -kMostPixels);
}

int rptWindowExtent(const std::string& what, double value)
{
    return WindowPixelsWithin(what, value, 0);
}

TrptDialogControl::TrptDialogControl(classes::TComponent* owner) : TrptReportComponent(owner)
{
    // A font of its own from the start, so that every change of the parent's reaches FontChanged and the
    // host control.
    Font();
}

TrptDialogControl::~TrptDialogControl()
{
    // Child objects' host controls sit on this one's: they go while it is still there.
    FreeChildren();
    hostControl_.reset();
}

const classes::TClassInfo& TrptDialogControl::StaticClass()
{
    using C = TrptDialogControl;
    static const classes::TClassInfo info("TrptDialogControl", &TrptReportComponent::StaticClass(), [](classes::TClassInfo& c) {
        // The default of 1 for Enabled agrees with what Enabled() returns when there is no host
        // control.
        classes::ClassBuilder<C>(c)
            .Property("Left", &C::Left, &C::SetLeft)
            .Property("Top", &C::Top, &C::SetTop)
            .Property("Width", &C::Width, &C::SetWidth)
            .Property("Height", &C::Height, &C::SetHeight)
            .Property("Font", &C::Font, &C::SetFont).Stored(&C::IsFontStored)
            .Property("ParentFont", &C::ParentFont, &C::SetParentFont).Default(1)
            .Property("GroupIndex", &C::GroupIndex, &C::SetGroupIndex).Default(0)
            .Property("Enabled", &C::Enabled, &C::SetEnabled).Default(1)
            .Property("Hint", &C::Hint, &C::SetHint)
            .Property("ShowHint", &C::ShowHint, &C::SetShowHint)
            .Property("Visible", &C::Visible, &C::SetVisible).Default(1);
    });
    return info;
}

std::string TrptDialogControl::NameStem() const
{
    std::string stem = ClassName();
    // Removes the first occurrence of each part, so "TrptDialogControl" becomes "Dialog"; a name
    // without either part stays whole.
    for (std::string_view part : {"Trpt", "Control"})
        if (const std::size_t at = stem.find(part); at != std::string::npos)
            stem.erase(at, part.size());
    return stem;
}

void TrptDialogControl::SetHostControl(std::unique_ptr<gui::TControl> control)
{
    // Takes ownership and destroys the control held before; passing null just drops it.
    hostControl_ = std::move(control);
    if (!hostControl_)
        return;
    PlaceHostControl();
    hostControl_->SetBounds(int(rtl::Round(Left())), int(rtl::Round(Top())), int(rtl::Round(Width())),
                            int(rtl::Round(Height())));
    hostControl_->SetVisible(Visible());
    hostControl_->SetFont(Font());
    // Set after the font, so the object's own flag has the last word over anything that assigning
    // a font does to it.
    hostControl_->SetParentFont(ParentFont());
}

void TrptDialogControl::PlaceHostControl()
{
    // An object without a parent fails both casts and lands on the parking window. Under a dialog
    // control whose host control is missing or not windowed, the parent comes out null. Callers
    // make sure that there is a host control to place.
    gui::TWinControl* parent;
    if (auto* control = dynamic_cast<TrptDialogControl*>(Parent()))
        parent = dynamic_cast<gui::TWinControl*>(control->HostControl());
    else if (auto* page = dynamic_cast<TrptDialogPage*>(Parent()))
        parent = page->Window();
    else
        parent = rptParkingWindow();
    hostControl_->SetParent(parent);
}

void TrptDialogControl::SetLeft(double value)
{
    // The check may throw, so it runs before either side is changed. For 10.5 the object keeps the
    // fraction while the host control gets 10.
    const int pixels = rptWindowPixels("A dialog control's left", value);
    TrptReportComponent::SetLeft(value);
    if (hostControl_)
        hostControl_->SetLeft(pixels);
}

void TrptDialogControl::SetTop(double value)
{
    const int pixels = rptWindowPixels("A dialog control's top", value);
    TrptReportComponent::SetTop(value);
    if (hostControl_)
        hostControl_->SetTop(pixels);
}

void TrptDialogControl::SetWidth(double value)
{
    // Extents use the check with a lower limit of zero, so -1 raises an error here although it is
    // a valid left or top.
    const int pixels = rptWindowExtent("A dialog control's width", value);
    TrptReportComponent::SetWidth(value);
    if (hostControl_)
        hostControl_->SetWidth(pixels);
}

void TrptDialogControl::SetHeight(double value)
{
    const int pixels = rptWindowExtent("A dialog control's height", value);
    TrptReportComponent::SetHeight(value);
    if (hostControl_)
        hostControl_->SetHeight(pixels);
}

void TrptDialogControl::SetVisible(bool value)
{
    TrptReportComponent::SetVisible(value);
    if (hostControl_)
        hostControl_->SetVisible(value);
}

void TrptDialogControl::SetParentFont(bool value)
{
    TrptReportComponent::SetParentFont(value);
    if (hostControl_)
        hostControl_->SetParentFont(value);
}

void TrptDialogControl::FontChanged(classes::TObject* sender)
{
    TrptReportComponent::FontChanged(sender);
    // The font can change before a host control is handed over; SetHostControl passes on the font
    // current at that time.
    if (hostControl_)
        hostControl_->SetFont(Font());
}

bool TrptDialogControl::Enabled() const
{
    return hostControl_ ? hostControl_->Enabled() : true;
}

void TrptDialogControl::SetEnabled(bool value)
{
    // The object has no field for this, so a value set without a host control is lost. The same
    // holds for the hint, its show flag and the caption.
    if (hostControl_)
        hostControl_->SetEnabled(value);
}

std::string TrptDialogControl::Hint() const
{
    return hostControl_ ? hostControl_->Hint() : std::string();
}

void TrptDialogControl::SetHint(const std::string& value)
{
    if (hostControl_)
        hostControl_->SetHint(value);
}

bool TrptDialogControl::ShowHint() const
{
    return hostControl_ && hostControl_->ShowHint();
}

void TrptDialogControl::SetShowHint(bool value)
{
    if (hostControl_)
        hostControl_->SetShowHint(value);
}

std::string TrptDialogControl::Caption() const
{
    return hostControl_ ? hostControl_->GetText() : std::string();
}

void TrptDialogControl::SetCaption(const std::string& value)
{
    if (hostControl_)
        hostControl_->SetText(value);
}

void TrptDialogControl::SetParent(TrptComponent* value)
{
    // The base goes first because PlaceHostControl reads the new parent through Parent().
    TrptReportComponent::SetParent(value);
    if (hostControl_)
        PlaceHostControl();
}

void TrptDialogControl::SetName(const std::string& name)
{
    // The old name and the text have to be compared before the base changes the name. A control
    // "Button1" still showing "Button1" takes the new name as its text; one showing "Close" keeps
    // it.
    const std::string oldName = Name();
    const bool textFollows = hostControl_ && (hostControl_->ControlStyle() & gui::csSetCaption) && !IsReading()
                          && hostControl_->GetText() == oldName;
    TrptReportComponent::SetName(name);
    // Reads the name back instead of using the argument, so the text matches what the base stored.
    if (textFollows)
        hostControl_->SetText(Name());
}

void TrptDialogControl::SetFocus()
{
    // The cast gives null for a missing host control as well as for one without a window, and both
    // are ignored.
    if (auto* control = dynamic_cast<gui::TWinControl*>(hostControl_.get()))
        control->SetFocus();
}

void TrptDialogControl::Draw(gui::TCanvas* canvas, double, double, double, double)
{
    if (!hostControl_)
        return;
    gui::TBitmap bitmap;
    bitmap.SetSize(int(rtl::Round(Width())), int(rtl::Round(Height())));
    gui::TCanvas* surface = bitmap.Canvas();
    // The ground is filled first, so parts the control leaves unpainted show the button face
    // colour.
    surface->Brush()->SetColor(gui::clBtnFace);
    surface->FillRect(win::RECT{0, 0, bitmap.Width(), bitmap.Height()});
    if (auto* control = dynamic_cast<gui::TWinControl*>(hostControl_.get())) {
        control->PaintTo(surface->Handle(), 0, 0);
    } else {
        // A control without a window cannot be painted through PaintTo, so it is sent the erase
        // and paint messages directly, in that order, with the bitmap's device context in WParam.
        const auto dc = win::WPARAM(surface->Handle());
        hostControl_->Perform(win::WM_ERASEBKGND, dc, 0);
        hostControl_->Perform(win::WM_PAINT, dc, 0);
    }
    canvas->Draw(int(rtl::Round(AbsLeft())), int(rtl::Round(AbsTop())), &bitmap);
}

}  // namespace report
