// Start-up cost of the real game: the time from the process's start to the
// first title frame on screen, and the peak memory while the title runs for a
// few seconds (long music finishes decoding meanwhile). Uses the shipped
// content beside the program, exactly as the game does. Needs a display.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/Kit.h"
#include "shell/Shell.h"

namespace {

double NowSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds since boot at which this process started (field 22 of its stat
// line, in clock ticks: 10 ms resolution).
double ProcessStartSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main() {
    const double mainEntered = NowSeconds(CLOCK_BOOTTIME);
    if (kit::Init(kit::Backend::Sdl) != 0) return 1;
    shell::ShellState state;
    shell::StartUp(state);
    if (kit::ProcessMessage() != 0 || !shell::RunFrame(state)) {
        std::fprintf(stderr, "the game ended before its first frame\n");
        return 1;
    }
    const double firstFrame = NowSeconds(CLOCK_BOOTTIME);
    for (int frame = 0; frame < 240 && shell::RunFrame(state); ++frame) {}
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("process start to first title frame: %.0f ms (+-10 ms)\n",
                (firstFrame - ProcessStartSeconds()) * 1000.0);
    std::printf("main() to first title frame:        %.0f ms\n", (firstFrame - mainEntered) * 1000.0);
    std::printf("peak memory after 4 s of title:     %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    shell::FinishGame(state);
    kit::End();
    return 0;
}
