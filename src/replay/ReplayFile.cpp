/*
 * Loads a whole replay file into memory under a size cap, then leaves all judgement of its
 * contents to ParseReplay; failures to open, read or stay within the cap are reported here.
 */
#include "replay/ReplayFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "replay/ReplayFormat.h"

namespace replay {

bool ReadReplayFile(const std::string& path, Replay& out, std::string& error) {
    // unique_ptr skips its deleter on null, so a failed open never calls fclose.
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                   &std::fclose);
    if (!file) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    // Read at most one byte more than the largest replay, so an oversized
    // file is known without reading it all.
    constexpr size_t Limit = HeaderSize + MaxRecordBytes;
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= Limit) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, got);
        // A short read means end of file or an error; ferror below tells which.
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    if (bytes.size() > Limit) {
        error = "damaged: far larger than any replay";
        return false;
    }
    return ParseReplay(bytes, out, error);
}

}  // namespace replay
