// Checks that know what our shipped maps must look like, beyond what the file
// format allows: the ninja can stand at his start, exits lead to maps that
// load, the castle's chambers agree with the one painting they share, and
// the boss arena holds the boss.
#include "Checks.h"

#include "stage/CellCodes.h"
#include "stage/EnemyKinds.h"

#include "Layout.h"

#include <filesystem>
#include <optional>

namespace stagetool {

namespace {

namespace fs = std::filesystem;

constexpr int SharedPaintingIndex = 4;        // maps 5 and 6 keep its background
constexpr int BossColumn = 16, BossRow = 23;  // where the boss appears, (1584, 2256)
constexpr int FloorReachRows = 3;             // a start this far above a floor still lands on it

std::string Cell(int row, int column) { return "row " + std::to_string(row) + ", column " + std::to_string(column); }

bool Free(int kind) { return kind == 0 || kind == 1; }

std::optional<std::pair<int, int>> StartCell(const MapUnderCheck& m) {
    if (m.StartX < 0.0f || m.StartY < 0.0f) return std::nullopt;
    return std::pair{TileIndex(m.StartX), TileIndex(m.StartY)};
}

// The ninja, two cells tall, must fit at his start and land on a floor just
// below it, not on a hazard or an exit.
void CheckStartFooting(const MapUnderCheck& m, Report& report) {
    const auto start = StartCell(m);
    if (!m.Loaded || !start) return;
    const auto [column, row] = *start;
    const StageMap& map = m.Map;
    if (!Free(GridValue(map, map.TerrainGrid, column, row)) ||
        !Free(GridValue(map, map.TerrainGrid, column, row - 1))) {
        report.Problem(m, "Mover.csv",
                       "the start cell at " + Cell(row, column) +
                           " and the cell above it must both be free: the ninja is two cells tall");
        return;
    }
    for (int k = 0; k <= FloorReachRows; ++k) {
        const int r = row + k;
        const std::int32_t event = GridValue(map, map.EventGrid, column, r);
        if (event == cells::Deadly || cells::IsExit(event)) {
            report.Problem(m, "Event.csv",
                           "the ninja falls from his start at " + Cell(row, column) + " onto event " +
                               std::to_string(event) + " at " + Cell(r, column));
            return;
        }
        if (k > 0 && GridValue(map, map.TerrainGrid, column, r) >= 2) return;
    }
    report.Problem(m, "Terrain.csv",
                   "no floor within " + std::to_string(FloorReachRows) + " rows below the start cell at " +
                       Cell(row, column));
}

// Enemies appear at their cell's centre and must fit there: the samurai and
// the enemy ninja stand two cells tall, the boar and the wolf lie two cells
// long with the body to the left of the cell.
void CheckEnemyRoom(const MapUnderCheck& m, Report& report) {
    if (!m.Loaded) return;
    const StageMap& map = m.Map;
    for (int row = 0; row < map.Height; ++row)
        for (int column = 0; column < map.Width; ++column) {
            const std::int32_t mover = GridValue(map, map.MoverGrid, column, row);
            const std::string name = MoverName(mover);
            if (name.empty() || mover == cells::Start) continue;
            int needColumn = column, needRow = row;
            const EnemyKind* kind = enemies::FindByCode(mover);
            const EnemyBody body = kind != nullptr ? kind->Body : EnemyBody::Round;
            if (body == EnemyBody::Upright)
                needRow = row - 1;
            else if (body == EnemyBody::Lying)
                needColumn = column - 1;
            const bool fits =
                Free(GridValue(map, map.TerrainGrid, column, row)) &&
                (needColumn < 0 || needRow < 0 || Free(GridValue(map, map.TerrainGrid, needColumn, needRow)));
            if (!fits)
                report.Repeated(m, "Mover.csv", "enemy room",
                                Cell(row, column) + ": the " + name + " has no room there (" +
                                    Cell(needRow, needColumn) + " must be free too)");
        }
}

// Exits must be reachable from the start, and lead to a map that loads.
void CheckWayOn(const MapUnderCheck& m, Report& report) {
    const auto start = StartCell(m);
    if (!m.Loaded || !start) return;
    const maps::MapGrids grids = GridsOf(m);
    const auto reached = maps::ReachableCells(grids, start->first, start->second);
    bool exitReached = false, triggerReached = false;
    for (int row = 0; row < grids.Height; ++row)
        for (int column = 0; column < grids.Width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row * grids.Width + column);
            const std::int32_t event = grids.Event[i];
            if (!reached[i]) continue;
            triggerReached |= event == cells::BossTrigger;
            if (!cells::IsExit(event)) continue;
            exitReached = true;
            // Exits lead to the sibling folders 01 to 07.
            std::string name = std::to_string(cells::ExitTarget(event) + 1);
            name.insert(name.begin(), '0');
            const MapUnderCheck target = InspectMap((fs::path(m.Directory).parent_path() / name).string());
            if (!target.Loaded)
                report.Repeated(m, "Event.csv", "dead exit",
                                Cell(row, column) + ": exit " + std::to_string(event) + " leads to " +
                                    target.Directory + ", which does not load");
        }
    if (!exitReached && !triggerReached)
        report.Problem(m, "Event.csv", "no exit and no boss trigger can be reached from the start");
}

// The boss appears at the centre of column 16, row 23, rolls until a wall
// stops it, and the fight ends as won if the player changes maps: so floor
// under him, a wall on each side (two rows high, as tall as the ball), and
// no exit the player can get to from the arena.
void CheckBossArena(const MapUnderCheck& m, Report& report) {
    if (!m.Loaded) return;
    const StageMap& map = m.Map;
    bool hasTrigger = false;
    for (const std::int32_t e : map.EventGrid) hasTrigger |= e == 2;
    if (!hasTrigger) return;
    const std::string where = "the boss's start (" + Cell(BossRow, BossColumn) + ")";
    if (!Free(GridValue(map, map.TerrainGrid, BossColumn, BossRow))) {
        report.Problem(m, "Terrain.csv", where + " is inside solid terrain");
        return;
    }
    bool floor = false;
    for (int r = BossRow + 1; r <= BossRow + 2 && !floor; ++r)
        floor = GridValue(map, map.TerrainGrid, BossColumn, r) == 2;
    if (!floor) report.Problem(m, "Terrain.csv", "no floor under " + where);
    for (const int step : {-1, 1}) {
        int column = BossColumn;
        while (column >= 0 && column < map.Width && GridValue(map, map.TerrainGrid, column, BossRow) != 2)
            column += step;
        const bool wall =
            column >= 0 && column < map.Width && GridValue(map, map.TerrainGrid, column, BossRow - 1) == 2;
        if (!wall)
            report.Problem(m, "Terrain.csv",
                           std::string("no wall two rows high to the ") + (step < 0 ? "left" : "right") + " of " +
                               where + " to stop the rolling boss");
    }
    const maps::MapGrids grids = GridsOf(m);
    const auto reached = maps::ReachableCells(grids, BossColumn, BossRow);
    for (int row = 0; row < grids.Height; ++row)
        for (int column = 0; column < grids.Width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row * grids.Width + column);
            if (reached[i] && cells::IsExit(grids.Event[i]))
                report.Repeated(m, "Event.csv", "arena exit",
                                Cell(row, column) +
                                    ": exit reachable from the boss arena; leaving would end the fight as won");
        }
}

// A lower half block met from a floor beside it is a 48-pixel rise: the
// runner is stopped against it, shown in the air, and the jump rule ignores
// strokes while he falls, so he cannot jump from there either. A half block
// belongs between the two parts of a 1-in-2 slope (a landing), or under a
// free cell where nobody runs into it.
void CheckKneeHighSteps(const MapUnderCheck& m, Report& report) {
    if (!m.Loaded) return;
    const StageMap& map = m.Map;
    auto kind = [&](int c, int r) { return GridValue(map, map.TerrainGrid, c, r); };
    for (int row = 1; row < map.Height; ++row)
        for (int column = 0; column < map.Width; ++column) {
            if (kind(column, row) != 4 || !Free(kind(column, row - 1))) continue;
            for (const int side : {-1, 1}) {
                const int c = column + side;
                if (c < 0 || c >= map.Width || !Free(kind(c, row)) || kind(c, row + 1) != 2) continue;
                report.Repeated(
                    m, "Terrain.csv", "knee-high step",
                    Cell(row, column) + ": a half block rises 48 pixels straight from the floor at " + Cell(row, c) +
                        "; a runner is stopped there and cannot jump. Use a 1-in-2 rise (r_R) or a full step");
                break;
            }
        }
}

// Maps 5 and 6 show the painting made for map index 4, at (0, 0): wherever
// the view reaches from a place the player can get to, their terrain must be
// map index 4's, and inside its extent.
void CheckSharedPainting(const std::vector<MapUnderCheck>& all, Report& report) {
    for (const MapUnderCheck& m : all) {
        if (!m.Loaded || (m.MapIndex != 5 && m.MapIndex != 6)) continue;
        const auto start = StartCell(m);
        if (!start) continue;
        const MapUnderCheck painted = InspectMap((fs::path(m.Directory).parent_path() / "05").string());
        if (!painted.Loaded) {
            report.Problem(m, "", "shares the painting of map index 4, but " + painted.Directory + " does not load");
            continue;
        }
        const maps::MapGrids grids = GridsOf(m);
        const auto reached = maps::ReachableCells(grids, start->first, start->second);
        std::vector<bool> compared(reached.size(), false);
        for (int row = 0; row < grids.Height; ++row)
            for (int column = 0; column < grids.Width; ++column) {
                if (!reached[static_cast<std::size_t>(row * grids.Width + column)]) continue;
                const maps::ViewRect view = maps::ViewFrom(grids, column, row);
                for (int r = maps::TileOf(view.Y0); r <= maps::TileOf(view.Y1 - 1); ++r)
                    for (int c = maps::TileOf(view.X0); c <= maps::TileOf(view.X1 - 1); ++c) {
                        const bool inside = c >= 0 && r >= 0 && c < grids.Width && r < grids.Height;
                        if (inside && compared[static_cast<std::size_t>(r * grids.Width + c)]) continue;
                        if (inside) compared[static_cast<std::size_t>(r * grids.Width + c)] = true;
                        if (c < 0 || r < 0 || c >= painted.Map.Width || r >= painted.Map.Height) {
                            report.Repeated(m, "Terrain.csv", "beyond painting",
                                            "the view from " + Cell(row, column) + " reaches " + Cell(r, c) +
                                                ", outside the painting of map index " +
                                                std::to_string(SharedPaintingIndex));
                            continue;
                        }
                        const int mine = GridValue(m.Map, m.Map.TerrainGrid, c, r);
                        const int theirs = GridValue(painted.Map, painted.Map.TerrainGrid, c, r);
                        if (mine != theirs)
                            report.Repeated(m, "Terrain.csv", "painting",
                                            Cell(r, c) + " (seen from " + Cell(row, column) + ") is kind " +
                                                std::to_string(mine) + ", but the shared painting shows kind " +
                                                std::to_string(theirs));
                    }
            }
    }
}

}  // namespace

maps::MapGrids GridsOf(const MapUnderCheck& m) {
    maps::MapGrids g;
    g.Number = m.MapIndex + 1;
    g.Width = m.Map.Width;
    g.Height = m.Map.Height;
    g.Terrain = m.Map.TerrainGrid;
    g.Event = m.Map.EventGrid;
    g.Mover = m.Map.MoverGrid;
    const std::size_t cells =
        static_cast<std::size_t>(std::max(0, g.Width)) * static_cast<std::size_t>(std::max(0, g.Height));
    g.Terrain.resize(cells);
    g.Event.resize(cells);
    g.Mover.resize(cells);
    return g;
}

void AddContentChecks(CheckList& checks) {
    checks.PerMap.push_back(CheckStartFooting);
    checks.PerMap.push_back(CheckEnemyRoom);
    checks.PerMap.push_back(CheckWayOn);
    checks.PerMap.push_back(CheckBossArena);
    checks.PerMap.push_back(CheckKneeHighSteps);
    checks.AcrossMaps.push_back(CheckSharedPainting);
}

}  // namespace stagetool
