// Turns a parsed sheet into pixels.
//
// Each part is a signed-distance shape (negative inside). A pixel inside a
// part takes the outline colour when it lies within the outline width of the
// part's edge, and otherwise one of the ramp's three tones, picked from a
// surface normal that tilts toward the edge: light from the upper left, so
// the upper-left rims catch the light tone and the lower-right ones fall
// into shadow. Every pixel is either untouched (pure black, transparent) or
// a painted colour, never a blend: the game's colour key needs hard edges.
#pragma once

#include "Image.h"
#include "SheetSource.h"

#include <string>
#include <vector>

namespace sprites {

// Draws one pose into a frame-sized image, moved onto the ground row unless
// the pose is airborne. Fails when the drawing does not fit in the frame,
// unless draft is set: then the frame is clipped and the reason goes to
// stderr, which is handy while posing.
bool RenderPose(const Sheet& sheet, const Pose& pose, Image* frame, std::string* error, bool draft = false);

// Draws every posed frame and lays them out on the sheet grid; unposed
// frames stay transparent. frames receives each frame (blank when unposed).
bool RenderSheet(const Sheet& sheet, Image* image, std::vector<Image>* frames, std::string* error, bool draft = false);

}  // namespace sprites
