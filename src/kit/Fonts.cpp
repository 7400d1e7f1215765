// Fonts: faces resolved through fontconfig with the game's own aliases, opened
// with SDL_ttf at a pixel size, measured, and drawn from cached textures.
//
// A font's size is its line height in pixels (ascent plus descent), and its
// weight picks the nearest real face of the family: no synthetic bold. A face
// is taken only if it can write its own family name, so a Japanese face name
// never silently lands on a Latin-only fallback; a text with a glyph the face
// lacks is drawn with the first other candidate that has all of its glyphs.
#include "kit/files/CheckedFile.h"
#include "kit/Internal.h"
#include "kit/LoadReport.h"
#include "kit/Testing.h"
#include "kit/State.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace kit {
namespace detail {
namespace {

struct FaceFile {
    std::string Path;
    int Index = 0;
    std::string Family;
};

// Every candidate face for one request, best first.
struct Resolution {
    std::vector<FaceFile> Faces;
    size_t Chosen = 0;  // the first face that can write the requested name
    // The family asked for and those the configuration names in its place,
    // before any generic fallback: a face of one of these is what was meant.
    std::vector<std::string> Meant;
};

// Requests resolved so far: resolving through fontconfig is the slow part,
// so a request is resolved once per process.
std::map<std::pair<std::string, int>, Resolution> resolvedFonts;

struct Font {
    std::string Family;
    int Size = 0;
    std::vector<FaceFile> Faces;    // Faces[0] is the chosen face
    std::vector<TTF_Font*> Opened;  // parallel to Faces, opened on demand
    std::vector<bool> OpenFailed;
    ~Font() {
        for (TTF_Font* face : Opened) {
            if (face) TTF_CloseFont(face);
        }
    }
};

struct CachedText {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;
    int LastUsed = 0;
    // The parts of the texture with ink in them, trimmed to it. Most of a
    // line of text is the clear space around and between its words, which
    // a blended copy leaves as it was but still pays for, pixel by pixel.
    std::vector<SDL_Rect> Ink;
};

constexpr size_t TextCacheSoftLimit = 256;
constexpr int TextCacheIdleFrames = 60;
// However many texts a frame draws, the cache keeps no more than this many,
// nor more than this many bytes of pixels: the least recently drawn go first.
constexpr size_t TextCacheHardLimit = 1024;
constexpr size_t TextCacheByteLimit = size_t{64} << 20;
// Clear columns at least this wide split a text into separately drawn
// pieces; narrower ones cost less to blend than another copy costs to start.
constexpr int InkGapColumns = 12;
constexpr size_t MaxInkPieces = 24;
constexpr size_t MaxFallbackFaces = 8;

int handleBase = 0;
std::vector<std::unique_ptr<Font>> fonts;
std::map<std::pair<int, std::string>, CachedText> textCache;
size_t textCacheBytes = 0;
int textImagesBuilt = 0;
bool inkOnly = true;
bool ttfStarted = false;

bool Debugging() {
    const char* flag = std::getenv("VASKOREL_KIT_DEBUG");
    return flag != nullptr && std::string(flag) == "1";
}

Font* Find(int handle) {
    if (handle < handleBase) return nullptr;
    const auto index = static_cast<size_t>(handle - handleBase);
    return index < fonts.size() ? fonts[index].get() : nullptr;
}

// Our fonts.conf on top of the system's; kept for the whole process, since
// building it costs tens of milliseconds and tests start the kit many times.
// A fixture content root without one borrows the installed file; a file that
// is there but will not serve is reported, naming it.
FcConfig* builtConfig = nullptr;
// Our file is a page of XML; a far longer one is not it (and fontconfig's
// parser slows more than linearly on a huge comment).
constexpr uint64_t MaxFontConfigBytes = 1u << 20;
// What stands in when no fonts.conf serves: where the system keeps fonts.
constexpr const char* SystemFontsOnly =
    "<?xml version=\"1.0\"?><fontconfig>"
    "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir><dir prefix=\"xdg\">fonts</dir>"
    "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
    "</fontconfig>";

FcConfig* Config() {
    if (builtConfig != nullptr) return builtConfig;
    builtConfig = [] {
        const std::string own = ContentRoot() + "/fonts.conf";
        std::vector<std::string> places{own};
        if (DefaultContentRoot() != ContentRoot()) places.push_back(DefaultContentRoot() + "/fonts.conf");
        std::string trouble;
        for (const std::string& place : places) {
            std::string bytes;
            std::string reason;
            if (!files::ReadCheckedFile(place, MaxFontConfigBytes, bytes, reason)) {
                if (place == own) trouble = reason;
                continue;
            }
            if (bytes.empty()) {
                if (place == own) trouble = "empty file";
                continue;
            }
            // An include could lead fontconfig into a pipe or /dev/zero,
            // past every check made here; the game's file needs none.
            if (bytes.find("<include") != std::string::npos) {
                if (place == own) trouble = "it includes other files, which the game does not follow";
                continue;
            }
            // fontconfig speaks of a damaged file without naming it: our
            // line goes first. It parses the bytes checked here, not the
            // path again.
            HeldStderr held;
            FcConfig* made = FcConfigCreate();
            if (made && FcConfigParseAndLoadFromMemory(made, reinterpret_cast<const FcChar8*>(bytes.c_str()), FcTrue) &&
                FcConfigBuildFonts(made)) {
                held.Finish("");
                if (place == own || trouble.empty()) return made;
                // The installed file stands in for a broken one in the content root.
                ReportUnloadable("fonts.conf", trouble, "using the installed one");
                return made;
            }
            if (made) FcConfigDestroy(made);
            if (place == own) {
                trouble = "not a font configuration fontconfig can read";
                held.Finish(UnloadableLine("fonts.conf", trouble, "using the system's fonts alone"));
                trouble.clear();  // said already
            }
        }
        if (!trouble.empty()) ReportUnloadable("fonts.conf", trouble, "using the system's fonts alone");
        // The system's font folders without its rule files: some of those
        // leak memory in this fontconfig, and the kit picks faces itself.
        FcConfig* plain = FcConfigCreate();
        if (plain &&
            FcConfigParseAndLoadFromMemory(plain, reinterpret_cast<const FcChar8*>(SystemFontsOnly), FcFalse) &&
            FcConfigBuildFonts(plain)) {
            return plain;
        }
        if (plain) FcConfigDestroy(plain);
        return FcInitLoadConfigAndFonts();
    }();
    return builtConfig;
}

// UTF-8 to code points; a broken sequence becomes U+FFFD, one byte at a time.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t extra = 0;
        uint32_t point = lead;
        if ((lead & 0xE0u) == 0xC0u) {
            extra = 1;
            point = lead & 0x1Fu;
        } else if ((lead & 0xF0u) == 0xE0u) {
            extra = 2;
            point = lead & 0x0Fu;
        } else if ((lead & 0xF8u) == 0xF0u) {
            extra = 3;
            point = lead & 0x07u;
        } else if (lead >= 0x80u) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool whole = i + extra < text.size();
        for (size_t k = 1; whole && k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            whole = (next & 0xC0u) == 0x80u;
            point = (point << 6) | (next & 0x3Fu);
        }
        if (!whole) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        points.push_back(point);
        i += extra + 1;
    }
    return points;
}

bool Provides(TTF_Font* face, const std::vector<uint32_t>& points) {
    for (const uint32_t point : points) {
        if (point < 0x20 || point == ' ' || point == 0x3000) continue;  // spaces need no glyph
        if (!TTF_GlyphIsProvided32(face, point)) return false;
    }
    return true;
}

// Opens a face at the pixel line height asked for.
TTF_Font* OpenAtLineHeight(const FaceFile& file, int size) {
    TTF_Font* face = TTF_OpenFontIndex(file.Path.c_str(), size, file.Index);
    if (face == nullptr) return nullptr;
    int points = size;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int height = TTF_FontHeight(face);
        if (height <= 0 || height == size) break;
        const int next = std::max(1, static_cast<int>(std::lround(double(points) * size / height)));
        if (next == points || TTF_SetFontSize(face, next) != 0) break;
        points = next;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    return face;
}

std::vector<FaceFile> Candidates(const std::string& family, int weight, std::vector<std::string>* meant) {
    std::vector<FaceFile> faces;
    FcConfig* config = Config();
    if (config == nullptr) return faces;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 100, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcChar8* named = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &named) == FcResultMatch; ++i) {
        const std::string name = reinterpret_cast<const char*>(named);
        if (name == "serif" || name == "sans-serif" || name == "monospace") break;
        meant->push_back(name);
    }
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Untrimmed: trimming drops an OpenType file whose Type 1 twin came first.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    constexpr size_t MaxCandidates = 16;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && faces.size() < MaxCandidates; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* path = nullptr;
        FcChar8* format = nullptr;
        FcChar8* name = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
        // SDL_ttf draws TrueType and OpenType outlines; bitmap and Type 1
        // files are left to others.
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
        const std::string kind = reinterpret_cast<const char*>(format);
        if (kind != "TrueType" && kind != "CFF") continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetString(font, FC_FAMILY, 0, &name);
        const std::string familyName = name ? reinterpret_cast<const char*>(name) : "";
        // The sort puts the best weight and slant of each family first; later
        // faces of a family add nothing as fallbacks.
        if (std::any_of(faces.begin(), faces.end(), [&](const FaceFile& f) { return f.Family == familyName; }))
            continue;
        faces.push_back({reinterpret_cast<const char*>(path), index, familyName});
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return faces;
}

// The index of the face a text is drawn with: the chosen face when it has
// every glyph, else the first candidate that has.
TTF_Font* FaceFor(Font& font, const std::string& text) {
    const std::vector<uint32_t> points = CodePoints(text);
    TTF_Font* first = nullptr;
    for (size_t i = 0; i < font.Faces.size(); ++i) {
        if (font.Opened[i] == nullptr && !font.OpenFailed[i]) {
            font.Opened[i] = OpenAtLineHeight(font.Faces[i], font.Size);
            font.OpenFailed[i] = font.Opened[i] == nullptr;
        }
        TTF_Font* face = font.Opened[i];
        if (face == nullptr) continue;
        if (first == nullptr) first = face;
        if (Provides(face, points)) return face;
    }
    return first;
}

void DropText(CachedText& entry) {
    if (entry.Texture) SDL_DestroyTexture(entry.Texture);
    entry.Texture = nullptr;
    textCacheBytes -=
        std::min(textCacheBytes, size_t{4} * static_cast<size_t>(entry.Width) * static_cast<size_t>(entry.Height));
}

// Makes room for one more text of `bytes` pixel bytes.
void MakeRoom(size_t bytes) {
    while (!textCache.empty() &&
           (textCache.size() >= TextCacheHardLimit || textCacheBytes + bytes > TextCacheByteLimit)) {
        auto oldest = textCache.begin();
        for (auto it = textCache.begin(); it != textCache.end(); ++it) {
            if (it->second.LastUsed < oldest->second.LastUsed) oldest = it;
        }
        DropText(oldest->second);
        textCache.erase(oldest);
    }
}

// Column runs of a rendered text that hold ink, each trimmed to its own
// rows: clear gaps of InkGapColumns or more split it.
std::vector<SDL_Rect> InkPieces(const SDL_Surface* surface) {
    std::vector<SDL_Rect> pieces;
    const Uint32 alpha = surface->format->Amask;
    if (surface->format->BytesPerPixel != 4 || alpha == 0) {
        pieces.push_back({0, 0, surface->w, surface->h});
        return pieces;
    }
    const auto pixel = [&](int x, int y) {
        return static_cast<const Uint32*>(static_cast<const void*>(static_cast<const Uint8*>(surface->pixels) +
                                                                   static_cast<ptrdiff_t>(y) * surface->pitch))[x];
    };
    std::vector<int> top(static_cast<size_t>(surface->w), surface->h), bottom(static_cast<size_t>(surface->w), -1);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if ((pixel(x, y) & alpha) == 0) continue;
            const auto column = static_cast<size_t>(x);
            top[column] = std::min(top[column], y);
            bottom[column] = y;
        }
    }
    int x = 0;
    while (x < surface->w) {
        if (bottom[static_cast<size_t>(x)] < 0) {
            ++x;
            continue;
        }
        SDL_Rect piece{x, top[static_cast<size_t>(x)], 1, 0};
        int last = x, rowsEnd = bottom[static_cast<size_t>(x)] + 1;
        for (int next = x + 1; next < surface->w; ++next) {
            const auto column = static_cast<size_t>(next);
            if (bottom[column] < 0) {
                if (next - last >= InkGapColumns && pieces.size() + 1 < MaxInkPieces) break;
                continue;
            }
            last = next;
            piece.y = std::min(piece.y, top[column]);
            rowsEnd = std::max(rowsEnd, bottom[column] + 1);
        }
        piece.w = last + 1 - x;
        piece.h = rowsEnd - piece.y;
        pieces.push_back(piece);
        x = last + 1;
    }
    return pieces;
}

CachedText* TextImage(int handle, Font& font, const std::string& text) {
    const auto key = std::make_pair(handle, text);
    if (auto it = textCache.find(key); it != textCache.end()) {
        it->second.LastUsed = State().Frames;
        return &it->second;
    }
    TTF_Font* face = FaceFor(font, text);
    if (face == nullptr) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    const size_t bytes = size_t{4} * static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h);
    MakeRoom(bytes);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(Renderer(), surface);
    CachedText entry{texture, surface->w, surface->h, State().Frames, InkPieces(surface)};
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    ++textImagesBuilt;
    textCacheBytes += bytes;
    return &textCache.emplace(key, std::move(entry)).first->second;
}

// Checked like printf wherever a caller hands on its own format and arguments.
[[gnu::format(printf, 1, 0)]] std::string Format(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

void FontsStop() {
    for (auto& [key, entry] : textCache) DropText(entry);
    textCache.clear();
    textCacheBytes = 0;
    handleBase += static_cast<int>(fonts.size());
    fonts.clear();
    if (ttfStarted) TTF_Quit();
    ttfStarted = false;
}

void FontsEndFrame() {
    if (textCache.size() <= TextCacheSoftLimit) return;
    const int now = State().Frames;
    for (auto it = textCache.begin(); it != textCache.end();) {
        if (now - it->second.LastUsed > TextCacheIdleFrames) {
            DropText(it->second);
            it = textCache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace detail

int CreateFontToHandle(const std::string& face, int size, int thickness) {
    using namespace detail;
    if (!State().Started || size <= 0 || size > 1000) return -1;
    if (!ttfStarted) {
        if (TTF_Init() != 0) return -1;
        ttfStarted = true;
    }
    const int weight = std::clamp(thickness, 1, 10) * 100;
    auto& resolved = detail::resolvedFonts;
    auto found = resolved.find({face, weight});
    if (found == resolved.end()) {
        Resolution resolution;
        resolution.Faces = Candidates(face, weight, &resolution.Meant);
        const std::vector<uint32_t> nameGlyphs = CodePoints(face);
        resolution.Chosen = resolution.Faces.size();
        for (size_t i = 0; i < resolution.Faces.size(); ++i) {
            TTF_Font* probe = TTF_OpenFontIndex(resolution.Faces[i].Path.c_str(), 12, resolution.Faces[i].Index);
            const bool writes = probe != nullptr && Provides(probe, nameGlyphs);
            if (probe) TTF_CloseFont(probe);
            if (writes) {
                resolution.Chosen = i;
                break;
            }
        }
        // Said once a face: text drawn in another face than meant, or not
        // at all, is a fault of the install the player should hear of.
        if (resolution.Faces.empty()) {
            std::fprintf(stderr, "vaskorel: font \"%s\": no usable font is installed; its text is not shown\n",
                         face.c_str());
        } else if (resolution.Chosen == resolution.Faces.size()) {
            resolution.Chosen = 0;
            std::fprintf(stderr, "vaskorel: font \"%s\": no installed font can draw its letters; using %s\n",
                         face.c_str(), resolution.Faces[0].Family.c_str());
        } else if (const std::string& family = resolution.Faces[resolution.Chosen].Family;
                   std::find(resolution.Meant.begin(), resolution.Meant.end(), family) == resolution.Meant.end()) {
            std::fprintf(stderr, "vaskorel: font \"%s\": none of its faces is installed; using %s\n", face.c_str(),
                         family.c_str());
        }
        found = resolved.emplace(std::make_pair(face, weight), std::move(resolution)).first;
        if (Debugging() && !found->second.Faces.empty()) {
            const FaceFile& chosen = found->second.Faces[found->second.Chosen];
            std::fprintf(stderr, "kit: font \"%s\" weight %d -> %s (%s)\n", face.c_str(), weight, chosen.Family.c_str(),
                         chosen.Path.c_str());
        }
    }
    const Resolution& resolution = found->second;
    if (resolution.Faces.empty()) return -1;
    auto font = std::make_unique<Font>();
    font->Size = size;
    font->Faces.push_back(resolution.Faces[resolution.Chosen]);
    for (size_t i = 0; i < resolution.Faces.size() && font->Faces.size() < MaxFallbackFaces; ++i) {
        if (i != resolution.Chosen) font->Faces.push_back(resolution.Faces[i]);
    }
    font->Opened.assign(font->Faces.size(), nullptr);
    font->OpenFailed.assign(font->Faces.size(), false);
    font->Opened[0] = OpenAtLineHeight(font->Faces[0], size);
    if (font->Opened[0] == nullptr) return -1;
    font->Family = font->Faces[0].Family;
    fonts.push_back(std::move(font));
    return handleBase + static_cast<int>(fonts.size()) - 1;
}

std::string FontFamilyOfHandle(int font) {
    const detail::Font* found = detail::Find(font);
    return found ? found->Family : std::string();
}

int GetDrawStringWidthToHandle(const std::string& text, int font) {
    detail::Font* found = detail::Find(font);
    if (found == nullptr) return -1;
    if (text.empty()) return 0;
    TTF_Font* face = detail::FaceFor(*found, text);
    int w = 0, h = 0;
    if (face == nullptr || TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return -1;
    return w;
}

int DrawStringToHandle(int x, int y, const std::string& text, uint32_t colour, int font) {
    detail::Font* found = detail::Find(font);
    if (found == nullptr) return -1;
    if (detail::Recording()) {
        headless::DrawCall call;
        call.Op = "DrawString";
        call.X1 = x;
        call.Y1 = y;
        call.X2 = x + std::max(0, GetDrawStringWidthToHandle(text, font));
        call.Y2 = y + found->Size;
        call.Image = font;
        call.Colour = colour;
        call.Text = text;
        detail::Record(std::move(call));
        return 0;
    }
    if (text.empty()) return 0;
    detail::CachedText* image = detail::TextImage(font, *found, text);
    if (image == nullptr) return -1;
    // Under the multiplying blend a clear pixel still darkens: the whole
    // texture is drawn then.
    if (!detail::inkOnly || detail::State().Blend.Mode == BlendMulA) {
        const SDL_Rect dst{x, y, image->Width, image->Height};
        detail::UseTextBlend(image->Texture, colour, dst);
        SDL_RenderCopy(detail::Renderer(), image->Texture, nullptr, &dst);
        return 0;
    }
    for (const SDL_Rect& piece : image->Ink) {
        const SDL_Rect dst{x + piece.x, y + piece.y, piece.w, piece.h};
        detail::UseTextBlend(image->Texture, colour, dst);
        SDL_RenderCopy(detail::Renderer(), image->Texture, &piece, &dst);
    }
    return 0;
}

int PrepareStringToHandle(const std::string& text, int font) {
    detail::Font* found = detail::Find(font);
    if (found == nullptr) return -1;
    if (detail::Recording() || text.empty()) return 0;
    return detail::TextImage(font, *found, text) != nullptr ? 0 : -1;
}

int DrawFormatStringToHandle(int x, int y, uint32_t colour, int font, const char* format, ...) {
    if (format == nullptr) return -1;
    va_list args;
    va_start(args, format);
    const std::string text = detail::Format(format, args);
    va_end(args);
    return DrawStringToHandle(x, y, text, colour, font);
}

int GetDrawFormatStringWidthToHandle(int font, const char* format, ...) {
    if (format == nullptr) return -1;
    va_list args;
    va_start(args, format);
    const std::string text = detail::Format(format, args);
    va_end(args);
    return GetDrawStringWidthToHandle(text, font);
}

int testing::TextImagesBuilt() { return detail::textImagesBuilt; }
int testing::TextImagesCached() { return static_cast<int>(detail::textCache.size()); }
void testing::SetTextInkOnly(bool on) { detail::inkOnly = on; }

void testing::ForgetFontConfiguration() {
    detail::builtConfig = nullptr;
    detail::resolvedFonts.clear();
}

}  // namespace kit
