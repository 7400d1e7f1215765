// The four screen routines the frame loop runs: the title, the pause overlay,
// the game-over screen and the credits roll. Each draws its screen on the
// black back buffer, runs its menu and makes the scene transitions its menu
// asks for; a transition takes effect in the next frame.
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

void TitleScreen(ShellState& state);
void PauseOverlay(ShellState& state);
void GameOverScreen(ShellState& state);
void CreditsRoll(ShellState& state);

}  // namespace shell
