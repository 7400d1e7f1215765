#include "shell/RunSummary.h"

#include <cstdio>

#include "shell/StateChecksum.h"
#include "stage/StageMap.h"
#include "world/ActorKind.h"

namespace shell {

namespace {

constexpr const char* BossKind = "Kulipotch";
constexpr int BossSlot = 0;

}  // namespace

const char* SceneName(int scene) {
    switch (scene) {
    case Title:
        return "title";
    case Play:
        return "play";
    case GameOver:
        return "game-over";
    case GameClear:
        return "credits";
    default:
        return "unknown";
    }
}

void RunSummary::Start(const ShellState& state) {
    *this = RunSummary{};
    Watch(state);
}

void RunSummary::AfterFrame(const ShellState& state) {
    ++frames_;
    Watch(state);
}

std::string RunSummary::Checksum(const ShellState& state) {
    digest_.Clear();
    AddGameState(digest_, state, true);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", ExtendChecksum(trail_, digest_));
    return text;
}

void RunSummary::Watch(const ShellState& state) {
    const std::string at = "at " + std::to_string(frames_) + " ";
    // Every frame shown goes into the trail, so a state that once went wrong
    // shows in every checksum after it, even when the actor that held it is
    // gone by then. The grids come in at the checksum lines only: they are
    // most of the bytes and change only as enemies spawn.
    digest_.Clear();
    AddGameState(digest_, state, false);
    trail_ = ExtendChecksum(trail_, digest_);
    if (state.Scene != scene_) {
        if (scene_ == Play && state.Scene == GameOver) ++deaths_;
        scene_ = state.Scene;
        events_.push_back(at + "scene " + SceneName(scene_));
    }
    const World& world = *state.CurrentWorld;
    // A World is only replaced by a menu, in a frame in which no World ran,
    // so the tally last seen of the old one is its whole tally.
    if (state.WorldsBuilt != worldSeen_) {
        for (const auto& [kind, count] : killsNow_) killsBefore_[kind] += count;
        worldSeen_ = state.WorldsBuilt;
    }
    killsNow_ = world.Kills;
    // A map counts as entered once play has run on it: a World built for
    // the title or for a continue sits on map 0 until its first frame.
    if (world.FramesRun > 0 && (worldSeen_ != mapWorld_ || world.Map->MapIndex != mapIndex_)) {
        mapWorld_ = worldSeen_;
        mapIndex_ = world.Map->MapIndex;
        events_.push_back(at + "map " + FolderName(mapIndex_));
        events_.push_back(at + "entered " + FolderName(mapIndex_) + " player-hp " + std::to_string(world.Player->Hp) +
                          " checksum " + Checksum(state));
    }
}

void RunSummary::Finish(const ShellState& state) {
    ending_.clear();
    ending_.push_back("deaths " + std::to_string(deaths_));
    std::map<std::string, int> kills = killsBefore_;
    for (const auto& [kind, count] : killsNow_) kills[kind] += count;
    if (kills.empty()) ending_.push_back("killed none");
    for (const auto& [kind, count] : kills) {
        ending_.push_back("killed " + kind + " " + std::to_string(count));
    }
    const World& world = *state.CurrentWorld;
    ending_.push_back("player-hp " + std::to_string(world.Player->Hp));
    const auto& boss = world.Slots[BossSlot];
    ending_.push_back(boss && ActorKind(*boss) == BossKind ? "boss-hp " + std::to_string(boss->Hp) : "boss-hp none");
    ending_.push_back(std::string("final-scene ") + SceneName(state.Scene) + (state.Paused ? " paused" : ""));
    ending_.push_back("checksum " + Checksum(state));
}

std::string RunSummary::Text() const {
    std::string text = "frames " + std::to_string(frames_) + "\n";
    for (const std::string& line : events_) text += line + "\n";
    for (const std::string& line : ending_) text += line + "\n";
    return text;
}

}  // namespace shell
