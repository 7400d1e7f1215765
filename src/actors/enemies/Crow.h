// A crow: flies a fixed looping pattern from the cell it was spawned in,
// ignoring the player and gravity, and hurts by contact. It sways left and
// right over 120 frames and bobs down and up over 40.
#pragma once

#include "actors/enemies/Enemy.h"

class Crow : public Enemy {
public:
    // Hp 1, a disc of radius 48, the crow's wing images. The spawner places it.
    Crow();

    void AddState(StateDigest& digest) const override;

    float FlightSpeed = 12.0F;  // peak sideways speed, pixels per frame
    int Age = 0;                // frames since creation

private:
    // The flight: the velocity comes from Age alone; no gravity.
    void Act() override;
    // The wing image of the current age.
    void Paint() override;
};
