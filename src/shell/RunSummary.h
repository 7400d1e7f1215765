// What happened in a run, as a replay reports it: frames shown, each scene
// and each map entered with its frame, deaths, what the player beat by kind,
// the hit points of the player and the boss, the final scene and a checksum
// of everything the game went through. Two runs with the same summary went
// the same way. It only watches: the frame loop hands it the state after
// each frame it shows.
//
// Each checksum covers the state after every frame shown so far (the trail)
// and the whole state, map grids included, at the moment of its line; so the
// first checksum line that differs between two runs tells about where they
// parted.
//
// The text, one "name value" line each, in this order:
//   frames N
//   at F scene title|play|game-over|credits    (F: frames shown before it)
//   at F map 01..07                            (the map's folder)
//   at F entered 01..07 player-hp N checksum XXXXXXXX   (right after each map line)
//   deaths N
//   killed KIND N                              (one line per kind, or "killed none")
//   player-hp N
//   boss-hp N | none
//   final-scene NAME [paused]
//   checksum XXXXXXXX
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "actors/StateDigest.h"
#include "shell/ShellState.h"

namespace shell {

class RunSummary {
public:
    // After start-up, before the first frame.
    void Start(const ShellState& state);
    // After each frame shown.
    void AfterFrame(const ShellState& state);
    // After the loop, while the last World still stands.
    void Finish(const ShellState& state);

    // The text above; complete after Finish.
    std::string Text() const;
    int Frames() const { return frames_; }

private:
    void Watch(const ShellState& state);
    // The trail extended by the whole state, as eight hex digits.
    std::string Checksum(const ShellState& state);

    int frames_ = 0;
    std::vector<std::string> events_;
    int deaths_ = 0;
    int scene_ = -1;
    int worldSeen_ = 0;  // ShellState::WorldsBuilt of the World watched
    int mapWorld_ = 0;   // the World and map of the last map entered
    int mapIndex_ = -1;
    std::map<std::string, int> killsBefore_;  // by Worlds already gone
    std::map<std::string, int> killsNow_;     // by the current World
    std::vector<std::string> ending_;
    uint32_t trail_ = 0;  // CRC-32 of the state after every frame seen so far
    StateDigest digest_;  // reused, so a frame's check allocates nothing
};

// Name of a scene as the summary writes it.
const char* SceneName(int scene);

}  // namespace shell
