// The sprite generator: refusing bad sheet text with a line number, placing
// frames on their ground row, and writing BMP files that an independent
// decoder reads back pixel for pixel.
#include "BmpFile.h"
#include "SheetRender.h"
#include "SheetSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace sprites;

// A small, valid sheet; the error cases below each spoil one line of it.
const std::string GoodSheet = "sheet Dot.bmp 32 24 2 1\n"            // line 1
                              "ground 20\n"                          // 2
                              "ramp grey #404040 #808080 #c0c0c0\n"  // 3
                              "bone arm root 0 0\n"                  // 4
                              "part dot grey\n"                      // 5
                              "circ root 0 0 5\n"                    // 6
                              "cap arm 0 0 6 0 2 2\n"                // 7
                              "rest x=16 y=8 arm=0\n"                // 8
                              "pose 0 still\n"                       // 9
                              "pose 1 hop air arm=90\n";             // 10

// Copies the text line by line, counting from 1, and puts the replacement in place of the line
// with the given number. A number past the last line leaves the text unchanged.
std::string ReplaceLine(const std::string& text, int line, const std::string& with) {
    std::string out;
    size_t start = 0;
    for (int n = 1; start < text.size(); ++n) {
        const size_t end = text.find('\n', start);
        out += (n == line ? with : text.substr(start, end - start)) + "\n";
        // The text has to end in a newline: without one, find gives npos, end + 1 wraps to 0, and
        // the loop starts over from the first line.
        start = end + 1;
    }
    return out;
}

TEST(SpriteSourceTest, GoodSheetParses) {
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(ParseSheet(GoodSheet, "dot.txt", ".", &sheet, &error)) << error;
    EXPECT_EQ(sheet.File, "Dot.bmp");
    ASSERT_EQ(sheet.Poses.size(), 2u);
    EXPECT_TRUE(sheet.Poses[1].Air);
    // Angles are indexed by bone. The sheet declares only arm, yet its angle sits at index 1,
    // because root exists without a declaration and comes first.
    EXPECT_FLOAT_EQ(sheet.Poses[1].Angle[1], 90);
}

TEST(SpriteSourceTest, BadTextIsRefusedWithItsLineNumber) {
    struct Case {
        int Line;
        const char* Text;
        const char* Says;
    };
    const Case cases[] = {
        {1, "sheet Dot.bmp 32 -24 2 1", "out of range"},
        {1, "sheet Dot.bmp 32 24 2", "sheet needs"},
        {1, "sheet Dot.bmp 1024 1024 64 64", "larger than 4096"},
        {2, "ground lots", "ground needs"},
        {2, "castshadow 3 40", "at most 16"},
        {3, "ramp grey #404040 #000000 #c0c0c0", "transparent key"},
        {3, "ramp grey #404040 #80808 #c0c0c0", "not #rrggbb"},
        {4, "bone arm nowhere 0 0", "unknown parent bone"},
        {5, "part dot purple", "unknown ramp"},
        {5, "part dot grey frames=0-7", "bad value"},
        {6, "circ root 0 zero 5", "not a number"},
        {6, "circ root 0 0", "circ needs"},
        {7, "poly arm 0 0 6 0", "at least three"},
        {7, "ell arm 0 0 0 3", "at least half a pixel"},
        {7, "cap arm 0 0 6 0 2 1e30", "radius out of range"},
        {8, "rest x=16 y=8 leg=0", "unknown bone"},
        {9, "pose 7 still", "outside the sheet"},
        {10, "pose 0 again", "posed twice"},
        {10, "pose 1 hop like=5", "names no frame"},
        {10, "spin 1", "unknown keyword"},
        {10, "include missing.txt", "cannot read included file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Sheet sheet;
        std::string error;
        EXPECT_FALSE(ParseSheet(ReplaceLine(GoodSheet, c.Line, c.Text), "dot.txt", ".", &sheet, &error));
        // With a start position of 0, rfind can match only at the very beginning, so this checks a
        // prefix such as "dot.txt:4: ".
        EXPECT_EQ(error.rfind("dot.txt:" + std::to_string(c.Line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    }
}

// Damaged text must give an error or a drawing, never a crash: every
// one-character deletion and a few spliced-in bytes.
TEST(SpriteSourceTest, DamagedTextNeverCrashes) {
    std::vector<std::string> variants;
    for (size_t i = 0; i < GoodSheet.size(); ++i) {
        variants.push_back(GoodSheet.substr(0, i) + GoodSheet.substr(i + 1));
        // Each character is added to the string as a char, not as a C string, so '\0' ends up as a
        // real byte inside the text instead of cutting it short.
        for (const char c : {'9', '-', '#', '\0', '='})
            variants.push_back(GoodSheet.substr(0, i) + c + GoodSheet.substr(i));
    }
    for (const std::string& text : variants) {
        Sheet sheet;
        std::string error;
        if (!ParseSheet(text, "dot.txt", ".", &sheet, &error)) {
            EXPECT_EQ(error.rfind("dot.txt:", 0), 0u) << error;
            continue;
        }
        Image image;
        std::vector<Image> frames;
        // The result is ignored on purpose: text that still parses may describe a figure that does
        // not fit its frame, and refusing to draw it is as good an outcome as drawing it.
        RenderSheet(sheet, &image, &frames, &error);
    }
}

TEST(SpriteSourceTest, PoseWithoutAnAngleForEveryBoneIsRefused) {
    Sheet sheet;
    std::string error;
    EXPECT_FALSE(ParseSheet(ReplaceLine(GoodSheet, 8, "rest x=16 y=8"), "dot.txt", ".", &sheet, &error));
    EXPECT_EQ(error, "dot.txt:9: pose gives no angle for bone 'arm'");
}

TEST(SpriteRenderTest, GroundedFramesMoveOntoTheGroundRowAndAirborneOnesStay) {
    Sheet sheet;
    std::string error;
    ASSERT_TRUE(ParseSheet(GoodSheet, "dot.txt", ".", &sheet, &error)) << error;
    Image image;
    std::vector<Image> frames;
    ASSERT_TRUE(RenderSheet(sheet, &image, &frames, &error)) << error;
    // Two frames of 32 x 24 side by side make a sheet of 64 x 24.
    ASSERT_EQ(image.Width, 64);
    ASSERT_EQ(image.Height, 24);
    // Rows are scanned from the top, so the last painted row found is the lowest; a blank frame
    // gives -1.
    auto lowestRow = [](const Image& f) {
        int lowest = -1;
        for (int y = 0; y < f.Height; ++y)
            for (int x = 0; x < f.Width; ++x)
                if (!(f.At(x, y) == Rgb{})) lowest = y;
        return lowest;
    };
    // The pose centres the circle on row 8 with radius 5, well above row 20, so this holds only if
    // the whole figure was moved down.
    EXPECT_EQ(lowestRow(frames[0]), 20);
    // In the air the circle of radius 5 around row 8 plus the arm hanging
    // 6 + 2 px below it ends at row 15, where the pose put it.
    EXPECT_EQ(lowestRow(frames[1]), 15);
    // Frames sit side by side on the sheet.
    EXPECT_TRUE(image.At(16, 20) == frames[0].At(16, 20));
    // Frame 1 begins at sheet column 32, so its column 16 is sheet column 48.
    EXPECT_TRUE(image.At(32 + 16, 12) == frames[1].At(16, 12));
    // Edges carry the outline colour, the inside a ramp tone.
    EXPECT_TRUE(frames[1].At(16, 3) == sheet.Outline);
    EXPECT_FALSE(frames[1].At(16, 8) == sheet.Outline);
    // An unpainted hole would also differ from the outline colour, so the middle is checked
    // against the key as well.
    EXPECT_FALSE(frames[1].At(16, 8) == Rgb{});
}

TEST(SpriteRenderTest, DrawingThatLeavesTheFrameIsRefusedWithItsLine) {
    Sheet sheet;
    std::string error;
    // Parsing has to succeed here, since the fit is judged only on drawing: around x=30 the circle
    // of radius 5 reaches 35, past the 32 columns of the frame.
    ASSERT_TRUE(ParseSheet(ReplaceLine(GoodSheet, 10, "pose 1 hop air x=30 arm=0"), "dot.txt", ".", &sheet, &error));
    Image image;
    std::vector<Image> frames;
    EXPECT_FALSE(RenderSheet(sheet, &image, &frames, &error));
    EXPECT_NE(error.find("frame 1 (hop, line 10) does not fit"), std::string::npos) << error;
}

TEST(SpriteRenderTest, MirroredPoseIsStoredMirrored) {
    Sheet plain, mirrored;
    std::string error;
    ASSERT_TRUE(ParseSheet(GoodSheet, "dot.txt", ".", &plain, &error));
    ASSERT_TRUE(
        ParseSheet(ReplaceLine(GoodSheet, 10, "pose 1 hop air mirror arm=0"), "dot.txt", ".", &mirrored, &error));
    Image a, b;
    Pose straight = plain.Poses[1];
    // The plain sheet poses frame 1 with arm=90; setting the copy to 0 leaves mirroring as the
    // only difference between the two poses.
    straight.Angle[1] = 0;
    ASSERT_TRUE(RenderPose(plain, straight, &a, &error));
    ASSERT_TRUE(RenderPose(mirrored, mirrored.Poses[1], &b, &error));
    EXPECT_TRUE(a.Mirrored().Pixels == b.Pixels);
    // Guards the check above: a symmetric figure would equal its own mirror image even if the
    // mirror keyword did nothing.
    EXPECT_FALSE(a.Pixels == b.Pixels);
}

// Odd widths need row padding; SDL's decoder must read back exactly what we
// encoded, including which row is the top.
TEST(SpriteBmpTest, IndependentDecoderReadsBackEveryPixel) {
    // These widths cover every remainder of a row's bytes modulo 4: rows of 3, 6, 9, 12 and 15
    // bytes are padded to 4, 8, 12, 12 and 16.
    for (const int width : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(width);
        Image image(width, 3);
        // Red follows the column, green the row and blue both, in separate ranges, so swapped
        // channels, flipped rows or shifted columns all show up as wrong pixels.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                image.At(x, y) = {static_cast<uint8_t>(10 + x), static_cast<uint8_t>(100 + y),
                                  static_cast<uint8_t>(200 + x + y)};
        const std::vector<uint8_t> bytes = toolimage::EncodeBmp(image);
        // 54 bytes of headers, then three rows each rounded up to a multiple of 4: width 3 gives 9
        // bytes a row, padded to 12, and 54 + 36 = 90 in total.
        EXPECT_EQ(bytes.size(), 54u + 3u * ((width * 3 + 3) / 4 * 4));
        // SDL reads straight from the vector's memory, so bytes must stay alive during the load.
        // The final 1 makes SDL close the stream itself, even when loading fails.
        SDL_Surface* raw = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(raw, nullptr) << SDL_GetError();
        // Converting fixes the byte order to red, green, blue, whatever layout the loader chose.
        // The result is a new surface, so raw can be freed right after.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->w, width);
        ASSERT_EQ(s->h, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                // Rows are stepped by pitch, not width * 3, because SDL may pad the rows of its
                // surfaces too.
                const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                EXPECT_TRUE((Rgb{p[0], p[1], p[2]} == image.At(x, y))) << x << "," << y;
            }
        SDL_FreeSurface(s);
    }
}

}  // namespace
