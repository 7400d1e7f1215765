#include "actors/player/Shuriken.h"

#include <cmath>

#include "actors/ScreenPosition.h"
#include "actors/StateDigest.h"
#include "kit/Kit.h"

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
    kit::DrawRotaGraph(actors::ScreenX(X), actors::ScreenY(Y), 1.0, angle, Image, true, false);
}

void Shuriken::AddState(StateDigest& digest) const { digest.Fields(Speed, Live, X, Y, Vx, Vy, Hit); }
