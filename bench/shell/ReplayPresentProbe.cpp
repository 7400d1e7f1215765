// How evenly a replay reaches the screen: plays a recording (the shipped
// winning run unless another is named) in a real window at the normal 60 Hz
// pacing, and prints each frame's CPU time on the main thread and the time
// between presents. Run by hand, under Xvfb with the software renderer:
//   taskset -c 2 Xvfb :9 -screen 0 1600x900x24 &
//   DISPLAY=:9 SDL_RENDER_DRIVER=software taskset -c 3 build/bin/replay_present_probe [file.vkr] [--frames]
// --frames also lists every frame: index, CPU ms, interval ms.
// --floor first plays as many frames of the floor (clear, one opaque screen
// copy, present) with the same pacing, so late presents the machine makes on
// its own can be told from the game's.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FloorImage.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "replay/ReplayFile.h"
#include "shell/ReplayFrames.h"
#include "shell/RunSummary.h"
#include "shell/Shell.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The replay's own frames, each timed from its input to the end of its
// present (the wait for the images before the first frame is not a frame).
class TimedFrames : public shell::FrameSource {
public:
    explicit TimedFrames(const replay::Replay& run) : frames_(run) {}
    bool Begin(play::FrameInput& input) override {
        const bool more = frames_.Begin(input);
        if (FirstPresent < 0) FirstPresent = static_cast<long>(kit::testing::PresentTimes().size());
        start_ = ThreadCpuMs();
        return more;
    }
    bool End(play::FrameInput& input) override {
        CpuMs.push_back(ThreadCpuMs() - start_);
        return frames_.End(input);
    }
    std::vector<double> CpuMs;
    long FirstPresent = -1;  // index of the first replay frame's present

private:
    shell::ReplayFrames frames_;
    double start_ = 0;
};

struct Lateness {
    int Count = 0;
    double Longest = 0;  // ms
};

// Presents [1, end) later than 17.5 ms after the one before.
Lateness LatePresents(const std::vector<double>& presents, size_t end) {
    Lateness late;
    for (size_t p = 1; p < end && p < presents.size(); ++p) {
        const double interval = (presents[p] - presents[p - 1]) * 1e3;
        late.Count += interval > 17.5 ? 1 : 0;
        late.Longest = std::max(late.Longest, interval);
    }
    return late;
}

// Late presents of the floor frame paced as the game is, over `frames` frames.
void FloorPresents(size_t frames) {
    const int floor = bench::LoadFloorImage();
    kit::testing::KeepPresentTimes(true);
    for (size_t f = 0; f < frames; ++f) {
        kit::ClsDrawScreen();
        bench::DrawFloor(floor);
        kit::ScreenFlip();
    }
    const std::vector<double> presents = kit::testing::PresentTimes();
    kit::testing::KeepPresentTimes(false);
    const Lateness late = LatePresents(presents, presents.size());
    std::printf("floor: %zu frames, later than 17.5 ms: %d, the longest interval %.3f ms\n", frames, late.Count,
                late.Longest);
    kit::DeleteGraph(floor);
}

double At(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    std::string file = VASKOREL_REPLAYS "/win.vkr";
    bool list = false, floor = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--floor") == 0) {
            floor = true;
        } else {
            file = argv[i];
        }
    }
    replay::Replay run;
    std::string error;
    if (!replay::ReadReplayFile(file, run, error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return 2;
    }
    if (kit::Init(kit::Backend::Sdl) != 0) return 1;
    if (floor) FloorPresents(run.Frames.size());
    kit::SRand(run.Seed);
    kit::testing::KeepPresentTimes(true);
    TimedFrames frames(run);
    shell::RunSummary summary;
    const int status = shell::RunGame(frames, &summary);
    const std::vector<double> presents = kit::testing::PresentTimes();
    kit::testing::KeepPresentTimes(false);
    kit::End();

    // Frame f's present is present first + f; its interval runs from the
    // present before it (the last waiting one, for frame 0).
    const auto first = static_cast<size_t>(std::max(0L, frames.FirstPresent));
    const std::vector<double>& cpu = frames.CpuMs;
    std::vector<double> intervals;
    for (size_t f = 0; f < cpu.size() && first + f < presents.size(); ++f) {
        const size_t p = first + f;
        intervals.push_back(p == 0 ? 0.0 : (presents[p] - presents[p - 1]) * 1e3);
    }
    const Lateness waiting = LatePresents(presents, first);
    std::printf("%s: %zu frames (status %d); %zu presents while waiting for the images, %d of them later than "
                "17.5 ms, the longest interval %.3f ms\n",
                file.c_str(), cpu.size(), status, first, waiting.Count, waiting.Longest);
    if (cpu.empty()) return 1;
    std::vector<double> sortedCpu = cpu, sortedIntervals = intervals;
    std::sort(sortedCpu.begin(), sortedCpu.end());
    std::sort(sortedIntervals.begin(), sortedIntervals.end());
    const double median = At(sortedCpu, 0.5);
    const auto worst = std::max_element(cpu.begin(), cpu.end());
    std::printf("frame CPU: median %.3f ms, p99 %.3f ms, worst %.3f ms (frame %ld) = %.2f x median\n", median,
                At(sortedCpu, 0.99), *worst, static_cast<long>(worst - cpu.begin()), *worst / median);
    int late = 0;
    std::string where;
    for (size_t f = 0; f < intervals.size(); ++f) {
        if (intervals[f] > 17.5 && ++late <= 40) where += ' ' + std::to_string(f);
    }
    std::printf("present interval: median %.3f ms, p99 %.3f ms, max %.3f ms; later than 17.5 ms: %d, at frames%s\n",
                At(sortedIntervals, 0.5), At(sortedIntervals, 0.99),
                sortedIntervals.empty() ? 0.0 : sortedIntervals.back(), late, where.c_str());
    if (list) {
        for (size_t f = 0; f < cpu.size(); ++f) {
            std::printf("frame %zu cpu %.3f interval %.3f\n", f, cpu[f], f < intervals.size() ? intervals[f] : 0.0);
        }
    }
    return status;
}
