// The floor every frame benchmark is measured against: clear, one opaque
// 1600 x 900 image, present. Shared by the screen and play benchmarks so
// that both compare with the same image.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

#include "LittleEndian.h"

namespace bench {

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A 24-bit 1600 x 900 BMP of smooth colour, nowhere pure black: the
// floor frame draws it.
inline std::string FloorBmp() {
    constexpr int W = 1600, H = 900;
    std::string bmp;
    testsupport::AppendBmpHeader(bmp, W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            bmp.push_back(static_cast<char>(40 + y * 200 / H));
            bmp.push_back(static_cast<char>(60 + x * 150 / W));
            bmp.push_back(static_cast<char>(90));
        }
    }
    return bmp;
}

// The floor picture's colour at (x, y), top row first, as 0xRRGGBB.
inline uint32_t FloorColour(int x, int y) {
    const auto blue = static_cast<uint32_t>(40 + (899 - y) * 200 / 900);
    const auto green = static_cast<uint32_t>(60 + x * 150 / 1600);
    return 90u << 16 | green << 8 | blue;
}

// Loads the floor picture as the opaque picture it is and waits until it is
// decoded and ready, then checks that it draws what was written. A yardstick
// that draws nothing makes every ratio against it a lie, so any fault ends
// the benchmark run with a failure. Needs the SDL backend started.
inline int LoadFloorImage() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vaskorel-floor-" + std::to_string(getpid()));
    WriteFile(root / "Floor.bmp", FloorBmp());
    const std::string shipped = kit::ContentRoot();
    kit::SetContentRoot(root.string());
    const int image = kit::LoadOpaqueGraph("Floor.bmp");
    // The file must outlive its decode.
    for (int frame = 0; frame < 6000 && kit::testing::ImagesPending(); ++frame) {
        kit::ClsDrawScreen();
        kit::ScreenFlip();
    }
    kit::SetContentRoot(shipped);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    kit::ClsDrawScreen();
    kit::DrawGraph(0, 0, image, false);
    const std::vector<uint32_t> screen = kit::testing::ReadScreen();
    kit::ScreenFlip();
    const int probes[][2] = {{0, 0}, {800, 450}, {1599, 899}, {37, 811}};
    for (const auto& probe : probes) {
        const size_t at = static_cast<size_t>(probe[1]) * kit::ScreenWidth + static_cast<size_t>(probe[0]);
        const uint32_t got = screen.size() > at ? screen[at] & 0xFFFFFFu : 0, want = FloorColour(probe[0], probe[1]);
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            worst = std::max(
                worst, std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)));
        }
        if (image < 0 || worst > 2) {
            std::fprintf(stderr, "benchmark: the floor picture does not draw (%06x at %d,%d, not %06x)\n", got,
                         probe[0], probe[1], want);
            std::exit(1);
        }
    }
    return image;
}

// Seconds on a steady clock. With pacing off a frame's wall time is the
// game's work plus the X server's taking the picture, which is what the
// floor program is measured by too.
inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Seconds of the floor frame, measured by the floor benchmark.
inline double& FloorFrameSeconds() {
    static double seconds = 0;
    return seconds;
}

// Draws empty frames until every loaded image is decoded and ready, as the
// title does before play.
inline void WaitForImages() {
    for (int frame = 0; frame < 6000 && kit::testing::ImagesPending(); ++frame) {
        kit::ClsDrawScreen();
        kit::ScreenFlip();
    }
}

// Measures the time of a benchmark's frames, for the ratio to the floor:
// start it before the loop, Finish after.
class FrameCost {
public:
    FrameCost() : start_(WallSeconds()) {}
    // Records the cost as the floor (when `floor`) or reports it as "x floor".
    void Finish(benchmark::State& state, bool floor = false) const {
        if (state.iterations() == 0) return;
        const double perFrame = (WallSeconds() - start_) / static_cast<double>(state.iterations());
        if (floor) {
            FloorFrameSeconds() = perFrame;
        } else if (FloorFrameSeconds() > 0) {
            state.counters["x floor"] = perFrame / FloorFrameSeconds();
        }
    }

    // Seconds since the start.
    double Seconds() const { return WallSeconds() - start_; }

private:
    double start_;
};

// The floor frame's one copy, made by SDL itself as the external floor
// program makes it: the kit writes opaque pictures into the screen's pixels
// on its own, which is cheaper, and a yardstick must not share that gain.
inline void DrawFloor(int image) {
    kit::testing::SetOwnScreenWrites(false);
    kit::DrawGraph(0, 0, image, false);
    kit::testing::SetOwnScreenWrites(true);
}

}  // namespace bench
