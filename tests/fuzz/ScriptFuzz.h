#pragma once
// What the script fuzzers of one language (SCRIPT_LANGUAGE, given by the build) share: how a finding
// ends the run, and the small unit every used unit is answered with.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Finding(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// A unit that parses in its language; in another one (a "#language" line) it may well not.
inline std::string FixedUnit()
{
    const std::string_view language = SCRIPT_LANGUAGE;
    if (language == "ZododuVudizu")
        return "procedure U; begin end;\r\nbegin end.\r\n";
    if (language == "Z++Everav")
        return "int u() { return 1; }\r\n{}\r\n";
    if (language == "RorozEdedod")
        return "Sub U()\r\nEnd Sub\r\n";
    return "function u() { return 1; }\r\n";
}

}  // namespace fuzz
