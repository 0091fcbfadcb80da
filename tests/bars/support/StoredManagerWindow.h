#pragma once
// The text of a stored window whose bar manager holds the given objects (their own lines, indented by four).

#include <string>

namespace barstest {

inline std::string StoredManagerWindow(const std::string& objects)
{
    return "object Stored: TForm\n"
           "  object Manager: TuxBarManager\n" +
           objects +
           "  end\n"
           "end\n";
}

}  // namespace barstest
