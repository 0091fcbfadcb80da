// Drives the headless program's main window with commands read from the input: New (fan or pump, or the
// chooser or the guide left), Open and recent opens of the fixtures and of hostile files (or the dialog
// cancelled), edits, Save, Save As into the scratch folder or into folders that cannot take the file,
// Close and Exit; every save prompt, chooser, guide and analysis window answered from the input. After
// each command the caption and the status bar agree with ProjectOpen and ProjectFileName; a file the
// program said it saved passes the reader's check pass; a save that wrote nothing never clears
// ProjectModified.
#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "analysis/Texts.h"
#include "analysis/windows/Fan.h"
#include "analysis/windows/StoredComponent.h"
#include "app/Program.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Panel.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/FileUtils.h"
#include "shell/ProjectFile.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/Flform.h"
#include "shell/windows/Guide.h"
#include "shell/windows/JoinedWindows.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/SaveDialog.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ProgramWindowFuzz.h"
#include "tests/fuzz/SettingsInMemory.h"
#include "tests/support/HostileProjects.h"
#include "translation/Lingua.h"
#include "translation/TranslationForm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using fuzz::Check;
using Input = fuzz::ByteReader;

constexpr const char* kTitle = "Pellawinsbry Rivuve Savings Estimator";
constexpr const char* kSaved = "Estimation Saved!";

constexpr const char* kSettingsKey = "SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP";

// The stored settings the program is made with: past its first run, no welcome window.
void WriteSettings()
{
    win::TRegIniFile settings(kSettingsKey);
    settings.WriteString("PRG", "KORVA1", "0");
    settings.WriteString("PROGRAM", "L6", "0");
    settings.WriteString("PROGRAM", "L8", "0");
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program made once: its windows, a registry of its own in a scratch folder, and the project files
// the commands open: the fixtures and hostile variants of the fan project.
struct Program : fuzz::WindowHarness {
    Program() : WindowHarness([] {})
    {
        std::string made = (std::filesystem::temp_directory_path() / "rivuve-fuzz-XXXXXX").string();
        Check(::mkdtemp(made.data()) != nullptr);
        folder = made + "/";
        win::UseRegistryFile(folder + "registry");
        WriteSettings();
        const std::string fixtures = std::string(RIVUVE_FIXTURES) + "/projects/";
        std::filesystem::create_directory(folder + "projects");
        for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
            fixtureFiles.push_back(entry.path().string());
            projects.push_back(folder + "projects/" + entry.path().filename().string());
        }
        CopyFixtures();
        std::filesystem::create_directory(folder + "hostile");
        int n = 0;
        // The hostile shapes at 4 KiB, not at the largest size a project may have: the commands around the
        // reader are fuzzed here, the reader at every size by the project target.
        for (const testsupport::HostileProject& hostile :
             testsupport::HostileProjects(ReadFile(fixtures + "default-fan.kvx"), 4 * 1024)) {
            const std::string path = folder + "hostile/" + std::to_string(n++) + ".kvx";
            std::ofstream(path, std::ios::binary) << hostile.bytes;
            projects.push_back(path);
        }
        std::filesystem::create_directory(folder + "saved");
        std::ofstream(folder + "not-a-folder") << "x";
        const char* argv[] = {"rivuve"};
        rtl::SetCommandLine(1, argv);
        app::CreateProgramWindows();
        // The analysis window, the guide and the chooser show at a fraction of their size: shown modally,
        // they paint whatever part of them is on the screen, and what is fuzzed is the commands around them.
        shell::Forms().FANFORM->SetBounds(0, 0, 160, 120);
        shell::Forms().GuideIt->SetBounds(0, 0, 160, 120);
        shell::Forms().APPSEL2->SetBounds(0, 0, 160, 120);
        // The main window starts as the program starts it, then hides: shown, its bars paint their frames
        // again whenever a modal window comes or goes, and what is fuzzed is the commands, not the painting.
        shell::Forms().Form1->SetBounds(0, 0, 320, 240);
        shell::Forms().Form1->Show();
        driver->Pump();
        driver->AdvanceBy(1000);
        shell::Forms().Form1->Hide();
        driver->Pump();
        for (int i = 1; i <= analysis::DefinedParamCount; ++i)
            madeParams.push_back(analysis::ParamTable[i]->Value);
        madeRecentFiles = analysis::RecentFiles;
        // Made after the thread's dispatching state, so ended before it at exit.
        static thread_local WindowsEnd windowsEnd{*this};
    }
    // The windows go, and the control libraries under them end, while the thread's dispatching state
    // still exists; the libraries below stay running, as the other harnesses leave them.
    struct WindowsEnd {
        Program& program;
        ~WindowsEnd()
        {
            app::FreeProgramWindows();
            program.WindowHarness::End();
        }
    };
    void End()
    {
        win::UseRegistryFile({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Every input starts from the parameters and the recent list the program was made with: the commands
    // change both, and a finding must replay alone.
    void RestoreMadeState() const
    {
        for (int i = 1; i <= analysis::DefinedParamCount; ++i)
            analysis::ParamTable[i]->Value = madeParams[std::size_t(i - 1)];
        if (!std::equal(madeRecentFiles.begin(), madeRecentFiles.end(), analysis::RecentFiles.begin())) {
            analysis::RecentFiles = madeRecentFiles;
            shell::Forms().Form1->RefreshRecentFiles();
        }
    }

    // The commands open and save copies of the fixtures, fresh for every input.
    void CopyFixtures() const
    {
        for (std::size_t i = 0; i < fixtureFiles.size(); ++i)
            std::filesystem::copy_file(fixtureFiles[i], projects[i], std::filesystem::copy_options::overwrite_existing);
    }

    std::string folder;
    std::vector<std::string> fixtureFiles;
    std::vector<std::string> projects;
    std::vector<float> madeParams;
    decltype(analysis::RecentFiles) madeRecentFiles;
    Input* in = nullptr;
    int pendingAnswers = 0;
};

shell::TForm1& Main() { return *shell::Forms().Form1; }

// Answers whatever modal window shows, from the input; does nothing when none does.
void AnswerModal(Program& program)
{
    --program.pendingAnswers;
    Input& in = *program.in;
    shell::ProgramForms& forms = shell::Forms();
    if (shell::SaveDialogMsg->Visible()) {
        shell::TSaveDialogMsg& prompt = *shell::SaveDialogMsg;
        switch (in.Byte() % 3) {
        case 0:
            prompt.BitBtn1Click(&prompt);
            break;
        case 1:
            prompt.BitBtn2Click(&prompt);
            break;
        default:
            prompt.BitBtn3Click(&prompt);
            break;
        }
    } else if (forms.APPSEL2->Visible()) {
        switch (in.Byte() % 3) {
        case 0:
            forms.APPSEL2->SpeedButton1Click(forms.APPSEL2);
            break;
        case 1:
            forms.APPSEL2->SpeedButton2Click(forms.APPSEL2);
            break;
        default:
            forms.APPSEL2->BitBtn1Click(forms.APPSEL2);
            break;
        }
    } else if (forms.GuideIt->Visible()) {
        if (in.Byte() % 4 == 0)
            forms.GuideIt->GoBack_buttonClick(forms.GuideIt);
        else
            forms.GuideIt->NextButtonClick(forms.GuideIt);
    } else if (forms.FANFORM->Visible()) {
        if (in.Byte() % 2) {
            analysis::Stored<gui::TEdit>(*forms.FANFORM, "PROJECTNAME")->SetText(in.Text(12));
            analysis::ProjectModified = true;
        }
        forms.FANFORM->Close();
    }
}

// Keeps answers scheduled ahead of whatever modal window the next command shows.
void ScheduleAnswers(Program& program)
{
    while (program.pendingAnswers < 8) {
        ++program.pendingAnswers;
        program.driver->At(program.clock.TickCount64() + 10 * std::uint64_t(program.pendingAnswers),
                           [&program] { AnswerModal(program); });
    }
}

// The file dialogs' next answers: a name, or Cancel.
void AnswerFileDialogs(Program& program, Input& in, bool save)
{
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t choice = in.Byte();
        if (choice % 5 == 0) {
            program.dialogs.Answer<win::FileRequest>(win::IDCANCEL);
            continue;
        }
        std::string name;
        if (!save) {
            name = program.projects[choice % program.projects.size()];
        } else {
            const char* const places[] = {"saved/", "missing/", "not-a-folder/", ""};
            const char* const names[] = {"plant", "plant.txt", "plant.kvx", "Plant.KVX"};
            name = program.folder + places[choice % 4] + names[(choice / 4) % 4];
        }
        program.dialogs.Answer<win::FileRequest>(win::IDOK, [name](win::FileRequest& request) { request.fileName = name; });
    }
}

int SavedMessages(const Program& program)
{
    int saved = 0;
    for (const win::AskedMessageBox& box : program.dialogs.Asked())
        saved += box.text == kSaved;
    for (const win::MessageDialogRequest& request : program.dialogs.AskedMessageDialogs())
        saved += request.text == kSaved;
    return saved;
}

void CheckAgreement()
{
    const shell::TForm1& main = Main();
    Check(main.StatusPanel3->Caption() == (analysis::ProjectOpen ? "Active" : "Not Active"));
    const std::string expected = analysis::ProjectOpen && !analysis::ProjectFileName.empty()
                                     ? std::string(kTitle) + ": " + rtl::ExtractFileName(analysis::ProjectFileName)
                                     : kTitle;
    Check(main.Caption() == expected);
}

// The file the program said it saved reads through the check pass, which stores nothing.
void CheckSavedFileReads()
{
    shell::JoinedWindows windows(*shell::Forms().FANFORM, *shell::Forms().MULTIP);
    const analysis::LinguaTexts<translation::TtrCustomLang> texts(*shell::Forms().TranslationForm->trLingua1());
    Check(shell::LoadProjectFile(analysis::ProjectFileName, analysis::ShadowParamTable, shell::LoadMode::Check, windows,
                                 texts));
}

// One command; false when it ended the program.
bool Command(Program& program, Input& in)
{
    shell::TForm1& main = Main();
    const bool modifiedBefore = analysis::ProjectModified;
    AnswerFileDialogs(program, in, false);
    ScheduleAnswers(program);
    bool saving = false;
    switch (in.Byte() % 9) {
    case 0:
        main.NewProjectClick(&main);
        break;
    case 1:
        main.OpenfilebuttonClick(&main);
        break;
    case 2:
        analysis::RecentFiles[1 + in.Byte() % 4] = program.projects[in.Byte() % program.projects.size()];
        main.RefreshRecentFiles();
        main.HIS1Click(&main);
        break;
    case 3:
        if (analysis::ProjectOpen)
            analysis::ProjectModified = true;
        analysis::ParamTable[1 + in.Byte() % 19]->Value = float(in.Byte());
        break;
    case 4:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        saving = true;
        main.SavefilebuttonClick(&main);
        break;
    case 5:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        saving = true;
        main.SaveAsLargeButton1Click(&main);
        break;
    case 6:
        main.CloseProjectClick(&main);
        break;
    case 7: {
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        bool canClose = false;
        main.FormCloseQuery(&main, canClose);
        if (canClose) {
            Check(!analysis::ProjectOpen);
            return false;
        }
        Check(analysis::ProjectOpen);
        main.UpdateStatusBar();
        break;
    }
    default:
        main.ActiveLargeButton1Click(&main);
        break;
    }
    program.driver->Pump();
    if (saving) {
        // The dialogs' record was emptied before the command.
        const bool saved = SavedMessages(program) > 0;
        if (saved && analysis::ProjectOpen && !analysis::ProjectFileName.empty())
            CheckSavedFileReads();
        if (!saved && modifiedBefore && analysis::ProjectOpen)
            Check(analysis::ProjectModified);
    }
    CheckAgreement();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::StartedOnce<Program>();
    // What the commands store (recent files, the program's settings) stays in memory and goes with the input.
    const fuzz::SettingsInMemory settingsInMemory(kSettingsKey);
    WriteSettings();
    Input in(data, size);
    program.in = &in;
    program.dialogs = {};
    program.CopyFixtures();
    program.RestoreMadeState();
    analysis::ProjectOpen = false;
    analysis::ProjectModified = false;
    analysis::ProjectFileName.clear();
    Main().SetCaption(kTitle);
    Main().UpdateStatusBar();
    for (int steps = 0; in.More() && steps < 40; ++steps) {
        if (!Command(program, in))
            break;
    }
    // Whatever answers are left run now, against no modal window.
    program.driver->AdvanceBy(200);
    program.pendingAnswers = 0;
    program.in = nullptr;
    program.driver->ClearStalls();
    return 0;
}
