// The base of every enemy kind. It runs the frame all of them share, in
// this order: the enemy's own behaviour (Act), the standard gravity while
// airborne, the sideways speed limit, facing from velocity, one frame off
// the cooldown timer, and the motion (FinishMotion). Each enemy writes Act
// and Paint, and says in its constructor which of the shared steps it takes.
// Its hit shape follows the body of its row unless it writes its own. Every
// enemy is built from its row of the enemy kinds.
#pragma once

#include <cstdint>

#include "actors/Object.h"
#include "stage/EnemyKinds.h"
#include "stage/TileShapes.h"

class Enemy : public Object {
public:
    // Every enemy body is one tile thick: the capsule radius, and half the
    // length of the bodies two tiles long.
    static constexpr int HalfTile = TileSize / 2;

    // The shared frame described above.
    void Update() final;
    // The capsule of the row's body: a disc around (X, Y), two tiles tall
    // standing on it, or two tiles long lying to its left.
    void UpdateHitbox() override;

    // The kind's row: its name, code and sheet.
    const EnemyKind& Kind() const { return enemies::Kinds[kind_]; }

    // Half the body's length; also the reach of the sight band and the
    // image offsets of the kinds that use it. Each kind adds it to its state.
    int HalfSize = HalfTile;

protected:
    // With its kind's images, the start hit points and a capsule of radius
    // HalfTile shaped by its body, colliding with the terrain; unplaced, the
    // spawner places it.
    Enemy(enemies::KindIndex kind, int32_t startHp);

    // The enemy's own part of the frame, before the shared steps.
    virtual void Act() = 0;
    // Draws the enemy; not called while it blinks out.
    void Paint() override = 0;

    bool Falls = true;         // the standard gravity rule while airborne
    float SpeedLimit = 0.0F;   // above 0: Vx held to +-SpeedLimit, AccelX then 0
    bool FacesMotion = false;  // facing follows Vx
    int* Cooldown = nullptr;   // a field of the enemy's that falls by one a frame, holding at 0

private:
    enemies::KindIndex kind_;
};
