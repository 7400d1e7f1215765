// The signals that ask the game to stop (SIGTERM from a session ending,
// SIGINT from Ctrl+C, SIGHUP from the terminal closing): each ends the game as
// a window close does, so a recording is finished and its summary printed.
// A second one while the game is still ending stops it at once. A signal the
// game was started with ignored (nohup, a background job) stays ignored.
#pragma once

namespace shell {

// Installs the handlers; also ignores SIGPIPE and SIGXFSZ, so a closed pipe
// or a file-size limit turns into a failed write the game can name instead
// of killing it.
void CatchStopSignals();

// True once a stop signal has arrived.
bool StopRequested();

}  // namespace shell
