// The floor every frame benchmark is measured against: clear, one opaque
// 1600 x 900 image, present. Shared by the screen and play benchmarks so
// that both compare with the same image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace bench
