#include "actors/boss/Kulipotch.h"

#include <cmath>

#include "actors/StateDigest.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"

namespace {

constexpr int RollSoundEvery = 5;  // frames between restarts of the rolling sound
constexpr float BallDrop = 0.1F;   // end B below the centre as the ball
constexpr int StandingImage = 0;
constexpr int RisingImage = 1;
constexpr int FallingImage = 2;
constexpr int BallImageOdd = 3;
constexpr int BallImageEven = 4;

// A jump that lasts about `frames` frames under gravity: half the speed the
// gravity removes over that time.
float JumpSpeed(int frames) { return static_cast<float>(frames) * -Object::Gravity * 0.5F; }

// Frames a hop flies to cover the horizontal distance at `speed`, held to
// `limit`. The distance is truncated to whole pixels first; anything too far
// (or not a number) is simply the longest hop.
int HopFrames(float distance, float speed, int limit) {
    if (!(distance < static_cast<float>(limit + 1) * speed)) {
        return limit;
    }
    const int pixels = static_cast<int>(distance);
    const int frames = static_cast<int>(static_cast<float>(pixels) / speed);
    return frames > limit ? limit : frames;
}

}  // namespace

Kulipotch::Kulipotch() : Object(StartHp, BodyRadius, assets::KulipotchFrames, true) {
    Facing = 0;
    AltForm = false;
    UpdateHitbox();
}

void Kulipotch::UpdateHitbox() {
    if (AltForm) {
        Hit = Capsule{X, Y, BodyRadius, X + 0.0F, Y + BallDrop};
    } else {
        Hit = Capsule{X, Y, BodyRadius, Facing == 0 ? X - BodyLength : X + BodyLength, Y};
    }
}

void Kulipotch::Update() {
    BossStartX = X;
    if (HopCount < HopsPerCycle) {
        HopStep();
    } else {
        RollStep();
    }
    PhaseTimer += 1;
    // The boss always feels gravity and has no top fall speed.
    AccelY = Gravity;
    FaceFromVelocity();
    FinishMotion();
    // After the boss's own motion and before the world's terrain collision.
    BossLastX = X;
}

void Kulipotch::HopStep() {
    if (PhaseTimer < HopStart || !Airborne) {
        Vx = 0.0F;
    }
    if (PhaseTimer == HopStart) {
        const int frames = HopFrames(std::fabs(X - PlayGlobals.PlayerX), HopSpeed, HopEnd - HopStart);
        Vy = JumpSpeed(frames);
        Vx = TowardPlayer(HopSpeed);
    }
    if (PhaseTimer > HopStart && PhaseTimer <= HopEnd && !Airborne) {
        kit::PlaySoundMem(assets::BossImpactSound, kit::PlayBack);
        PhaseTimer = HopEnd;
    }
    // Not in the landing update itself: the hop closes one frame later, and
    // a hop still in the air at its end is closed all the same.
    if (PhaseTimer > HopEnd) {
        HopCount += 1;
        PhaseTimer = 0;
    }
}

void Kulipotch::RollStep() {
    if (PhaseTimer == RollJump) {
        Vx = 0.0F;
        Vy = JumpSpeed(RollStart - RollJump);
    }
    if (PhaseTimer == RollStart) {
        AltForm = true;
        Vx = TowardPlayer(RollSpeed);
    }
    if (PhaseTimer >= RollStart && PhaseTimer < RollEnd) {
        if (PhaseTimer % RollSoundEvery == 0) {
            kit::PlaySoundMem(assets::RollSound, kit::PlayBack);
        }
        // Floors push straight up; anything that moved the ball sideways
        // since its last update is a wall (or a steep slope) it crashed into.
        if (BossLastX != BossStartX) {
            kit::StopSoundMem(assets::RollSound);
            kit::PlaySoundMem(assets::BossImpactSound, kit::PlayBack);
            PhaseTimer = RollEnd;
            AltForm = false;
        }
    }
    // Reached by counting, or just now by the crash: stop and bounce.
    if (PhaseTimer == RollEnd) {
        Vx = 0.0F;
        Vy = JumpSpeed(CycleEnd - RollEnd);
    }
    // A roll that no wall stopped leaves the ball curled up until a later
    // roll is stopped.
    if (PhaseTimer >= CycleEnd) {
        HopCount = 0;
        PhaseTimer = 0;
    }
}

float Kulipotch::TowardPlayer(float speed) const { return PlayGlobals.PlayerX > X ? speed : -speed; }

void Kulipotch::Paint() {
    int image = StandingImage;
    if (AltForm) {
        image = (PhaseTimer / 2) % 2 != 0 ? BallImageOdd : BallImageEven;
    } else if (Vy < 0.0F) {
        image = RisingImage;
    } else if (Vy > 0.0F) {
        image = FallingImage;
    }
    DrawAt(Frame(image), 0, 0, Facing == 1);
}

void Kulipotch::AddState(StateDigest& digest) const {
    Object::AddState(digest);
    digest.Fields(HopStart, HopEnd, RollJump, RollStart, RollEnd, CycleEnd, HopSpeed, RollSpeed, HopCount, PhaseTimer);
}
