/*
 * Answers the accessibility calls of Windows clients (IAccessible, IOleWindow) on behalf of an
 * owner object. A typical call checks that the owner is alive and the child id is valid, then that
 * the feature is supported, and then asks a virtual method that derived classes override for the
 * actual text, role, state or bounds. Children are either plain, addressed by an id on this
 * object, or have a helper of their own, handed out as an object. After DetachOwner the calls that
 * need the owner fail with CO_E_OBJNOTCONNECTED. The link to oleacc.dll is process-wide state, and
 * windows yield accessible objects only between binding and unbinding it.
 */
#include "bars/model/keyboard/clAccessibility.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/Modules.h"
#include "platform/win/Window.h"

#include <cctype>

namespace bars {

namespace {

// The bit Windows defines as STATE_SYSTEM_INVISIBLE.
constexpr std::uint32_t kStateInvisible = 0x8000;
// Answers of HitTestPoint. Any value other than these two means that a child was hit and that its
// zero-based index is in the out parameter.
constexpr int kHitNothing = 0;
constexpr int kHitSelf = 1;

using AccessibleObjectFromWindowProc = HRESULT (*)(win::HWND wnd, std::uint32_t objectId, const classes::TGUID* iid,
                                                   void** object);

// The two fields can disagree: the library may be loaded while the function was not found in it,
// so callers test the function pointer.
struct LibraryBinding {
    win::HMODULE library = nullptr;
    AccessibleObjectFromWindowProc accessibleObjectFromWindow = nullptr;
};

// A static inside a function exists from its first use, so binding does not depend on the order in
// which globals are initialised.
LibraryBinding& Binding()
{
    static LibraryBinding binding;
    return binding;
}

// Stands in for methods a derived class must supply. Being noreturn, it lets bodies with a return
// type go without a return statement.
[[noreturn]] void RaiseAbstract() { throw rtl::EAbstractError("Abstract Error"); }

bool HasFeature(TclAccessibilityFeatures features, TclAccessibilityFeatures feature) { return (features & feature) != 0; }

// An empty text is reported as S_FALSE, the COM way of saying there is nothing to give, with the
// result still set to an empty string. The value and the default action do not go through here and
// answer S_OK even when empty.
HRESULT WideResult(const std::string& text, std::u16string* result)
{
    *result = rtl::Utf8ToWide(text);
    return result->empty() ? S_FALSE : rtl::S_OK;
}

TclAccessibilityNavigationDirection DirectionOf(std::int32_t navDir)
{
    switch (navDir) {
    case NAVDIR_UP: return andUp;
    case NAVDIR_DOWN: return andDown;
    case NAVDIR_LEFT: return andLeft;
    case NAVDIR_RIGHT: return andRight;
    case NAVDIR_NEXT: return andNext;
    // accNavigate has already refused directions outside NAVDIR_UP to NAVDIR_PREVIOUS, so only
    // NAVDIR_PREVIOUS is left for the default.
    default: return andPrev;
    }
}

}  // namespace

// Roles and states are packed with this as well, since they also travel as integers.
rtl::Variant clAccChildId(std::int32_t id) { return rtl::Variant(id); }

rtl::Variant clAccObjectReference(IDispatch* dispatch) { return rtl::Variant::FromObject(dispatch); }

IDispatch* clAccReferencedObject(const rtl::Variant& value)
{
    // Object references are recognised by the 64-bit integer type of the variant; a value of
    // another type gives null.
    return value.Type() == rtl::varInt64 ? static_cast<IDispatch*>(value.ToObject()) : nullptr;
}

const classes::TClassInfo& TclAccessibilityHelper::StaticClass()
{
    static const classes::TClassInfo info("TclAccessibilityHelper", &TInterfacedObject::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclAccessibilityHelper>(c)
            .Implements<IclAccessibilityHelper>()
            .Implements<IDispatch>()
            .Implements<IAccessible>()
            .Implements<IOleWindow>();
    });
    return info;
}

TclAccessibilityHelper::TclAccessibilityHelper(classes::TObject* ownerObject) : ownerObject_(ownerObject) {}

// Gives this helper itself when it has no parent. The parent chain must not loop, or the walk
// would not end.
TclAccessibilityHelper* TclAccessibilityHelper::TopHelper()
{
    TclAccessibilityHelper* helper = this;
    while (TclAccessibilityHelper* parent = helper->ParentHelper()) {
        helper = parent;
    }
    return helper;
}

// The default StateOf returns 0, so a helper counts as shown until a derived class sets the bit.
bool TclAccessibilityHelper::IsShown() { return (StateOf(0) & kStateInvisible) == 0; }

// Only marks the owner as gone. Clients may still hold references to the helper, so the object has
// to outlive its owner and refuse their calls.
void TclAccessibilityHelper::DetachOwner() { ownerObjectAlive_ = false; }

HRESULT TclAccessibilityHelper::CheckChild(const rtl::Variant& childId, int& child)
{
    child = 0;
    // Comes first because the count and the child queries below may reach into the owner object.
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    std::int32_t id = 0;
    // With three children the ids 0 to 3 pass, while -1, 4 and a variant that is no integer are
    // refused.
    if (!childId.IsInteger32(id) || id < 0 || id > ChildElementCount()) {
        return E_INVALIDARG;
    }
    if (id == CHILDID_SELF) {
        return rtl::S_OK;
    }
    // A child with a helper of its own cannot be queried by id here; the client gets its object
    // from get_accChild and asks that one.
    if (!IsPlainChild(id - 1)) {
        return E_INVALIDARG;
    }
    child = id - 1;
    return rtl::S_OK;
}

// COM requires a reference handed out through an out parameter to be counted for the caller, who
// releases it. helper must not be null.
IDispatch* TclAccessibilityHelper::CountedDispatch(TclAccessibilityHelper* helper)
{
    IDispatch* dispatch = helper;
    dispatch->AddRef();
    return dispatch;
}

// Turns an id into the form a client can use: with a helper at index 2, id 3 becomes a reference
// to that helper. Id 0, plain children and children whose helper is missing keep their id.
void TclAccessibilityHelper::ConvertChildId(rtl::Variant& value)
{
    std::int32_t id = 0;
    if (!value.IsInteger32(id) || id <= CHILDID_SELF || IsPlainChild(id - 1)) {
        return;
    }
    if (TclAccessibilityHelper* child = ChildHelperAt(id - 1)) {
        value = clAccObjectReference(child);
    }
}

// The IDispatch methods are refused from here to Invoke, so late-bound calls by name do not work;
// clients have to call through the IAccessible interface.
HRESULT TclAccessibilityHelper::GetTypeInfoCount(std::uint32_t*) { return E_NOTIMPL; }

HRESULT TclAccessibilityHelper::GetTypeInfo(std::uint32_t, rtl::LCID, void**) { return E_NOTIMPL; }

HRESULT TclAccessibilityHelper::GetIDsOfNames(const classes::TGUID&, const std::u16string*, std::uint32_t, rtl::LCID,
                                              rtl::DISPID*)
{
    return E_NOTIMPL;
}

HRESULT TclAccessibilityHelper::Invoke(rtl::DISPID, const classes::TGUID&, rtl::LCID, std::uint16_t, void*,
                                       rtl::Variant*, void*, std::uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT TclAccessibilityHelper::get_accParent(IDispatch** parent)
{
    *parent = nullptr;
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    // A parent helper takes precedence; the window hierarchy is consulted only for the topmost
    // helper.
    if (TclAccessibilityHelper* helper = ParentHelper()) {
        *parent = CountedDispatch(helper);
        return rtl::S_OK;
    }
    const win::HWND wnd = OwnerWindow();
    if (!wnd) {
        return S_FALSE;
    }
    // For an owned popup, GetParent would return the owner window, so windows without WS_CHILD get
    // the desktop as their parent instead.
    const bool child = (win::DWORD(win::GetWindowLong(wnd, win::GWL_STYLE)) & win::WS_CHILD) != 0;
    // The object arrives with a reference already counted for the caller, so it is passed on
    // without AddRef. It is null while the library is not bound, which ends in S_FALSE.
    IAccessible* accessible = clAccessibleObjectOfWindow(child ? win::GetParent(wnd) : win::GetDesktopWindow());
    if (!accessible) {
        return S_FALSE;
    }
    *parent = accessible;
    return rtl::S_OK;
}

// Plain children and those with helpers are counted together, because the ids 1 to count run over
// both.
HRESULT TclAccessibilityHelper::get_accChildCount(std::int32_t* count)
{
    *count = 0;
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    *count = ChildElementCount();
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::get_accChild(const rtl::Variant& child, IDispatch** dispatch)
{
    *dispatch = nullptr;
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    std::int32_t id = 0;
    // Child id 0 names the element itself, no child of it.
    if (!child.IsInteger32(id) || id <= CHILDID_SELF || id > ChildElementCount()) {
        return E_INVALIDARG;
    }
    // S_FALSE with a null object tells the client that the child exists but has no object, so it
    // should keep using this one with the child's id.
    if (IsPlainChild(id - 1)) {
        return S_FALSE;
    }
    TclAccessibilityHelper* helper = ChildHelperAt(id - 1);
    if (!helper) {
        return S_FALSE;
    }
    *dispatch = CountedDispatch(helper);
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::get_accName(const rtl::Variant& childId, std::u16string* name)
{
    // Cleared before the checks so that the caller finds a defined result on failure too.
    name->clear();
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    // The name is not tied to a feature flag; a helper without one answers S_FALSE.
    return WideResult(NameText(child), name);
}

HRESULT TclAccessibilityHelper::get_accValue(const rtl::Variant& childId, std::u16string* value)
{
    value->clear();
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    // This test also guards ValueText, whose default raises: a class that reports aofValue has to
    // override it.
    if (!HasFeature(SupportedFeatures(child), aofValue)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    *value = rtl::Utf8ToWide(ValueText(child));
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::get_accDescription(const rtl::Variant& childId, std::u16string* description)
{
    description->clear();
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    if (!HasFeature(SupportedFeatures(child), aofDescription)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    return WideResult(DescriptionText(child), description);
}

HRESULT TclAccessibilityHelper::get_accRole(const rtl::Variant& childId, rtl::Variant* role)
{
    *role = rtl::Variant();
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    *role = clAccChildId(RoleOf(child));
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::get_accState(const rtl::Variant& childId, rtl::Variant* state)
{
    *state = rtl::Variant();
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        // The cast keeps the bits as they are; a state with the highest bit set just reads as a
        // negative number.
        return result;
    }
    *state = clAccChildId(std::int32_t(StateOf(child)));
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::get_accHelp(const rtl::Variant&, std::u16string*) { return rtl::DISP_E_MEMBERNOTFOUND; }

HRESULT TclAccessibilityHelper::get_accHelpTopic(std::u16string*, const rtl::Variant&, std::int32_t*)
{
    return rtl::DISP_E_MEMBERNOTFOUND;
}

HRESULT TclAccessibilityHelper::get_accKeyboardShortcut(const rtl::Variant& childId, std::u16string* shortcut)
{
    shortcut->clear();
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    if (!HasFeature(SupportedFeatures(child), aofShortcut)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    std::uint16_t shortCut = 0;
    std::string caption;
    KeyboardShortcutOf(child, shortCut, caption);
    // An accelerator in the caption wins over the shortcut key and is given in upper case, x as
    // "X". The cast to unsigned char is needed because toupper is undefined for negative values.
    if (const char accelerator = gui::AcceleratorOf(caption)) {
        return WideResult(std::string(1, char(std::toupper(static_cast<unsigned char>(accelerator)))), shortcut);
    }
    return WideResult(gui::ShortCutToText(gui::TShortCut(shortCut)), shortcut);
}

HRESULT TclAccessibilityHelper::get_accFocus(rtl::Variant* child)
{
    *child = rtl::Variant();
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!HasFeature(SupportedFeatures(0), aofFocus)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    bool isChild = false;
    int index = 0;
    // The default reports no focus, so the client gets S_FALSE and an empty variant.
    if (!QueryFocusedChild(isChild, index)) {
        return S_FALSE;
    }
    *child = clAccChildId(isChild ? index + 1 : CHILDID_SELF);
    ConvertChildId(*child);
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::get_accSelection(rtl::Variant*) { return rtl::DISP_E_MEMBERNOTFOUND; }

HRESULT TclAccessibilityHelper::get_accDefaultAction(const rtl::Variant& childId, std::u16string* action)
{
    action->clear();
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    if (!HasFeature(SupportedFeatures(child), aofDefaultAction)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    *action = rtl::Utf8ToWide(DefaultActionText(child));
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::accSelect(std::int32_t, const rtl::Variant&) { return rtl::DISP_E_MEMBERNOTFOUND; }

HRESULT TclAccessibilityHelper::accLocation(std::int32_t* left, std::int32_t* top, std::int32_t* width,
                                            std::int32_t* height, const rtl::Variant& childId)
{
    *left = *top = *width = *height = 0;
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    // Support is asked of the element as a whole even when a child's bounds are wanted, so the
    // flag covers its children too.
    if (!HasFeature(SupportedFeatures(0), aofLocation)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    // The rectangle's right and bottom edges are exclusive, so left 10 and right 110 give a width
    // of 100.
    const win::RECT bounds = ScreenBoundsOf(child);
    *left = bounds.left;
    *top = bounds.top;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return rtl::S_OK;
}

// Handles three cases: stepping into the first or last child, moving sideways from this element,
// which its parent works out, and moving sideways between its own children through NavigateChild.
HRESULT TclAccessibilityHelper::accNavigate(std::int32_t navDir, const rtl::Variant& start, rtl::Variant* end)
{
    *end = rtl::Variant();
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    std::int32_t startId = 0;
    // CheckChild is not used because it refuses children with their own helper, and those are
    // valid starting points when a child helper passes its move up to its parent.
    if (!start.IsInteger32(startId) || startId < 0) {
        return E_INVALIDARG;
    }
    const int count = ChildElementCount();
    // These two directions have values above NAVDIR_PREVIOUS, so they must be dealt with before
    // the range test below, which would refuse them.
    if (navDir == NAVDIR_FIRSTCHILD || navDir == NAVDIR_LASTCHILD) {
        if (startId != CHILDID_SELF) {
            return E_INVALIDARG;
        }
        if (!HasFeature(SupportedFeatures(0), aofLocation)) {
            return rtl::DISP_E_MEMBERNOTFOUND;
        }
        if (count == 0) {
            return S_FALSE;
        }
        *end = clAccChildId(navDir == NAVDIR_FIRSTCHILD ? 1 : count);
        ConvertChildId(*end);
        return rtl::S_OK;
    }
    if (navDir < NAVDIR_UP || navDir > NAVDIR_PREVIOUS) {
        return E_INVALIDARG;
    }
    // Only the parent knows this element's siblings, so it repeats the move from this helper's id
    // in its own list. At index 1 it starts from id 2, and an id that comes back counts among the
    // parent's children.
    if (startId == CHILDID_SELF) {
        TclAccessibilityHelper* parent = ParentHelper();
        // The parent's owner may be gone while the parent helper still exists, so that is tested
        // before its features are asked for.
        if (!parent || !parent->OwnerObjectAlive() || !HasFeature(parent->SupportedFeatures(0), aofLocation)) {
            return S_FALSE;
        }
        const int index = parent->IndexOfChildHelper(this);
        if (index < 0) {
            return S_FALSE;
        }
        const HRESULT result = parent->accNavigate(navDir, clAccChildId(index + 1), end);
        // An error of the parent is turned into S_FALSE: for the client there is simply nothing in
        // that direction.
        return result == rtl::S_OK ? result : S_FALSE;
    }
    if (startId > count) {
        return E_INVALIDARG;
    }
    if (!HasFeature(SupportedFeatures(0), aofLocation)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    const int from = startId - 1;
    const int to = NavigateChild(from, DirectionOf(navDir));
    // NavigateChild signals that there is no neighbour by returning the start or an index outside
    // the children. With three children, going on from id 3 (index 2) to index 3 gives S_FALSE,
    // while going back to index 1 gives id 2.
    if (to == from || to < 0 || to >= count) {
        return S_FALSE;
    }
    *end = clAccChildId(to + 1);
    ConvertChildId(*end);
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::accHitTest(std::int32_t x, std::int32_t y, rtl::Variant* child)
{
    *child = rtl::Variant();
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!HasFeature(SupportedFeatures(0), aofLocation)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    const win::RECT bounds = ScreenBoundsOf(0);
    // Left and top belong to the element, right and bottom do not: with bounds from 10 to 20, x =
    // 10 is inside and x = 20 outside.
    if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) {
        return S_FALSE;
    }
    int index = 0;
    // A point within the bounds can still hit nothing, so HitTestPoint has the last word.
    switch (HitTestPoint(x, y, index)) {
    case kHitNothing: return S_FALSE;
    case kHitSelf: *child = clAccChildId(CHILDID_SELF); break;
    default:
        // Keeps a wrong index of a derived class from reaching the client as an id that does not
        // exist.
        if (index < 0 || index >= ChildElementCount()) {
            return S_FALSE;
        }
        *child = clAccChildId(index + 1);
        ConvertChildId(*child);
        break;
    }
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::accDoDefaultAction(const rtl::Variant& childId)
{
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    // Without the feature nothing is performed and the client learns so; with it the answer is
    // S_OK, whatever the action did.
    if (!HasFeature(SupportedFeatures(child), aofDefaultAction)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    PerformDefaultAction(child);
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::put_accName(const rtl::Variant&, const std::u16string&)
{
    return rtl::DISP_E_MEMBERNOTFOUND;
}

HRESULT TclAccessibilityHelper::put_accValue(const rtl::Variant& childId, const std::u16string& value)
{
    int child = 0;
    if (HRESULT result = CheckChild(childId, child); result != rtl::S_OK) {
        return result;
    }
    // Reading and writing the value share one flag; a class that reports it without overriding
    // StoreValueText answers S_OK and drops the text.
    if (!HasFeature(SupportedFeatures(child), aofValue)) {
        return rtl::DISP_E_MEMBERNOTFOUND;
    }
    StoreValueText(child, rtl::WideToUtf8(value));
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::GetWindow(win::HWND* wnd)
{
    *wnd = nullptr;
    if (!ownerObjectAlive_) {
        return CO_E_OBJNOTCONNECTED;
    }
    *wnd = OwnerWindow();
    return rtl::S_OK;
}

HRESULT TclAccessibilityHelper::ContextSensitiveHelp(win::BOOL) { return rtl::S_OK; }

// The defaults from here on describe an element without children, window or features. The ones
// that raise are needed once a derived class reports more: IsPlainChild and NavigateChild with
// children, ValueText with aofValue.
bool TclAccessibilityHelper::IsPlainChild(int) { RaiseAbstract(); }

void TclAccessibilityHelper::PerformDefaultAction(int) {}

bool TclAccessibilityHelper::QueryFocusedChild(bool& isChild, int& index)
{
    isChild = false;
    index = 0;
    return false;
}

TclAccessibilityHelper* TclAccessibilityHelper::ChildHelperAt(int) { return nullptr; }

int TclAccessibilityHelper::ChildElementCount() { return 0; }

// Needed as soon as other helpers name this one as their parent, since their sideways navigation
// asks for their index here; a negative answer means the helper is not among the children.
int TclAccessibilityHelper::IndexOfChildHelper(TclAccessibilityHelper*) { RaiseAbstract(); }

std::string TclAccessibilityHelper::DefaultActionText(int) { return {}; }

std::string TclAccessibilityHelper::DescriptionText(int) { return {}; }

int TclAccessibilityHelper::HitTestPoint(int, int, int& index)
{
    index = 0;
    return kHitNothing;
}

void TclAccessibilityHelper::KeyboardShortcutOf(int, std::uint16_t& shortCut, std::string& caption)
{
    shortCut = 0;
    caption.clear();
}

std::string TclAccessibilityHelper::NameText(int) { return {}; }

win::HWND TclAccessibilityHelper::OwnerWindow() { return nullptr; }

TclAccessibilityHelper* TclAccessibilityHelper::ParentHelper() { return nullptr; }

std::int32_t TclAccessibilityHelper::RoleOf(int) { return 0; }

win::RECT TclAccessibilityHelper::ScreenBoundsOf(int) { return {}; }

bool TclAccessibilityHelper::IsSelectableElement() { return false; }

std::uint32_t TclAccessibilityHelper::StateOf(int) { return 0; }

TclAccessibilityFeatures TclAccessibilityHelper::SupportedFeatures(int) { return 0; }

std::string TclAccessibilityHelper::ValueText(int) { RaiseAbstract(); }

int TclAccessibilityHelper::NavigateChild(int, TclAccessibilityNavigationDirection) { RaiseAbstract(); }

void TclAccessibilityHelper::StoreValueText(int, const std::string&) {}

IAccessible* clAccessibleObjectOfWindow(win::HWND wnd)
{
    const LibraryBinding& binding = Binding();
    if (!binding.accessibleObjectFromWindow || !wnd) {
        return nullptr;
    }
    void* object = nullptr;
    // Asking for the IID of IAccessible is what makes the cast of the untyped pointer below valid.
    // The reference received belongs to the caller.
    if (binding.accessibleObjectFromWindow(wnd, 0, &IAccessible::IID, &object) != rtl::S_OK) {
        return nullptr;
    }
    return static_cast<IAccessible*>(object);
}

// Looks at the function rather than the library, so a library that loaded without the function
// counts as unbound.
bool clAccessibilityLibraryBound() { return Binding().accessibleObjectFromWindow != nullptr; }

namespace detail {

void BindAccessibilityLibrary()
{
    LibraryBinding& binding = Binding();
    // Repeated calls do not raise the load count, so the single FreeLibrary matches. A failed load
    // leaves the handle null, and the next call tries again.
    if (binding.library) {
        return;
    }
    binding.library = win::LoadLibrary("oleacc.dll");
    if (!binding.library) {
        return;
    }
    binding.accessibleObjectFromWindow =
        reinterpret_cast<AccessibleObjectFromWindowProc>(win::GetProcAddress(binding.library, "AccessibleObjectFromWindow"));
}

// Binds are not counted: one call undoes any number of them.
void UnbindAccessibilityLibrary()
{
    LibraryBinding& binding = Binding();
    if (binding.library) {
        win::FreeLibrary(binding.library);
    }
    // The function pointer has to go together with the library; kept, it would lead
    // clAccessibleObjectOfWindow into unloaded code. After the reset that function returns null,
    // and binding again is possible.
    binding = LibraryBinding{};
}

}  // namespace detail

}  // namespace bars
