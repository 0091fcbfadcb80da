// A text editor with settings read from the input (character case, password echo, a length limit, lookup
// items, the editing style a drop-down family would give it, incremental search, recent mode) driven by a
// script of typed characters, keys with Shift and Ctrl, clicks and drags, pastes of any text, window text
// set from outside, the wheel, the focus and the passing of time. After every step the selection lies
// inside the text, nothing the user does makes the text longer than the limit when one is set (window
// text set from outside may be longer, and so may an item the search completes to), and a fixed list's
// text is empty or an item. An item ends at its first NUL: the window a chosen item is shown in would end it
// there, leaving a text that is no item.
#include "editors/Editors.h"
#include "editors/text/clTextEdit.h"
#include "tests/editors/text/StyledTextEdit.h"
#include "tests/fuzz/ControlsFuzz.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/KeptProgram.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using fuzz::Check;
using Input = fuzz::ByteReader;

// The form the editors of the run live on, with a neighbour that Tab reaches, on the virtual clock.
struct Program {
    Program()
    {
        fuzz::StartControlLibraries();
        editors::initialize();
        rtl::SetClock(&clock);
        driver.emplace(clock);
        driver->SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        win::SetDialogService(&dialogs);
        form = new gui::TForm(nullptr);
        form->SetBorderStyle(gui::bsNone);
        form->SetBounds(100, 100, 300, 100);
        form->Show();
        neighbour = new gui::TEdit(form);
        neighbour->SetParent(form);
        neighbour->SetBounds(10, 50, 100, 21);
        edit = new editorstest::TStyledTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        driver->Pump();
    }
    ~Program()
    {
        delete form;
        driver.reset();
        win::SetDialogService(nullptr);
        rtl::SetClock(nullptr);
        editors::finalize();
    }

    rtl::VirtualClock clock{0.0, 10000};
    std::optional<win::TestDriver> driver;
    // Validation and raised errors ask their questions here, answered at once.
    win::ScriptedDialogs dialogs;
    gui::TForm* form = nullptr;
    gui::TEdit* neighbour = nullptr;
    // One editor for the run, made anew in each input's settings: making a window per input would halve
    // the runs a second.
    editorstest::TStyledTextEdit* edit = nullptr;
};

Program& TheProgram() { return fuzz::KeptProgram<Program>(); }

constexpr std::array<win::UINT, 19> kKeys = {
    win::VK_LEFT, win::VK_RIGHT,  win::VK_UP,  win::VK_DOWN,   win::VK_HOME, win::VK_END, win::VK_PRIOR,
    win::VK_NEXT, win::VK_DELETE, win::VK_BACK, win::VK_RETURN, win::VK_ESCAPE, win::VK_TAB, win::VK_INSERT,
    'A',          'C',            'V',         'X',            'Z'};

void Press(win::TestDriver& driver, std::uint8_t modifiers, win::UINT key)
{
    if (modifiers & 1) {
        driver.KeyDown(win::VK_SHIFT);
    }
    if (modifiers & 2) {
        driver.KeyDown(win::VK_CONTROL);
    }
    driver.PressKey(key);
    if (modifiers & 2) {
        driver.KeyUp(win::VK_CONTROL);
    }
    if (modifiers & 1) {
        driver.KeyUp(win::VK_SHIFT);
    }
}

// Where a step's text came from: the length limit binds what the user types or pastes, not a text set from
// outside, nor an undo, which may bring such a text back.
enum class Source { User, Outside, Undo };

Source Step(Program& program, editorstest::TStyledTextEdit* edit, Input& in)
{
    win::TestDriver& driver = *program.driver;
    const win::HWND window = edit->Handle();
    const int x = in.Byte() % (edit->Width() + 8) - 4;
    const int y = in.Byte() % edit->Height();
    switch (in.Byte() % 10) {
    case 0: driver.TypeChar(char(in.Byte())); break;
    case 1: {
        const std::uint8_t modifiers = in.Byte();
        const win::UINT key = kKeys[in.Byte() % kKeys.size()];
        Press(driver, modifiers, key);
        if (key == 'Z' && (modifiers & 2)) {
            driver.Pump();
            return Source::Undo;
        }
        break;
    }
    case 2: driver.Click(window, win::TestDriver::Button::Left, x, y); break;
    case 3:
        driver.MouseDown(window, win::TestDriver::Button::Left, x, y);
        driver.MouseMove(window, in.Byte() % edit->Width(), y);
        driver.MouseUp(window, win::TestDriver::Button::Left, in.Byte() % edit->Width(), y);
        break;
    case 4:
        gui::Clipboard()->SetAsText(in.Text(16));
        Press(driver, 2, 'V');
        break;
    case 5: {
        const std::string text = in.Text(16);
        win::SendMessage(window, win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
        driver.Pump();
        return Source::Outside;
    }
    case 6:
        // A double click: the right button would open the edit's menu, whose loop waits for the user.
        driver.Click(window, win::TestDriver::Button::Left, x, y);
        driver.Click(window, win::TestDriver::Button::Left, x, y);
        break;
    case 7:
        if (edit->CanFocus()) {
            edit->SetFocus();
        }
        break;
    case 8: driver.Wheel(window, (in.Byte() & 1) ? 120 : -120, x, y); break;
    default: driver.AdvanceBy(in.Byte() * 4); break;
    }
    driver.Pump();
    return Source::User;
}

void CheckEditor(editorstest::TStyledTextEdit* edit, int maxLength, int lengthBefore, Source source,
                 int longestFromOutside)
{
    const std::string text = edit->Text();
    const int length = int(text.size());
    const int start = edit->SelStart();
    const int selected = edit->SelLength();
    Check(start >= 0 && start <= length && selected >= 0 && start + selected <= length);
    Check(maxLength == 0 || length <= maxLength || length <= lengthBefore || source == Source::Outside ||
          (source == Source::Undo && length <= longestFromOutside) ||
          edit->LookupData()->IndexOf(text) != -1);
    if (edit->Styled()->style == editors::tesFixedList) {
        Check(text.empty() || edit->LookupData()->IndexOf(text) != -1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = TheProgram();
    editorstest::TStyledTextEdit* edit = program.edit;
    Input in(data, size);
    try {
        editorstest::TStyledTextEditProperties* properties = edit->Styled();
        const std::uint8_t settings = in.Byte();
        properties->BeginUpdate();
        properties->SetCharCase(gui::TEditCharCase(settings % 3));
        properties->SetEchoMode((settings & 4) ? editors::eemPassword : editors::eemNormal);
        properties->SetIncrementalSearch(settings & 8);
        properties->SetRecentMode(settings & 16);
        properties->style = editors::TclTextEditingStyle((settings >> 5) & 3);
        const int maxLength = in.Byte() % 12;
        properties->SetMaxLength(maxLength);
        properties->LookupItems()->Clear();
        for (int items = in.Byte() % 5; items > 0; --items) {
            properties->LookupItems()->Add(in.WindowText(8));
        }
        properties->Changed();
        properties->EndUpdate();
        edit->SetItemIndex(-1);
        edit->SetText("");
        win::SendMessage(edit->InnerControl()->Handle(), win::EM_EMPTYUNDOBUFFER, 0, 0);
        if (edit->CanFocus()) {
            edit->SetFocus();
        }
        program.driver->Pump();
        int longestFromOutside = 0;
        for (int steps = 0; steps < 24 && in.More(); ++steps) {
            const int lengthBefore = int(edit->Text().size());
            const Source source = Step(program, edit, in);
            if (source == Source::Outside) {
                longestFromOutside = std::max(longestFromOutside, int(edit->Text().size()));
            }
            CheckEditor(edit, maxLength, lengthBefore, source, longestFromOutside);
        }
    } catch (const rtl::Exception&) {
    }
    program.neighbour->SetFocus();
    program.driver->Pump();
    return 0;
}
