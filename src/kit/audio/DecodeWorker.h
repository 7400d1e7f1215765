// The background decoder for long sounds (the music tracks).
//
// Decoding a few minutes of MP3 takes a good fraction of a second, too long
// for start-up, so a loader hands long files to this one thread, which decodes
// them in slices. Between slices it takes the next job, preferring one that is
// already being played, so a track started right after loading is heard from
// its first sample without waiting for the others.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <string>
#include <mutex>
#include <thread>

#include "kit/audio/Decoder.h"
#include "kit/audio/PcmBuffer.h"

namespace kit::audio {

// A decoded sound, shared between its handle, the mixer and the decoder.
struct SoundData {
    explicit SoundData(std::unique_ptr<Decoder> decoder);

    const int Rate;
    const int64_t Claimed;      // frames the header promised, or -1
    const int64_t LengthSlack;  // frames fewer than Claimed that are no damage
    PcmBuffer Pcm;
    std::string Name;  // catalogue name, for the report of a damaged file
    // Owned by whoever decodes the file; closed once it is done.
    std::unique_ptr<Decoder> Source;
    std::atomic<bool> Urgent{false};     // played before its decode finished
    std::atomic<bool> Cancelled{false};  // its handle was deleted
    std::atomic<bool> Failed{false};     // nothing at all could be decoded; set before Pcm.Finish()
    // Set when the decode ended: why the file fell short ("" when it did
    // not). Read by whoever finished it, to report it.
    std::string Trouble;
    bool Reported = false;  // a line naming the file was written at load

    // Decodes the rest of the file at once and finishes the buffer.
    void DecodeAll();
};

class DecodeWorker {
public:
    DecodeWorker() = default;
    ~DecodeWorker() { Shutdown(); }
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Queues a sound whose Source still has frames to decode. Starts the
    // thread on first use.
    void Enqueue(std::shared_ptr<SoundData> sound);
    // Tells the thread that a queued sound became urgent or cancelled.
    void Wake();
    // Tests: while held, no slice is decoded.
    void Hold(bool hold);
    // While quiet (the game's start-up, until its first frame is on screen)
    // each sound is decoded only a few seconds ahead, so its first notes are
    // ready but the rest of the decode leaves the CPU to the first frame.
    // Quiet ends by itself after a second, whoever forgets to end it.
    void Quiet(bool quiet);
    // Blocks until the queue is empty.
    void WaitIdle();
    // Stops the thread; every sound still queued ends where its decode stands.
    void Shutdown();

private:
    void Run();
    bool Quieted() const;                  // with lock_ held
    std::shared_ptr<SoundData> NextJob();  // with lock_ held; null when nothing may run now

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<SoundData>> queue_;
    bool stop_ = false;
    bool hold_ = false;
    std::chrono::steady_clock::time_point quietUntil_{};
    std::thread thread_;
};

}  // namespace kit::audio
