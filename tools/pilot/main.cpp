// vaskorel-pilot: plays a whole run on the headless kit as a person would,
// from the title through the seven maps and the boss to the credits and back
// to the title, with the mouse alone, and writes it as a replay.
//
//   vaskorel-pilot OUT.vkr normal    a run in normal mode
//   vaskorel-pilot OUT.vkr mistake   normal mode, but the first pit is walked
//                                    into once: a death and a continue
//   vaskorel-pilot OUT.vkr hard      a run in hard mode
//
// The replay's summary (`vaskorel --replay OUT.vkr --headless`) is what the
// shipped runs are checked against.
//
//   vaskorel-pilot --novice --population 200 --report DIR [--seed N] [--jobs N]
//                                    the difficulty report: seeded novices play
//                                    every map and whole runs, spread over N
//                                    worker processes (one a core); DIR receives
//                                    difficulty.md (with the curve's verdict)
//                                    and mapNN-deaths.png
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "DifficultyReport.h"
#include "Pilot.h"
#include "RunFrames.h"
#include "ToolArguments.h"
#include "kit/Kit.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "replay/ReplayWriter.h"
#include "shell/Shell.h"
#include "shell/ShellState.h"

namespace {

constexpr uint64_t Seed = 20261215;
constexpr int RunFrameLimit = 60 * 60 * 30;  // half an hour of play ends any run
constexpr int RunDeathLimit = 3;             // then the pilot gives up and goes back to the title

// Input from the pilot, recorded as it is handed to the game.
class PilotFrames : public pilot::RunFrames {
public:
    PilotFrames(const shell::ShellState& state, bool hard, bool mistake, replay::ReplayWriter& writer)
        : RunFrames(state, hard, RunFrameLimit, RunDeathLimit), Mistake(mistake), Writer(writer), Driver(true, true) {}

    bool End(play::FrameInput& input) override {
        input.Close = false;
        Writer.Append(input);
        return false;
    }

private:
    void Arrive(const World& world, int deathsHere) override {
        // A continue (a new World) or a new map: start the walk afresh,
        // more patient after every death on this map.
        Driver = pilot::Pilot(true, world.Map->MapIndex != 6);
        Driver.Restart(deathsHere);
    }

    void Fly(const World& world, play::FrameInput& input) override {
        const int map = world.Map->MapIndex;
        if (Mistake && !Blundered && map == 0 && world.DeathCount == 0) {
            // Walks on at the first spikes instead of jumping them.
            Blundered = world.Player->X > FirstHazardX(world) - 130.0F;
            if (!Blundered) {
                const pilot::Mouse m = Driver.Steer(world);
                input.SetPointer(m);
                return;
            }
        }
        if (Mistake && Blundered && world.DeathCount == 0) {
            // A plain drag to the right, no strokes: into the pit.
            WalkX = WalkX < 700 ? 1500 : WalkX - 16;
            input.MouseX = WalkX;
            input.MouseY = 700;
            input.Buttons = WalkX == 1500 ? 0 : kit::MouseLeft;
            return;
        }
        const pilot::Mouse m = Driver.Steer(world);
        input.SetPointer(m);
    }

    // The left edge of the map's first deadly cell, in world pixels.
    static float FirstHazardX(const World& world) {
        const StageMap& map = *world.Map;
        for (int c = 0; c < map.Width; ++c) {
            for (int r = 0; r < map.Height; ++r) {
                if (GridValue(map, map.EventGrid, c, r) == cells::Deadly) {
                    return static_cast<float>(c * 96);
                }
            }
        }
        return static_cast<float>(map.Width * 96);
    }

    bool Mistake;
    replay::ReplayWriter& Writer;
    pilot::Pilot Driver;
    bool Blundered = false;
    int WalkX = 1500;
};

int RecordRun(const std::string& out, const std::string& mode) {
    if (mode != "normal" && mode != "hard" && mode != "mistake") {
        std::fputs("usage: vaskorel-pilot OUT.vkr normal|mistake|hard\n", stderr);
        return 2;
    }
    if (kit::Init(kit::Backend::Headless) != 0) {
        return 1;
    }
    replay::ReplayWriter writer;
    std::string problem;
    if (!writer.Open(out, Seed, problem)) {
        std::fprintf(stderr, "vaskorel-pilot: %s: %s\n", out.c_str(), problem.c_str());
        return 1;
    }
    kit::SRand(Seed);
    shell::ShellState state;
    shell::StartUp(state);
    PilotFrames frames(state, mode == "hard", mode == "mistake", writer);
    while (shell::RunFrame(state, frames)) {}
    const int status = shell::FinishGame(state);
    if (!writer.Finish(problem)) {
        std::fprintf(stderr, "vaskorel-pilot: %s: %s\n", out.c_str(), problem.c_str());
        return 1;
    }
    std::printf("%s: %u frames (%.1f minutes of play)\n", out.c_str(), writer.Frames(), writer.Frames() / 3600.0);
    kit::End();
    return status;
}

int Report(pilot::ReportSettings settings) {
    std::error_code error;
    std::filesystem::create_directories(settings.Out, error);
    if (kit::Init(kit::Backend::Headless) != 0) {
        return 1;
    }
    settings.Content = kit::ContentRoot();
    std::string problem;
    const std::string markdown = pilot::DifficultyReport(settings).Make(&problem);
    kit::End();
    if (markdown.empty()) {
        std::fprintf(stderr, "vaskorel-pilot: %s\n", problem.c_str());
        return 1;
    }
    std::fputs(markdown.c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays Vaskorel with the mouse alone: records the expert's runs, or measures novices."};
    std::string out;
    std::string mode;
    bool novice = false;
    pilot::ReportSettings settings;
    settings.Sources = VASKOREL_MAP_SOURCES;
    app.add_option("out", out, "replay file to write");
    app.add_option("mode", mode, "normal, mistake or hard");
    app.add_flag("--novice", novice, "play novices instead of the expert");
    app.add_option("--population", settings.Population, "novices per map and per mode")->check(CLI::Range(1, 100000));
    app.add_option("--report", settings.Out, "directory for the difficulty report");
    app.add_option("--seed", settings.Seed, "seed of the population");
    app.add_option("--sources", settings.Sources, "map source texts, to name the hazards");
    settings.Jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    app.add_option("--jobs", settings.Jobs, "worker processes for the novices' trials (default: one a core)")
        ->check(CLI::Range(1, 256));
    if (const std::optional<int> status = tools::ParseArguments(app, argc, argv)) {
        return *status;
    }
    if (novice) {
        if (settings.Out.empty() || !out.empty()) {
            std::fputs("usage: vaskorel-pilot --novice --report DIR [--population N] [--seed N] [--jobs N]\n", stderr);
            return 2;
        }
        return Report(settings);
    }
    if (out.empty() || mode.empty()) {
        std::fputs("usage: vaskorel-pilot OUT.vkr normal|mistake|hard\n", stderr);
        return 2;
    }
    return RecordRun(out, mode);
}
