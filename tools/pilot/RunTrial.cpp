/*
 * Plays one seeded run from start to finish and gathers what it cost in a RunOutcome.
 * RunTrial::Play builds the shell state and a frame source, then runs the shell until it stops.
 * The frame source takes its scene handling from RunFrames and fills in the hooks: Arrive readies
 * the novice for a map, Fly turns its choice into mouse input, and End looks for deaths. All hooks
 * write into the same outcome, which Play owns.
 */
#include "RunTrial.h"

#include "Novice.h"
#include "kit/Kit.h"
#include "RunFrames.h"
#include "shell/Shell.h"
#include "shell/ShellState.h"

namespace pilot {

namespace {

constexpr int BossMap = 6;

// The novice's hand on the mouse for a whole run; what it costs goes into
// the outcome.
class NoviceFrames : public RunFrames {
public:
    NoviceFrames(const shell::ShellState& state, bool hard, const NoviceTraits& traits, uint64_t seed,
                 const std::string& sources, const RunTrialLimits& limits, RunOutcome& outcome)
        : RunFrames(state, hard, limits.Frames, limits.Deaths), Outcome(outcome), Limits(limits),
          Hand(traits, seed, true, Signboards(sources)), Watcher(sources) {}

    // SinceProgress grows by one here and returns to zero on a recorded death or a change of map,
    // so it measures the present stretch without either.
    bool End(play::FrameInput& input) override {
        input.Close = false;
        Outcome.Frames = Frames;
        ++SinceProgress;
        if (State.Scene == shell::Play || State.Scene == shell::GameOver) {
            Death death;
            if (Watcher.Watch(*State.CurrentWorld, death)) {
                Outcome.Died.emplace_back(State.CurrentWorld->Map->MapIndex, death);
                SinceProgress = 0;
            }
            Outcome.Deaths = State.CurrentWorld->DeathCount;
        }
        return false;
    }

private:
    void Arrive(const World& world, int deathsHere) override {
        const int map = world.Map->MapIndex;
        if (map != Outcome.LastMap) {
            Outcome.LastMap = map;
            SinceProgress = 0;
        }
        Hand.JumpGaps(map != BossMap);
        Hand.Restart(deathsHere);
        Watcher.Forget();
        // A continue's World stands on map 0 for one frame before it moves
        // to the map of the death: that is no arrival.
        if (map >= 0 && map < MapCount && world.LastMapIndex == map &&
            Outcome.ArrivalHp[static_cast<size_t>(map)] < 0) {
            Outcome.ArrivalHp[static_cast<size_t>(map)] = world.Player->Hp;
        }
    }

    void Fly(const World& world, play::FrameInput& input) override {
        const Mouse m = Hand.Steer(world);
        input.MouseX = m.X;
        input.MouseY = m.Y;
        input.Buttons = m.Buttons;
    }

    void Credits() override { Outcome.Won = true; }

    // Const, yet it writes GaveUp, because Outcome is a reference to an object outside this one.
    // With Stalled at 18000, a count of 18000 still plays on and 18001 ends the run.
    bool GiveUp() const override {
        Outcome.GaveUp = SinceProgress > Limits.Stalled;
        return Outcome.GaveUp;
    }

    RunOutcome& Outcome;
    RunTrialLimits Limits;
    Novice Hand;
    Coroner Watcher;
    int SinceProgress = 0;  // frames since the last new map or death
};

}  // namespace

RunOutcome RunTrial::Play(bool hard, uint64_t seed) const {
    RunOutcome outcome;
    kit::SRand(seed);
    shell::ShellState state;
    shell::StartUp(state);
    // The frames object keeps references to state and outcome, so both must be declared before it
    // and outlive it.
    NoviceFrames frames(state, hard, Traits, seed, Sources, Limits, outcome);
    while (shell::RunFrame(state, frames)) {}
    shell::FinishGame(state);
    return outcome;
}

}  // namespace pilot
