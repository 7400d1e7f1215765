// Opening a content file so that nothing it can be stalls or swamps the game.
//
// A pipe, a device or a socket in place of a file could block the reader for
// ever or feed it without end, and a sparse file can claim gigabytes it never
// stored on disk. So a file is opened without waiting (a pipe nobody writes
// to does not hold the open), kept only if it is a regular file, and refused
// when its size is beyond what the caller can use, before a byte is read.
// Reads after that still stop at the limit, should the file grow meanwhile.
//
// Plain POSIX, no SDL: the stage data and the tools use it as well.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kit::files {

class CheckedFile {
public:
    CheckedFile() = default;
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // Opens `path` for reading if it is a regular file of at most `maxBytes`
    // bytes. On failure returns false with a few words in `reason` ("no such
    // file", "a named pipe, not a file", "3221225472 bytes, more than the
    // 67108864 allowed").
    bool Open(const std::string& path, uint64_t maxBytes, std::string& reason);

    // Lowers the limit ReadAll keeps to (when a caller says more of a file
    // that is too long than Open would).
    void LimitReadsTo(uint64_t maxBytes) { limit_ = maxBytes; }
    // The size found at Open.
    uint64_t Size() const { return size_; }
    // The open descriptor, or -1.
    int Descriptor() const { return fd_; }
    // Hands the file over as a stdio stream (closed by whoever takes it), or
    // nullptr if none could be made; the CheckedFile is then closed.
    std::FILE* ReleaseStream();
    // Hands the descriptor over (closed by whoever takes it).
    int ReleaseDescriptor();

    // Reads up to `want` bytes from where the file stands into `into`;
    // returns how many came (fewer only at the end or on an error).
    size_t ReadUpTo(void* into, size_t want);

    // Reads the whole file (at most the limit given to Open) into `bytes`.
    // False with `reason` set on a read error or if the file grew past it.
    bool ReadAll(std::string& bytes, std::string& reason);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t limit_ = 0;
};

// Open and ReadAll in one call.
bool ReadCheckedFile(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& reason);

// Only the checks of Open, for readers that must open the path themselves
// (a library that takes a file name): true if `path` is a regular file of at
// most `maxBytes` bytes.
bool CheckContentFile(const std::string& path, uint64_t maxBytes, std::string& reason);

// `text` as it can be printed on one line of a message: control characters
// (a newline in a path could forge a second line) shown as \n, \t or \xNN.
std::string Printable(const std::string& text);

}  // namespace kit::files
