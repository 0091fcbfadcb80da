// Any bytes as a property file, loaded into a gradient and into an instrument with a nested object, a
// set, a character, a float and a text. A load either succeeds or fails with the loading error, the
// update bracket is always ended, and what a successful load gives is saved, reloaded into a fresh
// component and saved again to the same text.
#include "components/Components.h"
#include "components/iGradient.h"
#include "platform/rtl/Exceptions.h"
#include "tests/components/SampleInstrument.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/RunFolder.h"
#include "tests/support/GuiLibraries.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const std::string& Folder() { return fuzz::RunFolder("rivuve-propfuzz"); }

void StartOnce()
{
    static const bool started = [] {
        testsupport::StartGuiLibraries();
        return true;
    }();
    (void)started;
}

std::string Saved(components::TinComponent& component, const std::string& name)
{
    component.SavePropertiesToFile(Folder() + name);
    std::ifstream in(Folder() + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class Component>
void LoadInto(const std::string& file)
{
    Component loaded(nullptr);
    try {
        loaded.LoadPropertiesFromFile(file);
    } catch (const rtl::Exception& error) {
        fuzz::Check(error.Message().rfind("Error Loading Properties - ", 0) == 0);
        fuzz::Check(!loaded.Updating());
        return;
    }
    fuzz::Check(!loaded.Updating());
    const std::string first = Saved(loaded, "first.txt");
    Component again(nullptr);
    again.LoadPropertiesFromFile(Folder() + "first.txt");
    fuzz::Check(Saved(again, "second.txt") == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartOnce();
    const std::string file = Folder() + "input.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    LoadInto<components::TinGradient>(file);
    LoadInto<components_test::SampleInstrument>(file);
    return 0;
}
