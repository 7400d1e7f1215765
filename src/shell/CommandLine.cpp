/*
 * Turns argv into a CommandLine by letting CLI11 fill in Options and by catching what it throws.
 * DeclareOptions ties each option to a field of result.Chosen, so parsing writes straight into the
 * result. Help, version and errors each replace the whole result with one whose Run is false.
 */
#include "shell/CommandLine.h"

#include <CLI/CLI.hpp>

#include "shell/Version.h"

namespace shell {

namespace {

constexpr int UsageError = 2;

// Every option the game takes, each one line writing into Options.
void DeclareOptions(CLI::App& app, Options& options) {
    // Kept so that --fullscreen can exclude it; giving both is a parse error.
    CLI::Option* window = app.add_flag_callback(
        "--window", [&options] { options.Display = kit::Display::Window; },
        "Play in a window (Alt+Enter switches while playing)");
    app.add_flag_callback(
           "--fullscreen", [&options] { options.Display = kit::Display::FullScreen; }, "Play full screen (the default)")
        ->excludes(window);
    CLI::Option* record =
        app.add_option("--record", options.RecordFile, "Play, and write the input of every frame to FILE")
            ->type_name("FILE");
    CLI::Option* replay =
        app.add_option("--replay", options.ReplayFile, "Play back the run recorded in FILE, then print its summary")
            ->type_name("FILE")
            ->excludes(record);
    // Without --replay this is a parse error too, ending in the usage and status 2.
    app.add_flag("--headless", options.Headless, "With --replay: no window, as fast as the machine allows")
        ->needs(replay);
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app("Vaskorel: a ninja steered by the mouse alone.", "vaskorel");
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("vaskorel ") + GameVersion, "Print the version and exit");
    app.footer("Alt+Enter switches between full screen and a window. See vaskorel(6).");
    // A flag given "=value" is a mistake, not a way to switch it off.
    app.option_defaults()->disable_flag_override();
    CommandLine result;
    // The callbacks and bindings hold references into result.Chosen, so result must stay alive
    // through the parse.
    DeclareOptions(app, result.Chosen);
    try {
        app.parse(argc, argv);
        // An empty name names no file: said on one line before the game
        // starts (the usage would not help).
        const std::pair<const char*, const std::string*> files[] = {{"--record", &result.Chosen.RecordFile},
                                                                    {"--replay", &result.Chosen.ReplayFile}};
        for (const auto& [name, file] : files) {
            // count tells an option given with an empty name from one left out, as both leave the
            // string empty.
            if (app.count(name) > 0 && file->empty()) {
                result = {false, {}, std::string("vaskorel: ") + name + ": an empty file name\n", true, UsageError};
                break;
            }
        }
    } catch (const CLI::CallForHelp&) {
        // CLI11 derives its help and version exceptions from ParseError, so their handlers must
        // come before the general one, or both would end as errors with status 2.
        result = {false, {}, app.help(), false, 0};
    } catch (const CLI::CallForVersion& version) {
        result = {false, {}, std::string(version.what()) + "\n", false, 0};
    } catch (const CLI::ParseError& error) {
        result = {false, {}, std::string("vaskorel: ") + error.what() + "\n" + app.help(), true, UsageError};
    }
    return result;
}

}  // namespace shell
