/*
 * Decodes images on one worker thread, with the calling thread as fallback. Submit queues a job,
 * Work or Finish moves it from Queued through Running to Done, and Take or TakeRuns hands the
 * result over once, so a second call gets null. The mutex guards the queue, flags and stages but
 * is released while a file decodes.
 */
#include "kit/DecodeQueue.h"

#include "kit/LoadReport.h"

namespace kit::detail {

void DecodeJob::Decode() {
    std::string why;
    if (wantRuns_) {
        runs_ = DecodeRunImage(path_, info_, &why);
        if (!runs_) ReportUnloadable(name_, why, "drawing nothing in its place");
        return;
    }
    result_ = DecodeImageFile(path_, info_);
    if (result_ == nullptr) {
        ReportUnloadable(name_, "damaged (" + std::string(SDL_GetError()) + ")", "drawing nothing in its place");
    }
}

void DecodeQueue::Submit(const std::shared_ptr<DecodeJob>& job) {
    std::lock_guard lock(mutex_);
    if (thread_ == nullptr) {
        stopping_ = false;
        // An SDL thread rather than std::thread: SDL keeps per-thread error
        // state that it frees only for threads it made itself.
        thread_ = SDL_CreateThread(&DecodeQueue::Run, "kit-decode", this);
    }
    if (thread_ == nullptr) return;  // Take will decode it in place
    queue_.push_back(job);
    changed_.notify_all();
}

void DecodeQueue::Finish(DecodeJob& job) {
    std::unique_lock lock(mutex_);
    // Erasing the job and marking it Running under the lock keeps the worker from decoding it too.
    // A job that Submit could not queue, or that Stop dropped, is still Queued and is decoded
    // here.
    if (job.stage_ == DecodeJob::Stage::Queued) {
        std::erase_if(queue_, [&job](const std::shared_ptr<DecodeJob>& queued) { return queued.get() == &job; });
        job.stage_ = DecodeJob::Stage::Running;
        lock.unlock();
        job.Decode();
        lock.lock();
        job.stage_ = DecodeJob::Stage::Done;
    }
    changed_.wait(lock, [&job] { return job.stage_ == DecodeJob::Stage::Done; });
}

SDL_Surface* DecodeQueue::Take(DecodeJob& job) {
    Finish(job);
    std::lock_guard lock(mutex_);
    SDL_Surface* pixels = job.result_;
    job.result_ = nullptr;
    return pixels;
}

std::unique_ptr<RunImage> DecodeQueue::TakeRuns(DecodeJob& job) {
    Finish(job);
    std::lock_guard lock(mutex_);
    return std::move(job.runs_);
}

bool DecodeQueue::Ready(DecodeJob& job) {
    std::lock_guard lock(mutex_);
    return job.stage_ == DecodeJob::Stage::Done;
}

void DecodeQueue::Quiet(bool quiet) {
    std::lock_guard lock(mutex_);
    quiet_ = quiet;
    changed_.notify_all();
}

void DecodeQueue::Stop() {
    SDL_Thread* thread = nullptr;
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        stopping_ = true;
        quiet_ = false;
        // The handle is taken under the lock but joined outside it, since the worker needs the
        // mutex to finish its job. The null thread_ lets a later Submit start a new worker.
        thread = thread_;
        thread_ = nullptr;
        changed_.notify_all();
    }
    if (thread != nullptr) SDL_WaitThread(thread, nullptr);
}

int DecodeQueue::Run(void* self) {
    static_cast<DecodeQueue*>(self)->Work();
    return 0;
}

void DecodeQueue::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || (!quiet_ && !queue_.empty()); });
        if (stopping_) return;
        // This shared pointer keeps the job alive during the unlocked decode, even if its
        // submitter lets go.
        const std::shared_ptr<DecodeJob> job = queue_.front();
        queue_.pop_front();
        job->stage_ = DecodeJob::Stage::Running;
        lock.unlock();
        job->Decode();
        lock.lock();
        job->stage_ = DecodeJob::Stage::Done;
        changed_.notify_all();
    }
}

}  // namespace kit::detail
