// Vaskorel: read the command line, start the kit on the real display, run the
// game, shut down.
#include <cstdio>

#include "kit/Kit.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"

int main(int argc, char** argv) {
    const shell::CommandLine line = shell::ParseCommandLine(argc, argv);
    if (!line.Run) {
        std::fputs(line.Text.c_str(), line.ToStderr ? stderr : stdout);
        return line.ExitStatus;
    }
    // The kit has already said on stderr why it could not start.
    if (kit::Init(kit::Backend::Sdl, line.Chosen.Display) != 0) return 1;
    const int status = shell::RunGame();
    kit::End();
    return status;
}
