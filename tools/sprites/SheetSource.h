// The readable description of one sprite sheet and its parser.
//
// A sheet is drawn from a skeleton: bones hang from one another at fixed
// points, and each frame gives every bone an absolute angle. Parts are
// filled shapes (tapered capsules, circles, ellipses, polygons) fixed to the
// bones, each painted in one colour ramp with its own dark outline, in the
// order they are listed. The format is described in content-src/sprites/README.md.
#pragma once

#include "Image.h"

#include <array>
#include <string>
#include <vector>

namespace sprites {

// The tools' one picture type.
using toolimage::Image;
using toolimage::Rgb;

// Shadow, base and light tone of one material.
struct Ramp {
    std::string Name;
    std::array<Rgb, 3> Tone;
};

// A point where a bone starts, given in its parent's frame: U along the
// parent, V across it (to the parent's right when it points right).
struct Bone {
    std::string Name;
    int Parent = -1;  // -1 for the root, whose place comes from the pose
    float U = 0, V = 0;
};

enum class PrimitiveKind { Capsule, Circle, Ellipse, Polygon };
// Add unites the shape into its part; Cut removes it; Clip keeps only what
// lies inside it (several clips intersect).
enum class PrimitiveMode { Add, Cut, Clip };

// One shape in the frame of its bone. Coordinates are (u, v) pairs.
struct Primitive {
    PrimitiveKind Kind = PrimitiveKind::Circle;
    PrimitiveMode Mode = PrimitiveMode::Add;
    int Bone = 0;
    std::vector<float> Points;  // capsule: 2 points; circle, ellipse: 1; polygon: 3 or more
    float R0 = 0, R1 = 0;       // capsule radii at its ends; circle radius; ellipse radii
    float Rotation = 0;         // ellipse: degrees relative to the bone
};

struct Part {
    std::string Name;
    int Ramp = 0;
    float Outline = 2;         // outline width in pixels, drawn inside the shape
    float Round = 10;          // how far in from the edge the surface turns to face the viewer
    int Tone = -1;             // forces one tone of the ramp when 0..2
    std::vector<bool> Frames;  // empty: drawn in every frame
    std::vector<Primitive> Primitives;
    int Line = 0;
};

// One frame's posture.
struct Pose {
    int Index = 0;
    std::string Label;
    bool Air = false;          // not moved onto the ground row
    bool Mirror = false;       // stored mirrored (the game draws it with the opposite flag)
    float X = 0, Y = 0;        // root position in frame pixels
    std::vector<float> Angle;  // per bone, degrees, 0 = right, 90 = down
    int Line = 0;
};

struct Sheet {
    std::string File;  // output file name, e.g. "Ninja.bmp"
    std::string Title;
    int FrameWidth = 0, FrameHeight = 0, Across = 0, Down = 0;
    int Ground = -1;  // row of the lowest painted pixel of grounded frames; -1: none
    Rgb Outline{12, 10, 20};
    float ShadowX = 0, ShadowY = 0;  // offset of the shadow each outlined part casts on what lies under it
    std::vector<Ramp> Ramps;
    std::vector<Bone> Bones;  // bone 0 is "root"
    std::vector<Part> Parts;
    std::vector<Pose> Poses;  // in index order
    int FrameCount() const { return Across * Down; }
};

// Parses the sheet text in path (and the files it includes). On failure
// returns false and sets error to "file:line: reason".
bool LoadSheet(const std::string& path, Sheet* sheet, std::string* error);
// Parses sheet text held in memory; name stands for the file in messages and
// includes are resolved against includeDir.
bool ParseSheet(const std::string& text, const std::string& name, const std::string& includeDir, Sheet* sheet,
                std::string* error);

}  // namespace sprites
