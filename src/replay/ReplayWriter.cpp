/*
 * Encodes each frame against the last one kept, gathers the records in memory and writes them out
 * in blocks, while the CRC, frame count and byte count run along. Those totals are known only at
 * the end, so closing goes back to the start and writes the header again. Write errors and
 * overflow set flags during play and surface as one line from Finish.
 */
#include "replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include "replay/ReplayFormat.h"

namespace replay {

namespace {

constexpr size_t FlushBytes = 64 * 1024;

}  // namespace

// After an explicit Finish file_ is null and nothing happens here; otherwise the recording is
// still completed, but its error line is lost.
ReplayWriter::~ReplayWriter() {
    if (file_ != nullptr) {
        std::string ignored;
        Finish(ignored);
    }
}

bool ReplayWriter::Open(const std::string& path, uint64_t seed, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    seed_ = seed;
    // Marked unfinished until Finish, so an interrupted recording says so.
    const std::string header = EncodeHeader(0, seed_, UnfinishedLength, 0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        error = std::string("cannot write: ") + std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

void ReplayWriter::Append(const play::FrameInput& frame) {
    if (file_ == nullptr) return;
    // A record's size is known only once it is encoded, so one over a limit is cut off again.
    // previous_ then stays at the last kept frame, which the next record must be relative to.
    const size_t before = pending_.size();
    EncodeFrame(previous_, frame, pending_);
    if (frames_ >= MaxFrames || recordBytes_ + (pending_.size() - before) > MaxRecordBytes) {
        pending_.resize(before);
        overflowed_ = true;
        return;
    }
    recordBytes_ += static_cast<uint32_t>(pending_.size() - before);
    ++frames_;
    previous_ = frame;
    if (pending_.size() >= FlushBytes) Flush();
}

bool ReplayWriter::Flush() {
    crc_ = RecordCrc(crc_, pending_);
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) failed_ = true;
    pending_.clear();
    return !failed_;
}

bool ReplayWriter::Finish(std::string& error) {
    if (file_ == nullptr) return true;
    Flush();
    const std::string header = EncodeHeader(frames_, seed_, recordBytes_, crc_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        failed_ = true;
    }
    // Closing writes out what stdio still buffers, so a full disk may show only here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) {
        error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    if (overflowed_) {
        error = "the recording is cut after " + std::to_string(frames_) + " frames, its longest";
        return false;
    }
    return true;
}

}  // namespace replay
