#pragma once
// The outline kept inside the prepared-report document: "item" elements under its "outline" element,
// each with its text, page (from 0) and top, nested as the engine and scripts add them.

#include "report/model/rptCustomOutline.h"
#include "report/model/xml/rptXMLItem.h"

#include <vector>

namespace report {

class TrptXMLDocument;

class TrptOutline : public TrptCustomOutline {
public:
    TrptOutline(TrptCustomPreviewPages& previewPages, TrptXMLDocument& document);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int GetItemCount() override;
    // Without a current item the item goes under the root; one that would nest deeper than a saved
    // prepared report can be read back goes beside the current item.
    void AddItem(const std::string& text, double top) override;
    // Nothing for an index that is no child.
    void EnterItem(int index) override;
    void LevelRoot() override;
    void LevelUp() override;
    void ReadItem(int index, std::string& text, int& page, int& top) override;
    void MoveFollowingItems(TrptXMLItem* mark, double newTop) override;
    void AdoptFollowingItems(TrptXMLItem* mark, TrptXMLItem* previousCurrent) override;
    TrptXMLItem* GetLastItem() override;

    // The number of items, counted through the tree; RemoveItemsFrom(that count) later removes exactly the
    // items added meanwhile (items are only ever added after the last one).
    int ItemMark();
    void RemoveItemsFrom(int mark);
    // The document was emptied: no item is current any more.
    void Forget() { SetCurrentItem(nullptr); }

private:
    TrptXMLItem& Root();
    // The items added after mark, in document order (all of them for null).
    std::vector<TrptXMLItem*> FollowingItems(TrptXMLItem* mark);

    TrptXMLDocument& document_;
};

}  // namespace report
