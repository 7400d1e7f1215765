#include "actors/enemies/WeakNinja.h"

#include <cmath>
#include <cstdlib>

#include "actors/ScreenPosition.h"
#include "actors/StateDigest.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"

namespace {

constexpr int StartHp = 2;
constexpr int ThrowInterval = 50;  // frames between throw requests
constexpr float LeapTop = 1.1F;    // |Vy| under this in the air is the top of a leap
constexpr int ThrowPose = 40;      // the throwing image shows while the cooldown is above this
constexpr int RunFrames = 10;      // frames per running image
constexpr int ThrowImage = 2;

}  // namespace

WeakNinja::WeakNinja() : Enemy(enemies::WeakNinjaKind, StartHp) { FacesMotion = true; }

void WeakNinja::Act() {
    if (!Airborne) {
        ActOnGround(PlayGlobals.PlayerX - X);
    } else if (Vy > -LeapTop && Vy < LeapTop && ThrowCooldown <= 0) {
        // A leap at -30 under gravity 1.5 passes Vy 0 exactly once, so each
        // leap gives one chance to throw.
        PlayGlobals.ThrowX = X;
        PlayGlobals.ThrowY = Y;
        PlayGlobals.ThrowRequest = true;
        ThrowCooldown = ThrowInterval;
    }
    // Not the base's cooldown: this one runs on below 0, as the running
    // image is timed by it.
    actors::CountDown(ThrowCooldown);
}

void WeakNinja::ActOnGround(float d) {
    const float distance = std::fabs(d);
    if (Alerted == 0) {
        // Noticing takes the whole frame; it moves from the next one.
        if (distance < static_cast<float>(NearRange)) {
            Alerted = 1;
        }
        return;
    }
    // A player 48 or more pixels below is out of its game: it keeps its
    // speed and waits.
    if (!(PlayGlobals.PlayerY < Y + static_cast<float>(HalfSize))) {
        return;
    }
    if (distance < static_cast<float>(NearRange)) {
        if (d > 0.0F) {
            Vx = -LeapSpeedX;
        } else if (d < 0.0F) {
            Vx = LeapSpeedX;
        }
        Vy = -LeapSpeedY;
    } else if (distance > static_cast<float>(FarRange)) {
        if (d > 0.0F) {
            Vx = RunSpeed;
        } else if (d < 0.0F) {
            Vx = -RunSpeed;
        }
        Vy = 0.0F;
    }
    // Between the two ranges it coasts on at its last speed.
}

void WeakNinja::Paint() {
    if (Alerted == 0) {
        // Hidden, it gives itself away only by a faint outline of its body.
        const int sx = actors::ScreenX(X);
        const int sy = actors::ScreenY(Y);
        kit::DrawBox(sx - HalfSize, sy - 3 * HalfSize, sx + HalfSize, sy + HalfSize, kit::GetColor(238, 238, 255),
                     false);
        return;
    }
    int image = ThrowImage;
    if (ThrowCooldown <= ThrowPose) {
        image = std::abs(ThrowCooldown / RunFrames) % 2;
    }
    DrawAt(Frame(image), 0, -HalfSize, Facing == 1);
}

void WeakNinja::AddState(StateDigest& digest) const {
    Enemy::AddState(digest);
    digest.Fields(HalfSize, LeapSpeedX, LeapSpeedY, RunSpeed, FarRange, NearRange, ThrowCooldown, Alerted);
}
