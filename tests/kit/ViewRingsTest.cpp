// Views of opaque pictures written ahead (PrepareGraph): the draw that comes
// for one writes nothing itself and shows the same pixels as an unprepared
// draw, and preparing never takes the texture of the picture on screen.
#include "ScreenFixture.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

using kittest::Picture;

class ViewRingsTest : public kittest::Screen {
protected:
    // Two pictures of flat bands (one with a row of noise every 61 rows),
    // each larger than the screen, loaded and made ready as the title does.
    void SetUp() override {
        kittest::Screen::SetUp();
        for (int k = 0; k < 2; ++k) {
            Picture picture = kittest::Filled(W, H, 0);
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) picture.At(x, y) = Painted(k, x, y);
            }
            const std::string name = k == 0 ? "Graphics\\First.png" : "Graphics\\Second.png";
            tree.WriteImage(name, picture);
            images[k] = kit::LoadOpaqueGraph(name);
            ASSERT_GE(images[k], 0);
        }
        Flip(10000, [] { return kit::testing::ImagesPending(); });
    }

    static uint32_t Painted(int k, int x, int y) {
        if (k == 1 && y % 61 == 0) return (static_cast<uint32_t>(x) * 2654435761u) & 0xFFFFFF;
        return ((static_cast<uint32_t>(x / 70 + k * 3) * 41u & 0xFF) << 16) |
               ((static_cast<uint32_t>(y / 30) * 29u & 0xFF) << 8) | 0x20;
    }

    // Empty frames while `more` says so, at most `limit`.
    template <typename More>
    static void Flip(int limit, More more) {
        for (int frame = 0; frame < limit && more(); ++frame) {
            kit::ScreenFlip();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Draws picture k at (x, y) and checks every 5th pixel of every 3rd row;
    // returns the pixels the draw wrote into its texture itself.
    int64_t DrawAndCheck(int k, int x, int y) {
        kit::ClsDrawScreen();
        const int64_t before = kit::testing::OpaquePixelsWrittenOnDraw();
        kit::DrawGraph(x, y, images[k], false);
        const int64_t written = kit::testing::OpaquePixelsWrittenOnDraw() - before;
        Grab();
        int wrong = 0;
        for (int sy = 0; sy < kit::ScreenHeight; sy += 3) {
            for (int sx = 0; sx < kit::ScreenWidth; sx += 5) {
                const int px = sx - x, py = sy - y;
                const bool inside = px >= 0 && py >= 0 && px < W && py < H;
                const uint32_t want = inside ? Painted(k, px, py) : 0u;
                if (Pixel(sx, sy) != want && wrong++ < 3)
                    ADD_FAILURE() << "picture " << k << " at " << x << "," << y << ": pixel " << sx << "," << sy
                                  << std::hex << " got " << Pixel(sx, sy) << " want " << want;
            }
        }
        kit::ScreenFlip();
        return written;
    }

    static constexpr int W = 3400, H = 2000;
    static constexpr int64_t Screen = int64_t{kit::ScreenWidth} * kit::ScreenHeight;
    int images[2] = {-1, -1};
};

TEST_F(ViewRingsTest, APreparedViewIsDrawnWithoutWritingIt) {
    struct Case {
        int X, Y;             // where the coming draw is asked for
        int DrawX, DrawY;     // where it lands
        int64_t MostWritten;  // pixels the draw may write itself
    };
    const Case cases[] = {
        {-900, -500, -900, -500, 0},                   // exactly the view asked for
        {-1800, -1100, -1800, -1100, 0},               // across the wrap of the texture
        {200, 100, 200, 100, 0},                       // the picture's corner on screen
        {-900, -500, -906, -497, 6 * 900 + 3 * 1600},  // moved a little: only the strips
    };
    for (const Case& c : cases) {
        // The first picture on screen, as the map in play is.
        DrawAndCheck(0, -100, -100);
        DrawAndCheck(0, -104, -100);
        ASSERT_EQ(kit::PrepareGraph(c.X, c.Y, images[1]), 0);
        const int prepared = kit::testing::ViewsPrepared();
        // The picture on screen goes on being drawn meanwhile, writing only
        // what its view gains: preparing never takes its texture.
        for (int frame = 0; frame < 1000 && kit::testing::ViewsPrepared() == prepared; ++frame) {
            EXPECT_LE(DrawAndCheck(0, -104 - frame % 2, -100), int64_t{kit::ScreenHeight});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_LE(DrawAndCheck(1, c.DrawX, c.DrawY), c.MostWritten) << "at " << c.DrawX << "," << c.DrawY;
        // And back: the first picture's texture was not overwritten.
        EXPECT_LE(DrawAndCheck(0, -104, -100), int64_t{kit::ScreenHeight});
    }
}

// Asked for while the picture decodes, as a World asks at start-up, the view
// is written once the decode is done; unasked, the first draw writes it all.
TEST_F(ViewRingsTest, AViewAskedBeforeTheDecodeIsWrittenAfterIt) {
    const int late = kit::LoadOpaqueGraph("Graphics\\Second.png");
    ASSERT_GE(late, 0);
    ASSERT_EQ(kit::PrepareGraph(-50, -60, late), 0);
    Flip(10000, [] { return kit::testing::ImagesPending(); });
    const int prepared = kit::testing::ViewsPrepared();
    Flip(1000, [&] { return kit::testing::ViewsPrepared() == prepared; });
    kit::ClsDrawScreen();
    const int64_t before = kit::testing::OpaquePixelsWrittenOnDraw();
    kit::DrawGraph(-50, -60, late, false);
    EXPECT_EQ(kit::testing::OpaquePixelsWrittenOnDraw() - before, 0);
    kit::ScreenFlip();
    // The same picture at a view nobody asked for.
    EXPECT_EQ(DrawAndCheck(1, -1700, -1000), Screen);
    EXPECT_EQ(kit::PrepareGraph(0, 0, -1), -1);
}

}  // namespace
