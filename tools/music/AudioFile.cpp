#include "AudioFile.h"

#include <lame/lame.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace music {
namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool WriteWav(const std::string& path, const Sound& sound, std::string& error) {
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = sound.Channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        error = std::string("cannot write: ") + sf_strerror(nullptr);
        return false;
    }
    // Our mixes stay inside full scale, but a clip must never wrap around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const auto frames = static_cast<sf_count_t>(sound.Frames());
    const sf_count_t written = sf_writef_float(file, sound.Samples.data(), frames);
    sf_close(file);
    if (written != frames) {
        error = "short write";
        return false;
    }
    return true;
}

// The CRC-16 (polynomial 0x8005, reflected, starting at 0) that guards the
// encoder's tag.
std::uint16_t TagCrc(const unsigned char* bytes, std::size_t count) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// Adds `extra` samples to the padding the tag frame records, so a gapless
// decoder drops the continuation coded after the real end. Refuses (rather
// than writing a file that decodes at the wrong length) when the tag is not
// laid out as expected or the padding field cannot hold the sum.
bool HidePadding(unsigned char* tag, std::size_t size, std::size_t extra, std::string& error) {
    error = "unexpected encoder tag";
    std::size_t info = 0;
    while (info + 8 <= size && std::memcmp(tag + info, "Info", 4) != 0 && std::memcmp(tag + info, "Xing", 4) != 0)
        ++info;
    if (info + 8 > size) return false;
    const unsigned flags = tag[info + 7];
    const std::size_t lame =
        info + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    const std::size_t field = lame + 21, crcAt = lame + 34;  // delay and padding: 12 bits each
    if (crcAt + 2 > size || std::memcmp(tag + lame, "LAME", 4) != 0) return false;
    if (TagCrc(tag, crcAt) != (tag[crcAt] << 8 | tag[crcAt + 1])) return false;
    const std::size_t padding = static_cast<std::size_t>((tag[field + 1] & 0x0F) << 8 | tag[field + 2]) + extra;
    if (padding > 0xFFF) {
        error = "the continuation does not fit the padding field";
        return false;
    }
    tag[field + 1] = static_cast<unsigned char>((tag[field + 1] & 0xF0) | (padding >> 8));
    tag[field + 2] = static_cast<unsigned char>(padding & 0xFF);
    const std::uint16_t crc = TagCrc(tag, crcAt);
    tag[crcAt] = static_cast<unsigned char>(crc >> 8);
    tag[crcAt + 1] = static_cast<unsigned char>(crc & 0xFF);
    error.clear();
    return true;
}

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

bool EncodeMp3(const Sound& sound, int kilobits, std::vector<unsigned char>& out, std::string& error) {
    const std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        error = "lame_init failed";
        return false;
    }
    lame_set_num_channels(lame.get(), sound.Channels);
    lame_set_in_samplerate(lame.get(), SampleRate);
    lame_set_out_samplerate(lame.get(), SampleRate);
    lame_set_mode(lame.get(), sound.Channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(lame.get(), kilobits);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 3);
    // The tag frame is what tells the decoder how much delay and padding to
    // cut; no ID3 tags, so the tag frame is the first thing in the file.
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        error = "lame_init_params failed";
        return false;
    }

    constexpr int Chunk = 8192;
    std::vector<unsigned char> buffer(Chunk * 5 / 4 + 7200);
    std::vector<float> left(Chunk), right(Chunk);
    const std::size_t channels = static_cast<std::size_t>(sound.Channels);
    const std::size_t extra = sound.Continuation.size() / channels;
    const std::size_t frames = sound.Frames() + extra;
    const auto sample = [&](std::size_t frame, int channel) {
        const std::size_t index = frame * channels + static_cast<std::size_t>(channel);
        return index < sound.Samples.size() ? sound.Samples[index] : sound.Continuation[index - sound.Samples.size()];
    };
    for (std::size_t start = 0; start < frames; start += Chunk) {
        const int count = static_cast<int>(std::min<std::size_t>(Chunk, frames - start));
        for (int i = 0; i < count; ++i) {
            left[static_cast<std::size_t>(i)] = sample(start + static_cast<std::size_t>(i), 0);
            right[static_cast<std::size_t>(i)] = sample(start + static_cast<std::size_t>(i), sound.Channels - 1);
        }
        const int bytes = lame_encode_buffer_ieee_float(lame.get(), left.data(), right.data(), count, buffer.data(),
                                                        static_cast<int>(buffer.size()));
        if (bytes < 0) {
            error = "lame_encode_buffer failed";
            return false;
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    }
    const int tail = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) {
        error = "lame_encode_flush failed";
        return false;
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

    // LAME reserved an empty first frame for the tag; fill it in now that
    // the padding at the end is known.
    unsigned char tag[2880];
    const std::size_t tagBytes = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagBytes == 0 || tagBytes > sizeof tag || tagBytes > out.size()) {
        error = "no encoder tag frame";
        return false;
    }
    if (extra > 0 && !HidePadding(tag, tagBytes, extra, error)) return false;
    std::copy(tag, tag + tagBytes, out.begin());
    return true;
}

bool WriteMp3(const std::string& path, const Sound& sound, int kilobits, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!EncodeMp3(sound, kilobits, bytes, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write";
        return false;
    }
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const bool closed = std::fclose(file) == 0;
    if (written != bytes.size() || !closed) {
        error = "short write";
        return false;
    }
    return true;
}

}  // namespace

bool WriteSound(const std::string& path, const Sound& sound, int mp3KilobitsPerSecond, std::string& error) {
    if (sound.Channels < 1 || sound.Channels > 2 || sound.Frames() == 0) {
        error = "nothing to write";
        return false;
    }
    // The temporary keeps the real extension: libsndfile picks nothing from
    // it, but a reader looking at a half-finished directory is not misled.
    const std::string temporary = path + ".part";
    bool written = false;
    if (EndsWith(path, ".wav")) {
        written = WriteWav(temporary, sound, error);
    } else if (EndsWith(path, ".mp3")) {
        written = WriteMp3(temporary, sound, mp3KilobitsPerSecond, error);
    } else {
        error = "unknown sound format";
    }
    std::error_code ignored;
    if (!written) {
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        error = "cannot rename: " + renameError.message();
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool ReadSound(const std::string& path, Sound& sound) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return false;
    // Bound what a corrupt header can make us allocate: ten minutes is far
    // beyond any sound of ours.
    constexpr sf_count_t MaxFrames = sf_count_t{SampleRate} * 600;
    if (info.channels < 1 || info.channels > 2 || info.frames < 0 || info.frames > MaxFrames) {
        sf_close(file);
        return false;
    }
    sound.Channels = info.channels;
    sound.Rate = info.samplerate;
    sound.Samples.assign(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels), 0.0f);
    const sf_count_t read = sf_readf_float(file, sound.Samples.data(), info.frames);
    sf_close(file);
    if (read != info.frames) {
        sound.Samples.resize(static_cast<std::size_t>(read < 0 ? 0 : read) * static_cast<std::size_t>(info.channels));
        return false;
    }
    return true;
}

}  // namespace music
