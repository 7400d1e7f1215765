// A play frame on the SDL backend next to the floor frame (clear, one opaque
// 1600 x 900 image, present: the same floor as the screen benchmarks), pacing
// off. Needs a display:
//   xvfb-run -a -s "-screen 0 1600x900x24" build/bin/world_frame_bench
// The play frames run the World on the shipped maps with the shipped sprites
// and backgrounds; the ninja stands at his start cell, or is carried sideways
// so the view scrolls every frame, or he goes through the maps' exits the way
// the event step changes maps, the frame that enters each map timed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FloorImage.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/StageMap.h"
#include "world/Events.h"
#include "world/World.h"

namespace {

int floorImage = -1;

// Seconds of PlayFrame's frame, for the map change's ratio to it.
double& PlayFrameSeconds() {
    static double seconds = 0;
    return seconds;
}

class SdlFrame : public benchmark::Fixture {
public:
    // One window for the whole run: SDL's X11 driver does not always come
    // back after being shut down and started again within one process.
    void SetUp(const benchmark::State&) override {
        static const bool started = [] {
            if (kit::Init(kit::Backend::Sdl) != 0) std::abort();
            kit::testing::SetFramePacing(false);
            floorImage = bench::LoadFloorImage();
            assets::LoadSpriteSheets();
            // As on the title: every image made ready before play.
            while (kit::testing::ImagesPending()) {
                kit::ClsDrawScreen();
                kit::ScreenFlip();
            }
            return true;
        }();
        (void)started;
    }
};

BENCHMARK_DEFINE_F(SdlFrame, FloorFrame)(benchmark::State& state) {
    const bench::FrameCost cost;
    for (auto _ : state) {
        kit::ClsDrawScreen();
        bench::DrawFloor(floorImage);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    cost.Finish(state, true);
}

void PlayFrames(benchmark::State& state, int stepPixels, bool fading = false, bool yardstick = false) {
    ResetPlayGlobals();
    PlayGlobals.FadeInActive = fading;
    World world;
    if (world.LoadFailed) {
        state.SkipWithError(world.LoadFailure.c_str());
        return;
    }
    bench::WaitForImages();
    const float startX = world.Player->X;
    const int hp = world.Player->Hp;
    int k = 0;
    const bench::FrameCost cost;
    for (auto _ : state) {
        // Carried back and forth over 20 tiles: the view moves every frame.
        if (stepPixels != 0) world.Player->X = startX + static_cast<float>((k++ % 480) * stepPixels);
        if (fading && !PlayGlobals.FadeInActive) PlayGlobals.FadeInActive = true;  // the veil over and over
        // Carried into harm he would die, and the frames measured would be the
        // death fade's black screen instead of play.
        world.Player->Hp = hp;
        PlayGlobals.PlayerDead = 0;
        PlayGlobals.DeathFadeCounter = 0;
        kit::ClsDrawScreen();
        benchmark::DoNotOptimize(world.FrameUpdate(play::ReadFrameInput()));
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    cost.Finish(state);
    if (yardstick && state.iterations() > 0)
        PlayFrameSeconds() = cost.Seconds() / static_cast<double>(state.iterations());
}

BENCHMARK_DEFINE_F(SdlFrame, PlayFrame)(benchmark::State& state) { PlayFrames(state, 0, false, true); }
BENCHMARK_DEFINE_F(SdlFrame, PlayFrameScrolling)(benchmark::State& state) { PlayFrames(state, 4); }
// The frames after a map entry, under the fading veil.
BENCHMARK_DEFINE_F(SdlFrame, FadeInFrame)(benchmark::State& state) { PlayFrames(state, 0, true); }

// Maps 1 to 7 entered in turn through their exits, as the event step enters
// them: the map's grids and its background switched, then its first frame
// drawn (without the veil, which FadeInFrame measures). Between two changes
// the ninja stands 40 frames on the map, untimed, which gives the next map
// and its first view time to be made ready as in play; timed is only the
// frame that enters. "x play" is its cost against PlayFrame's frame.
BENCHMARK_DEFINE_F(SdlFrame, MapChangeFrame)(benchmark::State& state) {
    ResetPlayGlobals();
    World world;
    if (world.LoadFailed) {
        state.SkipWithError(world.LoadFailure.c_str());
        return;
    }
    bench::WaitForImages();
    const int hp = world.Player->Hp;
    const auto frame = [&] {
        world.Player->Hp = hp;
        PlayGlobals.PlayerDead = 0;
        PlayGlobals.DeathFadeCounter = 0;
        kit::ClsDrawScreen();
        benchmark::DoNotOptimize(world.FrameUpdate(play::ReadFrameInput()));
        kit::ScreenFlip();
        kit::ProcessMessage();
    };
    const auto enter = [&](int map) {
        world.Map->MapIndex = map;
        world.LastMapIndex = map;
        EnterMap(world);
        PlayGlobals.FadeInActive = false;
        PlayGlobals.FadeInCounter = 0;
        PlayGlobals.PlayerControllable = true;
    };
    double timed = 0;
    int64_t written = 0;
    int map = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 40; ++i) frame();
        if (map == 6) {
            enter(map = 0);  // no exit leads back to the first map
            for (int i = 0; i < 40; ++i) frame();
        }
        state.ResumeTiming();
        const double start = bench::WallSeconds();
        const int64_t before = kit::testing::OpaquePixelsWrittenOnDraw();
        enter(++map);
        if (world.LoadFailed) {
            state.SkipWithError(world.LoadFailure.c_str());
            return;
        }
        frame();
        timed += bench::WallSeconds() - start;
        written += kit::testing::OpaquePixelsWrittenOnDraw() - before;
    }
    const double perFrame = timed / static_cast<double>(state.iterations());
    if (bench::FloorFrameSeconds() > 0) state.counters["x floor"] = perFrame / bench::FloorFrameSeconds();
    if (PlayFrameSeconds() > 0) state.counters["x play"] = perFrame / PlayFrameSeconds();
    // Background pixels the entering frame wrote itself: 0 when its view was
    // written ahead.
    state.counters["pixels written"] = static_cast<double>(written) / static_cast<double>(state.iterations());
}

BENCHMARK_REGISTER_F(SdlFrame, FloorFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, PlayFrameScrolling)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, FadeInFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, MapChangeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_REGISTER_F(SdlFrame, FloorFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Name("FloorFrameAgain");

}  // namespace

BENCHMARK_MAIN();
