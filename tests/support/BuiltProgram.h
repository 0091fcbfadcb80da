#pragma once
// The program and tool binaries the tests start. A test names one by its definition (RIVUVE_PROGRAM,
// RIVUVE_ESTIMATE ..., made by the build's rivuve_starts_programs), which is this function's answer: this
// build's binary, unless RIVUVE_PROGRAM_BUILD names another build folder, then that build's, so that the same
// tests check the release build users run (test.sh runs the entries labelled "program" so, on the build run.sh
// makes). Programs only the tests build, which that build lacks, keep definitions of plain file names.

#include <cstdlib>
#include <string>
#include <string_view>

namespace testsupport {

// built: a binary of this build (under RIVUVE_BUILD_FOLDER).
inline std::string BuiltProgram(std::string_view built)
{
    constexpr std::string_view own = RIVUVE_BUILD_FOLDER "/";
    const char* other = std::getenv("RIVUVE_PROGRAM_BUILD");
    if (!other || !*other || !built.starts_with(own))
        return std::string(built);
    return std::string(other) + "/" + std::string(built.substr(own.size()));
}

}  // namespace testsupport
