// Images: loading BMP and PNG files, cutting sheets into frames, and drawing
// them unscaled, stretched or rotated with the black colour key.
//
// A file becomes one Sheet (its pixels, later its textures); every handle is
// an Image, a rectangle of a sheet, so the frames of a sprite sheet share one
// texture. Pure black pixels get alpha 0 in the textures, which is the colour
// key: a transparent draw blends, an opaque draw copies and shows them black.
//
// Opaque pictures (backgrounds) take another road: they are decoded into runs
// (RunImage) on the worker and shown through a screen-sized window texture
// without a key, which is refilled only where the view has moved, and which
// PrepareGraph has a worker fill ahead for a view to come (ViewRings). So a
// map's background costs a megabyte or two, all of them can be ready before
// play, no frame builds a 68 MB texture, and none writes a whole new view.
//
// Nothing should be built on the frame that first draws it: after each
// present, one image whose decode has finished gets its textures (and, on the
// software renderer, its mirrored copy), so by the end of the title every
// sheet is ready. A draw that still finds work to do does it at once and
// counts it (testing::BuildsOnDraw).
#include "kit/Images.h"

#include "kit/DecodeQueue.h"
#include "kit/Internal.h"
#include "kit/LoadReport.h"
#include "kit/OpaqueSpans.h"
#include "kit/State.h"
#include "kit/Testing.h"
#include "kit/ViewRings.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace kit {
namespace detail {
namespace {

struct Tile {
    SDL_Texture* Texture = nullptr;
    SDL_Rect Area{};                     // the part of the sheet it holds
    std::unique_ptr<OpaqueSpans> Spans;  // a keyed texture's opaque pixels, software renderer only
};

void ForgetRing(const RunImage* runs);

struct Sheet {
    int Width = 0, Height = 0;
    bool Opaque = false;                 // no colour key; kept as runs
    std::unique_ptr<RunImage> Runs;      // an opaque sheet's pixels once decoded
    SDL_Surface* Pixels = nullptr;       // as decoded; null on the headless backend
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
        ForgetRing(Runs.get());  // a later picture may come to live at the same address
    }
};

struct Image {
    std::shared_ptr<Sheet> Source;
    SDL_Rect Area{};
};

ViewRings rings;  // see "The window textures of opaque pictures" below

// Handles keep counting across End and Init, so a handle from an earlier
// session never names an image of a later one.
int handleBase = 0;
std::vector<std::unique_ptr<Image>> images;

bool stripUploads = false;  // tests: the accelerated renderers' way on any renderer
int buildsOnDraw = 0;
int backgroundCopies = 0;     // tests: copies of opaque pictures to the screen
int spriteCopies = 0;         // tests: keyed draws the kit wrote into the screen itself
bool ownScreenWrites = true;  // benchmarks: off for a floor SDL copies itself

const char* const DrawingNothing = "drawing nothing in its place";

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

// Pictures of more pixels than this are only checked, not decoded, by the
// headless backend: decoding a large background costs a fifth of a second.
constexpr int64_t HeadlessDecodeLimit = 4'000'000;

std::shared_ptr<Sheet> LoadSheet(const std::string& catalogueName, bool opaque) {
    static const bool formatsReady = (IMG_Init(IMG_INIT_PNG), true);  // before any worker decodes
    (void)formatsReady;
    const std::string path = ContentPath(catalogueName);
    ImageInfo info;
    std::string why;
    const auto refuse = [&] {
        ReportUnloadable(catalogueName, why, DrawingNothing);
        return nullptr;
    };
    if (!ProbeImageFile(path, &info, &why)) return refuse();
    auto sheet = std::make_shared<Sheet>();
    sheet->Width = info.Width;
    sheet->Height = info.Height;
    sheet->Opaque = opaque;
    // Only the header and the checksums are read now, which catches missing,
    // cut and damaged files at once.
    if (!FileLooksWhole(path, info, &why)) return refuse();
    if (Recording()) {
        // Nothing is shown, but a small file must still decode to give a
        // handle (remembered per file and process).
        if (int64_t{info.Width} * info.Height <= HeadlessDecodeLimit && !DecodesCleanly(path, info)) {
            why = "damaged (it does not decode)";
            return refuse();
        }
        return sheet;
    }
    // The pixels decode in the background and are made ready after a
    // present; a draw that comes first waits for them.
    sheet->Pending = std::make_shared<DecodeJob>(catalogueName, path, info, opaque);
    decoder.Submit(sheet->Pending);
    return sheet;
}

// Converted straight into texture memory, so no 32-bit copy of a large
// picture ever exists beside its texture. The software renderer's textures
// are plain memory we may write into; on the accelerated renderers a
// streaming texture would keep a second copy, so they get static textures
// filled a strip at a time.
// Writes `area` of a sheet as 32-bit rows at `to`.
using PixelWriter = std::function<void(const SDL_Rect& area, uint32_t* to, int pitch)>;

bool FillTexture(SDL_Texture* texture, const SDL_Rect& area, const PixelWriter& write, std::vector<uint32_t>* strip) {
    if (SoftwareRenderer() && !stripUploads) {
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &out, &pitch) != 0) return false;
        write(area, static_cast<uint32_t*>(out), pitch);
        SDL_UnlockTexture(texture);
        return true;
    }
    constexpr int StripRows = 64;
    strip->resize(static_cast<size_t>(area.w) * StripRows);
    for (int row = 0; row < area.h; row += StripRows) {
        const int rows = std::min(StripRows, area.h - row);
        write({area.x, area.y + row, area.w, rows}, strip->data(), area.w * 4);
        const SDL_Rect part{0, row, area.w, rows};
        if (SDL_UpdateTexture(texture, &part, strip->data(), area.w * 4) != 0) return false;
    }
    return true;
}

bool MakeTiles(int width, int height, Uint32 format, const PixelWriter& write, std::vector<Tile>* tiles) {
    SDL_Renderer* renderer = Renderer();
    const int limit = MaxTextureSide();
    const int side = limit > 0 ? limit : std::max(width, height);
    const SDL_TextureAccess access =
        SoftwareRenderer() && !stripUploads ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    std::vector<uint32_t> strip;
    for (int y = 0; y < height; y += side) {
        for (int x = 0; x < width; x += side) {
            const SDL_Rect area{x, y, std::min(side, width - x), std::min(side, height - y)};
            SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, area.w, area.h);
            if (texture == nullptr) return false;
            tiles->push_back({texture, area, nullptr});
            if (!FillTexture(texture, area, write, &strip)) return false;
        }
    }
    return true;
}

// Where the kit may write the screen's pixels itself, a keyed texture also
// gets its opaque spans, read back from the texture's own memory.
void FindSpans(Tile& tile) {
    if (!SoftwareRenderer() || stripUploads) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tile.Texture, nullptr, &pixels, &pitch) != 0) return;
    auto spans = std::make_unique<OpaqueSpans>(static_cast<const uint32_t*>(pixels), tile.Area.w, tile.Area.h, pitch);
    SDL_UnlockTexture(tile.Texture);
    if (spans->Usable()) tile.Spans = std::move(spans);
}

bool MakeKeyedTiles(const SDL_Surface* pixels, bool mirrored, std::vector<Tile>* tiles) {
    if (!MakeTiles(
            pixels->w, pixels->h, SDL_PIXELFORMAT_ARGB8888,
            [&](const SDL_Rect& area, uint32_t* to, int pitch) { CopyKeyed(pixels, area, mirrored, to, pitch); },
            tiles)) {
        return false;
    }
    for (Tile& tile : *tiles) FindSpans(tile);
    return true;
}

void ExpandRuns(const RunImage& runs, const SDL_Rect& area, uint32_t* to, int pitch) {
    for (int y = 0; y < area.h; ++y) {
        runs.ExpandRow(area.y + y, area.x, area.w,
                       reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to) + static_cast<ptrdiff_t>(y) * pitch));
    }
}

void DropTiles(std::vector<Tile>* tiles) {
    for (const Tile& tile : *tiles) SDL_DestroyTexture(tile.Texture);
    tiles->clear();
}

// An opaque sheet's runs, waiting for the decode if it is still running.
bool EnsureRuns(Sheet& sheet, bool onDraw) {
    if (sheet.Pending) {
        if (onDraw && !decoder.Ready(*sheet.Pending)) ++buildsOnDraw;
        sheet.Runs = decoder.TakeRuns(*sheet.Pending);
        sheet.Pending.reset();
        sheet.TexturesFailed = !sheet.Runs;
    }
    return sheet.Runs != nullptr;
}

// A keyed sheet's textures, and on the software renderer its mirrored copy
// (which that renderer would otherwise draw through its slow rotation path).
// The decoded pixels go as soon as the textures hold them.
bool EnsureTiles(Sheet& sheet, bool onDraw) {
    if (!sheet.Tiles.empty()) return true;
    if (sheet.Opaque) {
        // Scaled, turned or mirrored draws of an opaque picture: whole
        // textures, made from the runs. The game never asks for one.
        if (sheet.TexturesFailed || !EnsureRuns(sheet, onDraw)) return false;
        if (onDraw) ++buildsOnDraw;
        const RunImage& runs = *sheet.Runs;
        if (!MakeTiles(
                sheet.Width, sheet.Height, SDL_PIXELFORMAT_RGB888,
                [&](const SDL_Rect& area, uint32_t* to, int pitch) { ExpandRuns(runs, area, to, pitch); },
                &sheet.Tiles)) {
            DropTiles(&sheet.Tiles);
            sheet.TexturesFailed = true;
            return false;
        }
        return true;
    }
    if (sheet.Pending) {
        sheet.Pixels = decoder.Take(*sheet.Pending);
        sheet.Pending.reset();
        sheet.TexturesFailed = sheet.Pixels == nullptr;
    }
    if (sheet.TexturesFailed || sheet.Pixels == nullptr) return false;
    if (onDraw) ++buildsOnDraw;
    if (!MakeKeyedTiles(sheet.Pixels, false, &sheet.Tiles)) {
        DropTiles(&sheet.Tiles);
        sheet.TexturesFailed = true;
        return false;
    }
    if (SoftwareRenderer() && !MakeKeyedTiles(sheet.Pixels, true, &sheet.Mirrored)) {
        DropTiles(&sheet.Mirrored);
        sheet.MirrorFailed = true;
    }
    SDL_FreeSurface(sheet.Pixels);
    sheet.Pixels = nullptr;
    return true;
}

bool HasMirrored(const Sheet& sheet) { return !sheet.Mirrored.empty(); }

// --- The window textures of opaque pictures ----------------------------------
//
// See ViewRings. Where the kit reaches the screen's pixels itself, a texture's
// rows go there in one pass of plain copies (two a row where the wrap splits
// it); SDL's own copy streams past the cache and costs half again as much,
// and split at the wrap up to four times as many calls. Elsewhere the texture
// is drawn in up to four pieces. (The textures themselves, `rings`, are
// defined before the images, so that a picture that outlives the kit still
// finds them when it goes.)

// Views asked for by PrepareGraph, started after the next present or, when
// no texture can take them yet (the picture is still decoding, or both
// textures are in use), after a later one. Those of one frame replace those
// of the frames before.
struct WaitingView {
    std::shared_ptr<Sheet> Source;
    SDL_Rect View{};
};
std::vector<WaitingView> waitingViews;
uint64_t framesEnded = 0;
uint64_t viewsAskedIn = 0;  // the frame of the last PrepareGraph

// True when the view is started, written already, or cannot be had at all.
bool StartView(const WaitingView& wanted) {
    Sheet& sheet = *wanted.Source;
    if (sheet.Pending) {
        if (!decoder.Ready(*sheet.Pending)) return false;
        // The decode is done: taking its runs costs nothing.
        if (EnsureRuns(sheet, false)) rings.MakeTextures();
    }
    if (!sheet.Runs) return true;
    // Shares the sheet's ownership, so the runs live until the view is written.
    return rings.Prepare(std::shared_ptr<const RunImage>(wanted.Source, sheet.Runs.get()), wanted.View);
}

// Copies `view` from the ring straight into the screen's pixels at `at`.
// False where the kit cannot reach them (see WriteScreenRows).
bool CopyRingToScreen(SDL_Texture* ring, const SDL_Rect& view, const SDL_Rect& at) {
    if (!ownScreenWrites || !SoftwareRenderer() || stripUploads || !DrawingOpaque()) return false;
    void* pixels = nullptr;
    int pitch = 0;
    // The software renderer's texture is plain memory: locking it costs nothing.
    if (SDL_LockTexture(ring, nullptr, &pixels, &pitch) != 0) return false;
    const int rx = ViewRings::Wrap(view.x, ViewRings::Width);
    const int first = std::min(view.w, ViewRings::Width - rx);
    const bool done = WriteScreenRows(at, [&](int y, uint32_t* row) {
        const int ry = ViewRings::Wrap(view.y + y - at.y, ViewRings::Height);
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(ry) * pitch);
        std::memcpy(row, from + rx, static_cast<size_t>(first) * sizeof(uint32_t));
        if (first < view.w) std::memcpy(row + first, from, static_cast<size_t>(view.w - first) * sizeof(uint32_t));
    });
    SDL_UnlockTexture(ring);
    return done;
}

void ForgetRing(const RunImage* runs) { rings.Forget(runs); }

// A keyed draw at the texture's own size under an opaque blend: copies the
// opaque spans of `src` (texture coordinates) straight into the screen's
// pixels at `dst`, clipped to the screen. Every pixel comes out as the
// renderer's blended copy gives it, since no pixel of a texture with spans
// is partly transparent. False, having done nothing, where the kit cannot
// reach the screen's pixels (see WriteScreenRows).
bool CopySpansToScreen(const Tile& tile, const SDL_Rect& src, const SDL_Rect& dst) {
    if (!ownScreenWrites || !tile.Spans || !DrawingOpaque() || src.w != dst.w || src.h != dst.h) return false;
    const SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&dst, &screen, &shown)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tile.Texture, nullptr, &pixels, &pitch) != 0) return false;
    // Screen x + dx is texture x, and so for y.
    const int dx = src.x - dst.x, dy = src.y - dst.y;
    const OpaqueSpans& spans = *tile.Spans;
    const bool done = WriteScreenRows(shown, [&](int y, uint32_t* row) {
        const int ty = y + dy;
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(ty) * pitch);
        uint32_t* const rowStart = row - shown.x - dx;  // indexed by texture x
        spans.ForEachIn(ty, shown.x + dx, shown.x + shown.w + dx, [&](int x, int count) {
            std::memcpy(rowStart + x, from + x, static_cast<size_t>(count) * sizeof(uint32_t));
        });
    });
    SDL_UnlockTexture(tile.Texture);
    if (done) ++spriteCopies;
    return done;
}

// Where and how an image lands on the screen: the unrotated rectangle, then a
// rotation in degrees (clockwise) about its centre and optional flips.
struct Placement {
    double X = 0, Y = 0, W = 0, H = 0;
    double Angle = 0;
    bool FlipH = false, FlipV = false;
};

int RoundToInt(double value) { return static_cast<int>(std::lround(std::clamp(value, -1.0e9, 1.0e9))); }

// False when nothing of the placement can reach the screen.
bool MayShow(const Placement& p) {
    const double cx = p.X + p.W / 2, cy = p.Y + p.H / 2;
    const double reach = p.Angle == 0 ? 0 : std::hypot(p.W, p.H) / 2;
    const double halfW = p.Angle == 0 ? std::abs(p.W) / 2 : reach;
    const double halfH = p.Angle == 0 ? std::abs(p.H) / 2 : reach;
    return cx + halfW >= 0 && cx - halfW <= ScreenWidth && cy + halfH >= 0 && cy - halfH <= ScreenHeight;
}

bool CoversScreen(const Placement& p, bool transparent) {
    return !transparent && p.Angle == 0 && DrawingOpaque() && RoundToInt(p.X) <= 0 && RoundToInt(p.Y) <= 0 &&
           RoundToInt(p.X + p.W) >= ScreenWidth && RoundToInt(p.Y + p.H) >= ScreenHeight;
}

// An opaque picture drawn at its own size, unturned and unmirrored (the
// backgrounds): through the window texture. False when the placement needs
// the general road.
bool BlitThroughRing(Image& image, const Placement& p) {
    Sheet& sheet = *image.Source;
    const SDL_Rect& area = image.Area;
    if (p.Angle != 0 || p.FlipH || p.FlipV || p.W != area.w || p.H != area.h || p.X != std::floor(p.X) ||
        p.Y != std::floor(p.Y) || std::abs(p.X) > 1.0e8 || std::abs(p.Y) > 1.0e8) {
        return false;
    }
    if (!EnsureRuns(sheet, true)) return true;
    const int x = static_cast<int>(p.X), y = static_cast<int>(p.Y);
    // The part of the picture in view, in picture coordinates.
    const SDL_Rect screen{area.x - x, area.y - y, ScreenWidth, ScreenHeight};
    SDL_Rect view{};
    if (!SDL_IntersectRect(&screen, &area, &view)) return true;
    const SDL_Rect onScreen{x + view.x - area.x, y + view.y - area.y, view.w, view.h};
    // What the picture leaves of a pending fill is all that gets filled.
    if (DrawingOpaque()) CoveringDrawOver(onScreen);
    bool made = false;
    SDL_Texture* ring = rings.Hold(*sheet.Runs, view, &made);
    if (made) ++buildsOnDraw;
    if (ring == nullptr) return true;
    if (CopyRingToScreen(ring, view, onScreen)) {
        ++backgroundCopies;
        return true;
    }
    UseTextureBlend(ring, false);
    ViewRings::ForEachWrapped(view, [&](const SDL_Rect& piece, int rx, int ry) {
        const SDL_Rect src{rx, ry, piece.w, piece.h};
        const SDL_Rect dst{x + piece.x - area.x, y + piece.y - area.y, piece.w, piece.h};
        SDL_RenderCopy(Renderer(), ring, &src, &dst);
        ++backgroundCopies;
    });
    return true;
}

void Blit(Image& image, Placement p, bool transparent) {
    Sheet& sheet = *image.Source;
    if (!MayShow(p)) return;
    if (sheet.Opaque && BlitThroughRing(image, p)) return;
    if (!EnsureTiles(sheet, true)) return;
    SDL_Renderer* renderer = Renderer();
    SDL_Rect area = image.Area;
    const std::vector<Tile>* tiles = &sheet.Tiles;
    if (p.FlipH && p.Angle == 0 && SoftwareRenderer() && HasMirrored(sheet)) {
        tiles = &sheet.Mirrored;
        area.x = sheet.Width - area.x - area.w;
        p.FlipH = false;
    }
    if (CoversScreen(p, transparent)) CoveringDraw();
    const double kx = p.W / area.w, ky = p.H / area.h;
    const double cx = p.X + p.W / 2, cy = p.Y + p.H / 2;
    const int flip = (p.FlipH ? SDL_FLIP_HORIZONTAL : 0) | (p.FlipV ? SDL_FLIP_VERTICAL : 0);
    const bool mayCopySpans = transparent && !sheet.Opaque && flip == 0;
    for (const Tile& tile : *tiles) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&tile.Area, &area, &part)) continue;
        double rx = part.x - area.x, ry = part.y - area.y;
        if (p.FlipH) rx = area.w - rx - part.w;
        if (p.FlipV) ry = area.h - ry - part.h;
        const SDL_Rect src{part.x - tile.Area.x, part.y - tile.Area.y, part.w, part.h};
        UseTextureBlend(tile.Texture, transparent && !sheet.Opaque);
        if (p.Angle == 0) {
            // Whole pixels, rounded at both edges, so tiles meet without seams.
            const int x0 = RoundToInt(p.X + rx * kx), x1 = RoundToInt(p.X + (rx + part.w) * kx);
            const int y0 = RoundToInt(p.Y + ry * ky), y1 = RoundToInt(p.Y + (ry + part.h) * ky);
            const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            if (mayCopySpans && CopySpansToScreen(tile, src, dst)) continue;
            if (flip == 0) {
                SDL_RenderCopy(renderer, tile.Texture, &src, &dst);
            } else {
                SDL_RenderCopyEx(renderer, tile.Texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
        } else if (!SoftwareRenderer() || OutputScale() == 1) {
            const SDL_FRect dst{static_cast<float>(p.X + rx * kx), static_cast<float>(p.Y + ry * ky),
                                static_cast<float>(part.w * kx), static_cast<float>(part.h * ky)};
            const SDL_FPoint centre{static_cast<float>(cx - dst.x), static_cast<float>(cy - dst.y)};
            SDL_RenderCopyExF(renderer, tile.Texture, &src, &dst, p.Angle, &centre,
                              static_cast<SDL_RendererFlip>(flip));
        } else {
            // SDL's software renderer moves a turned copy by the letterbox
            // bar times (1 - scale) and clips it there; placed in output
            // pixels it lands where the accelerated renderers put it, and is
            // still scaled only once.
            const OutputDrawing output;
            const double k = output.Scale;
            const SDL_FRect dst{static_cast<float>((p.X + rx * kx) * k), static_cast<float>((p.Y + ry * ky) * k),
                                static_cast<float>(part.w * kx * k), static_cast<float>(part.h * ky * k)};
            const SDL_FPoint centre{static_cast<float>(cx * k - dst.x), static_cast<float>(cy * k - dst.y)};
            SDL_RenderCopyExF(renderer, tile.Texture, &src, &dst, p.Angle, &centre,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
}

void RecordImage(const char* op, int handle, int x1, int y1, int x2, int y2, bool transparent, double scale = 1.0,
                 double angle = 0.0, bool mirror = false) {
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

void MakeOneReady() {
    // One image a frame, the first whose decode is done: a sprite sheet's
    // textures cost a few milliseconds, taking the runs of a background
    // nothing; either way no frame carries more than one.
    Sheet* last = nullptr;
    for (const std::unique_ptr<Image>& image : images) {
        if (!image || image->Source.get() == last) continue;
        Sheet& sheet = *image->Source;
        last = &sheet;
        if (!sheet.Pending || !decoder.Ready(*sheet.Pending)) continue;
        if (sheet.Opaque) {
            if (EnsureRuns(sheet, false)) rings.MakeTextures();
        } else {
            EnsureTiles(sheet, false);
        }
        return;
    }
}

}  // namespace

void ImagesHoldBackground(bool hold) { decoder.Quiet(hold); }

void ImagesEndFrame() {
    ++framesEnded;
    rings.EndFrame();
    std::erase_if(waitingViews, StartView);
    MakeOneReady();
}

void ImagesStop() {
    decoder.Stop();
    handleBase += static_cast<int>(images.size());
    images.clear();
    rings.Stop();
    waitingViews.clear();
}

}  // namespace detail

void testing::SetStripUploads(bool on) { detail::stripUploads = on; }
int testing::BuildsOnDraw() { return detail::buildsOnDraw; }
int testing::OpaqueCopies() { return detail::backgroundCopies; }
int testing::OwnSpriteCopies() { return detail::spriteCopies; }
void testing::SetOwnScreenWrites(bool on) { detail::ownScreenWrites = on; }
int64_t testing::OpaquePixelsWrittenOnDraw() { return detail::rings.PixelsWrittenOnDraw(); }
int testing::ViewsPrepared() { return detail::rings.Prepared(); }
int testing::ViewsAwaited() { return detail::rings.Awaited(); }

bool testing::ImagesPending() { return ImagesStillLoading() > 0; }

int ImagesStillLoading() {
    int loading = 0;
    const detail::Sheet* last = nullptr;
    for (const std::unique_ptr<detail::Image>& image : detail::images) {
        if (!image || image->Source.get() == last) continue;
        last = image->Source.get();
        if (image->Source->Pending) ++loading;
    }
    return loading;
}

namespace {

int LoadWhole(const std::string& catalogueName, bool opaque) {
    if (!detail::State().Started) return -1;
    std::shared_ptr<detail::Sheet> sheet = detail::LoadSheet(catalogueName, opaque);
    if (!sheet) return -1;
    const SDL_Rect whole{0, 0, sheet->Width, sheet->Height};
    return detail::Store(std::move(sheet), whole);
}

}  // namespace

int LoadGraph(const std::string& catalogueName) { return LoadWhole(catalogueName, false); }
int LoadOpaqueGraph(const std::string& catalogueName) { return LoadWhole(catalogueName, true); }

int LoadDivGraph(const std::string& catalogueName, int all, int across, int down, int w, int h, int* table) {
    if (table == nullptr || all <= 0) return -1;
    std::fill(table, table + all, -1);
    if (!detail::State().Started || across <= 0 || down <= 0 || w <= 0 || h <= 0 ||
        int64_t{all} > int64_t{across} * down) {
        return -1;
    }
    std::shared_ptr<detail::Sheet> sheet = detail::LoadSheet(catalogueName, false);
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

int PrepareGraph(int x, int y, int image) {
    detail::Image* found = detail::Find(image);
    if (found == nullptr) return -1;
    if (detail::Recording() || !found->Source->Opaque) return 0;
    const SDL_Rect& area = found->Area;
    // The view a DrawGraph at (x, y) will show, as the draw works it out.
    const SDL_Rect screen{area.x - x, area.y - y, ScreenWidth, ScreenHeight};
    SDL_Rect view{};
    if (!SDL_IntersectRect(&screen, &area, &view)) return 0;
    if (detail::viewsAskedIn != detail::framesEnded) {
        detail::waitingViews.clear();
        detail::rings.Unreserve();
    }
    detail::viewsAskedIn = detail::framesEnded;
    // Started after the present, so the worker writes while the frame sleeps
    // rather than beside the drawing of the frame that asked.
    detail::waitingViews.push_back({found->Source, view});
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
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale <= 0 || scale > 64 || std::abs(angle) > 1.0e6) {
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
