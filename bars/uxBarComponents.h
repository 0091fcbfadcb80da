#pragma once
// The manager's vocabulary of components and the lists that hold them: the plain object list the bars
// keep their collections of managers, bars and controls in, the component list that tells what enters,
// leaves and changes in it, and the base of everything a manager lists as a component.

#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/List.h"
#include "platform/rtl/Method.h"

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
    virtual bool ManagerQueryA() const { return true; }
    // Frees the component when it may be deleted, clearing the caller's reference to it first.
    virtual void DeleteAsSelection(TuxBarComponent*& reference);
    virtual TuxBarManager* OwningBarManager() const { return barManager_; }
    virtual void AddToOwnerList(TuxObjectList& list) const { list.AddUnique(Owner()); }
    virtual classes::TComponent* GetOwnerComponent() const { return Owner(); }
    // The designer's selection state: 0 none, 1 selected.
    virtual int ManagerQueryB() const { return 0; }
    virtual int ImageKind() const { return 2; }
    virtual bool QueryFlagA() const { return false; }
    virtual bool ManagerQueryC() const { return ManagerQueryB() == 1; }
    // Asks the designer to select the component in the given mode.
    virtual void ManagerNotify(int) {}
    virtual bool QueryFlagB() const { return false; }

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
