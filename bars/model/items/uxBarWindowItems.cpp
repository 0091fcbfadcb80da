/*
 * Holds the text of items that are edited in place on a bar and moves it between the item and the
 * window of a link's control. The stored text changes through SetText, which redraws the link
 * controls and raises the change event. CurText and SetCurText work on the control's window while
 * the active link has one, and on the stored text otherwise. The edit classes add widths, style
 * slots, a rule for selection on toolbars and the painting of an idle box.
 */
#include "bars/model/items/uxBarWindowItems.h"

#include "bars/model/services/uxBarEditControlServices.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/services/uxBarToolbarControlServices.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Reflection.h"

namespace bars {

namespace {

// The control of the link when it has a window of its own (an edit or a combo); null for any other.
TuxBarItemControl* WindowedControlOf(TuxBarItemLink* link)
{
    // FocusedLink can hand in null when no link is active, so the lookup has to cope with a null
    // link.
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    return control && uxBarEditControls().IsWindowed(control) ? control : nullptr;
}

}  // namespace

// The info is a function-local static: it is built once, on the first call, and asking for the
// ancestor's info on the way makes that one exist first.
const classes::TClassInfo& TuxBarWindowItem::StaticClass()
{
    using T = TuxBarWindowItem;
    static const classes::TClassInfo info("TuxBarWindowItem", &TuxBarItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Text", &T::Text, &T::SetText)
            .Property("OnChange", classes::NotifyEventType(), &T::OnChange)
            .Property("OnCurChange", classes::NotifyEventType(), &T::OnCurChange)
            .Property("OnEnter", classes::NotifyEventType(), &T::OnEnter)
            .Property("OnExit", classes::NotifyEventType(), &T::OnExit)
            .Property("OnKeyDown", gui::KeyEventType(), &T::OnKeyDown)
            .Property("OnKeyPress", gui::KeyPressEventType(), &T::OnKeyPress)
            .Property("OnKeyUp", gui::KeyEventType(), &T::OnKeyUp);
    });
    return info;
}

const classes::TClassInfo* TuxBarWindowItem::GetControlClass(bool rotated) const
{
    return rotated ? &uxBarLinkControls().ButtonControlClass() : TuxBarItem::GetControlClass(rotated);
}

void TuxBarWindowItem::SetText(const std::string& value)
{
    // An equal text ends here without repaint or event, which also stops the recursion when an
    // OnChange handler sets the same text again.
    if (text_ == value) {
        return;
    }
    text_ = value;
    // The controls are refreshed before OnChange and again after it, so that what the handler
    // changed on the item shows too.
    RefreshLinkControls();
    // DoChange is virtual, so testing here keeps overrides from running during loading; its own
    // test covers callers that reach it directly.
    if (!HasState(classes::csLoading)) {
        DoChange();
    }
    RefreshLinkControls();
}

void TuxBarWindowItem::DoChange()
{
    if (OnChange && !HasState(classes::csLoading)) {
        OnChange(this);
    }
}

void TuxBarWindowItem::DoCurChange()
{
    // Unlike DoChange, this one fires during loading as well.
    if (OnCurChange) {
        OnCurChange(this);
    }
}

void TuxBarWindowItem::DoEnter()
{
    if (OnEnter) {
        OnEnter(this);
    }
}

void TuxBarWindowItem::DoExit()
{
    if (OnExit) {
        OnExit(this);
    }
}

// key is the caller's own variable, so a handler that takes it by reference can change what the
// caller goes on with.
void TuxBarWindowItem::DoKeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TuxBarWindowItem::DoKeyPress(char& key)
{
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
}

void TuxBarWindowItem::DoKeyUp(win::WORD& key, gui::TShiftState shift)
{
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
}

TuxCustomBarEdit::TuxCustomBarEdit(classes::TComponent* owner) : TuxBarWindowItem(owner)
{
    // Inside a constructor the virtual call resolves to this class's GetStyleCount, so two slots
    // are made even if a derived class overrides it. Slot 1 is the one StyleEdit uses.
    StylesData()->SetSlotCount(GetStyleCount());
    SetShowCaption(false);
    SetItemWidth(100);
}

const classes::TClassInfo& TuxCustomBarEdit::StaticClass()
{
    using T = TuxCustomBarEdit;
    static const classes::TClassInfo info("TuxCustomBarEdit", &TuxBarWindowItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Stored(&T::IsImageIndexStored)
            .Property("ShowCaption", &T::ShowCaption, &T::SetShowCaption)
            .Default(0)
            .Property("Width", &T::Width, &T::SetWidth)
            .Property("OnClick", classes::NotifyEventType(), &T::OnClick)
            .Stored(&T::IsOnClickStored);
    });
    return info;
}

void TuxCustomBarEdit::SetItemWidth(int value)
{
    // Zero and negative widths are ignored and the old width stays: after construction,
    // SetItemWidth(-5) leaves 100.
    if (value > 0) {
        TuxBarWindowItem::SetItemWidth(value);
    }
}

bool TuxCustomBarEdit::CanSelect(TuxBarItemLink* link) const
{
    if (!GetEnabled()) {
        return false;
    }
    // A link without a collection or a bar counts as being off a toolbar, so an enabled item can
    // be selected there even with its caption hidden.
    TCustomuxBarControl* bar = link && link->Collection() ? link->Collection()->BarControl() : nullptr;
    const bool onToolbar = bar && uxBarToolbarControls().AsToolbarControl(bar);
    return ShowCaption() || !onToolbar;
}

const classes::TClassInfo& TuxBarEdit::StaticClass()
{
    using T = TuxBarEdit;
    static const classes::TClassInfo info("TuxBarEdit", &TuxCustomBarEdit::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("MaxLength", &T::MaxLength, &T::SetMaxLength)
            .Default(0)
            .Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly)
            .Default(0)
            .Property("StyleEdit", &T::StyleEdit, &T::SetStyleEdit);
    });
    return info;
}

void TuxBarEdit::DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                              const win::RECT& rect)
{
    uxBarPainting().PaintEditItemText(control, link, canvas, rect);
}

void TuxBarEdit::ReadState(classes::TReader& reader)
{
    // A component may be read more than once; the flag keeps a later read from wiping the glyph an
    // earlier one loaded.
    if (!readBefore_) {
        readBefore_ = true;
        Glyph()->Assign(nullptr);
    }
    TuxCustomBarEdit::ReadState(reader);
}

// The text being edited.

TuxBarItemLink* TuxBarWindowItem::FocusedLink() const
{
    TuxBarItemLink* link = GetActiveLink();
    return WindowedControlOf(link) ? link : nullptr;
}

std::string TuxBarWindowItem::CurText() const
{
    TuxBarItemControl* control = WindowedControlOf(FocusedLink());
    return control ? uxBarEditControls().WindowText(control) : Text();
}

void TuxBarWindowItem::SetCurText(const std::string& value)
{
    // While a control edits, only its window gets the value and text_ is left alone here, so Text
    // and CurText may differ.
    if (TuxBarItemControl* control = WindowedControlOf(FocusedLink())) {
        uxBarEditControls().SetWindowText(control, value);
    } else {
        SetText(value);
    }
}

void TuxBarWindowItem::FocusFirstControl(bool onVisibleToolbarOnly)
{
    for (int i = 0; i < LinkCount(); ++i) {
        TuxBarItemLink* link = GetLink(i);
        TuxBarItemControl* control = WindowedControlOf(link);
        if (!control) {
            continue;
        }
        TCustomuxBarControl* bar = uxBarLinkControls().ParentBarControl(control);
        // A bar that is no toolbar fails the first test, so its window is not asked for. A skipped
        // link does not end the search; the next one is tried.
        if (onVisibleToolbarOnly
            && !(uxBarToolbarControls().AsToolbarControl(bar) && uxBarLinkControls().Window(bar)->Visible())) {
            continue;
        }
        uxBarSelection().SetSelectedControl(bar, control);
        uxBarSelection().Click(control, false, 0);
        return;
    }
}
}  // namespace bars
