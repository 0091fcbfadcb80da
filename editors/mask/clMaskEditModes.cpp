/*
 * Connects every kind of mask mode with its editor. The concrete modes reach the text, the
 * selection and the beep through these helpers, which forward to the editor. Reads fall back to an
 * empty text, 0 or false when there is no editor, so a mode can also work from properties alone.
 */
#include "editors/mask/clMaskEditModes.h"

#include "editors/mask/clMaskEdit.h"

#include "platform/services/Sound.h"

#include <algorithm>
#include <string>

namespace editors {

bool clIsBlankMask(const std::string& mask)
{
    return std::all_of(mask.begin(), mask.end(), clIsBlank);
}

// ------------------------------------------------------------------------------------------------------------
// TclMaskEditCustomMode

TclMaskEditCustomMode::TclMaskEditCustomMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    : edit_(edit), properties_(properties)
{
}

TclCustomMaskEditProperties* TclMaskEditCustomMode::ActiveProperties() const
{
    return edit_ ? edit_->ActiveProperties() : properties_;
}

bool TclMaskEditCustomMode::HasEditor() const
{
    return edit_ && edit_->InnerTextEditControl();
}

bool TclMaskEditCustomMode::HasWindow() const
{
    return HasEditor() && edit_->InnerTextEditControl()->HandleAllocated();
}

void TclMaskEditCustomMode::Beep() const
{
    if (ActiveProperties()->BeepOnError()) {
        win::MessageBeep(0);
    }
}

std::string TclMaskEditCustomMode::Text() const
{
    return HasEditor() ? edit_->Text() : std::string();
}

int TclMaskEditCustomMode::SelStart() const
{
    return HasEditor() ? edit_->SelStart() : 0;
}

int TclMaskEditCustomMode::SelLength() const
{
    return HasEditor() ? edit_->SelLength() : 0;
}

// Needs an editor: unlike the reading helpers, the setters and ShowText use edit_ without testing
// it.
void TclMaskEditCustomMode::SetSelStart(int value) const
{
    edit_->SetSelStart(value);
}

void TclMaskEditCustomMode::SetSelLength(int value) const
{
    edit_->SetModeSelLength(value);
}

void TclMaskEditCustomMode::ShowText(const std::string& text) const
{
    edit_->SetInnerEditDisplayValue(rtl::Variant(text));
}

bool TclMaskEditCustomMode::ShiftSelecting() const
{
    return edit_ && edit_->ShiftSelecting();
}

void TclMaskEditCustomMode::SetShiftSelecting(bool value) const
{
    edit_->SetShiftSelecting(value);
}

// A text changed since the editor was entered must not be lost, so it is merged with the mask and
// shown again. Otherwise the stored edit value is formatted afresh, with the focus state passed
// along because the display can depend on it.
void TclMaskEditCustomMode::RefreshEditValue()
{
    if (!HasEditor()) {
        return;
    }
    std::string text;
    if (edit_->ModifiedAfterEnter()) {
        text = MergeText(edit_->Text(), true);
    } else {
        rtl::Variant display;
        ActiveProperties()->PrepareDisplayValue(edit_->EditValue(), display, edit_->HasFocusState());
        text = rtl::VarToStr(display);
    }
    ShowText(text);
}

}  // namespace editors
