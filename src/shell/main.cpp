// Vaskorel: read the command line, then play, record or replay as it asks.
#include <cstdio>

#include "shell/CommandLine.h"
#include "shell/Session.h"
#include "shell/StandardStreams.h"
#include "shell/StopSignals.h"

int main(int argc, char** argv) {
    // Before anything opens a file, so no file can take descriptor 0, 1 or 2.
    shell::OpenStandardStreams();
    shell::CatchStopSignals();
    const shell::CommandLine line = shell::ParseCommandLine(argc, argv);
    if (!line.Run) {
        std::string error;
        if (!shell::WriteOut(line.ToStderr ? stderr : stdout, line.Text, error)) {
            std::fprintf(stderr, "vaskorel: cannot write the %s: %s\n", line.ToStderr ? "usage" : "text asked for",
                         error.c_str());
            return line.ExitStatus == 0 ? 1 : line.ExitStatus;
        }
        return line.ExitStatus;
    }
    return shell::RunSession(line.Chosen);
}
