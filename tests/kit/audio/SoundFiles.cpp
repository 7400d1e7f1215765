/*
 * Makes the tests' input files and reads bytes back. WriteSound asks a function for the samples,
 * quantises them and hands them to libsndfile; ReadBytes and WriteBytes move raw bytes, so a test
 * can take a good sound, damage it and store it again. TempContent supplies the folders and full
 * paths these functions write to.
 */
#include "SoundFiles.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace soundtest {

TempContent::TempContent() : tree("audio") {
    std::filesystem::create_directories(tree.Root() / "Music");
    std::filesystem::create_directories(tree.Root() / "SoundEffects");
}

std::string TempContent::Path(const std::string& name) const { return tree.Path(name); }

void WriteSound(const std::string& path, Format format, int rate, int channels, int64_t frames,
                const std::function<double(int64_t, int)>& sample) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format =
        format == Format::Wav16 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    // 16-bit WAV gets exact 16-bit samples. MP3 is fed floats: libsndfile
    // 1.2.0's MP3 encoder garbles 16-bit input.
    std::vector<short> shorts;
    std::vector<float> floats;
    // Bounds the buffers for long tracks: 20000 frames go out as four chunks of 4096 and a last
    // one of 3616.
    constexpr int64_t Chunk = 4096;
    for (int64_t start = 0; start < frames; start += Chunk) {
        const int64_t n = std::min(Chunk, frames - start);
        shorts.resize(static_cast<size_t>(n * channels));
        floats.resize(shorts.size());
        for (int64_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) {
                const double v = std::clamp(sample(start + i, c), -1.0, 1.0);
                // 1.0 scales to 32768, one more than a short holds, so it is capped at 32767; -1.0
                // fits as -32768.
                const auto q = static_cast<short>(std::lrint(std::min(v * 32768.0, 32767.0)));
                shorts[static_cast<size_t>(i * channels + c)] = q;
                // Taken from q, not v, so both formats start from the same quantised values.
                floats[static_cast<size_t>(i * channels + c)] = static_cast<float>(q / 32768.0);
            }
        if (format == Format::Wav16)
            sf_writef_short(file, shorts.data(), n);
        else
            sf_writef_float(file, floats.data(), n);
    }
    sf_close(file);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whole multiples of 1/32768 pass through WriteSound's rounding unchanged, so tests can compare
// them exactly. Frame 32768 starts again at 0.
double CountingSample(int64_t frame, int channel) {
    const int64_t value = frame % 32768;
    return static_cast<double>(channel == 0 ? value : -value) / 32768.0;
}

// Linux keeps one directory per live thread in /proc/self/task.
int ThreadCount() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

}  // namespace soundtest
