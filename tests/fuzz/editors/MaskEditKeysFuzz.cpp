// A focused mask editor of a random kind, with a mask of the seeds' list or of the input, driven by a
// byte script: characters, Backspace, Delete, arrows with Shift and Ctrl, Home, End, clicks, pastes and
// window texts. Input: the kind byte, a mask byte (below 8 one of the list, else the mask follows with
// its length byte, ended at its first NUL as no window text can hold one), then the steps. After every
// step the text fits its mask (MaskEditFuzz.h).
#include "editors/mask/clMaskEdit.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/editors/MaskEditFuzz.h"
#include "tests/support/KeyPresses.h"

#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Form.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char* const kMasks[] = {
    "(999) 000-0000;1;_", "!99/99/9999;0;*", ">LL<ll-AAaa;1; ", "\\d+", "\\d\\d-\\d\\d", "'ID'\\d\\d", "[a-c]+x?", "(ab|cd)*e",
};

void Step(fuzz::MaskEditProgram& program, editors::TclMaskEdit& edit, fuzz::ByteReader& in)
{
    win::TestDriver& driver = *program.driver;
    const std::uint8_t op = in.Byte();
    const std::uint8_t arg = in.Byte();
    std::initializer_list<win::UINT> none = {};
    std::initializer_list<win::UINT> shift = {win::VK_SHIFT};
    std::initializer_list<win::UINT> ctrl = {win::VK_CONTROL};
    std::initializer_list<win::UINT> both = {win::VK_CONTROL, win::VK_SHIFT};
    const std::initializer_list<win::UINT>* held[] = {&none, &shift, &ctrl, &both};
    switch (op % 11) {
    case 0:
    case 1: driver.TypeChar(char(arg)); break;
    case 2: testsupport::PressWith(driver, *held[arg % 4], win::VK_BACK); break;
    case 3: testsupport::PressWith(driver, *held[arg % 2], win::VK_DELETE); break;
    case 4: testsupport::PressWith(driver, *held[arg % 4], win::VK_LEFT); break;
    case 5: testsupport::PressWith(driver, *held[arg % 4], win::VK_RIGHT); break;
    case 6: testsupport::PressWith(driver, *held[arg % 2], win::VK_HOME); break;
    case 7: testsupport::PressWith(driver, *held[arg % 2], win::VK_END); break;
    case 8:
        if (gui::TWinControl* inner = edit.InnerControl())
            driver.Click(inner->Handle(), win::TestDriver::Button::Left, arg % 200, 5);
        break;
    case 9:
        gui::Clipboard()->SetAsText(in.Text(arg % 24));
        testsupport::PressWith(driver, ctrl, 'V');
        break;
    default: {
        const std::string text = in.Text(arg % 24);
        win::SendMessage(edit.Handle(), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
        break;
    }
    }
    driver.Pump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::MaskEditProgram& program = fuzz::TheMaskEditProgram();
    fuzz::ByteReader in(data, size);
    auto* edit = new editors::TclMaskEdit(program.form);
    edit->SetParent(program.form);
    edit->SetBounds(10, 10, 200, 21);
    editors::TclMaskEditProperties* properties = edit->Properties();
    properties->SetMaskKind(editors::TclEditMaskKind(in.Byte() % 3));
    const std::uint8_t maskChoice = in.Byte();
    const std::string mask = maskChoice < 8 ? std::string(kMasks[maskChoice]) : in.WindowText(40);
    try {
        properties->SetEditMask(mask);
    } catch (const editors::EclMaskEditError& error) {
        fuzz::Check(error.Message().rfind("Regular expression errors:", 0) == 0);
        fuzz::Check(properties->EditMask().empty());
    }
    edit->SetFocus();
    program.driver->Pump();
    fuzz::CheckMaskedText(*edit);
    for (int steps = 0; in.More() && steps < 64; ++steps) {
        Step(program, *edit, in);
        fuzz::CheckMaskedText(*edit);
    }
    delete edit;
    program.driver->Pump();
    return 0;
}
