/*
 * Runs a single floating caption strip with the menu of a set of links attached below it.
 * uxBarShowSubMenuEditor switches customising on, creates or reuses the strip and gives it the
 * links; activating the strip then creates the menu control and takes over its width. Window
 * messages keep the pair together: moving the strip moves the menu, and sizing is pinned to the
 * menu's width. The strip watches the component that owns the links and closes when that goes,
 * dropping its pointers first.
 */
#include "bars/customizing/uxBarPopupMenuEd.h"

#include "bars/customizing/uxBarCustForm.h"

#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/win/Activation.h"
#include "platform/win/HitTest.h"
#include "platform/win/Window.h"

namespace bars {
namespace {

// Set only by uxBarShowSubMenuEditor and cleared by the editor itself when it is destroyed, so a
// closed editor is never reused.
TuxBarSubMenuEditor* activeEditor = nullptr;

// The component whose going takes the links with it: a sub-item, else the links' manager.
classes::TComponent* LinksOwnerComponent(TuxBarItemLinks* links)
{
    if (auto* component = dynamic_cast<classes::TComponent*>(links->OwnerObject())) {
        return component;
    }
    return links->OwningBarManager();
}

}  // namespace

TuxBarSubMenuEditor* uxBarActiveSubMenuEditor() { return activeEditor; }

void uxBarShowSubMenuEditor(TuxBarItemLinks* links)
{
    TuxBarManager* manager = links ? links->OwningBarManager() : nullptr;
    if (!manager) {
        return;
    }
    manager->SetCustomizing(true);
    TuxBarCustomizingForm* form = uxBarActiveCustomizingForm();
    if (form && manager->IsCustomizingOrDesigning()) {
        form->PageControl->SetActivePage(form->tsItems);
    }
    if (!activeEditor) {
        activeEditor = new TuxBarSubMenuEditor(nullptr);
        activeEditor->SetCaption(detail::CustomizingText(64458));
    }
    // No client area: only the caption remains, and the menu hangs directly below it.
    activeEditor->SetClientHeight(0);
    activeEditor->AssignLinks(links);
    uxBarDispatchPendingMouse();
    // Tested again because the mouse messages just dispatched can close the editor, which clears
    // this pointer.
    if (activeEditor) {
        activeEditor->Show();
    }
}

TuxBarSubMenuEditor::TuxBarSubMenuEditor(classes::TComponent* owner) : gui::TForm(owner) { CreateFromStoredData(); }

TuxBarSubMenuEditor::~TuxBarSubMenuEditor()
{
    // FormDestroy runs while the editor is whole.
    BeforeDestruction();
    if (linksOwner_) {
        linksOwner_->RemoveFreeNotification(this);
    }
    if (activeEditor == this) {
        activeEditor = nullptr;
    }
}

const classes::TClassInfo& TuxBarSubMenuEditor::StaticClass()
{
    using F = TuxBarSubMenuEditor;
    static const classes::TClassInfo info("TuxBarSubMenuEditor", &gui::TForm::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<F>(c)
                                                  .Method<&F::FormActivate>("FormActivate")
                                                  .Method<&F::FormClose>("FormClose")
                                                  .Method<&F::FormDestroy>("FormDestroy");
                                          });
    return info;
}

// Moves the free notification from the old owner to the new one, so that just one component is
// watched at a time. Assigning the links already shown changes nothing.
void TuxBarSubMenuEditor::AssignLinks(TuxBarItemLinks* links)
{
    if (links == links_) {
        return;
    }
    if (linksOwner_) {
        linksOwner_->RemoveFreeNotification(this);
        linksOwner_ = nullptr;
    }
    links_ = links;
    if (!links_) {
        CloseEditor();
        return;
    }
    linksOwner_ = LinksOwnerComponent(links_);
    if (linksOwner_) {
        linksOwner_->FreeNotification(this);
    }
}

void TuxBarSubMenuEditor::CloseEditor()
{
    if (ComponentState() & classes::csDestroying) {
        return;
    }
    // With a window the form is let go through Release rather than deleted under a running message
    // handler. Without one it is deleted at once, so callers must not touch members after this
    // call.
    if (HandleAllocated()) {
        Release();
    } else {
        delete this;
    }
}

void TuxBarSubMenuEditor::Notification(classes::TComponent* component, classes::TOperation operation)
{
    gui::TForm::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == linksOwner_) {
        // The links go with their owner: nothing of them may be touched any more.
        linksOwner_ = nullptr;
        // Cleared before closing, so that MenuControl returns null during destruction instead of
        // asking links that are going.
        links_ = nullptr;
        CloseEditor();
    }
}

gui::TWinControl* TuxBarSubMenuEditor::MenuControl() const { return links_ ? links_->BarControl() : nullptr; }

void TuxBarSubMenuEditor::FormActivate(classes::TObject*)
{
    if (!links_) {
        return;
    }
    TuxBarManager* manager = links_->OwningBarManager();
    // Dragging over the strip opens the menu only for an item the links accept. A refused item
    // leaves it closed.
    if (manager && manager->IsDragging()) {
        std::string errorText;
        if (!manager->DraggedItem() || !links_->CanContainItem(manager->DraggedItem(), errorText)) {
            return;
        }
    }
    // The menu is already open, and activating the strip again must not create a second one.
    if (links_->BarControl()) {
        return;
    }
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(links_->CreateBarControl());
    if (!menu) {
        return;
    }
    menu->SetBounds(Left(), Top() + Height(), menu->Width(), menu->Height());
    menu->SetOwnerSize(0, Height());
    menu->Show();
    // Showing the menu may run code that drops the links or replaces the control, so the menu is
    // used again only if it is still theirs.
    if (links_ && links_->BarControl() == menu) {
        menuWidth_ = menu->Width();
        SetWidth(menuWidth_);
    }
}

// Closing frees the form instead of just hiding it, which in turn leads to FormDestroy.
void TuxBarSubMenuEditor::FormClose(classes::TObject*, gui::TCloseAction& action) { action = gui::caFree; }

void TuxBarSubMenuEditor::FormDestroy(classes::TObject*)
{
    if (gui::TWinControl* menu = MenuControl(); menu && menu->HandleAllocated()) {
        win::ShowWindow(menu->Handle(), win::SW_HIDE);
    }
    if (activeEditor == this) {
        activeEditor = nullptr;
    }
}

void TuxBarSubMenuEditor::CreateParams(gui::TCreateParams& params)
{
    gui::TForm::CreateParams(params);
    // The inherited styles are replaced, not extended: the strip has a caption and system menu but
    // no sizing border.
    params.style = win::WS_POPUP | win::WS_CLIPSIBLINGS | win::WS_CAPTION | win::WS_SYSMENU;
    params.exStyle = win::WS_EX_DLGMODALFRAME | win::WS_EX_WINDOWEDGE;
    params.windowClass.style = 0x820;
    TuxBarCustomizingForm* form = uxBarActiveCustomizingForm();
    if (form && form->HandleAllocated()) {
        // For a popup window this is the owner, not a parent. The strip gets the same owner as the
        // customising window, making the two siblings.
        params.wndParent = win::GetWindow(form->Handle(), win::GW_OWNER);
    }
}

void TuxBarSubMenuEditor::PlaceMenu()
{
    if (gui::TWinControl* menu = MenuControl(); menu && menu->HandleAllocated()) {
        // Only the position changes. A strip at top 100 with height 26 puts the menu at 126,
        // without activating it or changing its place in the stacking order.
        win::SetWindowPos(menu->Handle(), nullptr, Left(), Top() + Height(), 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
    }
}

void TuxBarSubMenuEditor::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_GETMINMAXINFO: {
        gui::TForm::WndProc(message);
        // Neither wider nor narrower than the menu below, nor taller than the caption.
        if (gui::TWinControl* menu = MenuControl()) {
            // Without a menu the last known width stays in force, so the strip does not collapse.
            menuWidth_ = menu->Width();
        }
        auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam);
        const win::POINT size{menuWidth_, Height()};
        info->ptMaxSize = size;
        // Equal minimum and maximum tracking sizes leave no room for resizing.
        info->ptMinTrackSize = size;
        info->ptMaxTrackSize = size;
        return;
    }
    case win::WM_MOVE:
        gui::TForm::WndProc(message);
        // Placed after the inherited handling, so that Left and Top already hold the new position.
        PlaceMenu();
        return;
    case win::WM_NCLBUTTONDOWN:
        gui::TForm::WndProc(message);
        // A press on the close button hides the menu along with the strip. A press anywhere else
        // on the frame makes the strip the active window again.
        if (message.WParam == win::HTCLOSE) {
            if (gui::TWinControl* menu = MenuControl(); menu && menu->HandleAllocated()) {
                win::ShowWindow(menu->Handle(), win::SW_HIDE);
            }
        } else if (HandleAllocated()) {
            win::SetActiveWindow(Handle());
        }
        return;
    default: gui::TForm::WndProc(message);
    }
}

}  // namespace bars
