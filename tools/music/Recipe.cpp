/*
 * Turns the text of a sound effect into finished mono samples. ParseRecipe reads the settings and
 * stores each layer's options as unread text; RenderEffect later hands the layers one by one to
 * RenderLayer, which checks the options and adds its sound to a common buffer. The window, the
 * fades and the scaling to the peak level then work on the whole mix, in that order. All layers
 * draw from one random generator, so their order is part of the result, and one error string
 * carries the first failure back up.
 */
#include "Recipe.h"

#include "Synth.h"
#include "SourceText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

namespace music {
namespace {

constexpr double Pi = std::numbers::pi;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The whole word must be a number, so "12x" is refused. from_chars also accepts "inf" and "nan",
// which is why the finite test is needed.
bool ToDouble(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Reads a layer's options, every one of them checked once against its range.
class Options {
public:
    // Keeps references to the layer and to the caller's error string, so both must outlive this
    // object. The error must be empty at the start, because Ok() takes any text in it as a
    // failure.
    Options(const Layer& layer, std::string& error) : Source(layer), Error(error) {}

    // Returns the option, or `fallback` when it is not written; the fallback itself is not
    // range-checked. A bad value also yields the fallback, so the caller can go on asking and test
    // Ok() once afterwards.
    double Number(const std::string& name, double fallback, double low, double high) {
        Asked.insert(name);
        const auto found = Source.Values.find(name);
        if (found == Source.Values.end()) return fallback;
        double value = 0.0;
        if (!ToDouble(found->second, value) || value < low || value > high) {
            Fail(name + " must be a number from " + Show(low) + " to " + Show(high));
            return fallback;
        }
        return value;
    }
    std::string Word(const std::string& name, const std::string& fallback) {
        Asked.insert(name);
        const auto found = Source.Values.find(name);
        return found == Source.Values.end() ? fallback : found->second;
    }
    // The first reason stays; later failures do not overwrite it.
    void Fail(const std::string& reason) {
        if (Error.empty()) Error = "line " + std::to_string(Source.Line) + ": " + reason;
    }
    bool Ok() const { return Error.empty(); }
    // A misspelt option would otherwise be ignored without a word.
    void RefuseUnknown() {
        // This judges by the names asked for so far, so it must run after the last Number or Word
        // call. A "ring" on a tone layer is refused because only the pluck and bell branches ask
        // for it.
        for (const auto& [name, value] : Source.Values)
            if (Asked.count(name) == 0) Fail("unknown option " + name + " for a " + Source.Kind + " layer");
    }

private:
    // A stream writes 10 where std::to_string would write 10.000000.
    static std::string Show(double value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    const Layer& Source;
    std::string& Error;
    std::set<std::string> Asked;
};

// `cycle` is the position within one period, from 0 up to 1. The triangle runs from 1 at cycle 0
// through 0 at 0.25 to -1 at 0.5 and back. Square and saw are scaled to 0.7 and 0.8 of full level.
// Any other name sounds as a sine, so RenderLayer checks the name first.
double Wave(const std::string& shape, double phase) {
    const double cycle = phase / (2.0 * Pi) - std::floor(phase / (2.0 * Pi));
    if (shape == "triangle") return 4.0 * std::fabs(cycle - 0.5) - 1.0;
    if (shape == "square") return cycle < 0.5 ? 0.7 : -0.7;
    if (shape == "saw") return 0.8 * (2.0 * cycle - 1.0);
    return std::sin(phase);
}

// Attack ramp, optional hold, exponential decay: the shape of every layer.
double Envelope(double t, double attack, double hold, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0;
    // `decay` is a time constant, not a length: with attack 0.002, no hold and decay 0.1, the
    // level at 0.102 s is exp(-1), about 0.37.
    return std::exp(-(t - attack - hold) / decay);
}

// Mixes a part in without ever growing `out`: whatever reaches past the end of the effect is cut
// off, and a start beyond the end adds nothing.
void AddAt(std::vector<float>& out, const std::vector<float>& part, std::size_t start, float gain) {
    for (std::size_t i = 0; i < part.size() && start + i < out.size(); ++i) out[start + i] += gain * part[i];
}

// Adds one layer on top of what `out` already holds. Problems are reported only through `error`,
// and RenderEffect looks at it after each layer.
void RenderLayer(const Layer& layer, std::vector<float>& out, Random& random, std::string& error) {
    Options options(layer, error);
    const double rate = SampleRate;
    const double start = options.Number("start", 0.0, 0.0, 10.0);
    const double gain = options.Number("gain", 1.0, 0.0, 10.0);
    const double from = options.Number("freq", 440.0, 10.0, 15000.0);
    // Falling back on `from` makes a layer without "to" keep a steady pitch.
    const double to = options.Number("to", from, 10.0, 15000.0);
    const double attack = options.Number("attack", 0.002, 0.0005, 2.0);
    const double hold = options.Number("hold", 0.0, 0.0, 10.0);
    const double decay = options.Number("decay", 0.1, 0.001, 10.0);
    // Unless written, the glide takes as long as the decay.
    const double sweep = options.Number("sweep", decay, 0.001, 10.0);
    const auto offset = static_cast<std::size_t>(start * rate);
    // Stops before any sample is touched if one of the shared options was bad.
    if (!options.Ok()) return;

    if (layer.Kind == "tone" || layer.Kind == "noise") {
        const std::string shape = options.Word("wave", "sine");
        const std::string colour = options.Word("color", "white");
        const double q = options.Number("q", 1.0, 0.3, 30.0);
        const double vibrato = options.Number("vibrato", 0.0, 0.0, 100.0);  // Hz of wobble, 0 for none
        if (!options.Ok()) return;
        if (shape != "sine" && shape != "triangle" && shape != "square" && shape != "saw")
            return options.Fail("unknown wave " + shape);
        if (colour != "white" && colour != "brown") return options.Fail("unknown color " + colour);
        Svf filter;
        double phase = 0.0;
        float brown = 0.0f;
        for (std::size_t i = offset; i < out.size(); ++i) {
            const double t = static_cast<double>(i - offset) / rate;
            // Exponential glide from `from` to `to`, mostly done after `sweep` seconds.
            double f = to + (from - to) * std::exp(-t / (sweep / 3.0));
            // The pitch swings by 3 percent either way: 440 Hz moves between 426.8 and 453.2 Hz.
            if (vibrato > 0.0) f *= 1.0 + 0.03 * std::sin(2.0 * Pi * vibrato * t);
            double value = 0.0;
            if (layer.Kind == "tone") {
                // The phase is summed step by step because f changes all the time. Computing it as
                // f * t would make the wave jump whenever f moves.
                phase += 2.0 * Pi * f / rate;
                value = Wave(shape, phase);
            } else {
                float noise = random.Noise();
                if (colour == "brown") {
                    // A leaky sum: each step keeps 98 percent of the old value, so the noise gets
                    // darker but cannot drift away. Even a constant input of 1 would settle at 10.
                    brown = 0.98f * brown + 0.2f * noise;
                    noise = brown;
                }
                // Set anew for every sample, so that the band follows the glide and the vibrato.
                filter.Set(static_cast<float>(f), static_cast<float>(q));
                value = filter.BandPass(noise);
            }
            out[i] += static_cast<float>(gain * Envelope(t, attack, hold, decay) * value);
        }
    } else if (layer.Kind == "pluck") {
        const double ring = options.Number("ring", 1.5, 0.05, 10.0);
        const double hardness = options.Number("hardness", 0.6, 0.0, 1.0);
        // "hold" is asked for a second time with a different fallback: a string with no written
        // hold is held for 1 second, where the shared envelope above assumes 0.
        const double held = options.Number("hold", 1.0, 0.0, 10.0);
        if (!options.Ok()) return;
        AddAt(out, RenderPluck(from, held, ring, static_cast<float>(hardness), random), offset,
              static_cast<float>(gain));
    } else if (layer.Kind == "bell") {
        const double ring = options.Number("ring", 0.5, 0.05, 10.0);
        if (!options.Ok()) return;
        AddAt(out, RenderBell(from, ring, random), offset, static_cast<float>(gain));
    } else if (layer.Kind == "drum") {
        const std::string hit = options.Word("hit", "D");
        // The length is tested first, so hit[0] is read only when there is exactly one character.
        if (hit.size() != 1 || !IsDrumHit(hit[0])) return options.Fail("unknown drum hit " + hit);
        AddAt(out, RenderNote(Instrument::Drums, hit[0], 0.0, 1.0f, random), offset, static_cast<float>(gain));
    } else {
        options.Fail("unknown layer " + layer.Kind);
    }
    options.RefuseUnknown();
}

}  // namespace

// Rounds to the nearest frame, so a product that falls just short of a whole number does not lose
// one. Half a second gives 22050.
std::size_t Recipe::TotalFrames() const { return static_cast<std::size_t>(std::llround(Seconds * SampleRate)); }

// Each branch tests the word count and the range along with the keyword, so a known setting with a
// bad value ends in the same "cannot read" message as an unknown one. The recipe is reset first
// and may be partly filled on failure.
bool ParseRecipe(const std::string& text, Recipe& recipe, std::string& error) {
    recipe = Recipe{};
    std::istringstream lines(text);
    int number = 0;
    // Sees `number` by reference and so names the line being read; after the loop that is the last
    // line of the text.
    const auto fail = [&](const std::string& reason) {
        error = "line " + std::to_string(number) + ": " + reason;
        return false;
    };
    for (std::string line; std::getline(lines, line);) {
        ++number;
        StripComment(line);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        double value = 0.0;
        if (w[0] == "file") {
            recipe.File = RestOfLine(line, "file");
        } else if (w[0] == "seconds" && w.size() == 2 && ToDouble(w[1], value) && value > 0.005 && value <= 10.0) {
            recipe.Seconds = value;
        } else if (w[0] == "peak" && w.size() == 2 && ToDouble(w[1], value) && value <= 0.0 && value >= -40.0) {
            recipe.PeakDecibels = static_cast<float>(value);
        } else if (w[0] == "seed" && w.size() == 2 && ToDouble(w[1], value) && value >= 0.0 && value < 1e9) {
            // The upper limit keeps the value within a 32-bit unsigned. A fraction is dropped, so
            // 7.9 seeds like 7.
            recipe.Seed = static_cast<unsigned>(value);
        } else if (w[0] == "window" && w.size() == 2 && w[1] == "hann") {
            recipe.Hann = true;
        } else if (w[0] == "bitrate" && w.size() == 2 && ToDouble(w[1], value) && value >= 32 && value <= 320) {
            recipe.Kilobits = static_cast<int>(value);
        } else if (w[0] == "layer" && w.size() >= 2 && w.size() % 2 == 0) {
            // "layer", the kind and the option pairs make an even count: "layer tone freq 440" has
            // four words. Kind and options are checked only when rendering, which is why the line
            // number is kept.
            Layer layer{w[1], {}, number};
            // An option written twice keeps its last value.
            for (std::size_t i = 2; i + 1 < w.size(); i += 2) layer.Values[w[i]] = w[i + 1];
            recipe.Layers.push_back(layer);
        } else {
            return fail("cannot read \"" + line + "\"");
        }
    }
    // The defaults in Recipe (empty name, zero length) show here that a required line was missing.
    if (recipe.File.empty()) return fail("no file named");
    if (recipe.Seconds <= 0.0) return fail("no length in seconds");
    if (recipe.Layers.empty()) return fail("no layers");
    return true;
}

bool RenderEffect(const Recipe& recipe, Sound& sound, std::string& error) {
    std::vector<float> out(recipe.TotalFrames(), 0.0f);
    Random random(recipe.Seed);
    // Needed before the first layer: a leftover message would make Options refuse everything.
    error.clear();
    for (const Layer& layer : recipe.Layers) {
        RenderLayer(layer, out, random, error);
        if (!error.empty()) return false;
    }
    const std::size_t n = out.size();
    if (recipe.Hann) {
        // A periodic Hann window: copies restarted every third of its length
        // add up to a constant, so a sound replayed that way never pulses.
        for (std::size_t i = 0; i < n; ++i)
            out[i] *=
                static_cast<float>(0.5 - 0.5 * std::cos(2.0 * Pi * static_cast<double>(i) / static_cast<double>(n)));
    }
    // Short fades at both ends, so a play never starts or stops on a step.
    const std::size_t fadeIn = std::min<std::size_t>(132, n / 4), fadeOut = std::min<std::size_t>(441, n / 4);
    // The fades last 132 frames (3 ms) and 441 frames (10 ms), but at most a quarter of the sound
    // each, so they cannot overlap. A sound of 221 frames gets 55 at each end.
    for (std::size_t i = 0; i < fadeIn; ++i)
        out[i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(fadeIn)));
    // Counts back from the end, so the very last sample is multiplied by zero.
    for (std::size_t i = 0; i < fadeOut; ++i)
        out[n - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(fadeOut)));

    float peak = 0.0f;
    for (const float sample : out) peak = std::max(peak, std::fabs(sample));
    // With all gains at 0, or every layer starting after the end, there is nothing to scale and
    // the division below would be by zero.
    if (peak <= 0.0f) {
        error = "the recipe is silent";
        return false;
    }
    // A peak setting of -1 dB means a top level of 0.891, so a mix peaking at 0.5 is multiplied by
    // about 1.78. Because of this step, layer gains only count relative to each other: doubling
    // all of them changes nothing. It comes after the window and fades, which could lower the peak
    // again.
    const float gain = std::pow(10.0f, recipe.PeakDecibels / 20.0f) / peak;
    for (float& sample : out) sample *= gain;
    sound.Channels = 1;
    sound.Samples = std::move(out);
    return true;
}

}  // namespace music
