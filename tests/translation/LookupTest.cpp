/*
 * Checks how a component answers a request for a text, by identifier or by line index, from its
 * own lists or from those of a component linked through a dispatcher. Table is the usual starting
 * point: it fills the strings and then either switches to design time, where lines are searched
 * one by one, or builds the sorted look-up used at run time. Several tests run the same
 * expectations in both modes, because the two searches must give the same answers. The active
 * language, the default language and the fallback then decide which field of the found line is
 * returned.
 */
#include "LangFixture.h"

#include <algorithm>

namespace {

using namespace translation_test;
using translation::ELanguageError;
using translation::TtrCustomLang;
using translation::TtrLingua;

using Lookup = TranslationTest;

// A table holding "IDS_10" before "IDS_1", at run time (sorted look-up) and at design time (line search).
struct Table {
    // Must stay before lang: members are initialised in the order they are declared, and the
    // component is created with this module as its owner. The module also frees it, so there is no
    // delete.
    TSampleModule module{nullptr};
    TtrLingua* lang = new TtrLingua(&module);

    Table(bool designing, std::initializer_list<std::string> lines, int languages = 1)
    {
        lang->SetNumOfLanguages(languages);
        for (const std::string& line : lines)
            lang->Strings()->Add(L(line));
        // The sorted look-up is a separate structure built from the lines, so it has to be rebuilt
        // after lines are added directly to the list. The design-time search reads the list itself
        // and needs no such step.
        if (designing)
            lang->SetDesigning(true);
        else
            lang->RebuildStringLookup();
    }
};

TEST_F(Lookup, FindsByIdentifierInBothSearches)
{
    // IDS_1, IDS_10 and IDS_100 begin alike, so a search that compared only the start would mix
    // them up. An empty answer has several causes here: IDS_2 and IDS_ are absent, IDS_5 has an
    // empty text, and IDS_100 has no text field at all.
    struct Case {
        const char* identifier;
        const char* expected;
    };
    const Case cases[] = {
        {"IDS_1", "One"},       {"IDS_10", "Ten"},  {"ids_1", "One"}, {"Ids_10", "Ten"},
        {"IDS_0", "Zero"},      {"IDS_2", ""},      {"IDS_", ""},     {"IDS_100", ""},
        {"IDS_5", ""},
    };
    for (bool designing : {false, true}) {
        Table table(designing, {"IDS_0|Zero|", "IDS_10|Ten|", "IDS_1|One|", "IDS_5||", "IDS_100"});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(designing ? "line search " : "sorted look-up ") + c.identifier);
            EXPECT_EQ(table.lang->LookupStringOrDefault(c.identifier), c.expected);
            EXPECT_EQ(table.lang->FindTranslatedString(*table.lang->Strings(), c.identifier, false), c.expected);
        }
    }
}

TEST_F(Lookup, LineSearchFindsTheFirstLineAndWorksOnEveryList)
{
    // The captions are added after the constructor has built the look-up and are found without a
    // rebuild, because the sorted look-up serves the strings list only.
    Table table(false, {});
    rtl::TStringList& captions = *table.lang->Captions();
    captions.Add(L("Label1|First|"));
    captions.Add(L("Label10|Tenth|"));
    EXPECT_EQ(table.lang->FindTranslatedString(captions, "label1", false), "First");
    EXPECT_EQ(table.lang->FindTranslatedString(captions, "Label10", false), "Tenth");
    // Field 0 is the identifier as the line spells it, so asking for LABEL10 gives back Label10.
    EXPECT_EQ(table.lang->FindLineField(captions, "LABEL10", 0), "Label10");
    EXPECT_EQ(table.lang->GetLineField(captions, 1, false), "Tenth");
    EXPECT_EQ(table.lang->GetLineField(captions, 2, false), "");
    EXPECT_EQ(table.lang->GetLineField(captions, -1, false), "");
}

// Lines with fewer texts than languages, without their closing delimiter, first or last in their list:
// a missing text reads as empty (or as the language-1 text when falling back), never as the next line.
TEST_F(Lookup, AMatchedLineEndsWhereItsLineEnds)
{
    // The line for Label1 has no closing delimiter and is followed by one that has two texts. A
    // search running past its end would find something for language 2 in the line of Label2. Last
    // is the final line, where nothing at all follows.
    const char* const lines[] = {
        "First|Alpha|Eins|", "TSaveDialogMsg|", "SaveDialog1.Title|Save as|Speichern|", "Label1|One",
        "Label2|Two|Zwei|",  "Short|Kurz|",     "Next|x|y|",                            "Last|Final",
    };
    struct Case {
        const char* identifier;
        const char* language1;            // falling back
        const char* language2;            // not falling back
        const char* language2FallingBack;
    };
    const Case cases[] = {
        {"First", "Alpha", "Eins", "Eins"},
        {"TSaveDialogMsg", "", "", ""},
        {"SaveDialog1.Title", "Save as", "Speichern", "Speichern"},
        {"Label1", "One", "", "One"},
        {"Short", "Kurz", "", "Kurz"},
        {"Last", "Final", "", "Final"},
    };
    using translation::TStringsType;
    // The strings list has a sorted look-up at run time and the other two are searched line by
    // line, so the three types cover both ways with the same lines.
    for (TStringsType type : {TStringsType::stStrings, TStringsType::stCaptions, TStringsType::stOtherStrings}) {
        for (bool designing : {false, true}) {
            TSampleModule module(nullptr);
            auto* lang = new TCountingLingua(&module);
            lang->SetNumOfLanguages(2);
            rtl::TStringList& list = *lang->GetListByType(type);
            for (const char* line : lines)
                list.Add(L(line));
            if (designing)
                lang->SetDesigning(true);
            else
                lang->RebuildStringLookup();
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(translation::StringsTypeName(type)) + (designing ? " design time " : " run time ")
                             + c.identifier);
                lang->SetActiveLanguage(1);
                // Language 1 is what falling back leads to, so for TSaveDialogMsg, which has no
                // text at all, even falling back ends in an empty answer.
                EXPECT_EQ(lang->FindTranslatedString(list, c.identifier, true), c.language1);
                lang->SetActiveLanguage(2);
                EXPECT_EQ(lang->FindTranslatedString(list, c.identifier, false), c.language2);
                // For Short the second language is missing: without falling back the answer is
                // empty, with it Kurz. For First both calls give Eins, since a text that exists is
                // never replaced.
                EXPECT_EQ(lang->FindTranslatedString(list, c.identifier, true), c.language2FallingBack);
            }
        }
    }
}

// A text of its own may hold a line break; its line still runs to its end.
TEST_F(Lookup, LineSearchReadsTextsWithLineBreaks)
{
    // Searched at design time, the first line must be taken as one list item: ending it at the
    // line break would cut the text down to "Two".
    Table table(true, {"IDS_0|Two\r\nlines|", "IDS_1|One|"});
    EXPECT_EQ(table.lang->LookupStringOrDefault("IDS_0"), "Two\r\nlines");
}

TEST_F(Lookup, FallsBackToLanguageOne)
{
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "line search" : "sorted look-up");
        Table table(designing, {"IDS_0|Inverter||", "IDS_1|Damper|Klappe|"}, 2);
        TtrLingua& lang = *table.lang;
        lang.SetActiveLanguage(2);
        // The second text of IDS_0 is empty, so the answer is the first. IDS_1 has both texts and
        // shows that falling back happens line by line.
        EXPECT_EQ(lang.LookupStringOrDefault("IDS_0"), "Inverter");
        EXPECT_EQ(lang.LookupStringOrDefault("IDS_1"), "Klappe");
        // LookupString falls back only when the translate type is ttGetDefault, while
        // LookupStringOrDefault does so under either setting.
        EXPECT_EQ(lang.LookupString("IDS_0"), "");
        lang.SetTranslateType(translation::TTranslateType::ttGetDefault);
        EXPECT_EQ(lang.LookupString("IDS_0"), "Inverter");
    }
}

TEST_F(Lookup, UseDefaultLanguageTriesTheDefaultWithoutChangingTheComponent)
{
    // IDS_1 has texts for languages 1 and 3, IDS_0 only for language 1. With language 2 active the
    // order is active, default, first: IDS_1 stops at Volet in the default language, and IDS_0
    // goes on to Inverter.
    Table table(false, {"IDS_0|Inverter|||", "IDS_1|Damper||Volet|"}, 3);
    TtrLingua& lang = *table.lang;
    lang.SetActiveLanguage(2);
    lang.SetDefaultLanguage(3);
    lang.SetUseDefaultLanguage(true);
    EXPECT_EQ(lang.LookupStringOrDefault("IDS_1"), "Volet");
    EXPECT_EQ(lang.LookupStringOrDefault("IDS_0"), "Inverter");
    // The default language is tried for the look-up alone; the active language is the same
    // afterwards.
    EXPECT_EQ(lang.ActiveLanguage(), 2);
}

TEST_F(Lookup, LanguageNamesAddedAtRunTimeKeepLookUpsWorking)
{
    Table table(false, {"IDS_0|Inverter|"});
    rtl::TStringList names;
    names.Add("English");
    names.Add("Deutsch");
    table.lang->SetLangNames(names);
    // The table was made with one language. Language 2 can be chosen because assigning two names
    // raised the number, though the line still has a single text.
    table.lang->SetActiveLanguage(2);
    EXPECT_EQ(table.lang->LookupStringOrDefault("IDS_0"), "Inverter");
    // Empty, since this call does not fall back and the line has no second text.
    EXPECT_EQ(table.lang->LookupString("IDS_0"), "");
}

TEST_F(Lookup, AbsentIdentifierRaisesOnlyWhenAsked)
{
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "line search" : "sorted look-up");
        Table table(designing, {"IDS_0|Inverter|"});
        EXPECT_EQ(table.lang->LookupStringOrDefault("IDS_9"), "");
        table.lang->SetDoRaiseExceptions(true);
        try {
            // The same call that gave an empty text above now raises an error; only the flag has
            // changed.
            table.lang->LookupStringOrDefault("IDS_9");
            ADD_FAILURE() << "no error";
        } catch (const ELanguageError& e) {
            EXPECT_STREQ(e.what(), "String identifier \"IDS_9\" not found!");
        }
        // With the flag on, identifiers that exist are answered as before.
        EXPECT_EQ(table.lang->LookupStringOrDefault("IDS_0"), "Inverter");
    }
}

// A dispatcher that only keeps its linked components.
class TLinks : public translation::TLanguageDispatcher {
public:
    using translation::TLanguageDispatcher::TLanguageDispatcher;
    // Components come back in the order they were linked, which the test of shared strings relies
    // on. The vector is a copy, but the pointers in it are not owned by the dispatcher.
    std::vector<TtrCustomLang*> LinkedLanguages() const override { return linked; }
    void Link(TtrCustomLang& l) override { linked.push_back(&l); }
    // Removes every entry for the component, so unlinking one that was never linked does no harm.
    void Unlink(TtrCustomLang& l) override { std::erase(linked, &l); }
    int NumOfLanguages() const override { return 1; }
    int DefaultLanguage() const override { return 1; }
    bool UseDefaultLanguage() const override { return false; }
    std::vector<TtrCustomLang*> linked;
};

TEST_F(Lookup, SharedStringsComeFromAnotherLinkedComponent)
{
    // Declared before the tables and so destroyed after them: the components go while their
    // dispatcher still exists.
    TLinks links(nullptr);
    Table asking(false, {"IDS_0|Own|"});
    Table main(false, {"IDS_0|Shared|"});
    asking.lang->SetOptions(translation::loUseExtUDStrings);
    // The option alone turns the component away from its own strings: without a dispatcher the
    // answer is empty, not Own.
    EXPECT_EQ(asking.lang->LookupStringOrDefault("IDS_0"), "") << "no dispatcher, no shared list";
    asking.lang->SetLangDispatcher(&links);
    main.lang->SetLangDispatcher(&links);
    ASSERT_EQ(links.linked.size(), 2u);
    // The asking component is linked first and has strings: it is skipped, not asked again.
    EXPECT_EQ(asking.lang->LookupStringOrDefault("IDS_0"), "Shared");
    // Two components sharing each other's strings do not go round in circles.
    main.lang->SetOptions(translation::loUseExtUDStrings);
    // Each component now looks to the other. The one asked answers from its own list and does not
    // pass the question on, which would otherwise come back without end.
    EXPECT_EQ(main.lang->LookupStringOrDefault("IDS_0"), "Own");
    EXPECT_EQ(asking.lang->LookupStringOrDefault("IDS_0"), "Shared");
    // Alone with the dispatcher, the component answers from its own list.
    main.lang->SetLangDispatcher(nullptr);
    // With no other component linked, the option no longer hides the component's own strings.
    EXPECT_EQ(asking.lang->LookupStringOrDefault("IDS_0"), "Own");
}

TEST_F(Lookup, SharedDialogCaptionsByIndex)
{
    TLinks links(nullptr);
    Table asking(false, {});
    Table main(false, {});
    asking.lang->SetOptions(translation::loUseExtCommonStrings);
    // The component starts with dialog captions of its own; they are cleared so that an answer can
    // only come from the other component.
    asking.lang->DlgsCaptions()->Clear();
    // Replaces the line at index 1, which relies on the list being filled from the start. Both
    // components have one language, so Fehler is the text of language 1.
    main.lang->DlgsCaptions()->SetStrings(1, L("Error|Fehler|"));
    EXPECT_EQ(asking.lang->GetLineField(*asking.lang->DlgsCaptions(), 1, true), "");
    asking.lang->SetLangDispatcher(&links);
    main.lang->SetLangDispatcher(&links);
    // The list passed is the asking component's own and is empty. It tells which list is meant,
    // and index 1 is then looked up in the list of the linked component.
    EXPECT_EQ(asking.lang->GetLineField(*asking.lang->DlgsCaptions(), 1, true), "Fehler");
    EXPECT_EQ(asking.lang->FindTranslatedString(*asking.lang->DlgsCaptions(), "Error", true), "Fehler");
}

TEST_F(Lookup, DispatcherGoneIsForgotten)
{
    Table table(false, {"IDS_0|Own|"});
    // Created without an owner and deleted by hand, so that it goes while the component still
    // refers to it.
    auto* links = new TLinks(nullptr);
    table.lang->SetLangDispatcher(links);
    delete links;
    EXPECT_EQ(table.lang->LangDispatcher(), nullptr);

    // A dispatcher of the window, at design time: its going clears the reference and nothing more.
    auto* own = new TLinks(&table.module);
    // The name matches the caption line and the extended item added below. At design time these
    // could be taken for leftovers of a deleted component, so the counts afterwards show that both
    // stay.
    own->SetName("Dispatcher1");
    table.lang->SetLangDispatcher(own);
    table.lang->Captions()->Add(L("Dispatcher1|x|"));
    table.lang->ExtendedTranslations()->Add().SetIdentifier("Dispatcher1.Tag");
    table.lang->SetDesigning(true);
    delete own;
    EXPECT_EQ(table.lang->LangDispatcher(), nullptr);
    EXPECT_EQ(table.lang->Captions()->Count(), 1);
    EXPECT_EQ(table.lang->ExtendedTranslations()->Count(), 1);
}

TEST(StringsLookup, OrdersAndFindsByIdentifierAndByText)
{
    rtl::TStringList lines;
    for (const char* line : {"IDS_12|b|B|", "IDS_113|a|A|", "IDS_0|c|C|", "ids_1|d||"})
        lines.Add(L(line));
    translation::TtrStringsCollection lookup;
    // The collection is filled from the lines once; changing its sort language later does not sort
    // it again until Resort is called.
    translation::BuildStringsCollection(lookup, lines, 2, '\x01', 0);
    EXPECT_EQ(lookup.FindByIdentifier("IDS_113", 2), "A");
    EXPECT_EQ(lookup.FindByIdentifier("IDS_1", 1), "d");
    EXPECT_EQ(lookup.FindByIdentifier("IDS_12", 1), "b");
    EXPECT_EQ(lookup.FindByIdentifier("IDS_2", 1), "");
    // The order is by characters, not by number: 113 comes before 12 because 1 is less than 2 in
    // the second digit. The small letters of ids_1 make no difference.
    EXPECT_EQ(lookup.IndexOfIdentifier("IDS_113"), 2) << "sorted: IDS_0, ids_1, IDS_113, IDS_12";
    // Searching by text needs the collection ordered by that language's text, so the language is
    // set and Resort called before FindByText.
    lookup.SetSortLanguage(1);
    lookup.Resort();
    EXPECT_EQ(lookup.FindByText("b", 2), "B");
    // The text d is known but its second text is empty, so the answer is empty. That differs from
    // an unknown text such as B, which is returned unchanged.
    EXPECT_EQ(lookup.FindByText("d", 2), "");
    EXPECT_EQ(lookup.FindByText("B", 2), "B") << "texts compare with case; unknown text comes back";
}

// A text holding a line break and, after it, what looks like another line is no line: both searches find
// the identifier only at the start of a line of its own.
TEST_F(Lookup, ALineIsFoundAtItsOwnStartOnly)
{
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "design time" : "run time");
        // The first text holds a line break followed by what reads like a line for IDS_2. It
        // stands before the true line, so a search that looked for the identifier after any break
        // would answer fake.
        Table table(designing, {"IDS_1|First line\r\nIDS_2|fake|", "IDS_2|Real|"});
        rtl::TStringList& captions = *table.lang->Captions();
        captions.Add(L("Label1|First line\r\nButton1|fake|"));
        captions.Add(L("Button1|Real|"));
        EXPECT_EQ(table.lang->FindTranslatedString(captions, "Button1", false), "Real");
        // The line search by field number must skip the imitation as well, not only the look-up of
        // a translated text.
        EXPECT_EQ(table.lang->FindLineField(captions, "Button1", 1), "Real");
        EXPECT_EQ(table.lang->LookupStringOrDefault("IDS_2"), "Real");
    }
}

// Strings assigned at run time answer the look-ups at once, as they would after the window was read.
TEST_F(Lookup, AssignedStringsAnswerAtOnce)
{
    Table table(false, {"IDS_1|Old|"});
    rtl::TStringList replacement;
    replacement.Add(L("IDS_1|New|"));
    replacement.Add(L("IDS_2|Added|"));
    // Assigning through SetStrings, unlike adding to the list directly, needs no
    // RebuildStringLookup call. IDS_1 would still answer Old from a look-up left over from before.
    table.lang->SetStrings(replacement);
    EXPECT_EQ(table.lang->LookupStringOrDefault("IDS_1"), "New");
    EXPECT_EQ(table.lang->LookupStringOrDefault("IDS_2"), "Added");
}

}  // namespace
