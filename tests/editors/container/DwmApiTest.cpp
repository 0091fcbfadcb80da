// Desktop composition: the system here is 5.1, so nothing is loaded and both answers are False; on a later
// system the library's own answer counts, and a library without the entry point answers False.

#include "tests/editors/EditorsFixture.h"

#include "editors/container/clDWMApi.h"

#include "platform/services/Modules.h"

#include <string>

namespace editorstest {
namespace {

std::int32_t CompositionOn(win::BOOL* enabled)
{
    *enabled = win::TRUE;
    return 0;
}

std::int32_t CompositionOff(win::BOOL* enabled)
{
    *enabled = win::FALSE;
    return 0;
}

class DwmApiTest : public EditorsTest {
protected:
    void TearDown() override
    {
        win::UnregisterModule("dwmapi.dll");
        EditorsTest::TearDown();
    }
    // Registers "dwmapi.dll" offering the procedure under the name; each load asks installed, counted.
    void Register(const char* name, std::int32_t (*proc)(win::BOOL*))
    {
        std::vector<win::ModuleProc> procs;
        if (proc) {
            procs.push_back({name, reinterpret_cast<win::FARPROC>(proc)});
        }
        win::RegisterModule("dwmapi.dll", procs, [this] {
            ++asked;
            return true;
        });
    }

    int asked = 0;
};

TEST_F(DwmApiTest, OnThisSystemNothingIsLoadedAndCompositionIsOff)
{
    Register("DwmIsCompositionEnabled", &CompositionOn);
    editors::finalize();
    editors::initialize();
    EXPECT_FALSE(editors::clDwmLibraryLoaded());
    EXPECT_FALSE(editors::clDesktopCompositionOn());
    EXPECT_EQ(asked, 0) << "the library is never asked for";
}

TEST_F(DwmApiTest, OnALaterSystemTheLibrarysAnswerCountsAndAMissingEntryAnswersFalse)
{
    struct Case {
        const char* what;
        bool registered;
        const char* name;
        std::int32_t (*proc)(win::BOOL*);
        bool loaded;
        bool on;
    };
    const Case cases[] = {
        {"composing", true, "DwmIsCompositionEnabled", &CompositionOn, true, true},
        {"switched off by the user", true, "DwmIsCompositionEnabled", &CompositionOff, true, false},
        {"without the entry point", true, "DwmIsCompositionEnabledX", &CompositionOn, true, false},
        {"without the library", false, nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        win::UnregisterModule("dwmapi.dll");
        if (c.registered) {
            Register(c.name, c.proc);
        }
        editors::detail::BindDwmApi(6);
        EXPECT_EQ(editors::clDwmLibraryLoaded(), c.loaded) << c.what;
        EXPECT_EQ(editors::clDesktopCompositionOn(), c.on) << c.what;
    }
    editors::detail::BindDwmApi(5);
    EXPECT_FALSE(editors::clDwmLibraryLoaded());
}

}  // namespace
}  // namespace editorstest
