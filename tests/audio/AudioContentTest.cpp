// The shipped sound files: every one the catalogue names exists and decodes
// at its exact rendered length, music is longer than its loop position and
// joins seamlessly there, effects start and end in silence, and the boss's
// rumble replayed the way the game replays it sums to a steady sound.
#include "AudioFile.h"
#include "Measure.h"
#include "Recipe.h"
#include "Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace {

using namespace music;

struct CatalogueSound {
    const char* File;      // as the game loads it, with '/' for its '\'
    int LoopMilliseconds;  // 0 for an effect
};

constexpr CatalogueSound Catalogue[] = {
    {"SoundEffects/p1.wav", 0},   {"SoundEffects/SE6-1 1.mp3", 0}, {"SoundEffects/SE9 2.mp3", 0},
    {"SoundEffects/SE10.mp3", 0}, {"SoundEffects/rol 2.wav", 0},   {"SoundEffects/SE12.mp3", 0},
    {"Music/nin2.mp3", 46150},    {"Music/nin12p7.mp3", 20650},    {"Music/nindie.mp3", 5000},
    {"Music/ninboss2.mp3", 9950},
};

void PrintTo(const CatalogueSound& sound, std::ostream* out) { *out << sound.File; }

// What the sources say each file must be: its length and loop position.
struct Expected {
    std::size_t Frames = 0;
    int LoopMilliseconds = 0;
};

// Reads every source once. A source that does not parse is reported by each
// test that needs it, so a broken score fails the suite instead of skipping it.
struct Sources {
    std::map<std::string, Expected> ByFile;
    std::string Problems;
};

const Sources& ReadSources() {
    static const Sources sources = [] {
        Sources read;
        for (const auto& entry : std::filesystem::directory_iterator(VASKOREL_MUSIC_SOURCE_DIR)) {
            std::string text, error;
            const std::string path = entry.path().string();
            if (entry.path().extension() == ".score") {
                Score score;
                if (ReadText(path, text) && ParseScore(text, score, error))
                    read.ByFile[score.File] = {score.TotalFrames(), score.LoopMilliseconds};
                else
                    read.Problems += path + ": " + error + "\n";
            } else if (entry.path().extension() == ".effect") {
                Recipe recipe;
                if (ReadText(path, text) && ParseRecipe(text, recipe, error))
                    read.ByFile[recipe.File] = {recipe.TotalFrames(), 0};
                else
                    read.Problems += path + ": " + error + "\n";
            }
        }
        return read;
    }();
    return sources;
}

class AudioContentTest : public ::testing::TestWithParam<CatalogueSound> {};

TEST_P(AudioContentTest, DecodesAtItsRenderedLengthAndLevel) {
    const CatalogueSound& entry = GetParam();
    const Sources& sources = ReadSources();
    ASSERT_EQ(sources.Problems, "");
    const auto source = sources.ByFile.find(entry.File);
    ASSERT_NE(source, sources.ByFile.end()) << "no source in content-src/music writes " << entry.File;
    EXPECT_EQ(source->second.LoopMilliseconds, entry.LoopMilliseconds) << "the score's loop differs from the game's";

    Sound sound;
    ASSERT_TRUE(ReadSound(std::string(VASKOREL_CONTENT_DIR) + "/" + entry.File, sound)) << entry.File;
    EXPECT_EQ(sound.Rate, SampleRate);
    // Exact, so the MP3s carry their encoder delay and padding and loop
    // positions land on the sample the score put them on.
    EXPECT_EQ(sound.Frames(), source->second.Frames);
    const double peak = PeakDecibels(sound);
    EXPECT_LT(peak, -0.1) << "clips";
    EXPECT_GT(peak, -12.0) << "far too quiet";
}

TEST_P(AudioContentTest, MusicLoopsSeamlesslyAndEffectsEdgeInSilence) {
    const CatalogueSound& entry = GetParam();
    Sound sound;
    ASSERT_TRUE(ReadSound(std::string(VASKOREL_CONTENT_DIR) + "/" + entry.File, sound)) << entry.File;
    if (entry.LoopMilliseconds > 0) {
        const auto loop = static_cast<std::size_t>(entry.LoopMilliseconds) * SampleRate / 1000;
        ASSERT_GT(sound.Frames(), loop + SampleRate) << "the loop section must be longer than a second";
        // The jump from the last sample back to the loop position must be no
        // larger than the music's own ordinary steps from sample to sample.
        EXPECT_LE(SeamJump(sound, loop), StepQuantile(sound, 0.999)) << entry.File;
        // And no gap: the end still sounds, as the loop position does.
        EXPECT_GT(EdgeLevel(sound, SampleRate / 10, true), 0.01) << "the end falls silent before the loop";
    } else {
        EXPECT_LT(sound.Frames(), 2 * SampleRate) << "effects are short";
        // MP3 coding smears a little of the attack into the first sample.
        EXPECT_LT(EdgeLevel(sound, 1, false), 0.05) << entry.File;
        EXPECT_LT(EdgeLevel(sound, 44, true), 0.01) << entry.File;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AudioContentTest, ::testing::ValuesIn(Catalogue),
                         [](const ::testing::TestParamInfo<CatalogueSound>& test) {
                             std::string name = std::filesystem::path(test.param.File).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// The boss restarts its rumble every 5 frames while rolling, and a fourth
// play takes over the oldest of the three voices. Mixed that way, the level
// must hold steady, with no pulse at the restart rate and no click where a
// voice is cut off to start again. Two timings: restarts exactly every
// 3675 samples, and restarts as our mixer makes them, each at the start of
// its next block of 1024 frames, so 3 or 4 blocks apart.
TEST(AudioContentRumbleTest, RestartedEveryFiveFramesOnThreeVoicesIsSteady) {
    Sound grain;
    ASSERT_TRUE(ReadSound(std::string(VASKOREL_CONTENT_DIR) + "/SoundEffects/rol 2.wav", grain));
    ASSERT_EQ(grain.Channels, 1);
    double grainStep = 0.0;
    for (std::size_t i = 1; i < grain.Frames(); ++i)
        grainStep = std::max(grainStep, static_cast<double>(std::fabs(grain.Samples[i] - grain.Samples[i - 1])));

    constexpr std::size_t Restart = SampleRate / 12;  // 5 frames at 60 per second
    constexpr std::size_t Plays = 120, Voices = 3;
    for (const std::size_t block : {std::size_t{1}, std::size_t{1024}}) {
        std::vector<std::size_t> starts;
        for (std::size_t k = 0; k < Plays; ++k) starts.push_back((k * Restart + 137 + block - 1) / block * block);
        std::vector<double> mix(starts.back() + grain.Frames(), 0.0);
        for (std::size_t k = 0; k < Plays; ++k) {
            // A voice plays until its sound ends or the third play after it
            // takes the voice over.
            std::size_t until = starts[k] + grain.Frames();
            if (k + Voices < Plays) until = std::min(until, starts[k + Voices]);
            for (std::size_t i = starts[k]; i < until; ++i) mix[i] += grain.Samples[i - starts[k]];
        }
        // Windows of 1024 samples, a whole number of cycles of the tones,
        // from the point where all three voices sound.
        constexpr std::size_t Window = 1024;
        double quietest = 1e9, loudest = 0.0, largestStep = 0.0;
        for (std::size_t begin = starts[Voices]; begin + Window <= starts[Plays - Voices]; begin += Window) {
            double sum = 0.0;
            for (std::size_t i = begin; i < begin + Window; ++i) {
                sum += mix[i] * mix[i];
                largestStep = std::max(largestStep, std::fabs(mix[i] - mix[i - 1]));
            }
            quietest = std::min(quietest, sum);
            loudest = std::max(loudest, sum);
        }
        ASSERT_GT(quietest, 0.0);
        EXPECT_LT(10.0 * std::log10(loudest / quietest), 3.0) << "the rumble pulses, restarts on blocks of " << block;
        EXPECT_LE(largestStep, 3.0 * grainStep) << "a restart clicks, restarts on blocks of " << block;
    }
}

}  // namespace
