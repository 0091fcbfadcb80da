/*
 * Puts an ordinary control on a bar through an item. The item owns a borderless form; when a
 * link's control is drawn, PlaceControl moves that form onto the bar's window, fits it to the
 * item's rectangle and makes the hosted control its child. The item's links share this one form,
 * so it sits on one bar at a time. The item also replaces the hosted control's WindowProc to learn
 * of size changes, and placing_ keeps the sizes set by PlaceControl itself from starting a new
 * layout.
 */
#include "bars/extended/uxBarExtMiscContainer.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/graphics/clDeviceContexts.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/WinControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/DrawText.h"
#include "platform/win/Paint.h"

#include <algorithm>
#include <set>

namespace bars {

inline constexpr classes::TResStringRec SuxBarControlUsedElsewhere{
    "SuxBarControlUsedElsewhere", "You cannot assign the same control to more than one TuxBarControlContainerItem"};
inline constexpr classes::TResStringRec SuxBarPlaceForControl{"SuxBarPlaceForControl", "The place for the "};

// The item.

TuxBarControlContainerItem::TuxBarControlContainerItem(classes::TComponent* owner)
    : TuxBarItem(owner), placeForm_(std::make_unique<TPlaceForm>(nullptr))
{
    placeForm_->SetBorderStyle(gui::bsNone);
}

// Gives the control its own WindowProc back while the item still exists; a hook left behind would
// call into a destroyed item.
TuxBarControlContainerItem::~TuxBarControlContainerItem() { SetControl(nullptr); }

const classes::TClassInfo& TuxBarControlContainerItem::StaticClass()
{
    using T = TuxBarControlContainerItem;
    static const classes::TClassInfo info("TuxBarControlContainerItem", &TuxBarItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c).Property("Control", &T::Control, &T::SetControl);
    });
    return info;
}

bool TuxBarControlContainerItem::IsControlUsedElsewhere(const gui::TControl* control) const
{
    TuxBarManager* manager = OwningBarManager();
    if (!manager) {
        return false;
    }
    for (int i = 0; i < manager->GetItemCount(); ++i) {
        auto* other = dynamic_cast<TuxBarControlContainerItem*>(manager->GetItemAt(i));
        if (other && other != this && other->Control() == control) {
            return true;
        }
    }
    return false;
}

void TuxBarControlContainerItem::SetControl(gui::TControl* value)
{
    // Tested before anything is changed, so the exception leaves the old control in place and
    // hooked.
    if (value && IsControlUsedElsewhere(value)) {
        throw rtl::Exception(classes::LoadResString(SuxBarControlUsedElsewhere));
    }
    if (value == control_) {
        return;
    }
    if (control_) {
        control_->WindowProc = prevWindowProc_;
        control_->RemoveFreeNotification(this);
        TuxBarManager* manager = OwningBarManager();
        // The control loses its parent unless it is being destroyed or the manager is designing;
        // in design CanPlace is false, so the control is not moved onto the form and keeps its own
        // parent.
        if (!control_->HasState(classes::csDestroying) && !(manager && manager->IsDesigning())) {
            control_->SetParent(nullptr);
        }
    }
    control_ = value;
    if (control_) {
        control_->FreeNotification(this);
        Hook();
        RememberControlSize();
    }
    ApplyStateChange(bckAll);
}

void TuxBarControlContainerItem::Hook()
{
    // Must run only on a control that is not hooked: a second call would save ControlWindowProc as
    // the previous procedure, and passing a message on would then recurse without end.
    prevWindowProc_ = control_->WindowProc;
    control_->WindowProc = gui::TWndMethod::Of<&TuxBarControlContainerItem::ControlWindowProc>(this);
}

void TuxBarControlContainerItem::ControlWindowProc(win::TMessage& message)
{
    if (message.Msg == gui::CM_RECREATEWND) {
        // The control's own procedure handles its new window; the hook comes back once that is done.
        gui::TControl* control = control_;
        control->WindowProc = prevWindowProc_;
        // Runs even if the message throws. The control can be lost during it, so control_ is
        // tested again before hooking.
        const rtl::ScopeExit rehook([this] {
            if (control_) {
                Hook();
            }
        });
        control->WindowProc(message);
        return;
    }
    prevWindowProc_(message);
    // The message may have cleared control_. Sizes set by PlaceControl are skipped too, since
    // reacting to them would ask for a layout in the middle of placing.
    if (!control_ || IsPlacing()) {
        return;
    }
    // A control without a window of its own hears of new bounds without a position record.
    const bool resized = message.Msg == win::WM_SIZE
                         || (message.Msg == win::WM_WINDOWPOSCHANGED && message.LParam == 0);
    // A move that keeps the size at 100 by 20 changes nothing here. The new size is remembered
    // before the state change, so a second message with the same size is dropped.
    if (resized && (control_->Width() != controlSize_.cx || control_->Height() != controlSize_.cy)) {
        RememberControlSize();
        ApplyStateChange(bckAll);
    }
}

void TuxBarControlContainerItem::RememberControlSize() { controlSize_ = {control_->Width(), control_->Height()}; }

bool TuxBarControlContainerItem::IsPlaceFormVisible() const { return placeForm_ && placeForm_->Visible(); }

void TuxBarControlContainerItem::SetPlaceFormVisible(bool value)
{
    if (placeForm_ && placeForm_->Visible() != value) {
        placeForm_->SetVisible(value);
    }
}

bool TuxBarControlContainerItem::IsPlacing() const
{
    // Asks the controls of all links, because they share one form: while one of them places it,
    // PlaceControl on another must not start.
    for (int i = 0; i < LinkCount(); ++i) {
        auto* control = dynamic_cast<TuxBarControlContainerControl*>(GetLink(i)->Control());
        if (control && control->Placing()) {
            return true;
        }
    }
    return false;
}

bool TuxBarControlContainerItem::CanSelect(TuxBarItemLink* link) const
{
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    return control && control->ParentBarControl() && control->ParentBarControl()->IsQuickPopup();
}

void TuxBarControlContainerItem::DetachHostedWindow(TuxBarItemControl* itemControl)
{
    auto* control = dynamic_cast<TuxBarControlContainerControl*>(itemControl);
    if (control && control->CanPlace()) {
        // Hidden first, then released from the bar's window, which would take a child window with
        // it when destroyed.
        placeForm_->SetVisible(false);
        placeForm_->SetParentWindow(nullptr);
    }
}

void TuxBarControlContainerItem::SetName(const std::string& name)
{
    TuxBarItem::SetName(name);
    // The placeholder shows the item's name while it hosts nothing.
    if (!control_ && !HasState(classes::csLoading)) {
        ApplyStateChange(bckAll);
    }
}

void TuxBarControlContainerItem::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // The control is past its own destructor: nothing of it is given back, and it is forgotten before the
    // base clears the references to it.
    const bool controlGone = operation == classes::TOperation::Remove && component && component == control_;
    if (controlGone) {
        control_ = nullptr;
        prevWindowProc_ = {};
    }
    TuxBarItem::Notification(component, operation);
    // Announced after the base has dropped its references; control_ is null by now, so the links
    // are laid out as placeholders.
    if (controlGone) {
        ApplyStateChange(bckAll);
    }
}

// The control.

TuxBarControlContainerControl::~TuxBarControlContainerControl()
{
    // Has to happen in this destructor and not in the base's, because DetachHostedWindow finds
    // this class by dynamic_cast, which fails once this destructor is done.
    if (TuxBarControlContainerItem* item = Container()) {
        item->DetachHostedWindow(this);
    }
}

const classes::TClassInfo& TuxBarControlContainerControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarControlContainerControl", &TuxBarItemControl::StaticClass());
    return info;
}

bool TuxBarControlContainerControl::OnQuickPopup() { return ParentBarControl()->IsQuickPopup(); }

bool TuxBarControlContainerControl::Designing()
{
    TuxBarManager* manager = GetBarManager();
    return manager && manager->IsDesigning();
}

TPlaceForm* TuxBarControlContainerControl::GetPlaceForm() const
{
    TuxBarControlContainerItem* item = Container();
    return item ? item->PlaceForm() : nullptr;
}

gui::TControl* TuxBarControlContainerControl::GetHostedControl()
{
    TuxBarControlContainerItem* item = Container();
    return item ? item->Control() : nullptr;
}

bool TuxBarControlContainerControl::CanPlace() { return !OnQuickPopup() && GetHostedControl() && !Designing(); }

bool TuxBarControlContainerControl::IsFormOnBarWindow()
{
    TCustomuxBarControl* bar = ParentBarControl();
    // HandleAllocated is asked first because reading Handle would create the window when there is
    // none.
    return GetHostedControl() && bar->HandleAllocated() && GetPlaceForm()->ParentWindow() == bar->Handle();
}

void TuxBarControlContainerControl::PlaceControl()
{
    TuxBarControlContainerItem* item = Container();
    // Setting parents and bounds sends messages that can lead back here; placing_ stops this
    // control and IsPlacing the item's other links.
    if (!CanPlace() || placing_ || item->IsPlacing()) {
        return;
    }
    placing_ = true;
    const rtl::ScopeExit done([this] { placing_ = false; });
    TCustomuxBarControl* bar = ParentBarControl();
    TPlaceForm* form = item->PlaceForm();
    gui::TControl* hosted = item->Control();
    const win::RECT rect = GetItemRect();
    const bool empty = win::IsRectEmpty(&rect);
    // A control with an empty rectangle does not pull the form from another bar: with two links,
    // one empty and one 60 by 20, the form stays with the second. A single link has no rival and
    // takes it either way.
    if (!empty || item->LinkCount() == 1) {
        form->SetParentWindow(bar->Handle());
    }
    form->SetPosition(gui::poDesigned);
    if (!empty || IsFormOnBarWindow()) {
        form->SetBoundsRect(rect);
    }
    hosted->SetParent(form);
    if (!empty) {
        hosted->SetBoundsRect(form->ClientRect());
        hosted->SetVisible(true);
    }
    win::LOGBRUSH brush{};
    if (controls::clReadLogBrush(bar->BackgroundBrush(), brush)) {
        form->Brush()->SetColor(gui::TColor(brush.lbColor));
    }
    form->SetItemControl(this);
    form->SetVisible(true);
    // From now on UpdateVisibleInView may show and hide the form; before the first placing it does
    // nothing.
    placed_ = true;
}

void TuxBarControlContainerControl::PlaceAndInvalidate()
{
    PlaceControl();
    if (TPlaceForm* form = GetPlaceForm()) {
        form->Invalidate();
    }
}

void TuxBarControlContainerControl::UpdateVisibleInView(bool value)
{
    if (placed_) {
        Container()->SetPlaceFormVisible(value);
    }
}

void TuxBarControlContainerControl::BarWindowDestroying()
{
    TuxBarItemControl::BarWindowDestroying();
    if (!IsFormOnBarWindow()) {
        return;
    }
    // Windows destroys child windows along with their parent, so the hosted control gives up its
    // handle and the form leaves the bar before that happens. If the form sits on another link's
    // bar, the test above has already returned.
    if (auto* windowed = dynamic_cast<gui::TWinControl*>(GetHostedControl())) {
        windowed->DestroyHandle();
    }
    TPlaceForm* form = GetPlaceForm();
    form->SetVisible(false);
    form->SetParentWindow(nullptr);
}

bool TuxBarControlContainerControl::CanSelect() { return OnQuickPopup() || Designing(); }

void TuxBarControlContainerControl::CalcParts()
{
    TuxBarItemControl::CalcParts();
    const win::RECT rect = GetItemRect();
    TPlaceForm* form = GetPlaceForm();
    // Without a rectangle the item has no place for the form, so it is hidden; PlaceControl shows
    // it again at a later Draw.
    if (form && win::IsRectEmpty(&rect)) {
        form->SetVisible(false);
    }
}

int TuxBarControlContainerControl::CalcHeight()
{
    if (gui::TControl* hosted = GetHostedControl(); hosted && !OnQuickPopup()) {
        return hosted->Height();
    }
    if (dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl())) {
        return GetItemTextSize();
    }
    return std::max(GetItemTextSize(), int(DrawParams().ToolbarGlyphExtent.cy));
}

int TuxBarControlContainerControl::CalcWidth()
{
    if (gui::TControl* hosted = GetHostedControl(); hosted && !OnQuickPopup()) {
        return hosted->Width();
    }
    TCustomuxBarControl* bar = ParentBarControl();
    if (OnQuickPopup()) {
        // For a caption 60 wide, a 16-wide glyph gives 80 and a font size of 8 without a glyph
        // gives 68. DrawQuickPopupEntry starts the text at 16 or at 4, which leaves 4 on the right
        // in both cases.
        const int indent = HasGlyphAt(GetViewSize()) ? DrawParams().ToolbarGlyphExtent.cx + 4 : bar->Font()->Size();
        return GetCaptionWidth() + indent;
    }
    const int name = GetTextWidth(uxBarStripAccelChars(GetItem()->Name()));
    if (dynamic_cast<TuxBarSubMenuControl*>(bar)) {
        return name + 2 * bar->TextSize() + GetPainter()->ContainerExtraWidth() + 6;
    }
    return name + GetCanvas()->GetCanvasFont()->Size();
}

void TuxBarControlContainerControl::Draw(const win::RECT& rect, ItemPaintKind paintKind)
{
    if (OnQuickPopup()) {
        DrawQuickPopupEntry(rect);
    } else if (GetHostedControl() && !Designing()) {
        PlaceAndInvalidate();
    } else {
        DrawPlaceholder(rect, paintKind);
    }
}

void TuxBarControlContainerControl::DrawQuickPopupEntry(const win::RECT& rect)
{
    TuxBarPainter* painter = GetPainter();
    const win::HDC dc = GetCanvas()->GetDCHandle();
    const bool pressed = IsHighlighted() && Pressed();
    DrawParams().ShowPressed = pressed;
    painter->PlaceAndDrawGlyph(this, dc, rect);
    win::RECT caption = rect;
    caption.left += HasGlyphAt(GetViewSize()) ? DrawParams().ToolbarGlyphExtent.cx
                                               : ParentBarControl()->Font()->Size() / 2;
    painter->OffsetPressedContent(pressed, caption);
    painter->DrawCaptionText(this, dc, GetCaption(), caption, 0, IsEnabled(), false, false, false, false,
                             win::DT_SINGLELINE);
}

void TuxBarControlContainerControl::DrawPlaceholder(const win::RECT& rect, ItemPaintKind paintKind)
{
    const win::HDC dc = GetCanvas()->GetDCHandle();
    // The system brush belongs to Windows and is not deleted, unlike the hatch brush made below.
    win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    win::RECT inner = rect;
    win::InflateRect(&inner, -1, -1);
    win::LOGBRUSH barBrush{};
    controls::clReadLogBrush(ParentBarControl()->BackgroundBrush(), barBrush);
    const win::HBRUSH hatch = win::CreateHatchBrush(win::HS_BDIAGONAL, win::GetSysColor(win::COLOR_BTNSHADOW));
    // The gaps between hatch lines are filled with the device context's background colour, so the
    // bar's own colour is set for the fill and the earlier one restored afterwards.
    const win::COLORREF background = win::SetBkColor(dc, barBrush.lbColor);
    win::FillRect(dc, &inner, hatch);
    win::SetBkColor(dc, background);
    win::DeleteObject(hatch);
    gui::TControl* hosted = GetHostedControl();
    // A hosted control reaches this point in design; otherwise the item's own name is shown.
    const std::string name = hosted ? hosted->Name() : GetItem()->Name();
    GetPainter()->DrawCaptionText(this, dc, classes::LoadResString(SuxBarPlaceForControl) + name, inner, 1, true,
                                  false, paintKind == ipkVerticalToolbar, true, false, win::DT_SINGLELINE);
}

}  // namespace bars
