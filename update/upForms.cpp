// The update windows that ask: the upgrade question and the login dialog, and the program's windows
// installed behind TupUpdaterWindows.

#include "update/upForms.h"

#include "update/detail/StoredForm.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/ProgressBar.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <utility>

namespace update {

namespace {

// The windows in use, not owned: null before InitializeUpdaterForms and after
// FinalizeUpdaterForms.
TupUpdaterWindows* installedWindows = nullptr;
// Set only while AskUpgrade has its question open.
TupUpdaterUpgradeMessageForm* questionForm = nullptr;
// Set only while AskHttpLogin has its dialog open.
TupUpdaterPasswordForm* passwordForm = nullptr;

void LoadPicture(gui::TImage& image, const char* name)
{
    image.Picture()->Bitmap()->LoadFromResourceName(nullptr, name);
}

// Makes the window the topmost without moving, sizing or activating it.
void MakeTopMost(gui::TForm& form)
{
    win::SetWindowPos(form.Handle(), win::HWND_TOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

// The client height that shows the grown label and the panel below it, never taller than the screen's
// work area leaves room for.
int ClientHeightFor(const gui::TForm& form, const gui::TLabel& label, const gui::TPanel& panel)
{
    // The frame is what the window adds around its client area. With a work area 768 high and a
    // frame of 30, a label at 20 that is 300 high and a panel of 50 give 370; a label 900 high
    // would give 970 and is held to 738.
    const win::RECT work = gui::Screen()->WorkAreaRect();
    const int frame = form.Height() - form.ClientHeight();
    return std::min(label.Top() + label.Height() + panel.Height(), int(work.bottom - work.top) - frame);
}

// The program's own windows behind the interface. The wizard is looked up anew on each call and
// may be absent, so the updater can report files, sizes and progress without knowing whether a
// wizard is open; such calls then do nothing.
class ProgramWindows final : public TupUpdaterWindows {
public:
    bool AskUpgrade(const std::string& releaseMessage, const std::vector<std::string>& files) override
    {
        // The qualification is needed: a plain AskUpgrade would name this method and call itself
        // without end. The same holds for the other calls written with update:: here.
        return update::AskUpgrade(releaseMessage, files);
    }
    void ShowWizard(TupUpdater& updater) override { update::ShowWizard(updater); }
    bool WizardShown() const override { return WizardForm() != nullptr; }
    void ShowWizardFinishPage() override { update::ShowWizardFinishPage(); }
    void CloseWizard() override
    {
        // WizardForm is asked once and the answer kept, so the test and the call concern the same
        // form.
        if (TupUpdaterWizardForm* wizard = WizardForm())
            wizard->CloseByProgram();
    }
    void SetWizardFile(const std::string& fileField, const std::string& overall) override
    {
        if (TupUpdaterWizardForm* wizard = WizardForm()) {
            wizard->FileEdit->SetText(fileField);
            wizard->TotalLabel->SetCaption(overall);
        }
    }
    void SetWizardFileSize(const std::string& text) override
    {
        if (TupUpdaterWizardForm* wizard = WizardForm())
            wizard->SizeLabel->SetCaption(text);
    }
    void SetWizardProgress(int filePercent, int totalPercent, const std::string& rate,
                           const std::string& timeLeft) override
    {
        if (TupUpdaterWizardForm* wizard = WizardForm()) {
            wizard->FileBar->SetPosition(filePercent);
            wizard->TotalBar->SetPosition(totalPercent);
            wizard->RateLabel->SetCaption(rate);
            wizard->TimeLabel->SetCaption(timeLeft);
        }
    }
    bool AskHttpLogin(TupUpdater& updater) override { return update::AskHttpLogin(updater); }
};

// Lives as long as the process, so the pointer installed at start never dangles, and it can be
// installed again after another set was in use.
ProgramWindows programWindows;

}  // namespace

TupUpdaterWindows* UpdaterWindows()
{
    return installedWindows;
}

// Returns the set installed before, so that a caller can put it back afterwards. Null is accepted,
// and UpdaterWindows then answers null. Ownership stays with the caller.
TupUpdaterWindows* SetUpdaterWindows(TupUpdaterWindows* windows)
{
    return std::exchange(installedWindows, windows);
}

// Answers the program's own set whatever is installed at the moment.
TupUpdaterWindows& ProgramUpdaterWindows()
{
    return programWindows;
}

TupUpdaterUpgradeMessageForm* UpgradeMessageForm()
{
    return questionForm;
}

TupUpdaterPasswordForm* PasswordForm()
{
    return passwordForm;
}

// --- the upgrade question ---

TupUpdaterUpgradeMessageForm::TupUpdaterUpgradeMessageForm(classes::TComponent* owner) : gui::TForm(owner)
{
    // This must come first: QuestionImage, used on the next line, gets its value in
    // BindComponents, which looks the components up among the stored ones.
    CreateFromStoredData();
    LoadPicture(*QuestionImage, "UPQUESTION");
    OnShow = gui::TNotifyEvent::Of<&TupUpdaterUpgradeMessageForm::FormShow>(this);
}

const classes::TClassInfo& TupUpdaterUpgradeMessageForm::StaticClass()
{
    // Built on the first call and shared by all later ones, so the class has one description with
    // one address.
    static const classes::TClassInfo info("TupUpdaterUpgradeMessageForm", &gui::TForm::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TupUpdaterUpgradeMessageForm::BindComponents()
{
    // The names must match those in the stored form; renaming a component there means changing its
    // text here.
    MessageLabel = detail::Stored<gui::TLabel>(*this, "MessageLabel");
    QuestionImage = detail::Stored<gui::TImage>(*this, "QuestionImage");
    ButtonPanel = detail::Stored<gui::TPanel>(*this, "ButtonPanel");
    YesButton = detail::Stored<gui::TButton>(*this, "YesButton");
    LaterButton = detail::Stored<gui::TButton>(*this, "LaterButton");
}

void TupUpdaterUpgradeMessageForm::FormShow(classes::TObject*)
{
    // AskUpgrade raises the window before ShowModal; this raises it again once it is being shown.
    MakeTopMost(*this);
}

// Builds the question's text, shows it modally and answers true only for Yes. The form lives for
// this one question, so each question starts from the stored layout.
bool AskUpgrade(const std::string& releaseMessage, const std::vector<std::string>& files)
{
    if (!questionForm)
        questionForm = new TupUpdaterUpgradeMessageForm(gui::Application());
    TupUpdaterUpgradeMessageForm& form = *questionForm;
    // The server decides how long its message is; the cut keeps it from crowding the rest of the
    // question out of the window. A shorter message is left whole.
    const std::string release = releaseMessage.substr(0, MaxReleaseMessage);
    std::string caption =
        FormatUpgraderString(23, {UpgraderApplicationTitle(), release.empty() ? release : "\n" + release + "\n"});
    // What is replaced comes from the queue the check proved, not from the release message the server wrote.
    if (!files.empty()) {
        std::string named;
        // At most MaxNamedFiles names are listed, one a line, and one more line counts the rest:
        // with three files beyond the limit it says 3. The subtraction runs only when there are
        // more, so it cannot wrap around.
        for (std::size_t index = 0; index < files.size() && index < MaxNamedFiles; ++index)
            named += files[index] + "\n";
        if (files.size() > MaxNamedFiles)
            named += FormatUpgraderString(MoreFilesMessage, {int(files.size() - MaxNamedFiles)}) + "\n";
        // Takes off the last line feed. named cannot be empty here: files is not, so the loop or
        // the line for the rest has added something.
        named.pop_back();
        caption += "\n\n" + FormatUpgraderString(ReplacedFilesMessage, {named});
    }
    // The width is set before the caption, so that the text wraps to it and the label's height is
    // right when ClientHeightFor reads it. The 11 is the margin on the right: a form 400 wide with
    // the label at 60 gives 329.
    form.MessageLabel->SetWidth(form.Width() - form.MessageLabel->Left() - 11);
    form.MessageLabel->SetCaption(caption);
    form.SetCaption(LoadUpgraderString(0));
    form.YesButton->SetCaption(LoadUpgraderString(14));
    form.LaterButton->SetCaption(LoadUpgraderString(19));
    // This has to follow the caption, whose length decides the label's height.
    form.SetClientHeight(ClientHeightFor(form, *form.MessageLabel, *form.ButtonPanel));
    MakeTopMost(form);
    const gui::TModalResult answer = form.ShowModal();
    // The pointer is cleared before the delete, so that UpgradeMessageForm never hands out a form
    // being destroyed. The answer was copied out of the form before.
    questionForm = nullptr;
    delete &form;
    // Later, and closing the window in another way, both count as no.
    return answer == gui::mrYes;
}

// --- the login dialog ---

TupUpdaterPasswordForm::TupUpdaterPasswordForm(classes::TComponent* owner) : gui::TForm(owner)
{
    // As in the question form, the stored components must exist before LoginImage can be given its
    // picture.
    CreateFromStoredData();
    LoadPicture(*LoginImage, "UPLOGIN");
}

const classes::TClassInfo& TupUpdaterPasswordForm::StaticClass()
{
    static const classes::TClassInfo info("TupUpdaterPasswordForm", &gui::TForm::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TupUpdaterPasswordForm::BindComponents()
{
    // These names too must match the stored form's.
    MessageLabel = detail::Stored<gui::TLabel>(*this, "MessageLabel");
    LoginImage = detail::Stored<gui::TImage>(*this, "LoginImage");
    LoginPanel = detail::Stored<gui::TPanel>(*this, "LoginPanel");
    UserLabel = detail::Stored<gui::TLabel>(*this, "UserLabel");
    PasswordLabel = detail::Stored<gui::TLabel>(*this, "PasswordLabel");
    UserEdit = detail::Stored<gui::TEdit>(*this, "UserEdit");
    PasswordEdit = detail::Stored<gui::TEdit>(*this, "PasswordEdit");
    OkButton = detail::Stored<gui::TButton>(*this, "OkButton");
    CancelButton = detail::Stored<gui::TButton>(*this, "CancelButton");
}

// Asks for the login of the address the updater is working on. True means that OK was pressed and
// the updater now holds the new name and password; after a cancel it keeps those it had.
bool AskHttpLogin(TupUpdater& updater)
{
    if (!passwordForm)
        passwordForm = new TupUpdaterPasswordForm(gui::Application());
    TupUpdaterPasswordForm& form = *passwordForm;
    // Again the width comes before the caption, so that the label's height is right for
    // ClientHeightFor.
    form.MessageLabel->SetWidth(form.ClientWidth() - form.MessageLabel->Left() - 18);
    form.MessageLabel->SetCaption(FormatUpgraderString(29, {updater.FileNameOfAddress()}));
    form.SetCaption(LoadUpgraderString(11));
    form.UserLabel->SetCaption(LoadUpgraderString(12));
    // The known user name is offered for correction, while the password starts empty and has to be
    // typed anew each time.
    form.UserEdit->SetText(updater.HTTPUsername());
    form.PasswordLabel->SetCaption(LoadUpgraderString(13));
    form.PasswordEdit->SetText("");
    form.OkButton->SetCaption(LoadUpgraderString(16));
    form.CancelButton->SetCaption(LoadUpgraderString(17));
    form.SetClientHeight(ClientHeightFor(form, *form.MessageLabel, *form.LoginPanel));
    // Asked during a download, the login is the wizard's own window: taking the activation from the wizard
    // is then no way out of it.
    if (TupUpdaterWizardForm* wizard = WizardForm())
        form.SetPopupParent(wizard);
    MakeTopMost(form);
    const bool ok = form.ShowModal() == gui::mrOk;
    // The texts must be read now, as the edits go with the form below.
    if (ok) {
        updater.SetHTTPUsername(form.UserEdit->Text());
        updater.SetHTTPPassword(form.PasswordEdit->Text());
    }
    // Cleared before the delete, so that PasswordForm never answers a form being destroyed.
    passwordForm = nullptr;
    delete &form;
    return ok;
}

namespace detail {

// Registers the three form classes, the wizard's included, and installs the program's windows.
// Until this has run, UpdaterWindows answers null unless a set was installed by hand.
void InitializeUpdaterForms()
{
    classes::RegisterClasses({&TupUpdaterUpgradeMessageForm::StaticClass(), &TupUpdaterWizardForm::StaticClass(),
                              &TupUpdaterPasswordForm::StaticClass()});
    installedWindows = &programWindows;
}

void FinalizeUpdaterForms()
{
    // Cleared first, so that the updater finds no windows to ask once the forms are forgotten.
    installedWindows = nullptr;
    detail::ForgetWizardForm();
    // The question and the login were created with the application as their owner, so the pointers
    // are only dropped here and nothing is deleted.
    questionForm = nullptr;
    passwordForm = nullptr;
}

}  // namespace detail

}  // namespace update
