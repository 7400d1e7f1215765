// A full play frame on the SDL backend next to the bare frame of the platform
// layer (clear, one opaque 1600 x 900 image, present: the floor every frame
// benchmark shares) and the base layers a
// play frame cannot skip, pacing off, all in one run. Needs a display:
//   xvfb-run -a -s "-screen 0 1600x900x24" build/bin/world_crowd_bench
// The play frames run the World on shipped map 0 with the shipped sprites and
// background; the ninja stands at its start cell, alone or with 30 or 100
// real enemies (the six kinds in turn) spread over the screen around him.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EnemyRoster.h"
#include "FloorImage.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "play/Assets.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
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
            while (kit::testing::ImagesPending()) {
                kit::ClsDrawScreen();
                kit::ScreenFlip();
            }
            return true;
        }();
        (void)started;
    }
};

BENCHMARK_DEFINE_F(SdlFrame, BareFrame)(benchmark::State& state) {
    const bench::FrameCost cost;
    for (auto _ : state) {
        kit::ClsDrawScreen();
        bench::DrawFloor(floorImage);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    cost.Finish(state, true);
}

// Only the layers every play frame must draw before any actor: the white
// clear of the whole screen and map 0's background, clipped, at natural size.
BENCHMARK_DEFINE_F(SdlFrame, BaseLayers)(benchmark::State& state) {
    const int background = kit::LoadGraph("Graphics\\BG1.png");
    const bench::FrameCost cost;
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, kit::GetColor(255, 255, 255), true);
        kit::DrawGraph(-1500, -1200, background, false);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    cost.Finish(state);
    kit::DeleteGraph(background);
}

int OnScreen(const World& world) {
    int seen = 0;
    for (const std::unique_ptr<Object>& slot : world.Slots) {
        if (!slot) {
            continue;
        }
        const float x = slot->X - PlayGlobals.CameraX;
        const float y = slot->Y - PlayGlobals.CameraY;
        seen += x >= 0 && x < kit::ScreenWidth && y >= 0 && y < kit::ScreenHeight ? 1 : 0;
    }
    return seen;
}

// Arg enemies spread over the screen around the ninja, put back every 20
// frames (untimed) so that the ones that wander off or fall come back. The
// map's own enemies are left out: its mover cells are emptied first. The
// ninja is put back too, whole and at his start: left to the crowd he is
// knocked away and dies within a few seconds, and the frames would then
// measure the death fade's grey over the screen rather than the crowd. After
// a hit he cannot be hurt again for longer than 20 frames, so he never dies
// in between; if he does, the run fails rather than report those frames.
BENCHMARK_DEFINE_F(SdlFrame, PlayFrame)(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetPlayGlobals();
    World world;
    if (world.LoadFailed) {
        state.SkipWithError(world.LoadFailure.c_str());
        return;
    }
    std::fill(world.Map->MoverGrid.begin(), world.Map->MoverGrid.end(), 0);
    const float left = world.Player->X - static_cast<float>(Ninja::CentreX) + 60.0F;
    const float top = world.Player->Y - static_cast<float>(Ninja::CentreY) + 60.0F;
    const float startX = world.Player->X, startY = world.Player->Y;
    const int startHp = world.Player->Hp;
    const auto populate = [&] {
        benchroster::Populate(world, count, left, top, kit::ScreenWidth - 120.0F, kit::ScreenHeight - 120.0F);
        Ninja& ninja = *world.Player;
        ninja.X = startX;
        ninja.Y = startY;
        ninja.Vx = ninja.Vy = 0.0F;
        ninja.Hp = startHp;
        ninja.InvincibleTimer = 0;
        ninja.UpdateHitbox();
    };
    populate();
    bench::WaitForImages();
    int frame = 0;
    long long seen = 0;
    const bench::FrameCost cost;
    for (auto _ : state) {
        if (frame % 20 == 0 && frame > 0) {
            state.PauseTiming();
            populate();
            state.ResumeTiming();
        }
        kit::ClsDrawScreen();
        benchmark::DoNotOptimize(world.FrameUpdate(play::ReadFrameInput()));
        kit::ScreenFlip();
        kit::ProcessMessage();
        seen += OnScreen(world);
        ++frame;
        if (PlayGlobals.PlayerDead != 0) {
            state.SkipWithError("the ninja died: the frames would measure the death fade, not the crowd");
            break;
        }
    }
    cost.Finish(state);
    state.counters["on screen"] = static_cast<double>(seen) / std::max(frame, 1);
}

BENCHMARK_REGISTER_F(SdlFrame, BareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, BaseLayers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(SdlFrame, PlayFrame)->Arg(0)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The yardstick once more at the end, to show how much the machine's load
// moved during the run.
BENCHMARK_REGISTER_F(SdlFrame, BareFrame)->Name("SdlFrame/BareFrameAgain")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
