#pragma once
// What the bar model asks of the windows that show it. The manager, its bars, the item links and items,
// the hooks and the owner window hold bar controls, toolbars, docks, item controls and menus by pointer
// only; they make them, place them and tell them what changed through this interface, which the bar
// controls implement and install when they start. Its operations are grouped by the kind of control they
// are about; each says what the model relies on.

#include "bars/uxBarItem.h"
#include "bars/uxBarPainterStyles.h"

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"
#include "platform/classes/ClassRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace classes {
class TComponent;
class TObject;
}
namespace controls {
class TclCustomLookAndFeelPainter;
using TclCustomLookAndFeelPainterClass = const TclCustomLookAndFeelPainter*;
}
namespace gui {
class TWinControl;
}

namespace bars {

class IuxBarAccessibilityHelper;
class IuxBarHintWindow;
class TCustomuxBarControl;
class TuxBarCustomHintViewInfo;
class TuxBar;
class TuxBarDockControl;
class TuxDockControl;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;
class TuxBarScreenTip;

// What changed of an item that its links' controls show.
enum class TuxBarItemControlChange { View, Caption, Enabled, Glyph, HotGlyph, LargeGlyph, Width, PaintStyle };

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
    // Made for a sub-item's menu.
    virtual TCustomuxBarControl* CreateSubMenuControl(TuxBarManager* manager) = 0;
    // The controls showing the container item's links make its content again.
    virtual void RebuildExpandingControls(const TuxBarItem* item) = 0;

    // The bar control a window belongs to; null for a window of any other control.
    virtual TCustomuxBarControl* AsBarControl(gui::TWinControl* control) = 0;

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

    // --- Toolbars and docks ---
    // Whether the dock takes the bar.
    virtual bool AllowsDocking(TuxDockControl* dockControl, TuxBar* bar) = 0;
    // The dock lays its rows out again after the bars were loaded.
    virtual void UpdateDock(TuxDockControl* dockControl) = 0;
    // A placed dock control as the component it is (its name and owner); null for null.
    virtual const classes::TComponent* Component(const TuxBarDockControl* dockControl) = 0;
    // The component as a placed dock control; null when it is none.
    virtual TuxBarDockControl* AsBarDockControl(classes::TComponent* component) = 0;

    // --- Painters ---

    // A new painter of the class; the skin painter class is the look-and-feel's, for the skin style.
    virtual TuxBarPainter* CreatePainter(TuxBarPainterClass painterClass,
                                         controls::TclCustomLookAndFeelPainterClass skinPainterClass) = 0;
    virtual void Free(TuxBarPainter* painter) = 0;

protected:
    ~IuxBarControlServices() = default;
};

// Frees what the model owns of the controls (a link's item control, a bar's edge docks, the manager's
// painter ...) through the controls, which know their classes.
struct TuxBarControlDeleter {
    void operator()(TuxBarItemControl* itemControl) const;
    void operator()(TuxBarPainter* painter) const;
};
template <class T>
using TuxBarControlPtr = std::unique_ptr<T, TuxBarControlDeleter>;

// The bar controls' answers; raises while the bar controls have not started. They stay installed after
// the controls end, since they keep no state.
IuxBarControlServices& uxBarControls();
void uxBarSetControlServices(IuxBarControlServices* services);

}  // namespace bars
