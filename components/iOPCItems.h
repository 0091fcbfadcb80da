#pragma once
// OPC items: each binds one published property of an instrument component (dotted for a property of a
// sub-object, "Font.Size") to an item of an OPC server, through the optional OPC library. Values the
// library reports are set into the property; a value the component sends goes to the first active item
// of its property. Without the library every item stays idle and no call reaches it.

#include "components/iOPCLoader.h"
#include "platform/classes/Collection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>

namespace components {

class TinOPCItem;

// What an item asks of the component that owns its list.
class IinOPCItemHost {
public:
    virtual bool QueryDesigning() = 0;
    virtual bool QueryLoading() = 0;
    // The kind of the writable published property of that (dotted) name; Unknown when there is none.
    virtual classes::TTypeKind PropertyKindByName(const std::string& name) = 0;
    virtual void HandleOPCItemData(TinOPCItem& item) = 0;
    // The component's error flag, as the item's quality says.
    virtual void SetOPCError(bool error) = 0;

protected:
    ~IinOPCItemHost() = default;
};

// The component's list of items, stored as its "OPCItems".
class TinOPCItemManager : public classes::TCollection {
public:
    TinOPCItemManager(IinOPCItemHost& host, classes::TPersistent* owner);
    // The items go while the list still knows its host, so each can take its signal off the library.
    ~TinOPCItemManager() override;

    IinOPCItemHost& Host() const { return host_; }
    TinOPCItem* Item(int index) const;

private:
    IinOPCItemHost& host_;
};

class TinOPCItem : public classes::TCollectionItem, public IinOPCItemCallback {
public:
    explicit TinOPCItem(classes::TCollection* collection);
    // Disconnects, ignoring the library's errors.
    ~TinOPCItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    const std::string& PropertyName() const { return propertyName_; }
    void SetPropertyName(const std::string& value);
    const std::string& GroupName() const { return groupName_; }
    void SetGroupName(const std::string& value);
    const std::string& ComputerName() const { return computerName_; }
    void SetComputerName(const std::string& value);
    const std::string& ServerName() const { return serverName_; }
    void SetServerName(const std::string& value);
    const std::string& ItemName() const { return itemName_; }
    void SetItemName(const std::string& value);
    std::int32_t UpdateRate() const { return updateRate_; }
    void SetUpdateRate(std::int32_t value);
    // Asked of the library; false without it.
    bool UpdateSuspended() const;
    bool AutoConnect() const { return autoConnect_; }
    void SetAutoConnect(bool value);
    bool AutoError() const { return autoError_; }
    void SetAutoError(bool value);

    classes::TTypeKind PropertyKind() const { return propertyKind_; }
    std::int32_t SignalHandle() const { return handle_; }
    const rtl::Variant& Value() const { return value_; }
    double TimeStamp() const { return timeStamp_; }
    std::uint16_t Quality() const { return quality_; }
    // Both bits of the good quality class are set.
    bool QualityGood() const { return (quality_ & 0xC0) == 0xC0; }

    bool Active() const;
    void Connect();
    void Disconnect();
    void Send(const rtl::Variant& value);
    void UpdateErrorFlag();
    // After the item was read from stored data: the error flag and the connection, errors ignored.
    void AfterRead();

    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    // Called by the library when the signal has new data; an error here stays here.
    void NewData() override;

private:
    IinOPCItemHost* Host() const;
    void Reconnect();

    std::string propertyName_;
    std::string groupName_;
    std::string computerName_ = "Local";
    std::string serverName_;
    std::string itemName_;
    std::int32_t updateRate_ = 500;
    bool autoConnect_ = true;
    bool autoError_ = false;
    classes::TTypeKind propertyKind_ = classes::TTypeKind::Unknown;
    std::int32_t handle_ = 0;
    rtl::Variant value_;
    double timeStamp_ = 0;
    std::uint16_t quality_ = 0;
};

}  // namespace components
