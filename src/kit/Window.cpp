// The SDL backend's window: start-up, renderer choice, events, presenting
// and 60 Hz pacing, and the blend settings every draw shares.
//
// The window covers the desktop (or, in window mode, is a resizable window
// of up to 1600 x 900) and the renderer scales the 1600 x 900 drawing area
// into it with letterboxing; Alt+Enter switches between the two. Machines
// whose OpenGL is a software rasteriser (llvmpipe, softpipe) or that have no
// GPU device get SDL's software renderer drawing straight into the window
// surface, which is about ten times cheaper than software OpenGL; a real GPU
// gets the accelerated renderer.
#include "kit/Internal.h"
#include "kit/State.h"
#include "kit/Testing.h"

#include <SDL.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define VASKOREL_WIDE_DARKEN 1
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace kit {
namespace detail {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
// A display that shows frames this much faster than 60 Hz is not pacing us.
constexpr auto TooFast = std::chrono::microseconds(15'000);
constexpr int TooFastFramesToDistrust = 30;

struct Window {
    SDL_Window* Handle = nullptr;
    SDL_Renderer* Renderer = nullptr;
    bool Software = true;
    std::string RendererName;  // as SDL names the renderer it gave us
    bool Vsync = false;        // the display paces Present
    int MaxTextureSide = 0;
    Clock::time_point NextFrame{};
    Clock::time_point LastPresent{};
    int FastFrames = 0;
    // The software renderer draws a scaled frame here at 1600 x 900 and
    // scales it into the window once (see BeginDrawing).
    SDL_Texture* Frame = nullptr;
    bool FrameFailed = false;
    bool FrameChosen = false;  // whether this frame uses it has been decided
    bool UseFrame = false;
    bool Desktop = false;       // a real desktop, where Alt+Enter can switch modes
    bool EverWindowed = false;  // the window has had its windowed size once
};

Window window;

struct PendingBox {
    SDL_Rect Area;
    uint32_t Colour;
};

struct PendingFill {
    bool Active = false;
    bool WholeWindow = false;  // from ClsDrawScreen: the letterbox bars too
    uint32_t Colour = 0;
    std::vector<PendingBox> Boxes;  // opaque boxes drawn over the fill, in order
};
constexpr size_t MaxPendingBoxes = 8;
PendingFill pending;

// What the window's own pixels still hold from the frames before: the
// opaque fills a frame began with, and the places drawn over them since.
// A frame that begins with the same fills then only needs those places
// filled again, not the whole screen, which on the software renderer costs
// as much as a full-screen copy (the title's panels, the credits' black).
// Known only while every draw since was one that names where it drew.
struct ScreenMemory {
    bool Known = false;
    SDL_Surface* Surface = nullptr;  // a new window surface holds nothing we drew
    std::vector<PendingBox> Base;    // in drawing order, together covering the screen
    std::vector<SDL_Rect> Marked;    // drawn over the base since it was filled
};
constexpr size_t MaxMarkedAreas = 256;
ScreenMemory memory;
bool memoryAllowed = true;

int textureSideOverride = 0;
bool pacing = true;
bool keepPresentTimes = false;
std::vector<double> presentTimes;

bool Debugging() {
    const char* flag = std::getenv("VASKOREL_KIT_DEBUG");
    return flag != nullptr && std::strcmp(flag, "1") == 0;
}

bool HasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

// Reads the OpenGL renderer's name through a hidden window; empty when there
// is no OpenGL at all.
std::string OpenGlRendererName() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (probe == nullptr) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* text = get(GlRenderer)) name = reinterpret_cast<const char*>(text);
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// Chooses the software renderer unless a real GPU is found; says why.
bool ChooseSoftware(const char* driver, std::string* why) {
    if (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0) {
        *why = std::string("video driver ") + driver;
        return true;
    }
    if (!HasGpuDevice()) {
        *why = "no GPU device";
        return true;
    }
    std::string name = OpenGlRendererName();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.empty()) {
        *why = "no OpenGL";
        return true;
    }
    *why = "OpenGL renderer " + name;
    return lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos ||
           lower.find("software rasterizer") != std::string::npos;
}

bool DisplayRunsAt60(SDL_Window* handle) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(handle);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 59 &&
           mode.refresh_rate <= 61;
}

bool Fail(const char* what) {
    std::fprintf(stderr, "vaskorel: cannot start the display: %s: %s\n", what, SDL_GetError());
    WindowStop();
    return false;
}

// Sleeps until this frame's turn, so the game never runs faster than 60 Hz.
void Pace() {
    const Clock::time_point now = Clock::now();
    if (window.NextFrame == Clock::time_point{} || now - window.NextFrame > FramePeriod * 4) {
        // First frame, or we fell far behind (a long load): start afresh
        // rather than rushing to catch up.
        window.NextFrame = now + FramePeriod;
        return;
    }
    if (now < window.NextFrame) std::this_thread::sleep_until(window.NextFrame);
    window.NextFrame += FramePeriod;
}

void TrackVsync() {
    const Clock::time_point now = Clock::now();
    if (window.LastPresent != Clock::time_point{} && now - window.LastPresent < TooFast) {
        if (++window.FastFrames >= TooFastFramesToDistrust) {
            window.Vsync = false;  // the timer takes over from here
            SDL_RenderSetVSync(window.Renderer, 0);
            if (Debugging()) std::fprintf(stderr, "kit: frames come too fast, pacing by timer\n");
        }
    } else {
        window.FastFrames = 0;
    }
    window.LastPresent = now;
}

int ButtonBit(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseLeft;
    case SDL_BUTTON_RIGHT:
        return MouseRight;
    case SDL_BUTTON_MIDDLE:
        return MouseMiddle;
    default:
        return 0;
    }
}

// Room the window manager's frame and panels may take around a window.
constexpr int DecorationWidth = 16;
constexpr int DecorationHeight = 48;

// Largest window of exactly 16:9 (a whole number of 16 x 9 steps) that is no
// larger than the drawing area and fits the desktop with its frame.
SDL_Point WindowedSize(int display) {
    SDL_Rect usable{0, 0, ScreenWidth, ScreenHeight};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    const int steps = std::clamp(std::min((usable.w - DecorationWidth) / 16, (usable.h - DecorationHeight) / 9), 20,
                                 ScreenWidth / 16);
    return {16 * steps, 9 * steps};
}

// From full screen into a window, or back. The renderer's logical size keeps
// the letterbox and SDL_RenderWindowToLogical keeps the mouse mapping exact in
// either mode, so nothing else changes.
void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window.Handle) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_SetWindowFullscreen(window.Handle, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window.Handle, 0);
    if (!window.EverWindowed) {
        // Later switches get back whatever size the player gave the window.
        const SDL_Point size = WindowedSize(SDL_GetWindowDisplayIndex(window.Handle));
        SDL_SetWindowSize(window.Handle, size.x, size.y);
        SDL_SetWindowPosition(window.Handle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        window.EverWindowed = true;
    }
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
    return key.repeat == 0 && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

bool WindowStart(bool windowed) {
    window = Window{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return Fail("SDL video");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) driver = "";
    std::string why;
    window.Software = ChooseSoftware(driver, &why);
    // The dummy and offscreen drivers (tests) have no desktop to cover.
    const bool offscreen = std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
    // SDL falls back to the offscreen driver by itself when no display can be
    // reached; a game nobody can see would then run forever. Only a test that
    // names the driver gets one.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (offscreen && (requested == nullptr || std::strcmp(requested, driver) != 0)) {
        SDL_SetError("no display could be opened (is DISPLAY set?)");
        return Fail("video");
    }
    window.Desktop = !offscreen;
    window.EverWindowed = windowed;
    SDL_Point size{ScreenWidth, ScreenHeight};
    Uint32 flags = offscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (window.Desktop) flags |= SDL_WINDOW_RESIZABLE;
    if (window.Desktop && windowed) {
        flags &= ~SDL_WINDOW_FULLSCREEN_DESKTOP;
        size = WindowedSize(0);
    }
    if (window.Software) {
        // Without this SDL would present the software frame through OpenGL,
        // which on these machines costs more than all the drawing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    window.Handle = SDL_CreateWindow("Vaskorel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window.Handle == nullptr) return Fail("window");
    SDL_SetWindowMinimumSize(window.Handle, ScreenWidth / 8, ScreenHeight / 8);
    if (window.Software) {
        window.Renderer = SDL_CreateRenderer(window.Handle, -1, SDL_RENDERER_SOFTWARE);
    } else {
        window.Vsync = DisplayRunsAt60(window.Handle);
        window.Renderer = SDL_CreateRenderer(window.Handle, -1,
                                             SDL_RENDERER_ACCELERATED | (window.Vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (window.Renderer == nullptr) {
            window.Software = true;
            window.Vsync = false;
            why += ", accelerated renderer failed";
            window.Renderer = SDL_CreateRenderer(window.Handle, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (window.Renderer == nullptr) return Fail("renderer");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(window.Renderer, &info) == 0) {
        window.MaxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
        if (window.MaxTextureSide <= 0)
            window.MaxTextureSide = std::max(info.max_texture_width, info.max_texture_height);
        // SDL_RENDER_DRIVER overrides the flags we asked with, so what we got
        // is what SDL says, not what we chose.
        window.RendererName = info.name != nullptr ? info.name : "";
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || window.RendererName == "software";
        if (software != window.Software) {
            why += window.Software ? ", SDL chose " + window.RendererName : ", SDL chose its software renderer";
            window.Software = software;
            if (software) window.Vsync = false;
        }
    }
    SDL_RenderSetLogicalSize(window.Renderer, ScreenWidth, ScreenHeight);
    if (Debugging()) {
        std::fprintf(stderr, "kit: %s renderer %s (%s)%s\n", window.Software ? "software" : "accelerated",
                     window.RendererName.c_str(), why.c_str(), window.Vsync ? ", vsync" : ", timer pacing");
    }
    return true;
}

void WindowStop() {
    pending = {};
    memory = {};
    if (window.Frame) SDL_DestroyTexture(window.Frame);
    if (window.Renderer) SDL_DestroyRenderer(window.Renderer);
    if (window.Handle) SDL_DestroyWindow(window.Handle);
    window = Window{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    SDL_Quit();
}

SDL_Renderer* Renderer() { return window.Renderer; }

float OutputScale() {
    float sx = 1, sy = 1;
    if (window.Renderer != nullptr) SDL_RenderGetScale(window.Renderer, &sx, &sy);
    return sx > 0 ? sx : 1;
}

// The letterbox keeps the viewport (and its clipping) in output pixels; only
// the scale is set aside, which is what SDL's software path mishandles.
OutputDrawing::OutputDrawing() : Scale(OutputScale()) {
    if (Scale != 1) SDL_RenderSetScale(window.Renderer, 1, 1);
}

OutputDrawing::~OutputDrawing() {
    if (Scale != 1) SDL_RenderSetScale(window.Renderer, Scale, Scale);
}
bool SoftwareRenderer() { return window.Software; }
int MaxTextureSide() { return textureSideOverride > 0 ? textureSideOverride : window.MaxTextureSide; }

// Where SDL's letterbox puts the drawing area in a window of w x h output
// pixels (its own arithmetic, so the frame lands exactly where SDL would
// have drawn).
SDL_Rect LetterboxArea(int w, int h) {
    const float wantAspect = static_cast<float>(ScreenWidth) / ScreenHeight;
    const float realAspect = static_cast<float>(w) / static_cast<float>(h);
    if (std::fabs(wantAspect - realAspect) < 0.0001f) return {0, 0, w, h};
    if (wantAspect > realAspect) {
        const float scale = static_cast<float>(w) / ScreenWidth;
        const int areaH = static_cast<int>(std::floor(ScreenHeight * scale));
        return {0, (h - areaH) / 2, w, areaH};
    }
    const float scale = static_cast<float>(h) / ScreenHeight;
    const int areaW = static_cast<int>(std::floor(ScreenWidth * scale));
    return {(w - areaW) / 2, 0, areaW, h};
}

namespace {

// Back to drawing into the window itself (the frame texture keeps what was
// drawn into it).
void LeaveFrame() {
    if (window.Frame != nullptr && SDL_GetRenderTarget(window.Renderer) == window.Frame) {
        SDL_SetRenderTarget(window.Renderer, nullptr);
    }
}

// Scales the frame texture into the window in one copy, over black bars.
void ComposeFrame() {
    if (!window.UseFrame) return;
    ForgetScreen();
    LeaveFrame();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(window.Renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    const SDL_Rect area = LetterboxArea(w, h);
    if (area.w != w || area.h != h) {
        SDL_SetRenderDrawBlendMode(window.Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(window.Renderer, 0, 0, 0, 255);
        SDL_RenderClear(window.Renderer);
    }
    const OutputDrawing output;
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_SetTextureBlendMode(window.Frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(window.Frame, 255, 255, 255);
    SDL_SetTextureAlphaMod(window.Frame, 255);
    SDL_RenderCopy(window.Renderer, window.Frame, nullptr, &whole);
}

}  // namespace

void BeginDrawing() {
    if (window.Renderer == nullptr) return;
    if (!window.FrameChosen) {
        window.FrameChosen = true;
        window.UseFrame = false;
        int w = 0, h = 0;
        LeaveFrame();
        // SDL's software renderer rounds every scaled draw on its own, and
        // misplaces turned ones; drawn at its own size and scaled once the
        // frame comes out as the accelerated renderers draw it.
        if (window.Software && !window.FrameFailed && SDL_GetRendererOutputSize(window.Renderer, &w, &h) == 0 &&
            (w != ScreenWidth || h != ScreenHeight)) {
            if (window.Frame == nullptr) {
                window.Frame = SDL_CreateTexture(window.Renderer, SDL_GetWindowPixelFormat(window.Handle),
                                                 SDL_TEXTUREACCESS_TARGET, ScreenWidth, ScreenHeight);
                window.FrameFailed = window.Frame == nullptr;
            }
            window.UseFrame = window.Frame != nullptr;
        }
    }
    if (window.UseFrame && SDL_GetRenderTarget(window.Renderer) != window.Frame) {
        if (SDL_SetRenderTarget(window.Renderer, window.Frame) != 0) {
            window.UseFrame = false;
            window.FrameFailed = true;
        }
    }
}

namespace {

#ifdef VASKOREL_WIDE_DARKEN
// Eight pixels at a time where the processor has the wider lanes: the veil
// is a whole extra pass over the screen, and the narrow loop took twice as
// long as copying the screen. x * 0x8081 >> 23 is (x + 1 + (x >> 8)) >> 8
// for every product of two bytes, so the pixels are the same.
__attribute__((target("avx2"))) int DarkenWide(uint32_t* row, int x, int to, int keep) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i factor = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i divide = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
    for (; x + 8 <= to; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i low = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), factor), divide), 7);
        const __m256i high = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), factor), divide), 7);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x),
                            _mm256_and_si256(_mm256_packus_epi16(low, high), colours));
    }
    return x;
}

bool HasWideLanes() {
    static const bool wide = __builtin_cpu_supports("avx2") != 0;
    return wide;
}
#endif

// Multiplies the pixels [from, to) of a row by keep/255. Two colour channels
// at a time in 16-bit lanes; (x + 1 + (x >> 8)) >> 8 is x / 255 rounded down
// for every product of two bytes, as SDL's blending divides. SDL's fill
// leaves the unused top byte 0, so do we.
void DarkenRow(uint32_t* row, int from, int to, int keep) {
    const auto k = static_cast<uint32_t>(keep);
    int x = from;
#ifdef VASKOREL_WIDE_DARKEN
    if (HasWideLanes()) x = DarkenWide(row, x, to, keep);
#endif
#ifdef __SSE2__
    // The same arithmetic on four pixels at once, every channel in a lane.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    const auto scale = [&](__m128i lanes) {
        const __m128i product = _mm_mullo_epi16(lanes, factor);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
    };
    for (; x + 4 <= to; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i low = scale(_mm_unpacklo_epi8(pixels, zero)), high = scale(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(_mm_packus_epi16(low, high), colours));
    }
#endif
    for (; x < to; ++x) {
        const uint32_t p = row[x];
        const uint32_t rb = (p & 0x00FF00FFu) * k, g = ((p >> 8) & 0xFFu) * k;
        const uint32_t rbOut = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        const uint32_t gOut = ((g + 1 + (g >> 8)) >> 8) & 0xFFu;
        row[x] = rbOut | gOut << 8;
    }
}

}  // namespace

bool DarkenRows(int keep, const SDL_Rect* rows, int count) {
    if (window.Renderer == nullptr || window.UseFrame || keep < 0 || keep > 255) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window.Handle);
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->w != ScreenWidth ||
        surface->h != ScreenHeight) {
        return false;
    }
    FlushFill();
    ForgetScreen();
    SDL_RenderFlush(window.Renderer);  // what is queued lands first
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rows[i];
        const int from = std::max(r.x, 0), to = std::min(r.x + r.w, surface->w);
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, surface->h) && from < to; ++y) {
            DarkenRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                  static_cast<ptrdiff_t>(y) * surface->pitch),
                      from, to, keep);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool WriteScreenRows(const SDL_Rect& area, const std::function<void(int y, uint32_t* row)>& write) {
    if (window.Renderer == nullptr || window.UseFrame) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window.Handle);
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->w != ScreenWidth ||
        surface->h != ScreenHeight || area.x < 0 || area.y < 0 || area.x + area.w > surface->w ||
        area.y + area.h > surface->h) {
        return false;
    }
    FlushFill();
    ForgetScreen();
    SDL_RenderFlush(window.Renderer);  // what is queued lands first
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = area.y; y < area.y + area.h; ++y) {
        write(y, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                             static_cast<ptrdiff_t>(y) * surface->pitch) +
                     area.x);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void WindowPump() {
    KitState& state = State();
    // Events and the mouse mapping belong to the window, not the frame.
    LeaveFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            state.Closed = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            state.ButtonsHeld |= ButtonBit(event.button.button);
            state.ButtonsLatched |= ButtonBit(event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            state.ButtonsHeld &= ~ButtonBit(event.button.button);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) state.EscapeHeld = state.EscapeLatched = true;
            if (window.Desktop && IsAltEnter(event.key)) ToggleFullScreen();
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE) state.EscapeHeld = false;
            break;
        case SDL_WINDOWEVENT:
            // A resized or uncovered window may come back with other pixels.
            ForgetScreen();
            // Releases made while another window has the focus never
            // reach us; nothing should stay held because of them.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                state.ButtonsHeld = 0;
                state.EscapeHeld = false;
            }
            break;
        default:
            break;
        }
    }
    // The mouse state is in window pixels; the renderer knows the letterbox.
    // A window pixel is mapped by its centre, halfway between the mappings of
    // its two edges, so a pixel on an exact boundary cannot fall one short
    // through rounding (960 of 1920 must be 800 of 1600, not 799.9999).
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_RenderWindowToLogical(window.Renderer, wx, wy, &x0, &y0);
    SDL_RenderWindowToLogical(window.Renderer, wx + 1, wy + 1, &x1, &y1);
    const auto toScreen = [](float a, float b, int size) {
        const float centre = std::clamp((a + b) / 2, -1.0f, static_cast<float>(size));
        return std::clamp(static_cast<int>(std::floor(centre)), 0, size - 1);
    };
    state.MouseX = toScreen(x0, x1, ScreenWidth);
    state.MouseY = toScreen(y0, y1, ScreenHeight);
}

namespace {

// True when the window shows more than the drawing area (letterbox bars).
bool HasBars() {
    int w = 0, h = 0;
    return SDL_GetRendererOutputSize(window.Renderer, &w, &h) != 0 || w != ScreenWidth || h != ScreenHeight;
}

void ClearWindow(uint32_t colour) {
    SDL_SetRenderDrawBlendMode(window.Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(window.Renderer, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), 255);
    SDL_RenderClear(window.Renderer);
}

}  // namespace

void WindowClear() {
    BeginDrawing();
    pending = {true, true, 0, {}};
}

void DeferFill(uint32_t colour) {
    pending.Active = true;
    pending.Colour = colour & 0xFFFFFFu;
    pending.Boxes.clear();
}

bool DeferBox(const SDL_Rect& area, uint32_t colour) {
    if (!pending.Active || pending.Boxes.size() >= MaxPendingBoxes) return false;
    pending.Boxes.push_back({area, colour & 0xFFFFFFu});
    return true;
}

void CoveringDraw() {
    BeginDrawing();
    ForgetScreen();
    if (!pending.Active) return;
    if (pending.WholeWindow && HasBars()) ClearWindow(0);
    pending = {};
}

namespace {

// Whether the boxes together cover the whole drawing area: every cell of the
// grid their edges make must lie inside one of them.
bool BoxesCoverScreen(const std::vector<PendingBox>& boxes) {
    std::vector<int> xs{0, ScreenWidth}, ys{0, ScreenHeight};
    for (const PendingBox& box : boxes) {
        xs.push_back(std::clamp(box.Area.x, 0, ScreenWidth));
        xs.push_back(std::clamp(box.Area.x + box.Area.w, 0, ScreenWidth));
        ys.push_back(std::clamp(box.Area.y, 0, ScreenHeight));
        ys.push_back(std::clamp(box.Area.y + box.Area.h, 0, ScreenHeight));
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            const SDL_Point inside{xs[i], ys[j]};
            const bool covered = std::any_of(
                boxes.begin(), boxes.end(), [&](const PendingBox& box) { return SDL_PointInRect(&inside, &box.Area); });
            if (!covered) return false;
        }
    }
    return true;
}

void FillLogical(const SDL_Rect& area, uint32_t colour) {
    SDL_SetRenderDrawBlendMode(window.Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(window.Renderer, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), 255);
    SDL_RenderFillRect(window.Renderer, &area);
}

}  // namespace

namespace {

// The window surface the kit draws straight into, when what it holds can be
// remembered from frame to frame: the software renderer, no frame texture,
// no letterbox.
SDL_Surface* RememberableSurface() {
    if (!memoryAllowed || !window.Software || window.UseFrame || window.Handle == nullptr) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window.Handle);
    if (surface == nullptr || surface->w != ScreenWidth || surface->h != ScreenHeight) return nullptr;
    return surface;
}

bool SameBoxes(const std::vector<PendingBox>& a, const std::vector<PendingBox>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PendingBox& p, const PendingBox& q) {
        return SDL_RectEquals(&p.Area, &q.Area) && p.Colour == q.Colour;
    });
}

// Fills the base in drawing order; a first box over the whole screen as a clear.
void FillBase(const std::vector<PendingBox>& base, bool cleared) {
    for (size_t i = 0; i < base.size(); ++i) {
        if (i == 0 && cleared) {
            ClearWindow(base[0].Colour);
        } else {
            FillLogical(base[i].Area, base[i].Colour);
        }
    }
}

// Puts back the base's pixels inside `place`, in the base's own order.
void Refill(const SDL_Rect& place, const std::vector<PendingBox>& base) {
    for (const PendingBox& box : base) {
        SDL_Rect part{};
        if (SDL_IntersectRect(&place, &box.Area, &part)) FillLogical(part, box.Colour);
    }
}

}  // namespace

void FlushFill() {
    BeginDrawing();
    if (!pending.Active) return;
    const PendingFill fill = std::move(pending);
    pending = {};
    const bool bars = HasBars();
    if (SDL_Surface* surface = bars ? nullptr : RememberableSurface()) {
        const bool covered = !fill.Boxes.empty() && BoxesCoverScreen(fill.Boxes);
        std::vector<PendingBox> base;
        if (!covered) base.push_back({{0, 0, ScreenWidth, ScreenHeight}, fill.Colour});
        base.insert(base.end(), fill.Boxes.begin(), fill.Boxes.end());
        if (memory.Known && memory.Surface == surface && SameBoxes(memory.Base, base)) {
            for (const SDL_Rect& place : memory.Marked) Refill(place, base);
        } else {
            FillBase(base, !covered);
        }
        memory.Known = true;
        memory.Surface = surface;
        memory.Base = std::move(base);
        memory.Marked.clear();
        return;
    }
    ForgetScreen();
    if (!fill.Boxes.empty() && BoxesCoverScreen(fill.Boxes)) {
        // The boxes hide the fill entirely (the title screen's two panels).
        if (fill.WholeWindow && bars) ClearWindow(0);
    } else if (!bars) {
        ClearWindow(fill.Colour);  // the drawing area is the whole window
    } else {
        if (fill.WholeWindow) ClearWindow(0);
        if (fill.Colour != 0 || !fill.WholeWindow) FillLogical({0, 0, ScreenWidth, ScreenHeight}, fill.Colour);
    }
    for (const PendingBox& box : fill.Boxes) FillLogical(box.Area, box.Colour);
}

void CoveringDrawOver(const SDL_Rect& area) {
    BeginDrawing();
    ForgetScreen();
    if (!pending.Active) return;
    const SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&area, &screen, &inside) || HasBars()) {
        FlushFill();
        return;
    }
    if (SDL_RectEquals(&inside, &screen)) {
        CoveringDraw();
        return;
    }
    const PendingFill fill = std::move(pending);
    pending = {};
    if (fill.Boxes.empty() || !BoxesCoverScreen(fill.Boxes)) {
        const int bottom = inside.y + inside.h, right = inside.x + inside.w;
        const SDL_Rect around[] = {{0, 0, ScreenWidth, inside.y},
                                   {0, bottom, ScreenWidth, ScreenHeight - bottom},
                                   {0, inside.y, inside.x, inside.h},
                                   {right, inside.y, ScreenWidth - right, inside.h}};
        for (const SDL_Rect& part : around) {
            if (part.w > 0 && part.h > 0) FillLogical(part, fill.Colour);
        }
    }
    for (const PendingBox& box : fill.Boxes) {
        SDL_Rect hidden{};
        if (!SDL_IntersectRect(&box.Area, &inside, &hidden) || !SDL_RectEquals(&hidden, &box.Area)) {
            FillLogical(box.Area, box.Colour);
        }
    }
}

void ForgetScreen() { memory.Known = false; }

void MarkDrawn(const SDL_Rect& area) {
    if (!memory.Known) return;
    const SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&area, &screen, &inside)) return;
    if (memory.Marked.size() >= MaxMarkedAreas) {
        ForgetScreen();
        return;
    }
    memory.Marked.push_back(inside);
}

bool DrawingOpaque() {
    const BlendState& blend = State().Blend;
    return blend.Mode == BlendNone || (blend.Mode == BlendAlpha && blend.Parameter == 255);
}

void WindowPresent() {
    FlushFill();
    ComposeFrame();
    window.FrameChosen = false;  // the window may have another size by the next frame
    SDL_RenderPresent(window.Renderer);
    if (keepPresentTimes) {
        presentTimes.push_back(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
    }
    ImagesEndFrame();  // in the time the frame would otherwise sleep
    if (!pacing) return;
    if (window.Vsync) {
        TrackVsync();
    } else {
        Pace();
    }
}

void UseShapeColour(uint32_t colour) {
    FlushFill();
    ForgetScreen();
    const BlendState& blend = State().Blend;
    auto r = static_cast<Uint8>(colour >> 16), g = static_cast<Uint8>(colour >> 8), b = static_cast<Uint8>(colour);
    auto a = static_cast<Uint8>(blend.Parameter);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (blend.Mode == BlendAlpha && blend.Parameter < 255) {
        mode = SDL_BLENDMODE_BLEND;
    } else if (blend.Mode == BlendMulA) {
        // SDL's MUL gives dst * (src + 1 - srcA); with the colour scaled by
        // the parameter that is dst * (colour * a + 1 - a): at 0 nothing
        // changes, at 255 the screen is multiplied by the colour.
        mode = SDL_BLENDMODE_MUL;
        r = static_cast<Uint8>(r * a / 255);
        g = static_cast<Uint8>(g * a / 255);
        b = static_cast<Uint8>(b * a / 255);
    }
    if (mode == SDL_BLENDMODE_NONE) a = 255;
    SDL_SetRenderDrawBlendMode(window.Renderer, mode);
    SDL_SetRenderDrawColor(window.Renderer, r, g, b, a);
}

namespace {

void SetTextureBlend(SDL_Texture* texture, bool keyed, uint32_t tint) {
    const BlendState& blend = State().Blend;
    auto r = static_cast<Uint8>(tint >> 16), g = static_cast<Uint8>(tint >> 8), b = static_cast<Uint8>(tint);
    Uint8 a = 255;
    SDL_BlendMode mode = keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (blend.Mode == BlendAlpha) {
        a = static_cast<Uint8>(blend.Parameter);
        if (a < 255) mode = SDL_BLENDMODE_BLEND;
    } else if (blend.Mode == BlendMulA) {
        a = static_cast<Uint8>(blend.Parameter);
        mode = SDL_BLENDMODE_MUL;
        r = static_cast<Uint8>(r * a / 255);
        g = static_cast<Uint8>(g * a / 255);
        b = static_cast<Uint8>(b * a / 255);
    }
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
}

}  // namespace

void UseTextureBlend(SDL_Texture* texture, bool keyed, uint32_t tint) {
    FlushFill();
    ForgetScreen();
    SetTextureBlend(texture, keyed, tint);
}

void UseTextBlend(SDL_Texture* texture, uint32_t tint, const SDL_Rect& area) {
    FlushFill();
    MarkDrawn(area);
    SetTextureBlend(texture, true, tint);
}

}  // namespace detail

namespace testing {

std::vector<uint32_t> ReadScreen() {
    std::vector<uint32_t> pixels;
    SDL_Renderer* renderer = detail::Renderer();
    if (renderer == nullptr) return pixels;
    detail::FlushFill();
    pixels.resize(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), ScreenWidth * 4) != 0) {
        pixels.clear();
        return pixels;
    }
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    return pixels;
}

void SetMaxTextureSide(int side) { detail::textureSideOverride = std::max(0, side); }
void SetFramePacing(bool on) { detail::pacing = on; }
void SetScreenMemory(bool on) {
    detail::memoryAllowed = on;
    detail::ForgetScreen();
}

void KeepPresentTimes(bool on) {
    detail::keepPresentTimes = on;
    if (on) detail::presentTimes.clear();
}
const std::vector<double>& PresentTimes() { return detail::presentTimes; }
const char* RendererKind() { return detail::window.Software ? "software" : "accelerated"; }
std::string RendererName() { return detail::window.RendererName; }

std::vector<uint32_t> ReadWindow(int* width, int* height) {
    std::vector<uint32_t> pixels;
    SDL_Renderer* renderer = detail::Renderer();
    *width = *height = 0;
    if (renderer == nullptr) return pixels;
    detail::FlushFill();
    detail::ComposeFrame();
    if (SDL_GetRendererOutputSize(renderer, width, height) != 0) return pixels;
    // Without the letterbox for the read, so the bars come back too.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1, 1);
    pixels.resize(static_cast<size_t>(*width) * static_cast<size_t>(*height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), *width * 4) != 0) {
        pixels.clear();
    }
    SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    return pixels;
}

}  // namespace testing
}  // namespace kit
