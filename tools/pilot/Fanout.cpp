#include "Fanout.h"

#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace pilot {

namespace {

// Moves exactly size bytes through read or write, through interruptions and
// short counts; false at an early end or an error.
template <typename Byte, typename Call>
bool Whole(Byte* p, size_t size, Call call) {
    while (size > 0) {
        const ssize_t n = call(p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    return Whole(static_cast<const char*>(data), size, [fd](const char* p, size_t n) { return ::write(fd, p, n); });
}

bool ReadAll(int fd, void* data, size_t size) {
    return Whole(static_cast<char*>(data), size, [fd](char* p, size_t n) { return ::read(fd, p, n); });
}

// One answer on the pipe: the trial's index, the text's length, the text.
// Workers take the next trial from a counter they share, so one that drew
// long trials does not hold up the rest.
[[noreturn]] void Work(int fd, std::atomic<int>& next, int count, const std::function<std::string(int)>& work) {
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
        const std::string text = work(i);
        const uint32_t head[2] = {static_cast<uint32_t>(i), static_cast<uint32_t>(text.size())};
        if (!WriteAll(fd, head, sizeof head) || !WriteAll(fd, text.data(), text.size())) {
            ::_exit(3);
        }
    }
    ::close(fd);
    ::_exit(0);  // no destructors or atexit handlers of the parent's state
}

struct Worker {
    pid_t Pid = -1;
    int Fd = -1;
};

}  // namespace

std::vector<std::string> Fanout::Run(int count, int jobs, const std::function<std::string(int)>& work,
                                     std::string* reason) {
    std::vector<std::string> results(static_cast<size_t>(std::max(0, count)));
    jobs = std::clamp(jobs, 1, std::max(1, count));
    if (jobs == 1) {
        for (int i = 0; i < count; ++i) {
            results[static_cast<size_t>(i)] = work(i);
        }
        return results;
    }
    static_assert(std::atomic<int>::is_always_lock_free, "the counter is shared between processes");
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        *reason = std::string("cannot share a counter with the workers: ") + std::strerror(errno);
        return {};
    }
    auto* next = new (shared) std::atomic<int>(0);
    std::fflush(nullptr);  // or a worker would write the parent's buffered output again
    std::vector<Worker> workers;
    bool failed = false;
    for (int w = 0; w < jobs && !failed; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            *reason = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            failed = true;
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            *reason = std::string("cannot start a worker: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            failed = true;
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& earlier : workers) {
                ::close(earlier.Fd);
            }
            Work(fds[1], *next, count, work);
        }
        ::close(fds[1]);
        workers.push_back(Worker{pid, fds[0]});
    }
    std::vector<bool> answered(results.size(), false);
    for (const Worker& worker : workers) {
        // Workers never wait on each other, so reading them one after
        // another cannot deadlock: the others just block on a full pipe.
        uint32_t head[2];
        while (!failed && ReadAll(worker.Fd, head, sizeof head)) {
            const size_t index = head[0];
            if (index >= results.size() || answered[index] || head[1] > (1U << 30)) {
                *reason = "a worker sent a broken answer";
                failed = true;
                break;
            }
            std::string& text = results[index];
            text.resize(head[1]);
            if (!ReadAll(worker.Fd, text.data(), text.size())) {
                *reason = "a worker's answer was cut short";
                failed = true;
                break;
            }
            answered[index] = true;
        }
        ::close(worker.Fd);
    }
    for (const Worker& worker : workers) {
        int status = 0;
        while (::waitpid(worker.Pid, &status, 0) < 0 && errno == EINTR) {}
        if (!failed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            *reason = WIFSIGNALED(status) ? "a worker was killed by signal " + std::to_string(WTERMSIG(status))
                                          : "a worker failed";
            failed = true;
        }
    }
    ::munmap(shared, sizeof(std::atomic<int>));
    if (!failed && std::find(answered.begin(), answered.end(), false) != answered.end()) {
        *reason = "a worker left trials unanswered";
        failed = true;
    }
    if (failed) {
        return {};
    }
    return results;
}

}  // namespace pilot
