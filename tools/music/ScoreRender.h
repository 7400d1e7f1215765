// Turns a score into the finished stereo track: every note through its
// instrument, panned, into a shared hall reverb, then the seam. The track is
// rendered past its end so the ring-out of the last bar exists, and its last
// few hundredths of a second are blended into the samples just before the
// loop position: a looping play then steps from the last sample to the loop
// position exactly as the first play stepped into it.
#pragma once

#include "AudioFile.h"
#include "Score.h"

namespace music {

// How long the end of a track is blended into the bar before the loop.
constexpr double SeamSeconds = 0.06;
// How much of the loop's start is coded after the end of an MP3 (and
// dropped again by the decoder): two MP3 frames' worth, enough for the
// coder's overlapping windows to see the end run on into the loop.
constexpr std::size_t ContinuationFrames = 2304;

// Renders `score` to `sound` (two channels, Score::TotalFrames long),
// normalised to the score's peak, with the start of the loop section as its
// continuation.
void RenderScore(const Score& score, Sound& sound);

}  // namespace music
