// A map as its author writes it: one text grid with a character per cell.
//
// A source file describes one map, or several maps that share their terrain
// (the castle's chambers, painted as one place). Each character of the grid
// stands for a terrain kind, or for free space holding a mover or an event;
// the legend lives in content-src/maps/README.md and in stage/MapLegend.h,
// which the tests' text maps read too.
// Lines starting with ';' are comments. Header lines before "grid":
//   map N             the map number (1 to 7) this file makes
//   maps N M ...      several maps sharing this terrain
//   chamber N c0 r0 c1 r1
//                     map N takes movers and events only from this block of
//                     cells (inclusive); needed when a file makes several maps
//   style NAME        the painter's look: forest, pass, cave, dusk or castle
//   sign GESTURE c r  a teaching signboard whose top-left cell is (c, r):
//                     drag, jump, crawl, throw or swing
// then "grid", the rows, and "end".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace maps {

// Cells a map takes its movers and events from, inclusive.
struct Chamber {
    int Map = 0;
    int Column0 = 0, Row0 = 0, Column1 = 0, Row1 = 0;
    bool Contains(int column, int row) const {
        return column >= Column0 && column <= Column1 && row >= Row0 && row <= Row1;
    }
};

// A painted signboard showing one gesture; its cells stay free space.
struct Sign {
    std::string Gesture;
    int Column = 0, Row = 0;  // top-left cell
};

struct MapSource {
    std::string Name;               // file name, for messages
    std::string Style;              // painter's look
    std::vector<int> Maps;          // map numbers, 1 to 7
    std::vector<Chamber> Chambers;  // per map, when several share the file
    std::vector<Sign> Signs;        // teaching boards painted into the backdrop
    std::vector<std::string> Rows;  // the grid, all rows equally long

    int Width() const { return Rows.empty() ? 0 : static_cast<int>(Rows[0].size()); }
    int Height() const { return static_cast<int>(Rows.size()); }
    char At(int column, int row) const;  // '#' outside the grid
};

// One map's three grids, Width x Height values row by row.
struct MapGrids {
    int Number = 0;  // 1 to 7
    int Width = 0;
    int Height = 0;
    std::vector<std::int32_t> Terrain, Event, Mover;
    std::int32_t TerrainAt(int column, int row) const;  // 0 outside
};

// Parses a source text. On failure returns nothing and puts a message naming
// the line into *error.
std::optional<MapSource> ParseMapSource(const std::string& text, const std::string& name, std::string* error);

// The grids of one map number the source makes: the shared terrain, and the
// movers and events of that map's chamber (all of them for a one-map file).
MapGrids BuildMap(const MapSource& source, int number);

}  // namespace maps
