/*
 * Ties a control object to a native window and keeps the two in step through creation, showing,
 * focus, layout and destruction. Handle() makes the window on demand, parents first; its first
 * message reaches InitWndProc, which hooks the object in, and later ones go through MainWndProc to
 * WindowProc. While a window exists it holds the text, otherwise text_ does. Children live in two
 * lists, controls_ without windows and winControls_ with them, and tabList_ holds the tab order.
 * Layout runs through AlignControl, which alignLevel_ holds back and csAlignmentNeeded remembers.
 */
#include "platform/gui/core/WinControl.h"

#include "platform/classes/ComponentReader.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Shapes.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/detail/Dispatching.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace gui {

namespace {

constexpr const char* kControlProp = "GuiControl";

// The control whose window is being created on this thread. CreateWindowEx sends the first
// messages before it returns, so InitWndProc can find the object only here.
thread_local TWinControl* creationControl = nullptr;
// Set while CreateParams is asked only for the styles (to measure the frame): no parent window is made.
thread_local bool measuringFrame = false;

template <class T>
void MoveInList(std::vector<T*>& list, T* item, std::size_t position)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        return;
    }
    // The position counts in the list without the item: moving A to 1 in A B C gives B A C. A
    // position past the end puts the item last.
    list.erase(it);
    list.insert(list.begin() + std::ptrdiff_t(std::min(position, list.size())), item);
}

}  // namespace

TWinControl* FindControl(win::HWND hwnd)
{
    if (!hwnd) {
        return nullptr;
    }
    return static_cast<TWinControl*>(win::GetProp(hwnd, kControlProp));
}

TWinControl::TWinControl(classes::TComponent* owner) : TControl(owner), brush_(std::make_unique<TBrush>())
{
    brush_->SetColor(Color());
}

TWinControl::~TWinControl()
{
    Destroying();
    // Out of the parent while still a windowed control (the lists are kept by kind).
    if (parent_) {
        parent_->RemoveControl(this);
    }
    if (TCustomForm* form = GetParentForm(this); form && form != this) {
        form->DefocusControl(this, true);
    }
    // Done while the children are still listed, so that DestroyHandle reaches their windows too.
    DestroyHandle();
    // Docked controls may outlive this site, so their pointer to it is cleared.
    for (TControl* client : std::vector<TControl*>(dockClients_)) {
        client->hostDockSite_ = nullptr;
    }
    dockClients_.clear();
    // Children this control does not own are left without a parent; owned ones go with their owner.
    while (!controls_.empty() || !winControls_.empty()) {
        // RemoveControl takes the child out of its list, and that is what ends this loop.
        TControl* child = !winControls_.empty() ? static_cast<TControl*>(winControls_.back()) : controls_.back();
        RemoveControl(child);
    }
    // This is the procedure the window calls, so it is freed only after the window is destroyed.
    if (objectInstance_) {
        win::FreeObjectInstance(objectInstance_);
    }
}

const classes::TClassInfo& TWinControl::StaticClass()
{
    static const classes::TClassInfo info("TWinControl", &TControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TWinControl>(c)
            .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(false)
            .Property("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(0)
            .Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).Default(0)
            .Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
            .Stored(false)
            .Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(1)
            .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1)
            .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(0)
            .Property("OnDockDrop", DockDropEventType(), &TWinControl::OnDockDrop)
            .Property("OnDockOver", DockOverEventType(), &TWinControl::OnDockOver)
            .Property("OnEnter", classes::NotifyEventType(), &TWinControl::OnEnter)
            .Property("OnExit", classes::NotifyEventType(), &TWinControl::OnExit)
            .Property("OnKeyDown", KeyEventType(), &TWinControl::OnKeyDown)
            .Property("OnKeyPress", KeyPressEventType(), &TWinControl::OnKeyPress)
            .Property("OnKeyUp", KeyEventType(), &TWinControl::OnKeyUp)
            .Property("OnUnDock", UnDockEventType(), &TWinControl::OnUnDock)
            .Method<&TWinControl::SetFocus>("SetFocus");
    });
    return info;
}

// --- the window ---

win::LRESULT TWinControl::InitWndProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    TWinControl* control = creationControl;
    // No control is waiting, as when a window of this class is made by other means: the default
    // procedure answers.
    if (!control) {
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Cleared before the message is handled, because handling it may create the window of another
    // control, which sets this variable for itself.
    creationControl = nullptr;
    control->HookWindow(hwnd);
    // The message that led here is passed on by hand; later ones go to the object's procedure
    // directly.
    return win::CallWindowProc(control->objectInstance_, hwnd, message, wParam, lParam);
}

void TWinControl::MakeObjectInstance()
{
    if (!objectInstance_) {
        objectInstance_ = win::MakeObjectInstance([this](win::TMessage& message) { MainWndProc(message); });
    }
}

void TWinControl::HookWindow(win::HWND hwnd)
{
    // Set before the procedure is replaced, so that messages handled from then on find the handle
    // in place. The property set below is what FindControl reads.
    handle_ = hwnd;
    win::SetWindowLongPtr(hwnd, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(objectInstance_));
    win::SetProp(hwnd, kControlProp, this);
}

void TWinControl::MainWndProc(win::TMessage& message)
{
    // A handler may free this control; the scope keeps it until FreeDeviceContexts below has run.
    detail::DispatchScope scope(this);
    try {
        WindowProc(message);
    } catch (...) {
        // With an application the exception ends here, and the message keeps the result it had
        // when the handler threw.
        if (Application()) {
            Application()->HandleException(this);
        } else {
            throw;
        }
    }
    FreeDeviceContexts();
}

win::HWND TWinControl::Handle()
{
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded()
{
    if (handle_) {
        return;
    }
    // A child window needs its parent's handle at creation. CreateHandle checks handle_ once more,
    // in case making the parent has already made this window.
    if (parent_) {
        parent_->HandleNeeded();
    }
    CreateHandle();
}

void TWinControl::SetParentWindow(win::HWND value)
{
    // Meant for a control placed directly in a foreign window: with a parent control the call has
    // no effect.
    if (parent_ || value == parentWindow_) {
        return;
    }
    // From one foreign window to another the existing window just moves. A change from or to none
    // destroys it, and UpdateControlState makes a new one if the control should show.
    if (handle_ && parentWindow_ && value) {
        parentWindow_ = value;
        win::SetParent(handle_, value);
        UpdateControlState();
        return;
    }
    DestroyHandle();
    parentWindow_ = value;
    UpdateControlState();
}

void TWinControl::CreateParams(TCreateParams& params)
{
    params = TCreateParams();
    params.caption = text_;
    params.style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
    // WS_CLIPCHILDREN keeps the painting of this window off its children; WS_EX_CONTROLPARENT lets
    // keyboard navigation of dialogs go into them.
    if (ControlStyle() & csAcceptsControls) {
        params.style |= win::WS_CLIPCHILDREN;
        params.exStyle |= win::WS_EX_CONTROLPARENT;
    }
    // In the designer the window of a disabled control stays enabled, since a disabled window gets
    // no mouse input and could not be picked.
    if (!HasState(classes::csDesigning) && !Enabled()) {
        params.style |= win::WS_DISABLED;
    }
    if (tabStop_) {
        params.style |= win::WS_TABSTOP;
    }
    params.x = left_;
    params.y = top_;
    params.width = width_;
    params.height = height_;
    // Handle() would create the parent's window. For measuring, the handle as it stands will do,
    // even a null one.
    params.wndParent = parent_ ? (measuringFrame ? parent_->handle_ : parent_->Handle()) : parentWindow_;
    params.windowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
    // CreateWnd keeps this procedure in defWndProc_ and registers the class with InitWndProc in
    // its place.
    params.windowClass.lpfnWndProc = &win::DefWindowProc;
    params.windowClass.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    params.windowClass.hInstance = win::GetModuleHandle(nullptr);
    params.winClassName = ClassName();
}

// Bases the window class on a native one: its procedure, extra bytes, cursor and the rest replace
// those in params, so that CreateWnd later keeps the native procedure as defWndProc_. An unknown
// class name leaves params unchanged.
void TWinControl::CreateSubClass(TCreateParams& params, const char* controlClassName)
{
    win::WNDCLASS native;
    if (!win::GetClassInfo(nullptr, controlClassName, &native)) {
        return;
    }
    const win::UINT keep = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS | win::CS_SAVEBITS;
    native.hInstance = params.windowClass.hInstance;
    // The four bits in keep come from params and the others from the native class: a native class
    // with CS_DBLCLKS loses it if params does not ask for it.
    native.style = (native.style & ~keep) | (params.windowClass.style & keep);
    params.windowClass = native;
}

void TWinControl::CreateWindowHandle(const TCreateParams& params)
{
    // HookWindow has usually set handle_ during this call already; the result repeats it, or makes
    // it null when creation failed after the hooking.
    handle_ = win::CreateWindowEx(params.exStyle, params.winClassName.c_str(), params.caption.c_str(), params.style,
                                  params.x, params.y, params.width, params.height, params.wndParent, nullptr,
                                  params.windowClass.hInstance, params.param);
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    // Checked before anything is registered or created, so that the error can name the control.
    if (!params.wndParent && (params.style & win::WS_CHILD)) {
        throw rtl::EInvalidOperation("Control '" + Name() + "' has no parent window");
    }
    defWndProc_ = params.windowClass.lpfnWndProc;
    win::WNDCLASS registered;
    const bool known = win::GetClassInfo(params.windowClass.hInstance, params.winClassName.c_str(), &registered);
    // A class is registered once for each name, so later windows of that name share the class
    // style and cursor of the first. A class with another procedure has to give way: without
    // InitWndProc the object would not be hooked in.
    if (!known || registered.lpfnWndProc != &TWinControl::InitWndProc) {
        if (known) {
            win::UnregisterClass(params.winClassName.c_str(), params.windowClass.hInstance);
        }
        win::WNDCLASS cls = params.windowClass;
        cls.lpfnWndProc = &TWinControl::InitWndProc;
        cls.lpszClassName = params.winClassName.c_str();
        if (!win::RegisterClass(&cls)) {
            throw rtl::EOutOfResources("Cannot register the window class " + params.winClassName);
        }
    }
    // HookWindow installs this during CreateWindowEx, so it must exist before that call.
    MakeObjectInstance();
    creationControl = this;
    try {
        CreateWindowHandle(params);
    } catch (...) {
        creationControl = nullptr;
        throw;
    }
    // Cleared again in case no message came, or the next window of such a class would be taken for
    // this control's.
    creationControl = nullptr;
    if (!handle_) {
        throw rtl::EOutOfResources("Error creating window of " + (Name().empty() ? ClassName() : Name()));
    }
    // From here on GetText asks the window; DestroyWnd and DetachHandle bring the text back into
    // text_.
    text_.clear();
    // The window may have come out with another place or size than asked for. The fields take the
    // real one before AdjustSize works with them.
    UpdateBounds();
    Perform(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Font()->Handle()), 1);
    if (AutoSize()) {
        AdjustSize();
    }
}

void TWinControl::CreateHandle()
{
    if (handle_) {
        return;
    }
    CreateWnd();
    SettleWindow();
}

void TWinControl::DestroyHandle()
{
    if (!handle_) {
        return;
    }
    // Children go first. Destroying this window would take theirs along, before each had saved its
    // text and cleared its handle. The loop runs over a copy, since handlers may change the list.
    for (TWinControl* child : std::vector<TWinControl*>(winControls_)) {
        child->DestroyHandle();
    }
    DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    // The text and the device contexts need the living window, so both are dealt with before it is
    // destroyed.
    text_ = win::GetWindowText(handle_);
    FreeDeviceContexts();
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle()
{
    // handle_ stays set while the window handles its last messages, and the flag tells handlers
    // that it is going. If destruction throws, handle_ and showing_ keep their values.
    controlState_ |= csDestroyingHandle;
    const win::HWND hwnd = handle_;
    try {
        win::DestroyWindow(hwnd);
    } catch (...) {
        controlState_ &= ~csDestroyingHandle;
        throw;
    }
    controlState_ &= ~csDestroyingHandle;
    handle_ = nullptr;
    showing_ = false;
}

// Gives the living window away: the caller must destroy it or hand it to AdoptHandle. The control
// keeps the text and can make itself a new window later.
win::HWND TWinControl::DetachHandle()
{
    if (!handle_) {
        return nullptr;
    }
    const win::HWND hwnd = handle_;
    text_ = win::GetWindowText(hwnd);
    FreeDeviceContexts();
    // A procedure someone installed over ours is theirs to take off; ours goes, so that what the window
    // receives from now on stays with the window.
    if (win::GetWindowLongPtr(hwnd, win::GWL_WNDPROC) == reinterpret_cast<win::LONG_PTR>(objectInstance_)) {
        win::SetWindowLongPtr(hwnd, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(defWndProc_));
    }
    // Without the property FindControl no longer leads to this object, and AdoptHandle of another
    // control accepts the window.
    win::RemoveProp(hwnd, kControlProp);
    handle_ = nullptr;
    showing_ = false;
    mouseTracked_ = false;
    return hwnd;
}

void TWinControl::AdoptHandle(win::HWND window)
{
    if (handle_) {
        throw rtl::EInvalidOperation("Control '" + Name() + "' already has a window");
    }
    // Two controls on one window would overwrite each other's procedure and property, so a window
    // that already leads to a control is refused.
    if (!win::IsWindow(window) || FindControl(window)) {
        throw rtl::EInvalidOperation("Control '" + Name() + "' can only adopt a window no control holds");
    }
    MakeObjectInstance();
    // What the window did on its own stays what it does for the messages the control passes on.
    defWndProc_ = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(window, win::GWL_WNDPROC));
    HookWindow(window);
    const win::LONG_PTR style = win::GetWindowLongPtr(window, win::GWL_STYLE);
    // A child window is moved under this control's parent unless it is there already. A top-level
    // window stays where it is.
    if (style & win::WS_CHILD) {
        const win::HWND parentWindow = parent_ ? parent_->Handle() : parentWindow_;
        if (parentWindow && win::GetParent(window) != parentWindow) {
            win::SetParent(window, parentWindow);
        }
    }
    // Taken from the window itself, so that UpdateShowing reports a change only if the window
    // really has to change.
    showing_ = (style & win::WS_VISIBLE) != 0;
    text_.clear();
    UpdateBounds();
    SettleWindow();
}

void TWinControl::SettleWindow()
{
    // Windows of the children that lie elsewhere (in a window handed over) come into this one.
    for (TWinControl* child : winControls_) {
        if (child->handle_ && win::GetParent(child->handle_) != handle_) {
            win::SetParent(child->handle_, handle_);
        }
    }
    // The stacking follows winControls_, whose last entry is topmost: the window goes directly
    // beneath the nearest later sibling that has one.
    if (parent_) {
        win::SetWindowPos(handle_, parent_->PrecedingWindow(this), 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
    Realign();
}

void TWinControl::RecreateWnd()
{
    // Without a window there is nothing to do, because one made later takes the current settings
    // anyway.
    if (handle_) {
        Perform(CM_RECREATEWND);
    }
}

void TWinControl::UpdateControlState()
{
    TWinControl* top = this;
    while (top->parent_) {
        top = top->parent_;
        // Below a hidden ancestor nothing is made yet; the UpdateShowing of that ancestor comes
        // down to this control when it shows.
        if (!top->showing_) {
            return;
        }
    }
    // A chain that ends neither in a form nor in a foreign window has no place on the screen, so
    // no window is created for it.
    if (dynamic_cast<TCustomForm*>(top) || top->parentWindow_) {
        UpdateShowing();
    }
}

void TWinControl::UpdateShowing()
{
    const bool show = Visible() && !(controlState_ & csReadingState);
    // The children are brought up before this control reports its own showing, so that it appears
    // with them in place.
    if (show) {
        if (!handle_) {
            CreateHandle();
        }
        for (TWinControl* child : std::vector<TWinControl*>(winControls_)) {
            child->UpdateShowing();
        }
    }
    if (handle_ && showing_ != show) {
        // Changed before the message, so that its handler sees the new state. If the handler
        // throws, the old value returns and a later call tries again.
        showing_ = show;
        try {
            Perform(CM_SHOWINGCHANGED);
        } catch (...) {
            showing_ = !show;
            throw;
        }
    }
    if (!show) {
        for (TWinControl* child : std::vector<TWinControl*>(winControls_)) {
            child->UpdateShowing();
        }
    }
}

void TWinControl::UpdateBounds()
{
    if (!handle_) {
        return;
    }
    win::RECT rect;
    win::GetWindowRect(handle_, &rect);
    if (win::GetWindowLongPtr(handle_, win::GWL_STYLE) & win::WS_CHILD) {
        const win::HWND parent = win::GetParent(handle_);
        if (parent) {
            // GetWindowRect gives screen coordinates, but a child's place counts from its parent's
            // client area: a window at screen 150 in a parent whose client area begins at 100 gets
            // left_ 50.
            win::POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
            win::MapWindowPoints(nullptr, parent, corners, 2);
            rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        }
    }
    // Compared before the fields are overwritten. A mere move does not touch the anchor rules
    // here.
    const bool sized = rect.right - rect.left != width_ || rect.bottom - rect.top != height_;
    left_ = rect.left;
    top_ = rect.top;
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
    if (sized) {
        UpdateAnchorRules();
    }
}

// --- children ---

TControl* TWinControl::Controls(int index) const
{
    // One index runs through both lists, the controls without windows first: with three of those,
    // index 4 is winControls_[1]. The index must lie from 0 to ControlCount() - 1.
    if (index < int(controls_.size())) {
        return controls_[std::size_t(index)];
    }
    return winControls_[std::size_t(index) - controls_.size()];
}

void TWinControl::InsertControl(TControl* control)
{
    // Comes before any change, so that an exception from it leaves the lists as they were.
    control->ValidateContainer(this);
    // The two notices mirror those in RemoveControl: CM_CONTROLLISTCHANGE goes out while the
    // control is not in the lists, CM_CONTROLCHANGE while it is.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<win::WPARAM>(control), 1);
    InsertIntoList(control);
    // A control still being read has more properties to come, so it is not asked to follow the
    // parent's look and is not aligned yet; Loaded realigns the children later.
    if (!control->HasState(classes::csReading)) {
        control->Perform(CM_PARENTCOLORCHANGED);
        control->Perform(CM_PARENTFONTCHANGED);
        control->Perform(CM_PARENTSHOWHINTCHANGED);
        control->Perform(CM_PARENTBIDIMODECHANGED);
        if (auto* window = dynamic_cast<TWinControl*>(control)) {
            window->Perform(CM_PARENTCTL3DCHANGED);
            window->UpdateControlState();
        } else if (handle_) {
            control->Invalidate();
        }
        AlignControl(control);
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<win::WPARAM>(control), 1);
}

void TWinControl::InsertIntoList(TControl* control)
{
    control->SetParentDirect(this);
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        winControls_.push_back(window);
        tabList_.push_back(window);
    } else {
        controls_.push_back(control);
    }
    // Distances measured in an earlier parent mean nothing here; AnchorChildren measures them
    // again when it next meets the control.
    control->anchorsValid_ = false;
}

void TWinControl::RemoveControl(TControl* control)
{
    Perform(CM_CONTROLCHANGE, reinterpret_cast<win::WPARAM>(control), 0);
    auto windowed = std::find(winControls_.begin(), winControls_.end(), control);
    if (windowed != winControls_.end()) {
        TWinControl* window = *windowed;
        // Focus and window go while the control still has its parent, because the form that must
        // let go of it is found by way of the parents.
        window->RemoveFocus(true);
        window->DestroyHandle();
        std::erase(winControls_, window);
        std::erase(tabList_, window);
    } else {
        // Its picture is in this control's window, so that area is marked for painting while the
        // control still belongs here.
        if (handle_) {
            control->InvalidateControl(control->Visible(), false);
        }
        std::erase(controls_, control);
    }
    control->SetParentDirect(nullptr);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<win::WPARAM>(control), 0);
    if (!HasState(classes::csDestroying)) {
        Realign();
    }
}

// Compares addresses without looking into the control, so it can be asked about a child that a
// handler has freed meanwhile. The loops over a copy of the children rely on that.
bool TWinControl::HasChild(const TControl* control) const
{
    return std::find(controls_.begin(), controls_.end(), control) != controls_.end()
           || std::find(winControls_.begin(), winControls_.end(), control) != winControls_.end();
}

// A control counts as containing itself; null gives false.
bool TWinControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->Parent()) {
        if (c == this) {
            return true;
        }
    }
    return false;
}

TControl* TWinControl::ControlAtPos(win::POINT pos, bool allowDisabled, bool allowWinControls) const
{
    auto hit = [&](TControl* control) {
        const win::RECT bounds = control->BoundsRect();
        if (!win::PointIn(bounds, pos) || !(control->Visible() || control->HasState(classes::csDesigning))) {
            return false;
        }
        if (!control->Enabled() && !allowDisabled) {
            return false;
        }
        // The control gets the point in its own coordinates and may still refuse it, as a shaped
        // one can: x 25 in a control at left 20 becomes 5.
        const win::POINT local{pos.x - bounds.left, pos.y - bounds.top};
        return control->Perform(CM_HITTEST, 0, win::MAKELPARAM(win::WORD(local.x), win::WORD(local.y))) != 0;
    };
    // Both lists are searched from the back, where the topmost control is, and the windowed ones
    // first, because their windows lie above whatever this control draws.
    if (allowWinControls) {
        for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it) {
            if (hit(*it)) {
                return *it;
            }
        }
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (hit(*it)) {
            return *it;
        }
    }
    return nullptr;
}

// A copy in the order of Controls(), so that the lists may change while a caller goes through it.
std::vector<TControl*> TWinControl::Children() const
{
    std::vector<TControl*> children(controls_.begin(), controls_.end());
    children.insert(children.end(), winControls_.begin(), winControls_.end());
    return children;
}

void TWinControl::Broadcast(win::TMessage& message)
{
    // A child may free itself or a sibling when told: the others are still told.
    for (TControl* control : Children()) {
        if (!HasChild(control)) {
            continue;
        }
        // Cleared for each child, so that a nonzero result can only be this child's answer, which
        // ends the round.
        message.Result = 0;
        control->WindowProc(message);
        if (message.Result != 0) {
            return;
        }
    }
}

void TWinControl::FlipChildren(bool allLevels)
{
    if (ControlCount() == 0)
        return;
    // Held until every child is turned over; otherwise the first change of side would lay out
    // children still at their old places.
    DisableAlign();
    try {
        const int width = ClientWidth();
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* control = Controls(i);
            // Swaps the distances to the two edges: in a width of 300, a control 80 wide at 10
            // goes to 210, which leaves 10 on the right.
            control->SetLeft(width - control->Width() - control->Left());
            if (control->Align() == alLeft)
                control->SetAlign(alRight);
            else if (control->Align() == alRight)
                control->SetAlign(alLeft);
            const TAnchors anchors = control->Anchors();
            const bool left = anchors & (1u << akLeft);
            const bool right = anchors & (1u << akRight);
            // With exactly one of the two anchors set, flipping both bits moves it to the other
            // side. Both or neither is symmetrical already.
            if (left != right)
                control->SetAnchors(TAnchors(anchors ^ ((1u << akLeft) | (1u << akRight))));
        }
        if (allLevels)
            for (int i = 0; i < ControlCount(); ++i)
                if (auto* window = dynamic_cast<TWinControl*>(Controls(i)))
                    window->FlipChildren(true);
    } catch (...) {
        // The level must come down on this path too, or the control would not align its children
        // again.
        EnableAlign();
        throw;
    }
    EnableAlign();
}

void TWinControl::NotifyControls(win::UINT message)
{
    // One message serves every child. Unlike in Broadcast, a nonzero result does not stop the
    // round and is carried on to the next child.
    win::TMessage msg{message, 0, 0, 0};
    for (TControl* control : Children()) {
        if (HasChild(control)) {
            control->WindowProc(msg);
        }
    }
}

void TWinControl::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        // A child that another component owns is left out, even though it sits in this control.
        if (control->Owner() == root) {
            proc(control);
        }
    }
}

void TWinControl::SetChildOrder(classes::TComponent* child, int order)
{
    auto* control = dynamic_cast<TControl*>(child);
    if (!control || control->Parent() != this) {
        return;
    }
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        // The order counts over both lists, as in Controls(): with three controls without windows,
        // order 4 puts a windowed one at place 1 of its own list, and anything up to 3 puts it
        // first.
        MoveInList(winControls_, window, std::size_t(std::max(order - int(controls_.size()), 0)));
    } else {
        MoveInList(controls_, control, std::size_t(std::max(order, 0)));
    }
}

void TWinControl::SetZOrderOf(TControl* control, bool topMost)
{
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        // The end of a list is the top. A control without a window yet only changes its place
        // here, and SettleWindow stacks its window accordingly later.
        MoveInList(winControls_, window, topMost ? winControls_.size() : 0);
        if (window->handle_) {
            win::SetWindowPos(window->handle_, topMost ? win::HWND_TOP : win::HWND_BOTTOM, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
        }
    } else {
        MoveInList(controls_, control, topMost ? controls_.size() : 0);
        control->Invalidate();
    }
}

// Finds the window directly above the control's, skipping later siblings that have none yet;
// HWND_TOP means nothing lies above. The control must be in winControls_.
win::HWND TWinControl::PrecedingWindow(TWinControl* control) const
{
    auto it = std::find(winControls_.begin(), winControls_.end(), control);
    for (++it; it < winControls_.end(); ++it) {
        if ((*it)->handle_) {
            return (*it)->handle_;
        }
    }
    return win::HWND_TOP;
}

// --- focus ---

int TWinControl::TabOrder() const
{
    if (!parent_) {
        return -1;
    }
    // The tab order is not stored in the control: it is the place in the parent's list, so moving
    // one control shifts its siblings.
    const auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!parent_ || value < 0) {
        return;
    }
    // Siblings may still be missing while reading, so a place in the list would not hold. The
    // value waits until the parent's ReadState sorts by it.
    if (controlState_ & csReadingState) {
        readTabOrder_ = value;
        return;
    }
    MoveInList(parent_->tabList_, this, std::size_t(value));
}

void TWinControl::SetTabStop(bool value)
{
    if (value == tabStop_) {
        return;
    }
    tabStop_ = value;
    // A living window needs its style changed as well; one made later gets it from tabStop_ in
    // CreateParams.
    if (handle_) {
        win::LONG_PTR style = win::GetWindowLongPtr(handle_, win::GWL_STYLE);
        style = value ? (style | win::WS_TABSTOP) : (style & ~win::LONG_PTR(win::WS_TABSTOP));
        win::SetWindowLongPtr(handle_, win::GWL_STYLE, style);
    }
    Perform(CM_TABSTOPCHANGED);
}

bool TWinControl::CanFocus()
{
    TCustomForm* form = GetParentForm(this);
    if (!form) {
        return false;
    }
    // Each control from this one up to the form must be visible and enabled; the form itself is
    // not asked.
    for (TControl* c = this; c != form; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) {
            return false;
        }
    }
    return true;
}

bool TWinControl::Focused()
{
    return handle_ && win::GetFocus() == handle_;
}

void TWinControl::SetFocus()
{
    // Inside a form the form moves the focus. Only a control set directly in a foreign window
    // takes it itself, creating its window if need be.
    if (TCustomForm* form = GetParentForm(this)) {
        form->FocusControl(this);
    } else if (parentWindow_) {
        win::SetFocus(Handle());
    } else {
        throw rtl::EInvalidOperation("Control '" + Name() + "' has no parent window");
    }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list)
{
    for (TWinControl* control : tabList_) {
        // Each control is followed by all it contains: A holding A1 and A2, then B, gives A, A1,
        // A2, B.
        list.push_back(control);
        control->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent)
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) {
        return nullptr;
    }
    auto found = std::find(list.begin(), list.end(), current);
    // An unknown current starts where the first step wraps round: of four controls, going forward
    // begins at 3 and steps to 0, going back begins at 0 and steps to 3.
    std::size_t start = found != list.end() ? std::size_t(found - list.begin()) : (goForward ? list.size() - 1 : 0);
    std::size_t i = start;
    do {
        // Adding the size less one is a step back that does not take the unsigned index below 0.
        i = goForward ? (i + 1) % list.size() : (i + list.size() - 1) % list.size();
        TWinControl* candidate = list[i];
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
            (!checkParent || candidate->Parent() == this)) {
            return candidate;
        }
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // With the tab stop test, controls at any depth count; without it, only direct children do.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) {
        next->SetFocus();
    }
}

void TWinControl::RemoveFocus(bool removing)
{
    if (TCustomForm* form = GetParentForm(this); form && form != this) {
        form->DefocusControl(this, removing);
    }
}

// --- look ---

void TWinControl::SetCtl3D(bool value)
{
    if (value != ctl3D_) {
        ctl3D_ = value;
        // A value set by hand ends following the parent.
        parentCtl3D_ = false;
        Perform(CM_CTL3DCHANGED);
    }
}

void TWinControl::SetParentCtl3D(bool value)
{
    if (value != parentCtl3D_) {
        parentCtl3D_ = value;
        // Following begins at once by taking the parent's value, except while reading.
        if (parent_ && value && !HasState(classes::csReading)) {
            Perform(CM_PARENTCTL3DCHANGED);
        }
    }
}

void TWinControl::SetParentBackground(bool value)
{
    if (value != ParentBackground()) {
        SetControlStyle(value ? (ControlStyle() | csParentBackground) : (ControlStyle() & ~csParentBackground));
        Invalidate();
    }
}

std::string TWinControl::GetText() const
{
    return handle_ ? win::GetWindowText(handle_) : text_;
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    if (!CanResize(width, height)) {
        return;
    }
    if (left == left_ && top == top_ && width == width_ && height == height_) {
        return;
    }
    // Its OnResize may free it: it goes once the bounds are settled.
    detail::DispatchScope scope(this);
    // Without a window, or with a minimized one, no window is resized and no size message comes,
    // so the fields are set here and Realign and Resize are called directly.
    if (handle_ && !win::IsIconic(handle_)) {
        win::SetWindowPos(handle_, nullptr, left, top, width, height, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    } else {
        const bool sized = width != width_ || height != height_;
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        if (sized) {
            Realign();
            if (!HasState(classes::csLoading)) {
                Resize();
            }
        }
    }
    // A handler has freed the control, so neither its anchors nor its parent are dealt with any
    // more.
    if (!scope.Alive()) {
        return;
    }
    // The new bounds become the base for later anchoring, and then the parent lays out again,
    // since an aligned control may have to go back to its edge.
    UpdateAnchorRules();
    if (parent_) {
        parent_->AlignControl(this);
    }
}

win::RECT TWinControl::ClientRect() const
{
    if (handle_) {
        win::RECT rect;
        win::GetClientRect(handle_, &rect);
        return rect;
    }
    // Without a window: what the window's frame would leave.
    TCreateParams params;
    // Lowered on the exception path too, or later windows on this thread could be created without
    // their parent's.
    measuringFrame = true;
    try {
        const_cast<TWinControl*>(this)->CreateParams(params);
    } catch (...) {
        measuringFrame = false;
        throw;
    }
    measuringFrame = false;
    win::RECT frame{0, 0, 0, 0};
    // Growing an empty rectangle by the frame gives the frame's own size: edges at -2 and 2 make
    // 4, so a width of 100 leaves 96. A control smaller than its frame gets 0.
    win::AdjustWindowRectEx(&frame, params.style, win::FALSE, params.exStyle);
    return {0, 0, std::max(width_ - (frame.right - frame.left), 0), std::max(height_ - (frame.bottom - frame.top), 0)};
}

win::POINT TWinControl::ClientOrigin() const
{
    if (handle_) {
        win::POINT origin{0, 0};
        win::ClientToScreen(handle_, &origin);
        return origin;
    }
    // With no parent to count from, the control's own place is taken as the position on the
    // screen.
    if (!parent_) {
        return {left_, top_};
    }
    return TControl::ClientOrigin();
}

void TWinControl::Invalidate()
{
    if (handle_) {
        // An opaque control covers its whole area when painting, so erasing first would only cause
        // flicker.
        win::InvalidateRect(handle_, nullptr, (ControlStyle() & csOpaque) ? win::FALSE : win::TRUE);
    }
}

void TWinControl::Update()
{
    if (handle_) {
        win::UpdateWindow(handle_);
    }
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::PaintTo(win::HDC dc, int x, int y)
{
    // A paint handler may free the control: it must outlive the rest of this painting.
    detail::DispatchScope scope(this);
    const int saved = win::SaveDC(dc);
    win::POINT origin;
    win::GetWindowOrgEx(dc, &origin);
    // Makes the control's 0, 0 fall on x, y of the caller: with origin 0 and x 30 the origin
    // becomes -30, and drawing at 0 comes out at 30. Children shift from the origin they find, so
    // nested offsets add up.
    win::SetWindowOrgEx(dc, origin.x - x, origin.y - y, nullptr);
    win::IntersectClipRect(dc, 0, 0, width_, height_);
    // Tells the handlers that they paint into a given context and not for the window's own update.
    controlState_ |= csPaintCopy;
    Perform(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(dc), reinterpret_cast<win::LPARAM>(dc));
    Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
    controlState_ &= ~csPaintCopy;
    // A child's painting may free it or a sibling: each is painted only while it is still a child.
    const std::vector<TWinControl*> children = winControls_;
    // List order is bottom to top, so later children paint over earlier ones.
    for (TWinControl* child : children) {
        if (HasChild(child) && child->Visible()) {
            child->PaintTo(dc, child->Left(), child->Top());
        }
    }
    win::RestoreDC(dc, saved);
}

// Creates the window if there is none. The caller must release the context with the window
// returned here.
win::HDC TWinControl::GetDeviceContext(win::HWND& window)
{
    window = Handle();
    return win::GetDC(window);
}

void TWinControl::SetEnabled(bool value)
{
    TControl::SetEnabled(value);
}

// --- alignment ---

void TWinControl::ChangeScale(int m, int d)
{
    // The factor is m / d, so equal values change nothing; zero or negative ones are ignored.
    if (m == d || m <= 0 || d <= 0) {
        return;
    }
    DisableAlign();
    // A child's OnResize may free a sibling or the child itself.
    for (TControl* control : Children()) {
        if (!HasChild(control)) {
            continue;
        }
        const TFreeHold hold(control);
        control->ChangeScale(m, d);
    }
    TControl::ChangeScale(m, d);
    EnableAlign();
}

void TWinControl::DisableAlign()
{
    ++alignLevel_;
}

void TWinControl::EnableAlign()
{
    // Calls nest, and only the last one realigns, and only if a layout was asked for meanwhile.
    // During loading the request stays for Loaded.
    if (--alignLevel_ == 0 && (controlState_ & csAlignmentNeeded) && !HasState(classes::csLoading)) {
        Realign();
    }
}

void TWinControl::Realign()
{
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* control)
{
    if (HasState(classes::csDestroying)) {
        return;
    }
    if (alignLevel_ != 0 || HasState(classes::csLoading)) {
        // The request is remembered, and the child it named is not: the later layout runs with
        // null.
        controlState_ |= csAlignmentNeeded;
        return;
    }
    // Placing a child calls back into AlignControl of this parent by way of SetBounds; the raised
    // level keeps that from starting the layout over.
    DisableAlign();
    win::RECT rect = ClientRect();
    AlignControls(control, rect);
    controlState_ &= ~csAlignmentNeeded;
    // Lowered directly and not through EnableAlign, so that requests raised by the placing itself
    // do not start another round.
    --alignLevel_;
}

void TWinControl::AlignControls(TControl* control, win::RECT& rect)
{
    AdjustClientRect(rect);
    // Each step takes its strip off rect, so the order decides who gets the corners: in 200 by
    // 100, a top bar of 20 spans the full width, a left panel of 50 gets height 80, and the client
    // control gets 150 by 80.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        DoAlign(align, control, rect);
    }
    // Anchors keep distances to the edges of the client area itself, whatever the content's extent.
    AnchorChildren(ClientRect());
    controlState_ &= ~csAlignmentNeeded;
}

void TWinControl::DoAlign(TAlign align, TControl* moved, win::RECT& rect)
{
    std::vector<TControl*> list;
    // Controls of one alignment go in the order of their places (the one moved first among equals).
    auto before = [&](TControl* a, TControl* b) {
        switch (align) {
        case alTop: return a->Top() < b->Top();
        // Bottom and right go by the far edge, largest first, so the control nearest the edge of
        // the parent is placed first and stays outermost.
        case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
        }
    };
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Align() != align || !(control->Visible() || control->HasState(classes::csDesigning))) {
            continue;
        }
        // Inserting before the first control that lies further in keeps equals in child order,
        // except that a bar dropped at top 20 goes above the one already there.
        auto position = std::find_if(list.begin(), list.end(), [&](TControl* other) {
            return before(control, other) || (control == moved && !before(other, control));
        });
        list.insert(position, control);
    }
    for (TControl* control : list) {
        // A child's OnResize may free a sibling still to be placed, or the child itself: the child stays
        // whole until it is placed and the rest goes by what it took.
        if (!HasChild(control)) {
            continue;
        }
        const TFreeHold hold(control);
        // Begins with all the space left, and each case cuts one side down. alClient keeps it
        // whole.
        int left = rect.left;
        int top = rect.top;
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        switch (align) {
        case alTop:
            height = control->Height();
            break;
        case alBottom:
            height = control->Height();
            top = rect.bottom - height;
            break;
        case alLeft:
            width = control->Width();
            break;
        case alRight:
            width = control->Width();
            left = rect.right - width;
            break;
        default:
            break;
        }
        control->SetBounds(left, top, std::max(width, 0), std::max(height, 0));
        // The control may keep another size (constraints, a fixed size): the rest goes by what it took.
        switch (align) {
        case alTop:
            rect.top += control->Height();
            break;
        case alBottom:
            rect.bottom -= control->Height();
            break;
        case alLeft:
            rect.left += control->Width();
            break;
        case alRight:
            rect.right -= control->Width();
            break;
        // alClient takes nothing off, so several such controls lie over each other in the same
        // space.
        default:
            break;
        }
    }
}

void TWinControl::AnchorChildren(const win::RECT& clientRect)
{
    const int clientWidth = clientRect.right;
    const int clientHeight = clientRect.bottom;
    // A child's OnResize may free a sibling or the child itself, as when aligning.
    for (TControl* control : Children()) {
        if (!HasChild(control)) {
            continue;
        }
        const TFreeHold hold(control);
        if (control->Align() != alNone || control->HasState(classes::csLoading)) {
            continue;
        }
        // Without rules the control is measured where it stands and does not move in this round.
        if (!control->anchorsValid_) {
            control->AnchorToParent();
            continue;
        }
        const TAnchors anchors = control->Anchors();
        const win::RECT rules = control->anchorRules_;
        const win::SIZE original = control->anchorParentSize_;
        int left = control->Left();
        int top = control->Top();
        int width = control->Width();
        int height = control->Height();
        const bool hasLeft = anchors & (1u << akLeft);
        const bool hasRight = anchors & (1u << akRight);
        const bool hasTop = anchors & (1u << akTop);
        const bool hasBottom = anchors & (1u << akBottom);
        if (hasRight && hasLeft) {
            // Held on both sides it stretches: distances of 10 and 20 in a width of 300 give 270.
            width = clientWidth - rules.left - rules.right;
        } else if (hasRight) {
            left = clientWidth - rules.right - width;
        } else if (!hasLeft && original.cx > 0) {
            left = win::MulDiv(rules.left + width / 2, clientWidth, original.cx) - width / 2;
        }
        if (hasBottom && hasTop) {
            height = clientHeight - rules.top - rules.bottom;
        } else if (hasBottom) {
            top = clientHeight - rules.bottom - height;
        } else if (!hasTop && original.cy > 0) {
            top = win::MulDiv(rules.top + height / 2, clientHeight, original.cy) - height / 2;
        }
        if (left == control->Left() && top == control->Top() && width == control->Width() &&
            height == control->Height()) {
            continue;
        }
        // Moving by the anchors keeps the rules: they were taken against the original size.
        control->SetBounds(left, top, std::max(width, 0), std::max(height, 0));
        // SetBounds measures the rules anew from the place just given. Putting the old ones back
        // keeps rounding from adding up, and lets a control squeezed to width 0 grow again with
        // its parent.
        control->anchorRules_ = rules;
        control->anchorParentSize_ = original;
        control->anchorsValid_ = true;
    }
}

bool TWinControl::CanAutoSize(int& newWidth, int& newHeight)
{
    if (ControlCount() == 0) {
        return false;
    }
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        // Aligned children are left out, because their size follows from this control's and cannot
        // decide it.
        if (control->Visible() && control->Align() == alNone) {
            right = std::max(right, control->Left() + control->Width());
            bottom = std::max(bottom, control->Top() + control->Height());
        }
    }
    const win::RECT client = ClientRect();
    // Takes off only the unused client space, which keeps the frame: width 200 with a client width
    // of 190 and content up to 150 gives 160.
    newWidth = std::max(newWidth - (client.right - right), 0);
    newHeight = std::max(newHeight - (client.bottom - bottom), 0);
    return true;
}

// --- reading ---

void TWinControl::ReadState(classes::TReader& reader)
{
    DisableAlign();
    try {
        TControl::ReadState(reader);
    } catch (...) {
        // Only the count comes down, here and at the end: laying out is left to Loaded, when all
        // properties are in.
        --alignLevel_;
        throw;
    }
    // The tab order as stored, now that every child is there.
    std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
        return a->readTabOrder_ >= 0 && (b->readTabOrder_ < 0 || a->readTabOrder_ < b->readTabOrder_);
    });
    for (TWinControl* child : tabList_) {
        // The value serves one reading only; left in place, it would count again in the next sort.
        child->readTabOrder_ = -1;
    }
    --alignLevel_;
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    if (alignLevel_ == 0) {
        Realign();
    }
    // Rules taken during loading may rest on a parent size that was not final, so each child is
    // measured afresh at the next anchoring.
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->anchorsValid_ = false;
    }
}

void TWinControl::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TControl::Notification(component, operation);
}

}  // namespace gui
