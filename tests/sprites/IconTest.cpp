// The desktop icon's drawing: the colour key becomes transparency without
// darkening the edges, the figure is centred with its margin, and a sheet
// scaled up draws the same figure larger.
#include "Icon.h"
#include "SheetRender.h"
#include "SheetSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace sprites;

const uint8_t* PixelAt(const IconImage& icon, int x, int y) {
    return &icon.Pixels[(static_cast<size_t>(y) * static_cast<size_t>(icon.Size) + static_cast<size_t>(x)) * 4];
}

TEST(IconTest, KeyBecomesTransparencyAndEdgesKeepTheirColour) {
    // A 4 x 4 red square in a keyed 16 x 16 frame, shrunk to 2 x 2 with a
    // margin of half its size each side: each icon pixel covers 4 x 4 source
    // pixels, of which the square fills the inner corner 2 x 2.
    Image frame(16, 16);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x) frame.At(x, y) = {200, 40, 20};
    const IconImage icon = MakeIcon(frame, 2, 0.5f);
    ASSERT_EQ(icon.Size, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const uint8_t* p = PixelAt(icon, x, y);
            // Black never mixes into the colour; it only lowers the alpha.
            EXPECT_EQ(p[0], 200);
            EXPECT_EQ(p[1], 40);
            EXPECT_EQ(p[2], 20);
            EXPECT_EQ(p[3], 64) << "a quarter covered at " << x << "," << y;
        }
}

TEST(IconTest, FigureIsCentredWithItsMarginAndCornersAreClear) {
    // A 10 x 20 bar off to one side: the icon is square on its longer side.
    Image frame(64, 64);
    for (int y = 30; y < 50; ++y)
        for (int x = 5; x < 15; ++x) frame.At(x, y) = {10, 20, 200};
    const IconImage icon = MakeIcon(frame, 40, 0.25f);
    // 20 painted rows plus a quarter each side: 30 source rows over 40 pixels.
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (PixelAt(icon, x, y)[3] > 0) {
                if (top < 0) top = y;
                bottom = y;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    // 5 margin rows of 30 end at pixel 6.67, so pixel 6 is partly painted;
    // the 10 columns, centred, span pixels 13.33 to 26.67.
    EXPECT_EQ(top, 6);
    EXPECT_EQ(bottom, 33);
    EXPECT_EQ(left, 13);
    EXPECT_EQ(right, 26);
    EXPECT_EQ(PixelAt(icon, 0, 0)[3], 0);
    EXPECT_EQ(PixelAt(icon, 39, 39)[3], 0);
}

TEST(IconTest, ScaledSheetDrawsTheSameFigureLarger) {
    const std::string text = "sheet Dot.bmp 32 24 1 1\n"
                             "ramp grey #404040 #808080 #c0c0c0\n"
                             "bone arm root 0 0\n"
                             "part dot grey\n"
                             "circ root 0 0 5\n"
                             "cap arm 0 0 6 0 2 2\n"
                             "rest x=16 y=8 arm=0\n"
                             "pose 0 still\n";
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(ParseSheet(text, "dot.txt", ".", &sheet, &error)) << error;
    const auto paintedWidth = [](const Sheet& s) {
        Image frame;
        std::string why;
        EXPECT_TRUE(RenderPose(s, s.Poses[0], &frame, &why)) << why;
        int minX = frame.Width, maxX = -1;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x)
                if (!(frame.At(x, y) == Rgb{})) minX = std::min(minX, x), maxX = std::max(maxX, x);
        return maxX - minX + 1;
    };
    const Sheet scaled = ScaledSheet(sheet, 4);
    EXPECT_EQ(scaled.FrameWidth, 128);
    EXPECT_EQ(scaled.FrameHeight, 96);
    EXPECT_NEAR(paintedWidth(scaled), 4 * paintedWidth(sheet), 4);
}

}  // namespace
