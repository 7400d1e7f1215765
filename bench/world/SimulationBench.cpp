// Cost of the simulation on the headless kit (drawing is only recorded here,
// not rendered): terrain collision per call, the fast one next to the
// reference it must match; a whole FrameUpdate while the ninja is dragged
// back and forth on a dense map; and a whole FrameUpdate with a hundred
// enemies at work on dense ground, next to the same frame with none.
//   build/bin/world_bench
// For instruction counts, which hold steady on a busy machine:
//   valgrind --tool=callgrind build/bin/world_bench --benchmark_filter=Collide
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EnemyRoster.h"
#include "FixtureStage.h"
#include "ReferenceTerrainCollision.h"
#include "actors/player/Ninja.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "stage/MapLegend.h"
#include "world/TerrainCollision.h"
#include "world/World.h"

namespace {

// A 60 x 40 map: open sky above, then rows of every solid kind mixed with
// gaps, so each collision call gathers close to its full 100 segments.
std::vector<std::string> DenseMap() {
    const std::string kinds = std::string("#") + legend::SolidKinds;
    std::vector<std::string> rows(40, std::string(60, '.'));
    for (int r = 20; r < 40; ++r) {
        for (int c = 0; c < 60; ++c) {
            rows[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                r == 20 ? '#' : kinds[static_cast<size_t>((r * 7 + c * 3) % kinds.size())];
        }
    }
    for (int c = 0; c < 60; c += 6) {
        rows[18][static_cast<size_t>(c)] = 'F';  // gentle bumps on the floor
        rows[19][static_cast<size_t>(c + 1)] = 'R';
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

using Collision = void (*)(Object&, const StageMap&);

// One collision call from a fixed start, over and over: the ninja placed at
// (x, y) with vertical speed vy, then pushed out.
void CollideFrom(benchmark::State& state, Collision collide, float x, float y, float vy) {
    StageMap map;
    BuildDense(map);
    Ninja ninja;
    for (auto _ : state) {
        ninja.X = x;
        ninja.Y = y;
        ninja.Vy = vy;
        ninja.UpdateHitbox();
        collide(ninja, map);
        benchmark::DoNotOptimize(ninja.Y);
    }
    state.counters["landed"] = ninja.Airborne ? 0 : 1;
}

// Standing on the flat floor between two bumps, sunk 2 pixels as after a
// frame of gravity; below it the mixed rows fill the gathered cells.
void CollideOnDenseGround(benchmark::State& state, Collision collide) {
    CollideFrom(state, collide, 33 * 96 + 48, 20 * 96 - 93 + 2, 1.5F);
}
// Landing from a full-speed fall, 20 pixels deep: twenty-odd push steps.
void CollideLanding(benchmark::State& state, Collision collide) {
    CollideFrom(state, collide, 33 * 96 + 48, 20 * 96 - 93 + 20, 20.0F);
}
// In the open air two tiles above the floor bumps: nothing to touch.
void CollideInTheAir(benchmark::State& state, Collision collide) {
    CollideFrom(state, collide, 33 * 96 + 48, 17 * 96, 5.0F);
}
// The worst case: buried in a bump, the push runs its full 100 steps.
void CollideBuried(benchmark::State& state, Collision collide) {
    CollideFrom(state, collide, 30 * 96 + 20, 19 * 96 + 5, 0.0F);
}
BENCHMARK_CAPTURE(CollideOnDenseGround, fast, CollideWithTerrain)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(CollideOnDenseGround, reference, reference::CollideWithTerrain)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(CollideLanding, fast, CollideWithTerrain)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(CollideLanding, reference, reference::CollideWithTerrain)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(CollideInTheAir, fast, CollideWithTerrain)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(CollideInTheAir, reference, reference::CollideWithTerrain)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(CollideBuried, fast, CollideWithTerrain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CollideBuried, reference, reference::CollideWithTerrain)->Unit(benchmark::kMicrosecond);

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

// The dense map walled in on both sides, so that nothing walks off it.
std::vector<std::string> Arena() {
    std::vector<std::string> rows = DenseMap();
    for (int r = 0; r < 20; ++r) {
        rows[static_cast<size_t>(r)].front() = '#';
        rows[static_cast<size_t>(r)].back() = '#';
    }
    return rows;
}

// A frame of play with Arg enemies (six kinds in turn) spread over the dense
// ground around the standing ninja, all updated, collided with the terrain
// and checked against the ninja. Every 120 frames, untimed, the crowd is put
// back where it started, so the chargers never pile up against the walls.
void EnemyFrameHeadless(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    kit::Init(kit::Backend::Headless);
    {
        testsupport::FixtureStage stage;
        stage.WriteMap(0, Arena());
        stage.Use();
        ResetPlayGlobals();
        World world;
        if (world.LoadFailed) {
            state.SkipWithError(world.LoadFailure.c_str());
            return;
        }
        const auto populate = [&] { benchroster::Populate(world, count, 2 * 96, 14 * 96, 56 * 96, 7 * 96); };
        populate();
        int frame = 0;
        long long live = 0;
        for (auto _ : state) {
            if (frame % 120 == 0 && frame > 0) {
                state.PauseTiming();
                populate();
                state.ResumeTiming();
            }
            kit::ClsDrawScreen();
            benchmark::DoNotOptimize(world.FrameUpdate(play::ReadFrameInput()));
            kit::ScreenFlip();
            live += benchroster::LiveSlots(world);
            ++frame;
        }
        state.counters["enemies"] = static_cast<double>(live) / std::max(frame, 1);
    }
    kit::End();
}
BENCHMARK(EnemyFrameHeadless)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
// Exactly three rounds of the crowd, for instruction counts under callgrind.
BENCHMARK(EnemyFrameHeadless)->Arg(100)->Iterations(360)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
