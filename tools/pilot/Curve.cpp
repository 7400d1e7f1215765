/*
 * Turns per-map death figures into a one-line verdict. WorstPlace counts deaths by cell and slides
 * a square window over the map; its result reaches Verdict inside each MapFigures. Verdict
 * collects the failing maps of each target into text lists, where an empty list means the target
 * holds, and Judged words them. Everything is static and keeps no state, so the order of the maps
 * vector alone decides what "before" and "boss" mean.
 */
#include "Curve.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "stage/StageMap.h"

namespace pilot {

namespace {

// The target names in Verdict spell these limits out as fixed text ("80%", "15 to 40 minutes"), so
// a change here needs the wording changed too.
constexpr double FirstMapShare = 0.8;  // of novices through the first map without a death
constexpr double MaxStep = 2.0;        // a map at most this many times as deadly as the one before
constexpr double MaxPlaceShare = 1.0 / 3.0;
constexpr double RunWonShare = 0.5;
constexpr int FewestMinutes = 15;
constexpr int MostMinutes = 40;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Rounded as the report's tables round, so the line and the table agree.
std::string Percent(int part, int whole) {
    // Adding half of whole before the integer division rounds halves up: 1 of 8 is (100 + 4) / 8 =
    // 13%. A whole of zero reads 0%.
    return std::to_string(whole > 0 ? (part * 100 + whole / 2) / whole : 0) + "%";
}

// The figure is shown only when the target holds; a failing target shows the failures text
// instead, so callers put the figure there themselves.
std::string Judged(const std::string& target, const std::string& failures, const std::string& figure = {}) {
    const std::string shown = figure.empty() ? "" : " (" + figure + ")";
    return target + ": " + (failures.empty() ? "holds" + shown : "fails " + failures);
}

void Append(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

}  // namespace

Place Curve::WorstPlace(const std::vector<Death>& deaths, int columns, int rows) {
    Place worst;
    worst.Total = static_cast<int>(deaths.size());
    std::map<std::pair<int, int>, int> byCell;
    for (const Death& d : deaths) {
        const int column = TileIndex(d.X);
        const int row = TileIndex(d.Y);
        // A death outside still counts in Total, so it lowers the share of the worst place.
        if (column < 0 || column >= columns || row < 0 || row >= rows) {
            ++worst.Outside;
        }
        ++byCell[{column, row}];
    }
    // Every window that fits in the map; on a map smaller than a place, the
    // one window from its corner.
    for (int first = 0; first <= std::max(0, columns - PlaceCells); ++first) {
        // With 20 rows, top runs from 0 to 16 and the last window covers rows 16 to 19.
        for (int top = 0; top <= std::max(0, rows - PlaceCells); ++top) {
            int inside = 0;
            for (int c = first; c < first + PlaceCells; ++c) {
                for (int r = top; r < top + PlaceCells; ++r) {
                    const auto found = byCell.find({c, r});
                    inside += found == byCell.end() ? 0 : found->second;
                }
            }
            // The strict comparison keeps the first of equal windows, the leftmost and then the
            // topmost.
            if (inside > worst.Deaths) {
                worst.Deaths = inside;
                worst.First = first;
                worst.Top = top;
            }
        }
    }
    return worst;
}

std::string Curve::Ratio(double mean, double previous) {
    if (previous <= 0.0) {
        return mean <= 0.0 ? "-" : "new";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx", mean / previous);
    return text;
}

std::string Curve::Verdict(const std::vector<MapFigures>& maps, int won, int population, int medianMinutes) {
    if (maps.empty()) {
        return "curve: nothing measured";
    }
    const MapFigures& first = maps.front();
    const bool firstFair = first.FirstAttempt >= FirstMapShare * static_cast<double>(first.Population);
    const std::string firstShare = Percent(first.FirstAttempt, first.Population);
    std::string easier;
    std::string steeper;
    std::string spikes;
    for (size_t i = 0; i < maps.size(); ++i) {
        const std::string name = std::to_string(i + 1);
        if (i > 0) {
            const double before = maps[i - 1].MeanDeaths;
            const double now = maps[i].MeanDeaths;
            if (now < before) {
                Append(easier, name + " (" + Number(now) + " after " + Number(before) + ")");
            }
            // After a mean of 2.0, 4.0 still passes and 4.1 fails; after a mean of zero even one
            // death is too steep.
            if (now > MaxStep * before) {
                Append(steeper, name + " (" + Number(now) + " after " + Number(before) + ")");
            }
        }
        const Place& worst = maps[i].Worst;
        // Of 12 deaths, 4 in one place pass and 5 fail. A map with only one or two deaths, both
        // inside it, is always listed.
        if (worst.Total > 0 && worst.Deaths > MaxPlaceShare * static_cast<double>(worst.Total)) {
            Append(spikes, name + " (" + std::to_string(worst.Deaths) + " of " + std::to_string(worst.Total) + ")");
        }
    }
    const double boss = maps.back().MeanDeaths;
    std::string deadlier;
    for (size_t i = 0; i + 1 < maps.size(); ++i) {
        // A map that merely equals the boss does not fail the target.
        if (maps[i].MeanDeaths > boss) {
            Append(deadlier, std::to_string(i + 1));
        }
    }
    std::string line = "curve: ";
    line += Judged("map 1 first attempt at least 80%", firstFair ? "" : "(" + firstShare + ")", firstShare);
    line += "; " + Judged("no map easier than the one before", easier.empty() ? "" : "at maps " + easier);
    line += "; " + Judged("none over twice the one before", steeper.empty() ? "" : "at maps " + steeper);
    line += "; " + Judged("the boss deadliest", deadlier.empty() ? "" : "(map " + deadlier + " deadlier)");
    line += "; " + Judged("no place over a third of its map's deaths", spikes.empty() ? "" : "on maps " + spikes);
    const std::string wonShare = Percent(won, population);
    line += "; " + Judged("normal run won by half",
                          won >= RunWonShare * static_cast<double>(population) ? "" : "(" + wonShare + ")", wonShare);
    const bool inTime = medianMinutes >= FewestMinutes && medianMinutes <= MostMinutes;
    line += "; " + Judged("normal run 15 to 40 minutes", inTime ? "" : '(' + std::to_string(medianMinutes) + ')',
                          std::to_string(medianMinutes));
    return line;
}

}  // namespace pilot
