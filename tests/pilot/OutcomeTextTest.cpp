// A trial's outcome crosses from a worker process to the report as text: it
// must arrive exactly as measured, and a text that is not one must be refused.
#include "OutcomeText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

pilot::Death DeathOf(float x, float y, const char* cause, const char* by) {
    pilot::Death d;
    d.X = x;
    d.Y = y;
    d.Cause = cause;
    d.ThrownBy = by;
    return d;
}

// The floats are compared exactly, so a text form that rounded a coordinate would fail. The tests
// call this through EXPECT_TRUE with a written-out ==, because gtest's EXPECT_EQ would not find an
// operator that lives in this unnamed namespace instead of beside pilot::Death.
bool operator==(const pilot::Death& a, const pilot::Death& b) {
    return a.X == b.X && a.Y == b.Y && a.Cause == b.Cause && a.ThrownBy == b.ThrownBy;
}

TEST(OutcomeTextTest, OutcomesComeBackExactly) {
    pilot::RunOutcome run;
    run.Won = true;
    run.LastMap = 6;
    run.Deaths = 2;
    run.Frames = 21617;
    // The -1 checks that a sign survives between unsigned neighbours.
    run.ArrivalHp = {10, 9, 7, -1, 3, 10, 8};
    // Values such as 1.0e-7F have no exact short decimal, so they return equal only if enough
    // digits are written; nine significant ones suffice for a float. The second death's empty
    // thrower must come back empty although spaces part the fields.
    run.Died = {{2, DeathOf(1234.5678F, -0.1F, "pit", "Wolf")}, {6, DeathOf(1.0e-7F, 3e6F, "Kulipotch", "")}};
    pilot::RunOutcome runBack;
    ASSERT_TRUE(pilot::DecodeOutcome(pilot::EncodeOutcome(run), &runBack));
    EXPECT_EQ(runBack.Won, run.Won);
    EXPECT_EQ(runBack.GaveUp, run.GaveUp);
    EXPECT_EQ(runBack.LastMap, run.LastMap);
    EXPECT_EQ(runBack.Frames, run.Frames);
    EXPECT_EQ(runBack.ArrivalHp, run.ArrivalHp);
    ASSERT_EQ(runBack.Died.size(), run.Died.size());
    for (size_t i = 0; i < run.Died.size(); ++i) {
        EXPECT_EQ(runBack.Died[i].first, run.Died[i].first);
        EXPECT_TRUE(runBack.Died[i].second == run.Died[i].second) << i;
    }

    pilot::MapOutcome map;
    map.Deaths = 25;
    map.Frames = 90000;
    map.Stuck = true;
    map.Died = {DeathOf(0.3F, 0.7F, "spikes", "Crow")};
    pilot::MapOutcome mapBack;
    ASSERT_TRUE(pilot::DecodeOutcome(pilot::EncodeOutcome(map), &mapBack));
    EXPECT_EQ(mapBack.Cleared, map.Cleared);
    EXPECT_EQ(mapBack.Deaths, map.Deaths);
    EXPECT_EQ(mapBack.Frames, map.Frames);
    EXPECT_EQ(mapBack.Stuck, map.Stuck);
    ASSERT_EQ(mapBack.Died.size(), 1U);
    EXPECT_TRUE(mapBack.Died[0] == map.Died[0]);
}

TEST(OutcomeTextTest, TextsThatAreNoOutcomeAreRefused) {
    const std::string good = "map 1 2 300 4 0 1 10.5 20.5 pit -";
    pilot::MapOutcome map;
    ASSERT_TRUE(pilot::DecodeOutcome(good, &map));
    // In turn: nothing at all, the last field cut off, a word too many, the wrong leading word, a
    // count of two deaths with only one following, a number with a letter stuck to it, and a count
    // too large for 32 bits.
    for (const std::string& bad :
         {std::string(""), good.substr(0, good.size() - 2), good + " more",
          std::string("run 1 2 300 4 0 1 10.5 20.5 pit -"), std::string("map 1 2 300 4 0 2 10.5 20.5 pit -"),
          std::string("map 1 2 300 4 0 1 10.5x 20.5 pit -"), std::string("map 1 2 300 4 0 99999999999 1 1 pit -")}) {
        EXPECT_FALSE(pilot::DecodeOutcome(bad, &map)) << bad;
    }
    pilot::RunOutcome run;
    EXPECT_FALSE(pilot::DecodeOutcome(good, &run));
}

}  // namespace
