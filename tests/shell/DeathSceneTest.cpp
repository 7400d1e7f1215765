// A whole run through the shell: walk into the next map, fall into a pit,
// watch the grey fade and the game-over screen, and continue where the
// ninja died.
#include <functional>
#include <vector>

#include "GestureScript.h"
#include "ShellFixture.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"
#include "shell/Screens.h"
#include "shell/Shell.h"
#include "stage/CellCodes.h"

namespace shelltest {
namespace {

using testsupport::GestureScript;

class DeathSceneTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Map 0: the exit to map 1 four columns right of the start.
        stage.WriteMap(0, {"..........", ".S........", "##########"}, {{5, 1, cells::FirstExit + 1}});
        // Map 1: a pit two tiles wide three columns right of the start.
        stage.WriteMap(1, {"..............", "..S...........", "######..######"});
        shell::StartUp(state);
    }
    // Plays the script's frames until `done` holds; returns whether it did.
    bool Drive(const GestureScript& script, const std::function<bool()>& done) {
        for (const testsupport::MouseFrame& m : script.Frames()) {
            Frame(m.X, m.Y, m.Buttons);
            if (done()) return true;
        }
        return false;
    }
    static GestureScript DragRight() {
        return GestureScript(AwayX, AwayY).Hover(1500, 300).Press(1500, 300).MoveBy(-8, 0, 140);
    }
    // The opaque grey of the death fade in the last frame, or -1.
    int Grey() const {
        for (const auto& call : CallsOf("DrawBox")) {
            const uint32_t c = call.Colour;
            const uint32_t v = c & 0xFF;
            if (call.X2 == 1600 && call.Y2 == 900 && call.BlendMode == kit::BlendNone &&
                c == kit::GetColor(static_cast<int>(v), static_cast<int>(v), static_cast<int>(v)) && v != 255) {
                return static_cast<int>(v);
            }
        }
        return -1;
    }
};

TEST_F(DeathSceneTest, FallIntoAPitThenContinueOnThatMap) {
    Frame(RowX, RowY[0], kit::MouseLeft);  // "始める"
    Frame(AwayX, AwayY, 0);
    ASSERT_EQ(state.Scene, shell::Play);
    World* world = state.CurrentWorld.get();

    ASSERT_TRUE(Drive(DragRight(), [&] { return world->Map->MapIndex == 1; })) << "the ninja never reached the exit";
    IdleFrames(20);
    ASSERT_TRUE(Drive(DragRight(), [&] { return PlayGlobals.PlayerDead != 0; })) << "the ninja never fell";
    EXPECT_GT(world->Player->Y, 3 * 96);

    // 51 frames of the scene, then 150 of grey darkening to black; the 201st
    // frame of the fade ends the run.
    std::vector<int> greys;
    int frames = 0;
    while (state.Scene == shell::Play && frames < 300) {
        Frame(AwayX, AwayY, 0);
        greys.push_back(Grey());
        ++frames;
    }
    ASSERT_EQ(state.Scene, shell::GameOver);
    EXPECT_EQ(frames, 200);  // the death frame itself was the first of the fade
    EXPECT_EQ(greys[49], -1);
    EXPECT_EQ(greys[50], 254);
    EXPECT_EQ(greys.back(), 0);
    EXPECT_EQ(world->DeathCount, 1);

    IdleFrames(1);
    EXPECT_NE(TextCall("GAME OVER"), nullptr);
    IdleFrames(shell::GameOverMenuFrame);
    Frame(RowX, RowY[0], kit::MouseLeft);  // "続ける"
    ASSERT_EQ(state.Scene, shell::Play);
    Frame(AwayX, AwayY, 0);
    world = state.CurrentWorld.get();
    EXPECT_EQ(world->Map->MapIndex, 1);
    EXPECT_EQ(world->DeathCount, 1);
    EXPECT_EQ(world->Player->X, 2 * 96 + 48);  // map 1's start cell
    EXPECT_EQ(world->Player->Hp, 10);
    EXPECT_EQ(PlayGlobals.PlayerDead, 0);
    EXPECT_FALSE(world->LoadFailed);
    IdleFrames(40);
    EXPECT_EQ(state.Scene, shell::Play);
    EXPECT_EQ(world->Map->MapIndex, 1);
}

}  // namespace
}  // namespace shelltest
