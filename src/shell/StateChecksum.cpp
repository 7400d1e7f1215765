/*
 * Flattens the scene machine, the play globals and the current World into one byte string and
 * returns its CRC-32. StateChecksum sets the order: scene fields, then AddGlobals, then AddWorld,
 * which hands the player to AddPlayer, and all append to the same Digest. No field is labelled in
 * the bytes, so position alone tells values apart. Adding, dropping or moving a field changes the
 * result, and checksums made before and after such a change no longer compare.
 */
#include "shell/StateChecksum.h"

#include <zlib.h>

#include <bit>
#include <string>

#include "play/PlayGlobals.h"
#include "world/ActorKind.h"

namespace shell {

namespace {

// Collects values as bytes in a fixed order and width, floats by their bits.
class Digest {
public:
    // Shifts out the lowest byte first, so the host's byte order does not matter: 258 becomes 02
    // 01 00 00.
    void Add(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
    }
    void Add(bool value) { bytes_.push_back(value ? '\1' : '\0'); }
    // Exact bits count, so 0.0 and -0.0 are different states here.
    void Add(float value) { Add(static_cast<int32_t>(std::bit_cast<uint32_t>(value))); }
    void Add(const std::string& text) {
        // The length goes first so that neighbours cannot run together: "ab", "c" and "a", "bc"
        // would otherwise give the same bytes.
        Add(static_cast<int32_t>(text.size()));
        bytes_ += text;
    }
    template <typename T>
    void AddAll(const std::vector<T>& values) {
        Add(static_cast<int32_t>(values.size()));
        for (const T& value : values) Add(static_cast<int32_t>(value));
    }

    void Add(const Capsule& hit) {
        Add(hit.AX);
        Add(hit.AY);
        Add(hit.Radius);
        Add(hit.BX);
        Add(hit.BY);
    }
    void Add(const Object& actor) {
        Add(actor.TerrainCollision);
        Add(actor.Airborne);
        Add(actor.AltForm);
        Add(actor.Hp);
        Add(actor.InvincibleTimer);
        Add(actor.X);
        Add(actor.Y);
        Add(actor.Vx);
        Add(actor.Vy);
        Add(actor.Facing);
        Add(actor.Hit);
        Add(actor.AccelX);
        Add(actor.AccelY);
    }
    void Add(const Shuriken& weapon) {
        Add(weapon.Speed);
        Add(static_cast<int32_t>(weapon.Live));
        Add(weapon.X);
        Add(weapon.Y);
        Add(weapon.Vx);
        Add(weapon.Vy);
        Add(weapon.Hit);
    }

    uint32_t Crc() const {
        return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes_.data()),
                                           static_cast<uInt>(bytes_.size())));
    }

private:
    std::string bytes_;
};

void AddGlobals(Digest& d) {
    // These values live outside ShellState, so the checksum of an unchanged ShellState still moves
    // with this global.
    const PlayGlobalsState& g = PlayGlobals;
    d.Add(g.CameraX);
    d.Add(g.CameraY);
    d.Add(g.PlayerX);
    d.Add(g.PlayerY);
    d.Add(g.SlashRequest);
    d.Add(g.SlashX);
    d.Add(g.SlashY);
    d.Add(g.SlashFacing);
    d.Add(g.ThrowRequest);
    d.Add(g.ThrowX);
    d.Add(g.ThrowY);
    d.Add(g.FadeInActive);
    d.Add(g.FadeInCounter);
    d.Add(g.PlayerControllable);
    d.Add(g.EnemiesActive);
    d.Add(g.PlayerDead);
    d.Add(g.DeathFadeCounter);
    d.Add(g.BossTriggered);
    d.Add(g.BossDefeated);
    d.Add(g.BossState);
    d.Add(g.BossCounter);
}

void AddPlayer(Digest& d, const Ninja& p) {
    d.Add(static_cast<const Object&>(p));
    d.Add(p.ThrowPoseTimer);
    d.Add(p.SwordPoseTimer);
    d.Add(p.GroundY);
    d.Add(p.BodyHeight);
    d.Add(p.HeadRoom);
    d.Add(p.WalkDistance);
    for (const Shuriken& star : p.Stars) d.Add(star);
    // The cast picks the Shuriken overload for the shared part; the sword's own fields follow.
    d.Add(static_cast<const Shuriken&>(p.Blade));
    d.Add(p.Blade.Duration);
    d.Add(p.Blade.Timer);
    d.Add(p.Blade.Facing);
    d.Add(p.Blade.Reach);
    d.Add(p.MouseX);
    d.Add(p.MouseY);
    d.Add(p.PrevMouseX);
    d.Add(p.PrevMouseY);
    d.Add(p.Buttons);
    d.Add(p.PrevButtons);
    d.Add(p.PressX);
    d.Add(p.PressY);
    d.Add(p.DragMode);
    d.Add(p.PressTime);
    d.Add(p.InputEnabled);
}

void AddWorld(Digest& d, const World& world) {
    d.Add(world.LastMapIndex);
    d.Add(world.DeathCount);
    d.Add(world.LoadFailed);
    d.Add(world.FramesRun);
    // Map and Player are dereferenced without a test, so a World must hold both before it is
    // checksummed.
    const StageMap& map = *world.Map;
    d.Add(map.StageIndex);
    d.Add(map.MapIndex);
    d.Add(map.Width);
    d.Add(map.Height);
    d.AddAll(map.TerrainGrid);
    d.AddAll(map.EventGrid);
    d.AddAll(map.MoverGrid);
    AddPlayer(d, *world.Player);
    for (int i = 0; i < World::SlotCount; ++i) {
        const auto& actor = world.Slots[static_cast<size_t>(i)];
        if (!actor) continue;
        // Empty slots are skipped, so the slot number is written: the same actor in slot 2 and in
        // slot 5 must give different bytes.
        d.Add(i);
        d.Add(ActorKind(*actor));
        d.Add(*actor);
    }
    // The pairs go in the container's own iteration order, so equal tallies match only if they
    // iterate alike.
    for (const auto& [kind, count] : world.Kills) {
        d.Add(kind);
        d.Add(count);
    }
}

}  // namespace

uint32_t StateChecksum(const ShellState& state) {
    Digest d;
    d.Add(state.Scene);
    d.Add(state.Paused);
    d.Add(state.EscapeHeld);
    d.Add(state.TitleChoice);
    d.Add(state.QuitRequested);
    d.Add(state.BannerFrames);
    d.Add(state.AwaitingRelease);
    AddGlobals(d);
    // Without a World the digest simply ends after the globals.
    if (state.CurrentWorld) AddWorld(d, *state.CurrentWorld);
    return d.Crc();
}

}  // namespace shell
