// CPU time per frame of the SDL backend, pacing off. Run it under Xvfb with
// the screen the game uses:
//   xvfb-run -a -s "-screen 0 1600x900x24" build/bin/kit_bench
// BareFrame is the yardstick the game's own frames are compared with: clear,
// one opaque 1600 x 900 image, present.
#include "kit/Kit.h"
#include "kit/Testing.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path ContentDir() { return std::filesystem::temp_directory_path() / "vaskorel-kit-bench"; }

// Writes a busy 24-bit picture, so nothing about it is unusually cheap.
void WritePicture(const std::string& name, int w, int h, bool keyed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const bool hole = keyed && ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) > (w / 2) * (w / 2));
            row[x * 3 + 0] = hole ? 0 : static_cast<uint8_t>(40 + x * 7 % 200);
            row[x * 3 + 1] = hole ? 0 : static_cast<uint8_t>(30 + y * 5 % 200);
            row[x * 3 + 2] = hole ? 0 : static_cast<uint8_t>(20 + (x ^ y) % 200);
        }
    }
    const std::filesystem::path path = ContentDir() / name;
    std::filesystem::create_directories(path.parent_path());
    if (path.extension() == ".png") {
        IMG_SavePNG(surface, path.c_str());
    } else {
        SDL_SaveBMP(surface, path.c_str());
    }
    SDL_FreeSurface(surface);
}

class Frame : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        WritePicture("Graphics/BG.png", 1600, 900, false);
        WritePicture("Graphics/Sprite.bmp", 192, 192, true);
        WritePicture("Graphics/Map.png", 6000, 2700, false);
        kit::SetContentRoot(ContentDir().string());
        if (kit::Init(kit::Backend::Sdl) != 0) std::abort();
        kit::testing::SetFramePacing(false);
        background = kit::LoadGraph("Graphics\\BG.png");
        sprite = kit::LoadGraph("Graphics\\Sprite.bmp");
        map = kit::LoadOpaqueGraph("Graphics\\Map.png");
        if (background < 0 || sprite < 0 || map < 0) std::abort();
    }
    void TearDown(const benchmark::State&) override {
        kit::End();
        std::error_code ignored;
        std::filesystem::remove_all(ContentDir(), ignored);
    }

protected:
    int background = -1, sprite = -1, map = -1;
};

BENCHMARK_DEFINE_F(Frame, BareFrame)(benchmark::State& state) {
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawGraph(0, 0, background, false);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
}

// What every play frame starts with: a white clear, then a map-sized
// background of which the screen shows a part.
// Arg 1: a view that is one whole piece of the window texture.
BENCHMARK_DEFINE_F(Frame, MapBackground)(benchmark::State& state) {
    const bool whole = state.range(0) == 1;
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawBox(0, 0, 1600, 900, kit::GetColor(255, 255, 255), true);
        kit::DrawGraph(whole ? -1600 : -2000, whole ? -900 : -1000, map, false);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
}

// The floor frame with the HUD's translucent control circle over it.
BENCHMARK_DEFINE_F(Frame, HudCircle)(benchmark::State& state) {
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawGraph(0, 0, background, false);
        kit::SetDrawBlendMode(kit::BlendMulA, 30);
        kit::DrawCircle(800, 450, 120, 0, true, 1);
        kit::SetDrawBlendMode(kit::BlendNone, 0);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
}

// The title screen's two panels, without its text.
BENCHMARK_DEFINE_F(Frame, Panels)(benchmark::State& state) {
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawBox(0, 0, 1066, 900, kit::GetColor(255, 255, 255), true);
        kit::DrawBox(1066, 0, 1600, 900, 0, true);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
}

// Thirty keyed sprites over the background: plain, mirrored or spinning.
BENCHMARK_DEFINE_F(Frame, Sprites)(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    double angle = 0;
    for (auto _ : state) {
        kit::ClsDrawScreen();
        kit::DrawGraph(0, 0, background, false);
        for (int i = 0; i < 30; ++i) {
            kit::DrawRotaGraph(100 + (i % 10) * 150, 150 + (i / 10) * 300, 1.0, kind == 2 ? angle + i : 0.0, sprite,
                               true, kind == 1);
        }
        angle += 0.3;
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    state.SetLabel(kind == 0 ? "plain" : kind == 1 ? "mirrored" : "spinning");
}

BENCHMARK_REGISTER_F(Frame, BareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(Frame, MapBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(Frame, HudCircle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(Frame, Panels)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_REGISTER_F(Frame, Sprites)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
