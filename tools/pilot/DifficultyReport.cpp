/*
 * Plays seeded novices through whole runs and single maps and writes the result as a Markdown
 * report with one heat map per map. The whole runs come first because the map trials take their
 * starting hit points from the normal ones. PlayAll spreads the trials over workers; the tables
 * are then built here in map order, and the collected MapFigures go to Curve::Verdict together
 * with the normal run's figures. A failure returns an empty string with the reason set, and
 * difficulty.md is written last, so pictures may already exist when a later step fails.
 */
#include "DifficultyReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <vector>

#include "Checks.h"
#include "Curve.h"
#include "DeathMap.h"
#include "Fanout.h"
#include "MapTrial.h"
#include "OutcomeText.h"
#include "RunTrial.h"
#include "stage/StageMap.h"

namespace pilot {

namespace {

constexpr int FramesPerSecond = 60;
constexpr int LastPaintedMap = 5;  // maps 6 and 7 show map 5's painting

// Nearest-rank percentile of whole numbers; 0 for none.
int Percentile(std::vector<int> values, int percent) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Adding 99 rounds the rank up: for 10 values at 90 percent it is 999 / 100 = 9, the ninth
    // smallest. The median of 4 values is the second one, not an average of the middle two.
    const size_t rank = (n * static_cast<size_t>(percent) + 99) / 100;
    // The clamp matters for a percent of 0, whose rank of 0 would index before the first value.
    return values[std::clamp<size_t>(rank, 1, n) - 1];
}

std::string Share(int part, int whole) {
    char text[32];
    // Halves round up as in Curve's Percent, so the table and the verdict show the same share: 2
    // of 3 is 201 / 3 = 67%.
    std::snprintf(text, sizeof text, "%d%%", whole > 0 ? (part * 100 + whole / 2) / whole : 0);
    return text;
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// "Spider 12, spikes 5 (3 thrown in by Crow)": the causes, most first, and
// how many falls and burns a hit brought about.
std::string Killers(const std::vector<Death>& deaths) {
    std::map<std::string, int> counts;
    std::map<std::string, std::map<std::string, int>> thrown;
    for (const Death& d : deaths) {
        ++counts[d.Cause];
        if (!d.ThrownBy.empty()) {
            ++thrown[d.Cause][d.ThrownBy];
        }
    }
    std::vector<std::pair<std::string, int>> order(counts.begin(), counts.end());
    // The pairs arrive sorted by name from the map, and the stable sort keeps that order among
    // equal counts, so the same deaths give the same text.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [cause, count] : order) {
        text += (text.empty() ? "" : ", ") + cause + " " + std::to_string(count);
        std::string by;
        // Indexing adds an empty entry for a cause nobody was thrown into; the loop then does
        // nothing and no brackets are written.
        for (const auto& [kind, n] : thrown[cause]) {
            by += (by.empty() ? "" : ", ") + std::to_string(n) + " thrown in by " + kind;
        }
        if (!by.empty()) {
            text += " (" + by + ")";
        }
    }
    return text.empty() ? "none" : text;
}

// "38% of 120 at columns 37–40, rows 14–17": the share of the map's deaths in its
// worst place, and how many deaths the share is taken from.
std::string WorstPlaceText(const Place& worst) {
    if (worst.Total == 0) {
        return "none";
    }
    // Both ends are inclusive, hence the minus 1. On a map smaller than a place the range runs
    // past the map's edge.
    return Share(worst.Deaths, worst.Total) + " of " + std::to_string(worst.Total) + " at columns " +
           std::to_string(worst.First) + "–" + std::to_string(worst.First + Curve::PlaceCells - 1) + ", rows " +
           std::to_string(worst.Top) + "–" + std::to_string(worst.Top + Curve::PlaceCells - 1);
}

// Plays trials [0, count) over the worker processes and reads each outcome
// back as it was measured; false, with *reason set, when any is lost.
template <typename Outcome, typename Play>
bool PlayAll(int count, int jobs, const Play& play, std::vector<Outcome>* outcomes, std::string* reason) {
    // The outcome is encoded where the trial is played and decoded below, so a field that
    // EncodeOutcome and DecodeOutcome do not both carry would not reach the tables.
    const std::vector<std::string> texts = Fanout::Run(
        count, jobs, [&](int k) { return EncodeOutcome(play(k)); }, reason);
    if (texts.size() != static_cast<size_t>(count)) {
        return false;
    }
    outcomes->resize(texts.size());
    // Outcome k stays at index k; the callers rely on this to find a novice's result again.
    for (size_t k = 0; k < texts.size(); ++k) {
        if (!DecodeOutcome(texts[k], &(*outcomes)[k])) {
            *reason = "a worker's outcome could not be read back";
            return false;
        }
    }
    return true;
}

std::string Mean(double value) {
    char text[32];
    // Two decimals, like the means in the verdict line, so a reader can match one to the other.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::string DifficultyReport::Make(std::string* reason) const {
    // At least one novice, since the population is a divisor below, both for the means and for
    // splitting a trial index.
    const int population = std::max(1, Settings.Population);
    const RunTrial runs(Settings.Traits, Settings.Sources);
    // Seed 2 gives novice 5 the number 2000006 + 5 = 2000011. The wide factor keeps the novices of
    // neighbouring seeds apart, and using the same number in both modes pairs novice i's normal
    // run with the hard one.
    const auto seedOf = [&](int i) { return Settings.Seed * 1000003ULL + static_cast<uint64_t>(i); };
    std::vector<RunOutcome> normal;
    std::vector<RunOutcome> hard;
    const auto playNormal = [&](int i) { return runs.Play(false, seedOf(i)); };
    const auto playHard = [&](int i) { return runs.Play(true, seedOf(i)); };
    // The hard runs are not started when the normal ones fail, so the reason is the first
    // failure's.
    if (!PlayAll(population, Settings.Jobs, playNormal, &normal, reason) ||
        !PlayAll(population, Settings.Jobs, playHard, &hard, reason)) {
        return {};
    }

    std::ostringstream md;
    md << "| Map | First attempt | Cleared | Deaths before clearing (median / p90) | Seconds to clear (median) "
          "| Hit points lost (mean) | Arrival hp (median) | Killed by | Worst place |\n"
       << "|---|---|---|---|---|---|---|---|---|\n";
    std::ostringstream curve;
    curve << "| Map | Deaths before clearing (mean) | Against the map before | Deaths in all | Worst place |\n"
          << "|---|---|---|---|---|\n";
    std::vector<MapFigures> figures;
    std::ostringstream notes;
    const MapTrial trial(Settings.Traits, Settings.Sources);
    // A novice whose run never came to a map starts it with the hit points
    // the others typically brought there.
    std::array<int, MapCount> typicalHp{};
    for (int index = 0; index < MapCount; ++index) {
        std::vector<int> arrivals;
        for (const RunOutcome& run : normal) {
            if (run.ArrivalHp[static_cast<size_t>(index)] > 0) {
                arrivals.push_back(run.ArrivalHp[static_cast<size_t>(index)]);
            }
        }
        // Only arrivals above zero are counted, so runs that ended earlier do not pull the median
        // down. The entry stays 0 when no novice reached the map.
        typicalHp[static_cast<size_t>(index)] = arrivals.empty() ? 0 : Percentile(arrivals, 50);
    }
    // Used both to play a trial and to fill the table's arrival column, so the two agree on each
    // novice's start. It yields 0 when nobody arrived.
    const auto startHp = [&](int index, int i) {
        const int arrival = normal[static_cast<size_t>(i)].ArrivalHp[static_cast<size_t>(index)];
        return arrival > 0 ? arrival : typicalHp[static_cast<size_t>(index)];
    };
    // Trial index * population + i is novice i on that map.
    std::vector<MapOutcome> trials;
    const auto playMap = [&](int k) {
        // With a population of 120, trial 250 is map index 2 and novice 10.
        const int index = k / population;
        const int i = k % population;
        // Multiplying by 31 before adding the index gives each pair of novice and map its own
        // seed, as long as there are no more than 31 maps.
        return trial.Play(index, startHp(index, i), seedOf(i) * 31ULL + static_cast<uint64_t>(index));
    };
    if (!PlayAll(MapCount * population, Settings.Jobs, playMap, &trials, reason)) {
        return {};
    }
    for (int index = 0; index < MapCount; ++index) {
        int first = 0;
        int cleared = 0;
        int stuck = 0;
        int hpLost = 0;
        std::vector<int> deaths;
        std::vector<int> seconds;
        std::vector<int> startHps;
        std::vector<Death> died;
        for (int i = 0; i < population; ++i) {
            const int hp = startHp(index, i);
            // A start of 0, on a map no normal run reached, enters the median as 10.
            startHps.push_back(hp > 0 ? hp : 10);
            const MapOutcome& outcome = trials[static_cast<size_t>(index * population + i)];
            first += outcome.Cleared && outcome.Deaths == 0 ? 1 : 0;
            cleared += outcome.Cleared ? 1 : 0;
            stuck += outcome.Stuck ? 1 : 0;
            deaths.push_back(outcome.Deaths);
            // Only clears add to these two, so the mean of hit points lost is divided by cleared
            // and not by the population. The division drops part seconds: 3599 frames count as 59.
            if (outcome.Cleared) {
                seconds.push_back(outcome.Frames / FramesPerSecond);
                hpLost += outcome.HpLost;
            }
            died.insert(died.end(), outcome.Died.begin(), outcome.Died.end());
        }
        char name[16];
        // The two-digit name, "03" for index 2, serves both the map's directory and its picture.
        std::snprintf(name, sizeof name, "%02d", index + 1);
        const std::string directory = Settings.Content + "/stage/01/map/" + name;
        const stagetool::MapUnderCheck map = stagetool::InspectMap(directory);
        MapFigures figure;
        figure.Population = population;
        figure.FirstAttempt = first;
        figure.MeanDeaths = static_cast<double>(std::accumulate(deaths.begin(), deaths.end(), 0)) / population;
        // A map that did not load is passed as 0 by 0 cells, which counts all its deaths as
        // outside; DeathMap::Write below inspects the same directory and ends the report if it
        // cannot be loaded.
        figure.Worst = Curve::WorstPlace(died, map.Loaded ? map.Map.Width : 0, map.Loaded ? map.Map.Height : 0);
        // This must come before the push_back below: until then back() is the map before,
        // afterwards it is this map. The first map has nothing to compare with and shows "-".
        const double previous = figures.empty() ? 0.0 : figures.back().MeanDeaths;
        curve << "| " << index + 1 << " | " << Mean(figure.MeanDeaths) << " | "
              << (figures.empty() ? std::string("-") : Curve::Ratio(figure.MeanDeaths, previous)) << " | "
              << died.size() << " | " << WorstPlaceText(figure.Worst) << " |\n";
        if (figure.Worst.Outside > 0) {
            notes << "- Map " << index + 1 << ": " << figure.Worst.Outside
                  << " deaths were recorded outside the map.\n";
        }
        figures.push_back(figure);
        md << "| " << index + 1 << " | " << Share(first, population) << " | " << Share(cleared, population) << " | "
           << Percentile(deaths, 50) << " / " << Percentile(deaths, 90) << " | " << Percentile(seconds, 50) << " | "
           << Fixed(cleared > 0 ? static_cast<double>(hpLost) / cleared : 0.0) << " | " << Percentile(startHps, 50)
           << " | " << Killers(died) << " | " << WorstPlaceText(figures.back().Worst) << " |\n";
        if (stuck > 0) {
            notes << "- Map " << index + 1 << ": " << stuck << " of " << population
                  << " novices were stuck (an attempt ran out of time without a death).\n";
        }
        const std::string background =
            Settings.Content + "/Graphics/BG" + std::to_string(std::min(index + 1, LastPaintedMap)) + ".png";
        const std::string picture = Settings.Out + "/map" + name + "-deaths.png";
        // The picture is written even for a map without deaths. One failure abandons the whole
        // report, with the picture's path put before the reason.
        if (!DeathMap::Write(directory, background, died, picture, reason)) {
            *reason = picture + ": " + *reason;
            return {};
        }
    }

    int normalWon = 0;
    int normalMinutes = 0;
    md << "\n| Whole run | Won | Gave up (stuck) | Deaths (median) | Minutes (median) | Deaths of winners (median) "
          "| Minutes of winners (median) |\n"
       << "|---|---|---|---|---|---|---|\n";
    // The pairs hold pointers, which avoids copying the outcomes and lets the address below tell
    // which mode is the normal one.
    for (const auto& [mode, outcomes] : {std::pair{"normal", &normal}, std::pair{"hard", &hard}}) {
        int won = 0;
        int gaveUp = 0;
        std::map<int, int> stuckOn;
        std::vector<int> deaths;
        std::vector<int> minutes;
        std::vector<int> winnerDeaths;
        std::vector<int> winnerMinutes;
        for (const RunOutcome& run : *outcomes) {
            won += run.Won ? 1 : 0;
            gaveUp += run.GaveUp ? 1 : 0;
            if (run.GaveUp) {
                // LastMap counts from zero, the report from one.
                ++stuckOn[run.LastMap + 1];
            }
            // Half a minute, 1800 frames, is added before dividing by 3600, so 5400 frames round
            // to 2 minutes and 5399 to 1.
            const int runMinutes = (run.Frames + FramesPerSecond * 30) / (FramesPerSecond * 60);
            deaths.push_back(run.Deaths);
            minutes.push_back(runMinutes);
            if (run.Won) {
                winnerDeaths.push_back(run.Deaths);
                winnerMinutes.push_back(runMinutes);
            }
        }
        const auto median = [](const std::vector<int>& v) {
            // A dash keeps "nobody won" apart from a median of 0 deaths.
            return v.empty() ? std::string("-") : std::to_string(Percentile(v, 50));
        };
        std::string where;
        for (const auto& [map, count] : stuckOn) {
            where += (where.empty() ? " (" : ", ") + std::string("map ") + std::to_string(map) + ": " +
                     std::to_string(count);
        }
        where += where.empty() ? "" : ")";
        // Only the normal mode feeds the verdict. Its median covers every normal run, won or not,
        // unlike the winners' column.
        if (outcomes == &normal) {
            normalWon = won;
            normalMinutes = minutes.empty() ? 0 : Percentile(minutes, 50);
        }
        md << "| " << mode << " | " << Share(won, population) << " | " << Share(gaveUp, population) << where << " | "
           << median(deaths) << " | " << median(minutes) << " | " << median(winnerDeaths) << " | "
           << median(winnerMinutes) << " |\n";
    }
    // The number of tries comes from a default MapTrialLimits and the square's size from
    // Curve::PlaceCells, so the text follows a change to either; the description of the pilots is
    // fixed wording and has to be kept in step by hand.
    const std::string text =
        "# Difficulty for novices\n\n"
        "Made by `vaskorel-pilot --novice --population " +
        std::to_string(population) + " --seed " + std::to_string(Settings.Seed) +
        " --report DIR`: " + std::to_string(population) +
        " seeded novice pilots (they react to the world a quarter of a second late, see only the screen, "
        "aim and size their strokes with random error, drag at a person's pace with time to carry the "
        "mouse back and to reach the circle, stop to look at each new enemy kind and sign, practise at the "
        "first map's signs, fail their first tries of a gesture more often, sometimes pause, and grow more "
        "cautious with each death on a map; one playing a later map alone has come through the first and "
        "knows the gestures, but meets every enemy kind there as new). "
        "Each plays every map from its start, the first attempt with the hit points its "
        "own normal run brought there (a continue gives a full bar), until it clears the map or has died " +
        std::to_string(MapTrialLimits{}.Attempts) +
        " times; each also plays a whole run from the title in normal and in hard mode. Deaths before "
        "clearing count every novice (one who never cleared counts all its deaths); seconds and hit points "
        "count the novices who cleared, hit points in the attempt that cleared. \"Thrown in by\" names the "
        "enemy whose hit threw the ninja into the pit or the hazard. The worst place is the square of " +
        std::to_string(Curve::PlaceCells) + " by " + std::to_string(Curve::PlaceCells) +
        " cells with the most deaths, as a share of the map's. The heat maps `mapNN-deaths.png` show "
        "where they died.\n\n" +
        md.str() +
        "\nThe curve: the mean of the deaths before clearing (every novice counted), against the map "
        "before it, and the deaths the worst place is a share of.\n\n" +
        curve.str() + "\n" + Curve::Verdict(figures, normalWon, population, normalMinutes) + "\n" +
        (notes.str().empty() ? std::string() : '\n' + notes.str());
    std::ofstream file(Settings.Out + "/difficulty.md");
    file << text;
    // An ofstream that could not be opened throws nothing by default and ignores the write, so
    // this one test catches a missing directory as well as a failed write.
    if (!file) {
        *reason = Settings.Out + "/difficulty.md: cannot be written";
        return {};
    }
    return text;
}

}  // namespace pilot
