#include "world/Combat.h"

#include "actors/Object.h"
#include "actors/player/Ninja.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"
#include "world/CapsuleTests.h"

namespace {

constexpr float KnockbackX = 40.0F;   // pixels per frame, away from the facing
constexpr float KnockbackY = -20.0F;  // upward

// One weapon hit on the actor. A survivor gets its invincibility; a beaten
// actor stays at 0 for the world to remove. Returns whether it survived.
bool WoundActor(Object& actor) {
    kit::PlaySoundMem(assets::EnemyHurtSound, kit::PlayBack);
    actor.Hp -= 1;
    if (actor.Hp > 0) {
        actor.InvincibleTimer = Object::HurtTime;
        return true;
    }
    actor.Hp = 0;
    return false;
}

}  // namespace

int ApplyContactDamage(const Object& actor, Ninja& player) {
    if (!CapsulesOverlap(player.Hit, actor.Hit)) {
        return 0;
    }
    // A player already at 0 (a lethal contact earlier this frame) makes no
    // sound and stays at 0.
    if (player.Hp > 0) {
        kit::PlaySoundMem(assets::PlayerHurtSound, kit::PlayBack);
    }
    player.Hp -= 1;
    if (player.Hp <= 0) {
        player.Hp = 0;
        return 1;
    }
    // Thrown backwards whatever side the actor is on.
    player.Vy = KnockbackY;
    player.Vx = player.Facing == 1 ? KnockbackX : -KnockbackX;
    player.InvincibleTimer = Object::HurtTime;
    return 0;
}

void ResolveCombat(Ninja& player, Object& actor) {
    // A dying or freshly hurt actor still hurts: its own state plays no part.
    if (player.InvincibleTimer == 0 && ApplyContactDamage(actor, player) == 1) {
        PlayGlobals.PlayerDead = 1;
    }
    if (actor.InvincibleTimer != 0) {
        return;  // the weapons pass through without being spent
    }
    for (Shuriken& star : player.Stars) {
        if (star.Live == 0 || !CapsulesOverlap(star.Hit, actor.Hit)) {
            continue;
        }
        star.Live = 0;
        // Several stars arriving together all count until the actor falls.
        if (!WoundActor(actor)) {
            break;
        }
    }
    // The sword is spent even on an actor the stars have just beaten.
    Sword& blade = player.Blade;
    if (blade.Live != 0 && CapsulesOverlap(blade.Hit, actor.Hit)) {
        blade.Live = 0;
        WoundActor(actor);
    }
}
