/*
 * Turns a trial's outcome into one line of space-separated words and parses such a line back. Each
 * encoder writes a tag, the totals, the number of deaths and then the deaths themselves; the
 * matching decoder reads the same fields in the same order, so a field added to one must be added
 * to the other at the same place. Decoders fill the outcome as they go, and fail on a wrong tag, a
 * missing or malformed field, or words left over.
 */
#include "OutcomeText.h"

#include <cstdio>
#include <sstream>

namespace pilot {

namespace {

// A death's cause and thrower are single words; "-" stands for no thrower.
constexpr const char* Nobody = "-";
constexpr size_t MostDeaths = 1000000;

// Nine significant digits tell any two floats apart: 0.1F becomes 0.100000001, which parses back
// to the same value.
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));  // round-trips a float
    return text;
}

void Put(std::ostringstream& out, const Death& death) {
    out << ' ' << Exact(death.X) << ' ' << Exact(death.Y) << ' ' << death.Cause << ' '
        << (death.ThrownBy.empty() ? Nobody : death.ThrownBy);
}

bool Get(std::istringstream& in, Death* death) {
    std::string x;
    std::string y;
    if (!(in >> x >> y >> death->Cause >> death->ThrownBy)) {
        return false;
    }
    // stof also takes the "inf" and "nan" that snprintf can write, which stream extraction into a
    // float need not. It stops quietly at the first odd character, so the used count must cover
    // the whole word: "1.5x" uses 3 of 4 and fails.
    try {
        size_t usedX = 0;
        size_t usedY = 0;
        death->X = std::stof(x, &usedX);
        death->Y = std::stof(y, &usedY);
        if (usedX != x.size() || usedY != y.size()) {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    if (death->ThrownBy == Nobody) {
        death->ThrownBy.clear();
    }
    return true;
}

bool Ended(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

}  // namespace

std::string EncodeOutcome(const RunOutcome& outcome) {
    std::ostringstream out;
    out << "run " << outcome.Won << ' ' << outcome.GaveUp << ' ' << outcome.LastMap << ' ' << outcome.Deaths << ' '
        << outcome.Frames;
    // No count goes before these: the decoder reads as many as a fresh RunOutcome holds.
    for (const int hp : outcome.ArrivalHp) {
        out << ' ' << hp;
    }
    out << ' ' << outcome.Died.size();
    for (const auto& [map, death] : outcome.Died) {
        out << ' ' << map;
        Put(out, death);
    }
    return out.str();
}

std::string EncodeOutcome(const MapOutcome& outcome) {
    std::ostringstream out;
    out << "map " << outcome.Cleared << ' ' << outcome.Deaths << ' ' << outcome.Frames << ' ' << outcome.HpLost << ' '
        << outcome.Stuck << ' ' << outcome.Died.size();
    for (const Death& death : outcome.Died) {
        Put(out, death);
    }
    return out.str();
}

bool DecodeOutcome(const std::string& text, RunOutcome* outcome) {
    std::istringstream in(text);
    std::string tag;
    size_t deaths = 0;
    *outcome = RunOutcome{};
    if (!(in >> tag >> outcome->Won >> outcome->GaveUp >> outcome->LastMap >> outcome->Deaths >> outcome->Frames) ||
        tag != "run") {
        return false;
    }
    for (int& hp : outcome->ArrivalHp) {
        if (!(in >> hp)) {
            return false;
        }
    }
    // Extracting "-1" into a size_t wraps to a huge number instead of failing; the bound turns it
    // away.
    if (!(in >> deaths) || deaths > MostDeaths) {
        return false;
    }
    for (size_t i = 0; i < deaths; ++i) {
        std::pair<int, Death> died;
        if (!(in >> died.first) || !Get(in, &died.second)) {
            return false;
        }
        outcome->Died.push_back(died);
    }
    return Ended(in);
}

bool DecodeOutcome(const std::string& text, MapOutcome* outcome) {
    std::istringstream in(text);
    std::string tag;
    size_t deaths = 0;
    *outcome = MapOutcome{};
    if (!(in >> tag >> outcome->Cleared >> outcome->Deaths >> outcome->Frames >> outcome->HpLost >> outcome->Stuck >>
          deaths) ||
        tag != "map" || deaths > MostDeaths) {
        return false;
    }
    for (size_t i = 0; i < deaths; ++i) {
        Death death;
        if (!Get(in, &death)) {
            return false;
        }
        outcome->Died.push_back(death);
    }
    return Ended(in);
}

}  // namespace pilot
