#pragma once
// Which control shows the links of each kind of bar item, and which kinds the user is offered when adding
// items while customising the bars. Registering a kind also makes it readable from stored window data.

#include "platform/classes/ClassRegistry.h"

#include <memory>
#include <vector>

namespace gui {
class TBitmap;
}

namespace bars {

struct TRegItemRecord {
    const classes::TClassInfo* itemClass;
    const classes::TClassInfo* itemControlClass;
    // Offered in the customising window.
    bool visible;
};

class TuxBarItemList {
public:
    TuxBarItemList() = default;
    // Every kind still registered goes, the last first: a stored window naming one reads no more.
    ~TuxBarItemList();
    TuxBarItemList(const TuxBarItemList&) = delete;
    TuxBarItemList& operator=(const TuxBarItemList&) = delete;

    void AddItemClass(const classes::TClassInfo& itemClass, const classes::TClassInfo& itemControlClass,
                      bool visible);
    // Drops the first record of the class; the class stays readable while another record names it.
    void RemoveItemClass(const classes::TClassInfo& itemClass);
    int Count() const { return int(records_.size()); }
    const TRegItemRecord& Items(int index) const { return records_.at(std::size_t(index)); }
    int CountVisible() const;
    // Null outside 0 .. CountVisible() - 1.
    const classes::TClassInfo* VisibleClassAt(int index) const;
    // The control registered for exactly this item class; null when the class was not registered.
    const classes::TClassInfo* ItemControlClassOf(const classes::TClassInfo& itemClass) const;

private:
    std::vector<TRegItemRecord> records_;
};

// The unit's registry: made on first use, null once the unit is finalised.
TuxBarItemList* uxBarItemClassRegistry();
void RegisterBarItemClass(const classes::TClassInfo& itemClass, const classes::TClassInfo& itemControlClass,
                          bool visible);
void UnregisterBarItemClass(const classes::TClassInfo& itemClass);

// What draws the images of a fade: an item control, which draws an image at the top-left corner of its
// item rectangle.
class IuxBarFadingObject {
public:
    virtual void DrawFadingImage(gui::TBitmap& image) = 0;

protected:
    ~IuxBarFadingObject() = default;
};

// One fade of one item control between two looks. The list keeps its records' images.
struct TuxBarFadingRecord {
    TuxBarFadingRecord();
    ~TuxBarFadingRecord();

    const void* Control = nullptr;
    std::unique_ptr<gui::TBitmap> FadedInImage;
    std::unique_ptr<gui::TBitmap> FadedOutImage;
    IuxBarFadingObject* Target = nullptr;
    bool FadeIn = false;
};
using TuxBarFadingList = std::vector<std::unique_ptr<TuxBarFadingRecord>>;

// The unit's running fades, in the order they began: empty from start-up, null once the unit is finalised.
// No bar control fades its items, so only a fading helper would fill it.
TuxBarFadingList* uxBarFadingList();
// The control's first record; null when it has none.
TuxBarFadingRecord* uxBarFadingFind(const void* control);
// The fade's final look: the faded-in image of a fade-in, else the faded-out one, drawn by its target.
void uxBarFadingFinish(TuxBarFadingRecord& record);
// Ends the control's first fade, at its final look unless immediately.
void uxBarFadingRemove(const void* control, bool immediately);

}  // namespace bars
