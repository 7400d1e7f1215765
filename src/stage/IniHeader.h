// Integer keys of an INI text file, as the map header stores the map size.
#pragma once

#include <string>
#include <string_view>

// Longest INI file read: a map header is a few lines, so anything near this
// is not one.
constexpr unsigned long long MaxIniBytes = 1u << 20;

// The integer value of `key` in `section` of the INI file at `path`, or
// `fallback` when the file, the section or the key is missing (a file that
// is not a regular file or is longer than MaxIniBytes counts as missing). Read by the
// map loader for the header's width and height.
//
// The file is read as plain lines (LF or CR LF), a UTF-8 byte-order mark at
// its start is ignored:
//  - "[name]" opens a section; "name = value" is a key; lines starting with
//    ';' are comments; other lines are ignored;
//  - section and key names compare without regard to ASCII case, and blank
//    space around names and values is ignored;
//  - only the first section of the given name is searched, and its first
//    matching key wins;
//  - the value is read as atoi reads it, saturating at the int range: "-3"
//    gives -3, "12abc" 12, "0x20" 0, a quoted "20" 0, an empty value 0 (not
//    the fallback: the key is there).
int ReadIniInt(const std::string& path, std::string_view section, std::string_view key, int fallback = 0);
