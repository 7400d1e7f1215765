// The asset catalogue: every image and sound handle of the game.
//
// Sprite sheets, backgrounds and sounds are loaded once at start-up and live
// until the kit shuts down; BackgroundImage names the background of the map
// in play, and changes when a World is built or a map with its own background
// is entered. A missing or unreadable file leaves its
// handle at -1, which draws and plays nothing, so the game goes on.
#pragma once

#include "stage/EnemyKinds.h"

namespace assets {

// Frame tables, frame 0 first (frame = row x across + column).
// The enemies' tables, assets::CrowFrames and so on, one a row of the
// enemy kinds, each as long as its sheet has frames.
#define VASKOREL_ENEMY_FRAMES(cls, code, letter, label, body, w, h, across, down)                                      \
    extern int cls##Frames[(across) * (down)];
VASKOREL_ENEMY_KINDS(VASKOREL_ENEMY_FRAMES)
#undef VASKOREL_ENEMY_FRAMES
// The same tables in the order of the rows.
extern int* const EnemyFrames[enemies::KindCount];
extern int KulipotchFrames[5];
extern int NinjaFrames[25];
extern int ShurikenImage;
extern int SwordImage;
extern int CursorFrames[3];

// The one loaded background (-1 until the first World loads BG1).
extern int BackgroundImage;

extern int PlayerHurtSound;
extern int EnemyHurtSound;
extern int ThrowSound;
extern int StartSound;
extern int RollSound;
extern int BossImpactSound;
extern int TitleMusic;
extern int StageMusic;
extern int GameOverMusic;
extern int BossMusic;

// Loads the enemies' sheets in the order of their rows, then the boss's, the
// player's, the two weapons and the cursor, and then the five backgrounds
// (decoded in the background, ready before play).
void LoadSpriteSheets();
// Loads the ten sounds, sets each track's loop position right after loading
// it, then the volume of the title, stage and game-over music to 200.
void LoadSounds();
// Lets go of every sound LoadSounds took; the handles become -1. A process
// that starts the game many times (the tests, the replays, the pilot's
// runs) would otherwise keep every start's decoded music.
void ReleaseSounds();
// Makes BackgroundImage painting 0..4 of stage/Backgrounds.h (already loaded
// by LoadSpriteSheets, so this costs nothing at a map change); any other
// number keeps the current image.
void LoadBackground(int painting);
// The painting (0..4) last loaded, -1 before the first. Lets a map without
// its own painting tell whether the right one is up.
int LoadedBackground();
// The handle of painting 0..4 as loaded with the sprite sheets, without
// making it the background; -1 for any other number or before loading.
int BackgroundHandle(int painting);
// Catalogue file of a painting ("" outside 0..4).
const char* BackgroundFile(int painting);

}  // namespace assets
