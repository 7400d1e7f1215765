#include "kit/audio/Decoder.h"

#include <sndfile.h>

#include "kit/files/CheckedFile.h"

#include <algorithm>
#include <string_view>

namespace kit::audio {

namespace {

constexpr int MinRate = 1000;
constexpr int MaxRate = 384000;
constexpr int MaxChannels = 64;
constexpr int64_t ScratchFrames = 4096;
// Four MPEG frames of 1152 samples: the encoder's delay and padding.
constexpr int64_t Mp3LengthSlack = 4 * 1152;

}  // namespace

std::unique_ptr<Decoder> Decoder::Open(const std::string& path, double maxSeconds, std::string* why) {
    std::string ignored;
    if (why == nullptr) why = &ignored;
    // Only plain files of a size a sound can have: opening a FIFO or a
    // device could block for ever, and a sparse file claim gigabytes.
    files::CheckedFile checked;
    if (!checked.Open(path, MaxSoundFileBytes, *why)) return nullptr;
    if (checked.Size() == 0) {
        *why = "empty file";
        return nullptr;
    }

    SF_INFO info{};
    SNDFILE* file = sf_open_fd(checked.Descriptor(), SFM_READ, &info, SF_TRUE);
    if (!file) {
        *why = "not a WAV or MP3 sound";
        return nullptr;
    }
    checked.ReleaseDescriptor();  // libsndfile closes it now
    std::unique_ptr<Decoder> decoder(new Decoder);
    decoder->file_ = file;
    if (info.samplerate < MinRate || info.samplerate > MaxRate || info.channels < 1 || info.channels > MaxChannels) {
        *why = "damaged (it claims " + std::to_string(info.samplerate) + " Hz and " + std::to_string(info.channels) +
               " channels)";
        return nullptr;
    }

    // libsndfile notes a chunk longer than the file in its log ("data : 33516
    // (should be 19956)") and quietly plays what is there.
    char log[2048] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log - 1);
    decoder->shorter_ = std::string_view(log).find("should be") != std::string_view::npos;
    decoder->rate_ = info.samplerate;
    decoder->channels_ = info.channels;
    // The budget is counted in frames as they are kept (two channels at the
    // file's rate), so a high rate cannot make a short sound a huge one.
    decoder->maxFrames_ = std::min(static_cast<int64_t>(std::max(maxSeconds, 0.0) * info.samplerate), MaxSoundFrames);
    // An MP3's length is the encoder's estimate unless the file carries its
    // gapless tag; a few frames' difference is no damage.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) decoder->lengthSlack_ = Mp3LengthSlack;
    // libsndfile reports SF_COUNT_MAX when it cannot know the length.
    if (info.frames >= 0 && info.frames < SF_COUNT_MAX) {
        if (info.frames > static_cast<int64_t>(std::max(maxSeconds, 0.0) * info.samplerate)) {
            *why = "longer than the " + std::to_string(static_cast<int>(maxSeconds)) + " s we accept";
            return nullptr;
        }
        if (info.frames > decoder->maxFrames_) {
            *why = std::to_string(info.frames) + " samples a channel, more than the " + std::to_string(MaxSoundFrames) +
                   " we accept";
            return nullptr;
        }
        decoder->claimedFrames_ = info.frames;
    }
    decoder->scratch_.resize(static_cast<size_t>(ScratchFrames * info.channels));
    // Float sources louder than full scale clip instead of wrapping round.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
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
        sf_count_t got = 0;
        int64_t want = std::min(frames, room);
        if (channels_ == 2) {
            // Stereo, the common case, goes straight into the buffer.
            got = sf_readf_short(file_, out, want);
        } else {
            // Mono plays on both sides; beyond two channels only the first
            // two are kept.
            want = std::min(want, ScratchFrames);
            got = sf_readf_short(file_, scratch_.data(), want);
            const int right = channels_ > 1 ? 1 : 0;
            for (sf_count_t i = 0; i < got; ++i) {
                const int16_t* frame = scratch_.data() + i * channels_;
                out[i * 2] = frame[0];
                out[i * 2 + 1] = frame[right];
            }
        }
        if (got <= 0) return false;
        pcm.Commit(got);
        frames -= got;
        if (got < want) return false;
    }
    return true;
}

}  // namespace kit::audio
