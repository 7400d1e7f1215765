/*
 * Builds each note sample by sample. RenderNote picks a generator by instrument; the generators
 * combine a string loop, harmonic sums and small helpers that add membranes, sines or filtered
 * noise into a buffer already sized by the caller, whose length decides how long the sound lasts.
 * Velocity is applied once, at the end, by RenderNote or by RenderDrum. All randomness comes from
 * one Random passed by reference, so adding, dropping or reordering draws changes every later
 * random value in the same note.
 */
#include "Synth.h"

#include "AudioFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace music {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Rate = SampleRate;

// The extra frame means a zero or negative time still gives a buffer of one sample, never an empty
// one.
std::size_t FramesFor(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * Rate) + 1; }

// Smooth 0..1 ramp over `length` samples (raised cosine).
float Ramp(std::size_t i, std::size_t length) {
    // Testing this first also covers a length of 0, which would otherwise divide by zero below.
    if (i >= length) return 1.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(length)));
}

// A membrane: a sine whose pitch falls from `from` to `to` Hz, with a second,
// faster-dying mode above it, like a drum head.
void AddMembrane(std::vector<float>& out, double from, double to, double glide, double decay, float gain) {
    // The phases are summed step by step because the pitch moves; computing sin(2 * Pi * f * t)
    // from the current f would bend the pitch wrongly. For the big drum, 118 Hz falling to 64 with
    // a glide of 0.05 s has reached about 84 Hz after 0.05 s.
    double phase = 0.0, phase2 = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double f = to + (from - to) * std::exp(-t / glide);
        phase += 2.0 * Pi * f / Rate;
        phase2 += 2.0 * Pi * f * 1.59 / Rate;
        const double body =
            std::sin(phase) * std::exp(-t / decay) + 0.35 * std::sin(phase2) * std::exp(-t / (decay * 0.3));
        out[i] += gain * Ramp(i, 44) * static_cast<float>(body);
    }
}

// Filtered noise with a sharp attack and exponential decay.
void AddNoise(std::vector<float>& out, double centre, double q, double decay, float gain, Random& random) {
    Svf filter;
    filter.Set(static_cast<float>(centre), static_cast<float>(q));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // Takes one random value per sample of the buffer, so changing the buffer's length also
        // shifts the random values that later steps receive.
        out[i] += gain * Ramp(i, 22) * static_cast<float>(std::exp(-t / decay)) * filter.BandPass(random.Noise());
    }
}

// The frequency is fixed, so the phase can come straight from t. `decay` is the time to fall to
// about 37 percent, not to silence.
void AddSine(std::vector<float>& out, double frequency, double decay, float gain) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        out[i] += gain * Ramp(i, 22) * static_cast<float>(std::sin(2.0 * Pi * frequency * t) * std::exp(-t / decay));
    }
}

// Lower-case hits reuse the sound of their capital at reduced velocity; only 'd' also changes
// pitch and length. Each branch must size `out` before the Add helpers run, since they fill only
// what is there. An unknown letter gives one silent sample.
std::vector<float> RenderDrum(char hit, float velocity, Random& random) {
    std::vector<float> out;
    switch (hit) {
    case 'D':
    case 'd': {
        const bool soft = hit == 'd';
        out.assign(FramesFor(soft ? 0.6 : 0.9), 0.0f);
        AddMembrane(out, soft ? 130.0 : 118.0, soft ? 74.0 : 64.0, 0.05, soft ? 0.22 : 0.32, 1.0f);
        AddNoise(out, 300.0, 0.8, 0.02, soft ? 0.5f : 0.9f, random);  // the stick on the skin
        if (soft) velocity *= 0.6f;
        break;
    }
    case 'O':
        out.assign(FramesFor(1.6), 0.0f);
        AddMembrane(out, 92.0, 46.0, 0.07, 0.55, 1.0f);
        AddNoise(out, 180.0, 0.7, 0.04, 0.8f, random);
        break;
    case 'K':
    case 'k':
        out.assign(FramesFor(0.15), 0.0f);
        AddNoise(out, 2600.0, 3.0, 0.018, 1.4f, random);
        AddSine(out, 930.0, 0.03, 0.5f);
        if (hit == 'k') velocity *= 0.55f;
        break;
    case 'S':
    case 's':
        out.assign(FramesFor(0.3), 0.0f);
        AddMembrane(out, 260.0, 205.0, 0.02, 0.09, 0.8f);
        AddNoise(out, 3200.0, 1.2, 0.025, 0.7f, random);
        if (hit == 's') velocity *= 0.5f;
        break;
    case 'W':
        out.assign(FramesFor(0.12), 0.0f);
        AddNoise(out, 1750.0, 6.0, 0.03, 2.2f, random);
        AddSine(out, 1240.0, 0.035, 0.4f);
        break;
    case 'B':
        out = RenderBell(1180.0, 0.45, random);
        velocity *= 0.5f;
        break;
    default:
        out.assign(1, 0.0f);
        break;
    }
    for (float& sample : out) sample *= velocity;
    return out;
}

std::vector<float> RenderFlute(double frequency, double seconds, float velocity, Random& random) {
    constexpr double Release = 0.12;
    std::vector<float> out(FramesFor(seconds + Release));
    Svf breath;
    breath.Set(static_cast<float>(std::min(frequency * 2.0, 8000.0)), 1.5f);
    Svf chiff;
    chiff.Set(static_cast<float>(std::min(frequency * 4.0, 9000.0)), 1.0f);
    const double vibratoRate = 5.0 + 0.6 * random.Unit();
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // Breath into the note: it starts a little flat and rises into pitch,
        // and the vibrato only grows in once the note has settled.
        const double scoop = -0.35 * std::exp(-t / 0.05);
        const double vibrato =
            0.2 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.4)) * std::sin(2.0 * Pi * vibratoRate * t);
        // Scoop and vibrato are in semitones, hence the division by 12: the note starts 0.35
        // semitones flat, and the vibrato grows from 0.25 s to its full 0.2 semitones at 0.65 s.
        const double f = frequency * std::pow(2.0, (scoop + vibrato) / 12.0);
        phase += 2.0 * Pi * f / Rate;
        const double tone =
            std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase) + 0.05 * std::sin(4.0 * phase);
        double envelope = std::min(1.0, t / 0.07);
        // Smoothstep rounds both ends of the 70 ms attack, so the level neither starts nor settles
        // with a corner.
        envelope = envelope * envelope * (3.0 - 2.0 * envelope);
        if (t > seconds) envelope *= std::max(0.0, 1.0 - (t - seconds) / Release);
        envelope *= 1.0 + 0.08 * vibrato;  // the player's breath pulses with the vibrato
        const double noise =
            0.4 * breath.BandPass(random.Noise()) + 0.5 * std::exp(-t / 0.03) * chiff.BandPass(random.Noise());
        out[i] = static_cast<float>(velocity * envelope * (0.55 * tone + noise));
    }
    return out;
}

// Attack and release multiply, so a short note never reaches full level: held for 0.1 s, it keeps
// swelling into the release and peaks near half level at 0.3 s.
std::vector<float> RenderOrgan(double frequency, double seconds, float velocity) {
    constexpr double Attack = 0.35, Release = 0.5;
    std::vector<float> out(FramesFor(seconds + Release));
    constexpr double Partials[] = {1.0, 0.45, 0.3, 0.18, 0.12, 0.08};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        double sum = 0.0;
        for (int k = 0; k < 6; ++k) {
            // Two reeds a few cents apart beat slowly, like free reeds do.
            const double f = frequency * (k + 1);
            // The beat rate is 0.0034 times the partial's frequency: about 0.75 Hz for a 220 Hz
            // fundamental, and twice that for its second partial.
            sum += Partials[k] * (std::sin(2.0 * Pi * f * 1.0017 * t) + std::sin(2.0 * Pi * f * 0.9983 * t));
        }
        double envelope = std::min(1.0, t / Attack);
        if (t > seconds) envelope *= std::max(0.0, 1.0 - (t - seconds) / Release);
        out[i] = static_cast<float>(0.18 * velocity * envelope * sum);
    }
    return out;
}

// The buzzing bridge of a shamisen: a little even-order distortion, with the
// offset it creates taken out again.
void Sawari(std::vector<float>& samples) {
    float previousIn = 0.0f, previousOut = 0.0f;
    for (float& sample : samples) {
        // The added term grows with the square of the level, so loud samples change most: 0.5
        // becomes 0.6, while 0.05 becomes only 0.051.
        const float shaped = sample + 0.4f * sample * std::fabs(sample);
        // A one-pole high-pass: a constant input fades away by 0.5 percent per sample. It needs
        // the shaped input and its own last output, so both are stored before moving on.
        const float out = shaped - previousIn + 0.995f * previousOut;
        previousIn = shaped;
        previousOut = out;
        sample = out;
    }
}

}  // namespace

// State must not be zero, because shifts and xors would keep it there; the constant added in the
// constructor keeps seed 0 clear of that. A float holds 24 bits exactly, so the largest result
// stays just below 1 instead of rounding up to it.
float Random::Noise() {
    State ^= State >> 12;
    State ^= State << 25;
    State ^= State >> 27;
    const std::uint64_t bits = (State * 0x2545F4914F6CDD1Dull) >> 40;  // 24 bits
    return static_cast<float>(bits) / 8388608.0f - 1.0f;
}

void Svf::Set(float frequency, float q) {
    // The filter turns unstable as F grows, so the frequency is capped: a request for 8000 Hz runs
    // at about 6785 Hz, with F near 0.93. The floor on q below keeps Damp at 2 or less.
    const float limited = std::clamp(frequency, 10.0f, static_cast<float>(Rate) / 6.5f);
    F = static_cast<float>(2.0 * std::sin(Pi * limited / Rate));
    Damp = 1.0f / std::max(q, 0.5f);
}

// Low moves first, using the old Band, and the high part then uses the new Low; swapping these
// changes the response. BandPass and LowPass each advance the filter, so call just one of them per
// input sample.
void Svf::Step(float in) {
    Low += F * Band;
    const float high = in - Low - Damp * Band;
    Band += F * high;
}

float Svf::BandPass(float in) {
    Step(in);
    return Band;
}

float Svf::LowPass(float in) {
    Step(in);
    return Low;
}

// The match is exact, including case, and `instrument` is left untouched when nothing matches.
bool InstrumentFromName(const std::string& name, Instrument& instrument) {
    static const struct {
        const char* Name;
        Instrument Kind;
    } Names[] = {{"koto", Instrument::Koto},   {"shamisen", Instrument::Shamisen}, {"bass", Instrument::Bass},
                 {"flute", Instrument::Flute}, {"organ", Instrument::Organ},       {"drums", Instrument::Drums}};
    for (const auto& entry : Names) {
        if (name == entry.Name) {
            instrument = entry.Kind;
            return true;
        }
    }
    return false;
}

// These letters must stay in step with the cases in RenderDrum, where a letter without a case
// renders as silence.
bool IsDrumHit(char letter) { return std::string_view("DdOKkSsWB").find(letter) != std::string_view::npos; }

double NoteFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<float> RenderPluck(double frequency, double seconds, double ring, float hardness, Random& random) {
    constexpr double Release = 0.25;
    std::vector<float> out(FramesFor(seconds + Release));
    // The string loop: a delay of one period with a two-point average in it,
    // which takes half a sample; the rest of the period is read between
    // samples so high notes stay in tune.
    const double period = Rate / std::clamp(frequency, 20.0, 5000.0);
    // At 440 Hz the period is 100.23 samples, so the delay line has to supply 99.73 and the buffer
    // gets 103 slots. The spare slots keep the two interpolated reads clear of the slot about to
    // be written.
    const double loopDelay = period - 0.5;
    const std::size_t size = static_cast<std::size_t>(loopDelay) + 4;
    std::vector<float> line(size, 0.0f);
    // The loop goes round `frequency` times a second, so ring * frequency passes multiply up to
    // 0.001, which is 60 dB down. The damped gain does the same in 0.12 s, well inside the
    // release.
    const double heldGain = std::pow(10.0, -3.0 / (ring * frequency));
    const double dampedGain = std::pow(10.0, -3.0 / (0.12 * frequency));

    // The pluck: a period of noise, softened for a gentle finger and combed
    // by where along the string it is plucked.
    const std::size_t excitation = static_cast<std::size_t>(period);
    std::vector<float> burst(excitation + 1, 0.0f);
    float smooth = 0.0f;
    const float softness = 1.0f - 0.85f * std::clamp(hardness, 0.0f, 1.0f);
    for (float& sample : burst) {
        smooth += (random.Noise() - smooth) * (1.0f - softness);
        sample = smooth;
    }
    const std::size_t pluckPoint = std::max<std::size_t>(1, excitation / 5);
    // Runs backwards so that each subtraction still sees the unmodified earlier sample; going
    // forwards would turn the comb into a feedback loop. A delay of a fifth of the period weakens
    // every fifth harmonic.
    for (std::size_t i = burst.size(); i-- > pluckPoint;) burst[i] -= burst[i - pluckPoint];
    // The string loop keeps any offset of the pluck for as long as the note
    // rings, so the pluck must have none.
    double mean = 0.0;
    for (const float sample : burst) mean += sample;
    mean /= static_cast<double>(burst.size());
    for (float& sample : burst) sample -= static_cast<float>(mean);

    std::size_t write = 0;
    float previous = 0.0f;
    const std::size_t held = FramesFor(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Worked at 440 Hz with write at 0: -99.73 wraps to 3.27, so slots 3 and 4 are blended.
        // They were written 100 and 99 samples ago.
        double readPosition = static_cast<double>(write) - loopDelay;
        while (readPosition < 0.0) readPosition += static_cast<double>(size);
        const std::size_t a = static_cast<std::size_t>(readPosition) % size;
        const std::size_t b = (a + 1) % size;
        const float fraction = static_cast<float>(readPosition - std::floor(readPosition));
        const float delayed = line[a] + (line[b] - line[a]) * fraction;
        const float gain = static_cast<float>(i < held ? heldGain : dampedGain);
        // Averaging neighbouring samples takes more from high partials on each pass, so the tone
        // darkens as it rings.
        const float looped = gain * 0.5f * (delayed + previous);
        previous = delayed;
        const float value = looped + (i < burst.size() ? burst[i] : 0.0f);
        line[write] = value;
        write = (write + 1) % size;
        out[i] = value;
    }
    // A string cannot start with a jump: fade the first millisecond in.
    for (std::size_t i = 0; i < std::min<std::size_t>(44, out.size()); ++i) out[i] *= Ramp(i, 44);
    return out;
}

// Here `ring` is the time for the lowest partial to fall to about 37 percent, unlike the 60 dB
// meaning in RenderPluck. The buffer lasts four times that, when about 2 percent is left; higher
// partials die sooner.
std::vector<float> RenderBell(double frequency, double ring, Random& random) {
    std::vector<float> out(FramesFor(ring * 4.0), 0.0f);
    constexpr double Ratios[] = {1.0, 2.76, 5.40, 8.93};
    constexpr float Gains[] = {1.0f, 0.6f, 0.35f, 0.2f};
    for (int k = 0; k < 4; ++k) {
        const double detune = 1.0 + 0.002 * random.Noise();
        AddSine(out, frequency * Ratios[k] * detune, ring / (1.0 + k), Gains[k]);
    }
    AddNoise(out, 5000.0, 1.0, 0.004, 0.6f, random);
    return out;
}

// Flute and organ are given a velocity of 1 because the closing loop scales every pitched note;
// passing the real value would apply it twice. Drums return early, as RenderDrum has already
// scaled them.
std::vector<float> RenderNote(Instrument instrument, int key, double seconds, float velocity, Random& random) {
    std::vector<float> out;
    const double frequency = NoteFrequency(key);
    switch (instrument) {
    case Instrument::Koto:
        // Every koto note has its own string, so a written eighth still rings
        // on under the next notes like a harp; low strings ring longer.
        out = RenderPluck(frequency, std::max(seconds, 1.2), std::clamp(3.2 * 220.0 / frequency, 1.2, 5.0), 0.55f,
                          random);
        break;
    case Instrument::Shamisen: {
        out = RenderPluck(frequency, seconds, 1.1, 0.9f, random);
        // The shaping depends on level, so it runs before velocity is applied, giving soft and
        // loud notes the same buzz. The knock is added afterwards and stays unshaped.
        Sawari(out);
        // The plectrum also strikes the skin.
        std::vector<float> knock(std::min<std::size_t>(out.size(), 2000), 0.0f);
        AddNoise(knock, 1900.0, 1.5, 0.008, 0.35f, random);
        for (std::size_t i = 0; i < knock.size(); ++i) out[i] += knock[i];
        break;
    }
    case Instrument::Bass:
        out = RenderPluck(frequency, std::max(seconds, 0.5), 2.2, 0.25f, random);
        break;
    case Instrument::Flute:
        out = RenderFlute(frequency, seconds, 1.0f, random);
        break;
    case Instrument::Organ:
        out = RenderOrgan(frequency, seconds, 1.0f);
        break;
    case Instrument::Drums:
        return RenderDrum(static_cast<char>(key), velocity, random);
    }
    for (float& sample : out) sample *= velocity;
    return out;
}

}  // namespace music
