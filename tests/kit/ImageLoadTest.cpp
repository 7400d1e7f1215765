// Loading images on the headless backend: sizes, frame tables and what a
// missing or damaged file gives.
#include "KitFiles.h"

#include "kit/Headless.h"
#include "kit/Kit.h"

#include <gtest/gtest.h>

namespace {

// Writes image files, good and deliberately damaged, and checks what loading them returns. A good
// file gives a handle that can be measured, drawn and deleted; a bad one gives -1 and no usable
// handle. Files written through the tree are loaded by the same relative name. Each test has its
// own tree and headless session.
class ImageLoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(kit::Init(kit::Backend::Headless), 0); }
    void TearDown() override { kit::End(); }
    // As a member it is built before SetUp and destroyed after TearDown, so its files outlast the
    // session and survive a restart in the middle of a test.
    kittest::ContentTree tree;
};

TEST_F(ImageLoadTest, BmpAndPngGiveHandlesOfTheirSize) {
    tree.WriteImage("Graphics\\Sheet.bmp", kittest::Filled(96, 48, 0x102030));
    tree.WriteImage("Graphics\\BG1.png", kittest::Filled(40, 30, 0x405060));
    // Only the first entry names std::tuple; the second takes its type from it. Width and height
    // differ in both, so swapped values would show.
    for (const auto& [name, w, h] : {std::tuple{"Graphics\\Sheet.bmp", 96, 48}, {"Graphics\\BG1.png", 40, 30}}) {
        const int image = kit::LoadGraph(name);
        ASSERT_GE(image, 0) << name;
        int gw = 0, gh = 0;
        EXPECT_EQ(kit::GetGraphSize(image, &gw, &gh), 0);
        EXPECT_EQ(gw, w);
        EXPECT_EQ(gh, h);
    }
}

TEST_F(ImageLoadTest, DivGraphGivesDistinctFramesOfTheCutSize) {
    tree.WriteImage("Graphics\\Sheet.bmp", kittest::Filled(96, 64, 0x102030));
    int table[6];
    // The arguments after the name are frame count, columns, rows and frame size: 3 x 32 = 96 and
    // 2 x 32 = 64 use up the sheet exactly.
    ASSERT_EQ(kit::LoadDivGraph("Graphics\\Sheet.bmp", 6, 3, 2, 32, 32, table), 0);
    for (int i = 0; i < 6; ++i) {
        int w = 0, h = 0;
        ASSERT_EQ(kit::GetGraphSize(table[i], &w, &h), 0);
        EXPECT_EQ(w, 32);
        EXPECT_EQ(h, 32);
        for (int j = 0; j < i; ++j) EXPECT_NE(table[i], table[j]);
    }
    // Deleting one frame leaves the others of the sheet alone.
    EXPECT_EQ(kit::DeleteGraph(table[0]), 0);
    // Either size pointer may be null when only the validity of the handle matters.
    EXPECT_EQ(kit::GetGraphSize(table[0], nullptr, nullptr), -1);
    EXPECT_EQ(kit::DrawRotaGraph(50, 50, 1.0, 0.0, table[1], true, false), 0);
}

TEST_F(ImageLoadTest, BadFilesAndBadGridsGiveInvalidHandles) {
    tree.WriteImage("Graphics\\Good.bmp", kittest::Filled(64, 64, 0x808080));
    tree.WriteImage("Graphics\\Good.png", kittest::Filled(64, 64, 0x808080));
    const std::string bmp = tree.ReadBytes("Graphics\\Good.bmp");
    const std::string png = tree.ReadBytes("Graphics\\Good.png");
    tree.WriteBytes("Graphics\\Cut.bmp", bmp.substr(0, bmp.size() / 2));
    // The closing IEND chunk takes 12 bytes, so dropping 20 also cuts into the chunk before it.
    tree.WriteBytes("Graphics\\Cut.png", png.substr(0, png.size() - 20));
    tree.WriteBytes("Graphics\\Empty.png", "");
    tree.WriteBytes("Graphics\\Text.bmp", "not a picture at all, just some words");
    std::string huge = png;
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type.
    huge[16] = huge[17] = huge[18] = huge[19] = '\x7f';  // IHDR width of two thousand million
    tree.WriteBytes("Graphics\\Huge.png", huge);
    std::string garbled = png;
    // The signature and IHDR end at byte 33 and IEND fills the last 12, so the file still begins
    // and ends like a PNG while the image data between is scrambled.
    for (size_t i = 40; i < garbled.size() - 12; ++i) garbled[i] = static_cast<char>(garbled[i] ^ 0x5A);
    tree.WriteBytes("Graphics\\Garbled.png", garbled);

    for (const char* name : {"Graphics\\Missing.bmp", "Graphics\\Cut.bmp", "Graphics\\Cut.png", "Graphics\\Empty.png",
                             "Graphics\\Text.bmp", "Graphics\\Huge.png", "Graphics\\Garbled.png"}) {
        EXPECT_EQ(kit::LoadGraph(name), -1) << name;
        // Filled with 7 so that finding -1 afterwards proves the failed load wrote every entry.
        int table[4] = {7, 7, 7, 7};
        EXPECT_EQ(kit::LoadDivGraph(name, 4, 2, 2, 16, 16, table), -1) << name;
        for (const int handle : table) EXPECT_EQ(handle, -1) << name;
    }

    // A grid larger than the sheet, or with more frames than cells, is refused.
    int table[4] = {7, 7, 7, 7};
    // Two columns of 33 need 66 pixels, and the sheet has 64.
    EXPECT_EQ(kit::LoadDivGraph("Graphics\\Good.bmp", 4, 2, 2, 33, 16, table), -1);
    EXPECT_EQ(table[0], -1);
    // Three columns by one row fit the sheet but give 3 cells for 4 frames.
    EXPECT_EQ(kit::LoadDivGraph("Graphics\\Good.bmp", 4, 3, 1, 16, 16, table), -1);
    EXPECT_EQ(kit::LoadDivGraph("Graphics\\Good.bmp", 4, 2, 2, 0, 16, table), -1);
    // Frames that reach the edge exactly, 2 x 32 = 64, are accepted, which also shows that the
    // refusals above came from the grid and not the file.
    EXPECT_EQ(kit::LoadDivGraph("Graphics\\Good.bmp", 4, 2, 2, 32, 32, table), 0);
}

TEST_F(ImageLoadTest, LargeBackgroundsAreCheckedWhole) {
    // Over four million pixels: checked chunk by chunk rather than decoded.
    tree.WriteImage("Graphics\\BG1.png", kittest::Filled(2100, 2000, 0x336699));
    const std::string png = tree.ReadBytes("Graphics\\BG1.png");
    tree.WriteBytes("Graphics\\Cut.png", png.substr(0, png.size() - 30));
    std::string flipped = png;
    // One changed bit leaves the file's length and structure as they were, so only checking the
    // contents can find it.
    flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 1);
    tree.WriteBytes("Graphics\\Flipped.png", flipped);
    int w = 0, h = 0;
    EXPECT_EQ(kit::GetGraphSize(kit::LoadGraph("Graphics\\BG1.png"), &w, &h), 0);
    EXPECT_EQ(w, 2100);
    EXPECT_EQ(h, 2000);
    EXPECT_EQ(kit::LoadGraph("Graphics\\Cut.png"), -1);
    EXPECT_EQ(kit::LoadGraph("Graphics\\Flipped.png"), -1);
}

TEST_F(ImageLoadTest, InvalidHandlesDoNothing) {
    kit::ClsDrawScreen();
    // Nothing is loaded in this test, so none of these numbers belongs to an image or a font.
    for (const int handle : {-1, 0, 12345}) {
        EXPECT_EQ(kit::DrawGraph(0, 0, handle, true), -1);
        EXPECT_EQ(kit::DrawExtendGraph(0, 0, 10, 10, handle, false), -1);
        EXPECT_EQ(kit::DrawRotaGraph(0, 0, 1.0, 0.0, handle, true, true), -1);
        EXPECT_EQ(kit::DeleteGraph(handle), -1);
        EXPECT_EQ(kit::GetGraphSize(handle, nullptr, nullptr), -1);
        EXPECT_EQ(kit::DrawStringToHandle(0, 0, "x", 0, handle), -1);
        EXPECT_EQ(kit::GetDrawStringWidthToHandle("x", handle), -1);
        EXPECT_EQ(kit::FontFamilyOfHandle(handle), "");
    }
    // A refused draw must not leave a record either.
    EXPECT_TRUE(kit::headless::FrameCalls().empty());
}

TEST_F(ImageLoadTest, HandlesOfAnEarlierSessionStayInvalid) {
    tree.WriteImage("Graphics\\A.bmp", kittest::Filled(8, 8, 0x808080));
    const int before = kit::LoadGraph("Graphics\\A.bmp");
    ASSERT_GE(before, 0);
    kit::End();
    ASSERT_EQ(kit::Init(kit::Backend::Headless), 0);
    EXPECT_EQ(kit::GetGraphSize(before, nullptr, nullptr), -1);
    const int after = kit::LoadGraph("Graphics\\A.bmp");
    // The same file gets a new number after a restart; if numbers were reused, a handle kept from
    // the earlier session would quietly refer to a new image.
    EXPECT_NE(after, before);
}

}  // namespace
