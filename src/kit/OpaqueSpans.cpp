/*
 * Scans each row for stretches of equal alpha and keeps just the opaque ones, which ForEachIn
 * later clips to a column range. ForEachIn indexes rowStarts_ unchecked, so it may be called only
 * when Usable is true.
 */
#include "kit/OpaqueSpans.h"

namespace kit::detail {

OpaqueSpans::OpaqueSpans(const uint32_t* pixels, int width, int height, int pitch) {
    if (width <= 0 || height <= 0) {
        usable_ = false;
        return;
    }
    rowStarts_.reserve(static_cast<size_t>(height) + 1);
    rowStarts_.push_back(0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                            static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width;) {
            const uint32_t alpha = row[x] >> 24;
            if (alpha != 0 && alpha != 0xFF) {
                // A blend would mix this pixel with what lies under it.
                usable_ = false;
                spans_ = {};
                rowStarts_ = {};
                return;
            }
            int end = x + 1;
            while (end < width && row[end] >> 24 == alpha) ++end;
            // Alphas 0, FF, FF, 0 give one span, {1, 2}.
            if (alpha == 0xFF) spans_.push_back({x, end - x});
            x = end;
        }
        // Pushed for a row without spans too, so that row y ends at entry y + 1.
        rowStarts_.push_back(spans_.size());
    }
    spans_.shrink_to_fit();
}

}  // namespace kit::detail
