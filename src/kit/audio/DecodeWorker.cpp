#include "kit/audio/DecodeWorker.h"

#include <pthread.h>

#include "kit/LoadReport.h"

#include <algorithm>

namespace kit::audio {

namespace {

// About 0.4 s of music at 44.1 kHz, a millisecond or two of work: short
// enough that an urgent track soon gets its turn.
constexpr int64_t SliceFrames = 16384;

// How far ahead a sound is decoded while the worker is quiet: enough for a
// track played on the first frame to sound without a gap until the worker is
// let loose, a few milliseconds of work per track.
constexpr int64_t QuietLeadSeconds = 3;
using Clock = std::chrono::steady_clock;
// A program that never shows a frame must not find its music stuck at the
// lead.
constexpr auto LongestQuiet = std::chrono::seconds(1);

const char* PlayingWhatIsThere(const SoundData& sound) {
    return sound.Failed.load() ? "staying silent in its place" : "playing what is there";
}

bool AheadEnough(const SoundData& sound) { return sound.Pcm.Available() >= QuietLeadSeconds * sound.Rate; }

// `whole`: the decode ran to its natural end (not cut off by a shutdown or a
// deleted handle), so a shortfall means a damaged file.
void EndDecode(SoundData& sound, bool whole) {
    sound.Source.reset();
    const int64_t got = sound.Pcm.Available();
    if (got == 0) sound.Failed.store(true, std::memory_order_release);
    if (whole && !sound.Cancelled.load()) {
        if (got == 0) {
            sound.Trouble = "damaged (no sound could be decoded)";
        } else if (sound.Claimed > 0 && got + sound.LengthSlack < sound.Claimed) {
            const auto seconds = [&](int64_t frames) {
                return std::to_string((frames * 10 / sound.Rate) / 10) + "." +
                       std::to_string((frames * 10 / sound.Rate) % 10) + " s";
            };
            sound.Trouble = "cut short (" + seconds(got) + " of " + seconds(sound.Claimed) + " decode)";
        }
    }
    sound.Pcm.Finish();
}

}  // namespace

SoundData::SoundData(std::unique_ptr<Decoder> decoder)
    : Rate(decoder->Rate()), Claimed(decoder->ClaimedFrames()), LengthSlack(decoder->LengthSlack()),
      Pcm(decoder->MaxFrames()), Source(std::move(decoder)) {}

void SoundData::DecodeAll() {
    while (Source && Source->Slice(Pcm, SliceFrames * 16)) {}
    EndDecode(*this, true);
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

void DecodeWorker::Quiet(bool quiet) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        quietUntil_ = quiet ? Clock::now() + LongestQuiet : Clock::time_point{};
    }
    wake_.notify_one();
}

void DecodeWorker::WaitIdle() {
    std::unique_lock<std::mutex> hold(lock_);
    // Waiting for every decode to end is asking for all of it now.
    quietUntil_ = {};
    wake_.notify_one();
    idle_.wait(hold, [&] { return queue_.empty() || !thread_.joinable(); });
}

void DecodeWorker::Shutdown() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
        quietUntil_ = {};
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (auto& sound : queue_) EndDecode(*sound, false);
    queue_.clear();
    idle_.notify_all();
}

bool DecodeWorker::Quieted() const { return Clock::now() < quietUntil_; }

std::shared_ptr<SoundData> DecodeWorker::NextJob() {
    if (hold_ || queue_.empty()) return nullptr;
    const bool quiet = Quieted();
    const auto urgent = std::find_if(queue_.begin(), queue_.end(), [&](const auto& sound) {
        return sound->Cancelled.load() || (sound->Urgent.load() && !(quiet && AheadEnough(*sound)));
    });
    if (urgent != queue_.end()) return *urgent;
    if (!quiet) return queue_.front();
    const auto behind =
        std::find_if(queue_.begin(), queue_.end(), [](const auto& sound) { return !AheadEnough(*sound); });
    return behind != queue_.end() ? *behind : nullptr;
}

void DecodeWorker::Run() {
    for (;;) {
        std::shared_ptr<SoundData> job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            while (!stop_ && (job = NextJob()) == nullptr) {
                if (Quieted()) {
                    const Clock::time_point until = quietUntil_;
                    wake_.wait_until(hold, until);
                } else {
                    wake_.wait(hold);
                }
            }
            if (stop_) return;
        }
        const bool more = !job->Cancelled.load() && job->Source->Slice(job->Pcm, SliceFrames);
        if (more) continue;
        EndDecode(*job, true);
        if (!job->Trouble.empty() && !job->Reported)
            detail::ReportUnloadable(job->Name, job->Trouble, PlayingWhatIsThere(*job));
        {
            const std::lock_guard<std::mutex> hold(lock_);
            queue_.erase(std::find(queue_.begin(), queue_.end(), job));
        }
        idle_.notify_all();
    }
}

}  // namespace kit::audio
