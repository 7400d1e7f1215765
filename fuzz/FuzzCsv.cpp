// Fuzzes the CSV reader and compares every result with a literal second
// reading of the same rules.
#include "CsvReference.h"
#include "FuzzFile.h"

#include "stage/CsvTable.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads the leading number as strtoll does, so "12ab" gives 12 and text without digits gives 0.
// Values outside int are clamped: "99999999999" becomes INT_MAX.
int ReferenceInt(const std::string& text) {
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Aborting is what makes the fuzzer count a disagreement as a crash and keep the input.
void Expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "CSV reader disagrees with the reference: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    const std::string& path = file.Write(data, size);
    CsvTable table;
    // No input may be refused, not even an empty one.
    Expect(table.Open(path), "open");
    const CsvReference reference = ReadCsvReference(std::string_view(reinterpret_cast<const char*>(data), size));
    Expect(table.Rows() == reference.Rows, "Rows");
    Expect(table.Columns() == reference.Columns, "Columns");
    Expect(table.CellSize() == reference.CellSize, "CellSize");
    // The reference adds one RowCells entry per line feed, the same count as Rows, so the index
    // stays in range.
    for (std::uint32_t row = 0; row < reference.Rows; ++row)
        Expect(table.RowCells(static_cast<int>(row)) == reference.RowCells[row], "RowCells");
    for (const auto& [at, text] : reference.Cells) {
        const int row = static_cast<int>(at.first);
        const int column = static_cast<int>(at.second);
        Expect(table.CellText(row, column) == text, "cell text");
        Expect(table.CellInt(row, column) == ReferenceInt(text), "CellInt");
    }
    // Cells a short line lacks, and everything outside, read empty.
    std::size_t probes = 0;
    // Both bounds are inclusive, to probe one row and one column past the table. For "a,b\nc\n"
    // that is 3 x 3 positions, 3 of them stored and 6 expected empty. The cap counts stored
    // positions too and keeps a table with many short rows and one very long one from stalling the
    // run.
    for (std::uint32_t row = 0; row <= reference.Rows && probes < 100000; ++row) {
        for (std::uint32_t column = 0; column <= reference.Columns && probes < 100000; ++column, ++probes) {
            if (reference.Cells.contains({row, column})) continue;
            Expect(table.CellText(static_cast<int>(row), static_cast<int>(column)).empty(), "missing cell");
            Expect(table.CellInt(static_cast<int>(row), static_cast<int>(column)) == 0, "missing CellInt");
        }
    }
    Expect(table.CellInt(-1, 0) == 0 && table.CellInt(0, -1) == 0, "negative index");
    // Must come before Clear: a table still holding a file has to refuse another Open.
    Expect(!table.Open(path), "second open");
    table.Clear();
    Expect(!table.InUse(), "clear");
    return 0;
}
