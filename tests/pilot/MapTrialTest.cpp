// A novice's trial of a map is a measurement: the same seed must play the
// same trial whatever the process played before it, or a report would
// change with the order its trials ran in.
#include "MapTrial.h"

#include <gtest/gtest.h>

namespace {

constexpr int SamuraiMap = 3;  // its samurai draw from the game's random numbers

TEST(MapTrialTest, ASeedPlaysTheSameTrialWhateverCameBefore) {
    const pilot::MapTrial trial(pilot::NoviceTraits{}, VASKOREL_MAP_SOURCES, pilot::MapTrialLimits{3, 60 * 120});
    const pilot::MapOutcome first = trial.Play(SamuraiMap, 3, 11);
    trial.Play(SamuraiMap, 10, 12);  // leaves the random numbers elsewhere
    const pilot::MapOutcome again = trial.Play(SamuraiMap, 3, 11);
    EXPECT_EQ(again.Cleared, first.Cleared);
    EXPECT_EQ(again.Deaths, first.Deaths);
    EXPECT_EQ(again.Frames, first.Frames);
    EXPECT_EQ(again.HpLost, first.HpLost);
    EXPECT_EQ(again.Died.size(), first.Died.size());
}

}  // namespace
