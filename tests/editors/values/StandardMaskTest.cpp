// The picture mask: how a mask text parses into positions and trailer, how texts merge into the picture,
// completeness and the storage form.

#include "editors/values/clStandardMask.h"

#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace editorstest {
namespace {

using editors::TclStandardMask;

// Each position as one character: the literal itself in quotes, or the typed class ("0" digit, "#" digit
// or sign, "L" letter, "A" letter or digit, "C" any) in lower case when optional, followed by "^", "v"
// or nothing for upper, lower or unchanged case.
std::string Positions(const TclStandardMask& mask)
{
    std::string out;
    for (int i = 0; i < mask.Count(); ++i) {
        // A literal prints in quotes and skips the casts below, which sort out typed positions.
        if (const auto* literal = mask.LiteralAt(i)) {
            out += std::string("'") + literal->Literal() + "'";
            continue;
        }
        auto* item = mask.Item(i);
        // Optional() and CaseControl() are read through this type, so a typed position has to
        // derive from it for the helper to work.
        const auto* many = dynamic_cast<const editors::TclStandardMaskManyItem*>(item);
        char kind = dynamic_cast<editors::TclStandardMaskNumericItem*>(item)         ? '0'
                    : dynamic_cast<editors::TclStandardMaskNumericSymbolItem*>(item) ? '#'
                    : dynamic_cast<editors::TclStandardMaskAlphaItem*>(item)         ? 'L'
                    : dynamic_cast<editors::TclStandardMaskAlphaNumericItem*>(item)  ? 'A'
                                                                                     : 'C';
        if (many->Optional()) {
            // An optional digit prints as '9' and a letter class shifts to lower case, 'L' to 'l'.
            // '#' prints the same either way, so the expected strings cannot show whether a '#' is
            // optional.
            kind = char(kind == '0' ? '9' : kind == '#' ? '#' : kind - 'A' + 'a');
        }
        out += kind;
        out += many->CaseControl() == 0 ? "^" : many->CaseControl() == 1 ? "v" : "";
    }
    return out;
}

class StandardMaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The separators differ from the ':' and '/' written in masks, so a parsed "99:99/9" shows
        // whether the locale was consulted: it must give 'h' and '.' as literals.
        auto source = rtl::FixedLocaleSource::UnitedStates();
        source->Set(rtl::LocaleItem::DateSeparator, ".");
        source->Set(rtl::LocaleItem::TimeSeparator, "h");
        rtl::SetLocaleSource(std::move(source));
    }
    // The locale source is global, so it is put back for the tests that follow.
    void TearDown() override { rtl::SetLocaleSource(nullptr); }
};

TEST_F(StandardMaskTest, ParsesPositionsAndTrailer)
{
    // A leading '!' and a valid trailer set flags and yield no positions: "!(999) 000-0000;1;_"
    // leaves just the phone picture. '>' and '<' switch the case for the positions after them and
    // "<>" ends that, so ">Ll<Aa<>Cc#" gives two upper, two lower and three unchanged positions. A
    // backslash makes the next character a literal, and one at the very end is dropped.
    const struct {
        const char* mask;
        std::string positions;
        bool leading;
        bool saveLiterals;
        char blank;
    } cases[] = {
        {"!(999) 000-0000;1;_", "'('999')'' '000'-'0000", true, true, '_'},
        {"000;0", "000", false, false, '_'},
        {"000;1;*", "000", false, true, '*'},
        {"a;b", "a';''b'", false, true, '_'},
        // Neither a full nor a short trailer: the semicolons are literals.
        {"0;2", "0';''2'", false, true, '_'},
        {"0;1;", "0';''1'';'", false, true, '_'},
        {"0;1x_", "0';''1''x''_'", false, true, '_'},
        {";0", "", false, false, '_'},
        {">Ll<Aa<>Cc#", "L^l^AvavCc#", false, true, '_'},
        {"L<", "L", false, true, '_'},
        {">a<", "a^", false, true, '_'},
        {"\\0\\\\0\\", "'0''\\'0", false, true, '_'},
        {"99:99/9", "99'h'99'.'9", false, true, '_'},
        {"!", "", true, true, '_'},
        {"", "", false, true, '_'},
    };
    for (const auto& c : cases) {
        TclStandardMask mask;
        mask.SetMask(c.mask);
        EXPECT_EQ(Positions(mask), c.positions) << c.mask;
        EXPECT_EQ(mask.Leading(), c.leading) << c.mask;
        EXPECT_EQ(mask.SaveLiteralChars(), c.saveLiterals) << c.mask;
        EXPECT_EQ(mask.BlankChar(), c.blank) << c.mask;
        // Mask() returns the text as it was set, with the '!' and the trailer that parsing took
        // off.
        EXPECT_EQ(mask.Mask(), c.mask);
    }
}

// The second mask has neither '!' nor a trailer, so the three settings must fall back to their
// defaults (not leading, literals saved, '_' as blank), and the two old positions must give way to
// one.
TEST_F(StandardMaskTest, SettingAnotherMaskForgetsTheOldTrailer)
{
    TclStandardMask mask;
    mask.SetMask("!00;0;*");
    mask.SetMask("0");
    EXPECT_FALSE(mask.Leading());
    EXPECT_TRUE(mask.SaveLiteralChars());
    EXPECT_EQ(mask.BlankChar(), '_');
    EXPECT_EQ(mask.Count(), 1);
}

TEST_F(StandardMaskTest, EmptyPictureAndStorageText)
{
    // The picture shows the mask's blank character, while storage uses a space whatever the blank
    // is. With ";0" the literals go as well, so the phone mask stores ten spaces, one for each
    // digit position.
    const struct {
        const char* mask;
        std::string picture;
        std::string storage;
    } cases[] = {
        {"(999) 000-0000;1;_", "(___) ___-____", "(   )    -    "},
        {"(999) 000-0000;0;*", "(***) ***-****", "          "},
        {"\\I\\D00", "ID__", "ID  "},
    };
    for (const auto& c : cases) {
        TclStandardMask mask;
        mask.SetMask(c.mask);
        // Starting from "x" shows that both calls replace the string instead of appending to it.
        std::string picture = "x", storage = "x";
        mask.EmptyPicture(picture);
        mask.EmptyStorageText(storage);
        EXPECT_EQ(picture, c.picture) << c.mask;
        EXPECT_EQ(storage, c.storage) << c.mask;
    }
}

TEST_F(StandardMaskTest, MergeFitsTextIntoThePicture)
{
    // Characters a position refuses are skipped: "1a2" in "000" gives "12_". With '!' the text is
    // fitted from the right, so "12" becomes "_12" and "1234" loses its first digit. For "0-0;0"
    // and "-2", ignoring the save flag lets '-' match the literal, which leaves the first digit
    // blank and gives "_-2"; otherwise '-' is skipped and 2 lands in the first position.
    const struct {
        const char* mask;
        std::string text;
        bool keepConverted;
        bool ignoreSaveFlag;
        std::string merged;
    } cases[] = {
        {"000", "1a2", true, false, "12_"},
        {"!000", "12", true, false, "_12"},
        {"!000", "1234", true, false, "234"},
        {"(999) 000-0000", "5551234567", true, false, "(555) 123-4567"},
        {"(999) 000-0000", "(555) 123-4567", true, false, "(555) 123-4567"},
        // A blank or a space keeps a typed position blank instead of searching on.
        {"000", "1 3", true, false, "1_3"},
        {"000", "_23", true, false, "_23"},
        // Without saved literals the text carries none, unless told otherwise.
        {"0-0;0", "-2", true, false, "2-_"},
        {"0-0;0", "-2", true, true, "_-2"},
        {"0-0;0", "12", true, true, "1-2"},
        {">LL", "ab", true, false, "AB"},
        {">LL", "ab", false, false, "ab"},
        {"00", "", true, false, "__"},
        {"", "abc", true, false, ""},
    };
    for (const auto& c : cases) {
        TclStandardMask mask;
        mask.SetMask(c.mask);
        std::string text = c.text;
        // Merge rewrites its argument, hence the copy. With keepConverted false a letter is still
        // accepted but keeps its typed case, so "ab" in ">LL" stays "ab".
        mask.Merge(text, c.keepConverted, c.ignoreSaveFlag);
        EXPECT_EQ(text, c.merged) << c.mask << " <- " << c.text;
    }
}

TEST_F(StandardMaskTest, CheckConvertsTheCaseOfLettersOnly)
{
    TclStandardMask mask;
    mask.SetMask(">L<L<>C");
    // A refused character must come back unchanged. The bytes 0xE4 and 0xC4 lie outside ASCII, and
    // a letter position refuses them.
    const struct {
        int position;
        char in;
        bool accepted;
        char out;
    } cases[] = {
        {0, 'b', true, 'B'}, {0, '5', false, '5'}, {1, '7', false, '7'}, {1, 'Q', true, 'q'},
        {2, 'q', true, 'q'}, {0, '\xe4', false, '\xe4'}, {1, '\xc4', false, '\xc4'},
    };
    for (const auto& c : cases) {
        char ch = c.in;
        EXPECT_EQ(mask.Item(c.position)->Check(ch), c.accepted) << c.position << c.in;
        EXPECT_EQ(ch, c.out) << c.position << c.in;
    }
}

TEST_F(StandardMaskTest, CompletenessNeedsEveryRequiredPosition)
{
    // An optional position may stay blank, as '_' or as a space. The text must have exactly the
    // mask's length, and a literal must stand in its place, so "1x2" fails "0-0". Case is not
    // demanded: "b" completes ">L".
    const struct {
        const char* mask;
        std::string text;
        bool complete;
    } cases[] = {
        {"009", "12_", true}, {"009", "12 ", true}, {"000", "12_", false}, {"000", "12", false},
        {"000", "1234", false}, {"0-0", "1-2", true}, {"0-0", "1x2", false}, {">L", "b", true},
    };
    for (const auto& c : cases) {
        TclStandardMask mask;
        mask.SetMask(c.mask);
        const std::string text = c.text;
        EXPECT_EQ(mask.IsComplete(text), c.complete) << c.mask << " : " << c.text;
        // Judging a text must not convert it: "b" stays "b" even though the mask asks for upper
        // case.
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(StandardMaskTest, StorageFormBlanksSpacesAndDropsUnsavedLiterals)
{
    // With ";0" the literals go and blanks turn into spaces: "(5__) 1__-____" keeps ten
    // characters, so each digit can be found again by its index. A text longer than the mask is
    // cut, and a shorter one is not padded.
    const struct {
        const char* mask;
        std::string text;
        std::string stored;
    } cases[] = {
        {"(999) 000-0000;1;_", "(555) 123-4567", "(555) 123-4567"},
        {"(999) 000-0000;0;_", "(555) 123-4567", "5551234567"},
        {"(999) 000-0000;0;_", "(5__) 1__-____", "5  1      "},
        {"00", "12345", "12"},
        {"0-0", "1", "1"},
    };
    for (const auto& c : cases) {
        TclStandardMask mask;
        mask.SetMask(c.mask);
        std::string text = c.text;
        mask.StorageText(text);
        EXPECT_EQ(text, c.stored) << c.mask << " : " << c.text;
    }
}

}  // namespace
}  // namespace editorstest
