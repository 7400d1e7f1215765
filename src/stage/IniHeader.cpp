/*
 * Looks up one integer in an INI text with a single forward pass over its lines. The checked
 * reader supplies the bytes, Trim and SameName make names comparable, and ReadLeadingInt turns the
 * value's text into a number. Nothing is kept between calls, so asking for two keys reads the file
 * twice.
 */
#include "stage/IniHeader.h"

#include "stage/TextInt.h"

#include "kit/files/CheckedFile.h"

namespace {

// Holds the carriage return, so Trim also strips the end of a CR LF line; line feeds are gone once
// the lines are split.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

int ReadIniInt(const std::string& path, std::string_view section, std::string_view key, int fallback) {
    std::string bytes;
    std::string reason;
    if (!kit::files::ReadCheckedFile(path, MaxIniBytes, bytes, reason)) return fallback;
    std::string_view rest = bytes;
    const std::string_view wantedSection = Trim(section);
    const std::string_view wantedKey = Trim(key);
    enum class Place { Before, Inside, After } place = Place::Before;
    bool firstLine = true;
    while (place != Place::After && !rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        // For a last line without a line feed, end + 1 would wrap to 0 and the loop would never
        // finish, so the whole remainder is dropped instead.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (firstLine && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        firstLine = false;
        text = Trim(text);
        if (text.empty() || text.front() == ';') continue;
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            // A header with no closing bracket is skipped and leaves the current section open.
            if (close == std::string_view::npos) continue;
            const bool match = SameName(Trim(text.substr(1, close - 1)), wantedSection);
            // Tested before the match, so a second header of the same name also ends the search.
            if (place == Place::Inside)
                place = Place::After;
            else if (match)
                place = Place::Inside;
            continue;
        }
        if (place != Place::Inside) continue;
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        if (SameName(Trim(text.substr(0, equals)), wantedKey)) return ReadLeadingInt(Trim(text.substr(equals + 1)));
    }
    return fallback;
}
