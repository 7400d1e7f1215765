/*
 * Turns the game's state into a CRC-32 for comparing runs. AddGameState lays the scene fields, the
 * play globals and the World into a digest, and ExtendChecksum folds the digest's bytes into a
 * running value. The order of the fields is part of the result, so adding, dropping or moving one
 * changes the checksums, and two runs compare only if both used the same layout.
 */
#include "shell/StateChecksum.h"

#include <zlib.h>

#include "actors/boss/Kulipotch.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"
#include "world/ActorKind.h"

namespace shell {

namespace {

void AddGlobals(StateDigest& d) {
    const PlayGlobalsState& g = PlayGlobals;
    d.Fields(g.CameraX, g.CameraY, g.PlayerX, g.PlayerY, g.SlashRequest, g.SlashX, g.SlashY, g.SlashFacing,
             g.ThrowRequest, g.ThrowX, g.ThrowY, g.FadeInActive, g.FadeInCounter, g.PlayerControllable, g.EnemiesActive,
             g.PlayerDead, g.DeathFadeCounter, g.BossTriggered, g.BossDefeated, g.BossState, g.BossCounter);
    // They outlive every boss, so a stale value reaches the next one.
    d.Fields(Kulipotch::BossLastX, Kulipotch::BossStartX, kit::RandState());
}

void AddWorld(StateDigest& d, const World& world, bool withGrids) {
    d.Fields(world.LastMapIndex, world.DeathCount, world.LoadFailed, world.FramesRun);
    const StageMap& map = *world.Map;
    d.Fields(map.StageIndex, map.MapIndex, map.Width, map.Height);
    if (withGrids) {
        d.AddAll(map.TerrainGrid);
        d.AddAll(map.EventGrid);
        d.AddAll(map.MoverGrid);
    }
    world.Player->AddState(d);
    for (int i = 0; i < World::SlotCount; ++i) {
        const auto& actor = world.Slots[static_cast<size_t>(i)];
        if (!actor) continue;
        // The slot number goes in with the kind, so the same actor in slot 3 and in slot 4 gives
        // different bytes, although empty slots add nothing.
        d.Fields(i, ActorKind(*actor));
        actor->AddState(d);
    }
    for (const auto& [kind, count] : world.Kills) {
        d.Fields(kind, count);
    }
}

}  // namespace

void AddGameState(StateDigest& digest, const ShellState& state, bool withGrids) {
    digest.Fields(state.Scene, state.Paused, state.EscapeHeld, state.TitleChoice, state.QuitRequested,
                  state.BannerFrames, state.AwaitingRelease);
    AddGlobals(digest);
    if (state.CurrentWorld) AddWorld(digest, *state.CurrentWorld, withGrids);
}

// Passing the previous result as crc chains digests: the value depends on each one and on their
// order, as if their bytes had been joined. A chain starts at 0.
uint32_t ExtendChecksum(uint32_t crc, const StateDigest& digest) {
    const std::string& bytes = digest.Bytes();
    return static_cast<uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

uint32_t StateChecksum(const ShellState& state) {
    StateDigest d;
    AddGameState(d, state, true);
    return ExtendChecksum(0, d);
}

}  // namespace shell
