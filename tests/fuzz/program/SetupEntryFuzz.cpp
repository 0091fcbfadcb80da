// Drives the setup window headless with actions read from the input, after the options were loaded
// from an empty registry: typing into a curve edit or pasting into it, leaving it, the power and
// currency buttons, the check boxes, Reset, the pages, Ok, Cancel, the close box, another window taking
// over, and the locale's separators switched. After every action parameters 20..72 lie within their
// ranges; after Ok the curves equal the parameters within single precision.
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/registry/Registry.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"
#include "tests/fuzz/SetupFuzz.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace setupfuzz;

void ShowAgain(Program& program, shell::TMULTIP& setup)
{
    if (!setup.Visible())
        setup.Show();
    program.driver->Pump();
}

void Step(Program& program, shell::TMULTIP& setup, Input& in)
{
    gui::TEdit& edit = *setup.CurveEdits[in.Byte() % shell::CurveCount][1 + in.Byte() % analysis::FlowPointCount];
    switch (in.Byte() % 12) {
    case 0:
        // Typed a key at a time, up to 8 keys: the long texts come by pasting. The edit lays its whole text
        // out for every key, so thousands typed one by one cost what the user never pays.
        for (const char ch : in.ByteReader::Text(8))
            edit.Perform(win::WM_CHAR, win::WPARAM(static_cast<unsigned char>(ch)));
        break;
    case 1:
        edit.SelectAll();
        edit.SetSelText(in.Text(16));
        break;
    case 2:
        if (edit.OnExit)
            edit.OnExit(&edit);
        break;
    case 3: {
        gui::TRadioButton* const buttons[] = {setup.KW, setup.HP, setup.CUR[0], setup.CUR[1], setup.CUR[2], setup.CUR[3]};
        buttons[in.Byte() % std::size(buttons)]->SetChecked(true);
        break;
    }
    case 4: {
        std::vector<gui::TCheckBox*> boxes(setup.L.begin(), setup.L.end());
        boxes.insert(boxes.end(), {setup.CUST1SELECT, setup.CUST2SELECT, setup.DAMPERSELECT, setup.INLETVANESELECT,
                                   setup.VALVESELECT});
        gui::TCheckBox& box = *boxes[in.Byte() % boxes.size()];
        box.SetChecked(!box.Checked());
        break;
    }
    case 5:
        setup.BitBtn20->Click();
        break;
    case 6:
        setup.PageControl1->SetActivePageIndex(in.Byte() % 4);
        setup.PageControl1Click(setup.PageControl1);
        break;
    case 7:
        ShowAgain(program, setup);
        setup.SelectBtn->Click();
        program.driver->Pump();
        CheckSaved();
        break;
    case 8:
        ShowAgain(program, setup);
        setup.cancel_button->Click();
        break;
    case 9:
        ShowAgain(program, setup);
        win::PostMessage(setup.Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
        break;
    case 10:
        setup.FormDeactivate(&setup);
        break;
    default:
        UseSeparators(in.Byte() & 1);
        break;
    }
    program.driver->Pump();
    CheckParamsInRange();
    ShowAgain(program, setup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = TheProgram();
    Input in(data, size);
    UseSeparators(in.Byte() & 1);
    Program::ResetParams();
    win::TRegIniFile("SOFTWARE\\PELLAWINSBRY\\ZEL").DeleteKey("SETUP");
    shell::TMULTIP& setup = *KeptWindows().setup;
    // The previous input left the window hidden; it starts on its first page, as a new one does. Showing
    // it sets every other control from the options.
    setup.PageControl1->SetActivePageIndex(0);
    Check(setup.Load_OPT());
    ShowAgain(program, setup);
    for (int steps = 0; in.More() && steps < 200; ++steps)
        Step(program, setup, in);
    setup.Hide();
    program.driver->Pump();
    CheckParamsInRange();
    program.driver->ClearStalls();
    return 0;
}
