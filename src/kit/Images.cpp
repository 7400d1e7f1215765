// Images: loading BMP and PNG files, cutting sheets into frames, and drawing
// them unscaled, stretched or rotated with the black colour key.
//
// A file becomes one Sheet (its pixels, later its textures); every handle is
// an Image, a rectangle of a sheet, so the frames of a sprite sheet share one
// texture. Pure black pixels get alpha 0 in the textures, which is the colour
// key: a transparent draw blends, an opaque draw copies and shows them black.
#include "kit/Images.h"

#include "kit/DecodeQueue.h"
#include "kit/Internal.h"
#include "kit/State.h"
#include "kit/Testing.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kit {
namespace detail {
namespace {

struct Tile {
    SDL_Texture* Texture = nullptr;
    SDL_Rect Area{};  // the part of the sheet it holds
};

struct Sheet {
    int Width = 0, Height = 0;
    SDL_Surface* Pixels = nullptr;  // as decoded; null on the headless backend
    std::shared_ptr<DecodeJob> Pending;  // pixels still being decoded
    bool TexturesFailed = false;
    std::vector<Tile> Tiles;
    std::vector<Tile> Mirrored;  // left-right mirrored copy, software renderer only
    bool MirrorFailed = false;

    Sheet() = default;
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet() {
        for (const Tile& tile : Tiles) SDL_DestroyTexture(tile.Texture);
        for (const Tile& tile : Mirrored) SDL_DestroyTexture(tile.Texture);
        SDL_FreeSurface(Pixels);
    }
};

struct Image {
    std::shared_ptr<Sheet> Source;
    SDL_Rect Area{};
};

// Handles keep counting across End and Init, so a handle from an earlier
// session never names an image of a later one.
int handleBase = 0;
std::vector<std::unique_ptr<Image>> images;

bool stripUploads = false;  // tests: the accelerated renderers' way on any renderer

// Sheets of more pixels than this keep only their textures once made: the
// decoded pixels of a large background are tens of megabytes.
constexpr int64_t KeepPixelsLimit = 4'000'000;

Image* Find(int handle) {
    if (handle < handleBase) return nullptr;
    const auto index = static_cast<size_t>(handle - handleBase);
    return index < images.size() ? images[index].get() : nullptr;
}

int Store(std::shared_ptr<Sheet> sheet, SDL_Rect area) {
    images.push_back(std::make_unique<Image>(Image{std::move(sheet), area}));
    return handleBase + static_cast<int>(images.size()) - 1;
}

DecodeQueue decoder;

std::shared_ptr<Sheet> LoadSheet(const std::string& catalogueName) {
    static const bool formatsReady = (IMG_Init(IMG_INIT_PNG), true);  // before any worker decodes
    (void)formatsReady;
    const std::string path = ContentPath(catalogueName);
    ImageInfo info;
    if (!ProbeImageFile(path, &info)) return nullptr;
    auto sheet = std::make_shared<Sheet>();
    sheet->Width = info.Width;
    sheet->Height = info.Height;
    const bool large = int64_t{info.Width} * info.Height > KeepPixelsLimit;
    if (Recording()) {
        // Nothing is shown, but a file must still be sound to give a handle.
        // Sprite sheets are decoded (once per file and process); the large
        // backgrounds are checked chunk by chunk, which catches cut and
        // damaged files at a fraction of the time.
        const bool sound = large ? FileLooksWhole(path, info) : DecodesCleanly(path, info);
        return sound ? sheet : nullptr;
    }
    // Only the header and the checksums are read now; the pixels decode in
    // the background and the first draw waits for them.
    if (!FileLooksWhole(path, info)) return nullptr;
    sheet->Pending = std::make_shared<DecodeJob>(path, info);
    decoder.Submit(sheet->Pending);
    return sheet;
}

// Converted straight into texture memory, so no 32-bit copy of a large
// picture ever exists beside its texture. The software renderer's textures
// are plain memory we may write into; on the accelerated renderers a
// streaming texture would keep a second copy, so they get static textures
// filled a strip at a time.
bool FillTexture(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_Rect& area, bool mirrored,
                 std::vector<uint32_t>* strip) {
    if (SoftwareRenderer() && !stripUploads) {
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &out, &pitch) != 0) return false;
        CopyKeyed(pixels, area, mirrored, static_cast<uint32_t*>(out), pitch);
        SDL_UnlockTexture(texture);
        return true;
    }
    constexpr int StripRows = 64;
    strip->resize(static_cast<size_t>(area.w) * StripRows);
    for (int row = 0; row < area.h; row += StripRows) {
        const int rows = std::min(StripRows, area.h - row);
        CopyKeyed(pixels, {area.x, area.y + row, area.w, rows}, mirrored, strip->data(), area.w * 4);
        const SDL_Rect part{0, row, area.w, rows};
        if (SDL_UpdateTexture(texture, &part, strip->data(), area.w * 4) != 0) return false;
    }
    return true;
}

bool MakeTiles(const SDL_Surface* pixels, bool mirrored, std::vector<Tile>* tiles) {
    SDL_Renderer* renderer = Renderer();
    const int limit = MaxTextureSide();
    const int side = limit > 0 ? limit : std::max(pixels->w, pixels->h);
    const SDL_TextureAccess access =
        SoftwareRenderer() && !stripUploads ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    std::vector<uint32_t> strip;
    for (int y = 0; y < pixels->h; y += side) {
        for (int x = 0; x < pixels->w; x += side) {
            const SDL_Rect area{x, y, std::min(side, pixels->w - x), std::min(side, pixels->h - y)};
            SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, area.w, area.h);
            if (texture == nullptr) return false;
            tiles->push_back({texture, area});
            if (!FillTexture(texture, pixels, area, mirrored, &strip)) return false;
        }
    }
    return true;
}

void DropTiles(std::vector<Tile>* tiles) {
    for (const Tile& tile : *tiles) SDL_DestroyTexture(tile.Texture);
    tiles->clear();
}

bool EnsureTiles(Sheet& sheet) {
    if (!sheet.Tiles.empty()) return true;
    if (sheet.Pending) {
        sheet.Pixels = decoder.Take(*sheet.Pending);
        sheet.Pending.reset();
        sheet.TexturesFailed = sheet.Pixels == nullptr;
    }
    if (sheet.TexturesFailed || sheet.Pixels == nullptr) return false;
    if (!MakeTiles(sheet.Pixels, false, &sheet.Tiles)) {
        DropTiles(&sheet.Tiles);
        sheet.TexturesFailed = true;
        return false;
    }
    if (int64_t{sheet.Width} * sheet.Height > KeepPixelsLimit) {
        SDL_FreeSurface(sheet.Pixels);
        sheet.Pixels = nullptr;
    }
    return true;
}

// The software renderer mirrors through its slow rotation path, so a sheet
// drawn mirrored gets a mirrored copy once instead.
bool EnsureMirrored(Sheet& sheet) {
    if (!sheet.Mirrored.empty()) return true;
    if (sheet.MirrorFailed || sheet.Pixels == nullptr) return false;
    const bool made = MakeTiles(sheet.Pixels, true, &sheet.Mirrored);
    if (!made) {
        DropTiles(&sheet.Mirrored);
        sheet.MirrorFailed = true;
    }
    return made;
}

// Where and how an image lands on the screen: the unrotated rectangle, then a
// rotation in degrees (clockwise) about its centre and optional flips.
struct Placement {
    double X = 0, Y = 0, W = 0, H = 0;
    double Angle = 0;
    bool FlipH = false, FlipV = false;
};

int RoundToInt(double value) {
    return static_cast<int>(std::lround(std::clamp(value, -1.0e9, 1.0e9)));
}

// False when nothing of the placement can reach the screen.
bool MayShow(const Placement& p) {
    const double cx = p.X + p.W / 2, cy = p.Y + p.H / 2;
    const double reach = p.Angle == 0 ? 0 : std::hypot(p.W, p.H) / 2;
    const double halfW = p.Angle == 0 ? std::abs(p.W) / 2 : reach;
    const double halfH = p.Angle == 0 ? std::abs(p.H) / 2 : reach;
    return cx + halfW >= 0 && cx - halfW <= ScreenWidth && cy + halfH >= 0 && cy - halfH <= ScreenHeight;
}

void Blit(Image& image, Placement p, bool transparent) {
    Sheet& sheet = *image.Source;
    if (!MayShow(p) || !EnsureTiles(sheet)) return;
    SDL_Renderer* renderer = Renderer();
    SDL_Rect area = image.Area;
    const std::vector<Tile>* tiles = &sheet.Tiles;
    if (p.FlipH && p.Angle == 0 && SoftwareRenderer() && EnsureMirrored(sheet)) {
        tiles = &sheet.Mirrored;
        area.x = sheet.Width - area.x - area.w;
        p.FlipH = false;
    }
    if (!transparent && p.Angle == 0 && DrawingOpaque() && RoundToInt(p.X) <= 0 && RoundToInt(p.Y) <= 0 &&
        RoundToInt(p.X + p.W) >= ScreenWidth && RoundToInt(p.Y + p.H) >= ScreenHeight) {
        CoveringDraw();
    }
    const double kx = p.W / area.w, ky = p.H / area.h;
    const double cx = p.X + p.W / 2, cy = p.Y + p.H / 2;
    const int flip = (p.FlipH ? SDL_FLIP_HORIZONTAL : 0) | (p.FlipV ? SDL_FLIP_VERTICAL : 0);
    for (const Tile& tile : *tiles) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&tile.Area, &area, &part)) continue;
        double rx = part.x - area.x, ry = part.y - area.y;
        if (p.FlipH) rx = area.w - rx - part.w;
        if (p.FlipV) ry = area.h - ry - part.h;
        const SDL_Rect src{part.x - tile.Area.x, part.y - tile.Area.y, part.w, part.h};
        UseTextureBlend(tile.Texture, transparent);
        if (p.Angle == 0) {
            // Whole pixels, rounded at both edges, so tiles meet without seams.
            const int x0 = RoundToInt(p.X + rx * kx), x1 = RoundToInt(p.X + (rx + part.w) * kx);
            const int y0 = RoundToInt(p.Y + ry * ky), y1 = RoundToInt(p.Y + (ry + part.h) * ky);
            const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            if (flip == 0) {
                SDL_RenderCopy(renderer, tile.Texture, &src, &dst);
            } else {
                SDL_RenderCopyEx(renderer, tile.Texture, &src, &dst, 0.0, nullptr,
                                 static_cast<SDL_RendererFlip>(flip));
            }
        } else {
            const SDL_FRect dst{static_cast<float>(p.X + rx * kx), static_cast<float>(p.Y + ry * ky),
                                static_cast<float>(part.w * kx), static_cast<float>(part.h * ky)};
            const SDL_FPoint centre{static_cast<float>(cx - dst.x), static_cast<float>(cy - dst.y)};
            SDL_RenderCopyExF(renderer, tile.Texture, &src, &dst, p.Angle, &centre,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
}

void RecordImage(const char* op, int handle, int x1, int y1, int x2, int y2, bool transparent,
                 double scale = 1.0, double angle = 0.0, bool mirror = false) {
    headless::DrawCall call;
    call.Op = op;
    call.X1 = x1;
    call.Y1 = y1;
    call.X2 = x2;
    call.Y2 = y2;
    call.Image = handle;
    call.Fill = transparent;
    call.Scale = scale;
    call.Angle = angle;
    call.Mirror = mirror;
    Record(std::move(call));
}

}  // namespace

void ImagesHoldBackground(bool hold) { decoder.Quiet(hold); }

void ImagesStop() {
    decoder.Stop();
    handleBase += static_cast<int>(images.size());
    images.clear();
}

}  // namespace detail

void testing::SetStripUploads(bool on) { detail::stripUploads = on; }

int LoadGraph(const std::string& catalogueName) {
    if (!detail::State().Started) return -1;
    std::shared_ptr<detail::Sheet> sheet = detail::LoadSheet(catalogueName);
    if (!sheet) return -1;
    const SDL_Rect whole{0, 0, sheet->Width, sheet->Height};
    return detail::Store(std::move(sheet), whole);
}

int LoadDivGraph(const std::string& catalogueName, int all, int across, int down, int w, int h,
                 int* table) {
    if (table == nullptr || all <= 0) return -1;
    std::fill(table, table + all, -1);
    if (!detail::State().Started || across <= 0 || down <= 0 || w <= 0 || h <= 0 ||
        int64_t{all} > int64_t{across} * down) {
        return -1;
    }
    std::shared_ptr<detail::Sheet> sheet = detail::LoadSheet(catalogueName);
    // A grid that does not fit the sheet would cut frames out of nothing.
    if (!sheet || int64_t{across} * w > sheet->Width || int64_t{down} * h > sheet->Height) return -1;
    for (int frame = 0; frame < all; ++frame) {
        const SDL_Rect area{(frame % across) * w, (frame / across) * h, w, h};
        table[frame] = detail::Store(sheet, area);
    }
    return 0;
}

int DeleteGraph(int image) {
    detail::Image* found = detail::Find(image);
    if (found == nullptr) return -1;
    detail::images[static_cast<size_t>(image - detail::handleBase)].reset();
    return 0;
}

int GetGraphSize(int image, int* w, int* h) {
    const detail::Image* found = detail::Find(image);
    if (found == nullptr) return -1;
    if (w) *w = found->Area.w;
    if (h) *h = found->Area.h;
    return 0;
}

int DrawGraph(int x, int y, int image, bool transparent) {
    detail::Image* found = detail::Find(image);
    if (found == nullptr) return -1;
    const SDL_Rect& area = found->Area;
    if (detail::Recording()) {
        detail::RecordImage("DrawGraph", image, x, y, x + area.w, y + area.h, transparent);
    } else {
        detail::Blit(*found, {double(x), double(y), double(area.w), double(area.h)}, transparent);
    }
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int image, bool transparent) {
    detail::Image* found = detail::Find(image);
    if (found == nullptr) return -1;
    if (detail::Recording()) {
        detail::RecordImage("DrawExtendGraph", image, x1, y1, x2, y2, transparent);
        return 0;
    }
    // Corners given the other way round mirror the image on that axis.
    detail::Placement p;
    p.X = std::min(x1, x2);
    p.Y = std::min(y1, y2);
    p.W = std::abs(double(x2) - x1);
    p.H = std::abs(double(y2) - y1);
    p.FlipH = x2 < x1;
    p.FlipV = y2 < y1;
    if (p.W > 0 && p.H > 0) detail::Blit(*found, p, transparent);
    return 0;
}

int DrawRotaGraph(int x, int y, double scale, double angle, int image, bool transparent, bool mirror) {
    detail::Image* found = detail::Find(image);
    if (found == nullptr) return -1;
    // A scale or angle that is not a sane number draws nothing rather than
    // something absurd.
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale <= 0 || scale > 64 ||
        std::abs(angle) > 1.0e6) {
        return -1;
    }
    if (detail::Recording()) {
        detail::RecordImage("DrawRotaGraph", image, x, y, x, y, transparent, scale, angle, mirror);
        return 0;
    }
    detail::Placement p;
    p.W = found->Area.w * scale;
    p.H = found->Area.h * scale;
    p.X = x - p.W / 2;
    p.Y = y - p.H / 2;
    const double degrees = std::remainder(angle, 2 * std::numbers::pi) * 180.0 / std::numbers::pi;
    p.Angle = degrees == 0 ? 0.0 : degrees;  // no negative zero: it is the fast path
    p.FlipH = mirror;
    detail::Blit(*found, p, transparent);
    return 0;
}

}  // namespace kit
