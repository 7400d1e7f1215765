/*
 * Holds the handles of the game's images and sounds and fills them from files through the kit.
 * LoadSpriteSheets and LoadSounds each fill their own part and do not depend on one another, while
 * LoadBackground swaps a single image and notes the map index it belongs to. Until its loader has
 * run, a handle is -1.
 */
#include "play/Assets.h"

#include "kit/Kit.h"
#include "kit/Sound.h"

namespace assets {

int CrowFrames[4] = {-1, -1, -1, -1};
int SpiderFrames[2] = {-1, -1};
int KulipotchFrames[5] = {-1, -1, -1, -1, -1};
int WeakSamuraiFrames[2] = {-1, -1};
int BoarFrames[2] = {-1, -1};
int WolfFrames[3] = {-1, -1, -1};
int WeakNinjaFrames[3] = {-1, -1, -1};
// All twenty-five entries are written out because a shorter initialiser would fill the rest with
// 0, not -1.
int NinjaFrames[25] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int ShurikenImage = -1;
int SwordImage = -1;
int CursorFrames[3] = {-1, -1, -1};
int BackgroundImage = -1;

int PlayerHurtSound = -1;
int EnemyHurtSound = -1;
int ThrowSound = -1;
int StartSound = -1;
int RollSound = -1;
int BossImpactSound = -1;
int TitleMusic = -1;
int StageMusic = -1;
int GameOverMusic = -1;
int BossMusic = -1;

namespace {

constexpr int MusicVolume = 200;  // about 5.3 dB below full level

int loadedBackground = -1;  // map index whose background BackgroundImage holds

const char* const BackgroundFiles[] = {
    "Graphics\\BG1.png", "Graphics\\BG2.png", "Graphics\\BG3.png",
    "Graphics\\BG4.png", "Graphics\\BG5.png",
};

// The loop position is set on a loaded handle, so loading comes first. Positions are in
// milliseconds: 20650 makes the repeat start 20.65 seconds in, and what lies before it plays once.
int LoadMusic(const char* file, int loopMilliseconds) {
    const int sound = kit::LoadSoundMem(file, 3);
    kit::SetLoopPosSoundMem(loopMilliseconds, sound);
    return sound;
}

}  // namespace

// Each call gives the frame count, columns, rows and frame size in pixels. The count must fit the
// array, whose length is not passed. Ninja.bmp is cut into 5 x 5 frames of 192 x 192, so frame 7
// is row 1, column 2.
void LoadSpriteSheets() {
    kit::LoadDivGraph("Graphics\\Crow.bmp", 4, 4, 1, 128, 128, CrowFrames);
    kit::LoadDivGraph("Graphics\\Spider.bmp", 2, 1, 2, 192, 96, SpiderFrames);
    kit::LoadDivGraph("Graphics\\Kulipotch.bmp", 5, 5, 1, 256, 256, KulipotchFrames);
    kit::LoadDivGraph("Graphics\\WeakSamurai.bmp", 2, 2, 1, 96, 192, WeakSamuraiFrames);
    kit::LoadDivGraph("Graphics\\Boar.bmp", 2, 2, 1, 192, 96, BoarFrames);
    kit::LoadDivGraph("Graphics\\Wolf.bmp", 3, 3, 1, 192, 192, WolfFrames);
    kit::LoadDivGraph("Graphics\\WeakNinja.bmp", 3, 3, 1, 192, 192, WeakNinjaFrames);
    kit::LoadDivGraph("Graphics\\Ninja.bmp", 25, 5, 5, 192, 192, NinjaFrames);
    ShurikenImage = kit::LoadGraph("Graphics\\Shuriken.bmp");
    SwordImage = kit::LoadGraph("Graphics\\Sword.bmp");
    kit::LoadDivGraph("Graphics\\Cursor.bmp", 3, 3, 1, 36, 36, CursorFrames);
}

void LoadSounds() {
    PlayerHurtSound = kit::LoadSoundMem("SoundEffects\\p1.wav", 3);
    EnemyHurtSound = kit::LoadSoundMem("SoundEffects\\SE6-1 1.mp3", 3);
    ThrowSound = kit::LoadSoundMem("SoundEffects\\SE9 2.mp3", 3);
    StartSound = kit::LoadSoundMem("SoundEffects\\SE10.mp3", 3);
    RollSound = kit::LoadSoundMem("SoundEffects\\rol 2.wav", 3);
    BossImpactSound = kit::LoadSoundMem("SoundEffects\\SE12.mp3", 3);
    TitleMusic = LoadMusic("Music\\nin2.mp3", 46150);
    StageMusic = LoadMusic("Music\\nin12p7.mp3", 20650);
    GameOverMusic = LoadMusic("Music\\nindie.mp3", 5000);
    BossMusic = LoadMusic("Music\\ninboss2.mp3", 9950);
    kit::ChangeVolumeSoundMem(MusicVolume, TitleMusic);
    kit::ChangeVolumeSoundMem(MusicVolume, StageMusic);
    kit::ChangeVolumeSoundMem(MusicVolume, GameOverMusic);
}

const char* BackgroundFile(int mapIndex) {
    // The limit 4 is the last index of BackgroundFiles. LoadBackground repeats it, so a longer
    // table needs both changed.
    if (mapIndex < 0 || mapIndex > 4) return "";
    return BackgroundFiles[mapIndex];
}

void LoadBackground(int mapIndex) {
    // Maps 5 and 6 have no background of their own: the last one stays.
    if (mapIndex < 0 || mapIndex > 4) return;
    // Delete first: the assignment below overwrites the handle, and the old image could then no
    // longer be released through it.
    kit::DeleteGraph(BackgroundImage);
    BackgroundImage = kit::LoadGraph(BackgroundFiles[mapIndex]);
    loadedBackground = mapIndex;
}

int LoadedBackground() { return loadedBackground; }

}  // namespace assets
