#include "Scenery.h"

#include "stage/TileShapes.h"

#include <algorithm>
#include <cmath>

namespace maps {

namespace {

constexpr int Tile = TileSize;
constexpr float Pi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
// Steps a 0..1 value into a few flat levels: flat areas keep the PNGs small
// and give the paintings their cut-paper look.
float Levels(float v, int n) {
    return std::floor(Clamp01(v) * static_cast<float>(n) - 1e-4f) / static_cast<float>(n - 1 > 0 ? n - 1 : 1);
}

Rgb Scale(Rgb c, float f) {
    auto s = [f](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
    };
    return {s(c.R), s(c.G), s(c.B)};
}

// 1-D noise along x for skylines.
float Noise1(float x, int seed) { return Noise(x, 0.5f, seed); }
// Sharp-crested ridges for mountains.
float Ridge(float x, int seed) { return 1.0f - std::fabs(2.0f * Noise1(x, seed) - 1.0f); }

// t may run outside 0..1, since Levels clamps it. With 4 levels, t = 0.5 gives floor(1.9999) / 3,
// a third of the way to bottom, and t = 1 gives floor(3.9999) / 3 = 1, exactly bottom.
Rgb Gradient(Rgb top, Rgb bottom, float t, int levels) { return Mix(top, bottom, Levels(t, levels)); }

// Pine silhouettes standing on baseY: true when (wx, wy) is inside a tree.
bool Pines(int wx, int wy, int baseY, int spacing, int minHeight, int extra, int seed) {
    const int i = wx >= 0 ? wx / spacing : -((-wx + spacing - 1) / spacing);
    for (int k = i - 1; k <= i + 1; ++k) {
        const std::uint32_t h = Hash(k, 0, seed);
        const int cx =
            k * spacing + spacing / 2 + static_cast<int>(h % static_cast<std::uint32_t>(spacing / 2)) - spacing / 4;
        const int height = minHeight + static_cast<int>((h >> 8) % static_cast<std::uint32_t>(extra));
        const int top = baseY - height;
        if (wy < top || wy > baseY + 200) continue;
        const float t = static_cast<float>(wy - top) / static_cast<float>(height);
        // Three tiers of branches, each wider at its bottom.
        const float tier = t * 3.0f - std::floor(t * 3.0f);
        const float half =
            (0.18f + 0.22f * std::min(t, 1.0f)) * static_cast<float>(height) * (0.55f + 0.45f * tier) * 0.5f;
        if (static_cast<float>(std::abs(wx - cx)) < half || (t > 1.0f && std::abs(wx - cx) < 6)) return true;
    }
    return false;
}

// Masonry: blocks 96 x 48 in courses offset by half a block, mortar lines
// between them, each block a shade of its own.
Rgb Masonry(int wx, int wy, Rgb stone, Rgb mortar, int seed) {
    const int course = wy >= 0 ? wy / 48 : -((-wy + 47) / 48);
    const int shift = (course & 1) ? 48 : 0;
    const int bx = wx + shift;
    const int block = bx >= 0 ? bx / 96 : -((-bx + 95) / 96);
    const int mx = bx - block * 96, my = wy - course * 48;
    if (mx < 3 || my < 3) return mortar;
    const float shade = 0.86f + 0.07f * static_cast<float>(Hash(block, course, seed) % 4u);
    Rgb c = Scale(stone, shade);
    if (my < 7 || mx < 7) c = Scale(c, 1.1f);  // a worn highlight on the upper-left of each block
    return c;
}

// Wooden planks along x, with grain.
Rgb Planks(int wx, int wy, Rgb wood, int seed) {
    const int plank = wx >= 0 ? wx / 120 : -((-wx + 119) / 120);
    const int px = wx - plank * 120;
    if (px < 2) return Scale(wood, 0.55f);
    const float grain = Noise(static_cast<float>(wx) / 40.0f, static_cast<float>(wy) / 3.0f, seed + plank);
    return Scale(wood, 0.88f + 0.08f * static_cast<float>(Hash(plank, 0, seed) % 3u) + (grain > 0.7f ? -0.1f : 0.0f));
}

Rgb Earth(int wx, int wy, Rgb base, int seed) {
    const float n = Noise(static_cast<float>(wx) / 70.0f, static_cast<float>(wy) / 50.0f, seed);
    Rgb c = Scale(base, 0.92f + 0.1f * Levels(n, 3));
    // Stones: one chance per 64-pixel cell.
    const int cx = wx >= 0 ? wx / 64 : -((-wx + 63) / 64), cy = wy >= 0 ? wy / 64 : -((-wy + 63) / 64);
    const std::uint32_t h = Hash(cx, cy, seed + 7);
    if (h % 3u == 0) {
        const int sx = cx * 64 + 16 + static_cast<int>(h >> 4) % 32, sy = cy * 64 + 16 + static_cast<int>(h >> 9) % 32;
        const int r = 6 + static_cast<int>(h >> 14) % 7;
        const int dx = wx - sx, dy = (wy - sy) * 3 / 2;
        if (dx * dx + dy * dy < r * r) return (dy < 0) ? Rgb{150, 144, 134} : Rgb{118, 112, 106};
    }
    return c;
}

// Bedrock in layers, for cliffs and the deep ground under the earth.
Rgb Rock(int wx, int wy, Rgb base, int seed) {
    const float layer = Noise(static_cast<float>(wx) / 500.0f, static_cast<float>(wy) / 40.0f, seed);
    Rgb c = Scale(base, 0.88f + 0.18f * Levels(layer, 4));
    // Scattered darker lumps break up the layers.
    if (Noise(static_cast<float>(wx) / 24.0f, static_cast<float>(wy) / 16.0f, seed + 1) > 0.86f) c = Scale(c, 0.86f);
    return c;
}

// Earth gives way to bedrock a few tiles down, along a ragged line.
bool Deep(int wx, int depthUp) {
    return depthUp + static_cast<int>(40.0f * Noise(static_cast<float>(wx) / 80.0f, 0.5f, 99)) > 230;
}

Rgb Grass(int wx, int depthUp, Rgb grass, Rgb dark, bool& isGrass) {
    const int blade = static_cast<int>(Hash(wx / 3, 0, 91) % 6u);
    const int limit = 10 + blade;
    isGrass = depthUp < limit;
    if (!isGrass) return {};
    return depthUp > limit - 4 || (wx / 3) % 4 == 0 ? dark : grass;
}

bool InChamber(const Scene& scene, int map, int wx, int wy) {
    for (const Chamber& c : scene.Chambers)
        if (c.Map == map && wx >= (c.Column0 - 1) * Tile && wx < (c.Column1 + 2) * Tile && wy >= (c.Row0 - 1) * Tile &&
            wy < (c.Row1 + 2) * Tile)
            return true;
    return false;
}

// Castle rooms: wooden posts and rails framing plaster panels, every third
// panel a paper screen; each chamber has its own colours.
Rgb CastleWall(const Scene& scene, int wx, int wy) {
    Rgb plaster{226, 214, 184}, post{96, 62, 42}, paper{238, 232, 212};
    if (InChamber(scene, 7, wx, wy)) {
        if (wy >= 16 * Tile) {  // the boss's hall: red lacquer and gold
            plaster = {150, 52, 46};
            post = {70, 30, 30};
            paper = {196, 160, 84};
        } else {
            plaster = {150, 156, 170};
            post = {70, 66, 80};
            paper = {190, 196, 206};
        }
    } else if (InChamber(scene, 6, wx, wy)) {
        plaster = {186, 160, 124};
        post = {84, 54, 38};
        paper = {222, 206, 170};
    }
    const int px = ((wx % 384) + 384) % 384, py = ((wy % 288) + 288) % 288;
    if (px < 22) return px < 3 || px > 18 ? Scale(post, 0.8f) : post;
    if (py < 16) return py < 3 ? Scale(post, 0.8f) : post;
    const int panel = (wx >= 0 ? wx / 384 : -1) + 7 * (wy >= 0 ? wy / 288 : -1);
    if (((panel % 3) + 3) % 3 == 1) {
        // A paper screen: a light lattice, brighter at its middle.
        const int lx = (px - 22) % 40, ly = (py - 16) % 44;
        if (lx < 3 || ly < 3) return Scale(post, 1.15f);
        return paper;
    }
    const float t = static_cast<float>(py) / 288.0f;
    return Scale(plaster, 1.02f - 0.1f * Levels(t, 4));
}

// The castle's outer wall at the end of the approach: a sloping stone base,
// white plaster above with dark timber bands and small barred windows.
Rgb CastleOuterWall(const Scene& scene, int wx, int wy) {
    const int baseTop = scene.HorizonY - 300;
    if (wy >= baseTop) return Masonry(wx, wy, {140, 132, 138}, {88, 80, 92}, 72);
    const int band = ((wy % 320) + 320) % 320;
    if (band < 18) return {62, 52, 58};
    const int wxInBay = ((wx % 288) + 288) % 288;
    if (band > 120 && band < 200 && wxInBay > 110 && wxInBay < 180)
        return (wxInBay - 110) % 14 < 4 ? Rgb{150, 140, 130} : Rgb{64, 56, 60};
    return {228, 222, 208};
}

// A bottomless shaft: near-black depth that swallows the light within a
// tile or two, so nobody mistakes it for soil to stand on. Faint ledges of
// the far wall and a few dangling roots near the rim keep it from reading as
// a flat black box.
Rgb VoidDepth(const Scene& scene, int wx, int wy, int holeDepth) {
    const Rgb top = scene.Style == Look::Dusk   ? Rgb{44, 30, 46}
                    : scene.Style == Look::Pass ? Rgb{40, 36, 44}
                                                : Rgb{36, 30, 28};
    const Rgb bottom{6, 5, 9};
    Rgb c = Mix(top, bottom, Levels(static_cast<float>(holeDepth) / 240.0f, 5));
    const float ledge = Noise(static_cast<float>(wx) / 60.0f, static_cast<float>(wy) / 10.0f, 33);
    if (holeDepth < 300 && ledge > 0.8f) c = Scale(c, 1.25f);
    // Roots hanging from the rim, thin and ragged.
    const int strand = wx >= 0 ? wx / 7 : -1 - (-wx) / 7;
    const std::uint32_t h = Hash(strand, 0, 35);
    const int length = static_cast<int>(h % 90u);
    if (h % 5u == 0 && holeDepth < length && ((wx % 7) + 7) % 7 < 2) c = Rgb{58, 40, 30};
    return c;
}

// Slopes too steep to walk are bare rock faces, never grassy hills: they ask
// for a jump.
Rgb RockFace(const Scene& scene, int wx, int wy, int depth) {
    const Rgb base = scene.Style == Look::Dusk     ? Rgb{120, 104, 112}
                     : scene.Style == Look::Castle ? Rgb{134, 130, 128}
                                                   : Rgb{140, 132, 124};
    // Strata run along the face's fall line, with a pale lip where light catches it.
    Rgb c = Scale(
        base,
        0.8f + 0.2f * Levels(Noise(static_cast<float>(wx + wy) / 30.0f, static_cast<float>(wx - wy) / 90.0f, 39), 3));
    if (depth >= 2 && depth < 6) c = Scale(base, 1.25f);
    return c;
}

}  // namespace

// The broken side of a shaft: the ground's layers end in a dark, crumbling
// face instead of a clean cut.
Rgb ShaftSide(int wx, int wy) {
    const float n = Noise(static_cast<float>(wx) / 8.0f, static_cast<float>(wy) / 12.0f, 37);
    Rgb c = Mix(Rgb{70, 56, 46}, Rgb{50, 42, 40}, Levels(n, 3));
    if (Noise(static_cast<float>(wx) / 5.0f, static_cast<float>(wy) / 5.0f, 38) > 0.82f) c = Rgb{34, 28, 30};
    return c;
}

Rgb Mix(Rgb a, Rgb b, float t) {
    t = Clamp01(t);
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {m(a.R, b.R), m(a.G, b.G), m(a.B, b.B)};
}

std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Noise(float x, float y, int seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto v = [seed](int a, int b) { return static_cast<float>(Hash(a, b, seed) & 0xFFFFu) / 65535.0f; };
    const float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    const float bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

Look LookOf(const std::string& style) {
    if (style == "pass") return Look::Pass;
    if (style == "cave") return Look::Cave;
    if (style == "dusk") return Look::Dusk;
    if (style == "castle") return Look::Castle;
    return Look::Forest;
}

Rgb Backdrop(const Scene& scene, int wx, int wy, int holeDepth) {
    const float x = static_cast<float>(wx), y = static_cast<float>(wy);
    const float horizon = static_cast<float>(scene.HorizonY);
    if (holeDepth > 0) return VoidDepth(scene, wx, wy, holeDepth);
    switch (scene.Style) {
    case Look::Forest: {
        const float skyT = (y - (horizon - 1700.0f)) / 1500.0f;
        Rgb c = Gradient({104, 160, 224}, {214, 232, 240}, skyT, 10);
        const float cloud = Noise(x / 420.0f, y / 120.0f, 3) * 0.7f + Noise(x / 130.0f, y / 50.0f, 4) * 0.3f;
        if (y < horizon - 700.0f && cloud > 0.72f) c = cloud > 0.8f ? Rgb{248, 250, 252} : Rgb{226, 236, 244};
        const float far = horizon - 560.0f - 460.0f * Ridge(x / 800.0f, 5) - 90.0f * Noise1(x / 200.0f, 6);
        if (y > far) c = Gradient({132, 164, 196}, {184, 206, 220}, (y - far) / 500.0f, 4);
        const float hills = horizon - 300.0f - 180.0f * Noise1(x / 600.0f, 7);
        if (y > hills) c = Gradient({106, 152, 132}, {150, 184, 160}, (y - hills) / 400.0f, 3);
        if (Pines(wx, wy, static_cast<int>(horizon) - 20, 90, 200, 160, 8)) c = {62, 110, 84};
        if (Pines(wx + 41, wy, static_cast<int>(horizon) + 40, 130, 300, 200, 9)) c = {44, 86, 62};
        return c;
    }
    case Look::Pass: {
        const float skyT = (y - (horizon - 1900.0f)) / 1700.0f;
        Rgb c = Gradient({120, 160, 214}, {240, 216, 178}, skyT, 10);
        const float peak = horizon - 760.0f - 520.0f * Ridge(x / 700.0f, 11) - 100.0f * Noise1(x / 180.0f, 12);
        if (y > peak) {
            const float snow = 70.0f + 50.0f * Noise1(x / 90.0f, 13);
            c = y < peak + snow ? Rgb{242, 242, 248}
                                : Gradient({180, 190, 222}, {214, 218, 234}, (y - peak) / 600.0f, 4);
        }
        const float nearer = horizon - 380.0f - 300.0f * Ridge(x / 520.0f, 14) - 40.0f * Noise1(x / 120.0f, 15);
        if (y > nearer) c = Gradient({150, 162, 200}, {186, 194, 218}, (y - nearer) / 420.0f, 4);
        if (Pines(wx, wy, static_cast<int>(horizon) + 60, 160, 160, 140, 16)) c = {78, 108, 112};
        return c;
    }
    case Look::Cave: {
        // The far wall of the cave: cool and dim, so the warm rock in front
        // stands out; soft hanging shapes suggest depth without edges.
        const float t = (y - static_cast<float>(scene.HorizonY - 900)) / 1200.0f;
        Rgb c = Gradient({66, 70, 100}, {86, 80, 106}, t, 5);
        const float n = Noise(x / 260.0f, y / 200.0f, 21);
        if (n > 0.62f) c = Scale(c, 1.08f);
        const int cx = ((wx % 150) + 150) % 150;
        const std::uint32_t h = Hash(wx >= 0 ? wx / 150 : -1 - (-wx) / 150, 0, 22);
        const float length = 60.0f + static_cast<float>(h % 140u);
        const float top = static_cast<float>(scene.HorizonY - 760 + static_cast<int>((h >> 8) % 80u));
        if (y > top && y < top + length && std::abs(cx - 75) < static_cast<int>(18.0f * (1.0f - (y - top) / length)))
            c = Scale(c, 0.9f);
        return c;
    }
    case Look::Dusk: {
        const float skyT = (y - (horizon - 1300.0f)) / 1100.0f;
        Rgb c = skyT < 0.55f ? Gradient({72, 58, 112}, {214, 120, 110}, skyT / 0.55f, 8)
                             : Gradient({214, 120, 110}, {250, 186, 120}, (skyT - 0.55f) / 0.45f, 6);
        const float sunX = static_cast<float>(scene.MapWidthPx) * 0.58f, sunY = horizon - 420.0f;
        const float d = std::hypot(x - sunX, y - sunY);
        if (d < 130.0f)
            c = {255, 226, 158};
        else if (d < 190.0f)
            c = Mix(c, {255, 214, 150}, 0.5f);
        const float far = horizon - 340.0f - 160.0f * Noise1(x / 700.0f, 41);
        if (y > far) c = Gradient({150, 96, 128}, {170, 110, 120}, (y - far) / 300.0f, 3);
        // The keep on the far hill, where the road leads.
        const float keepX = static_cast<float>(scene.MapWidthPx) * 0.7f, base = far + 20.0f;
        const float dx = std::fabs(x - keepX);
        for (int tier = 0; tier < 4; ++tier) {
            const float w = 260.0f - 50.0f * static_cast<float>(tier);
            const float bottom = base - 130.0f * static_cast<float>(tier), top = bottom - 90.0f;
            const float roof = top - 40.0f;
            if ((y > top && y < bottom && dx < w * 0.8f) || (y > roof && y <= top && dx < w * 0.8f + (y - roof) * 1.4f))
                c = y <= top ? Rgb{86, 64, 104} : Rgb{110, 84, 124};
        }
        if (Pines(wx, wy, static_cast<int>(horizon) + 30, 120, 180, 160, 42)) c = {96, 68, 100};
        return c;
    }
    case Look::Castle:
        return CastleWall(scene, wx, wy);
    }
    return {255, 0, 255};
}

bool Steep(int kind) { return kind == 7 || kind == 8 || (kind >= 13 && kind <= 16); }

Rgb Material(const Scene& scene, int wx, int wy, int kind, int depthUp, int depth) {
    bool isGrass = false;
    if (Steep(kind)) return RockFace(scene, wx, wy, depth);
    switch (scene.Style) {
    case Look::Forest: {
        (void)depth;
        const Rgb g = Grass(wx, depthUp, {96, 168, 66}, {64, 128, 50}, isGrass);
        if (isGrass) return g;
        if (depthUp < 22) return {92, 70, 46};
        if (Deep(wx, depthUp)) return Rock(wx, wy, {122, 112, 100}, 54);
        return Earth(wx, wy, {128, 92, 60}, 51);
    }
    case Look::Pass: {
        // Three materials a player tells apart at a glance: olive grass and
        // warm soil on every ground he walks, dark slate for the cliffs and
        // the rock under the soil, and the hazy blue mountains behind.
        const Rgb g = Grass(wx, depthUp, {156, 158, 78}, {120, 124, 60}, isGrass);
        if (isGrass) return g;
        const int soil = 84 + static_cast<int>(40.0f * Noise(static_cast<float>(wx) / 70.0f, 0.5f, 57));
        if (depthUp < soil) return depthUp < 20 ? Rgb{96, 72, 46} : Earth(wx, wy, {150, 108, 66}, 56);
        const int joint =
            ((wx + static_cast<int>(30.0f * Noise(static_cast<float>(wy) / 90.0f, 0.5f, 55))) % 72 + 72) % 72;
        Rgb c =
            Scale(Rgb{104, 104, 112},
                  0.9f + 0.16f * Levels(Noise(static_cast<float>(wx) / 60.0f, static_cast<float>(wy) / 140.0f, 54), 3));
        if (joint < 3) c = Scale(c, 0.72f);
        if (depth > 2 && depth < 6) c = Scale(c, 1.2f);
        return c;
    }
    case Look::Cave: {
        if (depthUp < 7) return (wx / 4) % 3 == 0 ? Rgb{70, 120, 92} : Rgb{90, 146, 110};
        Rgb c = Rock(wx, wy, {134, 114, 104}, 61);
        if (depth >= 2 && depth < 7) c = Scale(c, 1.12f);  // light catching the rock's edge
        return c;
    }
    case Look::Dusk: {
        if (kind == 3) return Planks(wx, wy, {132, 92, 64}, 71);
        if (wx >= scene.MapWidthPx - 9 * Tile) return CastleOuterWall(scene, wx, wy);
        const Rgb g = Grass(wx, depthUp, {104, 126, 74}, {80, 100, 62}, isGrass);
        if (isGrass) return g;
        if (Deep(wx, depthUp)) return Rock(wx, wy, {116, 96, 104}, 74);
        return Earth(wx, wy, {112, 80, 70}, 73);
    }
    case Look::Castle: {
        if (kind == 3 || ((kind >= 9 && kind <= 12) && depthUp < 60) || depthUp < 18)
            return Planks(wx, wy, kind == 3 ? Rgb{110, 66, 44} : Rgb{160, 112, 70}, 81);
        return Masonry(wx, wy, {134, 130, 128}, {92, 88, 88}, 82);
    }
    }
    return {255, 0, 255};
}

bool Feature(const Scene& scene, char c, int wx, int wy, int lx, int ly, const int group[4], Rgb& colour) {
    const float fx = static_cast<float>(lx) + 0.5f, fy = static_cast<float>(ly) + 0.5f;
    switch (c) {
    case '^': {  // spikes on a dark plate
        if (ly >= 90) {
            colour = {110, 40, 36};
            return true;
        }
        const float d = std::fabs(static_cast<float>(((wx % 24) + 24) % 24) + 0.5f - 12.0f);
        const float h = 46.0f * (1.0f - d / 12.0f);
        const float up = 90.0f - fy;
        if (up < h) {
            if (up > h - 10.0f)
                colour = {206, 52, 44};
            else
                colour = ((wx % 24) + 24) % 24 < 12 ? Rgb{214, 214, 224} : Rgb{150, 150, 166};
            return true;
        }
        return false;
    }
    case '~': {  // deep water
        const float surface = 30.0f + 4.0f * std::sin(static_cast<float>(wx) / 22.0f);
        if (fy < surface) return false;
        if (fy < surface + 4.0f) {
            colour = {196, 236, 250};
            return true;
        }
        const float t = (fy - surface) / (96.0f - surface);
        colour = Gradient({64, 144, 204}, {36, 84, 150}, t, 4);
        if (std::fabs(std::sin(static_cast<float>(wx) / 30.0f + fy / 6.0f)) > 0.97f) colour = {120, 190, 230};
        return true;
    }
    case '*': {  // fire in an iron pot
        if (ly >= 74) {
            const float half = 34.0f - (fy - 74.0f) * 0.6f;
            if (std::fabs(fx - 48.0f) < half) {
                colour = ly < 78 ? Rgb{120, 100, 90} : Rgb{78, 66, 66};
                return true;
            }
            return false;
        }
        const float t = (74.0f - fy) / 70.0f;  // 0 at the pot, 1 at the tip
        if (t > 1.0f) return false;
        const float wobble = 6.0f * std::sin(fy / 9.0f + static_cast<float>(wx / 96));
        const float half = 30.0f * std::pow(std::sin(Pi * std::min(1.0f, t * 0.9f + 0.1f)), 0.8f) * (1.0f - t * 0.4f);
        const float d = std::fabs(fx - 48.0f - wobble * t);
        if (d > half) return false;
        const float k = d / std::max(half, 1.0f) + t * 0.5f;
        colour = k < 0.5f ? Rgb{255, 238, 150} : k < 0.85f ? Rgb{252, 156, 52} : Rgb{222, 74, 40};
        return true;
    }
    case '+': {
        if (scene.Style == Look::Castle) {  // a paper lantern on a cord
            if (ly < 28) {
                if (std::fabs(fx - 48.0f) < 1.5f) {
                    colour = {50, 36, 30};
                    return true;
                }
                return false;
            }
            const float ex = (fx - 48.0f) / 22.0f, ey = (fy - 58.0f) / 28.0f;
            if (ex * ex + ey * ey < 1.0f) {
                const bool rib = static_cast<int>(fy) % 9 < 2;
                colour = rib ? Rgb{170, 44, 36} : Rgb{226, 84, 60};
                if (ex * ex + ey * ey < 0.3f && !rib) colour = {250, 170, 110};
                return true;
            }
            return false;
        }
        if (scene.Style == Look::Cave) {
            // Glowing cave mushrooms: round caps on soft stems, nothing sharp,
            // so no one takes them for spikes.
            const struct {
                float X, Cap, Width;
            } shrooms[] = {{30.0f, 58.0f, 15.0f}, {54.0f, 44.0f, 19.0f}, {74.0f, 66.0f, 11.0f}};
            for (const auto& m : shrooms) {
                const float dx = fx - m.X, dy = fy - m.Cap;
                if (dy <= 0.0f && dx * dx / (m.Width * m.Width) + dy * dy / (0.7f * 0.7f * m.Width * m.Width) < 1.0f) {
                    colour = dy < -0.45f * m.Width ? Rgb{252, 214, 150} : Rgb{236, 158, 92};
                    if ((static_cast<int>(fx) * 7 + static_cast<int>(fy) * 3) % 11 == 0)
                        colour = {255, 240, 200};  // pale spots on the cap
                    return true;
                }
                if (dy > 0.0f && std::fabs(dx) < m.Width * 0.28f) {
                    colour = {214, 204, 176};
                    return true;
                }
            }
            return false;
        }
        // A stone lantern.
        const float dx = std::fabs(fx - 48.0f);
        const Rgb stone{160, 156, 146}, shadow{120, 116, 110};
        if (ly >= 86) {
            if (dx < 22.0f) {
                colour = shadow;
                return true;
            }
            return false;
        }
        if (ly >= 58) {
            if (dx < 8.0f) {
                colour = fx < 48.0f ? stone : shadow;
                return true;
            }
            return false;
        }
        if (ly >= 36) {
            if (dx < 10.0f && ly > 40 && ly < 54) {
                colour = {255, 214, 120};
                return true;
            }
            if (dx < 17.0f) {
                colour = stone;
                return true;
            }
            return false;
        }
        if (ly >= 22) {
            if (dx < 12.0f + (fy - 22.0f) * 1.1f) {
                colour = shadow;
                return true;
            }
            return false;
        }
        if (ly >= 14) {
            if (dx < 5.0f) {
                colour = stone;
                return true;
            }
            return false;
        }
        return false;
    }
    default:
        break;
    }
    if (c < '1' || c > '7') return false;
    // An exit: the way on, drawn over its whole block of cells.
    const int gx = wx - group[0] * Tile, gy = wy - group[1] * Tile;
    const int gw = (group[2] - group[0] + 1) * Tile, gh = (group[3] - group[1] + 1) * Tile;
    switch (scene.Style) {
    case Look::Forest:
    case Look::Pass: {  // a red gate with light beyond
        const Rgb red{214, 64, 42}, dark{52, 34, 34};
        if (gy < 12) {
            colour = dark;
            return true;
        }
        if (gy < 26) {
            colour = red;
            return true;
        }
        if ((gx >= 10 && gx < 26) || (gx >= gw - 26 && gx < gw - 10)) {
            colour = gx % 16 < 5 ? Scale(red, 0.8f) : red;
            return true;
        }
        if (gy >= 44 && gy < 56) {
            colour = red;
            return true;
        }
        colour = Mix(colour, {255, 246, 214}, 0.6f);
        return true;
    }
    case Look::Cave: {  // the cave's mouth: a ragged rock arch, and the valley outside
        const float u = (static_cast<float>(gx) + 0.5f) / static_cast<float>(gw);  // 0..1 across
        const float v = (static_cast<float>(gy) + 0.5f) / static_cast<float>(gh);  // 0..1 down
        // The opening: an arch whose rim wobbles, framed by dark rock.
        const float rag = 0.06f * Noise(static_cast<float>(gy) / 9.0f, static_cast<float>(gx) / 9.0f, 24);
        const float halfWidth = 0.38f - rag;
        const float archTop = 0.16f + 0.5f * (std::fabs(u - 0.5f) / 0.5f) * (std::fabs(u - 0.5f) / 0.5f) + rag;
        const bool open = std::fabs(u - 0.5f) < halfWidth && v > archTop;
        if (!open) {
            if (std::fabs(u - 0.5f) >= halfWidth + 0.1f || v <= archTop - 0.07f) return false;
            colour = Rgb{40, 32, 34};
            return true;
        }
        // Outside: sky, a green hill, and a pale path running off into it.
        const float pathHalf = 0.05f + 0.3f * std::max(0.0f, (v - 0.7f) / 0.3f);
        if (v > 0.7f && std::fabs(u - 0.5f) < pathHalf) {
            colour = {226, 206, 160};
            return true;
        }
        const float hill = 0.56f + 0.06f * std::sin(u * 7.0f);
        if (v > hill) {
            colour = v > 0.7f ? Rgb{96, 156, 82} : Rgb{124, 182, 104};
            return true;
        }
        colour = Gradient({170, 214, 244}, {246, 244, 222}, v / hill, 4);
        return true;
    }
    case Look::Dusk:
    case Look::Castle: {  // a doorway with warm light, in a wooden frame
        const Rgb frame = scene.Style == Look::Dusk ? Rgb{92, 60, 42} : Rgb{80, 50, 36};
        if (gx < 12 || gx >= gw - 12 || gy < 14) {
            colour = frame;
            return true;
        }
        const float t = static_cast<float>(gy) / static_cast<float>(gh);
        colour = Gradient({255, 222, 150}, {250, 196, 110}, t, 3);
        return true;
    }
    }
    return false;
}

}  // namespace maps
