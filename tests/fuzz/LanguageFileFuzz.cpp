// Any bytes as a language file of the translation fixture window: loaded, merged and imported, then
// every table saved and read back into a fresh copy of the window. Reading what was saved, and saving
// that again, gives the same file: a write loses or invents nothing that a read would see.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/ScratchFolder.h"
#include "tests/translation/FixtureWindow.h"
#include "translation/Lingua.h"
#include "translation/Translation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

translation::TtrLingua& LinguaOf(classes::TComponent& window)
{
    auto* lang = dynamic_cast<translation::TtrLingua*>(window.FindComponent("trLingua1"));
    fuzz::Check(lang != nullptr);
    return *lang;
}

// Applying may end with the errors a bad item index of an extended path raises; nothing else.
template <class Step>
void Tolerant(Step step)
{
    try {
        step();
    } catch (const rtl::EListError&) {
    } catch (const rtl::EConvertError&) {
    }
}

std::string Saved(translation::TtrLingua& lang)
{
    rtl::TStringStream out;
    lang.SaveToStream(out, "~!@#");
    return out.DataString();
}

// The saved text read into a fresh copy of the window, and saved again.
std::string ReadBackAndSave(const std::string& text)
{
    auto window = translation_test::ReadFixtureWindow(RIVUVE_FIXTURES "/translation");
    translation::TtrLingua& lang = LinguaOf(*window);
    rtl::TStringStream in(text);
    Tolerant([&] { lang.LoadFromStream(in, true); });
    return Saved(lang);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        testsupport::StartGuiLibraries();
        translation::initialize();
        translation_test::RegisterFixtureClasses();
        return true;
    }();
    (void)started;
    const rtl::FormatSettings settings = rtl::DefaultFormatSettings();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One folder for the whole run; each input overwrites its file.
    static testsupport::ScratchFolder scratch;
    scratch.WriteFile("input.lng", bytes);
    {
        auto window = translation_test::ReadFixtureWindow(RIVUVE_FIXTURES "/translation");
        translation::TtrLingua& lang = LinguaOf(*window);
        rtl::TStringStream input(bytes);
        Tolerant([&] { lang.LoadFromStream(input, true); });
        Tolerant([&] { lang.MergeFromStream(input); });
        Tolerant([&] { lang.ImportLanguage(scratch.Path("input.lng"), "German"); });
        Tolerant([&] { lang.ImportLanguage(scratch.Path("input.lng"), "English"); });

        const std::string first = ReadBackAndSave(Saved(lang));
        fuzz::Check(ReadBackAndSave(first) == first);
    }
    rtl::DefaultFormatSettings() = settings;
    return 0;
}
