// Feeds arbitrary bytes to the company logo chooser as a picture file under each extension its file
// filter offers: each load ends in a picture or in the chooser's one warning, and nothing else.
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"
#include "platform/services/DialogService.h"
#include "shell/windows/CLOGO.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ProgramWindowFuzz.h"
#include "tests/support/ScratchFolder.h"
#include "tools/common/ProgramLibraries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kWarning = "Invalid graphic format, company logo not loaded !";

struct Chooser;
Chooser& TheChooser();

// Counts the message boxes and keeps the last one's text, in constant memory however long the run.
struct CountingDialogs final : win::DialogService {
    int MessageBox(const std::string& text, const std::string&, unsigned) override
    {
        ++asked;
        last = text;
        return win::IDOK;
    }
    int MessageDialog(win::MessageDialogRequest& request) override
    {
        ++asked;
        last = request.text;
        return win::IDOK;
    }
    std::size_t asked = 0;
    std::string last;
};

// The chooser made as the program makes it, headless; the scratch folder the files go to; and the
// extensions of its file filter ("*.png;*.gif|..."), each once.
struct Chooser {
    Chooser()
    {
        ::setenv("RIVUVE_DISPLAY", "headless", 1);
        libraries = std::make_unique<tools::ProgramLibraries>(tools::ProgramLibraries::Reach::Windows);
        win::SetDialogService(&dialogs);
        window = new shell::TCLG(nullptr);
        folder = rtl::PrivateTempFolder();
        const std::string filter = window->PD->Filter();
        for (std::size_t at = filter.find("*."); at != std::string::npos; at = filter.find("*.", at + 1)) {
            const std::size_t end = filter.find_first_of(";|)", at);
            const std::string extension = filter.substr(at + 1, end - at - 1);
            if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
                extensions.push_back(extension);
        }
        fuzz::Check(!extensions.empty());
        std::atexit([] { TheChooser().End(); });
    }
    // The control libraries end before the program's static objects do (their screen canvas would
    // outlive the handles); the others, and the chooser, are left running, as the class tables and
    // dispatch state they use are statics too.
    void End()
    {
        for (const std::string& extension : extensions)
            rtl::DeleteFile(File(extension));
        fuzz::EndControlLibraries();
    }

    // The scratch file of an extension, in the program's private temporary folder.
    std::string File(const std::string& extension) const { return folder + "logo-fuzz" + extension; }

    std::unique_ptr<tools::ProgramLibraries> libraries;
    CountingDialogs dialogs;
    shell::TCLG* window = nullptr;
    std::string folder;
    std::vector<std::string> extensions;
};


Chooser& TheChooser()
{
    static Chooser* chooser = new Chooser();
    return *chooser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Chooser& chooser = TheChooser();
    for (const std::string& extension : chooser.extensions) {
        const std::string file = chooser.File(extension);
        testsupport::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
        const std::size_t warnings = chooser.dialogs.asked;
        chooser.window->LoadLogo(file);
        const std::size_t warned = chooser.dialogs.asked - warnings;
        if (shell::LogoLoaded)
            fuzz::Check(warned == 0);
        else
            fuzz::Check(warned == 1 && chooser.dialogs.last == kWarning);
    }
    return 0;
}
