#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "SoundFixture.h"
#include "kit/audio/MasterBus.h"

namespace soundtest {
namespace {

// Runs until the sound stops or ten seconds pass: generous for a busy machine.
void WaitUntilStopped(int sound) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kit::CheckSoundMem(sound) == 1 && std::chrono::steady_clock::now() < deadline) {
        kit::audio::AdvanceFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// With a device (SDL's dummy driver) or with none at all, the voices move
// in real time, so a single play ends and a loop goes on. Without a device
// the game says so, once, and why; with one it says nothing.
class SoundClockTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundClockTest, PlaysEndInRealTime) {
    TempContent content;
    kit::SetContentRoot(content.Root());
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    const int threadsBefore = ThreadCount();
    ::testing::internal::CaptureStderr();
    kit::audio::Start(true);
    WriteSound(content.Path("SoundEffects/blip.wav"), Format::Wav16, 44100, 1, 4410,
               [](int64_t f, int) { return 0.1 * std::sin(static_cast<double>(f) * 0.1); });
    const int blip = kit::LoadSoundMem("SoundEffects\\blip.wav");
    const int loop = kit::LoadSoundMem("SoundEffects\\blip.wav");
    ASSERT_GE(blip, 0);
    kit::PlaySoundMem(blip, kit::PlayBack);
    kit::PlaySoundMem(loop, kit::PlayLoop);
    EXPECT_EQ(kit::CheckSoundMem(blip), 1);

    WaitUntilStopped(blip);
    EXPECT_EQ(kit::CheckSoundMem(blip), 0);
    EXPECT_EQ(kit::CheckSoundMem(loop), 1);
    kit::audio::Stop();
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (std::string(GetParam()) == "dummy") {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_EQ(said.rfind("vaskorel: playing without sound: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("no-such-driver"), std::string::npos) << "the reason is not named: " << said;
    }
    unsetenv("SDL_AUDIODRIVER");
    kit::SetContentRoot("");
    EXPECT_EQ(ThreadCount(), threadsBefore);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SoundClockTest, ::testing::Values("dummy", "no-such-driver"));

// SDL's disk driver writes what the callback delivers to a file: the mixed
// sound must be there sample for sample, at the master bus's gain.
TEST(SoundDeviceTest, CallbackDeliversTheSamples) {
    TempContent content;
    kit::SetContentRoot(content.Root());
    const std::string output = content.Path("device.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    kit::audio::Start(true);
    constexpr int64_t Length = 4410;
    auto pattern = [](int64_t frame, int side) {
        return static_cast<double>(side == 0 ? 100 + frame : -100 - frame) / 32768.0;
    };
    WriteSound(content.Path("SoundEffects/count.wav"), Format::Wav16, 44100, 2, Length, pattern);
    const int sound = kit::LoadSoundMem("SoundEffects\\count.wav");
    ASSERT_GE(sound, 0);
    kit::PlaySoundMem(sound, kit::PlayBack);
    WaitUntilStopped(sound);
    kit::audio::Stop();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    kit::SetContentRoot("");

    const auto bytes = ReadBytes(output);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0.0f) ++first;
    ASSERT_EQ(first % 2, 0u) << "left and right swapped";
    ASSERT_GE(samples.size(), first + Length * 2) << "the sound did not reach the device";
    for (int64_t k = 0; k < Length; ++k)
        for (int side = 0; side < 2; ++side)
            ASSERT_FLOAT_EQ(samples[first + k * 2 + side],
                            static_cast<float>(pattern(k, side)) * kit::audio::MasterBus::Gain)
                << "frame " << k;
}

}  // namespace
}  // namespace soundtest
