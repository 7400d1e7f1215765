#include "kit/audio/MasterBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

using kit::audio::MasterBus;

struct BusCase {
    const char* Name;
    float Left, Right;  // the voices' sum, held for half a second
    bool Limits;
};

// Only the name in the test listing.
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.Name; }

class MasterBusTest : public ::testing::TestWithParam<BusCase> {};

// Whatever comes in, nothing goes out above the ceiling; below it the bus is
// the fixed gain alone, and the two channels keep their balance.
TEST_P(MasterBusTest, HoldsTheCeiling) {
    const BusCase c = GetParam();
    MasterBus bus;
    std::vector<float> mix(44100);  // half a second of stereo
    for (size_t i = 0; i < mix.size(); i += 2) mix[i] = c.Left, mix[i + 1] = c.Right;
    bus.Process(mix.data(), static_cast<int64_t>(mix.size() / 2));
    for (size_t i = 0; i < mix.size(); i += 2) {
        ASSERT_LE(std::fabs(mix[i]), MasterBus::Ceiling) << i;
        ASSERT_LE(std::fabs(mix[i + 1]), MasterBus::Ceiling) << i;
        if (c.Right != 0.0f) {
            ASSERT_NEAR(mix[i] / mix[i + 1], c.Left / c.Right, 1e-5) << i;
        }
    }
    EXPECT_EQ(bus.LimitedFrames() > 0, c.Limits);
    if (!c.Limits) {
        EXPECT_EQ(mix.back(), c.Right * MasterBus::Gain);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MasterBusTest,
                         ::testing::Values(BusCase{"Quiet", 0.5f, -0.25f, false},
                                           BusCase{"FullScale", 1.0f, 1.0f, false},
                                           BusCase{"TwiceFull", 2.0f, -1.0f, true},
                                           BusCase{"TenVoicesAtFull", -10.0f, 10.0f, true}),
                         [](const auto& test) { return std::string(test.param.Name); });

// After a loud moment the level comes back within a fraction of a second,
// not at the next loud one.
TEST(MasterBusRecoveryTest, ComesBackAfterAPeak) {
    MasterBus bus;
    std::vector<float> mix(2 * 4410, 4.0f);  // 0.1 s far too loud
    bus.Process(mix.data(), 4410);
    EXPECT_LT(bus.Reduction(), 0.5f);
    std::vector<float> quiet(2 * 22050, 0.1f);  // then half a second of quiet
    bus.Process(quiet.data(), 22050);
    EXPECT_GT(bus.Reduction(), 0.99f);
    EXPECT_NEAR(quiet.back(), 0.1f * MasterBus::Gain, 0.001f);
}

}  // namespace
