// The paintings against the collision: every pixel inside a map carries the
// solid/free mark its tile outline demands (lowest bit of blue), outlines are
// inked dark with light free space beside them, and the painting fills the
// view from every place the ninja can get to.
#include "Layout.h"
#include "MapSource.h"
#include "Painter.h"
#include "PngFile.h"
#include "stage/StageMap.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using maps::MapGrids;
using maps::Placement;
using toolimage::Image;

// Solid or free per pixel of a tile, from the game's own outlines: a pixel
// is solid when its centre is inside the outline or on it.
class OutlineMasks {
public:
    // Tests each pixel centre against every segment of the outline and calls it solid when it lies
    // on the inner side of all of them. This works only for convex outlines whose segments all run
    // the same way round, with the solid on the right as one walks along them on screen.
    OutlineMasks() {
        const TileShapeTable shapes;
        for (int kind = 0; kind < TerrainKinds; ++kind)
            for (int y = 0; y < TileSize; ++y)
                for (int x = 0; x < TileSize; ++x) {
                    const auto segments = shapes.SegmentsOf(kind);
                    // A kind without segments is free. Starting from true would make it solid, as
                    // the loop below would find nothing to object to.
                    bool inside = !segments.empty();
                    for (const Segment& s : segments) {
                        // The sign tells the side. For a top edge from (0, 0) to (96, 0), the
                        // centre (0.5, 0.5) gives 0.5 * 0 + 0.5 * -96 = -48, which is inside.
                        const float cross = (static_cast<float>(x) + 0.5f - s.X1) * (s.Y2 - s.Y1) +
                                            (static_cast<float>(y) + 0.5f - s.Y1) * (s.X1 - s.X2);
                        // Zero counts as solid, which matters on 45-degree slopes: from (0, 96) to
                        // (96, 0) the centre (0.5, 95.5) gives -48 + 48 = 0. Halves are exact in
                        // float, so such ties are reliable.
                        inside = inside && cross <= 0.0f;
                    }
                    Bits[static_cast<std::size_t>(kind)][static_cast<std::size_t>(y * TileSize + x)] = inside;
                }
    }
    // The point must lie inside the map. Division rounds towards zero, so x = -1 would land in
    // column 0 with a negative offset. With 96-pixel tiles, (100, 200) is column 1, row 2, offset
    // (4, 8).
    bool Solid(const MapGrids& g, int wx, int wy) const {
        const int c = wx / TileSize, r = wy / TileSize;
        return Bits[static_cast<std::size_t>(g.TerrainAt(c, r))]
                   [static_cast<std::size_t>((wy - r * TileSize) * TileSize + wx - c * TileSize)];
    }

private:
    // Indexed by kind, then by y * TileSize + x within the tile; the constructor and Solid must
    // use the same order.
    std::array<std::array<bool, TileSize * TileSize>, TerrainKinds> Bits{};
};

// Every disagreement between the painting and the outlines inside the map,
// the first few in words and a count.
struct Faults {
    int Count = 0;
    std::vector<std::string> First;
    void Add(const std::string& what) {
        // Count goes up for every fault, while only the first eight are kept as text, so a badly
        // wrong painting still gives a readable message.
        if (Count++ < 8) First.push_back(what);
    }
    std::string Text() const {
        std::string t = std::to_string(Count) + " faults";
        for (const auto& f : First) t += "\n  " + f;
        return t;
    }
};

// Walks the image, not the map: each image pixel is taken as one world pixel, offset by the
// placement's origin. Parts of the map that the image does not reach add no fault here; the view
// test further down deals with coverage.
Faults Agreement(const Image& image, const MapGrids& g, const Placement& place) {
    // Built on the first call and kept, since the masks depend only on the tile shapes and not on
    // the map or the painting.
    static const OutlineMasks masks;
    Faults faults;
    const int w = g.Width * TileSize, h = g.Height * TileSize;
    auto inMap = [&](int wx, int wy) { return wx >= 0 && wy >= 0 && wx < w && wy < h; };
    for (int py = 0; py < image.Height; ++py)
        for (int px = 0; px < image.Width; ++px) {
            const int wx = place.OriginX + px, wy = place.OriginY + py;
            if (!inMap(wx, wy)) continue;
            const bool solid = masks.Solid(g, wx, wy);
            const toolimage::Rgb c = image.At(px, py);
            auto where = [&] { return "world (" + std::to_string(wx) + ", " + std::to_string(wy) + ")"; };
            // The mark is the lowest bit of blue: 67 is odd and reads as solid, 246 is even and
            // reads as free. Any change to a painting's colours has to keep this bit.
            if ((c.B & 1) != (solid ? 1 : 0)) {
                faults.Add(where() + ": painted " + ((c.B & 1) ? "solid" : "free") + ", the outline says " +
                           (solid ? "solid" : "free"));
                // One fault per pixel: a wrong mark is not also judged for its brightness.
                continue;
            }
            // An edge pixel has a neighbour of the other sort among the four beside it, judged by
            // the outlines and not by the paint. Neighbours outside the map or the image do not
            // count, so their borders need no ink. The inMap test has to come first, because Solid
            // accepts only points inside the map.
            bool edge = false;
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& s : steps) {
                const int nx = wx + s[0], ny = wy + s[1];
                const int ix = px + s[0], iy = py + s[1];
                if (inMap(nx, ny) && ix >= 0 && iy >= 0 && ix < image.Width && iy < image.Height)
                    edge = edge || masks.Solid(g, nx, ny) != solid;
            }
            if (!edge) continue;
            const int b = maps::Brightness(c);
            if (solid && b > maps::InkBrightnessMax)
                faults.Add(where() + ": outline pixel of brightness " + std::to_string(b) + " is not inked");
            if (!solid && b < maps::FreeBrightnessMin)
                faults.Add(where() + ": free pixel of brightness " + std::to_string(b) + " beside an outline");
        }
    return faults;
}

TEST(PainterTest, EveryKindAndFeatureInEveryLookAndPlacementFollowsTheOutlines) {
    // Every solid kind stands in the third row with free cells on both sides, so its side outlines
    // are exposed as well as its top. The second row holds the kind 1 cell, hazards, exits, the
    // trigger and the start.
    const std::vector<std::string> rows = {
        "................................",
        "..+..^^..~~..**..22..T.....S....",
        "#.=._.[.].\\./.F.R.f.r.}.{.).(...",
        "################################",
    };
    std::string grid;
    for (const auto& r : rows) grid += r.substr(0, 32) + "\n";
    const char* looks[] = {"forest", "pass", "cave", "dusk", "castle"};
    for (int number = 1; number <= 5; ++number) {
        std::string error;
        // The text always declares map 1, so BuildMap below is asked for 1, while number picks the
        // background and its placement. Each style is paired with one placement, which makes five
        // paintings and not twenty-five.
        const auto source = maps::ParseMapSource(
            "map 1\nstyle " + std::string(looks[number - 1]) + "\ngrid\n" + grid + "end\n", "fixture.txt", &error);
        ASSERT_TRUE(source) << error;
        const Image image = maps::PaintBackground(*source, number);
        const Faults faults = Agreement(image, maps::BuildMap(*source, 1), maps::PlacementOf(number));
        EXPECT_EQ(faults.Count, 0) << "painted as background " << number << ": " << faults.Text();
    }
}

TEST(PainterTest, SameSourceSamePainting) {
    std::string error;
    const auto source = maps::ParseMapSource("map 2\nstyle pass\ngrid\n..S.2\n#/_F#\nend\n", "t.txt", &error);
    ASSERT_TRUE(source) << error;
    const Image a = maps::PaintBackground(*source, 2), b = maps::PaintBackground(*source, 2);
    // The sizes must match first, as std::equal below is given no end for the second range.
    ASSERT_EQ(a.Pixels.size(), b.Pixels.size());
    EXPECT_TRUE(std::equal(a.Pixels.begin(), a.Pixels.end(), b.Pixels.begin(),
                           [](toolimage::Rgb x, toolimage::Rgb y) { return x.R == y.R && x.G == y.G && x.B == y.B; }));
}

TEST(PainterTest, EachTeachingSignShowsItsOwnPictogramAndKeepsTheOutlines) {
    // Five boards side by side over a floor, in the forest's placement.
    const char* gestures[] = {"drag", "jump", "crawl", "throw", "swing"};
    std::string header = "map 1\nstyle forest\n", grid;
    // The signs stand at columns 2, 5, 8, 11 and 14 of row 1, which leaves a free column between
    // boards two cells wide.
    for (int k = 0; k < 5; ++k) header += "sign " + std::string(gestures[k]) + " " + std::to_string(2 + 3 * k) + " 1\n";
    // Rows 0 to 4 are open air, as signs need, with the start in column 0 of row 4, clear of the
    // first board.
    for (int r = 0; r < 5; ++r) grid += std::string(r == 4 ? "S" : ".") + std::string(17, '.') + "\n";
    grid += std::string(18, '#') + "\n";
    std::string error;
    const auto source = maps::ParseMapSource(header + "grid\n" + grid + "end\n", "t.txt", &error);
    ASSERT_TRUE(source) << error;
    const Placement place = maps::PlacementOf(1);
    const Image image = maps::PaintBackground(*source, 1);
    const Faults faults = Agreement(image, maps::BuildMap(*source, 1), place);
    EXPECT_EQ(faults.Count, 0) << faults.Text();
    // The board faces (192 x 144 pixels each, 12 pixels in) differ from one
    // another in a good share of their pixels: no gesture is left blank or
    // drawn like another.
    auto face = [&](int k) {
        // Reads 168 x 144 = 24192 pixels, starting 12 pixels in from the top left corner of the
        // sign's cell. World positions become image positions by subtracting the origin, the
        // reverse of the step in Agreement.
        std::vector<maps::Rgb> pixels;
        for (int y = 12; y < 156; ++y)
            for (int x = 12; x < 180; ++x)
                pixels.push_back(image.At((2 + 3 * k) * 96 + x - place.OriginX, 96 + y - place.OriginY));
        return pixels;
    };
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            const auto pa = face(a), pb = face(b);
            int differ = 0;
            // The lowest bit of blue is dropped because it carries the solid/free mark and not the
            // drawing.
            for (std::size_t i = 0; i < pa.size(); ++i)
                differ += pa[i].R != pb[i].R || pa[i].G != pb[i].G || (pa[i].B >> 1) != (pb[i].B >> 1);
            // A twentieth of 24192 is 1209 after rounding down, so each of the ten pairs must
            // differ in at least 1210 pixels.
            EXPECT_GT(differ, static_cast<int>(pa.size()) / 20)
                << gestures[a] << " and " << gestures[b] << " look alike";
        }
}

TEST(PainterTest, MovedOriginIsCaught) {
    // The agreement test itself must notice a painting placed one pixel off.
    std::string error;
    // The slopes make a sideways shift show: on a 45-degree edge it puts about one pixel per row
    // on the wrong side, whereas a flat floor alone would look the same.
    const auto source = maps::ParseMapSource("map 5\nstyle castle\ngrid\n..S..\n.\\#/.\n#####\nend\n", "t.txt", &error);
    ASSERT_TRUE(source) << error;
    const Image image = maps::PaintBackground(*source, 5);
    const MapGrids g = maps::BuildMap(*source, 5);
    EXPECT_EQ(Agreement(image, g, maps::PlacementOf(5)).Count, 0);
    // The first shifted placement moves the painting along x and the second along y, so neither
    // direction can go unnoticed.
    EXPECT_GT(Agreement(image, g, {5, 1, 0, false}).Count, 100);
    EXPECT_GT(Agreement(image, g, {5, 0, -1, false}).Count, 100);
}

// The shipped maps, read with the game's loader, and the shipped paintings.
MapGrids LoadShipped(int number) {
    // x and y are passed to the loader but not read afterwards; the view test finds the start in
    // the grids with FindStart.
    StageMap map;
    float x = 0, y = 0;
    std::string failure;
    char dir[16];
    // Two digits with a leading zero, so map 7 is read from "/stage/01/map/07".
    std::snprintf(dir, sizeof dir, "/%02d", number);
    EXPECT_TRUE(LoadStageMapFrom(x, y, map, std::string(VASKOREL_CONTENT) + "/stage/01/map" + dir, &failure))
        << failure;
    MapGrids g;
    g.Number = number;
    g.Width = map.Width;
    g.Height = map.Height;
    g.Terrain = map.TerrainGrid;
    g.Event = map.EventGrid;
    g.Mover = map.MoverGrid;
    return g;
}

Image LoadBackground(int n) {
    Image image;
    std::string error;
    EXPECT_TRUE(
        toolimage::ReadPng(std::string(VASKOREL_CONTENT) + "/Graphics/BG" + std::to_string(n) + ".png", image, &error))
        << error;
    return image;
}

TEST(ShippedPaintingsTest, AgreeWithTheirMapsToThePixel) {
    // For 1 to 5 the map and its background share a number. Maps 6 and 7 have no turn here, so
    // only the view test below covers them in this suite.
    for (int n = 1; n <= 5; ++n) {
        const MapGrids g = LoadShipped(n);
        const Image image = LoadBackground(n);
        const Placement place = maps::PlacementOf(n);
        if (place.Stretched) {
            // Stretched over the map's extent: painted at exactly that size, it is drawn 1:1.
            EXPECT_EQ(image.Width, g.Width * TileSize);
            EXPECT_EQ(image.Height, g.Height * TileSize);
        }
        // Agreement does no scaling, so for a stretched painting its result means something only
        // if the two sizes above match.
        const Faults faults = Agreement(image, g, place);
        EXPECT_EQ(faults.Count, 0) << "BG" << n << ": " << faults.Text();
    }
}

TEST(ShippedPaintingsTest, FillTheViewFromEveryReachablePlace) {
    for (int number = 1; number <= 7; ++number) {
        const MapGrids g = LoadShipped(number);
        const Placement place = maps::PlacementOf(number);
        int width = 0, height = 0;
        // Only the size is needed here. The file is chosen by place.Background and not by the map
        // number, because maps can share a painting.
        ASSERT_TRUE(toolimage::PngSize(
            std::string(VASKOREL_CONTENT) + "/Graphics/BG" + std::to_string(place.Background) + ".png", width, height));
        const int x0 = place.OriginX, y0 = place.OriginY;
        // A stretched painting reaches the map's far edges whatever its file size; otherwise the
        // far edge is origin plus size, so an origin of -48 and a height of 1000 end at 952.
        const int x1 = place.Stretched ? g.Width * TileSize : x0 + width;
        const int y1 = place.Stretched ? g.Height * TileSize : y0 + height;
        int column = 0, row = 0;
        ASSERT_TRUE(maps::FindStart(g, column, row)) << "map " << number;
        // Only cells that can be reached from the start are checked, so closed-off parts of a map
        // may lie outside the painting.
        const auto reached = maps::ReachableCells(g, column, row);
        int shown = 0;
        for (int r = 0; r < g.Height; ++r)
            for (int c = 0; c < g.Width; ++c) {
                if (!reached[static_cast<std::size_t>(r * g.Width + c)]) continue;
                const maps::ViewRect v = maps::ViewFrom(g, c, r);
                // A view that ends exactly on the painting's edge still fits. The counter comes
                // last in the condition, so it counts failing cells only, and each map reports at
                // most five of them.
                if ((v.X0 < x0 || v.Y0 < y0 || v.X1 > x1 || v.Y1 > y1) && shown++ < 5)
                    ADD_FAILURE() << "map " << number << ": from row " << r << ", column " << c << " the view (" << v.X0
                                  << ", " << v.Y0 << ")-(" << v.X1 << ", " << v.Y1 << ") leaves the painting (" << x0
                                  << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
            }
    }
}

}  // namespace
