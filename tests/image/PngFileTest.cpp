/*
 * Writes small images to disk and reads them back through the PNG functions, checking pixels and
 * size, then hands the reader damaged copies of a good file. Each test works in a temporary tree
 * of its own, and refusals must come with an error text.
 */
#include "PngFile.h"
#include "TempTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Red depends on the column and green on the row, so swapped or shifted pixels show up. The
// largest values, 180 and 160, still fit in a byte.
TEST(PngFileTest, WritesAndReadsBackEveryPixel) {
    const testsupport::TempTree tree("png");
    const fs::path path = tree.Path("image.png");
    toolimage::Image image(7, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            image.At(x, y) = {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 80),
                              static_cast<std::uint8_t>(x + y)};
    std::string error;
    ASSERT_TRUE(toolimage::WritePng(path.string(), image, &error)) << error;
    toolimage::Image back;
    ASSERT_TRUE(toolimage::ReadPng(path.string(), back, &error)) << error;
    ASSERT_EQ(back.Width, 7);
    ASSERT_EQ(back.Height, 3);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        EXPECT_TRUE(back.Pixels[i].R == image.Pixels[i].R && back.Pixels[i].G == image.Pixels[i].G &&
                    back.Pixels[i].B == image.Pixels[i].B)
            << i;
    int w = 0, h = 0;
    EXPECT_TRUE(toolimage::PngSize(path.string(), w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 3);
}

TEST(PngFileTest, MissingTruncatedOrCorruptFilesAreRefused) {
    const testsupport::TempTree tree("png");
    const fs::path good = tree.Path("good.png");
    const fs::path bad = tree.Path("bad.png");
    std::string error;
    ASSERT_TRUE(toolimage::WritePng(good.string(), toolimage::Image(64, 64), &error)) << error;
    std::ifstream in(good, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string flipped = whole;
    // The signature and header chunk fill bytes 0 to 32, so byte 40 belongs to the next chunk, in
    // the part its checksum covers.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x5A);  // inside the image data
    // Twenty bytes end inside the header chunk, after the width but before the height.
    const std::string cases[] = {"", "not a png at all", whole.substr(0, 20), whole.substr(0, whole.size() / 2),
                                 flipped};
    for (const std::string& bytes : cases) {
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before ReadPng opens it.
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << bytes;
        toolimage::Image image;
        EXPECT_FALSE(toolimage::ReadPng(bad.string(), image, &error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
    toolimage::Image image;
    EXPECT_FALSE(toolimage::ReadPng(tree.Path("no-such.png"), image, &error));
    int w = 0, h = 0;
    EXPECT_FALSE(toolimage::PngSize(bad.string() + ".missing", w, h));
}

}  // namespace
