/*
 * Plays a constant 0.5 signal at one volume setting per case and measures how much quieter the
 * mixed output is. The volume is set before playback starts, then one output sample divided by 0.5
 * gives the gain in decibels. Silent cases must come out as exact zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "SoundFixture.h"

namespace soundtest {
namespace {

// The expected levels fit 50 * log10(Volume / 255): for 128 that is 50 * -0.2993 = -14.97.
struct VolumeCase {
    int Volume;
    double Decibels;  // below full level; NAN for silence
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << "volume " << c.Volume << " (" << c.Decibels << " dB)"; }

class VolumeTest : public SoundTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, FollowsTheVolumeCurve) {
    WriteSound(content.Path("Music/half.wav"), Format::Wav16, 44100, 2, 4410, [](int64_t, int) { return 0.5; });
    const int music = kit::LoadSoundMem("Music\\half.wav");
    ASSERT_GE(music, 0);
    ASSERT_EQ(kit::ChangeVolumeSoundMem(GetParam().Volume, music), 0);
    kit::PlaySoundMem(music, kit::PlayBack);

    const auto out = Mix(1000);
    // Silence has no finite level, since log10(0) is minus infinity, and no value is near NAN, so
    // these cases end before the logarithm.
    if (std::isnan(GetParam().Decibels)) {
        for (const float sample : out) ASSERT_EQ(sample, 0.0f);
        return;
    }
    const double decibels = 20 * std::log10(out[500] / 0.5);
    EXPECT_NEAR(decibels, GetParam().Decibels, 0.05);
    EXPECT_EQ(out[500], out[501]);
}

INSTANTIATE_TEST_SUITE_P(Curve, VolumeTest,
                         ::testing::Values(VolumeCase{255, 0.0}, VolumeCase{200, -5.28}, VolumeCase{128, -14.97},
                                           VolumeCase{0, NAN},
                                           // Out of range: clamped.
                                           VolumeCase{400, 0.0}, VolumeCase{-30, NAN}),
                         [](const ::testing::TestParamInfo<VolumeCase>& test) {
                             const int volume = test.param.Volume;
                             // Test names may hold only letters and digits here, so -30 becomes
                             // Minus30.
                             return (volume < 0 ? "Minus" : "") + std::to_string(volume < 0 ? -volume : volume);
                         });

}  // namespace
}  // namespace soundtest
