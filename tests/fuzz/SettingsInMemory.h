#pragma once
// The registry of one input, in memory only: a store held open over the input keeps every change from
// the file (writing it, with its lock and its flush to the disk, costs many times what a command does;
// the registry target fuzzes the file), and the file lies in a folder that is never made, so nothing
// is read either. Each input starts from an empty registry, so nothing one input stored reaches the
// next. The next input forgets the changes, and with them the open count, before the held store
// closes: closing it then writes nothing.
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/ScratchFolder.h"

#include <memory>
#include <string>

namespace fuzz {

class SettingsInMemory {
public:
    explicit SettingsInMemory(const std::string& key)
    {
        Forget();
        held_ = std::make_unique<win::TRegIniFile>(key);
    }
    ~SettingsInMemory()
    {
        Forget();
        held_.reset();
    }
    SettingsInMemory(const SettingsInMemory&) = delete;
    SettingsInMemory& operator=(const SettingsInMemory&) = delete;

private:
    static void Forget()
    {
        static const testsupport::ScratchFolder folder;
        win::UseRegistryFile(folder.Path("never-made/registry"));
    }

    std::unique_ptr<win::TRegIniFile> held_;
};

}  // namespace fuzz
