// Popup menus: their links, fonts and side bar, and showing the menu window at a point with a message
// loop of their own.

#include "bars/model/links/uxBarPopupMenu.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/model/uxBarFlagHold.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUndoOnFailure.h"

#include "platform/gui/core/Messages.h"
#include "platform/gui/core/WinControl.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

#include <vector>

namespace bars {

// Builds popup menus, ties them to a manager and shows them. The constructor and SetBarManager
// enter the menu in its manager's list and give it a links collection made for that manager. Popup
// creates the menu control, shows it through the menu services and by default waits in
// RunMessageLoop until MenuCloseUp clears popupVisible_; PopupEx sets the owner's details first.
// The font follows the manager's until it is changed directly, which useOwnFont_ records. Event
// handlers may free the menu while it shows, so a TclObjectLinkHolder is asked before members are
// used again.
const classes::TClassInfo& TuxBarCustomPopupMenu::StaticClass()
{
    using T = TuxBarCustomPopupMenu;
    static const classes::TClassInfo info("TuxBarCustomPopupMenu", &TuxBarComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        static const classes::TTypeInfo paintBarType =
            classes::MethodType<void(classes::TObject*, gui::TCanvas*, const win::RECT&)>("TuxBarPaintSubMenuBarEvent");
        classes::ClassBuilder<T>(c)
            .Property("BackgroundBitmap", &T::BackgroundBitmap, &T::SetBackgroundBitmap)
            .Property("BarManager", classes::ClassRefType<TuxBarManager>(), &T::BarManager, &T::SetBarManager)
            .Property("BarSize", &T::BarSize, &T::SetBarSize)
            .Default(0)
            .Property("Font", &T::Font, &T::SetFont)
            .Stored(&T::IsFontStored)
            .Property("ItemLinks", &T::ItemLinks, &T::SetItemLinks)
            .Property("ItemOptions", &T::ItemOptions, &T::SetItemOptions)
            .Property("UseOwnFont", &T::UseOwnFont, &T::SetUseOwnFont)
            .Default(0)
            .Property("UseRecentItems", &T::UseRecentItems, &T::SetUseRecentItems)
            .Default(0)
            .Property("OnCloseUp", classes::NotifyEventType(), &T::OnCloseUp)
            .Property("OnPaintBar", paintBarType, &T::OnPaintBar)
            .Property("OnPopup", classes::NotifyEventType(), &T::OnPopup);
    });
    return info;
}

const classes::TClassInfo& TuxBarPopupMenu::StaticClass()
{
    // Stored window data makes popup menus of this class.
    static const classes::TClassInfo info("TuxBarPopupMenu", &TuxBarCustomPopupMenu::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarPopupMenu>{c}; });
    return info;
}

TuxBarCustomPopupMenu::TuxBarCustomPopupMenu(classes::TComponent* owner) : TuxBarComponent(owner)
{
    // Checked before anything is built: the menu needs a manager for its font, its links and the
    // list it joins.
    TuxBarManagerList* managers = uxBarManagerList();
    if (!managers || managers->Count() == 0) {
        throw rtl::Exception("There are no TuxBarManagers available");
    }
    backgroundBitmap_ = std::make_unique<gui::TBitmap>();
    TuxBarManager* manager = uxBarManagerOwnedBy(owner);
    // A manager with the same owner is preferred; otherwise the first one serves, which exists
    // because the count was checked above.
    if (!manager) {
        manager = managers->GetManager(0);
    }
    // The base class's setter is called on purpose: the one of this class reads itemLinks_, which
    // is still null here.
    TuxBarComponent::SetBarManager(manager);
    manager->PopupMenuList()->Add(this);
    editFont_ = std::make_unique<gui::TFont>();
    font_ = std::make_unique<gui::TFont>();
    font_->Assign(manager->Font());
    // Connected only after the first Assign, or FontChanged would take the manager's font for an
    // own one.
    font_->OnChange = classes::TNotifyEvent::Of<&TuxBarCustomPopupMenu::FontChanged>(this);
    itemLinks_ = std::make_unique<TuxBarSubMenuControlItemLinks>(manager, this);
    itemLinks_->SetUseRecentItems(false);
}

TuxBarCustomPopupMenu::~TuxBarCustomPopupMenu()
{
    // Comes first, so that holders such as the one in a running message loop see the menu as gone
    // before its members are destroyed.
    controls::clInvalidateObjectLinks(this);
    if (itemLinks_) {
        itemLinks_->FreeBarControl();
    }
    itemLinks_.reset();
    font_.reset();
    editFont_.reset();
    backgroundBitmap_.reset();
}

const classes::TClassInfo& TuxBarCustomPopupMenu::GetControlClass() const
{
    return uxBarMenus().SubMenuControlClass();
}

TCustomuxBarControl* TuxBarCustomPopupMenu::CreateControl()
{
    TuxBarManager* manager = OwningBarManager();
    // Without a manager there is no control, and Popup then returns without showing anything.
    return manager ? uxBarMenus().CreateSubMenuControl(manager) : nullptr;
}

void TuxBarCustomPopupMenu::DoPaintBar(gui::TCanvas* canvas, const win::RECT& rect)
{
    if (OnPaintBar) {
        OnPaintBar(this, canvas, rect);
    }
}

void TuxBarCustomPopupMenu::SetBarManager(TuxBarManager* value)
{
    TuxBarManager* old = OwningBarManager();
    // Null is ignored, so this call cannot leave the menu without a manager.
    if (!value || value == old) {
        return;
    }
    if (old) {
        old->PopupMenuList()->Remove(this);
    }
    // A collection gets its manager when it is constructed, so changing managers means a new
    // collection. It is filled while the old one still exists to be copied from.
    auto links = std::make_unique<TuxBarSubMenuControlItemLinks>(value, this);
    links->Assign(itemLinks_.get());
    links->SetUseRecentItems(itemLinks_->UseRecentItems());
    // The old collection's control goes before the move on the next line destroys that collection.
    itemLinks_->FreeBarControl();
    itemLinks_ = std::move(links);
    TuxBarComponent::SetBarManager(value);
    value->PopupMenuList()->Add(this);
}

void TuxBarCustomPopupMenu::SetItemLinks(TuxBarItemLinks* value) { itemLinks_->Assign(value); }

void TuxBarCustomPopupMenu::SetBackgroundBitmap(gui::TBitmap* value) { backgroundBitmap_->Assign(value); }

// The change reaches FontChanged, so setting a font also switches the menu to its own font.
void TuxBarCustomPopupMenu::SetFont(gui::TFont* value) { font_->Assign(value); }

void TuxBarCustomPopupMenu::FontChanged(classes::TObject*)
{
    // A change made while the flag is held comes from the manager's font and must not count as an
    // own font.
    if (!internalFontChange_) {
        useOwnFont_ = true;
    }
    if (useOwnFont_) {
        uxBarAssignFontHandle(font_.get(), editFont_.get(), false);
    }
}

void TuxBarCustomPopupMenu::SetUseOwnFont(bool value)
{
    // Without this hold, going back to the manager's font would call FontChanged, which would set
    // useOwnFont_ to true again.
    const FlagHold internal(internalFontChange_);
    useOwnFont_ = value;
    if (value) {
        uxBarAssignFontHandle(font_.get(), editFont_.get(), false);
    } else if (TuxBarManager* manager = OwningBarManager()) {
        font_->Assign(manager->Font());
    }
}

void TuxBarCustomPopupMenu::ManagerFontChanged()
{
    if (useOwnFont_) {
        uxBarAssignFontHandle(font_.get(), editFont_.get(), false);
    } else if (TuxBarManager* manager = OwningBarManager()) {
        // Held for the copy only. Without it the first change of the manager's font would turn
        // into an own font, and later changes would no longer be taken over.
        const FlagHold internal(internalFontChange_);
        font_->Assign(manager->Font());
    }
}

void TuxBarCustomPopupMenu::Loaded()
{
    TuxBarComponent::Loaded();
    // Until now the links read from stored data know their items only by name.
    itemLinks_->ResolveLoadedLinks();
}

bool TuxBarCustomPopupMenu::IsShortCut(const win::TMessage& keyMessage)
{
    const gui::TShortCut shortCut = uxBarKeyToShortCut(win::WORD(keyMessage.WParam), keyMessage.LParam);
    // Zero means the key makes no shortcut. The result is true only if a link's item handled it.
    return shortCut != 0 && itemLinks_->ExecuteShortCut(shortCut);
}

bool TuxBarCustomPopupMenu::CanContainItem(const TuxBarItem* item, std::string& errorText) const
{
    if (!item->CanBePlacedOn(1, errorText)) {
        return false;
    }
    // An item whose own links already lead to this menu would make the menu contain itself.
    if (TuxBarItemLinks* owned = item->OwnedItemLinks(); owned && owned->ContainsLinksOwner(this)) {
        errorText = "You cannot create recursive menus";
        return false;
    }
    errorText.clear();
    return true;
}

// Showing.

void TuxBarCustomPopupMenu::MenuPopup(classes::TObject*)
{
    // Set before the event, so a handler sees the menu as visible, and no member is written after
    // a handler that might free the menu.
    popupVisible_ = true;
    controls::clFireNotify(this, OnPopup);
}

void TuxBarCustomPopupMenu::MenuCloseUp(classes::TObject*)
{
    // Clearing the flag is what ends the wait in RunMessageLoop; it happens before the handler
    // runs, for the same reason as in MenuPopup.
    popupVisible_ = false;
    controls::clFireNotify(this, OnCloseUp);
}

void TuxBarCustomPopupMenu::Popup(int x, int y)
{
    TuxBarItemLinks* links = ItemLinks();
    // An existing bar control means the menu is already open, and a second call does nothing.
    if (!links || links->BarControl()) {
        return;
    }
    TuxBarManager* manager = OwningBarManager();
    uxBarCancelModeOfActiveForm();
    if (manager && !manager->IsCustomizingOrDesigning()) {
        // A window that still holds the mouse capture would go on receiving the mouse input meant
        // for the menu, so it is told to cancel and the capture is released.
        if (const win::HWND capture = win::GetCapture()) {
            win::SendMessage(capture, gui::CM_CANCELMODE, 0, 0);
            win::ReleaseCapture();
        }
    }
    TCustomuxBarControl* menu = links->CreateBarControl();
    if (!menu || !uxBarMenus().IsSubMenuControl(menu)) {
        return;
    }
    TuxBarMenuPlacement placement;
    placement.At = {x, y};
    placement.OwnerItemControl = ownerItemControl_;
    placement.OwnerBounds = ownerBounds_;
    placement.OwnerControl = ownerControl_;
    placement.OwnerWidth = ownerWidth_;
    placement.OwnerHeight = ownerHeight_;
    if (auto* owner = dynamic_cast<gui::TWinControl*>(Owner()); owner && owner->HandleAllocated()) {
        placement.ParentWindow = owner->Handle();
    }
    placement.ShowAnimation = showAnimation_;
    placement.OnPopup = classes::TNotifyEvent::Of<&TuxBarCustomPopupMenu::MenuPopup>(this);
    placement.OnCloseUp = classes::TNotifyEvent::Of<&TuxBarCustomPopupMenu::MenuCloseUp>(this);
    // Taken before showing, because handlers that run during ShowPopupMenu may free this object.
    controls::TclObjectLinkHolder alive(this);
    uxBarMenus().ShowPopupMenu(menu, placement);
    // The holder is tested first: useOwnMessageLoop_ may be read only while the object exists.
    if (alive && useOwnMessageLoop_) {
        RunMessageLoop();
    }
}

void TuxBarCustomPopupMenu::RunMessageLoop()
{
    // Commands meant for other windows wait here until the menu closes, then go in their order; the
    // popup may be gone by then, so they are kept apart from it.
    std::vector<win::MSG> commands;
    controls::TclObjectLinkHolder alive(this);
    // May run after the menu has closed or the popup has been freed, and then does nothing.
    auto closeMenu = [&] {
        if (alive && ItemLinks() && ItemLinks()->BarControl()) {
            uxBarMenus().Close(ItemLinks()->BarControl());
        }
    };
    // However the wait ends, the commands kept so far reach their windows.
    const rtl::ScopeExit postCommands([&] {
        for (const win::MSG& command : commands) {
            win::PostMessage(command.hwnd, command.message, command.wParam, command.lParam);
        }
    });
    // A wait that failed or a handler that raised: the menu does not stay open over the caller's error.
    const UndoOnFailure closeOnFailure(closeMenu);
    // If showing the menu did not set popupVisible_, the loop ends before it waits for a message.
    while (alive && popupVisible_) {
        win::MSG msg{};
        const win::BOOL got = win::GetMessage(&msg, nullptr, 0, 0);
        // GetMessage has three outcomes: -1 for an error, 0 for WM_QUIT and anything else for a
        // message. A plain true/false test would take the error for a message.
        if (got == -1) {
            closeMenu();
            break;
        }
        if (got == 0) {
            // This loop has taken the quit message, so it is posted again with the same exit code
            // for the outer loop to end as well.
            win::PostQuitMessage(int(msg.wParam));
            break;
        }
        // Messages sent from elsewhere are handled inside GetMessage, so the menu may have closed
        // or been freed during the wait. The message just fetched is then put back in the queue
        // for the caller's loop.
        if (!alive || !popupVisible_) {
            win::PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            break;
        }
        if (msg.message == win::WM_COMMAND) {
            commands.push_back(msg);
            continue;
        }
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
}

void TuxBarCustomPopupMenu::PopupEx(int x, int y, int ownerWidth, int ownerHeight, bool showAnimation,
                                    const win::RECT* ownerBounds, bool ownMessageLoop, gui::TWinControl* ownerControl)
{
    ownerWidth_ = ownerWidth;
    ownerHeight_ = ownerHeight;
    showAnimation_ = showAnimation;
    ownerBounds_ = ownerBounds;
    ownerControl_ = ownerControl;
    useOwnMessageLoop_ = ownMessageLoop;
    controls::TclObjectLinkHolder alive(this);
    // Runs when Popup raises too, and touches the fields only if the menu still exists.
    const rtl::ScopeExit restore([this, &alive] {
        if (alive) {
            RestoreShowingDefaults();
        }
    });
    Popup(x, y);
}

void TuxBarCustomPopupMenu::RestoreShowingDefaults()
{
    // The same values as the field initializers in the class; the two have to be changed together.
    useOwnMessageLoop_ = true;
    ownerControl_ = nullptr;
    ownerWidth_ = 0;
    ownerHeight_ = 0;
    showAnimation_ = true;
}

void TuxBarCustomPopupMenu::PopupAtCursor()
{
    // Starts at 0, 0, the point used if the cursor position cannot be read.
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    Popup(cursor.x, cursor.y);
}

}  // namespace bars
