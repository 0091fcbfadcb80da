#pragma once
// What a bar shows of one link: the item control and its measuring vocabulary, the record the painter
// draws an item from, the item control's entry in its bar's display list and its glyph cache. The bar
// control and the painters reach item controls only through what is declared here; the control kinds
// fill it in.

#include "bars/controls/uxBarHintWindow.h"
#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/drawing/uxBarImageOptions.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/links/uxBarItemControlTypes.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "controls/clClasses.h"
#include "controls/graphics/clCanvas.h"
#include "platform/classes/Interfaces.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/LogFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editors {
class TclStyle;
}
namespace gui {
class TControl;
class TCustomImageList;
}

namespace bars {

class TCustomuxBarControl;
class TuxBarFadingHelper;
class TuxBarItem;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarManager;
class TuxBarPainter;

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
    ~TuxBarItemControlViewInfo() override;

    int GetAlign() override;
    TuxBarItemViewLevels GetAllowedViewLevels() override { return AllowedLevels; }
    win::RECT GetBounds() override { return Bounds; }
    std::intptr_t GetFirstReserved() override { return firstReserved_; }
    std::uint8_t GetPositionInRow() override;
    TuxBarButtonGroupPosition GetPositionInButtonGroup() override;
    TuxBarButtonGroupPosition GetResolvedGroupPosition() override { return ResolvedGroupPosition; }
    int GetSecondReserved() override { return secondReserved_; }
    TuxBarItemViewLevel GetViewLevel() override { return CurrentLevel; }
    TuxBarItemViewLevel GetGroupLevel() override { return GroupLevel; }
    // Raises for a level outside the allowed ones; measures a level once.
    int GetCachedWidth(TuxBarItemViewLevel level) override;
    std::uint8_t GetRowBreak() override;
    bool OccupiesAllColumns(bool checkCollapsed, classes::IInterface*& intf) override;
    void SetBounds(const win::RECT& bounds) override { Bounds = bounds; }
    void SetFirstReserved(std::intptr_t value) override { firstReserved_ = value; }
    void SetResolvedGroupPosition(TuxBarButtonGroupPosition value) override { ResolvedGroupPosition = value; }
    void SetSecondReserved(int value) override { secondReserved_ = value; }
    // Only the level: the cached widths stay.
    void SetViewLevel(TuxBarItemViewLevel value) override { CurrentLevel = value; }
    virtual void ResetCachedSizes();

    TuxBarItemViewLevels AllowedLevels = 0;
    win::RECT Bounds{};
    TuxBarItemViewLevel MostCompactPossibleLevel = ivlDefault;
    TuxBarButtonGroupPosition ResolvedGroupPosition = bgpNone;
    TuxBarItemViewLevel CurrentLevel = ivlDefault;
    TuxBarItemViewLevel GroupLevel = ivlDefault;
    struct CachedWidth {
        bool valid = false;
        int width = 0;
    };
    CachedWidth LevelWidths[4]{};
    TuxBarItemControl* OwnerItemControl;
    // Where the painter last placed the control's glyph.
    win::RECT ImageBounds{};

private:
    std::intptr_t firstReserved_ = 0;
    int secondReserved_ = 0;
};

// The control of one link in one bar control: it measures itself for each view level, keeps the draw
// parameters its bar's painter reads, hot-tracks its parts and clicks its item. The control kinds derive
// from it. Made by uxBarCreateItemControl (construction needs the kind's own classes of draw parameters
// and view info, which a C++ constructor cannot ask for).
class TuxBarItemControl : public controls::TclIUnknownObject, public IuxBarHintSource, public IuxBarFadingObject {
public:
    explicit TuxBarItemControl(TuxBarItemLink* link);
    ~TuxBarItemControl() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Its bar control, link and item.
    virtual TCustomuxBarControl* ParentBarControl() const { return parentBarControl_; }
    virtual TuxBarItemLink* ItemLink() const { return itemLink_; }
    virtual TuxBarItem* GetItem() const;
    virtual TuxBarManager* GetBarManager() const;
    virtual TuxBarItemControlDrawParams& DrawParams() const { return *drawParams_; }
    virtual TuxBarItemControlViewInfo& ViewInfo() const { return *viewInfo_; }
    // The helper that describes it to keyboard navigation, made on first request from its helper class.
    IuxBarAccessibilityHelper* IAccessibilityHelper();
    virtual TclAccessibilityHelperClass GetAccessibilityHelperClass();
    TuxCachedImageOptions& CachedImage() const { return *cachedImage_; }
    // Its parent bar control's; null while no bar control fades its items.
    TuxBarFadingHelper* GetFadingHelper() const;
    void DrawFadingImage(gui::TBitmap& image) override;

    // State the bar and the painter read.
    virtual bool IsEnabled();
    virtual bool IsSelected();
    virtual bool IsInteractive() { return true; }
    virtual bool IsDroppedDown() { return false; }
    virtual bool HasWindow() { return false; }
    virtual bool OwnsWindow(win::HWND wnd);
    virtual bool Active() const { return active_; }
    virtual void SetSelectedByMouse(bool value) { selectedByMouse_ = value; }
    bool SelectedByMouse() const { return selectedByMouse_; }
    virtual std::string GetHint();
    virtual bool NonRecentItem() const { return nonRecentItem_; }
    void SetNonRecentItem(bool value) { nonRecentItem_ = value; }
    // The first of a run of non-recent items in a menu.
    virtual bool StartsNonRecentRun() const { return startsNonRecentRun_; }
    void SetStartsNonRecentRun(bool value) { startsNonRecentRun_ = value; }
    bool StartsNewLine() const { return startsNewLine_; }
    void SetStartsNewLine(bool value) { startsNewLine_ = value; }
    bool LastInMenu() const { return lastInMenu_; }
    void SetLastInMenu(bool value) { lastInMenu_ = value; }
    virtual bool HasStyleBrush() const { return styleBrush_ != nullptr; }
    virtual win::HBRUSH StyleBrush() const { return styleBrush_; }
    // Another brush in the style brush's place for one drawing; answers the brush it held, which the
    // drawing puts back. The control frees only a brush it made itself.
    win::HBRUSH ReplaceStyleBrush(win::HBRUSH brush) { return std::exchange(styleBrush_, brush); }
    // The item style's own colours; clDefault when the style sets none.
    virtual gui::TColor StyleTextColor() const;
    virtual gui::TColor StyleColor() const;
    virtual int GetItemTextSize();
    // Around filling the item's background: a sub-menu draws its non-recent run on its light brush.
    // Bracket a background fill through the parent: a menu draws the non-recent look for a non-recent item.
    virtual void PushNonRecent();
    virtual void PopNonRecent();
    bool Pressed() const { return pressed_; }
    void SetPressed(bool value);
    // -1 none, a part index, or 100 inside the control on no part.
    int TrackedPart() const { return trackedPart_; }
    const std::vector<win::RECT>& PartRects() const { return partRects_; }
    controls::TclCanvas* PaintCanvas() const { return paintCanvas_; }

    // The layout and painting.
    virtual int GetWidth();
    virtual int GetHeight();
    virtual void Paint(controls::TclCanvas* canvas, const win::RECT& rect, ItemPaintKind paintKind);
    virtual void BarWindowDestroying() {}
    // Whether the parent's display list holds the control; controls that host a window show or hide it.
    virtual void UpdateVisibleInView(bool) {}
    // Drawn inside the bar control's window rather than in a window of its own.
    virtual bool IsPartOfBarWindow() { return true; }
    // The control of the form that the control hosts on the bar; null for most kinds.
    virtual gui::TControl* GetHostedControl() { return nullptr; }
    // Shows its item's links inside the menu itself instead of opening a sub-menu.
    virtual bool ShowsLinksInPlace() { return false; }

    // Input the bar control hands on.
    virtual bool CanSelectByMouse() { return CanSelect(); }
    virtual bool CanSelect();
    virtual void Activate(bool immediately);
    virtual void Deactivate(bool immediately);
    virtual void Press(bool byMouse, win::WORD key);
    virtual void Click(bool byMouse);
    virtual void ControlClick(bool byMouse, win::WORD key);
    virtual bool WantsKey(win::WORD key);
    // A press on the control while its bar is in menu mode; handled stops the bar's own handling.
    virtual void ActiveBarMouseDown(bool alreadySelected, bool& handled);
    // The bar captures the mouse for the control from the press to the release.
    virtual bool CapturesMouseOnPress() { return false; }
    // Sizing the item by the mouse while customising (bar client coordinates); only edits size.
    virtual bool IsSizingPoint(win::POINT) { return false; }
    virtual void BeginSizing(win::POINT) {}
    virtual void DoSizing(win::POINT) {}
    virtual void EndSizing(bool) {}
    virtual void KeyDown(win::WORD& key, gui::TShiftState shift);
    virtual void KeyUp(win::WORD& key, gui::TShiftState shift);
    virtual void KeyPress(char& key);
    virtual bool ExpandsOnDblClick() { return false; }
    virtual bool HandlesDblClickExpand();
    virtual void DblClick() {}
    virtual void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y);
    virtual void MouseEnter(int x, int y) { UpdateHotPart({x, y}); }
    virtual void MouseLeave() { UpdateHotPart({-1, -1}); }
    virtual void MouseMove(int x, int y) { UpdateHotPart({x, y}); }
    virtual void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y);

    // Customising.
    virtual bool CanDragInCustomizing();
    // What CanDragInCustomizing answers for a control of the item on a bar of the manager, whether or not
    // one exists: the manager's own items and those of an ancestor's manager.
    static bool CanDragItemInCustomizing(TuxBarItem* item, TuxBarManager* manager);
    virtual bool IgnoredInCustomizingHitTest() { return false; }
    virtual bool AllowsBarCloseFor(TuxBarManager*) { return AllowsBarHide(); }
    virtual bool AllowsBarHide() { return true; }

    // Changes of the item.
    virtual void BeginGroupChanged();
    virtual void CaptionChanged();
    virtual void EnabledChanged();
    virtual void GlyphChanged();
    virtual void HotGlyphChanged() {}
    virtual void LargeGlyphChanged();
    virtual void ViewChanged();
    virtual void PaintStyleChanged() {}
    virtual void VisibleChanged();
    virtual void WidthChanged();
    virtual void PressedChanged();

    // Hints: True with the short hint and the shortcut suffix when this control, under the mouse in an
    // inactive bar, is to show one. actionHandled: the item's action vetoed the hint.
    virtual bool GetHintInfo(bool& actionHandled, std::string& hint, std::string& shortCutText);
    virtual bool HasToolbarHint();
    // What the bar manager asks of the control its hint was requested for.
    std::string GetHintText() override;
    std::string GetShortCutText() override;
    bool IsHintEnabled() override { return IsEnabled(); }
    TuxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hintText, const std::string& shortCutText) override;
    bool CalcHintPosition(win::POINT cursor, int height, win::POINT& position) override;

    // What the control shows.
    virtual bool CanBeInButtonGroup() { return false; }
    virtual bool IsClickable() { return true; }
    virtual bool ClosesMenusOnClick() { return true; }
    virtual bool HasDropDown() { return false; }
    virtual bool IsRotated();
    virtual TuxBarItemViewLevels GetPossibleViewLevels();
    // Raises when a kind answers no level at all.
    TuxBarItemViewLevels CheckedPossibleViewLevels();
    // Those of the possible levels that the link allows; all of them when it allows none.
    TuxBarItemViewLevels AllowedViewLevels(TuxBarItemViewLevels possible) const;
    virtual ItemContentParts GetContentParts();
    virtual ItemContentParts GetDefaultContentParts() { return 0; }
    virtual ItemViewSize GetDefaultViewSize();
    virtual ItemPaintKind GetPaintKind();
    virtual int GetPartCount() { return 1; }
    virtual bool IsGlyphGrayScaled() { return false; }
    virtual bool IsHighlighted();
    // The control is shown pressed while its item's click runs.
    virtual bool UnclicksAfterAction();
    virtual std::string GetCaption();
    virtual gui::TBitmap* GetGlyph();
    virtual bool IsGlyphDrawnAsIs();
    virtual int GetImageIndex();
    virtual gui::TCustomImageList* GetImagesForSize(ItemViewSize viewSize);
    virtual gui::TCustomImageList* GetImages();
    virtual gui::TCustomImageList* GetHotImages();
    virtual gui::TBitmap* GetLargeGlyph();
    virtual int GetLargeImageIndex();
    virtual gui::TCustomImageList* GetLargeImages();
    virtual TuxBarPainter* GetPainter();
    virtual gui::TShortCut GetShortCut();
    // The size of the menu entry: the effective one of the links that hold the control's link.
    virtual TuxBarMenuItemSize GetMenuItemSize();
    // The narrowest width at which a large entry's description wraps into two lines; 0 when none shows.
    int DescriptionWidth();
    // In a menu: whether the shortcut column shows, as the menu's links say (ShowShortCuts).
    bool ShowsShortCut();
    virtual int GetGlyphStripWidth();
    virtual int GetImageIndexForSize(ItemViewSize viewSize);
    // The bitmap or the image list and index to draw at a size; False when neither has an image.
    virtual bool GetGlyphSource(ItemViewSize viewSize, int& imageIndex, gui::TCustomImageList*& images,
                                gui::TBitmap*& glyph);
    virtual win::SIZE CalcGlyphSize(ItemViewSize viewSize);
    bool HasGlyphAt(ItemViewSize viewSize);
    ItemViewSize GetViewSize();
    bool UsesLargeIcons();
    bool DrawsLargeImages(ItemViewSize viewSize);
    // The item's align; iaLeft where the bar does not align this control.
    int GetEffectiveAlign();

    // Draw parameters and parts.
    virtual void CalcDrawParams(bool full);
    virtual void CalcParts();
    void Recalculate();
    virtual void UpdateStyle();
    virtual void CalcStyleResources();
    virtual void Draw(const win::RECT&, ItemPaintKind) {}
    int HitTestPart(win::POINT point);
    virtual void UpdateHotPart(win::POINT point);
    void Invalidate();
    win::RECT GetItemRect() const;
    controls::TclCanvas* GetCanvas();

    // Sizes; every one measures with the item font selected.
    virtual int GetCaptionWidth();
    virtual void GetContentMargins(int& left, int& right);
    virtual int CalcTextWidth();
    virtual int GetEditorWidth() { return 0; }
    virtual int CalcGlyphAreaWidth();
    virtual int GetTextIndent();
    virtual int CalcHeight();
    virtual int CalcWidth();
    virtual int CalcNormalWidth();
    virtual int CalcLargeWidth();
    virtual int CalcMenuHeight();
    virtual int CalcMenuWidth();
    virtual int GetMinHeight() { return 1; }
    virtual int GetMinWidth() { return 1; }
    virtual int CalcLargeHeight();
    virtual int CalcNormalHeight();
    virtual int CalcHorizontalHeight();
    virtual int CalcHorizontalWidth();
    int GetTextHeight();
    int GetTextWidth(const std::string& text);
    // Height on horizontal bars, width on rotated ones, and the other way round.
    int PickAlongBar(int width, int height);
    int PickAcrossBar(int width, int height);
    int CalcWidthAtLevel(TuxBarItemViewLevel level);
    // Sizes measured before are measured again; with glyphs, the cached glyph is drawn again too.
    virtual void DropCachedSizes(bool glyphs);

    // The canvas font while the control measures or paints: the given font, else the item style's own
    // (keeping a rotated bar's escapement). Saved says what RestoreItemFont puts back.
    struct SavedFont {
        bool replaced = false;
        win::LOGFONT previous{};
    };
    virtual void SelectItemFont(win::HFONT font, SavedFont& saved);
    virtual void RestoreItemFont(const SavedFont& saved);

protected:
    // The kind's draw parameters and display-list entry, made once while the control is made.
    virtual std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams();
    virtual std::unique_ptr<TuxBarItemControlViewInfo> CreateViewInfo();
    // The values the item's style slot 0 gives the control.
    TuxBarItemStyleValues StyleValues() const;
    bool StyleHasFont() const;
    int PartRectCount() const { return int(partRects_.size()); }
    void SetPartRect(int index, const win::RECT& rect) { partRects_.at(std::size_t(index)) = rect; }
    // Takes the parts a painter placed, as many as the control has.
    void SetPartRects(const std::vector<win::RECT>& parts);

private:
    friend TuxBarItemControl* uxBarCreateItemControl(const classes::TClassInfo&, TuxBarItemLink*);
    void Construct();

    controls::TclCanvas* paintCanvas_ = nullptr;
    win::HBRUSH styleBrush_ = nullptr;
    bool startsNewLine_ = false;
    std::unique_ptr<TuxCachedImageOptions> cachedImage_;
    bool startsNonRecentRun_ = false;
    bool active_ = false;
    TuxBarItemLink* itemLink_;
    bool lastInMenu_ = false;
    bool nonRecentItem_ = false;
    TCustomuxBarControl* parentBarControl_;
    bool pressed_ = false;
    bool selectedByMouse_ = false;
    int styleTextHeight_ = 0;
    std::unique_ptr<TuxBarItemControlDrawParams> drawParams_;
    int trackedPart_ = -1;
    std::vector<win::RECT> partRects_;
    std::unique_ptr<TuxBarItemControlViewInfo> viewInfo_;
    TuxBarAccessibilityHelperHolder accessibilityHelper_;
};

// The link a control shows; null for no control.
TuxBarItemLink* uxBarLinkOfItemControl(const TuxBarItemControl* control);

// A new control of a registered item control class for a link, made whole; null for a class no unit
// registered a maker for.
using TuxBarItemControlMaker = TuxBarItemControl* (*)(TuxBarItemLink* link);
void uxBarRegisterItemControlClass(const classes::TClassInfo& controlClass, TuxBarItemControlMaker maker);
void uxBarUnregisterItemControlClass(const classes::TClassInfo& controlClass);
TuxBarItemControl* uxBarCreateItemControl(const classes::TClassInfo& controlClass, TuxBarItemLink* link);

}  // namespace bars
