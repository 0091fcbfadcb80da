// The customising window's Toolbars page: the bars with a check box each, and making, renaming, deleting
// and resetting toolbars.

#include "bars/customizing/uxBarCustForm.h"

#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clComponentCollections.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/core/Action.h"
#include "platform/rtl/Format.h"
#include "platform/services/DialogService.h"
#include "platform/services/Sound.h"
#include "platform/text/DrawText.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace bars {
// Runs the list of toolbars, where a painted check box shows and switches a bar's visibility, and
// the commands that make, rename, delete and reset bars. The boxes are no controls: DrawBarEntry
// paints them from the bar's state, and BarsListWindowProc finds presses on them by position.
// Mouse, double click and space bar meet in ToggleBarVisible. Changes to the bars come back
// through BarsChanged, which has UpdateList refresh or refill the list. Designing() decides on
// multiple selection and on whether the choice goes to the designer as a whole.
void TuxBarCustomizingForm::BuildToolbarsPage()
{
    tsToolbars->SetCaption(detail::CustomizingText(64462));
    LabelToobars->SetCaption(detail::CustomizingText(64433));
    aNewToolBar->SetCaption(detail::CustomizingText(64434));
    aRenameToolBar->SetCaption(detail::CustomizingText(64435));
    aDeleteToolBar->SetCaption(detail::CustomizingText(64436));
    aResetToolBar->SetCaption(detail::CustomizingText(64437));
    aNewToolBar->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::NewToolBarExecute>(this);
    aRenameToolBar->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::RenameToolBarExecute>(this);
    aDeleteToolBar->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::DeleteToolBarExecute>(this);
    aResetToolBar->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::ResetToolBarExecute>(this);
    BBarReset->SetVisible(!Designing() && manager_->CanResetBars());
    lbBarsList->SetMultiSelect(Designing());
    Canvas()->Font()->Assign(Font());
    // This height is also the width of the check box column, both in painting and in hit testing,
    // so a change here moves both. A text height of 13 gives rows of 15.
    lbBarsList->SetItemHeight(Canvas()->TextHeight("Zg") + 2);
    lbBarsList->OnDrawItem = gui::TDrawItemEvent::Of<&TuxBarCustomizingForm::DrawBarEntry>(this);
    lbBarsList->OnDblClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::BarsListDblClick>(this);
    lbBarsList->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::BarsListClick>(this);
    lbBarsList->OnKeyDown = gui::TKeyEvent::Of<&TuxBarCustomizingForm::BarsListKeyDown>(this);
}

// A null object with lcAdded leads UpdateList to its full refill.
void TuxBarCustomizingForm::RefillBarsList() { UpdateList(lbBarsList, nullptr, lcAdded); }

// Goes by ItemIndex, the current entry, which in a multiple-selection list need not be the only
// one selected. Null when there is no current entry.
TuxBar* TuxBarCustomizingForm::SelectedBar() const
{
    return dynamic_cast<TuxBar*>(ObjectAt(lbBarsList, lbBarsList->ItemIndex()));
}

// Rename and reset look at the current bar, delete at the whole selection: one bar that refuses
// deletion disables it for the rest. Predefined bars can be renamed at design time only.
void TuxBarCustomizingForm::UpdateToolbarActions()
{
    TuxBar* bar = SelectedBar();
    aRenameToolBar->SetEnabled(bar && (Designing() || !bar->Predefined()));
    aResetToolBar->SetEnabled(bar && bar->IsResettable());
    aNewToolBar->SetEnabled(manager_->CanAddBars());
    bool deletable = bar != nullptr;
    for (classes::TPersistent* object : SelectedObjects(lbBarsList)) {
        auto* selectedBar = dynamic_cast<TuxBar*>(object);
        deletable = deletable && selectedBar && selectedBar->CanDeleteSelection();
    }
    aDeleteToolBar->SetEnabled(deletable);
}

void TuxBarCustomizingForm::BarsChanged(classes::TObject* sender, controls::TclComponentCollectionItem* item,
                                        controls::TclComponentCollectionNotification action)
{
    // The handler that was there before is called first, even while the manager is being
    // destroyed; the list is left alone in that case.
    if (previousBarsChange_) {
        previousBarsChange_(sender, item, action);
    }
    if (manager_->ComponentState() & classes::csDestroying) {
        return;
    }
    // Anything but a plain change, removals included, is passed as lcAdded, which here simply
    // means a full refill.
    UpdateList(lbBarsList, item, action == controls::ccnChanged ? lcChanged : lcAdded);
}

void TuxBarCustomizingForm::DrawBarEntry(gui::TWinControl*, int index, const win::RECT& rect, gui::TOwnerDrawState)
{
    auto* bar = dynamic_cast<TuxBar*>(ObjectAt(lbBarsList, index));
    if (!bar) {
        return;
    }
    gui::TCanvas* canvas = lbBarsList->Canvas();
    const int box = lbBarsList->ItemHeight();
    // With a row of height 15 at 0, 0 the box spans 1 to 14 both ways, and the text area begins at
    // 15.
    win::RECT check{rect.left + 1, rect.top + 1, rect.left + box - 1, rect.top + box - 1};
    win::RECT text = rect;
    text.left += box;
    // Filled before the text is moved in by 2, so the gap between box and text gets the background
    // too.
    canvas->FillRect(text);
    win::UINT state = win::DFCS_BUTTONCHECK;
    if (bar->Visible()) {
        state |= win::DFCS_CHECKED;
    }
    if (!bar->IsClosable()) {
        // A bar that cannot be closed has its box greyed, matching ToggleBarVisible, which beeps
        // for it instead of switching.
        state |= win::DFCS_INACTIVE;
    }
    win::DrawFrameControl(canvas->Handle(), &check, win::DFC_BUTTON, state);
    text.left += 2;
    // DT_NOPREFIX draws an ampersand in a caption as it is instead of underlining the next letter;
    // -1 lets the text run to its terminating zero.
    win::DrawTextA(canvas->Handle(), bar->Caption().c_str(), -1, &text,
                  win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX
                      | (UseRightToLeftReading() ? win::DT_RTLREADING : 0));
}

// Callers pass ItemIndex unchecked, so -1 has to be harmless here.
void TuxBarCustomizingForm::ToggleBarVisible(int index)
{
    if (index < 0 || index >= lbBarsList->Items()->Count()) {
        return;
    }
    auto* bar = dynamic_cast<TuxBar*>(ObjectAt(lbBarsList, index));
    if (!bar) {
        return;
    }
    if (bar->IsClosable()) {
        bar->SetVisible(!bar->Visible());
    } else {
        win::MessageBeep(0);
    }
    // The box is painted from the bar's Visible, so the list has to be redrawn for the new state
    // to show.
    lbBarsList->Invalidate();
}

void TuxBarCustomizingForm::BarsListWindowProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_LBUTTONDBLCLK:
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN: {
        const win::POINT at{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
        // Row and column are worked out before the list handles the press, so they refer to what
        // was under the mouse when it came. An index of -1 means no entry was hit and rules out
        // the box.
        const int index = lbBarsList->ItemAtPos(at, true);
        const bool inBox = index >= 0 && at.x - lbBarsList->ItemRect(index).left < lbBarsList->ItemHeight();
        // A second click in the check box column is a press of its own, so a fast one toggles again.
        if (message.Msg == win::WM_LBUTTONDBLCLK && inBox) {
            message.Msg = win::WM_LBUTTONDOWN;
        }
        ListDefault(lbBarsList, message);
        // The list handles the press first, so selection comes before the switch. Two fast clicks
        // in the box arrive as two presses and toggle twice; a double click on the text is left to
        // the list, whose OnDblClick toggles once.
        if (inBox && message.Msg != win::WM_LBUTTONDBLCLK) {
            ToggleBarVisible(index);
        }
        return;
    }
    default: ListDefault(lbBarsList, message);
    }
}

void TuxBarCustomizingForm::BarsListDblClick(classes::TObject*) { ToggleBarVisible(lbBarsList->ItemIndex()); }

void TuxBarCustomizingForm::BarsListClick(classes::TObject*)
{
    // At design time the entire selection goes to the designer, at run time just the current bar
    // is selected.
    if (Designing()) {
        PushSelection(lbBarsList);
    } else if (TuxBar* bar = SelectedBar()) {
        bar->SelectComponent(2);
    }
    UpdateToolbarActions();
}

void TuxBarCustomizingForm::BarsListKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    switch (key) {
    case win::VK_SPACE: ToggleBarVisible(lbBarsList->ItemIndex()); break;
    case win::VK_INSERT: aNewToolBar->Execute(); break;
    case win::VK_DELETE: aDeleteToolBar->Execute(); break;
    default: return;
    }
    // Zero marks the key as handled, so the list does not act on it as well. Other keys return
    // earlier with their value intact and keep their usual effect.
    key = 0;
}

void TuxBarCustomizingForm::NewToolBarExecute(classes::TObject*)
{
    TuxBar* bar = manager_->AddToolbar(false, true);
    if (!bar) {
        return;
    }
    // The bars' update bracket reports no change of its own.
    RefillBarsList();
    // Looked up after the refill, because positions from before it no longer hold.
    const int index = lbBarsList->Items()->IndexOfObject(bar);
    lbBarsList->SetItemIndex(index);
    UpdateToolbarActions();
}

void TuxBarCustomizingForm::RenameToolBarExecute(classes::TObject*)
{
    manager_->RenameToolbar(SelectedBar());
}

void TuxBarCustomizingForm::DeleteToolBarExecute(classes::TObject*)
{
    // The enabled state is tested just below, and the Delete key can lead here too, so it is first
    // brought up to date with the present selection.
    UpdateToolbarActions();
    TuxBar* bar = SelectedBar();
    if (!bar || !aDeleteToolBar->Enabled()) {
        return;
    }
    // A single bar is named in the question; for two or more a general text is used.
    const std::string question = SelectedObjects(lbBarsList).size() < 2
                                     ? rtl::Format(detail::CustomizingText(64501), {bar->Caption()})
                                     : detail::CustomizingText(64502);
    if (Confirmed(question)) {
        // The designer hears of the entry chosen next, at run time too: the list's refills select as it does.
        DeleteSelected(lbBarsList, true);
    }
    // Done whether or not the deletion was confirmed, so the window is in front again after the
    // question.
    BringToFront();
}

void TuxBarCustomizingForm::ResetToolBarExecute(classes::TObject*)
{
    // With no current bar there is nothing to reset, and the window is merely brought forward.
    if (TuxBar* bar = SelectedBar()) {
        manager_->ResetToolbar(bar);
    }
    BringToFront();
}

}  // namespace bars
