#pragma once
// What the language file targets share: the translation fixture window read fresh, its language
// component, the errors a language file may end with, and the file its tables save to.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GuiLibraries.h"
#include "tests/translation/FixtureWindow.h"
#include "translation/Lingua.h"
#include "translation/Translation.h"

#include <memory>
#include <string>

namespace fuzz {

inline void StartTranslation()
{
    static const bool started = [] {
        testsupport::StartGuiLibraries();
        translation::initialize();
        translation_test::RegisterFixtureClasses();
        return true;
    }();
    (void)started;
}

inline std::unique_ptr<translation_test::TTrFixture> FixtureWindow()
{
    return translation_test::ReadFixtureWindow(RIVUVE_FIXTURES "/translation");
}

inline translation::TtrLingua& LinguaOf(classes::TComponent& window)
{
    auto* lang = dynamic_cast<translation::TtrLingua*>(window.FindComponent("trLingua1"));
    Check(lang != nullptr);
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

inline std::string Saved(translation::TtrLingua& lang)
{
    rtl::TStringStream out;
    lang.SaveToStream(out, "~!@#");
    return out.DataString();
}

}  // namespace fuzz
