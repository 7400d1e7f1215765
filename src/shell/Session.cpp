#include "shell/Session.h"

#include <cstdio>
#include <random>

#include "kit/Kit.h"
#include "kit/files/CheckedFile.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWriter.h"
#include "shell/KitFrames.h"
#include "shell/ReplayFrames.h"
#include "shell/RunSummary.h"
#include "shell/Shell.h"
#include "shell/StandardStreams.h"

namespace shell {

namespace {

constexpr int RefusedStatus = 2;

// One draw is an unsigned int, so two are joined to fill both halves of the seed.
uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void SayFileProblem(const std::string& path, const std::string& problem) {
    // A path may hold a line break; printed as it is, it could forge a line.
    std::fprintf(stderr, "vaskorel: %s: %s\n", kit::files::Printable(path).c_str(),
                 kit::files::Printable(problem).c_str());
}

// The summary on stdout; a summary that cannot be written is said, and the
// run's status is then not 0.
void PrintSummary(const std::string& summary, int& status) {
    std::string error;
    if (WriteOut(stdout, summary, error)) return;
    std::fprintf(stderr, "vaskorel: cannot write the summary: %s\n", error.c_str());
    if (status == 0) status = 1;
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
    if (replaying && recording.Unfinished) {
        SayFileProblem(options.ReplayFile,
                       "an unfinished recording (the game stopped before closing it); playing its " +
                           std::to_string(recording.Frames.size()) + " whole frames");
    }
    replay::ReplayWriter recorder;
    const bool recordingRun = !options.RecordFile.empty();
    const uint64_t seed = FreshSeed();
    if (recordingRun && !recorder.Open(options.RecordFile, seed, problem)) {
        SayFileProblem(options.RecordFile, problem);
        return RefusedStatus;
    }

    const kit::Backend backend = options.Headless ? kit::Backend::Headless : kit::Backend::Sdl;
    // The kit has already said on stderr why it could not start.
    if (kit::Init(backend, options.Display) != 0) {
        recorder.Abandon();
        return 1;
    }
    int status = 0;
    if (replaying) {
        const ReplayOutcome outcome = PlayReplay(recording);
        status = outcome.Status;
        PrintSummary(outcome.Summary, status);
    } else if (recordingRun) {
        kit::SRand(seed);
        KitFrames devices(&recorder,
                          [&options](const std::string& failure) { SayFileProblem(options.RecordFile, failure); });
        // The summary of the run as played, to hold against its replays.
        RunSummary summary;
        status = RunGame(devices, &summary);
        if (!recorder.Finish(problem)) {
            if (!problem.empty()) SayFileProblem(options.RecordFile, problem);
            if (status == 0) status = 1;
        }
        PrintSummary(summary.Text(), status);
    } else {
        status = RunGame();
    }
    kit::End();
    return status;
}

}  // namespace shell
