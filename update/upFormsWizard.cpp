// The download wizard: its page during the download, its finish page, and its closing, which always
// frees it and ends the update component's wait on it.

#include "update/upForms.h"

#include "update/detail/StoredForm.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/ProgressBar.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"
#include "platform/win/Activation.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace update {

namespace {

// The one open wizard, or null. The application owns the form, so this pointer only observes it.
// ShowWizard sets it and FormClose clears it.
TupUpdaterWizardForm* wizardForm = nullptr;

std::string Padded(const std::string& text)
{
    return " " + text + " ";
}

// Without the file field the rest of the group moves up into its place and the group shrinks.
void HideFileLocation(TupUpdaterWizardForm& wizard)
{
    wizard.FileLabel->SetVisible(false);
    wizard.FileEdit->SetVisible(false);
    // All rows are placed from the hidden label's top: with 20 there, size goes to 20, rate to 36,
    // time to 52 and the bar to 72.
    const int top = wizard.FileLabel->Top();
    wizard.SizeLabel->SetTop(top);
    wizard.RateLabel->SetTop(top + 16);
    wizard.TimeLabel->SetTop(top + 32);
    wizard.FileBar->SetTop(top + 52);
    // Moving down 10 while losing 30 in height lifts the bottom edge by 20: a group at 100 with
    // height 120 ended at 220 and now ends at 200.
    wizard.CurrentGroup->SetTop(wizard.CurrentGroup->Top() + 10);
    wizard.CurrentGroup->SetHeight(wizard.CurrentGroup->Height() - 30);
}

}  // namespace

TupUpdaterWizardForm* WizardForm()
{
    return wizardForm;
}

TupUpdaterWizardForm::TupUpdaterWizardForm(classes::TComponent* owner) : gui::TForm(owner)
{
    // This has to come first: the control pointers are null until the stored form is loaded and
    // BindComponents has filled them, and the lines below dereference them.
    CreateFromStoredData();
    // The default header; ShowWizard replaces it when the updater brings a picture of its own.
    HeaderImage->Picture()->Bitmap()->LoadFromResourceName(nullptr, "UPWIZARDHEADER");
    CancelButton->OnClick = gui::TNotifyEvent::Of<&TupUpdaterWizardForm::CancelButtonClick>(this);
    OkButton->OnClick = gui::TNotifyEvent::Of<&TupUpdaterWizardForm::OkButtonClick>(this);
    OnCloseQuery = gui::TCloseQueryEvent::Of<&TupUpdaterWizardForm::FormCloseQuery>(this);
    OnClose = gui::TCloseEvent::Of<&TupUpdaterWizardForm::FormClose>(this);
    OnDeactivate = gui::TNotifyEvent::Of<&TupUpdaterWizardForm::FormDeactivate>(this);
    FileEdit->OnKeyDown = gui::TKeyEvent::Of<&TupUpdaterWizardForm::FileEditKeyDown>(this);
    FileEdit->OnKeyPress = gui::TKeyPressEvent::Of<&TupUpdaterWizardForm::FileEditKeyPress>(this);
}

const classes::TClassInfo& TupUpdaterWizardForm::StaticClass()
{
    static const classes::TClassInfo info("TupUpdaterWizardForm", &gui::TForm::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Ties each pointer to the control of that name in the stored form, so renaming a control there
// means changing the string here too.
void TupUpdaterWizardForm::BindComponents()
{
    HeaderImage = detail::Stored<gui::TImage>(*this, "HeaderImage");
    PagePanel = detail::Stored<gui::TPanel>(*this, "PagePanel");
    TitleLabel = detail::Stored<gui::TLabel>(*this, "TitleLabel");
    NoteLabel = detail::Stored<gui::TLabel>(*this, "NoteLabel");
    HiddenLabel1 = detail::Stored<gui::TLabel>(*this, "HiddenLabel1");
    HiddenLabel2 = detail::Stored<gui::TLabel>(*this, "HiddenLabel2");
    CurrentGroup = detail::Stored<gui::TGroupBox>(*this, "CurrentGroup");
    FileLabel = detail::Stored<gui::TLabel>(*this, "FileLabel");
    FileEdit = detail::Stored<gui::TEdit>(*this, "FileEdit");
    SizeLabel = detail::Stored<gui::TLabel>(*this, "SizeLabel");
    RateLabel = detail::Stored<gui::TLabel>(*this, "RateLabel");
    TimeLabel = detail::Stored<gui::TLabel>(*this, "TimeLabel");
    FileBar = detail::Stored<gui::TProgressBar>(*this, "FileBar");
    AllGroup = detail::Stored<gui::TGroupBox>(*this, "AllGroup");
    TotalLabel = detail::Stored<gui::TLabel>(*this, "TotalLabel");
    TotalBar = detail::Stored<gui::TProgressBar>(*this, "TotalBar");
    CancelButton = detail::Stored<gui::TButton>(*this, "CancelButton");
    OkButton = detail::Stored<gui::TButton>(*this, "OkButton");
}

void TupUpdaterWizardForm::AskAbort()
{
    // The question takes the activation from the wizard, which can bring FormDeactivate back here
    // while it is still open; asking_ stops a second question. closingByProgram_ does the same for
    // a deactivation caused by the closing itself.
    if (asking_ || closingByProgram_)
        return;
    asking_ = true;
    const int answer =
        win::MessageBox(LoadUpgraderString(27), UpgraderApplicationTitle(), win::MB_YESNO | win::MB_ICONQUESTION);
    asking_ = false;
    if (answer != win::IDYES)
        return;
    // Taken before closing, because FormClose empties updater_ and gives the form up for freeing.
    // After CloseByProgram nothing here touches a member. The updater thus hears WizardClosed
    // first and AbortUpgrade second.
    TupUpdater* updater = updater_;
    CloseByProgram();
    if (updater)
        updater->AbortUpgrade();
}

void TupUpdaterWizardForm::CloseByProgram()
{
    // Lets FormCloseQuery agree without a question. It is never reset, since the form is freed
    // once closed.
    closingByProgram_ = true;
    Close();
}

void TupUpdaterWizardForm::CancelButtonClick(classes::TObject*)
{
    AskAbort();
}

void TupUpdaterWizardForm::OkButtonClick(classes::TObject*)
{
    CloseByProgram();
}

void TupUpdaterWizardForm::FormCloseQuery(classes::TObject*, bool& canClose)
{
    // A close by the user is refused first and then asked about. On Yes, AskAbort starts a second
    // close with the flag set, and that one goes through; canClose stays false for the outer one,
    // so the form is not closed twice.
    canClose = closingByProgram_;
    if (!canClose)
        AskAbort();
}

void TupUpdaterWizardForm::FormClose(classes::TObject*, gui::TCloseAction& action)
{
    action = gui::caFree;
    // Cleared before the updater is told, so that during WizardClosed no wizard counts as shown
    // and ShowWizard would make a new one.
    if (wizardForm == this)
        wizardForm = nullptr;
    // A new wizard may be made before this one is gone: it must not meet this one's name.
    SetName("");
    // Emptied before the call, so one closing reports to the updater only once even if the call
    // leads back here.
    TupUpdater* updater = std::exchange(updater_, nullptr);
    if (updater)
        updater->WizardClosed();
}

void TupUpdaterWizardForm::FormDeactivate(classes::TObject*)
{
    // What the update itself says during the download (a lost connection, a missing file) comes in a
    // window owned by the wizard: that is no way out of it.
    const win::HWND active = win::GetActiveWindow();
    // Only a window owned directly by this form is excused. With no active window at all, the
    // question is asked.
    if (active && win::GetWindow(active, win::GW_OWNER) == Handle())
        return;
    AskAbort();
}

// A zeroed key counts as handled, so the field shows the file but cannot be edited. This handler
// stops keys such as Delete, FileEditKeyPress the typed characters.
void TupUpdaterWizardForm::FileEditKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    key = 0;
}

void TupUpdaterWizardForm::FileEditKeyPress(classes::TObject*, char& key)
{
    key = 0;
}

void ShowWizard(TupUpdater& updater)
{
    // An open wizard is used again: it gets the new updater and fresh texts instead of a second
    // window.
    if (!wizardForm)
        wizardForm = new TupUpdaterWizardForm(gui::Application());
    TupUpdaterWizardForm& wizard = *wizardForm;
    wizard.SetUpdater(&updater);
    wizard.HiddenLabel1->SetCaption(Padded(classes::LoadStr(HiddenLabelString)));
    wizard.HiddenLabel2->SetCaption(wizard.HiddenLabel1->Caption());
    if (updater.Wizard()->HideFileLocation)
        HideFileLocation(wizard);
    // An absent or empty picture leaves the header loaded by the constructor.
    if (updater.Wizard()->Pic118x218()->Graphic() && !updater.Wizard()->Pic118x218()->Graphic()->Empty())
        wizard.HeaderImage->Picture()->Assign(updater.Wizard()->Pic118x218());
    wizard.TimeLabel->SetCaption(LoadUpgraderString(22));
    wizard.SetCaption(LoadUpgraderString(0));
    wizard.TitleLabel->SetCaption(LoadUpgraderString(1));
    wizard.CurrentGroup->SetCaption(Padded(LoadUpgraderString(3)));
    wizard.AllGroup->SetCaption(Padded(LoadUpgraderString(4)));
    wizard.FileLabel->SetCaption(LoadUpgraderString(5));
    wizard.OkButton->SetCaption(LoadUpgraderString(16));
    wizard.CancelButton->SetCaption(LoadUpgraderString(17));
    wizard.Show();
    // Needs the window shown above. The flags make the zeros for position and size meaningless and
    // keep the call from taking the activation.
    if (updater.Wizard()->StayOnTop)
        win::SetWindowPos(wizard.Handle(), win::HWND_TOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

// Turns the open wizard into its finish page; OK then closes it through CloseByProgram, with no
// question.
void ShowWizardFinishPage()
{
    if (!wizardForm)
        return;
    TupUpdaterWizardForm& wizard = *wizardForm;
    wizard.TitleLabel->SetCaption(LoadUpgraderString(2));
    wizard.NoteLabel->SetCaption(FormatUpgraderString(10, {UpgraderApplicationTitle()}));
    wizard.NoteLabel->SetVisible(true);
    wizard.CurrentGroup->SetVisible(false);
    wizard.AllGroup->SetVisible(false);
    wizard.CancelButton->SetEnabled(false);
    wizard.OkButton->SetCaption(LoadUpgraderString(16));
    wizard.OkButton->SetEnabled(true);
    // Comes after SetEnabled, as a disabled button cannot take the focus.
    wizard.OkButton->SetFocus();
}

namespace detail {

// Drops the pointer without freeing the form, which remains the application's to free.
void ForgetWizardForm()
{
    wizardForm = nullptr;
}

}  // namespace detail

}  // namespace update
