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
#include "play/Assets.h"
#include "play/PlayGlobals.h"
#include "replay/Replay.h"
#include "replay/ReplayFile.h"
#include "shell/Session.h"
#include "shell/Shell.h"
#include "shell/ShellState.h"
#include "stage/StageMap.h"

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
        ReleaseGrids(*world.Map);
        world.Map->MapIndex = map;
        world.LastMapIndex = map;
        ASSERT_TRUE(LoadStageMap(world.Player->X, world.Player->Y, *world.Map, kit::ContentRoot()));
        assets::LoadBackground(map);
        PlayGlobals.FadeInActive = true;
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

// The shipped winning run replayed on the SDL backend: the run waits for its
// images, so no frame of it, the first play frame included, decodes an image
// or builds a texture itself, and the run still gives its summary.
TEST(PlayBuildsTest, WholeReplayBuildsNothingOnDraw) {
    replay::Replay run;
    std::string error;
    ASSERT_TRUE(replay::ReadReplayFile(VASKOREL_REPLAYS "/win.vkr", run, error)) << error;
    std::ifstream summaryFile(VASKOREL_REPLAYS "/win.summary");
    const std::string expected((std::istreambuf_iterator<char>(summaryFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(kit::Init(kit::Backend::Sdl), 0);
    kit::testing::SetFramePacing(false);
    const int builds = kit::testing::BuildsOnDraw();
    const shell::ReplayOutcome outcome = shell::PlayReplay(run);
    EXPECT_EQ(kit::testing::BuildsOnDraw() - builds, 0);
    EXPECT_EQ(outcome.Summary, expected);
    kit::testing::SetFramePacing(true);
    kit::End();
}
