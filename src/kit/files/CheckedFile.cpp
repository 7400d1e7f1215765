/*
 * Opens a path, checks through the resulting descriptor that it is a regular file of acceptable
 * size, and only then keeps it for reading. Open sets the descriptor, size and limit together on
 * success. The read methods consume from the descriptor's current offset, and the release methods
 * give it away and leave the object closed. The two free functions with a path run the same checks
 * on a temporary object, whose destructor closes the file.
 */
#include "kit/files/CheckedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kit::files {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

}  // namespace

CheckedFile::~CheckedFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool CheckedFile::Open(const std::string& path, uint64_t maxBytes, std::string& reason) {
    // An object can be opened again. The earlier file is closed first, so a failed second Open
    // leaves nothing open rather than the old file.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (path.empty()) {
        reason = "an empty file name";
        return false;
    }
    // O_NONBLOCK: opening a pipe with no writer returns at once instead of
    // waiting for one; O_NOCTTY: a terminal device never becomes ours.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == ENOENT ? std::string("no such file") : std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file measured is the one that will be
    // read even if the name is given to another meanwhile.
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = KindOf(info.st_mode);
        ::close(fd);
        return false;
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > maxBytes) {
        reason = std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        ::close(fd);
        return false;
    }
    // A regular file never blocks; reads go back to the ordinary kind.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The members take the file only after all checks, which is why each failure above closes the
    // local descriptor itself.
    fd_ = fd;
    size_ = size;
    limit_ = maxBytes;
    return true;
}

std::FILE* CheckedFile::ReleaseStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "rb");
    // A failed fdopen does not take the descriptor, so it is closed here. On success the stream
    // owns it, and in both cases fd_ is forgotten so that the destructor cannot close it again.
    if (stream == nullptr) ::close(fd_);
    fd_ = -1;
    return stream;
}

int CheckedFile::ReleaseDescriptor() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// Loops because one read may return fewer bytes than asked for. The bound is `want` alone; limit_
// plays no part here.
size_t CheckedFile::ReadUpTo(void* into, size_t want) {
    size_t got = 0;
    while (fd_ >= 0 && got < want) {
        const ssize_t read = ::read(fd_, static_cast<char*>(into) + got, want - got);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += static_cast<size_t>(read);
    }
    return got;
}

bool CheckedFile::ReadAll(std::string& bytes, std::string& reason) {
    bytes.clear();
    if (fd_ < 0) {
        reason = "not open";
        return false;
    }
    // The size found at Open only saves reallocations; the loop below goes by what read really
    // returns.
    bytes.reserve(static_cast<size_t>(size_));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        // Tested before the append, so `bytes` never exceeds the limit: with a limit of 10 and 8
        // bytes held, 2 more are taken but 3 are refused.
        if (bytes.size() + static_cast<size_t>(got) > limit_) {
            reason = "grew past the " + std::to_string(limit_) + " bytes allowed while being read";
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

bool ReadCheckedFile(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& reason) {
    CheckedFile file;
    return file.Open(path, maxBytes, reason) && file.ReadAll(bytes, reason);
}

bool CheckContentFile(const std::string& path, uint64_t maxBytes, std::string& reason) {
    CheckedFile file;
    return file.Open(path, maxBytes, reason);
}

std::string Printable(const std::string& text) {
    static const char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up, such as those of UTF-8 text, are not negative and
        // pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Doubled, so that a backslash followed by n in the text stays distinct from a real
            // newline.
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            // High digit first: byte 0x1B becomes \x1b.
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace kit::files
