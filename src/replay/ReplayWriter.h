// Writes a recording frame by frame while the game runs. The header is
// marked unfinished until Finish completes it, so a recording the game never
// closed (a crash, a kill) is refused as unfinished rather than replayed as
// something it is not.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "play/FrameInput.h"

namespace replay {

class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates (or empties) `path` for a run started from `seed`. On failure
    // returns false with one line in `error`.
    bool Open(const std::string& path, uint64_t seed, std::string& error);
    // Adds one frame. Frames beyond the format's limit are dropped and
    // reported by Finish.
    void Append(const play::FrameInput& frame);
    // Writes the last records and the completed header and closes the file.
    // Returns false with one line in `error` if anything could not be written.
    bool Finish(std::string& error);

    uint32_t Frames() const { return frames_; }

private:
    bool Flush();

    std::FILE* file_ = nullptr;
    uint64_t seed_ = 0;
    uint32_t frames_ = 0;
    uint32_t recordBytes_ = 0;
    uint32_t crc_ = 0;
    bool failed_ = false;
    bool overflowed_ = false;
    play::FrameInput previous_;
    std::string pending_;
};

}  // namespace replay
