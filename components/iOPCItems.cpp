/*
 * Binds published properties of a component to signals of the OPC library. A non-zero handle_ is a
 * signal the library holds for the item: Connect obtains it, Disconnect gives it up, and the
 * setters for the other names and the rate go through Reconnect so that a live signal follows the
 * change. In the other direction the library calls NewData, which fetches the data and passes the
 * item to its host. The host is reached through the owning collection; without one the item
 * neither connects nor reports.
 */
#include "components/iOPCItems.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/CodePage.h"

namespace components {

TinOPCItemManager::TinOPCItemManager(IinOPCItemHost& host, classes::TPersistent* owner)
    : classes::TCollection(TinOPCItem::StaticClass(), owner, "OPCItems"), host_(host)
{
}

// Clearing has to happen in this body: once it ends the object is a plain TCollection, the cast in
// TinOPCItem::Host fails, and Disconnect would return without removing the signals.
TinOPCItemManager::~TinOPCItemManager()
{
    Clear();
}

TinOPCItem* TinOPCItemManager::Item(int index) const
{
    return static_cast<TinOPCItem*>(Items(index));
}

TinOPCItem::TinOPCItem(classes::TCollection* collection) : classes::TCollectionItem(collection) {}

TinOPCItem::~TinOPCItem()
{
    try {
        Disconnect();
    } catch (const std::exception&) {
    }
}

const classes::TClassInfo& TinOPCItem::StaticClass()
{
    // The defaults 500, 1 and 0 repeat the initial values of updateRate_, autoConnect_ and
    // autoError_; change them together.
    static const classes::TClassInfo info("TinOPCItem", &classes::TCollectionItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TinOPCItem>(c)
            .Property("PropertyName", &TinOPCItem::PropertyName, &TinOPCItem::SetPropertyName)
            .Property("GroupName", &TinOPCItem::GroupName, &TinOPCItem::SetGroupName)
            .Property("ComputerName", &TinOPCItem::ComputerName, &TinOPCItem::SetComputerName)
            .Property("ServerName", &TinOPCItem::ServerName, &TinOPCItem::SetServerName)
            .Property("ItemName", &TinOPCItem::ItemName, &TinOPCItem::SetItemName)
            .Property("UpdateRate", &TinOPCItem::UpdateRate, &TinOPCItem::SetUpdateRate)
            .Default(500)
            .Property("UpdateSuspended", &TinOPCItem::UpdateSuspended)
            .Property("AutoConnect", &TinOPCItem::AutoConnect, &TinOPCItem::SetAutoConnect)
            .Default(1)
            .Property("AutoError", &TinOPCItem::AutoError, &TinOPCItem::SetAutoError)
            .Default(0);
    });
    return info;
}

IinOPCItemHost* TinOPCItem::Host() const
{
    auto* manager = dynamic_cast<TinOPCItemManager*>(Collection());
    return manager ? &manager->Host() : nullptr;
}

void TinOPCItem::SetPropertyName(const std::string& value)
{
    propertyName_ = value;
    IinOPCItemHost* host = Host();
    propertyKind_ = host ? host->PropertyKindByName(value) : classes::TTypeKind::Unknown;
}

// Only an item that is active now is connected again; for an idle one the new setting waits for
// the next Connect.
void TinOPCItem::Reconnect()
{
    if (OPCLibraryLoaded() && Active())
        Connect();
}

void TinOPCItem::SetGroupName(const std::string& value)
{
    groupName_ = value;
    Reconnect();
}

void TinOPCItem::SetComputerName(const std::string& value)
{
    computerName_ = value;
    Reconnect();
}

void TinOPCItem::SetServerName(const std::string& value)
{
    serverName_ = value;
    Reconnect();
}

void TinOPCItem::SetItemName(const std::string& value)
{
    itemName_ = value;
    Reconnect();
}

void TinOPCItem::SetUpdateRate(std::int32_t value)
{
    updateRate_ = value;
    Reconnect();
}

bool TinOPCItem::UpdateSuspended() const
{
    return OPCLibraryLoaded() && handle_ != 0 && OPCSignalGetUpdateSuspended(handle_);
}

void TinOPCItem::SetAutoConnect(bool value)
{
    autoConnect_ = value;
    IinOPCItemHost* host = Host();
    // While the owner loads, the value is only stored, since the names may not be read yet;
    // AfterRead connects later. Clearing the value leaves an existing signal in place.
    if (OPCLibraryLoaded() && host && !host->QueryLoading() && value)
        Connect();
}

void TinOPCItem::SetAutoError(bool value)
{
    autoError_ = value;
    if (value)
        UpdateErrorFlag();
}

bool TinOPCItem::Active() const
{
    IinOPCItemHost* host = Host();
    return host && !host->QueryDesigning() && OPCLibraryLoaded() && OPCSignalGetActive(handle_);
}

void TinOPCItem::Connect()
{
    IinOPCItemHost* host = Host();
    if (!OPCLibraryLoaded() || !host || host->QueryDesigning())
        return;
    if (autoError_)
        UpdateErrorFlag();
    if (handle_ != 0)
        Disconnect();
    auto blank = [](const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; };
    // Property and item are required, plus a group or a server: group "G1" with a server of spaces
    // passes, while both blank ends here, with the old signal already removed.
    if (blank(propertyName_) || blank(itemName_) || (blank(groupName_) && blank(serverName_)))
        return;
    if (Active())
        Disconnect();
    const bool text = propertyKind_ == classes::TTypeKind::LString || propertyKind_ == classes::TTypeKind::WString ||
                      propertyKind_ == classes::TTypeKind::String;
    // String kinds ask for data type 8, others for 0. The library receives this item as its
    // callback, so the item must outlive the signal. If the call raises, handle_ stays 0.
    handle_ = OPCSignalAdd(rtl::AnsiToWide(computerName_), rtl::AnsiToWide(serverName_), rtl::AnsiToWide(itemName_),
                           rtl::AnsiToWide(groupName_), updateRate_, text ? 8 : 0, this);
}

void TinOPCItem::Disconnect()
{
    IinOPCItemHost* host = Host();
    if (!OPCLibraryLoaded() || !host || host->QueryDesigning())
        return;
    OPCSignalRemove(handle_);
    handle_ = 0;
}

void TinOPCItem::Send(const rtl::Variant& value)
{
    if (OPCLibraryLoaded())
        OPCSignalSendData(handle_, value);
}

void TinOPCItem::UpdateErrorFlag()
{
    IinOPCItemHost* host = Host();
    // An inactive item leaves the host's flag as it was. For an active one, quality 0x40 sets the
    // flag and 0xC0 clears it.
    if (host && Active())
        host->SetOPCError(!QualityGood());
}

void TinOPCItem::AfterRead()
{
    try {
        if (autoError_)
            UpdateErrorFlag();
        IinOPCItemHost* host = Host();
        if (autoConnect_ && host && !host->QueryDesigning())
            Connect();
    } catch (const std::exception&) {
    }
}

void TinOPCItem::NewData()
{
    try {
        // All three are fetched before anyone is told, because the flag and the host read them. A
        // failing fetch skips both, and the exception is held here so that it does not unwind into
        // the library that made the call.
        value_ = OPCSignalGetData(handle_);
        timeStamp_ = OPCSignalGetTimeStamp(handle_);
        quality_ = OPCSignalGetQuality(handle_);
        if (autoError_)
            UpdateErrorFlag();
        if (IinOPCItemHost* host = Host())
            host->HandleOPCItemData(*this);
    } catch (const std::exception&) {
    }
}

}  // namespace components
