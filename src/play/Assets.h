// The asset catalogue: every image and sound handle of the game.
//
// Sprite sheets and sounds are loaded once at start-up and live until the kit
// shuts down; only BackgroundImage changes, when a World is built or a map
// with its own background is entered. A missing or unreadable file leaves its
// handle at -1, which draws and plays nothing, so the game goes on.
#pragma once

namespace assets {

// Frame tables, frame 0 first (frame = row x across + column).
extern int CrowFrames[4];
extern int SpiderFrames[2];
extern int KulipotchFrames[5];
extern int WeakSamuraiFrames[2];
extern int BoarFrames[2];
extern int WolfFrames[3];
extern int WeakNinjaFrames[3];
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

// Loads the eleven images of the sprite table, in catalogue order.
void LoadSpriteSheets();
// Loads the ten sounds, sets each track's loop position right after loading
// it, then the volume of the title, stage and game-over music to 200.
void LoadSounds();
// Replaces BackgroundImage with the background of map index 0..4; any other
// index keeps the current image.
void LoadBackground(int mapIndex);
// The map index (0..4) of the background last loaded, -1 before the first.
// Lets a map without its own background tell whether the right one is up.
int LoadedBackground();
// Catalogue file of a map index's background ("" outside 0..4).
const char* BackgroundFile(int mapIndex);

}  // namespace assets
