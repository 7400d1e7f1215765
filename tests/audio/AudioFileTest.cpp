// Writing and reading sound files: MP3s come back with exactly the samples
// written and in place (the encoder's delay and padding are recorded), WAVs
// come back sample for sample, and damaged files are refused, not trusted.
#include "AudioFile.h"
#include "TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace music;

class AudioFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return Directory.Path(name); }

    static Sound Tone(std::size_t frames, int channels) {
        Sound sound;
        sound.Channels = channels;
        sound.Samples.resize(frames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < sound.Samples.size(); ++i)
            sound.Samples[i] =
                0.5f *
                static_cast<float>(std::sin(0.031 * static_cast<double>(i / static_cast<std::size_t>(channels))));
        return sound;
    }

    testsupport::TempTree Directory{"audio-file"};
};

TEST_F(AudioFileTest, Mp3KeepsTheExactLengthForAnyCount) {
    // One MP3 frame holds 1152 samples: lengths on, around and far from it.
    const struct {
        std::size_t Frames;
        int Channels;
    } cases[] = {{1, 1}, {1151, 1}, {1152, 2}, {1153, 2}, {44100, 1}, {100003, 2}};
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(WriteSound(PathOf("t.mp3"), Tone(c.Frames, c.Channels), 128, error)) << error;
        Sound back;
        ASSERT_TRUE(ReadSound(PathOf("t.mp3"), back));
        EXPECT_EQ(back.Frames(), c.Frames);
        EXPECT_EQ(back.Channels, c.Channels);
        EXPECT_EQ(back.Rate, SampleRate);
    }
}

TEST_F(AudioFileTest, Mp3SamplesComeBackInPlace) {
    const Sound tone = Tone(44100, 1);
    std::string error;
    ASSERT_TRUE(WriteSound(PathOf("t.mp3"), tone, 128, error)) << error;
    Sound back;
    ASSERT_TRUE(ReadSound(PathOf("t.mp3"), back));
    // A leftover encoder delay would shift the tone: the best match must be
    // at no shift at all.
    const auto mismatch = [&](int shift) {
        double sum = 0.0;
        for (std::size_t i = 2000; i < 40000; ++i) sum += std::fabs(back.Samples[i + shift] - tone.Samples[i]);
        return sum;
    };
    for (const int shift : {-2, -1, 1, 2}) EXPECT_LT(mismatch(0), mismatch(shift)) << "shifted by " << shift;
}

// A looping track's end runs on into its loop position. Coded after the
// end and hidden in the padding, that continuation keeps the length exact
// and lets the last samples be coded as they will be heard.
TEST_F(AudioFileTest, Mp3HidesTheContinuationAfterTheEnd) {
    constexpr std::size_t Frames = 50000, Onward = 2304;
    for (const int channels : {1, 2}) {
        Sound whole;
        whole.Channels = channels;
        whole.Samples.resize((Frames + Onward) * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < whole.Samples.size(); ++i) {
            const double t = static_cast<double>(i / static_cast<std::size_t>(channels));
            whole.Samples[i] = static_cast<float>(0.5 * std::sin(0.031 * t) + 0.2 * std::sin(0.29 * t));
        }
        Sound cut = whole;
        cut.Samples.resize(Frames * static_cast<std::size_t>(channels));
        cut.Continuation.assign(whole.Samples.begin() + static_cast<std::ptrdiff_t>(cut.Samples.size()),
                                whole.Samples.end());
        std::string error;
        ASSERT_TRUE(WriteSound(PathOf("t.mp3"), cut, 128, error)) << error;
        Sound back;
        ASSERT_TRUE(ReadSound(PathOf("t.mp3"), back));
        ASSERT_EQ(back.Frames(), Frames);
        // Coded as running on, the last samples are no worse than any others;
        // coded as stopping dead they come out two to three times worse.
        const auto worstError = [&](std::size_t from) {
            double worst = 0.0;
            for (std::size_t i = from; i < from + 32; ++i)
                for (int c = 0; c < channels; ++c)
                    worst = std::max(worst, static_cast<double>(std::fabs(back.At(i, c) - cut.At(i, c))));
            return worst;
        };
        EXPECT_LT(worstError(Frames - 32), 1.5 * worstError(20000)) << channels << " channels";
    }
}

TEST_F(AudioFileTest, WavComesBackSampleForSample) {
    const Sound tone = Tone(1000, 2);
    std::string error;
    ASSERT_TRUE(WriteSound(PathOf("t.wav"), tone, 128, error)) << error;
    Sound back;
    ASSERT_TRUE(ReadSound(PathOf("t.wav"), back));
    ASSERT_EQ(back.Samples.size(), tone.Samples.size());
    for (std::size_t i = 0; i < tone.Samples.size(); ++i) EXPECT_NEAR(back.Samples[i], tone.Samples[i], 1.0 / 32000);
    EXPECT_FALSE(std::filesystem::exists(PathOf("t.wav.part"))) << "the temporary is left behind";
}

TEST_F(AudioFileTest, RefusesWhatItCannotWrite) {
    std::string error;
    EXPECT_FALSE(WriteSound(PathOf("t.ogg"), Tone(10, 1), 128, error));
    EXPECT_FALSE(WriteSound(PathOf("t.wav"), Tone(0, 1), 128, error));
    EXPECT_FALSE(WriteSound(PathOf("t.wav"), Tone(10, 3), 128, error));
    EXPECT_FALSE(WriteSound(PathOf("missing/t.mp3"), Tone(10, 1), 128, error));
    EXPECT_FALSE(std::filesystem::exists(PathOf("t.ogg.part")));
}

TEST_F(AudioFileTest, DamagedFilesAreRefused) {
    std::string error;
    ASSERT_TRUE(WriteSound(PathOf("whole.mp3"), Tone(44100, 2), 128, error)) << error;
    ASSERT_TRUE(WriteSound(PathOf("whole.wav"), Tone(44100, 2), 128, error)) << error;
    const auto cut = [&](const std::string& from, const std::string& to, std::uintmax_t bytes) {
        std::filesystem::copy_file(PathOf(from), PathOf(to));
        std::filesystem::resize_file(PathOf(to), bytes);
    };
    cut("whole.mp3", "half.mp3", std::filesystem::file_size(PathOf("whole.mp3")) / 2);
    cut("whole.wav", "half.wav", std::filesystem::file_size(PathOf("whole.wav")) / 2);
    cut("whole.wav", "header.wav", 20);
    std::ofstream(PathOf("noise.mp3")) << "this is not a sound at all";

    Sound sound;
    EXPECT_FALSE(ReadSound(PathOf("absent.wav"), sound));
    EXPECT_FALSE(ReadSound(PathOf("header.wav"), sound));
    EXPECT_FALSE(ReadSound(PathOf("noise.mp3"), sound));
    // A cut file must not pass for a whole one.
    for (const char* name : {"half.mp3", "half.wav"}) {
        const bool read = ReadSound(PathOf(name), sound);
        EXPECT_TRUE(!read || sound.Frames() < 44100) << name;
    }
}

}  // namespace
