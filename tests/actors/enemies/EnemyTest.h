// A fixture for the enemies' own tests: stand-in art and fresh PlayGlobals
// (from ArtTest), a flat floor standing in for terrain collision, and the
// sprite an actor draws.
#pragma once

#include <vector>

#include "ArtTest.h"
#include "actors/Object.h"
#include "kit/Headless.h"
#include "kit/Kit.h"

namespace enemytest {

class EnemyTest : public testsupport::ArtTest {
protected:
    // One update over a flat floor at floorY, as the world's terrain step
    // would leave it: an actor at or below the floor stands on it with Vy 0,
    // one above it is airborne.
    static void StepOverFloor(Object& actor, float floorY) {
        actor.Update();
        if (actor.Y >= floorY) {
            actor.Y = floorY;
            actor.Vy = 0.0F;
            actor.Airborne = false;
            actor.UpdateHitbox();
        } else {
            actor.Airborne = true;
        }
    }
    // The sprite calls of drawing the actor alone.
    static std::vector<kit::headless::DrawCall> Drawn(Object& actor) {
        kit::ClsDrawScreen();
        actor.Draw();
        return CallsOf("DrawRotaGraph");
    }
};

}  // namespace enemytest
