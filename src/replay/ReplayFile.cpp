#include "replay/ReplayFile.h"

#include <cstdint>

#include "kit/files/CheckedFile.h"
#include "replay/ReplayFormat.h"

namespace replay {

bool ReadReplayFile(const std::string& path, Replay& out, std::string& error) {
    // Only a regular file: a pipe or a device could stall the game for ever.
    kit::files::CheckedFile file;
    if (!file.Open(path, UINT64_MAX, error)) {
        error = "cannot open: " + error;
        return false;
    }
    constexpr size_t Limit = HeaderSize + MaxRecordBytes;
    if (file.Size() > Limit) {
        error = "damaged: far larger than any replay";
        return false;
    }
    file.LimitReadsTo(Limit);
    std::string bytes;
    if (!file.ReadAll(bytes, error)) {
        error = "cannot read: " + error;
        return false;
    }
    return ParseReplay(bytes, out, error);
}

}  // namespace replay
