#include "actors/enemies/Wolf.h"

#include "actors/StateDigest.h"
#include "actors/enemies/Sight.h"

namespace {

constexpr int StartHp = 5;

}  // namespace

Wolf::Wolf() : Enemy(enemies::WolfKind, StartHp) {
    Facing = 1;
    Cooldown = &Timer;
}

void Wolf::Act() {
    // In the air the hop's sideways speed carries on until landing, and the
    // base's count-down of Timer runs on, so each rest counts from the take-off.
    if (Airborne) {
        return;
    }
    switch (State) {
    case Watching:
        if (actors::SeesPlayer(X, Y, HalfSize, SightRange, Direction())) {
            Timer = RestTime;
            State = Resting;
        }
        break;
    case Resting:
        // Timer out: the first hop comes on the next grounded frame.
        if (Timer > 0) {
            Vx = 0.0F;
        } else {
            State = FirstHop;
        }
        break;
    case FirstHop:
        Spring(HopSpeedX, HopSpeedY, SecondHop, HopPause);
        break;
    case SecondHop:
        SpringWhenRested(HopSpeedX, HopSpeedY, LongLeap, HopPause);
        break;
    case LongLeap:
        SpringWhenRested(LeapSpeedX, LeapSpeedY, Resting, RestTime);
        break;
    default:
        break;
    }
}

void Wolf::SpringWhenRested(float speedX, float speedY, int nextState, int time) {
    if (Timer > 0) {
        Vx = 0.0F;
    } else {
        Spring(speedX, speedY, nextState, time);
    }
}

void Wolf::Spring(float speedX, float speedY, int nextState, int time) {
    // Turning comes first because Vx below uses the new direction. Facing left at X 500 with the
    // player at 460, this gives (460 - 500 + 48) * -1 = -8, so it turns; exactly 0 keeps the
    // facing.
    if (actors::PlayerAhead(X, HalfSize, Direction()) < 0.0F) {
        Facing = 1 - Facing;
    }
    Timer = time;
    State = nextState;
    Vx = Direction() * speedX;
    Vy = -speedY;
}

void Wolf::Paint() {
    int image = 0;
    if (Airborne) {
        image = Vy < 0.0F ? 1 : 2;
    }
    DrawAt(Frame(image), -HalfSize, -HalfSize, Facing == 1);
}

void Wolf::AddState(StateDigest& digest) const {
    Enemy::AddState(digest);
    digest.Fields(HalfSize, SightRange, HopPause, RestTime, HopSpeedX, HopSpeedY, LeapSpeedX, LeapSpeedY, Timer, State);
}
