// The event step of a play frame: what the cell under the player asks for,
// map changes, instant death, the boss encounter, the death fade, the
// enemies' projectile requests and the fade-in veil.
#pragma once

class World;

// One event step. Whatever it draws lies over the scene and under the
// heads-up display. Called by FrameUpdate after the scene is drawn.
void RunEvents(World& world);
