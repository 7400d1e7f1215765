// The program as the command line asked for it: plain play, play while
// recording every frame's input to a file, or a recording played back in the
// window (at normal speed) or headless (as fast as the machine allows).
#pragma once

#include <cstddef>
#include <string>

#include "replay/Replay.h"
#include "shell/CommandLine.h"

namespace shell {

// Starts the kit, runs the game and shuts the kit down. A recorded run and a
// replay end by printing the run's summary (RunSummary) on stdout. Returns the exit
// status: 0, 1 when the kit or the map failed or a recording could not be
// written, 2 when a replay file was refused (one line on stderr).
int RunSession(const Options& options);

struct ReplayOutcome {
    std::string Summary;  // RunSummary's text, plus "unread-input N" when the run ended early
    int Status = 0;       // as FinishGame
};

// Plays a recording from a fresh start-up on the kit already started, either
// backend, seeded from the recording.
ReplayOutcome PlayReplay(const replay::Replay& replay);

}  // namespace shell
