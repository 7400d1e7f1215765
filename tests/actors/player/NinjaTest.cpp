/*
 * Drives a player object one frame at a time with synthetic mouse input and checks its movement,
 * gestures, poses, hit capsule and drawing. Gesture tests go through Step, which feeds the mouse
 * to the ninja and updates it, so a press is made of an unpressed frame followed by a pressed one.
 * The jump rules and the choice of image are checked by setting fields and calling TryJump or Draw
 * directly. Camera and player position are shared through PlayGlobals, and drawing is read back
 * from the recorded draw calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "ArtTest.h"
#include "actors/player/Ninja.h"
#include "play/FrameInput.h"
#include "play/Assets.h"

namespace {

class NinjaTest : public testsupport::ArtTest {
protected:
    // Tests with a table of cases call this again inside their loops, which replaces the ninja so
    // that no gesture, timer or star carries over. Y equals GroundY, so the ninja starts at ground
    // height, and the capsule is recomputed because the position changed after construction.
    void SetUp() override {
        ArtTest::SetUp();
        ninja = std::make_unique<Ninja>();
        ninja->InputEnabled = true;
        ninja->X = 1000;
        ninja->Y = 1000;
        ninja->GroundY = 1000;
        ninja->UpdateHitbox();
    }
    // One player update with the mouse at (x, y), then a flip so time moves on.
    void Step(int x, int y, int buttons = 0) {
        // The mouse must be set before ReadFrameInput, or the update would work on the previous
        // frame's cursor and buttons.
        kit::headless::SetMouse(x, y, buttons);
        ninja->Input = play::ReadFrameInput();
        ninja->Update();
        kit::ScreenFlip();
    }
    // A press outside the aiming circle at (x, y), after a frame there unpressed.
    void PressDrag(int x, int y) {
        Step(x, y);
        Step(x, y, kit::MouseLeft);
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
        ASSERT_EQ(ninja->DragMode, 1);
    }
    // Starts an aim at (850, 450), inside the circle.
    void PressAim() {
        // The circle's centre is (800, 450), so this point is 50 pixels from it, well inside the
        // radius of 120.
        Step(850, 450);
        Step(850, 450, kit::MouseLeft);
        ASSERT_EQ(ninja->DragMode, 2);
    }
    // The image handle and placement of the ninja's drawing.
    kit::headless::DrawCall Drawn() {
        // Clearing first drops the calls of earlier draws, which would otherwise break the count
        // of one when a test draws repeatedly.
        kit::ClsDrawScreen();
        ninja->Draw();
        const auto calls = CallsOf("DrawRotaGraph");
        EXPECT_EQ(calls.size(), 1U);
        // The count check above does not stop the function, so an empty list has to be handled
        // before back() is called.
        return calls.empty() ? kit::headless::DrawCall{} : calls.back();
    }

    std::unique_ptr<Ninja> ninja;
};

TEST_F(NinjaTest, StartsAsTheGameExpects) {
    Ninja fresh;
    EXPECT_EQ(fresh.Hp, 10);
    EXPECT_EQ(fresh.X, 816);
    EXPECT_EQ(fresh.Y, 2064);
    EXPECT_EQ(fresh.BodyHeight, 94);
    EXPECT_TRUE(fresh.HeadRoom);
    EXPECT_FALSE(fresh.InputEnabled);
    EXPECT_EQ(fresh.MouseX, 800);
    EXPECT_EQ(fresh.MouseY, 450);
    EXPECT_EQ(fresh.Hit.Radius, 46);
    // Standing, the capsule is vertical, 47 pixels each way.
    EXPECT_EQ(fresh.Hit.AX, 816);
    // The ends lie half of BodyHeight from the centre: 94 / 2 = 47. Y grows downward, so end A is
    // at the feet and end B at the head.
    EXPECT_EQ(fresh.Hit.AY, 2064 + 47);
    EXPECT_EQ(fresh.Hit.BY, 2064 - 47);
    for (const Shuriken& star : fresh.Stars) {
        EXPECT_EQ(star.Speed, 30);
        EXPECT_EQ(star.Hit.Radius, 40);
        EXPECT_EQ(star.Live, 0);
        EXPECT_EQ(star.Image, assets::ShurikenImage);
    }
    EXPECT_EQ(fresh.Blade.Hit.Radius, 80);
    EXPECT_EQ(fresh.Blade.Duration, 15);
    EXPECT_EQ(fresh.Blade.Reach, 80);
    EXPECT_EQ(fresh.Blade.Image, assets::SwordImage);
}

// Held in drag mode, the cursor moves from 1000 to 990: the ninja moves 9.5
// pixels right and the scenery follows the cursor left.
TEST_F(NinjaTest, DragExample) {
    PressDrag(1000, 300);
    const float before = ninja->X;
    Step(990, 300, kit::MouseLeft);
    // The velocity is the cursor's movement reversed, then reduced by friction: 10 * 0.95 = 9.5.
    // The position moves by the reduced value in the same update.
    EXPECT_FLOAT_EQ(ninja->Vx, 9.5F);
    EXPECT_FLOAT_EQ(ninja->X - before, 9.5F);
    EXPECT_EQ(ninja->Facing, 0);
}

// The cursor's step is limited before friction is applied: to 47 upright and to a quarter of that,
// 11.75, when prone. A step of 100 to the right thus gives -47 * 0.95 = -44.65.
TEST_F(NinjaTest, DragSpeedIsCappedAndStopsWithTheCursor) {
    struct Case {
        bool Prone;
        int Step;
        float Vx;
    };
    const Case cases[] = {
        {false, 100, -47 * 0.95F},
        {true, 100, -11.75F * 0.95F},
        {false, -100, 47 * 0.95F},
        {false, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        ninja->AltForm = c.Prone;
        PressDrag(1000, 300);
        ninja->Vx = 30;  // already running: a still cursor stops the ninja at once
        Step(1000 + c.Step, 300, kit::MouseLeft);
        EXPECT_FLOAT_EQ(ninja->Vx, c.Vx) << c.Step << (c.Prone ? " prone" : "");
    }
}

// Near the ground a stroke must be longer than 5 pixels, and the jump speed is twice its length,
// held between 20 and 40: 6 gives 20, 15 gives 30, 70 gives 40. From 192 pixels above GroundY the
// speed is 20 even for a stroke of 40, and from 384 there is no jump.
TEST_F(NinjaTest, JumpVelocityByStrokeAndHeight) {
    struct Case {
        int Dy;
        float Above;  // pixels above GroundY
        float Vy;     // 0: no jump
    };
    const Case cases[] = {
        {5, 0, 0},    {6, 0, -20},    {10, 0, -20},   {11, 0, -22},   {15, 0, -30}, {19, 0, -38}, {20, 0, -40},
        {70, 0, -40}, {15, 191, -30}, {15, 192, -20}, {40, 383, -20}, {40, 384, 0}, {40, 500, 0},
    };
    for (const Case& c : cases) {
        ninja->AltForm = false;
        // One ninja serves all cases, so the velocity of the previous jump has to be cleared; the
        // result is read as the change from 0.
        ninja->Vy = 0;
        ninja->Y = ninja->GroundY - c.Above;
        ninja->TryJump(c.Dy);
        EXPECT_EQ(ninja->Vy, c.Vy) << "dy " << c.Dy << " at " << c.Above;
    }
    ninja->Y = ninja->GroundY;
    ninja->Vy = 0.5F;  // falling: no stroke helps, even on the ground's edge
    ninja->TryJump(30);
    EXPECT_EQ(ninja->Vy, 0.5F);
}

// Standing up takes a stroke of more than 30 pixels as well as head room. Vy stays 0 even for 31,
// a stroke that would jump at full speed when upright, so one stroke cannot both stand up and
// jump.
TEST_F(NinjaTest, ProneStandsUpOnlyWithHeadRoomAndNeverJumps) {
    struct Case {
        int Dy;
        bool HeadRoom;
        bool Stands;
    };
    const Case cases[] = {{31, true, true}, {30, true, false}, {80, false, false}, {5, true, false}};
    for (const Case& c : cases) {
        ninja->AltForm = true;
        ninja->HeadRoom = c.HeadRoom;
        ninja->Vy = 0;
        ninja->TryJump(c.Dy);
        EXPECT_EQ(ninja->AltForm, !c.Stands) << c.Dy;
        EXPECT_EQ(ninja->Vy, 0) << c.Dy;
    }
}

TEST_F(NinjaTest, StrokesJumpAndLieDownWhileDragging) {
    PressDrag(1000, 300);
    Step(1000, 315, kit::MouseLeft);  // 15 down
    // 15 pixels down doubles to a speed of 30 upward. It moves the ninja in the same update, with
    // no gravity taken off yet.
    EXPECT_EQ(ninja->Vy, -30);
    EXPECT_EQ(ninja->Y, 1000 - 30);

    struct Case {
        int Dy;
        bool Airborne;
        bool Prone;
    };
    // An upward stroke lies down only if it is longer than 40 pixels and the ninja is not
    // airborne: -41 does, -40 is just too short, and -80 in the air changes nothing.
    for (const Case c : {Case{-41, false, true}, Case{-40, false, false}, Case{-80, true, false}}) {
        SetUp();
        ninja->Airborne = c.Airborne;
        PressDrag(1000, 500);
        Step(1000, 500 + c.Dy, kit::MouseLeft);
        EXPECT_EQ(ninja->AltForm, c.Prone) << c.Dy;
    }
}

// 14400 is exactly 120 pixels: a drag. 14399 is no sum of two squares, so
// the nearest whole-pixel point inside, 14393 at (912, 493), aims.
TEST_F(NinjaTest, PressAtTheCircleBoundary) {
    struct Case {
        int X;
        int Y;
        int Mode;
    };
    // The first two points lie 120 pixels from the centre, one to the right and one straight up.
    // The third gives 112 * 112 + 43 * 43 = 14393, and the last is the centre itself.
    for (const Case c : {Case{920, 450, 1}, Case{800, 330, 1}, Case{912, 493, 2}, Case{800, 450, 2}}) {
        SetUp();
        Step(c.X, c.Y);
        Step(c.X, c.Y, kit::MouseLeft);
        EXPECT_EQ(ninja->DragMode, c.Mode) << c.X << "," << c.Y;
    }
    // With every star in flight a press inside drags instead.
    SetUp();
    for (Shuriken& star : ninja->Stars) {
        // A star is idle only at Live 0, and 50 is far more than the two frames below could count
        // down.
        star.Live = 50;
    }
    Step(850, 450);
    Step(850, 450, kit::MouseLeft);
    EXPECT_EQ(ninja->DragMode, 1);
}

// Aiming, the cursor moves from (850, 450) to (930, 450), 130 pixels from the
// centre: the first idle star leaves from X + 23 along (80, 0).
TEST_F(NinjaTest, ThrowExample) {
    ninja->Facing = 1;
    ninja->Stars[0].Live = 40;  // in flight: the next idle star is used
    PressAim();
    EXPECT_EQ(ninja->ThrowPoseTimer, 100);  // 101, counted down once
    Step(930, 450, kit::MouseLeft);
    const Shuriken& star = ninja->Stars[1];
    // Live is still 100 and X is still the launch point, so a star does not move in the frame it
    // is thrown.
    EXPECT_EQ(star.Live, 100);
    EXPECT_EQ(star.X, 1000 + 23);
    EXPECT_EQ(star.Y, 1000);
    EXPECT_EQ(star.Vx, 30);
    EXPECT_EQ(star.Vy, 0);
    EXPECT_EQ(ninja->Facing, 0);
    EXPECT_EQ(ninja->DragMode, 0);
    // The long aiming pose gives way to the short throwing pose, also counted down once already.
    EXPECT_EQ(ninja->ThrowPoseTimer, 9);
    // The rest of the press does nothing more, and its release never swings.
    Step(600, 450, kit::MouseLeft);
    EXPECT_EQ(ninja->Stars[2].Live, 0);
    Step(600, 450);
    EXPECT_EQ(ninja->Blade.Live, 0);
}

TEST_F(NinjaTest, ThrowLeftAndProneStartFartherOut) {
    struct Case {
        bool Prone;
        int ToX;
        float Offset;
        int Facing;
    };
    for (const Case c : {Case{false, 650, -23, 1}, Case{true, 650, -47, 1}, Case{true, 1000, 47, 0}}) {
        SetUp();
        ninja->AltForm = c.Prone;
        // -1 is the height of a ninja that has finished lying down; setting it here skips the
        // frames of tipping over.
        ninja->BodyHeight = c.Prone ? -1 : 94;
        PressAim();
        Step(c.ToX, 450, kit::MouseLeft);
        // X - Vx is where the ninja stood before this update moved it, and the star's offset is
        // measured from there: 23 pixels upright, 47 prone, negative to the left.
        EXPECT_EQ(ninja->Stars[0].X - ninja->X + ninja->Vx, c.Offset) << c.ToX;
        EXPECT_EQ(ninja->Facing, c.Facing) << c.ToX;
    }
}

// The cursor leaves the circle while input is off (a hit) and rests there:
// the throw then has no direction, and the star goes the way the ninja faces.
TEST_F(NinjaTest, ZeroLengthFlickThrowsStraightAhead) {
    for (const int facing : {0, 1}) {
        SetUp();
        ninja->Facing = facing;
        PressAim();
        ninja->InputEnabled = false;
        // The mouse is sampled even with input off, so the next step sees no movement. The throw
        // takes its direction from the cursor's last frame of movement, not from the point of the
        // press.
        Step(1000, 450, kit::MouseLeft);
        ninja->InputEnabled = true;
        Step(1000, 450, kit::MouseLeft);
        const Shuriken& star = ninja->Stars[0];
        ASSERT_EQ(star.Live, 100);
        // Launch sends a star with direction (0, 0) to the right, so the ninja itself must supply
        // a leftward direction when Facing is 1.
        EXPECT_EQ(star.Vx, facing == 1 ? -30 : 30);
        EXPECT_EQ(star.Vy, 0);
        EXPECT_EQ(ninja->Facing, facing);
        EXPECT_EQ(star.X, ninja->X - ninja->Vx + (facing == 1 ? -23 : 23));
    }
}

TEST_F(NinjaTest, QuickTapSwingsTheSword) {
    struct Case {
        const char* Name;
        int HeldFrames;  // frames between press and release, 1000/60 ms each
        bool Prone;
        bool Aim;
        bool Swings;
    };
    // The limit is 300 ms: 17 frames last about 283 ms and 19 about 317 ms. 18 frames would fall
    // on the limit itself and are not among the cases.
    const Case cases[] = {
        {"quick drag tap", 1, false, false, true},
        {"just under 300 ms", 17, false, false, true},
        {"held too long", 19, false, false, false},
        {"prone", 1, true, false, false},
        {"quick tap inside the circle", 3, false, true, true},
        {"long aim released inside", 30, false, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ninja->AltForm = c.Prone;
        ninja->Facing = 1;
        if (c.Aim) {
            PressAim();
        } else {
            PressDrag(1000, 300);
        }
        // Counting starts at 1 because the press has already used one frame. The cursor is kept
        // where it is, so that neither a drag nor a throw interferes with the tap.
        for (int i = 1; i < c.HeldFrames; ++i) {
            Step(ninja->MouseX, ninja->MouseY, kit::MouseLeft);
        }
        Step(ninja->MouseX, ninja->MouseY);
        EXPECT_EQ(ninja->Blade.Live, c.Swings ? 1 : 0) << c.Name;
        if (c.Swings) {
            // The blade still has its full 15 because the ninja's update does not count it down,
            // while the ninja's own pose timer has already gone from 15 to 14.
            EXPECT_EQ(ninja->Blade.Timer, 15) << c.Name;
            EXPECT_EQ(ninja->Blade.Facing, 1) << c.Name;
            EXPECT_EQ(ninja->SwordPoseTimer, 14) << c.Name;
        }
    }
}

TEST_F(NinjaTest, PressAfterAnotherButtonKeepsTheOldGesture) {
    PressAim();
    Step(1000, 450, kit::MouseLeft);  // throws: DragMode 0
    ASSERT_EQ(ninja->DragMode, 0);
    // The right button takes over with no unpressed frame between, so the left press that follows
    // is not a new one. Had it started a drag, the last step of 100 pixels would have set the
    // ninja running.
    Step(1100, 300, kit::MouseRight);
    Step(1100, 300, kit::MouseLeft);
    Step(1000, 300, kit::MouseLeft);
    EXPECT_EQ(ninja->DragMode, 0);
    EXPECT_EQ(ninja->Vx, 0);
}

TEST_F(NinjaTest, InputDisabledStillSamplesTheMouse) {
    ninja->InputEnabled = false;
    Step(1000, 300);
    Step(1000, 300, kit::MouseLeft);
    Step(900, 300, kit::MouseLeft);
    EXPECT_EQ(ninja->Vx, 0);
    EXPECT_EQ(ninja->MouseX, 900);
    // Both positions keep moving along with input off, so switching it on again does not turn the
    // whole distance covered meanwhile into one big stroke.
    EXPECT_EQ(ninja->PrevMouseX, 1000);
    EXPECT_EQ(ninja->Buttons, kit::MouseLeft);
}

TEST_F(NinjaTest, BodyHeightTipsOverToMinusOneAndBack) {
    ninja->AltForm = true;
    // The height changes by 5 per update, so 19 updates cover the 95 from 94 to -1. One more
    // update must leave it at -1.
    for (int i = 0; i < 19; ++i) {
        Step(800, 450);
    }
    EXPECT_EQ(ninja->BodyHeight, -1);
    // Facing right: the head (end B) 47 ahead, half a pixel below the centre.
    EXPECT_EQ(ninja->Hit.AX, ninja->X - 47);
    EXPECT_EQ(ninja->Hit.AY, ninja->Y - 0.5F);
    EXPECT_EQ(ninja->Hit.BX, ninja->X + 47);
    EXPECT_EQ(ninja->Hit.BY, ninja->Y + 0.5F);
    Step(800, 450);
    EXPECT_EQ(ninja->BodyHeight, -1);
    ninja->AltForm = false;
    for (int i = 0; i < 19; ++i) {
        Step(800, 450);
    }
    EXPECT_EQ(ninja->BodyHeight, 94);
}

TEST_F(NinjaTest, FreeFallSpeeds) {
    ninja->Airborne = true;
    std::vector<float> speeds;
    for (int i = 0; i < 16; ++i) {
        Step(800, 450);
        speeds.push_back(ninja->Vy);
    }
    // Gravity adds 1.5 per update, and the limit of 20 acts one update late: 19.5 still grows to
    // 21, which is then cut to 20 and stays there.
    const std::vector<float> expected = {1.5F, 3, 4.5F, 6, 7.5F, 9, 10.5F, 12, 13.5F, 15, 16.5F, 18, 19.5F, 21, 20, 20};
    EXPECT_EQ(speeds, expected);
    // The sword takes its position from these globals, so they must hold the position after the
    // move.
    EXPECT_EQ(PlayGlobals.PlayerX, ninja->X);
    EXPECT_EQ(PlayGlobals.PlayerY, ninja->Y);
}

TEST_F(NinjaTest, FacingFollowsSpeedOutsideTheDeadBandAndTheThrowPose) {
    struct Case {
        float Vx;  // before friction
        int Pose;
        int Facing;
    };
    // Friction comes first: -1.05 becomes -0.9975, too slow to turn the ninja, while -2 becomes
    // -1.9 and does. At -5 the running throw pose holds the facing.
    for (const Case c : {Case{-2, 0, 1}, Case{-1.05F, 0, 0}, Case{2, 0, 0}, Case{-5, 3, 0}}) {
        SetUp();
        ninja->Facing = 0;
        ninja->Vx = c.Vx;
        ninja->ThrowPoseTimer = c.Pose;
        Step(800, 450);
        EXPECT_EQ(ninja->Facing, c.Facing) << c.Vx;
    }
}

// The timers go on counting below zero. At INT_MIN another decrement would be signed overflow,
// which is undefined, so the second step must leave both unchanged.
TEST_F(NinjaTest, PoseTimersStopAtTheBottomOfTheirRange) {
    ninja->ThrowPoseTimer = INT_MIN + 1;
    ninja->SwordPoseTimer = INT_MIN;
    Step(800, 450);
    Step(800, 450);
    EXPECT_EQ(ninja->ThrowPoseTimer, INT_MIN);
    EXPECT_EQ(ninja->SwordPoseTimer, INT_MIN);
}

TEST_F(NinjaTest, ImageByPose) {
    struct Case {
        const char* Name;
        int Invincible;
        int Hp;
        bool Prone;
        int Sword;
        int Throw;
        bool Airborne;
        float Vx;
        float Walk;
        int Image;
        int YOffset;
        bool Mirror;  // with Facing 1
    };
    // Several rows set more than one state at once to fix which wins: hurt or dead, then prone,
    // sword, throw pose, airborne and last walking. The walk runs through images 1 to 6 over a
    // distance of 30, so 29.9 shows 6 and 30 shows 1 again. Invincible values are even, since an
    // odd one hides the ninja.
    const Case cases[] = {
        {"hurt", 40, 5, true, 12, 100, true, 5, 0, 18, 0, false},
        {"dead", 0, 0, false, 0, 0, false, 0, 0, 18, 0, false},
        {"crawling", 30, 5, true, 12, 100, true, 0, 7, 14, -47, true},
        {"swing first half", 0, 5, false, 11, 100, true, 0, 0, 11, 0, true},
        {"swing second half", 0, 5, false, 1, 100, true, 0, 0, 12, 0, true},
        {"aiming", 0, 5, false, 0, 100, true, 0, 0, 7, 0, true},
        {"aim held this frame", 0, 5, false, 0, 101, true, 0, 0, 17, 0, true},
        {"throwing", 0, 5, false, 0, 10, true, 0, 0, 8, 0, true},
        {"in the air", 0, 5, false, 0, 0, true, 3, 0, 17, 0, true},
        {"walking", 0, 5, false, 0, 0, false, 3, 29.9F, 6, 0, true},
        {"walk cycle wraps", 0, 5, false, 0, 0, false, 3, 30, 1, 0, true},
        {"barely moving", 0, 5, false, 0, -4, false, 0.1F, 12, 0, 0, true},
    };
    // This puts the ninja at (800, 450) on the screen, so any difference in Y1 comes from the
    // pose's own offset.
    PlayGlobals.CameraX = ninja->X - 800;
    PlayGlobals.CameraY = ninja->Y - 450;
    for (const Case& c : cases) {
        ninja->Facing = 1;
        ninja->InvincibleTimer = c.Invincible;
        ninja->Hp = c.Hp;
        ninja->AltForm = c.Prone;
        ninja->SwordPoseTimer = c.Sword;
        ninja->ThrowPoseTimer = c.Throw;
        ninja->Airborne = c.Airborne;
        ninja->Vx = c.Vx;
        // Draw itself advances WalkDistance, so each case has to set it afresh.
        ninja->WalkDistance = c.Walk;
        const kit::headless::DrawCall call = Drawn();
        EXPECT_EQ(call.Image, assets::NinjaFrames[c.Image]) << c.Name;
        EXPECT_EQ(call.X1, 800) << c.Name;
        EXPECT_EQ(call.Y1, 450 + c.YOffset) << c.Name;
        EXPECT_EQ(call.Mirror, c.Mirror) << c.Name;
        EXPECT_TRUE(call.Fill) << c.Name;  // drawn with transparency
    }
}

TEST_F(NinjaTest, BlinksAndTruncatesTowardZero) {
    ninja->Vx = 15;
    ninja->InvincibleTimer = 1;
    kit::ClsDrawScreen();
    ninja->Draw();
    EXPECT_TRUE(CallsOf("DrawRotaGraph").empty());
    EXPECT_EQ(ninja->WalkDistance, 1);  // the walk goes on while hidden

    ninja->InvincibleTimer = 0;
    // Truncation turns -0.5 into 0, where rounding down would give -1; likewise 10.9 becomes 10.
    PlayGlobals.CameraX = ninja->X + 0.5F;  // screen x -0.5
    PlayGlobals.CameraY = ninja->Y - 10.9F;
    const kit::headless::DrawCall call = Drawn();
    EXPECT_EQ(call.X1, 0);
    EXPECT_EQ(call.Y1, 10);

    // A position far off screen or broken still converts safely.
    ninja->X = NAN;
    ninja->WalkDistance = INFINITY;
    EXPECT_EQ(Drawn().X1, 0);
    // Converting a float beyond the range of int is undefined in C++. The result has to stay a
    // large positive number, so that the ninja does not jump back onto the screen.
    ninja->X = 1e20F;
    EXPECT_GT(Drawn().X1, 1 << 29);
}

}  // namespace
