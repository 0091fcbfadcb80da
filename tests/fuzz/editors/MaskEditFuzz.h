#pragma once
// What the mask editor's targets share: the form their editors live on, on the virtual clock, made once for
// the run after the libraries start, and the check that a masked text fits its mask: a picture text keeps
// one character per position with every literal in place, a regular-expression text is a prefix the
// expression accepts, both checked against a fresh mask or automaton.
#include "editors/Editors.h"
#include "editors/mask/clMaskEdit.h"
#include "tests/fuzz/ControlsFuzz.h"
#include "tests/fuzz/FuzzInput.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Streams.h"
#include "platform/win/testing/TestDriver.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace fuzz {

struct MaskEditProgram {
    MaskEditProgram()
    {
        rtl::SetClock(&clock);
        driver.emplace(clock);
        driver->SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        form = new gui::TForm(nullptr);
        form->SetBorderStyle(gui::bsNone);
        form->SetBounds(100, 100, 300, 60);
        form->Show();
        driver->Pump();
    }

    rtl::VirtualClock clock{0.0, 10000};
    std::optional<win::TestDriver> driver;
    gui::TForm* form = nullptr;
};

inline MaskEditProgram& TheMaskEditProgram()
{
    static MaskEditProgram* program = nullptr;
    if (!program) {
        StartControlLibraries();
        editors::initialize();
        program = new MaskEditProgram;
        // Registered last, so it runs before the libraries end.
        std::atexit([] {
            delete program->form;
            program->driver.reset();
            rtl::SetClock(nullptr);
            editors::finalize();
            delete program;
        });
    }
    return *program;
}

inline void CheckMaskedText(editors::TclMaskEdit& edit)
{
    editors::TclCustomMaskEditProperties* properties = edit.ActiveProperties();
    if (!properties->IsMasked()) {
        return;
    }
    const std::string text = edit.Text();
    const std::string mask = properties->EditMask();
    if (properties->MaskKind() == editors::emkStandard) {
        editors::TclStandardMask fresh;
        fresh.SetMask(mask);
        Check(int(text.size()) == fresh.Count());
        for (int i = 0; i < fresh.Count(); ++i) {
            if (const auto* literal = fresh.LiteralAt(i))
                Check(text[std::size_t(i)] == literal->Literal());
        }
        return;
    }
    editors::TclRegExpr fresh;
    fresh.IgnoreCase = properties->CaseInsensitive();
    rtl::TStringStream source(mask);
    fresh.CompileStream(&source);
    for (char c : text)
        Check(fresh.Advance(c));
}

}  // namespace fuzz
