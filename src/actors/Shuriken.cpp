#include "actors/Shuriken.h"

#include <cmath>

#include "actors/ActorCommon.h"
#include "kit/Kit.h"
#include "world/PlayGlobals.h"

void Shuriken::Launch(float x, float y, float dx, float dy) {
    X = x;
    Y = y;
    const float len = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    Live = 100;
    if (len > 0.0F && std::isfinite(len)) {
        Vx = Speed * dx / len;
        Vy = Speed * dy / len;
    } else {
        // A direction without length (or a broken one) has no way to go; the
        // star flies to the right rather than carry NaN into its position.
        Vx = Speed;
        Vy = 0.0F;
    }
}

void Shuriken::Update() {
    if (Live == 0) {
        return;
    }
    X += Vx;
    Y += Vy;
    // The capsule spans this frame's whole flight, so no target between two
    // frames is skipped.
    Hit.AX = X;
    Hit.AY = Y;
    Hit.BX = X - Vx;
    Hit.BY = Y - Vy;
    Live -= 1;
}

void Shuriken::Draw() {
    if (Live == 0) {
        return;
    }
    // Half a radian of spin per frame of flight.
    const double angle = static_cast<double>(Live) * -0.5;
    kit::DrawRotaGraph(actors::ScreenCoord(X - PlayGlobals.CameraX),
                       actors::ScreenCoord(Y - PlayGlobals.CameraY), 1.0, angle, Image, true,
                       false);
}

void Sword::Update() {
    if (Live == 0) {
        return;
    }
    Timer -= 1;
    const int ox = Facing == 1 ? -Reach : Reach;
    // The blade hangs in front of the player and follows it during the swing.
    Hit.AX = PlayGlobals.PlayerX + static_cast<float>(ox);
    Hit.AY = PlayGlobals.PlayerY + static_cast<float>(Reach / 8);
    Hit.BX = PlayGlobals.PlayerX + static_cast<float>(ox);
    Hit.BY = PlayGlobals.PlayerY + static_cast<float>(0);
    if (Timer < 0) {
        Live = 0;
    }
}

void Sword::Draw() {
    if (Live == 0) {
        return;
    }
    // The slash shows only in the swing's last ten frames.
    if (Timer < 10) {
        kit::DrawRotaGraph(actors::ScreenCoord(Hit.BX - PlayGlobals.CameraX),
                           actors::ScreenCoord(Hit.BY - PlayGlobals.CameraY), 1.0, 0.0, Image,
                           true, Facing != 0);
    }
}
