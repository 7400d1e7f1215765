#include "kit/audio/Decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace kit::audio {

namespace {

constexpr int MinRate = 1000;
constexpr int MaxRate = 384000;
constexpr int MaxChannels = 64;
constexpr int64_t ScratchFrames = 4096;

int16_t ToSample(float v) {
    if (std::isnan(v)) return 0;
    const float scaled = v * 32768.0f;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    return static_cast<int16_t>(std::lrint(scaled));
}

}  // namespace

std::unique_ptr<Decoder> Decoder::Open(const std::string& path, double maxSeconds) {
    // Only plain files: opening a FIFO or a device could block for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;

    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    std::unique_ptr<Decoder> decoder(new Decoder);
    decoder->file_ = file;
    if (info.samplerate < MinRate || info.samplerate > MaxRate || info.channels < 1 ||
        info.channels > MaxChannels)
        return nullptr;

    decoder->rate_ = info.samplerate;
    decoder->channels_ = info.channels;
    decoder->maxFrames_ = static_cast<int64_t>(std::max(maxSeconds, 0.0) * info.samplerate);
    // libsndfile reports SF_COUNT_MAX when it cannot know the length.
    if (info.frames >= 0 && info.frames < SF_COUNT_MAX) {
        if (info.frames > decoder->maxFrames_) return nullptr;
        decoder->claimedFrames_ = info.frames;
    }
    decoder->scratch_.resize(static_cast<size_t>(ScratchFrames * info.channels));
    return decoder;
}

Decoder::~Decoder() {
    if (file_) sf_close(file_);
}

bool Decoder::Slice(PcmBuffer& pcm, int64_t frames) {
    while (frames > 0) {
        int64_t room = 0;
        int16_t* out = pcm.WriteSpan(&room);
        if (!out) return false;
        const int64_t want = std::min({frames, room, ScratchFrames});
        const sf_count_t got = sf_readf_float(file_, scratch_.data(), want);
        if (got <= 0) return false;
        // Mono plays on both sides; beyond two channels only the first two
        // are kept.
        const int right = channels_ > 1 ? 1 : 0;
        for (sf_count_t i = 0; i < got; ++i) {
            const float* frame = scratch_.data() + i * channels_;
            out[i * 2] = ToSample(frame[0]);
            out[i * 2 + 1] = ToSample(frame[right]);
        }
        pcm.Commit(got);
        frames -= got;
        if (got < want) return false;
    }
    return true;
}

}  // namespace kit::audio
