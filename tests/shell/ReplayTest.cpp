// Recording a run and playing it back, through the whole shell on the
// headless kit: a replay must go exactly as the run it was recorded from,
// in this process, in a second one, and whatever the devices do meanwhile.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "GestureScript.h"
#include "ShellFixture.h"
#include "actors/boss/Kulipotch.h"
#include "actors/enemies/Boar.h"
#include "actors/enemies/Crow.h"
#include "actors/enemies/Spider.h"
#include "actors/enemies/WeakNinja.h"
#include "actors/enemies/Wolf.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"
#include "shell/ReplayFrames.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWriter.h"
#include "shell/KitFrames.h"
#include "shell/RunSummary.h"
#include "shell/Session.h"
#include "shell/Shell.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;
using testsupport::GestureScript;

// A session as a person plays it: the mouse of every frame, and the frames
// in which Escape is down.
struct Session {
    std::vector<testsupport::MouseFrame> Mouse;
    std::set<size_t> Escape;
    bool CloseAtEnd = false;

    void Add(const GestureScript& script) { Mouse.insert(Mouse.end(), script.Frames().begin(), script.Frames().end()); }
    void PressEscape() {
        const testsupport::MouseFrame at = Mouse.back();
        Escape.insert(Mouse.size());
        Mouse.push_back(at);
        Mouse.push_back(at);
    }
};

// Hard mode, running, jumping, lying down, a star and a sword, a pause with
// both of its rows, back to the title and a second run in normal mode.
Session PlayedSession() {
    Session s;
    s.Add(GestureScript(AwayX, AwayY).Wait(10).Press(RowX, RowY[1]).Release().Hover(800, 450).Wait(5));
    s.Add(GestureScript(800, 450)
              .Press(1300, 450)
              .MoveBy(-12, 0, 20)
              .MoveBy(0, 15)
              .Wait(20)
              .MoveBy(9, 0, 15)
              .Release()
              .Press(850, 450)
              .MoveTo(1000, 450, 2)
              .Release()
              .Wait(10)
              .Tap(1300, 300, 2)
              .Wait(20)
              .Press(1300, 500)
              .MoveBy(0, -45)
              .Wait(25)
              .MoveBy(-8, 0, 10)
              .Release()
              .Wait(5));
    s.PressEscape();
    s.Add(GestureScript(s.Mouse.back()).Press(RowX, RowY[0]).Release().Wait(15));
    s.PressEscape();
    s.Add(GestureScript(s.Mouse.back()).Press(RowX, RowY[1]).Release().Wait(30));
    s.Add(GestureScript(AwayX, AwayY)
              .Press(RowX, RowY[0])
              .Release()
              .Press(400, 450)
              .MoveBy(10, 0, 30)
              .MoveBy(0, 25)
              .Wait(40)
              .Release());
    return s;
}

class ReplaysTest : public ShellFixture {
protected:
    // Plays the session live on the kit's devices while recording it to
    // `path`, and returns the run's summary.
    std::string PlayLive(const Session& session, uint64_t seed, const std::string& path) {
        replay::ReplayWriter recorder;
        std::string error;
        EXPECT_TRUE(recorder.Open(path, seed, error)) << error;
        kit::SRand(seed);
        shell::KitFrames devices(&recorder);
        shell::RunSummary summary;
        shell::StartUp(state);
        summary.Start(state);
        for (size_t i = 0; i < session.Mouse.size(); ++i) {
            const testsupport::MouseFrame& m = session.Mouse[i];
            kit::headless::SetMouse(m.X, m.Y, m.Buttons);
            kit::headless::SetKey(kit::KeyEscape, session.Escape.count(i) > 0);
            if (session.CloseAtEnd && i + 1 == session.Mouse.size()) kit::headless::RequestClose();
            if (!shell::RunFrame(state, devices, &summary)) break;
        }
        summary.Finish(state);
        shell::FinishGame(state);
        EXPECT_TRUE(recorder.Finish(error)) << error;
        return summary.Text();
    }
    replay::Replay Read(const std::string& path) {
        replay::Replay run;
        std::string error;
        EXPECT_TRUE(replay::ReadReplayFile(path, run, error)) << error;
        return run;
    }
    std::string File(const std::string& name) const { return (stage.Root() / name).string(); }
};

TEST_F(ReplaysTest, AReplayGoesExactlyAsTheRecordedRun) {
    const Session session = PlayedSession();
    const std::string live = PlayLive(session, 1234567, File("run.replay"));
    const replay::Replay run = Read(File("run.replay"));
    EXPECT_EQ(run.Seed, 1234567U);
    EXPECT_EQ(run.Frames.size(), session.Mouse.size());

    // Whatever the watcher's mouse and keys do, the recording decides.
    kit::headless::SetMouse(RowX, RowY[2], kit::MouseLeft);
    kit::headless::SetKey(kit::KeyEscape, true);
    const shell::ReplayOutcome replayed = shell::PlayReplay(run);
    EXPECT_EQ(replayed.Status, 0);
    EXPECT_EQ(replayed.Summary, live);

    // The run went where the session meant it to go.
    for (const char* line : {"at 0 scene title\n", "scene play\n", "map 01\n", "deaths 0\n", "killed none\n",
                             "player-hp 10\n", "boss-hp none\n", "final-scene play\n"}) {
        EXPECT_NE(live.find(line), std::string::npos) << line << " in\n" << live;
    }
    EXPECT_EQ(live.rfind("frames " + std::to_string(session.Mouse.size()) + "\n", 0), 0U) << live;
}

TEST_F(ReplaysTest, TheRecordedCloseEndsTheReplayWhereTheRunEnded) {
    Session session;
    session.Add(
        GestureScript(AwayX, AwayY).Press(RowX, RowY[0]).Release().Press(1300, 450).MoveBy(-20, 0, 10).Release());
    session.CloseAtEnd = true;
    const std::string live = PlayLive(session, 9, File("closed.replay"));
    replay::Replay run = Read(File("closed.replay"));
    ASSERT_TRUE(run.Frames.back().Close);
    // The closed window of the recording session stays closed in the kit.
    kit::End();
    ASSERT_EQ(kit::Init(kit::Backend::Headless), 0);
    // Input after the close is never played, and the summary says so.
    run.Frames.resize(run.Frames.size() + 3, run.Frames.front());
    run.Frames.back().Close = false;
    EXPECT_EQ(shell::PlayReplay(run).Summary, live + "unread-input 3\n");
}

// The built program, started twice on a run recorded here on the shipped
// content, prints the summary of the recorded run both times.
TEST_F(ReplaysTest, TheProgramReplaysHeadlessAsRecorded) {
    kit::SetContentRoot("");  // the shipped maps and art
    Session session;
    session.Add(GestureScript(AwayX, AwayY)
                    .Wait(5)
                    .Press(RowX, RowY[0])
                    .Release()
                    .Wait(40)
                    .Press(1200, 450)
                    .MoveBy(-15, 0, 40)
                    .MoveBy(0, 20)
                    .Wait(30)
                    .Release()
                    .Press(850, 450)
                    .MoveTo(1000, 400, 2)
                    .Release()
                    .Tap(1300, 300, 2)
                    .Wait(60));
    const std::string live = PlayLive(session, 77, File("shipped.replay"));
    ASSERT_NE(live.find("map 01\n"), std::string::npos) << live;
    for (int run = 0; run < 2; ++run) {
        const std::string command = std::string("LSAN_OPTIONS=suppressions=") + VASKOREL_LSAN_SUPP + " '" +
                                    VASKOREL_PROGRAM + "' --replay '" + File("shipped.replay") + "' --headless 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string printed;
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) printed.append(chunk, got);
        EXPECT_EQ(pclose(pipe), 0) << printed;
        EXPECT_EQ(printed, live) << "run " << run;
    }
}

// One wrong value in the state, put in once while the shipped winning run
// replays. Returns false until the frame has what it changes.
struct Fault {
    const char* Name;
    std::function<bool(shell::ShellState&)> Apply;
};

template <typename Kind>
Kind* FirstOf(shell::ShellState& state) {
    for (const auto& actor : state.CurrentWorld->Slots) {
        if (auto* found = dynamic_cast<Kind*>(actor.get())) return found;
    }
    return nullptr;
}

template <typename Kind>
Fault InActor(const char* name, void (*change)(Kind&)) {
    return {name, [change](shell::ShellState& state) {
                Kind* actor = FirstOf<Kind>(state);
                if (actor == nullptr) return false;
                change(*actor);
                return true;
            }};
}

class ShippedReplaysTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        kit::SetContentRoot("");  // the shipped maps and art
    }
    // Replays the shipped winning run in this process, with the fault (if
    // any) put in at the first frame it applies to, and returns its summary.
    std::string ReplayWin(const Fault* fault) {
        replay::Replay run;
        std::string error;
        EXPECT_TRUE(replay::ReadReplayFile(std::string(VASKOREL_REPLAYS) + "/win.vkr", run, error)) << error;
        kit::SRand(run.Seed);
        shell::ReplayFrames frames(run);
        shell::RunSummary summary;
        shell::StartUp(state);
        summary.Start(state);
        bool applied = fault == nullptr;
        while (shell::RunFrame(state, frames, &summary)) {
            if (!applied) applied = fault->Apply(state);
        }
        summary.Finish(state);
        shell::FinishGame(state);
        EXPECT_TRUE(applied) << "the run never met what the fault changes";
        return summary.Text();
    }
};

std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(VASKOREL_REPLAYS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The harness itself replays the run exactly as the program does.
TEST_F(ShippedReplaysTest, TheWinningRunGivesItsShippedSummary) {
    EXPECT_EQ(ReplayWin(nullptr), Shipped("win.summary"));
}

// A wrong value anywhere in what the game goes on from shows in the summary,
// even one that never changes what happens (the boss's stale statics are
// overwritten before they are read; an enemy's unused constants are never read).
TEST_F(ShippedReplaysTest, AFaultInAnyPartOfTheStateChangesTheSummary) {
    const Fault faults[] = {
        InActor<Boar>("boar timer", [](Boar& a) { a.Timer += 1; }),
        InActor<Boar>("boar sight", [](Boar& a) { a.SightRange += 1; }),
        InActor<Wolf>("wolf rest", [](Wolf& a) { a.RestTime += 1; }),
        InActor<Crow>("crow age", [](Crow& a) { a.Age += 1; }),
        // On the ground: every airborne frame sets the timer afresh.
        {"spider jump timer",
         [](shell::ShellState& run) {
             Spider* spider = FirstOf<Spider>(run);
             if (spider == nullptr || spider->Airborne) return false;
             spider->JumpTimer += 1;
             return true;
         }},
        InActor<WeakNinja>("ninja throw cooldown", [](WeakNinja& a) { a.ThrowCooldown += 1; }),
        InActor<Kulipotch>("boss hop count", [](Kulipotch& a) { a.HopEnd += 1; }),
        {"boss statics",
         [](shell::ShellState&) {
             Kulipotch::BossLastX += 1.0F;
             return true;
         }},
        {"random draw",
         [](shell::ShellState&) {
             kit::GetRand(7);
             return true;
         }},
        {"play globals",
         [](shell::ShellState&) {
             PlayGlobals.SlashX += 1.0F;
             return true;
         }},
    };
    const std::string shipped = Shipped("win.summary");
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        EXPECT_NE(ReplayWin(&fault), shipped);
    }
}

}  // namespace
}  // namespace shelltest
