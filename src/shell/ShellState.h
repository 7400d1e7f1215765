// What the entry point keeps across frames: the World of the current run, the
// scene machine's state, the three fonts and the banner widths measured once.
#pragma once

#include <memory>

#include "play/FrameInput.h"
#include "play/Scenes.h"
#include "world/World.h"

namespace shell {

// The scenes, as FrameUpdate returns them: its result is stored as is.
constexpr int Title = scenes::Title;
constexpr int Play = scenes::Play;
constexpr int GameOver = scenes::GameOver;
constexpr int GameClear = scenes::GameClear;

// Title menu choices.
constexpr int NoChoice = 0;
constexpr int NormalStart = 1;
constexpr int HardStart = 2;

struct ShellState {
    std::unique_ptr<World> CurrentWorld;  // replaced, never absent, while the loop runs
    int Scene = Title;
    bool Paused = false;         // play shows the pause overlay; the World stands still
    bool EscapeHeld = false;     // Escape was down in the previous play frame
    int TitleChoice = NoChoice;  // kept for the whole run, so a continue stays in hard mode
    bool QuitRequested = false;  // "終了" was clicked
    int BannerFrames = 0;        // frames spent in the current game-over screen or credits
    // After a menu click the next screen ignores the button until a frame in
    // which the left button is up, so one click never acts twice.
    bool AwaitingRelease = false;
    // This frame's input, read once at its top; the screens, the pause key
    // and the World read it, never the devices.
    play::FrameInput Input;
    int WorldsBuilt = 0;  // Worlds built so far, the current one included
    int LargeFont = -1;
    int MediumFont = -1;
    int MenuFont = -1;
    int TitleWidth = 0;     // "Vaskorel" in LargeFont
    int GameOverWidth = 0;  // "GAME OVER" in LargeFont
    int PauseWidth = 0;     // "PAUSE" in LargeFont
};

}  // namespace shell
