#include "world/Events.h"

#include "actors/projectiles/ShurikenHitting.h"
#include "actors/projectiles/SwordHitting.h"
#include "kit/Kit.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"
#include "stage/Backgrounds.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "world/BossEncounter.h"
#include "world/Fades.h"
#include "world/FastInverseSqrt.h"
#include "world/World.h"

namespace {

constexpr float EnemyStarSpeed = 20.0F;  // pixels per frame

}  // namespace

void EnterMap(World& world) {
    for (std::unique_ptr<Object>& slot : world.Slots) {
        slot.reset();
    }
    StageMap& map = *world.Map;
    Ninja& player = *world.Player;
    ReleaseGrids(map);
    player.Vy = 0.0F;
    player.Vx = 0.0F;
    player.AccelY = 0.0F;
    player.AccelX = 0.0F;
    world.EnterReadMap();
    const backgrounds::Placement place = backgrounds::Of(map.MapIndex);
    if (place.Own) {
        assets::LoadBackground(place.Painting);
    } else if (assets::LoadedBackground() != place.Painting) {
        // Reached straight from a continue (or any map but 4), the castle
        // maps would otherwise show whatever background was up last.
        assets::LoadBackground(place.Painting);
    }
    // The counter stays: a change during a fade-in continues that fade.
    PlayGlobals.FadeInActive = true;
}

void SpawnSwordHitting(std::unique_ptr<Object>& slot) {
    auto slash = std::make_unique<SwordHitting>();
    slash->X = PlayGlobals.SlashX;
    slash->Y = PlayGlobals.SlashY;
    slash->Facing = PlayGlobals.SlashFacing;
    slot = std::move(slash);
    PlayGlobals.SlashRequest = false;
}

void SpawnShurikenHitting(std::unique_ptr<Object>& slot) {
    auto star = std::make_unique<ShurikenHitting>();
    star->X = PlayGlobals.ThrowX;
    star->Y = PlayGlobals.ThrowY;
    // Aimed at where the player is now, not where it will be.
    const float dx = PlayGlobals.PlayerX - PlayGlobals.ThrowX;
    const float dy = PlayGlobals.PlayerY - PlayGlobals.ThrowY;
    const float q = dx * dx + dy * dy;
    float length = 1.0F / FastInverseSqrt(q);
    if (length == 0.0F) {
        length = 1.0F;
    }
    const float s = EnemyStarSpeed / length;
    star->Vx = s * dx;
    star->Vy = s * dy;
    slot = std::move(star);
    PlayGlobals.ThrowRequest = false;
}

void RunEvents(World& world) {
    StageMap& map = *world.Map;
    Ninja& player = *world.Player;

    int code = GridValue(map, map.EventGrid, TileIndex(player.X), TileIndex(player.Y));
    // After a continue the new World stands on map 0 while LastMapIndex names
    // the map of the death: its first event step goes there.
    if (world.LastMapIndex != map.MapIndex) {
        code = world.LastMapIndex + cells::FirstExit;
    }

    if (code == cells::BossTrigger) {
        PlayGlobals.BossTriggered = true;
    } else if (cells::IsExit(code)) {
        // Also when it names the map already loaded: that map starts afresh.
        map.MapIndex = cells::ExitTarget(code);
        EnterMap(world);
    } else if (code == cells::Deadly) {
        PlayGlobals.PlayerDead = 1;
        player.Hp = 0;
    }

    if (PlayGlobals.BossTriggered) {
        RunBossEncounter(world);
    }
    if (PlayGlobals.PlayerDead != 0) {
        RunDeathFade();
    }

    // A request that finds every slot taken waits for a later frame.
    if (PlayGlobals.SlashRequest) {
        const int slot = world.FreeSlot();
        if (slot >= 0) {
            SpawnSwordHitting(world.Slots[static_cast<size_t>(slot)]);
        }
    }
    if (PlayGlobals.ThrowRequest) {
        const int slot = world.FreeSlot();
        if (slot >= 0) {
            SpawnShurikenHitting(world.Slots[static_cast<size_t>(slot)]);
        }
    }

    // After the death fade, so during a fade-in the veil decides whether the
    // player may move.
    if (PlayGlobals.FadeInActive) {
        RunFadeInFrame();
    }

    world.LastMapIndex = map.MapIndex;
}
