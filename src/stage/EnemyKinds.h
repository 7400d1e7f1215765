// Every kind of enemy, one row each. The row is all the game, the tools and
// the tests know of a kind apart from its class: the mover-grid code that
// places it, the letter the map sources spell it with, the label of the stage
// tool's renders, the cells its body fills, and its sprite sheet
// (Graphics/<Class>.bmp) cut into frames of the given size, `across` by `down`. The class's name is the kind's name
// in replay summaries, kill counts and the tools' reports.
//
// Adding a kind: write its class in src/actors/enemies (derived from Enemy,
// constructed from its row), add its row here and its header to
// src/actors/enemies/EnemyFactory.cpp; the spawner, the catalogue, the map
// generator, the stage tool, the benchmarks and the sheet tests follow.
#pragma once

//   ROW(class, mover code, map letter, render label, body, frame width, frame height, across, down)
#define VASKOREL_ENEMY_KINDS(ROW)                                                                                      \
    ROW(Crow, 64, 'c', "CROW", Round, 128, 128, 4, 1)                                                                  \
    ROW(Spider, 65, 's', "SPDR", Round, 192, 96, 1, 2)                                                                 \
    ROW(WeakSamurai, 66, 'k', "SAMU", Upright, 96, 192, 2, 1)                                                          \
    ROW(Boar, 80, 'b', "BOAR", Lying, 192, 96, 2, 1)                                                                   \
    ROW(Wolf, 82, 'w', "WOLF", Lying, 192, 192, 3, 1)                                                                  \
    ROW(WeakNinja, 84, 'n', "NINJ", Upright, 192, 192, 3, 1)

// The cells a body fills where it spawns, besides its own: none (Round, one
// cell), the one above (Upright, two tiles tall) or the one to the left
// (Lying, two tiles long). The class's capsule is built to match.
enum class EnemyBody { Round, Upright, Lying };

struct EnemyKind {
    int Code;           // in the mover grid
    char Letter;        // in the map sources
    const char* Name;   // the class's name
    const char* Label;  // four letters at most
    EnemyBody Body;
    const char* Sheet;  // under Graphics/
    int FrameWidth;
    int FrameHeight;
    int Across;
    int Down;

    constexpr int FrameCount() const { return Across * Down; }
};

namespace enemies {

// The rows' positions, by class name: enemies::CrowKind is 0.
enum KindIndex : int {
#define VASKOREL_ENEMY_INDEX(cls, ...) cls##Kind,
    VASKOREL_ENEMY_KINDS(VASKOREL_ENEMY_INDEX)
#undef VASKOREL_ENEMY_INDEX
        KindCount
};

inline constexpr EnemyKind Kinds[KindCount] = {
#define VASKOREL_ENEMY_ROW(cls, code, letter, label, body, w, h, across, down)                                         \
    {code, letter, #cls, label, EnemyBody::body, #cls ".bmp", w, h, across, down},
    VASKOREL_ENEMY_KINDS(VASKOREL_ENEMY_ROW)
#undef VASKOREL_ENEMY_ROW
};

// The row of a mover code, or null for a code that names no enemy.
constexpr const EnemyKind* FindByCode(int code) {
    for (const EnemyKind& kind : Kinds) {
        if (kind.Code == code) return &kind;
    }
    return nullptr;
}

// The row of a map-source letter, or null.
constexpr const EnemyKind* FindByLetter(char letter) {
    for (const EnemyKind& kind : Kinds) {
        if (kind.Letter == letter) return &kind;
    }
    return nullptr;
}

}  // namespace enemies
