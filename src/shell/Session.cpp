/*
 * Runs the program as a replay, a recorded game or a plain game, and folds what went wrong into
 * one exit status. The replay file is read and the recording file opened before the kit starts, so
 * a bad path ends the program without a window. Recording and replaying both seed the kit's random
 * numbers just before RunGame, which is what lets a replay meet the same numbers as the run it
 * repeats.
 */
#include "shell/Session.h"

#include <cstdio>
#include <random>

#include "kit/Kit.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWriter.h"
#include "shell/KitFrames.h"
#include "shell/ReplayFrames.h"
#include "shell/RunSummary.h"
#include "shell/Shell.h"

namespace shell {

namespace {

constexpr int RefusedStatus = 2;

// One draw is an unsigned int, so two are joined to fill both halves of the seed.
uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void SayFileProblem(const std::string& path, const std::string& problem) {
    std::fprintf(stderr, "vaskorel: %s: %s\n", path.c_str(), problem.c_str());
}

}  // namespace

ReplayOutcome PlayReplay(const replay::Replay& replay) {
    kit::SRand(replay.Seed);
    // ReplayFrames keeps a reference, so the caller's recording must live until RunGame returns.
    ReplayFrames frames(replay);
    RunSummary summary;
    ReplayOutcome outcome;
    outcome.Status = RunGame(frames, &summary);
    outcome.Summary = summary.Text();
    // This line is missing from the summary printed while recording, so a replay that stopped
    // early differs from it even if all else agrees.
    if (frames.Unread() > 0) outcome.Summary += "unread-input " + std::to_string(frames.Unread()) + "\n";
    return outcome;
}

int RunSession(const Options& options) {
    std::string problem;
    replay::Replay recording;
    const bool replaying = !options.ReplayFile.empty();
    // The file is checked before any window opens.
    if (replaying && !replay::ReadReplayFile(options.ReplayFile, recording, problem)) {
        SayFileProblem(options.ReplayFile, problem);
        return RefusedStatus;
    }
    // If the kit fails to start, the early return leaves the closing to the destructor, which
    // completes the file as a recording of no frames.
    replay::ReplayWriter recorder;
    const bool recordingRun = !options.RecordFile.empty();
    const uint64_t seed = FreshSeed();
    if (recordingRun && !recorder.Open(options.RecordFile, seed, problem)) {
        SayFileProblem(options.RecordFile, problem);
        return RefusedStatus;
    }

    const kit::Backend backend = options.Headless ? kit::Backend::Headless : kit::Backend::Sdl;
    // The kit has already said on stderr why it could not start.
    if (kit::Init(backend, options.Display) != 0) return 1;
    int status = 0;
    if (replaying) {
        const ReplayOutcome outcome = PlayReplay(recording);
        std::fputs(outcome.Summary.c_str(), stdout);
        status = outcome.Status;
    } else if (recordingRun) {
        kit::SRand(seed);
        KitFrames devices(&recorder);
        // The summary of the run as played, to hold against its replays.
        RunSummary summary;
        status = RunGame(devices, &summary);
        std::fputs(summary.Text().c_str(), stdout);
    } else {
        status = RunGame();
    }
    // Finish waits until the game is over, so the last frame is in the file. A failure here turns
    // status 0 into 1 but leaves an earlier failure's status alone.
    if (recordingRun && !recorder.Finish(problem)) {
        SayFileProblem(options.RecordFile, problem);
        if (status == 0) status = 1;
    }
    kit::End();
    return status;
}

}  // namespace shell
