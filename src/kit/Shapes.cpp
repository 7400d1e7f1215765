// Rectangles and circles.
#include "kit/Internal.h"
#include "kit/State.h"
#include "kit/Testing.h"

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
    const detail::BlendState& blend = detail::State().Blend;
    if (fill && (colour & 0xFFFFFFu) == 0 && blend.Mode == BlendAlpha && left <= 0 && top <= 0 &&
        right >= ScreenWidth && bottom >= ScreenHeight && detail::SoftwareRenderer()) {
        const SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
        if (detail::DarkenRows(255 - blend.Parameter, &screen, 1)) return 0;  // the fade's veil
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

namespace detail {
namespace {

// A circle drawn as one image made in output pixels. Drawing its rows
// themselves leaves stripes once the picture is scaled, because each row is
// rounded on its own. Each output pixel shows the drawing-area pixel that
// the software renderer's one scaling of the whole frame would show there,
// so the circle comes out the same on every renderer, ties included.
struct CircleImage {
    int X = 0, Y = 0, R = 0, Inner = -1;  // Inner < 0: filled
    int64_t StepX = 0, StepY = 0;         // drawing-area pixels per output pixel, 16.16
    SDL_Texture* Texture = nullptr;
    SDL_Rect Place{};  // in output pixels from the drawing area's corner
};
std::vector<CircleImage> circles;
constexpr size_t MaxCircleImages = 4;
int circleImagesBuilt = 0;

// First output pixel that shows drawing-area pixel v or one beyond it: pixel j
// shows (j * step + step / 2) >> 16, as in SDL's nearest-pixel scaling.
int OutputStart(int v, int64_t step) {
    const int64_t want = int64_t{v} * 65536 - step / 2;
    const int64_t j = want >= 0 ? (want + step - 1) / step : -((-want) / step);
    return static_cast<int>(std::clamp<int64_t>(j, -1'000'000'000, 1'000'000'000));
}

// Half the width of the circle's row dy, and of its hole (-1: none).
void RowHalves(int r, int inner, int dy, int* half, int* hole) {
    const int64_t d2 = int64_t{dy} * dy;
    *half = static_cast<int>(std::floor(std::sqrt(static_cast<double>(int64_t{r} * r - d2))));
    const int64_t inner2 = inner < 0 ? -1 : int64_t{inner} * inner;
    *hole = inner2 < 0 || d2 > inner2 ? -1 : static_cast<int>(std::floor(std::sqrt(static_cast<double>(inner2 - d2))));
}

bool BuildCircle(CircleImage& circle) {
    const int64_t sx = circle.StepX, sy = circle.StepY;
    const int left = OutputStart(circle.X - circle.R, sx), right = OutputStart(circle.X + circle.R + 1, sx);
    const int top = OutputStart(circle.Y - circle.R, sy), bottom = OutputStart(circle.Y + circle.R + 1, sy);
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    int dy = -circle.R;
    for (int row = 0; row < h; ++row) {
        while (dy < circle.R && OutputStart(circle.Y + dy + 1, sy) <= top + row) ++dy;
        int half = 0, hole = 0;
        RowHalves(circle.R, circle.Inner, dy, &half, &hole);
        uint32_t* line = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
        const auto span = [&](int from, int to) {  // drawing-area columns [from, to)
            const int a = std::clamp(OutputStart(from, sx) - left, 0, w);
            const int b = std::clamp(OutputStart(to, sx) - left, 0, w);
            std::fill(line + a, line + std::max(a, b), 0xFFFFFFFFu);
        };
        if (hole < 0) {
            span(circle.X - half, circle.X + half + 1);
        } else {
            span(circle.X - half, circle.X - hole);
            span(circle.X + hole + 1, circle.X + half + 1);
        }
    }
    circle.Texture = SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (circle.Texture == nullptr) return false;
    if (SDL_UpdateTexture(circle.Texture, nullptr, pixels.data(), w * 4) != 0) {
        SDL_DestroyTexture(circle.Texture);
        circle.Texture = nullptr;
        return false;
    }
    circle.Place = {left, top, w, h};
    ++circleImagesBuilt;
    return true;
}

// The cached image of this circle at the present output scale; null when
// it cannot be made.
const CircleImage* FindCircle(int x, int y, int r, int inner) {
    int w = ScreenWidth, h = ScreenHeight;
    SDL_GetRendererOutputSize(Renderer(), &w, &h);
    const SDL_Rect area = LetterboxArea(std::max(w, 1), std::max(h, 1));
    const int64_t stepX = (int64_t{ScreenWidth} << 16) / std::max(area.w, 1);
    const int64_t stepY = (int64_t{ScreenHeight} << 16) / std::max(area.h, 1);
    for (const CircleImage& circle : circles) {
        if (circle.X == x && circle.Y == y && circle.R == r && circle.Inner == inner && circle.StepX == stepX &&
            circle.StepY == stepY) {
            return &circle;
        }
    }
    CircleImage made;
    made.X = x;
    made.Y = y;
    made.R = r;
    made.Inner = inner;
    made.StepX = stepX;
    made.StepY = stepY;
    if (!BuildCircle(made)) return nullptr;
    if (circles.size() >= MaxCircleImages) {
        SDL_DestroyTexture(circles.front().Texture);
        circles.erase(circles.begin());
    }
    circles.push_back(made);
    return &circles.back();
}

// The rows of the circle, each pixel in one of them.
std::vector<SDL_Rect> CircleRows(int x, int y, int r, int inner) {
    std::vector<SDL_Rect> spans;
    for (int dy = std::max(-r, -y); dy <= std::min(r, ScreenHeight - 1 - y); ++dy) {
        int half = 0, hole = 0;
        RowHalves(r, inner, dy, &half, &hole);
        if (hole < 0) {
            spans.push_back({x - half, y + dy, 2 * half + 1, 1});
        } else {
            spans.push_back({x - half, y + dy, half - hole, 1});
            spans.push_back({x + hole + 1, y + dy, half - hole, 1});
        }
    }
    return spans;
}

}  // namespace

void ShapesStop() {
    for (const CircleImage& circle : circles) SDL_DestroyTexture(circle.Texture);
    circles.clear();
}

}  // namespace detail

int testing::CircleImagesBuilt() { return detail::circleImagesBuilt; }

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
    // A pixel belongs to the disc when its distance from the centre is at
    // most r; an outline keeps what lies beyond r - thickness. Each pixel is
    // touched once, so a blended circle has no darker seams.
    const int inner = fill ? -1 : r - std::max(1, thickness);
    const detail::BlendState& blend = detail::State().Blend;
    if ((colour & 0xFFFFFFu) == 0 && (blend.Mode == BlendMulA || blend.Mode == BlendAlpha) &&
        detail::SoftwareRenderer()) {
        // A black darkening (the HUD's circle) at the drawing area's own size:
        // its rows darkened in place beat any blended copy of them.
        const std::vector<SDL_Rect> rows = detail::CircleRows(x, y, r, inner);
        if (detail::DarkenRows(255 - blend.Parameter, rows.data(), static_cast<int>(rows.size()))) return 0;
    }
    if (const detail::CircleImage* circle = detail::FindCircle(x, y, r, inner)) {
        detail::UseTextureBlend(circle->Texture, true, colour);
        const detail::OutputDrawing output;
        SDL_RenderCopy(detail::Renderer(), circle->Texture, nullptr, &circle->Place);
        return 0;
    }
    detail::UseShapeColour(colour);
    const std::vector<SDL_Rect> rows = detail::CircleRows(x, y, r, inner);
    SDL_RenderFillRects(detail::Renderer(), rows.data(), static_cast<int>(rows.size()));
    return 0;
}

}  // namespace kit
