/*
 * Keeps the main form's bars in step with its MDI children. CheckMDIState compares the active
 * child and its zoomed state with the remembered pair and turns a difference into one or two
 * MDIStateChanged calls. Such a call adds or removes the system menu item, merges or unmerges the
 * child manager's main menu, and then tells the merge events and the registered handlers. The
 * system menu item fills its links from the child's system menu at a click and sends the chosen
 * command back to that window. The manager's internal item list joins the two halves: it holds the
 * item until the child is deactivated or restored.
 */
#include "bars/model/manager/uxBarMDI.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBarMergeData.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/win/Icon.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowPos.h"

#include <string>
#include <vector>

namespace bars {

namespace {

// The program's own glyphs for the window buttons' item bitmaps of a system menu.
const char* WindowButtonGlyph(win::HBITMAP bitmap)
{
    // The HBMMENU_ values are predefined constants and no bitmaps that could be copied, so they
    // are compared as handles. A null answer tells SetEntryGlyph to look for a real bitmap
    // instead.
    if (bitmap == win::HBMMENU_POPUP_CLOSE) {
        return "UXBARCLOSE";
    }
    if (bitmap == win::HBMMENU_POPUP_RESTORE) {
        return "UXBARRESTORE";
    }
    if (bitmap == win::HBMMENU_POPUP_MAXIMIZE) {
        return "UXBARMAXIMIZE";
    }
    if (bitmap == win::HBMMENU_POPUP_MINIMIZE) {
        return "UXBARMINIMIZE";
    }
    return nullptr;
}

// A copy, so that the glyph never shares the menu's bitmap, which the menu frees with itself.
void CopyMenuBitmap(gui::TBitmap* glyph, win::HBITMAP source)
{
    // With a null handle, or one GetObject cannot describe, the glyph is left as it was;
    // SetEntryGlyph relies on this when it asks afterwards whether the glyph is still empty.
    win::BITMAP info{};
    if (!source || !win::GetObject(source, sizeof(info), &info)) {
        return;
    }
    glyph->SetSize(info.bmWidth, info.bmHeight);
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, source);
    win::BitBlt(glyph->Canvas()->Handle(), 0, 0, info.bmWidth, info.bmHeight, dc, 0, 0, win::SRCCOPY);
    // The menu's bitmap has to leave the DC before the DC is deleted: a bitmap can be selected
    // into only one memory DC at a time, and the menu goes on using this one.
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
}

// The command and the text of one position of a menu, as the system menu item needs them.
struct MenuEntry {
    // Read for its flags, id, sub-menu and bitmap handles. Texts are taken from the two strings
    // below, because dwTypeData served only the reading call.
    win::MENUITEMINFO info;
    std::string caption;
    std::string shortCutText;
};

MenuEntry ReadMenuEntry(win::HMENU menu, int position)
{
    MenuEntry entry;
    char text[1024] = {};
    entry.info.fMask = win::MIIM_STATE | win::MIIM_ID | win::MIIM_SUBMENU | win::MIIM_CHECKMARKS | win::MIIM_TYPE |
                       win::MIIM_BITMAP;
    entry.info.dwTypeData = text;
    entry.info.cch = sizeof(text);
    if (!win::GetMenuItemInfo(menu, win::UINT(position), win::TRUE, &entry.info)) {
        // A position that cannot be read passes for a separator, so BuildLinks makes no item for
        // it.
        entry.info.fType = win::MFT_SEPARATOR;
        return entry;
    }
    std::string whole;
    if (entry.info.fType & win::MFT_BITMAP) {
        char bitmapText[1024] = {};
        // For a bitmap item dwTypeData carries the bitmap and not a text, so its text is asked for
        // separately by position.
        win::GetMenuString(menu, win::UINT(position), bitmapText, sizeof(bitmapText), win::MF_BYPOSITION);
        whole = bitmapText;
    } else {
        whole = text;
    }
    // The text before the tab is the caption, the rest the shortcut: "&Close\tAlt+F4" gives
    // "&Close" and "Alt+F4". Without a tab, substr(0, npos) takes the whole text and the shortcut
    // stays empty.
    const std::size_t tab = whole.find('\t');
    entry.caption = whole.substr(0, tab);
    entry.shortCutText = tab == std::string::npos ? std::string() : whole.substr(tab + 1);
    return entry;
}

// Tries three sources in order: the program's own glyph for a window button, the check-mark bitmap
// for the item's present state, then the bitmap of a bitmap item. The first one that yields a
// picture wins.
void SetEntryGlyph(TuxBarItem* item, const MenuEntry& entry)
{
    const win::MENUITEMINFO& info = entry.info;
    if (const char* resource = WindowButtonGlyph(info.hbmpItem)) {
        item->Glyph()->LoadFromResourceName(nullptr, resource);
        return;
    }
    const win::HBITMAP checkMark = (info.fState & win::MFS_CHECKED) ? info.hbmpChecked : info.hbmpUnchecked;
    if (checkMark) {
        CopyMenuBitmap(item->Glyph(), checkMark);
    }
    // Asking the glyph, not checkMark, also covers a check mark that could not be copied.
    if (item->Glyph()->Empty() && (info.fType & win::MFT_BITMAP)) {
        CopyMenuBitmap(item->Glyph(), info.hbmpItem);
    }
}

TuxBarManager* ManagerOfChild(win::HWND childWindow)
{
    return childWindow ? uxBarManagerOwnedBy(gui::FindControl(childWindow)) : nullptr;
}

enum class MergeMode { None, Merge, Unmerge };

// Without alwaysMerge a child is merged exactly while it is active and maximized: activated at
// normal size gives None, maximized later gives Merge, restored gives Unmerge. With alwaysMerge it
// is merged from activation to deactivation, so a change of size in between gives None.
// Deactivation gives Unmerge in both cases, even if nothing was merged.
MergeMode MergeModeFor(TuxBarMDIStateKind kind, bool maximized, bool alwaysMerge)
{
    if (kind == mskMaximizedChanged && alwaysMerge) {
        return MergeMode::None;
    }
    if (kind != mskChildDeactivated && (alwaysMerge || maximized)) {
        return MergeMode::Merge;
    }
    if (kind == mskChildDeactivated || (kind == mskMaximizedChanged && !maximized)) {
        return MergeMode::Unmerge;
    }
    return MergeMode::None;
}

}  // namespace

// --- the manager's MDI steps ---

win::HWND uxBarActiveMDIChildHandle()
{
    // The question has to go to the MDI client window, which manages the children, and not to the
    // form itself. The answer is also null when no child is open.
    gui::TCustomForm* main = gui::Application() ? gui::Application()->MainForm() : nullptr;
    if (!main || main->FormStyle() != gui::fsMDIForm || !main->ClientHandle()) {
        return nullptr;
    }
    return reinterpret_cast<win::HWND>(win::SendMessage(main->ClientHandle(), win::WM_MDIGETACTIVE, 0, 0));
}

void TuxBarManager::CheckMDIState()
{
    const win::HWND active = uxBarActiveMDIChildHandle();
    // No active child counts as not maximized, so closing the last maximized child is a change of
    // that state too.
    const bool maximized = active && win::IsZoomed(active);
    const win::HWND previous = prevActiveMDIChild_;
    const bool maximizedChanged = maximized != prevActiveMDIChildMaximized_;
    // Remembered before anything is told: what the handlers do may bring the hook here again, and it must
    // not report the same change twice.
    prevActiveMDIChild_ = active;
    prevActiveMDIChildMaximized_ = maximized;
    // The handlers called below may free the manager. Its destructor invalidates such links, the
    // holder then tests false, and no member is touched any more.
    const controls::TclObjectLinkHolder alive(this);
    // A switch of child is told as a deactivation followed by an activation, and the new child's
    // zoomed state is read within the second call. Going from one maximized child to another
    // therefore unmerges and merges again, though maximizedChanged is false. Either handle may be
    // null, for the first child opened or the last one closed.
    if (active != previous) {
        MDIStateChanged(mskChildDeactivated, previous);
        if (alive) {
            MDIStateChanged(mskChildActivated, active);
        }
    } else if (maximizedChanged) {
        MDIStateChanged(mskMaximizedChanged, active);
    }
    if (alive && maximizedChanged) {
        if (TCustomuxBarControl* control = MainMenuBarControl()) {
            uxBarLinkControls().Window(control)->Repaint();
        }
    }
}

// Runs in a fixed order: system menu item, menu merge or unmerge, OnMerge, then the registered
// handlers. The update lock is taken by the first step that changes the bars and given back once
// by the bracket at the end, so a change that touches no bar costs no layout.
void TuxBarManager::MDIStateChanged(TuxBarMDIStateKind kind, win::HWND childWindow)
{
    bool locked = false;
    const auto lock = [&] {
        if (!locked) {
            LockUpdate();
            locked = true;
        }
    };
    const auto unlock = [&] {
        if (locked) {
            UnlockUpdate(true);
        }
    };
    const UpdateBracket unlocked(unlock);
    {
        const bool maximized = childWindow && win::IsZoomed(childWindow);
        TuxBar* mainMenu = FindMainMenuBar();
        if (mainMenu) {
            if (kind != mskChildDeactivated && maximized) {
                lock();
                AddSystemMenuItem(childWindow);
            } else if ((kind == mskChildDeactivated || (kind == mskMaximizedChanged && !maximized)) &&
                       HasInternalItems()) {
                lock();
                ClearInternalItems();
            }
        }
        TuxBarManager* childManager = ManagerOfChild(childWindow);
        TuxBar* childMenu = childManager ? childManager->FindMainMenuBar() : nullptr;
        // Merging needs a main menu bar on both sides; if either is missing the mode is None and
        // only the handlers at the end hear of the change.
        const MergeMode mode = mainMenu && childMenu ? MergeModeFor(kind, maximized, alwaysMerge_) : MergeMode::None;
        if (mode == MergeMode::Merge) {
            lock();
            // With a handler the program merges the menus itself. Here the child's menu is only
            // recorded as merged and hidden, so that the unmerge branch can find it and bring it
            // back.
            if (OnMenuMerge) {
                OnMenuMerge(this, childManager, true);
                TuxBarMergeData& data = childMenu->MergeData();
                // Recorded once: by a second pass the menu is already hidden, and saving its
                // visibility again would lose the true value.
                if (!data.menuMergedWith) {
                    data.menuMergedWith = mainMenu;
                    mainMenu->MergeData().MergedBars().push_back(childMenu);
                    data.visibleBeforeMenuMerge = childMenu->Visible();
                }
                childMenu->SetVisible(false);
            } else if (childMenu->MergedInto() != mainMenu) {
                mainMenu->MergeBar(childMenu);
            }
        } else if (mode == MergeMode::Unmerge) {
            lock();
            std::vector<TuxBar*> merged;
            // Saved before UnmergeBar, because the loop below still needs the bars after they have
            // left the main menu.
            mainMenu->MergeData().SaveMergedBars(&merged);
            mainMenu->UnmergeBar(nullptr);
            if (OnMenuMerge) {
                OnMenuMerge(this, childManager, false);
            }
            // Bars the handler merged come back as they were; the others are already.
            for (TuxBar* bar : merged) {
                TuxBarMergeData& data = bar->MergeData();
                if (data.menuMergedWith) {
                    data.menuMergedWith = nullptr;
                    bar->SetVisible(data.visibleBeforeMenuMerge);
                }
            }
        }
        if (OnMerge && childManager && mode != MergeMode::None) {
            OnMerge(this, childManager, mode == MergeMode::Merge);
        }
        // Reached for each kind of change, also when nothing was merged. The change lives on the
        // stack, so a handler must not keep its address.
        TuxBarMDIStateChange change{kind, childWindow};
        mdiStateHandlers_.InvokeAll(this, &change);
    }
}

// Does nothing without a main menu bar or when the child has no system menu. The item joins
// internalItems_ so that ClearInternalItems can find it later, and its link goes in at index 0,
// ahead of the main menu's own links.
void TuxBarManager::AddSystemMenuItem(win::HWND childWindow)
{
    TuxBar* mainMenu = FindMainMenuBar();
    if (!mainMenu || !win::GetSystemMenu(childWindow, win::FALSE)) {
        return;
    }
    auto* item = new TSystemMenuSubItem(Owner());
    uxBarDesignControllerInstance()->AdoptInternalItem(item, internalItems_.get());
    item->SetChildWindow(childWindow);
    mainMenu->ItemLinks()->InsertLink(0)->SetItem(item);
}

void TuxBarManager::ClearInternalItems()
{
    // A freed item leaves the list by itself, and its links go with it.
    while (internalItems_->Count() > 0) {
        delete internalItems_->Items(internalItems_->Count() - 1);
    }
}

bool TuxBarManager::HasInternalItems() const { return internalItems_->Count() > 0; }

// --- the system menu item ---

TSystemMenuSubItem::TSystemMenuSubItem(classes::TComponent* owner)
    : TCustomuxBarSubItem(owner), built_(std::make_unique<TuxBarComponentList>())
{
}

TSystemMenuSubItem::~TSystemMenuSubItem()
{
    // A freed item leaves the list by itself.
    while (built_->Count() > 0) {
        delete built_->Items(built_->Count() - 1);
    }
}

const classes::TClassInfo& TSystemMenuSubItem::StaticClass()
{
    static const classes::TClassInfo info("TSystemMenuSubItem", &TCustomuxBarSubItem::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TSystemMenuSubItem>{c}; });
    return info;
}

// The order matters: the design controller drops its internal items first, then the links are
// built, and only then does the inherited click run, so that it finds the fresh links.
void TSystemMenuSubItem::Click()
{
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->ClearInternalItems();
    }
    if (ItemLinks()) {
        BuildLinks(ItemLinks(), win::GetSystemMenu(childWindow_, win::FALSE));
    }
    TCustomuxBarSubItem::Click();
}

// Walks the menu by position and calls itself for sub-menus before their own item is finished. A
// null menu, or a count of -1 from a failed call, builds nothing.
void TSystemMenuSubItem::BuildLinks(TuxBarItemLinks* links, win::HMENU menu)
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    const int count = menu ? win::GetMenuItemCount(menu) : 0;
    bool beginGroup = false;
    for (int position = 0; position < count; ++position) {
        const MenuEntry entry = ReadMenuEntry(menu, position);
        const win::MENUITEMINFO& info = entry.info;
        if (info.fType & win::MFT_SEPARATOR) {
            // Only remembered, and used by the next command. Several separators in a row thus
            // begin one group, and a separator at the end begins none.
            beginGroup = true;
            continue;
        }
        TuxBarItem* item = nullptr;
        if (info.hSubMenu) {
            auto* subItem = new TuxBarSubItem(Owner());
            BuildLinks(subItem->ItemLinks(), info.hSubMenu);
            item = subItem;
        } else {
            auto* button = new TuxBarButton(Owner());
            if (info.fState & win::MFS_CHECKED) {
                button->SetButtonStyle(bsChecked);
                button->SetDown(true);
            }
            // The command id travels in the tag and CommandClick reads it back. SC_CLOSE, 0xF060,
            // is kept as 61536 and sent as the same number.
            button->SetTag(std::int32_t(info.wID));
            button->OnClick = classes::TNotifyEvent::Of<&TSystemMenuSubItem::CommandClick>(this);
            item = button;
        }
        if (design) {
            design->AdoptInternalItem(item);
        }
        // Sub-items and buttons of each depth are listed here, which is how the destructor frees
        // them together with this item.
        built_->Add(item);
        item->SetCaption(entry.caption);
        item->SetEnabled(!(info.fState & (win::MFS_GRAYED | win::MFS_DISABLED)));
        SetEntryGlyph(item, entry);
        item->SetShortCut(gui::TextToShortCut(entry.shortCutText));
        links->AddItemLink(item)->SetBeginGroup(beginGroup);
        beginGroup = false;
    }
}

void TSystemMenuSubItem::CommandClick(classes::TObject* sender)
{
    if (auto* button = dynamic_cast<TuxBarButton*>(sender)) {
        // SendMessage returns only when the command has been carried out. A close command may have
        // taken the document away by then, so nothing of this item is used after the call.
        win::SendMessage(childWindow_, win::WM_SYSCOMMAND, win::WPARAM(win::UINT(button->Tag())), 0);
    }
}

}  // namespace bars
