// Image headers, a cheap integrity check, and decoding to keyed 32-bit pixels.
#include "kit/Images.h"

#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>
#include <vector>

#include "kit/files/CheckedFile.h"

namespace kit::detail {
namespace {

// Built byte by byte, so it works at any alignment and on any host byte order. Each byte is
// widened to uint32_t first, since 0x89 shifted left by 24 would not fit a plain int.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t LittleEndian32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}
uint32_t LittleEndian16(const uint8_t* p) { return (uint32_t{p[1]} << 8) | p[0]; }

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The 24 bytes are the 8-byte signature, the first chunk's length and type, and then width and
// height, so a true answer also lets SizeFromHeader read up to h[23].
bool IsPng(const uint8_t* h, size_t got) {
    return got >= 24 && std::equal(PngSignature, PngSignature + 8, h) && h[12] == 'I' && h[13] == 'H' && h[14] == 'D' &&
           h[15] == 'R';
}

// Both sizes go out as 64-bit so that an absurd header value survives intact for ImageSizeFits to
// refuse. Zero is not refused here, only passed on.
bool SizeFromHeader(const std::array<uint8_t, 32>& h, size_t got, int64_t* w, int64_t* height) {
    if (IsPng(h.data(), got)) {
        *w = BigEndian32(&h[16]);
        *height = BigEndian32(&h[20]);
        return true;
    }
    // 26 bytes is where the longer header's height field ends (22 + 4).
    if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
        const uint32_t headerSize = LittleEndian32(&h[14]);
        if (headerSize == 12) {
            *w = LittleEndian16(&h[18]);
            *height = LittleEndian16(&h[20]);
        } else {
            // Signed: a negative height is a top-down bitmap.
            *w = static_cast<int32_t>(LittleEndian32(&h[18]));
            *height = static_cast<int32_t>(LittleEndian32(&h[22]));
            // Negated in 64 bits, so even the lowest 32-bit value has a positive counterpart. A
            // negative width is left as it is and fails ImageSizeFits later.
            if (*height < 0) *height = -*height;
        }
        return true;
    }
    return false;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), data, size));
}

// Every chunk whole with a correct checksum, image data present, and the end
// chunk last: what a cut or damaged file fails.
const char* const CutShort = "cut short";

// Walks the chunks, each 4 bytes of length, 4 of type, the data and 4 of checksum. It starts past
// the 8-byte signature, which it does not test again.
bool PngIsWhole(const std::vector<uint8_t>& bytes, std::string* why) {
    size_t at = 8;
    bool sawData = false;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = BigEndian32(&bytes[at]);
        // The loop condition keeps this subtraction from wrapping below zero, and comparing
        // against the bytes left avoids adding an untrusted length to the position.
        if (length > bytes.size() - at - 12) {
            *why = CutShort;
            return false;
        }
        const uint8_t* type = &bytes[at + 4];
        const auto size = static_cast<size_t>(length);
        // The checksum covers the type and the data but not the length, hence size + 4 bytes
        // starting at the type. The stored value follows the data.
        if (Crc32(type, size + 4) != BigEndian32(&bytes[at + 8 + size])) {
            *why = "damaged (a PNG chunk fails its checksum)";
            return false;
        }
        if (std::equal(type, type + 4, "IDAT")) sawData = true;
        // The walk ends here, so bytes after the end chunk are ignored.
        if (std::equal(type, type + 4, "IEND")) {
            if (!sawData) *why = "damaged (no image data)";
            return sawData;
        }
        // A header chunk with 13 bytes of data takes 25, so the walk moves from 8 to 33.
        at += size + 12;
    }
    *why = CutShort;
    return false;
}

// Uncompressed bitmaps must be long enough for all their rows; `bytes` is
// the header.
bool BmpIsWhole(const std::vector<uint8_t>& bytes, const ImageInfo& info) {
    if (bytes.size() < 54) return false;
    const auto fileSize = static_cast<uint64_t>(info.FileSize);
    const uint32_t offset = LittleEndian32(&bytes[10]);
    const uint32_t headerSize = LittleEndian32(&bytes[14]);
    // Shorter headers do not have the bit depth and compression fields at the places read below,
    // so only the start of the pixels is checked.
    if (headerSize < 40) return offset <= fileSize;
    const uint32_t bits = LittleEndian16(&bytes[28]);
    const uint32_t compression = LittleEndian32(&bytes[30]);
    if (compression != 0 && compression != 3) return offset <= fileSize;  // run-length: the decoder will tell
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // * 4 = 16 bytes. Ten such rows at offset 54 need a file of 214 bytes. Sizes that passed
    // ImageSizeFits keep the 64-bit sums far from overflow.
    const uint64_t rowBytes = (uint64_t{static_cast<uint32_t>(info.Width)} * bits + 31) / 32 * 4;
    return uint64_t{offset} + rowBytes * static_cast<uint32_t>(info.Height) <= fileSize;
}

// Size and time are part of the key, so a file that is replaced under the same path is looked up
// as a new one.
struct CacheKey {
    std::string Path;
    int64_t Size;
    int64_t Modified;
    bool operator<(const CacheKey& o) const {
        return std::tie(Path, Size, Modified) < std::tie(o.Path, o.Size, o.Modified);
    }
};

// libpng reports through these: its words are kept for our own line, and
// nothing of it reaches stderr by itself.
struct PngTrouble {
    std::string Message;
};

// libpng requires that an error handler does not return. The message must be stored before the
// jump, which lands in the setjmp branch of PngRowsInto.
[[noreturn]] void PngError(png_structp png, png_const_charp message) {
    static_cast<PngTrouble*>(png_get_error_ptr(png))->Message = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Reads a non-interlaced PNG a row at a time into runs. False (with *why)
// when libpng gives up; interlaced files answer false with *why empty and go
// the whole-picture way instead.
bool PngRowsInto(std::FILE* file, RunImage* runs, std::vector<uint32_t>* row, std::string* why) {
    PngTrouble trouble;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &trouble, PngError, PngWarning);
    if (png == nullptr) {
        *why = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Everything the jump may come back to was made before setjmp, and libpng
    // frames hold nothing of ours, so nothing is left half-done.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        *why = trouble.Message.empty() ? std::string("damaged") : "damaged (" + trouble.Message + ")";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // No signature bytes are declared as already read, so libpng expects the stream to stand at
    // the very start of the file.
    png_init_io(png, file);
    png_read_info(png, info);
    // The row buffer holds exactly the width probed earlier, and libpng writes as many pixels as
    // the file says now. A file whose size has changed must therefore not reach png_read_row. It
    // leaves with *why empty too, and DecodeImageFile then refuses it.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        static_cast<int>(png_get_image_width(png, info)) != runs->Width() ||
        static_cast<int>(png_get_image_height(png, info)) != runs->Height()) {
        png_destroy_read_struct(&png, &info, nullptr);
        why->clear();
        return false;
    }
    // Together these turn palette, grey, 16-bit and alpha pictures into the same 4 bytes a pixel,
    // which is what the row buffer has room for. Leaving one out would change the row's length or
    // its byte order for some files.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // B, G, R, X in memory: 0xXXRRGGBB
    // Has to come after the transformations and before the first row, since it makes libpng work
    // out the new row layout.
    png_read_update_info(png, info);
    // An error in a later row jumps out with some rows already added. The caller drops the runs in
    // that case, so a partial picture is not handed on.
    for (int y = 0; y < runs->Height(); ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(row->data()), nullptr);
        runs->AddRow(row->data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::unique_ptr<RunImage> DecodeRunImage(const std::string& path, const ImageInfo& info, std::string* why) {
    std::string ignored;
    if (why == nullptr) why = &ignored;
    auto runs = std::make_unique<RunImage>(info.Width, info.Height);
    std::vector<uint32_t> row(static_cast<size_t>(info.Width));
    if (info.Png) {
        files::CheckedFile checked;
        std::string reason;
        // The released stream belongs to this function from here on. PngRowsInto reads it but does
        // not close it.
        std::FILE* file =
            checked.Open(path, ImageFileBytesFor(info.Width, info.Height), reason) ? checked.ReleaseStream() : nullptr;
        if (file == nullptr) {
            *why = "cannot be read";
            return nullptr;
        }
        const bool read = PngRowsInto(file, runs.get(), &row, why);
        std::fclose(file);
        if (read) return runs;
        // A reason means real damage, and a second decoder is not tried. An empty one sends the
        // file to the whole-picture way below.
        if (!why->empty()) return nullptr;
        runs = std::make_unique<RunImage>(info.Width, info.Height);
    }
    // Bitmaps and interlaced PNGs: the whole picture once, then runs.
    SDL_Surface* decoded = DecodeImageFile(path, info);
    SDL_Surface* pixels = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (pixels == nullptr) {
        *why = "damaged (" + std::string(SDL_GetError()) + ")";
        return nullptr;
    }
    for (int y = 0; y < pixels->h; ++y) {
        // Lines are found by pitch, since a surface may pad its rows. Only the picture's own width
        // is copied, and DecodeImageFile has already checked that it matches the row buffer.
        const auto* line = static_cast<const uint8_t*>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch;
        std::memcpy(row.data(), line, row.size() * sizeof(uint32_t));
        runs->AddRow(row.data());
    }
    SDL_FreeSurface(pixels);
    return runs;
}

// Reads at most 32 bytes of the file and writes *info only on success. The other functions here
// rely on the sizes it has checked.
bool ProbeImageFile(const std::string& path, ImageInfo* info, std::string* why) {
    std::string ignored;
    if (why == nullptr) why = &ignored;
    files::CheckedFile file;
    // The picture's size is not known yet, so the general limit applies. The tighter one for its
    // dimensions follows once the header is read.
    if (!file.Open(path, MaxImageFileBytes, *why)) return false;
    std::array<uint8_t, 32> header{};
    const size_t got = file.ReadUpTo(header.data(), header.size());
    int64_t w = 0, h = 0;
    if (got == 0) {
        *why = "empty file";
        return false;
    }
    if (!SizeFromHeader(header, got, &w, &h)) {
        *why = "not a BMP or PNG image";
        return false;
    }
    // Must come before the narrowing to int below. 10000 x 8000 is refused although each side
    // fits, because 80 million pixels exceed the budget of 72 million.
    if (!ImageSizeFits(w, h)) {
        *why = "damaged (its header claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels)";
        return false;
    }
    const uint64_t size = file.Size();
    if (size > ImageFileBytesFor(w, h)) {
        *why = "damaged (" + std::to_string(size) + " bytes, far more than a " + std::to_string(w) + " x " +
               std::to_string(h) + " image takes)";
        return false;
    }
    info->Width = static_cast<int>(w);
    info->Height = static_cast<int>(h);
    info->FileSize = static_cast<int64_t>(size);
    info->Png = IsPng(header.data(), got);
    return true;
}

bool FileLooksWhole(const std::string& path, const ImageInfo& info, std::string* why) {
    std::string ignored;
    if (why == nullptr) why = &ignored;
    files::CheckedFile checked;
    std::string reason;
    // ProbeImageFile has already held the file to this same limit, so failing now is reported as a
    // change in between.
    if (!checked.Open(path, ImageFileBytesFor(info.Width, info.Height), reason)) {
        *why = "changed while being read";
        return false;
    }
    if (!info.Png) {
        // A bitmap's header says how long it must be; the rows need not be read.
        std::vector<uint8_t> header(54);
        // Cut down to what was really read, so that BmpIsWhole sees a short file as short rather
        // than padded with zeros.
        header.resize(checked.ReadUpTo(header.data(), header.size()));
        if (BmpIsWhole(header, info)) return true;
        *why = CutShort;
        return false;
    }
    std::string text;
    if (!checked.ReadAll(text, reason)) {
        *why = "changed while being read";
        return false;
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    text = std::string();
    if (static_cast<int64_t>(bytes.size()) != info.FileSize) {
        *why = "changed while being read";
        return false;
    }
    return PngIsWhole(bytes, why);
}

// The caller owns the surface and frees it. Null stands for a failed load, a size other than the
// probed one, or a failed conversion; any other result has a layout CopyKeyed can read.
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

// Keep this list in step with the switch in CopyKeyed: a format added only here would be read
// there as RGB24, its default.
bool CanCopyKeyed(const SDL_Surface* from) {
    switch (from->format->format) {
    case SDL_PIXELFORMAT_RGB24:
    case SDL_PIXELFORMAT_BGR24:
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_ARGB8888:
        return true;
    default:
        return false;
    }
}

// By hand rather than through SDL's general converter, which is several times
// slower on the big 24-bit backgrounds.
void CopyKeyed(const SDL_Surface* from, const SDL_Rect& area, bool mirrored, uint32_t* to, int toPitch) {
    // Byte offsets of the colours within a pixel, starting out as RGB24.
    int r = 0, g = 1, b = 2, step = 3;
    bool alpha = false;
    switch (from->format->format) {
    case SDL_PIXELFORMAT_BGR24:
        r = 2, b = 0;
        break;
    case SDL_PIXELFORMAT_ABGR8888:
        step = 4, alpha = true;
        break;  // R, G, B, A in memory
    case SDL_PIXELFORMAT_ARGB8888:
        r = 2, b = 0, step = 4, alpha = true;
        break;  // B, G, R, A
    default:
        break;
    }
    for (int y = 0; y < area.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(area.y + y) * from->pitch;
        // toPitch counts bytes, not pixels, so the row is stepped to through a byte pointer.
        auto* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to) + static_cast<ptrdiff_t>(y) * toPitch);
        for (int x = 0; x < area.w; ++x) {
            // The area is given in mirrored coordinates: in a sheet 10 wide, column 4 of the
            // mirrored copy reads source column 5. Blit turns its area round the same way before
            // using the mirrored tiles.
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
    // A file whose time cannot be read counts as not decoding, and that answer is not remembered.
    if (error) return false;
    const CacheKey key{path, info.FileSize, static_cast<int64_t>(modified.time_since_epoch().count())};
    {
        const std::lock_guard lock(guard);
        if (const auto it = known.find(key); it != known.end()) return it->second;
    }
    // Decoded without the lock, so a slow picture does not hold up lookups of others. Two threads
    // may decode the same file at once, and each then stores its result under the same key.
    SDL_Surface* pixels = DecodeImageFile(path, info);
    const bool ok = pixels != nullptr;
    SDL_FreeSurface(pixels);
    const std::lock_guard lock(guard);
    known[key] = ok;
    return ok;
}

}  // namespace kit::detail
