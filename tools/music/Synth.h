// The instruments: each renders one note or hit into a mono buffer at
// 44.1 kHz, starting at silence. Plucked strings (koto, shamisen, bass) are
// Karplus-Strong string loops; the flute is a few harmonics with breath
// noise, a scoop into pitch and delayed vibrato; the reed organ holds chords;
// the drums are pitched membranes, wood and bells built from sines and
// filtered noise. Everything random comes from a seeded generator, so the
// same score always gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace music {

// Small, fast, reproducible noise (xorshift64*).
class Random {
public:
    explicit Random(std::uint64_t seed) : State(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // Uniform in [-1, 1).
    float Noise();
    // Uniform in [0, 1).
    float Unit() { return 0.5f * (Noise() + 1.0f); }

private:
    std::uint64_t State;
};

// A two-pole state-variable filter; band-pass and low-pass taps.
class Svf {
public:
    void Set(float frequency, float q);
    float BandPass(float in);
    float LowPass(float in);

private:
    void Step(float in);
    float F = 0.1f, Damp = 1.0f, Low = 0.0f, Band = 0.0f;
};

enum class Instrument { Koto, Shamisen, Bass, Flute, Organ, Drums };

// The instrument of a voice by its score name; false for an unknown name.
bool InstrumentFromName(const std::string& name, Instrument& instrument);

// Drum hits, by the letter that writes them in a score.
//   D big taiko (don), d soft don, O o-daiko, K rim (ka), k soft rim,
//   S shime drum, s soft shime, W wood clappers, B hand bell.
bool IsDrumHit(char letter);

// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteFrequency(double midi);

// Renders one note. `seconds` is how long it is held; the returned buffer
// also holds the release and ring-out after it. For drums, `key` is the hit
// letter; otherwise a MIDI note number.
std::vector<float> RenderNote(Instrument instrument, int key, double seconds, float velocity, Random& random);

// A Karplus-Strong plucked string, also used directly by effect recipes.
// `ring` is the time for the fundamental to fall by 60 dB while held,
// `hardness` 0..1 how bright the pluck is.
std::vector<float> RenderPluck(double frequency, double seconds, double ring, float hardness, Random& random);

// A struck bell of inharmonic partials around `frequency`.
std::vector<float> RenderBell(double frequency, double ring, Random& random);

}  // namespace music
