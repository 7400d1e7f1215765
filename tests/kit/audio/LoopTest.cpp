#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SoundFixture.h"

namespace soundtest {
namespace {

struct LoopCase {
    const char* Name;
    int LoopMilliseconds;
    int64_t LoopFrame;  // where the play must go on after the last frame
};

void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.Name; }

class LoopSeamTest : public SoundTest, public ::testing::WithParamInterface<LoopCase> {};

// Every frame of the file is different, so the output tells exactly which
// file frame was played when: the seam must jump from the last frame straight
// to the loop frame.
TEST_P(LoopSeamTest, GoesOnAtTheLoopFrameRightAfterTheLastOne) {
    constexpr int64_t Length = 20000;
    WriteSound(content.Path("Music/count.wav"), Format::Wav16, 44100, 2, Length, CountingSample);
    const int music = kit::LoadSoundMem("Music\\count.wav");
    ASSERT_GE(music, 0);
    ASSERT_EQ(kit::SetLoopPosSoundMem(GetParam().LoopMilliseconds, music), 0);
    ASSERT_EQ(kit::PlaySoundMem(music, kit::PlayLoop), 0);

    constexpr int Frames = 60000;
    const auto out = Mix(Frames);
    const int64_t loop = GetParam().LoopFrame;
    for (int64_t k = 0; k < Frames; ++k) {
        const int64_t file = k < Length ? k : loop + (k - Length) % (Length - loop);
        for (int side = 0; side < 2; ++side)
            ASSERT_FLOAT_EQ(out[k * 2 + side], static_cast<float>(CountingSample(file, side)))
                << "output frame " << k << " should be file frame " << file;
    }
    EXPECT_EQ(kit::CheckSoundMem(music), 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, LoopSeamTest,
                         ::testing::Values(LoopCase{"Middle", 100, 4410}, LoopCase{"Start", 0, 0},
                                           LoopCase{"LastFrame", 453, 19977},
                                           // A loop of no length would never end: the whole sound loops.
                                           LoopCase{"PastTheEnd", 10000, 0}),
                         [](const auto& test) { return std::string(test.param.Name); });

// A file of another rate is resampled as it plays. The tone is continuous
// across the seam only if the loop lands on the frame the milliseconds give
// at the file's rate, with nothing skipped or repeated.
TEST_F(SoundTest, ResampledLoopHasNoGapOrClick) {
    constexpr int LoopMilliseconds = 1010;
    constexpr int Period = 64;  // file frames; the loop holds whole periods
    for (const int rate : {22050, 48000}) {
        SCOPED_TRACE(rate);
        const int64_t loop = int64_t{LoopMilliseconds} * rate / 1000;
        const int64_t length = loop + Period * 100;
        auto tone = [loop](double fileFrame) {
            return 0.5 * std::sin(2 * std::numbers::pi * (fileFrame - static_cast<double>(loop)) / Period);
        };
        const std::string name = "Music/tone" + std::to_string(rate) + ".wav";
        WriteSound(content.Path(name), Format::Wav16, rate, 1, length,
                   [&](int64_t frame, int) { return tone(static_cast<double>(frame)); });
        const int music = kit::LoadSoundMem(name);
        ASSERT_GE(music, 0);
        kit::SetLoopPosSoundMem(LoopMilliseconds, music);
        kit::PlaySoundMem(music, kit::PlayLoop);

        // Three passes of the loop after the intro.
        const int frames = static_cast<int>((length + 3 * (length - loop)) * 44100 / rate);
        const auto out = Mix(frames);
        double worst = 0;
        int64_t worstFrame = 0;
        for (int64_t k = 0; k < frames; ++k) {
            const double error = std::abs(out[k * 2] - tone(static_cast<double>(k) * rate / 44100.0));
            if (error > worst) {
                worst = error;
                worstFrame = k;
            }
        }
        EXPECT_LT(worst, 0.005) << "at output frame " << worstFrame;
        kit::DeleteSoundMem(music);
    }
}

// MP3 carries encoder delay and padding; decoded gaplessly, the track is as
// long as what was encoded and its loop seam stays smooth.
TEST_F(SoundTest, Mp3IsGaplessAndLoopsSmoothly) {
    constexpr int64_t Length = 40 * kit::audio::FrameSamples;  // 40 frames
    constexpr int LoopMilliseconds = 200;                      // frame 8820
    constexpr int Period = 98;                                 // 450 Hz; the loop holds 210 whole periods
    static_assert((Length - 8820) % Period == 0);
    auto tone = [](double frame) { return 0.4 * std::sin(2 * std::numbers::pi * (frame - 8820) / Period); };
    WriteSound(content.Path("Music/tone.mp3"), Format::Mp3, 44100, 2, Length,
               [&](int64_t frame, int) { return tone(static_cast<double>(frame)); });
    const int music = kit::LoadSoundMem("Music\\tone.mp3");
    ASSERT_GE(music, 0);

    kit::PlaySoundMem(music, kit::PlayBack);
    AdvanceFrames(39);
    EXPECT_EQ(kit::CheckSoundMem(music), 1);
    AdvanceFrames(1);
    EXPECT_EQ(kit::CheckSoundMem(music), 0);

    kit::SetLoopPosSoundMem(LoopMilliseconds, music);
    kit::PlaySoundMem(music, kit::PlayLoop);
    const int frames = static_cast<int>(Length + 2 * (Length - 8820));
    const auto out = Mix(frames);
    double worst = 0;
    // The very first milliseconds carry the encoder's start-up.
    for (int64_t k = 2000; k < frames; ++k) {
        const int64_t file = k < Length ? k : 8820 + (k - Length) % (Length - 8820);
        worst = std::max(worst, std::abs(out[k * 2] - tone(static_cast<double>(file))));
    }
    EXPECT_LT(worst, 0.05);
}

}  // namespace
}  // namespace soundtest
