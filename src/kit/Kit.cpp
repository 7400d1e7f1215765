// Start-up, shutdown, content paths, the frame, input, time and randomness.
#include "kit/Internal.h"
#include "kit/State.h"
#include "kit/audio/AudioInternal.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kit {
namespace detail {

// The one state object that the functions below share. It is built on first use, so a call made
// during static initialisation still finds it ready.
KitState& State() {
    static KitState state;
    return state;
}

// Stamps the copy with the blend mode in force, overwriting whatever the caller put in those two
// fields.
void Record(headless::DrawCall call) {
    const KitState& state = State();
    call.BlendMode = state.Blend.Mode;
    call.BlendParameter = state.Blend.Parameter;
    State().FrameCalls.push_back(std::move(call));
}

// Clearing the state first makes the result depend on the seed alone, not on earlier draws. The
// second step mixes the seed in before the first number is handed out.
void Random::Seed(uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

// PCG32 (XSH RR): small, fast and the same everywhere.
uint32_t Random::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32: for a rotation of 0 it gives 0, where a plain 32 -
    // rotation would be an undefined shift.
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

}  // namespace detail

namespace {

constexpr uint32_t HeadlessSeed = 20240601u;
// Kept outside KitState, so an override survives the resets in Init and End.
std::string contentRootOverride;

}  // namespace

std::string detail::DefaultContentRoot() {
    static const std::string root = [] {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::string("share/vaskorel");
        // A program at /opt/game/bin/app gets /opt/game/share/vaskorel.
        return (exe.parent_path().parent_path() / "share" / "vaskorel").string();
    }();
    return root;
}

int Init(Backend backend, Display display) {
    using detail::State;
    // Must come before the reset below, which would wipe the Started flag that End relies on to
    // release anything.
    if (State().Started) End();
    detail::KitState& state = State();
    state = detail::KitState{};
    state.Mode = backend;
    if (backend == Backend::Sdl) {
        if (!detail::WindowStart(display == Display::Window)) return -1;
        detail::ImagesHoldBackground(true);
        state.StartTicks = SDL_GetTicks64();
        state.Rand.Seed(SDL_GetPerformanceCounter());
    } else {
        state.Rand.Seed(HeadlessSeed);
    }
    // Set only once the window is up, so End does nothing after a failed start.
    state.Started = true;
    audio::Start(backend == Backend::Sdl);
    return 0;
}

void End() {
    detail::KitState& state = detail::State();
    if (!state.Started) return;
    audio::Stop();
    detail::FontsStop();
    detail::ImagesStop();
    detail::ShapesStop();
    // The window goes after the fonts, images and shapes, whose textures belong to its renderer.
    // Mode has to be read before the reset below.
    if (state.Mode == Backend::Sdl) detail::WindowStop();
    state = detail::KitState{};
}

Backend CurrentBackend() { return detail::State().Mode; }

std::string ContentPath(const std::string& catalogueName) {
    std::string name = catalogueName;
    std::replace(name.begin(), name.end(), '\\', '/');
    // Checked after the backslashes are turned, so a name with a leading backslash also bypasses
    // the content root.
    if (!name.empty() && name.front() == '/') return name;
    while (name.rfind("./", 0) == 0) name.erase(0, 2);
    return ContentRoot() + "/" + name;
}

void SetContentRoot(const std::string& directory) { contentRootOverride = directory; }

std::string ContentRoot() {
    if (!contentRootOverride.empty()) return contentRootOverride;
    return detail::DefaultContentRoot();
}

int ProcessMessage() {
    detail::KitState& state = detail::State();
    if (state.Started && state.Mode == Backend::Sdl) detail::WindowPump();
    return state.Closed ? -1 : 0;
}

void ClsDrawScreen() {
    detail::KitState& state = detail::State();
    if (!state.Started) return;
    state.FrameCalls.clear();
    if (state.Mode == Backend::Sdl) detail::WindowClear();
}

void ScreenFlip() {
    detail::KitState& state = detail::State();
    if (!state.Started) return;
    if (state.Mode == Backend::Sdl) {
        detail::WindowPresent();
        // Frames is raised further down, so it is still 0 during the first flip after Init.
        if (state.Frames == 0) {
            // The title is up: the background decodes may have the CPU now.
            detail::ImagesHoldBackground(false);
            audio::FirstFrameShown();
        }
    } else {
        // A copy, because FrameCalls is emptied only by ClsDrawScreen: a second flip without a
        // clear reports the same calls again, plus any new ones.
        state.LastFrameCalls = state.FrameCalls;
    }
    // A press seen between two frames has now been read in one frame.
    state.ButtonsLatched = 0;
    state.EscapeLatched = false;
    ++state.Frames;
    detail::FontsEndFrame();
    audio::AdvanceFrame();
}

uint32_t GetColor(int r, int g, int b) {
    const auto channel = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    // Out-of-range channels are clamped rather than spilling into their neighbours: (300, -5, 16)
    // gives 0xFFFF0010.
    return 0xFF000000u | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

int SetDrawBlendMode(int mode, int parameter) {
    // An unknown mode leaves the current blend untouched.
    if (mode != BlendNone && mode != BlendAlpha && mode != BlendMulA) return -1;
    detail::State().Blend = {mode, mode == BlendNone ? 0 : std::clamp(parameter, 0, 255)};
    return 0;
}

int GetMousePoint(int* x, int* y) {
    const detail::KitState& state = detail::State();
    if (x) *x = state.MouseX;
    if (y) *y = state.MouseY;
    return 0;
}

int GetMouseInput() {
    const detail::KitState& state = detail::State();
    return state.ButtonsHeld | state.ButtonsLatched;
}

int CheckHitKey(int key) {
    const detail::KitState& state = detail::State();
    if (key != KeyEscape) return 0;
    return (state.EscapeHeld || state.EscapeLatched) ? 1 : 0;
}

int SetMouseDispFlag(bool shown) {
    const detail::KitState& state = detail::State();
    if (state.Started && state.Mode == Backend::Sdl) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    return 0;
}

int GetNowCount() {
    const detail::KitState& state = detail::State();
    if (state.Mode == Backend::Sdl && state.Started) {
        // The mask keeps the result non-negative; the count wraps to 0 after 2^31 ms, nearly 25
        // days.
        return static_cast<int>((SDL_GetTicks64() - state.StartTicks) & 0x7FFFFFFFu);
    }
    // Widened before multiplying, since frames x 1000 overflows an int after 2,147,483 frames.
    // Frame 1 reads 16, frame 3 reads 50.
    return static_cast<int>(static_cast<int64_t>(state.Frames) * 1000 / 60);
}

int GetRand(int n) {
    // Returns without drawing a number, so the generator's state does not move.
    if (n <= 0) return 0;
    detail::Random& random = detail::State().Rand;
    // Rejection keeps every value equally likely.
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    // The largest multiple of range within 2^32. For n = 9, range is 10 and limit 4294967290, so
    // the top six values are drawn again.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    uint64_t value = random.Next();
    while (value >= limit) value = random.Next();
    return static_cast<int>(value % range);
}

void SRand(uint64_t seed) { detail::State().Rand.Seed(seed); }

uint64_t RandState() { return detail::State().Rand.Peek(); }

namespace headless {

const std::vector<DrawCall>& FrameCalls() { return detail::State().FrameCalls; }
const std::vector<DrawCall>& LastFrameCalls() { return detail::State().LastFrameCalls; }

void SetMouse(int x, int y, int buttons) {
    detail::KitState& state = detail::State();
    state.MouseX = x;
    state.MouseY = y;
    // Replaces the whole held mask and leaves the latch alone, so a press set and released between
    // two reads goes unseen.
    state.ButtonsHeld = buttons;
}

void SetKey(int key, bool down) {
    if (key == KeyEscape) detail::State().EscapeHeld = down;
}

// Makes ProcessMessage return -1; Init and End reset the flag with the rest of the state.
void RequestClose() { detail::State().Closed = true; }

int FrameCount() { return detail::State().Frames; }

void SeedRandom(uint32_t seed) { detail::State().Rand.Seed(seed); }

}  // namespace headless
}  // namespace kit
