// Any bytes as a binary translation file of the translation fixture window, read whole and for one type.
// A file is either refused with the format's message (or a damaged component's read error) and changes
// nothing, or read; nothing crashes and the component is never left marked auxiliary.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FixtureLanguage.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/ScratchFolder.h"
#include "translation/Lingua.h"
#include "translation/SIBFile.h"
#include "translation/Translation.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Everything a read may change.
std::string Tables(const translation::TtrLingua& lang)
{
    std::string text;
    for (int type = 0; type < translation::kStringsTypeCount; ++type)
        if (rtl::TStrings* list = lang.GetListByType(translation::TStringsType(type)))
            text += list->Text() + "\n";
    text += lang.LangNames()->Text();
    for (int i = 0; i < lang.ExtendedTranslations()->Count(); ++i)
        text += lang.ExtendedTranslations()->Items(i)->Identifier() + lang.ExtendedTranslations()->Items(i)->Values();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartTranslation();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    testsupport::ScratchFolder scratch;
    scratch.WriteFile("input.sib", bytes);
    auto window = fuzz::FixtureWindow();
    translation::TtrLingua* lang = &fuzz::LinguaOf(*window);

    translation::TSIBFileManager manager;
    const std::string before = Tables(*lang);
    rtl::TStringStream stream(bytes);
    try {
        manager.ReadFromStream(*lang, "TTrFixture", stream);
    } catch (const rtl::Exception&) {
        fuzz::Check(Tables(*lang) == before);
    }
    fuzz::Check(!lang->IsAuxiliary());
    try {
        manager.LoadType(translation::TStringsType::stCaptions, scratch.Path("input.sib"), "TTrFixture", *lang);
    } catch (const rtl::Exception&) {
    }
    fuzz::Check(!lang->IsAuxiliary());
    fuzz::Check(window->ComponentCount() > 0 && lang->ComponentCount() == 0);
    return 0;
}
