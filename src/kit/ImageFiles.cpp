// Image headers, a cheap integrity check, and decoding to keyed 32-bit pixels.
#include "kit/Images.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>
#include <vector>

namespace kit::detail {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t LittleEndian32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}
uint32_t LittleEndian16(const uint8_t* p) { return (uint32_t{p[1]} << 8) | p[0]; }

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const uint8_t* h, size_t got) {
    return got >= 24 && std::equal(PngSignature, PngSignature + 8, h) && h[12] == 'I' && h[13] == 'H' &&
           h[14] == 'D' && h[15] == 'R';
}

bool SizeFromHeader(const std::array<uint8_t, 32>& h, size_t got, int64_t* w, int64_t* height) {
    if (IsPng(h.data(), got)) {
        *w = BigEndian32(&h[16]);
        *height = BigEndian32(&h[20]);
        return true;
    }
    if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
        const uint32_t headerSize = LittleEndian32(&h[14]);
        if (headerSize == 12) {
            *w = LittleEndian16(&h[18]);
            *height = LittleEndian16(&h[20]);
        } else {
            // Signed: a negative height is a top-down bitmap.
            *w = static_cast<int32_t>(LittleEndian32(&h[18]));
            *height = static_cast<int32_t>(LittleEndian32(&h[22]));
            if (*height < 0) *height = -*height;
        }
        return true;
    }
    return false;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Every chunk whole with a correct checksum, image data present, and the end
// chunk last: what a cut or damaged file fails.
bool PngIsWhole(const std::vector<uint8_t>& bytes) {
    size_t at = 8;
    bool sawData = false;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;
        const uint8_t* type = &bytes[at + 4];
        const auto size = static_cast<size_t>(length);
        if (Crc32(type, size + 4) != BigEndian32(&bytes[at + 8 + size])) return false;
        if (std::equal(type, type + 4, "IDAT")) sawData = true;
        if (std::equal(type, type + 4, "IEND")) return sawData;
        at += size + 12;
    }
    return false;
}

// Uncompressed bitmaps must be long enough for all their rows; `bytes` is
// the header.
bool BmpIsWhole(const std::vector<uint8_t>& bytes, const ImageInfo& info) {
    if (bytes.size() < 54) return false;
    const auto fileSize = static_cast<uint64_t>(info.FileSize);
    const uint32_t offset = LittleEndian32(&bytes[10]);
    const uint32_t headerSize = LittleEndian32(&bytes[14]);
    if (headerSize < 40) return offset <= fileSize;
    const uint32_t bits = LittleEndian16(&bytes[28]);
    const uint32_t compression = LittleEndian32(&bytes[30]);
    if (compression != 0 && compression != 3) return offset <= fileSize;  // run-length: the decoder will tell
    const uint64_t rowBytes = (uint64_t{static_cast<uint32_t>(info.Width)} * bits + 31) / 32 * 4;
    return uint64_t{offset} + rowBytes * static_cast<uint32_t>(info.Height) <= fileSize;
}

struct CacheKey {
    std::string Path;
    int64_t Size;
    int64_t Modified;
    bool operator<(const CacheKey& o) const {
        return std::tie(Path, Size, Modified) < std::tie(o.Path, o.Size, o.Modified);
    }
};

}  // namespace

bool ProbeImageFile(const std::string& path, ImageInfo* info) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::array<uint8_t, 32> header{};
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    int64_t w = 0, h = 0;
    const auto got = static_cast<size_t>(file.gcount());
    if (!SizeFromHeader(header, got, &w, &h)) return false;
    if (w <= 0 || h <= 0 || w > MaxImageSide || h > MaxImageSide || w * h > MaxImagePixels) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false;
    info->Width = static_cast<int>(w);
    info->Height = static_cast<int>(h);
    info->FileSize = static_cast<int64_t>(size);
    info->Png = IsPng(header.data(), got);
    return true;
}

bool FileLooksWhole(const std::string& path, const ImageInfo& info) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    if (!info.Png) {
        // A bitmap's header says how long it must be; the rows need not be read.
        std::vector<uint8_t> header(54);
        file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
        header.resize(static_cast<size_t>(file.gcount()));
        return BmpIsWhole(header, info);
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return static_cast<int64_t>(bytes.size()) == info.FileSize && PngIsWhole(bytes);
}

SDL_Surface* DecodeImageFile(const std::string& path, const ImageInfo& info) {
    SDL_Surface* pixels = IMG_Load(path.c_str());
    if (pixels == nullptr) return nullptr;
    if (pixels->w != info.Width || pixels->h != info.Height) {
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    if (!CanCopyKeyed(pixels)) {
        // Palettes and other rare layouts go through SDL's converter once.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(pixels);
        pixels = argb;
    }
    return pixels;
}

bool CanCopyKeyed(const SDL_Surface* from) {
    switch (from->format->format) {
        case SDL_PIXELFORMAT_RGB24:
        case SDL_PIXELFORMAT_BGR24:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_ARGB8888: return true;
        default: return false;
    }
}

// By hand rather than through SDL's general converter, which is several times
// slower on the big 24-bit backgrounds.
void CopyKeyed(const SDL_Surface* from, const SDL_Rect& area, bool mirrored, uint32_t* to, int toPitch) {
    int r = 0, g = 1, b = 2, step = 3;
    bool alpha = false;
    switch (from->format->format) {
        case SDL_PIXELFORMAT_BGR24: r = 2, b = 0; break;
        case SDL_PIXELFORMAT_ABGR8888: step = 4, alpha = true; break;  // R, G, B, A in memory
        case SDL_PIXELFORMAT_ARGB8888: r = 2, b = 0, step = 4, alpha = true; break;  // B, G, R, A
        default: break;
    }
    for (int y = 0; y < area.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(area.y + y) * from->pitch;
        auto* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to) + static_cast<ptrdiff_t>(y) * toPitch);
        for (int x = 0; x < area.w; ++x) {
            const int sx = mirrored ? from->w - 1 - (area.x + x) : area.x + x;
            const uint8_t* in = row + static_cast<ptrdiff_t>(sx) * step;
            const uint32_t rgb = (uint32_t{in[r]} << 16) | (uint32_t{in[g]} << 8) | in[b];
            const uint32_t a = alpha ? in[3] : 0xFFu;
            out[x] = rgb == 0 ? 0 : (a << 24) | rgb;  // the colour key: pure black is transparent
        }
    }
}

bool DecodesCleanly(const std::string& path, const ImageInfo& info) {
    static std::mutex guard;
    static std::map<CacheKey, bool> known;
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return false;
    const CacheKey key{path, info.FileSize, static_cast<int64_t>(modified.time_since_epoch().count())};
    {
        const std::lock_guard lock(guard);
        if (const auto it = known.find(key); it != known.end()) return it->second;
    }
    SDL_Surface* pixels = DecodeImageFile(path, info);
    const bool ok = pixels != nullptr;
    SDL_FreeSurface(pixels);
    const std::lock_guard lock(guard);
    known[key] = ok;
    return ok;
}

}  // namespace kit::detail
