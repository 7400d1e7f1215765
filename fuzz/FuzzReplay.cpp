// Fuzzes the replay reader. The first input byte chooses how the rest is
// used: odd, the header's record length and checksum are made to fit the
// records before reading, so the fuzzer gets past the checksum into the
// record decoder; even, the bytes are read as they are, through a file.
// Promises: a refusal says why on one line; an accepted replay writes back
// to exactly the bytes it was read from, and an unfinished one to records
// that begin the bytes it was read from (its partly written last frame
// dropped).
#include "FuzzFile.h"
#include "LittleEndian.h"

#include "replay/ReplayFile.h"
#include "replay/ReplayFormat.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "replay reader broke a promise: %s\n", what);
        std::abort();
    }
}

// Rewrites bytes 24..31 (record length and CRC) to match what follows.
std::string WithFittingHeader(std::string bytes) {
    if (bytes.size() < replay::HeaderSize) return bytes;
    const std::string_view records = std::string_view(bytes).substr(replay::HeaderSize);
    const auto length = static_cast<std::uint32_t>(records.size());
    const std::uint32_t crc = replay::RecordCrc(0, records);
    testsupport::PutLittleEndian32(bytes, 24, length);
    testsupport::PutLittleEndian32(bytes, 28, crc);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    if (size == 0) return 0;
    const bool fit = (data[0] & 1) != 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    replay::Replay replay;
    std::string error;
    bool read = false;
    if (fit) {
        bytes = WithFittingHeader(std::move(bytes));
        read = replay::ParseReplay(bytes, replay, error);
    } else {
        read = replay::ReadReplayFile(file.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                      replay, error);
    }
    if (!read) {
        Expect(!error.empty(), "a refusal says why");
        Expect(error.find('\n') == std::string::npos, "on one line");
        return 0;
    }
    Expect(replay.Frames.size() <= replay::MaxFrames, "frames within bounds");
    for (const play::FrameInput& frame : replay.Frames)
        Expect(frame.Buttons >= 0 && frame.Buttons <= play::AllButtons, "buttons within bounds");
    const std::string written = replay::EncodeReplay(replay);
    if (replay.Unfinished) {
        const std::string_view records = std::string_view(written).substr(replay::HeaderSize);
        Expect(std::string_view(bytes).substr(replay::HeaderSize, records.size()) == records,
               "an unfinished recording's whole frames written back as they were read");
    } else {
        Expect(written == bytes, "written back byte for byte");
    }
    return 0;
}
