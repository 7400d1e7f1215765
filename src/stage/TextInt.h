// Reading an integer from the front of a text, as the stage files need it.
#pragma once

#include <string_view>

// Reads a number the way the C library's atoi does: leading white space
// (space, tab, line feed, vertical tab, form feed, carriage return) is
// skipped, an optional sign and the decimal digits after it are read, and
// reading stops at the first other byte; a text without digits gives 0.
// Unlike atoi, a number beyond the int range does not overflow: it saturates
// at INT_MIN or INT_MAX. Used for CSV cells and INI values.
int ReadLeadingInt(std::string_view text);
