// The first map is where a newcomer learns the game: a small seeded
// population of novices must mostly clear it at the first attempt, so a
// change that makes the opening unfair fails here. The whole difficulty
// report is `vaskorel-pilot --novice --report DIR`.
#include "MapTrial.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int Population = 12;
// The share of novices the first map lets through at the first attempt.
constexpr double FirstAttemptShare = 0.8;

TEST(FirstMapTest, MostNovicesClearItAtTheFirstAttempt) {
    // One attempt, with the time a person takes there: reading the signs and
    // practising at them make the map last well over a minute.
    const pilot::MapTrial trial(pilot::NoviceTraits{}, VASKOREL_MAP_SOURCES, pilot::MapTrialLimits{1, 60 * 240});
    int first = 0;
    for (int seed = 1; seed <= Population; ++seed) {
        const pilot::MapOutcome outcome = trial.Play(0, 10, static_cast<uint64_t>(seed));
        first += outcome.Cleared && outcome.Deaths == 0 ? 1 : 0;
        for (const pilot::Death& death : outcome.Died) {
            std::printf("novice %d died at (%.0f, %.0f): %s%s%s\n", seed, death.X, death.Y, death.Cause.c_str(),
                        death.ThrownBy.empty() ? "" : ", thrown in by ", death.ThrownBy.c_str());
        }
    }
    std::printf("%d of %d novices cleared map 1 at the first attempt\n", first, Population);
    EXPECT_GE(first, static_cast<int>(FirstAttemptShare * Population + 0.999));
}

}  // namespace
