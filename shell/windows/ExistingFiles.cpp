#include "shell/windows/ExistingFiles.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

namespace shell {

bool ExistingFile(const std::string& name)
{
    try {
        return !name.empty() && rtl::FileExists(name);
    } catch (const rtl::Exception&) {
        return false;
    }
}

// A project saved as x.KVX beside x.kvx would leave the user two projects of one name.
std::string ExistingSpelling(const std::string& name)
{
    if (ExistingFile(name))
        return name;
    const std::string folder = rtl::ExtractFilePath(name);
    const std::string wanted = rtl::ExtractFileName(name);
    rtl::TSearchRec entry;
    for (int result = rtl::FindFirst(folder + "*", rtl::faAnyFile, entry); result == 0; result = rtl::FindNext(entry))
        if (rtl::AnsiSameText(entry.Name, wanted) && ExistingFile(folder + entry.Name))
            return folder + entry.Name;
    return name;
}

}  // namespace shell
