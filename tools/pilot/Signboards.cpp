/*
 * Builds, for each map, a list of teaching signs sorted by their X, from the map source texts. The
 * constructor walks every source, every map number it lists and every sign, drops signs that don't
 * belong there, and hands the others to Put. On then looks a list up without changing anything.
 */
#include "Signboards.h"

#include <algorithm>

#include "MapSources.h"

namespace pilot {

namespace {

constexpr float Tile = 96.0F;
// A board is two cells wide and four tall from its top-left cell.
constexpr float HalfWidth = 1.0F;
constexpr float HalfHeight = 2.0F;

// Leaves lesson untouched when the name is unknown; the match is exact, so "Drag" is not "drag".
bool LessonNamed(const std::string& name, Lesson& lesson) {
    static const std::pair<const char*, Lesson> names[] = {{"drag", Lesson::Drag},
                                                           {"jump", Lesson::Jump},
                                                           {"crawl", Lesson::Crawl},
                                                           {"throw", Lesson::Throw},
                                                           {"swing", Lesson::Swing}};
    for (const auto& [text, value] : names) {
        if (name == text) {
            lesson = value;
            return true;
        }
    }
    return false;
}

}  // namespace

Signboards::Signboards(const std::string& sources) {
    for (const maps::MapSource& source : ReadMapSources(sources)) {
        for (const int number : source.Maps) {
            for (const maps::Sign& sign : source.Signs) {
                // A source without chambers puts its signs on every map it lists. With chambers, a
                // sign counts only if one of them belongs to this map and contains the sign's
                // top-left cell.
                const bool inside =
                    source.Chambers.empty() ||
                    std::any_of(source.Chambers.begin(), source.Chambers.end(), [&](const maps::Chamber& c) {
                        return c.Map == number && c.Contains(sign.Column, sign.Row);
                    });
                Signboard board;
                if (inside && LessonNamed(sign.Gesture, board.Shows)) {
                    // A sign at column 10, row 3 gets X = 11 * 96 = 1056 and Y = 5 * 96 = 480.
                    board.X = (static_cast<float>(sign.Column) + HalfWidth) * Tile;
                    board.Y = (static_cast<float>(sign.Row) + HalfHeight) * Tile;
                    // Sources number maps from 1, Boards from 0.
                    Put(number - 1, board);
                }
            }
        }
    }
}

const std::vector<Signboard>& Signboards::On(int map) const {
    // Static, so the reference returned for a map without signs stays valid.
    static const std::vector<Signboard> none;
    const auto found = Boards.find(map);
    return found == Boards.end() ? none : found->second;
}

void Signboards::Put(int map, const Signboard& sign) {
    std::vector<Signboard>& boards = Boards[map];
    // Inserting at the upper bound keeps the list sorted after each call; a sign with an X already
    // present goes after its equals.
    boards.insert(std::upper_bound(boards.begin(), boards.end(), sign,
                                   [](const Signboard& a, const Signboard& b) { return a.X < b.X; }),
                  sign);
}

}  // namespace pilot
