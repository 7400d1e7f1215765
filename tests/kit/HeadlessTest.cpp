// The headless backend: recording, scripted input, the frame clock, the seeded
// random numbers and content paths.
#include "KitFiles.h"

#include "kit/Headless.h"
#include "kit/Kit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Drives the headless backend through the calls a game loop makes and reads back what it recorded.
// Drawing fills the current frame, and ScreenFlip finishes it and moves the clock on. Input and
// random numbers come from the test, so a run repeats exactly. The fixture opens a fresh session
// for each of its tests.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(kit::Init(kit::Backend::Headless), 0); }
    void TearDown() override { kit::End(); }
};

TEST_F(HeadlessTest, RecordsTheFrameBeingBuiltAndKeepsTheLastOne) {
    kit::ClsDrawScreen();
    kit::DrawBox(1, 2, 3, 4, kit::GetColor(255, 0, 0), true);
    kit::SetDrawBlendMode(kit::BlendMulA, 30);
    kit::DrawCircle(800, 450, 120, 0, true, 1);
    kit::SetDrawBlendMode(kit::BlendNone, 0);
    // Four calls give two records, because setting the blend mode only changes state that later
    // draws copy.
    ASSERT_EQ(kit::headless::FrameCalls().size(), 2u);
    kit::ScreenFlip();
    kit::ClsDrawScreen();
    EXPECT_TRUE(kit::headless::FrameCalls().empty());

    const auto& last = kit::headless::LastFrameCalls();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].Op, "DrawBox");
    EXPECT_EQ(last[0].X2, 3);
    // Alpha sits in the top byte and is full, then red, green and blue.
    EXPECT_EQ(last[0].Colour, 0xFFFF0000u);
    EXPECT_EQ(last[0].BlendMode, kit::BlendNone);
    EXPECT_EQ(last[1].Op, "DrawCircle");
    EXPECT_EQ(last[1].X2, 120);  // radius
    EXPECT_EQ(last[1].BlendMode, kit::BlendMulA);
    // The mode was reset before the flip, so this holds only if each record keeps the blend state
    // of its own draw.
    EXPECT_EQ(last[1].BlendParameter, 30);
}

TEST_F(HeadlessTest, ClockCountsFramesAndInputIsWhatTheTestSets) {
    EXPECT_EQ(kit::GetNowCount(), 0);
    for (int i = 0; i < 60; ++i) kit::ScreenFlip();
    EXPECT_EQ(kit::headless::FrameCount(), 60);
    // Time follows the frame count, not the wall clock: 60 flips make 1000 ms. Adding a rounded 16
    // ms per flip would reach only 960.
    EXPECT_EQ(kit::GetNowCount(), 1000);

    kit::headless::SetMouse(912, 493, kit::MouseLeft | kit::MouseRight);
    int x = 0, y = 0;
    kit::GetMousePoint(&x, &y);
    EXPECT_EQ(x, 912);
    EXPECT_EQ(y, 493);
    EXPECT_EQ(kit::GetMouseInput(), 3);
    kit::ScreenFlip();
    EXPECT_EQ(kit::GetMouseInput(), 3) << "input holds until changed";

    EXPECT_EQ(kit::CheckHitKey(kit::KeyEscape), 0);
    kit::headless::SetKey(kit::KeyEscape, true);
    EXPECT_NE(kit::CheckHitKey(kit::KeyEscape), 0);

    EXPECT_EQ(kit::ProcessMessage(), 0);
    kit::headless::RequestClose();
    EXPECT_NE(kit::ProcessMessage(), 0);
}

TEST_F(HeadlessTest, RandomNumbersAreSeededAndCoverTheirRange) {
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(kit::GetRand(9));
    kit::End();
    ASSERT_EQ(kit::Init(kit::Backend::Headless), 0);
    std::vector<int> again;
    for (int i = 0; i < 200; ++i) again.push_back(kit::GetRand(9));
    EXPECT_EQ(first, again) << "a fresh start gives the same numbers";
    // The upper bound is inclusive, so GetRand(9) has ten possible values. With 200 draws a
    // missing value is very unlikely, and the fixed seed keeps the outcome the same on every run.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 10u) << "0 and 9 both occur";
    for (const int n : {0, -5}) EXPECT_EQ(kit::GetRand(n), 0);
    kit::headless::SeedRandom(7);
    const int a = kit::GetRand(1'000'000);
    kit::headless::SeedRandom(7);
    EXPECT_EQ(kit::GetRand(1'000'000), a);
}

// Needs no session, so it stands outside the fixture. The paths are handled as text; the test
// creates no such files.
TEST(ContentPathsTest, MapBackslashesUnderTheRoot) {
    kit::SetContentRoot("/tmp/content");
    EXPECT_EQ(kit::ContentPath("Graphics\\Ninja.bmp"), "/tmp/content/Graphics/Ninja.bmp");
    // The leading "./" is dropped before the root is joined on.
    EXPECT_EQ(kit::ContentPath("./stage/01/map/01"), "/tmp/content/stage/01/map/01");
    kit::SetContentRoot("");
    // The default lies beside the program's bin/ directory, whatever the
    // working directory.
    const std::string root = kit::ContentRoot();
    // Only the two ends are checked, as the middle depends on where the program lies.
    EXPECT_TRUE(root.ends_with("/share/vaskorel")) << root;
    EXPECT_TRUE(root.starts_with("/")) << root;
}

}  // namespace
