// One novice on one map: from the map's start, as after a continue, with
// the hit points a run brings there, attempt after attempt until it takes
// the way on or gives up. Each death is a fresh World with a full bar, as a
// continue gives, and a more cautious novice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Coroner.h"
#include "NoviceTraits.h"

namespace pilot {

struct MapOutcome {
    bool Cleared = false;
    int Deaths = 0;      // before the way on was taken (or in all, if never)
    int Frames = 0;      // of every attempt until the way on, or in all
    int HpLost = 0;      // in the attempt that cleared it
    bool Stuck = false;  // an attempt ran out of time without a death
    std::vector<Death> Died;
};

struct MapTrialLimits {
    int Attempts = 25;             // a person gives up after this many deaths on one map
    int AttemptFrames = 60 * 240;  // four minutes of one attempt without progress: stuck
};

class MapTrial {
public:
    MapTrial(const NoviceTraits& traits, const std::string& sources, const MapTrialLimits& limits = {})
        : Traits(traits), Sources(sources), Limits(limits) {}

    // Plays map index (0 to 6) with a novice of this seed, starting the first
    // attempt with startHp hit points.
    MapOutcome Play(int index, int startHp, uint64_t seed) const;

private:
    NoviceTraits Traits;
    std::string Sources;
    MapTrialLimits Limits;
};

}  // namespace pilot
