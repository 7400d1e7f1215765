// Checks the generated sprite sheets as the game will load them: every sheet
// of the catalogue decodes at least at its catalogue size, every frame the
// game draws is painted and distinct, and figures stand where the actors'
// drawing offsets need them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stage/EnemyKinds.h"

namespace {

constexpr int Air = -1;  // no ground row for this frame

struct SheetCase {
    std::string File;
    int FrameW, FrameH, Across, Down;
    std::vector<int> Used;    // frames the game draws
    std::vector<int> Ground;  // per used frame: row of the lowest painted pixel, or Air
};

// An enemy's sheet as its row of the enemy kinds lays it out, every frame used.
SheetCase EnemySheet(const std::string& name, std::vector<int> ground) {
    for (const EnemyKind& kind : enemies::Kinds) {
        if (kind.Name != name) continue;
        std::vector<int> used(static_cast<size_t>(kind.FrameCount()));
        for (size_t i = 0; i < used.size(); ++i) used[i] = static_cast<int>(i);
        return {kind.Sheet, kind.FrameWidth, kind.FrameHeight, kind.Across, kind.Down, used, std::move(ground)};
    }
    ADD_FAILURE() << "no enemy kind " << name;
    return {};
}

// Ground rows follow from the capsules and drawing offsets: the ninja's feet
// (and its prone body, drawn 47 px higher) rest on row 189; the samurai,
// enemy ninja, boar, wolf and spider frames are drawn so that their capsule
// bottom is the frame's bottom row; the boss stands on row 224.
const std::vector<SheetCase> Sheets = {
    EnemySheet("Crow", {Air, Air, Air, Air}),
    EnemySheet("Spider", {95, 95}),
    {"Kulipotch.bmp", 256, 256, 5, 1, {0, 1, 2, 3, 4}, {224, Air, Air, Air, Air}},
    EnemySheet("WeakSamurai", {191, 191}),
    EnemySheet("Boar", {95, 95}),
    EnemySheet("Wolf", {191, Air, Air}),
    EnemySheet("WeakNinja", {191, 191, 191}),
    {"Ninja.bmp",
     192,
     192,
     5,
     5,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19},
     {189, 189, 189, 189, 189, 189, 189, 189, 189, 189, 189, 189, 189, 189, 189, Air, 189, 189}},
    {"Cursor.bmp", 36, 36, 3, 1, {0, 1, 2}, {Air, Air, Air}},
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads a sheet and converts it to 24-bit RGB so pixels read the same way
// whatever the file's own layout.
Surface Load(const std::string& file) {
    const std::string path = std::string(VASKOREL_CONTENT_DIR) + "/Graphics/" + file;
    Surface raw(SDL_LoadBMP(path.c_str()), SDL_FreeSurface);
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
}

struct Pixel {
    uint8_t R, G, B;
    bool Painted() const { return R || G || B; }  // pure black is the colour key
};

Pixel At(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
    return {p[0], p[1], p[2]};
}

// A frame cut from its sheet, as the game's grid cut does.
struct Frame {
    int W = 0, H = 0;
    std::vector<Pixel> Pixels;
    int Painted = 0;
    int Top = -1, Bottom = -1, Left = -1, Right = -1;
    double SumX = 0;  // of painted pixels, for the horizontal centre of mass
    bool operator==(const Frame& o) const {
        if (W != o.W || H != o.H) return false;
        for (size_t i = 0; i < Pixels.size(); ++i)
            if (Pixels[i].R != o.Pixels[i].R || Pixels[i].G != o.Pixels[i].G || Pixels[i].B != o.Pixels[i].B)
                return false;
        return true;
    }
};

Frame Cut(const SDL_Surface* s, int x0, int y0, int w, int h) {
    Frame f;
    f.W = w;
    f.H = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = At(s, x0 + x, y0 + y);
            f.Pixels.push_back(p);
            if (!p.Painted()) continue;
            ++f.Painted;
            f.SumX += x;
            if (f.Top < 0) f.Top = y;
            f.Bottom = y;
            if (f.Left < 0 || x < f.Left) f.Left = x;
            if (x > f.Right) f.Right = x;
        }
    return f;
}

std::vector<Frame> CutUsed(const SDL_Surface* s, const SheetCase& c) {
    std::vector<Frame> frames;
    for (const int i : c.Used)
        frames.push_back(Cut(s, (i % c.Across) * c.FrameW, (i / c.Across) * c.FrameH, c.FrameW, c.FrameH));
    return frames;
}

// A new kind's sheet is checked like the others: every row has its case,
// with a ground row (or Air) for each of its frames.
TEST(SpriteContentTest, EveryEnemyKindHasItsSheetChecked) {
    for (const EnemyKind& kind : enemies::Kinds) {
        const auto c =
            std::find_if(Sheets.begin(), Sheets.end(), [&](const SheetCase& s) { return s.File == kind.Sheet; });
        ASSERT_NE(c, Sheets.end()) << kind.Name;
        EXPECT_EQ(c->Ground.size(), c->Used.size()) << kind.Name;
    }
}

TEST(SpriteContentTest, SheetsDecodeAtCatalogueSizeWithPaintedDistinctFrames) {
    for (const SheetCase& c : Sheets) {
        SCOPED_TRACE(c.File);
        const Surface s = Load(c.File);
        ASSERT_TRUE(s) << SDL_GetError();
        ASSERT_GE(s->w, c.FrameW * c.Across);
        ASSERT_GE(s->h, c.FrameH * c.Down);
        const std::vector<Frame> frames = CutUsed(s.get(), c);
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(c.Used[i]));
            // A sliver of paint is not a sprite: ask for at least 4 % of the frame.
            EXPECT_GE(frames[i].Painted * 25, frames[i].W * frames[i].H);
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(frames[i] == frames[j]) << "same as frame " << c.Used[j];
        }
    }
}

// Every actor is drawn centred on the middle of its body, so its figure's
// mass must sit near the frame's middle column.
TEST(SpriteContentTest, FiguresStandOnTheirGroundRowsAroundTheMiddleColumn) {
    for (const SheetCase& c : Sheets) {
        SCOPED_TRACE(c.File);
        const Surface s = Load(c.File);
        ASSERT_TRUE(s);
        const std::vector<Frame> frames = CutUsed(s.get(), c);
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_GT(frames[i].Painted, 0);
            EXPECT_NEAR(frames[i].SumX / frames[i].Painted, c.FrameW / 2.0, c.FrameW / 8.0) << "frame " << c.Used[i];
            if (c.Ground[i] == Air) continue;
            EXPECT_EQ(frames[i].Bottom, c.Ground[i]) << "frame " << c.Used[i];
        }
    }
}

TEST(SpriteContentTest, NinjaCrawlFitsAOneTileTunnel) {
    const Surface s = Load("Ninja.bmp");
    ASSERT_TRUE(s);
    // Drawn 47 px up, a crawl frame's ground is row 189 and a tunnel one
    // tile (96 px) high ends at row 93; nothing may reach into the ceiling.
    for (int i = 13; i <= 16; ++i) {
        const Frame f = Cut(s.get(), (i % 5) * 192, (i / 5) * 192, 192, 192);
        EXPECT_GT(f.Top, 93) << "frame " << i;
        EXPECT_EQ(f.Bottom, 189) << "frame " << i;
        // Lying, not propped on a hand or a foot: the body itself rests on
        // the ground, one unbroken stretch of it within the lowest six rows.
        int run = 0, longest = 0;
        for (int x = 0; x < f.W; ++x) {
            bool down = false;
            for (int y = 184; y <= 189 && !down; ++y) down = f.Pixels[static_cast<size_t>(y * f.W + x)].Painted();
            run = down ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, 80) << "frame " << i << ": the longest stretch on the ground is " << longest << " px";
    }
    // Standing, the body is about one tile wide around the centre column.
    const Frame idle = Cut(s.get(), 0, 0, 192, 192);
    EXPECT_LT(idle.Left, 96);
    EXPECT_GT(idle.Right, 96);
    EXPECT_LT(idle.Top, 40);  // about two tiles tall
}

// The spider's two frames must read apart at a glance (legs spread against
// legs gathered to spring), not as the same figure nudged a few pixels.
TEST(SpriteContentTest, SpiderFramesDifferInShape) {
    const Surface s = Load("Spider.bmp");
    ASSERT_TRUE(s);
    const Frame a = Cut(s.get(), 0, 0, 192, 96), b = Cut(s.get(), 0, 96, 192, 96);
    int either = 0, one = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) {
        either += a.Pixels[i].Painted() || b.Pixels[i].Painted();
        one += a.Pixels[i].Painted() != b.Pixels[i].Painted();
    }
    EXPECT_GE(3 * one, either) << one << " of " << either << " painted pixels differ";
    EXPECT_GE(std::abs((a.Right - a.Left) - (b.Right - b.Left)), 16) << "the legs' span should change";
}

TEST(SpriteContentTest, BossBallIsACentredDiscOfRadius96) {
    const Surface s = Load("Kulipotch.bmp");
    ASSERT_TRUE(s);
    for (int i = 3; i <= 4; ++i) {
        const Frame f = Cut(s.get(), i * 256, 0, 256, 256);
        EXPECT_NEAR(f.Right - f.Left + 1, 192, 3) << "frame " << i;
        EXPECT_NEAR(f.Bottom - f.Top + 1, 192, 3) << "frame " << i;
        EXPECT_NEAR((f.Left + f.Right) / 2.0, 127.5, 2) << "frame " << i;
        EXPECT_NEAR((f.Top + f.Bottom) / 2.0, 127.5, 2) << "frame " << i;
    }
}

TEST(SpriteContentTest, WeaponImagesHaveTheirSizeAndSeeThroughCorners) {
    struct Single {
        const char* File;
        int MinSide, MaxSide;  // the painted extent, in pixels
    };
    // The star has a hit radius of 40, the slash arc is about 200 tall.
    for (const Single& c : {Single{"Shuriken.bmp", 70, 90}, Single{"Sword.bmp", 180, 210}}) {
        SCOPED_TRACE(c.File);
        const Surface s = Load(c.File);
        ASSERT_TRUE(s);
        const Frame f = Cut(s.get(), 0, 0, s->w, s->h);
        const int extent = std::max(f.Right - f.Left, f.Bottom - f.Top) + 1;
        EXPECT_GE(extent, c.MinSide);
        EXPECT_LE(extent, c.MaxSide);
        for (const auto& [x, y] : {std::pair{0, 0}, {s->w - 1, 0}, {0, s->h - 1}, {s->w - 1, s->h - 1}})
            EXPECT_FALSE(At(s.get(), x, y).Painted());
    }
}

}  // namespace
