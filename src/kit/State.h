// The kit's own state, shared by its source files and by nothing else.
//
// One record holds what a session of the kit (Init .. End) knows: the chosen
// backend, the blend mode in force, the input of the current frame, the frame
// clock and the random generator. The headless recording lives here too, so
// the draw operations can append to it without knowing the backend.
#pragma once

#include "kit/Headless.h"
#include "kit/Kit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kit::detail {

struct BlendState {
    int Mode = BlendNone;
    int Parameter = 0;  // clamped to 0..255
};

// A small, fixed random generator (xorshift-style PCG) so a seed gives the same
// numbers on every standard library.
class Random {
public:
    void Seed(uint64_t seed);
    uint32_t Next();
    uint64_t Peek() const { return state_; }

private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
};

struct KitState {
    bool Started = false;
    Backend Mode = Backend::Headless;
    BlendState Blend;

    // Input of the current frame, in 1600 x 900 screen pixels.
    int MouseX = 0, MouseY = 0;
    int ButtonsHeld = 0;     // buttons down right now
    int ButtonsLatched = 0;  // pressed since the last flip, kept for one frame
    bool EscapeHeld = false;
    bool EscapeLatched = false;
    bool Closed = false;

    int Frames = 0;           // flips since Init
    uint64_t StartTicks = 0;  // SDL milliseconds at Init (SDL backend)
    Random Rand;

    std::vector<headless::DrawCall> FrameCalls;
    std::vector<headless::DrawCall> LastFrameCalls;
};

KitState& State();

// share/vaskorel beside the program's bin/ directory.
std::string DefaultContentRoot();

// True when draw calls are to be recorded rather than shown.
inline bool Recording() { return State().Mode == Backend::Headless; }

// Appends a call to the frame being built, stamped with the blend state.
void Record(headless::DrawCall call);

}  // namespace kit::detail
