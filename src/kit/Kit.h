// The platform layer: window, drawing, text, input, time and randomness.
//
// The game talks to the machine only through these functions, whose names
// follow the operations the game code was designed around (DrawRotaGraph,
// GetMouseInput ...). Two backends sit behind them: the SDL backend the
// shipped game always uses, and a headless backend for tests that records
// draw calls, takes scripted input and counts time in frames (see
// Headless.h). No SDL type ever appears in a kit header.
//
// Handles are plain ints; -1 is the invalid handle. Every operation given an
// invalid handle does nothing and returns -1 (or the documented failure value).
#pragma once

#include <cstdint>
#include <string>

namespace kit {

constexpr int ScreenWidth = 1600;
constexpr int ScreenHeight = 900;

enum class Backend { Sdl, Headless };

// How the SDL backend shows the drawing area: letterboxed over the whole
// desktop, or in a resizable window (1600 x 900, smaller when the desktop is).
// Alt+Enter switches between the two while the game runs.
enum class Display { FullScreen, Window };

// Blend modes for SetDrawBlendMode.
constexpr int BlendNone = 0;   // opaque drawing (parameter ignored)
constexpr int BlendAlpha = 1;  // later drawing is parameter/255 opaque
constexpr int BlendMulA = 11;  // darkens what lies underneath, parameter 0..255

// Mouse button bits of GetMouseInput.
constexpr int MouseLeft = 1;
constexpr int MouseRight = 2;
constexpr int MouseMiddle = 4;

// Keys for CheckHitKey.
constexpr int KeyEscape = 1;

// Starts the kit with the chosen backend. Returns 0, or -1 after writing the
// reason on stderr. Called once by main (Sdl) or by a test fixture (Headless).
// The headless backend ignores the display.
int Init(Backend backend, Display display = Display::FullScreen);
// Releases the window, images, fonts and sounds. Safe to call twice.
void End();
// The backend chosen by Init.
Backend CurrentBackend();

// Absolute path of a catalogue file such as "Graphics\\Ninja.bmp": backslashes
// become '/', and the result lies under the content root (share/vaskorel next to
// the program's bin/ directory, whatever the working directory is).
std::string ContentPath(const std::string& catalogueName);
// Overrides the content root (tests point it at a fixture tree). Empty restores
// the default.
void SetContentRoot(const std::string& directory);
// The content root currently in force.
std::string ContentRoot();

// --- Frame ---------------------------------------------------------------
// 0 while the program may go on; non-zero once the window was closed.
int ProcessMessage();
// Clears the whole back buffer to black.
void ClsDrawScreen();
// Shows the back buffer, paced at 60 frames per second. Advances the
// headless clock by one frame.
void ScreenFlip();

// --- Colours and shapes ----------------------------------------------------
// Packed colour: 0xFF in the top byte, then red, green, blue.
uint32_t GetColor(int r, int g, int b);
int SetDrawBlendMode(int mode, int parameter);
// Filled or outlined rectangle with corners (x1, y1) and (x2, y2); x2, y2 are
// exclusive.
int DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool fill);
int DrawCircle(int x, int y, int r, uint32_t colour, bool fill, int thickness = 1);

// --- Images ---------------------------------------------------------------
// Loads a BMP or PNG catalogue file. -1 when missing or unreadable, after one
// line on stderr naming the file and the reason.
int LoadGraph(const std::string& catalogueName);
// Loads a picture that is only ever drawn opaquely (a background): no colour
// key, pure black shows black. Kept compactly and shown through a
// screen-sized texture, so even a 6192 x 2736 picture costs a megabyte or two
// and is ready long before its first draw. Drawn at its own size it never
// builds a texture; scaled, turned or mirrored it gets whole textures once.
int LoadOpaqueGraph(const std::string& catalogueName);
// Cuts a sheet into `all` frames of w x h, row by row from the top-left
// corner, writing the handles into table[0..all-1]. Returns 0, or -1 with
// every entry set to -1.
int LoadDivGraph(const std::string& catalogueName, int all, int across, int down, int w, int h, int* table);
int DeleteGraph(int image);
// How many loaded images are still being decoded or made ready in the
// background; 0 when every one can be drawn without waiting for it. Always 0
// on the headless backend.
int ImagesStillLoading();
int GetGraphSize(int image, int* w, int* h);
// Natural size, top-left corner at (x, y).
int DrawGraph(int x, int y, int image, bool transparent);
// Readies a coming DrawGraph(x, y, image, false) of a picture loaded with
// LoadOpaqueGraph: after the next present, its part in view is written on a
// worker into a window texture of its own, so the frame that first shows it (the first frame on a
// new map) does not write a screen of pixels itself. The views asked for in
// one frame replace those of earlier frames that have not started; one waits
// while the picture is decoding or both window textures are taken. Does
// nothing for other images and on the headless backend; -1 for an invalid
// handle. What is drawn never depends on it.
int PrepareGraph(int x, int y, int image);
// Stretched to the rectangle (x1, y1)-(x2, y2).
int DrawExtendGraph(int x1, int y1, int x2, int y2, int image, bool transparent);
// Centred on (x, y), scaled, rotated by angle radians about its centre and
// mirrored left-right when mirror is set.
int DrawRotaGraph(int x, int y, double scale, double angle, int image, bool transparent, bool mirror);

// --- Text -----------------------------------------------------------------
// A font resolved through fontconfig: size in pixels, weight = thickness x 100,
// anti-aliased. Texts are UTF-8. Returns -1 when no face can be found.
int CreateFontToHandle(const std::string& face, int size, int thickness);
int DrawStringToHandle(int x, int y, const std::string& text, uint32_t colour, int font);
int GetDrawStringWidthToHandle(const std::string& text, int font);
// Renders a text ahead into the cache its draws use, so that the frame that
// first shows it does not pay for the font's rasteriser. Draws nothing.
int PrepareStringToHandle(const std::string& text, int font);
// printf-style variants.
int DrawFormatStringToHandle(int x, int y, uint32_t colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int GetDrawFormatStringWidthToHandle(int font, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The family name fontconfig resolved the font to ("" for an invalid handle).
std::string FontFamilyOfHandle(int font);

// --- Input and time ----------------------------------------------------------
// Cursor position in 1600 x 900 screen coordinates.
int GetMousePoint(int* x, int* y);
// Buttons held in this frame as bits (MouseLeft ...). A click pressed and
// released between two frames still reads as held for one frame.
int GetMouseInput();
// Non-zero while the key is down.
int CheckHitKey(int key);
int SetMouseDispFlag(bool shown);
// Milliseconds since Init (headless: frames x 1000/60).
int GetNowCount();
// A whole number from 0 to n inclusive (0 when n <= 0).
int GetRand(int n);
// Re-seeds GetRand. The same seed gives the same numbers on either backend
// and every machine, so a recorded run can be played again exactly.
void SRand(uint64_t seed);
// The generator's whole state: equal states give equal numbers from here on.
// For checksums of a run, never for drawing numbers.
uint64_t RandState();

}  // namespace kit
