#pragma once
// Drawing surfaces and the fixture files of the GUI class library's tests.

#include "tests/support/DrawingSurface.h"
#include "tests/support/ScratchFolder.h"

#include <string>

namespace guitest {

using testsupport::Surface;

inline std::string FixturePath(const std::string& name)
{
    return std::string(RIVUVE_FIXTURES) + "/" + name;
}

inline std::string ReadFixture(const std::string& name)
{
    return testsupport::ReadBytes(FixturePath(name));
}

}  // namespace guitest
