// The window textures opaque pictures are shown through, and the writing of
// a coming view ahead of its draw. Kit-internal.
//
// Each texture is screen-sized and holds the part of one picture in view:
// image pixel (x, y) lives at (x mod 1600, y mod 900), so when the view moves
// only the newly exposed rows and columns are written. There are two: the
// one on screen, and one that a worker fills with the view a coming draw
// will ask for (the first view of the next map), so the frame that switches
// pictures finds its pixels written instead of writing a whole screen of
// them itself.
#pragma once

#include "kit/RunImage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <memory>

namespace kit::detail {

class ViewRings {
public:
    static constexpr int Count = 2;
    static constexpr int Width = 1600;  // the screen's size
    static constexpr int Height = 900;
    // Where image coordinate `value` lives along a side of `size`.
    static int Wrap(int value, int size) {
        const int r = value % size;
        return r < 0 ? r + size : r;
    }
    // Calls `each`(part of r, ring x, ring y) for the pieces of an image
    // rectangle no larger than a ring, split where it wraps.
    template <typename Each>
    static void ForEachWrapped(const SDL_Rect& r, Each each) {
        for (int y = r.y; y < r.y + r.h;) {
            const int ry = Wrap(y, Height);
            const int h = std::min(r.y + r.h - y, Height - ry);
            for (int x = r.x; x < r.x + r.w;) {
                const int rx = Wrap(x, Width);
                const int w = std::min(r.x + r.w - x, Width - rx);
                each(SDL_Rect{x, y, w, h}, rx, ry);
                x += w;
            }
            y += h;
        }
    }

    ViewRings() = default;
    // Waits for the workers; the textures went with the renderer (Stop).
    ~ViewRings();
    ViewRings(const ViewRings&) = delete;
    ViewRings& operator=(const ViewRings&) = delete;

    // The texture to draw `view` of `runs` from, made to hold it: the one
    // that holds most of it already, else the one used longest ago (waiting
    // for a preparation that is writing it). Only what it lacks is written
    // here. Null when no texture could be made. `*made` is set when the
    // texture had to be created now.
    SDL_Texture* Hold(const RunImage& runs, const SDL_Rect& view, bool* made);
    // Has a worker write `view` of `runs` into a texture that no draw of the
    // last two frames used and that holds no other prepared view still
    // waiting for its draw; `keeper` keeps the runs alive until then. The
    // texture is kept for that view until a draw of the picture, or
    // Unreserve. True when started
    // or when a texture holds the view already; false when every texture is
    // taken (ask again later).
    bool Prepare(std::shared_ptr<const RunImage> keeper, const SDL_Rect& view);
    // Frees the textures kept for prepared views that no draw has used: the
    // views asked for from now on replace them. What they hold stays usable.
    void Unreserve();
    // Creates the textures ahead of the first draw that needs them.
    void MakeTextures();
    // After each present: takes in the finished preparations.
    void EndFrame();
    // A picture that is going away: no texture may claim to hold it.
    void Forget(const RunImage* runs);
    // Waits for the workers and frees the textures.
    void Stop();

    // Pixels written into the textures by Hold, on the drawing thread.
    int64_t PixelsWrittenOnDraw() const { return writtenOnDraw_; }
    // Views written ahead and taken in, and those a draw had to wait for.
    int Prepared() const { return prepared_; }
    int Awaited() const { return awaited_; }

private:
    struct Ring {
        SDL_Texture* Texture = nullptr;
        const RunImage* Source = nullptr;
        SDL_Rect Held{};  // image coordinates held; empty when nothing
        uint64_t LastUse = 0;
        uint64_t LastDrawn = 0;
        bool Reserved = false;  // holds a prepared view no draw has used yet
        // A preparation under way: the texture stays locked for the worker.
        std::shared_ptr<const RunImage> Coming;
        SDL_Rect ComingView{};
        std::future<void> Writing;
    };

    bool Make(Ring& ring);
    void Finish(Ring& ring);
    const RunImage* Target(const Ring& ring) const { return ring.Coming ? ring.Coming.get() : ring.Source; }
    const SDL_Rect& TargetView(const Ring& ring) const { return ring.Coming ? ring.ComingView : ring.Held; }
    void Write(Ring& ring, const RunImage& runs, const SDL_Rect& part);

    Ring rings_[Count];
    uint64_t frame_ = 2;  // frames ended; starts past the "last two frames"
    int64_t writtenOnDraw_ = 0;
    int prepared_ = 0;
    int awaited_ = 0;
};

}  // namespace kit::detail
