#include "FormulaScenes.h"

#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/core/Application.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"

namespace screenshot {
namespace {

class FormulaWindowScene final : public AnalysisScene {
public:
    // metric: the metric window, else the English one; page: the page shown.
    FormulaWindowScene(bool metric, int page)
    {
        shell::InitializeWindows();
        if (metric)
            window_ = new shell::TFM2(gui::Application());
        else
            window_ = new shell::TFM(gui::Application());
        // As the main window's command opens it, but left open instead of run modally.
        window_->FMBOOK->SetActivePageIndex(0);
        window_->Show();
        for (int i = 0; i < page; ++i)
            window_->NextButton->Click();
    }
    ~FormulaWindowScene() override
    {
        delete window_;
        shell::FinalizeWindows();
    }

    win::HWND Main() const override { return window_->Handle(); }

private:
    shell::TFormulaWindow* window_ = nullptr;
};

}  // namespace

std::unique_ptr<AnalysisScene> MakeFormulaScene(const std::string& name)
{
    if (name == "formulas2-0")
        return std::make_unique<FormulaWindowScene>(true, 0);
    if (name.size() == 10 && name.starts_with("formulas-") && name[9] >= '0' && name[9] <= '4')
        return std::make_unique<FormulaWindowScene>(false, name[9] - '0');
    return nullptr;
}

}  // namespace screenshot
