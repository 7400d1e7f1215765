// Reading scores and effect recipes, and the two promises of the renderer:
// the same source always gives the same samples, and a track's last sample
// is the one just before its loop position, so a looping play joins exactly
// as the first play did.
#include "Recipe.h"
#include "ScoreRender.h"
#include "Score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace music;

// Two bars of intro, half a second each, before the loop.
const std::string Header = "file Music/t.mp3\nmeter 4\nloop 1000 2\nbars 4\n";

// Each bar is split evenly among its own tokens, so the two bars of pattern a run at different
// speeds: four tokens of 0.125 s, then two of 0.25 s. A hyphen lengthens the note before it, and
// one that follows a rest, as at the start of the second bar, adds no note.
TEST(ScoreTest, LaysNotesOutOnTheBarGrid) {
    const std::string text = Header + "voice lead koto\n"
                                      "pattern a   # a comment\n"
                                      "| C4 - D4+F#4! . | - E4? |\n"
                                      "song lead a a-2*1\n";
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(text, score, error)) << error;
    // The tempo is derived, not given: a loop position of 1000 ms after 2 intro bars makes a bar
    // 0.5 s, and 4 beats in that time are 480 a minute. At 44100 frames a second the loop starts
    // at frame 44100, and all 4 bars take 88200.
    EXPECT_DOUBLE_EQ(score.BarSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(score.BeatsPerMinute(), 480.0);
    EXPECT_EQ(score.LoopFrame(), 44100u);
    EXPECT_EQ(score.TotalFrames(), 88200u);

    // The second row is the pattern again, one second later and two semitones down: C4 is key 60
    // and becomes 58. Plain notes have velocity 0.8, "!" gives 1.0 and "?" gives 0.5. Both notes
    // of the chord share one start and length.
    const Note expected[] = {
        {0.0, 0.25, 60, 0.8f}, {0.25, 0.125, 62, 1.0f}, {0.25, 0.125, 66, 1.0f}, {0.75, 0.25, 64, 0.5f},
        {1.0, 0.25, 58, 0.8f}, {1.25, 0.125, 60, 1.0f}, {1.25, 0.125, 64, 1.0f}, {1.75, 0.25, 62, 0.5f},
    };
    ASSERT_EQ(score.Voices.size(), 1u);
    ASSERT_EQ(score.Voices[0].Notes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Note& note = score.Voices[0].Notes[i];
        EXPECT_DOUBLE_EQ(note.Start, expected[i].Start) << i;
        EXPECT_DOUBLE_EQ(note.Length, expected[i].Length) << i;
        EXPECT_EQ(note.Key, expected[i].Key) << i;
        EXPECT_FLOAT_EQ(note.Velocity, expected[i].Velocity) << i;
    }
}

// The rest in the song takes one bar, so G4 starts at 0.5 s. It fills its own bar and half of the
// next, 0.5 + 0.25 = 0.75 s, and must stay one note rather than be struck again at the bar line.
TEST(ScoreTest, HoldsCarryAcrossBarLines) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(Header + "voice v flute\npattern p\n| G4 - | - . |\nsong v rest p\n", score, error))
        << error;
    ASSERT_EQ(score.Voices[0].Notes.size(), 1u);
    EXPECT_DOUBLE_EQ(score.Voices[0].Notes[0].Start, 0.5);
    EXPECT_DOUBLE_EQ(score.Voices[0].Notes[0].Length, 0.75);
}

TEST(ScoreTest, RefusesWhatItCannotReadWithTheLine) {
    const struct {
        std::string Text;
        std::string Message;
    } cases[] = {
        {Header + "voice v lute\n", "line 5: unknown instrument"},
        {Header + "voice v koto\npattern p\n| C4 H4 |\nsong v p\n", "line 7: cannot read \"H4\""},
        {Header + "voice v drums\npattern p\n| D C4 |\nsong v p\n", "line 7: cannot read \"C4\""},
        {Header + "voice v koto\npattern p\n| C4 |\nsong v p*5\n", "line 8: voice v runs past the last bar"},
        {Header + "voice v koto\nsong v nothing\n", "line 6: no pattern \"nothing\""},
        {Header + "song w rest\n", "line 5: no voice \"w\""},
        {Header + "| C4 |\n", "line 5: bars outside a pattern"},
        {Header + "tempo 120\n", "line 5: cannot read the setting"},
        {Header + "voice v koto gain loud\n", "line 5: cannot read the value of gain"},
        {"meter 4\nloop 1000 2\nbars 4\n", "no file named"},
        {"file a.mp3\nbars 4\n", "no loop position"},
        {"file a.mp3\nloop 1000 4\nbars 4\n", "longer than its intro"},
        {"file a.mp3\nloop 100000 1\nbars 7\n", "longer than ten minutes"},
        {Header + "voice v koto\npattern p\n| C8 |\nsong v p+24\n", "line 7: cannot read \"C8\""},
    };
    for (const auto& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(ParseScore(c.Text, score, error)) << c.Text;
        EXPECT_NE(error.find(c.Message), std::string::npos) << "got \"" << error << "\" for\n" << c.Text;
    }
}

// Pattern p is two bars and b is one, so both voices play the same bars before and after the loop
// position. Frame 88199 must then equal frame 44099 exactly, because frame 44100 follows both of
// them: the first on every jump back, the second on the first play.
TEST(ScoreTest, TheEndJoinsTheLoopAsTheIntroDid) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(Header + "voice v koto\nvoice d drums\n"
                                    "pattern p\n| A3 E4 A4 E4 | D4 A4 D5 A4 |\npattern b\n| D . K . |\n"
                                    "song v p p\nsong d b*4\n",
                           score, error))
        << error;
    Sound first, second;
    RenderScore(score, first);
    RenderScore(score, second);
    ASSERT_EQ(first.Frames(), score.TotalFrames());
    EXPECT_EQ(first.Samples, second.Samples) << "rendering is not repeatable";
    const std::size_t last = first.Frames() - 1, loop = score.LoopFrame();
    for (int c = 0; c < 2; ++c) EXPECT_EQ(first.At(last, c), first.At(loop - 1, c)) << "channel " << c;
}

const std::string EffectHeader = "file SoundEffects/t.wav\nseconds 0.2\npeak -3\n";

// The tone's decay of 0.5 exceeds the effect's 0.2 seconds, yet the last sample must be close to
// zero. The peak is measured on the mix of both layers: -3 dB is 10^(-3/20), about 0.708. The
// length is 0.2 x 44100 = 8820 frames.
TEST(RecipeTest, RendersShortAtItsPeakFromSilenceToSilence) {
    Recipe recipe;
    std::string error;
    ASSERT_TRUE(ParseRecipe(EffectHeader + "layer tone wave square freq 400 to 100 attack 0.0005 decay 0.5 gain 1\n"
                                           "layer noise color brown freq 300 q 2 decay 0.1\n",
                            recipe, error))
        << error;
    Sound first, second;
    ASSERT_TRUE(RenderEffect(recipe, first, error)) << error;
    ASSERT_TRUE(RenderEffect(recipe, second, error)) << error;
    EXPECT_EQ(first.Samples, second.Samples);
    ASSERT_EQ(first.Frames(), 8820u);
    float peak = 0.0f;
    for (const float sample : first.Samples) peak = std::max(peak, std::fabs(sample));
    EXPECT_NEAR(peak, std::pow(10.0f, -3.0f / 20.0f), 1e-4);
    EXPECT_EQ(first.Samples.front(), 0.0f);
    EXPECT_LT(std::fabs(first.Samples.back()), 1e-4);
}

TEST(RecipeTest, RefusesMistakesWithTheLine) {
    const struct {
        std::string Text;
        std::string Message;
    } cases[] = {
        {EffectHeader + "layer tone frq 400\n", "line 4: unknown option frq"},
        {EffectHeader + "layer hum freq 400\n", "line 4: unknown layer hum"},
        {EffectHeader + "layer tone freq 99999\n", "line 4: freq must be"},
        {EffectHeader + "layer noise color green\n", "line 4: unknown color"},
        {EffectHeader + "layer drum hit Z\n", "line 4: unknown drum hit"},
        {EffectHeader + "layer tone gain 0\n", "silent"},
        {EffectHeader + "layer tone freq\n", "line 4: cannot read"},
        {"file x.wav\nlayer tone\n", "no length"},
        {"seconds 1\nlayer tone\n", "no file"},
    };
    for (const auto& c : cases) {
        Recipe recipe;
        Sound sound;
        std::string error;
        // A mistake may be refused at either stage. Rendering runs only when parsing succeeded, so
        // the error checked below comes from the stage that failed.
        const bool made = ParseRecipe(c.Text, recipe, error) && RenderEffect(recipe, sound, error);
        EXPECT_FALSE(made) << c.Text;
        EXPECT_NE(error.find(c.Message), std::string::npos) << "got \"" << error << "\" for\n" << c.Text;
    }
}

}  // namespace
