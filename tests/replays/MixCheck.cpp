// Measures a run's recorded mix (VASKOREL_MIX_WAV): how many sample frames
// reach full scale, and the loudness of each music track as heard in the
// game, effects included, by ITU-R BS.1770 (K-weighted, gated, in LUFS, as
// ffmpeg's ebur128 filter gives it). With --window it fails when a track
// falls outside its window or anything clips.
//
//   mix_check RUN.wav [--window NAME MIN MAX]... [--above LOUD QUIET MIN MAX]...
#include <CLI/CLI.hpp>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Biquad {
    double B0, B1, B2, A1, A2;
    double Z1 = 0, Z2 = 0;
    double Run(double x) {
        const double y = B0 * x + Z1;
        Z1 = B1 * x - A1 * y + Z2;
        Z2 = B2 * x - A2 * y;
        return y;
    }
};

// The two stages of BS.1770's K-weighting, designed for any sample rate.
Biquad HighShelf(double rate) {
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(double rate) {
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Integrated loudness of 400 ms blocks every 100 ms, each given as its mean
// square: absolute gate at -70 LUFS, relative gate 10 LU below.
double Integrated(const std::vector<double>& blocks) {
    auto loudness = [](double power) { return -0.691 + 10.0 * std::log10(power); };
    double sum = 0;
    int n = 0;
    for (double p : blocks)
        if (p > 0 && loudness(p) > -70.0) sum += p, ++n;
    if (n == 0) return -HUGE_VAL;
    const double gate = loudness(sum / n) - 10.0;
    sum = 0;
    n = 0;
    for (double p : blocks)
        if (p > 0 && loudness(p) > gate) sum += p, ++n;
    return n ? loudness(sum / n) : -HUGE_VAL;
}

struct Window {
    std::string Track;
    double Min = 0, Max = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Clipping and per-track loudness of a recorded mix"};
    std::string path;
    std::vector<std::string> windowArgs;
    app.add_option("wav", path, "the recorded mix; its .plays file lies beside it")->required();
    app.add_option("--window", windowArgs, "NAME MIN MAX: the track's loudness window in LUFS")
        ->type_size(3)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    std::vector<std::string> aboveArgs;
    app.add_option("--above", aboveArgs, "LOUD QUIET MIN MAX: how many LU the one track is above the other")
        ->type_size(4)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    CLI11_PARSE(app, argc, argv);
    std::vector<Window> windows;
    for (size_t i = 0; i + 2 < windowArgs.size(); i += 3)
        windows.push_back({windowArgs[i], std::stod(windowArgs[i + 1]), std::stod(windowArgs[i + 2])});

    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file || info.channels != 2) {
        std::fprintf(stderr, "mix_check: %s is no stereo sound file\n", path.c_str());
        return 2;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);

    // Which track plays from which frame: a looping play starts a track, its
    // stop or the next track's play ends it.
    std::vector<std::pair<int64_t, std::string>> changes;
    std::ifstream plays(path + ".plays");
    for (std::string line; std::getline(plays, line);) {
        std::istringstream in(line);
        long long frame = 0;
        std::string op, kind, name;
        in >> frame >> op >> kind;
        std::getline(in >> std::ws, name);
        if (kind != "loop") continue;
        changes.emplace_back(frame, op == "Play" ? name : std::string());
    }

    const double rate = info.samplerate;
    const auto block = static_cast<int64_t>(rate * 0.4);
    const auto step = static_cast<int64_t>(rate * 0.1);
    std::vector<Biquad> shelf(2, HighShelf(rate)), pass(2, HighPass(rate));
    std::vector<double> weighted(samples.size());
    int64_t clippedFrames = 0, moments = 0, lastClip = -1000000;
    double peak = 0;
    for (int64_t i = 0; i < info.frames; ++i) {
        bool clipped = false;
        for (int c = 0; c < 2; ++c) {
            const double x = samples[static_cast<size_t>(i * 2 + c)];
            peak = std::max(peak, std::fabs(x));
            clipped = clipped || std::fabs(x) >= 1.0;
            weighted[static_cast<size_t>(i * 2 + c)] = pass[c].Run(shelf[c].Run(x));
        }
        if (clipped) {
            ++clippedFrames;
            // Clipped frames within a tenth of a second are one moment.
            if (i - lastClip > step) ++moments;
            lastClip = i;
        }
    }

    std::map<std::string, std::vector<double>> blocks;
    std::map<std::string, double> seconds;
    for (size_t c = 0; c < changes.size(); ++c) {
        const std::string& track = changes[c].second;
        if (track.empty()) continue;
        const int64_t from = changes[c].first;
        int64_t to = info.frames;
        for (size_t d = c + 1; d < changes.size(); ++d)
            if (changes[d].second != track) {
                to = std::min<int64_t>(changes[d].first, info.frames);
                break;
            } else {
                c = d;  // the game asks again while it waits for the track to start
            }
        seconds[track] += static_cast<double>(to - from) / rate;
        for (int64_t b = from; b + block <= to; b += step) {
            double power = 0;
            for (int64_t i = b; i < b + block; ++i)
                for (int ch = 0; ch < 2; ++ch) power += std::pow(weighted[static_cast<size_t>(i * 2 + ch)], 2);
            blocks[track].push_back(power / static_cast<double>(block));
        }
    }

    std::printf("%s: %.1f s, peak %.2f dBFS, %lld clipped sample frames at %lld moments\n", path.c_str(),
                static_cast<double>(info.frames) / rate, 20.0 * std::log10(peak), static_cast<long long>(clippedFrames),
                static_cast<long long>(moments));
    bool good = clippedFrames == 0;
    std::map<std::string, double> loudness;
    for (const auto& [track, list] : blocks) {
        loudness[track] = Integrated(list);
        std::printf("  %-22s %6.1f s  %6.1f LUFS\n", track.c_str(), seconds[track], loudness[track]);
    }
    for (const Window& w : windows) {
        const auto found = loudness.find(w.Track);
        if (found == loudness.end() || !(found->second >= w.Min && found->second <= w.Max)) {
            std::printf("FAIL: %s outside %.1f .. %.1f LUFS\n", w.Track.c_str(), w.Min, w.Max);
            good = false;
        }
    }
    for (size_t i = 0; i + 3 < aboveArgs.size(); i += 4) {
        const auto loud = loudness.find(aboveArgs[i]), quiet = loudness.find(aboveArgs[i + 1]);
        const double min = std::stod(aboveArgs[i + 2]), max = std::stod(aboveArgs[i + 3]);
        const double above = loud != loudness.end() && quiet != loudness.end() ? loud->second - quiet->second : NAN;
        std::printf("  %s is %.1f LU above %s\n", aboveArgs[i].c_str(), above, aboveArgs[i + 1].c_str());
        if (!(above >= min && above <= max)) {
            std::printf("FAIL: not %.1f .. %.1f LU above\n", min, max);
            good = false;
        }
    }
    if (clippedFrames) std::printf("FAIL: the mix reaches full scale\n");
    return good ? 0 : 1;
}
