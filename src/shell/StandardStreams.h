// Standard input, output and error, made sure of before the game opens any
// file: a descriptor 0, 1 or 2 left closed by whoever started the game would
// otherwise be taken by the next file opened, and a message meant for the
// terminal would land inside, say, a recording.
#pragma once

#include <cstdio>
#include <string>

namespace shell {

// Opens /dev/null on each of the three that is closed. Called first in main.
void OpenStandardStreams();

// Writes `text` to `stream` and flushes it. False when it did not all get
// there (a full disk, a closed pipe, or standard output closed when the game
// started), with one line in `error` saying why.
bool WriteOut(std::FILE* stream, const std::string& text, std::string& error);

}  // namespace shell
