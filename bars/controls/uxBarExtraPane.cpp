// The extra pane's dock and bar control inside an application menu.

#include "bars/controls/uxBarExtraPane.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/uxBarFlagHold.h"

#include "platform/classes/Reflection.h"
#include "platform/wintypes/Messages.h"

namespace bars {

namespace {

// The pane's display list: a horizontal separator just above each entry that begins a group.
class TuxBarExtraPaneControlViewInfo : public TuxBarControlViewInfo {
public:
    // The base keeps the pane only as a plain bar control, so pane_ holds it under its own type
    // for ItemsRect and SeparatorSize.
    explicit TuxBarExtraPaneControlViewInfo(TuxBarExtraPaneControl* pane) : TuxBarControlViewInfo(pane), pane_(pane) {}

    // The strip ends where the entry begins and spans the whole items rectangle, not just the
    // entry: with a separator size of 6 and an entry at top 40, it covers 34 to 40. The entry
    // itself isn't moved here, so the layout must already have left that room above it.
    void CalcSeparatorRect(TuxBarItemLink* link, const win::RECT& itemRect) override
    {
        const win::RECT items = pane_->ItemsRect();
        AppendSeparator({items.left, itemRect.top - pane_->SeparatorSize(), items.right, itemRect.top},
                        slHorizontal, link->Control());
    }

private:
    // Not owned: the pane holds this view info, handed over through ReplaceViewInfo in its
    // constructor.
    TuxBarExtraPaneControl* pane_;
};

}  // namespace

// The dock.

const classes::TClassInfo& TuxBarExtraPaneDockControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarExtraPaneDockControl", &TuxBarDockControl::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarExtraPaneDockControl>{c}; });
    return info;
}

TuxBarExtraPaneDockControl::TuxBarExtraPaneDockControl(classes::TComponent* owner) : TuxBarDockControl(owner)
{
    SetAllowDocking(false);
}

TuxBarApplicationMenuControl* TuxBarExtraPaneDockControl::ApplicationMenu() const
{
    // Asked of the parent each time rather than stored, so it follows a change of parent. The cast
    // gives null both for no parent and for a parent of another kind.
    return dynamic_cast<TuxBarApplicationMenuControl*>(Parent());
}

const classes::TClassInfo& TuxBarExtraPaneDockControl::GetBarControlClass() const
{
    return TuxBarExtraPaneControl::StaticClass();
}

// The bar control.

const classes::TClassInfo& TuxBarExtraPaneControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarExtraPaneControl", &TuxBarControl::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarExtraPaneControl>{c}; });
    return info;
}

TuxBarExtraPaneControl::TuxBarExtraPaneControl(classes::TComponent* owner) : TuxBarControl(owner)
{
    // Swaps in the view info that places group separators by the pane's own items rectangle.
    ReplaceViewInfo(std::make_unique<TuxBarExtraPaneControlViewInfo>(this));
}

// Goes from the control to its dock and from the dock to its parent. If either step fails the
// result is null, and the overrides below then fall back on the base class.
TuxBarApplicationMenuControl* TuxBarExtraPaneControl::ApplicationMenu() const
{
    auto* dock = dynamic_cast<TuxBarExtraPaneDockControl*>(DockControl());
    return dock ? dock->ApplicationMenu() : nullptr;
}

bool TuxBarExtraPaneControl::IsInActiveChain()
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    // The base is asked first. The pane also counts as active whenever its menu does, even if the
    // base says no.
    return TuxBarControl::IsInActiveChain() || (menu && menu->IsInActiveChain());
}

bool TuxBarExtraPaneControl::OpensContextPopup(bool onDown)
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    return menu ? menu->OpensContextPopup(onDown) : TuxBarControl::OpensContextPopup(onDown);
}

TuxBarItemLink* TuxBarExtraPaneControl::FindSelectableLink(char key, gui::TShiftState shift, bool& notUnique,
                                                           TuxBarItemLink* startLink)
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    // The menu runs the entire search, with startLink and notUnique passed straight through, so
    // the link found need not be one of the pane's own.
    return menu ? menu->FindSelectableLink(key, shift, notUnique, startLink)
                : TuxBarControl::FindSelectableLink(key, shift, notUnique, startLink);
}

TuxBarControlKind TuxBarExtraPaneControl::ControlKind()
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    return menu ? menu->ControlKind() : TuxBarControl::ControlKind();
}

TuxBarPainter* TuxBarExtraPaneControl::GetPainter()
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    return menu ? menu->GetPainter() : TuxBarControl::GetPainter();
}

void TuxBarExtraPaneControl::ClickItemControl(TuxBarItemControl* itemControl, bool notUnique)
{
    if (TuxBarApplicationMenuControl* menu = ApplicationMenu()) {
        menu->ClickItemControl(itemControl, notUnique);
        return;
    }
    TuxBarControl::ClickItemControl(itemControl, notUnique);
}

void TuxBarExtraPaneControl::ShowContextPopup()
{
    if (TuxBarApplicationMenuControl* menu = ApplicationMenu()) {
        menu->ShowContextPopup();
        return;
    }
    TuxBarControl::ShowContextPopup();
}

void TuxBarExtraPaneControl::CloseByEscape()
{
    if (TuxBarApplicationMenuControl* menu = ApplicationMenu()) {
        // The pane doesn't close by itself: escape is passed on as the menu's own escape handling,
        // just as DoClose closes the menu.
        menu->EscapeClose();
        return;
    }
    TuxBarControl::CloseByEscape();
}

void TuxBarExtraPaneControl::DoClose()
{
    if (TuxBarApplicationMenuControl* menu = ApplicationMenu()) {
        menu->CloseControl();
        return;
    }
    TuxBarControl::DoClose();
}

void TuxBarExtraPaneControl::RecalculateLayout()
{
    // The flag is up while DoCreateItemControls runs. A layout asked for during that time skips
    // this step, so creation can't start a second time inside itself, and only measures and places
    // what is there.
    if (!creatingItemControls_) {
        CreateItemControls();
    }
    // The rectangle comes first because the rows are laid out inside it.
    CalcItemsRect();
    LayoutItemControls(ipkMenu, 0);
}

void TuxBarExtraPaneControl::CalcItemsRect()
{
    TuxBarControl::CalcItemsRect();
    // Only the left edge moves, so the rows become two pixels narrower: a base rectangle from 0 to
    // 200 becomes 2 to 200.
    itemsRect_.left += 2;
}

win::SIZE TuxBarExtraPaneControl::CalcSizeForDockingStyle(TuxBarDockingStyle style)
{
    TuxDockControl* dock = DockControl();
    if (!dock) {
        return TuxBarControl::CalcSizeForDockingStyle(style);
    }
    // The dock dictates the size, whatever the docking style; the entries have no say in it.
    // CalcSizeForWidth gives the same answer and ignores the width it is offered.
    return {dock->ClientWidth(), dock->ClientHeight()};
}

void TuxBarExtraPaneControl::CalcSizeForWidth(TuxBarDockingStyle style, int, win::SIZE& size)
{
    size = CalcSizeForDockingStyle(style);
}

void TuxBarExtraPaneControl::DoCreateItemControls()
{
    // The pane's list is a container item: its entries stand in its place.
    const FlagHold creating(creatingItemControls_);
    // Expansion has to come before the base creates the controls, so that they are made for the
    // entries and not for their container. While customising, the container is left unexpanded.
    if (!IsCustomizing()) {
        ExpandContainerItems();
    }
    TuxBarControl::DoCreateItemControls();
}

void TuxBarExtraPaneControl::FillBackground(win::HDC dc, const win::RECT& rect, bool, gui::TColor backColor,
                                            win::HBRUSH brush)
{
    // The shared bar canvas draws on dc while this object lives, so it must stay in scope until
    // the fill is done. Note that the painter takes the brush before the colour, the reverse of
    // this method's parameters.
    detail::BarCanvasTarget target(dc);
    GetPainter()->FillExtraPaneBackground(this, uxBarCanvasInstance(), rect, brush, backColor);
}

void TuxBarExtraPaneControl::FillClientBackground()
{
    // No colour is given here, so clNone goes along with the bar's default brush.
    GetPainter()->FillExtraPaneBackground(this, GetCanvas(), ClientRect(), DefaultBarBrush(), gui::clNone);
}

void TuxBarExtraPaneControl::DrawSeparator(const win::RECT& rect, TuxBarSeparatorLine line)
{
    GetPainter()->DrawExtraPaneSeparator(this, GetCanvas(), line, DefaultBarBrush(), rect);
}

void TuxBarExtraPaneControl::WndProc(win::TMessage& message)
{
    // The pane has no frame: the whole window is client area.
    if (message.Msg == win::WM_NCCALCSIZE) {
        // Leaving the proposed rectangle untouched and returning zero makes Windows use the full
        // window rectangle as the client area. The base is not called, since its handling could
        // take a frame off that rectangle.
        message.Result = 0;
        return;
    }
    TuxBarControl::WndProc(message);
}

// The helper this element names, of the class registered for its kind.

TclAccessibilityHelperClass TuxBarExtraPaneDockControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::ExtraPaneDock);
}

TclAccessibilityHelperClass TuxBarExtraPaneControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::ExtraPane);
}

}  // namespace bars
