// Writes a recording frame by frame while the game runs, so that it survives
// any ending of the game.
//
// The frames go to a file beside the one asked for (its name plus ".part"),
// appended and handed to the system at least once a second with the header
// rewritten to count them, so a kill or a crash leaves a file the reader
// takes up to its last whole frame. Finish completes the header, reads the
// file back to check it holds the frames appended, and only then renames it
// over the file asked for: an existing recording is never replaced by an
// incomplete one. The ".part" file is locked while the game writes it, so a
// second game cannot write the same recording.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "play/FrameInput.h"

namespace replay {

class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Starts a recording into `path` for a run started from `seed`. On
    // failure returns false with one line in `error` (an empty name, a
    // place that is not a regular file, a directory that cannot be written,
    // another game recording there, an unfinished recording left there).
    bool Open(const std::string& path, uint64_t seed, std::string& error);
    // Adds one frame. Frames beyond the format's limit are dropped and
    // reported by Finish. After a write failure nothing more is written.
    void Append(const play::FrameInput& frame);
    // A write failure not yet reported, once: true with one line in `error`
    // the first time it is asked after the failure.
    bool TakeFailure(std::string& error);
    // Writes the last records and the completed header, checks the file
    // reads back to the frames appended and puts it in place. Returns false
    // with one line in `error` if anything could not be done (a failure
    // already taken with TakeFailure is not said again: `error` is then "").
    bool Finish(std::string& error);

    // Gives the recording up (the game never started): the ".part" file is
    // removed and nothing is put in place.
    void Abandon();

    uint32_t Frames() const { return frames_; }
    // Where the frames are while the recording is not finished.
    const std::string& PartPath() const { return partPath_; }

private:
    bool Flush();
    bool WriteHeader(uint32_t recordLength);
    void Fail(const std::string& what);
    void Close();

    int fd_ = -1;
    std::string path_;
    std::string partPath_;
    uint64_t seed_ = 0;
    uint32_t frames_ = 0;
    uint32_t flushedFrames_ = 0;
    uint32_t recordBytes_ = 0;
    uint32_t crc_ = 0;
    uint32_t inputCrc_ = 0;  // of the frames appended, to check the read-back
    bool failed_ = false;
    bool failureTaken_ = false;
    bool overflowed_ = false;
    std::string failure_;
    play::FrameInput previous_;
    std::string pending_;
    std::chrono::steady_clock::time_point lastFlush_;
};

// A CRC-32 of the frames' fields, continued over one more frame (start from 0).
uint32_t FrameInputCrc(uint32_t running, const play::FrameInput& frame);

}  // namespace replay
