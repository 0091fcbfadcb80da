// Starts the libraries the update library stands on, and it, once for every test of this binary.

#include "update/Update.h"

#include "tools/rescomp/ProgramResources.h"

#include "tests/support/GuiLibraries.h"

#include <gtest/gtest.h>

// The stand-in for the restart helper, compiled from tests/fixtures/update/helper.
namespace update_test_helper {
void initialize();
void finalize();
}  // namespace update_test_helper

namespace {

class UpdateLibraries : public ::testing::Environment {
public:
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        resources::initialize();
        update_test_helper::initialize();
        update::initialize();
    }
    void TearDown() override
    {
        update::finalize();
        update_test_helper::finalize();
        resources::finalize();
        testsupport::EndGuiLibraries();
    }
};

[[maybe_unused]] const auto* const libraries = ::testing::AddGlobalTestEnvironment(new UpdateLibraries);

}  // namespace
