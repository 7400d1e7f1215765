// A play frame on the SDL backend next to the floor frame (clear, one opaque
// 1600 x 900 image, present: the same floor as the screen benchmarks), pacing
// off. Needs a display:
//   xvfb-run -a -s "-screen 0 1600x900x24" build/bin/world_frame_bench
// The play frames run the World on the shipped maps with the shipped sprites
// and backgrounds; the ninja stands at his start cell, or is carried sideways
// so the view scrolls every frame, or the map changes every frame the way the
// event step changes it.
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
#include "world/World.h"

namespace {

int floorImage = -1;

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

void PlayFrames(benchmark::State& state, int stepPixels, bool fading = false) {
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
}

BENCHMARK_DEFINE_F(SdlFrame, PlayFrame)(benchmark::State& state) { PlayFrames(state, 0); }
BENCHMARK_DEFINE_F(SdlFrame, PlayFrameScrolling)(benchmark::State& state) { PlayFrames(state, 4); }
// The frames after a map entry, under the fading veil.
BENCHMARK_DEFINE_F(SdlFrame, FadeInFrame)(benchmark::State& state) { PlayFrames(state, 0, true); }

// Every frame enters the next map as the event step does: the grids
// reloaded, the map's background chosen, then the frame drawn.
BENCHMARK_DEFINE_F(SdlFrame, MapChangeFrame)(benchmark::State& state) {
    ResetPlayGlobals();
    World world;
    int map = 0;
    const bench::FrameCost cost;
    for (auto _ : state) {
        map = (map + 1) % 7;
        ReleaseGrids(*world.Map);
        world.Map->MapIndex = map;
        world.LastMapIndex = map;
        if (!LoadStageMap(world.Player->X, world.Player->Y, *world.Map, kit::ContentRoot())) {
            state.SkipWithError("a shipped map did not load");
            return;
        }
        assets::LoadBackground(map);
        kit::ClsDrawScreen();
        benchmark::DoNotOptimize(world.FrameUpdate(play::ReadFrameInput()));
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    cost.Finish(state);
}

BENCHMARK_REGISTER_F(SdlFrame, FloorFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, PlayFrameScrolling)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, FadeInFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, MapChangeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, FloorFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Name("FloorFrameAgain");

}  // namespace

BENCHMARK_MAIN();
