// Decoding image files on a worker thread, so loading at start-up costs only
// the header reads and the first draw of an image waits for its pixels.
// Kit-internal.
#pragma once

#include "kit/Images.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace kit::detail {

// One file to decode: to a surface, or to runs for an opaque picture. Its
// result belongs to whoever calls Take. A file that will not decode is
// reported on stderr, naming it, when the decode fails.
class DecodeJob {
public:
    DecodeJob(std::string name, std::string path, const ImageInfo& info, bool runs)
        : name_(std::move(name)), path_(std::move(path)), info_(info), wantRuns_(runs) {}
    ~DecodeJob() { SDL_FreeSurface(result_); }
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

private:
    friend class DecodeQueue;
    enum class Stage { Queued, Running, Done };
    void Decode();      // without the queue's lock
    std::string name_;  // catalogue name, for the report
    std::string path_;
    ImageInfo info_;
    bool wantRuns_;
    Stage stage_ = Stage::Queued;
    SDL_Surface* result_ = nullptr;
    std::unique_ptr<RunImage> runs_;
};

class DecodeQueue {
public:
    DecodeQueue() = default;
    ~DecodeQueue() { Stop(); }
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues a job, starting the worker on first use.
    void Submit(const std::shared_ptr<DecodeJob>& job);
    // The job's pixels (null when the file would not decode), now: a job the
    // worker has not reached is decoded on the calling thread instead.
    SDL_Surface* Take(DecodeJob& job);
    std::unique_ptr<RunImage> TakeRuns(DecodeJob& job);
    // True when the job's result is there, so Take will not wait.
    bool Ready(DecodeJob& job);
    // While quiet the worker starts no job; Take still decodes in place.
    void Quiet(bool quiet);
    // Drops queued jobs and waits for the worker to finish the one it holds.
    // The queue is no longer quiet afterwards.
    void Stop();

private:
    // Waits for the job (decoding it here if the worker has not begun it).
    void Finish(DecodeJob& job);
    static int Run(void* self);
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    SDL_Thread* thread_ = nullptr;
    bool stopping_ = false;
    bool quiet_ = false;
};

}  // namespace kit::detail
