/*
 * Gives the controls in a popup the look of the edit that owns it. Kind, native style and skin
 * name are worked out from the edit on demand, and Refresh compares them with the values in force
 * and reports the differences.
 */
#include "editors/dropdown/clDropDownEdit.h"

#include "controls/lookandfeel/clLookAndFeels.h"

#include <memory>
#include <vector>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclEditPopupControlLookAndFeel

TclEditPopupControlLookAndFeel::TclEditPopupControlLookAndFeel(TclCustomDropDownEdit* edit)
    : controls::TclLookAndFeel(edit), edit_(edit)
{
}

controls::TclLookAndFeelKind TclEditPopupControlLookAndFeel::ResolvedKind() const
{
    controls::TclLookAndFeel* styleLook = edit_->Style()->LookAndFeel();
    // An edit in place takes the kind from its style; otherwise the first button's style decides.
    if (edit_->EditsInPlace()) {
        return styleLook ? styleLook->Kind() : controls::lfStandard;
    }
    const std::vector<std::unique_ptr<TclEditButtonViewInfo>>& buttons = edit_->EditViewInfo()->buttons;
    // front() on an empty list is undefined, so an edit without buttons gets the standard kind
    // here.
    if (buttons.empty()) {
        return controls::lfStandard;
    }
    switch (buttons.front()->style) {
    case btsFlat:
    case btsSimple:
    case btsHotFlat: return controls::lfFlat;
    case btsUltraFlat: return controls::lfUltraFlat;
    case btsOffice11: return controls::lfOffice11;
    default: return controls::lfStandard;
    }
}

bool TclEditPopupControlLookAndFeel::ResolvedNativeStyle() const { return edit_->EditViewInfo()->nativeStyle; }

controls::TuxSkinName TclEditPopupControlLookAndFeel::ResolvedSkinName() const
{
    controls::TclLookAndFeel* styleLook = edit_->Style()->LookAndFeel();
    return styleLook ? styleLook->SkinName() : controls::TuxSkinName{};
}

void TclEditPopupControlLookAndFeel::Refresh()
{
    // One bit for each value that differs: a new skin name alone gives lfvSkinName, and an
    // unchanged look gives 0 and no notification.
    const controls::TclLookAndFeelValues changed =
        (ResolvedKind() != Kind() ? controls::lfvKind : 0) |
        (ResolvedNativeStyle() != NativeStyle() ? controls::lfvNativeStyle : 0) |
        (ResolvedSkinName() != SkinName() ? controls::lfvSkinName : 0);
    if (changed) {
        HandleMasterChange(changed);
    }
}

}  // namespace editors
