/*
 * Carries settings changes and removals between shared properties objects, their providers and the
 * editors that use them. A change in an item's properties object arrives through
 * OnPropertiesChanged and goes on to the item's listeners, while the data binding mostly forwards
 * its questions to the editor. Teardown depends on order: a provider detaches its users, an item
 * tells its listeners and leaves its repository before its properties object goes, and a
 * repository deletes items until that leaving has emptied its list. While a form loads, an item
 * joins its repository in ReadState and not in SetParentComponent.
 */
#include "editors/base/clEditRepository.h"

#include "editors/base/clEdit.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Errors.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>

namespace editors {

namespace {

// The class library's type-cast error, naming the item and the parent that is no repository.
classes::EComponentError NoRepositoryError(const TclEditRepositoryItem& item, const classes::TComponent& parent)
{
    return classes::EComponentError("Invalid class typecast: " + parent.Name() + ", the parent of " + item.Name() +
                                    ", is no edit repository");
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditDefaultValuesProvider

TclCustomEditDefaultValuesProvider::~TclCustomEditDefaultValuesProvider() { ClearUsers(); }

const classes::TClassInfo& TclCustomEditDefaultValuesProvider::StaticClass()
{
    static const classes::TClassInfo info("TclCustomEditDefaultValuesProvider",
                                          &controls::TclInterfacedPersistent::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

std::int32_t TclCustomEditDefaultValuesProvider::QueryInterface(const classes::TGUID& iid, void** object)
{
    // The cast matters: with several bases the interface part may lie at another address than the
    // object, and the caller reads the untyped pointer as the interface. No reference is added, as
    // this object isn't counted.
    if (iid == IclEditDefaultValuesProvider::IID) {
        *object = static_cast<IclEditDefaultValuesProvider*>(this);
        return 0;
    }
    return TclInterfacedPersistent::QueryInterface(iid, object);
}

void TclCustomEditDefaultValuesProvider::ClearUsers()
{
    // Walks a copy, so the loop's iterators stay valid if a callback changes the process-wide
    // list.
    const std::vector<TclCustomEditProperties*> users = clEditPropertiesList();
    for (TclCustomEditProperties* properties : users) {
        // Compares the objects behind the interfaces, so properties that use another provider keep
        // it. When the destructor makes this call, ProviderObject still answers for this class, as
        // the virtual calls no longer reach a descendant.
        if (IclEditDefaultValuesProvider* provider = properties->DefaultValuesProvider();
            provider && provider->ProviderObject() == this) {
            properties->DefaultValuesProviderDestroyed();
        }
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclEditDataBinding

TclEditDataBinding::TclEditDataBinding(TclCustomEdit* edit)
    : TclEditDataBinding(edit, [] { return new TclCustomEditDefaultValuesProvider(); })
{
}

// The factory comes in as an argument because a virtual call made during construction would not
// reach the descendant.
TclEditDataBinding::TclEditDataBinding(TclCustomEdit* edit, TclEditDefaultValuesProviderClass providerClass)
    : edit_(edit), provider_(providerClass())
{
}

// Frees the provider, whose destructor first makes the properties objects that use it forget it.
TclEditDataBinding::~TclEditDataBinding() = default;

const classes::TClassInfo& TclEditDataBinding::StaticClass()
{
    static const classes::TClassInfo info("TclEditDataBinding", &classes::TPersistent::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

classes::TPersistent* TclEditDataBinding::GetOwner() const { return edit_; }

void TclEditDataBinding::DefaultValuesChanged()
{
    TclCustomEditProperties* active = edit_->ActiveProperties();
    if (!edit_->RepositoryItem()) {
        active->Changed();
        return;
    }
    // With a repository item the properties object is shared. The lock ended with false keeps this
    // Changed from notifying the item and, through it, its other editors; the change is then
    // applied to this editor alone.
    active->BeginUpdate();
    active->Changed();
    active->EndUpdate(false);
    static_cast<void>(edit_->ApplyPropertiesChange(active));
}

rtl::Variant TclEditDataBinding::GetDisplayValue() { return rtl::Variant(edit_->GetDisplayText()); }

bool TclEditDataBinding::IsModified() { return edit_->ModifiedAfterEnter(); }

bool TclEditDataBinding::IsEditing() { return edit_->ModifiedAfterEnter(); }

rtl::Variant TclEditDataBinding::GetStoredValue() { return edit_->EditValue(); }

void TclEditDataBinding::Reset() { edit_->Reset(); }

void TclEditDataBinding::ShowDisplayValue(const rtl::Variant& value) { edit_->SetInnerEditDisplayValue(value); }

bool TclEditDataBinding::StartEditing()
{
    edit_->MarkModified(true);
    return true;
}

// At run time the bounds are checked only as long as the editor isn't modified since it was
// entered; in design mode they can be checked regardless.
bool TclEditDataBinding::CanCheckValueBounds() { return edit_->InDesignMode() || !edit_->ModifiedAfterEnter(); }

void TclEditDataBinding::EditModified()
{
    // Without focus the change isn't marked, so a value set by code in an unfocused editor doesn't
    // count as the user's edit.
    if (edit_->HasFocusState()) {
        edit_->MarkModified(true);
    }
}

void TclEditDataBinding::UpdateDisplayValue() { edit_->SynchronizeDisplayValue(); }

// ------------------------------------------------------------------------------------------------------------
// TclEditRepositoryItem

TclEditRepositoryItem::TclEditRepositoryItem(classes::TComponent* owner,
                                             const TclCustomEditPropertiesClass& propertiesClass)
    : TComponent(owner), propertiesClass_(propertiesClass), properties_(propertiesClass.create(this))
{
    // From here on a change of the properties object reaches the listeners; changes during its own
    // construction come too early to be passed on.
    properties_->OnPropertiesChanged = classes::TNotifyEvent::Of<&TclEditRepositoryItem::PropertiesChanged>(this);
}

TclEditRepositoryItem::~TclEditRepositoryItem()
{
    Destroying();
    // Each listener is taken off before it is told, so an Unsubscribe from within ItemRemoved
    // finds nothing to erase, and testing for empty on each pass allows a callback to remove
    // others too.
    while (!listeners_.empty()) {
        IclRepositoryItemObserver* listener = listeners_.back();
        listeners_.pop_back();
        listener->ItemRemoved(this);
    }
    SetRepository(nullptr);
    // Unhooked before the reset, so nothing the properties object does in its destructor can call
    // back into this half-destroyed item.
    properties_->OnPropertiesChanged = nullptr;
    properties_.reset();
}

const classes::TClassInfo& TclEditRepositoryItem::StaticClass()
{
    static const classes::TClassInfo info("TclEditRepositoryItem", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclEditRepositoryItem;
        classes::ClassBuilder<T>(c)
            .Property("Properties", &T::Properties, &T::SetProperties)
            .Property("PropertiesEvents", classes::NotifyEventType(), &T::PropertiesEvents);
        // CreateOwnedItem makes items through this factory and refuses a class that has none.
        c.createComponent = [](classes::TComponent* owner) { return new T(owner); };
    });
    return info;
}

void TclEditRepositoryItem::PropertiesChanged(classes::TObject*)
{
    rtl::TellListeners(listeners_, true,
                              [this](IclRepositoryItemObserver* listener) { listener->ItemPropertiesChanged(this); });
}

void TclEditRepositoryItem::Subscribe(IclRepositoryItemObserver* listener)
{
    // Null is ignored. One entry per listener means one ItemRemoved call each and lets a single
    // Unsubscribe end the subscription.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void TclEditRepositoryItem::Unsubscribe(IclRepositoryItemObserver* listener) { std::erase(listeners_, listener); }

void TclEditRepositoryItem::GetBaseName(std::string& name) const
{
    const std::string className = ClassType().Name();
    const std::string prefix = "TclEditRepository";
    // For this class the 17 characters of the prefix are cut off and "Item" is left; in a
    // repository named "Repo1" the result is "Repo1Item". A class name without the prefix adds
    // nothing, which leaves the repository's name alone or an empty string.
    const std::size_t at = className.find(prefix);
    name = at == std::string::npos ? std::string() : className.substr(at + prefix.size());
    if (repository_) {
        name = repository_->Name() + name;
    }
}

void TclEditRepositoryItem::SetRepository(TclEditRepository* value)
{
    if (value == repository_) {
        return;
    }
    // Leaves the old list before joining the new one, so an item is never in two repositories.
    // Null only detaches.
    if (repository_) {
        std::erase(repository_->items_, this);
    }
    repository_ = value;
    if (repository_ && std::find(repository_->items_.begin(), repository_->items_.end(), this) == repository_->items_.end()) {
        repository_->items_.push_back(this);
    }
}

classes::TComponent* TclEditRepositoryItem::GetParentComponent() const { return repository_; }

void TclEditRepositoryItem::SetParentComponent(classes::TComponent* parent)
{
    // During loading the call is ignored, even for a wrong parent; ReadState sets the repository
    // then.
    if (HasState(classes::csLoading)) {
        return;
    }
    auto* repository = dynamic_cast<TclEditRepository*>(parent);
    if (parent && !repository) {
        throw NoRepositoryError(*this, *parent);
    }
    SetRepository(repository);
}

void TclEditRepositoryItem::ReadState(classes::TReader& reader)
{
    TComponent::ReadState(reader);
    // A reader without a parent leaves the present repository as it is.
    if (auto* repository = dynamic_cast<TclEditRepository*>(reader.Parent())) {
        SetRepository(repository);
    } else if (reader.Parent()) {
        throw NoRepositoryError(*this, *reader.Parent());
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclEditRepository

TclEditRepository::~TclEditRepository()
{
    Destroying();
    // Each deleted item erases itself from items_ through SetRepository(nullptr). Without that the
    // loop would delete the same pointer again.
    while (!items_.empty()) {
        delete items_.back();
    }
}

const classes::TClassInfo& TclEditRepository::StaticClass()
{
    static const classes::TClassInfo info("TclEditRepository", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createComponent = [](classes::TComponent* owner) { return new TclEditRepository(owner); };
    });
    return info;
}

TclEditRepositoryItem* TclEditRepository::CreateOwnedItem(const classes::TClassInfo& itemClass, classes::TComponent* owner)
{
    // Checked before anything is made, since the static_cast below is only valid for a descendant
    // of the item class.
    if (!itemClass.createComponent || !itemClass.InheritsFrom(TclEditRepositoryItem::StaticClass())) {
        throw classes::EComponentError("Invalid class typecast: " + itemClass.Name() + " is no repository item");
    }
    auto* item = static_cast<TclEditRepositoryItem*>(itemClass.createComponent(owner));
    item->SetRepository(this);
    return item;
}

void TclEditRepository::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    for (TclEditRepositoryItem* item : items_) {
        // Items owned by another component than root are left out: with a form as root, those made
        // by CreateItem are skipped, as the repository owns them.
        if (item->Owner() == root) {
            proc(item);
        }
    }
}

}  // namespace editors
