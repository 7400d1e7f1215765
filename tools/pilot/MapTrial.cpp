#include "MapTrial.h"

#include <memory>

#include "Novice.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/FrameInput.h"
#include "play/PlayGlobals.h"
#include "world/World.h"

namespace pilot {

namespace {

constexpr int BossMap = 6;  // entered down a shaft: its gaps are not jumped

// A World standing where a continue on this map would put it.
std::unique_ptr<World> WorldOn(int index, int deaths) {
    PlayGlobals = PlayGlobalsState{};
    ResetPlayGlobals();
    auto world = std::make_unique<World>();
    world->DeathCount = deaths;
    world->LastMapIndex = index;  // the first event step loads it
    return world;
}

}  // namespace

MapOutcome MapTrial::Play(int index, int startHp, uint64_t seed) const {
    MapOutcome outcome;
    Novice novice(Traits, seed, index != BossMap, Signboards(Sources));
    Coroner coroner(Sources);
    // Seeded here, so the trial plays the same whatever ran before it in
    // this process.
    kit::SRand(seed);
    kit::headless::SetMouse(800, 450, 0);
    for (int attempt = 0; attempt < Limits.Attempts; ++attempt) {
        std::unique_ptr<World> world = WorldOn(index, attempt);
        if (world->LoadFailed) {
            outcome.Stuck = true;
            return outcome;
        }
        const int hp = attempt == 0 && startHp > 0 ? startHp : world->Player->Hp;
        world->Player->Hp = hp;
        novice.Restart(attempt);
        coroner.Forget();
        bool died = false;
        for (int frame = 0; frame < Limits.AttemptFrames && !died; ++frame) {
            const Mouse m = novice.Steer(*world);
            kit::headless::SetMouse(m.X, m.Y, m.Buttons);
            kit::ClsDrawScreen();
            const int result = world->FrameUpdate(play::ReadFrameInput());
            kit::ScreenFlip();
            ++outcome.Frames;
            if (world->LoadFailed) {
                outcome.Stuck = true;
                return outcome;
            }
            if (result == World::ResultGameClear || (frame > 2 && world->Map->MapIndex != index)) {
                outcome.Cleared = true;
                outcome.HpLost = hp - world->Player->Hp;
                return outcome;
            }
            Death death;
            if (coroner.Watch(*world, death)) {
                outcome.Died.push_back(death);
            }
            died = result == World::ResultGameOver;
        }
        if (!died) {
            outcome.Stuck = true;
            return outcome;
        }
        ++outcome.Deaths;
    }
    return outcome;
}

}  // namespace pilot
