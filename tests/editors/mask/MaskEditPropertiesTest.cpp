// The mask editor's settings: the effective mask, switching the kind, the unfocused display, the letter
// case, the caret keys at the edges, MaxLength, invalid expressions, undo, the window text, its stored
// form and its registration.

#include "tests/editors/mask/MaskEditFixture.h"
#include "tests/editors/StoredText.h"

#include "editors/base/clEditProperties.h"
#include "editors/base/clEditRepository.h"
#include "editors/base/clFilterControlUtils.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// A mask of only spaces and tabs counts as none, so typing falls through to completion from the
// lookup items.
TEST_F(MaskEditTest, AMaskOfBlanksIsNoMaskAndIncrementalSearchWorks)
{
    UseMask(emkStandard, " \t ");
    Props()->LookupItems()->Add("apple");
    Props()->LookupItems()->Add("banana");
    EXPECT_FALSE(edit->IsMasked());
    Focus();
    Type("ba");
    EXPECT_EQ(edit->Text(), "banana");
    // The two typed letters stay in front of the caret and the completed "nana" is selected, 4
    // characters from position 2, so the next key would replace it.
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 4);
}

TEST_F(MaskEditTest, KindSwitchesClearTheMaskOnlyBetweenSyntaxes)
{
    // Each row sets a mask under one kind, switches to another and names the mask that is left. A
    // picture and an expression can't be read as each other, so "000" is dropped; the two
    // expression kinds share a syntax, so "\d+" survives in both directions.
    const struct {
        TclEditMaskKind from;
        const char* mask;
        TclEditMaskKind to;
        const char* kept;
    } cases[] = {
        {emkStandard, "000", emkRegExpr, ""},
        {emkRegExpr, "\\d+", emkStandard, ""},
        {emkRegExpr, "\\d+", emkRegExprEx, "\\d+"},
        {emkRegExprEx, "\\d+", emkRegExpr, "\\d+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        UseMask(c.from, c.mask);
        Props()->SetMaskKind(c.to);
        EXPECT_EQ(Props()->EditMask(), c.kept) << c.mask;
        // The settings and the editor's mode hold the mask separately, so both are checked: a
        // switch that reached only the settings would leave the editor typing by the old rules.
        EXPECT_EQ(edit->Mode()->KindOfMask(), c.to);
        EXPECT_EQ(edit->Mode()->Mask(), c.kept);
    }
    // Kind and mask assigned together both stay.
    UseMask(emkStandard, "000");
    // The source settings belong to no editor and are freed by the unique_ptr. Assigned onto a
    // picture mask, they change the syntax as well, which would drop the mask if the kind were
    // applied after it.
    std::unique_ptr<TclCustomEditProperties> made(TclMaskEditProperties::Create(nullptr));
    auto* source = static_cast<TclMaskEditProperties*>(made.get());
    source->SetMaskKind(emkRegExpr);
    source->SetEditMask("[a-z]+");
    Props()->Assign(source);
    EXPECT_EQ(Props()->MaskKind(), emkRegExpr);
    EXPECT_EQ(Props()->EditMask(), "[a-z]+");
    EXPECT_EQ(edit->Mode()->Mask(), "[a-z]+");
}

TEST_F(MaskEditTest, UnfocusedStandardMaskShowsTheStorageFormOrTheWholePicture)
{
    // The value "51" fills two of the ten positions. With 1 in the mask's second field the
    // literals are kept and blanks become spaces; with 0 the literals go too, leaving "51" and
    // eight spaces. The always-show setting overrides that and gives the whole picture with "_"
    // for each blank. The editor never gets the focus here, as a focused one shows the picture
    // anyway.
    const struct {
        const char* mask;
        bool alwaysShow;
        const char* shown;
    } cases[] = {
        {"(999) 000-0000;1;_", false, "(51 )    -    "},
        {"(999) 000-0000;0;_", false, "51        "},
        {"(999) 000-0000;0;_", true, "(51_) ___-____"},
    };
    for (const auto& c : cases) {
        UseMask(emkStandard, c.mask);
        Props()->SetAlwaysShowBlanksAndLiterals(c.alwaysShow);
        edit->SetEditValue(rtl::Variant(std::string("51")));
        EXPECT_EQ(edit->Text(), c.shown) << c.mask << " " << c.alwaysShow;
    }
}

TEST_F(MaskEditTest, ALetterCaseForcesCaseInsensitive)
{
    // The setting is turned off first, so that the later true can only come from the letter case.
    Props()->SetCaseInsensitive(false);
    ASSERT_FALSE(Props()->CaseInsensitive());
    Props()->SetCharCase(gui::ecUpperCase);
    EXPECT_TRUE(Props()->CaseInsensitive());
    Props()->SetCaseInsensitive(false);
    EXPECT_TRUE(Props()->CaseInsensitive()) << "stays while a case is set";
    Props()->SetCharCase(gui::ecNormal);
    // Set again explicitly, because the request made while upper case was in force was ignored;
    // with the normal case back it takes effect.
    Props()->SetCaseInsensitive(false);
    EXPECT_FALSE(Props()->CaseInsensitive());
    UseMask(emkRegExpr, "abc");
    // The cast doubles as a check that this kind runs on the expression mode, and the assertion
    // after it stops the test before a null pointer is used.
    auto* mode = dynamic_cast<TclMaskEditRegExprMode*>(edit->Mode());
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(mode->Expression().IgnoreCase) << "the automaton follows the setting";
}

TEST_F(MaskEditTest, CtrlLeftGoesToTheFirstTypedPositionAndLeftThereReachesTheHost)
{
    // Records each key that the editor passes on to its host after handling it.
    struct Keys {
        std::vector<win::WORD> seen;
        void After(classes::TObject*, win::WORD& key, gui::TShiftState) { seen.push_back(key); }
    } keys;
    edit->OnAfterKeyDown = TclEditKeyEvent::Of<&Keys::After>(&keys);
    UseMask(emkStandard, "(999) 000-0000");
    Focus();
    Press(win::VK_END);
    // Position 0 holds the literal "(", so the first place that can be typed into is 1. The caret
    // of a picture mask is a one-character selection, hence the length of 1.
    Press(win::VK_LEFT, {win::VK_CONTROL});
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 1);
    // End and Ctrl+Left may have been recorded too; emptying the list leaves just the plain Left
    // to count.
    keys.seen.clear();
    Press(win::VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 1);
    ASSERT_EQ(keys.seen.size(), 1u);
    EXPECT_EQ(keys.seen.front(), win::VK_LEFT);
}

TEST_F(MaskEditTest, MaxLengthStaysZeroWhileMasked)
{
    // While a mask is set, a request for 5 is ignored and 0 is read back. Once the mask is empty
    // the same request holds, until the next mask puts it back to 0.
    UseMask(emkStandard, "000");
    Props()->SetMaxLength(5);
    EXPECT_EQ(Props()->MaxLength(), 0);
    UseMask(emkStandard, "");
    Props()->SetMaxLength(5);
    EXPECT_EQ(Props()->MaxLength(), 5);
    UseMask(emkStandard, "000");
    EXPECT_EQ(Props()->MaxLength(), 0) << "a new mask resets it";
}

TEST_F(MaskEditTest, AnInvalidExpressionRaisesAndKeepsTheOldMask)
{
    // The message is compared only up to the length given here. The first row pins the whole
    // position text, where Char4 is the second "*" of "ab**"; the second row pins just the
    // heading.
    const struct {
        const char* mask;
        const char* message;
    } cases[] = {
        {"ab**", "Regular expression errors:\r\nLine1, Char4: The '*' quantifier cannot be applied here"},
        {"a{300}", "Regular expression errors:\r\n"},
    };
    for (const auto& c : cases) {
        // Each case starts again from a valid expression, so there is a known mask to fall back
        // to.
        UseMask(emkRegExpr, "\\d+");
        try {
            Props()->SetEditMask(c.mask);
            ADD_FAILURE() << c.mask << " accepted";
        } catch (const EclMaskEditError& error) {
            // A search with rfind from position 0 can match only at the very start, which makes
            // this a test for a prefix.
            EXPECT_EQ(error.Message().rfind(c.message, 0), 0u) << error.Message();
        }
        EXPECT_EQ(Props()->EditMask(), "\\d+");
        EXPECT_EQ(edit->Mode()->Mask(), "\\d+");
    }
}

// Inside one update the kind may follow the mask: the pair is checked when the update ends, a refused
// mask gives way to the pair before, and the editor takes keys with what it has.
TEST_F(MaskEditTest, AMaskAndKindSetInOneUpdateAreCheckedTogetherAtItsEnd)
{
    // Starting from the picture kind with no mask gives the refused pair something distinct to
    // return to. "ab**" would pass as a picture and fails only together with the expression kind,
    // which is why nothing is raised before EndUpdate.
    UseMask(emkStandard, "");
    Props()->BeginUpdate();
    Props()->SetEditMask("ab**");
    Props()->SetMaskKind(emkRegExpr);
    EXPECT_THROW(Props()->EndUpdate(), EclMaskEditError);
    EXPECT_EQ(Props()->MaskKind(), emkStandard) << "the kind goes back with the mask";
    EXPECT_EQ(Props()->EditMask(), "") << "the mask it had";
    EXPECT_EQ(edit->Mode()->KindOfMask(), emkStandard);
    Focus();
    Type("x7");
    EXPECT_EQ(edit->Text(), "x7") << "no mask: every key is taken";

    // A second update on the same settings, now with a valid pair, shows that the refused one left
    // them usable.
    Props()->BeginUpdate();
    Props()->SetEditMask("\\d+");
    Props()->SetMaskKind(emkRegExprEx);
    Props()->EndUpdate();
    EXPECT_EQ(Props()->EditMask(), "\\d+");
    EXPECT_EQ(edit->Mode()->Mask(), "\\d+");
}

// A mask set inside an update waits for its kind; a value shown meanwhile takes the last checked mask.
TEST_F(MaskEditTest, AValueShownInsideAnUpdateHoldingAnUncheckedMaskTakesTheLastCheckedOne)
{
    UseMask(emkRegExpr, "\\d+");
    Props()->BeginUpdate();
    // As an expression this mask is invalid, yet nothing is raised while the update is open. The
    // value "12" is shown through "\d+", the last mask that passed.
    Props()->SetEditMask("ab**");
    EXPECT_NO_THROW(edit->SetEditValue(rtl::Variant(std::string("12"))));
    EXPECT_EQ(edit->Text(), "12");
    // Under the picture kind "ab**" is acceptable, so the update ends without an error. The switch
    // of syntax does not clear the mask here, as it would outside an update.
    Props()->SetMaskKind(emkStandard);
    EXPECT_NO_THROW(Props()->EndUpdate());
    EXPECT_EQ(Props()->EditMask(), "ab**");
    EXPECT_EQ(edit->Mode()->KindOfMask(), emkStandard);
}

// A kind changed inside an update before its mask follows: a value shown meanwhile takes the last pair
// checked together, whichever of the two changed first.
TEST_F(MaskEditTest, AValueShownWhileAnUpdateChangesTheKindAndTheMaskTakesTheLastCheckedPair)
{
    // One change with a name for the trace, so that the same two changes can be run in either
    // order.
    struct Step {
        const char* name;
        std::function<void(TclMaskEditProperties*)> change;
    };
    const Step kind{"kind", [](TclMaskEditProperties* p) { p->SetMaskKind(emkRegExpr); }};
    const Step mask{"mask", [](TclMaskEditProperties* p) { p->SetEditMask("\\d+"); }};
    for (const auto& order : {std::pair{kind, mask}, std::pair{mask, kind}}) {
        SCOPED_TRACE(std::string(order.first.name) + " first");
        UseMask(emkStandard, "(999");
        Props()->BeginUpdate();
        order.first.change(Props());
        // The parenthesis tells which mask was used: the picture "(999" shows 123 as "(123", the
        // expression "\d+" as plain "123". It must still be there after the second change, since
        // the pair is not checked until EndUpdate.
        EXPECT_EQ(Props()->DisplayTextOf(rtl::Variant(std::string("123")), false), "(123");
        order.second.change(Props());
        EXPECT_EQ(Props()->DisplayTextOf(rtl::Variant(std::string("123")), false), "(123");
        EXPECT_NO_THROW(Props()->EndUpdate());
        EXPECT_EQ(Props()->DisplayTextOf(rtl::Variant(std::string("123")), false), "123");
        EXPECT_EQ(edit->Mode()->KindOfMask(), emkRegExpr);
        EXPECT_EQ(edit->Mode()->Mask(), "\\d+");
    }
}

// Shared settings tell their item of each change once: the editor adjusting itself to a change (its
// settings locked meanwhile) tells nobody, also when it reads the settings while it adjusts.
// Settings no editor shows, as a repository item's, keep a mask of their kind: a change of syntax drops the
// mask, and a refused expression takes its kind back with it, so that a value is still shown.
TEST_F(MaskEditTest, SettingsWithoutAnEditorKeepAMaskOfTheirKind)
{
    // A bare repository item that only supplies mask settings. It has no owner, so the unique_ptr
    // below frees it.
    struct MaskItem : TclEditRepositoryItem {
        MaskItem() : TclEditRepositoryItem(nullptr, TclMaskEditProperties::Class()) {}
    };
    const auto item = std::make_unique<MaskItem>();
    auto* p = static_cast<TclMaskEditProperties*>(item->Properties());
    p->SetEditMask("(999)");
    // The steps build on each other, each starting from the settings the one before left, so their
    // order matters. The first is refused and must leave "(999)" in place; the second then drops
    // that mask, and 123 is shown without parentheses.
    const struct {
        const char* name;
        std::function<void()> change;
        TclEditMaskKind kind;
        const char* mask;
        const char* shown;
    } steps[] = {
        {"an expression refused with its kind in one update",
         [p] {
             p->BeginUpdate();
             p->SetMaskKind(emkRegExpr);
             p->SetEditMask("ab**");
             EXPECT_THROW(p->EndUpdate(), EclMaskEditError);
         },
         emkStandard, "(999)", "(123)"},
        {"the kind of expressions", [p] { p->SetMaskKind(emkRegExpr); }, emkRegExpr, "", "123"},
        {"an expression", [p] { p->SetEditMask("\\d+"); }, emkRegExpr, "\\d+", "123"},
        {"the other kind of expressions", [p] { p->SetMaskKind(emkRegExprEx); }, emkRegExprEx, "\\d+", "123"},
        {"the picture kind again", [p] { p->SetMaskKind(emkStandard); }, emkStandard, "", "123"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(p->MaskKind(), step.kind);
        EXPECT_EQ(p->EditMask(), step.mask);
        std::string shown;
        EXPECT_NO_THROW(shown = p->DisplayTextOf(rtl::Variant(std::string("123")), false));
        EXPECT_EQ(shown, step.shown);
    }
}

TEST_F(MaskEditTest, ASharedSettingChangedNotifiesItsItemOnce)
{
    // Counts the notifications and still hands each one to the base class, so the item's normal
    // handling of a change goes on.
    class CountingItem : public TclEditRepositoryItem {
    public:
        explicit CountingItem(classes::TComponent* owner) : TclEditRepositoryItem(owner, TclMaskEditProperties::Class()) {}
        void PropertiesChanged(classes::TObject* sender) override
        {
            ++changes;
            TclEditRepositoryItem::PropertiesChanged(sender);
        }
        int changes = 0;
    };
    auto* item = new CountingItem(form);
    edit->SetRepositoryItem(item);
    auto* shared = static_cast<TclMaskEditProperties*>(item->Properties());
    struct Case {
        const char* what;
        std::function<void(TclMaskEditProperties*)> change;
    };
    // Run in order on the same settings, so every step is a real change. Some set off a second
    // one: the upper case also forces case-insensitivity, and going back to the picture kind also
    // drops "\d+". Each must still reach the item as a single notification.
    const Case cases[] = {
        {"MaxLength", [](TclMaskEditProperties* p) { p->SetMaxLength(5); }},
        {"the kind", [](TclMaskEditProperties* p) { p->SetMaskKind(emkRegExpr); }},
        {"the mask", [](TclMaskEditProperties* p) { p->SetEditMask("\\d+"); }},
        {"the letter case", [](TclMaskEditProperties* p) { p->SetCharCase(gui::ecUpperCase); }},
        {"the kind back", [](TclMaskEditProperties* p) { p->SetMaskKind(emkStandard); }},
    };
    for (const Case& c : cases) {
        item->changes = 0;
        c.change(shared);
        EXPECT_EQ(item->changes, 1) << c.what;
    }
    // With the lock held a change tells nobody. The editor's settings are read in between because
    // that read must not release a lock it did not take.
    shared->SetChangeLocked(true);
    item->changes = 0;
    EXPECT_EQ(edit->ActiveProperties(), shared);
    shared->SetReadOnly(true);
    EXPECT_EQ(item->changes, 0) << "a read of the settings leaves their lock held";
    shared->SetChangeLocked(false);
    // The editor lets go of the shared item before the form and its components are torn down.
    edit->SetRepositoryItem(nullptr);
}

TEST_F(MaskEditTest, UndoRestoresTheEarlierTextAndTheModeFollows)
{
    UseMask(emkRegExpr, "\\d\\d");
    // The value is set before the editor gets the focus, so "1" is the text that undo has to come
    // back to after "2" is typed.
    edit->SetEditValue(rtl::Variant(std::string("1")));
    Focus();
    Press(win::VK_END);
    Type("2");
    ASSERT_EQ(edit->Text(), "12");
    Press('Z', {win::VK_CONTROL});
    EXPECT_EQ(edit->Text(), "1");
    Press(win::VK_END);
    // The expression takes two digits at most. If the mode still held "12" after the undo, the "3"
    // would be a third digit and be refused.
    Type("3");
    EXPECT_EQ(edit->Text(), "13") << "the mode took the restored text";
}

TEST_F(MaskEditTest, TheWindowTextIsTheMaskedText)
{
    // The 0 in the second field leaves the literals out of the stored value, so the text on screen
    // and the window text differ: "(555) 123-4567" is read through the window as "5551234567".
    UseMask(emkStandard, "(999) 000-0000;0;_");
    Focus();
    Press(win::VK_HOME);
    Type("5551234567");
    ASSERT_EQ(edit->Text(), "(555) 123-4567");
    char buffer[64] = {};
    win::SendMessage(edit->Handle(), win::WM_GETTEXT, sizeof buffer, reinterpret_cast<win::LPARAM>(buffer));
    EXPECT_STREQ(buffer, "5551234567");
    // Text set through the window goes through the mask as well: "12" fills two of the ten
    // positions and the value is padded with eight spaces.
    win::SendMessage(edit->Handle(), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>("12"));
    EXPECT_EQ(rtl::VarToStr(edit->EditValue()), "12        ");
}

TEST_F(MaskEditTest, ABlankPictureMaskIsTheProvidersMask)
{
    // Stands in for a data source that has a mask of its own to offer.
    struct Provider : TclCustomEditDefaultValuesProvider {
        void DefaultEditMask(std::string& text) override { text = "00-00"; }
    } provider;
    Props()->SetDefaultValuesProvider(&provider);
    // No mask has been set on the editor, so reading it gives the provider's, and the editor
    // counts as masked by it.
    EXPECT_EQ(Props()->EditMask(), "00-00");
    EXPECT_TRUE(edit->IsMasked());
    Props()->SetMaskKind(emkRegExpr);
    EXPECT_EQ(Props()->EditMask(), "") << "only a picture mask comes from the provider";
    // The provider is a local variable, so the settings are detached from it before it goes out of
    // scope.
    Props()->SetDefaultValuesProvider(nullptr);
}

// The test registers nothing itself; it finds what linking the editor's unit has already put in
// the registries.
TEST_F(MaskEditTest, TheUnitRegistersTheEditorItsPropertiesAndFilterHelper)
{
    controls::TclRegisteredClasses& registered = clGetRegisteredEditProperties();
    const int index = registered.IndexOf(TclMaskEditProperties::StaticClass());
    // Stops the test when the class is not found, as the index is used for the description next.
    ASSERT_GE(index, 0);
    EXPECT_EQ(registered.Descriptions(index), "MaskEdit|Represents a generic masked edit control.");
    EXPECT_NE(GetFilterEditsController()->FindHelper(TclMaskEditProperties::StaticClass()), nullptr);
    EXPECT_NE(classes::GetClass("TclMaskEdit"), nullptr);
    EXPECT_TRUE(Props()->ValidateOnEnter());
}

}  // namespace
}  // namespace editorstest
