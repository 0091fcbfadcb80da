/*
 * Reads settings so that a value of the wrong registry type is repaired instead of stopping the
 * caller. The three typed readers pass their own read as a lambda to ReadRepaired, which runs it,
 * and on a registry error writes the default and runs it again.
 */
#include "shell/windows/StoreAccess.h"

#include "platform/registry/Registry.h"
#include "platform/rtl/Numbers.h"

namespace shell {

namespace {

// The registry refuses to read a value of another type as text; nothing else of a read raises.
template <class Read>
auto ReadRepaired(components::TKitAbstractStore& store, const std::string& section, const std::string& item,
                  const std::string& defaultText, Read read)
{
    try {
        return read();
    } catch (const win::ERegistryException&) {
        // The default goes in as text, which replaces the value of the other type, so the second
        // read finds something it accepts. That read is outside the try: an error it raises
        // reaches the caller.
        store.WriteString(section, item, defaultText);
        return read();
    }
}

}  // namespace

std::string ReadStoredText(components::TKitAbstractStore& store, const std::string& section, const std::string& item,
                           const std::string& defaultValue)
{
    return ReadRepaired(store, section, item, defaultValue,
                        [&] { return store.ReadString(section, item, defaultValue); });
}

bool ReadStoredFlag(components::TKitAbstractStore& store, const std::string& section, const std::string& item,
                    bool defaultValue)
{
    // The repair text must be the form the store holds for a flag, "1" or "0".
    return ReadRepaired(store, section, item, defaultValue ? "1" : "0",
                        [&] { return store.ReadBoolean(section, item, defaultValue); });
}

std::int32_t ReadStoredNumber(components::TKitAbstractStore& store, const std::string& section,
                              const std::string& item, std::int32_t defaultValue)
{
    return ReadRepaired(store, section, item, rtl::IntToStr(defaultValue),
                        [&] { return store.ReadInteger(section, item, defaultValue); });
}

}  // namespace shell
