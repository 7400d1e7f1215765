// A stand-in slot actor for world tests: a disc of radius 48 that stays where
// it is put and hurts the player on contact, so combat, the events and the
// world's steps can be checked without an enemy's behaviour in the way. It
// counts its updates and can say when it is destroyed.
#pragma once

#include "actors/CapsuleShapes.h"
#include "actors/Object.h"

namespace testsupport {

class StandInActor : public Object {
public:
    // One hit point, its body not yet placed (as the spawner leaves a fresh
    // actor until the world's first step).
    explicit StandInActor(bool* destroyed = nullptr) : Destroyed(destroyed) { Hp = 1; }
    // Placed at (x, y) with its body there.
    StandInActor(float x, float y, int hp = 1) : Destroyed(nullptr) {
        X = x;
        Y = y;
        Hp = hp;
        UpdateHitbox();
    }
    ~StandInActor() override {
        if (Destroyed != nullptr) *Destroyed = true;
    }
    StandInActor(const StandInActor&) = delete;
    StandInActor& operator=(const StandInActor&) = delete;

    void UpdateHitbox() override { Hit = actors::Disc(X, Y, 48); }
    void Update() override { ++Updates; }
    void Draw() override {}

    bool* Destroyed;
    int Updates = 0;
};

}  // namespace testsupport
