#pragma once
// Work on a window's settings store between its Open and Close.

#include "components/KitStore.h"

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

}  // namespace shell
