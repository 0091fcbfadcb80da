/*
 * Shows message boxes and message dialogs in one form. ShowMessageBox and ShowMessageDialog each
 * translate their input into a MessageLayout, sound the beep and call Run, which builds the form
 * and returns its modal result. The form measures the text first and derives the window size and
 * button row from it, then Paint draws icon and text at the positions stored then.
 */
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/dialogs/DialogTexts.h"
#include "platform/gui/dialogs/detail/DialogForm.h"
#include "platform/gui/dialogs/detail/DialogWindows.h"
#include "platform/services/Sound.h"
#include "platform/text/DrawText.h"
#include "platform/win/Icon.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gui::detail {

namespace {

// Shared by measuring and drawing, so that lines break in Paint exactly where the measured
// rectangle expects them.
constexpr win::UINT kTextFormat = win::DT_WORDBREAK | win::DT_NOPREFIX | win::DT_EXPANDTABS;

struct MessageButton {
    std::string caption;
    TModalResult result;  // mrNone: the help button
};

// The common form of both kinds of request; TMessageForm reads nothing else.
struct MessageLayout {
    std::string text;
    std::string caption;
    unsigned icon = 0;  // MB_ICON...
    std::vector<MessageButton> buttons;
    int defaultButton = 0;
    // Empty when the buttons offer no answer that closing the window could stand for.
    std::optional<TModalResult> closeAnswer;
    int helpContext = 0;
};

// The stock icon for the icon bits of a message box type; null if they name none, and the form
// then leaves no room for an icon.
const char* IconName(unsigned icon)
{
    switch (icon & win::MB_ICONMASK) {
    case win::MB_ICONHAND:
        return win::IDI_HAND;
    case win::MB_ICONQUESTION:
        return win::IDI_QUESTION;
    case win::MB_ICONEXCLAMATION:
        return win::IDI_EXCLAMATION;
    case win::MB_ICONASTERISK:
        return win::IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// A button's caption as it reads: "&&" is one '&', a single '&' only marks the accelerator.
std::string WithoutAccelerator(const std::string& caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the '&' and takes the character after it as it is: "&Yes" becomes "Yes" and "A&&B"
        // becomes "A&B". A lone '&' at the end is dropped.
        if (caption[i] == '&' && ++i == caption.size())
            break;
        text += caption[i];
    }
    return text;
}

// What Ctrl+C copies, laid out as the classic message box lays it out: caption, text and buttons
// between dashed lines, so that a user can pass the message on word for word.
std::string CopiedText(const MessageLayout& layout)
{
    const std::string rule = "---------------------------\r\n";
    std::string buttons;
    for (const MessageButton& button : layout.buttons)
        buttons += WithoutAccelerator(button.caption) + "   ";
    return rule + layout.caption + "\r\n" + rule + layout.text + "\r\n" + rule + buttons + "\r\n" + rule;
}

// Icon and text above a centred row of buttons, with the margins and gaps of the classic message box.
class TMessageForm : public TDialogForm {
public:
    explicit TMessageForm(const MessageLayout& layout)
        : TDialogForm(layout.caption), text_(layout.text), copied_(CopiedText(layout)), helpContext_(layout.helpContext)
    {
        // Lets the form see keys before the focused button does, which Ctrl+C in KeyDown depends
        // on.
        SetKeyPreview(true);
        const DialogUnits& u = Units();
        const int margin = u.X(8);
        const int top = u.Y(8);
        const char* iconName = IconName(layout.icon);
        // Stock icons loaded this way are shared by the system, so the form does not destroy them.
        icon_ = iconName ? win::LoadIcon(nullptr, iconName) : nullptr;
        const int iconSize = icon_ ? win::GetSystemMetrics(win::SM_CXICON) : 0;
        const win::RECT work = Screen()->WorkAreaRect();
        // Text wraps at half the width of the work area.
        const win::SIZE text = MeasureText(text_, (work.right - work.left) / 2, kTextFormat);
        const int textLeft = margin + (icon_ ? iconSize + u.X(10) : 0);
        // The taller of text and icon sets the height and the other is centred on it. With a
        // 32-pixel icon and 13-pixel text, the text starts (32 - 13) / 2 = 9 pixels below the
        // icon's top.
        const int bodyHeight = std::max<int>(text.cy, iconSize);
        textRect_ = {textLeft, top + (bodyHeight - text.cy) / 2, textLeft + text.cx, top + (bodyHeight - text.cy) / 2 + text.cy};
        iconPoint_ = {margin, top + (bodyHeight - iconSize) / 2};

        const int buttonWidth = u.X(50);
        const int buttonHeight = u.Y(14);
        const int gap = u.X(4);
        const int count = int(layout.buttons.size());
        // Three buttons have two gaps between them; the max keeps the width at 0 rather than
        // negative when there are no buttons.
        const int rowWidth = count * buttonWidth + std::max(count - 1, 0) * gap;
        // Wide enough for both the text and the button row, each with its margins; the row is then
        // centred in that width.
        const int clientWidth = std::max<int>(textRect_.right + margin, rowWidth + 2 * margin);
        const int buttonsTop = top + bodyHeight + u.Y(8);
        SetClientWidth(clientWidth);
        SetClientHeight(buttonsTop + buttonHeight + u.Y(8));
        int left = (clientWidth - rowWidth) / 2;
        for (int i = 0; i < count; ++i) {
            const MessageButton& kind = layout.buttons[std::size_t(i)];
            TButton* button = AddButton(kind.caption, kind.result, left, buttonsTop, buttonWidth, buttonHeight);
            // The help button has no modal result, so its click opens the help topic and leaves
            // the message open.
            if (kind.result == mrNone)
                button->OnClick = TNotifyEvent::Of<&TMessageForm::HelpClick>(this);
            if (i == layout.defaultButton) {
                button->SetDefault(true);
                SetActiveControl(button);
            }
            left += buttonWidth + gap;
        }
        SetCloseAnswer(layout.closeAnswer);
    }

    void HelpClick(TObject*)
    {
        if (Application())
            Application()->HelpContext(helpContext_);
    }

protected:
    void KeyDown(win::WORD& key, TShiftState shift) override
    {
        // Matches Ctrl alone, not Ctrl with Shift or Alt. Setting key to 0 marks it as handled,
        // and the base class does not see it.
        if (key == 'C' && shift == TShiftState(1u << ssCtrl)) {
            Clipboard()->SetAsText(copied_);
            key = 0;
            return;
        }
        TDialogForm::KeyDown(key, shift);
    }

    void Paint() override
    {
        if (icon_)
            win::DrawIcon(Canvas()->Handle(), iconPoint_.x, iconPoint_.y, icon_);
        Canvas()->SetFont(Font());
        Canvas()->Brush()->SetStyle(bsClear);
        // DrawTextA takes a modifiable rectangle, so it gets a copy and textRect_ stays as
        // measured.
        win::RECT rect = textRect_;
        win::DrawTextA(Canvas()->Handle(), text_.c_str(), int(text_.size()), &rect, kTextFormat);
    }

private:
    std::string text_;
    std::string copied_;
    int helpContext_;
    win::HICON icon_ = nullptr;
    win::POINT iconPoint_{};
    win::RECT textRect_{};
};

int Run(const MessageLayout& layout, bool onScreen)
{
    TMessageForm form(layout);
    return form.Execute(onScreen);
}

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    // In the order of the Windows button identifiers, which run from IDOK = 1 to IDNO = 7; hence
    // answer - 1 below, where IDYES = 6 finds dtYes at index 5.
    static constexpr TDialogText kTexts[] = {dtOk, dtCancel, dtAbort, dtRetry, dtIgnore, dtYes, dtNo};
    MessageLayout layout;
    layout.text = text;
    layout.caption = caption.empty() ? "Error" : caption;
    layout.icon = type & win::MB_ICONMASK;
    const std::vector<int> answers = win::MessageBoxButtons(type);
    for (int answer : answers)
        layout.buttons.push_back({DialogText(kTexts[answer - 1]), answer});
    const int defaultAnswer = win::DefaultMessageBoxAnswer(type);
    // Turns the default answer into a position among the buttons. If it is not among them, the
    // position equals the count and no button becomes the default.
    layout.defaultButton = int(std::find(answers.begin(), answers.end(), defaultAnswer) - answers.begin());
    // Closing the window counts as Cancel if that is offered, or as OK if OK is the only button.
    // With just Yes and No the answer stays empty.
    if (std::find(answers.begin(), answers.end(), win::IDCANCEL) != answers.end())
        layout.closeAnswer = win::IDCANCEL;
    else if (answers.size() == 1 && answers[0] == win::IDOK)
        layout.closeAnswer = win::IDOK;
    win::MessageBeep(layout.icon);
    return Run(layout, false);
}

int ShowMessageDialog(win::MessageDialogRequest& request)
{
    MessageLayout layout;
    layout.text = request.text;
    layout.caption = request.caption;
    layout.icon = request.icon;
    for (const win::MessageDialogButton& button : request.buttons)
        layout.buttons.push_back({button.caption, button.result});
    layout.defaultButton = request.defaultButton;
    // The request uses a negative index for no cancel button; such an index, or one past the end,
    // leaves the close answer empty.
    if (request.cancelButton >= 0 && std::size_t(request.cancelButton) < request.buttons.size())
        layout.closeAnswer = request.buttons[std::size_t(request.cancelButton)].result;
    layout.helpContext = request.helpContext;
    // Unlike ShowMessageBox, which beeps even without an icon, a dialog with no icon stays silent.
    if (layout.icon)
        win::MessageBeep(layout.icon);
    return Run(layout, true);
}

}  // namespace gui::detail
