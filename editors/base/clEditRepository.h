/*
 * Lets editors take their settings from a shared object and their defaults from a replaceable
 * provider. Ownership runs one way: a binding owns its provider and an item owns its properties
 * object, while listeners, editors and users of a provider are held or hold by plain pointer.
 * Whoever goes first must therefore tell the other side, which is what ClearUsers and ItemRemoved
 * are for. A repository and its items point at each other, and SetRepository changes both sides
 * together.
 */
#pragma once
// Three small collaborators of the editor base: the edit repository, whose items each own a properties
// object that any number of editors share; the data binding between an editor and where its value
// comes from (the base binding has no source: it reflects the editor and stores nothing); and the
// default values provider that a data source would answer through (the base provider answers constants).

#include "editors/base/clEditProperties.h"

#include "controls/clClasses.h"

#include "platform/classes/Component.h"
#include "platform/classes/Interfaces.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/Action.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <vector>

namespace editors {

class IclRepositoryItemObserver;
class TclCustomEdit;
class TclEditRepository;

// The questions a properties object can put to the source of its value. Formats and masks come
// back through the text argument, the rest as results.
class IclEditDefaultValuesProvider : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0xAE727882, 0x6FDF, 0x4E3A, {0xAB, 0x35, 0xE5, 0x8A, 0xB2, 0x8E, 0xFE, 0x7B}};
    virtual bool AllowsEditMode() = 0;
    // Every properties object whose provider this is forgets it.
    virtual void ClearUsers() = 0;
    virtual gui::TAlignment DefaultAlignment() = 0;
    virtual int DefaultValueKind() = 0;
    virtual bool SupportsEditMode() = 0;
    virtual void DefaultDisplayFormat(std::string& text) = 0;
    virtual void DefaultEditFormat(std::string& text) = 0;
    virtual void DefaultEditMask(std::string& text) = 0;
    virtual int ProviderQueryA() = 0;
    virtual int DefaultMaxLength() = 0;
    virtual double DefaultMaxValue() = 0;
    virtual double DefaultMinValue() = 0;
    virtual int DefaultPrecision() = 0;
    virtual bool DefaultReadOnly() = 0;
    virtual int ProviderQueryB() = 0;
    // The object behind the interface; ClearUsers compares it with itself to find its own users.
    virtual classes::TObject* ProviderObject() = 0;
    virtual bool HasDataStorage() = 0;
    virtual bool ProviderQueryC() = 0;
    virtual bool UsesProviderCurrencyFormat() = 0;
    virtual bool DataAvailable() = 0;
    virtual bool IsDisplayFormatDefined(bool editing) = 0;
    virtual bool HasEditFormat() = 0;
    virtual bool IsOnSetTextAssigned() = 0;
    virtual bool IsValidChar(char ch) = 0;

protected:
    // Protected and not virtual, so a provider can't be deleted through this interface; its owner
    // deletes it by its class.
    ~IclEditDefaultValuesProvider() = default;
};

// Answers as a source without formats, limits or restrictions would. A descendant overrides what
// its data knows better.
class TclCustomEditDefaultValuesProvider : public controls::TclInterfacedPersistent,
                                           public IclEditDefaultValuesProvider {
public:
    TclCustomEditDefaultValuesProvider() : TclInterfacedPersistent(nullptr) {}
    ~TclCustomEditDefaultValuesProvider() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    // Both counting calls do nothing and return -1: the lifetime belongs to the owning binding,
    // and releasing an interface never deletes the provider.
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }

    bool AllowsEditMode() override { return true; }
    void ClearUsers() override;
    gui::TAlignment DefaultAlignment() override { return gui::taLeftJustify; }
    int DefaultValueKind() override { return 3; }
    bool SupportsEditMode() override { return true; }
    // Clears what the caller passed in, so an empty text stands for no format and earlier content
    // isn't kept.
    void DefaultDisplayFormat(std::string& text) override { text.clear(); }
    void DefaultEditFormat(std::string& text) override { text.clear(); }
    void DefaultEditMask(std::string& text) override { text.clear(); }
    int ProviderQueryA() override { return 0; }
    int DefaultMaxLength() override { return 0; }
    double DefaultMaxValue() override { return 0.0; }
    double DefaultMinValue() override { return 0.0; }
    int DefaultPrecision() override { return 15; }
    bool DefaultReadOnly() override { return false; }
    int ProviderQueryB() override { return 0; }
    classes::TObject* ProviderObject() override { return this; }
    bool HasDataStorage() override { return false; }
    bool ProviderQueryC() override { return false; }
    bool UsesProviderCurrencyFormat() override { return false; }
    bool DataAvailable() override { return true; }
    bool IsDisplayFormatDefined(bool) override { return false; }
    bool HasEditFormat() override { return false; }
    bool IsOnSetTextAssigned() override { return false; }
    bool IsValidChar(char) override { return true; }
};

using TclEditDefaultValuesProviderClass = TclCustomEditDefaultValuesProvider* (*)();

// Stands between an editor and its value. In this base the value read is the editor's own
// EditValue and writing does nothing; a descendant with a real source overrides both ends.
class TclEditDataBinding : public classes::TPersistent {
public:
    explicit TclEditDataBinding(TclCustomEdit* edit);
    ~TclEditDataBinding() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclEditDataBinding* Create(TclCustomEdit* edit) { return new TclEditDataBinding(edit); }
    classes::TPersistent* GetOwner() const override;

    virtual void DefaultValuesChanged();
    virtual rtl::Variant GetDisplayValue();
    virtual bool IsModified();
    virtual bool IsEditing();
    virtual rtl::Variant GetStoredValue();
    virtual void Reset();
    virtual void ShowDisplayValue(const rtl::Variant& value);
    // Marks the editor modified and returns true, so this base never refuses an edit.
    virtual bool StartEditing();
    virtual void WriteStoredValue(const rtl::Variant&) {}
    virtual bool CanCheckValueBounds();
    // Goes through the virtual IsEditing, so a descendant that overrides IsEditing changes the
    // answer here as well.
    virtual bool CanPostEditValue() { return IsEditing(); }
    virtual bool ExecuteAction(gui::TBasicAction*) { return false; }
    virtual void EditModified();
    virtual bool UpdateAction(gui::TBasicAction*) { return false; }
    virtual void UpdateDisplayValue();
    virtual void RefreshBinding() {}

    IclEditDefaultValuesProvider* DefaultValuesProvider() const { return provider_.get(); }
    bool DataAvailable() const { return provider_->DataAvailable(); }
    // The editor handed to the constructor, which the binding also reports as its owner. The
    // binding's methods use it without a test for null.
    TclCustomEdit* Edit() const { return edit_; }

protected:
    // A descendant with its own provider class hands it in.
    TclEditDataBinding(TclCustomEdit* edit, TclEditDefaultValuesProviderClass providerClass);

private:
    TclCustomEdit* edit_;
    // Made once in the constructor and never replaced, so DefaultValuesProvider and DataAvailable
    // need no null test. The virtual destructor lets a descendant's provider be deleted through
    // this type.
    std::unique_ptr<TclCustomEditDefaultValuesProvider> provider_;
};

// Shares one properties object among its listeners. It belongs to a component owner and,
// separately, to at most one repository; the repository deletes it whoever the owner is.
class TclEditRepositoryItem : public classes::TComponent {
public:
    explicit TclEditRepositoryItem(classes::TComponent* owner)
        : TclEditRepositoryItem(owner, TclCustomEditProperties::Class())
    {
    }
    ~TclEditRepositoryItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Handler of the properties object's change event; passes the item itself, not the sender, to
    // the listeners.
    virtual void PropertiesChanged(classes::TObject* sender);
    // Adds the listener unless it is listed.
    virtual void Subscribe(IclRepositoryItemObserver* listener);
    // Reports the class given at construction. Overriding it doesn't change which properties
    // object is made, as the constructor uses its argument.
    virtual TclCustomEditPropertiesClass GetPropertiesClass() const { return propertiesClass_; }
    // The class name's part after "TclEditRepository" behind the repository's name.
    virtual void GetBaseName(std::string& name) const;
    virtual void Unsubscribe(IclRepositoryItemObserver* listener);

    TclCustomEditProperties* Properties() const { return properties_.get(); }
    // Assigns into the existing object instead of replacing it, so pointers from Properties() stay
    // valid and the value passed in remains the caller's.
    void SetProperties(TclCustomEditProperties* value) { properties_->Assign(value); }
    TclEditRepository* Repository() const { return repository_; }
    void SetRepository(TclEditRepository* value);
    int ListenerCount() const { return int(listeners_.size()); }

    // The parent is the repository, not the owner: an item outside a repository has no parent even
    // when a component owns it.
    bool HasParent() const override { return repository_ != nullptr; }
    classes::TComponent* GetParentComponent() const override;
    // Anything but a repository is the invalid type-cast error.
    void SetParentComponent(classes::TComponent* parent) override;
    void ReadState(classes::TReader& reader) override;

    classes::TNotifyEvent PropertiesEvents;

protected:
    // For descendants with their own properties class. The object is created with the item as its
    // owner.
    TclEditRepositoryItem(classes::TComponent* owner, const TclCustomEditPropertiesClass& propertiesClass);

private:
    TclCustomEditPropertiesClass propertiesClass_;
    // Not owned and without duplicates. A listener has to unsubscribe before it is destroyed, or
    // the next change would call a dead object.
    std::vector<IclRepositoryItemObserver*> listeners_;
    std::unique_ptr<TclCustomEditProperties> properties_;
    // Set only by SetRepository, which keeps it in step with the repository's items_; writing it
    // directly would leave a stale entry there.
    TclEditRepository* repository_ = nullptr;
};

using TclEditRepositoryItemClass = const classes::TClassInfo&;

// Keeps items in the order they joined and deletes those still listed when it is destroyed,
// including items that another component owns.
class TclEditRepository : public classes::TComponent {
public:
    explicit TclEditRepository(classes::TComponent* owner) : TComponent(owner) {}
    ~TclEditRepository() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Makes the repository the owner as well as the parent; CreateOwnedItem lets the caller name
    // another owner, such as the form that should store the item.
    virtual TclEditRepositoryItem* CreateItem(const classes::TClassInfo& itemClass) { return CreateOwnedItem(itemClass, this); }
    virtual TclEditRepositoryItem* CreateOwnedItem(const classes::TClassInfo& itemClass, classes::TComponent* owner);

    int Count() const { return int(items_.size()); }
    // The checked access throws std::out_of_range for an index outside 0 to Count() - 1; a
    // negative one converts to a huge unsigned value and throws too.
    TclEditRepositoryItem* Items(int index) const { return items_.at(index); }
    void GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root) override;

private:
    // Gives SetRepository access to items_, which has no public way to add or remove an item.
    friend class TclEditRepositoryItem;
    std::vector<TclEditRepositoryItem*> items_;
};

}  // namespace editors
