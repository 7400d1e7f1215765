// Whether the measured maps form a fair difficulty curve: the first map lets
// most newcomers through, every later map is at least as deadly as the one
// before but never more than twice as deadly, the boss is the deadliest, no
// single place takes more than a third of a map's deaths, and half of the
// novices win a whole normal run. The difficulty report prints its verdict
// as one line, so a tuning pass can read at a glance what still fails.
#pragma once

#include <string>
#include <vector>

#include "Coroner.h"

namespace pilot {

// The square of PlaceCells by PlaceCells cells of a map with the most deaths:
// a stretch of ground, told apart from a corridor above or a floor below.
struct Place {
    int First = 0;    // its leftmost column
    int Top = 0;      // its top row
    int Deaths = 0;   // deaths inside it
    int Total = 0;    // all deaths on the map
    int Outside = 0;  // deaths whose cell lies outside the map (never expected)
};

// What the report measured on one map.
struct MapFigures {
    double MeanDeaths = 0.0;  // deaths before clearing, over the whole population
    int FirstAttempt = 0;     // novices who cleared it without dying
    int Population = 0;
    Place Worst;
};

class Curve {
public:
    static constexpr int PlaceCells = 4;  // the size of "one place" when looking for a spike of deaths

    // Finds the worst place among deaths on a map of columns by rows cells;
    // the place always lies inside the map, even for deaths at its edges.
    static Place WorstPlace(const std::vector<Death>& deaths, int columns, int rows);

    // The ratio of a map's mean deaths to the previous map's, as text: "1.5x",
    // "-" when both are zero, "new" when only the previous one is.
    static std::string Ratio(double mean, double previous);

    // One line naming each target and whether it holds; maps in order, the
    // last one the boss. won of population novices won a whole normal run,
    // in a median of medianMinutes.
    static std::string Verdict(const std::vector<MapFigures>& maps, int won, int population, int medianMinutes);
};

}  // namespace pilot
