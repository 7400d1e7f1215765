// One frame of the world as the novice saw it: the ninja's state and the
// actors the screen showed, copied out so the novice can act on it a
// reaction time later. Nothing off the screen gets in.
#pragma once

#include <typeinfo>
#include <vector>

class World;

namespace pilot {

// An actor seen on the screen, by its body's centre.
struct SeenActor {
    float X = 0.0F;
    float Y = 0.0F;
    int Hp = 0;
    int InvincibleTimer = 0;
    const std::type_info* Kind = nullptr;  // what sort of thing it is, to tell a new one
};

struct Glimpse {
    float X = 0.0F;  // the ninja, world pixels
    float Y = 0.0F;
    float Vx = 0.0F;
    bool Airborne = false;
    bool AltForm = false;
    int Facing = 0;
    int InvincibleTimer = 0;
    bool StarIdle = false;          // a star is in hand
    bool BladeIdle = false;         // the sword is not swinging
    std::vector<SeenActor> Actors;  // live enemies on screen (no slashes or enemy stars)

    // Copies what the screen shows of the world; halfWidth and halfHeight are
    // the screen's extent around the ninja.
    void Take(const World& world, float halfWidth, float halfHeight);
};

}  // namespace pilot
