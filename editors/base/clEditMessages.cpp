// The editor base's own window messages: hints of its parts, the clipboard, accelerators, showing;
// and the routines that send a key to an editor's window.

#include "editors/base/clEdit.h"

#include "editors/base/clEditRepository.h"

#include "platform/gui/core/HintWindow.h"
#include "platform/gui/core/Messages.h"
#include "platform/win/MessageQueue.h"

#include <string>

namespace editors {

void TclCustomEdit::HandleHintShow(win::TMessage& message)
{
    auto* hint = reinterpret_cast<gui::THintInfo*>(message.LParam);
    const win::POINT p = hint->CursorPos;
    const int part = EditViewInfo()->GetHintPart(p);
    // Part -2 gets the same answer as an empty text gets below: -1, which keeps the hint from
    // showing.
    if (part == -2) {
        message.Result = -1;
        return;
    }
    std::string text;
    EditViewInfo()->GetHintAt(p, text);
    // The editor's own hint stands in for a part without text, provided that ShowHint is on.
    if (text.empty() && ShowHint()) {
        text = Hint();
    }
    hint->HintStr = gui::GetShortHint(text);
    hint->CursorRect = EditViewInfo()->HintPartRect(part);
    message.Result = hint->HintStr.empty() ? -1 : 0;
}

void TclCustomEdit::HandleClipboard(win::TMessage& message)
{
    // An editor without available data is treated like a read-only one.
    const bool readOnly = ActiveProperties()->ReadOnly() || !dataBinding_->DataAvailable();
    switch (message.Msg) {
    case win::WM_CUT: {
        TclUserActionHold user(this, true);
        // Cutting from a read-only editor still copies the text, while pasting into one does
        // nothing.
        if (readOnly) {
            CopyToClipboard();
        } else {
            CutToClipboard();
        }
        return;
    }
    case win::WM_COPY: CopyToClipboard(); return;
    default:
        if (!readOnly) {
            TclUserActionHold user(this, true);
            PasteFromClipboard();
        }
        return;
    }
}

void TclCustomEdit::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_NCCALCSIZE:
        // ShortRefreshContainer raises this flag while it sets the window region. The size message
        // that causes is answered here, without the container.
        if (boundsSetting_) {
            message.Result = 0;
            return;
        }
        break;
    case win::WM_CONTEXTMENU:
        // In place, the message ends here and the container does not see it.
        if (editsInPlace_) {
            return;
        }
        break;
    case win::WM_CUT:
    case win::WM_COPY:
    case win::WM_PASTE:
        HandleClipboard(message);
        return;
    case gui::CM_HINTSHOW:
        HandleHintShow(message);
        return;
    case gui::CM_DIALOGCHAR:
        // A result of 1 claims the character, so the search for its accelerator stops at this
        // editor.
        if (ClickButtonByAccelerator(char(message.WParam))) {
            message.Result = 1;
            return;
        }
        break;
    case gui::CM_SHOWINGCHANGED: {
        // The container takes in the new state first, as the inner control is aligned by what
        // IsControlShowing says afterwards.
        TclContainer::Dispatch(message);
        if (IsControlShowing()) {
            AlignInnerControl();
        }
        return;
    }
    default:
        break;
    }
    TclContainer::Dispatch(message);
}

// ------------------------------------------------------------------------------------------------------------
// The unit's routines

void clSendKeyDown(TclCustomEdit* edit, win::WORD key)
{
    // SendMessage returns after the key has been handled, so a handler may have freed the editor
    // by then. Without a window the key is dropped.
    if (edit->HandleAllocated()) {
        win::SendMessage(edit->Handle(), win::WM_KEYDOWN, key, 0);
    }
}

void clSendChar(TclCustomEdit* edit, char key)
{
    if (edit->HandleAllocated()) {
        // The cast stops sign extension: a character of 0xE9 is sent as 233 and not as a huge
        // value.
        win::SendMessage(edit->Handle(), win::WM_CHAR, static_cast<unsigned char>(key), 0);
    }
}

}  // namespace editors
