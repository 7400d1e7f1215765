#include "play/Assets.h"

#include <algorithm>
#include <string>

#include "kit/Kit.h"
#include "kit/Sound.h"
#include "stage/Backgrounds.h"

namespace assets {

#define VASKOREL_ENEMY_FRAMES(cls, code, letter, label, body, w, h, across, down) int cls##Frames[(across) * (down)];
VASKOREL_ENEMY_KINDS(VASKOREL_ENEMY_FRAMES)
#undef VASKOREL_ENEMY_FRAMES
int* const EnemyFrames[enemies::KindCount] = {
#define VASKOREL_ENEMY_TABLE(cls, ...) cls##Frames,
    VASKOREL_ENEMY_KINDS(VASKOREL_ENEMY_TABLE)
#undef VASKOREL_ENEMY_TABLE
};
int KulipotchFrames[5] = {-1, -1, -1, -1, -1};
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

// Nothing loaded: every enemy frame -1 like the other handles, before main.
const bool EnemyFramesCleared = [] {
    for (int i = 0; i < enemies::KindCount; ++i) {
        std::fill_n(EnemyFrames[i], enemies::Kinds[i].FrameCount(), -1);
    }
    return true;
}();

constexpr int MusicVolume = 200;  // about 5.3 dB below full level

int loadedBackground = -1;  // the painting BackgroundImage holds

const char* const BackgroundFiles[backgrounds::PaintingCount] = {
    "Graphics\\BG1.png", "Graphics\\BG2.png", "Graphics\\BG3.png", "Graphics\\BG4.png", "Graphics\\BG5.png",
};

// The five backgrounds, loaded with the sprite sheets so that each is decoded
// on the kit's worker during the title and ready before its map is entered.
// Kept as runs of colour they take about 9 MB together, against 68 MB for
// one of them as a texture.
int BackgroundImages[backgrounds::PaintingCount] = {-1, -1, -1, -1, -1};
bool BackgroundTried[backgrounds::PaintingCount] = {false, false, false, false, false};

bool IsPainting(int painting) { return painting >= 0 && painting < backgrounds::PaintingCount; }

void LoadBackgroundFile(int painting) {
    const auto i = static_cast<size_t>(painting);
    BackgroundImages[i] = kit::LoadOpaqueGraph(BackgroundFiles[i]);
    BackgroundTried[i] = true;
}

// The loop position is set on a loaded handle, so loading comes first. Positions are in
// milliseconds: 20650 makes the repeat start 20.65 seconds in, and what lies before it plays once.
int LoadMusic(const char* file, int loopMilliseconds) {
    const int sound = kit::LoadSoundMem(file, 3);
    kit::SetLoopPosSoundMem(loopMilliseconds, sound);
    return sound;
}

}  // namespace

void LoadSpriteSheets() {
    for (int i = 0; i < enemies::KindCount; ++i) {
        const EnemyKind& kind = enemies::Kinds[i];
        kit::LoadDivGraph(std::string("Graphics\\") + kind.Sheet, kind.FrameCount(), kind.Across, kind.Down,
                          kind.FrameWidth, kind.FrameHeight, EnemyFrames[i]);
    }
    kit::LoadDivGraph("Graphics\\Kulipotch.bmp", 5, 5, 1, 256, 256, KulipotchFrames);
    kit::LoadDivGraph("Graphics\\Ninja.bmp", 25, 5, 5, 192, 192, NinjaFrames);
    ShurikenImage = kit::LoadGraph("Graphics\\Shuriken.bmp");
    SwordImage = kit::LoadGraph("Graphics\\Sword.bmp");
    kit::LoadDivGraph("Graphics\\Cursor.bmp", 3, 3, 1, 36, 36, CursorFrames);
    for (int painting = 0; painting < backgrounds::PaintingCount; ++painting) {
        LoadBackgroundFile(painting);
    }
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

void ReleaseSounds() {
    for (int* sound : {&PlayerHurtSound, &EnemyHurtSound, &ThrowSound, &StartSound, &RollSound, &BossImpactSound,
                       &TitleMusic, &StageMusic, &GameOverMusic, &BossMusic}) {
        if (*sound != -1) kit::DeleteSoundMem(*sound);
        *sound = -1;
    }
}

const char* BackgroundFile(int painting) {
    if (!IsPainting(painting)) return "";
    return BackgroundFiles[painting];
}

void LoadBackground(int painting) {
    if (!IsPainting(painting)) return;
    // Normally loaded already; not when the sprite sheets were not loaded,
    // or in a later session of the kit (whose handles start afresh). A file
    // that failed is not tried (and reported) again at every map change.
    const auto i = static_cast<size_t>(painting);
    const int held = BackgroundImages[i];
    if (!BackgroundTried[i] || (held != -1 && kit::GetGraphSize(held, nullptr, nullptr) != 0)) {
        LoadBackgroundFile(painting);
    }
    BackgroundImage = BackgroundImages[i];
    loadedBackground = painting;
}

int LoadedBackground() { return loadedBackground; }

int BackgroundHandle(int painting) { return IsPainting(painting) ? BackgroundImages[painting] : -1; }

}  // namespace assets
