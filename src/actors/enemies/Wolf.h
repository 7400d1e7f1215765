// A wolf: waits until it sees the player, then repeats a cycle of two short
// hops and one long leap toward the player, resting in between. Hurts by
// contact and takes five hits.
#pragma once

#include "actors/enemies/Enemy.h"

class Wolf : public Enemy {
public:
    // What the wolf is doing; values as stored in State.
    static constexpr int Watching = 0;
    static constexpr int Resting = 1;
    static constexpr int FirstHop = 2;
    static constexpr int SecondHop = 3;
    static constexpr int LongLeap = 4;

    // Hp 5, facing left, a lying capsule of radius 48, the wolf's images. The
    // spawner places it.
    Wolf();

    void AddState(StateDigest& digest) const override;

    int SightRange = 600;    // sideways reach of its sight
    int HopPause = 50;       // frames before the second hop and the leap
    int RestTime = 80;       // frames of rest after sighting and after a leap
    float HopSpeedX = 5.0F;  // short hop, pixels per frame
    float HopSpeedY = 30.0F;
    float LeapSpeedX = 10.0F;  // long leap
    float LeapSpeedY = 50.0F;
    int Timer = 0;  // phase timer, never below 0 after a frame
    int State = Watching;

private:
    // One frame of the hop cycle on the ground; the base adds gravity in the
    // air and counts Timer down.
    void Act() override;
    // Standing, rising or falling image.
    void Paint() override;
    // Turns to face the player if it is behind, then springs off with the
    // given speeds, the next state and its timer.
    void Spring(float speedX, float speedY, int nextState, int time);
    // Stands still while Timer runs, then springs as above.
    void SpringWhenRested(float speedX, float speedY, int nextState, int time);
};
