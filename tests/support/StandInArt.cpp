/*
 * Builds a one-colour bitmap in memory, saves it, then has the kit load it once per asset table
 * and once per single image. The sheet must be on disk before the first load, because the loads
 * name it relative to the kit's content root.
 */
#include "StandInArt.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "LittleEndian.h"
#include "kit/Kit.h"
#include "play/Assets.h"

namespace testsupport {

namespace {

constexpr int StandInFrame = 4;    // pixels per side of one stand-in frame
constexpr int StandInFrames = 32;  // frames across the sheet
const char* const StandInSheet = "Graphics\\StandIn.bmp";

// N is deduced from the array, so each table asks for as many frames as it holds; the single row
// offers 32.
template <int N>
void LoadTable(int (&table)[N]) {
    kit::LoadDivGraph(StandInSheet, N, StandInFrames, 1, StandInFrame, StandInFrame, table);
}

}  // namespace

void WriteBmp(const std::filesystem::path& file, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    const int rowBytes = static_cast<int>(BmpRowBytes(w));
    std::vector<unsigned char> out;
    AppendBmpHeader(out, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // BMP stores pixels as blue, green, red.
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
        // Fills the row up to its stored length; the 128-pixel sheet has 384 bytes per row,
        // already a multiple of four.
        for (int pad = w * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes when this statement ends, so the file is complete before anyone
    // loads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

void LoadStandInArt(const std::filesystem::path& root) {
    WriteBmp(root / "Graphics" / "StandIn.bmp", StandInFrame * StandInFrames, StandInFrame, 200, 100, 50);
    LoadTable(assets::NinjaFrames);
    LoadTable(assets::CursorFrames);
    LoadTable(assets::CrowFrames);
    LoadTable(assets::SpiderFrames);
    LoadTable(assets::KulipotchFrames);
    LoadTable(assets::WeakSamuraiFrames);
    LoadTable(assets::BoarFrames);
    LoadTable(assets::WolfFrames);
    LoadTable(assets::WeakNinjaFrames);
    assets::ShurikenImage = kit::LoadGraph(StandInSheet);
    assets::SwordImage = kit::LoadGraph(StandInSheet);
    assets::BackgroundImage = kit::LoadGraph(StandInSheet);
}

}  // namespace testsupport
