// What a links collection makes of its links: the lists a menu shows (hidden links handing their group
// start on, separators collapsing), the user's own values, accelerators, shortcuts, items refused by the
// owner, merging another bar's links in and reading links back from a stored layout.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/SelectionDesigner.h"

#include "platform/classes/Interfaces.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Gives each test an empty sub-menu, and helpers that fill it from a short plan and read the
// result back as a short string, so an expected list can be written as "A-B".
class BarLinkListsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        menu = new bars::TuxBarSubItem(form);
        menu->SetName("menu");
    }

    // A button named and captioned name.
    bars::TuxBarItem* Button(const std::string& name)
    {
        auto* item = new bars::TuxBarButton(form);
        item->SetName(name);
        item->SetCaption(name);
        return item;
    }
    bars::TuxBarItem* Separator(const std::string& name)
    {
        auto* item = new bars::TuxBarSeparator(form);
        item->SetName(name);
        return item;
    }
    // Links for a plan such as {"A", "-", "B"}: captions of new buttons, "-" for a new separator.
    std::vector<bars::TuxBarItemLink*> Fill(bars::TuxBarItemLinks* links, const std::vector<std::string>& plan)
    {
        // Returns the links in plan order, so links[1] in a test is the link made for the second
        // entry.
        std::vector<bars::TuxBarItemLink*> made;
        for (const std::string& entry : plan) {
            // The number runs on over all calls in a test, so filling a menu again never gives two
            // items the same name.
            const std::string name = "item" + std::to_string(++serial_);
            bars::TuxBarItem* item = entry == "-" ? Separator(name) : Button(name);
            // Replaces the caption that Button took from the name, so the item is called item1 but
            // shows as "A".
            item->SetCaption(entry);
            made.push_back(links->AddItemLink(item));
        }
        return made;
    }
    // Reads the shown list, not the full one: hidden links and collapsed separators are missing
    // from the text. A separator is told by its type and a user caption is ignored, as the text
    // comes from the item.
    static std::string Shown(const bars::TuxBarItemLinks* links)
    {
        std::string text;
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            const bars::TuxBarItem* item = links->GetShownLink(i)->Item();
            text += dynamic_cast<const bars::TuxBarSeparator*>(item) ? std::string("-") : item->Caption();
        }
        return text;
    }

    bars::TuxBarSubItem* menu = nullptr;

private:
    int serial_ = 0;
};

TEST_F(BarLinkListsTest, SeparatorRunsShowAsOneAndTrailingOnesAsNone)
{
    struct Case {
        std::vector<std::string> plan;
        // A separator in front is kept, as in "-AB". Only repeats and separators with nothing
        // after them drop out.
        std::string shown;
    } cases[] = {
        {{"A", "-", "-", "-", "B"}, "A-B"},
        {{"A", "-", "B", "-", "-"}, "A-B"},
        {{"-", "A", "B"}, "-AB"},
        {{"A", "-"}, "A"},
    };
    for (const Case& c : cases) {
        bars::TuxBarItemLinks* links = menu->ItemLinks();
        // The cases share one menu, so the links of the case before must go first.
        links->Clear();
        Fill(links, c.plan);
        EXPECT_EQ(Shown(links), c.shown);
    }
}

TEST_F(BarLinkListsTest, AHiddenGroupStartGoesToTheNextShownLinkButNeverToTheFirst)
{
    std::vector<bars::TuxBarItemLink*> links = Fill(menu->ItemLinks(), {"A", "B", "C", "D"});
    links[1]->SetBeginGroup(true);
    links[1]->SetVisible(false);
    // B is hidden with a group start, so C, the next shown link, reads it as its own. D reads
    // none, as the start is handed on once and not to all that follow.
    EXPECT_TRUE(links[2]->ReadBeginGroup());
    EXPECT_FALSE(links[3]->ReadBeginGroup());
    // A link that is not shown reads its own flag.
    EXPECT_TRUE(links[1]->ReadBeginGroup());

    links[0]->SetBeginGroup(true);
    links[0]->SetVisible(false);
    links[1]->SetVisible(true);
    // B still has its own flag and A hands one on, yet B reads false: with A hidden nothing stands
    // before it to be parted from.
    EXPECT_FALSE(links[1]->ReadBeginGroup()) << "the first shown link";

    links[1]->SetVisible(false);
    links[2]->Item()->SetAlign(bars::iaRight);
    // Two hidden links with a group start stand before C, and neither counts, also when its item
    // is aligned right.
    EXPECT_FALSE(links[2]->ReadBeginGroup()) << "now the first shown link";
    links[3]->SetBeginGroup(false);
    links[2]->SetVisible(false);
    links[2]->SetBeginGroup(true);
    // D is the only link still shown, so the start of the hidden C has nowhere to go.
    EXPECT_FALSE(links[3]->ReadBeginGroup()) << "nothing shows before it";
}

TEST_F(BarLinkListsTest, AGroupStartHandedOverByALinkThatLeaves)
{
    std::vector<bars::TuxBarItemLink*> links = Fill(menu->ItemLinks(), {"A", "B", "C"});
    links[1]->SetBeginGroup(true);
    links[1]->HandOverBeginGroup();
    // This asks for the stored flag, not the one worked out from hidden neighbours. B's start has
    // really been written into C.
    EXPECT_TRUE(links[2]->OwnBeginGroup());

    links[2]->SetBeginGroup(false);
    links[1]->SetBeginGroup(true);
    // A has no start to hand over, but with A gone B would be first, where a group start means
    // nothing, so B loses its flag.
    links[0]->HandOverBeginGroup();
    EXPECT_FALSE(links[1]->OwnBeginGroup()) << "the first link leaving takes the next one's group start away";
}

TEST_F(BarLinkListsTest, AnEmptyUserDefineClearsTheFourUserValues)
{
    bars::TuxBarItemLink* link = Fill(menu->ItemLinks(), {"A"})[0];
    gui::TBitmap glyph;
    glyph.SetSize(4, 4);
    link->SetUserCaption("Mine");
    link->SetUserGlyph(&glyph);
    link->SetUserPaintStyle(bars::psCaptionGlyph);
    link->SetUserWidth(80);
    // Each setter also marks its value as the user's, one bit apiece: four values give 1 + 2 + 4 +
    // 8 = 0x0F.
    EXPECT_EQ(link->UserDefine(), 0x0F);
    EXPECT_EQ(link->EffectiveCaption(), "Mine");

    // Clearing the marks has to reset the stored values too, or an old caption or width would
    // still be there to read.
    link->SetUserDefine(0);
    EXPECT_EQ(link->UserCaption(), "");
    EXPECT_EQ(link->UserGlyph(), nullptr);
    EXPECT_EQ(link->UserPaintStyle(), bars::psStandard);
    EXPECT_EQ(link->UserWidth(), 0);
    EXPECT_EQ(link->EffectiveCaption(), "A") << "the item's own caption again";
}

TEST_F(BarLinkListsTest, AcceleratorsMatchTheirKeyAsTyped)
{
    // A shift state is a set of bits, so each key is a one shifted to its place, and 0 means that
    // no such key is held.
    constexpr gui::TShiftState shift = 1u << gui::ssShift;
    constexpr gui::TShiftState alt = 1u << gui::ssAlt;
    struct Case {
        const char* caption;
        // Letters come as capitals whether or not Shift is held, so 'F' is also the key for
        // "&file".
        char key;
        gui::TShiftState shift;
        // A capital matches with or without Shift, a small letter or digit only without. In "Save
        // && &Exit" the doubled sign is a plain ampersand and the single one marks E; "Save &&
        // Exit" marks nothing.
        bool matches;
    } cases[] = {
        {"&File", 'F', 0, true},      {"&File", 'F', shift, true},  {"&File", 'F', alt, true},
        {"&file", 'F', 0, true},      {"&file", 'F', shift, false}, {"&1 Recent", '1', 0, true},
        {"&1 Recent", '1', shift, false}, {"Save && &Exit", 'E', 0, true}, {"Save && Exit", 'E', 0, false},
        {"&File", 'G', 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bars::uxBarCaptionMatchesKey(c.caption, c.key, c.shift), c.matches) << c.caption << " " << c.key;
    }
}

TEST_F(BarLinkListsTest, AMenuFindsItsAcceleratedLinksInTurnStartingAfterTheGivenOne)
{
    std::vector<bars::TuxBarItemLink*> links = Fill(menu->ItemLinks(), {"A", "B", "C"});
    links[0]->Item()->SetCaption("&Open");
    links[1]->Item()->SetCaption("&Close");
    links[2]->Item()->SetCaption("O&ptions");
    // The user's caption decides here. By its item's caption this link would answer to P, not to
    // O.
    links[2]->SetUserCaption("&Other");
    bars::TuxBarItemLinks* list = menu->ItemLinks();
    // Both A and C answer to O. With no link given the search starts behind A, so it meets C
    // first.
    EXPECT_EQ(list->FindAcceleratedLink('O', 0, nullptr), links[2]) << "after the first showable link";
    // Behind the last link the search goes on at the front and finds A.
    EXPECT_EQ(list->FindAcceleratedLink('O', 0, links[2]), links[0]);
    // No other link answers to C, so the turn ends at the link it started from, which counts as a
    // match.
    EXPECT_EQ(list->FindAcceleratedLink('C', 0, links[1]), links[1]) << "one full turn";
    EXPECT_EQ(list->FindAcceleratedLink('X', 0, nullptr), nullptr);
}

TEST_F(BarLinkListsTest, ShortcutsReachTheFirstEnabledItemThatOwnsThem)
{
    std::vector<bars::TuxBarItemLink*> links = Fill(menu->ItemLinks(), {"A", "B", "C"});
    std::vector<std::string> clicked;
    struct Recorder {
        std::vector<std::string>* names;
        // The sender is the clicked item, and its caption is the entry name that Fill gave it.
        void Click(classes::TObject* sender) { names->push_back(static_cast<bars::TuxBarItem*>(sender)->Caption()); }
    } recorder{&clicked};
    for (bars::TuxBarItemLink* link : links) {
        // The event holds the recorder's address, so the recorder must live as long as clicks can
        // come.
        link->Item()->OnClick = classes::TNotifyEvent::Of<&Recorder::Click>(&recorder);
    }
    const gui::TShortCut ctrlS = gui::ShortCut('S', 1u << gui::ssCtrl);
    links[0]->Item()->SetShortCut(ctrlS);
    // A comes first and has the same shortcut, but being disabled it must neither run nor keep C
    // from running.
    links[0]->Item()->SetEnabled(false);
    links[2]->Item()->SetShortCut(ctrlS);

    // B was given no shortcut, and a zero must not be taken as a match for such an item.
    EXPECT_FALSE(menu->ItemLinks()->ExecuteShortCut(0));
    EXPECT_TRUE(clicked.empty()) << "a zero shortcut does nothing";
    EXPECT_TRUE(menu->ItemLinks()->ExecuteShortCut(ctrlS));
    // The full list is compared: C ran once, and neither A nor B ran at all.
    EXPECT_EQ(clicked, std::vector<std::string>{"C"});
}

TEST_F(BarLinkListsTest, AnItemTheOwnerRefusesLeavesNoLinkAndRaisesItsText)
{
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bars::TuxBarItem* separator = Separator("sep");
    // Caught by hand rather than with EXPECT_THROW because the text of the exception matters too.
    try {
        bar->ItemLinks()->AddItemLink(separator);
        FAIL() << "a separator went onto a toolbar";
    } catch (const rtl::Exception& error) {
        EXPECT_STREQ(error.what(), "A separator item cannot be placed on the specified toolbar");
    }
    // A refusal must leave nothing half made: the bar has no link, and the item knows of none.
    EXPECT_EQ(bar->ItemLinks()->Count(), 0);
    EXPECT_EQ(separator->LinkCount(), 0);

    bars::TuxBarSubItem* inner = new bars::TuxBarSubItem(form);
    inner->ItemLinks()->AddItemLink(menu);
    // inner already holds menu, so this link would close the ring menu, inner, menu.
    EXPECT_THROW(menu->ItemLinks()->AddItemLink(inner), rtl::Exception) << "a menu that opens itself";
    EXPECT_EQ(menu->ItemLinks()->Count(), 0);
}

TEST_F(BarLinkListsTest, SettingTheItemToNoneFreesTheLink)
{
    std::vector<bars::TuxBarItemLink*> links = Fill(menu->ItemLinks(), {"A", "B"});
    // Fetched beforehand, as the link itself is gone after the next call and links[0] must not be
    // used again.
    bars::TuxBarItem* a = links[0]->Item();
    links[0]->SetItem(nullptr);
    EXPECT_EQ(menu->ItemLinks()->Count(), 1);
    EXPECT_EQ(a->LinkCount(), 0);
    EXPECT_EQ(Shown(menu->ItemLinks()), "B");
}

TEST_F(BarLinkListsTest, ALinkIsSelectedThroughTheDesignerAndHandsTheSelectionToItsBar)
{
    // Lives on the stack, so the manager must let go of it before the test ends.
    SelectionDesigner designer;
    manager->SetDesigner(&designer);
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bars::TuxBarItemLink* first = bar->ItemLinks()->AddItemLink(Button("first"));
    bars::TuxBarItemLink* second = bar->ItemLinks()->AddItemLink(Button("second"));
    EXPECT_EQ(first->NextSelectableItem(), second);
    // The order goes round: behind the last link comes the first again.
    EXPECT_EQ(second->NextSelectableItem(), first);
    // The cast turns the bar into the same interface type, so that the two pointers can be
    // compared.
    EXPECT_EQ(first->GetSelectableParent(), static_cast<bars::IuxBarSelectableItem*>(bar));

    first->SelectComponent(2);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    first->SelectParent();
    // The bar takes the place of the link in the designer's list and is not added to it.
    EXPECT_EQ(designer.selected, std::vector<classes::TPersistent*>{bar});
    EXPECT_TRUE(bar->IsSelected());

    ASSERT_TRUE(second->CanDeleteSelection());
    second->DeleteSelection();
    // The bar is what is selected by now, yet only a link goes: the count falls from two to one.
    EXPECT_EQ(bar->ItemLinks()->Count(), 1);
    manager->SetDesigner(nullptr);
}

// The design controller remembers the last bar or link chosen; the manager answers it as its design link
// while it is one of its links, and it is let go of when it stops being selected or goes.
TEST_F(BarLinkListsTest, TheLastSelectedBarOrLinkIsKeptUntilItIsDeselectedOrGoes)
{
    SelectionDesigner designer;
    manager->SetDesigner(&designer);
    bars::TuxBarDesignController* design = bars::uxBarDesignControllerInstance();
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bars::TuxBarItemLink* first = bar->ItemLinks()->AddItemLink(Button("first"));
    bars::TuxBarItemLink* second = bar->ItemLinks()->AddItemLink(Button("second"));

    design->SelectSelectableItem(first, 2);
    EXPECT_EQ(designer.selected, std::vector<classes::TPersistent*>{first}) << "the designer hears of it";
    EXPECT_EQ(manager->SelectedDesignLink(), first);
    EXPECT_TRUE(design->WantsDefaultSelection(first)) << "the last selected, at run time";
    // first was remembered until now. Choosing second replaces it, as only one selection is
    // remembered at a time.
    design->SelectSelectableItem(second, 0);
    EXPECT_EQ(manager->SelectedDesignLink(), second);
    EXPECT_FALSE(design->WantsDefaultSelection(first)) << "neither the last nor alone";
    // Written straight into the designer's list, past the controller: first is now the only one
    // selected, while the controller still remembers second. The operation 1 check below builds on
    // this.
    designer.selected = {first};
    EXPECT_TRUE(design->WantsDefaultSelection(first)) << "alone in the design selection";

    // Operation 1 lets go of a last selection that no longer holds: one deselected, or any while the
    // program is inactive.
    const bool wasActive = bars::uxBarIsAppActive();
    // Operation 1 would drop any selection in an inactive program, and a test run may well not be
    // in front. The former state is put back further down.
    bars::uxBarSetAppActive(true);
    design->SelectSelectableItem(first, 1);
    EXPECT_EQ(design->LastSelected(), nullptr) << "the second is no longer selected";
    EXPECT_EQ(manager->SelectedDesignLink(), nullptr);
    // Now second is in the design selection again, so the same operation, called for first as
    // before, leaves it remembered.
    design->SelectSelectableItem(second, 2);
    design->SelectSelectableItem(first, 1);
    EXPECT_EQ(design->LastSelected(), static_cast<bars::IuxBarSelectableItem*>(second)) << "still selected";
    // A zero parameter says that the program is being deactivated. SendMessage returns only when
    // the window has handled it, so the result can be checked at once.
    win::SendMessage(form->Handle(), win::WM_ACTIVATEAPP, win::FALSE, 0);
    EXPECT_EQ(design->LastSelected(), nullptr) << "the program went inactive";
    win::SendMessage(form->Handle(), win::WM_ACTIVATEAPP, win::TRUE, 0);
    bars::uxBarSetAppActive(wasActive);

    design->SelectSelectableItem(second, 2);
    // Index 1 is second, the link just remembered. The controller must drop it, or it would keep a
    // pointer to a freed link.
    bar->ItemLinks()->Delete(1);
    EXPECT_EQ(design->LastSelected(), nullptr) << "a link that goes is forgotten";
    EXPECT_EQ(manager->SelectedDesignLink(), nullptr);

    design->SelectSelectableItem(bar, 2);
    EXPECT_EQ(design->LastSelected(), static_cast<bars::IuxBarSelectableItem*>(bar));
    // The controller remembers bars and links alike, but the manager answers only with a link.
    EXPECT_EQ(manager->SelectedDesignLink(), nullptr) << "a bar is no link";
    // bar, first and second must not be used after this.
    delete bar;
    EXPECT_EQ(design->LastSelected(), nullptr) << "a bar that goes is forgotten";
    manager->SetDesigner(nullptr);
}

// Merging: the source's links go in by merge order, or into the target's sub-menus by caption.
class BarLinkMergeTest : public BarLinkListsTest {
protected:
    void SetUp() override
    {
        BarLinkListsTest::SetUp();
        target = manager->Bars()->AddBar();
        source = manager->Bars()->AddBar();
    }
    // Lists all links, hidden ones included, by item name with blanks between, as in "t1 t2 s".
    // Names tell items apart that share a caption, such as the two "&File" menus.
    static std::string Names(const bars::TuxBarItemLinks* links)
    {
        std::string text;
        for (int i = 0; i < links->Count(); ++i) {
            text += (text.empty() ? "" : " ") + links->At(i)->Item()->Name();
        }
        return text;
    }
    // A button with a set merge order, the number that decides where its link lands among the
    // target's.
    bars::TuxBarItem* Ordered(const std::string& name, int order)
    {
        bars::TuxBarItem* item = Button(name);
        item->SetMergeOrder(order);
        return item;
    }

    bars::TuxBar* target = nullptr;
    bars::TuxBar* source = nullptr;
};

TEST_F(BarLinkMergeTest, LinksAddedByMergeOrderAfterTheLastOfEqualOrder)
{
    target->ItemLinks()->AddItemLink(Ordered("t1", 1));
    target->ItemLinks()->AddItemLink(Ordered("t3", 3));
    target->ItemLinks()->AddItemLink(Ordered("t3b", 3));
    source->ItemLinks()->AddItemLink(Ordered("s0", 0));
    source->ItemLinks()->AddItemLink(Ordered("s3", 3));
    source->ItemLinks()->AddItemLink(Ordered("s9", 9));
    target->ItemLinks()->MergeLinks(source->ItemLinks());
    // Order 0 goes ahead of t1 with 1. Order 3 goes behind t3b, the last of the two with 3, and 9
    // goes to the end.
    EXPECT_EQ(Names(target->ItemLinks()), "s0 t1 t3 t3b s3 s9");
}

TEST_F(BarLinkMergeTest, LinksMergedByCaptionGoIntoTheMatchingSubMenu)
{
    auto* file = new bars::TuxBarSubItem(form);
    file->SetName("file");
    file->SetCaption("&File");
    file->SetMergeKind(bars::mkMergeByCaption);
    file->ItemLinks()->AddItemLink(Button("open"));
    auto* childFile = new bars::TuxBarSubItem(form);
    childFile->SetName("childFile");
    childFile->SetCaption("&File");
    // Both menus have this kind and the same caption, which is what brings them together.
    childFile->SetMergeKind(bars::mkMergeByCaption);
    childFile->ItemLinks()->AddItemLink(Ordered("print", 5));
    target->ItemLinks()->AddItemLink(file);
    source->ItemLinks()->AddItemLink(childFile);

    target->ItemLinks()->MergeLinks(source->ItemLinks());
    // No second File menu appears: the child's menu gives its links away and gets no link of its
    // own in the target.
    EXPECT_EQ(Names(target->ItemLinks()), "file");
    EXPECT_EQ(Names(file->ItemLinks()), "open print");
}

TEST_F(BarLinkMergeTest, TheMergeEventMayChangeKindAndPlaceAndBadAnswersMergeNothing)
{
    target->ItemLinks()->AddItemLink(Ordered("t1", 1));
    target->ItemLinks()->AddItemLink(Ordered("t2", 2));
    source->ItemLinks()->AddItemLink(Ordered("s", 9));
    // Stands in for the program's handler and gives one fixed answer, whatever the manager
    // proposes.
    struct Answer {
        bars::TuxBarItemMergeKind kind;
        int index;
        void Decide(bars::TuxBarManager*, bars::TuxBarItemLinks*, bars::TuxBarItemLinks*, bars::TuxBarItemLink*,
                    bars::TuxBarItemMergeKind& kind, int& index)
        {
            // kind and index are references, so writing them is the answer. The parameters hide
            // the fields of the same name, hence this->.
            kind = this->kind;
            index = this->index;
        }
    };
    struct Case {
        Answer answer;
        // With two links in the target, places 0 to 2 are good and 2 appends; 3 and -1 merge
        // nothing. Merging by caption fails at place 0 because t1 is a plain button without a menu
        // to merge into.
        std::string names;
    } cases[] = {
        {{bars::mkAdd, 0}, "s t1 t2"},
        {{bars::mkAdd, 2}, "t1 t2 s"},
        {{bars::mkAdd, 3}, "t1 t2"},
        {{bars::mkAdd, -1}, "t1 t2"},
        {{bars::mkNone, 1}, "t1 t2"},
        {{bars::mkMergeByCaption, 0}, "t1 t2"},
    };
    for (Case& c : cases) {
        // The event points into the table of cases, so it is cleared after the loop, before the
        // table goes.
        manager->OnMergeItemLink = bars::TuxBarMergeItemLinkEvent::Of<&Answer::Decide>(&c.answer);
        target->ItemLinks()->MergeLinks(source->ItemLinks());
        EXPECT_EQ(Names(target->ItemLinks()), c.names) << c.answer.kind << " " << c.answer.index;
        // Takes the merged link out again, so each case starts from "t1 t2". It runs from the end
        // because deleting a link moves those behind it down by one.
        for (int i = target->ItemLinks()->Count() - 1; i >= 0; --i) {
            if (target->ItemLinks()->At(i)->Item()->Name() == "s") {
                delete target->ItemLinks()->At(i);
            }
        }
    }
    manager->OnMergeItemLink = {};
}

// A stored layout read back: stored links ahead, the links of items new since then in their designed place.
class StoredLinks : public bars::IuxBarLinksLayoutSource {
public:
    // The order of the names is the stored order. The manager is only used to look items up and
    // must outlive this object.
    StoredLinks(bars::TuxBarManager* manager, std::vector<std::string> names) : manager_(manager), names_(std::move(names)) {}
    int StoredLinkCount() override { return int(names_.size()); }
    // For a name of no item the link stays without one, and the collection then leaves it out of
    // the result.
    void ReadLink(bars::TuxBarItemLink& link, int index) override
    {
        if (bars::TuxBarItem* item = manager_->FindItemByName(names_[std::size_t(index)])) {
            link.SetItem(item);
        }
    }

private:
    bars::TuxBarManager* manager_;
    std::vector<std::string> names_;
};

TEST_F(BarLinkMergeTest, NewItemsKeepTheirDesignedPlaceWhenALayoutIsRead)
{
    struct Case {
        std::vector<std::string> designed;
        std::vector<std::string> stored;
        // The items that count as new since the layout was stored. A designed link that is neither
        // stored nor listed here is dropped, as n is in the third case and x in the last.
        std::vector<std::string> newItems;
        // In the first case b and a come in stored order. n1 was designed first and goes to the
        // front; n2 was designed behind b and follows it there, which gives "n1 b n2 a".
        std::string names;
    } cases[] = {
        // A new item designed after a stored link lands after it; one designed first lands first.
        {{"n1", "a", "b", "n2"}, {"b", "a"}, {"n1", "n2"}, "n1 b n2 a"},
        {{"a", "n", "b"}, {"a", "b"}, {"n"}, "a n b"},
        // Without an items section the links are the stored ones.
        {{"a", "n", "b"}, {"b", "a"}, {}, "b a"},
        // A stored name of no item leaves no link.
        {{"a"}, {"gone", "a"}, {}, "a"},
        // A kept link whose predecessor is no longer there stays at the end.
        {{"x", "n"}, {"a"}, {"n"}, "a n"},
    };
    for (const Case& c : cases) {
        for (const char* name : {"a", "b", "n", "n1", "n2", "x"}) {
            // Items outlast the cases, so each name is made once and found again later. A second
            // button of the same name would make the lookup ambiguous.
            if (!manager->FindItemByName(name)) {
                Button(name);
            }
        }
        bars::TuxBarItemLinks* links = target->ItemLinks();
        // Only the designed links of this case may be there when the layout is read, as they
        // decide where new items go.
        links->Clear();
        for (const std::string& name : c.designed) {
            links->AddItemLink(manager->FindItemByName(name));
        }
        StoredLinks stored(manager, c.stored);
        links->ReadLinksLayout(stored, &c.newItems);
        EXPECT_EQ(Names(links), c.names);
    }
}

}  // namespace
}  // namespace barstest
