#include "actors/enemies/Crow.h"

#include <climits>
#include <cmath>

#include "actors/StateDigest.h"

namespace {

constexpr int StartHp = 1;
constexpr float Pi = 3.1415927F;
constexpr float SwayFrames = 60.0F;  // half a sideways sway
constexpr float BobSpeed = 10.0F;    // peak vertical speed, pixels per frame
constexpr float BobsPerSway = 3.0F;
constexpr int WingFrames = 8;  // frames each wing image shows
constexpr int WingImages = 4;

// The flight was tuned with the trigonometry done in double precision on a
// single-precision angle, then rounded back; kept that way so the path (and
// the exact frame on which the crow turns) stays as tuned.
float Cosine(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }
float Sine(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }

}  // namespace

Crow::Crow() : Enemy(enemies::CrowKind, StartHp) {
    Falls = false;
    FacesMotion = true;
}

void Crow::Act() {
    // No acceleration either: AccelX and AccelY stay 0.
    const float t = static_cast<float>(Age) * Pi;
    Vx = Cosine(t / SwayFrames) * FlightSpeed;
    Vy = Sine(t * BobsPerSway / SwayFrames) * BobSpeed;
    if (Age < INT_MAX) {
        Age += 1;
    }
}

void Crow::Paint() { DrawAt(Frame((Age / WingFrames) % WingImages), 0, 0, Facing == 1); }

void Crow::AddState(StateDigest& digest) const {
    Enemy::AddState(digest);
    digest.Fields(FlightSpeed, Age);
}
