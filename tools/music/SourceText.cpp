/*
 * Works on one line by character position, so spacing inside the kept text survives.
 */
#include "SourceText.h"

namespace music {

void StripComment(std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line.resize(i);
            return;
        }
    }
}

std::string RestOfLine(const std::string& line, const std::string& keyword) {
    const std::size_t at = line.find(keyword) + keyword.size();
    const std::size_t first = line.find_first_not_of(" \t", at);
    const std::size_t last = line.find_last_not_of(" \t\r");
    // For "file\r" the first non-blank is the '\r' at 4 but the last is at 3, hence the
    // comparison.
    return first == std::string::npos || last < first ? std::string() : line.substr(first, last - first + 1);
}

}  // namespace music
