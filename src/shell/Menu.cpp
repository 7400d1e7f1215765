/*
 * Hit-tests and draws the menu rows and the death count line. RunMenuRows finds the hovered row
 * through MenuRowAt, highlights it and judges the click by IsMenuClick.
 */
#include "shell/Menu.h"

#include "kit/Kit.h"

#include <cstdio>
#include <string>

namespace shell {

namespace {

constexpr int DeathCountRight = 534;
constexpr int DeathCountTop = 630;
constexpr const char* DeathCountFormat = "死亡回数:%d";

std::string DeathCountText(int deathCount) {
    char text[64];
    std::snprintf(text, sizeof text, DeathCountFormat, deathCount);
    return text;
}

}  // namespace

// The edges are excluded, so y = 660, where rows 0 and 1 meet, is in neither; y = 661 gives row 1.
int MenuRowAt(int x, int y) {
    if (x <= MenuLeft || x >= MenuRight) return -1;
    for (int row = 0; row < MenuRowCount; ++row) {
        const int top = MenuTop + row * RowHeight;
        if (y > top && y < top + RowHeight) return row;
    }
    return -1;
}

// Equality, not a bit test: the left button held with another is no click.
bool IsMenuClick(int buttons) { return buttons == kit::MouseLeft; }

int RunMenuRows(const play::FrameInput& input, int first, int last, bool clicksAllowed) {
    const int row = MenuRowAt(input.MouseX, input.MouseY);
    // A miss is -1, which falls below first as long as first is not negative.
    if (row < first || row > last) return -1;
    const int top = MenuTop + row * RowHeight;
    kit::DrawBox(MenuLeft, top, MenuRight, top + RowHeight, HighlightColour, true);
    if (clicksAllowed && IsMenuClick(input.Buttons)) return row;
    return -1;
}

void DrawMenuText(int row, const char* text, int font) {
    kit::DrawStringToHandle(MenuLeft, MenuTop + row * RowHeight, text, White, font);
}

void DrawDeathCountLine(int font, int deathCount) {
    const std::string text = DeathCountText(deathCount);
    const int width = kit::GetDrawStringWidthToHandle(text, font);
    kit::DrawStringToHandle(DeathCountRight - width, DeathCountTop, text, White, font);
}

// Shares DeathCountText with the drawing, so both use the same string for the same count.
void PrepareDeathCountLine(int font, int deathCount) { kit::PrepareStringToHandle(DeathCountText(deathCount), font); }

}  // namespace shell
