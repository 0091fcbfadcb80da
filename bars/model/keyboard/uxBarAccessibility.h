#pragma once
// The helpers of the bar elements that keyboard navigation and key tips deal with: a tree (dock control,
// bar control, its item controls and caption buttons; a sub-menu below the item control that opened it)
// answering what is visible and selectable, where it is on screen, who the neighbours are, what a key
// does, what the key tip is and what typing it does. An element makes its helper on first request from the
// helper class it names and detaches it when it goes.
//
// Helpers hand each other and the navigation controller uncounted references: an element holds its
// helper, and a helper whose element goes tells keyboard navigation to forget it.

#include "bars/model/keyboard/clAccessibility.h"
#include "bars/model/keyboard/uxBarKeyTips.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bars {

class TuxBarManager;
class TuxBarAccessibilityHelper;

using TuxBarKeyTipDataList = std::vector<std::unique_ptr<TuxBarKeyTipData>>;

// Directions of NeighbourInDirection: as the arrow keys.
enum TuxBarNavigationDirection : int { bndLeft, bndUp, bndRight, bndDown };

class IuxBarAccessibilityHelper : public virtual IclAccessibilityHelper {
public:
    static constexpr classes::TGUID IID = {
        0x5AE17753, 0xA04D, 0x4496, {0xB5, 0xA3, 0x08, 0xB2, 0xCE, 0xDE, 0x40, 0xF7}};

    // The label windows of this tree: asked of the navigation parent; none at the top of the tree.
    virtual TuxBarKeyTipWindowsManager* GetKeyTipWindowsManager() = 0;
    // Whether navigation may move into the children for the key.
    virtual bool AllowsChildNavigation(win::WORD key) = 0;
    virtual TuxBarAccessibilityHelper* GetBarHelper() = 0;
    virtual TuxBarManager* OwnerManager() = 0;
    // What is selected when navigation starts here.
    virtual IuxBarAccessibilityHelper* DefaultObject() = 0;
    // The nearest selectable helper of the whole tree in the direction, wrapping round.
    virtual IuxBarAccessibilityHelper* NeighbourInDirection(TuxBarNavigationDirection direction) = 0;
    virtual IuxBarAccessibilityHelper* GetRootHelper() = 0;
    // Whether the helper handled the key; it may turn the key into another.
    virtual bool ProcessKey(win::WORD& key) = 0;
    // Whether the helper takes the key as a navigation key.
    virtual bool AcceptsKey(win::WORD key) = 0;
    virtual bool IsCurrentSelection() = 0;
    // Tab order: the next (or previous) selectable helper, wrapping round at the top of the tree.
    virtual IuxBarAccessibilityHelper* NextSibling(bool forward) = 0;
    virtual void MakeSelected(bool setFocus) = 0;
    virtual void LeaveSelection(IuxBarAccessibilityHelper* successor) = 0;

protected:
    ~IuxBarAccessibilityHelper() = default;
};

// What the helpers ask of keyboard navigation; the navigation controller answers once it registers itself.
// Without one the helpers keep no selection and show no key tips.
class IuxBarKeyboardNavigation {
public:
    virtual IuxBarAccessibilityHelper* SelectedObject() const = 0;
    // The selected object and the selected object's parent; both null to clear the selection.
    virtual void SetSelection(IuxBarAccessibilityHelper* object, IuxBarAccessibilityHelper* parent) = 0;
    // The helper's element is gone.
    virtual void ForgetHelper(IuxBarAccessibilityHelper* helper) = 0;
    virtual void StopNavigation() = 0;
    // The container's key tips, the typed text filtering them; a null container hides them.
    virtual void ShowKeyTips(IuxBarAccessibilityHelper* container, const std::string& typed) = 0;
    // One key as navigation handles it, from the object (the selected parent) and its selected object.
    virtual void HandleKey(win::WORD key, IuxBarAccessibilityHelper* object, IuxBarAccessibilityHelper* selected) = 0;

protected:
    ~IuxBarKeyboardNavigation() = default;
};

IuxBarKeyboardNavigation* uxBarKeyboardNavigation();
// The navigation registers itself at its start and null at its end.
void uxBarSetKeyboardNavigation(IuxBarKeyboardNavigation* navigation);

class TuxBarAccessibilityHelper : public TclAccessibilityHelper, public IuxBarAccessibilityHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    using TclAccessibilityHelper::TclAccessibilityHelper;

    // IclAccessibilityHelper: keyboard navigation forgets a helper whose element goes.
    TclAccessibilityHelper* GetHelper() override { return this; }
    void DetachOwner() override;

    // IuxBarAccessibilityHelper
    TuxBarKeyTipWindowsManager* GetKeyTipWindowsManager() override;
    bool AllowsChildNavigation(win::WORD key) override;
    TuxBarAccessibilityHelper* GetBarHelper() override { return this; }
    // Each kind of element must answer the two.
    TuxBarManager* OwnerManager() override;
    IuxBarAccessibilityHelper* DefaultObject() override;
    IuxBarAccessibilityHelper* NeighbourInDirection(TuxBarNavigationDirection direction) override;
    IuxBarAccessibilityHelper* GetRootHelper() override;
    bool ProcessKey(win::WORD& key) override;
    bool AcceptsKey(win::WORD key) override;
    bool IsCurrentSelection() override;
    IuxBarAccessibilityHelper* NextSibling(bool forward) override;
    void MakeSelected(bool setFocus) override;
    void LeaveSelection(IuxBarAccessibilityHelper* successor) override;

    // Key tips. The element's own key tip and the one used when it has none; each kind must answer.
    virtual std::string GetAccessibleText();
    virtual std::string GetDefaultKeyTip();
    // Own key tip, else the default one, cut to 3 characters.
    virtual std::string BuildKeyTip();
    virtual std::unique_ptr<TuxBarKeyTipData> CreateKeyTipData();
    virtual TuxBarKeyTipInfo GetKeyTipInfo();
    virtual void AddKeyTipData(TuxBarKeyTipDataList& list);
    // When shown: each selectable child adds its label, each other child collects its children's.
    virtual void CollectChildKeyTips(TuxBarKeyTipDataList& list);
    virtual TuxBarAccessibilityHelper* GetNavigationParent();
    virtual bool IsKeyTipContainer();
    // What typing the element's label does.
    virtual void ExecuteKeyTip();
    // Escape from this container: the key tips of the nearest container above, with this helper
    // selected; without one navigation stops.
    virtual void LeaveKeyTipContainer();
    // The children as navigation sees them (the accessibility children of the base).
    virtual TuxBarAccessibilityHelper* GetChildAt(int index);
    virtual int ChildCount();
    virtual int IndexOfChild(TuxBarAccessibilityHelper* helper);

    // The bar helpers have no plain children: every child is a helper of its own.
    bool IsPlainChild(int index) override;
    TclAccessibilityHelper* ChildHelperAt(int index) override;
    int ChildElementCount() override;
    int IndexOfChildHelper(TclAccessibilityHelper* helper) override;

    // The helper itself when it is selectable, else its first selectable descendant depth first, children
    // in order (backwards: last first); null when there is none.
    static TuxBarAccessibilityHelper* FirstSelectable(TuxBarAccessibilityHelper* helper, bool forward);

    // The helper behind the interface; null for null.
    static TuxBarAccessibilityHelper* Of(IuxBarAccessibilityHelper* helper)
    {
        return helper ? helper->GetBarHelper() : nullptr;
    }

protected:
    ~TuxBarAccessibilityHelper() override = default;
};

// An element's helper as its element holds it: made on first request from the element's helper class,
// detached and let go with the element.
class TuxBarAccessibilityHelperHolder {
public:
    TuxBarAccessibilityHelperHolder() = default;
    ~TuxBarAccessibilityHelperHolder() { Detach(); }
    TuxBarAccessibilityHelperHolder(const TuxBarAccessibilityHelperHolder&) = delete;
    TuxBarAccessibilityHelperHolder& operator=(const TuxBarAccessibilityHelperHolder&) = delete;

    // Null while the element names no helper class.
    IuxBarAccessibilityHelper* Get(classes::TObject* owner, TclAccessibilityHelperClass helperClass);
    // The helper made so far; null before the first request.
    IuxBarAccessibilityHelper* Held() const { return helper_; }
    // The element goes: the helper is told and let go; nothing without one.
    void Detach();

private:
    IuxBarAccessibilityHelper* helper_ = nullptr;
};

// The helper of an object (a bar control's or item control's own); null when it has none.
IuxBarAccessibilityHelper* uxBarAccessibilityHelperOf(classes::TObject* object);
// Tells the helper its element is gone and lets go of one reference; nothing without one.
void uxBarDetachAccessibilityHelper(IuxBarAccessibilityHelper*& helper);
// Climbing the helper's navigation parents: the first that is a key-tip container; null when none is.
TuxBarAccessibilityHelper* uxBarKeyTipContainerParent(TuxBarAccessibilityHelper* helper);
// Escape while the container's key tips show: the container handles it.
void uxBarHandleKeyTipsEscape(TuxBarAccessibilityHelper* container);
// Keyboard navigation by screen bounds: the candidate nearest to the helper in the direction (0 left, 1 up,
// 2 right, 3 down), as uxBarNearestBoundsInDirection finds it; null when there is none.
TuxBarAccessibilityHelper* uxBarNearestHelperInDirection(TuxBarAccessibilityHelper* helper,
                                                         const std::vector<TuxBarAccessibilityHelper*>& candidates,
                                                         int direction, bool wrap);

// The helper class of each kind of bar element. The bar accessibility helpers' start-up (bars/navigation)
// sets them; their classes are constants, so they stay set after the helpers' library ends.
enum class TuxBarAccessibleKind : std::uint8_t {
    DockControl,
    BarControl,
    Toolbar,
    ToolbarMark,
    SubMenu,
    CaptionButtons,
    CaptionButton,
    ItemControl,
    ButtonLikeControl,
    ButtonControl,
    SubItemControl,
    WinControl,
    ApplicationMenu,
    ExtraPaneDock,
    ExtraPane,
    InPlaceSubItemControl
};
TclAccessibilityHelperClass uxBarAccessibilityHelperClass(TuxBarAccessibleKind kind);
void uxBarSetAccessibilityHelperClass(TuxBarAccessibleKind kind, TclAccessibilityHelperClass helperClass);

}  // namespace bars
