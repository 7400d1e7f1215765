// Seams between the kit's source files: the window and renderer (Window.cpp),
// images (Images.cpp) and fonts (Fonts.cpp). SDL types appear here, so this
// header is for the kit's own files only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kit::detail {

// --- Window.cpp --------------------------------------------------------------
// Opens the SDL video subsystem, the window (full screen unless windowed)
// and its renderer. False after writing the reason on stderr.
bool WindowStart(bool windowed);
void WindowStop();
// The renderer of the SDL backend, null on the headless backend.
SDL_Renderer* Renderer();
// True when the renderer is SDL's software renderer.
bool SoftwareRenderer();
// How many output pixels a drawing-area pixel covers (1 in a 1600 x 900
// window).
float OutputScale();
// While one lives, coordinates are output pixels from the drawing area's
// top-left corner (the letterbox still clips), so the kit can place and round
// what it draws itself. Scale is what OutputScale was.
struct OutputDrawing {
    OutputDrawing();
    ~OutputDrawing();
    OutputDrawing(const OutputDrawing&) = delete;
    OutputDrawing& operator=(const OutputDrawing&) = delete;
    const float Scale;
};
// Largest texture side the renderer accepts (0 = no limit).
int MaxTextureSide();
// Makes the frame's drawing go where it must: into the window, or (the
// software renderer in a window that is not 1600 x 900) into a frame texture
// of the drawing area's own size that the present scales into the window in
// one copy. Every draw comes through here (FlushFill).
void BeginDrawing();
// The drawing area's place in a window of w x h output pixels.
SDL_Rect LetterboxArea(int w, int h);
// Multiplies the pixels of the given rectangles (which must not overlap) by
// keep/255: the pixels SDL's blended black fills give, in a fraction of their
// time (a full-screen fade, the HUD's circle). False, having done nothing,
// where the kit cannot reach the pixels itself (another window size or pixel
// layout, an accelerated renderer).
bool DarkenRows(int keep, const SDL_Rect* rows, int count);
// Hands `write` each row of `area` of the screen's own pixels (0x??RRGGBB,
// area.w of them from `row`), after everything drawn before: an opaque
// picture written there costs one pass over its pixels instead of a copy
// through a texture. False, having done nothing, where the kit cannot reach
// the pixels itself (as for DarkenRows) or the area leaves the screen.
bool WriteScreenRows(const SDL_Rect& area, const std::function<void(int y, uint32_t* row)>& write);
// Reads pending window events into the kit's input state; Alt+Enter switches
// between full screen and a window here.
void WindowPump();
// Clears the back buffer to black.
void WindowClear();
// Full-screen fills are deferred: a frame usually clears to black, fills
// white and then covers everything with an opaque background, and on the
// software renderer each of those passes costs as much as the background.
// An opaque box over the whole screen replaces any fill still pending.
void DeferFill(uint32_t colour);
// An opaque filled box drawn while a fill is pending waits with it, so boxes
// that together cover the screen make the fill unnecessary. False when it
// must be drawn now.
bool DeferBox(const SDL_Rect& area, uint32_t colour);
// An opaque draw over the whole screen follows: a pending fill is dropped.
void CoveringDraw();
// An opaque draw over `area` (screen coordinates) follows: a pending fill is
// carried out only around it, and dropped when it covers the screen.
void CoveringDrawOver(const SDL_Rect& area);
// Carries out a pending fill; every other draw calls this first (through
// UseShapeColour and UseTextureBlend).
void FlushFill();
// True when the blend mode in force draws opaquely.
bool DrawingOpaque();
// Shows the back buffer and waits for the next frame's turn.
void WindowPresent();
// Sets the renderer's draw colour and blend mode for a shape in `colour`
// under the blend mode in force.
void UseShapeColour(uint32_t colour);
// Sets a texture's blend mode and modulation for a draw under the blend mode
// in force; `keyed` asks for the black key (alpha) to be honoured.
void UseTextureBlend(SDL_Texture* texture, bool keyed, uint32_t tint = 0xFFFFFFFF);
// The same for a keyed texture drawn only inside `area` (text), which the
// kit can then put back cheaply: see ForgetScreen.
void UseTextBlend(SDL_Texture* texture, uint32_t tint, const SDL_Rect& area);
// The window's pixels from here on are not what the kit remembers of them
// (any draw that does not say where it drew calls this). Until the next
// frame's fills, the kit fills the whole screen again.
void ForgetScreen();
// Something was drawn inside `area` only; the kit remembers the place.
void MarkDrawn(const SDL_Rect& area);

// --- Images.cpp --------------------------------------------------------------
void ImagesStop();
// Until the first frame is on screen the decode worker leaves queued files
// alone (a draw still decodes what it needs at once), so the big backgrounds
// do not take the CPU from the first frame. Kit::Init and ScreenFlip.
void ImagesHoldBackground(bool hold);
// After each present: makes one decoded image ready to draw, so no frame
// builds what it is about to draw. WindowPresent.
void ImagesEndFrame();

// --- Shapes.cpp --------------------------------------------------------------
// Drops the cached circle images (their textures die with the renderer).
void ShapesStop();

// --- Fonts.cpp ---------------------------------------------------------------
void FontsStop();
// Frame housekeeping of the text cache.
void FontsEndFrame();

}  // namespace kit::detail
