// A test fixture whose suite runs with stand-in images loaded into the asset
// catalogue, so drawing can be checked through the headless kit's recorded
// calls, and with fresh PlayGlobals for every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FixtureStage.h"
#include "StandInArt.h"
#include "kit/Headless.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"

namespace testsupport {

class ArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Stage = std::make_unique<testsupport::FixtureStage>();
        Stage->Use();
        testsupport::LoadStandInArt(Stage->Root());
    }
    static void TearDownTestSuite() { Stage.reset(); }
    void SetUp() override {
        PlayGlobals = PlayGlobalsState{};
        kit::headless::SetMouse(800, 450, 0);
        kit::ClsDrawScreen();
    }

    // Calls of the frame being built whose operation is op.
    static std::vector<kit::headless::DrawCall> CallsOf(const std::string& op) {
        std::vector<kit::headless::DrawCall> found;
        for (const kit::headless::DrawCall& call : kit::headless::FrameCalls()) {
            if (call.Op == op) {
                found.push_back(call);
            }
        }
        return found;
    }

    static inline std::unique_ptr<testsupport::FixtureStage> Stage;
};

}  // namespace testsupport
