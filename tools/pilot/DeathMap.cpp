/*
 * Paints deaths as a heat map over the rendered map. Each death adds a Gaussian spot to a float
 * buffer of the canvas's size; only when all are summed is the buffer divided by its peak and
 * blended into the picture. Colours are therefore relative to one map's hottest pixel and cannot
 * be compared between maps.
 */
#include "DeathMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "Checks.h"
#include "MapPicture.h"
#include "Underlay.h"

namespace pilot {

namespace {

constexpr float TilePixels = 96.0F;
constexpr float Spread = 0.9F;  // tiles: the blur of one death

// From pale yellow at little heat to deep red at the most.
stagetool::Rgb HeatColour(float heat) {
    // Only green varies: 220 at no heat, 110 at half, 0 at the peak.
    const float g = 220.0F * (1.0F - heat);
    return {255, static_cast<uint8_t>(std::clamp(g, 0.0F, 255.0F)), 0};
}

uint8_t Mix(uint8_t under, uint8_t over, float alpha) {
    const float v = static_cast<float>(under) * (1.0F - alpha) + static_cast<float>(over) * alpha;
    return static_cast<uint8_t>(std::clamp(v, 0.0F, 255.0F));
}

}  // namespace

bool DeathMap::Write(const std::string& mapDirectory, const std::string& background, const std::vector<Death>& deaths,
                     const std::string& out, std::string* reason) {
    const stagetool::MapUnderCheck map = stagetool::InspectMap(mapDirectory);
    if (!map.Loaded) {
        *reason = map.LoadFailure;
        return false;
    }
    stagetool::Canvas underlay(1, 1, {255, 255, 255});
    if (!stagetool::PaintedUnderlay(map, background, underlay, reason)) {
        return false;
    }
    stagetool::Canvas canvas = stagetool::RenderMap(map, &underlay);
    const int scale = stagetool::RenderScale(map.Map.Width, map.Map.Height);
    const int width = canvas.Width();
    const int height = canvas.Height();
    std::vector<float> heat(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0F);
    const float sigma = Spread * static_cast<float>(scale);
    // Three sigmas out a spot has fallen to exp(-4.5), about 0.011, so cutting it off there leaves
    // no visible edge.
    const int reach = static_cast<int>(std::ceil(3.0F * sigma));
    for (const Death& death : deaths) {
        // A NaN or an infinity would survive into the casts to int below, where the conversion is
        // undefined.
        if (!std::isfinite(death.X) || !std::isfinite(death.Y)) {
            continue;
        }
        // World units become tiles, then pixels: at a scale of 8, X 480 is tile 5 and pixel 40.
        // The clamp keeps a far-off death within the range of int; its loops then find no pixel on
        // the canvas.
        const float px = std::clamp(death.X / TilePixels * static_cast<float>(scale), -1.0e6F, 1.0e6F);
        const float py = std::clamp(death.Y / TilePixels * static_cast<float>(scale), -1.0e6F, 1.0e6F) +
                         static_cast<float>(stagetool::TitleStrip);
        const int cx = static_cast<int>(px);
        const int cy = static_cast<int>(py);
        for (int y = std::max(0, cy - reach); y <= std::min(height - 1, cy + reach); ++y) {
            for (int x = std::max(0, cx - reach); x <= std::min(width - 1, cx + reach); ++x) {
                const float dx = static_cast<float>(x) - px;
                const float dy = static_cast<float>(y) - py;
                heat[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] +=
                    std::exp(-(dx * dx + dy * dy) / (2.0F * sigma * sigma));
            }
        }
    }
    const float hottest = *std::max_element(heat.begin(), heat.end());
    // Without any heat the picture stays as rendered, and the division by hottest is never
    // reached.
    if (hottest > 0.0F) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float h =
                    heat[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] / hottest;
                if (h < 0.03F) {
                    continue;
                }
                const stagetool::Rgb under = canvas.At(x, y);
                const stagetool::Rgb over = HeatColour(h);
                // Opacity grows with heat from about 0.37 at the cutoff to 0.9 at the peak, so the
                // map still shows through.
                const float alpha = 0.35F + 0.55F * h;
                canvas.Plot(x, y,
                            {Mix(under.R, over.R, alpha), Mix(under.G, over.G, alpha), Mix(under.B, over.B, alpha)});
            }
        }
    }
    return canvas.WritePng(out, reason);
}

}  // namespace pilot
