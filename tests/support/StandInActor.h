// A stand-in slot actor for world tests: a disc of radius 48 that stays where
// it is put and hurts the player on contact, so combat, the events and the
// world's steps can be checked without an enemy's behaviour in the way. It
// counts what the world does to it, can lose hit points by itself, mark its
// drawing with a box of its own colour and say when it is destroyed.
#pragma once

#include "actors/CapsuleShapes.h"
#include "actors/Object.h"
#include "kit/Kit.h"

#include <cstdint>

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

    void UpdateHitbox() override {
        ++HitboxUpdates;
        Hit = actors::Disc(X, Y, 48);
    }
    void Update() override {
        ++Updates;
        Hp -= HpLossPerUpdate;
    }
    void Draw() override {
        if (Colour != 0) kit::DrawBox(0, 0, 1, 1, Colour, true);
    }

    bool* Destroyed;
    std::uint32_t Colour = 0;  // none: draws nothing
    int HpLossPerUpdate = 0;
    int Updates = 0;
    int HitboxUpdates = 0;
};

}  // namespace testsupport
