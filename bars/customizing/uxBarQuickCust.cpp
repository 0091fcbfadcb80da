// The quick popup at a toolbar's mark: the toolbar's links that did not fit and, when the bar allows quick
// customising, "&Add or Remove Buttons" with every link of the toolbar checked while it shows (a click
// shows or hides it and leaves the menu open), "&Reset Toolbar" and "&Customize...".

#include "bars/customizing/uxBarQuickCust.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarItemControlClasses.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/windows/clWindows.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/win/Paint.h"

#include <algorithm>
#include <memory>

namespace bars {

const classes::TClassInfo& TuxBarQuickControl::StaticClass()
{
    // Passing the parent's StaticClass() as an argument builds the parent's class info first, on
    // the first call; later calls return the same object.
    static const classes::TClassInfo info("TuxBarQuickControl", &TuxBarControl::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarQuickControl>{c}; });
    return info;
}

TuxBarQuickControl::TuxBarQuickControl(classes::TComponent* owner)
    : TuxBarControl(owner), closeCheck_(std::make_unique<controls::TclTimer>(nullptr))
{
    // Disabled before it gets an interval and a handler, so no check can run until
    // StartCloseCheckTimer() asks for one.
    closeCheck_->SetEnabled(false);
    closeCheck_->SetInterval(200);
    closeCheck_->SetOnTimer(classes::TNotifyEvent::Of<&TuxBarQuickControl::CloseCheckTimer>(this));
}

// Defined here because the header only forward-declares TclTimer, and unique_ptr needs the
// complete type to delete it.
TuxBarQuickControl::~TuxBarQuickControl() = default;

// The constructor is private, which rules out make_unique. The unique_ptr frees the control if
// taking over the internal bar throws; after release() the caller holds a plain pointer and must
// see to its end.
TuxBarQuickControl* TuxBarQuickControl::Create(TuxBarControl* toolbar)
{
    std::unique_ptr<TuxBarQuickControl> control(new TuxBarQuickControl(toolbar->GetBarManager()));
    control->TakeInternalBar(toolbar, toolbar->Bar());
    return control.release();
}

// Lays the links out as for a floating bar (dsNone), then adds the painter's borders on both
// sides: content of 120 x 66 with borders of 3 all round gives 126 x 72.
void TuxBarQuickControl::GetMinimumSize(win::SIZE& size)
{
    CalcSizeForWidth(dsNone, 0, size);
    win::RECT borders{};
    GetPainter()->CalcBarNonClientBorders(Bar(), dsNone, borders, false);
    size.cx += borders.left + borders.right;
    size.cy += borders.top + borders.bottom;
}

win::HBRUSH TuxBarQuickControl::DefaultBarBrush() { return GetPainter()->QuickCustomizeBrush(this); }

// The base class's yes is enough. Otherwise the toolbar must be floating and the painter must want
// it, and a popup without a parent bar control gets no for an answer.
bool TuxBarQuickControl::OpensBesideOwner()
{
    TCustomuxBarControl* toolbar = ParentBarControl();
    return TuxBarControl::OpensBesideOwner()
           || (toolbar && toolbar->DockingStyle() == dsNone && GetPainter()->QuickPopupOpensRight());
}

void TuxBarQuickControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_NCHITTEST:
        TuxBarControl::WndProc(message);
        // The base class has already worked out the hit. Client hits stay as they are so the links
        // still get the mouse, while any other code, HTCAPTION for instance, turns into HTBORDER.
        // The code is remembered only after this change, so later presses see the replaced value.
        if (message.Result != win::HTCLIENT) {
            message.Result = win::HTBORDER;
        }
        // A press then finds neither a caption to drag nor an edge to size.
        RememberHitCode(int(message.Result));
        return;
    case win::WM_NCPAINT: {
        TuxBarControl::WndProc(message);
        win::HDC dc = nullptr;
        // The window DC covers the frame as well as the client area. The bracket gives it back
        // when the case is left, even if the painter throws. The fill comes after the base class's
        // painting, so it lies on top of it.
        const UpdateBracket windowDC([&] { dc = win::GetWindowDC(Handle()); }, [&] { win::ReleaseDC(Handle(), dc); });
        GetPainter()->FillNonClientArea(this, dc);
        return;
    }
    // Goes straight to the default handler, past the right-button handling of TuxBarControl.
    case win::WM_RBUTTONDOWN:
        DefaultHandler(message);
        return;
    default:
        TuxBarControl::WndProc(message);
    }
}

void TuxBarQuickControl::StartCloseCheckTimer() { closeCheck_->SetEnabled(true); }

bool TuxBarQuickControl::CloseCheckPending() const { return closeCheck_->Enabled(); }

// Runs once per start, since the timer switches itself off. The popup stays when nothing is
// selected or when the selection is back on one of its own items; a selection in another bar
// control closes it.
void TuxBarQuickControl::CloseCheckTimer(classes::TObject*)
{
    // Must come first: ResetParentMark() below can free this control together with its timer, so
    // no member may be touched after that call.
    closeCheck_->SetEnabled(false);
    TuxBarManager* manager = GetBarManager();
    TuxBarItemControl* selected = manager ? manager->SelectedItemControl() : nullptr;
    if (!selected || selected->ParentBarControl() == this) {
        return;
    }
    try {
        // The toolbar's mark lets go of this popup, which frees it.
        ResetParentMark();
    } catch (...) {
        // The popup closes as a courtesy to a selection that moved on; a failure there is not the user's.
    }
}

// --- "Add or Remove Buttons" and its menu ---

const classes::TClassInfo& TuxBarQuickAccessItem::StaticClass()
{
    static const classes::TClassInfo info("TuxBarQuickAccessItem", &TuxBarSubItem::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarQuickAccessItem>{c}; });
    return info;
}

TuxBarQuickAccessItem::TuxBarQuickAccessItem(classes::TComponent* owner) : TuxBarSubItem(owner)
{
    SetLinksInternal(true);
}

// The holder keeps only a general object pointer. The cast holds because SetToolbarControl()
// accepts nothing but a TuxBarControl.
TuxBarControl* TuxBarQuickAccessItem::ToolbarControl() const { return static_cast<TuxBarControl*>(toolbar_.Get()); }

// Runs in a fixed order: drop the old entries, fill in new ones, then make the control. Without a
// manager there is no menu at all; without a toolbar or an OnFill handler the control is still
// made, but nothing is filled in.
TCustomuxBarControl* TuxBarQuickAccessItem::CreateSubMenuControl()
{
    TuxBarManager* manager = OwningBarManager();
    if (!manager) {
        return nullptr;
    }
    // Without this the entries would pile up: a toolbar with 5 links would list 10 on the second
    // opening.
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->FreeLinkedItems(ItemLinks());
    }
    if (TuxBarControl* toolbar = ToolbarControl(); toolbar && OnFill) {
        OnFill(toolbar, ItemLinks());
    }
    return new TuxBarQuickAccessSubControl(manager);
}

const classes::TClassInfo& TuxBarQuickAccessSubControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarQuickAccessSubControl", &TuxBarSubMenuControl::StaticClass());
    return info;
}

// --- The entries of "Add or Remove Buttons" ---

const classes::TClassInfo& TuxBarQuickCustItem::StaticClass()
{
    static const classes::TClassInfo info("TuxBarQuickCustItem", &TuxBarButton::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarQuickCustItem>{c}; });
    return info;
}

// The entry's data is a bare address that may outlive its link. It is therefore looked up among
// the toolbar's present links before it is handed out, and callers must use this method instead of
// reading Data() themselves.
TuxBarItemLink* TuxBarQuickCustItem::ShownLink(const TuxBarItemLink* entry)
{
    TuxBarCustomizingPopups* popups = uxBarCustomizingPopups();
    auto* link = entry ? reinterpret_cast<TuxBarItemLink*>(entry->Data()) : nullptr;
    return popups && popups->QuickPopup().IsToolbarLink(link) ? link : nullptr;
}

void TuxBarQuickCustItem::Click()
{
    // The entry is taken before the base class's click runs, but the toolbar link only afterwards,
    // so a link that leaves the toolbar during the click is not toggled.
    TuxBarItemLink* entry = ClickLink();
    TuxBarButton::Click();
    if (TuxBarItemLink* link = ShownLink(entry)) {
        link->SetVisible(!link->Visible());
    }
}

const classes::TClassInfo& TuxBarQuickCustExtButton::StaticClass()
{
    static const classes::TClassInfo info(
        "TuxBarQuickCustExtButton", &TuxBarButton::StaticClass(),
        [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarQuickCustExtButton>{c}; });
    return info;
}

const classes::TClassInfo& TuxCustomQuickCustItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxCustomQuickCustItemControl", &TuxBarButtonControl::StaticClass());
    return info;
}

// Splits the entry into a square column and the usual button. For a rectangle from 0 to 200, 22
// high, the column covers 0 to 22 and the button 22 to 200, as long as width stays 22. The order
// matters: background, button, check glyph, and last the painter's finish over the whole entry.
void TuxCustomQuickCustItemControl::Draw(const win::RECT& rect, ItemPaintKind paintKind)
{
    const bool checked = IsChecked();
    // Without a target canvas dc is null. The fill and the glyph are then skipped, but the
    // painter's two quick-customising calls still run and receive the null dc.
    const win::HDC dc = ButtonParams().TargetCanvas ? ButtonParams().TargetCanvas->GetDCHandle() : nullptr;
    win::RECT check{rect.left, rect.top, rect.right, rect.bottom};
    int width = rect.bottom - rect.top;
    if (dc) {
        // The painters draw on the column; what they leave shows the bar's own background.
        const win::RECT column{rect.left, rect.top, std::min(rect.right, rect.left + width), rect.bottom};
        win::FillRect(dc, &column, ParentBarControl()->DefaultBarBrush());
    }
    GetPainter()->CalcQuickCustCheckRect(this, dc, checked, width, check);
    // The min() keeps the rectangle from turning inside out: an entry only 15 wide and 22 high
    // gets an empty rest, from 15 to 15.
    const win::RECT rest{std::min(rect.right, rect.left + width), rect.top, rect.right, rect.bottom};
    TuxBarButtonControl::Draw(rest, paintKind);
    if (dc) {
        // The square checks the link, whatever picture the entry shows beside it.
        GetPainter()->DrawItemControlGlyph(this, dc, check, {.Down = checked, .CheckMarkOnly = true},
                                           ParentBarControl()->DefaultBarBrush());
    }
    GetPainter()->DrawQuickCustCheck(ParentBarControl(), dc, checked, check, rect);
}

// The column is as wide as the entry is high, so a button 150 wide and 22 high needs 172. This
// must agree with the width Draw() takes from its rectangle, or the caption loses room.
int TuxCustomQuickCustItemControl::CalcWidth() { return TuxBarButtonControl::CalcWidth() + CalcHeight(); }

const classes::TClassInfo& TuxBarQuickCustItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarQuickCustItemControl", &TuxCustomQuickCustItemControl::StaticClass());
    return info;
}

// Looked up anew on every call and never cached, so all the getters below fall back to their empty
// values as soon as the link has left the toolbar.
TuxBarItemLink* TuxBarQuickCustItemControl::ShownLink() const { return TuxBarQuickCustItem::ShownLink(ItemLink()); }

TuxBarItem* TuxBarQuickCustItemControl::ShownItem() const
{
    return uxBarItemOfLink(ShownLink());
}

// Reads the same flag that TuxBarQuickCustItem::Click() flips, so the check needs no state of its
// own.
bool TuxBarQuickCustItemControl::IsChecked()
{
    TuxBarItemLink* link = ShownLink();
    return link && link->Visible();
}

// Caption and small glyph are asked of the link, which has effective values of its own; image
// indexes, large glyph, hint and shortcut come from the item behind it.
std::string TuxBarQuickCustItemControl::GetCaption()
{
    TuxBarItemLink* link = ShownLink();
    return link ? link->EffectiveCaption() : std::string();
}

gui::TBitmap* TuxBarQuickCustItemControl::GetGlyph()
{
    TuxBarItemLink* link = ShownLink();
    return link ? link->EffectiveGlyph() : nullptr;
}

int TuxBarQuickCustItemControl::GetImageIndex()
{
    TuxBarItem* item = ShownItem();
    // -1 stands for no image, as 0 would be the first picture of an image list.
    return item ? item->ImageIndex() : -1;
}

gui::TBitmap* TuxBarQuickCustItemControl::GetLargeGlyph()
{
    TuxBarItem* item = ShownItem();
    return item ? item->LargeGlyph() : nullptr;
}

int TuxBarQuickCustItemControl::GetLargeImageIndex()
{
    TuxBarItem* item = ShownItem();
    return item ? item->LargeImageIndex() : -1;
}

std::string TuxBarQuickCustItemControl::GetHint()
{
    TuxBarItem* item = ShownItem();
    return item ? item->Hint() : std::string();
}

gui::TShortCut TuxBarQuickCustItemControl::GetShortCut()
{
    TuxBarItem* item = ShownItem();
    return item ? item->ShortCut() : 0;
}

void TuxBarQuickCustItemControl::Click(bool byMouse)
{
    // Handlers run by the click may destroy this control. The holder notices that, and
    // Invalidate() is called only on a control that still exists. The repaint is needed because
    // the menu stays open and its check has just changed.
    const controls::TclObjectLinkHolder alive(this);
    TuxCustomQuickCustItemControl::Click(byMouse);
    if (alive) {
        Invalidate();
    }
}

const classes::TClassInfo& TuxBarQuickCustExtButtonControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarQuickCustExtButtonControl", &TuxCustomQuickCustItemControl::StaticClass());
    return info;
}

int TuxBarQuickCustExtButtonControl::GetGlyphStripWidth()
{
    // Adds the same height that the check column takes: a strip of 24 on an entry 22 high becomes
    // 46.
    return TuxCustomQuickCustItemControl::GetGlyphStripWidth() + CalcHeight();
}

namespace detail {

void RegisterQuickCustomizingClasses()
{
    // Only the two concrete controls are registered; their common base leaves IsChecked() pure
    // virtual and cannot be created.
    uxBarRegisterItemControlClass(TuxBarQuickCustItemControl::StaticClass(), MakeControlOf<TuxBarQuickCustItemControl>);
    uxBarRegisterItemControlClass(TuxBarQuickCustExtButtonControl::StaticClass(),
                                  MakeControlOf<TuxBarQuickCustExtButtonControl>);
}

void UnregisterQuickCustomizingClasses()
{
    uxBarUnregisterItemControlClass(TuxBarQuickCustExtButtonControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarQuickCustItemControl::StaticClass());
}

}  // namespace detail

}  // namespace bars
