// The page control as a dock site: every control dropped on it gets a sheet of its own, whose tab follows
// the control's text and visibility; a control that leaves takes its sheet with it. Also the messages and
// mouse actions that belong to docking, and the alignment of the pages.

#include "controls/pagecontrol/clPC.h"

#include "controls/pagecontrol/clPCPainters.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Form.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace pagecontrol {

namespace {

// A caption shows one line: the text up to its first line break.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

// A control counts as docked on a page only if it is a direct child of it; a null page gives null.
gui::TControl* TclPageControl::DockedControl(const TclTabSheet* page) const
{
    if (!page) {
        return nullptr;
    }
    for (int i = 0; i < DockClientCount(); ++i) {
        gui::TControl* client = DockClients(i);
        if (client->Parent() == page) {
            return client;
        }
    }
    return nullptr;
}

TclTabSheet* TclPageControl::DockedPage(const gui::TControl* client) const
{
    for (TclTabSheet* page : pages_) {
        // Both tests are needed: a control simply placed on a page has it as parent but does not
        // have this page control as its dock site.
        if (client && client->Parent() == page && client->HostDockSite() == this) {
            return page;
        }
    }
    return nullptr;
}

// Creates the sheet first, then lets Dock run. While newDockSheet_ is set, DoAddDockClient puts
// the incoming control on that sheet, so the member must be set before Dock and cleared on both
// the normal and the failing path.
void TclPageControl::HandleDockClient(gui::TCMDockClient& message)
{
    gui::TControl* control = message.dockSource->Control();
    auto* sheet = new TclTabSheet(this);
    // The calls below can run code that destroys the sheet; the holder tells whether it still
    // exists.
    controls::TclObjectLinkHolder sheetLink(sheet);
    newDockSheet_ = sheet;
    try {
        if (auto* form = dynamic_cast<gui::TCustomForm*>(control)) {
            sheet->SetCaption(FirstLine(form->Caption()));
        }
        sheet->SetPageControl(this);
        control->Dock(this, message.dockSource->DockRect());
    } catch (...) {
        newDockSheet_ = nullptr;
        // After a failure the sheet is deleted only if it has survived, and the exception goes on
        // to the caller.
        if (sheetLink) {
            delete sheet;
        }
        throw;
    }
    newDockSheet_ = nullptr;
    if (!sheetLink) {
        return;
    }
    const bool visible = control->Visible();
    sheet->SetTabVisible(visible);
    // Changing the tab's visibility can itself end the sheet's life, so the link is tested again
    // before the sheet is activated.
    if (visible && sheetLink) {
        SetActivePage(sheet);
    }
    control->SetAlign(gui::alClient);
}

void TclPageControl::DoAddDockClient(gui::TControl* client, const win::RECT& rect)
{
    // Non-null only while HandleDockClient is inside Dock; at other times the inherited handling
    // applies.
    if (newDockSheet_) {
        client->SetParent(newDockSheet_);
        return;
    }
    TclCustomTabControl::DoAddDockClient(client, rect);
}

void TclPageControl::HandleUnDockClient(gui::TWinControl*, gui::TControl* client)
{
    // The page has to be remembered now, while the control is still its child; after the move
    // DockedPage could not find it. DoRemoveDockClient uses it. The alignment given at docking is
    // taken back as well.
    undockingPage_ = DockedPage(client);
    client->SetAlign(gui::alNone);
}

void TclPageControl::DoRemoveDockClient(gui::TControl*)
{
    TclTabSheet* page = undockingPage_;
    if (!page || IsDestroying() || destroying_) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    controls::TclObjectLinkHolder pageLink(page);
    // Another page is selected before the active one is freed, so the control does not keep a
    // freed page active.
    if (page == activePage_) {
        SelectNeighbourPage(true, true);
    }
    // Selecting a page can run code that destroys the page control or the page, so both are tested
    // before they are touched.
    if (!self || !pageLink) {
        return;
    }
    // Cleared before the page is freed, so a nested call finds nothing to remove.
    undockingPage_ = nullptr;
    page->Free();
}

void TclPageControl::HandleControlChange(gui::TControl* client, const gui::TDockNotifyRec& notify)
{
    TclTabSheet* page = DockedPage(client);
    if (!page) {
        return;
    }
    // The tab follows two changes of the docked control: a new text sets the caption to its first
    // line, and a visibility change shows or hides the tab according to msgWParam.
    if (notify.clientMsg == win::WM_SETTEXT) {
        page->SetCaption(FirstLine(client->GetText()));
    } else if (notify.clientMsg == gui::CM_VISIBLECHANGED) {
        page->SetTabVisible(notify.msgWParam != 0);
    }
}

void TclPageControl::DockOver(gui::TDragDockObject* source, int x, int y, gui::TDragState state, bool& accept)
{
    win::RECT window{};
    // The whole window becomes the proposed dock rectangle. Without a window handle the step is
    // skipped, and the inherited call runs afterwards with the rectangle already set.
    if (HandleAllocated()) {
        win::GetWindowRect(Handle(), &window);
        source->SetDockRect(window);
    }
    TclCustomTabControl::DockOver(source, x, y, state, accept);
}

void TclPageControl::GetSiteInfo(gui::TControl* client, win::RECT& influenceRect, win::POINT mousePos, bool& canDock)
{
    TclCustomTabControl::GetSiteInfo(client, influenceRect, mousePos, canDock);
    // Can only withdraw permission given by the inherited method: a control already docked here is
    // refused, as it would otherwise get a second sheet.
    canDock = canDock && !DockedPage(client);
}

void TclPageControl::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomTabControl::MouseDown(button, shift, x, y);
    // The inherited call can destroy this control, hence the holder. Double clicks are left to
    // WndProc, which undocks on them.
    if (!self || button != gui::mbLeft || gui::Has(shift, gui::ssDouble) || !Painter()) {
        return;
    }
    const int visibleIndex = VisibleIndexAt(x, y);
    if (visibleIndex == -1) {
        return;
    }
    if (gui::TControl* docked = DockedControl(PageOfTab(VisibleTabs().Tab(visibleIndex)))) {
        docked->BeginDrag(false);
    }
}

// The three docking messages are answered here and do not reach the inherited procedure. A double
// click is consumed only when it hits a tab whose page holds a docked control.
void TclPageControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case gui::CM_DOCKCLIENT:
        message.Result = 0;
        HandleDockClient(*reinterpret_cast<gui::TCMDockClient*>(message.LParam));
        return;
    case gui::CM_UNDOCKCLIENT:
        message.Result = 0;
        HandleUnDockClient(reinterpret_cast<gui::TWinControl*>(message.WParam),
                           reinterpret_cast<gui::TControl*>(message.LParam));
        return;
    case gui::CM_DOCKNOTIFICATION:
        message.Result = 0;
        if (message.LParam) {
            HandleControlChange(reinterpret_cast<gui::TControl*>(message.WParam),
                                *reinterpret_cast<const gui::TDockNotifyRec*>(message.LParam));
        }
        return;
    case win::WM_LBUTTONDBLCLK: {
        const win::POINT point{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
        // Without a painter no tab can be hit, so -1 stands for a miss.
        const int visibleIndex = Painter() ? VisibleIndexAt(point.x, point.y) : -1;
        gui::TControl* docked =
            visibleIndex != -1 ? DockedControl(PageOfTab(VisibleTabs().Tab(visibleIndex))) : nullptr;
        if (docked) {
            // Floats where it is on the screen now.
            message.Result = 0;
            docked->ManualDock(nullptr);
            return;
        }
        break;
    }
    default:
        break;
    }
    TclCustomTabControl::WndProc(message);
}

void TclPageControl::AlignControls(gui::TControl* control, win::RECT& rect)
{
    // Hidden pages fill the page area too, so a page has its size before it first shows.
    win::RECT area = ClientRect();
    AdjustClientRect(area);
    for (TclTabSheet* page : pages_) {
        // Visible pages are left to the inherited alignment below; this loop sizes just the hidden
        // ones that are meant to fill the area.
        if (!page->Visible() && page->Align() == gui::alClient) {
            page->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
        }
    }
    TclCustomTabControl::AlignControls(control, rect);
    if (activePage_ && activePage_->BorderWidth() > 0 && Painter() && Painter()->IsNativePainting()) {
        activePage_->PaintBorder();
    }
}

}  // namespace pagecontrol
