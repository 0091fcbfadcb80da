// The item base: the hint that follows its caption, a click passing through the manager before the item's
// own handler or action, an exception that stops at the application, shortcuts of enabled items and of
// items that own links, and the enabled state an item shows while the user customises.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "tests/bars/ComponentListListener.h"
#include "tests/bars/ItemTestSupport.h"

#include "editors/container/clStyles.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Notes the manager's click notification, the item's click, the action's execution and what reaches the
// application's exception handler, in order.
class ClickLog {
public:
    // Adds the item's name to the entry, as in "manager Open", so a test sees which item the
    // manager was told about as well as when.
    void ManagerClick(bars::TuxBarManager*, bars::TuxBarItem* item) { entries.push_back("manager " + item->Name()); }
    void ItemClick(classes::TObject*) { entries.push_back("item"); }
    // Throws without noting anything. The log then holds only what arrived at the application's
    // handler.
    void ItemClickRaises(classes::TObject*) { throw rtl::Exception("handler failed"); }
    // A handler of code that throws no library exception at all.
    void ItemClickThrowsOther(classes::TObject*) { throw 42; }
    void ActionExecute(classes::TObject*) { entries.push_back("action"); }
    // Keeps the exception's text behind a prefix: the failing handler above ends up as "error
    // handler failed".
    void Exception(classes::TObject*, const std::exception& error) { entries.push_back(std::string("error ") + error.what()); }
    // Frees the clicked item from inside the manager's click notification.
    void FreeingClick(bars::TuxBarManager*, bars::TuxBarItem* item)
    {
        // Noted before the delete, since the item may not be touched afterwards.
        entries.push_back("freed");
        delete item;
    }

    // One list for all the handlers, so comparing it with an expected list checks both the order
    // of the calls and that no other call came between.
    std::vector<std::string> entries;
};

using ItemBaseTest = ItemTest;

// A hint follows when it is empty or when its part before the bar equals the caption without the
// ampersand and the trailing dots. "&Open..." is compared as "Open", so "Open|Opens a file"
// becomes "Save|Opens a file" and keeps its long part. "Other" does not match, and neither does
// "Open...", whose dots are still there, so both stay as they are.
TEST_F(ItemBaseTest, AHintThatFollowedTheCaptionFollowsItsChange)
{
    const struct {
        const char* caption;
        const char* hint;
        const char* newCaption;
        const char* newHint;
    } cases[] = {
        {"&Open...", "Open", "&Save...", "Save"},
        {"&Open...", "Open|Opens a file", "&Save...", "Save|Opens a file"},
        {"&Open...", "Other", "&Save...", "Other"},
        {"&Open...", "", "&Save...", "Save"},
        {"&Open...", "Open...", "&Save...", "Open..."},
        {"Print", "Print", "Print &all", "Print all"},
    };
    for (const auto& c : cases) {
        auto* item = new bars::TuxBarItem(form);
        item->SetCaption(c.caption);
        // Set after the first caption, so it replaces whatever hint that caption may have produced
        // and each row starts with the hint in its table.
        item->SetHint(c.hint);
        item->SetCaption(c.newCaption);
        EXPECT_EQ(item->Hint(), c.newHint) << c.caption << " / " << c.hint;
        delete item;
    }
}

// A sub-item's caption names its menu and leaves its hint alone; a button that drops a menu down is a
// command like any other, whose hint follows its caption.
TEST_F(ItemBaseTest, OnlyASubItemKeepsItsHintWhenItsCaptionChanges)
{
    auto* menu = new bars::TuxBarPopupMenu(form);
    auto* dropDown = new bars::TuxBarButton(form);
    dropDown->SetButtonStyle(bars::bsDropDown);
    dropDown->SetDropDownMenu(menu);
    // Secures the point of the comparison: the drop-down button owns item links just as a sub-item
    // does. Owning links can therefore not be the test for leaving the hint alone.
    ASSERT_NE(dropDown->OwnedItemLinks(), nullptr);
    const struct {
        bars::TuxBarItem* item;
        const char* newHint;
    } cases[] = {
        {new bars::TuxBarSubItem(form), "File"},
        {dropDown, "Project"},
    };
    // Both items get the same three calls with a hint that matches the caption. Any difference in
    // the result comes from the class alone: the sub-item stays at "File" while the button moves
    // to "Project".
    for (const auto& c : cases) {
        c.item->SetCaption("&File");
        c.item->SetHint("File");
        c.item->SetCaption("&Project");
        EXPECT_EQ(c.item->Hint(), c.newHint) << c.item->ClassType().Name();
    }
}

// A click goes to the manager first and to the item's own handler second. The second half shows
// that a disabled item stops the click before either of them, so the manager is not told of clicks
// that have no effect.
TEST_F(ItemBaseTest, TheManagerHearsOfAClickBeforeTheItem)
{
    ClickLog log;
    manager->OnClickItem = bars::TuxBarClickItemEvent::Of<&ClickLog::ManagerClick>(&log);
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->OnClick = classes::TNotifyEvent::Of<&ClickLog::ItemClick>(&log);
    item->Click();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"manager Open", "item"}));

    log.entries.clear();
    item->SetEnabled(false);
    item->Click();
    EXPECT_TRUE(log.entries.empty());
}

// Click catches what a handler throws and passes it to the application, so its caller never sees
// it. This covers a library exception, whose text is handed on, and a thrown int, which has no
// text and is reported as "Unknown exception".
TEST_F(ItemBaseTest, AnExceptionOfTheHandlerReachesTheApplicationOnce)
{
    ClickLog log;
    // The application object is shared by the whole process and the log lives on this test's
    // stack. The handler is therefore taken off again at the end, or a later exception would call
    // into a dead object.
    gui::Application()->OnException = gui::TExceptionEvent::Of<&ClickLog::Exception>(&log);
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->OnClick = classes::TNotifyEvent::Of<&ClickLog::ItemClickRaises>(&log);
    EXPECT_NO_THROW(item->Click());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"error handler failed"}));
    log.entries.clear();
    item->OnClick = classes::TNotifyEvent::Of<&ClickLog::ItemClickThrowsOther>(&log);
    EXPECT_NO_THROW(item->Click());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"error Unknown exception"}));
    gui::Application()->OnException = {};
}

// The manager's handler may delete the item in the middle of its click. Click has to notice this
// before it reads OnClick or the action, as both would be read from freed memory.
TEST_F(ItemBaseTest, AnItemFreedByTheManagersNotificationIsNotClickedFurther)
{
    ClickLog log;
    manager->OnClickItem = bars::TuxBarClickItemEvent::Of<&ClickLog::FreeingClick>(&log);
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->OnClick = classes::TNotifyEvent::Of<&ClickLog::ItemClick>(&log);
    // The item is gone when this returns. From here on the test looks only at the log and the
    // manager's count and leaves the pointer alone.
    item->Click();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"freed"}));
    EXPECT_EQ(manager->GetItemCount(), 0);
}

// Sets two items on one action, one of them with a handler of its own. The handler replaces the
// action's execution and does not run in addition to it.
TEST_F(ItemBaseTest, AnActionRunsOnlyWhereTheItemHasNoHandlerOfItsOwn)
{
    ClickLog log;
    auto* action = new gui::TAction(form);
    action->SetCaption("&Open...");
    action->OnExecute = classes::TNotifyEvent::Of<&ClickLog::ActionExecute>(&log);

    bars::TuxBarItem* plain = AddItem("Plain", 0);
    plain->SetAction(action);
    EXPECT_EQ(plain->Caption(), "&Open...");
    plain->Click();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"action"}));
    // While the action supplies the caption and the click, the item has nothing of its own to
    // store. Storing them would freeze a copy that could later differ from the action.
    EXPECT_FALSE(plain->IsCaptionStored());
    EXPECT_FALSE(plain->IsOnClickStored());

    log.entries.clear();
    bars::TuxBarItem* own = AddItem("Own", 0);
    own->SetAction(action);
    own->OnClick = classes::TNotifyEvent::Of<&ClickLog::ItemClick>(&log);
    own->Click();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"item"}));
    // A handler given to the item itself differs from what the action supplies, so it has to be
    // stored even though the action is still linked.
    EXPECT_TRUE(own->IsOnClickStored());

    // The action going takes the link with it; the item keeps what it was given.
    delete action;
    EXPECT_EQ(plain->Action(), nullptr);
    EXPECT_EQ(plain->Caption(), "&Open...");
    // With the action gone there is nothing left to supply the caption on loading, so the same
    // text that was not stored before now has to be.
    EXPECT_TRUE(plain->IsCaptionStored());
}

// An item without links answers its own shortcut by clicking. An item that owns links offers the
// keys to them and returns their answer: pressing its own Ctrl+O reaches the links, they decline,
// and the result is false. A disabled item does neither, so its links are not even asked.
TEST_F(ItemBaseTest, ShortcutsReachEnabledItemsAndTheLinksAnItemOwns)
{
    constexpr gui::TShortCut ctrlO = gui::scCtrl | 'O';
    constexpr gui::TShortCut ctrlS = gui::scCtrl | 'S';
    ClickLog log;
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->SetShortCut(ctrlO);
    item->OnClick = classes::TNotifyEvent::Of<&ClickLog::ItemClick>(&log);
    // These links stand in for a menu that answers Ctrl+S alone. They note each shortcut offered
    // to them, which lets the table tell a refusal from never having been asked.
    PlacedLinks links(nullptr, ctrlS);
    auto* owning = new OwningItem(form, links);
    owning->SetShortCut(ctrlO);

    const struct {
        bars::TuxBarItem* item;
        bool enabled;
        gui::TShortCut pressed;
        bool handled;
        int clicks;
        std::size_t offeredToLinks;
    } cases[] = {
        {item, true, ctrlO, true, 1, 0},
        {item, true, ctrlS, false, 0, 0},
        {item, false, ctrlO, false, 0, 0},
        {owning, true, ctrlS, true, 0, 1},
        {owning, true, ctrlO, false, 0, 1},
        {owning, false, ctrlS, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The log, the links and the enabled state are shared by the rows, so each row clears or
        // sets them before pressing its keys.
        log.entries.clear();
        links.offered.clear();
        c.item->SetEnabled(c.enabled);
        EXPECT_EQ(c.item->HandleEnabledAction(c.pressed), c.handled) << c.item->Name() << " " << c.pressed;
        EXPECT_EQ(int(log.entries.size()), c.clicks) << c.item->Name() << " " << c.pressed;
        EXPECT_EQ(links.offered.size(), c.offeredToLinks) << c.item->Name() << " " << c.pressed;
    }
}

// Being shown as enabled during customising is a matter of reading, not a change to the setting:
// once customising ends, the placed item reads as disabled again. The item without a category does
// not get this treatment.
TEST_F(ItemBaseTest, WhileCustomisingADisabledItemWithACategoryShowsEnabled)
{
    bars::TuxBarItem* placed = AddItem("Placed", 0);
    auto* unplaced = new bars::TuxBarItem(form);
    placed->SetEnabled(false);
    unplaced->SetEnabled(false);
    manager->SetCustomizing(true);
    EXPECT_TRUE(placed->GetEnabled());
    EXPECT_FALSE(unplaced->GetEnabled());
    manager->SetCustomizing(false);
    EXPECT_FALSE(placed->GetEnabled());
}

// An item joins through the form that owns it and leaves in its destructor. Names are found
// regardless of case, so "OPEN" finds "Open". A new name is the class name without its leading T
// plus the first free number: uxBarItem1, then uxBarItem2 once the first is taken.
TEST_F(ItemBaseTest, ItemsJoinTheManagerOfTheirOwnerAndLeaveItWhenFreed)
{
    bars::TuxBarItem* item = AddItem("Open", 0);
    EXPECT_EQ(item->OwningBarManager(), manager);
    EXPECT_EQ(manager->GetItemAt(0), item);
    EXPECT_EQ(manager->FindItemByName("OPEN"), item);
    EXPECT_EQ(manager->UniqueItemName(bars::TuxBarItem::StaticClass()), "uxBarItem1");
    item->SetName("uxBarItem1");
    EXPECT_EQ(manager->UniqueItemName(bars::TuxBarItem::StaticClass()), "uxBarItem2");
    delete item;
    EXPECT_EQ(manager->GetItemCount(), 0);
    // Index 0 is out of range in an empty manager and gives null.
    EXPECT_EQ(manager->GetItemAt(0), nullptr);
}

// Four setters run but three notifications are expected: one for each glyph and one for the first
// caption. The repeated caption changes nothing and stays silent, which spares the lists a
// needless update.
TEST_F(ItemBaseTest, GlyphAndCaptionChangesReachTheListsHoldingTheItem)
{
    bars::TuxBarItem* item = AddItem("Open", 0);
    // Attached after the item has joined the manager, so that its arrival is not among the changes
    // heard.
    Listener listener(*manager->ItemList());
    item->Glyph()->SetSize(4, 4);
    item->LargeGlyph()->SetSize(8, 8);
    item->SetCaption("&Open");
    item->SetCaption("&Open");
    const Heard changed{manager->ItemList(), item, bars::lcChanged};
    EXPECT_EQ(listener.changed, (std::vector<Heard>{changed, changed, changed}));
    // The listener goes before the form's items do.
    manager->ItemList()->SetOnNotify({});
    manager->ItemList()->SetOnChange({});
    EXPECT_EQ(bars::uxBarVisibleToItemVisible(true), bars::ivAlways);
    EXPECT_EQ(bars::uxBarVisibleToItemVisible(false), bars::ivNever);
}

// A width of -1 is refused and the earlier 40 stays, a merge order of -3 leaves 0, and category 7
// leaves the item in category 0. Callers get no error in any of these cases.
TEST_F(ItemBaseTest, SettingsOutsideTheirRangeAreIgnoredOrClamped)
{
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->SetWidth(40);
    item->SetWidth(-1);
    item->SetMergeOrder(-3);
    item->SetCategory(7);
    EXPECT_EQ(item->Width(), 40);
    EXPECT_EQ(item->MergeOrder(), 0);
    EXPECT_EQ(item->Category(), 0);
}


// A style slot gives only what its style assigned; the rest, and an empty slot, give the defaults. An
// edit's second slot is its edit box's own style.
TEST_F(ItemBaseTest, AStyleSlotGivesTheValuesItsStyleAssignedAndTheDefaultsForTheRest)
{
    // The style holds real values for all four settings from the start. Only the assigned mask
    // changes between rows, so a default in the result shows that the mask was respected and not
    // that the value was missing.
    auto* style = new editors::TclStyle(form);
    style->SetColor(gui::clRed);
    style->SetTextColor(gui::clBlue);
    gui::TFont font;
    font.SetName("Courier New");
    style->SetFont(&font);
    gui::TBitmap picture;
    picture.SetSize(4, 4);
    style->SetBitmap(&picture);
    auto* edit = new bars::TuxBarEdit(form);
    const struct {
        const char* name;
        editors::TclStyleValues assigned;
    } cases[] = {
        {"nothing", 0},
        {"the colour", editors::StyleValueBit(editors::svColor)},
        {"the text colour and the font",
         editors::TclStyleValues(editors::StyleValueBit(editors::svTextColor) | editors::StyleValueBit(editors::svFont))},
        {"the bitmap", editors::StyleValueBit(editors::svBitmap)},
        {"everything", 0x0F},
    };
    // Each slot takes the style in turn while the other is emptied. Mixing up the two slots would
    // show either as values in the empty one or as defaults in the filled one.
    for (const int slot : {0, 1}) {
        edit->StylesData()->SetStyle(slot, style);
        edit->StylesData()->SetStyle(1 - slot, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in slot " + std::to_string(slot));
            // Switches which values count without losing the values themselves: the row "nothing"
            // runs before "everything", which still finds the red colour.
            style->SetAssignedValues(c.assigned);
            const auto has = [&](editors::TclStyleValue value) { return (c.assigned & editors::StyleValueBit(value)) != 0; };
            const bars::TuxBarItemStyleValues values = edit->GetStyleValues(slot);
            EXPECT_EQ(values.color, has(editors::svColor) ? gui::clRed : gui::clDefault);
            EXPECT_EQ(values.textColor, has(editors::svTextColor) ? gui::clBlue : gui::clDefault);
            // Font and bitmap are compared by address with the style's own objects. The result
            // borrows them, so they may not be used after the style has gone.
            EXPECT_EQ(values.font, has(editors::svFont) ? style->Font() : nullptr);
            EXPECT_EQ(values.bitmap, has(editors::svBitmap) ? style->Bitmap() : nullptr);
            const bars::TuxBarItemStyleValues empty = edit->GetStyleValues(1 - slot);
            EXPECT_EQ(empty.color, gui::clDefault);
            EXPECT_EQ(empty.textColor, gui::clDefault);
            EXPECT_EQ(empty.font, nullptr);
            EXPECT_EQ(empty.bitmap, nullptr);
        }
    }
    // The edit has slots 0 and 1. Asking for slot 2 gives the defaults just as an empty slot does.
    EXPECT_EQ(edit->GetStyleValues(2).color, gui::clDefault) << "a slot the item does not have";
}
}  // namespace
}  // namespace barstest
