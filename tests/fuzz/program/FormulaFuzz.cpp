// Drives both formula windows headless with actions read from the input, starting from their default
// values on the English (first byte even) or the metric window: typing into an edit (through its key
// filter and length limit) or pasting any text into it, and leaving it; the Calculate buttons; the
// pressure and three-phase selections, the empty one included; Next Page, Go Back and any page; the
// locale's separators switched between '.' with ',' and ',' with '.'; the other window shown instead.
// After every action every result label of both windows is empty, a failure text, or a number with two
// decimals (in the number text's exponent form from 10^15 up) followed by its unit text.
#include "analysis/Globals.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/wintypes/Messages.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ProgramWindowFuzz.h"
#include "tests/support/LocaleSeparators.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace {

using fuzz::Check;
using shell::TFormulaWindow;

using Input = fuzz::ByteReader;
using fuzz::Leave;

struct Program : fuzz::WindowHarness {
    Program() : WindowHarness([] {
        testsupport::UseSeparators('.', ',');
        shell::InitializeWindows();
    })
    {
    }
};

constexpr std::array<const char*, shell::CalculatorCount> kButtons = {
    "CALC1", "CALC2", "CALC4", "CALC3", "BitBtn3", "BitBtn4", "BitBtn5",
    "BitBtn6", "BitBtn7", "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn12"};

// The unit texts a window's results end in, each after one blank, by the identifiers of its table.
const std::vector<const char*>& UnitIds(const TFormulaWindow& window)
{
    static const std::vector<const char*> english = {"IDS_0",  "IDS_7",  "IDS_13", "IDS_18", "IDS_20",
                                                     "IDS_22", "IDS_24", "IDS_30", "IDS_32"};
    static const std::vector<const char*> metric = {"IDS_0",  "IDS_10", "IDS_16", "IDS_21", "IDS_23",
                                                    "IDS_25", "IDS_27", "IDS_31", "IDS_35"};
    return dynamic_cast<const shell::TFM*>(&window) ? english : metric;
}

const std::vector<const char*>& FailureIds(const TFormulaWindow& window)
{
    static const std::vector<const char*> english = {"IDS_8", "IDS_10"};
    static const std::vector<const char*> metric = {"IDS_11", "IDS_13"};
    return dynamic_cast<const shell::TFM*>(&window) ? english : metric;
}

bool IsNumberText(const std::string& text)
{
    // Two decimals after the locale's decimal separator, thousands grouped with the other one, never an
    // exponent; either locale's form, as the label may date from before a locale switch.
    static const std::regex point("-?[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}");
    static const std::regex comma("-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2}");
    return std::regex_match(text, point) || std::regex_match(text, comma);
}

bool IsResultText(const TFormulaWindow& window, const std::string& text)
{
    if (text.empty() || text == " " + window.Text(FailureIds(window)[1]))
        return true;
    for (const char* id : FailureIds(window))
        if (text == window.Text(id))
            return true;
    std::vector<std::string> suffixes{"", " %"};
    for (const char* id : UnitIds(window))
        suffixes.push_back(" " + window.Text(id));
    for (const std::string& suffix : suffixes)
        if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0
            && IsNumberText(text.substr(0, text.size() - suffix.size())))
            return true;
    return false;
}

void Step(TFormulaWindow& window, Input& in)
{
    gui::TEdit& edit = *window.Edit(shell::FormulaEdit(in.Byte() % shell::FormulaEditCount));
    switch (in.Byte() % 8) {
    case 0:
        if (edit.Enabled()) {
            for (const char ch : in.Text(8))
                edit.Perform(win::WM_CHAR, win::WPARAM(static_cast<unsigned char>(ch)));
        }
        Leave(edit);
        break;
    case 1:
        if (edit.Enabled()) {
            edit.SelectAll();
            gui::Clipboard()->SetAsText(in.Text(8));
            edit.PasteFromClipboard();
        }
        Leave(edit);
        break;
    case 2:
        Leave(edit);
        break;
    case 3:
        dynamic_cast<gui::TBitBtn*>(window.FindComponent(kButtons[in.Byte() % kButtons.size()]))->Click();
        break;
    case 4: {
        gui::TComboBox* combos[] = {window.PRESSURE1, window.PRESSURE2, window.SELAC};
        gui::TComboBox& combo = *combos[in.Byte() % 3];
        combo.SetItemIndex(in.Byte() % (combo.Items()->Count() + 1) - 1);
        combo.OnChange(&combo);
        break;
    }
    case 5:
        switch (in.Byte() % 3) {
        case 0: window.NextButton->Click(); break;
        case 1: window.GoBack_button->Click(); break;
        default: window.FMBOOK->SetActivePageIndex(in.Byte() % 6 - 1); break;
        }
        break;
    case 6:
        if (analysis::LocaleDecimalSep == '.')
            testsupport::UseSeparators(',', '.');
        else
            testsupport::UseSeparators('.', ',');
        break;
    default:
        // Closed and shown again: the edits from the stored values, every calculator once.
        window.Hide();
        window.Show();
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::StartedOnce<Program>();
    Input in(data, size);
    testsupport::UseSeparators('.', ',');
    shell::InitializeEnglishFormulas();
    shell::InitializeMetricFormulas();
    auto* english = new shell::TFM(gui::Application());
    auto* metric = new shell::TFM2(gui::Application());
    const std::array<TFormulaWindow*, 2> windows{english, metric};
    auto checkResults = [&] {
        for (TFormulaWindow* window : windows)
            for (int i = 0; i < shell::CalculatorCount; ++i)
                Check(IsResultText(*window, window->Result(shell::Calculator(i))->Caption()));
    };
    std::size_t current = in.Byte() & 1;
    windows[current]->Show();
    program.driver->Pump();
    checkResults();
    for (int steps = 0; in.More() && steps < 200; ++steps) {
        if (in.Byte() % 16 == 0) {
            // The other window shown instead.
            windows[current]->Hide();
            current ^= 1;
            windows[current]->FMBOOK->SetActivePageIndex(0);
            windows[current]->Show();
        } else {
            Step(*windows[current], in);
        }
        program.driver->Pump();
        checkResults();
    }
    delete metric;
    delete english;
    program.driver->ClearStalls();
    return 0;
}
