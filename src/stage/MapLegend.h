// The characters maps are drawn with, one per cell: the map sources under
// content-src/maps and the tests' small text maps read the same legend, so a
// row means the same wherever it is written. A character stands for a
// terrain kind, or for free space holding a mover or an event.
//
//   '.' free (0)      '+' free, painted with a decoration (1)   '#' full block (2)
//   '=' 3  '_' 4  '[' 5  ']' 6  '\' 7  '/' 8  'F' 9  'R' 10  'f' 11  'r' 12
//   '}' 13  '{' 14  ')' 15  '(' 16
//   'S' the player's start; the enemies by the letters of their rows
//   '^' '~' '*' deadly (they differ only in their painting)
//   'T' the boss trigger; '1' to '7' the exits to maps 1 to 7
#pragma once

#include "stage/CellCodes.h"
#include "stage/EnemyKinds.h"

#include <optional>

namespace legend {

// What one character means: a terrain kind plus the event and mover codes
// that go into the map's other grids.
struct CellMeaning {
    int Terrain = 0;
    int Event = 0;
    int Mover = 0;
};

// The terrain kinds 3 to 16, in order.
inline constexpr char SolidKinds[] = "=_[]\\/FRfr}{)(";

// The meaning of a character, or nothing for one the legend does not know.
constexpr std::optional<CellMeaning> MeaningOf(char c) {
    if (const EnemyKind* kind = enemies::FindByLetter(c)) return CellMeaning{0, 0, kind->Code};
    switch (c) {
    case '.':
        return CellMeaning{0, 0, 0};
    case '+':
        return CellMeaning{1, 0, 0};
    case '#':
        return CellMeaning{2, 0, 0};
    case 'S':
        return CellMeaning{0, 0, cells::Start};
    case '^':
    case '~':
    case '*':
        return CellMeaning{0, cells::Deadly, 0};
    case 'T':
        return CellMeaning{0, cells::BossTrigger, 0};
    default:
        break;
    }
    for (int i = 0; SolidKinds[i] != '\0'; ++i) {
        if (SolidKinds[i] == c) return CellMeaning{3 + i, 0, 0};
    }
    if (c >= '1' && c <= '7') return CellMeaning{0, cells::FirstExit + (c - '1'), 0};
    return std::nullopt;
}

// The character that draws a terrain kind with nothing on it; '#' for a kind
// the legend has no character for.
constexpr char CharacterOf(int terrainKind) {
    if (terrainKind == 0) return '.';
    if (terrainKind == 1) return '+';
    if (terrainKind >= 2 && terrainKind <= 16) return terrainKind == 2 ? '#' : SolidKinds[terrainKind - 3];
    return '#';
}

}  // namespace legend
