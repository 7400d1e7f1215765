/*
 * Checks CsvTable by writing small files into a scratch directory, opening them and comparing the
 * counts and cells it reports. A table of cases drives one parameterised test for the reading
 * rules, while separate tests cover indices outside the table, a second open, unreadable paths and
 * memory use. The memory test relies on the replaced global operator new and delete, which keep a
 * running and a peak byte count for the whole program. It must set the peak back just before it
 * opens the table, as earlier allocations have already raised it.
 */
#include "stage/CsvTable.h"

#include "TempTree.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <ostream>
#include <vector>

// Every allocation of this test program is counted, so the memory test sees
// what the table really takes, whatever container it uses.
// GCC takes the free() inside the replaced operator delete for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::size_t LiveBytes = 0;
// The highest LiveBytes seen since this was last assigned. It never falls by itself, so a
// measurement starts by setting it to LiveBytes.
std::size_t PeakBytes = 0;
}  // namespace

// Adds the block's usable size, not the size asked for, because delete can ask for that same
// figure again and the two then cancel exactly. A request for 0 bytes becomes 1, so that a null
// from malloc can only mean failure.
void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    LiveBytes += malloc_usable_size(block);
    if (LiveBytes > PeakBytes) PeakBytes = LiveBytes;
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    // The size has to be read before the free, as the block may not be touched afterwards.
    LiveBytes -= malloc_usable_size(block);
    std::free(block);
}
// The size passed in is ignored: the count works with usable sizes, and subtracting the requested
// size would let LiveBytes drift upwards.
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

struct Cell {
    // Row and Column count from 0 and may lie outside the table, where the text is expected to be
    // empty and the value 0.
    int Row;
    int Column;
    std::string Text;
    // The number at the front of the text, held within the range of int: " 7" gives 7, "3.9" gives
    // 3, "abc" gives 0 and 99999999999 gives INT_MAX.
    int Value;
};

struct CsvCase {
    const char* Name;
    std::string Bytes;
    // Counts only lines closed by a line feed outside quotes, so "1,2,3" without one has 0 rows.
    std::uint32_t Rows;
    // The most cells ended on one line. In "1,2,3" without a line feed only the two commas end a
    // cell, which gives 2.
    std::uint32_t Columns;
    // The longest cell text plus one, with quotes and dropped bytes left out. An unended last line
    // counts too: "1\nlongtext" gives 8 + 1 = 9 although it has only one row.
    std::uint32_t CellSize;
    std::vector<Cell> Cells;
};

// A failing case names itself rather than dumping the bytes of its pointers.
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.Name; }

// Literals such as "1\x82\xA0" "2" are split because a hex escape swallows every hex digit after
// it, so joining them would change the bytes.
std::vector<CsvCase> Cases() {
    return {
        {"empty file", "", 0, 0, 1, {{0, 0, "", 0}}},
        {"one line", "1,2,3\n", 1, 3, 2, {{0, 0, "1", 1}, {0, 2, "3", 3}, {0, 3, "", 0}, {1, 0, "", 0}}},
        {"no final line feed", "1,2,3", 0, 2, 2, {{0, 0, "", 0}, {0, 1, "", 0}}},
        {"unended line still sizes", "1\nlongtext", 1, 1, 9, {{0, 0, "1", 1}, {1, 0, "", 0}}},
        {"short line", "1,2,3\n4\n", 2, 3, 2, {{1, 0, "4", 4}, {1, 1, "", 0}, {1, 2, "", 0}}},
        {"CR LF", "1,2\r\n3,4\r\n", 2, 2, 2, {{0, 1, "2", 2}, {1, 0, "3", 3}, {1, 1, "4", 4}}},
        {"lone CR is a byte", "a\rb\n7\r", 1, 1, 4, {{0, 0, "a\rb", 0}, {1, 0, "", 0}}},
        {"atoi cells",
         "-1, 7,7 ,+4,3.9,abc,\n",
         1,
         7,
         4,
         {{0, 0, "-1", -1},
          {0, 1, " 7", 7},
          {0, 2, "7 ", 7},
          {0, 3, "+4", 4},
          {0, 4, "3.9", 3},
          {0, 5, "abc", 0},
          {0, 6, "", 0}}},
        {"saturating",
         "99999999999,-99999999999,2147483647,-2147483648\n",
         1,
         4,
         13,
         {{0, 0, "99999999999", INT_MAX},
          {0, 1, "-99999999999", INT_MIN},
          {0, 2, "2147483647", INT_MAX},
          {0, 3, "-2147483648", INT_MIN}}},
        {"quoted comma", "\"1,2\",3\n", 1, 2, 4, {{0, 0, "1,2", 1}, {0, 1, "3", 3}}},
        {"quoted line feed", "\"a\nb\",c\n", 1, 2, 4, {{0, 0, "a\nb", 0}, {0, 1, "c", 0}}},
        {"empty quotes", "\"\",5\n", 1, 2, 2, {{0, 0, "", 0}, {0, 1, "5", 5}}},
        {"tripled quote", "\"\"\"a\"\n", 1, 1, 3, {{0, 0, "\"a", 0}}},
        {"quote inside a cell", "x\"y,z\"w\n", 1, 1, 7, {{0, 0, "x\"y,zw", 0}}},
        {"double-byte only", "\x82\xA0\x82\xA2,1\n", 1, 2, 2, {{0, 0, "", 0}, {0, 1, "1", 1}}},
        {"double-byte among digits",
         "1\x82\xA0"
         "2\x93\xFA"
         "3\n",
         1,
         1,
         4,
         {{0, 0, "123", 123}}},
        {"lead byte before a separator", "\x81,5\n", 1, 2, 2, {{0, 0, "", 0}, {0, 1, "5", 5}}},
        {"single bytes kept", "\xB1\x80\xFD\x81\x7F\n", 1, 1, 5, {{0, 0, "\xB1\x80\xFD\x7F", 0}}},
    };
}

class CsvCasesTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCasesTest, ReadsAsTheMapFilesExpect) {
    const CsvCase& c = GetParam();
    testsupport::TempTree dir{"stage"};
    CsvTable table;
    ASSERT_TRUE(table.Open(dir.Write("t.csv", c.Bytes)));
    EXPECT_EQ(table.Rows(), c.Rows);
    EXPECT_EQ(table.Columns(), c.Columns);
    EXPECT_EQ(table.CellSize(), c.CellSize);
    for (const Cell& cell : c.Cells) {
        EXPECT_EQ(table.CellText(cell.Row, cell.Column), cell.Text) << cell.Row << "," << cell.Column;
        EXPECT_EQ(table.CellInt(cell.Row, cell.Column), cell.Value) << cell.Row << "," << cell.Column;
    }
}

// Test names may hold only letters, digits and underscores, so "CR LF" becomes CR_LF. Case names
// must still differ after this replacement.
INSTANTIATE_TEST_SUITE_P(Csv, CsvCasesTest, ::testing::ValuesIn(Cases()), [](const auto& test) {
    std::string name = test.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(CsvTableTest, OutsideIndicesReadZero) {
    testsupport::TempTree dir{"stage"};
    CsvTable table;
    ASSERT_TRUE(table.Open(dir.Write("t.csv", "5,6\n7,8\n")));
    // The table is 2 x 2, so 2 is the first index past either end.
    for (auto [row, column] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT_MIN, INT_MIN}})
        EXPECT_EQ(table.CellInt(row, column), 0) << row << "," << column;
    EXPECT_EQ(table.CellInt(1, 1), 8);
}

TEST(CsvTableTest, SecondOpenNeedsClear) {
    testsupport::TempTree dir{"stage"};
    const std::string first = dir.Write("a.csv", "1,2\n");
    const std::string second = dir.Write("b.csv", "3\n4\n");
    CsvTable table;
    ASSERT_TRUE(table.Open(first));
    std::string reason;
    // The refused open must leave the first file's contents in place, which the row count and the
    // cell below confirm before Clear makes room for the second file.
    EXPECT_FALSE(table.Open(second, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(table.Rows(), 1u);
    EXPECT_EQ(table.CellInt(0, 1), 2);
    table.Clear();
    EXPECT_FALSE(table.InUse());
    ASSERT_TRUE(table.Open(second));
    EXPECT_EQ(table.Rows(), 2u);
    EXPECT_EQ(table.CellInt(1, 0), 4);
}

TEST(CsvTableTest, UnreadableFilesFailAndLeaveTheTableEmpty) {
    testsupport::TempTree dir{"stage"};
    // The second path is the scratch directory itself, which exists but cannot be read as a file.
    for (const std::string& path : {dir.Path("missing.csv"), dir.Path()}) {
        CsvTable table;
        std::string reason;
        EXPECT_FALSE(table.Open(path, &reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
        EXPECT_FALSE(table.InUse()) << path;
        EXPECT_EQ(table.CellInt(0, 0), 0);
    }
}

// One long cell, one line of many commas and many empty lines: a layout of
// Rows x Columns x CellSize bytes would need n^3 bytes for a file of 3n.
TEST(CsvTableTest, MemoryFollowsTheFileNotTheTableShape) {
    constexpr std::size_t n = 4000;
    const std::string bytes = std::string(n, '7') + "\n" + std::string(n, ',') + "\n" + std::string(n, '\n');
    testsupport::TempTree dir{"stage"};
    const std::string path = dir.Write("bomb.csv", bytes);

    // Taken once the path and the file text are already allocated, so the difference covers only
    // what opening the table adds.
    const std::size_t before = LiveBytes;
    PeakBytes = LiveBytes;
    CsvTable table;
    ASSERT_TRUE(table.Open(path));
    const std::size_t peak = PeakBytes - before;
    RecordProperty("file_bytes", static_cast<int>(bytes.size()));
    RecordProperty("peak_bytes", static_cast<int>(peak));

    // One line of sevens, one of commas and n empty ones make n + 2 rows; n commas separate n + 1
    // cells.
    EXPECT_EQ(table.Rows(), n + 2);
    EXPECT_EQ(table.Columns(), n + 1);
    EXPECT_EQ(table.CellSize(), n + 1);
    EXPECT_EQ(table.CellInt(0, 0), INT_MAX);
    EXPECT_EQ(table.CellText(0, 1), "");
    EXPECT_EQ(table.CellText(1, n), "");
    EXPECT_EQ(table.CellText(n + 1, 0), "");
    // The old layout: (n + 2) * (n + 1) * (n + 1) bytes, about 64 GB here.
    EXPECT_LT(peak, 40 * bytes.size()) << "peak " << peak << " bytes for a file of " << bytes.size();
}

}  // namespace
