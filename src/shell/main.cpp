// Vaskorel: read the command line, then play, record or replay as it asks.
#include <cstdio>

#include "shell/CommandLine.h"
#include "shell/Session.h"

int main(int argc, char** argv) {
    const shell::CommandLine line = shell::ParseCommandLine(argc, argv);
    if (!line.Run) {
        std::fputs(line.Text.c_str(), line.ToStderr ? stderr : stdout);
        return line.ExitStatus;
    }
    return shell::RunSession(line.Chosen);
}
