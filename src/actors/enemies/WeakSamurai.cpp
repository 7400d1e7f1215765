#include "actors/enemies/WeakSamurai.h"

#include <cmath>

#include "actors/ScreenPosition.h"
#include "actors/StateDigest.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"

namespace {

constexpr int StartHp = 2;
constexpr float SwordReach = 188.0F;  // sideways; it stops and slashes inside this
constexpr int SlashInterval = 30;     // frames between slash requests
constexpr int ShortestWander = 60;    // frames of one wander step: 60 to 180
constexpr int WanderSpread = 120;
constexpr float StridePixels = 0.0625F;  // the walk image changes every 16 pixels

}  // namespace

WeakSamurai::WeakSamurai() : Enemy(enemies::WeakSamuraiKind, StartHp) {
    FacesMotion = true;
    Cooldown = &SlashCooldown;
}

void WeakSamurai::Act() {
    const float d = PlayGlobals.PlayerX - X;
    if (!Airborne) {
        if (std::fabs(d) < static_cast<float>(SightRange)) {
            if (d < -SwordReach) {
                Vx = -WalkSpeed;
            } else if (d > SwordReach) {
                Vx = WalkSpeed;
            } else {
                Vx = 0.0F;
            }
        } else {
            // A fresh samurai's timer is 0, not below it: its first wander
            // frame keeps still and the first real step is drawn a frame later.
            if (WanderTimer < 0) {
                WanderDir = kit::GetRand(2) - 1;
                WanderTimer = kit::GetRand(WanderSpread) + ShortestWander;
            }
            Vx = static_cast<float>(WanderDir) * WalkSpeed;
            WanderTimer -= 1;
        }
    }
    // Reach is judged sideways only, in the air too, and with the facing of
    // the last frame.
    if (SlashCooldown == 0 && d > -SwordReach && d < SwordReach) {
        const float reach = static_cast<float>(2 * HalfSize);
        PlayGlobals.SlashFacing = Facing;
        PlayGlobals.SlashX = Facing == 1 ? X - reach : X + reach;
        PlayGlobals.SlashY = Y - static_cast<float>(HalfSize);
        PlayGlobals.SlashRequest = true;
        SlashCooldown = SlashInterval;
    }
}

void WeakSamurai::Paint() {
    const int stride = actors::ScreenCoord(X * StridePixels);
    DrawAt(Frame(stride % 2 == 0 ? 1 : 0), 0, -HalfSize, Facing == 1);
}

void WeakSamurai::AddState(StateDigest& digest) const {
    Enemy::AddState(digest);
    digest.Fields(HalfSize, WalkSpeed, SightRange, WanderTimer, WanderDir, SlashCooldown);
}
