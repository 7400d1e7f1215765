// Pixels drawn by the SDL backend: frame order, the colour key, rotation and
// mirroring, blend modes, shapes and images split into tiles.
#include "ScreenFixture.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>
#include <numbers>
#include <vector>

namespace {

using kittest::Picture;

// Expected values for Pixel, written as 0xRRGGBB.
constexpr uint32_t Red = 0xFF0000, Blue = 0x0000FF, White = 0xFFFFFF, Green = 0x00FF00;

class DrawTest : public kittest::Screen {};

// Channels within a small tolerance, for blended results.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Compares channel by channel, because the whole numbers mislead: 0x7FFFFF and 0x800000 differ
    // by 1 as integers but by 255 in green and blue.
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(DrawTest, FramesAreCutAlongRowsThenDownward) {
    // Six 8 x 8 cells, three across and two down, each its own colour.
    Picture sheet = kittest::Filled(24, 16, 0);
    const uint32_t colours[6] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) sheet.At(x, y) = colours[(y / 8) * 3 + x / 8];
    tree.WriteImage("Graphics\\Cells.bmp", sheet);
    int table[6];
    ASSERT_EQ(kit::LoadDivGraph("Graphics\\Cells.bmp", 6, 3, 2, 8, 8, table), 0);
    for (int i = 0; i < 6; ++i) kit::DrawGraph(100 + 20 * i, 100, table[i], false);
    Grab();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Pixel(100 + 20 * i, 100), colours[i]) << "frame " << i;
        EXPECT_EQ(Pixel(107 + 20 * i, 107), colours[i]) << "frame " << i;
        EXPECT_EQ(Pixel(108 + 20 * i, 104), 0u) << "frame " << i << " is 8 wide";
    }
}

TEST_F(DrawTest, PureBlackIsTransparentOnlyWhenAsked) {
    Picture ring = kittest::Filled(10, 10, 0x010000);  // near-black stays visible
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) ring.At(x, y) = 0x000000;
    tree.WriteImage("Graphics\\Ring.bmp", ring);
    tree.WriteImage("Graphics\\Ring.png", ring);
    tree.WriteImage("Graphics\\Ring32.png", ring, 32);
    tree.WriteImage("Graphics\\Ring8.bmp", ring, 8);
    for (const char* name :
         {"Graphics\\Ring.bmp", "Graphics\\Ring.png", "Graphics\\Ring32.png", "Graphics\\Ring8.bmp"}) {
        const int image = kit::LoadGraph(name);
        ASSERT_GE(image, 0);
        kit::DrawBox(0, 0, 100, 40, kit::GetColor(255, 255, 255), true);
        kit::DrawGraph(10, 10, image, true);
        kit::DrawGraph(30, 10, image, false);
        kit::DrawRotaGraph(55, 15, 1.0, 0.0, image, true, false);
        Grab();
        EXPECT_EQ(Pixel(15, 15), White) << name << ": keyed black shows what lies under it";
        EXPECT_EQ(Pixel(10, 10), 0x010000u) << name;
        EXPECT_EQ(Pixel(35, 15), 0u) << name << ": an opaque draw shows black";
        EXPECT_EQ(Pixel(55, 15), White) << name;
        EXPECT_EQ(Pixel(50, 10), 0x010000u) << name;
    }
}

TEST_F(DrawTest, RotaGraphCentresScalesRotatesAndMirrors) {
    // Left half red, right half blue.
    Picture arrow = kittest::Filled(20, 10, Red);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) arrow.At(x, y) = Blue;
    tree.WriteImage("Graphics\\Arrow.bmp", arrow);
    const int image = kit::LoadGraph("Graphics\\Arrow.bmp");
    ASSERT_GE(image, 0);
    const double quarter = std::numbers::pi / 2;
    kit::DrawRotaGraph(100, 100, 1.0, 0.0, image, true, false);
    kit::DrawRotaGraph(200, 100, 1.0, 0.0, image, true, true);
    kit::DrawRotaGraph(300, 100, 2.0, 0.0, image, true, false);
    kit::DrawRotaGraph(400, 100, 1.0, quarter, image, true, false);
    kit::DrawRotaGraph(500, 100, 1.0, quarter, image, true, true);
    kit::DrawRotaGraph(600, 100, 1.0, std::numbers::pi, image, true, false);
    Grab();
    // Plain: centred on (100, 100), 20 x 10.
    EXPECT_EQ(Pixel(90, 95), Red);
    EXPECT_EQ(Pixel(109, 104), Blue);
    EXPECT_EQ(Pixel(89, 100), 0u);
    EXPECT_EQ(Pixel(110, 100), 0u);
    EXPECT_EQ(Pixel(100, 94), 0u);
    // Mirrored left-right.
    EXPECT_EQ(Pixel(192, 100), Blue);
    EXPECT_EQ(Pixel(207, 100), Red);
    // Twice the size: 40 x 20.
    EXPECT_EQ(Pixel(281, 91), Red);
    EXPECT_EQ(Pixel(318, 108), Blue);
    EXPECT_EQ(Pixel(277, 100), 0u);
    // A quarter turn is clockwise on the screen: the left half goes up.
    EXPECT_EQ(Pixel(400, 92), Red);
    EXPECT_EQ(Pixel(400, 108), Blue);
    EXPECT_EQ(Pixel(392, 100), 0u);
    // Mirrored first, then turned: the blue half goes up.
    EXPECT_EQ(Pixel(500, 92), Blue);
    EXPECT_EQ(Pixel(500, 108), Red);
    // Half a turn swaps the halves.
    EXPECT_EQ(Pixel(594, 100), Blue);
    EXPECT_EQ(Pixel(606, 100), Red);
}

TEST_F(DrawTest, BlendModesAlphaAndMultiply) {
    const uint32_t white = kit::GetColor(255, 255, 255);
    kit::DrawBox(0, 0, 400, 100, white, true);
    kit::SetDrawBlendMode(kit::BlendAlpha, 128);
    kit::DrawBox(0, 0, 100, 100, kit::GetColor(0, 0, 0), true);
    kit::SetDrawBlendMode(kit::BlendMulA, 30);
    kit::DrawCircle(150, 50, 20, 0, true, 1);
    kit::SetDrawBlendMode(kit::BlendMulA, 255);
    kit::DrawBox(200, 0, 250, 100, kit::GetColor(255, 0, 0), true);
    kit::SetDrawBlendMode(kit::BlendMulA, 0);
    kit::DrawBox(250, 0, 300, 100, kit::GetColor(0, 0, 0), true);
    kit::SetDrawBlendMode(kit::BlendAlpha, 255);
    kit::DrawBox(300, 0, 350, 100, kit::GetColor(0, 0, 255), true);
    kit::SetDrawBlendMode(kit::BlendNone, 77);
    kit::DrawBox(350, 0, 400, 100, kit::GetColor(0, 255, 0), true);
    Grab();
    EXPECT_TRUE(Near(Pixel(50, 50), 0x7F7F7F));
    // The control circle darkens by about 12 % and leaves the rest alone.
    EXPECT_TRUE(Near(Pixel(150, 50), 0xE1E1E1));
    EXPECT_EQ(Pixel(150, 25), White);
    EXPECT_TRUE(Near(Pixel(225, 50), 0xFF0000));
    EXPECT_EQ(Pixel(275, 50), White);
    EXPECT_EQ(Pixel(325, 50), Blue);
    EXPECT_EQ(Pixel(375, 50), Green);
}

TEST_F(DrawTest, BlendModesApplyToImages) {
    tree.WriteImage("Graphics\\Grey.bmp", kittest::Filled(10, 10, 0x000000));
    tree.WriteImage("Graphics\\Blue.bmp", kittest::Filled(10, 10, Blue));
    const int black = kit::LoadGraph("Graphics\\Grey.bmp");
    const int blue = kit::LoadGraph("Graphics\\Blue.bmp");
    kit::DrawBox(0, 0, 100, 20, kit::GetColor(255, 255, 255), true);
    kit::SetDrawBlendMode(kit::BlendAlpha, 128);
    kit::DrawGraph(0, 0, blue, true);
    kit::SetDrawBlendMode(kit::BlendMulA, 255);
    kit::DrawGraph(20, 0, blue, false);
    kit::DrawGraph(40, 0, black, true);  // all keyed: nothing changes
    kit::SetDrawBlendMode(kit::BlendNone, 0);
    Grab();
    EXPECT_TRUE(Near(Pixel(5, 5), 0x7F7FFF));
    EXPECT_TRUE(Near(Pixel(25, 5), Blue));
    EXPECT_EQ(Pixel(45, 5), White);
}

TEST_F(DrawTest, BoxesEndBeforeTheirSecondCornerAndCirclesHaveTheirRadius) {
    const uint32_t white = kit::GetColor(255, 255, 255);
    kit::DrawBox(10, 10, 20, 30, white, true);
    kit::DrawBox(60, 30, 50, 10, white, true);  // corners the other way round
    kit::DrawBox(100, 10, 110, 30, white, false);
    kit::DrawCircle(300, 300, 120, white, true, 1);
    kit::DrawCircle(600, 300, 50, white, false, 3);
    Grab();
    EXPECT_EQ(Pixel(10, 10), White);
    EXPECT_EQ(Pixel(19, 29), White);
    EXPECT_EQ(Pixel(20, 15), 0u);
    EXPECT_EQ(Pixel(15, 30), 0u);
    EXPECT_EQ(Pixel(50, 10), White);
    EXPECT_EQ(Pixel(59, 29), White);
    EXPECT_EQ(Pixel(60, 20), 0u);
    // Outline: the edge pixels only.
    EXPECT_EQ(Pixel(100, 20), White);
    EXPECT_EQ(Pixel(109, 20), White);
    EXPECT_EQ(Pixel(105, 10), White);
    EXPECT_EQ(Pixel(105, 29), White);
    EXPECT_EQ(Pixel(105, 20), 0u);
    EXPECT_EQ(Pixel(110, 20), 0u);
    // Filled circle of radius 120.
    EXPECT_EQ(Pixel(420, 300), White);
    EXPECT_EQ(Pixel(421, 300), 0u);
    EXPECT_EQ(Pixel(300, 180), White);
    EXPECT_EQ(Pixel(300, 179), 0u);
    EXPECT_EQ(Pixel(384, 384), White);  // 84.85 from the centre on each axis
    EXPECT_EQ(Pixel(386, 386), 0u);
    // Ring 3 pixels thick.
    EXPECT_EQ(Pixel(650, 300), White);
    EXPECT_EQ(Pixel(648, 300), White);
    EXPECT_EQ(Pixel(647, 300), 0u);
    EXPECT_EQ(Pixel(600, 300), 0u);
    EXPECT_EQ(Pixel(600, 251), White);
}

// The HUD's translucent circle darkens every pixel of its disc exactly once
// and nothing outside it: black, darkened in place by the kit; in a colour,
// through one cached image, made once and then only copied.
TEST_F(DrawTest, TranslucentCircleDarkensEachPixelOnce) {
    struct Case {
        uint32_t Colour, Inside;
        int ImagesMade;
    };
    // 200 x (1 - 30/255), and 200 x (1 - 30/255 + 30/255 x 128/255).
    const Case cases[] = {{0, 0xB0B0B0, 0}, {kit::GetColor(128, 128, 128), 0xBBBBBB, 1}};
    for (const Case& c : cases) {
        const uint32_t grey = kit::GetColor(200, 200, 200);
        const int before = kit::testing::CircleImagesBuilt();
        for (int frame = 0; frame < 3; ++frame) {
            kit::ClsDrawScreen();
            kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, grey, true);
            kit::SetDrawBlendMode(kit::BlendMulA, 30);
            kit::DrawCircle(800, 450, 120, c.Colour, true, 1);
            kit::SetDrawBlendMode(kit::BlendNone, 0);
            if (frame < 2) kit::ScreenFlip();
        }
        EXPECT_EQ(kit::testing::CircleImagesBuilt() - before, c.ImagesMade);
        Grab();
        const uint32_t inside = Pixel(800, 450);
        EXPECT_TRUE(Near(inside, c.Inside)) << std::hex << inside;
        for (int y = 330; y <= 570; ++y) ASSERT_EQ(Pixel(800, y), inside) << "row " << y;
        for (int x = 680; x <= 920; ++x) ASSERT_EQ(Pixel(x, 450), inside) << "column " << x;
        EXPECT_EQ(Pixel(800, 329), 0xC8C8C8u);
        EXPECT_EQ(Pixel(921, 450), 0xC8C8C8u);
        kit::ScreenFlip();
    }
}

// A picture whose every pixel tells where it came from.
Picture Gradient(int w, int h) {
    // Red counts the column and green the row, each plus one, while sides stay below 256. Blue is
    // 0x41 throughout, so no pixel is the black key. In wider pictures the column runs past 24
    // bits, which is why tests mask such values with 0xFFFFFF.
    Picture picture = kittest::Filled(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.At(x, y) = 0x010101u + static_cast<uint32_t>((x << 16) | (y << 8) | 0x40);
    return picture;
}

TEST_F(DrawTest, ImagesLargerThanTheTextureLimitDrawInPieces) {
    // 96: tiles of 96, 96 and 8 columns, and taller than one 64-row strip.
    kit::testing::SetMaxTextureSide(96);
    const Picture picture = Gradient(200, 150);
    tree.WriteImage("Graphics\\BG.png", picture);
    // Both ways of filling textures: straight into the software renderer's
    // memory, and in strips as on the accelerated renderers.
    for (const bool strips : {false, true}) {
        SCOPED_TRACE(strips ? "strips" : "direct");
        kit::testing::SetStripUploads(strips);
        const int image = kit::LoadGraph("Graphics\\BG.png");
        ASSERT_GE(image, 0);
        kit::ClsDrawScreen();
        kit::DrawGraph(10, 20, image, false);
        kit::DrawRotaGraph(500, 300, 1.0, 0.0, image, false, true);
        kit::DrawRotaGraph(900, 300, 1.0, std::numbers::pi, image, false, false);
        kit::DrawExtendGraph(1000, 500, 1400, 800, image, false);
        Grab();
        kit::testing::SetStripUploads(false);
        int wrong = 0, wrongMirror = 0, wrongTurned = 0, wrongStretched = 0;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                const uint32_t expected = picture.Pixels[static_cast<size_t>(y) * 200 + x];
                wrong += Pixel(10 + x, 20 + y) != expected;
                wrongMirror += Pixel(400 + 199 - x, 225 + y) != expected;
                // Half a turn about the centre; the rotated copy may differ by
                // one pixel of rounding at most, so compare away from edges.
                if (x > 1 && x < 198 && y > 1 && y < 148)
                    wrongTurned += !Near(Pixel(800 + 199 - x, 225 + 149 - y), expected, 3);
                wrongStretched += Pixel(1000 + 2 * x, 500 + 2 * y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(wrongMirror, 0);
        EXPECT_LT(wrongTurned, 200 * 150 / 50);
        EXPECT_EQ(wrongStretched, 0);
    }
}

TEST_F(DrawTest, FullScreenFillsLayerLikeAnyOtherDraw) {
    // The kit defers whole-screen fills; what shows must not change.
    Picture wide = Gradient(1700, 1000);
    wide.At(500, 500) = 0;  // keyed black: an opaque draw still shows it black
    tree.WriteImage("Graphics\\Wide.png", wide);
    const int image = kit::LoadGraph("Graphics\\Wide.png");
    ASSERT_GE(image, 0);
    const uint32_t white = kit::GetColor(255, 255, 255), red = kit::GetColor(255, 0, 0);

    Grab();
    EXPECT_EQ(Pixel(800, 450), 0u) << "a cleared frame is black";

    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 1600, 900, white, true);
    kit::DrawGraph(-10, -10, image, false);
    Grab();
    EXPECT_EQ(Pixel(0, 0), wide.At(10, 10) & 0xFFFFFFu);
    EXPECT_EQ(Pixel(1599, 899), wide.At(1609, 909) & 0xFFFFFFu);
    EXPECT_EQ(Pixel(490, 490), 0u);

    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 1600, 900, white, true);
    kit::DrawGraph(100, 100, image, false);
    Grab();
    EXPECT_EQ(Pixel(50, 50), White);
    EXPECT_EQ(Pixel(150, 150), wide.At(50, 50) & 0xFFFFFFu);

    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 1600, 900, red, true);
    kit::SetDrawBlendMode(kit::BlendAlpha, 128);
    kit::DrawBox(-5, -5, 1605, 905, 0, true);
    kit::SetDrawBlendMode(kit::BlendNone, 0);
    Grab();
    EXPECT_TRUE(Near(Pixel(800, 450), 0x7F0000));

    // Boxes wait with the fill and keep their order; panels that cover the
    // screen together hide it.
    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 1066, 900, white, true);
    kit::DrawBox(1066, 0, 1600, 900, red, true);
    kit::DrawBox(1000, 10, 1100, 20, 0, true);
    Grab();
    EXPECT_EQ(Pixel(10, 10), White);
    EXPECT_EQ(Pixel(1500, 10), Red);
    EXPECT_EQ(Pixel(1050, 15), 0u);
    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 1600, 900, red, true);
    kit::DrawBox(0, 0, 800, 900, white, true);
    kit::DrawBox(100, 100, 200, 200, red, false);
    Grab();
    EXPECT_EQ(Pixel(10, 10), White);
    EXPECT_EQ(Pixel(900, 10), Red);
    EXPECT_EQ(Pixel(100, 150), Red);
    EXPECT_EQ(Pixel(150, 150), White);
    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 800, 900, white, true);
    Grab();
    EXPECT_EQ(Pixel(900, 10), 0u);

    kit::ClsDrawScreen();
    kit::DrawGraph(-10, -10, image, true);  // keyed: not a cover
    Grab();
    EXPECT_EQ(Pixel(490, 490), 0u);
    kit::ClsDrawScreen();
    kit::DrawBox(0, 0, 1600, 900, white, true);
    kit::DrawGraph(-10, -10, image, true);
    Grab();
    EXPECT_EQ(Pixel(490, 490), White);
}

TEST_F(DrawTest, TextLandsWithinItsMeasuredWidthInItsColour) {
    const int font = kit::CreateFontToHandle("Century", 100, 5);
    ASSERT_GE(font, 0);
    const int width = kit::GetDrawStringWidthToHandle("Vaskorel", font);
    kit::DrawBox(0, 0, 1066, 900, kit::GetColor(255, 255, 255), true);
    kit::DrawStringToHandle(776 - width, 250, "Vaskorel", 0, font);
    kit::DrawStringToHandle(100, 500, "Vaskorel", kit::GetColor(255, 0, 0), font);
    Grab();
    int left = 1600, right = -1, top = 900, bottom = -1;
    bool red = false;
    for (int y = 200; y < 450; ++y) {
        for (int x = 0; x < 1066; ++x) {
            if (Pixel(x, y) != White) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    for (int y = 500; y < 600 && !red; ++y)
        for (int x = 100; x < 100 + width && !red; ++x) red = Pixel(x, y) == Red;
    EXPECT_LE(right, 776);
    EXPECT_GE(right, 776 - 15);
    EXPECT_GE(left, 776 - width);
    EXPECT_LE(left, 776 - width + 15);
    EXPECT_GE(top, 250);
    EXPECT_LT(bottom, 350);
    EXPECT_TRUE(red);
}

TEST_F(DrawTest, DamagedFilesGiveInvalidHandlesHereToo) {
    tree.WriteImage("Graphics\\Good.png", Gradient(64, 64));
    tree.WriteImage("Graphics\\Good.bmp", Gradient(64, 64));
    const std::string png = tree.ReadBytes("Graphics\\Good.png");
    const std::string bmp = tree.ReadBytes("Graphics\\Good.bmp");
    tree.WriteBytes("Graphics\\Cut.png", png.substr(0, png.size() - 20));
    tree.WriteBytes("Graphics\\Cut.bmp", bmp.substr(0, bmp.size() - 200));
    EXPECT_EQ(kit::LoadGraph("Graphics\\Cut.png"), -1);
    EXPECT_EQ(kit::LoadGraph("Graphics\\Cut.bmp"), -1);
    EXPECT_EQ(kit::LoadGraph("Graphics\\Missing.png"), -1);
    const int good = kit::LoadGraph("Graphics\\Good.png");
    ASSERT_GE(good, 0);
    kit::DrawGraph(0, 0, good, false);  // the first draw waits for the pixels
    Grab();
    EXPECT_EQ(Pixel(63, 63), 0x010101u + ((63u << 16) | (63u << 8) | 0x40));
}

TEST_F(DrawTest, ScaleAndAngleThatAreNotNumbersDrawNothing) {
    tree.WriteImage("Graphics\\Dot.bmp", kittest::Filled(4, 4, White));
    const int image = kit::LoadGraph("Graphics\\Dot.bmp");
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0, 1e300}) {
        EXPECT_EQ(kit::DrawRotaGraph(50, 50, bad, 0.0, image, true, false), -1);
        EXPECT_EQ(kit::DrawRotaGraph(50, 50, 1.0, bad == -1.0 ? std::nan("") : bad, image, true, false), -1);
    }
    Grab();
    EXPECT_EQ(Pixel(50, 50), 0u);
    // Absurd coordinates neither crash nor wrap around.
    kit::DrawExtendGraph(-2000000000, -2000000000, 2000000000, 2000000000, image, false);
    kit::DrawBox(-2000000000, 5, 2000000000, 6, White, true);
    kit::DrawCircle(10, 10, 2000000000, White, false, 2);
    kit::DrawCircle(10, 10, 2000000000, White, true, 2);
    Grab();
    EXPECT_EQ(Pixel(1500, 5), White);
}

}  // namespace

namespace {

// A picture painted in flat bands like our backgrounds, with pure black among
// them and every 97th row noise (kept as plain pixels rather than runs).
uint32_t Painted(int x, int y) {
    if (y % 97 == 0) return (static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u) & 0xFFFFFF;
    if ((x / 50 + y / 40) % 5 == 0) return 0;
    return ((static_cast<uint32_t>(x / 50) * 37u & 0xFF) << 16) | ((static_cast<uint32_t>(y / 40) * 23u & 0xFF) << 8) |
           0x40;
}

}  // namespace

TEST_F(DrawTest, OpaquePicturesShowTheRightWindowWhereverTheViewMoves) {
    constexpr int W = 2600, H = 1400;
    Picture picture = kittest::Filled(W, H, 0);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) picture.At(x, y) = Painted(x, y);
    }
    tree.WriteImage("Graphics\\Wide.png", picture);
    const int wide = kit::LoadOpaqueGraph("Graphics\\Wide.png");
    ASSERT_GE(wide, 0);
    // As on the title: the picture is made ready after presents, not by a draw.
    for (int frame = 0; frame < 10000 && kit::testing::ImagesPending(); ++frame) {
        kit::ScreenFlip();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int buildsBefore = kit::testing::BuildsOnDraw();

    struct Spot {
        int X, Y;
    };
    // Jumps, small scrolls both ways, the picture's edges inside the screen,
    // small scrolls back and forth over the screen-sized wrap.
    const Spot spots[] = {{0, 0},         {-3, -2},      {-900, -400},  {-897, -404},  {-905, -395},
                          {-2000, -1000}, {300, 200},    {-900, -400},  {-1300, -700}, {-1597, -897},
                          {-1602, -903},  {-1596, -899}, {-1604, -896}, {-1000, -500}};
    for (const Spot& s : spots) {
        kit::ClsDrawScreen();
        const int copiesBefore = kit::testing::OpaqueCopies();
        kit::DrawGraph(s.X, s.Y, wide, true);  // no key: black stays black even when asked for transparency
        // One copy of the screen whatever the view: split at the wrap it would cost several times as much.
        EXPECT_EQ(kit::testing::OpaqueCopies() - copiesBefore, 1) << "drawn at " << s.X << ", " << s.Y;
        Grab();
        int wrong = 0;
        for (int y = 0; y < kit::ScreenHeight; y += 7) {
            for (int x = 0; x < kit::ScreenWidth; x += 5) {
                const int px = x - s.X, py = y - s.Y;
                const bool inside = px >= 0 && py >= 0 && px < W && py < H;
                const uint32_t want = inside ? Painted(px, py) : 0u;
                if (Pixel(x, y) != want && wrong++ < 3)
                    ADD_FAILURE() << x << "," << y << std::hex << " got " << Pixel(x, y) << " want " << want;
            }
        }
        EXPECT_EQ(wrong, 0) << "drawn at " << s.X << ", " << s.Y;
        EXPECT_EQ(kit::testing::BuildsOnDraw(), buildsBefore) << "drawn at " << s.X << ", " << s.Y;
        kit::ScreenFlip();
    }
    EXPECT_EQ(kit::testing::BuildsOnDraw(), buildsBefore);

    // Scaled, it takes the general road (whole textures, made once).
    kit::ClsDrawScreen();
    kit::DrawExtendGraph(0, 0, W / 2, H / 2, wide, false);
    Grab();
    EXPECT_EQ(Pixel(300, 200), Painted(601, 401) == Painted(600, 400) ? Painted(600, 400) : Pixel(300, 200));
    EXPECT_EQ(Pixel(326, 201), Painted(652, 402));
    EXPECT_EQ(kit::testing::BuildsOnDraw(), buildsBefore + 1);
}

// The fade's veil over the whole screen is darkened by the kit itself; it
// must give the pixels of the renderer's own blended fill, which a box one
// row short of the screen still gets.
TEST_F(DrawTest, FullScreenVeilGivesTheBlendedFillsPixels) {
    Picture picture = kittest::Filled(kit::ScreenWidth, kit::ScreenHeight, 0);
    for (int y = 0; y < kit::ScreenHeight; ++y)
        for (int x = 0; x < kit::ScreenWidth; ++x)
            picture.At(x, y) = static_cast<uint32_t>(((x & 0xFF) << 16) | ((y & 0xFF) << 8) | ((x + y) & 0xFF));
    tree.WriteImage("Graphics\\Everything.bmp", picture);
    const int image = kit::LoadOpaqueGraph("Graphics\\Everything.bmp");
    ASSERT_GE(image, 0);
    for (const int alpha : {1, 100, 247}) {
        std::vector<uint32_t> frames[2];
        for (int full = 0; full < 2; ++full) {
            kit::ClsDrawScreen();
            kit::DrawGraph(0, 0, image, false);
            kit::SetDrawBlendMode(kit::BlendAlpha, alpha);
            kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight - (full ? 0 : 1), 0, true);
            kit::SetDrawBlendMode(kit::BlendNone, 0);
            frames[full] = kit::testing::ReadScreen();
            kit::ScreenFlip();
        }
        ASSERT_EQ(frames[0].size(), frames[1].size());
        const size_t shared = static_cast<size_t>(kit::ScreenWidth) * (kit::ScreenHeight - 1);
        size_t differing = 0;
        for (size_t i = 0; i < shared; ++i) differing += frames[0][i] != frames[1][i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "alpha " << alpha;
        EXPECT_NE(frames[1][0], 0u);
    }
}

// How many pixels two screens read back differ in (all, when their sizes do).
size_t DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    return differing;
}

// A frame that begins with the same fills as the one before fills again
// only where that frame drew; whatever was drawn in between, every frame
// must come out exactly as if the whole screen had been filled again.
TEST_F(DrawTest, RememberedScreenGivesTheSamePixelsAsAWholeFill) {
    const int large = kit::CreateFontToHandle("Century", 100, 5);
    const int medium = kit::CreateFontToHandle("Century", 50, 5);
    ASSERT_GE(medium, 0);
    tree.WriteImage("Graphics\\Back.png", Gradient(1600, 900));
    const int back = kit::LoadGraph("Graphics\\Back.png");
    ASSERT_TRUE(large >= 0 && back >= 0);
    const uint32_t white = kit::GetColor(255, 255, 255), red = kit::GetColor(255, 0, 0);
    const auto credits = [&](int k, int lines) {
        kit::ClsDrawScreen();
        for (int i = 0; i < lines; ++i) {
            kit::DrawStringToHandle(100 + (i % 5) * 300, 700 - 9 * k + 12 * i, i % 3 ? "Vaskorel team" : "GAME CLEAR",
                                    white, i % 2 ? medium : large);
        }
        kit::DrawStringToHandle(1500, -30 + k, "cut at the edges", white, large);
    };
    const auto title = [&](uint32_t colour, const char* text) {
        kit::ClsDrawScreen();
        kit::DrawBox(0, 0, 1066, 900, white, true);
        kit::DrawBox(1066, 0, 1600, 900, 0, true);
        kit::DrawStringToHandle(300, 250, text, colour, large);
        kit::DrawStringToHandle(1000, 600, "over both panels", white, medium);
    };
    // Each step draws one frame.
    const std::vector<std::function<void()>> steps{
        [&] { credits(0, 6); },
        [&] { credits(1, 6); },
        [&] { credits(2, 4); },
        [&] { title(0, "Vaskorel"); },
        [&] { title(0, "Vaskorel"); },
        [&] { title(red, "Vaskorel"); },
        [&] { title(red, "Vaskore"); },
        [&] {
            title(0, "Vaskorel");
            kit::SetDrawBlendMode(kit::BlendAlpha, 100);
            kit::DrawBox(200, 200, 700, 500, red, true);
            kit::DrawStringToHandle(400, 400, "half there", white, medium);
            kit::SetDrawBlendMode(kit::BlendNone, 0);
        },
        [&] { title(0, "Vaskorel"); },
        [&] { kit::DrawStringToHandle(500, 700, "drawn over the last frame", red, medium); },
        [&] { title(0, "Vaskorel"); },
        [&] { credits(3, 80); },
        [&] { credits(4, 6); },
        [&] { credits(5, 6); },
        [&] {
            kit::ClsDrawScreen();
            kit::DrawBox(0, 0, 1600, 900, red, true);
            kit::DrawStringToHandle(100, 100, "on red", white, large);
        },
        [&] { credits(6, 6); },
        [&] {
            kit::ClsDrawScreen();
            kit::DrawGraph(0, 0, back, false);
            kit::DrawStringToHandle(100, 100, "on a picture", white, large);
        },
        [&] { credits(7, 6); },
        [&] { credits(8, 6); },
    };
    std::vector<std::vector<uint32_t>> shown[2];
    for (int remembered = 0; remembered < 2; ++remembered) {
        kit::testing::SetScreenMemory(remembered == 1);
        for (const auto& step : steps) {
            step();
            shown[remembered].push_back(kit::testing::ReadScreen());
            kit::ScreenFlip();
        }
    }
    kit::testing::SetScreenMemory(true);
    for (size_t frame = 0; frame < steps.size(); ++frame) {
        EXPECT_EQ(DifferingPixels(shown[0][frame], shown[1][frame]), 0u) << "frame " << frame;
    }
}

// A text is drawn as the inked parts of its texture only; under every blend
// mode the screen must come out as if the whole texture had been drawn.
TEST_F(DrawTest, TextDrawnByItsInkGivesTheWholeTexturesPixels) {
    const int large = kit::CreateFontToHandle("Century", 100, 5);
    const int menu = kit::CreateFontToHandle("MS Mincho", 40, 5);
    tree.WriteImage("Graphics\\Back.png", Gradient(1600, 900));
    const int back = kit::LoadGraph("Graphics\\Back.png");
    ASSERT_TRUE(large >= 0 && menu >= 0 && back >= 0);
    const struct {
        int Mode, Parameter;
    } blends[] = {{kit::BlendNone, 0}, {kit::BlendAlpha, 100}, {kit::BlendMulA, 200}};
    for (const auto& blend : blends) {
        std::vector<uint32_t> frames[2];
        for (int ink = 0; ink < 2; ++ink) {
            kit::testing::SetTextInkOnly(ink == 1);
            kit::ClsDrawScreen();
            kit::DrawGraph(0, 0, back, false);
            kit::SetDrawBlendMode(blend.Mode, blend.Parameter);
            kit::DrawStringToHandle(100, 100, "Programming              Vaskorel team", kit::GetColor(255, 255, 255),
                                    large);
            kit::DrawStringToHandle(100, 300, "i", 0, large);
            kit::DrawStringToHandle(100, 400, "     ", kit::GetColor(255, 0, 0), large);
            kit::DrawStringToHandle(1400, 850, "past the corner", kit::GetColor(0, 200, 50), large);
            kit::DrawStringToHandle(300, 500, "ハードモード  終了", kit::GetColor(255, 255, 255), menu);
            kit::SetDrawBlendMode(kit::BlendNone, 0);
            frames[ink] = kit::testing::ReadScreen();
            kit::ScreenFlip();
        }
        kit::testing::SetTextInkOnly(true);
        EXPECT_EQ(DifferingPixels(frames[0], frames[1]), 0u) << "blend mode " << blend.Mode;
    }
}

// Texts are drawn from cached images: a new colour needs no new image but
// must show, a new text needs one, and a frame of thousands of different
// texts leaves the cache within its bound.
TEST_F(DrawTest, CachedTextsFollowTheirTextAndColourAndStayBounded) {
    const int font = kit::CreateFontToHandle("Century", 100, 5);
    ASSERT_GE(font, 0);
    // The pixels of the box (100, 100)-(700, 200) as drawn by one frame.
    const auto shown = [&](const char* text, uint32_t colour) {
        kit::ClsDrawScreen();
        kit::DrawStringToHandle(100, 100, text, colour, font);
        Grab();
        std::vector<uint32_t> box;
        for (int y = 100; y < 200; ++y)
            for (int x = 100; x < 700; ++x) box.push_back(Pixel(x, y));
        kit::ScreenFlip();
        return box;
    };
    const int built = kit::testing::TextImagesBuilt();
    const std::vector<uint32_t> white = shown("Vaskorel", White);
    EXPECT_EQ(kit::testing::TextImagesBuilt(), built + 1);
    EXPECT_EQ(shown("Vaskorel", White), white);
    const std::vector<uint32_t> red = shown("Vaskorel", Red);
    EXPECT_EQ(kit::testing::TextImagesBuilt(), built + 1) << "a colour is not a new image";
    size_t whitePixels = 0, redPixels = 0;
    for (size_t i = 0; i < white.size(); ++i) {
        whitePixels += white[i] == White ? 1 : 0;
        redPixels += red[i] == Red ? 1 : 0;
        if (white[i] == White) {
            EXPECT_EQ(red[i], Red) << "pixel " << i;
        }
    }
    EXPECT_GT(whitePixels, 500u);
    EXPECT_EQ(whitePixels, redPixels);
    EXPECT_NE(shown("Vaskorex", White), white);
    EXPECT_EQ(kit::testing::TextImagesBuilt(), built + 2);

    kit::ClsDrawScreen();
    for (int i = 0; i < 3000; ++i) kit::DrawFormatStringToHandle(i % 1500, 300 + i % 500, White, font, "%d", i);
    kit::ScreenFlip();
    EXPECT_LE(kit::testing::TextImagesCached(), 1024);
    EXPECT_EQ(shown("Vaskorel", White), white) << "a text dropped from the cache draws again";
}

// Sprites drawn at their own size under an opaque blend are written into the
// screen's pixels by the kit, skipping the key; every pixel must still be
// what SDL's blended copy gives. The same frame is drawn both ways and
// compared whole: sheets of every layout, the shipped ones among them, cut
// into frames and tiles, mirrored, at half pixels, clipped at each edge and
// corner, over a picture and over each other, mixed with the draws that keep
// SDL's road (partly transparent pixels, translucent and multiplying blends,
// scaled, turned, upside down, unkeyed).
TEST_F(DrawTest, OwnSpriteCopiesGiveTheBlendedCopysPixels) {
    Picture backdrop = kittest::Filled(kit::ScreenWidth, kit::ScreenHeight, 0);
    for (int y = 0; y < kit::ScreenHeight; ++y)
        for (int x = 0; x < kit::ScreenWidth; ++x)
            backdrop.At(x, y) = static_cast<uint32_t>(((x & 0xFF) << 16) | ((y & 0xFF) << 8) | ((x ^ y) & 0xFF));
    tree.WriteImage("Graphics\\Backdrop.bmp", backdrop);

    // Three 37 x 23 frames of scattered colour with holes of pure black and
    // specks of near-black, which must show.
    Picture keyed = kittest::Filled(111, 23, 0);
    for (int y = 0; y < keyed.Height; ++y) {
        for (int x = 0; x < keyed.Width; ++x) {
            const int cell = (x * 7 + y * 3) % 11;
            keyed.At(x, y) = cell < 3    ? 0u
                             : cell == 3 ? 0x010000u
                                         : static_cast<uint32_t>((x * 40503 + y * 9973) & 0xFFFFFF) | 0x404040u;
        }
    }
    tree.WriteImage("Graphics\\Keyed.bmp", keyed);
    tree.WriteImage("Graphics\\Keyed8.bmp", keyed, 8);
    Picture clear = keyed;  // coloured pixels with alpha 0 are holes too
    clear.Alpha.assign(clear.Pixels.size(), 0xFF);
    for (size_t i = 0; i < clear.Pixels.size(); i += 5) clear.Alpha[i] = 0;
    tree.WriteImage("Graphics\\Clear.png", clear, 32);
    Picture soft = clear;  // a painted edge: half transparent
    for (int x = 0; x < soft.Width; ++x) soft.Alpha[static_cast<size_t>(x)] = 128;
    tree.WriteImage("Graphics\\Soft.png", soft, 32);

    const int back = kit::LoadOpaqueGraph("Graphics\\Backdrop.bmp");
    int frames[3];
    ASSERT_EQ(kit::LoadDivGraph("Graphics\\Keyed.bmp", 3, 3, 1, 37, 23, frames), 0);
    std::vector<int> sprites(frames, frames + 3);
    for (const char* name : {"Graphics\\Keyed.bmp", "Graphics\\Keyed8.bmp", "Graphics\\Clear.png"})
        sprites.push_back(kit::LoadGraph(name));
    const int softImage = kit::LoadGraph("Graphics\\Soft.png");
    sprites.push_back(softImage);
    kit::SetContentRoot(VASKOREL_CONTENT_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VASKOREL_CONTENT_DIR) + "/Graphics")) {
        if (entry.path().extension() == ".bmp")
            sprites.push_back(kit::LoadGraph("Graphics\\" + entry.path().filename().string()));
    }
    const auto waitForImages = [] {
        for (int frame = 0; frame < 600 && kit::testing::ImagesPending(); ++frame) kit::ScreenFlip();
    };
    waitForImages();
    kit::SetContentRoot(tree.Root().string());
    // A sheet cut into 16 x 16 textures: frames straddle them.
    kit::testing::SetMaxTextureSide(16);
    sprites.push_back(kit::LoadGraph("Graphics\\Keyed.bmp"));
    waitForImages();
    kit::testing::SetMaxTextureSide(0);
    ASSERT_GE(back, 0);
    for (const int sprite : sprites) ASSERT_GE(sprite, 0);
    ASSERT_GT(sprites.size(), 10u) << "the shipped sheets are missing";

    enum Draw { Plain, Centred, Mirrored, Reversed, UpsideDown, Doubled, Turned, Unkeyed };
    struct Blend {
        int Mode, Parameter;
    };
    const Draw draws[] = {Plain, Centred, Mirrored, Reversed, UpsideDown, Doubled, Turned, Unkeyed};
    const Blend blends[] = {{kit::BlendNone, 0}, {kit::BlendAlpha, 255}, {kit::BlendAlpha, 128}, {kit::BlendMulA, 200}};
    const auto drawFrame = [&] {
        kit::ClsDrawScreen();
        kit::DrawGraph(0, 0, back, false);
        int turn = 0;
        for (const int sprite : sprites) {
            int w = 0, h = 0;
            kit::GetGraphSize(sprite, &w, &h);
            // Inside, across every edge and corner, and just off the screen.
            const int xs[] = {300 + turn * 13 % 900, -w / 2, kit::ScreenWidth - w / 2, -w - 1, kit::ScreenWidth};
            const int ys[] = {200 + turn * 29 % 500, -h / 2, kit::ScreenHeight - h / 3, -h, kit::ScreenHeight + 1};
            for (const int x : xs) {
                for (const int y : ys) {
                    const Draw draw = draws[turn % std::size(draws)];
                    const Blend blend = blends[turn / 3 % std::size(blends)];
                    ++turn;
                    kit::SetDrawBlendMode(blend.Mode, blend.Parameter);
                    switch (draw) {
                    case Plain:
                        kit::DrawGraph(x, y, sprite, true);
                        break;
                    case Centred:
                        kit::DrawRotaGraph(x + w / 2, y + h / 2, 1.0, 0.0, sprite, true, false);
                        break;
                    case Mirrored:
                        kit::DrawRotaGraph(x + w / 2, y + h / 2, 1.0, 0.0, sprite, true, true);
                        break;
                    case Reversed:
                        kit::DrawExtendGraph(x + w, y, x, y + h, sprite, true);
                        break;
                    case UpsideDown:
                        kit::DrawExtendGraph(x, y + h, x + w, y, sprite, true);
                        break;
                    case Doubled:
                        kit::DrawExtendGraph(x, y, x + 2 * w, y + 2 * h, sprite, true);
                        break;
                    case Turned:
                        kit::DrawRotaGraph(x, y, 1.0, 0.7, sprite, true, turn % 2 == 0);
                        break;
                    case Unkeyed:
                        kit::DrawGraph(x, y, sprite, false);
                        break;
                    }
                }
            }
        }
        kit::SetDrawBlendMode(kit::BlendNone, 0);
    };
    std::vector<uint32_t> screens[2];
    int ownCopies[2] = {};
    for (int own = 0; own < 2; ++own) {
        kit::testing::SetOwnScreenWrites(own == 1);
        const int before = kit::testing::OwnSpriteCopies();
        drawFrame();
        ownCopies[own] = kit::testing::OwnSpriteCopies() - before;
        screens[own] = kit::testing::ReadScreen();
        kit::ScreenFlip();
    }
    kit::testing::SetOwnScreenWrites(true);
    EXPECT_EQ(ownCopies[0], 0);
    EXPECT_GT(ownCopies[1], 20) << "the kit's own copies were hardly used";
    ASSERT_EQ(screens[0].size(), screens[1].size());
    size_t differing = 0;
    for (size_t i = 0; i < screens[0].size(); ++i) {
        if (screens[0][i] != screens[1][i] && differing++ < 5) {
            ADD_FAILURE() << "at " << i % kit::ScreenWidth << "," << i / kit::ScreenWidth << std::hex << ": SDL gives "
                          << screens[0][i] << ", the kit " << screens[1][i];
        }
    }
    EXPECT_EQ(differing, 0u);

    // Every sheet takes the kit's own road but the one with partly
    // transparent pixels, which must be blended.
    for (const int sprite : sprites) {
        const int before = kit::testing::OwnSpriteCopies();
        kit::DrawGraph(100, 100, sprite, true);
        if (sprite == softImage) {
            EXPECT_EQ(kit::testing::OwnSpriteCopies(), before);
        } else {
            EXPECT_GT(kit::testing::OwnSpriteCopies(), before) << "image " << sprite;
        }
    }
}
