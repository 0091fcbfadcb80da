#pragma once
// The object that describes one element of the bars (a bar control, an item control, a caption button)
// through the accessibility interfaces, and the node type of keyboard navigation. The base turns the
// interface calls (child ids in variants, result codes, wide texts) into plain operations descendants
// answer. Child id 0 is the element itself, child id k its child index k - 1. A child is plain (calls
// about it go to its parent with its id) or has a helper of its own, handed out as that helper's IDispatch.
//
// Nothing in this system hands a helper to an accessibility client: bar windows leave WM_GETOBJECT to
// default processing, so the library's call that would answer it with a helper is never bound. The helpers
// serve keyboard navigation and key tips in-process, and answer the interfaces all the same for whoever asks.
//
// References: IDispatch out-parameters come with one reference the caller releases. A child helper in a
// result variant is an uncounted object reference (Type() varInt64, the helper's IDispatch*): it stays
// valid while the element keeps its helper.

#include "platform/classes/Interfaces.h"
#include "platform/rtl/Automation.h"
#include "platform/rtl/Variant.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <string>

namespace bars {

using rtl::HRESULT;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
// The element the helper describes is gone: the convention for a disconnected object, so a client never
// reads an unfilled result as a success.
inline constexpr HRESULT CO_E_OBJNOTCONNECTED = HRESULT(0x800401FDu);

inline constexpr std::int32_t CHILDID_SELF = 0;
inline constexpr std::int32_t NAVDIR_UP = 1;
inline constexpr std::int32_t NAVDIR_DOWN = 2;
inline constexpr std::int32_t NAVDIR_LEFT = 3;
inline constexpr std::int32_t NAVDIR_RIGHT = 4;
inline constexpr std::int32_t NAVDIR_NEXT = 5;
inline constexpr std::int32_t NAVDIR_PREVIOUS = 6;
inline constexpr std::int32_t NAVDIR_FIRSTCHILD = 7;
inline constexpr std::int32_t NAVDIR_LASTCHILD = 8;

// What a helper supports beyond child counts, names, roles and states.
using TclAccessibilityFeatures = std::uint32_t;
inline constexpr TclAccessibilityFeatures aofDefaultAction = 0x01;
inline constexpr TclAccessibilityFeatures aofDescription = 0x02;
inline constexpr TclAccessibilityFeatures aofFocus = 0x04;
// Bounds, hit testing, navigation and the first and last child.
inline constexpr TclAccessibilityFeatures aofLocation = 0x08;
inline constexpr TclAccessibilityFeatures aofShortcut = 0x10;
inline constexpr TclAccessibilityFeatures aofValue = 0x20;

// Navigation directions of the helpers' own operations.
enum TclAccessibilityNavigationDirection : int { andLeft, andUp, andRight, andDown, andPrev, andNext };

class IDispatch : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
    virtual HRESULT GetTypeInfo(std::uint32_t index, rtl::LCID locale, void** typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(const classes::TGUID& iid, const std::u16string* names, std::uint32_t count,
                                  rtl::LCID locale, rtl::DISPID* ids) = 0;
    virtual HRESULT Invoke(rtl::DISPID member, const classes::TGUID& iid, rtl::LCID locale, std::uint16_t flags,
                           void* params, rtl::Variant* result, void* excepInfo, std::uint32_t* argErr) = 0;

protected:
    ~IDispatch() = default;
};

class IAccessible : public virtual IDispatch {
public:
    static constexpr classes::TGUID IID = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    virtual HRESULT get_accParent(IDispatch** parent) = 0;
    virtual HRESULT get_accChildCount(std::int32_t* count) = 0;
    virtual HRESULT get_accChild(const rtl::Variant& child, IDispatch** dispatch) = 0;
    virtual HRESULT get_accName(const rtl::Variant& child, std::u16string* name) = 0;
    virtual HRESULT get_accValue(const rtl::Variant& child, std::u16string* value) = 0;
    virtual HRESULT get_accDescription(const rtl::Variant& child, std::u16string* description) = 0;
    virtual HRESULT get_accRole(const rtl::Variant& child, rtl::Variant* role) = 0;
    virtual HRESULT get_accState(const rtl::Variant& child, rtl::Variant* state) = 0;
    virtual HRESULT get_accHelp(const rtl::Variant& child, std::u16string* help) = 0;
    virtual HRESULT get_accHelpTopic(std::u16string* helpFile, const rtl::Variant& child, std::int32_t* topic) = 0;
    virtual HRESULT get_accKeyboardShortcut(const rtl::Variant& child, std::u16string* shortcut) = 0;
    virtual HRESULT get_accFocus(rtl::Variant* child) = 0;
    virtual HRESULT get_accSelection(rtl::Variant* children) = 0;
    virtual HRESULT get_accDefaultAction(const rtl::Variant& child, std::u16string* action) = 0;
    virtual HRESULT accSelect(std::int32_t flags, const rtl::Variant& child) = 0;
    virtual HRESULT accLocation(std::int32_t* left, std::int32_t* top, std::int32_t* width, std::int32_t* height,
                                const rtl::Variant& child) = 0;
    virtual HRESULT accNavigate(std::int32_t navDir, const rtl::Variant& start, rtl::Variant* end) = 0;
    virtual HRESULT accHitTest(std::int32_t x, std::int32_t y, rtl::Variant* child) = 0;
    virtual HRESULT accDoDefaultAction(const rtl::Variant& child) = 0;
    virtual HRESULT put_accName(const rtl::Variant& child, const std::u16string& name) = 0;
    virtual HRESULT put_accValue(const rtl::Variant& child, const std::u16string& value) = 0;

protected:
    ~IAccessible() = default;
};

class IOleWindow : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x00000114, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT GetWindow(win::HWND* wnd) = 0;
    virtual HRESULT ContextSensitiveHelp(win::BOOL enterMode) = 0;

protected:
    ~IOleWindow() = default;
};

class TclAccessibilityHelper;

class IclAccessibilityHelper : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x9C1E1A3E, 0x5F47, 0x4B4E, {0x9A, 0x43, 0x2E, 0x51, 0x0B, 0x6C, 0x7D, 0x21}};
    virtual TclAccessibilityHelper* GetHelper() = 0;
    // The element the helper describes is gone.
    virtual void DetachOwner() = 0;

protected:
    ~IclAccessibilityHelper() = default;
};

// A child id as a variant (VT_I4) and a helper as the object reference of a result variant.
rtl::Variant clAccChildId(std::int32_t id);
rtl::Variant clAccObjectReference(IDispatch* dispatch);
// The helper a result variant refers to; null for any other variant.
IDispatch* clAccReferencedObject(const rtl::Variant& value);

class TclAccessibilityHelper : public classes::TInterfacedObject,
                               public virtual IclAccessibilityHelper,
                               public IAccessible,
                               public IOleWindow {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    explicit TclAccessibilityHelper(classes::TObject* ownerObject);

    classes::TObject* OwnerObject() const { return ownerObject_; }
    bool OwnerObjectAlive() const { return ownerObjectAlive_; }
    // Following the parent helpers to the one without a parent.
    TclAccessibilityHelper* TopHelper();
    // The element's own state lacks the invisible bit.
    bool IsShown();

    // IclAccessibilityHelper
    TclAccessibilityHelper* GetHelper() override { return this; }
    void DetachOwner() override;

    // IDispatch: no type information and no late binding.
    HRESULT GetTypeInfoCount(std::uint32_t* count) override;
    HRESULT GetTypeInfo(std::uint32_t index, rtl::LCID locale, void** typeInfo) override;
    HRESULT GetIDsOfNames(const classes::TGUID& iid, const std::u16string* names, std::uint32_t count,
                          rtl::LCID locale, rtl::DISPID* ids) override;
    HRESULT Invoke(rtl::DISPID member, const classes::TGUID& iid, rtl::LCID locale, std::uint16_t flags, void* params,
                   rtl::Variant* result, void* excepInfo, std::uint32_t* argErr) override;

    // IAccessible
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(std::int32_t* count) override;
    HRESULT get_accChild(const rtl::Variant& child, IDispatch** dispatch) override;
    HRESULT get_accName(const rtl::Variant& child, std::u16string* name) override;
    HRESULT get_accValue(const rtl::Variant& child, std::u16string* value) override;
    HRESULT get_accDescription(const rtl::Variant& child, std::u16string* description) override;
    HRESULT get_accRole(const rtl::Variant& child, rtl::Variant* role) override;
    HRESULT get_accState(const rtl::Variant& child, rtl::Variant* state) override;
    HRESULT get_accHelp(const rtl::Variant& child, std::u16string* help) override;
    HRESULT get_accHelpTopic(std::u16string* helpFile, const rtl::Variant& child, std::int32_t* topic) override;
    HRESULT get_accKeyboardShortcut(const rtl::Variant& child, std::u16string* shortcut) override;
    HRESULT get_accFocus(rtl::Variant* child) override;
    HRESULT get_accSelection(rtl::Variant* children) override;
    HRESULT get_accDefaultAction(const rtl::Variant& child, std::u16string* action) override;
    HRESULT accSelect(std::int32_t flags, const rtl::Variant& child) override;
    HRESULT accLocation(std::int32_t* left, std::int32_t* top, std::int32_t* width, std::int32_t* height,
                        const rtl::Variant& child) override;
    HRESULT accNavigate(std::int32_t navDir, const rtl::Variant& start, rtl::Variant* end) override;
    HRESULT accHitTest(std::int32_t x, std::int32_t y, rtl::Variant* child) override;
    HRESULT accDoDefaultAction(const rtl::Variant& child) override;
    HRESULT put_accName(const rtl::Variant& child, const std::u16string& name) override;
    HRESULT put_accValue(const rtl::Variant& child, const std::u16string& value) override;

    // IOleWindow
    HRESULT GetWindow(win::HWND* wnd) override;
    HRESULT ContextSensitiveHelp(win::BOOL enterMode) override;

    // What descendants answer. child is 0 for the element itself, else the index of a plain child.
    // Whether the child at index has no helper of its own; a class with children must answer.
    virtual bool IsPlainChild(int index);
    virtual void PerformDefaultAction(int child);
    // Whether something has the focus: the element itself (isChild false) or the child at index.
    virtual bool QueryFocusedChild(bool& isChild, int& index);
    virtual TclAccessibilityHelper* ChildHelperAt(int index);
    virtual int ChildElementCount();
    // A class with children must answer; -1 when the helper is none of them.
    virtual int IndexOfChildHelper(TclAccessibilityHelper* helper);
    virtual std::string DefaultActionText(int child);
    virtual std::string DescriptionText(int child);
    // 0 nothing, 1 the element itself, 2 the child at index.
    virtual int HitTestPoint(int x, int y, int& index);
    // The element's shortcut and its caption with the accelerator mark.
    virtual void KeyboardShortcutOf(int child, std::uint16_t& shortCut, std::string& caption);
    virtual std::string NameText(int child);
    virtual win::HWND OwnerWindow();
    virtual TclAccessibilityHelper* ParentHelper();
    virtual std::int32_t RoleOf(int child);
    // In screen coordinates.
    virtual win::RECT ScreenBoundsOf(int child);
    // Keyboard navigation may select the element.
    virtual bool IsSelectableElement();
    virtual std::uint32_t StateOf(int child);
    virtual TclAccessibilityFeatures SupportedFeatures(int child);
    // A class that declares values must answer.
    virtual std::string ValueText(int child);
    // The index reached from the child in the direction; the same index when none. A class that declares
    // locations must answer.
    virtual int NavigateChild(int index, TclAccessibilityNavigationDirection direction);
    virtual void StoreValueText(int child, const std::string& text);

protected:
    ~TclAccessibilityHelper() override = default;

private:
    // S_OK with the child (0 itself, else its index) for a live element and a child id naming itself or a
    // plain child; E_INVALIDARG for any other id; CO_E_OBJNOTCONNECTED once the element is gone.
    HRESULT CheckChild(const rtl::Variant& childId, int& child);
    // A child id result turned into the child's own helper when that child has one.
    void ConvertChildId(rtl::Variant& value);
    IDispatch* CountedDispatch(TclAccessibilityHelper* helper);

    classes::TObject* ownerObject_;
    bool ownerObjectAlive_ = true;
};

// Makes a helper for an owner; an element names the kind of helper it has by its maker.
using TclAccessibilityHelperClass = TclAccessibilityHelper* (*)(classes::TObject* ownerObject);
template <class T>
TclAccessibilityHelper* clMakeAccessibilityHelper(classes::TObject* ownerObject)
{
    return new T(ownerObject);
}

// The accessible object of a window as the system's accessibility library makes it, through the
// module "oleacc.dll" when a provider registered it: null without it, or when it gives none.
IAccessible* clAccessibleObjectOfWindow(win::HWND wnd);
// Whether "oleacc.dll" and its procedures were found when the bars started.
bool clAccessibilityLibraryBound();

namespace detail {
void BindAccessibilityLibrary();
void UnbindAccessibilityLibrary();
}  // namespace detail

}  // namespace bars
