/*
 * Turns map directories into records, runs a list of checks over them and gathers the findings in
 * one Report. CheckMaps calls InspectMap for each directory and passes the records to
 * CheckInspected, which runs the per-map checks, then those across maps. Within InspectMap the
 * game's loader runs before InspectGrid, because the grid scan takes its bounds from the loaded
 * map. Checks that need a loaded map return at once without one, leaving the failure to CheckFiles
 * and CheckLoader. Report.Finish must come last, as it turns the gathered counts into closing
 * lines.
 */
#include "Checks.h"

#include "stage/CellCodes.h"
#include "stage/EnemyKinds.h"
#include "stage/StageMap.h"
#include "stage/IniHeader.h"
#include "stage/TextInt.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace stagetool {

namespace {

// The order is that of MapUnderCheck::Files. InspectGrid and CheckCodes both rely on index 0 being
// the terrain.
constexpr const char* GridNames[3] = {"Terrain.csv", "Event.csv", "Mover.csv"};
constexpr std::size_t MaxOddTextsKept = 1000;  // enough to report; a broken file may hold millions

// Accepts an optional sign followed by digits, so "-12" passes while " 5" and "1.5" do not. Size
// is not looked at: a number too big for an int still counts as plain.
bool IsPlainNumber(std::string_view text) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.size()) return text.empty();  // an empty cell is 0 on purpose; a lone sign is not
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Whether the file's last byte is something other than a line feed, so the
// game drops the text after the last line feed.
bool EndsWithoutLineFeed(const std::string& path) {
    // unique_ptr does not call its deleter on a null pointer, so a failed open never reaches
    // fclose.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || std::fseek(file.get(), -1, SEEK_END) != 0) return false;  // empty or unreadable: reported elsewhere
    return std::fgetc(file.get()) != '\n';
}

// Rows and columns in messages count from 0, as the loops of the checks do.
std::string Cell(int row, int column) { return "row " + std::to_string(row) + ", column " + std::to_string(column); }

// Printable form of a cell text for messages: control and high bytes as \xNN, cut short.
std::string Shown(const std::string& text) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size() && i < 24; ++i) {
        // Where char is signed, a byte such as 0xE9 would be widened to a negative int and print
        // as FFFFFFE9; as unsigned char it gives \xE9.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            shown += hex;
        } else {
            shown += static_cast<char>(b);
        }
    }
    return shown + (text.size() > 24 ? "...\"" : "\"");
}

// Fills one GridFile from the raw CSV. When the table cannot be opened, Readable stays false with
// the reason in Failure, and the counts and texts stay empty.
void InspectGrid(MapUnderCheck& m, std::size_t index) {
    GridFile& g = m.Files[index];
    g.Name = GridNames[index];
    const std::string path = m.Directory + "/" + g.Name;
    CsvTable table;
    if (!table.Open(path, &g.Failure)) return;
    g.Readable = true;
    g.Rows = table.Rows();
    g.RowCells.resize(g.Rows);
    for (std::uint32_t row = 0; row < g.Rows; ++row) g.RowCells[row] = table.RowCells(static_cast<int>(row));
    g.UnendedTail = EndsWithoutLineFeed(path);
    // Only the cells the game reads matter.
    for (int row = 0; row < m.Map.Height; ++row) {
        for (int column = 0; column < m.Map.Width; ++column) {
            const std::string_view text = table.CellText(row, column);
            // The limit holds for each grid file on its own; odd cells found after it is reached
            // are not recorded.
            if (!IsPlainNumber(text) && g.OddTexts.size() < MaxOddTextsKept)
                g.OddTexts.emplace(std::pair{row, column}, std::string(text));
            // Appended row by row, so a cell sits at row * Width + column, which is how CheckCodes
            // looks it up. With an unreadable terrain file the vector stays empty.
            if (index == 0) m.RawTerrain.push_back(table.CellInt(row, column));
        }
    }
}

void CheckFiles(const MapUnderCheck& m, Report& report) {
    std::error_code ignored;
    // The error_code form returns false instead of throwing when the path cannot be examined.
    if (!fs::is_directory(m.Directory, ignored)) {
        // Stopping here gives one finding for a missing directory instead of one for each file in
        // it.
        report.Problem(m, "", "no such map directory");
        return;
    }
    if (!m.HeaderExists)
        report.Problem(m, "info.ini", "missing or unreadable: the game reads a 0 x 0 map");
    else if (!m.HeaderHasWidth || !m.HeaderHasHeight)
        report.Problem(m, "info.ini",
                       std::string("section [header] lacks the key ") +
                           (m.HeaderHasWidth ? "\"height\"" : "\"width\"") + ": it reads as 0");
    for (const GridFile& g : m.Files)
        if (!g.Readable) report.Problem(m, g.Name, "cannot be read (" + g.Failure + "): the game stops with an error");
}

void CheckLoader(const MapUnderCheck& m, Report& report) {
    bool allReadable = true;
    // A grid file that cannot be read makes this false, which keeps CheckLoader from repeating
    // what CheckFiles has said.
    for (const GridFile& g : m.Files) allReadable = allReadable && g.Readable;
    // An unreadable grid file is already reported; what is left is the header.
    if (!m.Loaded && allReadable) report.Problem(m, "", "the game cannot load this map: " + m.LoadFailure);
}

void CheckSizes(const MapUnderCheck& m, Report& report) {
    if (!m.Loaded) return;
    if (m.Map.Width == 0 || m.Map.Height == 0)
        report.Problem(m, "info.ini",
                       "the map is empty (" + std::to_string(m.Map.Width) + " x " + std::to_string(m.Map.Height) +
                           " tiles)");
    const auto width = static_cast<std::uint32_t>(m.Map.Width);
    const auto height = static_cast<std::uint32_t>(m.Map.Height);
    for (const GridFile& g : m.Files) {
        if (!g.Readable) continue;
        if (g.Rows < height)
            report.Problem(m, g.Name,
                           "has " + std::to_string(g.Rows) + " lines but the header says height " +
                               std::to_string(height) + ": the missing rows read as 0");
        else if (g.Rows > height)
            report.Problem(m, g.Name,
                           "has " + std::to_string(g.Rows) + " lines but the header says height " +
                               std::to_string(height) + ": the extra lines are ignored");
        // Bounded by both counts: with 12 lines and a header height of 10, the two extra lines get
        // the single message above and only rows 0 to 9 are measured.
        for (std::uint32_t row = 0; row < g.Rows && row < height; ++row) {
            if (g.RowCells[row] == width) continue;
            report.Repeated(
                m, g.Name, "width",
                "row " + std::to_string(row) + " has " + std::to_string(g.RowCells[row]) +
                    " cells but the header says width " + std::to_string(width) +
                    (g.RowCells[row] < width ? ": the missing cells read as 0" : ": the extra cells are ignored"));
        }
        if (g.UnendedTail) report.Problem(m, g.Name, "the last line has no line feed: the game does not read it");
    }
}

void CheckTexts(const MapUnderCheck& m, Report& report) {
    if (!m.Loaded) return;
    for (const GridFile& g : m.Files) {
        // The map is keyed by (row, column), so findings come out in reading order.
        for (const auto& [where, text] : g.OddTexts) {
            report.Repeated(m, g.Name, "text",
                            Cell(where.first, where.second) + ": " + Shown(text) +
                                " is not a whole number; the game reads " + std::to_string(ReadLeadingInt(text)));
        }
    }
}

void CheckCodes(const MapUnderCheck& m, Report& report) {
    if (!m.Loaded) return;
    int starts = 0;
    int lastRow = 0;
    int lastColumn = 0;
    for (int row = 0; row < m.Map.Height; ++row) {
        for (int column = 0; column < m.Map.Width; ++column) {
            const auto at = std::pair{row, column};
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(m.Map.Width) +
                                  static_cast<std::size_t>(column);
            // Taken from the raw cells because the loaded map already holds 0 for kinds out of
            // range. A cell missing from RawTerrain counts as 0 and raises nothing here.
            const std::int32_t terrain = i < m.RawTerrain.size() ? m.RawTerrain[i] : 0;
            // A cell listed in OddTexts is left to CheckTexts, so that it is not reported twice.
            if ((terrain < 0 || terrain > 16) && !m.Files[0].OddTexts.contains(at))
                report.Repeated(m, "Terrain.csv", "kind",
                                Cell(row, column) + ": terrain " + std::to_string(terrain) +
                                    " is not a tile kind (0-16); the game reads 0");
            // GridValue takes the column first, while Cell and the OddTexts keys take the row
            // first.
            const std::int32_t event = GridValue(m.Map, m.Map.EventGrid, column, row);
            if (event != 0 && EventName(event).empty())
                report.Repeated(m, "Event.csv", "code",
                                Cell(row, column) + ": event code " + std::to_string(event) + " means nothing");
            const std::int32_t mover = GridValue(m.Map, m.Map.MoverGrid, column, row);
            if (mover != 0 && MoverName(mover).empty())
                report.Repeated(m, "Mover.csv", "code",
                                Cell(row, column) + ": mover code " + std::to_string(mover) + " means nothing" +
                                    (mover == -1 ? " (the game writes -1 where an enemy was taken)" : ""));
            if (mover == cells::Start) {
                ++starts;
                // Overwritten at each start cell, so after the scan these hold the last one in
                // reading order, the one the message names.
                lastRow = row;
                lastColumn = column;
            }
        }
    }
    if (starts == 0)
        report.Problem(m, "Mover.csv", "no start cell (mover 3): the player stays where the last map left him");
    else if (starts > 1)
        report.Problem(m, "Mover.csv",
                       std::to_string(starts) + " start cells (mover 3): only the last, at " +
                           Cell(lastRow, lastColumn) + ", is used");
}

// Exits lead to sibling directories: map index k lives in ../FolderName(k).
void CheckExits(const MapUnderCheck& m, Report& report) {
    if (!m.Loaded) return;
    const fs::path parent = fs::path(m.Directory).parent_path();
    constexpr int Exits = cells::LastExit - cells::FirstExit + 1;
    bool exists[Exits] = {};
    // Each possible target is looked up once here, not again for every exit cell. The test is only
    // that its info.ini exists, not that the map loads.
    for (int k = 0; k < Exits; ++k) {
        std::error_code ignored;
        exists[k] = fs::is_regular_file(parent / FolderName(k) / "info.ini", ignored);
    }
    for (int row = 0; row < m.Map.Height; ++row) {
        for (int column = 0; column < m.Map.Width; ++column) {
            const std::int32_t event = GridValue(m.Map, m.Map.EventGrid, column, row);
            // IsExit has to be asked first: ExitTarget indexes the exists array, and other event
            // codes have no slot there.
            if (!cells::IsExit(event) || exists[cells::ExitTarget(event)]) continue;
            const int target = cells::ExitTarget(event);
            report.Repeated(m, "Event.csv", "exit",
                            Cell(row, column) + ": exit " + std::to_string(event) + " goes to map index " +
                                std::to_string(target) + ", but " + (parent / FolderName(target)).string() +
                                " holds no map");
        }
    }
}

}  // namespace

void Report::Problem(const MapUnderCheck& map, const std::string& file, const std::string& message) {
    Output.push_back(map.Directory + (file.empty() ? "" : "/" + file) + ": " + message);
    ++Count;
}

// Counts per directory, file and kind. Of 15 findings with one key, 12 become lines and the last
// three only raise Count, so Problems() still gives 15.
void Report::Repeated(const MapUnderCheck& map, const std::string& file, const std::string& kind,
                      const std::string& message) {
    const int seen = ++Seen[map.Directory + "/" + file + "|" + kind];
    if (seen <= Limit)
        Problem(map, file, message);
    else
        ++Count;
}

// Adds a line for each key that passed Limit: 15 findings end in "... and 3 more". Count is left
// alone, since Repeated has counted them already. Clearing Seen keeps a second call from adding
// the lines again.
void Report::Finish() {
    for (const auto& [key, seen] : Seen) {
        if (seen > Limit)
            Output.push_back(key.substr(0, key.find('|')) + ": ... and " + std::to_string(seen - Limit) +
                             " more like the above");
    }
    Seen.clear();
}

// An empty result tells callers that the code means nothing; CheckCodes reports such codes unless
// they are 0.
std::string MoverName(std::int32_t code) {
    if (code == cells::Start) return "start";
    const EnemyKind* kind = enemies::FindByCode(code);
    return kind != nullptr ? kind->Name : std::string();
}

std::string EventName(std::int32_t code) {
    if (code == cells::BossTrigger) return "boss";
    // ExitTarget counts from 0, hence the 1 added.
    if (cells::IsExit(code)) return "exit " + std::to_string(cells::ExitTarget(code) + 1);  // the map's number
    if (code == cells::Deadly) return "death";
    return {};
}

MapUnderCheck InspectMap(const std::string& directory) {
    MapUnderCheck m;
    // Trailing slashes are removed below because of the path calls: for "maps/03/", filename()
    // would be empty and parent_path() would give "maps/03", so CheckExits would look for siblings
    // in the wrong place.
    m.Directory = directory;
    while (m.Directory.size() > 1 && m.Directory.back() == '/') m.Directory.pop_back();
    const std::string name = fs::path(m.Directory).filename().string();
    // "03" gives index 2. "00" gives -1, the same as a name that is not two digits.
    if (name.size() == 2 && name[0] >= '0' && name[0] <= '9' && name[1] >= '0' && name[1] <= '9')
        m.MapIndex = (name[0] - '0') * 10 + (name[1] - '0') - 1;

    const std::string header = m.Directory + "/info.ini";
    std::error_code ignored;
    m.HeaderExists = fs::is_regular_file(header, ignored);
    // A key is present when two different fallbacks give the same value.
    m.HeaderWidth = ReadIniInt(header, "header", "width", INT_MIN);
    m.HeaderHasWidth = m.HeaderWidth == ReadIniInt(header, "header", "width", INT_MAX);
    m.HeaderHeight = ReadIniInt(header, "header", "height", INT_MIN);
    m.HeaderHasHeight = m.HeaderHeight == ReadIniInt(header, "header", "height", INT_MAX);

    float x = -1.0f;
    float y = -1.0f;
    // Read as it is: the checks below name a missing header, an empty size or
    // a missing start cell in their own words.
    m.Loaded = ReadStageMapFrom(x, y, m.Map, m.Directory, &m.LoadFailure);
    m.StartX = x;
    m.StartY = y;
    // Must follow ReadStageMapFrom: InspectGrid scans only as many cells as m.Map says there are.
    for (std::size_t i = 0; i < m.Files.size(); ++i) InspectGrid(m, i);
    return m;
}

CheckList FormatChecks() {
    CheckList checks;
    // The checks run in this order for each map, which is also the order of their findings in the
    // report.
    checks.PerMap = {CheckFiles, CheckLoader, CheckSizes, CheckTexts, CheckCodes, CheckExits};
    return checks;
}

CheckList AllChecks() {
    CheckList checks = FormatChecks();
    AddContentChecks(checks);
    AddPaintingChecks(checks);
    return checks;
}

Report CheckMaps(const std::vector<std::string>& directories, const CheckList& checks) {
    std::vector<MapUnderCheck> maps;
    maps.reserve(directories.size());
    for (const std::string& directory : directories) maps.push_back(InspectMap(directory));
    return CheckInspected(maps, checks);
}

// Finishes one map's checks before starting the next, so findings stay grouped by map. The checks
// across maps see the whole list and may call Repeated too, so Finish waits until they are done.
Report CheckInspected(const std::vector<MapUnderCheck>& maps, const CheckList& checks) {
    Report report;
    for (const MapUnderCheck& m : maps)
        for (const MapCheck& check : checks.PerMap) check(m, report);
    for (const StageCheck& check : checks.AcrossMaps) check(maps, report);
    report.Finish();
    return report;
}

}  // namespace stagetool
