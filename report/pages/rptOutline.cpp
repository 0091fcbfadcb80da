/*
 * Keeps the outline as a tree of elements in the document and works from a current item: adding,
 * entering and levelling move it, counting and reading look at its children. Items added after a
 * mark can be found again, to be shifted to the next page, put under another item or, by count,
 * deleted. This relies on new items coming last in document order.
 */
#include "report/pages/rptOutline.h"

#include "platform/rtl/Numbers.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/xml/rptXML.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/model/xml/rptXMLReader.h"
#include "report/pages/detail/PreparedValues.h"

#include <set>
#include <vector>

namespace report {

namespace {

// Every item under root in document order, without recursion: a script may nest items deeply.
std::vector<TrptXMLItem*> CollectItems(TrptXMLItem& root)
{
    std::vector<TrptXMLItem*> items;
    // Each entry pairs an item with the index of its next child. The root is only the starting
    // point and is not collected.
    std::vector<std::pair<TrptXMLItem*, int>> path{{&root, 0}};
    while (!path.empty()) {
        auto& [item, next] = path.back();
        if (next == item->Count()) {
            path.pop_back();
            continue;
        }
        // The index advances before emplace_back, which may move the vector's storage and leave
        // item and next dangling.
        TrptXMLItem& child = item->Items(next++);
        items.push_back(&child);
        path.emplace_back(&child, 0);
    }
    return items;
}

void MoveItem(TrptXMLItem& item, double distance)
{
    // The sum is made in 64 bits, so the largest 32-bit page number does not overflow; a page that
    // cannot be read counts as 0.
    item.SetProp("page", std::to_string(std::int64_t(detail::IntProp(item, "page").value_or(0)) + 1));
    item.SetProp("top", std::to_string(rtl::RoundToInt(detail::IntProp(item, "top").value_or(0) + distance)));
}

}  // namespace

TrptOutline::TrptOutline(TrptCustomPreviewPages& previewPages, TrptXMLDocument& document)
    : TrptCustomOutline(previewPages), document_(document)
{
}

const classes::TClassInfo& TrptOutline::StaticClass()
{
    static const classes::TClassInfo info("TrptOutline", &TrptCustomOutline::StaticClass());
    return info;
}

TrptXMLItem& TrptOutline::Root()
{
    return document_.Root().FindItem("outline");
}

int TrptOutline::GetItemCount()
{
    return CurrentItem() ? CurrentItem()->Count() : 0;
}

void TrptOutline::AddItem(const std::string& text, double top)
{
    if (!CurrentItem())
        LevelRoot();
    // A saved outline must read back: at the reader's nesting limit the item goes beside the current one.
    TrptXMLItem* parent = CurrentItem();
    int depth = 0;
    // The depth counts the parent itself and everything above it, the document's root included.
    for (const TrptXMLItem* item = parent; item; item = item->Parent())
        ++depth;
    if (depth >= TrptXMLReader::kMaxDepth && parent->Parent())
        parent = parent->Parent();
    TrptXMLItem& item = parent->Add();
    item.SetName("item");
    item.SetText("text=\"" + StrToXML(text) + "\" page=\"" + std::to_string(PreviewPages().WorkPage) + "\" top=\""
                 + std::to_string(rtl::RoundToInt(top)) + "\"");
    // The new item becomes the current one, so the next AddItem nests under it unless LevelUp or
    // LevelRoot comes between.
    SetCurrentItem(&item);
}

void TrptOutline::EnterItem(int index)
{
    if (CurrentItem() && index >= 0 && index < CurrentItem()->Count())
        SetCurrentItem(&CurrentItem()->Items(index));
}

void TrptOutline::LevelRoot()
{
    SetCurrentItem(&Root());
}

void TrptOutline::LevelUp()
{
    // Climbing stops at the outline element; beyond it, items would be added outside the outline.
    if (CurrentItem() && CurrentItem() != &Root() && CurrentItem()->Parent())
        SetCurrentItem(CurrentItem()->Parent());
}

void TrptOutline::ReadItem(int index, std::string& text, int& page, int& top)
{
    // For a wrong index the caller's variables keep their values, and so do page and top when
    // their attribute is no number. Callers should set defaults first.
    if (!CurrentItem() || index < 0 || index >= CurrentItem()->Count())
        return;
    const TrptXMLItem& item = CurrentItem()->Items(index);
    text = item.Prop("text");
    if (const auto value = detail::IntProp(item, "page"))
        page = *value;
    if (const auto value = detail::IntProp(item, "top"))
        top = *value;
}

std::vector<TrptXMLItem*> TrptOutline::FollowingItems(TrptXMLItem* mark)
{
    // Items are only ever added after the last one in document order: those after the mark are the block's,
    // the mark's own items, then those after it at its level and after each level above. They are found
    // from the mark, so a block moved costs its own items, not the outline's before it.
    if (!mark)
        return CollectItems(Root());
    TrptXMLItem* level = mark;
    while (level && level != &Root())
        level = level->Parent();
    // The climb ran out of parents: the mark is not in this outline, so nothing follows it.
    if (!level)
        return {};
    std::vector<TrptXMLItem*> items = CollectItems(*mark);
    // With A holding A1 and A2, and B after A, the mark A1 gives A2 on the first round and B on
    // the second.
    for (TrptXMLItem* item = mark; item != &Root(); item = item->Parent()) {
        TrptXMLItem& parent = *item->Parent();
        int after = parent.Count();
        // The search runs from the back, so its cost is the number of siblings after the item, not
        // before it.
        while (&parent.Items(after - 1) != item)
            --after;
        for (; after < parent.Count(); ++after) {
            items.push_back(&parent.Items(after));
            const std::vector<TrptXMLItem*> below = CollectItems(parent.Items(after));
            items.insert(items.end(), below.begin(), below.end());
        }
    }
    return items;
}

void TrptOutline::MoveFollowingItems(TrptXMLItem* mark, double newTop)
{
    const std::vector<TrptXMLItem*> items = FollowingItems(mark);
    if (items.empty())
        return;
    // The first item sets the distance for all: if it moves from 700 to 20, one at 750 goes to 70,
    // keeping the spacing.
    const double distance = newTop - detail::IntProp(*items.front(), "top").value_or(0);
    for (TrptXMLItem* item : items)
        MoveItem(*item, distance);
}

void TrptOutline::AdoptFollowingItems(TrptXMLItem* mark, TrptXMLItem* previousCurrent)
{
    TrptXMLItem* entry = CurrentItem();
    if (!entry)
        return;
    std::vector<TrptXMLItem*> block = FollowingItems(mark);
    // The entry and everything under it stay out of the block, since an item cannot be moved into
    // itself.
    std::erase_if(block, [entry](const TrptXMLItem* item) {
        for (const TrptXMLItem* up = item; up; up = up->Parent())
            if (up == entry)
                return true;
        return false;
    });
    const std::set<const TrptXMLItem*> inBlock(block.begin(), block.end());
    // The block's outermost items, in order, take their items along.
    for (TrptXMLItem* item : block)
        if (!inBlock.contains(item->Parent()))
            entry->AddItem(*item);
    // If the former current item moved with the block, work goes on there; otherwise the entry
    // stays current.
    if (inBlock.contains(previousCurrent))
        SetCurrentItem(previousCurrent);
}

// Follows the last child down to the deepest level. An empty outline gives null, which
// FollowingItems takes as a mark before all items.
TrptXMLItem* TrptOutline::GetLastItem()
{
    TrptXMLItem* last = nullptr;
    for (TrptXMLItem* item = &Root(); item->Count() > 0;)
        last = item = &item->Items(item->Count() - 1);
    return last;
}

int TrptOutline::ItemMark()
{
    TrptXMLItem& root = document_.Root();
    const int index = root.IndexOf("outline");
    return index < 0 ? 0 : int(CollectItems(root.Items(index)).size());
}

void TrptOutline::RemoveItemsFrom(int mark)
{
    TrptXMLItem& root = document_.Root();
    const int index = root.IndexOf("outline");
    if (index < 0)
        return;
    const std::vector<TrptXMLItem*> items = CollectItems(root.Items(index));
    // From the last backwards, so that a removed item's descendants have gone before it.
    for (int i = int(items.size()) - 1; i >= mark && i >= 0; --i)
        delete items[std::size_t(i)];
    // The current item may be among those deleted, so the outline element takes its place.
    SetCurrentItem(&root.Items(index));
}

}  // namespace report
