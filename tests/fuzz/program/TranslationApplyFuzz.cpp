// Random lines in every list of the translation fixture window and random extended items, then each
// language applied and the texts collected at run time and at design time. The only errors that may
// leave an apply are the collection's and the conversion's of an extended item's bad index; nothing
// crashes, and nothing the input holds decides how deep a call goes.
//
// Input: an options byte, then lines separated by LF. A line's first byte picks its list ('a' Captions
// .. 'k' CharSets in the order of the string types, 'x' an extended item whose identifier ends at the
// first '|'; any other byte picks by its value); '|' stands for the delimiter.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/fuzz/FixtureLanguage.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/translation/FixtureWindow.h"
#include "translation/Lingua.h"
#include "translation/Translation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using translation::TStringsType;

constexpr int kExtended = translation::kStringsTypeCount;

int ListOf(std::uint8_t first)
{
    if (first >= 'a' && first < 'a' + translation::kStringsTypeCount)
        return first - 'a';
    if (first == 'x')
        return kExtended;
    return first % (translation::kStringsTypeCount + 1);
}

void AddLine(translation::TtrLingua& lang, std::string line)
{
    if (line.empty())
        return;
    const int list = ListOf(std::uint8_t(line[0]));
    line.erase(0, 1);
    std::replace(line.begin(), line.end(), '|', '\x01');
    if (list == kExtended) {
        const std::size_t end = line.find('\x01');
        translation::TtrExtendedItem& item = lang.ExtendedTranslations()->Add();
        item.SetIdentifier(line.substr(0, end));
        item.SetValues(end == std::string::npos ? std::string() : line.substr(end + 1));
    } else if (rtl::TStringList* target = lang.GetListByType(TStringsType(list))) {
        target->Add(line);
    }
}

// An apply may end with the errors a bad item index of an extended path raises; nothing else.
void Apply(translation::TtrLingua& lang, int language)
{
    try {
        if (language == lang.ActiveLanguage())
            lang.ApplyLanguage();
        else
            lang.SetActiveLanguage(language);
    } catch (const rtl::EListError&) {
    } catch (const rtl::EConvertError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartTranslation();
    const rtl::FormatSettings settings = rtl::DefaultFormatSettings();
    translation_test::TTestModeDispatcher dispatcher;
    auto window = fuzz::FixtureWindow();
    translation::TtrLingua* lang = &fuzz::LinguaOf(*window);

    fuzz::ByteReader reader(data, size);
    const std::uint8_t options = reader.Byte();
    lang->SetTranslateType((options & 1) ? translation::TTranslateType::ttGetDefault
                                         : translation::TTranslateType::ttNoChange);
    lang->SetUseDefaultLanguage(options & 2);
    lang->SetChangeLocales(options & 4);
    lang->SetTranslateExtendedFirst(options & 8);
    lang->SetDefaultLanguage((options & 16) ? 2 : 1);
    if (options & 32) {
        dispatcher.info.Active = true;
        dispatcher.info.Kind = translation::TTestModeKind(reader.Byte() % 3);
        dispatcher.info.ExpandCharsPercent = reader.Byte();
        dispatcher.info.ExpandWidthPercent = reader.Byte();
        dispatcher.info.PaddingChar = char(reader.Byte());
        lang->SetLangDispatcher(&dispatcher);
    }
    std::string line;
    while (reader.More()) {
        const char c = char(reader.Byte());
        if (c == '\n') {
            AddLine(*lang, line);
            line.clear();
        } else {
            line += c;
        }
    }
    AddLine(*lang, line);
    if (options & 64)
        lang->SetAutoSkipEmpties(true);

    Apply(*lang, 2);
    Apply(*lang, 1);
    lang->CollectStrings();
    lang->SetDesigning(true);
    lang->CollectStrings();
    Apply(*lang, 2);
    lang->CollectStrings();

    window.reset();
    rtl::DefaultFormatSettings() = settings;
    return 0;
}
