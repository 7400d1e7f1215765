// One novice playing a whole run from the title, as a person would: normal
// or hard mode, continuing after every death, until the credits or until it
// gives up. Drives the shell itself, so the menus, the continues and the
// hit points carried from map to map are the game's own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Coroner.h"
#include "NoviceTraits.h"

namespace pilot {

constexpr int MapCount = 7;

struct RunOutcome {
    bool Won = false;
    bool GaveUp = false;  // got nowhere (no new map, no death) for too long
    int LastMap = -1;     // the map index it was on at the end
    int Deaths = 0;
    int Frames = 0;  // from the title to the credits, or to giving up
    // Hit points at the first arrival on each map; -1 where it never came.
    std::array<int, MapCount> ArrivalHp{-1, -1, -1, -1, -1, -1, -1};
    std::vector<std::pair<int, Death>> Died;  // map index and death
};

struct RunTrialLimits {
    int Deaths = 80;             // then a person puts the game away
    int Frames = 60 * 60 * 120;  // two hours of play
    int Stalled = 60 * 60 * 5;   // five minutes without a new map or a death
};

class RunTrial {
public:
    RunTrial(const NoviceTraits& traits, const std::string& sources, const RunTrialLimits& limits = {})
        : Traits(traits), Sources(sources), Limits(limits) {}

    // A whole run by the novice of this seed.
    RunOutcome Play(bool hard, uint64_t seed) const;

private:
    NoviceTraits Traits;
    std::string Sources;
    RunTrialLimits Limits;
};

}  // namespace pilot
