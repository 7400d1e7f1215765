#include "stage/CsvTable.h"

#include "stage/TextInt.h"

#include "kit/files/CheckedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include <unistd.h>

namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The lexical state shared by every byte of one file.
struct Scanner {
    bool InQuotes = false;
    bool CellStart = true;
    bool LeadPending = false;
};

}  // namespace

bool CsvTable::Open(const std::string& path, std::string* reason, std::uint64_t maxBytes) {
    if (InUse()) {
        if (reason) *reason = "table already in use";
        return false;
    }
    if (maxBytes > MaxFileBytes) maxBytes = MaxFileBytes;
    kit::files::CheckedFile file;
    std::string why;
    if (!file.Open(path, maxBytes, why)) {
        if (reason) *reason = why;
        return false;
    }

    Scanner scan;
    std::uint32_t cellsInLine = 0;  // cells closed in the current line
    std::uint32_t cellLength = 0;   // bytes stored in the current cell
    std::uint64_t bytesRead = 0;
    // Where the current (not yet ended) line begins; an unended last line is
    // dropped back to here.
    std::size_t lineText = 0;
    std::size_t lineCells = 0;
    RowFirst.push_back(0);
    CellStart.push_back(0);

    auto store = [&](char byte) {
        Text.push_back(byte);
        ++cellLength;
        if (cellLength > LongestCell) LongestCell = cellLength;
    };
    auto endCell = [&] {
        Text.push_back('\0');
        ++cellsInLine;
        if (cellsInLine > ColumnCount) ColumnCount = cellsInLine;
        cellLength = 0;
    };
    auto lexByte = [&](unsigned char b) {
        if (scan.LeadPending) {
            scan.LeadPending = false;
            if (IsTrailByte(b)) return;
        } else if (IsLeadByte(b)) {
            scan.LeadPending = true;
            return;
        }
        if (b == '"') scan.InQuotes = !scan.InQuotes;
        if (scan.InQuotes) {
            if (b != '"' || !scan.CellStart) store(static_cast<char>(b));
            scan.CellStart = false;
            return;
        }
        if (b == ',') {
            endCell();
            CellStart.push_back(static_cast<std::uint32_t>(Text.size()));
            scan.CellStart = true;
        } else if (b == '\n') {
            endCell();
            cellsInLine = 0;
            ++RowCount;
            RowFirst.push_back(static_cast<std::uint32_t>(CellStart.size()));
            lineText = Text.size();
            lineCells = CellStart.size();
            CellStart.push_back(static_cast<std::uint32_t>(Text.size()));
            scan.CellStart = true;
        } else {
            if (b != '"')  // the quote that just closed quoting is not text
                store(static_cast<char>(b));
            scan.CellStart = false;
        }
    };

    // Carriage return + line feed reads as the line feed alone, as a
    // text-mode stream would give it; any other carriage return is a byte.
    bool pendingReturn = false;
    // A byte order mark some editors put first is no part of the first cell.
    static constexpr unsigned char Bom[] = {0xEF, 0xBB, 0xBF};
    std::size_t bomSeen = 0;
    unsigned char buffer[1 << 16];
    for (;;) {
        ssize_t read = 0;
        do read = ::read(file.Descriptor(), buffer, sizeof buffer);
        while (read < 0 && errno == EINTR);
        if (read < 0) {
            const int error = errno;
            Clear();
            if (reason) *reason = std::strerror(error);
            return false;
        }
        const auto got = static_cast<std::size_t>(read);
        bytesRead += got;
        if (bytesRead > maxBytes) {
            Clear();
            if (reason) *reason = "grew past the " + std::to_string(maxBytes) + " bytes allowed while being read";
            return false;
        }
        std::size_t first = 0;
        if (bytesRead == got) {
            while (bomSeen < sizeof Bom && first < got && buffer[first] == Bom[bomSeen]) {
                ++first;
                ++bomSeen;
            }
            if (bomSeen < sizeof Bom) first = 0;  // not a whole mark: the bytes are text
        }
        for (std::size_t i = first; i < got; ++i) {
            const unsigned char b = buffer[i];
            if (pendingReturn) {
                pendingReturn = false;
                if (b != '\n') lexByte('\r');
            }
            if (b == '\r')
                pendingReturn = true;
            else
                lexByte(b);
        }
        if (got == 0) break;
    }
    if (pendingReturn) lexByte('\r');

    // The room for the terminating zero.
    ++LongestCell;
    Text.resize(lineText);
    CellStart.resize(lineCells);
    return true;
}

void CsvTable::Clear() {
    RowCount = 0;
    ColumnCount = 0;
    LongestCell = 0;
    // Give the memory back: a table may outlive a very large file.
    std::vector<char>().swap(Text);
    std::vector<std::uint32_t>().swap(CellStart);
    std::vector<std::uint32_t>().swap(RowFirst);
}

std::string_view CsvTable::CellText(int row, int column) const {
    const auto r = static_cast<std::uint32_t>(row);
    const auto c = static_cast<std::uint32_t>(column);
    if (r >= RowCount || c >= ColumnCount) return {};
    const std::uint32_t first = RowFirst[r];
    if (c >= RowFirst[r + 1] - first) return {};  // a short line: the missing cells are empty
    return std::string_view(Text.data() + CellStart[first + c]);
}

std::uint32_t CsvTable::RowCells(int row) const {
    const auto r = static_cast<std::uint32_t>(row);
    return r < RowCount ? RowFirst[r + 1] - RowFirst[r] : 0;
}

int CsvTable::CellInt(int row, int column) const { return ReadLeadingInt(CellText(row, column)); }
