// A pilot's hand on the mouse for a whole run through the shell: it clicks
// through the title (normal or hard), plays each map through Fly, continues
// after a death until the run has cost too many, and leaves the credits for
// the title. Counts the deaths on each map, for the pilot's caution.
#pragma once

#include "play/FrameInput.h"
#include "shell/FrameSource.h"
#include "shell/ShellState.h"

namespace pilot {

class RunFrames : public shell::FrameSource {
public:
    // maxFrames ends any run; after maxDeaths the pilot goes back to the title.
    RunFrames(const shell::ShellState& state, bool hard, int maxFrames, int maxDeaths)
        : State(state), Hard(hard), MaxFrames(maxFrames), MaxDeaths(maxDeaths) {}

    bool Begin(play::FrameInput& input) final;

protected:
    // The mouse of one frame of play. Arrive is called first whenever a new
    // World (a continue) or a new map came, with the deaths so far on it.
    virtual void Fly(const World& world, play::FrameInput& input) = 0;
    virtual void Arrive(const World& world, int deathsHere) = 0;
    // The credits roll: the run is won.
    virtual void Credits() {}
    // True to end the run where it stands (a player who has given up).
    virtual bool GiveUp() const { return false; }

    const shell::ShellState& State;
    int Frames = 0;

private:
    void Click(play::FrameInput& input, int row) const;

    bool Hard;
    int MaxFrames;
    int MaxDeaths;
    int SeenWorlds = -1;
    int SeenMap = -1;
    int DeathsOn[7] = {};  // deaths so far on each map index
    bool Counted = false;  // this game over's death is in DeathsOn
    bool Finished = false;
};

}  // namespace pilot
