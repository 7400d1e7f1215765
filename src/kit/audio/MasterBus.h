// The last stage of the mix, between the summed voices and the device.
//
// Voices add up: the music, a boss impact and three rumbles at once went
// 1.9 dB past full scale in the winning run, and clamping that clicks. So the
// whole mix is first turned down by a fixed gain, chosen from that run so
// that it peaks about 4 dB below full scale; the limiter after it is only a
// guard for moments louder than any the shipped runs reach. It holds every
// sample at or below the ceiling by turning down at once when a frame would
// pass it and coming back up over about a tenth of a second, the same gain
// on both channels so the stereo picture stays put.
#pragma once

#include <cstdint>

namespace kit::audio {

class MasterBus {
public:
    // -6.0 dB: the design's relative volumes all sit under it unchanged.
    static constexpr float Gain = 0.5f;
    // -1 dBFS, leaving room for a device's own resampling to overshoot.
    static constexpr float Ceiling = 0.891f;

    // Applies the gain and the limiter to interleaved stereo in place.
    void Process(float* interleaved, int64_t frames);
    // How far the limiter holds the level down now: 1 when it is idle.
    float Reduction() const { return Hold; }
    // Sample frames the limiter had to turn down, since the start.
    int64_t LimitedFrames() const { return Limited; }

private:
    float Hold = 1.0f;
    int64_t Limited = 0;
};

}  // namespace kit::audio
