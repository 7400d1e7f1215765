// A comma-separated text file read into a table of cell texts.
//
// The map loader opens the three grid files of a map with one table, reading
// every cell with CellInt and clearing the table between files. The reading
// rules are fixed by the map files we and older tools write:
//  - a line feed ends a row; a carriage return right before a line feed is
//    dropped (line ends may be CR LF); bytes after the last line feed belong
//    to no row;
//  - double-byte (Shift-JIS) characters are skipped, so they never reach a
//    cell; other bytes are kept as they are, and nothing is trimmed;
//  - a double quote toggles quoting, inside which commas and line feeds are
//    text. A quote that opens quoting at the very start of a cell and a quote
//    that closes it are not stored; a quote that opens quoting inside a cell is
//    kept, so x"y,z"w is the one cell x"y,zw. "" at a cell start is empty, and
//    """a" is the text "a.
//
// Rows, Columns and CellSize keep the sizes of a classic rows x columns x
// cell-size layout (Columns is the widest line, CellSize the longest cell plus
// one), but the texts are stored packed, so memory grows with the file and
// not with that product: a few kilobytes of one long cell and many short lines
// would otherwise ask for terabytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CsvTable {
public:
    // Offsets are 32-bit; a file this long cannot be indexed.
    static constexpr std::uint64_t MaxFileBytes = 0xFFFFFFFEu;

    // Reads the whole file into an empty table. False, with the table left as
    // it was, when the table is in use (Clear it first); false, with the table
    // empty, when the file cannot be opened or read, is not a regular file (a
    // pipe, a device) or is longer than maxBytes (at most MaxFileBytes),
    // which is checked before reading. Any content is accepted; a UTF-8 byte
    // order mark at the start is dropped. On failure *reason (if given) says
    // why in a few words.
    bool Open(const std::string& path, std::string* reason = nullptr, std::uint64_t maxBytes = MaxFileBytes);
    // Empties the table so that it can open the next file.
    void Clear();

    // The cell as an integer, read as atoi reads it (saturating instead of
    // overflowing); 0 for a cell outside the table or missing from its row.
    // Row and column are compared as unsigned, so negative ones are outside.
    int CellInt(int row, int column) const;
    // The cell's text up to its first zero byte; empty outside the table.
    std::string_view CellText(int row, int column) const;

    // Cells the row's line really has (at most Columns); 0 outside the
    // table. The stage tool uses it to find short lines.
    std::uint32_t RowCells(int row) const;

    // Rows: line feeds outside quotes. Columns: cells of the widest line (a
    // trailing unended line counts only the cells its commas close).
    // CellSize: longest cell text + 1, counting unstored trailing text too.
    std::uint32_t Rows() const { return RowCount; }
    std::uint32_t Columns() const { return ColumnCount; }
    std::uint32_t CellSize() const { return LongestCell; }
    // True once a file was opened and until Clear; Open refuses then.
    bool InUse() const { return RowCount != 0 || ColumnCount != 0 || LongestCell != 0 || !RowFirst.empty(); }

private:
    std::uint32_t RowCount = 0;
    std::uint32_t ColumnCount = 0;
    std::uint32_t LongestCell = 0;
    std::vector<char> Text;                // every stored cell's bytes, each cell zero-terminated
    std::vector<std::uint32_t> CellStart;  // offset into Text of each stored cell, row by row
    std::vector<std::uint32_t> RowFirst;   // index into CellStart of each row's first cell, plus an end entry
};
