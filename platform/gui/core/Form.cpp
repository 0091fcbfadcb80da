/*
 * Carries a top-level window from its stored description to its destruction: it turns border,
 * style and popup settings into creation parameters, places and shows the window, follows the
 * focus, and closes the window, directly or out of a nested modal loop. Messages enter through
 * Dispatch, which hands activation, closing and sizing to the other methods. Setters of frame and
 * style mostly recreate the window, while others act on the live handle or just store the value
 * until one exists. The modal loop in ShowModal is steered by modalResult_, and the focused form
 * is shared with the screen object.
 */
#include "platform/gui/core/Form.h"

#include "platform/gui/core/PopupMenu.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Fixups.h"
#include "platform/classes/Resources.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/ActionList.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/PopupMenu.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredWindowReader.h"
#include "platform/gui/core/detail/Dispatching.h"
#include "platform/gui/core/detail/PaintingOn.h"
#include "platform/gui/graphics/Icon.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/Layered.h"
#include "platform/win/MDI.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Waits.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <vector>

namespace gui {

namespace {

constexpr win::WPARAM ICON_BIG = 1;

// The windows a modal form disables, given back exactly as they were.
class DisabledWindows {
public:
    // Windows that are hidden or already disabled are left out of the list, so the destructor
    // can't enable one that was disabled before the modal form came up. The modal form's own
    // window is passed over, or nothing would be left to take input.
    explicit DisabledWindows(win::HWND modal)
    {
        struct Search {
            win::HWND modal;
            std::vector<win::HWND>* windows;
        } search{modal, &windows_};
        // The callback is a plain function pointer, so the lambda captures nothing and gets its
        // state through the LPARAM. Search lives on this stack frame, which is enough because the
        // enumeration ends before the call returns.
        win::EnumThreadWindows(win::GetCurrentThreadId(), [](win::HWND hwnd, win::LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            if (hwnd != s->modal && win::IsWindowVisible(hwnd) && win::IsWindowEnabled(hwnd)) {
                s->windows->push_back(hwnd);
            }
            return win::TRUE;
        }, reinterpret_cast<win::LPARAM>(&search));
        for (win::HWND hwnd : windows_) {
            win::EnableWindow(hwnd, win::FALSE);
        }
    }
    ~DisabledWindows()
    {
        for (win::HWND hwnd : windows_) {
            // A window in the list may have been destroyed while the modal form was up, so each
            // handle is checked before it is enabled.
            if (win::IsWindow(hwnd)) {
                win::EnableWindow(hwnd, win::TRUE);
            }
        }
    }
    // A copy would enable the windows again when it was destroyed, while the first object still
    // meant them to be disabled.
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<win::HWND> windows_;
};

}  // namespace

const classes::TTypeInfo& FormBorderStyleType()
{
    // Built on the first call and kept for the rest of the program, so callers share one object
    // and may hold on to the reference.
    static const classes::TTypeInfo type = classes::EnumType(
        "TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    return type;
}

const classes::TTypeInfo& BorderIconsType()
{
    static const classes::TTypeInfo element =
        classes::EnumType("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
    static const classes::TTypeInfo type = classes::SetType("TBorderIcons", element);
    return type;
}

const classes::TTypeInfo& FormStyleType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"});
    return type;
}

const classes::TTypeInfo& WindowStateType()
{
    static const classes::TTypeInfo type = classes::EnumType("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
    return type;
}

const classes::TTypeInfo& PositionType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                      "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
    return type;
}

const classes::TTypeInfo& CloseActionType()
{
    static const classes::TTypeInfo type = classes::EnumType("TCloseAction", {"caNone", "caHide", "caFree", "caMinimize"});
    return type;
}

const classes::TTypeInfo& PopupModeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TPopupMode", {"pmNone", "pmAuto", "pmExplicit"});
    return type;
}

const classes::TTypeInfo& DefaultMonitorType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TDefaultMonitor", {"dmDesktop", "dmPrimary", "dmMainForm", "dmActiveForm"});
    return type;
}

const classes::TTypeInfo& CloseQueryEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, bool&)>("TCloseQueryEvent");
    return type;
}

namespace {

const classes::TTypeInfo& CloseEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, TCloseAction&)>("TCloseEvent");
    return type;
}

const classes::TTypeInfo& ShortCutEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(win::TMessage&, bool&)>("TShortCutEvent");
    return type;
}

}  // namespace

TCustomForm::TCustomForm(classes::TComponent* owner)
    : TScrollingWinControl(owner), icon_(std::make_unique<TIcon>()), canvas_(std::make_unique<TControlCanvas>())
{
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    canvas_->SetControl(this);
    SetBounds(0, 0, 320, 240);
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetFloatingDockSiteClass(nullptr);
    // Without a screen object pixelsPerInch_ keeps its initial value and the form is not listed.
    // The destructor makes the same test before it takes the form off the list.
    if (Screen()) {
        pixelsPerInch_ = Screen()->PixelsPerInch();
        Screen()->AddForm(this);
    }
    Perform(CM_PARENTBIDIMODECHANGED);
}

TCustomForm::~TCustomForm()
{
    // By now the parts of derived classes are gone. This call serves a form whose
    // BeforeDestruction has not run yet; otherwise destroyed_ makes it do nothing.
    BeforeDestruction();
    Destroying();
    canvas_->SetControl(nullptr);
    // The window goes first: its last messages (the activation moving away) still see a whole form.
    DestroyHandle();
    if (Screen()) {
        Screen()->RemoveForm(this);
    }
    // Other forms ask the application for its main form when they centre themselves or become MDI
    // children, so the pointer must not outlive this object.
    if (Application() && Application()->MainForm() == this) {
        Application()->SetMainForm(nullptr);
    }
}

void TCustomForm::BeforeDestruction()
{
    if (!destroyed_) {
        // Set before the handlers run, so a handler that leads back here does not start them a
        // second time.
        destroyed_ = true;
        DoDestroy();
    }
}

const classes::TClassInfo& TCustomForm::StaticClass()
{
    static const classes::TClassInfo info("TCustomForm", &TScrollingWinControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TCustomForm>(c)
            .Property("ActiveControl", classes::ClassRefType<TWinControl>(), &TCustomForm::ActiveControl,
                      &TCustomForm::SetActiveControl)
            .Property("AlphaBlend", &TCustomForm::AlphaBlend, &TCustomForm::SetAlphaBlend).Default(0)
            .Property("AlphaBlendValue", &TCustomForm::AlphaBlendValue, &TCustomForm::SetAlphaBlendValue).Default(255)
            .Property("TransparentColor", &TCustomForm::TransparentColor, &TCustomForm::SetTransparentColor).Default(0)
            .Property("TransparentColorValue", ColorType(), &TCustomForm::TransparentColorValue,
                      &TCustomForm::SetTransparentColorValue)
            .Default(0)
            .Property("BorderIcons", BorderIconsType(), &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
            .Default((1u << biSystemMenu) | (1u << biMinimize) | (1u << biMaximize))
            .Property("BorderStyle", FormBorderStyleType(), &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
            .Default(bsSizeable)
            .Property("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption).Stored(&TCustomForm::IsCaptionStored)
            .Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight).Stored(false)
            .Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth).Stored(false)
            .Property("DefaultMonitor", DefaultMonitorType(), &TCustomForm::DefaultMonitor,
                      &TCustomForm::SetDefaultMonitor)
            .Default(dmActiveForm)
            .Property("FormStyle", FormStyleType(), &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal)
            .Property("HelpFile", &TCustomForm::HelpFile, &TCustomForm::SetHelpFile)
            .Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon)
            .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(0)
            .Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
            .Property("ParentColor", &TCustomForm::ParentColor, &TCustomForm::SetParentColor).Stored(false)
            .Property("ParentFont", &TCustomForm::ParentFont, &TCustomForm::SetParentFont).Default(0)
            .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
            .Property("PopupMode", PopupModeType(), &TCustomForm::PopupMode, &TCustomForm::SetPopupMode).Default(pmNone)
            .Property("PopupParent", classes::ClassRefType<TCustomForm>(), &TCustomForm::PopupParent,
                      &TCustomForm::SetPopupParent)
            .Property("Position", PositionType(), &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned)
            .Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(1)
            .Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
            .Property("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible).Default(0)
            .Property("WindowState", WindowStateType(), &TCustomForm::WindowState, &TCustomForm::SetWindowState)
            .Default(wsNormal)
            .Property("OnActivate", classes::NotifyEventType(), &TCustomForm::OnActivate)
            .Property("OnClose", CloseEventType(), &TCustomForm::OnClose)
            .Property("OnCloseQuery", CloseQueryEventType(), &TCustomForm::OnCloseQuery)
            .Property("OnCreate", classes::NotifyEventType(), &TCustomForm::OnCreate)
            .Property("OnDeactivate", classes::NotifyEventType(), &TCustomForm::OnDeactivate)
            .Property("OnDestroy", classes::NotifyEventType(), &TCustomForm::OnDestroy)
            .Property("OnHide", classes::NotifyEventType(), &TCustomForm::OnHide)
            .Property("OnPaint", classes::NotifyEventType(), &TCustomForm::OnPaint)
            .Property("OnShortCut", ShortCutEventType(), &TCustomForm::OnShortCut)
            .Property("OnShow", classes::NotifyEventType(), &TCustomForm::OnShow)
            .Method<&TCustomForm::Close>("Close")
            .Method<&TCustomForm::ShowModal>("ShowModal");
    });
    return info;
}

const classes::TClassInfo& TForm::StaticClass()
{
    static const classes::TClassInfo info("TForm", &TCustomForm::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TForm>{c}; });
    return info;
}

// --- creation ---

void TCustomForm::CreateFromStoredData()
{
    // While this is set, SetVisible just notes the wanted value in visibleWhenCreated_. The window
    // therefore doesn't appear while its controls are still being read; the noted value is applied
    // at the end, after OnCreate.
    creating_ = true;
    visibleWhenCreated_ = false;
    std::vector<std::string> damaged;
    try {
        // The resource is looked up by the name of the object's actual class, so a derived form is
        // read from the resource that carries its own name.
        classes::TResourceStream stream(ClassName(), classes::RT_RCDATA);
        TStoredWindowReader reader(stream);
        reader.ReadRootComponent(this);
        classes::GlobalFixupReferences();
        damaged = reader.Damaged();
    } catch (...) {
        // Never made, so never destroyed: what was read of its events is not run.
        creating_ = false;
        destroyed_ = true;
        throw;
    }
    creating_ = false;
    // From here on a failure leaves destroyed_ alone, unlike one during reading, so the destroy
    // events still run when the form goes. OnCreate comes after the components are bound and
    // before the form can show.
    BindComponents();
    DoCreate();
    ShowDamagedProperties(this, damaged);
    if (visibleWhenCreated_) {
        SetVisible(true);
    }
}

void TCustomForm::DoCreate()
{
    if (!OnCreate) {
        return;
    }
    RunHandlingExceptions(this, [this] { OnCreate(this); });
}

// An empty handler, or one equal to a handler already listed, is ignored, so a handler runs once
// however often it was added. The handlers run in the order they were added, after OnDestroy.
void TCustomForm::AddDestroyHandler(TNotifyEvent handler)
{
    if (handler && std::find(destroyHandlers_.begin(), destroyHandlers_.end(), handler) == destroyHandlers_.end()) {
        destroyHandlers_.push_back(handler);
    }
}

void TCustomForm::RemoveDestroyHandler(TNotifyEvent handler)
{
    std::erase(destroyHandlers_, handler);
}

void TCustomForm::DoDestroy()
{
    // Each handler gets its own try block, so one that throws doesn't keep the rest from running.
    // An exception that escaped through the destructor would end the program; without an
    // application object to report it, it is dropped.
    const auto run = [this](const TNotifyEvent& handler) {
        try {
            handler(this);
        } catch (...) {
            if (Application()) {
                Application()->HandleException(this);
            }
        }
    };
    if (OnDestroy) {
        run(OnDestroy);
    }
    // Taken off the list before it runs: a handler may free the object of another, which removes it.
    while (!destroyHandlers_.empty()) {
        // A copy and not a reference, because the erase on the next line destroys the list's
        // element.
        const TNotifyEvent handler = destroyHandlers_.front();
        destroyHandlers_.erase(destroyHandlers_.begin());
        run(handler);
    }
}

void TCustomForm::ReadState(classes::TReader& reader)
{
    // Alignment waits until the children have been read, so controls are not laid out against
    // siblings that are still missing. It is enabled again on failure too, which keeps the two
    // calls in balance.
    DisableAlign();
    try {
        TScrollingWinControl::ReadState(reader);
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
}

void TCustomForm::Loaded()
{
    TScrollingWinControl::Loaded();
    if (TWinControl* control = activeControl_) {
        // Cleared first because SetActiveControl returns at once when it is handed the control it
        // already holds. During loading it merely stored the pointer; this second call also moves
        // the focus of an active form and tells the screen.
        activeControl_ = nullptr;
        if (control->CanFocus() || !HandleAllocated()) {
            SetActiveControl(control);
        }
    }
}

void TCustomForm::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TScrollingWinControl::Notification(component, operation);
    // A component that is going away must not stay in one of the three pointers below.
    // SetActiveControl and SetPopupParent ask for this notice through FreeNotification, which
    // covers components the form does not own.
    if (operation != classes::TOperation::Remove) {
        return;
    }
    if (component == activeControl_) {
        activeControl_ = nullptr;
    }
    if (component == focusedControl_) {
        focusedControl_ = nullptr;
    }
    if (component == popupParent_) {
        popupParent_ = nullptr;
    }
}

void TCustomForm::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    TScrollingWinControl::GetChildren(proc, root);
    // Components without a parent are in no control's child list, so the form reports them itself.
    // It does so just when it is the root, as otherwise they do not belong to the tree being
    // walked.
    if (root == this) {
        for (int i = 0; i < ComponentCount(); ++i) {
            if (!Components(i)->HasParent()) {
                proc(Components(i));
            }
        }
    }
}

// --- window ---

win::HWND TCustomForm::OwnerWindow()
{
    // An explicit popup parent comes first, then under pmAuto the active form, and otherwise the
    // application's window. With pmExplicit and no popup parent the form is owned by the
    // application's window, as under pmNone.
    if (popupMode_ == pmExplicit && popupParent_ && popupParent_ != this) {
        return popupParent_->Handle();
    }
    if (popupMode_ == pmAuto && Screen()) {
        if (TCustomForm* active = Screen()->ActiveCustomForm(); active && active != this && active->HandleAllocated()) {
            return active->Handle();
        }
    }
    return Application() ? Application()->Handle() : nullptr;
}

void TCustomForm::CreateParams(TCreateParams& params)
{
    TScrollingWinControl::CreateParams(params);
    // Decided before the early return below, so a docked form gets the layered style as well.
    if (alphaBlend_ || transparentColor_) {
        params.exStyle |= win::WS_EX_LAYERED;
    }
    if (Parent() || ParentWindow()) {
        return;  // docked in a site: a plain child window
    }
    params.wndParent = OwnerWindow();
    // The base class describes a child control. With WS_CHILD removed, Windows takes wndParent as
    // the owner of a top-level window: the form stays above its owner but is not clipped to it.
    params.style &= ~(win::WS_CHILD | win::WS_GROUP | win::WS_TABSTOP);
    // This replaces the whole class style, including whatever the base call put there; bsDialog
    // adds its own bit to it further down.
    params.windowClass.style = win::CS_DBLCLKS;
    switch (borderStyle_) {
    case bsNone:
        params.style |= win::WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        params.style |= win::WS_CAPTION | win::WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        params.style |= win::WS_CAPTION | win::WS_THICKFRAME;
        break;
    case bsDialog:
        params.style |= win::WS_POPUP | win::WS_CAPTION;
        params.exStyle |= win::WS_EX_DLGMODALFRAME | win::WS_EX_WINDOWEDGE;
        params.windowClass.style |= win::CS_SAVEBITS;
        break;
    }
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) {
        params.exStyle |= win::WS_EX_TOOLWINDOW;
    }
    // A local copy is masked, so borderIcons_ keeps the minimize and maximize boxes for the case
    // that the border style changes back to one that can show them.
    TBorderIcons icons = borderIcons_;
    if (borderStyle_ == bsDialog || borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) {
        icons &= TBorderIcons(~((1u << biMinimize) | (1u << biMaximize)));
    }
    if (borderStyle_ != bsNone) {
        if (icons & (1u << biSystemMenu)) {
            params.style |= win::WS_SYSMENU;
        }
        if (icons & (1u << biMinimize)) {
            params.style |= win::WS_MINIMIZEBOX;
        }
        if (icons & (1u << biMaximize)) {
            params.style |= win::WS_MAXIMIZEBOX;
        }
        // Windows does not combine the help button with minimize or maximize boxes. With
        // biSystemMenu, biMinimize and biHelp set, a bsDialog form has biMinimize masked out above
        // and gets the help button; a bsSizeable form with the same icons keeps the minimize box
        // and gets none.
        if ((icons & (1u << biHelp)) && !(icons & ((1u << biMinimize) | (1u << biMaximize)))) {
            params.exStyle |= win::WS_EX_CONTEXTHELP;
        }
    }
    if (formStyle_ == fsStayOnTop) {
        params.exStyle |= win::WS_EX_TOPMOST;
    }
    // Comes last because it overrules earlier choices: it replaces the owner window and takes away
    // the WS_POPUP that bsNone and bsDialog set.
    if (formStyle_ == fsMDIChild) {
        MakeMDIChildParams(params);
    }
}

void TCustomForm::MakeMDIChildParams(TCreateParams& params)
{
    TCustomForm* main = Application() ? Application()->MainForm() : nullptr;
    // The main form's client window is made in its CreateWnd, so the main form's window has to
    // exist before an MDI child's can. A main form that isn't an MDI form ends here as well.
    if (!main || main == this || main->FormStyle() != fsMDIForm || !main->HandleAllocated() || !main->ClientHandle()) {
        throw rtl::EInvalidOperation("Cannot create form. No MDI forms are currently active");
    }
    params.wndParent = main->ClientHandle();
    params.style = (params.style & ~win::WS_POPUP) | win::WS_CHILD | win::WS_CLIPSIBLINGS;
    params.exStyle |= win::WS_EX_MDICHILD;
    // MDI children need this default procedure in place of the ordinary one: it carries out the
    // activation, maximizing and menu work that the client window expects of them.
    params.windowClass.lpfnWndProc = &win::DefMDIChildProc;
}

void TCustomForm::CreateWnd()
{
    TScrollingWinControl::CreateWnd();
    // The icon and the layered attributes belong to the window, not to the form object, so they
    // are given to every new handle, including those made by RecreateWnd.
    if (!icon_->Empty()) {
        win::SendMessage(Handle(), win::WM_SETICON, ICON_BIG, reinterpret_cast<win::LPARAM>(icon_->Handle()));
    }
    ApplyLayeredAttributes();
    if (formStyle_ == fsMDIForm) {
        // The client window starts at the size of the whole client area. AlignControls later
        // shrinks it to what the aligned controls leave free.
        const win::RECT client = ClientRect();
        clientHandle_ = win::CreateWindowEx(win::WS_EX_CLIENTEDGE, win::MDIClientClass, "",
                                            win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN | win::WS_CLIPSIBLINGS,
                                            0, 0, client.right, client.bottom, Handle(), nullptr, nullptr, nullptr);
        if (!clientHandle_) {
            throw rtl::EOutOfResources("Error creating the MDI client window of " + (Name().empty() ? ClassName() : Name()));
        }
    }
}

void TCustomForm::DestroyWnd()
{
    TScrollingWinControl::DestroyWnd();
    // The client window is a child and is destroyed by Windows together with the form's window, so
    // the stale handle is just cleared. ActiveMDIChild and AlignControls then do nothing until
    // CreateWnd makes a new one.
    clientHandle_ = nullptr;
}

void TCustomForm::AlignControls(TControl* control, win::RECT& rect)
{
    TScrollingWinControl::AlignControls(control, rect);
    if (clientHandle_) {
        // The client window takes the rectangle the base call leaves in rect: {0, 30, 400, 300}
        // puts it at 0, 30 with a size of 400 by 270. It stays at the bottom of the z-order, below
        // the form's other controls.
        win::SetWindowPos(clientHandle_, win::HWND_BOTTOM, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, win::SWP_NOACTIVATE);
    }
}

TCustomForm* TCustomForm::ActiveMDIChild() const
{
    if (!clientHandle_) {
        return nullptr;
    }
    const auto active = reinterpret_cast<win::HWND>(win::SendMessage(clientHandle_, win::WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<TCustomForm*>(FindControl(active));
}

win::RECT TCustomForm::ClientRect() const
{
    // A minimized window has no usable client area, so the answer is empty. The const_cast is
    // needed because Handle() is not a const method.
    if (HandleAllocated() && win::IsIconic(const_cast<TCustomForm*>(this)->Handle())) {
        return {0, 0, 0, 0};
    }
    return TScrollingWinControl::ClientRect();
}

void TCustomForm::SetClientWidth(int value)
{
    // Width() - ClientWidth() is what the frame takes, and that is kept. With a width of 336 and a
    // client width of 320, asking for 400 sets the outer width to 416.
    SetWidth(Width() - ClientWidth() + value);
}

void TCustomForm::SetClientHeight(int value)
{
    SetHeight(Height() - ClientHeight() + value);
}

// --- look ---

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value != borderStyle_) {
        borderStyle_ = value;
        // The frame styles are worked out in CreateParams, so a change takes effect through a new
        // window. Handles taken from the old one are no longer valid afterwards.
        RecreateWnd();
    }
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    if (value != borderIcons_) {
        borderIcons_ = value;
        RecreateWnd();
    }
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (value == formStyle_) {
        return;
    }
    // Going into or out of an MDI style changes the window's parent and procedure, which needs a
    // new window. Between fsNormal and fsStayOnTop moving the window in the z-order is enough.
    // Without a handle just the field changes, and CreateParams reads it later.
    const bool mdiChange = value == fsMDIForm || value == fsMDIChild || formStyle_ == fsMDIForm || formStyle_ == fsMDIChild;
    formStyle_ = value;
    if (HandleAllocated() && mdiChange) {
        RecreateWnd();
    } else if (HandleAllocated()) {
        win::SetWindowPos(Handle(), value == fsStayOnTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
}

void TCustomForm::SetWindowState(TWindowState value)
{
    if (value == windowState_) {
        return;
    }
    windowState_ = value;
    // A form that isn't showing just records the state; ShowingChanged picks its show command from
    // it later.
    if (HandleAllocated() && Showing()) {
        // Indexed by the TWindowState value, so the entries must stay in the order of that enum.
        static constexpr int commands[] = {win::SW_RESTORE, win::SW_MINIMIZE, win::SW_MAXIMIZE};
        win::ShowWindow(Handle(), commands[value]);
        // A window minimized from the maximized state is restored to it; the normal state is one step on.
        if (value == wsNormal && win::IsZoomed(Handle())) {
            // The first restore can bring a WM_SIZE that sets windowState_ to wsMaximized in
            // Dispatch; this one brings the message that sets it back to wsNormal. The test above
            // uses value because it doesn't change on the way.
            win::ShowWindow(Handle(), win::SW_RESTORE);
        }
    }
}

void TCustomForm::SetAlphaBlend(bool value)
{
    if (value != alphaBlend_) {
        alphaBlend_ = value;
        RecreateWnd();
    }
}

void TCustomForm::SetAlphaBlendValue(int value)
{
    // ApplyLayeredAttributes casts this to a byte, which would wrap: 300 would come out as 44,
    // nearly transparent. Clamped, it becomes 255. The value is kept while blending is off, too,
    // and used once a layered window is made.
    alphaBlendValue_ = std::clamp(value, 0, 255);
    if (alphaBlend_ && HandleAllocated()) {
        ApplyLayeredAttributes();
    }
}

void TCustomForm::SetTransparentColor(bool value)
{
    if (value != transparentColor_) {
        transparentColor_ = value;
        RecreateWnd();
    }
}

void TCustomForm::SetTransparentColorValue(TColor value)
{
    transparentColorValue_ = value;
    if (transparentColor_ && HandleAllocated()) {
        ApplyLayeredAttributes();
    }
}

void TCustomForm::ApplyLayeredAttributes()
{
    // CreateParams gives the layered style just when one of these two is on, and the call below
    // works on layered windows alone.
    if (!alphaBlend_ && !transparentColor_) {
        return;
    }
    // Both values are passed in either case; the flags tell Windows which of them counts.
    win::DWORD flags = 0;
    if (alphaBlend_) {
        flags |= win::LWA_ALPHA;
    }
    if (transparentColor_) {
        flags |= win::LWA_COLORKEY;
    }
    win::SetLayeredWindowAttributes(Handle(), ColorToRGB(transparentColorValue_), win::BYTE(alphaBlendValue_), flags);
}

void TCustomForm::SetPopupMode(TPopupMode value)
{
    if (value != popupMode_) {
        popupMode_ = value;
        RecreateWnd();
    }
}

void TCustomForm::SetPopupParent(TCustomForm* value)
{
    // A form can't own its own window, so naming itself means having no popup parent.
    if (value == this) {
        value = nullptr;
    }
    if (value == popupParent_) {
        return;
    }
    if (popupParent_) {
        popupParent_->RemoveFreeNotification(this);
    }
    popupParent_ = value;
    if (value) {
        value->FreeNotification(this);
        // Naming a parent switches to pmExplicit, as OwnerWindow would ignore it in the other
        // modes. Taking the parent away leaves the mode as it is, and the application's window
        // becomes the owner.
        popupMode_ = pmExplicit;
    }
    RecreateWnd();
}

void TCustomForm::SetIcon(TIcon* value)
{
    icon_->Assign(value);
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::WM_SETICON, ICON_BIG, reinterpret_cast<win::LPARAM>(icon_->Handle()));
    }
}

void TCustomForm::PaintWindow(win::HDC dc)
{
    detail::PaintingOn painting(*canvas_, dc);
    Paint();
}

void TCustomForm::Paint()
{
    if (OnPaint) {
        OnPaint(this);
    }
}

// --- showing ---

void TCustomForm::SetVisible(bool value)
{
    if (creating_) {
        visibleWhenCreated_ = value;
        return;
    }
    TScrollingWinControl::SetVisible(value);
}

void TCustomForm::Show()
{
    SetVisible(true);
    BringToFront();
    if (HandleAllocated() && IsForm()) {
        // Without SWP_NOACTIVATE this also activates the window, so a form that was already
        // visible behind others comes forward with the input.
        win::SetWindowPos(Handle(), win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    }
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

void TCustomForm::UpdateShowing()
{
    TScrollingWinControl::UpdateShowing();
}

void TCustomForm::ApplyPosition()
{
    if (!IsForm() || positioned_) {
        return;
    }
    // The placing is done once in the form's life, so a form that was moved and hidden comes back
    // where it was left.
    positioned_ = true;
    const win::RECT work = Screen() ? Screen()->WorkAreaRect() : win::RECT{0, 0, 0, 0};
    int x = Left();
    int y = Top();
    auto centreOn = [&](const win::RECT& area) {
        x = area.left + (area.right - area.left - Width()) / 2;
        y = area.top + (area.bottom - area.top - Height()) / 2;
    };
    switch (position_) {
    case poScreenCenter:
        centreOn(work);
        break;
    case poDesktopCenter:
        centreOn(Screen()->DesktopRect());
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* centre = Application() ? Application()->MainForm() : nullptr;
        if (position_ == poOwnerFormCenter) {
            // An owner that is a form is preferred; if the owner is something else, the main form
            // chosen above stays.
            if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) {
                centre = owner;
            }
        }
        // A form that would be centred on itself, such as the main form under poMainFormCenter,
        // takes the work area instead.
        if (centre && centre != this) {
            centreOn(centre->BoundsRect());
        } else {
            centreOn(work);
        }
        break;
    }
    default:
        return;
    }
    // The caption stays in the work area.
    x = std::max<int>(std::min<int>(x, work.right - Width()), work.left);
    // The upper bound is applied first and the lower one last, so a form that is too tall starts
    // at the top edge. With a height of 1200 and a work area from 0 to 1040, centring gives -80,
    // min makes it -160 and max brings it to 0.
    y = std::max<int>(std::min<int>(y, work.bottom - Height()), work.top);
    SetBounds(x, y, Width(), Height());
}

void TCustomForm::ShowingChanged()
{
    if (!IsForm()) {
        // A form inside another control is just shown or hidden in place: it isn't moved, raised
        // or activated, and OnShow and OnHide do not run.
        win::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                          (Showing() ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW) | win::SWP_NOSIZE | win::SWP_NOMOVE |
                              win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        return;
    }
    if (showingChange_) {
        throw rtl::EInvalidOperation("Cannot change Visible in OnShow or OnHide");
    }
    // Marks that OnShow or OnHide may be running. A change of Visible from such a handler comes
    // back into this method and is refused above. The scope object clears the mark also when an
    // exception leaves the method.
    showingChange_ = true;
    const rtl::ScopeExit reset([this] { showingChange_ = false; });
    if (Showing()) {
        try {
            DoShow();
        } catch (...) {
            Application()->HandleException(this);
        }
        // After OnShow, so that a size set there counts when the form is centred, and before
        // ShowWindow, so that the form doesn't appear in one place and jump to another.
        ApplyPosition();
        // Indexed by windowState_ and kept in the enum's order. A form that starts minimized is
        // shown without taking the activation.
        static constexpr int commands[] = {win::SW_SHOWNORMAL, win::SW_SHOWMINNOACTIVE, win::SW_SHOWMAXIMIZED};
        win::ShowWindow(Handle(), commands[windowState_]);
    } else {
        try {
            DoHide();
        } catch (...) {
            Application()->HandleException(this);
        }
        win::ShowWindow(Handle(), win::SW_HIDE);
    }
}

void TCustomForm::DoShow()
{
    if (OnShow) {
        OnShow(this);
    }
}

void TCustomForm::DoHide()
{
    if (OnHide) {
        OnHide(this);
    }
}

// --- closing ---

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(this, canClose);
    }
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action)
{
    if (OnClose) {
        OnClose(this, action);
    }
}

void TCustomForm::Close()
{
    // Nothing is asked or hidden here for a modal form. The loop in ShowModal sees the result and
    // calls CloseModal, which runs CloseQuery and OnClose.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) {
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) {
        return;
    }
    // For the main form every action but caNone ends the program, so caHide and caMinimize have no
    // effect of their own.
    if (Application() && Application()->MainForm() == this) {
        Application()->Terminate();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

void TCustomForm::Release()
{
    // Posted and not freed on the spot, because the caller is often one of the form's own events.
    // Dispatch frees the form when the message comes back through the queue, after that event has
    // returned.
    win::PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CloseModal()
{
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        // caNone stands for a refused CloseQuery as well as for an OnClose that asked to stay;
        // setting mrNone keeps the loop in ShowModal running. Any other action leaves the result
        // in place and so ends the loop, and caFree also posts the release.
        if (action == caNone) {
            modalResult_ = mrNone;
        } else if (action == caFree) {
            Release();
        }
    } catch (...) {
        // An error while closing keeps the form open, as the close was not completed.
        modalResult_ = mrNone;
        Application()->HandleException(this);
    }
}

TModalResult TCustomForm::ShowModal()
{
    // A drag holds the mouse capture and has to end before the form takes over the input.
    CancelDrag();
    // A disabled form would leave the user with no window to work in, since the others are
    // disabled below. The modal_ test refuses a second loop for a form that is already in one.
    if (Visible() || !Enabled() || modal_ || formStyle_ == fsMDIChild) {
        throw rtl::EInvalidOperation("Cannot make a visible window modal");
    }
    if (win::HWND capture = win::GetCapture()) {
        // Lets the window that has the capture finish its own mouse handling, such as a half-made
        // selection, before the capture is taken from it.
        win::SendMessage(capture, win::WM_CANCELMODE, 0, 0);
    }
    win::ReleaseCapture();
    // Read before Show moves the activation to this form.
    win::HWND previous = win::GetActiveWindow();
    TCustomForm* savedFocusedForm = Screen()->FocusedForm();
    const TCursor savedCursor = Screen()->Cursor();
    Screen()->SetCursor(crDefault);
    modal_ = true;
    // Declared outside the inner block, so it runs last, after the form is hidden and the earlier
    // window has been made active again. It runs on an exception as well.
    const rtl::ScopeExit restore([this, savedFocusedForm, savedCursor] {
        modal_ = false;
        Screen()->SetFocusedForm(savedFocusedForm);
        Screen()->SetCursor(savedCursor);
    });
    TModalResult result = mrNone;
    {
        // The windows it disabled are enabled again before it hides, so that activation passes straight to
        // one of them: hidden first, it left no window that could be active, and the whole program was told
        // it had lost the foreground and then that it had it again.
        const rtl::ScopeExit hideAfter([this] {
            if (Visible()) {
                Hide();
            }
        });
        // Scope objects end in reverse order, so this one must stay declared after hideAfter: it
        // then enables the other windows before the form is hidden.
        DisabledWindows disabled(Handle());
        Show();
        SendMessage(Handle(), CM_ACTIVATE, 0, 0);
        // Cleared after OnShow and the activation message, so a result set during those does not
        // end the loop.
        modalResult_ = mrNone;
        win::ModalLoopScope loop("TCustomForm.ShowModal");
        do {
            Application()->HandleMessage();
            // When the program is ending, the loop is left without asking CloseQuery or OnClose.
            if (Application()->Terminated()) {
                modalResult_ = mrCancel;
            } else if (modalResult_ != mrNone) {
                // May set modalResult_ back to mrNone, and then the loop goes on.
                CloseModal();
            }
        } while (modalResult_ == mrNone);
        result = modalResult_;
        SendMessage(Handle(), CM_DEACTIVATE, 0, 0);
        // If the activation has moved to another window in the meantime, it is left there and the
        // earlier window isn't brought back.
        if (win::GetActiveWindow() != Handle()) {
            previous = nullptr;
        }
    }
    if (previous && win::IsWindow(previous)) {
        win::SetActiveWindow(previous);
    }
    return result;
}

// --- focus ---

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == activeControl_) {
        return;
    }
    // The control must lie inside this form and can't be the form itself. While loading, CanFocus
    // is not asked, because parents may not be complete or shown yet; Loaded goes over the stored
    // choice again.
    if (control && (control == this || GetParentForm(control) != this ||
                    (!HasState(classes::csLoading) && !control->CanFocus()))) {
        throw rtl::EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    activeControl_ = control;
    if (control) {
        control->FreeNotification(this);
    }
    if (!HasState(classes::csLoading)) {
        // An inactive form just remembers the control; SetActive gives it the input focus when the
        // form is next activated.
        if (active_) {
            SetWindowFocus();
        }
        if (Screen()) {
            Screen()->ActiveControlChanged(control);
        }
    }
}

void TCustomForm::SetWindowFocus()
{
    win::HWND focus = activeControl_ ? activeControl_->Handle() : Handle();
    if (focus) {
        win::SetFocus(focus);
    }
}

void TCustomForm::SetActive(bool value)
{
    active_ = value;
    if (value) {
        // With no control chosen so far, the search starts from null, at the beginning of the
        // order. If it finds nothing, SetWindowFocus falls back to the form's own window.
        if (!activeControl_ && !HasState(classes::csDesigning)) {
            activeControl_ = FindNextControl(nullptr, true, true, false);
        }
        SetWindowFocus();
    }
}

void TCustomForm::FocusControl(TWinControl* control)
{
    // Read before SetActiveControl, because an active form has the focus moved there already and
    // just an inactive one still needs SetFocus.
    const bool wasActive = active_;
    SetActiveControl(control);
    if (!wasActive) {
        SetFocus();
    }
}

void TCustomForm::SetFocus()
{
    if (!active_) {
        if (!(Visible() && Enabled())) {
            throw rtl::EInvalidOperation("Cannot focus a disabled or invisible window");
        }
        SetWindowFocus();
    }
}

bool TCustomForm::CanFocus()
{
    if (!IsForm()) {
        return TScrollingWinControl::CanFocus();
    }
    return Visible() && Enabled();
}

bool TCustomForm::SetFocusedControl(TWinControl* control)
{
    if (HasState(classes::csDestroying)) {
        return false;
    }
    // The messages sent below run handlers that can move the focus again and so enter this method
    // anew. If this call took number 7 and finds 8 after a message, a later call has settled the
    // focus, and this one stops without undoing it.
    ++focusCount_;
    const int count = focusCount_;
    auto stillOurs = [&] { return focusCount_ == count; };
    activeControl_ = control != this ? control : nullptr;
    if (Screen()) {
        Screen()->FormFocused(this, control);
    }
    // A nested call for a control whose change is still under way stops here, so its enter and
    // exit messages are not sent from two levels.
    if (control->ControlState() & csFocusing) {
        return false;
    }
    control->SetControlState(control->ControlState() | csFocusing);
    // Clears the mark on each way out of the method. A handler may have freed the control by then,
    // so the scope is asked first whether it still lives.
    struct Unmark {
        TWinControl* control;
        detail::DispatchScope scope;
        ~Unmark()
        {
            if (scope.Alive()) {
                control->SetControlState(control->ControlState() & ~csFocusing);
            }
        }
    } unmark{control, detail::DispatchScope(control)};
    if (Screen() && Screen()->FocusedForm() != this) {
        if (TCustomForm* old = Screen()->FocusedForm()) {
            // The old form is taken out before it is told, and it gets its deactivation before
            // this form gets its activation.
            Screen()->SetFocusedForm(nullptr);
            old->Perform(CM_DEACTIVATE);
            if (!stillOurs()) {
                return false;
            }
        }
        Screen()->SetFocusedForm(this);
        Perform(CM_ACTIVATE);
        if (!stillOurs()) {
            return false;
        }
    }
    // With no focus record yet, the walk starts at the form itself, so controls are entered and
    // none is left.
    if (!focusedControl_) {
        focusedControl_ = this;
    }
    if (focusedControl_ != control) {
        // Exits up to the common ancestor, then enters down to the control.
        while (focusedControl_ && !focusedControl_->ContainsControl(control)) {
            // focusedControl_ moves up before the message goes out, so a nested focus change in
            // the handler starts from the right place and doesn't send this control a second exit.
            TWinControl* leaving = focusedControl_;
            focusedControl_ = focusedControl_->Parent();
            leaving->Perform(CM_EXIT);
            if (!stillOurs()) {
                return false;
            }
        }
        // Each round climbs from the target to its ancestor directly below focusedControl_ and
        // enters that one. Moving from Edit1 in Panel1 to Edit2 in Panel2 exits Edit1 and Panel1,
        // which leaves the form; the first round enters Panel2, the second Edit2.
        while (focusedControl_ != control) {
            TWinControl* entering = control;
            while (entering->Parent() != focusedControl_) {
                entering = entering->Parent();
            }
            focusedControl_ = entering;
            entering->Perform(CM_ENTER);
            if (!stillOurs()) {
                return false;
            }
        }
        // Goes from the innermost scrolling parent outwards, so each outer one works with the
        // place the control has after the inner one scrolled.
        for (TWinControl* p = control->Parent(); p; p = p->Parent()) {
            if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(p)) {
                scrolling->AutoScrollInView(control);
            }
        }
        Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<win::LPARAM>(control));
    }
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing)
{
    // The record moves to the parent, which stays. Otherwise the next focus change would send an
    // exit message to a control that is gone.
    if (removing && focusedControl_ && control->ContainsControl(focusedControl_)) {
        focusedControl_ = control->Parent();
    }
    // The screen may still name it after another form took the focus.
    if (removing && Screen() && Screen()->ActiveControl() && control->ContainsControl(Screen()->ActiveControl())) {
        Screen()->ActiveControlChanged(nullptr);
    }
    if (activeControl_ && control->ContainsControl(activeControl_)) {
        activeControl_ = nullptr;
        // When the control is merely hidden or disabled, the input focus moves to the form's
        // window. While the control is being removed or the form destroyed, it is left alone.
        if (active_ && !HasState(classes::csDestroying) && HandleAllocated() && !removing) {
            SetWindowFocus();
        }
    }
}

void TCustomForm::SendCancelMode(TControl* sender)
{
    if (active_ && activeControl_) {
        activeControl_->Perform(CM_CANCELMODE, 0, reinterpret_cast<win::LPARAM>(sender));
    }
}

bool TCustomForm::WantChildKey(TControl*, win::TMessage&)
{
    return false;
}

bool TCustomForm::IsShortCut(win::WORD key, TShiftState shift)
{
    bool handled = false;
    if (OnShortCut) {
        // The event gets the key in the form of a key-down message; bit 29 of LParam is where
        // Windows reports that Alt is held.
        win::TMessage message{win::WM_KEYDOWN, key, Has(shift, ssAlt) ? win::LPARAM(1) << 29 : 0, 0};
        OnShortCut(message, handled);
        if (handled) {
            return true;
        }
    }
    // The form's event has had the first say; the action lists follow, then the popup menus. The
    // first to take the key ends the search.
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)); list && list->IsShortCut(key, shift)) {
            return true;
        }
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* popup = classes::Supports<IPopupMenu>(Components(i)); popup && popup->IsShortCut(key, shift)) {
            return true;
        }
    }
    return false;
}

// A form on its way out raises neither: its window's last messages move the activation away once the
// part of a derived form, whose methods the events often are, is gone.
void TCustomForm::Activate()
{
    if (OnActivate && !HasState(classes::csDestroying)) {
        OnActivate(this);
    }
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate && !HasState(classes::csDestroying)) {
        OnDeactivate(this);
    }
}

// --- messages ---

void TCustomForm::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case CM_PARENTBIDIMODECHANGED:
        // A form without a parent reads as the application does.
        if (!Parent()) {
            if (ParentBiDiMode() && Application())
                InheritBiDiMode(Application()->BiDiMode());
            return;
        }
        break;
    case win::WM_PAINT:
        if (!HandleAllocated() || !win::IsIconic(Handle())) {
            SetControlState(ControlState() | csCustomPaint);
            TScrollingWinControl::Dispatch(message);
            SetControlState(ControlState() & ~csCustomPaint);
        } else {
            DefaultHandler(message);
        }
        return;
    case win::WM_ACTIVATE:
        if (IsForm()) {
            SetActive(win::LOWORD(message.WParam) != win::WA_INACTIVE);
            if (Screen()) {
                Screen()->UpdateActiveForm();
            }
            return;
        }
        break;
    case win::WM_CLOSE:
        // The message does not go on to the default handling, which would destroy the window even
        // when CloseQuery or OnClose refused.
        Close();
        return;
    case win::WM_QUERYENDSESSION:
        // This just answers whether Windows may end the session; the form is not closed here.
        message.Result = CloseQuery() ? 1 : 0;
        return;
    case win::WM_SIZE:
        // Only a shown window's size tells its state: a hidden one is sized as it is made or moved, and
        // keeps the state it is to show in.
        if (IsForm() && HandleAllocated() && win::IsWindowVisible(Handle())) {
            if (message.WParam == win::SIZE_MINIMIZED) {
                windowState_ = wsMinimized;
            } else if (message.WParam == win::SIZE_MAXIMIZED) {
                windowState_ = wsMaximized;
            } else if (message.WParam == win::SIZE_RESTORED) {
                windowState_ = wsNormal;
            }
        }
        break;
    case win::WM_HELP: {
        const auto* info = reinterpret_cast<const win::HELPINFO*>(message.LParam);
        if (info && info->iContextType == win::HELPINFO_WINDOW) {
            TControl* control = FindControl(static_cast<win::HWND>(info->hItemHandle));
            // Climbs to the nearest parent that has a help context. If none has one, no help is
            // shown, but the message still counts as handled.
            while (control && control->HelpContext() == 0) {
                control = control->Parent();
            }
            if (control && Application()) {
                const bool popup = borderIcons_ & (1u << biHelp);
                Application()->HelpCommand(popup ? HELP_CONTEXTPOPUP : HELP_CONTEXT, control->HelpContext());
            }
        }
        message.Result = 1;
        return;
    }
    case CM_ACTIVATE:
        Activate();
        return;
    case CM_DEACTIVATE:
        Deactivate();
        return;
    case CM_DIALOGKEY:
        // Tab and the arrows move the focus; the other keys go to the controls (a page control takes
        // Ctrl+Tab, the default button Enter). So arrows move between the buttons of a group even when a
        // page control around them would take them for its tabs.
        if (win::GetKeyState(win::VK_MENU) >= 0) {
            switch (message.WParam) {
            case win::VK_TAB:
                // GetKeyState is negative while a key is down, so >= 0 means it is not held. Tab
                // goes forward and Shift+Tab back, while Ctrl+Tab leaves the switch and is
                // broadcast to the controls.
                if (win::GetKeyState(win::VK_CONTROL) >= 0) {
                    SelectNext(activeControl_, win::GetKeyState(win::VK_SHIFT) >= 0, true);
                    message.Result = 1;
                    return;
                }
                break;
            case win::VK_LEFT:
            case win::VK_RIGHT:
            case win::VK_UP:
            case win::VK_DOWN:
                if (activeControl_ && activeControl_->Parent()) {
                    // The move stays within the parent of the active control: right and down go
                    // forward, left and up go back.
                    activeControl_->Parent()->SelectNext(activeControl_,
                                                         message.WParam == win::VK_RIGHT || message.WParam == win::VK_DOWN,
                                                         false);
                    message.Result = 1;
                    return;
                }
                break;
            default:
                break;
            }
        }
        Broadcast(message);
        return;
    case CM_SHOWINGCHANGED:
        ShowingChanged();
        return;
    case CM_RELEASE:
        // The object is gone after this call, so nothing may touch a member between here and the
        // return.
        Free();
        return;
    default:
        break;
    }
    TScrollingWinControl::Dispatch(message);
}

}  // namespace gui
