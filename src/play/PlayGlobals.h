// The flags, counters and mirrors through which the world, the event logic
// and the actors talk to each other. One set for the whole program: it
// outlives every World, and ResetPlayGlobals puts the run-related values back
// to their start whenever the shell starts or replaces a World.
#pragma once

struct PlayGlobalsState {
    float CameraX = 0.0F;  // world x of the screen's left edge
    float CameraY = 0.0F;  // world y of the screen's top edge
    float PlayerX = 0.0F;  // mirrored at the end of the player's update
    float PlayerY = 0.0F;
    bool SlashRequest = false;  // a samurai asks for a slash; cleared when served
    float SlashX = 0.0F;
    float SlashY = 0.0F;
    int SlashFacing = 0;
    bool ThrowRequest = false;  // an enemy ninja asks for a star; cleared when served
    float ThrowX = 0.0F;
    float ThrowY = 0.0F;
    bool FadeInActive = true;        // the map fade-in runs
    int FadeInCounter = 0;           // frame of the fade-in, 0 to 31
    bool PlayerControllable = true;  // false freezes the player
    bool EnemiesActive = true;       // false: slot actors are only drawn
    int PlayerDead = 0;              // 1 once the player died in this World
    int DeathFadeCounter = 0;        // five per death-fade frame; above 1000 ends in game over
    bool BossTriggered = false;
    int BossDefeated = 0;   // 1 ends the frame in game clear
    int BossState = 0;      // 0 to 3
    int BossCounter = 0;    // frames spent in boss state 1
    int CurrentMusic = -1;  // the music that should play during play
};

// The program's one set.
extern PlayGlobalsState PlayGlobals;

// Sets FadeInActive, FadeInCounter, PlayerControllable, EnemiesActive,
// PlayerDead, DeathFadeCounter, BossTriggered, BossDefeated, BossState and
// BossCounter to their start values and touches nothing else. Called by the
// shell at start-up and whenever it replaces the World.
void ResetPlayGlobals();
