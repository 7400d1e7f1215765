// The player's ninja, steered by the left mouse button and the cursor alone.
// The camera keeps it at the screen centre (800, 450), so every gesture is read
// relative to that point and to the 120-pixel circle around it: a press
// outside the circle drags the scenery (and strokes jump, lie prone or stand
// up), a press inside it aims and a flick out of it throws a star, and a short
// tap swings the sword. The world owns the ninja; the ninja owns its weapons.
#pragma once

#include <cstdint>

#include "actors/Object.h"
#include "actors/player/Shuriken.h"
#include "actors/player/Sword.h"
#include "play/FrameInput.h"

class Ninja : public Object {
public:
    static constexpr int StarCount = 5;
    static constexpr int StandingHeight = 94;  // BodyHeight when upright
    static constexpr int ControlRadius = 120;  // pixels around the screen centre
    static constexpr int CentreX = 800;        // where the camera keeps the ninja
    static constexpr int CentreY = 450;

    Ninja();

    // The capsule tilts with BodyHeight: vertical standing, horizontal prone.
    void UpdateHitbox() override;
    // One frame of mouse input (from Input) and motion; skipped while the
    // world freezes the player.
    void Update() override;
    // Draws the pose chosen from the timers and form; advances the walk cycle.
    void Draw() override;
    void AddState(StateDigest& digest) const override;

    // A downward cursor stroke of dy pixels during a drag: jump, or stand up
    // when prone. Called from every dragged frame.
    void TryJump(int dy);

    int ThrowPoseTimer = 0;
    int SwordPoseTimer = 0;
    float GroundY = 0.0F;  // Y in the last frame that began on the ground
    int BodyHeight = StandingHeight;
    bool HeadRoom = true;       // written by the world before each update
    float WalkDistance = 0.0F;  // animation accumulator
    Shuriken Stars[StarCount];
    Sword Blade;
    int MouseX = CentreX;  // cursor this frame, screen pixels
    int MouseY = CentreY;
    int PrevMouseX = 0;
    int PrevMouseY = 0;
    int Buttons = 0;
    int PrevButtons = 0;
    int PressX = 0;
    int PressY = 0;
    int DragMode = 0;           // 0 none or already thrown, 1 drag, 2 aim
    int PressTime = 0;          // milliseconds when the current press began
    bool InputEnabled = false;  // written by the world every frame
    // This frame's input, handed over by the world before each update. The
    // ninja samples the mouse and times its taps from it, never from the
    // devices or the wall clock, so a replayed frame plays out exactly.
    play::FrameInput Input;

private:
    void ReadGesture();
    void Throw();
};
