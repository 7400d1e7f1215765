// One play of a sound and the loop that moves it through the samples.
//
// Positions are in the file's own frames as 32.32 fixed point, stepped by the
// ratio of the file's rate to the output rate, so a file of another rate is
// resampled as it plays (linear interpolation) and a loop lands on exactly the
// loop frame of the file: the frame after the last one is the loop frame, both
// for the position and for the interpolation across the seam.
#pragma once

#include <cstdint>

#include "kit/audio/PcmBuffer.h"

namespace kit::audio {

constexpr int OutputRate = 44100;
constexpr uint64_t PositionOne = uint64_t{1} << 32;

// Fixed-point step per output frame for a file of the given rate.
constexpr uint64_t StepForRate(int rate) { return (static_cast<uint64_t>(rate) << 32) / OutputRate; }

struct Voice {
    bool Active = false;
    bool Loop = false;
    float Gain = 1.0f;
    uint64_t Position = 0;  // file frames, 32.32 fixed point
    uint64_t Serial = 0;    // when it was started: the oldest is restarted first
    int FadeLeft = 0;       // frames still to sound of a play cut short
};

// A play that is stopped or restarted mid-sound fades out over this many
// frames (5.8 ms) instead of jumping to silence, which would click.
constexpr int FadeFrames = 256;

// What a voice does when it reaches frames still being decoded: the device
// leaves it where it is and plays silence (so nothing is skipped), the silent
// frame clock waits for the decoder so that timing stays exact.
enum class Stall { Hold, Wait };

// The frame a looping play goes on at after the last of `length` frames. A
// loop position at or past the end loops the whole sound.
int64_t LoopStart(int64_t loopFrame, int64_t length);

// Moves the voice on by `frames` output frames, adding its samples into out
// (interleaved left, right) unless out is null. A single play that ends
// becomes inactive.
void RunVoice(Voice& voice, const PcmBuffer& pcm, uint64_t step, int64_t loopFrame, float* out, int64_t frames,
              Stall stall);
// Adds the next frames of a play cut short, fading it out. False once it is
// silent.
bool RunTail(Voice& tail, const PcmBuffer& pcm, uint64_t step, int64_t loopFrame, float* out, int64_t frames);

}  // namespace kit::audio
