/*
 * Draws parsed poses pixel by pixel from signed distances. For each pose the bones are placed,
 * then each part's primitives move into frame coordinates and the pixels in its box become outline
 * or tone, later parts over earlier ones. The result, on a canvas larger than the frame, is
 * measured, moved to the ground row, checked for fit and copied out. The code relies on the parser
 * for valid indices, parents listed before children and colours that are never black.
 */
#include "SheetRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace sprites {
namespace {

struct Vec {
    float X = 0, Y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.X + b.X, a.Y + b.Y}; }
Vec operator-(Vec a, Vec b) { return {a.X - b.X, a.Y - b.Y}; }
Vec operator*(Vec a, float k) { return {a.X * k, a.Y * k}; }
float Dot(Vec a, Vec b) { return a.X * b.X + a.Y * b.Y; }
float Length(Vec a) { return std::sqrt(Dot(a, a)); }

// Where each bone sits in this pose: origin and unit direction.
struct BoneFrame {
    Vec Origin, Dir;
    // The V axis is Dir after a quarter turn. Y grows downward, so with Dir (1, 0) ToWorld(3, 2)
    // lies 3 right of and 2 below Origin; with Dir (0, 1) a positive v goes left.
    Vec ToWorld(float u, float v) const { return Origin + Dir * u + Vec{-Dir.Y, Dir.X} * v; }
};

// A primitive placed in frame coordinates.
struct Placed {
    PrimitiveKind Kind;
    PrimitiveMode Mode;
    std::vector<Vec> Points;
    float R0, R1;
    Vec Axis;  // ellipse: unit direction of its first radius
};

// Light from the upper left and toward the viewer.
constexpr float LightX = -0.50f, LightY = -0.62f, LightZ = 0.60f;
constexpr float ShadowBelow = 0.34f;  // brightness under which a pixel is in shadow
constexpr float LightAbove = 0.80f;   // and over which it catches the light

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

// Goes through the bones in list order, because a child's origin is computed from its parent's
// finished frame; Parent must be a lower index. Angles are absolute: a parent moves its child but
// does not turn it.
std::vector<BoneFrame> PlaceBones(const Sheet& sheet, const Pose& pose) {
    std::vector<BoneFrame> frames(sheet.Bones.size());
    for (size_t i = 0; i < sheet.Bones.size(); ++i) {
        const Bone& b = sheet.Bones[i];
        const float a = Radians(pose.Angle[i]);
        frames[i].Dir = {std::cos(a), std::sin(a)};
        frames[i].Origin = b.Parent < 0 ? Vec{pose.X, pose.Y} : frames[static_cast<size_t>(b.Parent)].ToWorld(b.U, b.V);
    }
    return frames;
}

Placed Place(const Primitive& p, const std::vector<BoneFrame>& bones) {
    const BoneFrame& f = bones[static_cast<size_t>(p.Bone)];
    Placed out{p.Kind, p.Mode, {}, p.R0, p.R1, f.Dir};
    for (size_t i = 0; i + 1 < p.Points.size(); i += 2) out.Points.push_back(f.ToWorld(p.Points[i], p.Points[i + 1]));
    if (p.Kind == PrimitiveKind::Ellipse) {
        const float a = std::atan2(f.Dir.Y, f.Dir.X) + Radians(p.Rotation);
        out.Axis = {std::cos(a), std::sin(a)};
    }
    return out;
}

// Finds the nearest point on the segment, then subtracts the radius interpolated there. With a (0,
// 0), b (10, 0), radii 4 and 2 and q (5, 6), t is 0.5 and the distance 6 - 3 = 3. Equal end points
// give a circle of radius r0.
float CapsuleDistance(Vec q, Vec a, Vec b, float r0, float r1) {
    const Vec ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(q - (a + ab * t)) - (r0 + (r1 - r0) * t);
}

// k0 is 1 on the rim. With radii 4 and 2 and q 6 along the first axis, k0 is 1.5, k1 is 0.375 and
// the result 2. Both radii must be above zero; DoPrimitive refuses less than 0.5.
float EllipseDistance(Vec q, Vec c, Vec axis, float ru, float rv) {
    const Vec d = q - c;
    const float u = Dot(d, axis), v = Dot(d, Vec{-axis.Y, axis.X});
    // A close approximation of the true distance, exact on the axes.
    const float k0 = std::sqrt((u / ru) * (u / ru) + (v / rv) * (v / rv));
    const float k1 = std::sqrt((u / (ru * ru)) * (u / (ru * ru)) + (v / (rv * rv)) * (v / (rv * rv)));
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(ru, rv);
}

// Takes the smallest squared distance to an edge, and the sign from an even-odd count of the edges
// crossed by a ray toward larger x. Needs at least one point; j starts at the last one so that the
// closing edge counts.
float PolygonDistance(Vec q, const std::vector<Vec>& pts) {
    float best = Dot(q - pts[0], q - pts[0]);
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec e = pts[j] - pts[i], w = q - pts[i];
        const float len2 = Dot(e, e);
        const float t = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec d = w - e * t;
        best = std::min(best, Dot(d, d));
        // Using > at both ends makes passing through a shared vertex one crossing and skips level
        // edges, whose Y difference of zero would be the divisor below.
        if ((pts[i].Y > q.Y) != (pts[j].Y > q.Y) &&
            q.X < (pts[j].X - pts[i].X) * (q.Y - pts[i].Y) / (pts[j].Y - pts[i].Y) + pts[i].X)
            inside = !inside;
    }
    return inside ? -std::sqrt(best) : std::sqrt(best);
}

float Distance(const Placed& p, Vec q) {
    switch (p.Kind) {
    case PrimitiveKind::Capsule:
        return CapsuleDistance(q, p.Points[0], p.Points[1], p.R0, p.R1);
    case PrimitiveKind::Circle:
        return Length(q - p.Points[0]) - p.R0;
    case PrimitiveKind::Ellipse:
        return EllipseDistance(q, p.Points[0], p.Axis, p.R0, p.R1);
    case PrimitiveKind::Polygon:
        return PolygonDistance(q, p.Points);
    }
    return 1e9f;
}

// The part's shape: the union of its added primitives, less its cuts, within
// every clip.
float PartDistance(const std::vector<Placed>& prims, Vec q) {
    float d = 1e9f;
    for (const Placed& p : prims)
        if (p.Mode == PrimitiveMode::Add) d = std::min(d, Distance(p, q));
    // Runs after all the adds, so a cut also removes shapes listed after it. Cuts and clips limit
    // the depth too, which is why the outline follows a cut edge.
    for (const Placed& p : prims)
        if (p.Mode == PrimitiveMode::Cut)
            d = std::max(d, -Distance(p, q));
        else if (p.Mode == PrimitiveMode::Clip)
            d = std::max(d, Distance(p, q));
    return d;
}

// Pixel bounds that can hold the part: the box of its added primitives.
void Bounds(const std::vector<Placed>& prims, int* x0, int* y0, int* x1, int* y1) {
    // Without added primitives the box stays inverted and the pixel loops in RenderPose run zero
    // times.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Placed& p : prims) {
        if (p.Mode != PrimitiveMode::Add) continue;
        // The larger radius covers an ellipse at any rotation.
        const float r = std::max(p.R0, p.R1);
        for (const Vec v : p.Points) {
            minX = std::min(minX, v.X - r);
            maxX = std::max(maxX, v.X + r);
            minY = std::min(minY, v.Y - r);
            maxY = std::max(maxY, v.Y + r);
        }
    }
    *x0 = static_cast<int>(std::floor(minX)) - 1;
    *y0 = static_cast<int>(std::floor(minY)) - 1;
    *x1 = static_cast<int>(std::ceil(maxX)) + 1;
    *y1 = static_cast<int>(std::ceil(maxY)) + 1;
}

// Picks the ramp index: 0 shadow, 1 base, 2 light. The normal leans along the distance gradient by
// s and faces the viewer as s falls to 0. With round 10 and depth 5, s is 0.5 and nz about 0.87:
// an edge facing straight up-left gives about 0.92, tone 2, and one facing down-right about 0.12,
// tone 0.
int ToneAt(const std::vector<Placed>& prims, Vec q, float depth, float round) {
    if (round <= 0) return 1;
    constexpr float h = 0.75f;
    Vec g{PartDistance(prims, q + Vec{h, 0}) - PartDistance(prims, q - Vec{h, 0}),
          PartDistance(prims, q + Vec{0, h}) - PartDistance(prims, q - Vec{0, h})};
    const float gl = Length(g);
    g = gl > 1e-6f ? g * (1 / gl) : Vec{};
    const float s = 1 - std::clamp(depth / round, 0.0f, 1.0f);  // 1 at the rim, 0 deep inside
    const float nz = std::sqrt(std::max(0.0f, 1 - s * s));
    const float brightness = g.X * s * LightX + g.Y * s * LightY + nz * LightZ;
    return brightness < ShadowBelow ? 0 : brightness > LightAbove ? 2 : 1;
}

}  // namespace

bool RenderPose(const Sheet& sheet, const Pose& pose, Image* frame, std::string* error, bool draft) {
    const int w = sheet.FrameWidth, h = sheet.FrameHeight;
    // Drawn on a canvas with a frame-sized margin all round, so the ground
    // move and the fit check see the whole drawing.
    Image canvas(3 * w, 3 * h);
    // Which ramp painted each pixel (-1: outline or nothing), so a part can
    // darken what lies under its cast shadow in that pixel's own ramp.
    std::vector<int> rampAt(canvas.Pixels.size(), -1);
    const Vec shadow{sheet.ShadowX, sheet.ShadowY};
    const bool casts = shadow.X != 0 || shadow.Y != 0;
    const std::vector<BoneFrame> bones = PlaceBones(sheet, pose);
    for (const Part& part : sheet.Parts) {
        if (!part.Frames.empty() && !part.Frames[static_cast<size_t>(pose.Index)]) continue;
        std::vector<Placed> prims;
        for (const Primitive& p : part.Primitives) prims.push_back(Place(p, bones));
        if (prims.empty()) continue;
        int x0, y0, x1, y1;
        Bounds(prims, &x0, &y0, &x1, &y1);
        // Thin details (eyes, lacing) cast no shadow; limbs and bodies do.
        const bool castsHere = casts && part.Outline >= 2;
        // A shadow can land outside the part's own box, so the box grows on the side it falls: an
        // offset of (3, 4) adds 3 on the right and 4 at the bottom.
        if (castsHere) {
            x0 = std::min(x0, x0 + static_cast<int>(std::floor(shadow.X)));
            y0 = std::min(y0, y0 + static_cast<int>(std::floor(shadow.Y)));
            x1 = std::max(x1, x1 + static_cast<int>(std::ceil(shadow.X)));
            y1 = std::max(y1, y1 + static_cast<int>(std::ceil(shadow.Y)));
        }
        x0 = std::max(x0 + w, 0), y0 = std::max(y0 + h, 0);
        x1 = std::min(x1 + w, canvas.Width - 1), y1 = std::min(y1 + h, canvas.Height - 1);
        const Ramp& ramp = sheet.Ramps[static_cast<size_t>(part.Ramp)];
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Frame (0, 0) is canvas (w, h), and the half puts the sample at the pixel's
                // centre.
                const Vec q{static_cast<float>(x - w) + 0.5f, static_cast<float>(y - h) + 0.5f};
                const float d = PartDistance(prims, q);
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(canvas.Width) + static_cast<size_t>(x);
                if (d > 0) {
                    // The pixel is in shadow if the point one offset back lies in this part. Only
                    // pixels toned by an earlier part darken; outlines and unpainted pixels hold
                    // -1. rampAt is left alone, so a later shadow finds the same ramp.
                    if (castsHere && rampAt[at] >= 0 && PartDistance(prims, q - shadow) <= 0)
                        canvas.Pixels[at] = sheet.Ramps[static_cast<size_t>(rampAt[at])].Tone[0];
                    continue;
                }
                if (-d < part.Outline) {
                    canvas.Pixels[at] = sheet.Outline;
                    rampAt[at] = -1;
                    continue;
                }
                const int tone = part.Tone >= 0 ? part.Tone : ToneAt(prims, q, -d, part.Round);
                canvas.Pixels[at] = ramp.Tone[static_cast<size_t>(tone)];
                rampAt[at] = part.Ramp;
            }
        }
    }
    // Black counts as unpainted, which holds because the parser refuses black as a colour.
    int minX = canvas.Width, minY = canvas.Height, maxX = -1, maxY = -1;
    for (int y = 0; y < canvas.Height; ++y)
        for (int x = 0; x < canvas.Width; ++x)
            if (!(canvas.At(x, y) == Rgb{})) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    const std::string where =
        "frame " + std::to_string(pose.Index) + " (" + pose.Label + ", line " + std::to_string(pose.Line) + ")";
    if (maxX < 0) {
        if (error) *error = where + " draws nothing";
        return false;
    }
    // With Ground 60 and the lowest painted row at 57, shift is 3 and the drawing moves down three
    // rows; x is never adjusted.
    const int shift = (!pose.Air && sheet.Ground >= 0) ? sheet.Ground - (maxY - h) : 0;
    if (minX < w || maxX >= 2 * w || minY + shift < h || maxY + shift >= 2 * h) {
        const std::string why = where + " does not fit: drawing spans x " + std::to_string(minX - w) + ".." +
                                std::to_string(maxX - w) + ", y " + std::to_string(minY - h + shift) + ".." +
                                std::to_string(maxY - h + shift);
        if (!draft) {
            if (error) *error = why;
            return false;
        }
        std::fprintf(stderr, "%s\n", why.c_str());
    }
    *frame = Image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame->At(x, y) = canvas.At(x + w, y + h - shift);
    // Comes after shading, so the light in a mirrored frame is from the upper right.
    if (pose.Mirror) *frame = frame->Mirrored();
    return true;
}

// Stops at the first pose that fails, leaving the image with the frames placed so far.
bool RenderSheet(const Sheet& sheet, Image* image, std::vector<Image>* frames, std::string* error, bool draft) {
    *image = Image(sheet.FrameWidth * sheet.Across, sheet.FrameHeight * sheet.Down);
    frames->assign(static_cast<size_t>(sheet.FrameCount()), Image(sheet.FrameWidth, sheet.FrameHeight));
    for (const Pose& pose : sheet.Poses) {
        // A slot keeps its transparent fill unless a pose names it. With Across 5, index 7 goes to
        // column 2, row 1.
        Image& frame = (*frames)[static_cast<size_t>(pose.Index)];
        if (!RenderPose(sheet, pose, &frame, error, draft)) return false;
        image->Blit(frame, (pose.Index % sheet.Across) * sheet.FrameWidth,
                    (pose.Index / sheet.Across) * sheet.FrameHeight);
    }
    return true;
}

}  // namespace sprites
