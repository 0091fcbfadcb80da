// The program's "ready" line (RIVUVE_READY_FD) comes at the first idle time once the main window's first
// showing has put the start's windows on the screen: in the loop of the window the start shows over it
// (the first-run question, the command line's project) while it waits for the user, and only once.

#include "app/ReadySignal.h"
#include "shell/windows/AutoUpdateNote.h"
#include "shell/windows/Welcome.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/EnvironmentGuard.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace mainwindowtest {
namespace {

// A pipe whose write end goes to the program, which closes it; its read end never blocks.
class ReadyPipe {
public:
    ReadyPipe()
    {
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~ReadyPipe() { ::close(fds_[0]); }
    ReadyPipe(const ReadyPipe&) = delete;
    ReadyPipe& operator=(const ReadyPipe&) = delete;

    std::string WriteEnd() const { return std::to_string(fds_[1]); }
    // What was written so far.
    std::string Said()
    {
        char buffer[64];
        const ssize_t n = ::read(fds_[0], buffer, sizeof buffer);
        if (n > 0)
            said_.append(buffer, std::size_t(n));
        return said_;
    }

private:
    int fds_[2] = {-1, -1};
    std::string said_;
};

// A start that shows a window modally before the main window's start ends.
struct ModalStart {
    const char* name;
    bool firstRun;  // the update question; otherwise the command line's project in the analysis window
};

class ReadySignalTest : public MainWindowTest, public testing::WithParamInterface<ModalStart> {};

TEST_P(ReadySignalTest, ReadyComesWhileTheModalWindowOfTheStartWaitsForTheUser)
{
    ReadyPipe pipe;
    testsupport::EnvironmentGuard environment;
    environment.Set("RIVUVE_READY_FD", pipe.WriteEnd());
    app::ReadySignal ready;
    if (GetParam().firstRun) {
        Then([this, &pipe] {
            auto* question = Showing<shell::TAutoUpdateSelection>();
            ASSERT_NE(question, nullptr) << "no first-run window";
            EXPECT_EQ(pipe.Said(), "ready\n") << "no ready while the update question waits for the user";
            ClickOn(*question->CloseB);
        });
        Then([] { shell::Forms().Welc->Close(); });
    } else {
        const std::string file = scratch.Path("fan.kvx");
        std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), file);
        CommandLine({file});
        QuietStart();
        Then([&pipe] {
            ASSERT_TRUE(Analysis().Visible()) << "no analysis window";
            EXPECT_EQ(pipe.Said(), "ready\n") << "no ready while the command line's project waits for the user";
        });
        CloseAnalysis();
    }
    Start();
    ASSERT_TRUE(Main().Started());

    // Told once: the loop's idle time is the program's own again.
    EXPECT_FALSE(gui::Application()->OnIdle);
    EXPECT_EQ(pipe.Said(), "ready\n");
    driver.AdvanceBy(1000);
}

INSTANTIATE_TEST_SUITE_P(Starts, ReadySignalTest,
                         testing::Values(ModalStart{"FirstRunQuestion", true}, ModalStart{"CommandLineProject", false}),
                         [](const testing::TestParamInfo<ModalStart>& info) { return info.param.name; });

}  // namespace
}  // namespace mainwindowtest
