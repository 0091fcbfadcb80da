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

namespace {

class StartWindowLayoutTest : public starttest::StartWindowTest {
protected:
    void Check(const gui::TForm& window)
    {
        for (const std::string& problem : testsupport::LayoutProblems(window))
            ADD_FAILURE() << window.Name() << ": " << problem;
        std::map<char, std::vector<std::string>> letters;
        testsupport::Accelerators(window, letters);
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
