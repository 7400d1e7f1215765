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

// One file to decode. Its result belongs to whoever calls Take.
class DecodeJob {
public:
    DecodeJob(std::string path, const ImageInfo& info) : path_(std::move(path)), info_(info) {}
    ~DecodeJob() { SDL_FreeSurface(result_); }
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

private:
    friend class DecodeQueue;
    enum class Stage { Queued, Running, Done };
    std::string path_;
    ImageInfo info_;
    Stage stage_ = Stage::Queued;
    SDL_Surface* result_ = nullptr;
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
    // While quiet the worker starts no job; Take still decodes in place.
    void Quiet(bool quiet);
    // Drops queued jobs and waits for the worker to finish the one it holds.
    // The queue is no longer quiet afterwards.
    void Stop();

private:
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
