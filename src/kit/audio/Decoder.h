// Reads a WAV or MP3 file into a PcmBuffer with libsndfile, a slice at a time.
//
// Opening reads only the header, so a loader can refuse a bad file at once and
// leave the long decode to the background. MP3 comes out gapless when the file
// carries its encoder tag: the exact sample count, without encoder delay or
// padding, which keeps music loops seamless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/audio/PcmBuffer.h"

struct sf_private_tag;

namespace kit::audio {

// Longest sound we accept. Bounds what a corrupt header can make us allocate.
constexpr double MaxSoundSeconds = 10.0 * 60.0;
// The sample budget of one sound, checked against its header before decoding:
// ten minutes at 48 kHz, kept as two channels of 16 bits (110 MiB). A file
// of a higher rate must be shorter.
constexpr int64_t MaxSoundFrames = 10 * 60 * 48000;
// Longest sound file read: far beyond any compressed sound of that budget,
// and about an uncompressed one.
constexpr uint64_t MaxSoundFileBytes = 256ull << 20;

class Decoder {
public:
    // nullptr when the file is missing, unreadable, not audio, of an absurd
    // rate or channel count, or claims to be longer than maxSeconds; *why
    // (if given) then says which, in words for the player.
    static std::unique_ptr<Decoder> Open(const std::string& path, double maxSeconds = MaxSoundSeconds,
                                         std::string* why = nullptr);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    int Rate() const { return rate_; }
    // True when the file is shorter than its header says (a cut copy); what
    // is there still decodes.
    bool ShorterThanHeader() const { return shorter_; }
    // Length the header gives, or -1 when the file does not say.
    int64_t ClaimedFrames() const { return claimedFrames_; }
    // How many frames fewer than ClaimedFrames still count as whole (an
    // MP3's header length is an estimate).
    int64_t LengthSlack() const { return lengthSlack_; }
    // The most frames this file may decode to.
    int64_t MaxFrames() const { return maxFrames_; }
    // Appends up to `frames` more frames to pcm (which must hold MaxFrames()).
    // False once nothing more will come: end of data, a damaged stream or a
    // full buffer.
    bool Slice(PcmBuffer& pcm, int64_t frames);

private:
    Decoder() = default;
    sf_private_tag* file_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    int64_t claimedFrames_ = -1;
    bool shorter_ = false;
    int64_t maxFrames_ = 0;
    int64_t lengthSlack_ = 0;
    std::vector<int16_t> scratch_;
};

}  // namespace kit::audio
