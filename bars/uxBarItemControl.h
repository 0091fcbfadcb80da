#pragma once
// What a bar shows of one link: the item control and its measuring vocabulary, the record the painter
// draws an item from, the item control's entry in its bar's display list and its glyph cache. The bar
// control and the painters reach item controls only through what is declared here; the control kinds
// fill it in.

#include "controls/clClasses.h"
#include "controls/clGraphics.h"
#include "platform/classes/Interfaces.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>
#include <string>

namespace gui {
class TCustomImageList;
}

namespace bars {

class TCustomuxBarControl;
class TuxBarItem;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarManager;
class TuxBarPainter;

// The levels of detail an item control can be shown at, from the largest to the most compact.
enum TuxBarItemViewLevel : std::uint8_t {
    ivlLargeIconWithText = 0,
    ivlSmallIconWithText = 1,
    ivlSmallIcon = 2,
    ivlControlOnly = 3,
    ivlDefault = 4,
};
// Bit n for level n.
using TuxBarItemViewLevels = std::uint8_t;
constexpr TuxBarItemViewLevels ViewLevelBit(TuxBarItemViewLevel level) { return TuxBarItemViewLevels(1u << level); }

enum ItemViewSize : std::uint8_t { ivsSmall = 0, ivsLargeIcons = 1, ivsLarge = 2 };
// Where an item is drawn: a toolbar, a menu, or a vertical toolbar that rotates its items.
enum ItemPaintKind : std::uint8_t { ipkToolbar = 0, ipkMenu = 1, ipkVerticalToolbar = 2 };
using ItemContentParts = std::uint8_t;
constexpr ItemContentParts icpGlyph = 1;
constexpr ItemContentParts icpText = 2;

enum TuxBarButtonGroupPosition : std::uint8_t { bgpNone, bgpStart, bgpMember };

// The last glyph drawn for a control, so that a disabled or shadowed image is blitted again rather
// than rendered again.
class TuxCachedImageOptions : public classes::TObject {
public:
    bool Valid = false;
    gui::TBitmap CacheBitmap;
    std::uint8_t LastState = 0;
    gui::TCustomImageList* LastImages = nullptr;
    gui::TBitmap* LastGlyph = nullptr;
};

// The record a painter draws an item control from; the control fills it before measuring (light) and
// before drawing (full).
class TuxBarItemControlDrawParams : public classes::TObject {
public:
    explicit TuxBarItemControlDrawParams(TuxBarItemControl* ownerControl) : OwnerControl(ownerControl) {}

    ItemViewSize SizeClass = ivsSmall;
    TuxBarItemControl* OwnerControl;
    controls::TclCanvas* TargetCanvas = nullptr;
    std::string CaptionText;
    std::string DescriptionText;
    std::string ShortCutText;
    ItemPaintKind PaintKind = ipkToolbar;
    ItemContentParts ContentParts = 0;
    bool ShowEnabled = false;
    bool Selectable = false;
    bool ShowSelected = false;
    bool ShowDroppedDown = false;
    bool HasDropDown = false;
    int HotPart = -1;
    bool Customizing = false;
    bool ShowPressed = false;
    bool SelectedByKeyboard = false;
    win::SIZE ToolbarGlyphExtent{};
};

// Buttons, sub-items and the application-menu button: the split arrow part and the button look.
class TuxBarButtonLikeControlDrawParams : public TuxBarItemControlDrawParams {
public:
    using TuxBarItemControlDrawParams::TuxBarItemControlDrawParams;

    bool ButtonDown = false;
    bool ButtonPressed = false;
    bool FlatDroppedLook = false;
    // Plain and drop-down buttons: the painter adds the split arrow part to their width.
    bool IsButtonControl = false;
    bool DropDownEnabledFlag = false;
    bool DrawnDown = false;
    bool KeepTextColor = false;
    bool GrayScaled = false;
    bool LoweredFlag = false;
    bool NoArrowIndent = false;
    win::SIZE ArrowSize{};
    TuxBarButtonGroupPosition ResolvedGroupPosition = bgpNone;
};

// How a bar's display list lays an item control out. The two reserved values belong to the bar's
// layout and are kept unread.
class IItemControlViewInfo : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {
        0x99C4A703, 0xE6D2, 0x43AF, {0x98, 0x7E, 0xF5, 0xDA, 0x81, 0x71, 0x82, 0x95}};

    virtual void CallSpareHook() = 0;
    virtual int GetAlign() = 0;
    virtual TuxBarItemViewLevels GetAllowedViewLevels() = 0;
    virtual win::RECT GetBounds() = 0;
    virtual std::intptr_t GetFirstReserved() = 0;
    virtual std::uint8_t GetPositionInRow() = 0;
    virtual TuxBarButtonGroupPosition GetPositionInButtonGroup() = 0;
    virtual TuxBarButtonGroupPosition GetResolvedGroupPosition() = 0;
    virtual int GetSecondReserved() = 0;
    virtual TuxBarItemViewLevel GetViewLevel() = 0;
    virtual TuxBarItemViewLevel GetGroupLevel() = 0;
    virtual int GetCachedWidth(TuxBarItemViewLevel level) = 0;
    virtual std::uint8_t GetRowBreak() = 0;
    virtual bool OccupiesAllColumns(bool checkCollapsed, classes::IInterface*& intf) = 0;
    virtual void SetBounds(const win::RECT& bounds) = 0;
    virtual void SetFirstReserved(std::intptr_t value) = 0;
    virtual void SetResolvedGroupPosition(TuxBarButtonGroupPosition value) = 0;
    virtual void SetSecondReserved(int value) = 0;
    virtual void SetViewLevel(TuxBarItemViewLevel value) = 0;

protected:
    ~IItemControlViewInfo() = default;
};

// An item control's entry in its bar control's display list.
class TuxBarItemControlViewInfo : public controls::TclInterfacedPersistent, public IItemControlViewInfo {
public:
    explicit TuxBarItemControlViewInfo(TuxBarItemControl* owner)
        : TclInterfacedPersistent(nullptr), OwnerItemControl(owner)
    {
    }

    TuxBarItemViewLevels AllowedLevels = 0;
    win::RECT Bounds{};
    TuxBarItemControl* OwnerItemControl;
};

// The control of one link in one bar control. It measures and keeps its state; its painter draws it.
class TuxBarItemControl : public controls::TclIUnknownObject {
public:
    // Its bar control, link and item.
    virtual TCustomuxBarControl* ParentBarControl() const = 0;
    virtual TuxBarItemLink* ItemLink() const = 0;
    virtual TuxBarItem* GetItem() const = 0;
    virtual TuxBarManager* GetBarManager() const = 0;
    virtual TuxBarItemControlDrawParams& DrawParams() const = 0;
    virtual TuxBarItemControlViewInfo& ViewInfo() const = 0;

    // State the bar and the painter read.
    virtual bool IsEnabled() = 0;
    virtual bool IsSelected() = 0;
    virtual bool IsInteractive() = 0;
    virtual bool IsDroppedDown() = 0;
    virtual bool HasWindow() = 0;
    virtual bool OwnsWindow(win::HWND wnd) = 0;
    virtual bool Active() const = 0;
    virtual void SetSelectedByMouse(bool value) = 0;
    virtual std::string GetHint() = 0;
    virtual bool NonRecentItem() const = 0;
    // The first of a run of non-recent items in a menu.
    virtual bool StartsNonRecentRun() const = 0;
    virtual bool HasStyleBrush() const = 0;
    virtual win::HBRUSH StyleBrush() const = 0;
    // The item style's own colours; clDefault when the style sets none.
    virtual gui::TColor StyleTextColor() const = 0;
    virtual gui::TColor StyleColor() const = 0;
    virtual int GetItemTextSize() = 0;
    // Around filling the item's background: a sub-menu draws its non-recent run on its light brush.
    virtual void PushNonRecent() = 0;
    virtual void PopNonRecent() = 0;

    // The layout and painting.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void Paint(controls::TclCanvas* canvas, const win::RECT& rect, ItemPaintKind paintKind) = 0;
    virtual void BarWindowDestroying() = 0;

    // Input the bar control hands on.
    virtual bool CanSelectByMouse() = 0;
    virtual void Activate(bool immediately) = 0;
    virtual void Deactivate(bool immediately) = 0;
    virtual void Press(bool byMouse, win::WORD key) = 0;
    virtual void Click(bool byMouse) = 0;
    virtual void ControlClick(bool byMouse, win::WORD key) = 0;
    virtual bool WantsKey(win::WORD key) = 0;
    virtual void KeyDown(win::WORD& key, gui::TShiftState shift) = 0;
    virtual bool ExpandsOnDblClick() = 0;
    virtual bool HandlesDblClickExpand() = 0;
    virtual void DblClick() = 0;
    virtual void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) = 0;
    virtual void MouseEnter(int x, int y) = 0;
    virtual void MouseLeave() = 0;
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) = 0;

    // Changes of the item the control shows.
    // Sizes measured before are measured again; with glyphs, the glyph sizes too.
    virtual void DropCachedSizes(bool glyphs) = 0;
    virtual void CaptionChanged() = 0;
    virtual void EnabledChanged() = 0;
    virtual void GlyphChanged() = 0;
    virtual void HotGlyphChanged() = 0;
    virtual void LargeGlyphChanged() = 0;
    virtual void PaintStyleChanged() = 0;
    virtual void WidthChanged() = 0;
    virtual void ViewChanged() = 0;

    // Customising.
    virtual bool CanDragInCustomizing() = 0;
    virtual bool IgnoredInCustomizingHitTest() = 0;
    virtual bool AllowsBarCloseFor(TuxBarManager* manager) = 0;
};

}  // namespace bars
