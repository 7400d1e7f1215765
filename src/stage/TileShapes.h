// Collision outlines of the terrain tile kinds.
//
// Every solid kind (2 to 16) is a closed chain of directed segments inside its
// 96 x 96 tile, in tile-local pixels with y pointing down. Each chain runs
// clockwise on screen, so the solid lies to the right of every segment and the
// vector (Y2 - Y1, X1 - X2) points out of it; terrain collision relies on that.
// Kinds 0 and 1 are free space and have no segments.
#pragma once

#include <array>
#include <span>

// One directed edge of a tile outline, from (X1, Y1) to (X2, Y2).
struct Segment {
    float X1;
    float Y1;
    float X2;
    float Y2;
};

constexpr int TileSize = 96;          // pixels per tile side
constexpr int TerrainKinds = 17;      // kinds 0 to 16
constexpr int TileSegmentTotal = 54;  // segments of kinds 2 to 16 together

// Segments per solid kind: 3 for the triangles (7, 8, 11, 12, 15, 16), 4 for
// every other kind. Terrain collision walks this many from SegmentsOf.
int SegmentCount(int kind);

// The outlines of all kinds, stored one after another in kind order. Built
// once with every StageMap and never changed.
class TileShapeTable {
public:
    TileShapeTable();

    // The kind's segments in outline order; empty for kinds 0 and 1 and for
    // any value outside 0 to 16.
    std::span<const Segment> SegmentsOf(int kind) const;

private:
    std::array<Segment, TileSegmentTotal> Store{};
    std::array<int, TerrainKinds> First{};  // index of a kind's first segment, -1 for none
};
