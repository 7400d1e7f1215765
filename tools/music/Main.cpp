// vaskorel-music: writes the game's sound effects and music from their
// readable sources.
//
//   vaskorel-music CONTENT_DIR SOURCE...
//
// Each SOURCE is a .score (music) or .effect (sound effect) file naming its
// output relative to CONTENT_DIR. Every file written is read back through
// libsndfile and its sample count checked against what was rendered. Prints
// one line of measurements per file; exits 1 if anything failed.
#include "AudioFile.h"
#include "Measure.h"
#include "Recipe.h"
#include "ScoreRender.h"
#include "Score.h"
#include "ToolArguments.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace music;

// The size test must come first: for a text shorter than the tail, the unsigned subtraction would
// wrap and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Writes, reads back and compares the length; prints the measurements.
bool Deliver(const std::string& path, const Sound& sound, int kilobits, std::size_t loopFrame,
             const std::string& extra) {
    std::string error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // WriteSound replaces the file only when it has succeeded, so leaving here keeps an earlier
    // version of the sound in place.
    if (!WriteSound(path, sound, kilobits, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    Sound back;
    // The frame count has to match exactly. An MP3 whose delay-and-padding tag got lost would come
    // back with extra frames, and the loop position would no longer fit the music.
    if (!ReadSound(path, back) || back.Frames() != sound.Frames() || back.Channels != sound.Channels ||
        back.Rate != SampleRate) {
        std::fprintf(stderr, "%s: reads back as %zu frames of %d channels at %d Hz, wrote %zu\n", path.c_str(),
                     back.Frames(), back.Channels, back.Rate, sound.Frames());
        return false;
    }
    std::error_code ignored;
    const auto bytes = std::filesystem::file_size(path, ignored);
    // The levels are taken from `back`, not from `sound`, so for an MP3 they include what the
    // coding did to the samples.
    std::printf("%-28s %8.3f s %7zu kB  peak %6.2f dB  rms %6.2f dB", std::filesystem::path(path).filename().c_str(),
                static_cast<double>(back.Frames()) / SampleRate, static_cast<std::size_t>(bytes / 1000),
                PeakDecibels(back), RmsDecibels(back));
    // A loop frame of 0 means the sound does not loop, and its two edges are measured instead of a
    // seam. No score can land here by accident, since ParseScore insists on at least 1 ms, which
    // is 44 frames.
    if (loopFrame > 0) {
        std::printf("  seam %.4f (steps: 99.9%% %.4f, max %.4f)", SeamJump(back, loopFrame), StepQuantile(back, 0.999),
                    StepQuantile(back, 1.0));
    } else {
        std::printf("  edges %.4f / %.4f", EdgeLevel(back, 1, false), EdgeLevel(back, 1, true));
    }
    std::printf("%s\n", extra.c_str());
    return true;
}

// Turns one source into one delivered file, with the extension choosing between the score and the
// effect path. Parser errors already carry their line number, so only the source path is put in
// front.
bool MakeOne(const std::string& contentDir, const std::string& source) {
    std::string text, error;
    if (!ReadText(source, text)) {
        std::fprintf(stderr, "%s: cannot read\n", source.c_str());
        return false;
    }
    Sound sound;
    if (EndsWith(source, ".score")) {
        Score score;
        if (!ParseScore(text, score, error)) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
            return false;
        }
        RenderScore(score, sound);
        char extra[96];
        std::snprintf(extra, sizeof extra, "  %d bars, %.3f bpm, loop at %.3f s", score.Bars, score.BeatsPerMinute(),
                      static_cast<double>(score.LoopFrame()) / SampleRate);
        return Deliver(contentDir + "/" + score.File, sound, score.Kilobits, score.LoopFrame(), extra);
    }
    if (EndsWith(source, ".effect")) {
        Recipe recipe;
        // The order matters: RenderEffect runs only on a recipe that parsed, and whichever step
        // fails has left its reason in `error`.
        if (!ParseRecipe(text, recipe, error) || !RenderEffect(recipe, sound, error)) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
            return false;
        }
        return Deliver(contentDir + "/" + recipe.File, sound, recipe.Kilobits, 0, "");
    }
    std::fprintf(stderr, "%s: neither a .score nor an .effect\n", source.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Writes the game's sound effects and music from their readable sources.", "vaskorel-music");
    std::string contentDir;
    std::vector<std::string> sources;
    app.add_option("CONTENT_DIR", contentDir, "The content root the sources name their files in")->required();
    app.add_option("SOURCE", sources, "The .score and .effect files")->required();
    // A status here ends the run before any source is read or any file written.
    if (const std::optional<int> status = tools::ParseArguments(app, argc, argv)) return *status;
    const auto began = std::chrono::steady_clock::now();
    bool ok = true;
    // MakeOne stands to the left of && so that it runs for every source. The other way round, the
    // first failure would skip all the sources after it.
    for (const std::string& source : sources) ok = MakeOne(contentDir, source) && ok;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::printf("%s in %.1f s\n", ok ? "done" : "FAILED", took.count());
    return ok ? 0 : 1;
}
