/*
 * Supplies the shared steps of an actor's frame: a derived update sets speed and acceleration,
 * then FinishMotion integrates them and refreshes the capsule.
 */
#include "actors/Object.h"

#include "actors/ScreenPosition.h"
#include "actors/StateDigest.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"

void Object::FallUnderGravity() {
    if (Vy < MaxFallSpeed) {
        AccelY = Gravity;
    } else {
        // AccelY keeps its value between frames, so without this FinishMotion would add the old
        // gravity again. From rest, Vy reaches 21 on the 14th step, then holds at 20.
        AccelY = 0.0F;
        Vy = MaxFallSpeed;
    }
}

void Object::FaceFromVelocity() {
    if (Vx < 0.0F) {
        Facing = 1;
    } else if (Vx > 0.0F) {
        Facing = 0;
    }
}

void Object::FinishMotion() {
    Vx += AccelX;
    Vy += AccelY;
    X += Vx;
    Y += Vy;
    UpdateHitbox();
    if (InvincibleTimer > 0) {
        InvincibleTimer -= 1;
    }
}

void Object::DrawAt(int image, int offsetX, int offsetY, bool mirror, double angle) const {
    kit::DrawRotaGraph(actors::ScreenX(X) + offsetX, actors::ScreenY(Y) + offsetY, 1.0, angle, image, true, mirror);
}

void Object::AddState(StateDigest& digest) const {
    // Frames is left out: a table's address says nothing about play.
    digest.Fields(TerrainCollision, Airborne, AltForm, Hp, InvincibleTimer, X, Y, Vx, Vy, Facing, Hit, AccelX, AccelY);
}
