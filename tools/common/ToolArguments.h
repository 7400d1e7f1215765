#pragma once
// The command line of every content tool, read by CLI11 as the game reads
// its own. A tool declares its arguments on a CLI::App and hands argv here;
// the exit statuses stay the tools' own: 0 after --help, 2 on bad usage.

#include <CLI/CLI.hpp>

#include <optional>

namespace tools {

// Parses argv into what `app` declared. Empty when the tool should go on;
// otherwise the status to exit with, after the help or the usage error has
// been printed.
inline std::optional<int> ParseArguments(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace tools
