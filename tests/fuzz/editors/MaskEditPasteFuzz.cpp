// A focused regular-expression mask editor of a pattern of the input, pasted a long text, as the clipboard
// may hold one: at the end of a text typed first, then once more over all of it. Input: a flags byte (bit 0
// the extended kind, bit 1 the pattern's letter case kept), the pattern's length byte and the pattern
// (ended at its first NUL, as no window text can hold one), the typed text's length byte and the text,
// then the pasted text: the rest of the input, up to its 64 KiB. After each paste the text fits its mask
// (MaskEditFuzz.h).
#include "editors/mask/clMaskEdit.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/editors/MaskEditFuzz.h"
#include "tests/support/KeyPresses.h"

#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Form.h"
#include "platform/win/Input.h"
#include "platform/win/testing/TestDriver.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::MaskEditProgram& program = fuzz::TheMaskEditProgram();
    win::TestDriver& driver = *program.driver;
    fuzz::ByteReader in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::string mask = in.WindowText(in.Byte());
    const std::string typed = in.Text(in.Byte());
    std::string pasted;
    while (in.More())
        pasted += char(in.Byte());

    auto* edit = new editors::TclMaskEdit(program.form);
    edit->SetParent(program.form);
    edit->SetBounds(10, 10, 200, 21);
    editors::TclMaskEditProperties* properties = edit->Properties();
    properties->SetMaskKind(flags & 1 ? editors::emkRegExprEx : editors::emkRegExpr);
    properties->SetCaseInsensitive((flags & 2) == 0);
    try {
        properties->SetEditMask(mask);
    } catch (const editors::EclMaskEditError& error) {
        fuzz::Check(error.Message().rfind("Regular expression errors:", 0) == 0);
        fuzz::Check(properties->EditMask().empty());
    }
    edit->SetFocus();
    driver.Pump();
    for (char c : typed)
        driver.TypeChar(c);
    driver.Pump();
    gui::Clipboard()->SetAsText(pasted);
    testsupport::PressWith(driver, {win::VK_CONTROL}, 'V');
    driver.Pump();
    fuzz::CheckMaskedText(*edit);
    testsupport::PressWith(driver, {}, win::VK_END);
    testsupport::PressWith(driver, {win::VK_SHIFT}, win::VK_HOME);
    testsupport::PressWith(driver, {win::VK_CONTROL}, 'V');
    driver.Pump();
    fuzz::CheckMaskedText(*edit);
    delete edit;
    driver.Pump();
    return 0;
}
