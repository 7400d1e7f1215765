// The actor base: everything that moves in play, except the player's own
// weapons, is an Object. It holds the fields every actor shares and the three
// operations the world runs once per frame; derived classes add their own
// fields and behaviour. Every field starts at zero, as the actors were designed
// around zero-filled storage; a derived constructor then sets its constants.
#pragma once

#include <cstdint>

#include "actors/Capsule.h"

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Recomputes Hit from X, Y and the class's shape. Called by terrain
    // collision after every push and by the actor itself.
    virtual void UpdateHitbox() = 0;
    // One frame of behaviour and motion; called by the world.
    virtual void Update() = 0;
    // Draws the actor relative to the camera; called by the world.
    virtual void Draw() = 0;

    bool TerrainCollision = false;  // the world collides this slot actor with the terrain
    bool Airborne = false;          // written only by terrain collision
    bool AltForm = false;           // prone player, rolling boss
    int32_t Hp = 0;
    int32_t InvincibleTimer = 0;    // frames; odd values hide the actor
    float X = 0.0F;                 // world pixels of the reference point
    float Y = 0.0F;
    float Vx = 0.0F;                // pixels per frame, Vy positive downward
    float Vy = 0.0F;
    int32_t Facing = 0;             // 1 = left, 0 = right
    Capsule Hit;
    const int* Frames = nullptr;    // the actor's image table in the catalogue
};
