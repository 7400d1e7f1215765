#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "LittleEndian.h"
#include "SoundFixture.h"
#include "kit/audio/DecodeWorker.h"
#include "kit/audio/Decoder.h"

namespace soundtest {
namespace {

using testsupport::PutLittleEndian32;

// Damaged and hostile files: each either loads as a playable sound or gives
// -1, and nothing crashes, hangs or takes memory the file does not justify.
TEST_F(SoundTest, DamagedFilesNeverCrash) {
    WriteSound(content.Path("good.wav"), Format::Wav16, 44100, 2, 20000, CountingSample);
    WriteSound(content.Path("good.mp3"), Format::Mp3, 44100, 2, 20000,
               [](int64_t f, int) { return 0.3 * std::sin(static_cast<double>(f) * 0.05); });
    const auto wav = ReadBytes(content.Path("good.wav"));
    const auto mp3 = ReadBytes(content.Path("good.mp3"));
    ASSERT_GT(wav.size(), 44u);

    auto prefix = [](const std::vector<uint8_t>& bytes, size_t n) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n));
    };
    std::vector<uint8_t> noise(5000);
    uint32_t seed = 12345;
    for (auto& b : noise) b = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    auto hugeData = wav;  // data chunk claims 4 GB
    PutLittleEndian32(hugeData, 40, 0xFFFFFFF0u);
    auto zeroRate = wav;
    PutLittleEndian32(zeroRate, 24, 0);
    auto hugeRate = wav;
    PutLittleEndian32(hugeRate, 24, 0x7FFFFFFF);
    auto zeroChannels = wav;
    zeroChannels[22] = 0;
    zeroChannels[23] = 0;
    auto noisyMp3 = mp3;
    for (size_t i = mp3.size() / 3; i < mp3.size(); i += 7) noisyMp3[i] ^= 0x5A;

    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        bool MayLoad;
    };
    const Case cases[] = {
        {"empty.wav", {}, false},
        {"noise.wav", noise, false},
        {"header-only.wav", prefix(wav, 44), true},
        {"cut-header.wav", prefix(wav, 30), false},
        {"half.wav", prefix(wav, wav.size() / 2 + 1), true},
        {"huge-data.wav", hugeData, true},
        {"zero-rate.wav", zeroRate, false},
        {"huge-rate.wav", hugeRate, false},
        {"zero-channels.wav", zeroChannels, false},
        {"noise.mp3", noise, true},
        {"half.mp3", prefix(mp3, mp3.size() / 2), true},
        {"noisy.mp3", noisyMp3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(content.Path(c.Name), c.Bytes);
        const int sound = kit::LoadSoundMem(c.Name);
        if (!c.MayLoad) {
            EXPECT_EQ(sound, -1);
        }
        if (sound < 0) continue;
        EXPECT_EQ(kit::PlaySoundMem(sound, kit::PlayBack), 0);
        Mix(30000);
        EXPECT_EQ(kit::CheckSoundMem(sound), 0);
        kit::SetLoopPosSoundMem(50, sound);
        kit::PlaySoundMem(sound, kit::PlayLoop);
        Mix(30000);
        EXPECT_EQ(kit::CheckSoundMem(sound), 1);
    }
    EXPECT_EQ(kit::LoadSoundMem("missing.wav"), -1);
    EXPECT_EQ(kit::LoadSoundMem("Music"), -1);  // a directory
}

TEST(SoundDecoderTest, RefusesFilesLongerThanTheLimit) {
    TempContent content;
    const std::string path = content.Path("second.wav");
    WriteSound(path, Format::Wav16, 8000, 1, 8000, [](int64_t, int) { return 0.0; });
    EXPECT_EQ(kit::audio::Decoder::Open(path, 0.5), nullptr);
    const auto decoder = kit::audio::Decoder::Open(path, 2.0);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->ClaimedFrames(), 8000);
    EXPECT_EQ(decoder->MaxFrames(), 16000);
}

// Long music decodes in the background. A play asked for before its samples
// exist reports playing at once and is heard from the very first sample.
TEST_F(SoundTest, TrackPlayedWhileDecodingIsHeardFromItsFirstSample) {
    constexpr int64_t Length = 44100 * 6;  // long enough for the background
    WriteSound(content.Path("Music/long.wav"), Format::Wav16, 44100, 2, Length, CountingSample);
    kit::audio::HoldDecoderForTest(true);
    const int music = kit::LoadSoundMem("Music\\long.wav");
    ASSERT_GE(music, 0);
    kit::PlaySoundMem(music, kit::PlayBack);
    EXPECT_EQ(kit::CheckSoundMem(music), 1);

    // As on the device: while nothing is decoded the voice waits in silence.
    for (const float sample : Mix(2000, false)) ASSERT_EQ(sample, 0.0f);
    kit::audio::HoldDecoderForTest(false);
    const auto out = Mix(40000);
    for (int64_t k = 0; k < 40000; ++k) ASSERT_FLOAT_EQ(out[k * 2], static_cast<float>(CountingSample(k, 0))) << k;

    kit::audio::WaitForDecodes();
    AdvanceFrames(static_cast<int>((Length - 40000) / kit::audio::FrameSamples) + 1);
    EXPECT_EQ(kit::CheckSoundMem(music), 0);
}

// Deleting a track or stopping the module mid-decode neither hangs nor
// leaves the decoding thread behind.
TEST(SoundLifecycleTest, StopsCleanlyWhileDecoding) {
    TempContent content;
    kit::SetContentRoot(content.Root());
    WriteSound(content.Path("Music/long.wav"), Format::Wav16, 22050, 1, 22050 * 8,
               [](int64_t f, int) { return 0.25 * std::sin(static_cast<double>(f) * 0.01); });
    const int threadsBefore = ThreadCount();
    for (int round = 0; round < 3; ++round) {
        kit::audio::Start(false);
        kit::audio::HoldDecoderForTest(round < 2);
        const int a = kit::LoadSoundMem("Music\\long.wav");
        const int b = kit::LoadSoundMem("Music\\long.wav");
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        kit::PlaySoundMem(b, kit::PlayLoop);
        EXPECT_EQ(kit::DeleteSoundMem(a), 0);
        EXPECT_EQ(kit::CheckSoundMem(a), -1);
        EXPECT_EQ(kit::CheckSoundMem(b), 1);
        kit::audio::HoldDecoderForTest(false);
        kit::audio::Stop();
        EXPECT_EQ(kit::CheckSoundMem(b), -1);
    }
    EXPECT_EQ(ThreadCount(), threadsBefore);
    kit::SetContentRoot("");
}

// During start-up the decoder works only a few seconds ahead of a track; the
// rest comes once it is released, once someone waits for every decode, or
// after a second when nobody ends the quiet.
TEST(SoundDecodeWorkerTest, QuietDecodesOnlyTheLeadUntilReleased) {
    TempContent content;
    const std::string path = content.Path("long.wav");
    constexpr int Rate = 22050;
    constexpr int64_t Lead = Rate * 3;
    constexpr int64_t Length = Rate * 12;
    WriteSound(path, Format::Wav16, Rate, 1, Length, [](int64_t, int) { return 0.1; });
    enum class End { Release, WaitIdle, Expire };
    for (const End end : {End::Release, End::WaitIdle, End::Expire}) {
        SCOPED_TRACE(static_cast<int>(end));
        kit::audio::DecodeWorker worker;
        const auto quietFrom = std::chrono::steady_clock::now();
        worker.Quiet(true);
        auto sound = std::make_shared<kit::audio::SoundData>(kit::audio::Decoder::Open(path));
        worker.Enqueue(sound);
        sound->Pcm.WaitBeyond(Lead - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Past the second the quiet may have ended by itself; before it, the
        // decode must stand within one slice of the lead.
        const int64_t decoded = sound->Pcm.Available();
        if (std::chrono::steady_clock::now() - quietFrom < std::chrono::milliseconds(900)) {
            EXPECT_GE(decoded, Lead);
            EXPECT_LT(decoded, Lead + 20000);
            EXPECT_FALSE(sound->Pcm.Finished());
        }
        if (end == End::Release) worker.Quiet(false);
        if (end == End::WaitIdle) worker.WaitIdle();
        sound->Pcm.WaitBeyond(Length);
        EXPECT_TRUE(sound->Pcm.Finished());
        EXPECT_EQ(sound->Pcm.Available(), Length);
    }
}

}  // namespace
}  // namespace soundtest
