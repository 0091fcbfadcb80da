#pragma once
// Reads and writes of the settings store bracketed by its Open and Close, and the program's reads of its
// settings, which never fail.

#include "components/KitStore.h"

#include <cstdint>
#include <string>

namespace shell {

// Runs work with the settings store open; a read or write that fails still closes it, and the store's
// own failure (closing writes the settings out) goes on to whoever handles it.
template <class Work>
void WithStoreOpen(components::TKitRegistryStore& store, Work work)
{
    store.Open();
    try {
        work();
    } catch (...) {
        store.Close();
        throw;
    }
    store.Close();
}

// The store's reads of an item, with the store open. An item the store holds as something other than text
// (a number another program or a hand put there), which the store refuses to read, counts as absent: its
// default is written in its place and read, so one such value cannot stop the program at every start.
std::string ReadStoredText(components::TKitAbstractStore& store, const std::string& section, const std::string& item,
                           const std::string& defaultValue);
bool ReadStoredFlag(components::TKitAbstractStore& store, const std::string& section, const std::string& item,
                    bool defaultValue);
std::int32_t ReadStoredNumber(components::TKitAbstractStore& store, const std::string& section,
                              const std::string& item, std::int32_t defaultValue);

}  // namespace shell
