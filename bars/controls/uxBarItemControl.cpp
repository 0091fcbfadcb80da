/*
 * Drives one item link's element on a bar or in a menu: what it shows, how large it is, how it
 * paints, and how it answers clicks and hints. A maker looked up by class creates the control, and
 * Construct then builds its draw parameters and view info. Sizes and painting both flow from the
 * view info's current level through CalcDrawParams into the parameters the bar's painter reads, so
 * these must be refreshed before anything is measured or drawn. Item changes lead to a repaint
 * where the layout can stay and to a rebuild of the bar where it can't. The item's font is put
 * into the shared canvas around measuring and drawing and taken out afterwards.
 */
#include "bars/controls/uxBarItemControl.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clTextFitting.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "editors/container/clStyles.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <map>

namespace bars {

namespace {

// The answer of HitTestPart for a point inside the item but in none of its parts. Real parts are
// numbered from 0, so a control's part count has to stay at or below this value.
constexpr int kNoPart = 100;

// A bitmap object that exists but is empty counts as no image, so GetGlyphSource can go on to the
// next source.
bool BitmapHasImage(const gui::TBitmap* bitmap)
{
    return bitmap && !bitmap->Empty();
}

// The map is built on first use, so a registration made during static initialisation works
// whatever order the source files are initialised in. The key is the address of the class info,
// which must therefore be the one object that StaticClass returns.
std::map<const classes::TClassInfo*, TuxBarItemControlMaker>& Makers()
{
    static std::map<const classes::TClassInfo*, TuxBarItemControlMaker> makers;
    return makers;
}

}  // namespace

// The view info.

TuxBarItemControlViewInfo::~TuxBarItemControlViewInfo()
{
    // The bar is told to drop its reference to this view info, unless the bar is itself being
    // destroyed. This reads the owner, which is why the control's destructor resets its view info
    // explicitly while its own members still exist.
    TCustomuxBarControl* bar = OwnerItemControl ? OwnerItemControl->ParentBarControl() : nullptr;
    if (bar && !bar->IsDestroying()) {
        bar->ViewInfo().DropItemControl(this);
    }
}

// The item's own alignment, even in a menu; GetEffectiveAlign is the one that turns it into left
// there.
int TuxBarItemControlViewInfo::GetAlign()
{
    TuxBarItem* item = OwnerItemControl->GetItem();
    return item ? int(item->Align()) : int(iaLeft);
}

std::uint8_t TuxBarItemControlViewInfo::GetPositionInRow()
{
    TuxBarItemLink* link = OwnerItemControl->ItemLink();
    // A control without a link counts as continuing the current row, so it starts no new one.
    return link ? std::uint8_t(link->Position()) : std::uint8_t(ipContinuesRow);
}

TuxBarButtonGroupPosition TuxBarItemControlViewInfo::GetPositionInButtonGroup()
{
    TuxBarItemLink* link = OwnerItemControl->ItemLink();
    // The link's group position counts only when the control says it can be part of a button
    // group; otherwise it is laid out on its own.
    return link && OwnerItemControl->CanBeInButtonGroup() ? link->ButtonGroup() : bgpNone;
}

std::uint8_t TuxBarItemControlViewInfo::GetRowBreak() { return GetPositionInRow(); }

bool TuxBarItemControlViewInfo::OccupiesAllColumns(bool, classes::IInterface*& intf)
{
    // No control of this system spans the columns of a multi-column menu.
    intf = nullptr;
    return false;
}

// Measures the control at a level once and keeps the width until ResetCachedSizes. Asking for a
// level outside AllowedLevels is a caller's error and throws, so callers must choose from that
// set.
int TuxBarItemControlViewInfo::GetCachedWidth(TuxBarItemViewLevel level)
{
    // The range test comes first because the level is used below as an index into LevelWidths.
    if (level > ivlControlOnly || !(AllowedLevels & ViewLevelBit(level))) {
        throw rtl::Exception("Testing! The level is not allowed");
    }
    CachedWidth& cached = LevelWidths[level];
    if (!cached.valid) {
        cached.width = OwnerItemControl->CalcWidthAtLevel(level);
        // Marked valid only after the measuring has succeeded: if CalcWidthAtLevel throws, the
        // next call measures again.
        cached.valid = true;
    }
    return cached.width;
}

// Clears the flags only; the old widths stay in place but aren't read until they have been
// measured again.
void TuxBarItemControlViewInfo::ResetCachedSizes()
{
    for (CachedWidth& cached : LevelWidths) {
        cached.valid = false;
    }
}

// Construction and destruction.

const classes::TClassInfo& TuxBarItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarItemControl", &controls::TclIUnknownObject::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<TuxBarItemControl>(c).Implements<IuxBarHintSource>();
    });
    return info;
}

TuxBarItemControl::TuxBarItemControl(TuxBarItemLink* link)
    : itemLink_(link), parentBarControl_(link ? link->GetBarControl() : nullptr)
{
}

// Second stage of creation, run by uxBarCreateItemControl once the object is complete, so that
// virtual functions called from here reach the derived class. The order matters: the view info
// must exist before the draw parameters are calculated, as their size class and content parts
// depend on its current level.
void TuxBarItemControl::Construct()
{
    drawParams_ = CreateDrawParams();
    cachedImage_ = std::make_unique<TuxCachedImageOptions>();
    viewInfo_ = CreateViewInfo();
    const TuxBarItemViewLevels possible = CheckedPossibleViewLevels();
    // Possible levels are what the control can show; allowed levels are those the link leaves of
    // them. Both are worked out once here, and GlyphChanged compares against the stored set to see
    // whether the layout has to change.
    const TuxBarItemViewLevels allowed = AllowedViewLevels(possible);
    viewInfo_->AllowedLevels = allowed;
    viewInfo_->MostCompactPossibleLevel = TuxBarItemViewLevel(uxBarMostCompactViewLevel(possible));
    const auto compactAllowed = TuxBarItemViewLevel(uxBarMostCompactViewLevel(allowed));
    // The group level normally comes from the allowed set, so the link's restrictions count. When
    // the most compact possible level is the large icon with text, that level is taken directly.
    viewInfo_->GroupLevel = viewInfo_->MostCompactPossibleLevel == ivlLargeIconWithText ? viewInfo_->MostCompactPossibleLevel
                                                                                         : compactAllowed;
    UpdateStyle();
    // -1 means the mouse is over no part; CalcDrawParams copies it into HotPart, so it is set
    // before the full pass.
    trackedPart_ = -1;
    CalcDrawParams(true);
    // The bar chooses the starting level and is handed this control to do so, which is why it is
    // asked last, when the view info, style and parameters are all there.
    viewInfo_->CurrentLevel = parentBarControl_ ? parentBarControl_->InitialViewLevel(this) : ivlDefault;
}

// Takes the control out of everything that may still refer to it before its own data goes:
// accessibility helper, running fade, the manager's selection, the bar's selection and the object
// link holders.
TuxBarItemControl::~TuxBarItemControl()
{
    accessibilityHelper_.Detach();
    if (GetFadingHelper()) {
        uxBarFadingRemove(this, true);
    }
    TuxBarManager* manager = GetBarManager();
    if (manager && manager->SelectedItemControl() == this) {
        manager->SetSelectedItemControl(nullptr);
    }
    TCustomuxBarControl* bar = parentBarControl_;
    // The bar's selection is left alone while the manager is being destroyed and while the user is
    // customising or designing.
    if (bar && manager && !manager->IsDestroying() && bar->GetSelectedControl() == this
        && !manager->IsCustomizingOrDesigning()) {
        // A link that is gone or no longer shown is forgotten by the bar; one still on show merely
        // loses the selection, as if the mouse had moved off it.
        if (!itemLink_ || itemLink_->ShownIndex() < 0) {
            bar->ForgetLink(bar->SelectedLink());
        } else {
            bar->SelectByMouse(nullptr);
        }
    }
    if (styleBrush_) {
        win::DeleteObject(styleBrush_);
    }
    // Holders such as those in ControlClick and Click test false after this, which is how those
    // methods learn that the control was destroyed under them.
    controls::clInvalidateObjectLinks(this);
    // Freed here and not left to the member destructors, since the view info's destructor calls
    // back into this control to find the bar.
    viewInfo_.reset();
    cachedImage_.reset();
    drawParams_.reset();
}

// Fading belongs to the bar, so a control without a bar has none, and the destructor then has no
// fade to remove.
TuxBarFadingHelper* TuxBarItemControl::GetFadingHelper() const
{
    return parentBarControl_ ? parentBarControl_->FadingHelper() : nullptr;
}

void TuxBarItemControl::DrawFadingImage(gui::TBitmap& image)
{
    const win::RECT item = GetItemRect();
    GetCanvas()->Canvas()->Draw(item.left, item.top, &image);
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarItemControl::CreateDrawParams()
{
    return std::make_unique<TuxBarItemControlDrawParams>(this);
}

std::unique_ptr<TuxBarItemControlViewInfo> TuxBarItemControl::CreateViewInfo()
{
    return std::make_unique<TuxBarItemControlViewInfo>(this);
}

// Registering the same class again replaces its maker.
void uxBarRegisterItemControlClass(const classes::TClassInfo& controlClass, TuxBarItemControlMaker maker)
{
    Makers()[&controlClass] = maker;
}

void uxBarUnregisterItemControlClass(const classes::TClassInfo& controlClass) { Makers().erase(&controlClass); }

// Looks for a maker of exactly this class, without trying its ancestors, and returns null when
// there is none. The caller owns the returned control.
TuxBarItemControl* uxBarCreateItemControl(const classes::TClassInfo& controlClass, TuxBarItemLink* link)
{
    const auto found = Makers().find(&controlClass);
    if (found == Makers().end()) {
        return nullptr;
    }
    // Held by a smart pointer until Construct is done, because Construct can throw, for example
    // when the control reports no possible view level.
    std::unique_ptr<TuxBarItemControl> control(found->second(link));
    control->Construct();
    return control.release();
}

// Links, item and manager.

TuxBarItem* TuxBarItemControl::GetItem() const { return uxBarItemOfLink(itemLink_); }

TuxBarManager* TuxBarItemControl::GetBarManager() const
{
    return parentBarControl_ ? parentBarControl_->GetBarManager() : nullptr;
}

// Needs a parent bar, unlike GetBarManager, which answers null without one.
TuxBarPainter* TuxBarItemControl::GetPainter() { return ParentBarControl()->GetPainter(); }

// During Paint this is the canvas passed to it, at other times the bar's. Measuring, font changes
// and draw parameters all go through here, so they follow the paint canvas without being told.
controls::TclCanvas* TuxBarItemControl::GetCanvas()
{
    return paintCanvas_ ? paintCanvas_ : ParentBarControl()->GetCanvas();
}

TuxBarItemStyleValues TuxBarItemControl::StyleValues() const
{
    TuxBarItem* item = GetItem();
    // Without an item the values are default ones, so StyleHasFont answers false and the bar's
    // text size is used.
    return item ? item->GetStyleValues(0) : TuxBarItemStyleValues{};
}

bool TuxBarItemControl::StyleHasFont() const { return StyleValues().font != nullptr; }

gui::TColor TuxBarItemControl::StyleTextColor() const { return StyleValues().textColor; }

gui::TColor TuxBarItemControl::StyleColor() const { return StyleValues().color; }

int TuxBarItemControl::GetItemTextSize()
{
    // A style with its own font uses the line height measured by CalcStyleResources; the others
    // share the bar's text size.
    return StyleHasFont() ? styleTextHeight_ : ParentBarControl()->TextSize();
}

// State.

bool TuxBarItemControl::IsEnabled()
{
    TuxBarItem* item = GetItem();
    return item && item->Enabled();
}

// Tells the submenu whether the entry about to be drawn is a non-recent one; PopNonRecent must
// follow to clear the flag for the next entry. On other bars neither call does anything.
void TuxBarItemControl::PushNonRecent()
{
    if (auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl())) {
        subMenu->SetDrawsNonRecent(NonRecentItem());
    }
}

void TuxBarItemControl::PopNonRecent()
{
    if (auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl())) {
        subMenu->SetDrawsNonRecent(false);
    }
}

// A disabled control counts as selected only when it wasn't the mouse that selected it: moving to
// a disabled entry with the keyboard highlights it, pointing at it doesn't.
bool TuxBarItemControl::IsSelected()
{
    TCustomuxBarControl* bar = ParentBarControl();
    return bar && bar->GetSelectedControl() == this && (IsEnabled() || !selectedByMouse_);
}

// True for the bar's window and its child windows; false while the bar has no handle, as it then
// has no children to compare with.
bool TuxBarItemControl::OwnsWindow(win::HWND wnd)
{
    TCustomuxBarControl* bar = ParentBarControl();
    if (!bar || !bar->HandleAllocated() || !wnd) {
        return false;
    }
    return wnd == bar->Handle() || win::IsChild(bar->Handle(), wnd);
}

std::string TuxBarItemControl::GetHint()
{
    TuxBarItem* item = GetItem();
    return item ? item->Hint() : std::string();
}

void TuxBarItemControl::SetPressed(bool value)
{
    // Setting the same value again must not reach PressedChanged, which would repaint for nothing.
    if (pressed_ == value) {
        return;
    }
    pressed_ = value;
    PressedChanged();
}

bool TuxBarItemControl::CanSelect()
{
    // A control from another manager's item is not reachable while customising.
    TuxBarManager* manager = GetBarManager();
    TuxBarItem* item = GetItem();
    return !(manager && item && manager->IsCustomizing() && item->OwningBarManager() != manager);
}

bool TuxBarItemControl::CanDragInCustomizing() { return CanDragItemInCustomizing(GetItem(), GetBarManager()); }

bool TuxBarItemControl::CanDragItemInCustomizing(TuxBarItem* item, TuxBarManager* manager)
{
    TuxBarManager* itemManager = item ? item->OwningBarManager() : nullptr;
    // The item may be dragged when it belongs to the manager being customised or to one in the
    // ancestor state. An item without a manager passes only if the given manager is null too.
    return itemManager == manager || (itemManager && itemManager->HasState(classes::csAncestor));
}

bool TuxBarItemControl::HandlesDblClickExpand()
{
    TuxBarManager* manager = GetBarManager();
    return (manager && manager->IsDesigning()) || ExpandsOnDblClick();
}

// Changes of the item.

void TuxBarItemControl::BeginGroupChanged() { ParentBarControl()->RebuildBar(false); }

void TuxBarItemControl::CaptionChanged()
{
    // Here GetWidth answers the minimum width whatever the caption is, unless the layout is
    // vertical, so new text needs a repaint only. Elsewhere the caption takes part in the width
    // and its neighbours may have to move.
    if (GetEffectiveAlign() == iaClient && (ParentBarControl()->ControlKind() & 0x10)) {
        Invalidate();
    } else {
        ParentBarControl()->RebuildBar(false);
    }
}

void TuxBarItemControl::EnabledChanged()
{
    TCustomuxBarControl* bar = ParentBarControl();
    // A control that has just been disabled gives up the bar's selection before it is repainted.
    if (!IsEnabled() && bar->GetSelectedControl() == this) {
        bar->ForgetLink(bar->SelectedLink());
    }
    Invalidate();
}

// Rebuilds the bar only if the new glyph changes the layout: the allowed levels differ, or a glyph
// part appears or goes. An item that gets its first glyph gains the small-icon level, if its link
// allows that, and causes a rebuild; swapping one icon for another only repaints.
void TuxBarItemControl::GlyphChanged()
{
    const TuxBarItemViewLevels allowed = AllowedViewLevels(CheckedPossibleViewLevels());
    const bool glyphShown = (GetContentParts() & icpGlyph) != 0;
    if (allowed != ViewInfo().AllowedLevels || glyphShown != ((DrawParams().ContentParts & icpGlyph) != 0)) {
        ParentBarControl()->RebuildBar(false);
    } else {
        Invalidate();
    }
}

void TuxBarItemControl::LargeGlyphChanged()
{
    // The small view doesn't show the large glyph, so there is nothing to refresh.
    if (GetViewSize() == ivsSmall) {
        return;
    }
    if (GetPaintKind() == ipkMenu) {
        Invalidate();
    } else {
        ParentBarControl()->RebuildBar(false);
    }
}

// Recalculates parameters and parts within the present layout; the bar isn't rebuilt.
void TuxBarItemControl::ViewChanged()
{
    Recalculate();
    Invalidate();
}

void TuxBarItemControl::VisibleChanged()
{
    if (TCustomuxBarControl* bar = ParentBarControl()) {
        bar->RebuildBar(false);
    }
}

void TuxBarItemControl::WidthChanged()
{
    // Only toolbars are rebuilt for a changed item width; in other bars the call has no effect.
    if (dynamic_cast<TuxBarControl*>(ParentBarControl())) {
        ParentBarControl()->RebuildBar(false);
    }
}

void TuxBarItemControl::PressedChanged()
{
    // Here only the release repaints; going down doesn't.
    if (!pressed_) {
        Invalidate();
    }
}

void TuxBarItemControl::Invalidate() { uxBarRepaintItemControl(this); }

// The rectangle is kept by the link, so a control without a link has an empty one and HitTestPart
// finds nothing in it.
win::RECT TuxBarItemControl::GetItemRect() const { return itemLink_ ? itemLink_->ItemRect() : win::RECT{}; }

// Input.

void TuxBarItemControl::Activate(bool) { active_ = true; }

void TuxBarItemControl::Deactivate(bool) { active_ = false; }

// The input handlers here are empty and WantsKey refuses every key, so a control reacts only to
// what its class overrides. ControlClick calls Press before Click.
void TuxBarItemControl::Press(bool, win::WORD) {}

bool TuxBarItemControl::WantsKey(win::WORD) { return false; }

void TuxBarItemControl::KeyDown(win::WORD&, gui::TShiftState) {}

void TuxBarItemControl::KeyUp(win::WORD&, gui::TShiftState) {}

void TuxBarItemControl::KeyPress(char&) {}

void TuxBarItemControl::MouseDown(gui::TMouseButton, gui::TShiftState, int, int) {}

void TuxBarItemControl::MouseUp(gui::TMouseButton, gui::TShiftState, int, int) {}

void TuxBarItemControl::ActiveBarMouseDown(bool, bool&)
{
    TCustomuxBarControl* bar = ParentBarControl();
    bar->SetDowned(false);
    bar->SetSelectedControl(this);
}

// The entry point for a click by mouse or key: Press first, then Click if the control is still
// there. Disabled controls ignore it.
void TuxBarItemControl::ControlClick(bool byMouse, win::WORD key)
{
    if (!IsEnabled()) {
        return;
    }
    const controls::TclObjectLinkHolder alive(this);
    Press(byMouse, key);
    // Press can run code that destroys the control or rebuilds the bar. The holder is tested first
    // because the second test already reads this control; that one catches a control that is alive
    // but no longer on the bar.
    if (alive && ParentBarControl()->HasItemControl(this)) {
        Click(byMouse);
    }
}

// Closes the menus if the control asks for it, then runs the item's click. Closing can destroy
// this control, so whatever is needed later is read into locals first, and after that point the
// control is touched only behind its holder.
void TuxBarItemControl::Click(bool)
{
    TCustomuxBarControl* bar = ParentBarControl();
    // The menu command sound is for button entries in a submenu; toolbar buttons are silent.
    if (dynamic_cast<TuxBarSubMenuControl*>(bar) && dynamic_cast<TuxBarButtonControl*>(this)) {
        uxBarPlayMenuSound(msMenuCommand);
    }
    // A generated link (the entries of a container item) goes with the menu that closes below; the link it
    // was made from stays.
    TuxBarItemLink* originLink = itemLink_ ? itemLink_->OriginLink() : nullptr;
    TuxBarItemLink* ownLink = itemLink_;
    const bool clickable = IsClickable();
    const bool closes = ClosesMenusOnClick();
    if (closes) {
        try {
            if (originLink) {
                originLink->MarkRecentlyUsed(true);
            }
            // For a generated link both links are marked, the origin above and the link itself
            // here; the comparison keeps a link that is its own origin from being marked twice.
            if (ownLink && ownLink != originLink) {
                ownLink->MarkRecentlyUsed(true);
            }
        } catch (const rtl::Exception&) {
            // Recording recent use is a courtesy: a failure of the bars' own never stops the click.
        }
    }
    TuxBarItem* item = GetItem();
    const controls::TclObjectLinkHolder self(this);
    const controls::TclObjectLinkHolder itemAlive(item);
    bool pressedHere = false;
    // The control shows as pressed while the action runs, except in a submenu that is about to
    // close, where nobody would see it.
    if (UnclicksAfterAction() && (!closes || !dynamic_cast<TuxBarSubMenuControl*>(bar))) {
        SetPressed(true);
        pressedHere = true;
    }
    // When the menu closes, the item is handed the origin link alone, possibly null, because the
    // control's own link may go with the menu. When nothing closes, the own link stays valid and
    // stands in for a missing origin.
    if (closes) {
        bar->CloseControl();
    } else if (!originLink) {
        originLink = ownLink;
    }
    // Closing the bar may have destroyed the item, so its holder is asked before the item is used.
    if (clickable && item && itemAlive) {
        item->SetClickLink(originLink);
        // The click link is valid only during the click. The guard clears it even when the handler
        // throws, and skips that when the handler has destroyed the item.
        const rtl::ScopeExit clearClickLink([&] {
            if (itemAlive) {
                item->SetClickLink(nullptr);
            }
        });
        item->Click();
    }
    // pressedHere makes sure that only a press made by this call is undone, and the holder that
    // the control outlived the action.
    if (pressedHere && self) {
        SetPressed(false);
    }
}

bool TuxBarItemControl::UnclicksAfterAction()
{
    TuxBarItem* item = GetItem();
    // Without an item there is no state to keep down, so the control is released.
    return !item || item->UnclickAfterDoing();
}

// Hints.

bool TuxBarItemControl::GetHintInfo(bool& actionHandled, std::string& hint, std::string& shortCutText)
{
    actionHandled = false;
    hint.clear();
    shortCutText.clear();
    TCustomuxBarControl* bar = ParentBarControl();
    // No hint while the bar is active, or once the mouse is over another control.
    if (!bar || !bar->IsInactive() || bar->GetItemControlAtCursor() != this) {
        return false;
    }
    const std::string full = GetHint();
    // The text before the first '|' is the short hint: "Save|Saves the file" gives "Save". Without
    // a '|' the search returns npos and the whole text is taken.
    hint = full.substr(0, full.find('|'));
    shortCutText = uxBarShortCutSuffix(GetShortCut());
    TuxBarItem* item = GetItem();
    // The action's hint handler may put its own text in place of the hint, or answer that none shows.
    if (auto* action = dynamic_cast<gui::TCustomAction*>(item ? item->Action() : nullptr); action && !action->DoHint(hint)) {
        actionHandled = true;
        return false;
    }
    return true;
}

bool TuxBarItemControl::HasToolbarHint()
{
    return !GetHint().empty() && dynamic_cast<TuxBarControl*>(ParentBarControl());
}

// The manager asks for the texts only once the show delay has passed, so they are taken then: a control the
// mouse has left by that time, or whose bar went into menu mode, answers none and the hint is dropped.
std::string TuxBarItemControl::GetHintText()
{
    bool actionHandled = false;
    std::string hint;
    std::string shortCutText;
    return GetHintInfo(actionHandled, hint, shortCutText) ? hint : std::string();
}

// Without a hint there is no shortcut either, or a button without one would show its shortcut alone.
std::string TuxBarItemControl::GetShortCutText()
{
    bool actionHandled = false;
    std::string hint;
    std::string shortCutText;
    return GetHintInfo(actionHandled, hint, shortCutText) ? shortCutText : std::string();
}

// Lets the bar choose the kind of view, passing the item's screen tip if there is one. The result
// is released from its smart pointer, so the caller owns it; null means the control has no bar.
TuxBarCustomHintViewInfo* TuxBarItemControl::CreateHintViewInfo(const std::string& hintText,
                                                                const std::string& shortCutText)
{
    TCustomuxBarControl* bar = ParentBarControl();
    if (!bar) {
        return nullptr;
    }
    TuxBarItem* item = GetItem();
    return bar->CreateHintViewInfo(hintText, shortCutText, item ? item->ScreenTip() : nullptr).release();
}

bool TuxBarItemControl::CalcHintPosition(win::POINT cursor, int height, win::POINT& position)
{
    TCustomuxBarControl* bar = ParentBarControl();
    if (!bar) {
        return false;
    }
    const win::RECT& bounds = ViewInfo().Bounds;
    // The bar gets the control's width together with the hint's height, not the hint's own width.
    position = bar->CalcHintPosition(cursor, {bounds.right - bounds.left, height});
    return true;
}

// What the control shows.

bool TuxBarItemControl::IsRotated() { return ParentBarControl()->RotatesText(); }

// Text beside a small icon is possible even without a glyph; the icon alone needs one, or nothing
// would be left to show.
TuxBarItemViewLevels TuxBarItemControl::GetPossibleViewLevels()
{
    TuxBarItemViewLevels levels = ViewLevelBit(ivlSmallIconWithText);
    if (HasGlyphAt(ivsSmall)) {
        levels |= ViewLevelBit(ivlSmallIcon);
    }
    return levels;
}

// The levels chosen in Construct assume at least one possible level, so a class that reports none
// is stopped here, with its name in the message.
TuxBarItemViewLevels TuxBarItemControl::CheckedPossibleViewLevels()
{
    const TuxBarItemViewLevels levels = GetPossibleViewLevels();
    if (levels == 0) {
        throw rtl::Exception(ClassType().Name() + ".GetPossibleViewLevels = []");
    }
    return levels;
}

TuxBarItemViewLevels TuxBarItemControl::AllowedViewLevels(TuxBarItemViewLevels possible) const
{
    const TuxBarItemViewLevels linkLevels = itemLink_ ? itemLink_->ViewLevels() : AllViewLevels;
    // If the link's levels leave nothing of the possible ones, its restriction is ignored. With
    // text and icon possible, a link allowing only the icon gives the icon; a link allowing only a
    // level the control lacks gives both back. The result is thus empty only if the possible set
    // was.
    return (possible & linkLevels) ? TuxBarItemViewLevels(possible & linkLevels) : possible;
}

// The parts follow from the current level, and a glyph counts only if one can be found. Small icon
// with text and no glyph gives text alone; the small icon level never adds text. The default level
// leaves the choice to GetDefaultContentParts.
ItemContentParts TuxBarItemControl::GetContentParts()
{
    ItemContentParts parts = 0;
    switch (ViewInfo().CurrentLevel) {
    case ivlLargeIconWithText:
    case ivlSmallIconWithText:
        parts = icpText;
        [[fallthrough]];
    case ivlSmallIcon:
        if (HasGlyphAt(GetViewSize())) {
            parts |= icpGlyph;
        }
        return parts;
    case ivlControlOnly:
        return 0;
    case ivlDefault:
        break;
    }
    return GetDefaultContentParts();
}

// A list with large items wins over the manager's large icons setting, which is looked at only for
// other lists.
ItemViewSize TuxBarItemControl::GetDefaultViewSize()
{
    TuxBarItemLinks* links = itemLink_ ? itemLink_->Collection() : nullptr;
    if (links && links->EffectiveItemSize() == misLarge) {
        return ivsLarge;
    }
    return UsesLargeIcons() ? ivsLargeIcons : ivsSmall;
}

ItemPaintKind TuxBarItemControl::GetPaintKind() { return ParentBarControl()->GetItemPaintKind(); }

// Through the link's overridable item and user values, as a link standing in for another answers them.
std::string TuxBarItemControl::GetCaption()
{
    if (!itemLink_) {
        return {};
    }
    TuxBarItem* item = itemLink_->Item();
    // The user's caption is taken when the link marks it as user-defined, and also when there is
    // no item to ask.
    return (itemLink_->UserDefine() & UserDefineBit(udCaption)) || !item ? itemLink_->UserCaption() : item->Caption();
}

gui::TBitmap* TuxBarItemControl::GetGlyph()
{
    if (!itemLink_) {
        return nullptr;
    }
    TuxBarItem* item = itemLink_->Item();
    return (itemLink_->UserDefine() & UserDefineBit(udGlyph)) || !item ? itemLink_->UserGlyph() : item->Glyph();
}

// Tells whether the image can be drawn unchanged. For a disabled control that holds only if the
// picture comes from an image list and the manager has a disabled list of that size; a glyph
// bitmap has no disabled counterpart.
bool TuxBarItemControl::IsGlyphDrawnAsIs()
{
    if (IsEnabled()) {
        return true;
    }
    int index = -1;
    gui::TCustomImageList* images = nullptr;
    gui::TBitmap* glyph = nullptr;
    const ItemViewSize size = GetViewSize();
    GetGlyphSource(size, index, images, glyph);
    TuxBarManager* manager = GetBarManager();
    if (glyph || !manager) {
        return false;
    }
    return DrawsLargeImages(size) ? manager->DisabledLargeImages() != nullptr : manager->DisabledImages() != nullptr;
}

int TuxBarItemControl::GetImageIndex()
{
    TuxBarItem* item = GetItem();
    return item ? item->ImageIndex() : -1;
}

gui::TCustomImageList* TuxBarItemControl::GetImagesForSize(ItemViewSize viewSize)
{
    return DrawsLargeImages(viewSize) ? GetLargeImages() : GetImages();
}

gui::TCustomImageList* TuxBarItemControl::GetImages()
{
    TuxBarManager* manager = GetBarManager();
    if (!manager) {
        return nullptr;
    }
    // A disabled control uses the disabled list if the manager has one, else the normal list, in
    // which case IsGlyphDrawnAsIs answers false.
    if (!IsEnabled() && manager->DisabledImages()) {
        return manager->DisabledImages();
    }
    return manager->Images();
}

gui::TCustomImageList* TuxBarItemControl::GetHotImages()
{
    TuxBarManager* manager = GetBarManager();
    return manager ? manager->HotImages() : nullptr;
}

gui::TBitmap* TuxBarItemControl::GetLargeGlyph()
{
    TuxBarItem* item = GetItem();
    return item ? item->LargeGlyph() : nullptr;
}

int TuxBarItemControl::GetLargeImageIndex()
{
    TuxBarItem* item = GetItem();
    return item ? item->LargeImageIndex() : -1;
}

gui::TCustomImageList* TuxBarItemControl::GetLargeImages()
{
    TuxBarManager* manager = GetBarManager();
    if (!manager) {
        return nullptr;
    }
    if (!IsEnabled() && manager->DisabledLargeImages()) {
        return manager->DisabledLargeImages();
    }
    return manager->LargeImages();
}

gui::TShortCut TuxBarItemControl::GetShortCut()
{
    TuxBarItem* item = GetItem();
    return item ? item->ShortCut() : 0;
}

TuxBarMenuItemSize TuxBarItemControl::GetMenuItemSize()
{
    TuxBarItemLinks* links = itemLink_ ? itemLink_->OwnerLinks() : nullptr;
    return links ? links->EffectiveItemSize() : misNormal;
}

bool TuxBarItemControl::ShowsShortCut()
{
    TCustomuxBarControl* bar = ParentBarControl();
    TuxBarItemLinks* links = bar ? bar->ItemLinks() : nullptr;
    return !links || links->EffectiveShowShortCuts();
}

int TuxBarItemControl::GetGlyphStripWidth() { return GetPainter()->SubMenuItemExtraWidth(this); }

int TuxBarItemControl::GetImageIndexForSize(ItemViewSize viewSize)
{
    // -1 means no large index was set, and the ordinary index is then used. GetImagesForSize still
    // answers the large list, so that index is looked up in the large images.
    if (DrawsLargeImages(viewSize) && GetLargeImages() && GetLargeImageIndex() != -1) {
        return GetLargeImageIndex();
    }
    return GetImageIndex();
}

// Finds the picture for a size: the large bitmap, then the large image list, then the ordinary
// glyph, and last the list at the chosen index. A non-null glyph takes precedence over the list.
// False means nothing can be drawn, though images and imageIndex may still be set.
bool TuxBarItemControl::GetGlyphSource(ItemViewSize viewSize, int& imageIndex, gui::TCustomImageList*& images,
                                       gui::TBitmap*& glyph)
{
    images = GetImagesForSize(viewSize);
    imageIndex = GetImageIndexForSize(viewSize);
    gui::TBitmap* large = GetLargeGlyph();
    gui::TCustomImageList* largeImages = GetLargeImages();
    // With a large index of 3 and a list of 5 images the list is used, even if the item has an
    // ordinary glyph. With an index of 7 this is false and the ordinary glyph gets its turn.
    const bool largeListHasIt =
        DrawsLargeImages(viewSize) && largeImages && GetLargeImageIndex() >= 0 && GetLargeImageIndex() < largeImages->Count();
    if (BitmapHasImage(large) && DrawsLargeImages(viewSize)) {
        glyph = large;
    } else if (largeListHasIt) {
        glyph = nullptr;
    } else {
        glyph = GetGlyph();
    }
    // Empty bitmaps become null here, so callers need to test the pointer only.
    if (!BitmapHasImage(glyph)) {
        glyph = nullptr;
    }
    if (glyph || (images && imageIndex >= 0 && imageIndex < images->Count())) {
        return true;
    }
    // The base bar control has no default glyph to fall back on.
    glyph = nullptr;
    return false;
}

// The size of the picture that GetGlyphSource picks, in its order: bitmap first, then image list.
// Without either, a default keeps room for a glyph: 20 by 20 in the large view, else the manager's
// button glyph size, or 16 without a manager.
win::SIZE TuxBarItemControl::CalcGlyphSize(ItemViewSize viewSize)
{
    int index = -1;
    gui::TCustomImageList* images = nullptr;
    gui::TBitmap* glyph = nullptr;
    const bool found = GetGlyphSource(viewSize, index, images, glyph);
    if (glyph) {
        return {glyph->Width(), glyph->Height()};
    }
    if (found && images) {
        return {images->Width(), images->Height()};
    }
    if (viewSize == ivsLarge) {
        return {20, 20};
    }
    TuxBarManager* manager = GetBarManager();
    const int size = manager ? manager->ButtonGlyphSize() : 16;
    return {size, size};
}

bool TuxBarItemControl::HasGlyphAt(ItemViewSize viewSize)
{
    int index = -1;
    gui::TCustomImageList* images = nullptr;
    gui::TBitmap* glyph = nullptr;
    return GetGlyphSource(viewSize, index, images, glyph);
}

// The levels with an icon fix the size; the control-only and default levels take it from the item
// list and the manager.
ItemViewSize TuxBarItemControl::GetViewSize()
{
    switch (ViewInfo().CurrentLevel) {
    case ivlLargeIconWithText:
        return ivsLarge;
    case ivlSmallIconWithText:
    case ivlSmallIcon:
        return ivsSmall;
    default:
        return GetDefaultViewSize();
    }
}

bool TuxBarItemControl::UsesLargeIcons()
{
    TuxBarManager* manager = GetBarManager();
    // The manager must ask for large icons and the painter must allow them. The painter is reached
    // only with a manager, which also means there is a bar to get it from.
    return manager && manager->LargeIcons() && GetPainter()->AllowsLargeIcons();
}

// The large view uses large images in any bar. Otherwise they need large icons and the manager's
// setting, and menus never use them that way. Small and large-icon sizes are treated alike here.
bool TuxBarItemControl::DrawsLargeImages(ItemViewSize viewSize)
{
    if (viewSize == ivsLarge) {
        return true;
    }
    TuxBarManager* manager = GetBarManager();
    return GetPaintKind() != ipkMenu && UsesLargeIcons() && manager && manager->UseLargeImagesForLargeIcons();
}

int TuxBarItemControl::GetEffectiveAlign()
{
    TuxBarItem* item = GetItem();
    if (!item) {
        return iaLeft;
    }
    // Only toolbars spread their controls out; menus stack them.
    return GetPaintKind() == ipkMenu ? int(iaLeft) : int(item->Align());
}

// Draw parameters and parts.

void TuxBarItemControl::CalcDrawParams(bool full)
{
    TuxBarItemControlDrawParams& params = DrawParams();
    if (full) {
        params.CaptionText = GetCaption();
        TuxBarItem* item = GetItem();
        params.DescriptionText = item ? item->Description() : std::string();
        params.ShortCutText.clear();
        params.PaintKind = GetPaintKind();
        params.ShowEnabled = IsEnabled();
        params.Selectable = CanSelect();
        params.ShowSelected = IsHighlighted();
        params.HasDropDown = HasDropDown();
        params.HotPart = trackedPart_;
        params.Customizing = ParentBarControl()->IsCustomizing();
        // Depends on ShowSelected, so it has to come after that line.
        params.SelectedByKeyboard = params.ShowSelected && !selectedByMouse_;
    }
    params.TargetCanvas = GetCanvas();
    const ItemViewSize size = GetViewSize();
    // The cached image was made for the old size, so it is dropped when the size class changes.
    if (params.SizeClass != size) {
        params.SizeClass = size;
        cachedImage_->Valid = false;
    }
    params.ContentParts = GetContentParts();
    TuxBarManager* manager = GetBarManager();
    const int glyphSize = manager ? manager->ButtonGlyphSize() : 16;
    // The toolbar glyph cell is made from the glyph size and the taller of glyph and text. With a
    // glyph of 16 and text of 19 the painter gets 16 and 19.
    GetPainter()->ButtonSizeFromContent(glyphSize, std::max(glyphSize, GetItemTextSize()), params.ToolbarGlyphExtent);
}

// Gives every part the whole item rectangle. A negative part count is treated as zero, since the
// cast would otherwise ask for a huge vector.
void TuxBarItemControl::CalcParts()
{
    partRects_.assign(std::size_t(std::max(GetPartCount(), 0)), GetItemRect());
}

// Copies as many rectangles as both lists have; the number of parts stays as CalcParts set it.
void TuxBarItemControl::SetPartRects(const std::vector<win::RECT>& parts)
{
    for (std::size_t i = 0; i < partRects_.size() && i < parts.size(); ++i) {
        partRects_[i] = parts[i];
    }
}

void TuxBarItemControl::Recalculate()
{
    CalcDrawParams(false);
    CalcParts();
}

void TuxBarItemControl::UpdateStyle()
{
    SavedFont saved;
    // The style's font has to be in the canvas while CalcStyleResources asks the bar for the line
    // height that GetItemTextSize returns later.
    SelectItemFont(nullptr, saved);
    const rtl::ScopeExit restore([&] { RestoreItemFont(saved); });
    CalcStyleResources();
}

void TuxBarItemControl::CalcStyleResources()
{
    // This runs again with each style update, so the earlier brush is freed first. The default
    // colour gets no new brush.
    uxBarFreeGdiObject(styleBrush_);
    const gui::TColor color = StyleColor();
    if (color != gui::clDefault) {
        styleBrush_ = win::CreateSolidBrush(gui::ColorToRGB(color));
    }
    styleTextHeight_ = ParentBarControl()->TextLineHeight();
}

bool TuxBarItemControl::IsHighlighted() { return IsSelected(); }

// Returns -1 outside the item, the part's index inside a part, and kNoPart elsewhere in the item.
// Where parts overlap the lowest index wins. PtInRect leaves out the right and bottom edges, so
// adjoining parts don't share a pixel.
int TuxBarItemControl::HitTestPart(win::POINT point)
{
    const win::RECT itemRect = GetItemRect();
    if (!win::PtInRect(&itemRect, point)) {
        return -1;
    }
    for (std::size_t i = 0; i < partRects_.size(); ++i) {
        if (win::PtInRect(&partRects_[i], point)) {
            return int(i);
        }
    }
    return kNoPart;
}

void TuxBarItemControl::UpdateHotPart(win::POINT point)
{
    if (!IsEnabled()) {
        trackedPart_ = -1;
        return;
    }
    // The layout may have moved the item since the parts were last split.
    CalcParts();
    const int part = HitTestPart(point);
    // Mouse moves within the same part don't repaint.
    if (part != trackedPart_) {
        trackedPart_ = part;
        Invalidate();
    }
}

// Fonts.

void TuxBarItemControl::SelectItemFont(win::HFONT font, SavedFont& saved)
{
    saved.replaced = false;
    gui::TFont* styleFont = StyleValues().font;
    // With nothing to select the canvas is left as it is, and replaced stays false so that the
    // restore does nothing.
    if (!font && !styleFont) {
        return;
    }
    gui::TFont* canvasFont = GetCanvas()->GetCanvasFont();
    win::LOGFONT current{};
    win::GetObject(canvasFont->Handle(), sizeof(current), &current);
    // The font is remembered by its description, not its handle; the restore creates an equal font
    // from it, so no handle has to outlive the change.
    saved.previous = current;
    saved.replaced = true;
    win::LOGFONT chosen = current;
    if (font) {
        win::GetObject(font, sizeof(chosen), &chosen);
    }
    if (styleFont) {
        win::GetObject(styleFont->Handle(), sizeof(chosen), &chosen);
        // The style decides the look of the font but not its direction. On a rotated bar with an
        // escapement of 900, a quarter turn in tenths of a degree, the style's font is turned by
        // 900 too, and the orientation takes the same value so that both angles agree.
        chosen.lfEscapement = current.lfEscapement;
        chosen.lfOrientation = current.lfEscapement;
        chosen.lfOutPrecision = current.lfOutPrecision;
    }
    canvasFont->SetHandle(win::CreateFontIndirect(&chosen));
}

void TuxBarItemControl::RestoreItemFont(const SavedFont& saved)
{
    if (saved.replaced) {
        GetCanvas()->GetCanvasFont()->SetHandle(win::CreateFontIndirect(&saved.previous));
    }
}

// Sizes.

int TuxBarItemControl::PickAlongBar(int width, int height) { return IsRotated() ? width : height; }

int TuxBarItemControl::PickAcrossBar(int width, int height) { return IsRotated() ? height : width; }

// Measured on letters that reach above and below the line, so the result covers a full line of
// text.
int TuxBarItemControl::GetTextHeight() { return GetCanvas()->MeasureTextHeight("Qq"); }

int TuxBarItemControl::GetTextWidth(const std::string& text) { return GetCanvas()->MeasureTextWidth(text); }

int TuxBarItemControl::GetCaptionWidth()
{
    // Selects the item's font itself, so the width is right also for callers that haven't done so.
    SavedFont saved;
    SelectItemFont(nullptr, saved);
    const rtl::ScopeExit restore([&] { RestoreItemFont(saved); });
    win::RECT rect{};
    // The caption as it is now: a light pass before measuring leaves the text of the last full one.
    DrawParams().CaptionText = GetCaption();
    DrawParams().TargetCanvas = GetCanvas();
    GetPainter()->MeasureCaptionText(DrawParams(), rect);
    return rect.right - rect.left;
}

void TuxBarItemControl::GetContentMargins(int& left, int& right)
{
    TuxBarMargins indents{};
    GetPainter()->ItemContentIndents(indents);
    left = indents.left;
    right = indents.right;
}

// Half the font size in whole numbers: a size of 9 gives 4.
int TuxBarItemControl::GetTextIndent() { return ParentBarControl()->Font()->Size() / 2; }

// The width the text part needs, including its margins; 0 when no text is shown. It reads the
// content parts from the draw parameters, so CalcDrawParams must have run for the current level.
int TuxBarItemControl::CalcTextWidth()
{
    const TuxBarItemControlDrawParams& params = DrawParams();
    if (!(params.ContentParts & icpText)) {
        return 0;
    }
    if (GetPaintKind() == ipkMenu) {
        int width = GetCaptionWidth();
        if (GetShortCut() != 0 && ShowsShortCut()) {
            // A caption of 80, a shortcut of 40 and a text size of 20 give 80 + 40 + 20 - 6 = 134.
            width += GetTextWidth(params.ShortCutText) + ParentBarControl()->TextSize() - 6;
        }
        // The description stands below the caption, so the wider of the two counts, not their sum.
        uxBarEnsureMinWidth(width, DescriptionWidth());
        int left = 0;
        int right = 0;
        GetContentMargins(left, right);
        return width + left + right + GetPainter()->ItemGlyphAreaWidth(params);
    }
    if (!(params.ContentParts & icpGlyph)) {
        // Text alone gets the indent on both sides: a caption of 50 with an indent of 4 gives 58.
        // Beside a glyph only the painter's left indent is added, below.
        return GetCaptionWidth() + 2 * GetTextIndent();
    }
    TuxBarMargins indents{};
    GetPainter()->CaptionIndents(indents);
    return GetCaptionWidth() + indents.left;
}

int TuxBarItemControl::DescriptionWidth()
{
    // A large entry shows its description below the caption in at most two lines.
    TCustomuxBarControl* bar = ParentBarControl();
    TuxBarItemLinks* links = bar ? bar->ItemLinks() : nullptr;
    TuxBarItem* item = GetItem();
    if (!links || !item || GetMenuItemSize() != misLarge || !links->EffectiveShowDescriptions()
        || item->Description().empty()) {
        return 0;
    }
    win::RECT twoLines{};
    controls::clCalcTextRect(GetCanvas()->GetDCHandle(), item->Description(), 2, twoLines);
    return twoLines.right - twoLines.left;
}

int TuxBarItemControl::CalcGlyphAreaWidth()
{
    if (GetPaintKind() == ipkMenu) {
        auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl());
        // Entries of a submenu all use its glyph column width, so their captions line up whether
        // or not an entry has a glyph.
        return subMenu ? subMenu->GlyphColumnWidth() : ParentBarControl()->GlyphAreaSize();
    }
    if (DrawParams().ContentParts & icpGlyph) {
        const win::SIZE extent = DrawParams().ToolbarGlyphExtent;
        return PickAcrossBar(extent.cx, extent.cy);
    }
    return 0;
}

int TuxBarItemControl::CalcHeight()
{
    if (dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl())) {
        return CalcMenuHeight();
    }
    // The horizontal calculations describe the control unturned. On a rotated bar its width
    // becomes the height, and CalcWidth makes the opposite swap.
    return IsRotated() ? CalcHorizontalWidth() : CalcHorizontalHeight();
}

int TuxBarItemControl::CalcWidth()
{
    if (GetPaintKind() == ipkMenu) {
        return CalcMenuWidth();
    }
    return IsRotated() ? CalcHorizontalHeight() : CalcHorizontalWidth();
}

int TuxBarItemControl::CalcNormalWidth() { return CalcGlyphAreaWidth() + CalcTextWidth() + GetEditorWidth(); }

// With a glyph 32 wide and a caption of 50, a glyph above or below the text gives max(32, 56) + 10
// = 66, one beside it gives 32 + 50 + 16 = 98, and a glyph without text gives 42.
int TuxBarItemControl::CalcLargeWidth()
{
    const win::SIZE glyph = CalcGlyphSize(ivsLarge);
    const int g = PickAcrossBar(glyph.cx, glyph.cy);
    if (!(DrawParams().ContentParts & icpText)) {
        return g + 10;
    }
    const int c = GetCaptionWidth();
    TuxBarItem* item = GetItem();
    const TuxBarGlyphLayout layout = item ? item->GlyphLayout() : glTop;
    if (layout == glTop || layout == glBottom) {
        return std::max(g, c + 6) + 10;
    }
    return g + c + 16;
}

// With a glyph 32 high and text of 13, a glyph above or below gives 32 + 13 + 7 = 52, one beside
// the text gives max(32, 13) + 6 = 38, and so does a glyph alone.
int TuxBarItemControl::CalcLargeHeight()
{
    const win::SIZE glyph = CalcGlyphSize(ivsLarge);
    const int g = PickAlongBar(glyph.cx, glyph.cy);
    if (!(DrawParams().ContentParts & icpText)) {
        return g + 6;
    }
    const int t = GetTextHeight();
    TuxBarItem* item = GetItem();
    const TuxBarGlyphLayout layout = item ? item->GlyphLayout() : glTop;
    if (layout == glLeft || layout == glRight) {
        return std::max(g, t) + 6;
    }
    return g + t + 7;
}

int TuxBarItemControl::CalcMenuHeight()
{
    // The menu's text line for the entry (larger for large entries), with the style's margin added once: the
    // glyph column, which has that margin already, is no measure of it.
    int height = ParentBarControl()->ItemTextSize(this);
    GetPainter()->AdjustHeightForStyle(height);
    return height;
}

int TuxBarItemControl::CalcMenuWidth()
{
    int width = CalcNormalWidth();
    GetPainter()->AdjustWidthForStyle(width);
    return width;
}

// Glyph and text stand side by side, so the taller one decides; with neither the height is 0.
int TuxBarItemControl::CalcNormalHeight()
{
    const ItemContentParts parts = DrawParams().ContentParts;
    int height = 0;
    if (parts & icpText) {
        height = std::max(GetItemTextSize(), 0);
    }
    if (parts & icpGlyph) {
        const win::SIZE extent = DrawParams().ToolbarGlyphExtent;
        height = std::max(height, PickAlongBar(extent.cx, extent.cy));
    }
    return height;
}

int TuxBarItemControl::CalcHorizontalHeight()
{
    return GetViewSize() == ivsLarge ? CalcLargeHeight() : CalcNormalHeight();
}

int TuxBarItemControl::CalcHorizontalWidth()
{
    return GetViewSize() == ivsLarge ? CalcLargeWidth() : CalcNormalWidth();
}

int TuxBarItemControl::GetWidth()
{
    SavedFont saved;
    SelectItemFont(nullptr, saved);
    const rtl::ScopeExit restore([&] { RestoreItemFont(saved); });
    // A light pass brings the content parts and size class up to the current level;
    // CalcWidthAtLevel relies on this after switching the level.
    CalcDrawParams(false);
    const int width = CalcWidth();
    TCustomuxBarControl* bar = ParentBarControl();
    // A client-aligned control asks only for its minimum here, whatever its content needs. Other
    // controls get their calculated width, but no less than the minimum.
    if (GetEffectiveAlign() == iaClient && (bar->ControlKind() & 0x10) && !bar->IsVerticalLayout()) {
        return GetMinWidth();
    }
    return std::max(width, GetMinWidth());
}

int TuxBarItemControl::GetHeight()
{
    SavedFont saved;
    SelectItemFont(nullptr, saved);
    const rtl::ScopeExit restore([&] { RestoreItemFont(saved); });
    CalcDrawParams(false);
    const int height = CalcHeight();
    // In a vertical layout a client-aligned control asks only for its minimum height; on a rotated
    // bar that is its minimum width, as the text runs down the bar.
    if (GetEffectiveAlign() == iaClient && ParentBarControl()->IsVerticalLayout()) {
        return IsRotated() ? GetMinWidth() : GetMinHeight();
    }
    return height;
}

// Measures by switching the current level for a moment. The guard puts the old level back even if
// measuring throws, so a trial width doesn't change what the control shows.
int TuxBarItemControl::CalcWidthAtLevel(TuxBarItemViewLevel level)
{
    TuxBarItemControlViewInfo& info = ViewInfo();
    const TuxBarItemViewLevel previous = info.CurrentLevel;
    const rtl::ScopeExit restore([&] { info.CurrentLevel = previous; });
    info.CurrentLevel = level;
    return GetWidth();
}

// The level widths are dropped in any case; the cached image only when the glyphs themselves have
// changed, as a new font or caption doesn't affect it.
void TuxBarItemControl::DropCachedSizes(bool glyphs)
{
    if (glyphs) {
        cachedImage_->Valid = false;
    }
    ViewInfo().ResetCachedSizes();
}

// Painting.

void TuxBarItemControl::Paint(controls::TclCanvas* canvas, const win::RECT& rect, ItemPaintKind paintKind)
{
    // An empty or inverted rectangle leaves before any state is touched.
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    canvas->PushState();
    const rtl::ScopeExit popState([&] { canvas->PopState(); });
    controls::TclCanvas* usual = ParentBarControl()->GetCanvas();
    if (usual != canvas) {
        // Another canvas starts with the bar's font, so that items without a style font look the
        // same there.
        canvas->GetCanvasFont()->Assign(usual->GetCanvasFont());
    }
    paintCanvas_ = canvas;
    const rtl::ScopeExit dropCanvas([&] {
        paintCanvas_ = nullptr;
        // The light pass points TargetCanvas back at the bar's canvas; otherwise the parameters
        // would keep a canvas that may not live beyond this call.
        CalcDrawParams(false);
    });
    SavedFont saved;
    SelectItemFont(nullptr, saved);
    const rtl::ScopeExit restore([&] { RestoreItemFont(saved); });
    // The full pass comes after the canvas and font have been set, so the painter gets the current
    // state together with the canvas to draw on.
    CalcDrawParams(true);
    Draw(rect, paintKind);
}

// The helper this element names, of the class registered for its kind.

IuxBarAccessibilityHelper* TuxBarItemControl::IAccessibilityHelper()
{
    // The helper is kept by this control's holder, which the destructor detaches before anything
    // else.
    return accessibilityHelper_.Get(this, GetAccessibilityHelperClass());
}

TclAccessibilityHelperClass TuxBarItemControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::ItemControl);
}

// Accepts a null control and answers null, so callers can pass a bar's selected control without
// testing it.
TuxBarItemLink* uxBarLinkOfItemControl(const TuxBarItemControl* control)
{
    return control ? control->ItemLink() : nullptr;
}

}  // namespace bars
