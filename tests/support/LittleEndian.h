// Binary files written by hand for tests and benchmarks: numbers lowest
// byte first, as BMP, WAV and our replays store them, and the header of the
// plain 24-bit BMP that stand-in pictures are.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testsupport {

// Appends the low `bytes` bytes of value, lowest first, to a byte container
// (std::string, std::vector<char> or std::vector<unsigned char>).
template <class Bytes>
void AppendLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    using Byte = typename Bytes::value_type;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Byte>((value >> (8 * i)) & 0xFF));
}

// Overwrites the four bytes at `at` with value, lowest first.
template <class Bytes>
void PutLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    using Byte = typename Bytes::value_type;
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<Byte>((value >> (8 * i)) & 0xFF);
}

// Bytes in one row of a w-pixel 24-bit BMP, padded to four.
constexpr std::uint32_t BmpRowBytes(int w) { return (static_cast<std::uint32_t>(w) * 3 + 3) / 4 * 4; }

// Appends the 54-byte header of an uncompressed 24-bit w x h BMP whose rows
// follow bottom-up, each BmpRowBytes(w) long.
template <class Bytes>
void AppendBmpHeader(Bytes& out, int w, int h) {
    const std::uint32_t pixelBytes = BmpRowBytes(w) * static_cast<std::uint32_t>(h);
    out.push_back('B');
    out.push_back('M');
    AppendLittleEndian(out, 54 + pixelBytes, 4);
    AppendLittleEndian(out, 0, 4);
    AppendLittleEndian(out, 54, 4);
    AppendLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
    AppendLittleEndian(out, static_cast<std::uint32_t>(w), 4);
    AppendLittleEndian(out, static_cast<std::uint32_t>(h), 4);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, 24, 2);
    AppendLittleEndian(out, 0, 4);  // no compression
    AppendLittleEndian(out, pixelBytes, 4);
    AppendLittleEndian(out, 2835, 4);  // 72 dpi
    AppendLittleEndian(out, 2835, 4);
    AppendLittleEndian(out, 0, 4);
    AppendLittleEndian(out, 0, 4);
}

}  // namespace testsupport
