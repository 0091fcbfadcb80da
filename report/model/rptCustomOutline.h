#pragma once
// The outline of a prepared report as the engine, the scripts and the preview see it: a tree of titled
// positions (page and vertical offset) kept inside the prepared pages, walked one level at a time from
// the current item.

#include "platform/classes/Persistent.h"

#include <string>

namespace report {

class TrptCustomEngine;
class TrptCustomPreviewPages;
class TrptXMLItem;

class TrptCustomOutline : public classes::TPersistent {
public:
    explicit TrptCustomOutline(TrptCustomPreviewPages& previewPages) : previewPages_(previewPages) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptCustomPreviewPages& PreviewPages() const { return previewPages_; }
    // The engine of the prepared pages: its CurY places the items scripts add.
    TrptCustomEngine* Engine() const;
    // The element under which the next item goes; null until the outline is first positioned.
    TrptXMLItem* CurrentItem() const { return currentItem_; }

    // The children of the current item; 0 when there is none.
    virtual int GetItemCount() = 0;
    // A new last child of the current item, on the prepared pages' WorkPage at top (rounded); it becomes
    // current.
    virtual void AddItem(const std::string& text, double top) = 0;
    // Child index of the current item becomes current.
    virtual void EnterItem(int index) = 0;
    virtual void LevelRoot() = 0;
    // The parent becomes current; at the root nothing changes.
    virtual void LevelUp() = 0;
    // page and top are set only when the item has them.
    virtual void ReadItem(int index, std::string& text, int& page, int& top) = 0;
    // When a kept-together block moves to the next page: every item added after mark (all of them for
    // null), at whatever level, goes one page on, moved alike so that the first lands at newTop.
    virtual void MoveFollowingItems(TrptXMLItem* mark, double newTop) = 0;
    // The item added last, wherever it nests; null while the outline has none. A mark for
    // MoveFollowingItems.
    virtual TrptXMLItem* GetLastItem() = 0;
    // Once a page's own entry is the current item: the items added after mark (all of them for null), a
    // kept-together block carried over to that page, go under the entry, nested among themselves as they
    // were. The item current before the entry, when it is one of them, is current again, so that the
    // block's further items join it.
    virtual void AdoptFollowingItems(TrptXMLItem* mark, TrptXMLItem* previousCurrent) = 0;

protected:
    void SetCurrentItem(TrptXMLItem* item) { currentItem_ = item; }

private:
    TrptCustomPreviewPages& previewPages_;
    TrptXMLItem* currentItem_ = nullptr;
};

}  // namespace report
