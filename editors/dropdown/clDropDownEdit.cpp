/*
 * Runs the popup of a drop-down editor through its whole life, from building it to remembering its
 * size. Opening takes two steps: OpenDropDown prepares the popup and posts CM_CLSHOWPOPUP to the
 * popup's own window, and PopupShowed completes the opening once the window is up. CloseDropDown
 * may first take the list's item and post the value, and the closed popup comes back through
 * PopupClosed. The popupPrepared_ flag pairs a preparation with its FinishPopup. Handlers run
 * along the way may destroy the editor, so methods keep a link holder and test it before touching
 * members again.
 */
#include "editors/dropdown/clDropDownEdit.h"

#include "editors/base/clGuards.h"
#include "editors/container/clContainerRoutines.h"
#include "editors/container/clOpenPopups.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/painters/uxTheme.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomDropDownEdit

const classes::TClassInfo& TclCustomDropDownInnerEdit::StaticClass()
{
    static const classes::TClassInfo info("TclCustomDropDownInnerEdit", &TclCustomInnerTextEdit::StaticClass());
    return info;
}

// The cast is unchecked: this factory may only be given to editors derived from TclCustomTextEdit.
gui::TWinControl* TclCustomDropDownInnerEdit::Create(TclCustomEdit* edit)
{
    return new TclCustomDropDownInnerEdit(static_cast<TclCustomTextEdit*>(edit));
}

void TclCustomDropDownInnerEdit::Dispatch(win::TMessage& message)
{
    // A nonzero result to CM_HINTSHOW keeps the hint from showing, so no hint appears over an open
    // popup. The editor's own Dispatch does the same for its window.
    if (message.Msg == gui::CM_HINTSHOW && Container() && Container()->HasOpenPopup()) {
        message.Result = 1;
        return;
    }
    TclCustomInnerTextEdit::Dispatch(message);
}

TclCustomDropDownEdit::TclCustomDropDownEdit(classes::TComponent* owner, bool editsInPlace,
                                             const TclCustomEditPropertiesClass& propertiesClass)
    : TclCustomDropDownEdit(owner, editsInPlace, PartsFor(propertiesClass, &TclCustomDropDownInnerEdit::Create))
{
}

TclCustomDropDownEdit::TclCustomDropDownEdit(classes::TComponent* owner, bool editsInPlace,
                                             const TclCustomEditMakeup& parts)
    : TclCustomMaskEdit(owner, editsInPlace, parts),
      popupLookAndFeel_(std::make_unique<TclEditPopupControlLookAndFeel>(this))
{
    // At design time popup_ stays null, which is why methods that can run there test it first.
    if (!HasState(classes::csDesigning)) {
        BuildPopupWindow();
    }
}

TclCustomDropDownEdit::~TclCustomDropDownEdit()
{
    if (popup_) {
        // An editor that goes without a delete (a member of another object) drops a queued open request
        // quietly: no handler may see the editor, whose derived part is gone.
        if (popup_->HandleAllocated()) {
            clDiscardMessages(popup_->Handle(), CM_CLSHOWPOPUP, CM_CLSHOWPOPUP, true);
        }
        // The events are unhooked before the reset so that nothing the popup does while it goes
        // can call back into the editor.
        popup_->OnCloseQuery = nullptr;
        popup_->OnAfterClose = nullptr;
        popup_->OnAfterShow = nullptr;
        popup_.reset();
    }
    popupLookAndFeel_.reset();
}

// A destroying delete runs while the object is still whole, so the handlers that
// DiscardOpenRequest may fire see a complete editor with its derived part. In exchange the
// language calls no destructor by itself: the explicit call and the release of the memory must
// both stay, in this order.
void TclCustomDropDownEdit::operator delete(TclCustomDropDownEdit* edit, std::destroying_delete_t)
{
    edit->DiscardOpenRequest();
    edit->~TclCustomDropDownEdit();
    ::operator delete(edit);
}

// Out of line, as the destroying delete: a compiler that sees the global allocation through an inline one
// takes it for a mismatch.
void* TclCustomDropDownEdit::operator new(std::size_t size) { return ::operator new(size); }

// A delete expression prefers the destroying form above, so this one settles no open request.
void TclCustomDropDownEdit::operator delete(void* memory) { ::operator delete(memory); }

const classes::TClassInfo& TclCustomDropDownEdit::StaticClass()
{
    static const classes::TClassInfo info("TclCustomDropDownEdit", &TclCustomMaskEdit::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// The active properties choose the popup's class, so a derived editor gets another popup by
// overriding PopupWindowClass in its properties. The three events wired at the end are how the
// popup hands control back: it asks before closing and reports after it has shown or closed.
void TclCustomDropDownEdit::BuildPopupWindow()
{
    popup_ = ActiveProperties()->PopupWindowClass()(this);
    popup_->SetCaptureFocus(PopupTakesFocus());
    popup_->SetTopmost(!EditsInPlace());
    if (controls::TclLookAndFeel* lookAndFeel = popup_->Style()->LookAndFeel()) {
        lookAndFeel->ChangeMaster(Style()->LookAndFeel());
    }
    popup_->SetBiDiMode(BiDiMode());
    popup_->OnCloseQuery = gui::TCloseQueryEvent::Of<&TclCustomDropDownEdit::PopupCloseQuery>(this);
    popup_->OnAfterClose = classes::TNotifyEvent::Of<&TclCustomDropDownEdit::PopupClosed>(this);
    popup_->OnAfterShow = classes::TNotifyEvent::Of<&TclCustomDropDownEdit::PopupShowed>(this);
}

bool TclCustomDropDownEdit::PopupFitsToWorkArea() { return ActiveProperties()->PopupFitsToWorkArea(); }

bool TclCustomDropDownEdit::PopupTakesFocus() { return ActiveProperties()->PopupTakesFocus(); }

// The rectangle the popup is placed against, in the parent's coordinates. In place, a stored
// external border that is not empty replaces the editor's own bounds, and a shadow widens the
// right side only. With bounds 0,0,100,21, no shadow, Left 20 and Top 10, the result is
// 20,10,120,31.
win::RECT TclCustomDropDownEdit::PopupOwnerRect()
{
    win::RECT r = GetHotTrackBounds();
    if (EditsInPlace() && ContentParamsStored() && !win::IsRectEmpty(&ContentParams().externalBorder)) {
        r = ContentParams().externalBorder;
    }
    if (EditViewInfo()->shadow) {
        r.right += kShadowSize;
    }
    return win::Moved(r, Left(), Top());
}

controls::TclLookAndFeelKind TclCustomDropDownEdit::PopupLookAndFeelKind()
{
    // Refreshed before it is read, so that the answer matches the editor's present state and not
    // that of the last refresh.
    popupLookAndFeel_->Refresh();
    return popupLookAndFeel_->Kind();
}

void TclCustomDropDownEdit::ApplyStyle(classes::TObject* style)
{
    TclCustomMaskEdit::ApplyStyle(style);
    if (HandleAllocated()) {
        popupLookAndFeel_->Refresh();
    }
}

std::unique_ptr<TclCustomEditViewData> TclCustomDropDownEdit::CreateViewData()
{
    // The popup's state is copied in when the view data is made, so it takes a Refresh after
    // opening or closing for the editor to look the part.
    std::unique_ptr<TclCustomEditViewData> viewData = TclCustomMaskEdit::CreateViewData();
    if (auto* dropDown = dynamic_cast<TclCustomDropDownEditViewData*>(viewData.get())) {
        dropDown->hasPopupWindow = HasOpenPopup();
        dropDown->closedByClick = closedByClickMark_;
    }
    return viewData;
}

// Besides the inherited refresh, this tracks whether a press on the editor belongs to closing the
// popup. While the popup is open and the pointer rests on the editor, moves with the left button
// up set closedByClickMark_. The press that follows leaves the mark alone, so MouseDown can tell
// that this click must not open the popup again. The next move with the button up and the popup
// closed clears it.
bool TclCustomDropDownEdit::ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent)
{
    controls::TclObjectLinkHolder self(this);
    const bool result = TclCustomMaskEdit::ShortRefreshContainer(p, button, shift, isMouseEvent);
    if (!self) {
        return result;
    }
    TclCustomEditViewInfo* info = EditViewInfo();
    const int index = ActiveProperties()->DropDownButtonIndex();
    const auto onDropDownButton = [&] {
        for (const std::unique_ptr<TclEditButtonViewInfo>& b : info->buttons) {
            if (b->buttonIndex == index && win::PointIn(b->visibleBounds, p)) {
                return true;
            }
        }
        return false;
    };
    // Only a fresh press counts: no button is pressed yet in the view info, and the point lies on
    // the visible part of the drop-down button.
    if (HasOpenPopup() && isMouseEvent && closedByClickMark_ && gui::Has(shift, gui::ssLeft) &&
        info->pressedButton == -1 && onDropDownButton()) {
        CloseDropDown(pcrOther);
        if (!self) {
            return result;
        }
    }
    // Left untouched while the left button is down, so that during a press the mark still tells
    // how things stood just before it.
    if (isMouseEvent && !gui::Has(shift, gui::ssLeft)) {
        closedByClickMark_ = HasOpenPopup() && (ViewInfo()->containerState & csHotTrack);
    }
    popupLookAndFeel_->Refresh();
    return result;
}

bool TclCustomDropDownEdit::PopupOwnerNativeStyle() { return EditViewInfo()->nativeStyle; }

void TclCustomDropDownEdit::NoteUserResize()
{
    // The two flags live differently: popupSizeChanged_ lasts until the edit data takes it over in
    // Deactivate, while resizedByUser_ covers one showing and is cleared in PopupShowed.
    popupSizeChanged_ = true;
    resizedByUser_ = true;
}

// Open means listed among the visible popups. A popup whose open request is still queued counts as
// closed here; OpenRequestQueued tells that case.
bool TclCustomDropDownEdit::HasOpenPopup() const
{
    if (!popup_) {
        return false;
    }
    const std::vector<TclCustomPopupWindow*>& open = clVisiblePopups();
    return std::find(open.begin(), open.end(), popup_.get()) != open.end();
}

// Asking for the state the popup already has does nothing. A second request to open while the
// first is still queued is dropped too, so one opening posts one message. A request to close does
// not withdraw a queued opening; that is left to DiscardOpenRequest.
void TclCustomDropDownEdit::SwitchDropDown(bool open)
{
    if (open == HasOpenPopup()) {
        return;
    }
    if (!open) {
        CloseDropDown(pcrOther);
    } else if (!OpenRequestQueued()) {
        OpenDropDown();
    }
}

bool TclCustomDropDownEdit::OpenRequestQueued()
{
    win::MSG msg;
    // The handle is tested first because a window not yet created can have no message waiting. The
    // peek leaves the request in the queue.
    return popup_ && popup_->HandleAllocated() &&
           win::PeekMessage(&msg, popup_->Handle(), CM_CLSHOWPOPUP, CM_CLSHOWPOPUP, win::PM_NOREMOVE);
}

// Withdraws an opening that was prepared but has not shown yet. PopupClosed is then called by
// hand, so the handlers that saw OnInitPopup also get their finishing and closing events. With
// nothing queued no event fires. Since handlers may run, callers must expect the editor to be gone
// afterwards.
void TclCustomDropDownEdit::DiscardOpenRequest()
{
    if (popup_ && popup_->HandleAllocated() &&
        clDiscardMessages(popup_->Handle(), CM_CLSHOWPOPUP, CM_CLSHOWPOPUP, true)) {
        PopupClosed(popup_.get());
    }
}

void TclCustomDropDownEdit::OpenDropDown()
{
    if (!popup_ || !HandleAllocated() || !win::IsWindowVisible(Handle())) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    // Preparation comes before the content test so that an OnInitPopup handler can still fill the
    // list. If there is nothing to show even then, FinishPopup ends the preparation and no window
    // appears.
    PreparePopup();
    if (!self) {
        return;
    }
    if (!HasPopupContent()) {
        FinishPopup();
        return;
    }
    PreparePopupWindow();
    if (!self) {
        return;
    }
    // The message needs a window to go to, so the handle is made first. As it is posted, the popup
    // shows only after the message now being handled is done, and callers find HasOpenPopup still
    // false on return.
    popup_->HandleNeeded();
    popup_->SetFocusedControlOnShow(PopupFocusTarget());
    win::PostMessage(popup_->Handle(), CM_CLSHOWPOPUP, 0, 0);
}

void TclCustomDropDownEdit::PreparePopup()
{
    // The flag goes up before OnInitPopup runs, so a handler that asks for the popup again does
    // not start a second preparation.
    if (popupPrepared_) {
        return;
    }
    // A handler that raises leaves the popup unprepared.
    popupPrepared_ = true;
    bool prepared = false;
    TclAtExit undo(this, [&] {
        if (!prepared) {
            popupPrepared_ = false;
        }
    });
    clFireOwnThenShared(this, &TclCustomDropDownEditProperties::OnInitPopup);
    prepared = true;
}

bool TclCustomDropDownEdit::LookupNavigationAllowed(int action)
{
    if (!InnerEdit()) {
        return false;
    }
    // An activated in-place editor with its popup closed refuses every action but 1. DoMouseWheel
    // asks with 1 and therefore tests for the open popup itself.
    return !(EditsInPlace() && Activated() && action != 1 && !HasOpenPopup());
}

void TclCustomDropDownEdit::FillPopupWindow()
{
    if (LookupData() && !HasState(classes::csDesigning) && ActiveProperties()->PopupQuery()) {
        LookupData()->PrepareList(popup_.get());
    }
}

void TclCustomDropDownEdit::ArrangePopupContent(const win::RECT& clientRect)
{
    if (LookupData()) {
        LookupData()->PlaceList(clientRect);
    }
}

// Used both for an opening and, from PropertiesChanged, to bring an open popup up to date. The
// order matters: the content and the settings decide the size, and the size decides where the
// popup fits.
void TclCustomDropDownEdit::PreparePopupWindow()
{
    popup_->SetCaptureFocus(PopupTakesFocus());
    FillPopupWindow();
    ApplyPopupSettings();
    win::POINT p{popup_->Left(), popup_->Top()};
    {
        // The previous lock state is put back rather than cleared, so this may run inside a caller
        // that holds the lock already.
        const bool locked = popup_->LockSizeCheck();
        popup_->SetLockSizeCheck(true);
        popup_->FitToChildren();
        popup_->ComputePopupOrigin(p);
        popup_->FitToWorkArea(p);
        popup_->SetLockSizeCheck(locked);
    }
    // Width and Height are read only now, after the fitting to the work area, so a size changed
    // there is the one applied.
    popup_->SetBounds(p.x, p.y, popup_->Width(), popup_->Height());
    popup_->RefreshPopupLayout();
    if (controls::uxIsThemeCapableOS()) {
        if (gui::TCustomForm* form = gui::GetParentForm(this)) {
            // The popup is a window of its own and inherits no translucency, so it copies the
            // parent form's blending and transparent colour at each preparation.
            popup_->SetAlphaBlend(form->AlphaBlend());
            popup_->SetAlphaBlendValue(form->AlphaBlendValue());
            popup_->SetTransparentColor(form->TransparentColor());
            popup_->SetTransparentColorValue(form->TransparentColorValue());
        }
    }
}

void TclCustomDropDownEdit::ApplyPopupSettings()
{
    TclCustomDropDownEditProperties* properties = ActiveProperties();
    popup_->SetOwnerParent(Parent());
    popup_->SetDirection(properties->PopupDirection());
    popup_->SetAlignHorz(properties->PopupHorzAlignment());
    popup_->SetAlignVert(properties->PopupVertAlignment());
    popup_->SetClientEdge(properties->PopupClientEdge());
    popup_->SetMinHeight(properties->PopupMinHeight());
    popup_->SetMinWidth(properties->PopupMinWidth());
    popup_->SetPopupAutoSize(properties->PopupAutoSize());
    popup_->SetSizeable(properties->PopupSizeable());
    popup_->SetSysPanel(properties->PopupSysPanelStyle());
    TclCustomDropDownEditData* data = DropDownEditData();
    // A sizeable popup in place takes its size from the edit data, so each edited item can keep
    // its own. InitializeEditData fills these fields from the properties, so until the user
    // resizes the popup both branches start from the same numbers.
    if (EditsInPlace() && properties->PopupSizeable() && data) {
        popup_->SetPopupWidth(data->popupWidth);
        popup_->SetPopupHeight(data->popupHeight);
    } else {
        popup_->SetPopupWidth(properties->PopupWidth());
        popup_->SetPopupHeight(properties->PopupHeight());
    }
    auto* style = dynamic_cast<TclEditStyle*>(ActiveStyle());
    popup_->SetCloseButton(style && style->PopupCloseButton());
    TclCustomEditViewInfo* info = EditViewInfo();
    popup_->SetBorderStyle(info->popupBorderStyle);
    popup_->SetNativeStyle(info->nativeStyle);
    popup_->SetShadow(info->shadow);
}

gui::TWinControl* TclCustomDropDownEdit::PopupFocusTarget() { return InnerEdit() ? InnerEdit()->Control() : nullptr; }

// Tab, toggle and accept take the list's item over; other reasons leave the value as it was. F4 on
// an open popup thus takes the highlighted item, while Escape or a loss of focus does not. The
// value is taken and posted before the popup is asked to close.
void TclCustomDropDownEdit::CloseDropDown(TclPopupCloseReason reason)
{
    if (!HasOpenPopup()) {
        return;
    }
    const bool takesOver = reason == pcrTab || reason == pcrToggle || reason == pcrAccept;
    {
        TclChangeEventsLock events(this);
        if (takesOver && LookupData()) {
            // The list's item becomes the editor's.
            const int old = CurrentItemIndex();
            if (!WithClicksLocked([&] { LookupData()->ConfirmListItem(); })) {
                return;
            }
            // Clicks are locked while the item is confirmed, and one is raised here only if the
            // index really moved. Accepting item 2 when item 2 was current raises none.
            if (ModifiedAfterEnter() && CurrentItemIndex() != old) {
                MarkModifiedAndClick();
                if (!events.Alive()) {
                    return;
                }
            }
        }
        if (takesOver && !ActiveProperties()->PostsAfterClose() && ActiveProperties()->ImmediatePost() &&
            CanPostValue()) {
            PostValue(true);
        }
        if (!events.Release()) {
            return;
        }
    }
    // Stored before closing because NotifyCloseUp, reached through PopupClosed, reads it.
    closeReason_ = reason;
    popup_->ClosePopup();
}

void TclCustomDropDownEdit::NotifyPopupShown()
{
    // Reset at each showing, so a popup that closes without going through CloseDropDown reports
    // pcrOther and not the reason of an earlier closing.
    closeReason_ = pcrOther;
    clFireOwnThenShared(this, &TclCustomDropDownEditProperties::OnPopup);
}

// Ends what PreparePopup began. The flag falls before the handlers run, so the further calls that
// several closing paths make do nothing and OnPopupFinished fires once for each preparation.
void TclCustomDropDownEdit::FinishPopup()
{
    if (!popupPrepared_) {
        return;
    }
    popupPrepared_ = false;
    if (LookupData()) {
        // A selection browsed in the list but not taken is forgotten.
        LookupData()->TakeCurrentKeyIntoList();
    }
    clFireOwnThenShared(this, &TclCustomDropDownEditProperties::OnPopupFinished);
}

void TclCustomDropDownEdit::NotifyCloseUp()
{
    controls::TclObjectLinkHolder self(this);
    FireClosePopup(closeReason_);
    if (self) {
        clFireOwnThenShared(this, &TclCustomDropDownEditProperties::OnCloseUp);
    }
}

void TclCustomDropDownEdit::PopupCloseQuery(classes::TObject*, bool& canClose)
{
    clFireOwnThenShared(this, &TclCustomDropDownEditProperties::OnCloseQuery, canClose);
}

void TclCustomDropDownEdit::PopupShowed(classes::TObject*)
{
    controls::TclObjectLinkHolder self(this);
    // The editor looks open (its drop-down button held down, if it is kept so) once the popup shows.
    Refresh();
    // The client rectangle used on the next line comes from this recalculation, so the list must
    // be placed after it.
    popup_->RecalcViewInfo();
    ArrangePopupContent(popup_->ViewInfo()->clientRect);
    NotifyPopupShown();
    if (!self) {
        return;
    }
    RefreshInnerEditDisplay();
    // Cleared last, so that only a resize made after the popup has opened is remembered by
    // PopupClosed.
    resizedByUser_ = false;
}

// Runs after a real closing and also, from DiscardOpenRequest, for a popup that never showed.
// OnPopupFinished comes before the close-up events, and the editor is tested after each.
void TclCustomDropDownEdit::PopupClosed(classes::TObject*)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomDropDownEditProperties* properties = ActiveProperties();
    // Only a size the user set is kept. A popup dragged to 300 by 200 writes these numbers to the
    // edit data in place, or else to the properties, and ApplyPopupSettings reads them from there
    // at the next opening.
    if (properties->PopupSizeable() && resizedByUser_) {
        TclCustomDropDownEditData* data = DropDownEditData();
        if (EditsInPlace() && data) {
            data->popupWidth = popup_->Width();
            data->popupHeight = popup_->Height();
            data->sizeStored = true;
        } else {
            properties->SetPopupWidth(popup_->Width());
            properties->SetPopupHeight(popup_->Height());
        }
    }
    FinishPopup();
    if (!self) {
        return;
    }
    if (ActiveProperties()->EditingStyle() == tesFixedList) {
        Refresh();
    }
    NotifyCloseUp();
    if (!self) {
        return;
    }
    Refresh();
    // Without a window no mouse move will come to clear the mark.
    if (!HandleAllocated()) {
        closedByClickMark_ = false;
    }
}

void TclCustomDropDownEdit::InitializeEditData(TclCustomEditData* data)
{
    auto* dropDownData = static_cast<TclCustomDropDownEditData*>(data);
    dropDownData->sizeStored = false;
    dropDownData->popupWidth = ActiveProperties()->PopupWidth();
    dropDownData->popupHeight = ActiveProperties()->PopupHeight();
}

bool TclCustomDropDownEdit::IsClickKey(win::WORD key, gui::TShiftState shift)
{
    if (TclCustomMaskEdit::IsClickKey(key, shift)) {
        return true;
    }
    // With the popup open in place, key codes below 32 or above 255 count as well, and so does
    // anything with Alt or Ctrl. Return (13) counts, while a plain letter A (65) is left to the
    // inherited answer.
    return EditsInPlace() && HasOpenPopup() &&
           (gui::Has(shift, gui::ssAlt) || gui::Has(shift, gui::ssCtrl) || key < 32 || key > 255);
}

bool TclCustomDropDownEdit::CapturesNavigationKeys()
{
    // Tab has to reach DoTabKey while the popup is open, or the list's item could not be taken on
    // the way out.
    return TclCustomMaskEdit::CapturesNavigationKeys() || (HasOpenPopup() && ActiveProperties()->PostPopupValueOnTab());
}

void TclCustomDropDownEdit::DoButtonDown(int index)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomMaskEdit::DoButtonDown(index);
    // A press here only opens; closing by the same button is handled in ShortRefreshContainer.
    if (self && index == ActiveProperties()->DropDownButtonIndex()) {
        SwitchDropDown(true);
    }
}

void TclCustomDropDownEdit::DoEditKeyDown(win::WORD& key, gui::TShiftState shift)
{
    const bool alt = gui::Has(shift, gui::ssAlt);
    // Alt with Up or Down, or F4 alone, toggles the popup. Alt+F4 is left out since it is the
    // system's command to close the window.
    if (((key == win::VK_UP || key == win::VK_DOWN) && alt) || (key == win::VK_F4 && !alt)) {
        if (HasOpenPopup()) {
            CloseDropDown(pcrToggle);
        } else {
            SwitchDropDown(true);
        }
        key = 0;
        return;
    }
    if ((key == win::VK_RETURN || key == win::VK_ESCAPE) && !alt && HasOpenPopup()) {
        controls::TclObjectLinkHolder self(this);
        SetSwallowsEnterEscape(true);
        // Return accepts the item only when the editor may be edited; otherwise the popup closes
        // as if cancelled. The request can run handlers, hence the test that follows.
        const TclPopupCloseReason reason = key == win::VK_RETURN && RequestEditing() ? pcrAccept : pcrCancel;
        if (!self) {
            return;
        }
        CloseDropDown(reason);
        if (!self) {
            return;
        }
        // The popup can still be open here, for instance when OnCloseQuery refused. The key is
        // then not used up and goes on to the inherited handling.
        if (!HasOpenPopup()) {
            if (key == win::VK_ESCAPE) {
                win::ReleaseCapture();
            }
            key = 0;
            return;
        }
    }
    TclCustomMaskEdit::DoEditKeyDown(key, shift);
}

void TclCustomDropDownEdit::DoEditKeyPress(char& key)
{
    // Control characters such as Backspace (8) do not open the popup. The cast keeps characters
    // from 128 up on the right side of the test: byte 0xE9 is 233 unsigned, but would be -23 as a
    // signed char.
    if (static_cast<unsigned char>(key) >= 32 && ActiveProperties()->ImmediateDropDown() && !HasOpenPopup()) {
        controls::TclObjectLinkHolder self(this);
        SwitchDropDown(true);
        if (!self) {
            return;
        }
        // A popup that takes the focus gets the character in the editor's place; clearing the key
        // keeps it from being entered twice.
        if (PopupTakesFocus() && ForwardCharToPopup(key)) {
            key = 0;
            return;
        }
    }
    TclCustomMaskEdit::DoEditKeyPress(key);
}

bool TclCustomDropDownEdit::ForwardCharToPopup(char key)
{
    if (!HasPopupContent() || !PopupFocusTarget() || !popup_->HandleAllocated()) {
        return false;
    }
    // Posted to the same window as the open request, so it is handled after the popup has been
    // told to show. The cast keeps characters above 127 from arriving sign-extended.
    win::PostMessage(popup_->Handle(), CM_CLFORWARDCHAR, static_cast<unsigned char>(key), 0);
    return true;
}

bool TclCustomDropDownEdit::CanSendActivationKey(char key)
{
    // A popup that takes the focus takes the key that activated the editor (Enter excepted).
    return !ActiveProperties()->ImmediateDropDown() || !PopupTakesFocus() || key == '\r';
}

void TclCustomDropDownEdit::ActivateByKey(char key, std::unique_ptr<TclCustomEditData>& editData)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomMaskEdit::ActivateByKey(key, editData);
    if (!self || CanSendActivationKey(key)) {
        return;
    }
    TclCustomDropDownEditProperties* properties = ActiveProperties();
    // With ImmediatePopup the opening is requested in Activate, so it is not asked for again here.
    if (static_cast<unsigned char>(key) >= 32 && properties->ImmediateDropDown() && !properties->ImmediatePopup()) {
        SwitchDropDown(true);
        if (!self) {
            return;
        }
    }
    ForwardCharToPopup(key);
}

void TclCustomDropDownEdit::DoTabKey(gui::TShiftState shift)
{
    controls::TclObjectLinkHolder self(this);
    if (HasOpenPopup() && ActiveProperties()->PostPopupValueOnTab()) {
        // Closed before the inherited handling can move the focus: a closing caused by the loss of
        // focus uses pcrOther and would not take the item.
        CloseDropDown(pcrTab);
    }
    if (self) {
        TclCustomMaskEdit::DoTabKey(shift);
    }
}

void TclCustomDropDownEdit::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomMaskEdit::MouseDown(button, shift, x, y);
    // The click that activates an in-place editor only activates it.
    if (!self || activatingByMouse_ || button != gui::mbLeft || !ActiveProperties()->OpensOnTextClick()) {
        return;
    }
    const win::RECT& client = EditViewInfo()->clientRect;
    // The mark stops a click that has just closed the popup from opening it again at once.
    if (win::PtInRect(&client, win::POINT{x, y}) && !HasOpenPopup() && !closedByClickMark_ && HasFocusState()) {
        SwitchDropDown(true);
    }
}

void TclCustomDropDownEdit::ActivateByMouse(gui::TShiftState shift, int x, int y,
                                            std::unique_ptr<TclCustomEditData>& editData)
{
    TclFieldHold<bool> activating(this, activatingByMouse_, true);
    TclCustomMaskEdit::ActivateByMouse(shift, x, y, editData);
}

bool TclCustomDropDownEdit::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    if (TclCustomMaskEdit::DoMouseWheel(shift, wheelDelta, mousePos)) {
        return true;
    }
    // While the list is open, the wheel over the editor goes through the list.
    TclCustomTextEditLookupData* lookup = LookupData();
    if (!LookupNavigationAllowed(1) || !HasOpenPopup() || !lookup || lookup->HasNoItems()) {
        return false;
    }
    if (TclCustomEditListBox* list = lookup->List()) {
        list->DoMouseWheel(shift, wheelDelta, mousePos);
    }
    // The wheel counts as handled even when there is no list to pass it to.
    return true;
}

void TclCustomDropDownEdit::DoStartDock(gui::TDragDockObject*& dragObject)
{
    controls::TclObjectLinkHolder self(this);
    CloseDropDown(pcrOther);
    if (self) {
        TclCustomMaskEdit::DoStartDock(dragObject);
    }
}

void TclCustomDropDownEdit::NotifyFocusChanged()
{
    controls::TclObjectLinkHolder self(this);
    gui::TWinControl* inner = InnerEdit() ? InnerEdit()->Control() : nullptr;
    // A popup that takes the focus draws it away from the inner edit by design, so only the other
    // kind closes when the inner edit has lost it.
    if (!PopupTakesFocus() && !(inner && inner->HandleAllocated() && win::GetFocus() == inner->Handle())) {
        CloseDropDown(pcrOther);
    }
    if (self) {
        TclCustomMaskEdit::NotifyFocusChanged();
    }
}

void TclCustomDropDownEdit::DoExit()
{
    controls::TclObjectLinkHolder self(this);
    CloseDropDown(pcrOther);
    if (self) {
        TclCustomMaskEdit::DoExit();
    }
}

void TclCustomDropDownEdit::Activate(std::unique_ptr<TclCustomEditData>& editData)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomMaskEdit::Activate(editData);
    if (!self) {
        return;
    }
    TclCustomDropDownEditData* data = DropDownEditData();
    // Brings back what an earlier Deactivate stored for this edit data, so a size the user chose
    // stays marked through further activations.
    popupSizeChanged_ = data && data->sizeStored && ActiveProperties()->PopupSizeable();
    if (ActiveProperties()->ImmediatePopup()) {
        SwitchDropDown(true);
    }
}

bool TclCustomDropDownEdit::Deactivate()
{
    controls::TclObjectLinkHolder self(this);
    // Closing comes first because PopupClosed writes the popup's size to the edit data. A request
    // still queued is dropped only after the inherited deactivation. The result is false when a
    // handler destroyed the editor on the way.
    CloseDropDown(pcrOther);
    if (!self) {
        return false;
    }
    if (TclCustomDropDownEditData* data = DropDownEditData()) {
        data->sizeStored = popupSizeChanged_;
    }
    const bool result = TclCustomMaskEdit::Deactivate();
    if (self) {
        DiscardOpenRequest();
    }
    return result;
}

void TclCustomDropDownEdit::PropertiesChanged(classes::TObject* sender)
{
    if (!ActiveProperties()->PopupSizeable()) {
        popupSizeChanged_ = false;
    }
    // An open popup takes the new settings at once; a closed one picks them up at its next
    // opening.
    if (HasOpenPopup()) {
        PreparePopupWindow();
    }
    TclCustomMaskEdit::PropertiesChanged(sender);
}

void TclCustomDropDownEdit::CreateHandle()
{
    TclCustomMaskEdit::CreateHandle();
    if (popup_) {
        FillPopupWindow();
    }
}

void TclCustomDropDownEdit::DestroyWnd()
{
    if (popup_) {
        // An open request that never ran goes with the popup's window: it finishes as a closed popup does.
        controls::TclObjectLinkHolder self(this);
        DiscardOpenRequest();
        if (self) {
            CloseDropDown(pcrOther);
        }
        if (!self) {
            return;
        }
        // Covers a preparation that led to neither a queued nor a shown popup; after the two steps
        // above it normally finds nothing to do. The popup's window must go only after all of
        // them.
        FinishPopup();
        popup_->DestroyHandle();
    }
    TclCustomMaskEdit::DestroyWnd();
}

void TclCustomDropDownEdit::PasteFromClipboard()
{
    if (!HasFocusState()) {
        TclCustomMaskEdit::PasteFromClipboard();
        return;
    }
    const auto currentKeyText = [this] {
        return LookupData() ? rtl::VarToStr(LookupData()->CurrentKey()) : std::string();
    };
    const std::string before = currentKeyText();
    controls::TclObjectLinkHolder self(this);
    TclCustomMaskEdit::PasteFromClipboard();
    // The popup opens only when the paste changed the current key, compared as text, so pasting
    // what is already there leaves it closed.
    if (!self || currentKeyText() == before || !ActiveProperties()->ImmediateDropDown() || HasOpenPopup()) {
        return;
    }
    SwitchDropDown(true);
    if (self && LookupData() && HandleAllocated()) {
        // The popup is not up yet at this point. The message is posted behind the open request, so
        // the list is synchronized once the popup shows; if it never does,
        // SynchronizeListAfterPaste returns at once.
        win::PostMessage(Handle(), CM_CLSYNCHRONIZELIST, 0, 0);
    }
}

void TclCustomDropDownEdit::SynchronizeListAfterPaste()
{
    TclCustomTextEditLookupData* lookup = LookupData();
    if (!lookup || !HasOpenPopup()) {
        return;
    }
    const int old = CurrentItemIndex();
    controls::TclObjectLinkHolder self(this);
    if (!WithClicksLocked([&] { lookup->TextChanged(); })) {
        return;
    }
    // Clicks were locked during the search, so a changed index is reported here, once.
    if (CurrentItemIndex() != old) {
        MarkModifiedAndClick();
        if (!self) {
            return;
        }
    }
    switch (ActiveProperties()->EditingStyle()) {
    // In an editable text the tail counts as completed only with the caret at the very end and the
    // text found in the list. For a listed text of 3 characters, SelStart 3 sets it and SelStart 1
    // clears it.
    case tesEdit: SetCompletedTail(int(Text().size()) == SelStart() && lookup->ContainsText(Text())); break;
    case tesFixedList: SetCompletedTail(true); break;
    default: break;
    }
}

void TclCustomDropDownEdit::Dispatch(win::TMessage& message)
{
    if (message.Msg == CM_CLSYNCHRONIZELIST) {
        SynchronizeListAfterPaste();
        return;
    }
    if (message.Msg == gui::CM_HINTSHOW && HasOpenPopup()) {
        message.Result = 1;
        return;
    }
    TclCustomMaskEdit::Dispatch(message);
    // ApplyPopupSettings does not set the reading direction, so a change after the popup was built
    // has to be passed on here, once the inherited handling is done.
    if (message.Msg == gui::CM_BIDIMODECHANGED && popup_) {
        popup_->SetBiDiMode(BiDiMode());
    }
}

}  // namespace editors
