#pragma once
// The small routines every bar, menu and item calls: accelerators and shortcuts, menu sounds, window
// helpers and the GDI helpers (uxBarDrawing.cpp). Each drawing routine frees what it creates and leaves
// the DC as it found it.

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/drawing/uxBarImageOptions.h"
#include "bars/model/links/uxBarItemControlTypes.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clImageDrawing.h"

#include "platform/classes/TypeInfo.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace controls {
struct TclObjectLink;
}

namespace bars {

class IuxBarLinksOwner;
class IuxBarSelectableItem;
class TCustomuxBarControl;
class TuxBarItem;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;

// Keys, captions and shortcuts.
// The highest level in the set; 255 for an empty set.
int uxBarMostCompactViewLevel(TuxBarItemViewLevels levels);
// 0 for key 0; else the key with the shift and control keys held now, and Alt when bit 29 of keyData
// (the key message's context bit) is set.
gui::TShortCut uxBarKeyToShortCut(win::WORD key, win::LPARAM keyData);
// The 1-based position of the character after the last single "&" ("&&" is a plain ampersand), 0 when
// there is none. With remove the markers are taken out of caption ("&&" leaves one "&") and the position
// is the one in the result.
int uxBarAcceleratorPos(std::string& caption, bool remove);
// " (Ctrl+O)" for a shortcut with a text, "" otherwise.
std::string uxBarShortCutSuffix(gui::TShortCut shortCut);
std::string uxBarStripAccelChars(const std::string& caption);
// True is ivAlways, false ivNever.
TuxBarItemVisible uxBarVisibleToItemVisible(bool visible);
// A bitmap whose changes call onChange.
std::unique_ptr<gui::TBitmap> uxBarCreateNotifyingBitmap(classes::TNotifyEvent onChange);
bool uxBarIsMouseDownMessage(win::UINT message);
// The logical buttons, following the system's button swap.
bool uxBarIsLeftMouseButtonDown();
bool uxBarIsRightMouseButtonDown();
int uxBarScaleByScreenDPI(int value, int baseDPI);
void uxBarEnsureMinWidth(int& width, int minWidth);

// The application's message box, captioned with the application's title; answers the button chosen.
int uxBarAppMessageBox(const std::string& text, unsigned flags);

// Sounds: a sub-menu opening, a command chosen, or stopping what plays. Only while the unit's menu sound
// switch is on.
enum TuxBarMenuSound { msMenuPopup, msMenuCommand, msNone };
void uxBarPlayMenuSound(TuxBarMenuSound sound);

// The design-selection side of a bar or an item link; null for any other object.
IuxBarSelectableItem* uxBarSelectableItemOf(classes::TObject* object);
bool uxBarIsSelectableItem(classes::TObject* object);
// Takes every object that is no selectable item out of the list.
void uxBarCleanSelectableItems(std::vector<classes::TPersistent*>& list);
// The object a selectable item stands for (a bar or an item link); null for no item.
classes::TPersistent* uxBarSelectableItemInstance(IuxBarSelectableItem* item);
// The owner side of an object that owns item links (a bar, a sub-item, a popup menu), and those links;
// null for any other object.
IuxBarLinksOwner* uxBarLinksOwnerOf(classes::TObject* object);
TuxBarItemLinks* uxBarLinksOfOwner(classes::TObject* object);

// Items and links, null-safe: the control showing a link, and the link's item.
TuxBarItemControl* uxBarItemControlOfLink(const TuxBarItemLink* link);
TuxBarItem* uxBarItemOfLink(const TuxBarItemLink* link);
// The item a control shows; null for no control.
TuxBarItem* uxBarItemOfItemControl(TuxBarItemControl* control);
// The top bar control of the chain the item control's bar belongs to; the second answers null when that
// is a menu.
TCustomuxBarControl* uxBarParentBarOrSubMenu(TuxBarItemControl* itemControl);
TCustomuxBarControl* uxBarParentBar(TuxBarItemControl* itemControl);
// The object a weak object link names: null for no link and once the object is gone.
classes::TObject* uxBarObjectOfLink(const controls::TclObjectLink* link);
// Releases the link and clears the field that held it.
void uxBarReleaseObjectLink(controls::TclObjectLink*& link);
// The item control's bar repaints it; nothing for no control or a control on no bar.
void uxBarRepaintItemControl(TuxBarItemControl* control);
// The manager of the bar control in menu mode; null when none is.
TuxBarManager* uxBarManagerOfActiveBarControl();
// A bar control is in menu mode and its window is enabled.
bool uxBarActiveBarControlEnabled();
// Frees the object a field holds and clears the field.
template <class T>
void uxBarFreeObjectField(T*& field)
{
    delete std::exchange(field, nullptr);
}

// Forms and the controls of windows (uxBarForms.cpp). A form at design time is never an MDI form here.
bool uxBarIsMDIChildForm(const gui::TControl* control);
bool uxBarIsMDIFrameForm(const gui::TControl* control);
// The component is being loaded from an inherited form's data.
bool uxBarIsLoadingAncestor(const classes::TComponent* component);
// The window's control, else the first parent window's.
gui::TWinControl* uxBarFindGuiControl(win::HWND wnd);
// Climbing from a child window through its parents: the first that belongs to a control; null for a
// top-level window.
gui::TWinControl* uxBarChildWindowGuiParent(win::HWND wnd);
// The component itself or its nearest owner that is a windowed control.
gui::TWinControl* uxBarWinControlOwner(classes::TComponent* component);
// The form a control's window sits in, climbing parent windows: the top-level one (kind 0), the first MDI
// child met else the top-level one (kind 1), the first one met (kind 2). Null without a window.
enum TuxBarParentFormKind { pfkTopLevel = 0, pfkMDIChildOrTopLevel = 1, pfkNearest = 2 };
gui::TCustomForm* uxBarParentForm(gui::TControl* control, TuxBarParentFormKind kind);
// The nearest form of the component's windowed control.
gui::TCustomForm* uxBarFormOfComponent(classes::TComponent* component);
// The form of that kind the manager's owner lies in.
gui::TCustomForm* uxBarManagerForm(const TuxBarManager* manager, TuxBarParentFormKind kind);
// The form's window is the active one; an MDI child is the active document of the active main form; any
// other form's top-level window is active.
bool uxBarIsFormActive(gui::TCustomForm* form);
// The form of the active window while that window is enabled (an MDI frame's active document); null
// otherwise.
gui::TCustomForm* uxBarActiveForm();
// Ends any mouse capture or mode the form of the active window is in.
void uxBarCancelModeOfActiveForm();
// The value names of an enumeration, or of a set's element enumeration; none for other types.
std::vector<std::string> uxBarEnumNames(const classes::TTypeInfo& type);
// Whether inner lies in outer: by windows when both have one, else by the parent chain.
bool uxBarControlContains(gui::TControl* outer, gui::TControl* inner);
// The window, or a parent it lies in as a child window, has the focus.
bool uxBarWindowHasFocus(win::HWND wnd);
// The control exists, has a window and the window is visible.
bool uxBarIsWindowShowing(gui::TWinControl* control);
// The font takes the manager's font name and charset (the windows of customising).
void uxBarAssignManagerFont(gui::TFont* font, const TuxBarManager* manager);

// Windows.
// Removes every queued WM_CHAR of the window (a quit request met on the way stays queued); true when one
// was removed.
bool uxBarFlushCharMessages(win::HWND wnd);
void uxBarSetWindowZOrder(win::HWND wnd, win::HWND wndAfter, bool activate, win::UINT flags);
// Constant transparency below 255; 255 makes the window plain again. Nothing without layered windows.
void uxBarSetWindowAlpha(win::HWND wnd, win::BYTE alpha);

// Whether parentWnd is wnd's parent or owner, at any depth.
bool uxBarWindowBelongsTo(win::HWND wnd, win::HWND parentWnd);
// The window and, for a child window, every parent up to its top-level window is enabled.
bool uxBarIsWindowReallyEnabled(win::HWND wnd);
// The deepest visible window under a screen point.
win::HWND uxBarWindowAtScreenPoint(win::POINT point);
// The cursor's screen position.
win::POINT uxBarCursorPos();
// Activates the top-level window a child window sits in.
void uxBarActivateTopWindowOf(win::HWND wnd);
// The work area of the monitor holding the point (the nearest one off every monitor).
win::RECT uxBarWorkAreaAt(win::POINT point);
void uxBarClearWindowHandle(win::HWND& wnd, bool destroy);
// Kills a running timer and clears its id; true when there was one.
bool uxBarKillTimerId(win::HWND wnd, win::UINT_PTR& id);
// The key gives a printable character other than the blank.
bool uxBarIsPrintableVirtualKey(win::UINT key);

// Message pumps: dispatch what is queued of one kind now, and stop at a quit request, which they leave
// queued for the loop that owns it.
void uxBarDispatchPendingMouse();
void uxBarDispatchPendingPaints();

// Fonts. Both keep small system fonts readable: a height of -10 or more (10 pixels or less) becomes -11.
// A new font from the system's small caption font; unless useSystemFace, with font's face. The caller
// deletes it.
win::HFONT uxBarCreateSmallCaptionFont(const gui::TFont* font, bool useSystemFace);
// target takes a copy of source's font; with useIconTitleHeight, at the icon title font's height.
void uxBarAssignFontHandle(const gui::TFont* source, gui::TFont* target, bool useIconTitleHeight);

// GDI.
// Deletes the GDI object a field holds, if any, and clears the field; for a field of any handle type.
template <class Handle>
void uxBarFreeGdiObject(Handle& object)
{
    if (object) {
        win::DeleteObject(object);
        object = nullptr;
    }
}
void uxBarSelectBackAndDelete(win::HDC dc, win::HGDIOBJ previous);
// Points 0 .. lastIndex, outlined in penColor with a one-pixel pen and filled with fillColor.
void uxBarFillPolygon(win::HDC dc, const win::POINT* points, int lastIndex, gui::TColor fillColor,
                      gui::TColor penColor);
// The DC's clip region copied into a new region (existed: the DC had one); restoring selects it back, or
// no clipping when there was none, and deletes it.
void uxBarStoreClipRegion(win::HDC dc, win::HRGN& region, bool& existed);
void uxBarRestoreStoredClipRegion(win::HDC dc, win::HRGN& region, bool existed);
void uxBarAddRectToClip(win::HDC dc, const win::RECT& rect);
// Takes the frame (the frame rectangle without the content rectangle) out of the canvas's clip region.
void uxBarExcludeFrameFromClip(controls::TclCanvas* canvas, const win::RECT& frameRect, const win::RECT& contentRect);
// Without a bitmap (or an empty one) fills rect with brush, or with a solid brush of color when brush is
// null; otherwise tiles the bitmap as if it started at originRect's corner, only where rect and the DC's
// clip box meet.
void uxBarFillBackground(win::HDC dc, const win::RECT& rect, const win::RECT& originRect, win::HBITMAP bitmap,
                         gui::TColor color, win::HBRUSH brush);
void uxBarFrameWithHighlight(win::HDC dc, const win::RECT& rect);
// The rectangle and the one a pixel inside it, framed in a system colour.
void uxBarDrawDoubleFrame(win::HDC dc, const win::RECT& rect, int sysColor);
// A dotted frame on the rectangle and one a pixel inside: button text where x + y is even.
void uxBarDrawDoubleFocusRect(win::HDC dc, const win::RECT& rect);
// The classic size grip over what is already drawn: only its lines, none of its face.
void uxBarDrawSizeGripMasked(win::HDC dc, const win::RECT& rect);
win::COLORREF uxBarNearestColor(gui::TColor color);
void uxBarRectCenter(const win::RECT& rect, double& x, double& y);
// Keyboard navigation by screen bounds: the index of the candidate nearest to origin in the direction
// (0 left, 1 up, 2 right, 3 down), -1 when there is none. Only candidates wholly beyond origin's facing
// edge count; the smallest gap wins, on an equal gap the one whose centre lies closest to the direction's
// line. With wrap, a left or right search that finds nothing starts again from the far other end of the
// row. Other directions find nothing.
int uxBarNearestBoundsInDirection(const win::RECT& origin, const std::vector<win::RECT>& candidates, int direction,
                                  bool wrap);
// To draw what a form shows behind a control on the control's DC: the DC's origin and the rectangle
// move by the control's place in the form (only when both have windows); the origin goes back after.
void uxBarOffsetWindowOrgForParent(gui::TWinControl* placeForm, gui::TWinControl* control, win::HDC dc,
                                   win::POINT& previousOrigin, win::RECT& rect);
void uxBarRestoreWindowOrg(win::HDC dc, const win::POINT& previousOrigin);
// The bitmap fitted to the rectangle, in the disabled look unless enabled.
void uxBarDrawBitmapInRect(win::HDC dc, const win::RECT& rect, gui::TBitmap* bitmap, bool enabled);

// Arrows: a filled triangle of size rows (2 x size - 1 pixels across), centred in the rectangle, pointing
// down or right. A colour of clDefault follows the state: button shadow when disabled, button text when
// enabled; a selected arrow in a white high-contrast scheme takes the highlight text colour in a flat look
// and the button face otherwise. A disabled arrow that is not flat is etched: a button-highlight copy one
// pixel lower and to the right shows along its lower edges.
void uxBarDrawArrow(win::HDC dc, const win::RECT& rect, bool right, gui::TColor color, bool enabled, bool selected,
                    bool flat, int size);
// The size an arrow fits a rectangle with: half of what is left across it (the width of a down arrow, the
// height of a right one) after 8 pixels, at least 3.
int uxBarFittedArrowSize(const win::RECT& rect, bool right);
// An enabled item arrow, down for kind 0 and right for kind 1, fitted to the rectangle or of a given size.
void uxBarPaintItemArrow(win::HDC dc, const win::RECT& rect, int kind, gui::TColor color);
void uxBarPaintArrowOfSize(win::HDC dc, const win::RECT& rect, int kind, int size, gui::TColor color);

// Item glyphs: a bitmap glyph, else the image at an index of an image list.
struct TuxBarGlyphSource {
    gui::TBitmap* Glyph = nullptr;
    gui::TCustomImageList* Images = nullptr;
    int ImageIndex = -1;
};
// The states a painter draws a glyph in.
struct TuxBarGlyphLook {
    bool Enabled = true;
    bool Pressed = false;
    bool Selected = false;
    bool FadeDisabled = false;
    bool ShadowHot = false;
    bool GrayScaled = false;
    // Without effects an enabled glyph is drawn as it is.
    bool AllowEffects = true;
};
// Disabled: faded or the disabled look. Enabled with effects: grey while pressed, shadowed while hot,
// lightened while grey-scaled and not selected (only with the unit's grey-scale switch on and a display of
// more than 8 bits per pixel); plain otherwise.
controls::TclImageDrawMode uxBarGlyphDrawMode(const TuxBarGlyphLook& look);
// The glyph scaled to the rectangle in the mode, over the brush or, without one, over what the DC shows.
// Pixels of transparentColor (clNone: none) are left out of pictures without alpha; with leftBottomPixel
// a bitmap glyph's bottom-left pixel gives its transparent colour instead.
void uxBarDrawGlyphTransparent(win::HDC dc, const win::RECT& rect, const TuxBarGlyphSource& source,
                               controls::TclImageDrawMode mode, bool smooth, bool leftBottomPixel,
                               gui::TColor transparentColor, win::HBRUSH brush);
// An item's glyph with the manager's image options. While the options cache glyphs, a glyph over a solid
// brush in any mode but the shadowed one is kept in cache and blitted again while nothing it was drawn
// from changed.
void uxBarDrawItemGlyph(win::HDC dc, const win::RECT& rect, const TuxBarGlyphSource& source,
                        const TuxBarGlyphLook& look, const TuxBarImageOptions& options, TuxCachedImageOptions* cache,
                        win::HBRUSH brush);

// The disabled look laid over what is drawn: a fine hatch of the button face.
void uxBarDrawDisabledShade(win::HDC dc, const win::RECT& rect);

// The small close button and the size grip of resizable drop-downs, as the visual style would draw them.
// This system has no visual styles, so they are the classic parts. Corners: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right.
win::SIZE uxBarThemedCloseButtonSize();
// The rectangle filled with the button face and the button of its natural size vertically centred at the
// left end (corners 1 and 3) or the right end (corners 0 and 2), normal, hot or pressed.
void uxBarDrawThemedCloseButton(win::HDC dc, const win::RECT& rect, bool hot, int corner, bool pressed);
// The size box with 2 pixels round it each way.
win::SIZE uxBarThemedSizeGripSize();
// The rectangle filled with the button face and the size box in the corner, its lines pointing into it.
void uxBarDrawThemedSizeGrip(win::HDC dc, const win::RECT& rect, int corner);

// Colours of bar edits and toolbars from the visual style when one is in use, else the classic ones.
// Edit states: 1 enabled, 4 disabled.
int uxBarThemedEditStateOf(bool enabled);
win::COLORREF uxBarThemedEditColor(int state);
win::COLORREF uxBarThemedEditTextColor(int state);
win::COLORREF uxBarThemedToolbarColor();

}  // namespace bars
