// TPopupMenu, and the hidden window that owns every popup menu while it shows: it hands the menu loop's
// messages to the menu whose items they name.

#include "platform/gui/controls/Menus.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/win/Menu.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace gui {

namespace {

// Keeps the popup menus that exist and the one window they share, made with the first menu and
// destroyed with the last. Messages name an item by command or handle, so each menu is asked in
// turn until one recognises it. Handlers may create or destroy menus meanwhile, so the loops walk
// a copy of the list and check each entry with Alive before using it.
class PopupList {
public:
    void Add(TPopupMenu* menu)
    {
        if (menus_.empty()) {
            window_ = win::AllocateHWnd([this](win::TMessage& message) { WndProc(message); });
        }
        menus_.push_back(menu);
    }
    void Remove(TPopupMenu* menu)
    {
        // The menu must leave the list before the test for empty, or the last one would never
        // release the window.
        std::erase(menus_, menu);
        if (menus_.empty() && window_) {
            win::DeallocateHWnd(window_);
            window_ = nullptr;
        }
    }
    win::HWND Window() const { return window_; }

private:
    // Compares addresses without following the pointer, so it can be asked about a menu that has
    // already been destroyed.
    bool Alive(TPopupMenu* menu) const { return std::find(menus_.begin(), menus_.end(), menu) != menus_.end(); }

    // The first live menu for which found answers non-null, and that answer.
    template <class Find>
    TMenuItem* FindItem(Find found) const
    {
        for (TPopupMenu* menu : std::vector<TPopupMenu*>(menus_)) {
            if (!Alive(menu)) {
                continue;
            }
            if (TMenuItem* item = found(menu)) {
                return item;
            }
        }
        return nullptr;
    }

    void MenuSelect(win::WPARAM wParam, win::LPARAM lParam)
    {
        if (!Application()) {
            return;
        }
        // The high word holds the flags; the low word is a command id or, for an item that opens a
        // submenu, its position.
        const win::UINT flags = win::HIWORD(win::DWORD(wParam));
        const auto menu = reinterpret_cast<win::HMENU>(lParam);
        TMenuItem* item = nullptr;
        // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed, so
        // the last hint is cleared.
        if (flags == 0xFFFF && !menu) {
            Application()->SetHint("");
            return;
        }
        // A wParam of 0x00100002 has MF_POPUP (0x10) in its high word and position 2 in its low
        // word, so the third entry's submenu handle is looked up instead of a command.
        if (flags & win::MF_POPUP) {
            const win::HMENU sub = win::GetSubMenu(menu, win::LOWORD(win::DWORD(wParam)));
            item = FindItem([&](TPopupMenu* m) { return m->FindItemByHandle(sub); });
        } else {
            item = FindItem([&](TPopupMenu* m) { return m->FindItemByCommand(win::LOWORD(win::DWORD(wParam))); });
        }
        // An item that is not found gives an empty hint, so the previous item's text does not
        // linger.
        Application()->SetHint(item ? GetLongHint(item->Hint()) : std::string());
    }

    void OwnerDraw(win::TMessage& message)
    {
        if (message.Msg == win::WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<win::MEASUREITEMSTRUCT*>(message.LParam);
            TMenuItem* item = measure->CtlType == win::ODT_MENU
                                  ? FindItem([&](TPopupMenu* m) { return m->FindItemByCommand(measure->itemID); })
                                  : nullptr;
            if (!item) {
                return;
            }
            TCanvas canvas;
            // WM_MEASUREITEM brings no device context, so the screen's is borrowed. The font is
            // the one used for drawing below, so that measured sizes fit the drawn text.
            win::HDC dc = win::GetDC(nullptr);
            canvas.SetHandle(dc);
            canvas.SetFont(Screen()->MenuFont());
            int width = int(measure->itemWidth);
            int height = int(measure->itemHeight);
            item->MeasureItem(&canvas, width, height);
            // Detached before the release, so the canvas never holds a context that has been given
            // back.
            canvas.SetHandle(nullptr);
            win::ReleaseDC(nullptr, dc);
            // Clamped before the conversion: a width of -1 would otherwise become 4294967295.
            measure->itemWidth = win::UINT(std::max(0, width));
            measure->itemHeight = win::UINT(std::max(0, height));
            message.Result = 1;
            return;
        }
        // Dispatch sends only two messages here, so what remains is WM_DRAWITEM.
        auto* draw = reinterpret_cast<win::DRAWITEMSTRUCT*>(message.LParam);
        TMenuItem* item = draw->CtlType == win::ODT_MENU
                              ? FindItem([&](TPopupMenu* m) { return m->FindItemByCommand(draw->itemID); })
                              : nullptr;
        if (!item) {
            return;
        }
        TCanvas canvas;
        canvas.SetHandle(draw->hDC);
        canvas.SetFont(Screen()->MenuFont());
        item->DrawItem(&canvas, draw->rcItem, (draw->itemState & win::ODS_SELECTED) != 0);
        // This context belongs to Windows: it is detached but not released.
        canvas.SetHandle(nullptr);
        message.Result = 1;
    }

    void Dispatch(win::TMessage& message)
    {
        switch (message.Msg) {
        case win::WM_COMMAND: {
            const win::UINT command = win::LOWORD(win::DWORD(message.WParam));
            // The first menu that takes the command ends the search. Its handler may free other
            // menus, which is why Alive is asked before each call and not once for the whole copy.
            for (TPopupMenu* menu : std::vector<TPopupMenu*>(menus_)) {
                if (Alive(menu) && menu->DispatchCommand(command)) {
                    return;
                }
            }
            return;
        }
        case win::WM_INITMENUPOPUP:
            for (TPopupMenu* menu : std::vector<TPopupMenu*>(menus_)) {
                if (Alive(menu) && menu->DispatchPopup(reinterpret_cast<win::HMENU>(message.WParam))) {
                    return;
                }
            }
            return;
        case win::WM_MENUSELECT:
            MenuSelect(message.WParam, message.LParam);
            return;
        case win::WM_MEASUREITEM:
        case win::WM_DRAWITEM:
            OwnerDraw(message);
            return;
        default:
            message.Result = win::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
            return;
        }
    }

    void WndProc(win::TMessage& message)
    {
        // Menu handlers run inside a window procedure, and an exception must not unwind through
        // the Windows code that called it.
        RunHandlingExceptions(nullptr, [&] { Dispatch(message); });
    }

    std::vector<TPopupMenu*> menus_;
    win::HWND window_ = nullptr;
};

PopupList& ThePopupList()
{
    static PopupList list;
    return list;
}

win::UINT AlignmentFlags(TPopupAlignment alignment)
{
    switch (alignment) {
    case paRight: return win::TPM_RIGHTALIGN;
    case paCenter: return win::TPM_CENTERALIGN;
    default: return win::TPM_LEFTALIGN;
    }
}

}  // namespace

const classes::TTypeInfo& PopupAlignmentType()
{
    static const classes::TTypeInfo type = classes::EnumType("TPopupAlignment", {"paLeft", "paRight", "paCenter"});
    return type;
}

const classes::TTypeInfo& TrackButtonType()
{
    static const classes::TTypeInfo type = classes::EnumType("TTrackButton", {"tbRightButton", "tbLeftButton"});
    return type;
}

TPopupMenu::TPopupMenu(classes::TComponent* owner) : TMenu(owner)
{
    // Registering the first menu also makes the shared window, so an owner window is there before
    // Popup can be called.
    ThePopupList().Add(this);
}

TPopupMenu::~TPopupMenu()
{
    ThePopupList().Remove(this);
}

const classes::TClassInfo& TPopupMenu::StaticClass()
{
    static const classes::TClassInfo info("TPopupMenu", &TMenu::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TPopupMenu>(c)
            .Implements<IPopupMenu>()
            .Property("Alignment", PopupAlignmentType(), &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft)
            .Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(1)
            .Property("TrackButton", TrackButtonType(), &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton)
            .Default(tbRightButton)
            .Property("OnPopup", classes::NotifyEventType(), &TPopupMenu::OnPopup);
    });
    return info;
}

std::int32_t TPopupMenu::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

// Null while no TPopupMenu exists.
win::HWND TPopupMenu::PopupListWindow()
{
    return ThePopupList().Window();
}

void TPopupMenu::Popup(int x, int y)
{
    const win::UINT flags = AlignmentFlags(alignment_) | (trackButton_ == tbRightButton ? win::TPM_RIGHTBUTTON : win::TPM_LEFTBUTTON);
    // Takes screen coordinates and returns only when the menu has closed. Without TPM_RETURNCMD
    // the choice arrives as a WM_COMMAND at the list's window after this call returns, so the
    // caller cannot count on the click having been handled yet.
    win::TrackPopupMenu(Handle(), flags, x, y, 0, PopupListWindow(), nullptr);
}

// Shows one item's children as a menu of their own. False means nothing was shown, for a null
// item, one without children or one outside a popup menu; true does not say that anything was
// chosen.
bool TPopupMenu::PopupItems(TMenuItem* item, int x, int y)
{
    // Only a popup menu's items have their messages routed by the popup list's window.
    if (!item || item->Count() == 0 || !dynamic_cast<TPopupMenu*>(item->GetParentMenu())) {
        return false;
    }
    win::TrackPopupMenu(item->Handle(), win::TPM_LEFTALIGN | win::TPM_LEFTBUTTON, x, y, 0, PopupListWindow(), nullptr);
    return true;
}

// Keeps the free notification in step with the pointer: the old component's is withdrawn before
// the new one's is requested, and null just clears it.
void TPopupMenu::SetPopupComponent(classes::TComponent* value)
{
    if (value == popupComponent_) {
        return;
    }
    if (popupComponent_) {
        popupComponent_->RemoveFreeNotification(this);
    }
    popupComponent_ = value;
    if (value) {
        value->FreeNotification(this);
    }
}

void TPopupMenu::DoPopup(TMenuItem* item)
{
    // The root item stands for the menu itself and fires OnPopup; submenus take the inherited
    // path.
    if (item == Items()) {
        if (OnPopup) {
            OnPopup(this);
        }
        return;
    }
    TMenu::DoPopup(item);
}

void TPopupMenu::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TMenu::Notification(component, operation);
    // Without this the pointer would dangle once the component is destroyed.
    if (operation == classes::TOperation::Remove && component == popupComponent_) {
        popupComponent_ = nullptr;
    }
}

std::vector<const classes::TClassInfo*> MenuClasses()
{
    return {&TMenuItem::StaticClass(), &TMenu::StaticClass(), &TPopupMenu::StaticClass()};
}

}  // namespace gui
