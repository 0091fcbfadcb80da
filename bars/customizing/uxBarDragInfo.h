#pragma once
// Dragging commands and links onto the bars while customising. A drag follows the mouse in a loop of its
// own with the mouse captured, marks where the link would land between the links under the cursor, shows
// what a release would do by the cursor, and on release inserts, moves or copies a link, changes a link's
// group line or removes a link dropped outside every bar.

#include "bars/model/manager/uxBarManager.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <memory>

namespace bars {

class TCustomuxBarControl;
class TuxBarItemLinks;

// What releasing the button would do.
enum TuxBarDragState { ddsNone, ddsNoDrop, ddsBeginGroup, ddsCategory, ddsCopy, ddsMove };

class TuxBarDragInfo final : public IuxBarItemDrag {
public:
    explicit TuxBarDragInfo(TuxBarManager* manager);
    ~TuxBarDragInfo() override;
    TuxBarDragInfo(const TuxBarDragInfo&) = delete;
    TuxBarDragInfo& operator=(const TuxBarDragInfo&) = delete;

    bool IsDragging() const override { return state_ != ddsNone; }
    TuxBarItem* DraggedItem() const override;
    TuxBarItemLink* DraggedItemLink() const override;
    void SetDraggedItem(TuxBarItem* item) override { item_.Reset(item); }
    void SetDraggedItemLink(TuxBarItemLink* link) override { link_.Reset(link); }
    void Run(TuxBarItem* item, TuxBarItemLink* link) override;
    bool KeepSourceWindow(win::HWND window) override;

    void StartDrag(TuxBarItem* item, TuxBarItemLink* link);
    void DragLoop();
    void EndDrag();

    // Where a release would put the link: null when no mark shows.
    TCustomuxBarControl* DropMarkControl() const;

private:
    void MouseMove();
    // At design time a command dragged over the customising window's categories may go to another
    // category: true while the cursor is over that list, which then decides the state alone.
    bool OverCategoryList(win::POINT screenPoint);
    // The sub-menu editor under the cursor opens its menu, when the menu may take the dragged item.
    void ActivateSubMenuEditorAt(win::POINT screenPoint);
    void FindDragOver(win::POINT screenPoint);
    void SetDragOverLink(TuxBarItemLink* link, TCustomuxBarControl* control);
    // Over a link with a control, or over a bar that shows none, whose links take the dragged item.
    bool OverDropTarget() const;
    // A toolbar takes no separator, a menu not the item whose menu it is.
    bool TakesDraggedItem(TuxBarItemLinks* links) const;
    bool Copying() const;
    bool DropLeavesLinkInPlace() const;
    void SetState(TuxBarDragState state);
    void UpdateFeedback();
    void ShowDropMark();
    void HideDropMark();
    void DrawDropMark();
    void FinishDrop();
    void AdjustBeginGroup();
    // The command goes to the category current in the customising window's list.
    void ChangeItemCategory();
    void DropLink(bool moving);
    void RemoveDraggedLink();
    TCustomuxBarControl* DragOverControl() const;
    TuxBarItemLink* DragOverLink() const;

    TuxBarManager* manager_;
    controls::TclObjectLinkHolder item_;
    controls::TclObjectLinkHolder link_;
    win::POINT pressPoint_{};
    win::HCURSOR defaultCursor_ = nullptr;
    win::HWND captureWindow_ = nullptr;
    // The hidden window of a menu closed under the drag; destroyed when the drag ends.
    win::HWND sourceWindow_ = nullptr;
    TuxBarDragState state_ = ddsNone;
    int lockCount_ = 0;
    bool updatePending_ = false;
    controls::TclObjectLinkHolder dragOverControl_;
    controls::TclObjectLinkHolder markControl_;
    controls::TclObjectLinkHolder dragOverLink_;
    bool overVertical_ = false;
    bool overFirstPart_ = false;
    bool overGroupZone_ = false;
    win::RECT markRect_{};
    bool markVertical_ = false;
    bool markFirstPart_ = false;
};

namespace detail {
// Every manager made from now on has a drag of this kind.
void InstallItemDrag();
void RemoveItemDrag();
}  // namespace detail

}  // namespace bars
