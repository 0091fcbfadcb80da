#pragma once
// The manager's vocabulary of components and the lists that hold them. Here: the plain object list the
// bars keep their collections of managers, bars and controls in, and the component list that tells
// what enters, leaves and changes in it.

#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/List.h"
#include "platform/rtl/Method.h"

#include <memory>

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

}  // namespace bars
