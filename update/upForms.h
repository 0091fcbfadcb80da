#pragma once
// The update windows: the upgrade question, the download wizard with its finish page, and the login
// dialog. Each is a stored window of the program, made on first use, owned by the application and freed
// when it closes. The update component reaches them through TupUpdaterWindows, so tests can put a
// script in their place; update::initialize() installs the program's own.

#include "platform/gui/core/Form.h"
#include "platform/wintypes/Types.h"

#include <string>
#include <vector>

namespace gui {
class TButton;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TPanel;
class TProgressBar;
}  // namespace gui

namespace update {

class TupUpdater;

class TupUpdaterWindows {
public:
    virtual ~TupUpdaterWindows() = default;

    // True when the user accepted the upgrade; files are those it replaces.
    virtual bool AskUpgrade(const std::string& releaseMessage, const std::vector<std::string>& files) = 0;
    // The wizard tells the updater when it closes (TupUpdater::WizardClosed) and asks it to abort
    // (TupUpdater::AbortUpgrade) when the user gives up.
    virtual void ShowWizard(TupUpdater& updater) = 0;
    virtual bool WizardShown() const = 0;
    virtual void ShowWizardFinishPage() = 0;
    // Closes the wizard without asking; nothing when none is shown.
    virtual void CloseWizard() = 0;
    // The texts and bars the download fills in.
    virtual void SetWizardFile(const std::string& fileField, const std::string& overall) = 0;
    virtual void SetWizardFileSize(const std::string& text) = 0;
    virtual void SetWizardProgress(int filePercent, int totalPercent, const std::string& rate,
                                   const std::string& timeLeft) = 0;
    // True for OK; the updater's HTTPUsername and HTTPPassword then hold what was typed.
    virtual bool AskHttpLogin(TupUpdater& updater) = 0;
};

TupUpdaterWindows* UpdaterWindows();
// Installs windows (null: none, so nothing is asked and no wizard shows) and answers the ones before.
TupUpdaterWindows* SetUpdaterWindows(TupUpdaterWindows* windows);
// The program's own windows, below.
TupUpdaterWindows& ProgramUpdaterWindows();

// The longest release message the question shows; the rest is cut.
constexpr std::size_t MaxReleaseMessage = 4096;

// The most files the question names one by one; it counts the rest.
constexpr std::size_t MaxNamedFiles = 12;

bool AskUpgrade(const std::string& releaseMessage, const std::vector<std::string>& files);
void ShowWizard(TupUpdater& updater);
void ShowWizardFinishPage();
bool AskHttpLogin(TupUpdater& updater);

class TupUpdaterUpgradeMessageForm : public gui::TForm {
public:
    explicit TupUpdaterUpgradeMessageForm(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void FormShow(classes::TObject* sender);

    gui::TLabel* MessageLabel = nullptr;
    gui::TImage* QuestionImage = nullptr;
    gui::TPanel* ButtonPanel = nullptr;
    gui::TButton* YesButton = nullptr;
    gui::TButton* LaterButton = nullptr;

protected:
    void BindComponents() override;
};

class TupUpdaterWizardForm : public gui::TForm {
public:
    explicit TupUpdaterWizardForm(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void CancelButtonClick(classes::TObject* sender);
    void OkButtonClick(classes::TObject* sender);
    void FormCloseQuery(classes::TObject* sender, bool& canClose);
    void FormClose(classes::TObject* sender, gui::TCloseAction& action);
    void FormDeactivate(classes::TObject* sender);
    void FileEditKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void FileEditKeyPress(classes::TObject* sender, char& key);

    // Closes without asking.
    void CloseByProgram();
    void SetUpdater(TupUpdater* updater) { updater_ = updater; }

    gui::TImage* HeaderImage = nullptr;
    gui::TPanel* PagePanel = nullptr;
    gui::TLabel* TitleLabel = nullptr;
    gui::TLabel* NoteLabel = nullptr;
    gui::TLabel* HiddenLabel1 = nullptr;
    gui::TLabel* HiddenLabel2 = nullptr;
    gui::TGroupBox* CurrentGroup = nullptr;
    gui::TLabel* FileLabel = nullptr;
    gui::TEdit* FileEdit = nullptr;
    gui::TLabel* SizeLabel = nullptr;
    gui::TLabel* RateLabel = nullptr;
    gui::TLabel* TimeLabel = nullptr;
    gui::TProgressBar* FileBar = nullptr;
    gui::TGroupBox* AllGroup = nullptr;
    gui::TLabel* TotalLabel = nullptr;
    gui::TProgressBar* TotalBar = nullptr;
    gui::TButton* CancelButton = nullptr;
    gui::TButton* OkButton = nullptr;

protected:
    void BindComponents() override;

private:
    // Asks whether to give the update up; Yes closes the wizard and aborts.
    void AskAbort();

    TupUpdater* updater_ = nullptr;
    bool closingByProgram_ = false;
    bool asking_ = false;
};

class TupUpdaterPasswordForm : public gui::TForm {
public:
    explicit TupUpdaterPasswordForm(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TLabel* MessageLabel = nullptr;
    gui::TImage* LoginImage = nullptr;
    gui::TPanel* LoginPanel = nullptr;
    gui::TLabel* UserLabel = nullptr;
    gui::TLabel* PasswordLabel = nullptr;
    gui::TEdit* UserEdit = nullptr;
    gui::TEdit* PasswordEdit = nullptr;
    gui::TButton* OkButton = nullptr;
    gui::TButton* CancelButton = nullptr;

protected:
    void BindComponents() override;
};

// The windows that exist now; null when none is shown.
TupUpdaterUpgradeMessageForm* UpgradeMessageForm();
TupUpdaterWizardForm* WizardForm();
TupUpdaterPasswordForm* PasswordForm();

namespace detail {
// Registers the window classes and installs the program's windows; the end forgets them.
void InitializeUpdaterForms();
void FinalizeUpdaterForms();
}  // namespace detail

}  // namespace update
