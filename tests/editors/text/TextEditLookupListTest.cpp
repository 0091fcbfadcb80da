// The list a lookup data shows its items in: made once, one row per item whatever the items become, its
// selection following the current item, and browsing it moving only the selection until the editor takes it.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/text/StyledTextEdit.h"

#include "editors/text/clInnerTextEdit.h"
#include "editors/text/clTextEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace editorstest {
namespace {

using namespace editors;

// The base lookup data with a plain edit list box.
class TListedLookupData : public TclCustomTextEditLookupData {
public:
    using TclCustomTextEditLookupData::TclCustomTextEditLookupData;
    static TclCustomTextEditLookupData* Create(TclCustomTextEdit* owner) { return new TListedLookupData(owner); }
    // The maker ignores the editor it is given and creates the box without an owner, so the
    // returned unique_ptr is what keeps it alive.
    TclEditListBoxClass ListBoxClass() override
    {
        return [](TclCustomTextEdit*) { return std::make_unique<TclCustomEditListBox>(nullptr); };
    }
};

class TListedProperties : public TStyledTextEditProperties {
public:
    using TStyledTextEditProperties::TStyledTextEditProperties;
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TListedProperties(owner)); }
    // Static functions are not virtual, so this class needs its own pair. The inherited Class()
    // would create the base properties, and the lookup data with a list would not be used.
    static TclCustomEditPropertiesClass Class() { return {&TclCustomTextEditProperties::StaticClass(), &Create}; }
    TclTextEditLookupDataClass LookupDataClass() const override { return &TListedLookupData::Create; }
};

class TextEditLookupListTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 200);
        // The properties class is chosen when the editor is constructed, and through it the lookup
        // data that can make a list.
        edit = new TStyledTextEdit(form, TListedProperties::Class());
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
        SetCount(20);
        driver.Pump();
    }
    void SetCount(int count)
    {
        rtl::TStringList* items = edit->Properties()->LookupItems();
        items->Clear();
        for (int i = 0; i < count; ++i) {
            items->Add("item" + std::to_string(i));
        }
    }
    // Preparing comes first because it makes the list that placing then positions. Calling this
    // again in a test gives back the same box.
    TclCustomEditListBox* PreparedList()
    {
        Lookup()->PrepareList(form);
        Lookup()->PlaceList({10, 40, 160, 140});
        driver.Pump();
        return Lookup()->List();
    }
    TclCustomTextEditLookupData* Lookup() const { return edit->LookupData(); }

    TStyledTextEdit* edit = nullptr;
};

TEST_F(TextEditLookupListTest, TheListIsMadeOnceWithARowPerItemInTheStylesLook)
{
    // Set before there is a list, so the index checked below shows that a new list takes over the
    // current item.
    Lookup()->SetCurrentKey(rtl::Variant(4));
    TclCustomEditListBox* list = PreparedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Lookup()->ListControl(), list);
    EXPECT_EQ(list->Parent(), form);
    EXPECT_EQ(list->Items()->Count(), 20);
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(list->Color(), edit->ActiveStyle()->Color());
    EXPECT_EQ(list->Font()->Height(), edit->ActiveStyle()->DisplayFont()->Height());
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(list->BoundsRect(), (win::RECT{10, 40, 160, 140}));
    EXPECT_EQ(PreparedList(), list) << "prepared again, the same list";
    // The counts grow, shrink and reach zero while the same list stays in use.
    for (const int count : {25, 3, 0}) {
        SetCount(count);
        edit->Properties()->Changed();
        EXPECT_EQ(list->Items()->Count(), count) << "the list follows the items' count";
    }
}

TEST_F(TextEditLookupListTest, ThePlainTextEditorHasNoList)
{
    // Made with the default properties, whose lookup data is not the variant with a list box, so
    // preparing it leaves no control.
    auto* plain = new TStyledTextEdit(form);
    plain->SetParent(form);
    plain->LookupData()->PrepareList(form);
    EXPECT_EQ(plain->LookupData()->ListControl(), nullptr);
}

TEST_F(TextEditLookupListTest, TheListsSelectionFollowsTheCurrentItemAndSelectingInItTakesOnlyTheItemIndex)
{
    TclCustomEditListBox* list = PreparedList();
    // Covers both ends of the twenty items, and -1, which leaves the list without a selection.
    for (const int key : {6, 0, 19, -1}) {
        Lookup()->SetCurrentKey(rtl::Variant(key));
        EXPECT_EQ(list->ItemIndex(), key) << key;
    }
    Lookup()->SetCurrentKey(rtl::Variant(2));
    // From here the two indexes part: the lookup's item index follows the list to 9, while the
    // current index and the text stay at item 2 until the confirmation.
    list->SetItemIndex(9);
    EXPECT_EQ(Lookup()->ItemIndex(), 9);
    EXPECT_EQ(Lookup()->CurrentIndex(), 2) << "the editor takes the item only when the list closes";
    EXPECT_EQ(edit->Text(), "item2");
    Lookup()->ConfirmListItem();
    EXPECT_EQ(Lookup()->CurrentIndex(), 9);
    EXPECT_EQ(edit->Text(), "item9");
}

TEST_F(TextEditLookupListTest, MovingWhileTheListShowsMovesOnlyItsSelection)
{
    TclCustomEditListBox* list = PreparedList();
    struct Case {
        bool shown;
        bool immediateUpdateText;
        int item;  // after a page down from item 3
        int current;
    };
    // A page down goes seven items on, from 3 to 10. The current item stays at 3 just in the first
    // case, with the list shown and immediate update off; a hidden list or immediate update makes
    // it follow to 10.
    for (const Case& c : {Case{true, false, 10, 3}, Case{false, false, 10, 10}, Case{true, true, 10, 10}}) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " immediate " << c.immediateUpdateText);
        list->SetVisible(c.shown);
        edit->Properties()->SetImmediateUpdateText(c.immediateUpdateText);
        // Starts each case from item 3 again, since the case before may have left the current item
        // at 10.
        Lookup()->SetCurrentKey(rtl::Variant(3));
        Lookup()->Move(lmPageDown, false);
        EXPECT_EQ(Lookup()->ItemIndex(), c.item);
        EXPECT_EQ(list->ItemIndex(), c.item);
        EXPECT_EQ(Lookup()->CurrentIndex(), c.current);
    }
    list->SetVisible(true);
    edit->Properties()->SetImmediateUpdateText(false);
    Lookup()->SetCurrentKey(rtl::Variant(3));
    // The first step goes to 4 and the second to 5. Starting from the current item both times
    // would have ended at 4.
    Lookup()->Move(lmNext, false);
    Lookup()->Move(lmNext, false);
    EXPECT_EQ(Lookup()->ItemIndex(), 5) << "browsing goes on from the selection, not the current item";
    // Puts the list back on the current item, the reverse of confirming: 5 is dropped for 3.
    Lookup()->TakeCurrentKeyIntoList();
    EXPECT_EQ(list->ItemIndex(), 3) << "a browsed selection not taken is forgotten";
}

TEST_F(TextEditLookupListTest, APointIsOverTheListOnlyWithinItsBounds)
{
    TclCustomEditListBox* list = PreparedList();
    // The lookup is asked in screen coordinates, so the offsets in the table are added to the
    // list's own origin.
    const win::POINT origin = list->ClientToScreen({0, 0});
    struct Case {
        int x, y;
        bool over;
    };
    // The list was placed 150 wide and 100 high. The last point inside is therefore 149,99, and x
    // 150 or y 100 is already outside.
    for (const Case& c : {Case{0, 0, true}, Case{149, 99, true}, Case{150, 50, false}, Case{-1, 50, false},
                          Case{20, 100, false}}) {
        EXPECT_EQ(Lookup()->PointOverList({origin.x + c.x, origin.y + c.y}), c.over) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace editorstest
