#include "kit/audio/DecodeWorker.h"

#include <pthread.h>

#include <algorithm>


namespace kit::audio {

namespace {

// About 0.4 s of music at 44.1 kHz, a millisecond or two of work: short
// enough that an urgent track soon gets its turn.
constexpr int64_t SliceFrames = 16384;

void EndDecode(SoundData& sound) {
    sound.Source.reset();
    if (sound.Pcm.Available() == 0) sound.Failed.store(true, std::memory_order_release);
    sound.Pcm.Finish();
}

}  // namespace

SoundData::SoundData(std::unique_ptr<Decoder> decoder)
    : Rate(decoder->Rate()), Pcm(decoder->MaxFrames()), Source(std::move(decoder)) {}

void SoundData::DecodeAll() {
    while (Source && Source->Slice(Pcm, SliceFrames * 16)) {
    }
    EndDecode(*this);
}

void DecodeWorker::Enqueue(std::shared_ptr<SoundData> sound) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(std::move(sound));
        if (!thread_.joinable()) {
            stop_ = false;
            thread_ = std::thread([this] {
                pthread_setname_np(pthread_self(), "kit-music");
                Run();
            });
        }
    }
    wake_.notify_one();
}

void DecodeWorker::Wake() {
    // Taking the lock orders this with the thread's check of its wait
    // condition, so the notification cannot fall between check and sleep.
    { const std::lock_guard<std::mutex> hold(lock_); }
    wake_.notify_one();
}

void DecodeWorker::Hold(bool hold) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        hold_ = hold;
    }
    wake_.notify_one();
}

void DecodeWorker::WaitIdle() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [&] { return queue_.empty() || !thread_.joinable(); });
}

void DecodeWorker::Shutdown() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (auto& sound : queue_) EndDecode(*sound);
    queue_.clear();
    idle_.notify_all();
}

std::shared_ptr<SoundData> DecodeWorker::NextJob() {
    const auto urgent = std::find_if(queue_.begin(), queue_.end(), [](const auto& sound) {
        return sound->Urgent.load() || sound->Cancelled.load();
    });
    return urgent != queue_.end() ? *urgent : queue_.front();
}

void DecodeWorker::Run() {
    for (;;) {
        std::shared_ptr<SoundData> job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [&] { return stop_ || (!hold_ && !queue_.empty()); });
            if (stop_) return;
            job = NextJob();
        }
        const bool more = !job->Cancelled.load() && job->Source->Slice(job->Pcm, SliceFrames);
        if (more) continue;
        EndDecode(*job);
        {
            const std::lock_guard<std::mutex> hold(lock_);
            queue_.erase(std::find(queue_.begin(), queue_.end(), job));
        }
        idle_.notify_all();
    }
}

}  // namespace kit::audio
