// Decoded samples of one sound: 16-bit stereo frames at the file's own rate,
// kept in fixed blocks that never move once written.
//
// One thread appends (the loader, or the background decoder for long music)
// while the mixer may already read the frames published so far, so a track
// can start playing before its decode is done. Blocks are never reallocated,
// which is what makes reading during the append safe.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kit::audio {

class PcmBuffer {
public:
    static constexpr int BlockShift = 15;
    static constexpr int64_t BlockFrames = int64_t{1} << BlockShift;
    static constexpr int64_t BlockMask = BlockFrames - 1;

    // Room for at most maxFrames frames; memory is taken a block at a time.
    explicit PcmBuffer(int64_t maxFrames);
    PcmBuffer(const PcmBuffer&) = delete;
    PcmBuffer& operator=(const PcmBuffer&) = delete;

    // --- Writer side (one thread at a time) ---
    // Where the next frames go: up to *room frames (left, right interleaved),
    // never crossing a block. nullptr once the buffer is full.
    int16_t* WriteSpan(int64_t* room);
    // Publishes the next `frames` frames written through WriteSpan.
    void Commit(int64_t frames);
    // No more frames will come: Available() is the final length.
    void Finish();

    // --- Reader side (any thread) ---
    // Frames that may be read now.
    int64_t Available() const { return published_.load(std::memory_order_acquire); }
    // True once the length is final. Read it before Available().
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // Frame i (i < Available()): left and right sample.
    const int16_t* Frame(int64_t i) const {
        return blocks_[static_cast<size_t>(i >> BlockShift)].get() + (i & BlockMask) * 2;
    }
    // Blocks until more than `frames` frames are available or the buffer is
    // finished.
    void WaitBeyond(int64_t frames) const;
    int64_t MaxFrames() const { return maxFrames_; }

private:
    int64_t maxFrames_;
    int64_t written_ = 0;  // frames committed, as the writer sees them
    std::vector<std::unique_ptr<int16_t[]>> blocks_;
    std::atomic<int64_t> published_{0};
    std::atomic<bool> finished_{false};
    mutable std::mutex waitLock_;
    mutable std::condition_variable progress_;
};

}  // namespace kit::audio
