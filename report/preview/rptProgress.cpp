/*
 * Shows a small box with a message, an optional bar and a cancel button while long work runs on
 * the same thread. Creating it disables the active window, and hiding or destroying it enables
 * that window again. StartProgress sets up a run, then StepIt or SetBarPosition advance it and
 * process waiting messages, which is how a click on Cancel gets through.
 */
#include "report/preview/rptProgress.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/ProgressBar.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/wintypes/Messages.h"
#include "report/model/rptRes.h"
#include "report/model/windows/rptWindows.h"

namespace report {

namespace {

constexpr int kMessageTopWithBar = 15;
constexpr int kMessageTopWithoutBar = 35;

}  // namespace

TrptProgress::TrptProgress(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

TrptProgress::~TrptProgress()
{
    // Covers a box destroyed without being hidden; enabling the window twice does no harm.
    EnableDisabledForm();
    // The hook points into this object, so the panel gets its own procedure back before the object
    // is gone.
    if (Panel1)
        Panel1->WindowProc = panelWndProc_;
}

const classes::TClassInfo& TrptProgress::StaticClass()
{
    using P = TrptProgress;
    static const classes::TClassInfo info("TrptProgress", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<P>(c)
            .Method<&P::FormCreate>("FormCreate")
            .Method<&P::FormHide>("FormHide")
            .Method<&P::CancelBClick>("CancelBClick");
    });
    return info;
}

void TrptProgress::BindComponents()
{
    Panel1 = gui::Stored<gui::TPanel>(*this, "Panel1");
    LMessage = gui::Stored<gui::TLabel>(*this, "LMessage");
    Bar = gui::Stored<gui::TProgressBar>(*this, "Bar");
    CancelB = gui::Stored<gui::TButton>(*this, "CancelB");
    // The earlier procedure is saved before it is replaced, since PanelWndProc passes every
    // message on to it.
    panelWndProc_ = Panel1->WindowProc;
    Panel1->WindowProc = gui::TWndMethod::Of<&TrptProgress::PanelWndProc>(this);
}

void TrptProgress::FormCreate(classes::TObject*)
{
    CancelB->SetCaption(rptGetResourceById(2));
    if (gui::TForm* active = gui::Screen()->ActiveForm(); active && active != this) {
        disabledForm_ = active;
        // The active window may go first; the box must not enable it afterwards.
        disabledForm_->FreeNotification(this);
        disabledForm_->SetEnabled(false);
    }
    Bar->SetMin(0);
    Bar->SetMax(100);
    Bar->SetPosition(0);
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

void TrptProgress::FormHide(classes::TObject*)
{
    EnableDisabledForm();
}

void TrptProgress::EnableDisabledForm()
{
    if (disabledForm_)
        disabledForm_->SetEnabled(true);
}

void TrptProgress::Notification(classes::TComponent* component, classes::TOperation operation)
{
    gui::TForm::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == disabledForm_)
        disabledForm_ = nullptr;
}

void TrptProgress::StartProgress(int maxValue, const std::string& message, bool showCancel, bool showBar)
{
    cancelled_ = false;
    CancelB->SetVisible(showCancel);
    SetShowBar(showBar);
    Bar->SetMin(0);
    Bar->SetMax(maxValue);
    barPosition_ = 0;
    Bar->SetPosition(0);
    SetMessageText(message);
    Show();
    // Lets the box paint before the caller's work keeps the thread busy.
    rptProcessMessages();
}

void TrptProgress::SetShowBar(bool value)
{
    showBar_ = value;
    Bar->SetVisible(value);
    LMessage->SetTop(value ? kMessageTopWithBar : kMessageTopWithoutBar);
}

void TrptProgress::SetMessageText(const std::string& text)
{
    messageText_ = text;
    LMessage->SetCaption(text);
    // Repainted at once, so the new text shows even if no messages are processed for a while.
    LMessage->Repaint();
}

void TrptProgress::SetBarPosition(int value)
{
    barPosition_ = value;
    Bar->SetPosition(value);
    BringToFront();
    // A click on Cancel may be handled in here, so cancelled_ can have changed on return.
    rptProcessMessages();
}

// Stops at the maximum: with a maximum of 100, 99 goes to 100 and further calls do nothing.
void TrptProgress::StepIt()
{
    if (barPosition_ >= Bar->Min() && barPosition_ < Bar->Max())
        SetBarPosition(barPosition_ + 1);
}

void TrptProgress::SetCancelled(bool value)
{
    cancelled_ = value;
    // Hiding leads to FormHide, which enables the disabled window again.
    if (value)
        Hide();
}

void TrptProgress::CancelBClick(classes::TObject*)
{
    SetCancelled(true);
}

// The panel reports itself as transparent to the mouse, so the hit test goes on to the form
// beneath, where WndProc answers it.
void TrptProgress::PanelWndProc(win::TMessage& message)
{
    panelWndProc_(message);
    if (message.Msg == win::WM_NCHITTEST)
        message.Result = win::HTTRANSPARENT;
}

void TrptProgress::WndProc(win::TMessage& message)
{
    gui::TForm::WndProc(message);
    // Calling the client area a caption lets the user drag the box by any free spot; other hit
    // results stay as they are.
    if (message.Msg == win::WM_NCHITTEST && message.Result == win::HTCLIENT)
        message.Result = win::HTCAPTION;
}

}  // namespace report
