// Cost of the player's simulation on the headless kit: terrain collision per
// call, and a whole FrameUpdate while the ninja is dragged back and forth on
// a dense map (drawing is only recorded here, not rendered).
//   build/bin/world_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FixtureStage.h"
#include "actors/player/Ninja.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "world/TerrainCollision.h"
#include "world/World.h"

namespace {

// A 60 x 40 map: open sky above, then rows of every solid kind mixed with
// gaps, so each collision call gathers close to its full 100 segments.
std::vector<std::string> DenseMap() {
    const std::string kinds = "#3456789ABCDEFG";
    std::vector<std::string> rows(40, std::string(60, '.'));
    for (int r = 20; r < 40; ++r) {
        for (int c = 0; c < 60; ++c) {
            rows[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                r == 20 ? '#' : kinds[static_cast<size_t>((r * 7 + c * 3) % kinds.size())];
        }
    }
    for (int c = 0; c < 60; c += 6) {
        rows[18][static_cast<size_t>(c)] = '9';  // gentle bumps on the floor
        rows[19][static_cast<size_t>(c + 1)] = 'A';
    }
    rows[17][30] = 'S';
    return rows;
}

void BuildDense(StageMap& map) {
    const std::vector<std::string> rows = DenseMap();
    AllocateGrids(map, 60, 40);
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 60; ++c) {
            SetGridValue(map, map.TerrainGrid, c, r,
                         testsupport::TerrainKindOf(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]));
        }
    }
}

// The ninja standing on the flat floor between two bumps, sunk 2 pixels as
// after a frame of gravity; below it the mixed rows fill the gathered cells.
void CollideOnDenseGround(benchmark::State& state) {
    StageMap map;
    BuildDense(map);
    Ninja ninja;
    const float restX = 33 * 96 + 48;
    const float restY = 20 * 96 - 93 + 2;
    for (auto _ : state) {
        ninja.X = restX;
        ninja.Y = restY;
        ninja.UpdateHitbox();
        CollideWithTerrain(ninja, map);
        benchmark::DoNotOptimize(ninja.Y);
    }
    state.counters["landed"] = ninja.Airborne ? 0 : 1;
}

// The worst case: buried in a bump, the push runs its full 100 steps.
void CollideBuried(benchmark::State& state) {
    StageMap map;
    BuildDense(map);
    Ninja ninja;
    for (auto _ : state) {
        ninja.X = 30 * 96 + 20;
        ninja.Y = 19 * 96 + 5;
        ninja.UpdateHitbox();
        CollideWithTerrain(ninja, map);
        benchmark::DoNotOptimize(ninja.Y);
    }
}
BENCHMARK(CollideBuried)->Unit(benchmark::kMicrosecond);
BENCHMARK(CollideOnDenseGround)->Unit(benchmark::kNanosecond);

void PlayerFrameHeadless(benchmark::State& state) {
    kit::Init(kit::Backend::Headless);
    {
        testsupport::FixtureStage stage;
        stage.WriteMap(0, DenseMap());
        stage.Use();
        ResetPlayGlobals();
        World world;
        if (world.LoadFailed) {
            state.SkipWithError(world.LoadFailure.c_str());
            return;
        }
        int frame = 0;
        for (auto _ : state) {
            // Press, drag left and right in 40-frame sweeps, let go, repeat.
            const int phase = frame % 100;
            const int x = 1200 - (phase < 50 ? phase : 100 - phase) * 12;
            kit::headless::SetMouse(x, 300, phase < 95 ? kit::MouseLeft : 0);
            kit::ClsDrawScreen();
            benchmark::DoNotOptimize(world.FrameUpdate(play::ReadFrameInput()));
            kit::ScreenFlip();
            ++frame;
        }
        state.counters["x"] = world.Player->X;
    }
    kit::End();
}
BENCHMARK(PlayerFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
