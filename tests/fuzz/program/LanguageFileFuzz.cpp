// Any bytes as a language file of the translation fixture window: loaded, merged and imported (as the
// file the bytes are) in both of its languages. Nothing but the errors of a bad extended item escapes;
// what a load keeps is the language save target's.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FixtureLanguage.h"
#include "tests/support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartTranslation();
    const rtl::FormatSettings settings = rtl::DefaultFormatSettings();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One folder for the whole run; each input overwrites its file.
    static testsupport::ScratchFolder scratch;
    scratch.WriteFile("input.lng", bytes);
    {
        auto window = fuzz::FixtureWindow();
        translation::TtrLingua& lang = fuzz::LinguaOf(*window);
        rtl::TStringStream input(bytes);
        fuzz::Tolerant([&] { lang.LoadFromStream(input, true); });
        fuzz::Tolerant([&] { lang.MergeFromStream(input); });
        fuzz::Tolerant([&] { lang.ImportLanguage(scratch.Path("input.lng"), "German"); });
        fuzz::Tolerant([&] { lang.ImportLanguage(scratch.Path("input.lng"), "English"); });
    }
    rtl::DefaultFormatSettings() = settings;
    return 0;
}
