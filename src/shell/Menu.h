// The mouse menus shared by every screen: three rows on the right-hand side,
// the hovered row highlighted, a row chosen by the left button alone.
#pragma once

#include <cstdint>

#include "play/FrameInput.h"

namespace shell {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Black = 0;
constexpr uint32_t HighlightColour = 0xFF999900;  // GetColor(153, 153, 0)

// Row r has its text at (MenuLeft, MenuTop + r * RowHeight); its hit box is
// the rectangle inside that row's outline, the outline itself excluded.
constexpr int MenuLeft = 1066;
constexpr int MenuRight = 1666;  // past the screen's edge on purpose
constexpr int MenuTop = 600;
constexpr int RowHeight = 60;
constexpr int MenuRowCount = 3;

// Row whose hit box holds (x, y), or -1 when the point is in none.
int MenuRowAt(int x, int y);

// True when the buttons read this frame make a click: the left button alone.
bool IsMenuClick(int buttons);

// Runs the rows first..last of a screen's menu for this frame's input:
// highlights the hovered row and returns it if it was clicked, else -1. With
// clicksAllowed false the row still highlights but never acts.
int RunMenuRows(const play::FrameInput& input, int first, int last, bool clicksAllowed);

// Draws a row's text in white, over its highlight.
void DrawMenuText(int row, const char* text, int font);

// The death count right-aligned at x = 534, under the banner texts.
void DrawDeathCountLine(int font, int deathCount);
// Renders that line ahead, so the frame that first shows it does not.
void PrepareDeathCountLine(int font, int deathCount);

}  // namespace shell
