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
#include <cstdio>
#include <cstring>
#include <string>

#include "Pilot.h"
#include "kit/Kit.h"
#include "stage/CellCodes.h"
#include "stage/StageMap.h"
#include "replay/ReplayWriter.h"
#include "shell/FrameSource.h"
#include "shell/Menu.h"
#include "shell/Shell.h"
#include "shell/ShellState.h"

namespace {

constexpr uint64_t Seed = 20261215;
constexpr int MaxFrames = 60 * 60 * 30;  // half an hour of play ends any run
constexpr int MaxDeaths = 3;             // then the pilot gives up and goes back to the title

// Input from the pilot, recorded as it is handed to the game.
class PilotFrames : public shell::FrameSource {
public:
    PilotFrames(const shell::ShellState& state, bool hard, bool mistake, replay::ReplayWriter& writer)
        : State(state), Hard(hard), Mistake(mistake), Writer(writer), Driver(true, true) {}

    bool Begin(play::FrameInput& input) override {
        if (Frames >= MaxFrames || (Finished && State.Scene == shell::Title)) {
            return false;
        }
        input = play::FrameInput{};
        input.Clock = kit::GetNowCount();
        input.MouseX = 800;
        input.MouseY = 450;
        switch (State.Scene) {
        case shell::Title:
            Click(input, Hard ? 1 : 0);
            break;
        case shell::Play:
            Counted = false;
            Fly(input);
            break;
        case shell::GameOver:
            if (!Counted) {
                Counted = true;
                DeathsOn[SeenMap] += 1;
            }
            Click(input, State.CurrentWorld->DeathCount >= MaxDeaths ? 1 : 0);
            Finished = State.CurrentWorld->DeathCount >= MaxDeaths;
            break;
        default:  // the credits roll, then back to the title
            Click(input, 1);
            Finished = true;
            break;
        }
        ++Frames;
        return true;
    }

    bool End(play::FrameInput& input) override {
        input.Close = false;
        Writer.Append(input);
        return false;
    }

private:
    // Presses on a menu row every other frame; a menu reacts only once the
    // button was up, so the presses between do nothing.
    void Click(play::FrameInput& input, int row) {
        input.MouseX = 1200;
        input.MouseY = shell::MenuTop + row * shell::RowHeight + shell::RowHeight / 2;
        input.Buttons = (Frames % 2 == 0) ? kit::MouseLeft : 0;
    }

    void Fly(play::FrameInput& input) {
        const World& world = *State.CurrentWorld;
        const int map = world.Map->MapIndex;
        if (State.WorldsBuilt != SeenWorlds || map != SeenMap) {
            // A continue (a new World) or a new map: start the walk afresh,
            // more patient after every death on this map.
            SeenWorlds = State.WorldsBuilt;
            SeenMap = map;
            Driver = pilot::Pilot(true, map != 6);
            Driver.Restart(DeathsOn[map]);
        }
        if (Mistake && !Blundered && map == 0 && world.DeathCount == 0) {
            // Walks on at the first spikes instead of jumping them.
            Blundered = world.Player->X > FirstHazardX(world) - 130.0F;
            if (!Blundered) {
                const pilot::Mouse m = Driver.Steer(world);
                input.MouseX = m.X;
                input.MouseY = m.Y;
                input.Buttons = m.Buttons;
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
        input.MouseX = m.X;
        input.MouseY = m.Y;
        input.Buttons = m.Buttons;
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

    const shell::ShellState& State;
    bool Hard;
    bool Mistake;
    replay::ReplayWriter& Writer;
    pilot::Pilot Driver;
    int Frames = 0;
    int SeenWorlds = -1;
    int SeenMap = -1;
    int DeathsOn[7] = {};  // deaths so far on each map index
    bool Counted = false;   // this game over's death is in DeathsOn
    bool Finished = false;
    bool Blundered = false;
    int WalkX = 1500;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "normal") != 0 && std::strcmp(argv[2], "hard") != 0 &&
                      std::strcmp(argv[2], "mistake") != 0)) {
        std::fputs("usage: vaskorel-pilot OUT.vkr normal|mistake|hard\n", stderr);
        return 2;
    }
    const std::string mode = argv[2];
    if (kit::Init(kit::Backend::Headless) != 0) {
        return 1;
    }
    replay::ReplayWriter writer;
    std::string problem;
    if (!writer.Open(argv[1], Seed, problem)) {
        std::fprintf(stderr, "vaskorel-pilot: %s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    kit::SRand(Seed);
    shell::ShellState state;
    shell::StartUp(state);
    PilotFrames frames(state, mode == "hard", mode == "mistake", writer);
    while (shell::RunFrame(state, frames)) {
    }
    const int status = shell::FinishGame(state);
    if (!writer.Finish(problem)) {
        std::fprintf(stderr, "vaskorel-pilot: %s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    std::printf("%s: %u frames (%.1f minutes of play)\n", argv[1], writer.Frames(), writer.Frames() / 3600.0);
    kit::End();
    return status;
}
