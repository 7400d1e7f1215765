#include "RunFrames.h"

#include "kit/Kit.h"
#include "shell/Menu.h"
#include "world/World.h"

namespace pilot {

bool RunFrames::Begin(play::FrameInput& input) {
    if (Frames >= MaxFrames || GiveUp() || (Finished && State.Scene == shell::Title)) {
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
    case shell::Play: {
        Counted = false;
        const World& world = *State.CurrentWorld;
        const int map = world.Map->MapIndex;
        if (State.WorldsBuilt != SeenWorlds || map != SeenMap) {
            SeenWorlds = State.WorldsBuilt;
            SeenMap = map;
            Arrive(world, map >= 0 && map < 7 ? DeathsOn[map] : 0);
        }
        Fly(world, input);
        break;
    }
    case shell::GameOver:
        if (!Counted && SeenMap >= 0 && SeenMap < 7) {
            Counted = true;
            DeathsOn[SeenMap] += 1;
        }
        Click(input, State.CurrentWorld->DeathCount >= MaxDeaths ? 1 : 0);
        Finished = State.CurrentWorld->DeathCount >= MaxDeaths;
        break;
    default:  // the credits roll, then back to the title
        Credits();
        Click(input, 1);
        Finished = true;
        break;
    }
    ++Frames;
    return true;
}

// Presses on a menu row every other frame; a menu reacts only once the
// button was up, so the presses between do nothing.
void RunFrames::Click(play::FrameInput& input, int row) const {
    input.MouseX = 1200;
    input.MouseY = shell::MenuTop + row * shell::RowHeight + shell::RowHeight / 2;
    input.Buttons = (Frames % 2 == 0) ? kit::MouseLeft : 0;
}

}  // namespace pilot
