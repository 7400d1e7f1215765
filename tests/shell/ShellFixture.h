// A headless shell on a tiny content tree: one small room, no images, and a
// short silent WAV under every music and effect name, so the music of each
// scene can be followed through the kit's recorded sound calls.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FixtureStage.h"
#include "kit/Headless.h"
#include "shell/ShellState.h"

namespace shelltest {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the loop with the mouse at (x, y) and these buttons held.
    // Returns what RunFrame returned.
    bool Frame(int x, int y, int buttons);
    // Frames with the mouse resting away from every menu row, no button held.
    void IdleFrames(int count);
    // Moves the run to the game-over screen (the death fade ended) or to the
    // credits (the boss fell), through one play frame.
    void EndRunWith(int scene);
    // Calls of the last frame whose operation is op.
    std::vector<kit::headless::DrawCall> CallsOf(const std::string& op) const;
    // The last frame's text draws, by text.
    const kit::headless::DrawCall* TextCall(const std::string& text) const;
    // True when the World drew the last frame (its white clear of the whole screen).
    bool WorldDrewLastFrame() const;
    // Plays and stops of one sound since the last ClearSoundCalls.
    int SoundOps(const std::string& op, int sound) const;

    // Removes map 0 so the first World fails to load.
    void RemoveFirstMap();

    testsupport::FixtureStage stage;
    shell::ShellState state;
};

// Mouse positions over the menu rows and away from them.
constexpr int RowX = 1200;
constexpr int RowY[3] = {630, 690, 750};
constexpr int AwayX = 300;
constexpr int AwayY = 300;

}  // namespace shelltest
