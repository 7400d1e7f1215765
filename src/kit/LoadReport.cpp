/*
 * Builds and writes the stderr lines for content files that fail to load, and can divert the
 * process's stderr into a temporary file meanwhile. A HeldStderr keeps the mutex from construction
 * to destruction, so SayOnStderr in another thread waits until then, even after Finish.
 * ReportUnloadable takes no lock.
 */
#include "kit/LoadReport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::detail {

namespace {

// Only one holder at a time: stderr is one descriptor for the whole process.
std::mutex holding;

}  // namespace

std::string ShownName(const std::string& catalogueName) {
    std::string shown = catalogueName;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}

std::string UnloadableLine(const std::string& catalogueName, const std::string& reason, const char* consequence) {
    return "vaskorel: " + ShownName(catalogueName) + ": " + reason + "; " + consequence + "\n";
}

void ReportUnloadable(const std::string& catalogueName, const std::string& reason, const char* consequence) {
    std::fputs(UnloadableLine(catalogueName, reason, consequence).c_str(), stderr);
    std::fflush(stderr);
}

// The mutex is not recursive: a thread that has a live HeldStderr must not call this.
void SayOnStderr(const std::string& line) {
    const std::lock_guard<std::mutex> hold(holding);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

HeldStderr::HeldStderr() {
    holding.lock();
    std::fflush(stderr);
    std::FILE* file = std::tmpfile();
    // Without a temporary file nothing is diverted and both descriptors stay -1; the lock is still
    // held, for the destructor to release.
    if (file == nullptr) return;
    // The duplicate keeps the temporary file alive after fclose.
    sink_ = dup(fileno(file));
    std::fclose(file);
    saved_ = sink_ < 0 ? -1 : dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(sink_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) close(saved_);
        if (sink_ >= 0) close(sink_);
        saved_ = sink_ = -1;
    }
}

void HeldStderr::Finish(const std::string& first) {
    if (finished_) return;
    finished_ = true;
    // Text still buffered belongs to the capture, so it is flushed before the descriptor is
    // switched back.
    std::fflush(stderr);
    if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    if (!first.empty()) {
        std::fputs(first.c_str(), stderr);
        std::fflush(stderr);
    }
    if (sink_ < 0) return;
    // Copy what the libraries said to the real stderr.
    char buffer[4096];
    // Writing moved the offset that sink_ shares with the diverted descriptor, so pread reads from
    // an explicit position, starting at 0.
    off_t at = 0;
    while (true) {
        const ssize_t got = pread(sink_, buffer, sizeof buffer, at);
        if (got <= 0) break;
        at += got;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t wrote = write(STDERR_FILENO, buffer + done, static_cast<size_t>(got - done));
            if (wrote <= 0) break;
            done += wrote;
        }
    }
    close(sink_);
    sink_ = -1;
}

bool HeldStderr::Caught() const {
    if (finished_ || sink_ < 0) return false;
    std::fflush(stderr);
    struct stat info {};
    return fstat(sink_, &info) == 0 && info.st_size > 0;
}

HeldStderr::~HeldStderr() {
    Finish("");
    holding.unlock();
}

}  // namespace kit::detail
