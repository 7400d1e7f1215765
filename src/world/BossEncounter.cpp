#include "world/BossEncounter.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "actors/boss/Kulipotch.h"
#include "kit/Kit.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/World.h"

namespace {

constexpr int Triggered = 0;
constexpr int Introduction = 1;
constexpr int Fight = 2;
constexpr int Defeated = 3;

constexpr int BossArrives = 50;        // introduction frame on which the boss appears
constexpr int FightBegins = 100;       // the fight starts on the frame after this one
constexpr float BossStartX = 1584.0F;  // centre of column 16, row 23
constexpr float BossStartY = 2256.0F;

// The boss's hit-point bar at the foot of the screen.
constexpr int BarLeft = 160;
constexpr int BarTop = 810;
constexpr int BarRight = 1440;
constexpr int BarBottom = 855;
constexpr int PixelsPerHp = 160;
constexpr int LastHpRight = 208;  // the last point shows as a 48-pixel stub

// Silence, freeze everything, and wipe the trigger cells so the encounter
// cannot start twice on this load of the map.
void Trigger(StageMap& map) {
    kit::StopSoundMem(PlayGlobals.CurrentMusic);
    PlayGlobals.CurrentMusic = -1;
    PlayGlobals.PlayerControllable = false;
    PlayGlobals.EnemiesActive = false;
    for (int row = 0; row < map.Height; ++row) {
        for (int column = 0; column < map.Width; ++column) {
            if (GridValue(map, map.EventGrid, column, row) == cells::BossTrigger) {
                SetGridValue(map, map.EventGrid, column, row, 0);
            }
        }
    }
    PlayGlobals.BossState = Introduction;
}

void Introduce(World& world) {
    PlayGlobals.BossCounter += 1;
    if (PlayGlobals.BossCounter == BossArrives) {
        // Whatever sits in slot 0 makes way for the boss.
        world.Slots[0].reset();
        auto boss = std::make_unique<Kulipotch>();
        boss->X = BossStartX;
        boss->Y = BossStartY;
        world.Slots[0] = std::move(boss);
    }
    if (PlayGlobals.BossCounter > FightBegins) {
        PlayGlobals.BossCounter = 0;
        PlayGlobals.PlayerControllable = true;
        PlayGlobals.EnemiesActive = true;
        PlayGlobals.BossState = Fight;
        // The next frame's music step starts it.
        PlayGlobals.CurrentMusic = assets::BossMusic;
    }
}

// Red from the left edge: 160 pixels a point, so 8 fill the frame; the last
// point is a stub so the bar never looks empty while the boss stands. Held
// to the screen so no hit-point count can overflow the sum.
int BarEnd(int hp) {
    if (hp <= 1) {
        return LastHpRight;
    }
    const int64_t right = (static_cast<int64_t>(hp) + 1) * PixelsPerHp;
    return static_cast<int>(std::min<int64_t>(right, kit::ScreenWidth));
}

void Fighting(const World& world) {
    // Anything that empties slot 0 ends the fight as won, a map change too.
    if (!world.Slots[0]) {
        PlayGlobals.BossState = Defeated;
        return;
    }
    kit::DrawBox(BarLeft, BarTop, BarRight, BarBottom, kit::GetColor(0, 0, 0), true);
    kit::DrawBox(BarLeft, BarTop, BarEnd(world.Slots[0]->Hp), BarBottom, kit::GetColor(255, 0, 0), true);
}

}  // namespace

void RunBossEncounter(World& world) {
    switch (PlayGlobals.BossState) {
    case Triggered:
        Trigger(*world.Map);
        break;
    case Introduction:
        Introduce(world);
        break;
    case Fight:
        Fighting(world);
        break;
    case Defeated:
        PlayGlobals.BossDefeated = 1;
        PlayGlobals.BossTriggered = false;
        break;
    default:
        break;
    }
}
