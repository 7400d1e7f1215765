// Line helpers shared by the score and effect-recipe readers.
#pragma once

#include <string>

namespace music {

// Cuts a comment off the line. A comment starts at a '#' that opens the line
// or follows a space, so the sharp in "F#3" is not one.
void StripComment(std::string& line);
// The rest of a line after its keyword, trimmed: catalogue names contain spaces.
std::string RestOfLine(const std::string& line, const std::string& keyword);

}  // namespace music
