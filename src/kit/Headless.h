// Control and inspection of the headless backend, for tests only.
//
// After kit::Init(Backend::Headless) nothing is shown or heard: draw calls are
// recorded, mouse and keys come from what the test sets, GetNowCount counts
// frames (1000/60 ms each, advanced by ScreenFlip) and GetRand draws from a
// fixed seed. Sounds still load and play on the silent clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit::headless {

// One recorded drawing operation, in call order.
struct DrawCall {
    std::string Op;                      // "DrawBox", "DrawRotaGraph", "DrawString", ...
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // corners, or centre in X1/Y1
    int Image = -1;                      // image or font handle
    uint32_t Colour = 0;
    bool Fill = false;  // fill flag, or transparency flag for images
    bool Mirror = false;
    double Scale = 1.0, Angle = 0.0;
    int BlendMode = 0, BlendParameter = 0;  // blend state in force at the call
    std::string Text;                       // drawn text
};

// One recorded sound operation.
struct SoundCall {
    std::string Op;  // "Play", "Stop"
    int Sound = -1;
    int PlayType = 0;
    int Frame = 0;  // ScreenFlip count when it happened
};

// Draw calls since the last ClsDrawScreen (the frame being built).
const std::vector<DrawCall>& FrameCalls();
// Draw calls of the last completed frame (before the latest ScreenFlip).
const std::vector<DrawCall>& LastFrameCalls();
// Every sound call since Init or ClearSoundCalls.
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();

// Input for the next frames, until changed.
void SetMouse(int x, int y, int buttons);
void SetKey(int key, bool down);
// Makes ProcessMessage report a closed window.
void RequestClose();
// Frames flipped since Init.
int FrameCount();
// Re-seeds GetRand.
void SeedRandom(uint32_t seed);

}  // namespace kit::headless
