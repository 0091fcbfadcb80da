/*
 * Keeps the state of a floating bar's caption buttons and reports their changes. The bar control
 * passes mouse points to the collection, which hit-tests the rectangles stored in the buttons and
 * sets each enabled button's state. A state change updates the hint at the bar control, then goes
 * through Changed to the collection's Update and on to OnChange. Rectangles must therefore be set
 * before points are tested. A button reaches its control through collection and bar, and any of
 * these may be absent.
 */
#include "bars/model/toolbars/uxBarCaptionButtons.h"

#include "bars/model/services/uxBarHintServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarScreenTips.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clFreeNotificator.h"
#include "controls/clObjectLinks.h"
#include "platform/classes/Reflection.h"

namespace bars {

// --- TuxBarCaptionButton ---

const classes::TClassInfo& TuxBarCaptionButton::StaticClass()
{
    using T = TuxBarCaptionButton;
    // The collection creates its items through createItem, so a class derived from the button
    // needs its own.
    static const classes::TClassInfo info("TuxBarCaptionButton", &TCollectionItem::StaticClass(), [](classes::TClassInfo& c) {
        c.createItem = [](classes::TCollection* collection) -> classes::TCollectionItem* { return new T(collection); };
        classes::ClassBuilder<T>(c)
            .Property("Enabled", &T::Enabled, &T::SetEnabled)
            .Default(1)
            .Property("Hint", &T::Hint, &T::SetHint)
            .Property("KeyTip", &T::KeyTip, &T::SetKeyTip)
            .Property("ScreenTip", &T::ScreenTip, &T::SetScreenTip)
            .Property("OnClick", classes::NotifyEventType(), &T::OnClick, &T::SetOnClick)
            .Implements<IuxBarHintSource>();
    });
    return info;
}

TuxBarCaptionButton::TuxBarCaptionButton(classes::TCollection* collection)
    : TCollectionItem(collection),
      glyph_(uxBarCreateNotifyingBitmap(classes::TNotifyEvent::Of<&TuxBarCaptionButton::GlyphChanged>(this))),
      notificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    // The screen tip is not owned: when it is freed elsewhere, this callback clears the pointer
    // the hints would otherwise still use.
    notificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TuxBarCaptionButton::ScreenTipFreed>(this);
}

TuxBarCaptionButton::~TuxBarCaptionButton()
{
    // A hint waiting to show for the button holds it weakly.
    controls::clInvalidateObjectLinks(this);
}

void TuxBarCaptionButton::Assign(const classes::TPersistent* source)
{
    const auto* button = dynamic_cast<const TuxBarCaptionButton*>(source);
    if (!button) {
        TCollectionItem::Assign(source);
        return;
    }
    // Only enabled or disabled is carried over: a source that is cbsPressed leaves this button
    // cbsNormal.
    SetEnabled(button->Enabled());
    SetGlyph(button->Glyph());
    SetHint(button->Hint());
    SetKeyTip(button->KeyTip());
    SetRect(button->Rect());
    SetOnClick(button->OnClick());
}

TuxBarCaptionButtons* TuxBarCaptionButton::Buttons() const
{
    return static_cast<TuxBarCaptionButtons*>(Collection());
}

TCustomuxBarControl* TuxBarCaptionButton::BarControl() const
{
    TuxBar* bar = Buttons() ? Buttons()->GetBar() : nullptr;
    return bar ? bar->Control() : nullptr;
}

void TuxBarCaptionButton::SetState(TuxBarCaptionButtonState value)
{
    // Mouse moves repeat the same state many times; stopping here avoids a hint update and a
    // change notice for each.
    if (state_ == value) {
        return;
    }
    // Stored before the hint update, because GetHintText reads state_ and gives the text only for
    // cbsHot.
    state_ = value;
    if (TCustomuxBarControl* control = BarControl()) {
        uxBarHints().UpdateHint(control, value == cbsHot, hint_, this);
    }
    Changed(false);
}

bool TuxBarCaptionButton::IsKeyboardSelected()
{
    // Asked only while something is selected, so that the mouse alone makes no helpers.
    IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation();
    IuxBarAccessibilityHelper* selected = navigation ? navigation->SelectedObject() : nullptr;
    return selected && selected == IAccessibilityHelper();
}

void TuxBarCaptionButton::SetEnabled(bool value)
{
    // Enabling a hot or pressed button also drops it to cbsNormal, until the next UpdateStatesAt.
    SetState(value ? cbsNormal : cbsDisabled);
}

void TuxBarCaptionButton::SetScreenTip(TuxBarScreenTip* value)
{
    if (screenTip_ == value) {
        return;
    }
    // ScreenTipFreed clears screenTip_ whichever component was freed, so the old tip must be
    // unwatched or its end would clear the new one.
    notificator_->UnwatchComponent(screenTip_);
    screenTip_ = value;
    notificator_->WatchComponent(value);
}

void TuxBarCaptionButton::SetOnClick(classes::TNotifyEvent value)
{
    onClick_ = value;
    Changed(true);
}

void TuxBarCaptionButton::FireOnClick()
{
    if (onClick_) {
        onClick_(this);
    }
}

std::int32_t TuxBarCaptionButton::QueryInterface(const classes::TGUID& iid, void** object)
{
    // AddRef and Release count nothing, so an interface obtained here does not keep the button
    // alive.
    return classes::GetInterface(this, iid, object);
}

TuxBarCustomHintViewInfo* TuxBarCaptionButton::CreateHintViewInfo(const std::string& hintText,
                                                                   const std::string& shortCutText)
{
    TCustomuxBarControl* control = BarControl();
    if (!control) {
        return nullptr;
    }
    return uxBarHints().CreateHintViewInfo(control, hintText, shortCutText, screenTip_);
}

bool TuxBarCaptionButton::CalcHintPosition(win::POINT cursor, int height, win::POINT& position)
{
    TCustomuxBarControl* control = BarControl();
    if (!control) {
        return false;
    }
    // The size passed on pairs this button's width with the caller's height: a rectangle from 100
    // to 118 with height 20 gives {18, 20}.
    position = uxBarHints().CalcHintPosition(control, cursor, {rect_.right - rect_.left, height});
    return true;
}

// --- TuxBarCaptionButtons ---

const classes::TClassInfo& TuxBarCaptionButtons::StaticClass()
{
    static const classes::TClassInfo info("TuxBarCaptionButtons", &TCollection::StaticClass());
    return info;
}

TuxBarCaptionButtons::TuxBarCaptionButtons(TuxBar* bar)
    : TCollection(TuxBarCaptionButton::StaticClass(), bar, "CaptionButtons"), bar_(bar)
{
}

int TuxBarCaptionButtons::IndexAtPoint(win::POINT point) const
{
    for (int i = 0; i < Count(); ++i) {
        const TuxBarCaptionButton* button = GetButtonAt(i);
        // PtInRect leaves out the right and bottom edges: a button from 10 to 28 contains x = 27
        // but not 28. A button not laid out yet has an empty rectangle and is never hit.
        if (button->Enabled() && win::PtInRect(&button->Rect(), point)) {
            return i;
        }
    }
    return -1;
}

void TuxBarCaptionButtons::UpdateStatesAt(win::POINT point, bool pressed)
{
    for (int i = 0; i < Count(); ++i) {
        TuxBarCaptionButton* button = GetButtonAt(i);
        if (!button->Enabled()) {
            continue;
        }
        // A point outside all rectangles thus clears every enabled button except the one selected
        // by keyboard.
        if (!win::PtInRect(&button->Rect(), point) && !button->IsKeyboardSelected()) {
            button->SetState(cbsNormal);
        } else {
            button->SetState(pressed ? cbsPressed : cbsHot);
        }
    }
}

win::RECT TuxBarCaptionButtons::GetButtonsRect() const
{
    win::RECT result{};
    for (int i = 0; i < Count(); ++i) {
        const win::RECT& rect = GetButtonAt(i)->Rect();
        // Disabled buttons count too. Rectangles {10, 2, 28, 18} and {30, 2, 48, 18} give {10, 2,
        // 48, 18}, the gap included.
        if (!win::IsRectEmpty(&rect)) {
            win::UnionRect(&result, &result, &rect);
        }
    }
    return result;
}

void TuxBarCaptionButtons::Update(classes::TCollectionItem* item)
{
    TCollection::Update(item);
    if (OnChange) {
        // The item is null when the change concerns the whole collection, as after SetOnClick, so
        // handlers must accept a null button.
        OnChange(this, static_cast<TuxBarCaptionButton*>(item));
    }
}

// The helper this element names, of the class registered for its kind.

IuxBarAccessibilityHelper* TuxBarCaptionButtons::IAccessibilityHelper()
{
    return accessibilityHelper_.Get(this, GetAccessibilityHelperClass());
}

TclAccessibilityHelperClass TuxBarCaptionButtons::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::CaptionButtons);
}

IuxBarAccessibilityHelper* TuxBarCaptionButton::IAccessibilityHelper()
{
    // IsKeyboardSelected compares this pointer with the navigation's selection, so the holder has
    // to return the same helper while it is selected.
    return accessibilityHelper_.Get(this, GetAccessibilityHelperClass());
}

TclAccessibilityHelperClass TuxBarCaptionButton::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::CaptionButton);
}

}  // namespace bars
