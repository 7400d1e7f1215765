// Listening by numbers: levels, the ordinary size of a step from one sample
// to the next, and how big the step is where a looping play jumps from the
// last sample back to the loop position. The generator prints these and the
// content test holds the files to them.
#pragma once

#include "AudioFile.h"

#include <cstddef>

namespace music {

// Largest absolute sample, in dB below full scale.
double PeakDecibels(const Sound& sound);
// Root-mean-square level over all channels, in dB below full scale.
double RmsDecibels(const Sound& sound);
// The step size (largest over the channels) that `fraction` of all steps
// from one sample to the next stay at or below, e.g. 0.999.
double StepQuantile(const Sound& sound, double fraction);
// The largest over the channels of |last sample - sample at loopFrame|:
// the step a looping play takes at its seam.
double SeamJump(const Sound& sound, std::size_t loopFrame);
// Largest absolute sample among the first or last `frames` frames.
double EdgeLevel(const Sound& sound, std::size_t frames, bool atEnd);

}  // namespace music
