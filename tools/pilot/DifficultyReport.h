// The difficulty report: a seeded population of novices plays every map from
// its start and whole runs from the title in normal and hard mode; the report
// gives, per map, the share that clear it at the first attempt, the deaths
// before clearing, the time it takes, the hit points it costs, what killed
// them and where, and for the runs the share who win, their deaths and
// minutes. It writes difficulty.md and a death heat map per map.
#pragma once

#include <cstdint>
#include <string>

#include "NoviceTraits.h"

namespace pilot {

struct ReportSettings {
    int Population = 40;
    uint64_t Seed = 1;
    std::string Content;  // the content root (maps, paintings)
    std::string Sources;  // the map source texts, to name the hazards
    std::string Out;      // the directory the report goes to
    int Jobs = 1;         // worker processes the trials are spread over
    NoviceTraits Traits;
};

class DifficultyReport {
public:
    explicit DifficultyReport(const ReportSettings& settings) : Settings(settings) {}

    // Plays every trial, writes the files; returns the markdown, or an empty
    // string with *reason set when a file cannot be written.
    std::string Make(std::string* reason) const;

private:
    ReportSettings Settings;
};

}  // namespace pilot
