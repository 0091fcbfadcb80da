// The seven start windows keep a clean layout: controls inside their parents, no two visible siblings
// overlapping, fixed captions fitting their text, and no accelerator letter used twice among the
// controls shown together.

#include "platform/gui/controls/Panel.h"
#include "shell/windows/About.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/Guide.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/SaveDialog.h"
#include "shell/windows/Welcome.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/WindowLayout.h"

#include <cctype>
#include <map>

namespace {

// The accelerator letters of the visible controls under container, with the controls using each.
void Accelerators(const gui::TWinControl& container, std::map<char, std::vector<std::string>>& letters)
{
    for (int i = 0; i < container.ControlCount(); ++i) {
        const gui::TControl* control = container.Controls(i);
        if (!control->Visible())
            continue;
        const std::string caption = control->Caption();
        for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
            if (caption[at] != '&')
                continue;
            if (caption[at + 1] != '&') {
                letters[char(std::toupper(static_cast<unsigned char>(caption[at + 1])))].push_back(control->Name());
                break;
            }
            ++at;
        }
        if (auto* inner = dynamic_cast<const gui::TWinControl*>(control))
            Accelerators(*inner, letters);
    }
}

class StartWindowLayoutTest : public starttest::StartWindowTest {
protected:
    void Check(const gui::TForm& window)
    {
        for (const std::string& problem : testsupport::LayoutProblems(window))
            ADD_FAILURE() << window.Name() << ": " << problem;
        std::map<char, std::vector<std::string>> letters;
        Accelerators(window, letters);
        for (const auto& [letter, controls] : letters)
            if (controls.size() > 1)
                ADD_FAILURE() << window.Name() << ": Alt+" << letter << " is used by " << controls.front() << " and "
                              << controls.back();
    }
};

TEST_F(StartWindowLayoutTest, EveryWindowKeepsItsLayout)
{
    Check(*Make<shell::TLOADING>());
    Check(*Make<shell::TAPPSEL2>());
    Check(*Make<shell::TGuideIt>());
    Check(*Make<shell::TSaveDialogMsg>());
    Check(*Make<shell::TAboutBox>());
    Check(*Make<shell::TCLG>());
    // The welcome window's two pages, each as it shows alone.
    auto* welcome = Make<shell::TWelc>();
    for (bool introduction : {true, false}) {
        SCOPED_TRACE(introduction ? "introduction" : "choice");
        welcome->Panel4->SetVisible(introduction);
        welcome->Panel5->SetVisible(!introduction);
        Check(*welcome);
    }
}

}  // namespace
