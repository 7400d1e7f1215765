#include "Signs.h"

#include <algorithm>
#include <cmath>

namespace maps {

namespace {

constexpr float Tau = 6.2831853f;

// Distance from p to the segment a-b.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// One pictogram being drawn: later strokes cover earlier ones.
struct Pen {
    float X, Y;
    bool Hit = false;
    Rgb Colour{};

    void Line(float ax, float ay, float bx, float by, float width, Rgb c) {
        if (Segment(X, Y, ax, ay, bx, by) <= width * 0.5f) Set(c);
    }
    void Disc(float cx, float cy, float r, Rgb c) {
        if (std::hypot(X - cx, Y - cy) <= r) Set(c);
    }
    void Ring(float cx, float cy, float r, float width, Rgb c) {
        if (std::fabs(std::hypot(X - cx, Y - cy) - r) <= width * 0.5f) Set(c);
    }
    // An arrow from a to b, its head at b.
    void Arrow(float ax, float ay, float bx, float by, Rgb c) {
        const float len = std::max(std::hypot(bx - ax, by - ay), 1.0f);
        const float ux = (bx - ax) / len, uy = (by - ay) / len;
        Line(ax, ay, bx - ux * 6.0f, by - uy * 6.0f, 9.0f, c);
        const float hx = bx - ux * 24.0f, hy = by - uy * 24.0f;
        Line(bx, by, hx - uy * 16.0f, hy + ux * 16.0f, 9.0f, c);
        Line(bx, by, hx + uy * 16.0f, hy - ux * 16.0f, 9.0f, c);
    }
    // The cursor: a dark dot in a pale ring, as the mouse shows in play.
    void Cursor(float cx, float cy) {
        Disc(cx, cy, 12.0f, {226, 220, 206});
        Ring(cx, cy, 10.0f, 4.0f, {44, 38, 48});
        Disc(cx, cy, 4.0f, {44, 38, 48});
    }
    // The ninja standing, feet at (cx, feet).
    void Figure(float cx, float feet, Rgb c) {
        Line(cx, feet - 50.0f, cx, feet - 22.0f, 10.0f, c);
        Line(cx, feet - 22.0f, cx - 11.0f, feet, 9.0f, c);
        Line(cx, feet - 22.0f, cx + 11.0f, feet, 9.0f, c);
        Line(cx, feet - 44.0f, cx + 16.0f, feet - 30.0f, 8.0f, c);
        Line(cx, feet - 44.0f, cx - 14.0f, feet - 32.0f, 8.0f, c);
        Disc(cx, feet - 62.0f, 10.0f, c);
        Line(cx - 9.0f, feet - 64.0f, cx + 9.0f, feet - 64.0f, 4.0f, {196, 52, 40});  // the headband
    }
    void Set(Rgb c) {
        Hit = true;
        Colour = c;
    }
};

const Rgb Wood{168, 120, 76}, WoodDark{108, 74, 46}, Panel{238, 228, 200};
const Rgb Ink{48, 64, 140}, Red{196, 52, 40}, Rock{128, 120, 112}, Steel{150, 152, 172};

void Pictogram(const std::string& gesture, Pen& p) {
    if (gesture == "drag") {
        // The cursor pulls the scenery one way, the ninja goes the other.
        p.Line(40.0f, 34.0f, 54.0f, 66.0f, 6.0f, {62, 110, 84});
        p.Line(54.0f, 66.0f, 26.0f, 66.0f, 6.0f, {62, 110, 84});
        p.Line(26.0f, 66.0f, 40.0f, 34.0f, 6.0f, {62, 110, 84});
        p.Arrow(150.0f, 52.0f, 76.0f, 52.0f, Red);
        p.Cursor(156.0f, 52.0f);
        p.Figure(56.0f, 140.0f, Ink);
        p.Arrow(88.0f, 112.0f, 160.0f, 112.0f, Ink);
    } else if (gesture == "jump") {
        // A quick stroke down, and the ninja leaps up.
        p.Arrow(48.0f, 30.0f, 48.0f, 130.0f, Red);
        p.Cursor(48.0f, 26.0f);
        p.Figure(128.0f, 100.0f, Ink);
        p.Arrow(128.0f, 146.0f, 128.0f, 108.0f, Ink);
    } else if (gesture == "crawl") {
        // A quick stroke up, and the ninja lies down under the rock.
        p.Arrow(44.0f, 130.0f, 44.0f, 30.0f, Red);
        p.Cursor(44.0f, 134.0f);
        p.Line(84.0f, 84.0f, 180.0f, 84.0f, 18.0f, Rock);
        p.Disc(102.0f, 126.0f, 10.0f, Ink);
        p.Line(114.0f, 130.0f, 150.0f, 132.0f, 10.0f, Ink);
        p.Line(150.0f, 132.0f, 172.0f, 138.0f, 9.0f, Ink);
        p.Line(120.0f, 131.0f, 112.0f, 142.0f, 8.0f, Ink);
        p.Line(84.0f, 146.0f, 180.0f, 146.0f, 4.0f, WoodDark);
    } else if (gesture == "throw") {
        // From inside the circle round the ninja, flick out: a star flies.
        p.Ring(64.0f, 100.0f, 42.0f, 5.0f, {120, 130, 150});
        p.Figure(64.0f, 134.0f, Ink);
        p.Arrow(84.0f, 90.0f, 138.0f, 58.0f, Red);
        p.Cursor(80.0f, 92.0f);
        for (int k = 0; k < 4; ++k) {
            const float a = Tau * static_cast<float>(k) / 4.0f + 0.4f;
            p.Line(162.0f, 44.0f, 162.0f + 20.0f * std::cos(a), 44.0f + 20.0f * std::sin(a), 7.0f, Steel);
        }
        p.Disc(162.0f, 44.0f, 5.0f, {90, 92, 110});
    } else if (gesture == "swing") {
        // A tap where you stand, and the sword sweeps in front.
        p.Ring(44.0f, 60.0f, 24.0f, 4.0f, Red);
        p.Ring(44.0f, 60.0f, 36.0f, 3.0f, Red);
        p.Cursor(44.0f, 60.0f);
        p.Figure(112.0f, 144.0f, Ink);
        const float cx = 124.0f, cy = 100.0f, r = 44.0f;
        const float a = std::atan2(p.Y - cy, p.X - cx);
        if (a > -1.4f && a < 1.2f) p.Ring(cx, cy, r, 8.0f, Steel);
        p.Line(128.0f, 102.0f, 160.0f, 80.0f, 6.0f, Steel);
    }
}

}  // namespace

bool KnownSign(const std::string& gesture) {
    return gesture == "drag" || gesture == "jump" || gesture == "crawl" || gesture == "throw" || gesture == "swing";
}

bool SignPixel(const std::string& gesture, int x, int y, Rgb& colour) {
    constexpr int Width = SignColumns * 96, BoardBottom = 172, Bottom = SignRows * 96;
    if (x < 0 || y < 0 || x >= Width || y >= Bottom) return false;
    const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
    if (y >= BoardBottom - 8) {  // the post, down to the ground
        if (fx < 84.0f || fx > 108.0f) return false;
        colour = fx < 90.0f || fx > 102.0f ? WoodDark : Wood;
        return true;
    }
    if (x < 4 || x >= Width - 4 || y < 4) return false;
    if (x < 12 || x >= Width - 12 || y < 12 || y >= BoardBottom - 16) {
        colour = (x + y) % 23 < 2 ? WoodDark : Wood;
        if (x < 6 || x >= Width - 6 || y < 6 || y >= BoardBottom - 10) colour = WoodDark;
        return true;
    }
    Pen pen{fx, fy};
    Pictogram(gesture, pen);
    colour = pen.Hit ? pen.Colour : Panel;
    return true;
}

}  // namespace maps
