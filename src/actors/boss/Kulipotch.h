// The boss. It runs an endless cycle on a phase timer: three hops, each
// aimed to land where the player stood at take-off, then a roll phase in
// which it jumps, curls into a ball and rolls at the player until the terrain
// shoves it sideways (a wall), then bounces and starts over. Its sounds mark
// the landings, the rolling and the crash into the wall. The boss encounter
// creates it in slot 0 and places it; the world updates, collides and hurts
// it like any slot actor.
#pragma once

#include "actors/Object.h"

class Kulipotch : public Object {
public:
    static constexpr int StartHp = 8;
    static constexpr int BodyRadius = 96;
    static constexpr float BodyLength = 48.0F;  // capsule end B behind the centre, standing
    static constexpr int HopsPerCycle = 3;

    // The boss's X at the end of its previous update (after its own motion,
    // before the world's terrain collision) and at the start of the current
    // one (after that collision). A difference means the terrain pushed it
    // sideways. Game-wide and never reset: every boss overwrites both in its
    // first update, long before its first roll reads them.
    static inline float BossLastX = 0.0F;
    static inline float BossStartX = 0.0F;

    // Full hit points, standing, facing right, unplaced: the creator sets X
    // and Y afterwards.
    Kulipotch();

    // End A at the centre. Standing, end B lies 48 pixels behind it; as the
    // ball, 0.1 below it (a disc). Radius 96 in both forms.
    void UpdateHitbox() override;
    // One frame of the hop-and-roll cycle, then the motion with gravity 1.5
    // on every frame and no limit on the fall speed.
    void Update() override;
    // Standing, rising or falling by Vy; the ball alternates two images every
    // two frames. Blinks while invincible.
    void Paint() override;
    void AddState(StateDigest& digest) const override;

    int HopStart = 70;        // phase-timer value of a hop's take-off
    int HopEnd = 120;         // closes a hop; also set on landing
    int RollJump = 30;        // the jump that opens the roll phase
    int RollStart = 80;       // the ball starts rolling
    int RollEnd = 170;        // the roll stops; set at once by a wall hit
    int CycleEnd = 190;       // the roll phase ends
    float HopSpeed = 15.0F;   // pixels per frame across, hopping
    float RollSpeed = 30.0F;  // pixels per frame across, rolling
    int HopCount = 0;         // hops done in this cycle: 0 to 2 hop, 3 roll
    int PhaseTimer = 0;       // frames into the current hop or roll phase

private:
    void HopStep();
    void RollStep();
    // +HopSpeed or RollSpeed toward the player; a player exactly above counts as left.
    float TowardPlayer(float speed) const;
};
