// The program's command line: what the player may ask for when starting the
// game, parsed by CLI11.
//
// Started with no arguments the game runs full screen as always. --help and
// --version print their text and end the program; anything the parser does
// not understand prints one line and the usage on stderr and ends it with
// status 2. A new option is one field in Options and one line in
// DeclareOptions (CommandLine.cpp).
#pragma once

#include <string>

#include "kit/Kit.h"

namespace shell {

// What the game was asked to do.
struct Options {
    kit::Display Display = kit::Display::FullScreen;  // --window / --fullscreen
    std::string RecordFile;                           // --record FILE: play and write every frame's input
    std::string ReplayFile;                           // --replay FILE: play a recording back
    bool Headless = false;                            // --headless (with --replay): no window, full speed, a summary
};

// Either options to run with, or text to print and a status to exit with.
struct CommandLine {
    bool Run = true;        // false: print Text and exit with ExitStatus
    Options Chosen;         // valid when Run
    std::string Text;       // help, version, or an error line and the usage
    bool ToStderr = false;  // Text goes to stderr (errors) rather than stdout
    int ExitStatus = 0;     // 0 after --help / --version, 2 after an error
};

// Parses argv (argv[0] is the program). Called once by main.
CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace shell
