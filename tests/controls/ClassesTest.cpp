// The geometry routines, the value classes, the class registries, object links and the component
// collection of the control foundation.

#include "controls/clClassRegistries.h"
#include "controls/clClasses.h"
#include "controls/clComponentCollections.h"
#include "controls/clFreeNotificator.h"
#include "controls/clGeometry.h"
#include "controls/clObjectLinks.h"

#include "tests/controls/ControlsFixture.h"

#include <string>
#include <vector>

namespace {

using controls::clMakeRect;
using win::RECT;

// TEST_F takes the suite name from this class, so the tests written with it run inside the shared
// ControlsTest fixture, while those written with plain TEST run without it.
class ClassesTest : public controlstest::ControlsTest {};

// Compares edges, not areas, so two empty rectangles at different places count as different. The
// join checks depend on this to see that an empty first rectangle came back unchanged.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Geometry, RangeCenterRoundsDownAndJoinIgnoresAnEmptySecondRect)
{
    // The centre is rounded towards minus infinity, not towards zero: 3 and 4 give 3.5 and so 3,
    // -3 and 0 give -1.5 and so -2, -3 and -4 give -3.5 and so -4. A plain integer division of the
    // sum would return -1 and -3 for the negative pairs.
    EXPECT_EQ(controls::clRangeCenter(3, 4), 3);
    EXPECT_EQ(controls::clRangeCenter(-3, 0), -2);
    EXPECT_EQ(controls::clRangeCenter(-3, -4), -4);
    EXPECT_EQ(controls::clRangeCenter(0, 0), 0);

    // Empty in width only (5 to 5) while its height is 4, so one collapsed dimension is enough to
    // make a rectangle empty.
    const RECT empty = clMakeRect(5, 5, 5, 9);
    EXPECT_TRUE(SameRect(controls::clRectJoin(clMakeRect(1, 2, 3, 4), clMakeRect(10, 10, 10, 20)),
                         clMakeRect(1, 2, 3, 4)));
    // An inverted second rectangle (right 8 below left 10) is ignored like one of zero width, even
    // when the first one is empty too.
    EXPECT_TRUE(SameRect(controls::clRectJoin(empty, clMakeRect(10, 10, 8, 20)), empty));
    // The rule is one-sided: an empty first rectangle still takes part. The smaller left and top
    // (5, 5) and the larger right and bottom (12, 20) are kept, so swapping the arguments can
    // change the result.
    EXPECT_TRUE(SameRect(controls::clRectJoin(empty, clMakeRect(10, 10, 12, 20)), clMakeRect(5, 5, 12, 20)));
}

TEST(Geometry, PlacingAndContaining)
{
    // Both sides are 21 long, an odd number, so that centring an even height has to round.
    const RECT r = clMakeRect(10, 20, 31, 41);
    // Horizontally (21 - 5) / 2 = 8 puts the left edge at 18; vertically (21 - 6) / 2 = 7.5 is cut
    // to 7 and puts the top at 27.
    EXPECT_TRUE(SameRect(controls::clRectPlaceCenteredWH(r, 5, 6), clMakeRect(18, 27, 23, 33)));
    // The 50 is the new bottom edge and 7 the height, so the top is 43; left and right come from
    // r.
    EXPECT_TRUE(SameRect(controls::clRectPlaceBottom(r, 50, 7), clMakeRect(10, 43, 31, 50)));
    // The second rectangle holds four margins, not a position: 10 + 1, 20 + 2, 31 - 3 and 41 - 4.
    EXPECT_TRUE(SameRect(controls::clRectInnerArea(r, clMakeRect(1, 2, 3, 4)), clMakeRect(11, 22, 28, 37)));
    // Containment is half-open: the left and top edges belong to the rectangle, the right and
    // bottom ones do not.
    EXPECT_TRUE(controls::clRectContainsXY(r, 10, 20));
    EXPECT_FALSE(controls::clRectContainsXY(r, 31, 20));
    EXPECT_FALSE(controls::clRectContainsXY(r, 10, 41));
    EXPECT_TRUE(controls::clRectHasNoArea(clMakeRect(0, 0, 0, 5)));
    // The midpoint rounds towards zero, -1.5 becoming -1, whereas clRangeCenter(-3, 0) gives -2.
    // The two are not interchangeable for negative coordinates.
    EXPECT_EQ(controls::clRectMidPoint(clMakeRect(-3, -3, 0, 0)).x, -1);
}

TEST_F(ClassesTest, RectAndSizeStoreOnlyChangesAndSizesNeverGoNegative)
{
    // The counter is declared before the objects whose handlers point at it, so it is destroyed
    // after them.
    struct Counter {
        int changes = 0;
        void Changed(classes::TObject*) { ++changes; }
    } counter;

    controls::TclRect rect(nullptr);
    rect.OnChange = rtl::MethodOf<&Counter::Changed>(&counter);
    rect.SetLeft(4);
    // Setting the value already held raises no event, which is why three setter calls count as two
    // changes.
    rect.SetLeft(4);
    rect.SetBottom(9);
    EXPECT_EQ(counter.changes, 2);
    controls::TclRect copy(nullptr);
    copy.Assign(&rect);
    // Edge index 0 reads the left edge and index 3 the bottom one.
    EXPECT_EQ(copy.GetEdgeByIndex(0), 4);
    EXPECT_EQ(copy.GetEdgeByIndex(3), 9);

    counter.changes = 0;
    controls::TclSize size(nullptr);
    size.OnChange = rtl::MethodOf<&Counter::Changed>(&counter);
    // The negative width is raised to 0 and then equals the width already held, so no change is
    // reported.
    size.SetWidth(-5);
    EXPECT_EQ(size.Width(), 0);
    EXPECT_EQ(counter.changes, 0);
    size.SetHeight(7);
    size.SetHeight(7);
    EXPECT_EQ(counter.changes, 1);
    // Index 0 is the height and index 1 the width, the reverse of the usual order. The zero width
    // therefore reports that it need not be stored, and the height of 7 that it must be.
    EXPECT_EQ(size.GetSizeByIndex(0), 7);
    EXPECT_FALSE(size.IsSizeValueStored(1));
    EXPECT_TRUE(size.IsSizeValueStored(0));
}

TEST_F(ClassesTest, StoredSizesLoadNegativeValuesAsZero)
{
    controls::TclSize size(nullptr);
    // Going through the property name instead of SetWidth shows that the lower limit of zero holds
    // on this route as well; the positive height passes unchanged.
    classes::SetPropValue(size, "Width", rtl::Variant(-12));
    classes::SetPropValue(size, "Height", rtl::Variant(30));
    EXPECT_EQ(size.Width(), 0);
    EXPECT_EQ(size.Height(), 30);
}

// A hierarchy like the framework's controls, and two classes to register against it.
const classes::TClassInfo& WinControlClass()
{
    // A function-local static is built on the first call and keeps one address from then on, which
    // matters because the registry tests compare class infos by address. The null parent makes
    // this class a root.
    static const classes::TClassInfo info("TWinControl", nullptr);
    return info;
}
const classes::TClassInfo& ButtonClass()
{
    // Calling WinControlClass() in the initializer builds the parent before the child, whichever
    // of these functions is called first.
    static const classes::TClassInfo info("TButton", &WinControlClass());
    return info;
}
const classes::TClassInfo& BitBtnClass()
{
    static const classes::TClassInfo info("TBitBtn", &ButtonClass());
    return info;
}
const classes::TClassInfo& CustomEditClass()
{
    static const classes::TClassInfo info("TCustomEdit", &WinControlClass());
    return info;
}
const classes::TClassInfo& XClass()
{
    // X and Y have no parent, so a search up their ancestry ends at the class itself.
    static const classes::TClassInfo info("X", nullptr);
    return info;
}
const classes::TClassInfo& YClass()
{
    static const classes::TClassInfo info("Y", nullptr);
    return info;
}

TEST(RegisteredClassList, FindsTheMostSpecificRegisteredAncestor)
{
    controls::TclRegisteredClassList list;
    // The first argument is the item class that lookups are matched against, the second the class
    // they return.
    list.RegisterPair(ButtonClass(), XClass());
    list.RegisterPair(WinControlClass(), YClass());
    // TBitBtn is not registered, so the search climbs to TButton and returns X. The pair for
    // TWinControl was registered later but does not win, because nearness in the hierarchy counts
    // before registration order.
    EXPECT_EQ(list.LookupRegisteredClass(BitBtnClass()), &XClass());
    EXPECT_EQ(list.LookupRegisteredClass(CustomEditClass()), &YClass());
    // X occurs only as the result side of a pair, which does not make it findable as an item
    // class.
    EXPECT_EQ(list.LookupRegisteredClass(XClass()), nullptr);

    // A later registration for the same item class wins; unregistering it brings the earlier back.
    list.RegisterPair(ButtonClass(), YClass());
    EXPECT_EQ(list.LookupRegisteredClass(BitBtnClass()), &YClass());
    list.UnregisterPair(ButtonClass(), YClass());
    EXPECT_EQ(list.LookupRegisteredClass(BitBtnClass()), &XClass());
    // Three registrations less one removal: the second pair for TButton had been kept beside the
    // first, not written over it.
    EXPECT_EQ(list.Count(), 2);
}

TEST(RegisteredClasses, SortsByTheDescriptionBeforeTheBar)
{
    controls::TclRegisteredClasses classes;
    classes.AddClass(ButtonClass(), "button|Zeta");
    classes.AddClass(XClass(), "Apple|Zzz");
    // Adding a class a second time changes nothing: the count stays 3, and the old description
    // stays too, since "again" would sort TButton to the front.
    classes.AddClass(ButtonClass(), "again");
    classes.AddClass(YClass(), "Banana");
    EXPECT_EQ(classes.Count(), 3);
    // Switching sorting on also orders the entries already present. The keys are button, Apple and
    // Banana; the words after the bar would put TButton (Zeta) before X (Zzz).
    classes.SetKeepSorted(true);
    EXPECT_EQ(classes.Items(0), &XClass());
    EXPECT_EQ(classes.Items(1), &YClass());
    EXPECT_EQ(classes.Items(2), &ButtonClass());
    // Once sorting is on, a new class goes straight to its place. Position 0 also shows that case
    // is ignored, as a comparison by character code would put "alpha" after "Apple".
    classes.AddClass(CustomEditClass(), "alpha");
    EXPECT_EQ(classes.IndexOf(CustomEditClass()), 0);
}

TEST_F(ClassesTest, ObjectLinksNameNullOnceTheirObjectIsGone)
{
    auto* first = new controls::TclComponent(nullptr);
    controls::TclComponent second(nullptr);
    controls::TclObjectLink* a = controls::clCreateObjectLink(first);
    // A second link to the same object, so that clearing only the first match on deletion would be
    // noticed.
    controls::TclObjectLink* b = controls::clCreateObjectLink(first);
    controls::TclObjectLink* c = controls::clCreateObjectLink(&second);
    EXPECT_EQ(controls::clCreateObjectLink(nullptr), nullptr);
    // Deleting the component sets Ref to null in its links but does not free them; whoever created
    // a link must still release it.
    delete first;
    EXPECT_EQ(a->Ref, nullptr);
    EXPECT_EQ(b->Ref, nullptr);
    EXPECT_EQ(c->Ref, &second);

    // Released after invalidation, a link is only freed: the other links stay registered.
    controls::clReleaseObjectLink(a);
    // Invalidation can also be asked for while the object lives: second still exists here, yet its
    // link drops it.
    controls::clInvalidateObjectLinks(&second);
    EXPECT_EQ(c->Ref, nullptr);
    controls::clReleaseObjectLink(b);
    controls::clReleaseObjectLink(c);

    // With every link released the controller is gone, and a new link starts a new one.
    controls::TclObjectLink* d = controls::clCreateObjectLink(&second);
    EXPECT_EQ(d->Ref, &second);
    controls::clReleaseObjectLink(d);
}

TEST_F(ClassesTest, FreeNotificatorReportsWatchedComponentsOnly)
{
    struct Watcher {
        std::vector<classes::TComponent*> freed;
        void Freed(classes::TComponent* c) { freed.push_back(c); }
    } watcher;
    controls::TclFreeNotificator notificator(nullptr);
    notificator.OnWatchedComponentFreed = rtl::MethodOf<&Watcher::Freed>(&watcher);
    auto* watched = new classes::TComponent(nullptr);
    auto* unwatched = new classes::TComponent(nullptr);
    notificator.WatchComponent(watched);
    notificator.WatchComponent(unwatched);
    // Withdrawn before the deletions, so freeing this component must not reach the handler.
    notificator.UnwatchComponent(unwatched);
    // A null component is accepted and leaves no trace in the reports.
    notificator.WatchComponent(nullptr);
    // The address is copied while the object is alive, because the value of a pointer should not
    // be used after delete.
    classes::TComponent* watchedAddress = watched;
    delete watched;
    delete unwatched;
    // Stops the test on a wrong count, as the next line would otherwise index an empty vector.
    ASSERT_EQ(watcher.freed.size(), 1u);
    EXPECT_EQ(watcher.freed[0], watchedAddress);
}

// A grid with a collection of columns, and a foreign class of item.
class TclGridColumn;

// The grid holds its columns by value. Its constructor is defined further down because it needs
// the class info of TclGridColumn, which is only declared at this point.
class TestGrid : public classes::TComponent {
public:
    explicit TestGrid(classes::TComponent* owner);
    controls::TclComponentCollection columns;
};

class TclGridColumn : public controls::TclComponentCollectionItem {
public:
    explicit TclGridColumn(classes::TComponent* owner) : TclComponentCollectionItem(owner) {}
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TclGridColumn", &TclComponentCollectionItem::StaticClass(),
                                              [](classes::TClassInfo& c) {
                                                  // This factory lets the collection create columns
                                                  // knowing nothing but the class info; AppendNewItem
                                                  // depends on it.
                                                  c.createComponent = [](classes::TComponent* owner) {
                                                      return new TclGridColumn(owner);
                                                  };
                                              });
        return info;
    }
    // Makes an instance report the column class. TForeignItem has no such override and so reports
    // the inherited class.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Maps a parent component to the collection the item belongs in. A null parent or one of
    // another type fails the cast and yields null.
    controls::TclComponentCollection* CollectionOfParent(classes::TComponent* parent) const override
    {
        auto* grid = dynamic_cast<TestGrid*>(parent);
        return grid ? &grid->columns : nullptr;
    }
};

class TForeignItem : public controls::TclComponentCollectionItem {
public:
    using TclComponentCollectionItem::TclComponentCollectionItem;
    // Offers the same collection as a real column would, so that the refusal tested below has to
    // come from the collection and not from a missing one.
    controls::TclComponentCollection* CollectionOfParent(classes::TComponent* parent) const override
    {
        auto* grid = dynamic_cast<TestGrid*>(parent);
        return grid ? &grid->columns : nullptr;
    }
};

TestGrid::TestGrid(classes::TComponent* owner) : TComponent(owner), columns(this, TclGridColumn::StaticClass()) {}

// Keeps the events in order. Items are stored as bare addresses and not looked into, so an entry
// remains comparable after its item is gone.
struct ActionLog {
    std::vector<std::pair<controls::TclComponentCollectionItem*, controls::TclComponentCollectionNotification>> seen;
    void Changed(classes::TObject*, controls::TclComponentCollectionItem* item,
                 controls::TclComponentCollectionNotification action)
    {
        seen.emplace_back(item, action);
    }
};

TEST_F(ClassesTest, CollectionReportsAddingExtractingAndOneForcedChangeOnUnlock)
{
    classes::TComponent form(nullptr);
    auto* grid = new TestGrid(&form);
    ActionLog log;
    grid->columns.OnChange = rtl::MethodOf<&ActionLog::Changed>(&log);

    controls::TclComponentCollectionItem* first = grid->columns.AppendNewItem();
    ASSERT_NE(first, nullptr);
    // The new item is owned by the grid's owner, while the grid itself is only its parent
    // component.
    EXPECT_EQ(first->Owner(), &form);
    EXPECT_EQ(first->GetParentComponent(), grid);
    EXPECT_EQ(first->IndexInCollection(), 0);
    controls::TclComponentCollectionItem* second = grid->columns.AppendNewItem();
    EXPECT_EQ(second->Id(), 1);
    // Deleting an item directly takes it out of the collection. OnChange hears of this once, as
    // ccnExtracted, and the index of the second item moves from 1 to 0.
    delete first;
    using controls::ccnAdded;
    using controls::ccnChanged;
    using controls::ccnExtracted;
    const std::vector<std::pair<controls::TclComponentCollectionItem*, controls::TclComponentCollectionNotification>>
        expected{{first, ccnAdded}, {second, ccnAdded}, {first, ccnExtracted}};
    EXPECT_EQ(log.seen, expected);
    EXPECT_EQ(second->IndexInCollection(), 0);

    // A foreign item is not taken.
    auto* foreign = new TForeignItem(&form);
    foreign->SetParentComponent(grid);
    EXPECT_EQ(foreign->Collection(), nullptr);
    EXPECT_EQ(grid->columns.ItemCount(), 1);

    log.seen.clear();
    // While locked, neither the added item nor the explicit notification reaches OnChange. The
    // forced unlock then sends a single ccnChanged, whose null item stands for the collection as a
    // whole.
    grid->columns.LockUpdates();
    grid->columns.AppendNewItem();
    second->NotifyChanged();
    grid->columns.UnlockUpdates(true);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].first, nullptr);
    EXPECT_EQ(log.seen[0].second, ccnChanged);

    log.seen.clear();
    // Two items are present here, yet clearing sends one ccnChanged instead of an extraction for
    // each.
    grid->columns.Clear();
    EXPECT_EQ(grid->columns.ItemCount(), 0);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].second, ccnChanged);
}

TEST_F(ClassesTest, CollectionItemNotificationsSeeExtractingThenExtracted)
{
    struct LoggingCollection : controls::TclComponentCollection {
        using TclComponentCollection::TclComponentCollection;
        std::vector<controls::TclComponentCollectionNotification> seen;
        // This hook sees a finer sequence than OnChange: ccnExtracting arrives before
        // ccnExtracted, while the OnChange test above lists only the latter.
        void ItemNotification(controls::TclComponentCollectionItem*,
                              controls::TclComponentCollectionNotification action) override
        {
            seen.push_back(action);
        }
    };
    classes::TComponent form(nullptr);
    TestGrid grid(nullptr);
    LoggingCollection collection(&grid, TclGridColumn::StaticClass());
    auto* item = new TclGridColumn(&form);
    item->MoveToCollection(&collection);
    delete item;
    const std::vector<controls::TclComponentCollectionNotification> expected{controls::ccnAdded, controls::ccnExtracting,
                                                                            controls::ccnExtracted};
    EXPECT_EQ(collection.seen, expected);
}

TEST_F(ClassesTest, UniqueItemNamesFollowTheParentsName)
{
    classes::TComponent form(nullptr);
    TestGrid grid(nullptr);
    grid.SetName("Grid1");
    auto* column = new TclGridColumn(&form);

    // The name is the parent's name, the class name without the given prefix, and a number: Grid1
    // + GridColumn + 1.
    EXPECT_EQ(controls::clMakeUniqueItemName(&form, &grid, column, "Tcl", ""), "Grid1GridColumn1");
    // A caption replaces the class part, loses its space and gets no number as long as the result
    // is free.
    EXPECT_EQ(controls::clMakeUniqueItemName(&form, &grid, column, "Tcl", "Net Sales"), "Grid1NetSales");
    // A caption starting with a digit does not replace the class part but follows it.
    EXPECT_EQ(controls::clMakeUniqueItemName(&form, &grid, column, "Tcl", "2nd"), "Grid1GridColumn2nd");
    // The prefix X does not match, so only the leading T of the class name is dropped, leaving
    // clGridColumn.
    EXPECT_EQ(controls::clMakeUniqueItemName(&form, &grid, column, "X", ""), "Grid1clGridColumn1");

    // The item itself is no clash; another component of the owner is, in any case.
    column->SetName("grid1gridcolumn1");
    EXPECT_EQ(controls::clMakeUniqueItemName(&form, &grid, column, "Tcl", ""), "Grid1GridColumn1");
    auto* other = new TclGridColumn(&form);
    // Grid1GridColumn1 clashes with the column's lower-case name, so the number moves on to 2.
    EXPECT_EQ(controls::clMakeUniqueItemName(&form, &grid, other, "Tcl", ""), "Grid1GridColumn2");
    column->SetName("grid1netsales");
    // A caption name that is taken gets a number after all, starting at 1.
    EXPECT_EQ(controls::clMakeUniqueItemName(&form, &grid, other, "Tcl", "Net Sales"), "Grid1NetSales1");
}

TEST(TextRoutines, CharacterLengthsStayInsideTheText)
{
    // Positions count from 1. Both 0 and 4 lie outside "abc" and give length 0 instead of reading
    // beyond the text.
    EXPECT_EQ(controls::clCharByteLength("abc", 1), 1);
    EXPECT_EQ(controls::clCharByteLength("abc", 3), 1);
    EXPECT_EQ(controls::clCharByteLength("abc", 0), 0);
    EXPECT_EQ(controls::clCharByteLength("abc", 4), 0);
    EXPECT_EQ(controls::clCharByteLength("", 1), 0);
    EXPECT_EQ(controls::clNextCharPosition("ab", 2), 3);
    // Position 3 is one past the end of "ab" and is where moving forward stops; moving back stops
    // at 1 in the same way.
    EXPECT_EQ(controls::clNextCharPosition("ab", 3), 3);
    EXPECT_EQ(controls::clPrevCharPosition("ab", 1), 1);
}

}  // namespace
