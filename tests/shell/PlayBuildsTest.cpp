// The real game on the SDL backend (run under Xvfb by ctest): the title as a
// new player sees it, then play on every map, entered the way the event step
// enters it (the map reloaded and its background chosen between two frames),
// with the ninja turning both ways. Fails on any play frame in which a draw
// had to decode an image or build a texture itself: that is the hitch a
// player sees. Each frame's CPU time is printed for the record, never judged
// (timing belongs in the benchmarks).
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "play/PlayGlobals.h"
#include "replay/Replay.h"
#include "replay/ReplayFile.h"
#include "shell/ReplayFrames.h"
#include "shell/RunSummary.h"
#include "shell/Session.h"
#include "shell/Shell.h"
#include "shell/ShellState.h"
#include "stage/MapsAhead.h"
#include "stage/StageMap.h"
#include "world/Events.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct PlayFrame {
    int Map;
    double CpuMs;
    int Builds;
};

TEST(PlayBuildsTest, NoPlayFrameBuildsWhatItDraws) {
    ASSERT_EQ(kit::Init(kit::Backend::Sdl), 0);
    shell::ShellState state;
    shell::StartUp(state);
    // The title as long as a player would look at it before clicking: until
    // the loaded images are ready, at most ten seconds.
    int titleFrames = 0;
    while (titleFrames < 600 && (titleFrames < 30 || kit::testing::ImagesPending())) {
        ASSERT_TRUE(shell::RunFrame(state));
        ++titleFrames;
    }
    EXPECT_FALSE(kit::testing::ImagesPending()) << "images still not ready after " << titleFrames << " title frames";

    shell::StartRun(state);
    std::vector<PlayFrame> frames;
    std::vector<double> intervals;  // present to present, wall clock
    auto last = std::chrono::steady_clock::now();
    const auto play = [&](int map, int count) {
        for (int i = 0; i < count; ++i) {
            // The ninja turns now and then, so both facings of his sheet are drawn.
            state.CurrentWorld->Player->Facing = (i / 20) % 2;
            const int builds = kit::testing::BuildsOnDraw();
            const double start = ThreadCpuMs();
            ASSERT_TRUE(shell::RunFrame(state));
            frames.push_back({map, ThreadCpuMs() - start, kit::testing::BuildsOnDraw() - builds});
            const auto now = std::chrono::steady_clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
    };
    play(0, 60);
    // Every map in turn and back to the first, as the event step changes maps.
    for (int map : {1, 2, 3, 4, 5, 6, 0}) {
        World& world = *state.CurrentWorld;
        world.Map->MapIndex = map;
        world.LastMapIndex = map;
        EnterMap(world);
        ASSERT_FALSE(world.LoadFailed) << world.LoadFailure;
        play(map, 60);
    }

    std::vector<double> times;
    for (const PlayFrame& frame : frames) {
        times.push_back(frame.CpuMs);
        EXPECT_EQ(frame.Builds, 0) << "a frame on map " << frame.Map << " built " << frame.Builds
                                   << " image(s) on the main thread";
    }
    std::sort(times.begin(), times.end());
    intervals.erase(intervals.begin());  // from the last title frame
    std::sort(intervals.begin(), intervals.end());
    // The rest of a session, for the peak memory: game over, then the credits.
    for (int scene : {shell::GameOver, shell::GameClear}) {
        state.Scene = scene;
        state.BannerFrames = 0;
        for (int i = 0; i < 120 && state.Scene == scene; ++i) ASSERT_TRUE(shell::RunFrame(state));
    }
    std::printf("play frames %zu: CPU median %.2f ms, p99 %.2f ms, max %.2f ms; interval median %.2f ms, "
                "p99 %.2f ms, max %.2f ms; title frames %d; session peak %ld KB\n",
                times.size(), times[times.size() / 2], times[times.size() * 99 / 100], times.back(),
                intervals[intervals.size() / 2], intervals[intervals.size() * 99 / 100], intervals.back(), titleFrames,
                shelltest::PeakKilobytes());
    shell::FinishGame(state);
    kit::End();
}

}  // namespace

// The shipped runs replayed on the SDL backend, each frame counted:
// the run waits for its images, so its first frame finds them ready, and no
// frame of it (the first play frame, every map change and the return to the
// title included) decodes an image or builds a texture itself, reads a map's
// files, writes more than a quarter of a screen of background into its
// window texture (a full view not written ahead is a whole screen; what a
// scroll exposes is a few strips), or renders more than one text (the death
// count, when its screen begins: every fixed text is rendered at start-up).
// Each run still gives its summary.
namespace {

struct FrameWork {
    long Frame = -1;
    int Builds = 0;
    int MapsRead = 0;
    int64_t Pixels = 0;
    int Texts = 0;
};

class CountingFrames : public shell::FrameSource {
public:
    explicit CountingFrames(const replay::Replay& run) : frames_(run) {}
    bool Begin(play::FrameInput& input) override {
        const bool more = frames_.Begin(input);
        if (Frames == 0) LoadingAtFirstFrame = kit::ImagesStillLoading();
        start_ = Now();
        return more;
    }
    bool End(play::FrameInput& input) override {
        FrameWork done = Now();
        done.Frame = Frames++;
        done.Builds -= start_.Builds;
        done.MapsRead -= start_.MapsRead;
        done.Pixels -= start_.Pixels;
        done.Texts -= start_.Texts;
        if (done.Builds > 0 || done.MapsRead > 0 || done.Pixels > MostPixels || done.Texts > 1) Over.push_back(done);
        Worst = std::max(Worst, done.Pixels);
        return frames_.End(input);
    }
    static constexpr int64_t MostPixels = int64_t{kit::ScreenWidth} * kit::ScreenHeight / 4;
    long Frames = 0;
    int LoadingAtFirstFrame = -1;
    int64_t Worst = 0;
    std::vector<FrameWork> Over;

private:
    static FrameWork Now() {
        return {-1, kit::testing::BuildsOnDraw(), MapsAhead::ReadInPlace(), kit::testing::OpaquePixelsWrittenOnDraw(),
                kit::testing::TextImagesBuilt()};
    }
    shell::ReplayFrames frames_;
    FrameWork start_;
};

}  // namespace

TEST(PlayBuildsTest, WholeReplayBuildsNothingOnDraw) {
    ASSERT_EQ(kit::Init(kit::Backend::Sdl), 0);
    kit::testing::SetFramePacing(false);
    // A run with continues onto a later map, whose new World's first two
    // frames show two maps, then the winning run, in one process: each must
    // check as it does alone.
    for (const char* name : {"hard", "win"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(VASKOREL_REPLAYS "/") + name;
        replay::Replay run;
        std::string error;
        ASSERT_TRUE(replay::ReadReplayFile(path + ".vkr", run, error)) << error;
        std::ifstream summaryFile(path + ".summary");
        const std::string expected((std::istreambuf_iterator<char>(summaryFile)), std::istreambuf_iterator<char>());
        kit::SRand(run.Seed);
        CountingFrames frames(run);
        shell::RunSummary summary;
        EXPECT_EQ(shell::RunGame(frames, &summary), 0);
        EXPECT_EQ(summary.Text(), expected);
        EXPECT_EQ(frames.Frames, static_cast<long>(run.Frames.size()));
        EXPECT_EQ(frames.LoadingAtFirstFrame, 0) << "the replay began before its images were ready";
        for (const FrameWork& over : frames.Over) {
            ADD_FAILURE() << "frame " << over.Frame << ": " << over.Builds << " image(s) built, " << over.MapsRead
                          << " map(s) read, " << over.Pixels << " background pixels written on the main thread, "
                          << over.Texts << " text(s) rendered";
        }
        std::printf("%s: most background pixels one frame wrote: %lld; views written ahead so far %d, waited for %d\n",
                    name, static_cast<long long>(frames.Worst), kit::testing::ViewsPrepared(),
                    kit::testing::ViewsAwaited());
    }
    kit::testing::SetFramePacing(true);
    kit::End();
}
