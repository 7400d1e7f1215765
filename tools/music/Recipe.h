// A sound effect as written in content-src/music/*.effect: its output file,
// length, peak level, noise seed, an optional window over the whole sound,
// and layers (swept tones, swept filtered noise, plucked strings, bells and
// drum hits), each with its own start, attack, decay and level.
#pragma once

#include "AudioFile.h"

#include <map>
#include <string>
#include <vector>

namespace music {

struct Layer {
    std::string Kind;                           // tone, noise, pluck, bell, drum
    std::map<std::string, std::string> Values;  // option name -> written value
    int Line = 0;
};

struct Recipe {
    std::string File;  // relative to the content directory
    double Seconds = 0.0;
    float PeakDecibels = -1.0f;
    unsigned Seed = 1;
    bool Hann = false;  // shape the whole sound with a Hann window
    int Kilobits = 128;
    std::vector<Layer> Layers;

    std::size_t TotalFrames() const;
};

// Parses recipe text; false with "line N: reason" in `error`.
bool ParseRecipe(const std::string& text, Recipe& recipe, std::string& error);

// Renders the effect to mono samples, normalised to its peak, starting and
// ending in silence. False with `error` for a layer option it cannot use.
bool RenderEffect(const Recipe& recipe, Sound& sound, std::string& error);

}  // namespace music
