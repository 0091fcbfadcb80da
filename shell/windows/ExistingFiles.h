#pragma once
// Project files as the disk holds them: whether a name is a file there, and which spelling of a name it
// has.

#include <string>

namespace shell {

// Whether name is a regular file; a name the system refuses (too long, not in the code page) is none.
bool ExistingFile(const std::string& name);
// The file of name's folder whose name is name's but for case; name itself when that exists or none does.
std::string ExistingSpelling(const std::string& name);

}  // namespace shell
