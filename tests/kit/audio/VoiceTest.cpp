/*
 * Checks what a sound handle does once loaded: how its plays overlap, end, stop and fade, and what
 * a bad handle returns. Most tests use the SoundTest fixture and move time themselves, either with
 * Mix, which returns the samples to compare, or with AdvanceFrames, which steps the frame clock
 * when only the playing state matters. The last test starts the kit through Init instead, because
 * it reads the headless record of calls.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "kit/Headless.h"
#include "kit/audio/Voice.h"

namespace soundtest {
namespace {

constexpr int Level = 3277;  // 0.1 as a 16-bit sample
// A whole number over 32768 survives the 16-bit file exactly, which the 1e-6 tolerances below rely
// on; a plain 0.1 would be rounded.
constexpr float LevelOut = Level / 32768.0f;

TEST_F(SoundTest, ThreeVoicesOverlapAndAFourthPlayRestartsTheOldest) {
    WriteSound(content.Path("SoundEffects/hit.wav"), Format::Wav16, 44100, 1, 3000,
               [](int64_t, int) { return Level / 32768.0; });
    const int hit = kit::LoadSoundMem("SoundEffects\\hit.wav", 3);
    ASSERT_GE(hit, 0);

    // Plays at output frames 0 (A), 500 (B), 1000 (C) and 1500 (D). D must
    // take A's voice: B, C and D then end at 3500, 4000 and 4500. Had D taken
    // the newest voice (C), only two would sound from 3000.
    std::vector<float> out;
    // Each play starts at the frame where the previous Mix ended. The last Mix is longer, 3500
    // frames, to run past D's end at 4500 into 500 frames of silence.
    for (int play = 0; play < 4; ++play) {
        EXPECT_EQ(kit::PlaySoundMem(hit, kit::PlayBack), 0);
        const auto part = Mix(play < 3 ? 500 : 3500);
        out.insert(out.end(), part.begin(), part.end());
    }
    struct Segment {
        int From, To, Voices;
    };
    // While A fades there is a fourth, shrinking share in the sum: four levels at frame 1500, then
    // down to 3 + 1/Fade. The table therefore skips those frames and the loop after it checks
    // them.
    constexpr int Fade = kit::audio::FadeFrames;
    const Segment expected[] = {{0, 500, 1},     {500, 1000, 2},  {1000, 1500, 3}, {1500 + Fade, 3500, 3},
                                {3500, 4000, 2}, {4000, 4500, 1}, {4500, 5000, 0}};
    for (const Segment& segment : expected)
        for (int frame = segment.From; frame < segment.To; ++frame)
            for (int side = 0; side < 2; ++side)
                ASSERT_NEAR(out[frame * 2 + side], static_cast<float>(segment.Voices) * LevelOut, 1e-6)
                    << "frame " << frame << " should have " << segment.Voices << " voices";
    // Meanwhile A, cut short, fades out instead of clicking.
    for (int k = 0; k < Fade; ++k)
        ASSERT_NEAR(out[(1500 + k) * 2], (3 + static_cast<float>(Fade - k) / Fade) * LevelOut, 1e-6)
            << "fade frame " << k;
    EXPECT_EQ(kit::CheckSoundMem(hit), 0);
}

TEST_F(SoundTest, CheckSoundMemFollowsTheHeadlessFrameClock) {
    // Exactly ten frames of samples.
    WriteSound(content.Path("SoundEffects/ten.wav"), Format::Wav16, 44100, 2, 10 * kit::audio::FrameSamples,
               [](int64_t, int) { return 0.2; });
    const int ten = kit::LoadSoundMem("SoundEffects\\ten.wav");
    ASSERT_GE(ten, 0);
    EXPECT_EQ(kit::CheckSoundMem(ten), 0);

    kit::PlaySoundMem(ten, kit::PlayBack);
    // Nine frames leave exactly one frame of samples unplayed, so the next step must end the
    // sound, neither sooner nor later.
    AdvanceFrames(9);
    EXPECT_EQ(kit::CheckSoundMem(ten), 1);
    AdvanceFrames(1);
    EXPECT_EQ(kit::CheckSoundMem(ten), 0);

    kit::PlaySoundMem(ten, kit::PlayLoop);
    // Ten times the file's length, so only a loop can still be playing.
    AdvanceFrames(100);
    EXPECT_EQ(kit::CheckSoundMem(ten), 1);
    EXPECT_EQ(kit::StopSoundMem(ten), 0);
    EXPECT_EQ(kit::CheckSoundMem(ten), 0);

    // A play always starts from the first sample, even with another play
    // running.
    kit::PlaySoundMem(ten, kit::PlayBack);
    AdvanceFrames(5);
    // The first play has five frames left here. Still playing nine frames later can only be due to
    // the second play, and ending at ten shows that it began at the first sample.
    kit::PlaySoundMem(ten, kit::PlayBack);
    AdvanceFrames(9);
    EXPECT_EQ(kit::CheckSoundMem(ten), 1);
    AdvanceFrames(1);
    EXPECT_EQ(kit::CheckSoundMem(ten), 0);
}

TEST_F(SoundTest, StoppedSoundFadesOutWithoutAClick) {
    WriteSound(content.Path("Music/hum.wav"), Format::Wav16, 44100, 2, 44100, [](int64_t, int) { return 0.5; });
    const int hum = kit::LoadSoundMem("Music\\hum.wav");
    ASSERT_GE(hum, 0);
    kit::PlaySoundMem(hum, kit::PlayLoop);
    // Brings the voice to its steady level, well before the end of the 44100-frame file, so no
    // loop seam falls into the fade.
    Mix(1000);
    kit::StopSoundMem(hum);
    EXPECT_EQ(kit::CheckSoundMem(hum), 0);  // stopped at once, only its sound fades

    constexpr int Fade = kit::audio::FadeFrames;
    const auto out = Mix(Fade + 100);
    for (int k = 0; k < Fade + 100; ++k) {
        // The fade is a straight line: the full 0.5 at k = 0, half of it at Fade / 2, 0.5 / Fade
        // at the last step, then silence.
        const float expected = k < Fade ? 0.5f * static_cast<float>(Fade - k) / Fade : 0.0f;
        ASSERT_NEAR(out[k * 2], expected, 1e-6) << k;
    }
}

TEST_F(SoundTest, InvalidHandlesDoNothing) {
    WriteSound(content.Path("SoundEffects/a.wav"), Format::Wav16, 44100, 1, 1000, [](int64_t, int) { return 0.1; });
    const int deleted = kit::LoadSoundMem("SoundEffects\\a.wav");
    ASSERT_GE(deleted, 0);
    EXPECT_EQ(kit::DeleteSoundMem(deleted), 0);

    // The value a failed load returns, a handle that was valid until its deletion, and a number no
    // load here returned. Playing them as loops means a voice started by mistake would still be
    // heard in the Mix after the loop.
    for (const int handle : {-1, deleted, 12345}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(kit::PlaySoundMem(handle, kit::PlayLoop), -1);
        EXPECT_EQ(kit::CheckSoundMem(handle), -1);
        EXPECT_EQ(kit::StopSoundMem(handle), -1);
        EXPECT_EQ(kit::SetLoopPosSoundMem(100, handle), -1);
        EXPECT_EQ(kit::ChangeVolumeSoundMem(200, handle), -1);
        EXPECT_EQ(kit::DeleteSoundMem(handle), -1);
    }
    for (const float sample : Mix(100)) ASSERT_EQ(sample, 0.0f);
}

TEST(SoundHeadlessTest, RecordsPlaysAndStopsWithTheirFrame) {
    TempContent content;
    kit::SetContentRoot(content.Root());
    ASSERT_EQ(kit::Init(kit::Backend::Headless), 0);
    WriteSound(content.Path("Music/m.wav"), Format::Wav16, 44100, 2, 44100, [](int64_t, int) { return 0.1; });
    const int music = kit::LoadSoundMem("Music\\m.wav");
    ASSERT_GE(music, 0);

    kit::PlaySoundMem(music, kit::PlayLoop);
    // Each flip moves the recorded frame on by one, so the play is listed at frame 0 and the stop
    // at 2.
    kit::ScreenFlip();
    kit::ScreenFlip();
    kit::StopSoundMem(music);
    kit::PlaySoundMem(-1, kit::PlayBack);  // recorded, though it plays nothing

    const auto& calls = kit::headless::SoundCalls();
    // Loading leaves no entry: only the two plays and the stop count. The size is asserted first
    // because the lines below index the list.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Op, "Play");
    EXPECT_EQ(calls[0].Sound, music);
    EXPECT_EQ(calls[0].PlayType, kit::PlayLoop);
    EXPECT_EQ(calls[0].Frame, 0);
    EXPECT_EQ(calls[1].Op, "Stop");
    EXPECT_EQ(calls[1].Frame, 2);
    EXPECT_EQ(calls[2].Sound, -1);
    kit::headless::ClearSoundCalls();
    EXPECT_TRUE(kit::headless::SoundCalls().empty());

    kit::End();
    kit::SetContentRoot("");
}

}  // namespace
}  // namespace soundtest
