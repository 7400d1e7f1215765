// The limits that make the novice pilot play like a person meeting the game
// for the first time. Each is a number a test can check and a tuner can
// change; a value of 0 removes that limit.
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
};

}  // namespace pilot
