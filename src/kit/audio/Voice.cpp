#include "kit/audio/Voice.h"

#include <algorithm>

namespace kit::audio {

namespace {

constexpr uint64_t FractionMask = PositionOne - 1;
constexpr float SampleScale = 1.0f / 32768.0f;
constexpr float FractionScale = 1.0f / 4294967296.0f;

// Every position of this run has both of its neighbours decoded.
void MixRun(Voice& voice, const PcmBuffer& pcm, uint64_t step, float* out, int64_t frames) {
    const float gain = voice.Gain * SampleScale;
    uint64_t position = voice.Position;
    if (step == PositionOne) {
        // Output-rate files: no fraction ever, so no interpolation.
        int64_t i = static_cast<int64_t>(position >> 32);
        for (int64_t k = 0; k < frames; ++k, ++i) {
            const int16_t* a = pcm.Frame(i);
            out[k * 2] += gain * a[0];
            out[k * 2 + 1] += gain * a[1];
        }
        position += static_cast<uint64_t>(frames) << 32;
    } else {
        for (int64_t k = 0; k < frames; ++k, position += step) {
            const auto i = static_cast<int64_t>(position >> 32);
            const float f = static_cast<float>(position & FractionMask) * FractionScale;
            const int16_t* a = pcm.Frame(i);
            const int16_t* b = pcm.Frame(i + 1);
            out[k * 2] += gain * (a[0] + (b[0] - a[0]) * f);
            out[k * 2 + 1] += gain * (a[1] + (b[1] - a[1]) * f);
        }
    }
    voice.Position = position;
}

}  // namespace

int64_t LoopStart(int64_t loopFrame, int64_t length) {
    // A loop of no length would never end, so such a position loops it all.
    return loopFrame >= 0 && loopFrame < length ? loopFrame : 0;
}

void RunVoice(Voice& voice, const PcmBuffer& pcm, uint64_t step, int64_t loopFrame, float* out, int64_t frames,
              Stall stall) {
    int64_t done = 0;
    while (done < frames && voice.Active) {
        // Finished first: once it is seen, Available() is the final length.
        const bool finished = pcm.Finished();
        const int64_t available = pcm.Available();
        const auto i = static_cast<int64_t>(voice.Position >> 32);

        if (i >= available) {
            if (!finished) {
                if (stall == Stall::Hold) return;
                pcm.WaitBeyond(i);
                continue;
            }
            if (!voice.Loop || available == 0) {
                voice.Active = false;
                return;
            }
            // Past the last frame: go on at the loop frame, keeping both the
            // overshoot and the fraction, so the seam has no gap.
            const int64_t start = LoopStart(loopFrame, available);
            const int64_t wrapped = start + (i - available) % (available - start);
            voice.Position = (static_cast<uint64_t>(wrapped) << 32) | (voice.Position & FractionMask);
            continue;
        }

        if (i + 1 < available) {
            // As many frames as keep the position below the last decoded frame.
            const uint64_t limit = static_cast<uint64_t>(available - 1) << 32;
            const auto reach = static_cast<int64_t>((limit - voice.Position + step - 1) / step);
            const int64_t n = std::min(reach, frames - done);
            if (out)
                MixRun(voice, pcm, step, out + done * 2, n);
            else
                voice.Position += step * static_cast<uint64_t>(n);
            done += n;
            continue;
        }

        // The last decoded frame. Its right-hand neighbour is the loop frame,
        // or itself at the end of a single play; while decoding goes on it is
        // simply the next frame to come.
        if (!finished) {
            if (stall == Stall::Hold) return;
            pcm.WaitBeyond(i + 1);
            continue;
        }
        if (out) {
            const int16_t* a = pcm.Frame(i);
            const int16_t* b = voice.Loop ? pcm.Frame(LoopStart(loopFrame, available)) : a;
            const float f = static_cast<float>(voice.Position & FractionMask) * FractionScale;
            const float gain = voice.Gain * SampleScale;
            out[done * 2] += gain * (a[0] + (b[0] - a[0]) * f);
            out[done * 2 + 1] += gain * (a[1] + (b[1] - a[1]) * f);
        }
        voice.Position += step;
        ++done;
    }
    // A single play that has just passed its last frame ends now, not at the
    // next call, so CheckSoundMem says stopped at the moment it went quiet.
    if (voice.Active && !voice.Loop && pcm.Finished() && static_cast<int64_t>(voice.Position >> 32) >= pcm.Available())
        voice.Active = false;
}

bool RunTail(Voice& tail, const PcmBuffer& pcm, uint64_t step, int64_t loopFrame, float* out, int64_t frames) {
    const int64_t n = std::min<int64_t>(frames, tail.FadeLeft);
    float faded[FadeFrames * 2] = {};
    RunVoice(tail, pcm, step, loopFrame, faded, n, Stall::Hold);
    for (int64_t k = 0; k < n; ++k) {
        const float ramp = static_cast<float>(tail.FadeLeft - k) / FadeFrames;
        out[k * 2] += faded[k * 2] * ramp;
        out[k * 2 + 1] += faded[k * 2 + 1] * ramp;
    }
    tail.FadeLeft -= static_cast<int>(n);
    return tail.FadeLeft > 0 && tail.Active;
}

}  // namespace kit::audio
