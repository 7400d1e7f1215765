// The four screen routines the frame loop runs: the title, the pause overlay,
// the game-over screen and the credits roll. Each draws its screen on the
// black back buffer, runs its menu and returns the row chosen this frame (-1
// for none); the shell's transition table decides what the row does.
#pragma once

#include "shell/ShellState.h"

namespace shell {

// Frames before the game-over menu and the credits menu come alive.
constexpr int GameOverMenuFrame = 100;
constexpr int CreditsMenuFrame = 900;

constexpr int CreditLineCount = 22;

// One line of the credits roll; large lines advance 100 pixels, medium 50.
struct CreditLine {
    const char* Text;
    bool Large;
};
extern const CreditLine CreditLines[CreditLineCount];

// Top of the credits' first line in the frame whose counter starts at k.
int CreditsTop(int bannerFrames);

// Measures the centred and right-aligned banner texts, and renders every
// fixed text of the four screens ahead (the font rasteriser costs more than a
// whole frame's drawing), so no screen's first frame does.
void SetUpScreenTexts(ShellState& state);

// Rows 0 "始める", 1 "ハードモード", 2 "終了".
int TitleScreen(const ShellState& state);
// Rows 0 "続ける", 1 "やめる".
int PauseOverlay(const ShellState& state);
// Counts the screen's frames; rows 0 "続ける", 1 "やめる" from its 101st frame.
int GameOverScreen(ShellState& state);
// Counts the roll's frames; row 1 "タイトルに戻る" from its 901st frame.
int CreditsRoll(ShellState& state);

}  // namespace shell
