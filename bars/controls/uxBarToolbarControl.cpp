/*
 * Measures, lays out and paints a toolbar whose links stand in one row or in several wrapped rows,
 * docked or floating, horizontal or vertical. Size questions come first: they break the links into
 * rows, or find how many fit a single row, and leave their choices as new-line flags on the item
 * controls and as the links' shown limit. The layout then gives the links their rectangles and
 * records each placed link's row, and the display list is built from those records. Painting, hit
 * tests and separators read the results, so they hold good only after a layout for the current
 * client size. Most measuring code is written once for both directions, with lengths taken along
 * the rows and thicknesses across them.
 */
#include "bars/controls/uxBarToolbarControl.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace bars {

inline constexpr classes::TResStringRec SuxBarMoreButtons{"SuxBarMoreButtons", "More Buttons"};

namespace {

// An inverted rectangle counts as empty too, and so does the all-zero one of a link that was given
// no place.
bool IsEmptyToolbarRect(const win::RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
bool IsVerticalDocking(TuxBarDockingStyle style) { return style == dsLeft || style == dsRight; }
// Returns a reference, so that one piece of code can both read and write the right member: for a
// vertical bar the length along the rows is cy, for a horizontal one cx.
int& AlongRows(win::SIZE& size, bool vertical) { return vertical ? size.cy : size.cx; }
int& AcrossRows(win::SIZE& size, bool vertical) { return vertical ? size.cx : size.cy; }

// The length of an item control along the rows and its thickness across them.
int ItemLengthAlong(TuxBarItemControl* control, bool vertical) { return vertical ? control->GetHeight() : control->GetWidth(); }
int ItemThicknessAcross(TuxBarItemControl* control, bool vertical)
{
    return vertical ? control->GetWidth() : control->GetHeight();
}

// Sets the shown-link limit for a scope, or only keeps the one in force, and puts that one back when it
// changed. (The links keep only one earlier limit, so nested questions cannot use their own restore.)
class ShownLimitScope {
public:
    // Null links are allowed and make the whole scope do nothing. The limit -1 means that no limit
    // is set.
    explicit ShownLimitScope(TuxBarItemLinks* links) : links_(links), saved_(links ? links->ShownLimit() : -1) {}
    // Delegating first matters: the limit in force has to be read into saved_ before the new one
    // replaces it.
    ShownLimitScope(TuxBarItemLinks* links, int limit) : ShownLimitScope(links)
    {
        if (links_) {
            links_->SetShownLimit(limit);
        }
    }
    // Restores only when the limit differs, so a scope that changed nothing does not touch the
    // links at its end.
    ~ShownLimitScope()
    {
        if (links_ && links_->ShownLimit() != saved_) {
            links_->SetShownLimit(saved_);
        }
    }
    // What is in force now stays past the scope.
    void Keep() { saved_ = links_ ? links_->ShownLimit() : -1; }
    // Two copies would each put a limit back, the later one perhaps over a newer choice.
    ShownLimitScope(const ShownLimitScope&) = delete;
    ShownLimitScope& operator=(const ShownLimitScope&) = delete;

private:
    // Not owned; the links must outlive the scope, because the destructor still uses them.
    TuxBarItemLinks* links_;
    // The limit put back at the end. Keep overwrites it with the current one, which turns the
    // destructor into a no-op unless the limit changes again.
    int saved_;
};

}  // namespace

// --- The display list ---

TuxBarControlViewInfo::TuxBarControlViewInfo(TuxBarControl* barControl)
    : TCustomuxBarControlViewInfo(barControl), toolbar_(barControl)
{
}

// Builds the display list from a fresh layout, one record for each shown link that has a control,
// with the group separators added between them.
void TuxBarControlViewInfo::Recompute()
{
    // Has to run first: the item bounds and the separators below are worked out from the link
    // rectangles and row records that the layout writes.
    toolbar_->RecalculateLayout();
    ResetItemInfos();
    TuxBarItemLinks* links = toolbar_->ItemLinks();
    if (!links) {
        return;
    }
    for (int i = 0; i < links->ShownLinkCount(); ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        TuxBarItemControl* control = uxBarItemControlOfLink(link);
        if (!control) {
            continue;
        }
        AppendItemControl(&control->ViewInfo());
        win::RECT bounds{};
        // These bounds span the full thickness of the row, unlike the link's own ItemRect, which
        // keeps the item's real size.
        toolbar_->GetItemRect(control, bounds);
        control->ViewInfo().SetBounds(bounds);
        // Comes after SetBounds, since it looks at the bounds just stored to tell whether the item
        // has a place at all.
        AddGroupSeparator(link);
        if (StopsAfter(control)) {
            break;
        }
    }
}

// A link that begins a group but got no place has empty bounds and gets no separator. The link's
// own rectangle is passed on, not the widened bounds, because CalcSeparatorRect does its own
// widening from the row thickness.
void TuxBarControlViewInfo::AddGroupSeparator(TuxBarItemLink* link)
{
    TuxBarItemControl* control = link->Control();
    if (link->ReadBeginGroup() && control && !IsEmptyToolbarRect(control->ViewInfo().GetBounds())) {
        CalcSeparatorRect(link, link->ItemRect());
    }
}

// Places the separator in the gap the layout left in front of the item, or between two rows when
// the group begins a row. It undoes the centring of the item to find the row's edge. On a
// horizontal bar with separator size 6 and row thickness 28, an item at {50, 4, 80, 24} has its
// row top at 4 - (28 - 20) / 2 = 0, so the strip is {44, 0, 50, 28}.
void TuxBarControlViewInfo::CalcSeparatorRect(TuxBarItemLink* link, const win::RECT& itemRect)
{
    const int s = toolbar_->SeparatorSize();
    const int h = toolbar_->RowThicknessOf(link);
    // A docked bar keeps the end of its rows free for the mark, so a line between two rows stops
    // short of it.
    const int m = toolbar_->DockingStyle() != dsNone ? toolbar_->MarkSize() : 0;
    const win::RECT client = toolbar_->ClientRect();
    const int width = itemRect.right - itemRect.left;
    const int height = itemRect.bottom - itemRect.top;
    win::RECT strip{};
    TuxBarSeparatorLine kind = slVertical;
    // Whether the item begins a row comes from the layout: an aligned item may begin one away from the edge.
    const bool beginsRow = toolbar_->BeginsRow(link);
    if (!toolbar_->IsVerticalLayout()) {
        if (beginsRow && itemRect.top > 0) {
            kind = slHorizontal;
            // The line lies in the gap above the row. With the item's top at 34, height 20, row
            // thickness 28 and separator size 6, the row begins at 30 and the strip runs from 24
            // to 30.
            const int top = itemRect.top - (h - height) / 2 - s;
            strip = {0, top, client.right - m, top + s};
        } else {
            const int top = itemRect.top - (h - height) / 2;
            strip = {itemRect.left - s, top, itemRect.left, top + h};
        }
    } else if (!beginsRow) {
        kind = slHorizontal;
        // Within a column of a vertical bar the line lies above the item and spans the column's
        // thickness, not just the item's width.
        const int left = itemRect.left - (h - width) / 2;
        strip = {left, itemRect.top - s, left + h, itemRect.top};
    } else {
        // Rows of a vertical bar run from right to left, so the gap before a new row is on the
        // right of its items.
        const int left = itemRect.right + (h - width) / 2;
        strip = {left, 0, left + s, client.bottom - m};
    }
    AppendSeparator(strip, kind, link->Control());
}

// --- Life ---

const classes::TClassInfo& TuxBarControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarControl", &TCustomuxBarControl::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarControl>{c}; });
    return info;
}

TuxBarControl::TuxBarControl(classes::TComponent* owner) : TCustomuxBarControl(owner)
{
    // Replaces the display list the base class made, so that Recompute above does the work. Until
    // SetBar or TakeInternalBar has run there is no bar, which is why so many answers below test
    // bar_ first.
    ReplaceViewInfo(std::make_unique<TuxBarControlViewInfo>(this));
}

// Stores the pointer and nothing else: item links, font and docking style are left for the caller
// to set.
void TuxBarControl::SetBar(TuxBar* bar) { bar_ = bar; }

// Turns this control into one that shows a bar of its own inside another bar control. The given
// bar is remembered in ownBar_, while a new bar made in the same manager becomes bar_ and supplies
// the item links.
void TuxBarControl::TakeInternalBar(TCustomuxBarControl* parentControl, TuxBar* bar)
{
    SetParentBar(parentControl);
    ownBar_ = bar;
    TuxBars* bars = bar->OwningBarManager()->Bars();
    // The bracket closes after the new bar is fully set up, so the collection's update does not
    // end on a half-configured bar.
    const UpdateBracket update([bars] { bars->BeginUpdate(); }, [bars] { bars->EndUpdate(); });
    {
        TuxBar* internal = bars->AddBar();
        // The popup's own: no layout stores or reads it (reading one hides the toolbars, which closes the
        // popup and frees this bar among those being read).
        internal->SetStoredInLayout(false);
        internal->SetAllowQuickCustomizing(false);
        internal->SetHidden(true);
        internal->SetFont(parentControl->Font());
        // Cleared after SetFont, so that the flag ends up false whatever setting the font does to
        // it.
        internal->SetUseOwnFont(false);
        bar_ = internal;
        internalBar_.Reset(internal);
        internal->ItemLinks()->SetInternal(true);
        // The link between the two is made in both directions: the item links learn which control
        // shows them, and the control learns which links to lay out.
        internal->ItemLinks()->SetBarControl(this);
        SetItemLinks(internal->ItemLinks());
    }
}

// --- Answers ---

bool TuxBarControl::CanMove() { return bar_ && bar_->CanChangeDocking(); }

bool TuxBarControl::IsWindowShown() { return uxBarIsWindowShowing(this); }

std::string TuxBarControl::GetMarkHintText() { return classes::LoadResString(SuxBarMoreButtons); }

// Decides between the wrapping layout and the single row throughout this code. It looks at the
// style the bar has now, not at the style a size question asks about, so a floating bar asked for
// its size at the top dock is still measured as wrapping.
bool TuxBarControl::IsFloatingOrMultiLine() { return DockingStyle() == dsNone || (bar_ && bar_->MultiLine()); }

bool TuxBarControl::AllowsQuickCustomizing() { return bar_ && bar_->AllowQuickCustomizing(); }

// Also consulted by MinExtentFor, which widens a floating bar by the caption button when this is
// true.
bool TuxBarControl::ShowsCloseButton()
{
    return DockingStyle() == dsNone && HasCaption() && bar_ && bar_->IsClosable();
}

bool TuxBarControl::IsNotInPopupWindow() { return !uxBarHostPopupWindow(this, false); }

std::string TuxBarControl::GetCaption() { return bar_ ? bar_->Caption() : std::string(); }

gui::TFont* TuxBarControl::GetBarFont() { return bar_ ? bar_->Font() : Font(); }

bool TuxBarControl::IsMainMenu() { return bar_ && bar_->IsMainMenu(); }

bool TuxBarControl::IsStatusBar() { return bar_ && bar_->IsStatusBar(); }

classes::TPersistent* TuxBarControl::GetDesignObject() { return bar_; }

bool TuxBarControl::IsVerticalLayout() { return IsVertical(); }

bool TuxBarControl::RotatesText() { return IsVerticalLayout() && bar_ && bar_->RotateWhenVertical(); }

bool TuxBarControl::AllowsCustomizing() { return TCustomuxBarControl::AllowsCustomizing() || (bar_ && bar_->AllowCustomizing()); }

// True for one item at most: the last showable link's control, provided the bar uses its rest
// space. WrapRows and PlaceItems then treat that item as aligned to the client, whatever its own
// alignment, and both must ask here or their row counts would differ.
bool TuxBarControl::ExtendsLastItem(TuxBarItemControl* itemControl)
{
    TuxBarItemLinks* links = ItemLinks();
    if (!bar_ || !bar_->UseRestSpace() || !links || links->ShowableLinkCount() == 0) {
        return false;
    }
    TuxBarItemLink* last = links->GetShowableLink(links->ShowableLinkCount() - 1);
    // A field (an edit, a combo) widens into the rest of the row; a button keeps its caption's width, so that
    // its hot and pressed looks cover the button and not the empty bar beside it.
    return last && itemControl && last->Control() == itemControl && !dynamic_cast<TuxBarButtonControl*>(itemControl);
}

int TuxBarControl::SeparatorSize() { return GetPainter()->SeparatorSize(); }

win::HBRUSH TuxBarControl::DefaultBarBrush() { return GetPainter()->BarControlBrush(this); }

gui::TFont* TuxBarControl::GetEditFont()
{
    return bar_ && bar_->UseOwnFont() ? bar_->EditFont() : TCustomuxBarControl::GetEditFont();
}

// The bar's own picture wins over the manager's shared one. An empty picture counts as none, so
// callers need to test the result for null only.
gui::TBitmap* TuxBarControl::GetBackgroundBitmap()
{
    if (bar_ && !bar_->BackgroundBitmap()->Empty()) {
        return bar_->BackgroundBitmap();
    }
    TuxBarBackgrounds* backgrounds = GetBarManager()->Backgrounds();
    return backgrounds && !backgrounds->Bar()->Empty() ? backgrounds->Bar() : nullptr;
}

bool TuxBarControl::HasBackgroundBitmap()
{
    return TCustomuxBarControl::HasBackgroundBitmap() || GetBackgroundBitmap() != nullptr;
}

// Besides painting, Rebuild uses this answer to decide whether the frame must be redrawn along
// with the client area.
bool TuxBarControl::UseBufferedBackground()
{
    return (bar_ && bar_->Color() != gui::clDefault) || GetBackgroundBitmap() != nullptr
           || TCustomuxBarControl::UseBufferedBackground() || GetPainter()->DrawsBarFrameItself();
}

// Not a pure question: while the control is locked, asking also marks the bar as having an update
// put off. Call it where an update would really be skipped, not just to look.
bool TuxBarControl::IsUpdateLocked()
{
    const bool locked = TCustomuxBarControl::IsUpdateLocked();
    if (locked && bar_) {
        bar_->SetDeferredUpdate(true);
    }
    return locked;
}

// Without a bar GetBarFont answers the control's own font, and the assignment changes nothing. The
// canvas font is refreshed last, when the new font is in place.
void TuxBarControl::UpdateFont()
{
    Font()->Assign(GetBarFont());
    RefreshCanvasFont();
}

void TuxBarControl::SetDockingStyle(TuxBarDockingStyle style)
{
    // The base class goes first so that the font refresh already sees the new style.
    TCustomuxBarControl::SetDockingStyle(style);
    RefreshCanvasFont();
}

// --- Metrics ---

void TuxBarControl::MeasureMetrics()
{
    TCustomuxBarControl::MeasureMetrics();
    // The system's size for menu bar buttons, such as those of a maximised MDI child, less a small
    // margin. A system width of 19 gives a button 17 wide.
    mdiButtonWidth_ = win::GetSystemMetrics(win::SM_CXMENUSIZE) - 2;
    mdiButtonHeight_ = win::GetSystemMetrics(win::SM_CYMENUSIZE) - 4;
    markSize_ = GetPainter()->MarkButtonSize(this);
}

// A zero button width stands for metrics not measured yet. The mark's size is measured in the same
// go, so code that reads markSize_ directly needs this call before it as well.
void TuxBarControl::EnsureMetrics()
{
    if (mdiButtonWidth_ == 0) {
        MeasureMetrics();
    }
}

// Creates the item control on first use, so a mere size question can bring controls into being.
// The result can still be null, and the loops below skip such links.
TuxBarItemControl* TuxBarControl::EnsureControl(TuxBarItemLink* link)
{
    if (!link) {
        return nullptr;
    }
    if (!link->Control()) {
        link->CreateItemControl();
    }
    return link->Control();
}

// --- The main menu bar's MDI child buttons ---

bool TuxBarControl::ShowSystemMenu()
{
    if (!IsMainMenu()) {
        return false;
    }
    win::BOOL maximized = 0;
    const win::HWND child = uxBarActiveMDIChild(GetBarManager(), maximized);
    // Passing false fetches the menu as it stands; true would reset it to the system's default.
    return child && maximized && win::GetSystemMenu(child, false);
}

// There are two cases: all three buttons for a maximised child with a system menu, or the close
// button alone when the manager asks for it.
bool TuxBarControl::HasMDIButtons() { return ShowSystemMenu() || (IsMainMenu() && GetBarManager()->ShowCloseButton()); }

// Side by side the three buttons take 3 * 17 + 2 = 53 for a button width of 17, the 2 being the
// gap before the close button. On a vertical bar they are stacked, and the width is that of one.
int TuxBarControl::MDIButtonsWidth()
{
    EnsureMetrics();
    return ShowSystemMenu() && !IsVerticalLayout() ? 3 * mdiButtonWidth_ + 2 : mdiButtonWidth_;
}

// The counterpart of MDIButtonsWidth: the three lengths and the gap add up here only when the bar
// is vertical.
int TuxBarControl::MDIButtonsHeight()
{
    EnsureMetrics();
    return ShowSystemMenu() && IsVerticalLayout() ? 3 * mdiButtonHeight_ + 2 : mdiButtonHeight_;
}

// The index runs over minimise, restore and close, in the order of the commands below. The mask
// holds the menu state bits that make a button count as disabled, such as MF_GRAYED.
bool TuxBarControl::IsMDIButtonEnabled(int index, win::UINT mask)
{
    const bool systemMenu = ShowSystemMenu();
    // Restore needs no check, and a close button shown without a system menu has no menu item to
    // ask about.
    if (index == 1 || (index == 2 && !systemMenu)) {
        return true;
    }
    win::BOOL maximized = 0;
    const win::HWND child = uxBarActiveMDIChild(GetBarManager(), maximized);
    const win::HMENU menu = child ? win::GetSystemMenu(child, false) : nullptr;
    if (!menu) {
        return false;
    }
    static constexpr win::UINT commands[3] = {win::UINT(win::SC_MINIMIZE), win::UINT(win::SC_RESTORE),
                                              win::UINT(win::SC_CLOSE)};
    const win::UINT state = win::GetMenuState(menu, commands[index], win::MF_BYCOMMAND);
    // GetMenuState answers -1 for a command the menu does not contain. That must be tested apart,
    // and such a button counts as disabled.
    return state != win::UINT(-1) && (state & mask) == 0;
}

// Gives the distance from the top of a horizontal bar, or from the right edge of a vertical one,
// whose rows run leftwards. GetMDIButtonRect turns the latter into a left coordinate.
int TuxBarControl::MDIButtonsCrossOffset()
{
    const bool vertical = IsVerticalLayout();
    const win::RECT client = ClientRect();
    const int cross = vertical ? client.right : client.bottom;
    const int button = vertical ? mdiButtonWidth_ : mdiButtonHeight_;
    TuxBarItemLinks* links = ItemLinks();
    TuxBarItemLink* last = links && links->ShownLinkCount() > 0 ? links->GetShownLink(links->ShownLinkCount() - 1)
                                                               : nullptr;
    // With a single row, or no placed last item to line up with, the buttons are centred on the
    // whole client thickness.
    if (!IsFloatingOrMultiLine() || !last || !last->Control() || IsEmptyToolbarRect(last->ItemRect())) {
        return (cross - button) / 2;
    }
    // On a wrapping bar the buttons stand in the last row, centred on it.
    const int row = RowThicknessOf(last);
    // With a client height of 60, a last row of 28 and a button of 16, the offset is 60 - 6 - 16 =
    // 38, which leaves 6 above and below the button within the row.
    return cross - (row - button) / 2 - button;
}

// Places a button at the end of the row, in front of a docked bar's mark. For a client width of
// 400, a mark of 12 and buttons 17 wide, the row ends at 388 and the three take 53: they start at
// 335, 352 and 371, and the last one ends exactly at 388.
void TuxBarControl::GetMDIButtonRect(int index, win::RECT& rect)
{
    EnsureMetrics();
    const bool vertical = IsVerticalLayout();
    const win::RECT client = ClientRect();
    int length = vertical ? client.bottom : client.right;
    if (DockingStyle() != dsNone) {
        length -= MarkSize();
    }
    const int cross = MDIButtonsCrossOffset();
    // Along the row and across it; transposed below for a vertical bar.
    const int along = vertical ? mdiButtonHeight_ : mdiButtonWidth_;
    const int thick = vertical ? mdiButtonWidth_ : mdiButtonHeight_;
    // Without a system menu the close button stands alone at the end, so the index plays no part.
    int start = length - along;
    if (ShowSystemMenu()) {
        start = length + index * along - (vertical ? MDIButtonsHeight() : MDIButtonsWidth());
        if (index == 2) {
            start += 2;
        }
    }
    if (!vertical) {
        rect = {start, cross, start + along, cross + thick};
        return;
    }
    const int left = client.right - cross - thick;
    rect = {left, start, left + thick, start + along};
}

// Bit n of the mask selects button n, so 7 draws all three and 4 the close button alone. With
// exclude set each drawn button is cut from the clip, and a background filled afterwards does not
// cover it.
void TuxBarControl::PaintMDIButtons(int mask, bool exclude)
{
    controls::TclCanvas* canvas = GetCanvas();
    for (int index = 0; index < 3; ++index) {
        if (!(mask & (1 << index))) {
            continue;
        }
        win::RECT rect{};
        GetMDIButtonRect(index, rect);
        // The order of the tests ranks the looks: 1 for disabled beats everything, then 4 for
        // pressed with the pointer on it, 3 for pressed with the pointer elsewhere, 2 for hot, and
        // 0 for none of these.
        int state = 0;
        if (!IsMDIButtonEnabled(index, win::MF_GRAYED)) {
            state = 1;
        } else if (PressedMDIButton() == index) {
            state = HotMDIButton() == index ? 4 : 3;
        } else if (HotMDIButton() == index) {
            state = 2;
        }
        GetPainter()->DrawMDIChildButton(this, index, rect, TuxBarElementState(state));
        if (exclude) {
            canvas->ExcludeFromClip(rect);
        }
    }
}

// --- Minimum and full sizes ---

int TuxBarControl::MinExtentFor(TuxBarDockingStyle style, bool vertical)
{
    // Finds the least height (vertical true) or width (vertical false) for a style. Across the
    // rows, or on a wrapping bar, the largest item decides; along a single row it is the first
    // item, since the others can be hidden.
    EnsureMetrics();
    TuxBarItemLinks* links = ItemLinks();
    TuxBarPainter* painter = GetPainter();
    // True when the extent asked for runs across the rows of the style, such as the height at the
    // top dock or the width at the left dock. Floating counts as horizontal.
    const bool crossOfStyle = IsVerticalDocking(style) != vertical;
    const int mdiExtent = HasMDIButtons() ? (vertical ? MDIButtonsHeight() : MDIButtonsWidth()) : 0;
    const int glyph = GetBarManager()->ButtonGlyphSize();
    const int emptyExtent = vertical ? painter->ButtonHeightFromContent(std::max(glyph, TextSize()))
                                     : painter->ButtonWidthFromContent(glyph);
    int result = 0;
    if (crossOfStyle || IsFloatingOrMultiLine()) {
        // Across the rows (or a wrapping bar): the largest item.
        const int count = links ? links->ShowableLinkCount() : 0;
        // Goes through the showable links, not the shown ones, so the answer does not depend on
        // the shown limit in force.
        for (int i = 0; i < count; ++i) {
            if (TuxBarItemControl* control = EnsureControl(links->GetShowableLink(i))) {
                result = std::max(result, vertical ? control->GetHeight() : control->GetWidth());
            }
        }
        if (count == 0 && style != dsNone) {
            result = emptyExtent;
        }
        result = std::max(result, mdiExtent);
        if (style == dsNone && !vertical) {
            win::SIZE captionButton{};
            painter->FloatingCaptionButtonSize(captionButton);
            // A floating bar must also be wide enough for what stands in its caption, and is not
            // narrower than MinFloatingWidth.
            result = std::max({result, MarkSize() + (ShowsCloseButton() ? captionButton.cx : 0), MinFloatingWidth});
        }
    } else {
        // Along the rows without wrapping: the first item alone.
        ShownLimitScope first(links, 1);
        // The limit of 1 holds only inside this block, so the question leaves the shown links as
        // they were.
        TuxBarItemLink* link = links && links->ShownLinkCount() > 0 ? links->GetShownLink(0) : nullptr;
        TuxBarItemControl* control = EnsureControl(link);
        result = control ? (vertical ? control->GetHeight() : control->GetWidth()) : emptyExtent;
        result += mdiExtent;
    }
    if (style != dsNone && IsVerticalDocking(style) == vertical) {
        result += MarkSize();
    }
    return result;
}

int TuxBarControl::MinWidthFor(TuxBarDockingStyle style) { return MinExtentFor(style, false); }

int TuxBarControl::MinHeightFor(TuxBarDockingStyle style) { return MinExtentFor(style, true); }

// The extent with every link shown. Along the rows, and both ways on a wrapping bar, the items are
// added up; across a single row the largest counts. Three items of 23, one beginning a group, with
// a separator of 6 and a mark of 12 make 87. The size searches below start from this length and
// work down.
int TuxBarControl::FullExtentFor(TuxBarDockingStyle style, bool vertical)
{
    EnsureMetrics();
    TuxBarItemLinks* links = ItemLinks();
    const bool alongRows = IsVerticalDocking(style) == vertical;
    const int mdiExtent = HasMDIButtons() ? (vertical ? MDIButtonsHeight() : MDIButtonsWidth()) : 0;
    int result = 0;
    {
        ShownLimitScope all(links, -1);
        const int count = links ? links->ShownLinkCount() : 0;
        for (int i = 0; i < count; ++i) {
            TuxBarItemLink* link = links->GetShownLink(i);
            TuxBarItemControl* control = EnsureControl(link);
            if (!control) {
                continue;
            }
            const int extent = vertical ? control->GetHeight() : control->GetWidth();
            if (alongRows || IsFloatingOrMultiLine()) {
                result += extent + (link->ReadBeginGroup() ? SeparatorSize() : 0);
            } else {
                result = std::max(result, extent);
            }
        }
    }
    if (alongRows || IsFloatingOrMultiLine()) {
        result += mdiExtent;
        if (style != dsNone && alongRows) {
            result += MarkSize();
        }
    } else {
        result = std::max(result, mdiExtent);
    }
    // An empty bar adds up to next to nothing, so the least extent is the floor here.
    return std::max(result, MinExtentFor(style, vertical));
}

int TuxBarControl::FullWidthFor(TuxBarDockingStyle style) { return FullExtentFor(style, false); }

int TuxBarControl::FullHeightFor(TuxBarDockingStyle style) { return FullExtentFor(style, true); }

// --- Rows of a wrapping bar ---

void TuxBarControl::WrapRows(TuxBarDockingStyle style, int length, win::SIZE& size)
{
    // Breaks the shown links into rows of at most the given length and sets the new-line flag on
    // each control, which PlaceItems obeys later. The size is both input and output: its length
    // along the rows can only grow, and its thickness is replaced by that of all rows, or kept
    // when there is no link with a control.
    EnsureMetrics();
    const bool vertical = IsVerticalDocking(style);
    // References into the caller's size, so that assigning to them is what returns the result.
    int& along = AlongRows(size, vertical);
    int& across = AcrossRows(size, vertical);
    // The length along the rows, the mark left out.
    length = std::max(length, along);
    if (style != dsNone) {
        length -= MarkSize();
    }
    // The walk's state: place, thickness, widest row and rows so far, and the group it may go back to.
    TuxBarItemLinks* links = ItemLinks();
    const int count = links ? links->ShownLinkCount() : 0;
    int p = 0;
    int f = 0;
    int w = 0;
    int s = 0;
    // A snapshot taken at the latest separator in the current row: the link's index, and the row's
    // end and thickness before it. With -1 there is no group to go back to, as in a row's first
    // group.
    int groupIndex = -1;
    int groupP = 0;
    int groupF = 0;
    // Goes false when a row breaks in the middle of a group that could not be moved whole. The
    // next group then starts a row of its own and does not join the tail of the broken one.
    bool mayRestart = true;
    bool restarting = false;
    bool anyLink = false;
    for (int i = 0; i < count; ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        TuxBarItemControl* control = EnsureControl(link);
        if (!control) {
            continue;
        }
        anyLink = true;
        // Gap, length, thickness and the new end.
        int g = 0;
        // The first link of a row gets no gap, even if it begins a group.
        if (link->ReadBeginGroup() && p > 0) {
            g = SeparatorSize();
            groupIndex = i;
            groupP = p;
            groupF = f;
        }
        const int l = ItemLengthAlong(control, vertical);
        const int h = ItemThicknessAcross(control, vertical);
        // An item is compared with the row only when something stands before it, so an item longer
        // than the row still gets a row and the walk goes on.
        int m = p + g + l;
        // A new row.
        if ((p > 0 && length < m) || restarting || (g > 0 && !mayRestart)) {
            // Say the length is 100, the separator 6, and the links 40 and 30, then a group of 20
            // and 20. The group's first link ends at 96, the second would end at 116. The walk
            // goes back to the group's start at 70, breaks there, and the rows come out 70 and 40
            // long.
            control->SetStartsNewLine(true);
            mayRestart = false;
            if (groupIndex >= 0 && !restarting) {
                // The whole group moves to the next row: walk again from its first link.
                p = groupP;
                // The thickness goes back as well, or a tall item of the moved group would still
                // count in the row it left.
                f = groupF;
                mayRestart = true;
                restarting = true;
                // One less than the group's first link, because the loop adds one before the next
                // turn.
                i = groupIndex - 1;
                continue;
            }
            if (groupIndex >= 0) {
                mayRestart = true;
                restarting = false;
            }
            m = l;
            groupIndex = -1;
            w = std::max(w, p);
            // A separator that falls on a row break is counted between the rows and not in front
            // of the item, which is why the item's end is just its own length.
            s += g + f;
            f = 0;
        } else {
            // Cleared each time, since a walk at another length may have set it before.
            control->SetStartsNewLine(false);
        }
        // An aligned link fills its row, as the layout places it, so the rows counted here are the rows
        // laid out.
        const int align = ExtendsLastItem(control) ? int(iaClient) : control->GetEffectiveAlign();
        p = align != iaLeft ? std::max(m, length) : m;
        f = std::max(f, h);
    }
    // The sizes.
    if (anyLink) {
        across = s + f;
    }
    if (HasMDIButtons()) {
        const int extent = vertical ? MDIButtonsHeight() : MDIButtonsWidth();
        // The buttons join the last row if they fit behind its items; otherwise they take a row of
        // their own.
        if (length >= p + extent) {
            p += extent;
        } else {
            across += vertical ? MDIButtonsWidth() : MDIButtonsHeight();
        }
    }
    w = std::max(w, p);
    // A docked bar's rows leave the mark its room at their end.
    along = std::max(along, w + (style != dsNone ? MarkSize() : 0));
}

void TuxBarControl::CalcWrappedRows(TuxBarDockingStyle style, int length, win::SIZE& size)
{
    // Rows first, then the display list, which would otherwise still show the earlier breaks.
    // Without a window only the sizes are worked out.
    WrapRows(style, length, size);
    if (HandleAllocated()) {
        RecomputeViewInfo();
    }
}

// --- Size questions ---

void TuxBarControl::FitLinksAlongRow(int length, win::SIZE& size, bool vertical)
{
    // Sizes a single row that may have to leave links out. The caller passes in the least size,
    // and the length is only raised from there.
    EnsureMetrics();
    // The room kept at the row's end: the MDI buttons and the mark that shows whatever fits. The mark an
    // earlier layout raised for the links it hid says nothing of this length (the dock, which raises it,
    // takes its room off the length it asks for).
    const int mark = mark_.ShowsWhen(false) ? markSize_ : 0;
    const int reserved = mark + (HasMDIButtons() ? (vertical ? MDIButtonsHeight() : MDIButtonsWidth()) : 0);
    FitLinksWithin(length - reserved, mark, size, vertical);
    // Never shorter than its least length, a bar asked for less is laid out at the length it answered, and
    // the links that fit there, past those fitted to the length asked, must lie within its thickness.
    const int answered = AlongRows(size, vertical);
    if (answered > length) {
        FitLinksWithin(answered - reserved, mark, size, vertical);
    }
}

void TuxBarControl::FitLinksWithin(int length, int mark, win::SIZE& size, bool vertical)
{
    // Needs links that are not null and have at least one showable, as both size questions check
    // before coming here. The length is the room for the links alone; the mark and the MDI buttons
    // are added back to the size at the end.
    TuxBarItemLinks* links = ItemLinks();
    // Walks the row for the limit in force and answers where the last fitting link ends and
    // whether all of them fitted. The first link counts even when it is too long.
    auto fitted = [&](int& thickness) {
        int position = 0;
        thickness = 0;
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            TuxBarItemLink* link = links->GetShownLink(i);
            TuxBarItemControl* control = EnsureControl(link);
            if (!control) {
                continue;
            }
            const int g = link->ReadBeginGroup() && position > 0 ? SeparatorSize() : 0;
            const int end = position + g + ItemLengthAlong(control, vertical);
            if (position > 0 && end > length) {
                return std::pair{position, false};
            }
            position = end;
            thickness = std::max(thickness, ItemThicknessAcross(control, vertical));
        }
        return std::pair{position, true};
    };
    int thickness = 0;
    int position = 0;
    if (!links->UsesRecentItems() || GetBarManager()->IsDesigning()) {
        position = fitted(thickness).first;
    } else {
        // Personalised: the largest shown-link limit whose links still fit stays in force.
        const int showable = links->ShowableLinkCount();
        int best = 1;
        // The set of shown links depends on the limit, so the row is measured anew for each one.
        // With five links of which four fit, the try at 5 fails and 4 stays best.
        for (int limit = 1; limit <= showable; ++limit) {
            links->SetShownLimit(limit);
            int limitThickness = 0;
            const auto [limitPosition, all] = fitted(limitThickness);
            // A limit of 1 is accepted even if that link does not fit, so the row does not end up
            // empty.
            if (!all && limit > 1) {
                break;
            }
            best = limit;
            position = limitPosition;
            thickness = limitThickness;
        }
        // When everything fits the limit is lifted altogether and not fixed at today's count. This
        // stays in force after the return, and it is up to the caller's scope to keep or undo it.
        links->SetShownLimit(best == showable ? -1 : best);
    }
    AlongRows(size, vertical) = std::max(AlongRows(size, vertical), position + mark
                                                                  + (HasMDIButtons() ? (vertical ? MDIButtonsHeight()
                                                                                                 : MDIButtonsWidth())
                                                                                     : 0));
    // Written outright, not raised, so that a second fitting at another length replaces the
    // thickness found by the first.
    AcrossRows(size, vertical) = thickness;
    if (HasMDIButtons()) {
        AcrossRows(size, vertical) = std::max(thickness, vertical ? MDIButtonsWidth() : MDIButtonsHeight());
    }
}

// Answers the client size for a wanted width. A bar whose rows run along the width is wrapped or
// fitted to it; a vertical bar reaches the width through the number of its columns.
void TuxBarControl::CalcSizeForWidth(TuxBarDockingStyle style, int width, win::SIZE& size)
{
    TuxBarItemLinks* links = ItemLinks();
    // Measures with every link counted, and puts the earlier limit back at the end unless Keep is
    // called.
    ShownLimitScope all(links, -1);
    if (IsFloatingOrMultiLine() || style == dsNone) {
        if (IsVerticalDocking(style)) {
            int height = FullHeightFor(style);
            CalcSizeForHeight(style, height, size);
            const int minimum = MinHeightFor(style);
            // Starts from the height that holds everything and lowers it a pixel at a time. A
            // shorter bar needs more columns, so the width grows until it reaches the one asked
            // for or the height is at its least.
            while (size.cx < width && height > minimum) {
                win::SIZE next{};
                CalcSizeForHeight(style, height - 1, next);
                --height;
                size = next;
            }
        } else {
            size = {MinWidthFor(style), MinHeightFor(style)};
            WrapRows(style, width, size);
        }
    } else if (IsVerticalDocking(style)) {
        // A single column cannot trade height for width, so the width asked for has no influence
        // here.
        size = {MinWidthFor(style), FullHeightFor(style)};
    } else {
        size = {MinWidthFor(style), MinHeightFor(style)};
        if (links && links->ShowableLinkCount() > 0) {
            FitLinksAlongRow(width, size, false);
            // The fitting keeps what it chose in force past this question.
            all.Keep();
        }
    }
    // Asking for a size refreshes the display list as a side effect, except while sizedByDock_ is
    // set.
    if (HandleAllocated() && !sizedByDock_) {
        RecomputeViewInfo();
    }
}

// The mirror of CalcSizeForWidth: vertical rows are wrapped or fitted to the height, and a
// wrapping horizontal bar is narrowed until it is tall enough.
void TuxBarControl::CalcSizeForHeight(TuxBarDockingStyle style, int height, win::SIZE& size)
{
    TuxBarItemLinks* links = ItemLinks();
    ShownLimitScope all(links, -1);
    if (IsFloatingOrMultiLine() || style == dsNone) {
        if (IsVerticalDocking(style)) {
            size = {MinWidthFor(style), MinHeightFor(style)};
            WrapRows(style, height, size);
        } else {
            int width = FullWidthFor(style);
            size = {MinWidthFor(style), MinHeightFor(style)};
            WrapRows(style, width, size);
            const int minimum = MinWidthFor(style);
            // Three items of 40 by 22, no mark and a wanted height of 40: at 120 there is one row,
            // 22 high. At 119 the third item wraps, the height becomes 44 and the search ends.
            while (size.cy < height && width > minimum) {
                // Each try begins again from the least size. WrapRows does not go below the length
                // it is handed, so reusing the last size would hold the bar at its old width.
                win::SIZE next{MinWidthFor(style), MinHeightFor(style)};
                WrapRows(style, width - 1, next);
                --width;
                size = next;
            }
        }
    } else if (!IsVerticalDocking(style)) {
        size = {FullWidthFor(style), MinHeightFor(style)};
    } else {
        size = {MinWidthFor(style), MinHeightFor(style)};
        if (links && links->ShowableLinkCount() > 0) {
            FitLinksAlongRow(height, size, true);
        }
    }
}

// Turns client sizes into the outer size for a style: borders come off a dock's length before the
// links are measured and are added back after it.
win::SIZE TuxBarControl::CalcSizeForDockingStyle(TuxBarDockingStyle style)
{
    if (ControlKind() & bckDefaultNonClient) {
        style = dsNone;
    }
    // Measuring may leave a new shown limit in force; this puts the old one back, so that asking
    // for a size does not change which links are shown.
    const ShownLimitScope kept(ItemLinks());
    win::SIZE size{};
    const int horzBorders = bar_ ? bar_->HorzBorderSize(style) : 0;
    const int vertBorders = bar_ ? bar_->VertBorderSize(style) : 0;
    TuxDockControl* dock = DockControl();
    const bool wholeRow = bar_ && bar_->WholeRow() && dock;
    switch (style) {
    case dsNone:
        // A floating bar wraps to the client width stored on its bar, and without a bar to the
        // control's present width.
        CalcSizeForWidth(dsNone, bar_ ? bar_->FloatClientWidth() : Width(), size);
        size.cx += horzBorders;
        size.cy += vertBorders;
        break;
    case dsLeft:
    case dsRight: {
        const int height = wholeRow ? dock->ClientHeight() - vertBorders : FullHeightFor(style);
        CalcSizeForHeight(style, height, size);
        size.cx += horzBorders;
        size.cy += vertBorders;
        if (wholeRow) {
            // A bar that takes the whole row spans the dock even if its links answered a smaller
            // or larger length.
            size.cy = dock->ClientHeight();
        }
        break;
    }
    case dsTop:
    case dsBottom: {
        const int width = wholeRow ? dock->ClientWidth() - horzBorders : FullWidthFor(style);
        CalcSizeForWidth(style, width, size);
        size.cx += horzBorders;
        size.cy += vertBorders;
        if (wholeRow) {
            size.cx = dock->ClientWidth();
        }
        break;
    }
    }
    return size;
}

// --- Row layout ---

void TuxBarControl::RecalculateLayout()
{
    // The steps depend on each other: the row breaks have to be set for the present client length
    // before the items are placed, because the placing starts its rows at those flags.
    CalcItemsRect();
    if (IsFloatingOrMultiLine()) {
        // The row breaks follow the client length the rows have now.
        const bool vertical = IsVerticalLayout();
        const win::RECT client = ClientRect();
        // Only the new-line flags are wanted from this walk; the size itself is dropped.
        win::SIZE size{};
        WrapRows(DockingStyle(), vertical ? client.bottom : client.right, size);
    }
    LayoutItemControls(GetItemPaintKind(), 0);
}

// Zero means that the link got no place in the last layout. GetItemRect takes that as a sign to
// leave the rectangle alone.
int TuxBarControl::RowThicknessOf(const TuxBarItemLink* link) const
{
    const auto found = rowPlaces_.find(link);
    return found == rowPlaces_.end() ? 0 : found->second.thickness;
}

bool TuxBarControl::BeginsRow(const TuxBarItemLink* link) const
{
    const auto found = rowPlaces_.find(link);
    return found != rowPlaces_.end() && found->second.beginsRow;
}

// Runs when a row is complete, since its thickness is not known earlier. In a row of 28 an item 20
// high moves down by 4. The range may be empty, as 0 to -1 is for a bar without shown links.
void TuxBarControl::CentreRow(int firstIndex, int lastIndex, int thickness, bool vertical)
{
    TuxBarItemLinks* links = ItemLinks();
    for (int i = firstIndex; i <= lastIndex; ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        if (!link || !link->Control() || IsEmptyToolbarRect(link->ItemRect())) {
            continue;
        }
        win::RECT rect = link->ItemRect();
        if (vertical) {
            // The row's items stand against its right edge; centred, the odd pixel goes right as on a
            // single row.
            const int rowLeft = rect.right - thickness;
            // A column 28 wide ending at 100 with an item 21 wide at 79: the column begins at 72,
            // the item moves to 75 and ends at 96, with 3 free on its left and 4 on its right.
            win::OffsetRect(&rect, rowLeft + (thickness - (rect.right - rect.left)) / 2 - rect.left, 0);
        } else {
            win::OffsetRect(&rect, 0, (thickness - (rect.bottom - rect.top)) / 2);
        }
        link->SetItemRect(rect);
        // Replaces the thickness noted while the row was still filling, so that all items of the
        // row report the same one.
        rowPlaces_[link].thickness = thickness;
    }
}

// Places the items in one pass, or in two when hiding some of them changes the size of the mark.
void TuxBarControl::LayoutItems()
{
    // The links are first placed as if all fit: a mark that shows only for hidden links takes no room
    // then, whatever an earlier layout at another length left behind.
    itemsHidden_ = false;
    const int markBefore = MarkSize();
    PlaceItems();
    // Items that went hidden raise the mark, which takes its room from the row: place them once more.
    if (itemsHidden_ && DockingStyle() != dsNone && MarkSize() != markBefore) {
        // The shorter row hides links the first pass placed: none may keep the place it had there.
        ItemLinks()->ClearLinkRects();
        PlaceItems();
        // Set outright after the second pass, so that the mark whose room was just taken from the
        // row stays up.
        itemsHidden_ = true;
    }
}

// Gives the shown links their rectangles, from the row's start to its end. A single row stops at
// the first link that does not fit and reports the rest as hidden; a wrapping bar opens a new row,
// at that point or where WrapRows set a flag.
void TuxBarControl::PlaceItems()
{
    EnsureMetrics();
    // Old records must go first: a link that gets no place this time then answers a thickness of 0
    // and does not begin a row.
    rowPlaces_.clear();
    TuxBarItemLinks* links = ItemLinks();
    if (!links) {
        return;
    }
    const bool vertical = IsVerticalLayout();
    const bool wrapping = IsFloatingOrMultiLine();
    const win::RECT client = ClientRect();
    int length = vertical ? client.bottom : client.right;
    if (DockingStyle() != dsNone) {
        length -= MarkSize();
    }
    int t = 0;
    if (!wrapping) {
        // A single row is as thick as the client area, so its items can be centred at once. A
        // wrapping bar starts at 0 and learns each row's thickness as it fills.
        t = vertical ? client.right : client.bottom;
        if (HasMDIButtons()) {
            length -= vertical ? MDIButtonsHeight() : MDIButtonsWidth();
        }
    }
    // The MDI buttons' room reserved in front of an aligned item counts for its row only.
    int rowLength = length;
    // p is the end of what stands in the row so far, r the distance of the row from the edge where
    // the first one begins.
    int p = 0;
    int r = 0;
    int rowFirst = 0;
    bool rowStarts = true;
    bool hidden = false;
    TuxBarItemLink* lastPlaced = nullptr;
    const int count = links->ShownLinkCount();
    for (int i = 0; i < count; ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        TuxBarItemControl* control = EnsureControl(link);
        if (!control) {
            continue;
        }
        // Cleared for each link and set again on those that turn out to end a row.
        control->SetLastInMenu(false);
        const int l = ItemLengthAlong(control, vertical);
        const int h = ItemThicknessAcross(control, vertical);
        int g = link->ReadBeginGroup() && p > 0 ? SeparatorSize() : 0;
        // A link that does not fit ends a single row; on a wrapping bar it, or a row break, starts a new row.
        const bool overflows = (p > 0 || (!wrapping && CanHideFirstItem())) && rowLength < p + g + l;
        const bool breaks = wrapping && p > 0 && control->StartsNewLine();
        if (overflows || breaks) {
            if (!wrapping) {
                hidden = true;
                break;
            }
            if (lastPlaced) {
                lastPlaced->Control()->SetLastInMenu(true);
            }
            // The finished row is centred before t is reset, as its thickness is what the centring
            // needs.
            CentreRow(rowFirst, i - 1, t, vertical);
            // The gap of a group that begins the new row goes between the rows, which is where
            // CalcSeparatorRect draws its line.
            r += t + g;
            rowLength = length;
            p = 0;
            g = 0;
            t = 0;
            rowFirst = i;
            rowStarts = true;
        }
        // Along-row start a, cross start c.
        const int a = p + g;
        int c = 0;
        if (wrapping) {
            // On a vertical bar the rows run leftwards and each item is first set against its
            // row's right edge, which CentreRow counts on.
            c = vertical ? client.right - r - h : r;
        } else {
            c = (t - h) / 2;
        }
        int start = a;
        int end = a + l;
        // Alignment.
        const int align = ExtendsLastItem(control) ? int(iaClient) : control->GetEffectiveAlign();
        if (align != iaLeft) {
            if (wrapping && HasMDIButtons()) {
                const int extent = vertical ? MDIButtonsHeight() : MDIButtonsWidth();
                // Room for the MDI buttons is kept only if the item still fits beside them.
                if (end + extent <= rowLength) {
                    rowLength -= extent;
                }
            }
            switch (align) {
            case iaCenter:
                // Centres within what is left of the row, not within the whole row. With a row of
                // 200 and an item of 40 placed at 40, the free space after it is 120, so the item
                // moves to 100 and ends at 140.
                start += (rowLength - end) / 2;
                end = start + l;
                break;
            case iaRight:
                start += rowLength - end;
                end = rowLength;
                break;
            case iaClient:
                // Stretches to the end of the row, but not below the control's least width, even
                // if that runs past the end.
                end = std::max(rowLength, start + control->GetMinWidth());
                break;
            default:
                break;
            }
            // Past the item's end even when the row is shorter than the item, so that nothing follows it.
            p = std::max(rowLength, end);
            // On a single row what follows is hidden; on a wrapping bar it goes to the next row.
            if (i < count - 1 && !wrapping) {
                hidden = true;
            }
        } else {
            p = a + l;
        }
        // The link takes its place.
        const win::RECT rect = vertical ? win::RECT{c, start, c + h, end} : win::RECT{start, c, end, c + h};
        link->SetItemRect(rect);
        rowPlaces_[link] = {std::max(t, h), rowStarts};
        rowStarts = false;
        t = std::max(t, h);
        lastPlaced = link;
    }
    // Links the personalised fitting left out of a single row did not fit either: the mark offers them.
    if (!wrapping && links->ShownLinkCount() < links->ShowableLinkCount()) {
        hidden = true;
    }
    itemsHidden_ = hidden;
    // The last placed link ends its row.
    if (lastPlaced) {
        lastPlaced->Control()->SetLastInMenu(true);
    }
    if (wrapping) {
        // The last row has no successor to trigger its centring, so it is done here.
        CentreRow(rowFirst, count - 1, t, vertical);
    }
}

// Widens the item's rectangle to its row, the reverse of the centring. An item from 4 to 24 in a
// row of 28 answers 0 to 28. One without a place or a row record keeps what the base class
// answered.
void TuxBarControl::GetItemRect(TuxBarItemControl* itemControl, win::RECT& rect)
{
    GetItemRectOf(itemControl, rect);
    TuxBarItemLink* link = uxBarLinkOfItemControl(itemControl);
    const int thickness = link ? RowThicknessOf(link) : 0;
    if (IsEmptyToolbarRect(rect) || thickness == 0) {
        return;
    }
    // Hot and pressed looks span the whole row.
    if (IsVerticalLayout()) {
        const int left = rect.left - (thickness - (rect.right - rect.left)) / 2;
        rect.left = left;
        rect.right = left + thickness;
    } else {
        const int top = rect.top - (thickness - (rect.bottom - rect.top)) / 2;
        rect.top = top;
        rect.bottom = top + thickness;
    }
}

// Each call makes a new GDI region, which passes to the caller along with the duty to delete it.
// It covers the full row thickness, like the hot and pressed looks.
win::HRGN TuxBarControl::CreateItemRegion(TuxBarItemControl* itemControl)
{
    win::RECT rect{};
    GetItemRect(itemControl, rect);
    return win::CreateRectRgnIndirect(&rect);
}

void TuxBarControl::FindLinkAtPoint(win::POINT point, TuxBarItemLink*& link, bool& vertical, bool& before,
                                    bool& onSeparator)
{
    // The base class finds the item under the point; the answers it gives on direction, and on a
    // miss, are then replaced to suit rows.
    TCustomuxBarControl::FindLinkAtPoint(point, link, vertical, before, onSeparator);
    // Between the items of a row a drop goes left or right of the item, not above or below it.
    vertical = IsVerticalLayout();
    if (!link) {
        // The free space of a row, past its last item, takes a drop after that item.
        link = LinkBeforeInRow(point);
        before = false;
    }
}

// Looks in the row that holds the point for the item ending nearest before it. With items ending
// at 40 and 70 and a point at 100, the second is taken. Items that cannot be dragged in
// customising are passed over, and null means that nothing suitable precedes the point.
TuxBarItemLink* TuxBarControl::LinkBeforeInRow(win::POINT point)
{
    TuxBarItemLinks* links = ItemLinks();
    const bool vertical = IsVerticalLayout();
    // Along the row and across it.
    const int along = vertical ? point.y : point.x;
    const int across = vertical ? point.x : point.y;
    TuxBarItemLink* found = nullptr;
    int foundEnd = 0;
    for (int i = 0; links && i < links->ShownLinkCount(); ++i) {
        TuxBarItemControl* control = links->GetShownLink(i)->Control();
        if (!control || !control->CanDragInCustomizing()) {
            continue;
        }
        win::RECT rect{};
        GetItemRectOf(control, rect);
        const int start = vertical ? rect.left : rect.top;
        const int end = vertical ? rect.right : rect.bottom;
        const int itemEnd = vertical ? rect.bottom : rect.right;
        if (across >= start && across < end && itemEnd <= along && (!found || itemEnd > foundEnd)) {
            found = control->ItemLink();
            foundEnd = itemEnd;
        }
    }
    return found;
}

// --- Rebuilding ---

void TuxBarControl::Rebuild(bool recreate)
{
    // A docked bar leaves its new size to the dock, which places its bars together. A floating one
    // keeps its client width where it can and takes the height that follows from it.
    TCustomuxBarControl::Rebuild(recreate);
    if (DockingStyle() != dsNone) {
        if (TuxDockControl* dock = DockControl()) {
            dock->UpdateDock();
        }
    } else if (HandleAllocated()) {
        win::SIZE size{};
        CalcSizeForWidth(dsNone, ClientWidth(), size);
        SetClientWidth(size.cx);
        SetClientHeight(size.cy);
        RecomputeViewInfo();
    }
    if (!HandleAllocated()) {
        return;
    }
    win::InvalidateRect(Handle(), nullptr, false);
    if (GetBarManager()->OtherManagerCustomizing()) {
        // InvalidateRect reaches only the client area, so the frame is asked to repaint by a
        // message of its own.
        win::SendMessage(Handle(), win::WM_NCPAINT, 1, 0);
    } else if (UseBufferedBackground()) {
        win::SendMessage(Handle(), win::WM_NCPAINT, 0, 0);
    }
}

void TuxBarControl::RequestDeferredRebuild()
{
    if (GetBarManager()->IsNonStandardStyle() && DockingStyle() != dsNone && HandleAllocated()) {
        // Posted, not sent, so the work happens after the current message has been dealt with.
        win::PostMessage(Handle(), UXBAR_INVALIDATEALL, 0, 0);
    }
}

// --- Painting ---

void TuxBarControl::DrawSeparator(const win::RECT& rect, TuxBarSeparatorLine line)
{
    GetPainter()->DrawBarSeparator(this, GetCanvas()->GetDCHandle(), line, DefaultBarBrush(), rect);
}

// A control hosted by an item is not drawn by the bar, so leaving its link out of the paint would
// not make it vanish; it has to be hidden expressly. This does nothing during design and while the
// bar control is being destroyed.
void TuxBarControl::HideHostedControlsNotShown()
{
    TuxBarItemLinks* links = ItemLinks();
    if (IsDestroying() || !links || GetBarManager()->IsDesigning()) {
        return;
    }
    for (int i = 0; i < links->ShowableLinkCount(); ++i) {
        TuxBarItemLink* link = links->GetShowableLink(i);
        if (link->Item() && link->Item()->HostsControl() && link->ShownIndex() < 0) {
            link->Item()->SetPlaceFormVisible(false);
        }
    }
}

void TuxBarControl::FillClientBackground() { GetPainter()->FillBarClientBackground(this); }

void TuxBarControl::FillBackground(win::HDC dc, const win::RECT& rect, bool useClientOffset, gui::TColor backColor,
                                   win::HBRUSH brush)
{
    // The painter receives the rectangle twice: as given, and shifted by the client area's origin
    // in the window when the caller asks for it.
    win::RECT area = rect;
    if (useClientOffset) {
        win::POINT offset{};
        GetClientOffset(offset);
        win::OffsetRect(&area, offset.x, offset.y);
    }
    GetPainter()->FillBarControlBackground(this, dc, area, rect, brush, backColor);
}

void TuxBarControl::GetClientOffset(win::POINT& point) { ClientOriginInWindow(point); }

void TuxBarControl::PaintClient()
{
    controls::TclCanvas* canvas = GetCanvas();
    TuxBarPainter* painter = GetPainter();
    HideHostedControlsNotShown();
    {
        // Each part drawn below is cut out of the clip, so that the background fills only what is left.
        const SavedCanvasClip clip(*canvas);
        // A painter that draws the whole frame itself lays the background first, under everything.
        if (painter->DrawsBarFrameItself()) {
            FillClientBackground();
        }
        // The items, then the group separators between them.
        PaintItemControls();
        TCustomuxBarControlViewInfo& viewInfo = ViewInfo();
        for (int i = 0; i < viewInfo.SeparatorCount(); ++i) {
            const TuxBarSeparatorRecord& separator = viewInfo.SeparatorAt(i);
            DrawSeparator(separator.Bounds, separator.Kind);
            canvas->ExcludeFromClip(separator.Bounds);
        }
        // The main menu bar's buttons of the maximised document.
        if (HasMDIButtons()) {
            // All three buttons with a system menu, otherwise just the close button.
            PaintMDIButtons(ShowSystemMenu() ? 7 : 4, true);
        }
        // A docked bar's mark.
        if (DockingStyle() != dsNone && IsMarkVisible()) {
            win::RECT mark{};
            painter->CalcMarkRectInClient(this, mark);
            painter->DrawBarMark(this, canvas, mark, TuxBarElementState(GetMarkState()));
            canvas->ExcludeFromClip(mark);
        }
        // Otherwise the background fills what the items, separators and mark left.
        if (!painter->DrawsBarFrameItself()) {
            FillClientBackground();
        }
    }
    // The designer's frame round a selected bar lies over everything.
    if (bar_ && GetBarManager()->IsDesigning() && bar_->IsSelected()) {
        // Drawn after the saved clip is back, because the items, separators and mark were cut out
        // of the one used above.
        uxBarDrawDesignerSelection(canvas->GetDCHandle(), ClientRect(), bar_);
    }
}

void TuxBarControl::Paint()
{
    controls::TclCanvas* canvas = GetCanvas();
    {
        const SavedCanvasClip clip(*canvas);
        // The class library's paint, not the bar control's: PaintClient paints the items, once.
        gui::TCustomControl::Paint();
        PaintClient();
    }
    if (GetBarManager()->OtherManagerCustomizing()) {
        // Also outside the saved clip, and last, so that the shade covers the finished bar.
        uxBarDrawDisabledShade(canvas->GetDCHandle(), ClientRect());
    }
}

void TuxBarControl::InvalidateItemControl(TuxBarItemControl* itemControl)
{
    if (!HandleAllocated()) {
        return;
    }
    win::RECT rect{};
    // The widened rectangle is used because hot and pressed looks fill the row's thickness; the
    // item's own would leave traces above and below it.
    GetItemRect(itemControl, rect);
    win::InvalidateRect(Handle(), &rect, false);
}

// The helper this element names, of the class registered for its kind.

TclAccessibilityHelperClass TuxBarControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::Toolbar);
}

std::uint8_t TuxBarControl::GetMarkState()
{
    // Held can answer null, in which case the stored state stands. When the mark is the current
    // accessibility selection, state 1 takes the place of the stored one.
    IuxBarAccessibilityHelper* helper = markAccessibilityHelper_.Held();
    return helper && helper->IsCurrentSelection() ? 1 : markState_;
}

IuxBarAccessibilityHelper* TuxBarControl::MarkAccessibilityHelper()
{
    return markAccessibilityHelper_.Get(this, uxBarAccessibilityHelperClass(TuxBarAccessibleKind::ToolbarMark));
}

// The bar's place.

void uxBarShowToolbarInPlace(TuxBarControl* control, TuxBar* bar)
{
    {
        // The lock spans the change of style and the move, and is released before the bar is
        // shown.
        const UpdateBracket docking([control] { control->BeginDockingLock(); },
                                    [control] { control->EndDockingLock(); });
        const TuxBarDockingStyle style = bar->DockingStyle();
        if (style != dsNone) {
            // The dock may be null. The style is then still changed, but there is nowhere to place
            // the bar.
            TuxDockControl* dock = bar->EffectiveDockControl();
            control->ChangeDockingStyle(style, dock);
            if (dock) {
                // The bar stores its place relative to the dock, while DockBarControlAt is given a
                // point on the screen.
                const win::POINT point = dock->ClientToScreen(win::POINT{bar->DockedLeft(), bar->DockedTop()});
                bar->Bars()->DockBarControlAt(style, bar->DockControl(), point, control);
            }
        } else {
            // The style has to change before the bar is placed, because the size asked for next
            // depends on the style the control has.
            control->ChangeDockingStyle(dsNone, nullptr);
            uxBarPlaceFloatingToolbar(control, bar->FloatLeft(), bar->FloatTop());
        }
    }
    if (bar->DockingStyle() != dsNone || bar->OwningBarManager()->FloatingBarsShowable()) {
        if (control->HandleAllocated()) {
            // Shows the window without activating it, so the form being worked in keeps the focus.
            win::ShowWindow(control->Handle(), win::SW_SHOWNOACTIVATE);
        }
        control->SetVisible(true);
    }
}

void uxBarPlaceFloatingToolbar(TuxBarControl* control, int left, int top)
{
    // This size includes the borders for floating, so it can go straight into the control's
    // bounds.
    const win::SIZE size = control->CalcSizeForDockingStyle(dsNone);
    control->SetBounds(left, top, size.cx, size.cy);
}

}  // namespace bars
