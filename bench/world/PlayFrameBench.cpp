// A full play frame on the SDL backend next to a bare frame (clear, one
// opaque background image, present) and the base layers a play frame cannot
// skip, pacing off. The kit's own bare frame with a 1600 x 900 image is in
// kit_bench. Needs a display:
//   xvfb-run -a -s "-screen 0 1600x900x24" build/bin/world_frame_bench
// The play frame runs the World on shipped map 0 with the shipped sprites and
// background; the ninja stands at its start cell.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "world/World.h"

namespace {

class SdlFrame : public benchmark::Fixture {
public:
    // One window for the whole run: SDL's X11 driver does not always come
    // back after being shut down and started again within one process.
    void SetUp(const benchmark::State&) override {
        static const bool started = [] {
            if (kit::Init(kit::Backend::Sdl) != 0) std::abort();
            kit::testing::SetFramePacing(false);
            assets::LoadSpriteSheets();
            return true;
        }();
        (void)started;
    }
};

BENCHMARK_DEFINE_F(SdlFrame, BareFrame)(benchmark::State& state) {
    const int background = kit::LoadGraph("Graphics\\BG1.png");
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawGraph(0, 0, background, false);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    kit::DeleteGraph(background);
}

// Only the layers every play frame must draw before any actor: the white
// clear of the whole screen and map 0's background, clipped, at natural size.
BENCHMARK_DEFINE_F(SdlFrame, BaseLayers)(benchmark::State& state) {
    const int background = kit::LoadGraph("Graphics\\BG1.png");
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, kit::GetColor(255, 255, 255), true);
        kit::DrawGraph(-1500, -1200, background, false);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    kit::DeleteGraph(background);
}

BENCHMARK_DEFINE_F(SdlFrame, PlayFrame)(benchmark::State& state) {
    ResetPlayGlobals();
    World world;
    if (world.LoadFailed) {
        state.SkipWithError(world.LoadFailure.c_str());
        return;
    }
    for (auto _ : state) {
        kit::ClsDrawScreen();
        benchmark::DoNotOptimize(world.FrameUpdate(play::ReadFrameInput()));
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
}

BENCHMARK_REGISTER_F(SdlFrame, BareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, BaseLayers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
