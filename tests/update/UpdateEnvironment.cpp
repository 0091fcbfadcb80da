// Starts the libraries the update library stands on, and it, once for every test of this binary.

#include "update/Update.h"

#include "tools/rescomp/ProgramResources.h"

#include "tests/support/GuiLibraries.h"

#include <gtest/gtest.h>

// The restart helper, as the program carries it.
namespace helper_resources {
void initialize();
void finalize();
}  // namespace helper_resources

namespace {

class UpdateLibraries : public ::testing::Environment {
public:
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        resources::initialize();
        helper_resources::initialize();
        update::initialize();
    }
    void TearDown() override
    {
        update::finalize();
        helper_resources::finalize();
        resources::finalize();
        testsupport::EndGuiLibraries();
    }
};

[[maybe_unused]] const auto* const libraries = ::testing::AddGlobalTestEnvironment(new UpdateLibraries);

}  // namespace
