#include "actors/enemies/Spider.h"

#include "actors/StateDigest.h"
#include "play/PlayGlobals.h"

namespace {

constexpr int StartHp = 1;
constexpr int LandedWait = 20;       // held while airborne; counted down after landing
constexpr float MaxAirSpeed = 5.0F;  // sideways, pixels per frame
constexpr int LegFrames = 6;         // frames per leg image while waiting

}  // namespace

Spider::Spider() : Enemy(enemies::SpiderKind, StartHp) {
    Falls = false;
    SpeedLimit = MaxAirSpeed;
    FacesMotion = true;
    UpdateHitbox();
}

void Spider::UpdateHitbox() {
    const float reach = static_cast<float>(HalfSize - 1);
    Hit = Capsule{X + reach, Y + 0.0F, Hit.Radius, X - reach, Y - 0.0F};
}

void Spider::Act() {
    if (!Airborne) {
        AccelX = 0.0F;
        Vx = 0.0F;
        if (JumpTimer < 0) {
            Vy = -JumpSpeed;
        } else {
            JumpTimer -= 1;
        }
    } else {
        // Straight above or below the player it keeps its last pull.
        if (X > PlayGlobals.PlayerX) {
            AccelX = -AirAccel;
        } else if (X < PlayGlobals.PlayerX) {
            AccelX = AirAccel;
        }
        // Not the usual gravity rule: the pull is renewed on every airborne
        // frame, so after the limits below a long fall runs 21.5, 20, 21.5...
        AccelY = Gravity;
        JumpTimer = LandedWait;
    }
    // Its own fall limit, run like the base's sideways one (MaxAirSpeed)
    // before the acceleration is added, so it overshoots by one frame's pull.
    if (Vy > MaxFallSpeed) {
        Vy = MaxFallSpeed;
        AccelY = 0.0F;
    }
}

void Spider::Paint() {
    // The legs twitch every 6 frames of the wait; in the air one pose.
    const bool twitch = !Airborne && (JumpTimer / LegFrames) % 2 != 0;
    DrawAt(Frame(twitch ? 1 : 0), 0, 0, Facing == 1);
}

void Spider::AddState(StateDigest& digest) const {
    Enemy::AddState(digest);
    digest.Fields(HalfSize, JumpSpeed, AirAccel, JumpTimer);
}
