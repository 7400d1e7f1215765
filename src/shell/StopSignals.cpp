#include "shell/StopSignals.h"

#include <csignal>

namespace shell {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnStopSignal(int signal) {
    if (stopRequested != 0) {
        // Asked twice: whoever asks is not waiting for a tidy end.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopRequested = 1;
}

}  // namespace

void CatchStopSignals() {
    for (const int signal : StopSignals) {
        // One ignored by whoever started the game (nohup, a background job)
        // stays ignored.
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StopRequested() { return stopRequested != 0; }

}  // namespace shell
