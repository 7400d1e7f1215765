// A second, literal reading of the CSV rules for the fuzzer to compare with:
// text-mode line ends, the byte classes, a sizing pass and a filling pass,
// with every cell kept in a sparse map instead of a packed store. Slow and
// simple on purpose.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CsvReference {
    std::uint32_t Rows = 0;
    std::uint32_t Columns = 0;
    std::uint32_t CellSize = 0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> Cells;  // stored rows only
    std::vector<std::uint32_t> RowCells;                                   // cells per stored row
};

inline CsvReference ReadCsvReference(std::string_view file) {
    // A whole byte order mark at the very start is no part of the first cell.
    if (file.substr(0, 3) == "\xEF\xBB\xBF") file.remove_prefix(3);
    std::string text;
    for (std::size_t i = 0; i < file.size(); ++i)
        if (!(file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')) text.push_back(file[i]);

    enum Kind { Store, Comma, LineFeed };
    std::vector<std::pair<Kind, char>> events;
    bool inQuotes = false;
    bool cellStart = true;
    bool lead = false;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (!lead && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))) {
            lead = true;
            continue;
        }
        if (lead) {
            lead = false;
            if (b >= 0x40 && b <= 0xFC && b != 0x7F) continue;
        }
        if (b == '"') inQuotes = !inQuotes;
        if (inQuotes) {
            if (!(b == '"' && cellStart)) events.push_back({Store, ch});
            cellStart = false;
        } else if (b == ',') {
            events.push_back({Comma, 0});
            cellStart = true;
        } else if (b == '\n') {
            events.push_back({LineFeed, 0});
            cellStart = true;
        } else {
            if (b != '"') events.push_back({Store, ch});
            cellStart = false;
        }
    }

    CsvReference table;
    std::uint32_t cellsInLine = 0;
    std::uint32_t length = 0;
    std::uint32_t lines = 0;
    for (const auto& [kind, ch] : events) {
        if (kind == Store) {
            ++length;
            table.CellSize = std::max(table.CellSize, length);
            continue;
        }
        ++cellsInLine;
        table.Columns = std::max(table.Columns, cellsInLine);
        length = 0;
        if (kind == LineFeed) {
            ++lines;
            table.Rows = lines;
            cellsInLine = 0;
        }
    }
    ++table.CellSize;

    std::uint32_t row = 0;
    std::uint32_t column = 0;
    std::string cell;
    for (const auto& [kind, ch] : events) {
        if (kind == Store) {
            cell.push_back(ch);
            continue;
        }
        table.Cells[{row, column}] = cell.substr(0, cell.find('\0'));  // the zero-terminated view
        cell.clear();
        if (kind == Comma) {
            ++column;
        } else {
            table.RowCells.push_back(column + 1);
            ++row;
            column = 0;
        }
    }
    // Cells after the last line feed belong to no row.
    for (auto it = table.Cells.begin(); it != table.Cells.end();)
        it = it->first.first >= table.Rows ? table.Cells.erase(it) : std::next(it);
    return table;
}
