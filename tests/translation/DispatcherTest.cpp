// The language dispatcher over copies of the fixture window: what a component takes when it links, what
// the dispatcher's setters pass on, and the links' ends.

#include "LanguageFileWindows.h"
#include "SibWriter.h"
#include "TrFixture.h"

#include "platform/gui/controls/Label.h"
#include "tests/support/ScratchFolder.h"
#include "translation/Dispatcher.h"

namespace translation_test {
namespace {

using translation::TtrCustomLang;
using translation::TtrLinguaDispatcher;

// Counts the events it receives.
struct Events {
    // The pointers are kept for comparison only, in the order of the announcements; the components
    // belong to their windows.
    std::vector<TtrCustomLang*> linked;
    int languageChanges = 0;
    void Linked(TtrLinguaDispatcher*, TtrCustomLang* component) { linked.push_back(component); }
    void LanguageChanged(classes::TObject*) { ++languageChanges; }
};

class DispatcherTest : public TranslationWindowTest {
protected:
    static void SetNames(TtrLinguaDispatcher& dispatcher, std::vector<std::string> names)
    {
        rtl::TStringList list;
        for (const std::string& name : names)
            list.Add(name);
        dispatcher.SetLangNames(list);
    }
    static std::string CaptionOf(classes::TComponent& window, const char* label)
    {
        return Find<gui::TLabel>(window, label).Caption();
    }

    testsupport::ScratchFolder scratch_;
    // A member of the fixture, so it outlives the dispatchers and handlers that a test body
    // creates to call it.
    Events events_;
};

TEST_F(DispatcherTest, AComponentLinkedTwiceHasOneEntry)
{
    TtrLinguaDispatcher dispatcher(nullptr);
    translation::TtrLingua& lang = Lingua(ReadFixture());
    SetNames(dispatcher, {"English", "German"});
    lang.SetLangDispatcher(&dispatcher);
    // Setting the dispatcher has already linked the component, so this is the second link, and it
    // must find the existing entry.
    dispatcher.Link(lang);
    EXPECT_EQ(dispatcher.Count(), 1);
    EXPECT_EQ(dispatcher.Items(0), &lang);
}

TEST_F(DispatcherTest, WithoutItsFileAComponentLinksAndShowsTheActiveLanguage)
{
    TtrLinguaDispatcher dispatcher(nullptr);
    dispatcher.SetFileName(scratch_.Path("missing.lng"));
    SetNames(dispatcher, {"English", "German"});
    dispatcher.SetActiveLanguage(2);
    // Both handlers are in place before the link, because the link itself is what raises the
    // events.
    dispatcher.OnLinkToDispatcher =
        translation::TLinkToDispatcherEvent::Of<&Events::Linked>(&events_);
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    lang.OnChangeLanguage = classes::TNotifyEvent::Of<&Events::LanguageChanged>(&events_);

    // This one call has to do everything: take over the language and its name, apply the texts the
    // window already holds, and announce the link. The missing file must not stop any of it.
    lang.SetLangDispatcher(&dispatcher);
    EXPECT_EQ(lang.ActiveLanguage(), 2);
    EXPECT_EQ(lang.Language(), "German");
    EXPECT_EQ(CaptionOf(window, "Label1"), "Kunde");
    // Exactly one change is expected, although the language, the names and the texts are all
    // passed on during the link.
    EXPECT_EQ(events_.languageChanges, 1);
    EXPECT_EQ(events_.linked, std::vector<TtrCustomLang*>{&lang});
}

// Every window that links loads the file, shows its German captions and is announced.
TEST_F(DispatcherTest, EachLinkingWindowLoadsTheDispatchersFile)
{
    const std::string languageFile = std::string(RIVUVE_FIXTURES) + "/translation/languages/ttrfixture.lng";
    // The binary file is made from the component's own stream, stored under the class name of the
    // window, so both kinds of file can be held to the same expected texts.
    scratch_.WriteFile("texts.sib", SibFile({{"TTrFixture", ComponentStream(Lingua(ReadFixture()))}}));
    for (const std::string& file : {languageFile, scratch_.Path("texts.sib")}) {
        Events events;
        TtrLinguaDispatcher dispatcher(nullptr);
        dispatcher.SetFileName(file);
        dispatcher.SetActiveLanguage(2);
        dispatcher.OnLinkToDispatcher = translation::TLinkToDispatcherEvent::Of<&Events::Linked>(&events);
        TTrFixture& first = ReadFixture();
        TTrFixture& second = ReadFixture();
        // With their caption lists emptied, the windows can take the German captions only from the
        // file.
        Lingua(first).Captions()->Clear();
        Lingua(second).Captions()->Clear();

        Lingua(first).SetLangDispatcher(&dispatcher);
        // Taken between the two links and compared after the second, so that a reader made anew
        // for the second window would show as a different pointer.
        translation::TSIBFileManager* reader = dispatcher.BinaryFileReader(file);
        Lingua(second).SetLangDispatcher(&dispatcher);

        for (TTrFixture* window : {&first, &second}) {
            EXPECT_EQ(window->Caption(), "Vorlage") << file;
            EXPECT_EQ(CaptionOf(*window, "Label2"), "Summe") << file;
        }
        EXPECT_EQ(events.linked, (std::vector<TtrCustomLang*>{&Lingua(first), &Lingua(second)})) << file;
        // No names were given to this dispatcher; both come from the file.
        EXPECT_EQ(Shown(*dispatcher.LangNames()), (std::vector<std::string>{"English", "German"})) << file;
        EXPECT_EQ(dispatcher.BinaryFileReader(file), reader) << "one reader for every window";
        // The handler points at events of this round only, so it is cut before the dispatcher and
        // the events go.
        dispatcher.OnLinkToDispatcher = nullptr;
    }
}

TEST_F(DispatcherTest, MoreLanguagesThanNamesAreNamedByNumber)
{
    TtrLinguaDispatcher dispatcher(nullptr);
    SetNames(dispatcher, {"English"});
    // The one existing name stays and the gaps are filled by number, counted from 1: the second
    // language becomes "Language N2".
    dispatcher.SetNumOfLanguages(3);
    EXPECT_EQ(Shown(*dispatcher.LangNames()), (std::vector<std::string>{"English", "Language N2", "Language N3"}));
    // Going down to one language cuts the names from the end, so the generated ones do not linger.
    dispatcher.SetNumOfLanguages(1);
    EXPECT_EQ(Shown(*dispatcher.LangNames()), std::vector<std::string>{"English"});
    // The count is refused before anything changes, as the unchanged names below show.
    EXPECT_THROW(dispatcher.SetNumOfLanguages(0), translation::ELanguageError);
    EXPECT_EQ(Shown(*dispatcher.LangNames()), std::vector<std::string>{"English"});
}

TEST_F(DispatcherTest, ALanguageMustBeNamedAndSelectsItsNumber)
{
    TtrLinguaDispatcher dispatcher(nullptr);
    translation::TtrLingua& lang = Lingua(ReadFixture());
    SetNames(dispatcher, {"English", "German"});
    lang.SetLangDispatcher(&dispatcher);
    // Caught by hand rather than with EXPECT_THROW, because the message is checked as well.
    try {
        dispatcher.SetLanguage("Klingon");
        ADD_FAILURE() << "no error";
    } catch (const translation::ELanguageError& e) {
        EXPECT_STREQ(e.what(), "Language name shall be included in LangNames property!");
    }
    // The place of the name decides the number: "German" is second, so the dispatcher and the
    // linked component both go to language 2.
    dispatcher.SetLanguage("German");
    EXPECT_EQ(dispatcher.ActiveLanguage(), 2);
    EXPECT_EQ(lang.ActiveLanguage(), 2);
}

TEST_F(DispatcherTest, ADefaultLanguageOutsideTheLanguagesIsIgnored)
{
    TtrLinguaDispatcher dispatcher(nullptr);
    translation::TtrLingua& lang = Lingua(ReadFixture());
    SetNames(dispatcher, {"English", "German"});
    lang.SetLangDispatcher(&dispatcher);
    // With two names the valid numbers are 1 and 2. The values tried lie on both sides of that
    // range, and each leaves the default at 1 without an error.
    for (int ignored : {0, 5, -1}) {
        dispatcher.SetDefaultLanguage(ignored);
        EXPECT_EQ(dispatcher.DefaultLanguage(), 1) << ignored;
    }
    dispatcher.SetDefaultLanguage(2);
    // An accepted default goes on to the linked component too, as does the switch below.
    EXPECT_EQ(lang.DefaultLanguage(), 2);
    dispatcher.SetUseDefaultLanguage(true);
    EXPECT_TRUE(lang.UseDefaultLanguage());
}

TEST_F(DispatcherTest, LinksEndWithEitherSide)
{
    // Held by pointer so that the test can end the dispatcher while windows are still linked to
    // it.
    auto dispatcher = std::make_unique<TtrLinguaDispatcher>(nullptr);
    SetNames(*dispatcher, {"English", "German"});
    // This window is held by the test itself, so it can be destroyed alone while the other two
    // live on.
    auto gone = ReadFixtureWindow(RIVUVE_FIXTURES "/translation");
    translation::TtrLingua& first = Lingua(ReadFixture());
    translation::TtrLingua& second = Lingua(ReadFixture());
    for (translation::TtrLingua* lang : {&first, &Lingua(*gone), &second})
        lang->SetLangDispatcher(dispatcher.get());
    ASSERT_EQ(dispatcher->Count(), 3);

    // Destroying the window destroys its component, which must leave the dispatcher's list. It is
    // the middle one of three, so the check also shows that the others keep their order.
    gone.reset();
    EXPECT_EQ(dispatcher->LinkedLanguages(), (std::vector<TtrCustomLang*>{&first, &second}));
    // The other direction: the components outlive the dispatcher and must forget it, or they would
    // keep a pointer to freed memory.
    dispatcher.reset();
    EXPECT_EQ(first.LangDispatcher(), nullptr);
    EXPECT_EQ(second.LangDispatcher(), nullptr);
}

TEST_F(DispatcherTest, TestModeMarksTextsNobodyTranslated)
{
    TtrLinguaDispatcher dispatcher(nullptr);
    SetNames(dispatcher, {"English", "German"});
    // A reference to the dispatcher's own settings, so the lines below change them in place,
    // before any component is linked.
    translation::TTestModeInfo& info = *dispatcher.TestModeInfo();
    info.Active = true;
    info.Kind = translation::tmkExpandChars;
    // At 100 percent a text grows by its own length: the two characters of "OK" gain two of
    // padding, one after each, which gives "O*K*".
    info.ExpandCharsPercent = 100;
    info.PaddingChar = '*';
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    for (int i = 0; i < lang.Captions()->Count(); ++i)
        if (lang.Captions()->Strings(i).starts_with("Label2\x01"))
            lang.Captions()->SetStrings(i, "Label2\x01" "OK\x01\x01");
    lang.SetLangDispatcher(&dispatcher);
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(CaptionOf(window, "Label2"), "O*K*");
    // Label1 has a German text, and that is shown without any padding.
    EXPECT_EQ(CaptionOf(window, "Label1"), "Kunde");
}

}  // namespace
}  // namespace translation_test
