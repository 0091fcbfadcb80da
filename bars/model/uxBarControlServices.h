#pragma once
// What the bar model asks of the windows that show it. The manager, its bars, the item links and items,
// the hooks and the owner window hold bar controls, toolbars, docks, item controls and menus by pointer
// only; they make them, place them and tell them what changed through this interface, which the bar
// controls implement and install when they start. Its operations are grouped by the kind of control they
// are about; each says what the model relies on.

#include "bars/model/uxBarControlPtr.h"
#include "bars/model/uxBarItem.h"
#include "bars/model/uxBarPainterStyles.h"
#include "bars/model/uxBars.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <string>
#include <vector>

namespace classes {
class TComponent;
class TObject;
}
namespace controls {
class TclCanvas;
class TclCustomLookAndFeelPainter;
using TclCustomLookAndFeelPainterClass = const TclCustomLookAndFeelPainter*;
}
namespace gui {
class TCustomListBox;
class TFont;
class TWinControl;
}

namespace bars {

class IuxBarAccessibilityHelper;
class IuxBarHintWindow;
class TCustomuxBarControl;
class TuxBar;
class TuxBarControl;
class TuxBarCustomCombo;
class TuxBarCustomHintViewInfo;
class TuxBarDockControl;
class TuxBarDropDownListBox;
class TuxBarEditControl;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;
class TuxBarPopupMenu;
class TuxBarScreenTip;
class TuxDockControl;
class TuxDockRow;

// Where a popup menu's window shows: at the point, beside or below its owner.
struct TuxBarMenuPlacement {
    win::POINT At{};
    // The item control the menu drops down from, whose bar control the menu closes with.
    TuxBarItemControl* OwnerItemControl = nullptr;
    const win::RECT* OwnerBounds = nullptr;
    gui::TWinControl* OwnerControl = nullptr;
    int OwnerWidth = 0;
    int OwnerHeight = 0;
    win::HWND ParentWindow = nullptr;
    bool ShowAnimation = true;
    classes::TNotifyEvent OnPopup;
    classes::TNotifyEvent OnCloseUp;
};

// What changed of an item that its links' controls show.
enum class TuxBarItemControlChange {
    View,
    Caption,
    Enabled,
    Glyph,
    HotGlyph,
    LargeGlyph,
    Width,
    PaintStyle,
    Style,
    Visible
};

class IuxBarControlServices {
public:
    // --- Bar controls: the windows of toolbars, the main menu bar, sub-menus and popup menus ---

    // Shows the hint of a caption button that became hot and hides it otherwise.
    virtual void UpdateHint(TCustomuxBarControl* control, bool activate, const std::string& text,
                            classes::TObject* owner) = 0;
    // The look of a hint shown for an element of the control, made by its painter; the caller owns it.
    virtual TuxBarCustomHintViewInfo* CreateHintViewInfo(TCustomuxBarControl* control, const std::string& text,
                                                         const std::string& shortCutText,
                                                         TuxBarScreenTip* screenTip) = 0;
    virtual win::POINT CalcHintPosition(TCustomuxBarControl* control, win::POINT cursorPos, win::SIZE hintSize) = 0;
    // A bar of the keyboard-navigated kind shows no hints for its selection while the keys move through it.
    virtual bool SuppressesHints(TCustomuxBarControl* control) = 0;
    // The kind an item change that rebuilds some kinds of bar control counts the control as (one bit).
    virtual TuxBarControlKinds RebuildKindOf(TCustomuxBarControl* control) = 0;
    // The bar control in menu mode, whose menus the keys and the mouse work in; null when none is.
    virtual TCustomuxBarControl* ActiveBarControl() = 0;
    // In menu mode: the user moves through it with the keys or the mouse.
    virtual bool IsActive(TCustomuxBarControl* control) = 0;
    // Shows the bars as customising shows them: items are dragged, not run.
    virtual bool IsCustomizing(TCustomuxBarControl* control) = 0;
    // The helper the control makes on first request.
    virtual IuxBarAccessibilityHelper* AccessibilityHelper(TCustomuxBarControl* control) = 0;
    // Everything the control shows is laid out and painted again.
    virtual void InvalidateAll(TCustomuxBarControl* control) = 0;
    // The control's window: its handle, bounds and visibility.
    virtual gui::TWinControl* Window(TCustomuxBarControl* control) = 0;
    virtual bool IsDestroying(TCustomuxBarControl* control) = 0;
    // The topmost bar control of the chain of parent bars; the climb stops at a bar control being destroyed.
    virtual TCustomuxBarControl* TopParentBar(TCustomuxBarControl* control) = 0;
    // The pointer left the control: it drops its highlight.
    virtual void MouseLeft(TCustomuxBarControl* control) = 0;
    // Leaves menu mode; a menu closes with the menus it opened.
    virtual void Close(TCustomuxBarControl* control) = 0;
    // The bar control a sub-menu opened from; null for a toolbar.
    virtual TCustomuxBarControl* ParentBarControl(TCustomuxBarControl* control) = 0;
    virtual TuxBarItemLinks* ItemLinks(TCustomuxBarControl* control) = 0;
    // The links the control shows (null: none); the control is made for the links' owner.
    virtual void ShowLinks(TCustomuxBarControl* control, TuxBarItemLinks* links) = 0;
    // The links let go of their control: a control its owner is already destroying goes later, with
    // links it must no longer touch; any other goes now with its item controls.
    virtual void ReleaseBarControl(TCustomuxBarControl* control) = 0;
    // A link that goes is forgotten wherever the control remembers it.
    virtual void ForgetLink(TCustomuxBarControl* control, const TuxBarItemLink* link) = 0;
    virtual TuxBarItemControl* SelectedControl(TCustomuxBarControl* control) = 0;
    // Repaints the old and the new selection; null selects nothing.
    virtual void SetSelectedControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) = 0;
    virtual void ClearSelection(TCustomuxBarControl* control) = 0;
    virtual void InvalidateItemControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) = 0;
    // A vertical toolbar that turns its items' texts.
    virtual bool RotatesText(TCustomuxBarControl* control) = 0;
    virtual TuxBarManager* BarManager(TCustomuxBarControl* control) = 0;
    // The links as designed while the control shows its expanded container items in their place.
    virtual std::vector<TuxBarItemLink*> DesignedLinks(TCustomuxBarControl* control) = 0;
    // Lays the control out again; with recreate its item controls are made anew first.
    virtual void RebuildBar(TCustomuxBarControl* control, bool recreate) = 0;
    virtual void RecreateItemControls(TCustomuxBarControl* control) = 0;
    // Paints the bar again: its frame, background and item controls.
    virtual void RepaintBar(TCustomuxBarControl* control) = 0;
    // The same with the window's frame.
    virtual void RepaintWithFrame(TCustomuxBarControl* control) = 0;
    virtual void CaptionButtonsChanged(TCustomuxBarControl* control) = 0;
    // A status bar's size grip shows only while the bar touches its owner's bounds.
    virtual bool TouchesOwnerBounds(TCustomuxBarControl* control) = 0;
    virtual TuxBarPainter* Painter(TCustomuxBarControl* control) = 0;
    virtual TuxBarDockingStyle DockingStyle(TCustomuxBarControl* control) = 0;
    virtual void SetDockingStyle(TCustomuxBarControl* control, TuxBarDockingStyle style) = 0;
    virtual TuxDockControl* DockControl(TCustomuxBarControl* control) = 0;
    virtual void SetDockControl(TCustomuxBarControl* control, TuxDockControl* dockControl) = 0;
    virtual void ApplyAlphaBlend(TCustomuxBarControl* control) = 0;
    // Whether the window's activation closes the control, which belongs to the manager's bars.
    virtual bool CanCloseFor(TCustomuxBarControl* control, TuxBarManager* manager, win::HWND wnd) = 0;
    // Hides a floating toolbar's window without freeing it.
    virtual void HideWindow(TCustomuxBarControl* control) = 0;
    // Lays its links out one below the other.
    virtual bool IsVerticalLayout(TCustomuxBarControl* control) = 0;
    virtual TuxBarItemControl* ItemControlAt(TCustomuxBarControl* control, win::POINT clientPoint) = 0;
    virtual win::RECT ItemScreenRect(TCustomuxBarControl* control, TuxBarItemControl* itemControl) = 0;
    // The font of its edit and combo items.
    virtual gui::TFont* EditFont(TCustomuxBarControl* control) = 0;
    // Made for a sub-item's menu.
    virtual TCustomuxBarControl* CreateSubMenuControl(TuxBarManager* manager) = 0;
    // The class of the menu windows popup menus show in.
    virtual const classes::TClassInfo& SubMenuControlClass() = 0;
    virtual bool IsSubMenuControl(TCustomuxBarControl* control) = 0;
    // Places the new menu of a popup menu as it asks and shows it; a menu that fails to show is closed.
    virtual void ShowPopupMenu(TCustomuxBarControl* menu, const TuxBarMenuPlacement& placement) = 0;
    // Drops the button's menu down below the control (beside it in menus) and ties it to the control.
    virtual void DropDownButtonMenu(TuxBarPopupMenu* menu, TuxBarItemControl* control, int x, int y,
                                    bool byMouse) = 0;
    // The controls showing the container item's links make its content again.
    virtual void RebuildExpandingControls(const TuxBarItem* item) = 0;

    // The bar control a window belongs to; null for a window of any other control.
    virtual TCustomuxBarControl* AsBarControl(gui::TWinControl* control) = 0;

    // --- Toolbars: the window of one bar ---

    // The class of the toolbar control a bar shows in the dock; a floating bar's for none.
    virtual const classes::TClassInfo& BarControlClass(TuxDockControl* dockControl) = 0;
    // A toolbar control of the class for the bar, in the bar's font; null for a class that makes none.
    virtual TCustomuxBarControl* CreateToolbarControl(const classes::TClassInfo& controlClass, TuxBar* bar) = 0;
    // The bar control as a toolbar control; null for a menu.
    virtual TuxBarControl* AsToolbarControl(TCustomuxBarControl* control) = 0;
    virtual TCustomuxBarControl* AsBarControl(TuxBarControl* control) = 0;
    // Moves the control to the bar's place (docked in its row, or floating) and shows it when it may show.
    virtual void ShowInPlace(TuxBarControl* control, TuxBar* bar) = 0;
    // The control is floating at the point, sized for floating.
    virtual void PlaceFloating(TuxBarControl* control, int left, int top) = 0;
    // Set while the control writes its place back to its bar.
    virtual bool IsStoringPosition(TuxBarControl* control) = 0;
    virtual void StorePosition(TuxBarControl* control) = 0;
    // The close button may hide it.
    virtual bool AllowsHide(TuxBarControl* control) = 0;
    virtual void UpdateCaption(TuxBarControl* control) = 0;
    virtual void RefreshFont(TuxBarControl* control) = 0;
    virtual void RefreshLayout(TuxBarControl* control) = 0;

    // --- The hint window all managers share ---

    // Null while there is none.
    virtual IuxBarHintWindow* HintWindow() = 0;
    // Made with the first manager used at run time, freed with the hooks.
    virtual void CreateHintWindow() = 0;
    virtual void FreeHintWindow() = 0;

    // --- The open menus, as the thread hooks see them ---

    // The bar control in menu mode that takes the keys the hooks see; null when none does.
    virtual TCustomuxBarControl* KeyboardTarget() = 0;
    // A turn of the wheel is dropped while the menus are open, unless their selected control takes it.
    virtual bool DropsMouseWheel(TCustomuxBarControl* active) = 0;
    // A button released over the open chain's selected control or one of its windows is the chain's.
    virtual bool MouseInActiveChain(const win::MOUSEHOOKSTRUCT& mouse) = 0;
    // Closes the open menus from the top down until the window lies inside the rest; whether the press on
    // it is spent.
    virtual bool CloseMenusOutside(win::HWND wnd) = 0;
    // Selects the link's control in its bar; a unique accelerator clicks it or opens its menu.
    virtual void RunAcceleratedLink(TuxBarItemLink* link, bool unique) = 0;

    // --- Item controls: what one link shows in one bar control ---

    virtual TCustomuxBarControl* ParentBarControl(TuxBarItemControl* itemControl) = 0;
    virtual IuxBarAccessibilityHelper* AccessibilityHelper(TuxBarItemControl* itemControl) = 0;
    // The helper a bar control or an item control makes on first request; null for any other object.
    virtual IuxBarAccessibilityHelper* AccessibilityHelperOf(classes::TObject* object) = 0;
    // Dropped down or editing.
    virtual bool IsActive(TuxBarItemControl* itemControl) = 0;
    virtual bool IsSelected(TuxBarItemControl* itemControl) = 0;
    // The control drops what it measured and drawn of the item's old state and shows the new one.
    virtual void ItemChanged(TuxBarItemControl* itemControl, TuxBarItemControlChange change) = 0;
    // Paints the control again, unless the user is on it in an active bar: it keeps its look until the
    // user moves on.
    virtual void RefreshItemControl(TuxBarItemControl* itemControl) = 0;
    // A control of the class for the link in the bar control; null for a class no item control unit makes.
    virtual TuxBarItemControl* CreateItemControl(const classes::TClassInfo& controlClass,
                                                 TCustomuxBarControl* barControl, TuxBarItemLink* link) = 0;
    virtual void Free(TuxBarItemControl* itemControl) = 0;
    // The control splits its parts over its link's new rectangle.
    virtual void Recalculate(TuxBarItemControl* itemControl) = 0;
    // Keyboard navigation may stop on it (a label may not).
    virtual bool CanSelect(TuxBarItemControl* itemControl) = 0;
    virtual TuxBarItem* Item(TuxBarItemControl* itemControl) = 0;
    // Clicked as the keys or the mouse click it.
    virtual void Click(TuxBarItemControl* itemControl, bool byMouse, win::WORD key) = 0;
    virtual win::RECT Bounds(TuxBarItemControl* itemControl) = 0;
    // A button control whose own paint style shows its caption; false for any other control.
    virtual bool ShowsCaption(TuxBarItemControl* itemControl) = 0;
    // A control with a window of its own (an edit or a combo), and the text of that window; the text
    // operations take such a control only.
    virtual bool IsWindowed(TuxBarItemControl* itemControl) = 0;
    virtual std::string WindowText(TuxBarItemControl* itemControl) = 0;
    virtual void SetWindowText(TuxBarItemControl* itemControl, const std::string& text) = 0;
    // A combo control: while it edits, it follows the typed text to an entry of its list (-1 for none). The
    // entry and drop-down operations take a combo control only.
    virtual bool IsComboControl(TuxBarItemControl* itemControl) = 0;
    virtual int ListItemIndex(TuxBarItemControl* itemControl) = 0;
    virtual void FollowText(TuxBarItemControl* itemControl, int index) = 0;
    virtual bool IsDroppedDown(TuxBarItemControl* itemControl) = 0;

    // --- Docks: the strips toolbars dock in, in rows ---

    // An edge dock of the docking style for the manager's bars; no component of any form.
    virtual TuxDockControl* CreateDock(TuxBarDockingStyle style, TuxBarManager* manager) = 0;
    virtual void Free(TuxDockControl* dockControl) = 0;
    virtual gui::TWinControl* Window(TuxDockControl* dockControl) = 0;
    virtual TuxBarManager* BarManager(TuxDockControl* dockControl) = 0;
    virtual TuxBarDockingStyle DockingStyleOf(TuxDockControl* dockControl) = 0;
    // Set while the dock frees the windows of its bars.
    virtual bool DestroyingBarWindows(TuxDockControl* dockControl) = 0;
    virtual int RowCount(TuxDockControl* dockControl) = 0;
    // The row at the index, made when the dock has fewer rows; with fill every row up to it is made.
    virtual TuxDockRow* RowForBar(TuxDockControl* dockControl, int index, bool fill) = 0;
    // The row's index in its dock; -1 when it is in none.
    virtual int RowIndex(TuxDockRow* row) = 0;
    virtual void AddToRow(TuxDockRow* row, TuxBar* bar) = 0;
    // A row left empty goes.
    virtual void RemoveFromRow(TuxDockRow* row, TuxBar* bar) = 0;
    virtual void RemoveEmptyRows(TuxDockControl* dockControl) = 0;
    // Docks the toolbar control where the screen point lies and lays the dock out again.
    virtual void InsertBarControl(TuxDockControl* dockControl, TuxBarControl* control, win::POINT screenPoint) = 0;
    // Takes the toolbar control out of its column; with update the dock is laid out again.
    virtual void RemoveBarControl(TuxDockControl* dockControl, TuxBarControl* control, bool update) = 0;
    // The dock follows the manager's colour; its frames are drawn again.
    virtual void UpdateColor(TuxDockControl* dockControl) = 0;
    virtual void RefreshFrames(TuxDockControl* dockControl) = 0;
    // Whether the dock takes the bar.
    virtual bool AllowsDocking(TuxDockControl* dockControl, TuxBar* bar) = 0;
    // The dock lays its rows out again after the bars were loaded.
    virtual void UpdateDock(TuxDockControl* dockControl) = 0;
    // Whether the dock was asked to lay its rows out while the manager's update lock held it back; the
    // request is taken.
    virtual bool TakeLayoutAskedUnderLock(TuxDockControl* dockControl) = 0;
    // The placed dock names the manager from now on (and leaves the one it named).
    virtual void SetBarManager(TuxBarDockControl* dockControl, TuxBarManager* manager) = 0;
    // A placed dock control as the component it is (its name and owner).
    virtual classes::TComponent* Component(TuxBarDockControl* dockControl) = 0;
    virtual const classes::TComponent* Component(const TuxBarDockControl* dockControl) = 0;
    virtual TuxDockControl* AsDock(TuxBarDockControl* dockControl) = 0;
    // The component or dock as a placed dock control; null when it is none.
    virtual TuxBarDockControl* AsBarDockControl(classes::TComponent* component) = 0;
    virtual TuxBarDockControl* AsBarDockControl(TuxDockControl* dockControl) = 0;
    // The class of placed dock controls.
    virtual const classes::TClassInfo& BarDockControlClass() = 0;

    // --- Combos: the list a custom combo drops down ---

    virtual TuxBarDropDownListBox* CreateComboList(TuxBarCustomCombo* combo) = 0;
    virtual void Free(TuxBarDropDownListBox* list) = 0;
    virtual gui::TCustomListBox* ListBox(TuxBarDropDownListBox* list) = 0;
    // The list takes the press that opened it: its release chooses the entry under it.
    virtual void SetWaitingForCapture(TuxBarDropDownListBox* list, bool value) = 0;

    // --- Painters ---

    // A new painter of the class; the skin painter class is the look-and-feel's, for the skin style.
    virtual TuxBarPainter* CreatePainter(TuxBarPainterClass painterClass,
                                         controls::TclCustomLookAndFeelPainterClass skinPainterClass) = 0;
    virtual void Free(TuxBarPainter* painter) = 0;
    // The borders the painter draws round the bar in the docking style.
    virtual win::RECT BarNonClientBorders(TuxBarPainter* painter, TuxBar* bar, TuxBarDockingStyle style,
                                          bool sizeGrip) = 0;
    // The colours the control's painter gives its edit box.
    virtual void EditColors(TuxBarItemControl* control, gui::TColor& text, gui::TColor& back) = 0;
    // An entry of the combo's list (-1: its text) in the rectangle.
    virtual void DrawComboItemText(TuxBarPainter* painter, TuxBarCustomCombo* combo, controls::TclCanvas* canvas,
                                   const win::RECT& rect, int index) = 0;
    // The inside of a combo's control: the entry the control follows while it edits, else the item's.
    virtual void DrawComboInterior(TuxBarEditControl* control, TuxBarCustomCombo* combo, controls::TclCanvas* canvas,
                                   const win::RECT& rect, int itemIndex) = 0;
    // An edit item's text in its control's edit box, by the control's painter.
    virtual void PaintEditItemText(TuxBarEditControl* control, TuxBarItemLink* link, controls::TclCanvas* canvas,
                                   const win::RECT& rect) = 0;

protected:
    ~IuxBarControlServices() = default;
};

// The bar controls' answers; raises while the bar controls have not started. They stay installed after
// the controls end, since they keep no state.
IuxBarControlServices& uxBarControls();
void uxBarSetControlServices(IuxBarControlServices* services);

}  // namespace bars
