// The game's start-up, its frame loop and the transitions between scenes.
//
// main starts the kit and calls RunGame; tests start the headless kit and
// drive StartUp / RunFrame / FinishGame themselves, one frame at a time.
// Each frame's input comes from a FrameSource: the kit's devices, or a
// replay.
#pragma once

#include "shell/FrameSource.h"
#include "shell/RunSummary.h"
#include "shell/ShellState.h"

namespace shell {

// The title as drawn on the title screen and in the credits.
inline constexpr const char* GameTitle = "Vaskorel";

// Loads the assets, builds the first World, resets the play globals and
// creates the fonts. The kit must already be started.
void StartUp(ShellState& state);

// One iteration of the frame loop: read the frame's input, clear, run the
// scene, flip, pump messages. Returns false when the loop ends: before
// drawing if the map failed to load, "終了" was chosen or the source has no
// more input; after flipping if the window was closed. A summary, when
// given, sees every frame that was shown.
bool RunFrame(ShellState& state, FrameSource& source, RunSummary* summary = nullptr);
// The same with the input of the kit's devices.
bool RunFrame(ShellState& state);

// The exit sequence after the loop: reports a map that failed to load on
// stderr and destroys the World. Returns the program's exit status: 1 after
// a failed map load, else 0. Does not shut the kit down.
int FinishGame(ShellState& state);

// StartUp, the frame loop and FinishGame; the program's exit status.
int RunGame(FrameSource& source, RunSummary* summary = nullptr);
// The same with the input of the kit's devices.
int RunGame();

// Destroys the current World (which stops its music), builds a fresh one on
// map 0 and resets the play globals.
void ReplaceWorld(ShellState& state);
// From the title menu: a run on the World already built.
void StartRun(ShellState& state);
// From the game-over screen: a new World that resumes on the map of the
// death, keeping the death count.
void ContinueRun(ShellState& state);
// From the pause menu, the game-over screen or the credits: back to a fresh
// title.
void ReturnToTitle(ShellState& state);

}  // namespace shell
