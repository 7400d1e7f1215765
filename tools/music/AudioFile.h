// Reading and writing the game's sound files. WAV goes through libsndfile as
// 16-bit PCM; MP3 is encoded with libmp3lame at a constant bit rate and
// carries the encoder's delay-and-padding tag in its first frame, so a
// gapless decoder (libsndfile 1.2 through mpg123) returns exactly the samples
// we wrote. Without that tag a looped track would gain half a frame of
// silence at its seam.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace music {

constexpr int SampleRate = 44100;

// Interleaved floating-point samples, full scale +-1.
struct Sound {
    int Channels = 1;
    int Rate = SampleRate;
    std::vector<float> Samples;
    // What plays after the last sample when the sound loops (interleaved
    // like Samples; may be empty). An MP3 codes it after the end and marks
    // it as padding, so the decoder drops it again, but the last samples are
    // coded as they will be heard, running on into the loop, instead of
    // running into silence.
    std::vector<float> Continuation;

    std::size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0; }
    float At(std::size_t frame, int channel) const {
        return Samples[frame * static_cast<std::size_t>(Channels) + static_cast<std::size_t>(channel)];
    }
};

// Writes `sound` to `path`; the extension (.wav or .mp3) picks the format.
// Writes through a temporary file and renames it, so an interrupted run
// never leaves a half-written sound in place. False with `error` on failure.
bool WriteSound(const std::string& path, const Sound& sound, int mp3KilobitsPerSecond, std::string& error);

// Decodes any file libsndfile reads. False when it is missing or unreadable.
bool ReadSound(const std::string& path, Sound& sound);

}  // namespace music
