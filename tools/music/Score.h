// A piece of music as written in content-src/music/*.score: the output file,
// the metre, the loop position and how many bars lead up to it (which fixes
// the tempo), the voices with their instrument, level and place in the
// stereo field, patterns of bars written as notes, and for each voice the
// order its patterns play in. docs/music.md and content-src/music/README.md
// describe the format.
#pragma once

#include "Synth.h"

#include <cstddef>
#include <string>
#include <vector>

namespace music {

struct Note {
    double Start = 0.0;   // seconds from the start of the piece
    double Length = 0.0;  // seconds held
    int Key = 0;          // MIDI note number, or the letter of a drum hit
    float Velocity = 0.8f;
};

struct Voice {
    std::string Name;
    Instrument Kind = Instrument::Koto;
    float Gain = 1.0f;    // linear
    float Pan = 0.0f;     // -1 left .. 1 right
    float Reverb = 0.3f;  // share sent to the hall
    std::vector<Note> Notes;
};

struct Score {
    std::string File;  // relative to the content directory
    int BeatsPerBar = 4;
    int LoopMilliseconds = 0;  // where a looping play goes back to
    int IntroBars = 1;         // bars before the loop position
    int Bars = 2;              // bars in the whole piece
    float ReverbLevel = 0.3f;
    float PeakDecibels = -1.5f;
    float LimitDecibels = 0.0f;  // how far the limiter may hold peaks down
    int Kilobits = 128;
    std::vector<Voice> Voices;

    double BarSeconds() const { return LoopMilliseconds / 1000.0 / IntroBars; }
    double BeatsPerMinute() const { return 60.0 * BeatsPerBar / BarSeconds(); }
    // The loop position as a sample index; exact for whole milliseconds at 44.1 kHz.
    std::size_t LoopFrame() const;
    // Samples in the finished file: the whole number of bars, rounded once.
    std::size_t TotalFrames() const;
};

// Parses score text. False with "line N: reason" in `error` for anything it
// cannot read, including songs longer than the piece.
bool ParseScore(const std::string& text, Score& score, std::string& error);

// Reads a whole text file; false when it cannot be opened.
bool ReadText(const std::string& path, std::string& text);

}  // namespace music
