/*
 * Turns a map's text source into number grids in two steps. ParseMapSource reads header lines,
 * then the grid, and checks cells, signs and chambers once the whole text is in. BuildMap then
 * looks each character up in the legend and fills terrain, event and mover values for one map
 * number. It relies on the parser having refused unknown characters, so a source should pass
 * through ParseMapSource first.
 */
#include "MapSource.h"

#include "Signs.h"
#include "stage/MapLegend.h"

#include <algorithm>
#include <sstream>

namespace maps {

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

char MapSource::At(int column, int row) const {
    // The legend must know '#', because the sign check looks up the meaning of whatever this
    // returns without testing that there is one.
    if (row < 0 || row >= Height() || column < 0 || column >= Width()) return '#';
    return Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::int32_t MapGrids::TerrainAt(int column, int row) const {
    // Outside counts as free here, unlike MapSource::At, which reports '#' there.
    if (column < 0 || column >= Width || row < 0 || row >= Height) return 0;
    return Terrain[static_cast<std::size_t>(row * Width + column)];
}

std::optional<MapSource> ParseMapSource(const std::string& text, const std::string& name, std::string* error) {
    MapSource source;
    source.Name = name;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // The two flags give three phases: header lines, grid rows, and after the end line, where only
    // blank lines and comments may follow.
    bool inGrid = false, ended = false;
    // lineNumber is captured by reference, so a message names the line being read; checks after
    // the loop report the last line of the text.
    auto fail = [&](const std::string& why) -> std::optional<MapSource> {
        if (error) *error = name + ":" + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a CRLF ending, which would otherwise count as one
        // more cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Grid rows are handled before the blank and comment tests, so inside the grid a line
        // starting with ';' is a row like the others. Rows are kept untrimmed, since a space at
        // either end is a cell and counts towards the length.
        if (inGrid) {
            if (Trim(line) == "end") {
                inGrid = false;
                ended = true;
                continue;
            }
            // The first row sets the width for all later ones, which lets Width and At rely on
            // Rows[0].
            if (!source.Rows.empty() && line.size() != source.Rows[0].size())
                return fail("row is " + std::to_string(line.size()) + " cells long, the first was " +
                            std::to_string(source.Rows[0].size()));
            // Checking each character here is what lets the sign check and BuildMap dereference
            // the legend's answer directly.
            for (std::size_t i = 0; i < line.size(); ++i)
                if (!legend::MeaningOf(line[i]))
                    return fail(std::string("unknown cell '") + line[i] + "' in column " + std::to_string(i));
            source.Rows.push_back(line);
            continue;
        }
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';') continue;
        if (ended) return fail("text after the grid's end");
        std::istringstream words(trimmed);
        std::string key;
        words >> key;
        if (key == "map" || key == "maps") {
            int n = 0;
            while (words >> n) {
                if (n < 1 || n > 7) return fail("map numbers run from 1 to 7");
                source.Maps.push_back(n);
            }
        } else if (key == "chamber") {
            Chamber c;
            if (!(words >> c.Map >> c.Column0 >> c.Row0 >> c.Column1 >> c.Row1))
                return fail("chamber needs a map number and two corners");
            source.Chambers.push_back(c);
        } else if (key == "sign") {
            Sign sign;
            if (!(words >> sign.Gesture >> sign.Column >> sign.Row)) return fail("sign needs a gesture and a cell");
            if (!KnownSign(sign.Gesture)) return fail("unknown sign '" + sign.Gesture + "'");
            source.Signs.push_back(sign);
        } else if (key == "style") {
            words >> source.Style;
        } else if (key == "grid") {
            inGrid = true;
        } else {
            return fail("unknown header line '" + key + "'");
        }
    }
    // A text that never opens a grid and one that never closes it both end here.
    if (inGrid || !ended) return fail("the grid has no end line");
    if (source.Rows.empty() || source.Rows[0].empty()) return fail("the grid is empty");
    if (source.Maps.empty()) return fail("no map number");
    if (source.Style.empty()) return fail("no style");
    // A board stands in open air: a board over rock, a hazard or an exit
    // would hide what the player must see there.
    for (const Sign& sign : source.Signs)
        for (int r = sign.Row; r < sign.Row + SignRows; ++r)
            for (int c = sign.Column; c < sign.Column + SignColumns; ++c) {
                // A sign reaching past the grid reads '#' here, so the lookup still works and the
                // bounds in the condition below refuse it.
                const char ch = source.At(c, r);
                const legend::CellMeaning m = *legend::MeaningOf(ch);
                if (r >= source.Height() || c >= source.Width() || r < 0 || c < 0 || m.Terrain > 1 || m.Event != 0)
                    return fail("the " + sign.Gesture + " sign at column " + std::to_string(sign.Column) + ", row " +
                                std::to_string(sign.Row) + " covers a cell that is not open air");
            }
    // A file for one map may leave chambers out, as BuildMap then uses the whole grid. Maps
    // sharing a file each need one, or they would all receive every mover and event.
    if (source.Maps.size() > 1) {
        for (const int n : source.Maps)
            if (std::none_of(source.Chambers.begin(), source.Chambers.end(),
                             [n](const Chamber& c) { return c.Map == n; }))
                return fail("map " + std::to_string(n) + " has no chamber");
    }
    return source;
}

MapGrids BuildMap(const MapSource& source, int number) {
    MapGrids grids;
    grids.Number = number;
    grids.Width = source.Width();
    grids.Height = source.Height();
    const std::size_t cells = static_cast<std::size_t>(grids.Width) * static_cast<std::size_t>(grids.Height);
    grids.Terrain.assign(cells, 0);
    grids.Event.assign(cells, 0);
    grids.Mover.assign(cells, 0);
    const Chamber* chamber = nullptr;
    // When several chambers name the same map, the last one listed applies.
    for (const Chamber& c : source.Chambers)
        if (c.Map == number) chamber = &c;
    for (int row = 0; row < grids.Height; ++row)
        for (int column = 0; column < grids.Width; ++column) {
            const legend::CellMeaning m = *legend::MeaningOf(source.At(column, row));
            const std::size_t i = static_cast<std::size_t>(row * grids.Width + column);
            // Terrain is filled for every cell, even outside the chamber, so maps from one source
            // share the same ground. Events and movers outside the chamber stay 0.
            grids.Terrain[i] = m.Terrain;
            if (!chamber || chamber->Contains(column, row)) {
                grids.Event[i] = m.Event;
                grids.Mover[i] = m.Mover;
            }
        }
    return grids;
}

}  // namespace maps
