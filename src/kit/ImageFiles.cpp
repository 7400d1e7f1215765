// Image headers and decoding, shared by both backends.
#include "kit/Images.h"

#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

namespace kit::detail {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t LittleEndian32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}
uint32_t LittleEndian16(const uint8_t* p) { return (uint32_t{p[1]} << 8) | p[0]; }

bool SizeFromHeader(const std::array<uint8_t, 32>& h, size_t got, int64_t* w, int64_t* height) {
    static constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 24 && std::equal(PngSignature, PngSignature + 8, h.begin()) && h[12] == 'I' &&
        h[13] == 'H' && h[14] == 'D' && h[15] == 'R') {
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
    if (!SizeFromHeader(header, static_cast<size_t>(file.gcount()), &w, &h)) return false;
    if (w <= 0 || h <= 0 || w > MaxImageSide || h > MaxImageSide || w * h > MaxImagePixels) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false;
    info->Width = static_cast<int>(w);
    info->Height = static_cast<int>(h);
    info->FileSize = static_cast<int64_t>(size);
    return true;
}

SDL_Surface* DecodeImageFile(const std::string& path, const ImageInfo& info) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw == nullptr) return nullptr;
    if (raw->w != info.Width || raw->h != info.Height) {
        SDL_FreeSurface(raw);
        return nullptr;
    }
    SDL_Surface* argb = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? raw
                            : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != raw) SDL_FreeSurface(raw);
    return argb;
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
