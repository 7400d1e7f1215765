// The replay file, byte by byte. All numbers are little-endian.
//
// Header, 32 bytes:
//   0  8 bytes  magic "VASKRPLY"
//   8  u16      format version (FormatVersion)
//  10  u16      0
//  12  u32      number of frames
//  16  u64      random seed
//  24  u32      length of the records in bytes (the rest of the file);
//               UnfinishedLength while the game is still recording
//  28  u32      CRC-32 of the records
// While the game records, the records are appended as they are played and
// the header is rewritten with every append: the length stays
// UnfinishedLength, the frame count and the CRC cover the records appended
// so far. A recording the game never closed (a kill, a crash, a full disk)
// thus reads up to its last whole frame, and the part its header vouches for
// is checked against the CRC.
// Then one record per frame, each relative to the one before (the first to
// an all-zero record):
//   flags byte: bits 0-2 the buttons, bit 3 Escape, bit 4 window closed,
//               bit 5 the cursor moved; bits 6 and 7 are 0
//   if moved:   dx, dy as zigzag LEB128 varints (never both 0)
//   always:     the clock step in milliseconds, an unsigned LEB128 varint
//               taken modulo 2^32
// An idle frame takes two bytes. Every varint is written in its shortest
// form, so a file has exactly one reading and one writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "play/FrameInput.h"
#include "replay/Replay.h"

namespace replay {

inline constexpr char Magic[8] = {'V', 'A', 'S', 'K', 'R', 'P', 'L', 'Y'};
constexpr uint16_t FormatVersion = 1;
constexpr size_t HeaderSize = 32;
// Limits that keep a hostile file from asking for much memory: a day of
// play at 60 frames a second, and room for its records.
constexpr uint32_t MaxFrames = 24u * 60u * 60u * 60u;
constexpr uint32_t MaxRecordBytes = 64u * 1024u * 1024u;
// The record length a recording carries until the game closes it.
constexpr uint32_t UnfinishedLength = 0xFFFFFFFFu;

// Appends the low `bytes` bytes of `value`, least significant first, as every
// number in the file is stored.
void PutLe(std::string& out, uint64_t value, int bytes);

// Appends the record of `frame` following `previous`.
void EncodeFrame(const play::FrameInput& previous, const play::FrameInput& frame, std::string& out);

// The CRC-32 of the records, continued over more bytes (start from 0).
uint32_t RecordCrc(uint32_t running, std::string_view more);

// The 32 header bytes.
std::string EncodeHeader(uint32_t frames, uint64_t seed, uint32_t recordLength, uint32_t recordCrc);

// A whole file for a replay.
std::string EncodeReplay(const Replay& replay);

// Reads a whole file. On failure returns false and sets `error` to one line
// saying what is wrong (not a replay, another version, truncated, damaged);
// `out` is then unspecified. An unfinished recording is read up to its last
// whole frame, with out.Unfinished set.
bool ParseReplay(std::string_view bytes, Replay& out, std::string& error);

}  // namespace replay
