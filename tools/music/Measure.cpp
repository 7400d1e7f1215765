/*
 * Measures a Sound as plain numbers: overall levels in decibels, and jumps between samples as
 * linear differences. The functions keep no state and only read the sound. Where there are several
 * channels the loudest or roughest one decides, except in the RMS, which averages over all samples
 * together.
 */
#include "Measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace music {
namespace {

// Silence has no logarithm, so -200 stands in for it. A level of 0.5 gives about -6.02.
double Decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -200.0; }

}  // namespace

double PeakDecibels(const Sound& sound) {
    float peak = 0.0f;
    for (const float sample : sound.Samples) peak = std::max(peak, std::fabs(sample));
    return Decibels(peak);
}

double RmsDecibels(const Sound& sound) {
    // Without this an empty sound would divide by zero below.
    if (sound.Samples.empty()) return -200.0;
    double sum = 0.0;
    for (const float sample : sound.Samples) sum += static_cast<double>(sample) * sample;
    return Decibels(std::sqrt(sum / static_cast<double>(sound.Samples.size())));
}

double StepQuantile(const Sound& sound, double fraction) {
    const std::size_t frames = sound.Frames();
    if (frames < 2) return 0.0;
    double worst = 0.0;
    for (int c = 0; c < sound.Channels; ++c) {
        std::vector<float> steps(frames - 1);
        for (std::size_t i = 1; i < frames; ++i) steps[i - 1] = std::fabs(sound.At(i, c) - sound.At(i - 1, c));
        // With 1000 steps and a fraction of 0.999 the rank is 998 (0.999 * 999, cut off), the
        // second largest step. A fraction of 1.0 gives the largest.
        const auto rank =
            static_cast<std::size_t>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(steps.size() - 1));
        // Only the one rank is needed, so a full sort is spared.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
        worst = std::max(worst, static_cast<double>(steps[rank]));
    }
    return worst;
}

double SeamJump(const Sound& sound, std::size_t loopFrame) {
    const std::size_t frames = sound.Frames();
    // A loop position at or past the end has no sample to compare with and counts as no jump.
    if (frames == 0 || loopFrame >= frames) return 0.0;
    double jump = 0.0;
    for (int c = 0; c < sound.Channels; ++c)
        jump = std::max(jump, static_cast<double>(std::fabs(sound.At(frames - 1, c) - sound.At(loopFrame, c))));
    return jump;
}

double EdgeLevel(const Sound& sound, std::size_t frames, bool atEnd) {
    const std::size_t total = sound.Frames();
    // Clamping keeps `total - 1 - i` from wrapping below zero when more frames are asked for than
    // exist.
    frames = std::min(frames, total);
    double level = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t at = atEnd ? total - 1 - i : i;
        for (int c = 0; c < sound.Channels; ++c)
            level = std::max(level, static_cast<double>(std::fabs(sound.At(at, c))));
    }
    return level;
}

}  // namespace music
