// Feeds arbitrary bytes as the stored data of a window holding the editors library's classes (hint style
// controllers, style repositories, styles), in the text form or (after "RVF0") the binary form, read as the
// program reads a stored window: a damaged property is skipped with a message naming it and the rest reads.
// What reads is written back and freed; what does not read must be refused with the library's error. Either
// way no controller outlives its window, and the application's hint window class and show-hint handler are
// what they were before.
#include "editors/Editors.h"
#include "editors/hint/clHint.h"
#include "tests/fuzz/ControlsFuzz.h"

#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/gui/core/StoredWindowReader.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/StoredInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The class records that the libraries' end still reads are made before that end is registered, so
    // that they outlive it.
    static const bool records = (gui::TApplication::StaticClass(), gui::THintWindow::StaticClass(),
                                 editors::TclCustomHintWindow::StaticClass(), editors::TclHintStyleController::StaticClass(),
                                 true);
    (void)records;
    fuzz::StartControlLibraries();
    static const bool started = (editors::initialize(), std::atexit([] { editors::finalize(); }), true);
    (void)started;
    const int components = gui::Application()->ComponentCount();
    const classes::TClassInfo* hintClass = gui::HintWindowClass();
    auto* form = new gui::TForm(gui::Application());
    try {
        rtl::TMemoryStream in;
        fuzz::WriteStoredBinary(std::string(reinterpret_cast<const char*>(data), size), in);
        gui::TStoredWindowReader reader(in);
        reader.ReadRootComponent(form);
        for (const std::string& damaged : reader.Damaged()) {
            if (damaged.rfind("Error reading ", 0) != 0) {
                std::abort();
            }
        }
        rtl::TMemoryStream out;
        classes::TWriter(out).WriteRootComponent(form);
        classes::ObjectBinaryToText(std::string_view(out.Memory(), std::size_t(out.Size())));
    } catch (const rtl::Exception&) {
    }
    delete form;
    if (gui::Application()->ComponentCount() != components || !editors::HintStyleControllerList().empty() ||
        gui::HintWindowClass() != hintClass || gui::Application()->OnShowHint) {
        std::abort();
    }
    return 0;
}
