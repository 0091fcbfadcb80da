// The customising window's Options page: the standard panel for the standard style, the enhanced one
// (personalised menus) for every other; each control writes its manager property at once.

#include "bars/customizing/uxBarCustForm.h"

#include "bars/model/uxBarRoutines.h"

#include "controls/clClasses.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/controls/Panel.h"

namespace bars {
// Prepares two alternative option panels, then carries values between their controls and the
// manager. The bar style decides which panel shows, but the handlers and animation combos are set
// up on both, and UpdateOptions fills both. The combos need their entries before UpdateOptions can
// choose one by index. updatingOptions_ is raised while values are copied in, so the handlers do
// not write them back to the manager.
void TuxBarCustomizingForm::BuildOptionsPage()
{
    tsOptions->SetCaption(detail::CustomizingText(64432));
    // The check boxes get their captions for the shown panel only, so a change of style needs this
    // method to run again.
    const bool standard = manager_->EffectiveBarStyle() == bmsStandard;
    StandardOptionsPanel->SetVisible(standard);
    EnhancedOptionsPanel->SetVisible(!standard);
    if (standard) {
        CBLargeIcons->SetCaption(detail::CustomizingText(64431));
        CBHint1->SetCaption(detail::CustomizingText(64400));
        CBHint2->SetCaption(detail::CustomizingText(64401));
        LabelMenuAnimations->SetCaption(detail::CustomizingText(64402));
    } else {
        Label3->SetCaption(detail::CustomizingText(64426));
        CBMenusShowRecentItemsFirst->SetCaption(detail::CustomizingText(64427));
        CBShowFullMenusAfterDelay->SetCaption(detail::CustomizingText(64428));
        BResetUsageData->SetCaption(detail::CustomizingText(64429));
        Label2->SetCaption(detail::CustomizingText(64430));
        CBLargeIconsEx->SetCaption(detail::CustomizingText(64431));
        CBHint1Ex->SetCaption(detail::CustomizingText(64400));
        CBHint2Ex->SetCaption(detail::CustomizingText(64401));
        Label1->SetCaption(detail::CustomizingText(64402));
    }
    // Both combos are filled whatever the style, since UpdateOptions sets an index in each.
    LayOutOptions(LabelMenuAnimations, ComboBoxMenuAnimations);
    LayOutOptions(Label1, ComboBoxMenuAnimationsEx);
    // TextWidth measures with the canvas font, so the button's font is taken over first.
    // Accelerator marks are stripped because they take no room on the button; a text 80 wide gives
    // a width of 97.
    Canvas()->Font()->Assign(BResetUsageData->Font());
    BResetUsageData->SetWidth(Canvas()->TextWidth(uxBarStripAccelChars(BResetUsageData->Caption())) + 17);
    const classes::TNotifyEvent click = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::OptionClick>(this);
    // One handler serves all these boxes and tells them apart by the sender.
    for (gui::TCheckBox* box : {CBLargeIcons, CBHint1, CBHint2, CBMenusShowRecentItemsFirst, CBShowFullMenusAfterDelay,
                                CBLargeIconsEx, CBHint1Ex, CBHint2Ex}) {
        box->OnClick = click;
    }
    for (gui::TComboBox* combo : {ComboBoxMenuAnimations, ComboBoxMenuAnimationsEx}) {
        combo->OnChange = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::AnimationsChange>(this);
    }
    BResetUsageData->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::ResetUsageDataClick>(this);
}

// The five animation texts ("Fade" too, which the stored list lacks), the combo as wide as the widest and
// clear of its label.
void TuxBarCustomizingForm::LayOutOptions(gui::TLabel* label, gui::TComboBox* combo)
{
    // Emptied first, so that building the page again does not double the entries.
    combo->Items()->Clear();
    Canvas()->Font()->Assign(combo->Font());
    int widest = 0;
    // The order is part of the meaning: the position in the combo is cast to and from
    // TuxBarMenuAnimations, so 64403 is value 0 and 64407 is value 4. Reordering the texts would
    // change which setting gets stored.
    for (int id = 64403; id <= 64407; ++id) {
        combo->Items()->Add(detail::CustomizingText(id));
        uxBarEnsureMinWidth(widest, Canvas()->TextWidth(detail::CustomizingText(id)));
    }
    combo->SetWidth(widest + 54);
    label->SetCaption(detail::CustomizingText(64402));
    // Read after the caption is set, so that a label that sizes itself is measured with its new
    // text. A label at 8 with width 90 gives 108: a combo at 100 moves to 108, one at 120 stays
    // where it is.
    const int right = label->Left() + label->Width() + 10;
    if (combo->Left() < right) {
        combo->SetLeft(right);
    }
}

void TuxBarCustomizingForm::UpdateOptions()
{
    updatingOptions_ = true;
    CBMenusShowRecentItemsFirst->SetChecked(manager_->MenusShowRecentItemsFirst());
    CBShowFullMenusAfterDelay->SetChecked(manager_->ShowFullMenusAfterDelay());
    // Taken from the box just set, so the dependent option follows the value shown. OptionClick
    // repeats this when the user changes the box.
    CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
    CBLargeIcons->SetChecked(manager_->LargeIcons());
    CBLargeIconsEx->SetChecked(manager_->LargeIcons());
    CBHint1->SetChecked(manager_->ShowHint());
    CBHint1Ex->SetChecked(manager_->ShowHint());
    CBHint2->SetChecked(manager_->ShowShortCutInHint());
    CBHint2Ex->SetChecked(manager_->ShowShortCutInHint());
    CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
    // The enumeration value serves directly as the entry's index.
    ComboBoxMenuAnimations->SetItemIndex(int(manager_->MenuAnimations()));
    ComboBoxMenuAnimationsEx->SetItemIndex(int(manager_->MenuAnimations()));
    updatingOptions_ = false;
}

// Each pair of boxes, one per panel, writes the same manager property. The twin on the hidden
// panel is not changed here; UpdateOptions brings it into line.
void TuxBarCustomizingForm::OptionClick(classes::TObject* sender)
{
    if (updatingOptions_) {
        return;
    }
    auto* box = static_cast<gui::TCheckBox*>(sender);
    const bool checked = box->Checked();
    if (box == CBMenusShowRecentItemsFirst) {
        CBShowFullMenusAfterDelay->SetEnabled(checked);
        manager_->SetMenusShowRecentItemsFirst(checked);
    } else if (box == CBShowFullMenusAfterDelay) {
        manager_->SetShowFullMenusAfterDelay(checked);
    } else if (box == CBLargeIcons || box == CBLargeIconsEx) {
        manager_->SetLargeIcons(checked);
    } else if (box == CBHint1 || box == CBHint1Ex) {
        // The shortcut box depends on the hint box on the enhanced panel alone; the standard
        // panel's pair is left independent.
        if (box == CBHint1Ex) {
            CBHint2Ex->SetEnabled(checked);
        }
        manager_->SetShowHint(checked);
    } else {
        // Reached by CBHint2 and CBHint2Ex, the two boxes not tested above. A further box wired to
        // this handler needs its own branch, or it would land here.
        manager_->SetShowShortCutInHint(checked);
    }
}

void TuxBarCustomizingForm::AnimationsChange(classes::TObject* sender)
{
    const int index = static_cast<gui::TComboBox*>(sender)->ItemIndex();
    // An index of -1, no entry chosen, has no matching enumeration value and is ignored.
    if (!updatingOptions_ && index >= 0) {
        manager_->SetMenuAnimations(TuxBarMenuAnimations(index));
    }
}

void TuxBarCustomizingForm::ResetUsageDataClick(classes::TObject*) { manager_->ResetUsageDataWithConfirmation(); }

}  // namespace bars
