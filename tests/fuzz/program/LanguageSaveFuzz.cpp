// Any bytes loaded and merged as a language file of the translation fixture window, then every table
// saved and read back into a fresh copy of the window. Reading what was saved, and saving that again,
// gives the same file: a write loses or invents nothing that a read would see.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FixtureLanguage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The saved text read into a fresh copy of the window, and saved again.
std::string ReadBackAndSave(const std::string& text)
{
    auto window = fuzz::FixtureWindow();
    translation::TtrLingua& lang = fuzz::LinguaOf(*window);
    rtl::TStringStream in(text);
    fuzz::Tolerant([&] { lang.LoadFromStream(in, true); });
    return fuzz::Saved(lang);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartTranslation();
    const rtl::FormatSettings settings = rtl::DefaultFormatSettings();
    {
        auto window = fuzz::FixtureWindow();
        translation::TtrLingua& lang = fuzz::LinguaOf(*window);
        rtl::TStringStream input(std::string(reinterpret_cast<const char*>(data), size));
        fuzz::Tolerant([&] { lang.LoadFromStream(input, true); });
        fuzz::Tolerant([&] { lang.MergeFromStream(input); });

        const std::string first = ReadBackAndSave(fuzz::Saved(lang));
        fuzz::Check(ReadBackAndSave(first) == first);
    }
    rtl::DefaultFormatSettings() = settings;
    return 0;
}
