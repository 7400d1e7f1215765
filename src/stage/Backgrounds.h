// How each map shows its painted background, by map index: which of the
// five paintings (Graphics/BG1.png to BG5.png) it shows, where the
// painting's top-left corner sits in the world, and whether it is stretched
// over exactly the map's extent instead. The game draws by it and the map
// generator paints by it. The castle's maps 4 to 6 share the last painting,
// only map 4 has it as its own; a continue onto 5 or 6 brings it up too.
#pragma once

namespace backgrounds {

constexpr int PaintingCount = 5;

struct Placement {
    int Painting;  // 0 to 4: Graphics/BG<Painting + 1>.png; -1 for none
    int OriginX;   // world pixels
    int OriginY;
    bool Stretched;  // drawn over the map's extent, from the origin
    bool Own;        // the map's own painting, not one it shares
};

inline constexpr Placement ByMap[] = {
    {0, 144, -48, false, true}, {1, 52, 0, false, true}, {2, 0, -15, false, true}, {3, 0, 0, true, true},
    {4, 0, 0, false, true},     {4, 0, 0, false, false}, {4, 0, 0, false, false},
};
constexpr int MapCount = static_cast<int>(sizeof ByMap / sizeof ByMap[0]);

// The placement of a map index; a map the game does not know shows nothing
// of its own, at the world's origin.
constexpr Placement Of(int mapIndex) {
    return mapIndex >= 0 && mapIndex < MapCount ? ByMap[mapIndex] : Placement{-1, 0, 0, false, true};
}

}  // namespace backgrounds
