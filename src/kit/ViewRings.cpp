/*
 * Keeps the visible part of pictures in textures that wrap at their edges. Hold picks one and
 * writes the missing pixels itself; Prepare locks one and starts a task that fills it with a
 * coming view. Source and Held describe finished pixels, Coming and ComingView those being
 * written, and Finish turns the second pair into the first. The texture stays locked until then,
 * and SDL is called only outside the task.
 */
#include "kit/ViewRings.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "kit/Internal.h"

namespace kit::detail {

namespace {

int64_t Area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? int64_t{r.w} * r.h : 0; }

int64_t Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    return SDL_IntersectRect(&a, &b, &both) ? Area(both) : 0;
}

}  // namespace

ViewRings::~ViewRings() {
    for (Ring& ring : rings_) {
        if (ring.Writing.valid()) ring.Writing.wait();
    }
}

bool ViewRings::Make(Ring& ring) {
    if (ring.Texture != nullptr) return true;
    ring.Texture = SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    ring.Source = nullptr;
    return ring.Texture != nullptr;
}

// Blocks until the task ends, since unlocking takes away the memory it writes to. Source is set
// before the keeper goes, so that Forget can clear it.
void ViewRings::Finish(Ring& ring) {
    if (!ring.Coming) return;
    ring.Writing.wait();
    SDL_UnlockTexture(ring.Texture);
    ring.Source = ring.Coming.get();
    ring.Held = ring.ComingView;
    ++prepared_;
    // Last: dropping the keeper may free the picture, which then calls Forget.
    std::shared_ptr<const RunImage> done = std::move(ring.Coming);
    ring.Coming.reset();
    done.reset();
}

void ViewRings::Write(Ring& ring, const RunImage& runs, const SDL_Rect& part) {
    if (part.w <= 0 || part.h <= 0) return;
    // A 1600 x 900 part at (1500, 800) wraps both ways and takes four locks, with columns of 100
    // and 1500 and rows of 100 and 800.
    ForEachWrapped(part, [&](const SDL_Rect& piece, int rx, int ry) {
        const SDL_Rect at{rx, ry, piece.w, piece.h};
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(ring.Texture, &at, &out, &pitch) != 0) return;
        runs.ExpandArea(piece.x, piece.y, piece.w, piece.h, static_cast<uint32_t*>(out), pitch);
        SDL_UnlockTexture(ring.Texture);
        writtenOnDraw_ += Area(piece);
    });
}

SDL_Texture* ViewRings::Hold(const RunImage& runs, const SDL_Rect& view, bool* made) {
    *made = false;
    // The texture holding most of the view, else the one used longest ago.
    Ring* best = nullptr;
    // Below zero, so a texture of this picture wins even when it shares no pixel with the view.
    int64_t bestOverlap = -1;
    for (Ring& ring : rings_) {
        if (Target(ring) != &runs) continue;
        const int64_t overlap = Overlap(view, TargetView(ring));
        if (overlap > bestOverlap) {
            best = &ring;
            bestOverlap = overlap;
        }
    }
    if (best == nullptr) {
        best = &rings_[0];
        for (Ring& ring : rings_) {
            if (ring.LastUse < best->LastUse) best = &ring;
        }
    }
    Ring& ring = *best;
    if (ring.Coming) {
        if (ring.Writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) ++awaited_;
        Finish(ring);
    }
    if (ring.Texture == nullptr) {
        *made = true;
        if (!Make(ring)) return nullptr;
    }
    SDL_Rect kept{};
    if (ring.Source != &runs || !SDL_IntersectRect(&view, &ring.Held, &kept)) {
        Write(ring, runs, view);
    } else {
        // Full-width strips above and below, then the sides beside the kept rows only, so no
        // corner is written twice. Moving from (0, 0) to (10, 5) at full size writes 1600 x 5
        // below and 10 x 895 on the right; the other two are empty.
        Write(ring, runs, {view.x, view.y, view.w, kept.y - view.y});
        Write(ring, runs, {view.x, kept.y + kept.h, view.w, view.y + view.h - kept.y - kept.h});
        Write(ring, runs, {view.x, kept.y, kept.x - view.x, kept.h});
        Write(ring, runs, {kept.x + kept.w, kept.y, view.x + view.w - kept.x - kept.w, kept.h});
    }
    ring.Source = &runs;
    // Only the view is claimed, because the new strips may have wrapped onto older pixels outside
    // it.
    ring.Held = view;
    ring.LastUse = frame_;
    ring.LastDrawn = frame_;
    // A view of this picture written ahead and not chosen is not waited for
    // any longer: this draw found a better one.
    for (Ring& other : rings_) {
        if (Target(other) == &runs) other.Reserved = false;
    }
    return ring.Texture;
}

bool ViewRings::Prepare(std::shared_ptr<const RunImage> keeper, const SDL_Rect& view) {
    if (!keeper || Area(view) == 0 || view.w > Width || view.h > Height) return true;
    for (Ring& ring : rings_) {
        SDL_Rect both{};
        if (Target(ring) == keeper.get() && SDL_IntersectRect(&view, &TargetView(ring), &both) &&
            SDL_RectEquals(&both, &view)) {
            return true;
        }
    }
    // Never the texture on screen: it is drawn from every frame.
    Ring* chosen = nullptr;
    for (Ring& ring : rings_) {
        // A texture drawn in frame 5 is refused in frames 5 and 6 and free in 7.
        if (ring.Reserved || ring.LastDrawn + 2 > frame_) continue;
        if (chosen == nullptr || ring.LastUse < chosen->LastUse) chosen = &ring;
    }
    if (chosen == nullptr) return false;
    Ring& ring = *chosen;
    // An unreserved texture may still have a task writing to it, which must end before the next
    // lock.
    Finish(ring);
    // Without a texture or its pixels the draw writes the view itself.
    if (!Make(ring)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(ring.Texture, nullptr, &pixels, &pitch) != 0) return true;
    ring.Source = nullptr;
    ring.Held = SDL_Rect{};
    ring.LastUse = frame_;
    // The task gets a plain pointer; the keeper stored in Coming outlives it, because Finish waits
    // before letting go.
    const RunImage* runs = keeper.get();
    try {
        // A deferred task would never report ready, and EndFrame would never take it in.
        ring.Writing = std::async(std::launch::async, [runs, view, pixels, pitch] {
            ForEachWrapped(view, [&](const SDL_Rect& piece, int rx, int ry) {
                auto* at =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(ry) * pitch) +
                    rx;
                runs->ExpandArea(piece.x, piece.y, piece.w, piece.h, at, pitch);
            });
        });
    } catch (const std::system_error&) {
        // No thread to be had: the draw writes the view itself, as before.
        SDL_UnlockTexture(ring.Texture);
        return true;
    }
    ring.Coming = std::move(keeper);
    ring.ComingView = view;
    ring.Reserved = true;
    return true;
}

void ViewRings::Unreserve() {
    for (Ring& ring : rings_) ring.Reserved = false;
}

void ViewRings::MakeTextures() {
    for (Ring& ring : rings_) Make(ring);
}

void ViewRings::EndFrame() {
    ++frame_;
    for (Ring& ring : rings_) {
        if (ring.Coming && ring.Writing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish(ring);
    }
}

// Pictures are told apart by address alone, so a later one at the same address would otherwise
// pass for this one. Coming needs no check, as it keeps its picture alive.
void ViewRings::Forget(const RunImage* runs) {
    for (Ring& ring : rings_) {
        if (runs != nullptr && ring.Source == runs) ring.Source = nullptr;
    }
}

void ViewRings::Stop() {
    for (Ring& ring : rings_) {
        Finish(ring);
        if (ring.Texture != nullptr) SDL_DestroyTexture(ring.Texture);
        ring = Ring{};
    }
    // Matches the zeroed LastDrawn: 0 + 2 is not above 2, so Prepare may take either texture at
    // once.
    frame_ = 2;
}

}  // namespace kit::detail
