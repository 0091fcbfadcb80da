#pragma once
// The manager's vocabulary of components and the lists that hold them: the plain object list the bars
// keep their collections of managers, bars and controls in, the component list that tells what enters,
// leaves and changes in it, and the base of everything a manager lists as a component.

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/gui/core/Control.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/List.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <vector>

namespace bars {

// A list of objects it does not own.
class TuxObjectList : public rtl::TList {
public:
    // Adds the object unless it is null or already listed.
    void AddUnique(classes::TObject* object);
    // Null outside 0 .. Count() - 1.
    classes::TObject* Items(int index) const;
    classes::TObject* LastItem() const;
    // The target is emptied, takes this list's capacity and receives each object; a target that is a
    // TuxObjectList itself takes each object once.
    void CopyTo(rtl::TList& target) const;
};

// Kinds of change a component list reports.
enum TuxComponentListChange { lcAdded = 0, lcChanged = 1, lcExtracted = 3, lcDeleted = 4 };

// A list of components it does not own: a listed component that is freed leaves the list, and an object
// that is not of the list's item class is taken out again as soon as it is added. Each entry and exit is
// told to the notify handler; changes go to the change handler while no change is pending.
class TuxComponentList : public rtl::TList {
public:
    using TList::Notification;
    using TNotifyEvent =
        rtl::Method<void(TuxComponentList* list, classes::TComponent* component, Notification action)>;
    using TChangeEvent =
        rtl::Method<void(TuxComponentList* list, classes::TComponent* component, TuxComponentListChange change)>;

    TuxComponentList();
    ~TuxComponentList() override;

    classes::TComponent* Items(int index) const;
    void SetOnNotify(TNotifyEvent handler) { onNotify_ = handler; }
    TChangeEvent OnChange() const { return onChange_; }
    void SetOnChange(TChangeEvent handler) { onChange_ = handler; }

    void BeginChange() { ++changeCount_; }
    // With notify, the end of the outermost change reports a change of the whole list (no component).
    void EndChange(bool notify);
    void ReportChange(classes::TComponent* component, TuxComponentListChange change);

protected:
    // Empties the list as its end: each exit is told, no change is reported. A subclass that follows
    // exits itself calls it from its own destructor, while its handling still exists.
    void ClearForDestruction();
    virtual void NotifyChange(classes::TComponent* component, Notification action);
    virtual const classes::TClassInfo& ItemClass() const { return classes::TComponent::StaticClass(); }
    void Notify(void* item, Notification action) override;

private:
    class FreeWatcher;

    std::unique_ptr<FreeWatcher> watcher_;
    // The object being taken out again because it is not of the item class.
    classes::TObject* refused_ = nullptr;
    int changeCount_ = 0;
    TNotifyEvent onNotify_;
    TChangeEvent onChange_;
};

class TuxBarManager;

// When an item or group is shown: never, only while the user customises the bars, or always.
enum TuxBarItemVisible { ivNever, ivInCustomizing, ivAlways };

// The base of items, groups and popup menus. It knows the component lists that hold it, so that a change
// of the component reaches all of them. The selection queries answer as no form designer is attached: the
// program has none at run time.
class TuxBarComponent : public classes::TComponent {
public:
    explicit TuxBarComponent(classes::TComponent* owner) : TComponent(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Each list holding the component reports it as changed; Deleting reports a change of the whole list
    // instead, for a component that is about to leave.
    virtual void FireChangeNotifies(bool deleting = false);
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual void SetVisible(TuxBarItemVisible value) = 0;

    // Whether the component may be deleted as part of a selection.
    virtual bool CanBeDeleted() const { return true; }
    // Frees the component when it may be deleted, clearing the caller's reference to it first.
    virtual void DeleteAsSelection(TuxBarComponent*& reference);
    virtual TuxBarManager* OwningBarManager() const { return barManager_; }
    virtual void AddToOwnerList(TuxObjectList& list) const { list.AddUnique(Owner()); }
    virtual classes::TComponent* GetOwnerComponent() const { return Owner(); }
    // The designer's selection state: 0 none, 1 selected.
    virtual int DesignerSelectionState() const { return 0; }
    virtual int ImageKind() const { return 2; }
    virtual bool HasSeveralLinks() const { return false; }
    virtual bool IsSelectedInDesigner() const { return DesignerSelectionState() == 1; }
    // Asks the designer to select the component in the given mode.
    virtual void ManagerNotify(int) {}

protected:
    void SetBarManager(TuxBarManager* manager) { barManager_ = manager; }

private:
    friend class TuxBarComponentList;

    TuxBarManager* barManager_ = nullptr;
    std::vector<TuxComponentList*> changeNotifyLists_;
};

// A component list of bar components, each of which learns which lists hold it.
class TuxBarComponentList : public TuxComponentList {
public:
    ~TuxBarComponentList() override { ClearForDestruction(); }
    TuxBarComponent* Items(int index) const { return static_cast<TuxBarComponent*>(TuxComponentList::Items(index)); }

protected:
    const classes::TClassInfo& ItemClass() const override { return TuxBarComponent::StaticClass(); }
    void NotifyChange(classes::TComponent* component, Notification action) override;
};

}  // namespace bars

namespace gui {
class TBitmap;
class TControl;
}  // namespace gui

namespace bars {

class TuxBarCustomPopupMenu;

// The settings kept next to each category name.
struct TuxBarCategoryData {
    TuxBarItemVisible itemsVisible = ivAlways;
    // ItemsVisible as read while the manager loads, applied once it has loaded.
    TuxBarItemVisible pendingItemsVisible = ivAlways;
    bool hasPending = false;
    bool visible = true;
};

// The category names of a manager. Deleting, inserting, exchanging and moving categories renumber the
// manager's items so each stays in the category it was in; deleting a category frees its items. Stored
// with the manager: the names ("Strings"), and each category's ItemsVisible and Visible.
class TuxBarManagerCategories : public rtl::TStringList, public classes::TPersistent {
public:
    // Unless the manager is loading, starts with the category "Default".
    explicit TuxBarManagerCategories(TuxBarManager* manager);
    ~TuxBarManagerCategories() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override;
    using rtl::TStringList::Assign;
    using classes::TPersistent::Assign;
    // "Strings", "ItemsVisibles" and "Visibles", always written.
    void DefineProperties(classes::TFiler& filer) override;

    void Clear() override;
    void Delete(int index) override;
    void InsertObject(int index, const std::string& s, void* object) override;
    void Exchange(int index1, int index2) override;
    void Move(int curIndex, int newIndex) override;
    bool ValidCategoryIndex(int index) const { return index >= 0 && index < Count(); }
    // Null when the category has none yet.
    TuxBarCategoryData* Data(int index) const;
    // Made on first need.
    TuxBarCategoryData& EnsureData(int index);

protected:
    void Changed() override;

private:
    void ShiftItems(int fromCategory, int toCategory);
    void FreeData(int index);
    void ReadStrings(classes::TReader& reader);
    void WriteStrings(classes::TWriter& writer) const;
    // Values outside the enumeration are skipped; a list longer than the categories stops at their end.
    void ReadItemsVisibles(classes::TReader& reader);
    void WriteItemsVisibles(classes::TWriter& writer) const;
    void ReadVisibles(classes::TReader& reader);
    void WriteVisibles(classes::TWriter& writer) const;

    TuxBarManager* manager_;
    bool moving_ = false;
};

// A part of a manager stored with it: the manager is its owner for naming.
class TuxBarPersistent : public classes::TPersistent {
public:
    explicit TuxBarPersistent(TuxBarManager* manager) : manager_(manager) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override;
    TuxBarManager* BarManager() const { return manager_; }

private:
    TuxBarManager* manager_;
};

// The bitmaps bars (Bar) and sub-menus (SubMenu) are filled with.
class TuxBarBackgrounds : public TuxBarPersistent {
public:
    explicit TuxBarBackgrounds(TuxBarManager* manager);
    ~TuxBarBackgrounds() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;

    gui::TBitmap* Bar() const { return bar_.get(); }
    // Re-applies the manager's style when a bitmap is given or the old one was not empty.
    void SetBar(gui::TBitmap* value);
    gui::TBitmap* SubMenu() const { return subMenu_.get(); }
    // Shown from the next style change on.
    void SetSubMenu(gui::TBitmap* value);

private:
    void BarChanged(classes::TObject* sender);

    std::unique_ptr<gui::TBitmap> bar_;
    std::unique_ptr<gui::TBitmap> subMenu_;
};

}  // namespace bars

namespace gui {
class TWinControl;
}

namespace bars {

class TuxBarPopupMenu;
class TuxBarPopupMenuLink;

using TuxBarPopupMenuLinkActionEvent =
    rtl::Method<void(TuxBarPopupMenuLink* sender, int& x, int& y, bool clickedByMouse, bool& allowPopup)>;

// Attaches a bar popup menu to a control's context menu (right click, Shift+F10, the menu key).
class TuxBarPopupMenuLink : public classes::TCollectionItem {
public:
    explicit TuxBarPopupMenuLink(classes::TCollection* collection);
    // The control gets its window procedure back.
    ~TuxBarPopupMenuLink() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Control and PopupMenu looked up by name among the components of this manager's owner.
    void Assign(const classes::TPersistent* source) override;

    TuxBarManager* BarManager() const;
    gui::TControl* Control() const { return control_; }
    // A control outside the manager's owner is taken as null.
    void SetControl(gui::TControl* value);
    TuxBarPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TuxBarPopupMenu* value);
    bool ProcessChildren() const { return processChildren_; }
    void SetProcessChildren(bool value) { processChildren_ = value; }
    // (-1, -1) means a keyboard-invoked context menu; answers whether the menu was allowed.
    bool DoPopupAction(win::POINT point);
    // Offers the shortcut to the popup menu's links when OnAction allows it.
    bool ExecuteShortCut(gui::TShortCut shortCut);
    // The control is going: its window handling goes with it, so there is nothing to give back.
    void ForgetControl();

    TuxBarPopupMenuLinkActionEvent OnAction;

private:
    void LinkWindowProc(win::TMessage& message);
    void LinkContextPopup(classes::TObject* sender, win::POINT mousePos, bool& handled);
    void RestoreWindowProc();

    gui::TControl* control_ = nullptr;
    TuxBarPopupMenu* popupMenu_ = nullptr;
    bool processChildren_ = true;
    gui::TWndMethod previousWindowProc_;
    gui::TContextPopupEvent previousContextPopup_;
};

class TuxBarPopupMenuLinks : public classes::TCollection {
public:
    explicit TuxBarPopupMenuLinks(TuxBarManager* manager);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarManager* BarManager() const { return manager_; }
    TuxBarPopupMenuLink* Items(int index) const { return static_cast<TuxBarPopupMenuLink*>(TCollection::Items(index)); }
    TuxBarPopupMenuLink* Add() { return static_cast<TuxBarPopupMenuLink*>(TCollection::Add()); }
    // The links of the control, then those with ProcessChildren around it, then the managers of the owner's
    // parent windows; the first link whose menu runs the shortcut ends the search.
    bool ExecuteShortCut(gui::TControl* control, gui::TShortCut shortCut);
    // Drops every reference to a component that goes away.
    void ComponentRemoved(classes::TComponent* component);

private:
    TuxBarManager* manager_;
};

}  // namespace bars
