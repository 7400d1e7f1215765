// A stand-in slot actor for world tests: a disc of radius 48 that stays where
// it is put, so combat and the world's steps can be checked without an
// enemy's behaviour in the way.
#pragma once

#include "actors/CapsuleShapes.h"
#include "actors/Object.h"

namespace worldtest {

class Probe : public Object {
public:
    Probe(float x, float y, int hp) {
        X = x;
        Y = y;
        Hp = hp;
        UpdateHitbox();
    }
    void UpdateHitbox() override { Hit = actors::Disc(X, Y, 48); }
    void Update() override { ++Updates; }
    void Draw() override {}

    int Updates = 0;
};

}  // namespace worldtest
