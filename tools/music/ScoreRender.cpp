#include "ScoreRender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <numbers>

namespace music {
namespace {

constexpr double Pi = std::numbers::pi;

// A hall after the classic design of eight damped comb filters and four
// all-passes per side; the right side's delays are a little longer, which
// makes the two sides differ and the sound wide.
class Hall {
public:
    Hall() {
        constexpr std::array<int, 8> Combs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        constexpr std::array<int, 4> Passes = {556, 441, 341, 225};
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 8; ++i) Comb[side][i].Line.assign(static_cast<std::size_t>(Combs[i] + side * 23), 0.0f);
            for (int i = 0; i < 4; ++i)
                Pass[side][i].Line.assign(static_cast<std::size_t>(Passes[i] + side * 23), 0.0f);
        }
    }

    void Process(float in, float& left, float& right) {
        float out[2];
        for (int side = 0; side < 2; ++side) {
            float sum = 0.0f;
            for (CombFilter& comb : Comb[side]) sum += comb.Step(in);
            for (AllPass& pass : Pass[side]) sum = pass.Step(sum);
            out[side] = sum;
        }
        left = out[0];
        right = out[1];
    }

private:
    struct CombFilter {
        std::vector<float> Line;
        std::size_t At = 0;
        float Store = 0.0f;
        float Step(float in) {
            const float out = Line[At];
            Store = out * 0.75f + Store * 0.25f;  // damping: highs die first
            Line[At] = in + Store * 0.86f;        // feedback: the room size
            At = (At + 1) % Line.size();
            return out;
        }
    };
    struct AllPass {
        std::vector<float> Line;
        std::size_t At = 0;
        float Step(float in) {
            const float delayed = Line[At];
            Line[At] = in + delayed * 0.5f;
            At = (At + 1) % Line.size();
            return delayed - in;
        }
    };
    std::array<std::array<CombFilter, 8>, 2> Comb;
    std::array<std::array<AllPass, 4>, 2> Pass;
};

// A look-ahead peak limiter: the loudest drum hits are held down by up to
// `reduction` decibels, so the whole piece can sit louder without clipping.
// The gain falls over a few milliseconds before a peak and recovers slowly.
void Limit(std::vector<float>& left, std::vector<float>& right, double reduction) {
    const std::size_t n = left.size();
    if (reduction <= 0.0 || n == 0) return;
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    if (peak <= 0.0f) return;
    const float threshold = peak * static_cast<float>(std::pow(10.0, -reduction / 20.0));
    constexpr std::size_t Ahead = 96;  // about 2 ms
    // Gain each sample needs, then the smallest over the look-ahead window.
    std::vector<float> needed(n + Ahead, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float level = std::max(std::fabs(left[i]), std::fabs(right[i]));
        needed[i] = level > threshold ? threshold / level : 1.0f;
    }
    std::vector<float> lowest(n);
    std::deque<std::size_t> window;  // indices of increasing needed gain
    for (std::size_t i = 0; i < n + Ahead; ++i) {
        while (!window.empty() && needed[window.back()] >= needed[i]) window.pop_back();
        window.push_back(i);
        if (i < Ahead) continue;
        const std::size_t at = i - Ahead;
        while (window.front() < at) window.pop_front();
        lowest[at] = needed[window.front()];
    }
    // Averaging over the same window turns each step into a ramp that is
    // fully down when the peak arrives; the release only ever rises slowly.
    const float release = static_cast<float>(1.0 - std::exp(-1.0 / (0.12 * SampleRate)));
    double sum = static_cast<double>(Ahead);  // the window starts full of 1s
    std::vector<float> history(Ahead, 1.0f);
    float gain = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        sum += lowest[i] - history[i % Ahead];
        history[i % Ahead] = lowest[i];
        const auto ramp = static_cast<float>(sum / static_cast<double>(Ahead));
        gain = std::min(ramp, gain + (1.0f - gain) * release);
        left[i] *= gain;
        right[i] *= gain;
    }
}

// Louder on the bar line, softer off the beat.
float MetricAccent(double start, const Score& score) {
    const double bar = score.BarSeconds();
    const double beats = std::fmod(start, bar) / (bar / score.BeatsPerBar);
    const double offBeat = std::fabs(beats - std::round(beats));
    if (beats < 0.01 || beats > score.BeatsPerBar - 0.01) return 1.08f;
    return offBeat < 0.01 ? 1.0f : 0.9f;
}

}  // namespace

void RenderScore(const Score& score, Sound& sound) {
    const std::size_t total = score.TotalFrames();
    const std::size_t loop = score.LoopFrame();
    // Room for the ring-out of the last notes and of the hall.
    const std::size_t rendered = total + static_cast<std::size_t>(4 * SampleRate);
    std::vector<float> left(rendered, 0.0f), right(rendered, 0.0f), send(rendered, 0.0f);

    for (std::size_t v = 0; v < score.Voices.size(); ++v) {
        const Voice& voice = score.Voices[v];
        // Equal-power pan.
        const double angle = (voice.Pan + 1.0) * Pi / 4.0;
        const auto toLeft = static_cast<float>(std::cos(angle) * voice.Gain);
        const auto toRight = static_cast<float>(std::sin(angle) * voice.Gain);
        const float toHall = voice.Reverb * voice.Gain;
        for (const Note& note : voice.Notes) {
            const auto start = static_cast<std::size_t>(std::llround(note.Start * SampleRate));
            // Each note's noise is seeded by where it falls, with the loop
            // section counted from the same place as the intro it repeats:
            // the closing bars of the piece then render exactly like the
            // closing bars of the intro, and the seam blends like with like.
            const std::size_t place = start >= loop ? start - (total - loop) : start;
            Random random((v + 1) * 0x100000001B3ull ^ static_cast<std::uint64_t>(note.Key) * 7919u ^ place);
            // A player leans on the bar's first beat, lightens the notes
            // between beats, and never hits two notes exactly alike or
            // exactly on the grid (a few milliseconds either way).
            const float velocity = note.Velocity * MetricAccent(note.Start, score) * (1.0f + 0.06f * random.Noise());
            const double spread = voice.Kind == Instrument::Drums ? 0.002 : 0.005;
            const auto shift = static_cast<long long>(std::llround(random.Noise() * spread * SampleRate));
            const std::size_t at = shift < 0 && static_cast<std::size_t>(-shift) > start ? 0 : start + shift;
            const std::vector<float> samples = RenderNote(voice.Kind, note.Key, note.Length, velocity, random);
            for (std::size_t i = 0; i < samples.size() && at + i < rendered; ++i) {
                left[at + i] += toLeft * samples[i];
                right[at + i] += toRight * samples[i];
                send[at + i] += toHall * samples[i];
            }
        }
    }

    Hall hall;
    const float wet = score.ReverbLevel * 0.08f;  // the hall's raw output is loud
    for (std::size_t i = 0; i < rendered; ++i) {
        float wetLeft = 0.0f, wetRight = 0.0f;
        hall.Process(send[i], wetLeft, wetRight);
        left[i] += wet * wetLeft;
        right[i] += wet * wetRight;
    }

    Limit(left, right, score.LimitDecibels);

    // The seam: the last samples become the samples just before the loop
    // position, so on every repeat the join is the same step the first play
    // took. The last bar of the piece and of the intro are written alike, so
    // the blend is between two near-identical signals and cannot be heard.
    const std::size_t seam = std::min<std::size_t>(static_cast<std::size_t>(SeamSeconds * SampleRate), loop);
    for (std::size_t i = 0; i < seam; ++i) {
        const double a = 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i + 1) / static_cast<double>(seam));
        const std::size_t at = total - seam + i, from = loop - seam + i;
        left[at] = static_cast<float>((1.0 - a) * left[at] + a * left[from]);
        right[at] = static_cast<float>((1.0 - a) * right[at] + a * right[from]);
    }

    float peak = 0.0f;
    for (std::size_t i = 0; i < total; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    const float gain = peak > 0.0f ? std::pow(10.0f, score.PeakDecibels / 20.0f) / peak : 1.0f;
    sound.Channels = 2;
    sound.Samples.resize(total * 2);
    for (std::size_t i = 0; i < total; ++i) {
        sound.Samples[2 * i] = gain * left[i];
        sound.Samples[2 * i + 1] = gain * right[i];
    }
    // After the last sample a looping play goes on at the loop position.
    const std::size_t onward = std::min(ContinuationFrames, total - loop);
    sound.Continuation.assign(sound.Samples.begin() + static_cast<std::ptrdiff_t>(2 * loop),
                              sound.Samples.begin() + static_cast<std::ptrdiff_t>(2 * (loop + onward)));
}

}  // namespace music
