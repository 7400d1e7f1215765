/*
 * Streams a game's input to disk. Open claims and locks the ".part" file, Append encodes each
 * frame into pending_, and Flush moves pending_ to the file and then brings the header up to date.
 * Finish flushes, completes the header, decodes the file again and renames it into place. An fd_
 * of -1 means nothing is being recorded, and failed_ stops further writing. Two checksums run side
 * by side: crc_ over the record bytes written, inputCrc_ over the frames as given.
 */
#include "replay/ReplayWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "replay/Replay.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFormat.h"

namespace replay {

namespace {

constexpr size_t FlushBytes = 64 * 1024;
// The most play a kill can take from a recording.
constexpr auto FlushInterval = std::chrono::seconds(1);

// write may take only part of the data or be interrupted by a signal, so this goes on from where
// it stopped. A return of 0 counts as a failure, as retrying could loop without end.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// Reads errno, so it has to run before any other call that may change it; Open and Finish build
// their message before Close for this.
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

// Covers 17 bytes a frame: four fields of 4 bytes and a flag byte, where Escape adds 1 and Close
// 2. It works on the values, not on their encoded records, so comparing it after a read-back also
// tests encoding and decoding.
uint32_t FrameInputCrc(uint32_t running, const play::FrameInput& frame) {
    std::string bytes;
    PutLe(bytes, static_cast<uint32_t>(frame.MouseX), 4);
    PutLe(bytes, static_cast<uint32_t>(frame.MouseY), 4);
    PutLe(bytes, static_cast<uint32_t>(frame.Buttons), 4);
    PutLe(bytes, static_cast<uint32_t>(frame.Clock), 4);
    bytes.push_back(static_cast<char>((frame.Escape ? 1 : 0) | (frame.Close ? 2 : 0)));
    return RecordCrc(running, bytes);
}

ReplayWriter::~ReplayWriter() {
    if (fd_ >= 0) {
        std::string ignored;
        Finish(ignored);
    }
}

bool ReplayWriter::Open(const std::string& path, uint64_t seed, std::string& error) {
    if (path.empty()) {
        error = "an empty file name";
        return false;
    }
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = S_ISDIR(existing.st_mode) ? "cannot write: a directory, not a file"
                                          : "cannot write: not a regular file (a recording is written only to one)";
        return false;
    }
    path_ = path;
    partPath_ = path + ".part";
    // O_EXCL makes the check for an existing file and its creation one step, so two games cannot
    // both create it.
    int fd = ::open(partPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == EEXIST) {
        // Someone's recording: a live one holds its lock; one left by a game
        // that did not close is kept for its owner to replay.
        const int other = ::open(partPath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        const bool live = other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (other >= 0) ::close(other);
        error = live ? "another game is recording into this file"
                     : "cannot write: " + partPath_ +
                           " holds a recording a game left unfinished; replay it, rename or remove it first";
        return false;
    }
    if (fd < 0) {
        error = Reason("cannot write");
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = "another game is recording into this file";
        ::close(fd);
        return false;
    }
    fd_ = fd;
    seed_ = seed;
    lastFlush_ = std::chrono::steady_clock::now();
    if (!WriteHeader(UnfinishedLength)) {
        error = Reason("cannot write");
        Close();
        ::unlink(partPath_.c_str());
        return false;
    }
    return true;
}

void ReplayWriter::Append(const play::FrameInput& frame) {
    if (fd_ < 0 || failed_) return;
    const size_t before = pending_.size();
    // The record's size is known only once it is encoded, so it goes into pending_ first and is
    // cut off again if it breaks a limit. previous_ then stays at the last frame kept, which the
    // next record is relative to.
    EncodeFrame(previous_, frame, pending_);
    if (frames_ >= MaxFrames || recordBytes_ + (pending_.size() - before) > MaxRecordBytes) {
        pending_.resize(before);
        overflowed_ = true;
        return;
    }
    recordBytes_ += static_cast<uint32_t>(pending_.size() - before);
    ++frames_;
    inputCrc_ = FrameInputCrc(inputCrc_, frame);
    previous_ = frame;
    const auto now = std::chrono::steady_clock::now();
    if (pending_.size() >= FlushBytes || now - lastFlush_ >= FlushInterval) {
        lastFlush_ = now;
        Flush();
    }
}

bool ReplayWriter::WriteHeader(uint32_t recordLength) {
    // An unfinished header may count only frames already in the file, while pending_ can hold
    // more. The final one takes frames_, which is right only after a Flush that emptied pending_,
    // since crc_ covers written bytes alone.
    const uint32_t frames = recordLength == UnfinishedLength ? flushedFrames_ : frames_;
    const std::string header = EncodeHeader(frames, seed_, recordLength, crc_);
    ssize_t wrote = 0;
    do wrote = ::pwrite(fd_, header.data(), header.size(), 0);
    while (wrote < 0 && errno == EINTR);
    return wrote == static_cast<ssize_t>(header.size());
}

void ReplayWriter::Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    failure_ = what;
}

bool ReplayWriter::Flush() {
    if (fd_ < 0 || failed_) return false;
    if (!pending_.empty()) {
        // Appended at the end, where the last flush left off.
        if (::lseek(fd_, 0, SEEK_END) < 0 || !WriteAll(fd_, pending_.data(), pending_.size())) {
            Fail(Reason("cannot write the recording") + "; the game goes on without recording, " +
                 "the frames before are kept in " + partPath_);
            return false;
        }
        // Comes after the write has succeeded and before the header: if the game dies in between,
        // the old header still describes a correct beginning of the records.
        crc_ = RecordCrc(crc_, pending_);
        pending_.clear();
    }
    flushedFrames_ = frames_;
    if (!WriteHeader(UnfinishedLength)) {
        Fail(Reason("cannot write the recording") + "; the game goes on without recording");
        return false;
    }
    return true;
}

bool ReplayWriter::TakeFailure(std::string& error) {
    if (!failed_ || failureTaken_) return false;
    failureTaken_ = true;
    error = failure_;
    return true;
}

void ReplayWriter::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Unlinks before closing, so the lock is held until the name is gone.
void ReplayWriter::Abandon() {
    if (fd_ < 0) return;
    ::unlink(partPath_.c_str());
    Close();
}

bool ReplayWriter::Finish(std::string& error) {
    if (fd_ < 0) return true;
    Flush();
    if (failed_) {
        Close();
        error = failureTaken_ ? "" : failure_;
        failureTaken_ = true;
        return false;
    }
    // The real length replaces UnfinishedLength, and fsync pushes the data to the disk before the
    // rename makes this the recording.
    if (!WriteHeader(recordBytes_) || ::fsync(fd_) != 0) {
        error = Reason("cannot write the recording") + "; it is kept, unfinished, in " + partPath_;
        Close();
        return false;
    }
    // Held, with its lock, until the file is in place.
    struct Closer {
        ReplayWriter* Writer;
        ~Closer() { Writer->Close(); }
    } closer{this};
    // The file must read back to the frames appended before it takes the
    // place of anything.
    Replay back;
    std::string problem;
    if (!ReadReplayFile(partPath_, back, problem)) {
        error = "the recording does not read back (" + problem + "); it is kept in " + partPath_;
        return false;
    }
    uint32_t crc = 0;
    for (const play::FrameInput& frame : back.Frames) crc = FrameInputCrc(crc, frame);
    if (back.Unfinished || back.Seed != seed_ || back.Frames.size() != frames_ || crc != inputCrc_) {
        error = "the recording does not read back to the frames played; it is kept in " + partPath_;
        return false;
    }
    // Both names are in the same directory, so this replaces an older recording in one step.
    if (::rename(partPath_.c_str(), path_.c_str()) != 0) {
        error = Reason("cannot put the recording in place") + "; it is kept in " + partPath_;
        return false;
    }
    // The shortened recording is already in place here; false only reports the dropped frames.
    if (overflowed_) {
        error = "the recording is cut after " + std::to_string(frames_) + " frames, its longest";
        return false;
    }
    return true;
}

}  // namespace replay
