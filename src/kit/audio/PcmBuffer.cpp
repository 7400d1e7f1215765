#include "kit/audio/PcmBuffer.h"

#include <algorithm>

namespace kit::audio {

PcmBuffer::PcmBuffer(int64_t maxFrames)
    : maxFrames_(std::max<int64_t>(maxFrames, 0)),
      // The block table is sized once so that appending never moves it
      // under a reader.
      blocks_(static_cast<size_t>((maxFrames_ + BlockFrames - 1) / BlockFrames)) {}

int16_t* PcmBuffer::WriteSpan(int64_t* room) {
    *room = 0;
    if (written_ >= maxFrames_) return nullptr;
    const auto block = static_cast<size_t>(written_ >> BlockShift);
    // Samples are written before they are published, so the block need not
    // be cleared: untouched pages of a short last block cost no memory.
    if (!blocks_[block]) blocks_[block] = std::make_unique_for_overwrite<int16_t[]>(BlockFrames * 2);
    const int64_t offset = written_ & BlockMask;
    *room = std::min(BlockFrames - offset, maxFrames_ - written_);
    return blocks_[block].get() + offset * 2;
}

void PcmBuffer::Commit(int64_t frames) {
    if (frames <= 0) return;
    written_ = std::min(written_ + frames, maxFrames_);
    {
        const std::lock_guard<std::mutex> hold(waitLock_);
        published_.store(written_, std::memory_order_release);
    }
    progress_.notify_all();
}

void PcmBuffer::Finish() {
    {
        const std::lock_guard<std::mutex> hold(waitLock_);
        finished_.store(true, std::memory_order_release);
    }
    progress_.notify_all();
}

void PcmBuffer::WaitBeyond(int64_t frames) const {
    std::unique_lock<std::mutex> hold(waitLock_);
    progress_.wait(hold, [&] { return Finished() || Available() > frames; });
}

}  // namespace kit::audio
