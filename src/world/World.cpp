#include "world/World.h"

#include <algorithm>
#include <cstdint>

#include "actors/ScreenPosition.h"
#include "kit/Kit.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "stage/StageMap.h"
#include "play/PlayGlobals.h"
#include "stage/Backgrounds.h"
#include "world/ActorKind.h"
#include "world/Combat.h"
#include "world/Events.h"
#include "world/Spawner.h"
#include "world/TerrainCollision.h"

namespace {

constexpr int HeadProbe = 94;      // pixels above the centre; not the current body height
constexpr int HurtInputLock = 30;  // frames of a hit's 60 during which gestures are ignored
constexpr int HpPixels = 32;       // bar width per hit point
constexpr int HudRingAlpha = 30;
constexpr int DeathFadeEnd = 1000;

bool IsSolidKind(int kind) { return kind != 0 && kind != 1; }

struct ScreenCorner {
    int X;
    int Y;
};

// Where a map's painting has its top-left corner on screen, the camera at
// (cameraX, cameraY): the same for a view drawn and for one written ahead.
ScreenCorner BackgroundCorner(const backgrounds::Placement& place, float cameraX, float cameraY) {
    return {actors::ScreenCoord(static_cast<float>(place.OriginX) - cameraX),
            actors::ScreenCoord(static_cast<float>(place.OriginY) - cameraY)};
}

}  // namespace

World::World() {
    LoadFailed = false;
    DeathCount = 0;
    Player = std::make_unique<Ninja>();
    Map = std::make_unique<StageMap>();
    if (!LoadStageMap(Player->X, Player->Y, *Map, kit::ContentRoot(), &LoadFailure)) {
        LoadFailed = true;
    }
    assets::LoadBackground(backgrounds::Of(0).Painting);
    PlayGlobals.CurrentMusic = assets::StageMusic;
    PlayingMusic = -1;
    if (!LoadFailed) {
        // Written ahead while the title or the game over screen shows.
        PrepareView(Map->MapIndex, {Player->X, Player->Y, Map->Width, Map->Height});
        NextMaps.ReadExits(*Map, kit::ContentRoot());
    }
}

void World::EnterReadMap() {
    if (!NextMaps.Load(Player->X, Player->Y, *Map, kit::ContentRoot(), &LoadFailure)) {
        LoadFailed = true;
        return;
    }
    NextMaps.ReadExits(*Map, kit::ContentRoot());
    MapEnteredAt = FramesRun;
    ExitViewsAsked = false;
}

void World::ContinueOn(int mapIndex) {
    LastMapIndex = mapIndex;
    if (LoadFailed || mapIndex == Map->MapIndex) return;
    NextMaps.Read(Map->StageIndex, mapIndex, kit::ContentRoot());
    MapsAhead::Start start;
    if (NextMaps.StartOf(Map->StageIndex, mapIndex, true, start)) {
        // Both in this frame: views asked for in a later one replace these.
        PrepareView(Map->MapIndex, {Player->X, Player->Y, Map->Width, Map->Height});
        PrepareView(mapIndex, start);
    }
}

void World::PrepareView(int mapIndex, const MapsAhead::Start& start) const {
    const backgrounds::Placement place = backgrounds::Of(mapIndex);
    const int image = assets::BackgroundHandle(place.Painting);
    if (image < 0) return;
    // The camera of the map's first frame: the player on his start cell.
    const ScreenCorner corner = BackgroundCorner(place, start.X - static_cast<float>(Ninja::CentreX),
                                                 start.Y - static_cast<float>(Ninja::CentreY));
    if (place.Stretched) {
        // Stretched over the map it is drawn at its own size only when the
        // painting fits the map exactly; any other size has nothing to prepare.
        int w = 0, h = 0;
        kit::GetGraphSize(image, &w, &h);
        if (int64_t{w} != int64_t{start.Width} * TileSize || int64_t{h} != int64_t{start.Height} * TileSize) return;
    }
    kit::PrepareGraph(corner.X, corner.Y, image);
}

void World::PrepareExitViews() {
    // From the second frame on the map: the first shows the view written
    // ahead for it, whose texture may not be reused before.
    if (ExitViewsAsked || LoadFailed || FramesRun < MapEnteredAt + 2) return;
    const std::vector<int> targets = NextMaps.MapIndices();
    for (int target : targets) {
        if (!NextMaps.Ready(Map->StageIndex, target)) return;  // asked when all are read
    }
    for (int target : targets) {
        MapsAhead::Start start;
        if (NextMaps.StartOf(Map->StageIndex, target, false, start)) PrepareView(target, start);
    }
    ExitViewsAsked = true;
}

World::~World() {
    Player.reset();
    ReleaseGrids(*Map);
    Map.reset();
    kit::StopSoundMem(PlayGlobals.CurrentMusic);
    for (std::unique_ptr<Object>& slot : Slots) {
        slot.reset();
    }
}

int World::FreeSlot() const {
    for (int i = 0; i < SlotCount; ++i) {
        if (!Slots[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

int World::FrameUpdate(const play::FrameInput& input) {
    ++FramesRun;
    PrepareExitViews();
    // A new music is asked for every frame until the kit reports it playing;
    // whoever changes CurrentMusic stops the old one. What the kit answers
    // here decides only what is heard: nothing else reads PlayingMusic, so
    // play goes the same way whatever the sound device does.
    if (PlayGlobals.CurrentMusic != PlayingMusic) {
        kit::PlaySoundMem(PlayGlobals.CurrentMusic, kit::PlayLoop);
    }
    if (kit::CheckSoundMem(PlayGlobals.CurrentMusic) != 0) {
        PlayingMusic = PlayGlobals.CurrentMusic;
    }

    SpawnEnemies(*this);

    Player->HeadRoom = !IsSolidKind(TerrainKindAt(*Map, Player->X, Player->Y - static_cast<float>(HeadProbe)));

    Player->Input = input;
    if (PlayGlobals.PlayerControllable) {
        Player->Update();
    } else {
        Player->AccelX = 0.0F;
        Player->AccelY = 0.0F;
        Player->Vx = 0.0F;
        Player->Vy = 0.0F;
    }

    for (Shuriken& star : Player->Stars) {
        star.Update();
    }
    Player->Blade.Update();

    CollideWithTerrain(*Player, *Map);

    if (Player->Y > static_cast<float>(Map->Height) * static_cast<float>(TileSize)) {
        PlayGlobals.PlayerDead = 1;
    }

    // Stars stop in any solid cell, whatever its outline; kind 1 is scenery.
    for (Shuriken& star : Player->Stars) {
        if (IsSolidKind(TerrainKindAt(*Map, star.X, star.Y))) {
            star.Live = 0;
        }
    }

    if (PlayGlobals.EnemiesActive) {
        UpdateSlotActors();
    }

    Player->InputEnabled = Player->InvincibleTimer <= HurtInputLock;

    PlayGlobals.CameraX = Player->X - static_cast<float>(Ninja::CentreX);
    PlayGlobals.CameraY = Player->Y - static_cast<float>(Ninja::CentreY);

    kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, kit::GetColor(255, 255, 255), true);
    DrawBackground();
    DrawActors();

    RunEvents(*this);

    DrawHud(input);

    if (PlayGlobals.DeathFadeCounter > DeathFadeEnd) {
        DeathCount += 1;
        kit::StopSoundMem(PlayGlobals.CurrentMusic);
        return ResultGameOver;
    }
    if (PlayGlobals.BossDefeated != 0) {
        kit::StopSoundMem(PlayGlobals.CurrentMusic);
        return ResultGameClear;
    }
    return ResultPlay;
}

void World::UpdateSlotActors() {
    for (std::unique_ptr<Object>& slot : Slots) {
        if (!slot) {
            continue;
        }
        slot->Update();
        if (slot->TerrainCollision) {
            CollideWithTerrain(*slot, *Map);
        }
        const bool aliveBeforeCombat = slot->Hp > 0;
        ResolveCombat(*Player, *slot);
        // Removed before the drawing pass, so a beaten actor is not drawn in
        // the frame it fell.
        if (slot && slot->Hp <= 0) {
            if (aliveBeforeCombat) {
                ++Kills[ActorKind(*slot)];
            }
            slot.reset();
        }
    }
}

void World::DrawBackground() const {
    const backgrounds::Placement place = backgrounds::Of(Map->MapIndex);
    const auto [x1, y1] = BackgroundCorner(place, PlayGlobals.CameraX, PlayGlobals.CameraY);
    if (place.Stretched) {
        kit::DrawExtendGraph(x1, y1, x1 + Map->Width * TileSize, y1 + Map->Height * TileSize, assets::BackgroundImage,
                             false);
    } else {
        kit::DrawGraph(x1, y1, assets::BackgroundImage, false);
    }
}

void World::DrawActors() {
    Player->Draw();
    for (const std::unique_ptr<Object>& slot : Slots) {
        if (slot) {
            slot->Draw();
        }
    }
    for (Shuriken& star : Player->Stars) {
        star.Draw();
    }
    Player->Blade.Draw();
}

void World::DrawHud(const play::FrameInput& input) const {
    kit::DrawBox(32, 45, 352, 90, 0, true);
    // 32 pixels per hit point: 10 fill the frame, 0 (or less) draws nothing.
    const int64_t barEnd = (static_cast<int64_t>(Player->Hp) + 1) * HpPixels;
    const int right = static_cast<int>(std::clamp<int64_t>(barEnd, 32, kit::ScreenWidth));
    kit::DrawBox(32, 45, right, 90, kit::GetColor(255, 0, 0), true);

    // The ring of the mouse controls, a faint darkening of what lies beneath.
    kit::SetDrawBlendMode(kit::BlendMulA, HudRingAlpha);
    kit::DrawCircle(Ninja::CentreX, Ninja::CentreY, Ninja::ControlRadius, 0, true, 1);
    kit::SetDrawBlendMode(kit::BlendNone, 0);

    const int mx = Player->MouseX;
    const int my = Player->MouseY;
    const int64_t ex = static_cast<int64_t>(mx) - Ninja::CentreX;
    const int64_t ey = static_cast<int64_t>(my) - Ninja::CentreY;
    const int64_t radius = Ninja::ControlRadius;
    int frame = 0;
    if (ex * ex + ey * ey < radius * radius) {
        frame = 2;  // aiming
    } else if (input.Buttons == kit::MouseLeft) {
        frame = 1;  // dragging
    }
    kit::DrawRotaGraph(mx, my, 1.0, 0.0, assets::CursorFrames[frame], true, false);
}
