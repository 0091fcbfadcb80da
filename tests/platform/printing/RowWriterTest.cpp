// The rows of a page reach the job on the writer's thread in the order they were given, and a job that
// fails stops the page: its failure comes back from the next call and every one after, and no band after
// it reaches the job, though the next may already wait in line for it.

#include "platform/printing/detail/RowWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace win;

// Keeps the first byte of every band it takes; refuses the band numbered failing (1 the first).
class CountingJob final : public PrintJob {
public:
    explicit CountingJob(int failing) : failing_(failing) {}

    RowOrder StartPage(const PageSetup&) override { return {}; }
    void WriteRows(const std::uint8_t* rows, int count) override
    {
        taken.push_back(std::string(1, char(rows[0])) + std::to_string(count));
        if (int(taken.size()) == failing_) {
            throw EPrintError("Paper jam");
        }
    }
    void EndPage() override {}
    void Finish() override {}
    void Abort() noexcept override {}

    std::vector<std::string> taken;  // read once the writer has waited

private:
    int failing_;
};

TEST(RowWriterTest, BandsReachTheJobInOrderAndAFailureStopsThePage)
{
    struct Case {
        int failing;                      // the band the job refuses, 0 none
        int raisingCall;                  // the call that raises: 1..3 the writes, 4 the wait, 0 none
        std::vector<std::string> taken;   // what reached the job
    };
    const Case cases[] = {
        {0, 0, {"a2", "b3", "c1"}},
        {1, 2, {"a2"}},
        {2, 3, {"a2", "b3"}},
        {3, 4, {"a2", "b3", "c1"}},
    };
    // Each band's rows stay as they are until the next call, as the writer asks.
    const std::uint8_t bands[3][1] = {{'a'}, {'b'}, {'c'}};
    const int counts[3] = {2, 3, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE("failing band " + std::to_string(c.failing));
        CountingJob job(c.failing);
        int raised = 0;
        {
            detail::RowWriter writer(job);
            try {
                for (int band = 0; band < 3; ++band) {
                    raised = band + 1;
                    writer.Write(bands[band], counts[band]);
                }
                raised = 4;
                writer.Wait();
                raised = 0;
            } catch (const EPrintError& error) {
                EXPECT_STREQ(error.what(), "Paper jam");
                // A caller that goes on regardless hands nothing more to the job.
                const std::uint8_t more[1] = {'d'};
                EXPECT_THROW(writer.Write(more, 1), EPrintError);
                EXPECT_THROW(writer.Wait(), EPrintError);
            }
        }
        EXPECT_EQ(raised, c.raisingCall);
        EXPECT_EQ(job.taken, c.taken);
    }
}

// A page abandoned with a band in hand ends once the job has taken it, its failure dropped.
TEST(RowWriterTest, AnAbandonedPageEndsOnceTheBandInHandIsTaken)
{
    const std::uint8_t rows[1] = {'a'};
    for (const int failing : {0, 1}) {
        CountingJob job(failing);
        {
            detail::RowWriter writer(job);
            writer.Write(rows, 1);
        }
        EXPECT_EQ(job.taken, std::vector<std::string>{"a1"});
    }
}

}  // namespace
