/*
 * Turns a Replay into bytes and back. Each frame is stored as its difference from the one before,
 * the first against a default FrameInput, so writer and reader must carry the same previous frame
 * along and records can only be read in order from the start. ParseReplay checks the header before
 * any record: a closed recording must agree exactly with its length, checksum and frame count,
 * while an unfinished one goes to ParseUnfinished, which keeps its whole frames. A failed parse
 * may leave the output partly filled, so it is usable only after true.
 */
#include "replay/ReplayFormat.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace replay {

namespace {

// Layout of the flag byte that opens each record. Button value 1 with Escape down and a moved
// mouse gives 0x01 + 0x08 + 0x20 = 0x29.
constexpr int ButtonBits = 0x07;
constexpr int EscapeBit = 0x08;
constexpr int CloseBit = 0x10;
constexpr int MovedBit = 0x20;
constexpr int UnusedBits = 0xC0;
constexpr size_t MinRecordBytes = 2;  // flags and a one-byte clock step

// Puts the lowest byte first whatever the machine's own order. The caller must have checked that
// `count` bytes, at most 8, exist from `at`. The cast to unsigned char keeps a byte of 0x80 or
// more from spreading its sign over the higher bits.
uint64_t GetLe(std::string_view bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)])) << (8 * i);
    }
    return value;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02,
// and zero takes one byte.
void PutVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7Fu) | 0x80u));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit so that small steps in either direction stay short: 0, -1, 1,
// -2 become 0, 1, 2, 3.
uint64_t ZigZag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ (value < 0 ? ~uint64_t{0} : uint64_t{0});
}

// The lowest bit chooses whether to flip the rest: 5 gives 2 xor -1, which is -3.
int64_t UnZigZag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1u); }

// Reads the records one by one; every read refuses to run past the end or
// to accept a longer form than the writer makes.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t At() const { return at_; }
    // A read failed because the bytes ran out (rather than being wrong).
    bool RanOut() const { return ranOut_; }

    // The other reads all go through here, so this alone advances the position and records running
    // out, which ParseUnfinished relies on to tell a cut-off record from a wrong one.
    bool Byte(unsigned& value) {
        if (at_ >= bytes_.size()) {
            ranOut_ = true;
            return false;
        }
        value = static_cast<unsigned char>(bytes_[at_++]);
        return true;
    }

    // An unsigned varint of at most `bits` bits, in its shortest form.
    bool Varint(uint64_t& value, int bits) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            unsigned byte = 0;
            if (!Byte(byte)) return false;
            const uint64_t part = byte & 0x7Fu;
            // For example 0x85 0x00 would be 5 in two bytes, where the writer makes the single
            // byte 0x05.
            if (shift > 0 && byte == 0) return false;  // a needless trailing zero byte
            // Refuses bits beyond the width. With 32 bits the fifth byte stands at shift 28 and
            // may hold at most 0x0F; a sixth, at shift 35, is refused outright.
            if (shift >= bits || (bits - shift < 7 && (part >> (bits - shift)) != 0)) return false;
            value |= part << shift;
            if ((byte & 0x80u) == 0) return true;
        }
        return false;
    }

    // One coordinate moved by a zigzag step; stays within int.
    bool Coordinate(int& coordinate) {
        uint64_t step = 0;
        if (!Varint(step, 64)) return false;
        // The step between two ints is below 2^32 either way; a larger one
        // is refused before the sum, which then cannot overflow.
        const int64_t delta = UnZigZag(step);
        if (delta > int64_t{UINT32_MAX} || delta < -int64_t{UINT32_MAX}) return false;
        const int64_t moved = static_cast<int64_t>(coordinate) + delta;
        if (moved < INT_MIN || moved > INT_MAX) return false;
        coordinate = static_cast<int>(moved);
        return true;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    bool ranOut_ = false;
};

bool DecodeFrame(RecordReader& reader, const play::FrameInput& previous, play::FrameInput& frame) {
    unsigned flags = 0;
    if (!reader.Byte(flags) || (flags & UnusedBits) != 0) return false;
    // Starting from the previous frame keeps the mouse where it was when the record carries no
    // move, and gives Coordinate its base.
    frame = previous;
    frame.Buttons = static_cast<int>(flags & ButtonBits);
    frame.Escape = (flags & EscapeBit) != 0;
    frame.Close = (flags & CloseBit) != 0;
    if ((flags & MovedBit) != 0) {
        if (!reader.Coordinate(frame.MouseX) || !reader.Coordinate(frame.MouseY)) return false;
        // The writer sets MovedBit only when a coordinate changed, so a move of nothing is not a
        // record it could have made.
        if (frame.MouseX == previous.MouseX && frame.MouseY == previous.MouseY) return false;
    }
    uint64_t step = 0;
    if (!reader.Varint(step, 32)) return false;
    // Unsigned addition undoes the modulo step of EncodeFrame: from 0x7FFFFFFF to 0 the step is
    // 0x80000001, and the sum wraps back to 0.
    frame.Clock = static_cast<int>(static_cast<uint32_t>(previous.Clock) + static_cast<uint32_t>(step));
    return true;
}

// The records of a recording never closed: every whole frame, the part the
// header vouches for checked against its CRC; a partly written last frame is
// dropped, damage anywhere else refuses the file.
bool ParseUnfinished(std::string_view records, uint32_t vouched, uint64_t seed, uint32_t crc, Replay& out,
                     std::string& error) {
    if (records.size() > MaxRecordBytes) {
        error = "damaged: far larger than any replay";
        return false;
    }
    out.Seed = seed;
    out.Unfinished = true;
    out.Frames.clear();
    RecordReader reader(records);
    play::FrameInput previous;
    size_t whole = 0;  // bytes of the whole frames read
    while (!reader.AtEnd() && out.Frames.size() < MaxFrames) {
        // The checksum covers exactly the first `vouched` frames, so it is compared once that many
        // are read and before the next is decoded. With none vouched for, the range is empty and
        // the header must hold 0.
        if (out.Frames.size() == vouched && RecordCrc(0, records.substr(0, whole)) != crc) {
            error = "damaged: the input does not match its checksum";
            return false;
        }
        play::FrameInput frame;
        if (!DecodeFrame(reader, previous, frame)) {
            // Bytes can run out only in the last record. If that leaves fewer frames than the
            // header vouches for, the count test after the loop still refuses the file.
            if (reader.RanOut()) break;  // the frame being written when the game stopped
            error = "damaged: unreadable input at frame " + std::to_string(out.Frames.size());
            return false;
        }
        out.Frames.push_back(frame);
        previous = frame;
        // Moves on only after a complete frame, so bytes of a partial record never enter the
        // checksum.
        whole = reader.At();
    }
    if (out.Frames.size() < vouched) {
        error = "truncated: " + std::to_string(out.Frames.size()) + " of the " + std::to_string(vouched) +
                " frames written are present";
        return false;
    }
    // Needed when the input ends right after the last vouched frame: the loop then stops before
    // its own comparison.
    if (out.Frames.size() == vouched && RecordCrc(0, records.substr(0, whole)) != crc) {
        error = "damaged: the input does not match its checksum";
        return false;
    }
    return true;
}

}  // namespace

void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// `previous` must be the frame encoded just before this one. With the mouse still and a clock step
// below 128 a record is two bytes, the least MinRecordBytes allows for.
void EncodeFrame(const play::FrameInput& previous, const play::FrameInput& frame, std::string& out) {
    const bool moved = frame.MouseX != previous.MouseX || frame.MouseY != previous.MouseY;
    int flags = frame.Buttons & ButtonBits;
    if (frame.Escape) flags |= EscapeBit;
    if (frame.Close) flags |= CloseBit;
    if (moved) flags |= MovedBit;
    out.push_back(static_cast<char>(flags));
    if (moved) {
        // Widened before subtracting, since the distance between two ints may not fit an int.
        PutVarint(out, ZigZag(static_cast<int64_t>(frame.MouseX) - previous.MouseX));
        PutVarint(out, ZigZag(static_cast<int64_t>(frame.MouseY) - previous.MouseY));
    }
    // The clock may wrap (it is masked to 31 bits): the step is taken modulo 2^32.
    PutVarint(out, static_cast<uint32_t>(frame.Clock) - static_cast<uint32_t>(previous.Clock));
}

// Start with 0, or pass an earlier result to continue: the checksum of two pieces in turn equals
// that of both joined.
uint32_t RecordCrc(uint32_t running, std::string_view more) {
    // zlib takes lengths as uInt: fed in pieces, any length is safe.
    uLong crc = running;
    // Empty input skips zlib and returns `running` unchanged; crc32 given a null pointer would
    // return its start value instead.
    while (!more.empty()) {
        const size_t piece = std::min<size_t>(more.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(more.data()), static_cast<uInt>(piece));
        more.remove_prefix(piece);
    }
    return static_cast<uint32_t>(crc);
}

// ParseReplay reads these fields by fixed offsets: version at 8, the zero field at 10, frames at
// 12, seed at 16, record length at 24 and checksum at 28. Order and widths must change in both
// places together.
std::string EncodeHeader(uint32_t frames, uint64_t seed, uint32_t recordLength, uint32_t recordCrc) {
    std::string out(Magic, sizeof Magic);
    PutLe(out, FormatVersion, 2);
    PutLe(out, 0, 2);
    PutLe(out, frames, 4);
    PutLe(out, seed, 8);
    PutLe(out, recordLength, 4);
    PutLe(out, recordCrc, 4);
    return out;
}

std::string EncodeReplay(const Replay& replay) {
    std::string records;
    play::FrameInput previous;
    for (const play::FrameInput& frame : replay.Frames) {
        EncodeFrame(previous, frame, records);
        previous = frame;
    }
    return EncodeHeader(static_cast<uint32_t>(replay.Frames.size()), replay.Seed, static_cast<uint32_t>(records.size()),
                        RecordCrc(0, records)) +
           records;
}

bool ParseReplay(std::string_view bytes, Replay& out, std::string& error) {
    // Compares only as many bytes as there are, so a file cut within the magic is reported as
    // truncated and one that starts differently as no replay. An empty file counts as truncated.
    const size_t magicSeen = std::min(bytes.size(), sizeof Magic);
    if (magicSeen > 0 && std::memcmp(bytes.data(), Magic, magicSeen) != 0) {
        error = "not a Vaskorel replay";
        return false;
    }
    if (bytes.size() < HeaderSize) {
        error = "truncated: the header is incomplete";
        return false;
    }
    const auto version = static_cast<unsigned>(GetLe(bytes, 8, 2));
    if (version != FormatVersion) {
        error = "a replay of format version " + std::to_string(version) + ", but this game plays version " +
                std::to_string(FormatVersion);
        return false;
    }
    const auto frames = static_cast<uint32_t>(GetLe(bytes, 12, 4));
    const uint64_t seed = GetLe(bytes, 16, 8);
    const auto recordLength = static_cast<uint32_t>(GetLe(bytes, 24, 4));
    const auto crc = static_cast<uint32_t>(GetLe(bytes, 28, 4));
    const std::string_view records = bytes.substr(HeaderSize);
    if (GetLe(bytes, 10, 2) != 0) {
        error = "damaged: the header is corrupt";
        return false;
    }
    // This length is a marker, not a size, so it must be caught before the comparisons below. The
    // frame count and checksum then describe only the part vouched for.
    if (recordLength == UnfinishedLength) return ParseUnfinished(records, frames, seed, crc, out, error);
    if (records.size() < recordLength) {
        error = "truncated: " + std::to_string(records.size()) + " of " + std::to_string(recordLength) +
                " bytes of input are present";
        return false;
    }
    if (records.size() > recordLength) {
        error = "damaged: " + std::to_string(records.size() - recordLength) + " bytes follow the input";
        return false;
    }
    // Done before the reserve, so a false count cannot claim memory: 10 frames need at least 20
    // bytes and are refused with 19. The product is taken in 64 bits so that it cannot wrap.
    if (recordLength > MaxRecordBytes || frames > MaxFrames ||
        static_cast<uint64_t>(frames) * MinRecordBytes > recordLength) {
        error = "damaged: the header's sizes are impossible";
        return false;
    }
    if (RecordCrc(0, records) != crc) {
        error = "damaged: the input does not match its checksum";
        return false;
    }
    out.Seed = seed;
    out.Unfinished = false;
    out.Frames.clear();
    out.Frames.reserve(frames);
    RecordReader reader(records);
    play::FrameInput previous;
    for (uint32_t i = 0; i < frames; ++i) {
        play::FrameInput frame;
        if (!DecodeFrame(reader, previous, frame)) {
            error = "damaged: unreadable input at frame " + std::to_string(i);
            return false;
        }
        out.Frames.push_back(frame);
        previous = frame;
    }
    // The checksum covers the records but not the header, so a frame count that is too low shows
    // only here, as bytes left over; one that is too high fails in the loop above.
    if (!reader.AtEnd()) {
        error = "damaged: more input than the header's " + std::to_string(frames) + " frames";
        return false;
    }
    return true;
}

}  // namespace replay
