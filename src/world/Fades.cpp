#include "world/Fades.h"

#include <climits>
#include <cstdint>

#include "kit/Kit.h"
#include "play/Assets.h"
#include "play/PlayGlobals.h"

namespace {

constexpr int FadeInStep = 8;           // veil opacity lost per frame, of 255
constexpr int DeathFadeStep = 5;        // counter gained per frame
constexpr int DeathFadeGreyFrom = 250;  // counter up to which the scene still shows
constexpr int FallenNinjaFrame = 19;

}  // namespace

void RunFadeInFrame() {
    const int n = PlayGlobals.FadeInCounter;
    // Written after the player's update, so it governs the next frame.
    PlayGlobals.PlayerControllable = n >= FadeInFrozenFrames;
    kit::SetDrawBlendMode(kit::BlendAlpha, 255 - FadeInStep * n);
    kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, 0, true);
    kit::SetDrawBlendMode(kit::BlendNone, 0);
    if (n >= FadeInFrames - 1) {
        PlayGlobals.FadeInActive = false;
        PlayGlobals.FadeInCounter = 0;
    } else {
        PlayGlobals.FadeInCounter = n + 1;
    }
}

void RunDeathFade() {
    const int n = PlayGlobals.DeathFadeCounter;
    PlayGlobals.PlayerControllable = false;
    if (n > DeathFadeGreyFrom) {
        // 254 at 255, 0 at 1000; past the end (frames the shell never shows)
        // the kit holds the grey at black. Wide arithmetic keeps a counter
        // left running for ages defined.
        const int64_t v = (static_cast<int64_t>(DeathFadeGreyFrom) - n) * 51 / 150 + 255;
        const int grey = v < 0 ? 0 : static_cast<int>(v);
        kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, kit::GetColor(grey, grey, grey), true);
        kit::DrawRotaGraph(kit::ScreenWidth / 2, kit::ScreenHeight / 2, 1.0, 0.0, assets::NinjaFrames[FallenNinjaFrame],
                           true, false);
    }
    if (n <= INT_MAX - DeathFadeStep) {
        PlayGlobals.DeathFadeCounter = n + DeathFadeStep;
    }
}
