#pragma once
// The program and tool binaries the tests start. They are this build's, unless RIVUVE_PROGRAM_BUILD names
// another build folder: then they are that build's, so that the same tests check the release build users
// run (test.sh runs the entries labelled "program" so, on the build run.sh makes). Programs only the tests
// build, which that build lacks, are named as they are.

#include <cstdlib>
#include <string>
#include <string_view>

namespace testsupport {

// built: a binary of this build (under RIVUVE_BUILD_FOLDER), as the build's RIVUVE_... definitions name it.
inline std::string BuiltProgram(std::string_view built)
{
    constexpr std::string_view own = RIVUVE_BUILD_FOLDER "/";
    const char* other = std::getenv("RIVUVE_PROGRAM_BUILD");
    if (!other || !*other || !built.starts_with(own))
        return std::string(built);
    return std::string(other) + "/" + std::string(built.substr(own.size()));
}

}  // namespace testsupport
