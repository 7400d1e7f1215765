// Stand-in images for drawing tests. The headless kit records only draws of
// valid images, so a test that checks which frame an actor draws needs real
// handles: this writes one small BMP into a content root and fills every
// image table of the asset catalogue with distinct frames cut from it.
#pragma once

#include <filesystem>

namespace testsupport {

// Writes a w x h 24-bit BMP of one colour.
void WriteBmp(const std::filesystem::path& file, int w, int h, unsigned char r, unsigned char g, unsigned char b);

// Writes the stand-in sheet under `root` (which must be the kit's content
// root at the time of the call) and loads it into every image handle of the
// catalogue: NinjaFrames, CursorFrames, the enemy tables, ShurikenImage,
// SwordImage and BackgroundImage. Every handle differs from every other.
void LoadStandInArt(const std::filesystem::path& root);

}  // namespace testsupport
