// Rectangles and circles.
#include "kit/Internal.h"
#include "kit/State.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {
namespace {

void RecordShape(const char* op, int x1, int y1, int x2, int y2, uint32_t colour, bool fill) {
    headless::DrawCall call;
    call.Op = op;
    call.X1 = x1;
    call.Y1 = y1;
    call.X2 = x2;
    call.Y2 = y2;
    call.Colour = colour;
    call.Fill = fill;
    detail::Record(std::move(call));
}

// Keeps coordinates where SDL's integer rectangles cannot overflow.
int Tame(int v) { return std::clamp(v, -100000, 100000); }

}  // namespace

int DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool fill) {
    if (!detail::State().Started) return -1;
    if (detail::Recording()) {
        RecordShape("DrawBox", x1, y1, x2, y2, colour, fill);
        return 0;
    }
    // Corners in either order give the same box.
    const int left = Tame(std::min(x1, x2)), right = Tame(std::max(x1, x2));
    const int top = Tame(std::min(y1, y2)), bottom = Tame(std::max(y1, y2));
    if (left == right || top == bottom) return 0;
    if (fill && detail::DrawingOpaque() && left <= 0 && top <= 0 && right >= ScreenWidth && bottom >= ScreenHeight) {
        detail::DeferFill(colour);
        return 0;
    }
    const SDL_Rect box{left, top, right - left, bottom - top};
    if (fill && detail::DrawingOpaque() && detail::DeferBox(box, colour)) return 0;
    SDL_Renderer* renderer = detail::Renderer();
    detail::UseShapeColour(colour);
    if (fill) {
        SDL_RenderFillRect(renderer, &box);
    } else {
        // Four separate edges, so no corner pixel is blended twice.
        const int w = box.w, h = box.h;
        std::vector<SDL_Rect> edges{{left, top, w, 1}};
        if (h > 1) edges.push_back({left, bottom - 1, w, 1});
        if (h > 2) {
            edges.push_back({left, top + 1, 1, h - 2});
            if (w > 1) edges.push_back({right - 1, top + 1, 1, h - 2});
        }
        SDL_RenderFillRects(renderer, edges.data(), static_cast<int>(edges.size()));
    }
    return 0;
}

int DrawCircle(int x, int y, int r, uint32_t colour, bool fill, int thickness) {
    if (r < 0 || !detail::State().Started) return -1;
    if (detail::Recording()) {
        // The radius travels in X2 and the outline thickness in Y2.
        RecordShape("DrawCircle", x, y, r, thickness, colour, fill);
        return 0;
    }
    x = Tame(x);
    y = Tame(y);
    r = std::min(r, 100000);
    if (x + r < 0 || x - r >= ScreenWidth || y + r < 0 || y - r >= ScreenHeight) return 0;
    // One span per row (two for an outline), each pixel touched once, so a
    // blended circle has no darker seams. A pixel belongs to the disc when
    // its distance from the centre is at most r.
    const int64_t outer = int64_t{r} * r;
    const int inner = fill ? -1 : r - std::max(1, thickness);
    const int64_t innerSquared = inner < 0 ? -1 : int64_t{inner} * inner;
    std::vector<SDL_Rect> spans;
    for (int dy = std::max(-r, -y); dy <= std::min(r, ScreenHeight - 1 - y); ++dy) {
        const int row = y + dy;
        const int64_t rest = outer - int64_t{dy} * dy;
        const int half = static_cast<int>(std::floor(std::sqrt(static_cast<double>(rest))));
        if (innerSquared < 0 || int64_t{dy} * dy > innerSquared) {
            spans.push_back({x - half, row, 2 * half + 1, 1});
            continue;
        }
        // Outline rows that cross the hole: the hole is the pixels within
        // `inner`, so each side keeps what lies beyond it.
        const int hole = static_cast<int>(std::floor(std::sqrt(static_cast<double>(innerSquared - int64_t{dy} * dy))));
        spans.push_back({x - half, row, half - hole, 1});
        spans.push_back({x + hole + 1, row, half - hole, 1});
    }
    detail::UseShapeColour(colour);
    SDL_RenderFillRects(detail::Renderer(), spans.data(), static_cast<int>(spans.size()));
    return 0;
}

}  // namespace kit
