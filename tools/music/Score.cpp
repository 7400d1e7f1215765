/*
 * Reads the text of a piece of music and turns it into voices holding timed notes. ParseScore goes
 * through the lines once, storing settings and voices in the Score and setting patterns and song
 * lines aside in a Parser. Only when the whole text is read and its settings have been checked
 * does PlaySongs walk the song lines and have PlacePattern write the notes. That split lets the
 * lines come in nearly any order, since note times depend on the bar length and song lines may
 * name patterns written further down. Errors stop the reading at once and name a line.
 */
#include "Score.h"

#include "AudioFile.h"
#include "SourceText.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace music {
namespace {

constexpr double MaxSeconds = 600.0;  // far beyond any piece of ours; bounds the memory a typo can ask for

// The tokens share the bar equally, so their count sets the length of a step. The line is kept
// because a bad token is found only when the pattern is played, long after it was read.
struct Bar {
    std::vector<std::string> Tokens;
    int Line = 0;
};

// Bars stay as text because one pattern can be played by several voices, at different
// transpositions, and a token's meaning depends on the instrument.
struct Pattern {
    std::vector<Bar> Bars;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Accepts only a whole word that is a plain integer: "12x", "3.5", "+3" and an empty text are
// refused. On failure `value` may have been written already, as "12x" stores 12.
bool ToInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ToFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// "C4", "F#3", "Bb5" -> MIDI number (C4 = 60).
bool ParsePitch(const std::string& text, int& midi) {
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Two characters are the least a pitch can have, and this makes reading text[1] below valid.
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semitone = Steps[text[0] - 'A'];
    std::size_t at = 1;
    if (text[at] == '#') {
        ++semitone;
        ++at;
    } else if (text[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    // A missing octave, as in "C#", leaves an empty text here, which ToInt refuses.
    if (!ToInt(text.substr(at), octave) || octave < 0 || octave > 8) return false;
    // "Bb5" is 11 - 1 = 10 above the C of its octave, so 12 * 6 + 10 = 82. The octave belongs to
    // the written letter: "Cb4" is 59 and "B#3" is 60.
    midi = 12 * (octave + 1) + semitone;
    return true;
}

// One token of a bar: a rest, a hold, or a note, chord or drum hits with an
// optional accent ('!') or softness ('?').
struct Token {
    enum { Rest, Hold, Sound } Kind = Rest;
    // MIDI numbers for pitched instruments, the characters of the hits for drums.
    std::vector<int> Keys;
    float Velocity = 0.8f;
};

// Reads one word of a bar for the given instrument. `text` must not be empty, which holds for
// whatever Words returns. False means the word fits neither a rest, a hold nor notes the
// instrument can play.
bool ParseToken(const std::string& text, Instrument instrument, int transpose, Token& token) {
    if (text == ".") {
        token.Kind = Token::Rest;
        return true;
    }
    if (text == "-") {
        token.Kind = Token::Hold;
        return true;
    }
    std::string body = text;
    token.Velocity = 0.8f;
    if (body.back() == '!') token.Velocity = 1.0f;
    if (body.back() == '?') token.Velocity = 0.5f;
    // Takes off one mark only, so "C4!?" fails later on the octave "4!". A lone "!" leaves an
    // empty body, which yields no keys and is refused at the end.
    if (body.back() == '!' || body.back() == '?') body.pop_back();
    token.Kind = Token::Sound;
    token.Keys.clear();
    std::istringstream parts(body);
    for (std::string part; std::getline(parts, part, '+');) {
        if (instrument == Instrument::Drums) {
            // Drums ignore `transpose`, since their keys are names of hits and not pitches.
            if (part.size() != 1 || !IsDrumHit(part[0])) return false;
            token.Keys.push_back(part[0]);
        } else {
            int midi = 0;
            // The range is tested after transposing, so a pattern may be fine at one place in a
            // song and refused at another.
            if (!ParsePitch(part, midi) || midi + transpose < 12 || midi + transpose > 120) return false;
            token.Keys.push_back(midi + transpose);
        }
    }
    return !token.Keys.empty();
}

// Lays one pattern's bars into a voice from bar `firstBar` on. Notes of a
// hold carry across bar lines, so `held` lives as long as the voice.
bool PlacePattern(const Pattern& pattern, int transpose, int firstBar, double barSeconds, Voice& voice,
                  std::vector<std::size_t>& held, std::string& error) {
    for (std::size_t b = 0; b < pattern.Bars.size(); ++b) {
        const Bar& bar = pattern.Bars[b];
        // The division is sound because ParseScore stores no bar without tokens. Four tokens in a
        // bar of 2 seconds last 0.5 seconds each.
        const double step = barSeconds / static_cast<double>(bar.Tokens.size());
        const double barStart = (firstBar + static_cast<double>(b)) * barSeconds;
        for (std::size_t k = 0; k < bar.Tokens.size(); ++k) {
            Token token;
            if (!ParseToken(bar.Tokens[k], voice.Kind, transpose, token)) {
                error = "line " + std::to_string(bar.Line) + ": cannot read \"" + bar.Tokens[k] + "\" for voice " +
                        voice.Name;
                return false;
            }
            if (token.Kind == Token::Hold) {
                // Lengthens every note of the last chord. In a 2-second bar "C4 - E4 ." the C4
                // lasts 1 second and the E4 half a second. After a rest `held` is empty, so a hold
                // there only continues the silence.
                for (const std::size_t index : held) voice.Notes[index].Length += step;
                continue;
            }
            held.clear();
            if (token.Kind == Token::Rest) continue;
            for (const int key : token.Keys) {
                // Stores the index the next note is about to get. Pointers would not do, because
                // push_back can move the notes in memory.
                held.push_back(voice.Notes.size());
                voice.Notes.push_back({barStart + step * static_cast<double>(k), step, key, token.Velocity});
            }
        }
    }
    return true;
}

// What ParseScore must remember between lines. Out and Error are the caller's own objects, so
// results and messages are written straight into them. ParseScore fills the members by position,
// so their order here must match its initialiser.
struct Parser {
    Score& Out;
    std::string& Error;
    std::map<std::string, Pattern> Patterns;
    // Empty while no pattern is open, in which case a line of bars is an error.
    std::string CurrentPattern;
    struct SongLine {
        std::string Voice;
        std::vector<std::string> Items;
        int Line = 0;
    };
    // Kept in the order written, since a voice's song lines follow one another in time.
    std::vector<SongLine> Songs;

    // Returns false so that a caller can report and leave in one statement.
    bool Fail(int line, const std::string& reason) {
        Error = "line " + std::to_string(line) + ": " + reason;
        return false;
    }

    bool Setting(const std::vector<std::string>& w, int line);
    std::string Line;  // the current line, comment removed
    bool VoiceLine(const std::vector<std::string>& w, int line);
    bool PlaySongs();
};

// Handles every line that is not a bar, voice, pattern or song. A known key with a wrong word
// count or a value out of range matches no branch and falls through to the message at the end.
bool Parser::Setting(const std::vector<std::string>& w, int line) {
    const std::string& key = w[0];
    if (key == "file") {
        // Works on the raw line, not on `w`, so ParseScore has to store it in Line before calling.
        Out.File = RestOfLine(Line, "file");
        return true;
    }
    if (key == "loop" && w.size() == 3) {
        if (!ToInt(w[1], Out.LoopMilliseconds) || !ToInt(w[2], Out.IntroBars) || Out.LoopMilliseconds <= 0 ||
            Out.IntroBars < 1)
            return Fail(line, "loop needs milliseconds and a bar count, both positive");
        return true;
    }
    int number = 0;
    float value = 0.0f;
    if (key == "meter" && w.size() == 2 && ToInt(w[1], number) && number >= 1 && number <= 16) {
        Out.BeatsPerBar = number;
        return true;
    }
    if (key == "bars" && w.size() == 2 && ToInt(w[1], number) && number >= 2 && number <= 1000) {
        Out.Bars = number;
        return true;
    }
    if (key == "bitrate" && w.size() == 2 && ToInt(w[1], number) && number >= 32 && number <= 320) {
        Out.Kilobits = number;
        return true;
    }
    if (key == "reverb" && w.size() == 2 && ToFloat(w[1], value) && value >= 0.0f && value <= 2.0f) {
        Out.ReverbLevel = value;
        return true;
    }
    if (key == "limit" && w.size() == 2 && ToFloat(w[1], value) && value >= 0.0f && value <= 12.0f) {
        Out.LimitDecibels = value;
        return true;
    }
    if (key == "peak" && w.size() == 2 && ToFloat(w[1], value) && value <= 0.0f && value >= -40.0f) {
        Out.PeakDecibels = value;
        return true;
    }
    return Fail(line, "cannot read the setting \"" + key + "\"");
}

bool Parser::VoiceLine(const std::vector<std::string>& w, int line) {
    // "voice", name and instrument are three words and options come in pairs, so a valid line has
    // an odd count of at least three.
    if (w.size() < 3 || w.size() % 2 == 0) return Fail(line, "voice needs a name, an instrument and option pairs");
    Voice voice;
    voice.Name = w[1];
    if (!InstrumentFromName(w[2], voice.Kind)) return Fail(line, "unknown instrument \"" + w[2] + "\"");
    // PlaySongs finds voices by name, so two with the same name could not be told apart.
    for (const Voice& other : Out.Voices)
        if (other.Name == voice.Name) return Fail(line, "voice \"" + voice.Name + "\" named twice");
    for (std::size_t i = 3; i + 1 < w.size(); i += 2) {
        float value = 0.0f;
        if (!ToFloat(w[i + 1], value)) return Fail(line, "cannot read the value of " + w[i]);
        if (w[i] == "gain" && value >= 0.0f && value <= 4.0f) {
            voice.Gain = value;
        } else if (w[i] == "pan" && value >= -1.0f && value <= 1.0f) {
            voice.Pan = value;
        } else if (w[i] == "reverb" && value >= 0.0f && value <= 1.0f) {
            voice.Reverb = value;
        } else {
            return Fail(line, "bad voice option " + w[i] + " " + w[i + 1]);
        }
    }
    // Added only after all options were read, so a failing line leaves no half-set voice behind.
    Out.Voices.push_back(voice);
    return true;
}

// An item of a song line: "name", "name*3", "name+5", "name-2*4", "rest*2".
bool ParseItem(const std::string& item, std::string& name, int& transpose, int& times) {
    std::string rest = item;
    times = 1;
    transpose = 0;
    // The repeat count is cut off first, since it stands last. For "name-2*4" that gives 4 times
    // and leaves "name-2", from which the sign splits off a transposition of -2.
    if (const std::size_t star = rest.find('*'); star != std::string::npos) {
        if (!ToInt(rest.substr(star + 1), times) || times < 1 || times > 1000) return false;
        rest.resize(star);
    }
    // The first sign after the start splits the item, so a pattern with "+" or "-" inside its name
    // cannot be reached from a song line.
    if (const std::size_t sign = rest.find_first_of("+-"); sign != std::string::npos && sign > 0) {
        const std::string amount = rest.substr(sign + 1);
        if (!ToInt(amount, transpose) || transpose > 48) return false;
        if (rest[sign] == '-') transpose = -transpose;
        rest.resize(sign);
    }
    name = rest;
    return !name.empty();
}

// Plays all song lines into their voices. Each voice counts its own bars from 0, so voices run
// side by side however their lines are mixed in the text.
bool Parser::PlaySongs() {
    const double barSeconds = Out.BarSeconds();
    std::map<std::string, int> nextBar;
    // Kept per voice across song lines, so a pattern opening with a hold can lengthen a note from
    // the voice's previous line.
    std::map<std::string, std::vector<std::size_t>> held;
    for (const SongLine& song : Songs) {
        // The pointer stays valid because no voice is added while songs are played.
        Voice* voice = nullptr;
        for (Voice& candidate : Out.Voices)
            if (candidate.Name == song.Voice) voice = &candidate;
        if (voice == nullptr) return Fail(song.Line, "no voice \"" + song.Voice + "\"");
        int& bar = nextBar[song.Voice];
        for (const std::string& item : song.Items) {
            std::string name;
            int transpose = 0, times = 1;
            if (!ParseItem(item, name, transpose, times)) return Fail(song.Line, "cannot read \"" + item + "\"");
            const auto found = Patterns.find(name);
            // "rest" needs no pattern. For any other name this check is what makes `found->second`
            // usable below.
            if (name != "rest" && found == Patterns.end()) return Fail(song.Line, "no pattern \"" + name + "\"");
            for (int t = 0; t < times; ++t) {
                if (name == "rest") {
                    // A rest of a whole bar ends held notes just as a "." does; otherwise a hold
                    // after it would lengthen a note from before the gap.
                    held[song.Voice].clear();
                    ++bar;
                } else {
                    if (!PlacePattern(found->second, transpose, bar, barSeconds, *voice, held[song.Voice], Error))
                        return false;
                    bar += static_cast<int>(found->second.Bars.size());
                }
                // `bar` is the next free bar, so being equal to Bars means the voice fills the
                // piece exactly. Testing inside the loop stops a large repeat count at the first
                // bar too many. A voice may also end early.
                if (bar > Out.Bars)
                    return Fail(song.Line,
                                "voice " + song.Voice + " runs past the last bar " + std::to_string(Out.Bars));
            }
        }
    }
    return true;
}

}  // namespace

std::size_t Score::LoopFrame() const {
    // 1500 ms is frame 66150.
    return static_cast<std::size_t>(std::llround(static_cast<double>(LoopMilliseconds) * SampleRate / 1000.0));
}

std::size_t Score::TotalFrames() const {
    // Rounded once for the whole piece, so rounding errors do not pile up from bar to bar.
    return static_cast<std::size_t>(std::llround(Bars * BarSeconds() * SampleRate));
}

bool ParseScore(const std::string& text, Score& score, std::string& error) {
    score = Score{};
    Parser parser{score, error, {}, {}, {}, {}};
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        StripComment(line);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        // A line starting with a bar line belongs to the open pattern, and several such lines in a
        // row add to the same one.
        if (w[0].front() == '|') {
            if (parser.CurrentPattern.empty()) return parser.Fail(number, "bars outside a pattern");
            std::istringstream bars(line);
            std::string chunk;
            std::getline(bars, chunk, '|');  // whatever precedes the first bar line
            while (std::getline(bars, chunk, '|')) {
                Bar bar{Words(chunk), number};
                // Blank chunks, as between two adjacent bar lines or in spaces after the last one,
                // are not bars. Dropping them also guarantees PlacePattern at least one token per
                // bar.
                if (!bar.Tokens.empty()) parser.Patterns[parser.CurrentPattern].Bars.push_back(bar);
            }
            continue;
        }
        // Any other line closes the open pattern. Blank and comment-only lines were skipped above,
        // so they may stand between its bars.
        parser.CurrentPattern.clear();
        if (w[0] == "voice") {
            if (!parser.VoiceLine(w, number)) return false;
        } else if (w[0] == "pattern") {
            // The name "rest" is reserved because song lines use it for silent bars.
            if (w.size() != 2 || w[1] == "rest") return parser.Fail(number, "pattern needs one name other than rest");
            if (parser.Patterns.count(w[1]) != 0) return parser.Fail(number, "pattern \"" + w[1] + "\" written twice");
            parser.CurrentPattern = w[1];
            // Creates the entry even before a bar arrives, so a second pattern of that name is
            // noticed and one left without bars is found after the loop.
            parser.Patterns[w[1]];
        } else if (w[0] == "song") {
            if (w.size() < 3) return parser.Fail(number, "song needs a voice and at least one pattern");
            parser.Songs.push_back({w[1], std::vector<std::string>(w.begin() + 2, w.end()), number});
        } else if (parser.Line = line; !parser.Setting(w, number)) {
            return false;
        }
    }
    // These checks wait for the end because the settings may come in any order. The line they
    // report is the last one of the text.
    for (const auto& [name, pattern] : parser.Patterns)
        if (pattern.Bars.empty()) return parser.Fail(number, "pattern \"" + name + "\" has no bars");
    if (score.File.empty()) return parser.Fail(number, "no file named");
    if (score.LoopMilliseconds <= 0) return parser.Fail(number, "no loop position");
    // At least one bar must remain after the intro, so 8 bars with an intro of 8 are refused.
    if (score.Bars <= score.IntroBars) return parser.Fail(number, "the piece must be longer than its intro");
    // Comes before PlaySongs, so an overlong piece is refused before any note is placed.
    if (score.Bars * score.BarSeconds() > MaxSeconds)
        return parser.Fail(number, "the piece is longer than ten minutes");
    return parser.PlaySongs();
}

// Reads the file byte for byte, without translating line ends. An empty file counts as read and
// gives an empty text, which the parsers then refuse for naming no file.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return static_cast<bool>(file) || file.eof();
}

}  // namespace music
