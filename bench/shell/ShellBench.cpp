// CPU time of a title frame and a credits frame on the SDL backend, next to a
// bare frame that clears, draws one opaque 1600 x 900 image and presents, so
// the cost of the screens themselves shows as a ratio, in three rounds. Needs
// a display (run under xvfb-run -s "-screen 0 1600x900x24"; pin it and the X
// server to cores of their own with taskset for steady figures).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FloorImage.h"
#include "kit/Kit.h"
#include "shell/Screens.h"
#include "shell/Shell.h"

namespace {

namespace fs = std::filesystem;

// A content root with the bare frame's image and a one-room map 0, so the
// shell starts without the generated content. Fonts come from the game's own
// font configuration.
struct Stage {
    fs::path root;
    shell::ShellState state;
    int background = -1;

    Stage() {
        std::string pattern = (fs::temp_directory_path() / "vaskorel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        const fs::path map = root / "stage/01/map/01";
        bench::WriteFile(map / "info.ini", "[header]\nwidth=3\nheight=3\n");
        bench::WriteFile(map / "Terrain.csv", "0,0,0\n0,0,0\n2,2,2\n");
        bench::WriteFile(map / "Event.csv", "0,0,0\n0,0,0\n0,0,0\n");
        bench::WriteFile(map / "Mover.csv", "0,0,0\n0,3,0\n0,0,0\n");
        if (kit::Init(kit::Backend::Sdl) != 0) std::exit(1);
        kit::testing::SetFramePacing(false);
        background = bench::LoadFloorImage();
        kit::SetContentRoot(root.string());
        shell::StartUp(state);
    }
    ~Stage() {
        shell::FinishGame(state);
        kit::End();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

Stage* stage = nullptr;

void BareFrame(benchmark::State& s) {
    const bench::FrameCost cost;
    for (auto _ : s) {
        kit::ClsDrawScreen();
        bench::DrawFloor(stage->background);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    cost.Finish(s, true);
}

void TitleFrame(benchmark::State& s) {
    const bench::FrameCost cost;
    for (auto _ : s) {
        kit::ClsDrawScreen();
        shell::TitleScreen(stage->state);
        kit::ScreenFlip();
        kit::ProcessMessage();
    }
    cost.Finish(s);
}

// The scrolling part of the roll, where every line moves each frame.
void CreditsFrame(benchmark::State& s) {
    int k = 0;
    const bench::FrameCost cost;
    for (auto _ : s) {
        stage->state.BannerFrames = k;
        kit::ClsDrawScreen();
        shell::CreditsRoll(stage->state);
        kit::ScreenFlip();
        kit::ProcessMessage();
        k = (k + 1) % (shell::CreditsMenuFrame - 1);
    }
    cost.Finish(s);
}

// Rounds of the bare frame and the screens, so each ratio is taken against
// the floor measured just before it on a machine whose load drifts; a last
// bare frame shows the drift of the final round.
constexpr int Rounds = 3;

void Register() {
    for (int round = 1; round <= Rounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BareFrame" + suffix).c_str(), BareFrame)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("TitleFrame" + suffix).c_str(), TitleFrame)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("CreditsFrame" + suffix).c_str(), CreditsFrame)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    benchmark::RegisterBenchmark("BareFrameAgain", BareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    Stage shared;
    stage = &shared;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stage = nullptr;
    return 0;
}
