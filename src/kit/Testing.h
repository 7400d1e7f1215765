// Hooks for the kit's own tests and benchmarks; the game never calls them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit::testing {

// The back buffer of the SDL backend as 1600 x 900 packed colours (0xFFRRGGBB),
// row by row. Read before ScreenFlip. Empty on the headless backend.
std::vector<uint32_t> ReadScreen();
// Pretends the renderer's texture limit is `side` pixels (0 = the real
// limit), so splitting large images can be tested on any renderer. Takes
// effect for images first drawn afterwards.
void SetMaxTextureSide(int side);
// Fills textures the way the accelerated renderers do (static textures, a
// strip at a time) even on the software renderer. For images first drawn
// afterwards.
void SetStripUploads(bool on);
// Times a draw found its image not ready and had to decode it or build its
// textures itself (the hitch no frame should have), since the program began.
int BuildsOnDraw();
// Copies to the screen made for opaque pictures drawn at their own size (the
// backgrounds), since the program began: one a draw, whatever the view.
int OpaqueCopies();
// Pixels of opaque pictures a draw had to write into their window texture
// itself (a view that moved, or one that was not written ahead), since the
// program began.
int64_t OpaquePixelsWrittenOnDraw();
// Views written ahead by PrepareGraph and taken in; and of those, the ones a
// draw came for before the worker was done, and waited.
int ViewsPrepared();
int ViewsAwaited();
// Keyed draws (sprites) that the kit wrote into the screen's pixels itself
// rather than through SDL's blended copy, since the program began.
int OwnSpriteCopies();
// Lets the kit write opaque pictures and sprites into the screen's pixels
// itself (on, the default) or leaves every copy to SDL (off: the benchmarks'
// floor, and the tests' reference).
void SetOwnScreenWrites(bool on);
// True while some loaded image is still being decoded or prepared.
bool ImagesPending();
// Makes the next font lookup read fonts.conf again (and report it if it is
// damaged), as a fresh process would. For tests that fork a game.
void ForgetFontConfiguration();
// Lets a frame that starts with the same full-screen fills as the one
// before fill again only where that frame drew over them (on, the default),
// or fills the whole screen every frame (off), to compare the pixels.
void SetScreenMemory(bool on);
// Switches the 60 Hz pacing of ScreenFlip off (benchmarks) or back on.
void SetFramePacing(bool on);
// Which renderer the SDL backend chose: "software" or "accelerated".
const char* RendererKind();
// SDL's name for the renderer the SDL backend got ("software", "opengl" ...).
std::string RendererName();
// The whole window as the player sees it, letterbox bars included, in output
// pixels (0xFFRRGGBB); *width and *height get its size. Read before
// ScreenFlip. Empty on the headless backend.
std::vector<uint32_t> ReadWindow(int* width, int* height);
// Textures built for cached circles since the program began.
int CircleImagesBuilt();
// Textures built for texts since the program began, and how many the text
// cache holds now.
int TextImagesBuilt();
int TextImagesCached();
// Draws only the inked parts of a text (on, the default) or its whole
// texture (off), to compare the pixels.
void SetTextInkOnly(bool on);
// Starts (clearing what was kept) or stops keeping the steady-clock time of
// every present, in seconds, for probes that measure how evenly frames reach
// the screen. Off unless asked for.
void KeepPresentTimes(bool on);
const std::vector<double>& PresentTimes();

}  // namespace kit::testing
