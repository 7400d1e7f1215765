/*
 * Fills closed standard descriptors with /dev/null at start-up and later writes text out,
 * reporting failure; a flag links the two, because a write to the /dev/null put in place of stdout
 * would seem to succeed.
 */
#include "shell/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

namespace {

bool outputWasClosed = false;

}  // namespace

void OpenStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below are open.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
        if (fd == STDOUT_FILENO) outputWasClosed = true;
    }
}

bool WriteOut(std::FILE* stream, const std::string& text, std::string& error) {
    if (stream == stdout && outputWasClosed) {
        error = "standard output is closed";
        return false;
    }
    errno = 0;
    const bool wrote = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // The flush comes first so that it runs even after a short write; buffered text may fail only
    // here.
    if (std::fflush(stream) == 0 && wrote && !std::ferror(stream)) return true;
    error = errno != 0 ? std::strerror(errno) : "write error";
    // Otherwise the old error mark would fail the next write too.
    std::clearerr(stream);
    return false;
}

}  // namespace shell
