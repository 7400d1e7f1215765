// The limits that make the novice pilot play like a person meeting the game
// for the first time. Each is a number a test can check and a tuner can
// change; a value of 0 removes that limit (no look, no practice, no failed
// try, no time to move the cursor), and a drag speed or stroke length of 0
// is the expert's.
#pragma once

namespace pilot {

struct NoviceTraits {
    // It reacts to the world as it was this many frames ago: about 250 ms
    // from seeing an enemy come, move or fall to the hand acting on it, at
    // 60 frames a second.
    int ReactionFrames = 15;
    // It sees only what the 1600 x 900 screen shows; the camera keeps the
    // ninja at its centre, so that is 800 pixels to each side, 450 above and
    // below.
    float ViewHalfWidth = 800.0F;
    float ViewHalfHeight = 450.0F;
    // Standard deviation of a star's direction, in radians (about 6 degrees).
    float AimError = 0.1F;
    // Standard deviation of a drag's length and speed, as a share of the
    // length and speed meant.
    float DragError = 0.2F;
    // Standard deviation of a stroke's size (jump, lie down, stand up) and of
    // how many frames a jump's stroke lasts, as a share of what was meant.
    float StrokeError = 0.25F;
    // Chance that a jump, a crawl, a throw or a swing is preceded by a pause
    // with the ninja stopped, and the pause's length in frames.
    float HesitateChance = 0.2F;
    int HesitateMinFrames = 10;
    int HesitateMaxFrames = 40;
    // What one death on a map teaches: stop for enemies this much farther
    // off, and start throwing at them from this much farther away.
    float CautionHold = 150.0F;
    float CautionReach = 120.0F;
    // And walk this share slower, down to SlowestPace of the expert's speed,
    // which leaves more time to see what comes.
    float CautionPace = 0.1F;
    float SlowestPace = 0.5F;

    // The pace of the hand. A drag here is a steady pan with the eye on the
    // scene, not a ballistic flick: people keep such a pan at a few hundred
    // pixels a second up to about a thousand, so 600 (10 a frame) is a
    // middle one, where the expert drags at 960.
    float DragSpeed = 10.0F;
    // One stroke starts in the right part of the screen and lets go well
    // before the left edge, the eye staying on the ninja at the centre:
    // about a third of the 1600-pixel width, where the expert uses 680.
    float StrokeLength = 520.0F;
    // Pressing or letting go of the button: 0.1 s each, the figure the
    // keystroke-level model of a person at a computer gives a mouse button.
    int ButtonFrames = 6;
    // Moving the cursor to a place takes a + b * log2(distance / width + 1)
    // (Fitts's law), with a of 0.1 s and b of 0.1 s a bit, at the quick end
    // of what pointing studies measure with a mouse: the carry back to the
    // right for the next stroke, and the move to the circle to throw or out
    // of it to tap. Meanwhile the button is up and the ninja coasts.
    int PointFrames = 6;
    float PointFramesPerBit = 6.0F;

    // A look at each new thing before acting on it: about a second for an
    // enemy kind not met before (finding it, making out what it is and
    // which way it goes), and longer for a painted sign, whose picture of a
    // gesture has to be read and worked out (a pictogram takes a few
    // seconds to understand the first time).
    int NewKindFrames = 60;
    int SignFrames = 150;
    // At each sign of the first map it tries the gesture shown a few times
    // in the safe place there before it goes on, watching each try for this
    // long (a glance at what the ninja did, and a moment to make sense of
    // it); failed tries do not count, up to PracticeLimit tries in all.
    int PracticeTries = 3;
    int PracticeLimit = 8;
    int WatchFrames = 40;
    // An unfamiliar gesture often fails: the first try of each kind fails
    // with FirstTryFailure, and every try, failed or not, multiplies that by
    // Learning, so a gesture tried a handful of times rarely fails. A
    // failed stroke is made too slowly to count; a failed flick stays in the
    // circle (the sword swings instead); a failed tap is held too long.
    float FirstTryFailure = 0.5F;
    float Learning = 0.6F;
};

}  // namespace pilot
