// The two fades of play: the fade-in from black after every map load, and
// the death fade to grey with the fallen ninja that ends in game over. Both
// are steps of the event step and draw over the scene, under the heads-up
// display.
#pragma once

// Frames a fade-in lasts, and how many of them keep the player frozen.
constexpr int FadeInFrames = 32;
constexpr int FadeInFrozenFrames = 15;

// One frame of the fade-in veil: a black screen 8 steps of 255 lighter per
// frame. Writes PlayerControllable for the next frame and ends the fade
// after its 32nd frame. Called by the event step while FadeInActive is set.
void RunFadeInFrame();

// One frame of the death fade: the scene for 51 frames, then an opaque grey
// darkening to black over 150 frames with the fallen ninja in the middle.
// Freezes the player and advances DeathFadeCounter by 5; the frame that
// takes it past 1000 ends in game over. Called by the event step every frame
// while PlayerDead is set.
void RunDeathFade();
