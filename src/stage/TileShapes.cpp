#include "stage/TileShapes.h"

namespace {

// Outline corners of kinds 2 to 16: each segment starts where the previous one
// ended and the last one returns to the first corner, so a kind is written as
// its corner list. Coordinates are 0, 48 or 96.
struct Outline {
    int Count;
    float Corners[4][2];
};

constexpr Outline Outlines[] = {
    {4, {{0, 0}, {96, 0}, {96, 96}, {0, 96}}},    // 2 full block
    {4, {{0, 0}, {96, 0}, {96, 48}, {0, 48}}},    // 3 upper half
    {4, {{0, 48}, {96, 48}, {96, 96}, {0, 96}}},  // 4 lower half
    {4, {{0, 0}, {48, 0}, {48, 96}, {0, 96}}},    // 5 left half
    {4, {{48, 0}, {96, 0}, {96, 96}, {48, 96}}},  // 6 right half
    {3, {{0, 0}, {96, 96}, {0, 96}}},             // 7 slope 1:1 falling right
    {3, {{0, 96}, {96, 0}, {96, 96}}},            // 8 slope 1:1 rising right
    {4, {{0, 0}, {96, 48}, {96, 96}, {0, 96}}},   // 9 high 1:2 falling
    {4, {{0, 48}, {96, 0}, {96, 96}, {0, 96}}},   // 10 high 1:2 rising
    {3, {{0, 48}, {96, 96}, {0, 96}}},            // 11 low 1:2 falling
    {3, {{0, 96}, {96, 48}, {96, 96}}},           // 12 low 1:2 rising
    {4, {{0, 0}, {48, 0}, {96, 96}, {0, 96}}},    // 13 flat then 2:1 falling
    {4, {{48, 0}, {96, 0}, {96, 96}, {0, 96}}},   // 14 2:1 rising then flat
    {3, {{0, 0}, {48, 96}, {0, 96}}},             // 15 narrow 2:1 falling
    {3, {{96, 0}, {96, 96}, {48, 96}}},           // 16 narrow 2:1 rising; starts with its right edge
};

}  // namespace

int SegmentCount(int kind) {
    switch (kind) {
    case 7:
    case 8:
    case 11:
    case 12:
    case 15:
    case 16:
        return 3;
    default:
        return 4;
    }
}

TileShapeTable::TileShapeTable() {
    First.fill(-1);
    int next = 0;
    for (int kind = 2; kind < TerrainKinds; ++kind) {
        const Outline& outline = Outlines[kind - 2];
        First[kind] = next;
        for (int i = 0; i < outline.Count; ++i) {
            const float* from = outline.Corners[i];
            const float* to = outline.Corners[(i + 1) % outline.Count];
            Store[next++] = Segment{from[0], from[1], to[0], to[1]};
        }
    }
}

std::span<const Segment> TileShapeTable::SegmentsOf(int kind) const {
    if (kind < 0 || kind >= TerrainKinds || First[kind] < 0) return {};
    return std::span<const Segment>(Store).subspan(static_cast<std::size_t>(First[kind]),
                                                   static_cast<std::size_t>(SegmentCount(kind)));
}
