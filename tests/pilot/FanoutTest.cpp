// The report's trials spread over worker processes must come back exactly as
// if one process had played them in order, and a worker that dies must fail
// the report rather than leave holes in it.
#include "Fanout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Texts of very different lengths, some far longer than a pipe holds.
std::string TextOf(int i) { return std::to_string(i) + ":" + std::string(static_cast<size_t>(i % 7) * 40000, 'x'); }

TEST(FanoutTest, WorkersGiveTheTextsOfOneProcessInOrder) {
    constexpr int Trials = 23;
    std::string reason;
    const std::vector<std::string> alone = pilot::Fanout::Run(Trials, 1, TextOf, &reason);
    ASSERT_EQ(alone.size(), static_cast<size_t>(Trials)) << reason;
    for (const int jobs : {2, 5, 40}) {
        const std::vector<std::string> spread = pilot::Fanout::Run(Trials, jobs, TextOf, &reason);
        EXPECT_EQ(spread, alone) << jobs << " jobs: " << reason;
    }
    EXPECT_TRUE(pilot::Fanout::Run(0, 4, TextOf, &reason).empty());
}

TEST(FanoutTest, AWorkerThatDiesFailsTheWhole) {
    std::string reason;
    const auto dies = [](int i) {
        if (i == 5) {
            ::_exit(9);  // as a crash in the middle of a trial would
        }
        return TextOf(i);
    };
    EXPECT_TRUE(pilot::Fanout::Run(12, 3, dies, &reason).empty());
    EXPECT_EQ(reason, "a worker failed");
}

}  // namespace
