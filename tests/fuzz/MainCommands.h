#pragma once
// What the fuzz targets of the main window's commands share: the headless program made once by the
// program block's creation step, on a registry of its own in a scratch folder, with the project files
// the commands open (the fixtures and hostile variants of the fan project); every modal window the
// commands show answered from the input; and the checks after each command: the caption and the status
// bar agree with ProjectOpen and ProjectFileName, a file the program said it saved passes the reader's
// check pass, and a save that wrote nothing never clears ProjectModified.
#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "analysis/Texts.h"
#include "analysis/windows/Fan.h"
#include "app/Program.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/FileUtils.h"
#include "shell/ProjectFile.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/Flform.h"
#include "shell/windows/Guide.h"
#include "shell/windows/JoinedWindows.h"
#include "shell/windows/MULT.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/SaveDialog.h"
#include "tests/fuzz/FuzzInput.h"
#include "platform/gui/core/Form.h"
#include "tests/fuzz/ProgramWindowFuzz.h"
#include "tests/fuzz/SettingsInMemory.h"
#include "tests/support/HostileProjects.h"
#include "tests/support/ScratchFolder.h"
#include "translation/Lingua.h"
#include "translation/TranslationForm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace maincommands {

using fuzz::Check;
using Input = fuzz::ByteReader;

constexpr const char* kTitle = "Pellawinsbry Rivuve Savings Estimator";
constexpr const char* kSaved = "Estimation Saved!";

constexpr const char* kSettingsKey = "SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP";

// The stored settings the program is made with: past its first run, no welcome window.
inline void WriteSettings()
{
    win::TRegIniFile settings(kSettingsKey);
    settings.WriteString("PRG", "KORVA1", "0");
    settings.WriteString("PROGRAM", "L6", "0");
    settings.WriteString("PROGRAM", "L8", "0");
}

// The program made once: its windows, a registry of its own in a scratch folder, and the project files
// the commands open: the fixtures and hostile variants of the fan project.
struct Program : fuzz::WindowHarness {
    Program() : WindowHarness([] {})
    {
        // In memory where the system has a memory file system: every save waits for the disk to take the
        // file (the program flushes what it writes), which made the commands wait longer than they ran.
        std::error_code noMemoryFolder;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", noMemoryFolder) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string made = (base / "rivuve-fuzz-XXXXXX").string();
        Check(::mkdtemp(made.data()) != nullptr);
        folder = made + "/";
        win::UseRegistryFile(folder + "registry");
        WriteSettings();
        const std::string fixtures = std::string(RIVUVE_FIXTURES) + "/projects/";
        std::filesystem::create_directory(folder + "projects");
        // In the order of their names, so that an input chooses the same file on every machine.
        std::vector<std::filesystem::path> fixtureFiles(std::filesystem::directory_iterator(fixtures), {});
        std::ranges::sort(fixtureFiles);
        for (const std::filesystem::path& file : fixtureFiles) {
            projects.push_back(folder + "projects/" + file.filename().string());
            projectBytes.push_back(testsupport::ReadBytes(file.string()));
        }
        std::filesystem::create_directory(folder + "hostile");
        int n = 0;
        // The hostile shapes at 4 KiB, not at the largest size a project may have: the commands around the
        // reader are fuzzed here, the reader at every size by the project target.
        for (testsupport::HostileProject& hostile :
             testsupport::HostileProjects(testsupport::ReadBytes(fixtures + "default-fan.kvx"), 4 * 1024)) {
            projects.push_back(folder + "hostile/" + std::to_string(n++) + ".kvx");
            projectBytes.push_back(std::move(hostile.bytes));
        }
        RestoreProjects();
        std::filesystem::create_directory(folder + "saved");
        std::ofstream(folder + "not-a-folder") << "x";
        const char* argv[] = {"rivuve"};
        rtl::SetCommandLine(1, argv);
        app::CreateProgramWindows();
        // The analysis window, the guide, the chooser and the save prompt show frameless at one pixel:
        // shown modally, they paint their frames and whatever part of them is on the screen, and what is
        // fuzzed is the commands around them, not the painting (the windows' own tests look at that).
        for (gui::TForm* modal : std::initializer_list<gui::TForm*>{shell::Forms().FANFORM, shell::Forms().GuideIt,
                                                                    shell::Forms().APPSEL2, shell::SaveDialogMsg}) {
            modal->SetBorderStyle(gui::bsNone);
            modal->SetBounds(0, 0, 1, 1);
        }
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

    // The commands open the project files and may save over any of them (a Save As that Close brings up
    // takes a name the input gave the Open dialog), the hostile ones included: every one is written afresh
    // for every input, so that what an input opens does not depend on the inputs before it. Written through
    // file streams, which retry a write a signal interrupts: the file system library's copy gave up on the
    // fuzzer's timer signal ("Interrupted system call") and stopped the run.
    void RestoreProjects() const
    {
        for (std::size_t i = 0; i < projects.size(); ++i)
            testsupport::WriteBytes(projects[i], projectBytes[i]);
    }

    std::string folder;
    // The files the Open dialog and the recent files are answered with, and their bytes.
    std::vector<std::string> projects;
    std::vector<std::string> projectBytes;
    std::vector<float> madeParams;
    decltype(analysis::RecentFiles) madeRecentFiles;
    Input* in = nullptr;
    int pendingAnswers = 0;
};

inline shell::TForm1& Main() { return *shell::Forms().Form1; }

// Answers whatever modal window shows, from the input; does nothing when none does.
inline void AnswerModal(Program& program)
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
            gui::Stored<gui::TEdit>(*forms.FANFORM, "PROJECTNAME")->SetText(in.Text(12));
            analysis::ProjectModified = true;
        }
        forms.FANFORM->Close();
    }
}

// Keeps answers scheduled ahead of whatever modal window the next command shows.
inline void ScheduleAnswers(Program& program)
{
    while (program.pendingAnswers < 8) {
        ++program.pendingAnswers;
        program.driver->At(program.clock.TickCount64() + 10 * std::uint64_t(program.pendingAnswers),
                           [&program] { AnswerModal(program); });
    }
}

// The file dialogs' next answers: a name, or Cancel.
inline void AnswerFileDialogs(Program& program, Input& in, bool save)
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

inline int SavedMessages(const Program& program)
{
    int saved = 0;
    for (const win::AskedMessageBox& box : program.dialogs.Asked())
        saved += box.text == kSaved;
    for (const win::MessageDialogRequest& request : program.dialogs.AskedMessageDialogs())
        saved += request.text == kSaved;
    return saved;
}

inline void CheckAgreement()
{
    const shell::TForm1& main = Main();
    Check(main.StatusPanel3->Caption() == (analysis::ProjectOpen ? "Active" : "Not Active"));
    const std::string expected = analysis::ProjectOpen && !analysis::ProjectFileName.empty()
                                     ? std::string(kTitle) + ": " + rtl::ExtractFileName(analysis::ProjectFileName)
                                     : kTitle;
    Check(main.Caption() == expected);
}

// A value of the project's parameter table changed as an edit in the analysis window would.
inline void EditParameter(Input& in)
{
    if (analysis::ProjectOpen)
        analysis::ProjectModified = true;
    analysis::ParamTable[1 + in.Byte() % 19]->Value = float(in.Byte());
}

// Exit as the main window's close asks it; false when the program would end, which leaves no project open.
inline bool Exit()
{
    shell::TForm1& main = Main();
    bool canClose = false;
    main.FormCloseQuery(&main, canClose);
    if (canClose) {
        Check(!analysis::ProjectOpen);
        return false;
    }
    Check(analysis::ProjectOpen);
    main.UpdateStatusBar();
    return true;
}

// The file the program said it saved reads through the check pass, which stores nothing.
inline void CheckSavedFileReads()
{
    shell::JoinedWindows windows(*shell::Forms().FANFORM, *shell::Forms().MULTIP);
    const analysis::LinguaTexts<translation::TtrCustomLang> texts(*shell::Forms().TranslationForm->trLingua1());
    Check(shell::LoadProjectFile(analysis::ProjectFileName, analysis::ShadowParamTable, shell::LoadMode::Check, windows,
                                 texts));
}

// What a save command leaves, from the dialogs' record emptied before it: a file the program said it
// saved reads, and a save that wrote nothing leaves a modified project modified.
inline void CheckSave(const Program& program, bool modifiedBefore)
{
    const bool saved = SavedMessages(program) > 0;
    if (saved && analysis::ProjectOpen && !analysis::ProjectFileName.empty())
        CheckSavedFileReads();
    if (!saved && modifiedBefore && analysis::ProjectOpen)
        Check(analysis::ProjectModified);
}

// The project the input chooses, read by the Open command's two passes but without the analysis window;
// left closed when they refuse it.
inline void OpenProjectDirectly(Program& program, Input& in)
{
    const std::string& fileName = program.projects[in.Byte() % program.projects.size()];
    shell::JoinedWindows windows(*shell::Forms().FANFORM, *shell::Forms().MULTIP);
    const analysis::LinguaTexts<translation::TtrCustomLang> texts(*shell::Forms().TranslationForm->trLingua1());
    if (shell::OpenProjectFile(fileName, windows, texts)) {
        analysis::ProjectFileName = fileName;
        analysis::ProjectOpen = true;
        Main().SetCaption(std::string(kTitle) + ": " + rtl::ExtractFileName(fileName));
        shell::Forms().MULTIP->Load_OPT();
    }
    analysis::ProjectModified = false;
    Main().UpdateStatusBar();
    program.driver->Pump();
    CheckAgreement();
}

// The main window's commands the targets choose from.
enum class MainCommand { New, Open, Recent, Edit, Save, SaveAs, Close, Exit, Active };

// The commands of one input that show the analysis window, each of which costs many times what the others
// do: one that reads or makes a project (New, Open, a recent file) and one that shows the window again.
class AnalysisWindowCommands {
public:
    // False for a second command of either kind.
    bool Take(MainCommand command)
    {
        switch (command) {
        case MainCommand::New:
        case MainCommand::Open:
        case MainCommand::Recent:
            return !std::exchange(readOrMade_, true);
        case MainCommand::Active:
            return !std::exchange(shownAgain_, true);
        default:
            return true;
        }
    }

private:
    bool readOrMade_ = false;
    bool shownAgain_ = false;
};

// One command of those given, chosen by the input, every window it shows answered from the input; false
// when it ended the program or was a second command of its kind to show the analysis window.
template <std::size_t N>
bool RunCommand(Program& program, Input& in, const MainCommand (&commands)[N], AnalysisWindowCommands& shown)
{
    shell::TForm1& main = Main();
    const bool modifiedBefore = analysis::ProjectModified;
    AnswerFileDialogs(program, in, false);
    ScheduleAnswers(program);
    bool saving = false;
    const MainCommand command = commands[in.Byte() % N];
    if (!shown.Take(command))
        return false;
    switch (command) {
    case MainCommand::New:
        main.NewProjectClick(&main);
        break;
    case MainCommand::Open:
        main.OpenfilebuttonClick(&main);
        break;
    case MainCommand::Recent:
        analysis::RecentFiles[1 + in.Byte() % 4] = program.projects[in.Byte() % program.projects.size()];
        main.RefreshRecentFiles();
        main.HIS1Click(&main);
        break;
    case MainCommand::Edit:
        EditParameter(in);
        break;
    case MainCommand::Save:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        saving = true;
        main.SavefilebuttonClick(&main);
        break;
    case MainCommand::SaveAs:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        saving = true;
        main.SaveAsLargeButton1Click(&main);
        break;
    case MainCommand::Close:
        main.CloseProjectClick(&main);
        break;
    case MainCommand::Exit:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        if (!Exit())
            return false;
        break;
    case MainCommand::Active:
        main.ActiveLargeButton1Click(&main);
        break;
    }
    program.driver->Pump();
    if (saving)
        CheckSave(program, modifiedBefore);
    CheckAgreement();
    return true;
}

// Every input starts with no project open, from the settings, parameters, recent list and project files
// the program was made with: what the commands store stays in memory and goes with the input, so that a
// finding replays alone.
class InputScope {
public:
    InputScope(Program& program, Input& in) : program_(program), settingsInMemory_(kSettingsKey)
    {
        WriteSettings();
        program.in = &in;
        program.RestoreProjects();
        program.RestoreMadeState();
        analysis::ProjectOpen = false;
        analysis::ProjectModified = false;
        analysis::ProjectFileName.clear();
        Main().SetCaption(kTitle);
        Main().UpdateStatusBar();
    }
    // Whatever answers are left run now, against no modal window. The dialogs' answers and records go
    // with the input that made them: kept for the next one, they left more allocations than frees in
    // every input that recorded more than the one before, and libFuzzer ran each such input again to look
    // for a leak.
    // So do the recent files the input opened: their captions were freed only when the next input put the
    // list back, and an input that opened files of longer names than the one before was run again.
    ~InputScope()
    {
        program_.driver->AdvanceBy(200);
        program_.RestoreMadeState();
        program_.pendingAnswers = 0;
        program_.in = nullptr;
        program_.dialogs = {};
        program_.driver->ClearStalls();
    }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    Program& program_;
    const fuzz::SettingsInMemory settingsInMemory_;
};

// One input: a project opened ahead of the commands or none, then up to 40 commands of those given, of
// which at most one reads or makes a project and one shows the analysis window again; the next command of
// either kind ends the input. Inputs that chose them again and again ran at a third of the speed of the
// others, and the project opened ahead reaches what a second one reached: New, Open and a recent file over
// an open project.
template <std::size_t N>
void RunCommands(const std::uint8_t* data, std::size_t size, const MainCommand (&commands)[N])
{
    Program& program = fuzz::StartedOnce<Program>();
    Input in(data, size);
    const InputScope scope(program, in);
    if (in.Byte() % 2)
        OpenProjectDirectly(program, in);
    AnalysisWindowCommands shown;
    for (int steps = 0; in.More() && steps < 40; ++steps) {
        if (!RunCommand(program, in, commands, shown))
            break;
    }
}

}  // namespace maincommands
