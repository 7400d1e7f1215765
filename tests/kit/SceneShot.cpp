// Draws one scene through the SDL backend and keeps the whole window as the
// player sees it, or compares two such pictures. The renderer comparison
// test runs it under X at several screen sizes, once with SDL's software
// renderer and once with OpenGL, and compares the pictures.
//
//   kit_scene_shot shoot OUT_DIR      writes OUT_DIR/scene-N.ppm
//   kit_scene_shot compare DIR_A DIR_B
//
// The scene: a smooth opaque background, turned stars across the corners
// and edges, the HUD's bar and its translucent control circle, then the same
// under the fade-in veil, then the death fade's grey with a sprite on it.
#include "KitFiles.h"
#include "kit/Kit.h"
#include "kit/Testing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Shots = 3;
constexpr int StarSide = 64;
constexpr int SpriteSide = 96;

struct Star {
    int X, Y;
    double Scale, Angle;
};
// Centres in drawing-area pixels; those at the corners reach past the edges.
const Star stars[] = {
    {20, 20, 1.0, 0.7},    {1580, 20, 1.5, 2.1}, {20, 880, 1.5, -0.4},  {1580, 880, 1.0, 1.2},
    {800, 24, 0.75, 0.35}, {24, 450, 1.25, 5.0}, {1200, 640, 2.0, 0.9}, {420, 300, 1.0, 3.0},
};

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

kittest::Picture Painted(int w, int h, uint32_t (*colour)(int x, int y)) {
    kittest::Picture picture = kittest::Filled(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.At(x, y) = colour(x, y);
    return picture;
}

// Colours change by at most one level a pixel, so how a renderer samples a
// scaled picture cannot move a level by more than a step or two.
uint32_t Background(int x, int y) {
    const auto r = static_cast<uint32_t>(60 + x * 150 / 1600);
    const auto g = static_cast<uint32_t>(200 - y * 160 / 900);
    const auto b = static_cast<uint32_t>(90 + (x + y) * 100 / 2500);
    return r << 16 | g << 8 | b;
}

// A blunt eight-sided star in two colours on the black key: no point
// thinner than a few pixels, whose sampling would differ wholesale.
uint32_t StarPixel(int x, int y) {
    const double dx = std::abs(x + 0.5 - StarSide / 2.0), dy = std::abs(y + 0.5 - StarSide / 2.0);
    const double reach = StarSide / 2.0 - 2;
    if (dx + dy > reach * 1.3 || dx > reach || dy > reach) return 0;
    return dx + dy < reach / 2 ? 0xF0F0F0u : 0xE0B020u;
}

uint32_t SpritePixel(int x, int y) { return (x / 8 + y / 8) % 2 ? 0x3050C0u : (x < 4 || y < 4 ? 0 : 0xC04030u); }

void DrawScene(int shot, int background, int star, int sprite) {
    kit::ClsDrawScreen();
    if (shot == 2) {
        // The death fade: the scene gone under grey, the fallen sprite on it.
        kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, kit::GetColor(170, 170, 170), true);
        kit::DrawRotaGraph(kit::ScreenWidth / 2, kit::ScreenHeight / 2, 1.0, 0.0, sprite, true, false);
        return;
    }
    kit::DrawGraph(0, 0, background, false);
    for (const Star& s : stars) kit::DrawRotaGraph(s.X, s.Y, s.Scale, s.Angle, star, true, false);
    kit::DrawBox(32, 45, 352, 90, 0, true);
    kit::DrawBox(32, 45, 256, 90, kit::GetColor(255, 0, 0), true);
    kit::SetDrawBlendMode(kit::BlendMulA, 30);
    kit::DrawCircle(800, 450, 120, 0, true, 1);
    kit::SetDrawBlendMode(kit::BlendNone, 0);
    if (shot == 1) {
        kit::SetDrawBlendMode(kit::BlendAlpha, 255 - 8 * 12);
        kit::DrawBox(0, 0, kit::ScreenWidth, kit::ScreenHeight, 0, true);
        kit::SetDrawBlendMode(kit::BlendNone, 0);
    }
}

int Shoot(const fs::path& out) {
    if (kit::Init(kit::Backend::Sdl) != 0) return 1;
    const kittest::ContentTree content;
    content.WriteImage("background.bmp", Painted(kit::ScreenWidth, kit::ScreenHeight, Background));
    content.WriteImage("star.bmp", Painted(StarSide, StarSide, StarPixel));
    content.WriteImage("sprite.bmp", Painted(SpriteSide, SpriteSide, SpritePixel));
    const int background = kit::LoadOpaqueGraph("background.bmp");
    const int star = kit::LoadGraph("star.bmp");
    const int sprite = kit::LoadGraph("sprite.bmp");
    // A few frames for the window manager to give the window its size and
    // for every image to be ready. On a busy machine the window manager may
    // take longer than those frames: where the screen's size is known, wait
    // until the window has it.
    int wantW = 0;
    int wantH = 0;
    if (const char* screen = std::getenv("VASKOREL_X_SCREEN")) {
        if (std::sscanf(screen, "%dx%d", &wantW, &wantH) != 2) wantW = wantH = 0;
    }
    const auto sized = [&]() {
        if (wantW <= 0) return true;
        int w = 0, h = 0;
        kit::testing::ReadWindow(&w, &h);
        return w == wantW && h == wantH;
    };
    for (int frame = 0; frame < 60 || kit::testing::ImagesPending() || !sized(); ++frame) {
        kit::ProcessMessage();
        DrawScene(0, background, star, sprite);
        kit::ScreenFlip();
        if (frame > 6000) break;
    }
    if (background < 0 || star < 0 || sprite < 0) {
        std::fprintf(stderr, "scene: an image did not load\n");
        kit::End();
        return 1;
    }
    std::fprintf(stderr, "scene: %s renderer (%s)\n", kit::testing::RendererKind(),
                 kit::testing::RendererName().c_str());
    fs::create_directories(out);
    for (int shot = 0; shot < Shots; ++shot) {
        kit::ProcessMessage();
        DrawScene(shot, background, star, sprite);
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = kit::testing::ReadWindow(&w, &h);
        kit::ScreenFlip();
        if (pixels.empty()) {
            std::fprintf(stderr, "scene: the window could not be read\n");
            kit::End();
            return 1;
        }
        std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
        for (const uint32_t p : pixels) {
            ppm.push_back(static_cast<char>((p >> 16) & 0xFF));
            ppm.push_back(static_cast<char>((p >> 8) & 0xFF));
            ppm.push_back(static_cast<char>(p & 0xFF));
        }
        Write(out / ("scene-" + std::to_string(shot) + ".ppm"), ppm);
    }
    kit::End();
    return 0;
}

struct Picture {
    int W = 0, H = 0;
    std::vector<uint8_t> Rgb;
    int At(int x, int y, int c) const {
        return Rgb[(static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)) * 3 +
                   static_cast<size_t>(c)];
    }
};

bool ReadPpm(const fs::path& file, Picture* picture) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int depth = 0;
    in >> magic >> picture->W >> picture->H >> depth;
    in.get();
    if (magic != "P6" || depth != 255 || picture->W <= 0 || picture->H <= 0) return false;
    picture->Rgb.resize(static_cast<size_t>(picture->W) * static_cast<size_t>(picture->H) * 3);
    in.read(reinterpret_cast<char*>(picture->Rgb.data()), static_cast<std::streamsize>(picture->Rgb.size()));
    return static_cast<bool>(in);
}

constexpr int Tolerance = 6;  // levels of 255
// Drawing-area pixels an image's edge may move by: where an output pixel's
// centre falls exactly on a pixel boundary (scales of 3/4, 2/3) the
// renderers round that tie differently.
constexpr int EdgeSlack = 2;

int Difference(const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.At(ax, ay, c) - b.At(bx, by, c)));
    return worst;
}

// Whether pixel (x, y) of `a` is found in `b` within `slack` output pixels.
bool FoundNearby(const Picture& a, const Picture& b, int x, int y, int slack) {
    for (int dy = -slack; dy <= slack; ++dy) {
        for (int dx = -slack; dx <= slack; ++dx) {
            const int bx = x + dx, by = y + dy;
            if (bx >= 0 && by >= 0 && bx < b.W && by < b.H && Difference(a, x, y, b, bx, by) <= Tolerance) return true;
        }
    }
    return false;
}

// Counts the pixels that differ by more than the tolerance, excusing those
// along the edges of the images (the stars, the sprite) that the other
// picture has within the edge slack.
long CountFaults(const Picture& a, const Picture& b, int* firstX, int* firstY) {
    const double scale = std::min(a.W / 1600.0, a.H / 900.0);
    const double ox = (a.W - std::floor(1600 * scale)) / 2, oy = (a.H - std::floor(900 * scale)) / 2;
    const int slack = static_cast<int>(std::ceil(EdgeSlack * scale));
    long faults = 0;
    for (int y = 0; y < a.H; ++y) {
        for (int x = 0; x < a.W; ++x) {
            if (Difference(a, x, y, b, x, y) <= Tolerance) continue;
            bool inImage = false;
            for (const Star& s : stars) {
                const double reach = (StarSide * s.Scale * 0.75 + EdgeSlack) * scale;
                const double rdx = x - (ox + s.X * scale), rdy = y - (oy + s.Y * scale);
                inImage = inImage || rdx * rdx + rdy * rdy <= reach * reach;
            }
            const double sx = (x - ox) / scale, sy = (y - oy) / scale;  // the sprite of the grey shot
            inImage = inImage || (std::abs(sx - 800) <= SpriteSide / 2 + EdgeSlack &&
                                  std::abs(sy - 450) <= SpriteSide / 2 + EdgeSlack);
            if (inImage && FoundNearby(a, b, x, y, slack) && FoundNearby(b, a, x, y, slack)) continue;
            if (faults++ == 0) {
                *firstX = x;
                *firstY = y;
            }
        }
    }
    return faults;
}

int Compare(const fs::path& first, const fs::path& second) {
    int failed = 0;
    for (int shot = 0; shot < Shots; ++shot) {
        const std::string name = "scene-" + std::to_string(shot) + ".ppm";
        Picture a, b;
        if (!ReadPpm(first / name, &a) || !ReadPpm(second / name, &b)) {
            std::fprintf(stderr, "compare: %s is missing or unreadable\n", name.c_str());
            return 1;
        }
        if (a.W != b.W || a.H != b.H) {
            std::fprintf(stderr, "compare: %s is %dx%d against %dx%d\n", name.c_str(), a.W, a.H, b.W, b.H);
            return 1;
        }
        int x = 0, y = 0;
        const long faults = CountFaults(a, b, &x, &y);
        std::fprintf(stderr, "compare: %s at %dx%d: %ld pixels differ", name.c_str(), a.W, a.H, faults);
        if (faults > 0) {
            std::fprintf(stderr, ", the first at (%d, %d): %d,%d,%d against %d,%d,%d", x, y, a.At(x, y, 0),
                         a.At(x, y, 1), a.At(x, y, 2), b.At(x, y, 0), b.At(x, y, 1), b.At(x, y, 2));
            failed = 1;
        }
        std::fprintf(stderr, "\n");
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "shoot") return Shoot(args[1]);
    if (args.size() == 3 && args[0] == "compare") return Compare(args[1], args[2]);
    std::fprintf(stderr, "usage: kit_scene_shot shoot OUT_DIR | compare DIR_A DIR_B\n");
    return 2;
}
