#include "kit/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

#include "kit/audio/Voice.h"

namespace kit::audio {

namespace {

// Per output frame, the share of the way back to full gain: about 100 ms to
// recover most of the way (time constant 0.1 s at 44.1 kHz).
constexpr float Release = 1.0f / (0.1f * OutputRate);

}  // namespace

void MasterBus::Process(float* out, int64_t frames) {
    for (int64_t k = 0; k < frames; ++k) {
        float& left = out[k * 2];
        float& right = out[k * 2 + 1];
        left *= Gain;
        right *= Gain;
        Hold += (1.0f - Hold) * Release;
        const float level = std::max(std::fabs(left), std::fabs(right)) * Hold;
        if (level > Ceiling) {
            Hold *= Ceiling / level;
            ++Limited;
        }
        left *= Hold;
        right *= Hold;
    }
}

}  // namespace kit::audio
