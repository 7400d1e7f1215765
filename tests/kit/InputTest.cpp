// Input and window events on the SDL backend, fed through SDL's event queue.
#include "ScreenFixture.h"

#include <SDL.h>

namespace {

// Screen's SetUp starts the kit on SDL's dummy video driver before each test, and TearDown ends
// it. The helpers only queue events; the tests read input after kit::ProcessMessage.
class InputTest : public kittest::Screen {
protected:
    // The state follows from the type: a type other than SDL_MOUSEBUTTONDOWN is sent as released.
    // SDL copies the event into its queue, so a local is enough.
    static void Push(Uint32 type, Uint8 button) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    static void PushKey(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&event);
    }
};

// Both events arrive in one ProcessMessage, so applying them straight away would end at "up" and
// lose the click. The press has to read as down until a ScreenFlip and another ProcessMessage have
// passed.
TEST_F(InputTest, AClickBetweenTwoFramesReadsAsDownForOneFrame) {
    kit::ProcessMessage();
    EXPECT_EQ(kit::GetMouseInput(), 0);
    Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    kit::ProcessMessage();
    EXPECT_EQ(kit::GetMouseInput(), kit::MouseLeft);
    kit::ScreenFlip();
    kit::ProcessMessage();
    EXPECT_EQ(kit::GetMouseInput(), 0);

    // Held buttons stay down across frames, each with its own bit.
    Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    kit::ProcessMessage();
    kit::ScreenFlip();
    kit::ProcessMessage();
    EXPECT_EQ(kit::GetMouseInput(), kit::MouseRight | kit::MouseMiddle);
    // The right button's press has already lasted through a flip, so this release must show after
    // the next ProcessMessage, with no ScreenFlip between.
    Push(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    kit::ProcessMessage();
    EXPECT_EQ(kit::GetMouseInput(), kit::MouseMiddle) << "a release after a seen press is not delayed";
}

TEST_F(InputTest, EscapeTappedBetweenFramesIsSeenOnce) {
    PushKey(SDL_KEYDOWN);
    PushKey(SDL_KEYUP);
    kit::ProcessMessage();
    EXPECT_NE(kit::CheckHitKey(kit::KeyEscape), 0);
    kit::ScreenFlip();
    kit::ProcessMessage();
    EXPECT_EQ(kit::CheckHitKey(kit::KeyEscape), 0);
}

TEST_F(InputTest, MousePositionIsInScreenPixelsAndClamped) {
    SDL_Window* window = SDL_GetMouseFocus();
    // No window may have the mouse focus, so the window with id 1 is the fallback.
    if (window == nullptr) window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_WarpMouseInWindow(window, 912, 493);
    kit::ProcessMessage();
    // Starting at -1 makes a call that leaves the outputs untouched fail the checks.
    int x = -1, y = -1;
    kit::GetMousePoint(&x, &y);
    EXPECT_EQ(x, 912);
    EXPECT_EQ(y, 493);
    // Far outside the 1600x900 screen on both axes, so each coordinate must stop at its last
    // pixel, 1599 and 899.
    SDL_WarpMouseInWindow(window, 5000, 5000);
    kit::ProcessMessage();
    kit::GetMousePoint(&x, &y);
    EXPECT_EQ(x, 1599);
    EXPECT_EQ(y, 899);
}

TEST_F(InputTest, ClosingTheWindowEndsTheLoop) {
    EXPECT_EQ(kit::ProcessMessage(), 0);
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_NE(kit::ProcessMessage(), 0);
    // No second quit event is queued, so this passes only if the kit remembers the first.
    EXPECT_NE(kit::ProcessMessage(), 0) << "and stays closed";
}

TEST_F(InputTest, ClockCountsMillisecondsAndFlipKeepsToSixtyHertz) {
    // The fixture switches pacing off to keep the other tests quick; its TearDown switches it on
    // again.
    kit::testing::SetFramePacing(true);
    const int start = kit::GetNowCount();
    for (int i = 0; i < 12; ++i) {
        kit::ClsDrawScreen();
        kit::ScreenFlip();
    }
    // Eleven whole frame periods at least: the first flip only sets the beat.
    EXPECT_GE(kit::GetNowCount() - start, 11 * 1000 / 60 - 1);
}

}  // namespace

namespace {

// Sets an environment variable for one scope; nullptr unsets it.
class ScopedEnv {
public:
    // The old value is copied before the variable changes, since the pointer from getenv may not
    // survive setenv. Only the pointer to the name is kept, so the name must outlive the object;
    // string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* before = std::getenv(name);
        had_ = before != nullptr;
        if (had_) saved_ = before;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again, not left set to an empty value.
        if (had_)
            setenv(name_, saved_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string saved_;
};

// A plain TEST, because the Screen fixture would set a working driver and require Init to succeed.
TEST(StartupTest, AFailingDisplaySaysWhyAndLeavesTheKitStopped) {
    struct Case {
        const char* Driver;  // SDL_VIDEODRIVER, nullptr for SDL's own choice
        const char* Said;
    };
    // Without a display SDL would quietly fall back to drawing offscreen, and
    // the game would run where nobody can see it.
    const Case cases[] = {
        {"no-such-driver", "cannot start the display"},
        {nullptr, "no display could be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Driver ? c.Driver : "(none)");
        // The three guards last for one pass of the loop, so the next case and the headless Init
        // at the end start from the original environment.
        const ScopedEnv driver("SDL_VIDEODRIVER", c.Driver);
        const ScopedEnv display("DISPLAY", nullptr);
        const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(kit::Init(kit::Backend::Sdl), -1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.Said), std::string::npos) << said;
        // Nothing works, and nothing crashes.
        EXPECT_EQ(kit::DrawBox(0, 0, 10, 10, 0, true), -1);
        kit::ClsDrawScreen();
        kit::ScreenFlip();
        kit::End();
    }
    // The failed starts must leave nothing behind that stops a later Init in the same process.
    ASSERT_EQ(kit::Init(kit::Backend::Headless), 0);
    kit::End();
}

}  // namespace
