// The actor base: everything that moves in play, except the player's own
// weapons, is an Object. It holds the fields every actor shares, the three
// operations the world runs once per frame, and the pieces of the frame that
// every actor runs the same way: the gravity rule, facing from velocity, the
// integration, the invincibility count-down, the blink test and the drawing
// convention. Every field starts at zero, as the actors were designed around
// zero-filled storage; a derived constructor then sets its constants.
#pragma once

#include <cstdint>

#include "actors/Capsule.h"

class StateDigest;

class Object {
public:
    static constexpr float Gravity = 1.5F;        // pixels per frame, per frame
    static constexpr float MaxFallSpeed = 20.0F;  // pixels per frame
    static constexpr int HurtTime = 60;           // frames of invincibility after a hit

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Recomputes Hit from X, Y and the class's shape. Called by terrain
    // collision after every push and at the end of the actor's own update.
    virtual void UpdateHitbox() = 0;
    // One frame of behaviour and motion; called by the world.
    virtual void Update() = 0;
    // Draws the actor relative to the camera; called by the world. Nothing on
    // the odd invincibility frames (the blink), else Paint.
    virtual void Draw() {
        if (!Hidden()) Paint();
    }
    // Appends every field of the actor to a replay checksum; each class with
    // fields of its own appends them after its base's.
    virtual void AddState(StateDigest& digest) const;

    // True while the actor blinks out: odd invincibility frames are not drawn.
    bool Hidden() const { return InvincibleTimer % 2 != 0; }

    bool TerrainCollision = false;  // the world collides this slot actor with the terrain
    bool Airborne = false;          // written only by terrain collision
    bool AltForm = false;           // prone player, rolling boss
    int32_t Hp = 0;
    int32_t InvincibleTimer = 0;  // frames; odd values hide the actor
    float X = 0.0F;               // world pixels of the reference point
    float Y = 0.0F;
    float Vx = 0.0F;  // pixels per frame, Vy positive downward
    float Vy = 0.0F;
    int32_t Facing = 0;  // 1 = left, 0 = right
    Capsule Hit;
    const int* Frames = nullptr;  // the actor's image table in the catalogue
    float AccelX = 0.0F;          // added to Vx every frame
    float AccelY = 0.0F;          // added to Vy every frame; carries gravity

protected:
    // The standard gravity rule: accelerate until the fall speed reaches 20,
    // then hold it there. Vy is tested before AccelY is added, so one frame
    // of a long fall runs at 21.
    void FallUnderGravity();
    // Vx below 0 faces left, above 0 right; exactly 0 keeps the facing.
    void FaceFromVelocity();
    // The closing steps of every update: integrate (Vx, Vy, then X, Y), the
    // capsule from the new position, one frame off the invincibility.
    void FinishMotion();
    // Draws image centred on the actor's screen position (truncated toward
    // zero) moved by whole pixels, mirrored when asked; angle in radians.
    void DrawAt(int image, int offsetX, int offsetY, bool mirror, double angle = 0.0) const;
    // The image of entry index in Frames, or -1 when the actor has no table.
    int Frame(int index) const { return Frames != nullptr ? Frames[index] : -1; }
    // The class's own drawing, relative to the camera.
    virtual void Paint() {}
    // +1 when facing right, -1 when facing left.
    float Direction() const { return Facing == 1 ? -1.0F : 1.0F; }
    // What every actor's constructor sets: its start hit points, the radius
    // of its capsule, its image table and whether the world collides it with
    // the terrain. The capsule's ends are the class's to place.
    Object(int32_t hp, int32_t radius, const int* frames, bool terrainCollision)
        : TerrainCollision(terrainCollision), Hp(hp), Frames(frames) {
        Hit.Radius = radius;
    }
};
