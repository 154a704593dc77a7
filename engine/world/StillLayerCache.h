#pragma once
// The world's still layers kept in a picture of the screen while they stay as
// they are. Each frame the world renderers' calls are collected instead of
// drawn (meshes of separate quads, quad by quad). While every call the picture
// holds comes again, in order, the picture is copied in one opaque copy and
// only the other calls are drawn on top of it, which is allowed when none of
// them overlaps a held call in front of it (a walking machine behind a tile it
// does not touch). Otherwise (the view moved, a tile changed), or when more
// calls have become still for a few frames, the calls that have come unchanged
// for a while (STILL_AFTER_FRAMES), less those that something changing would
// have to be drawn over, go into the picture again; while the view moves
// nothing is still and everything is drawn as it comes. The picture holds
// exactly what those calls would draw, so the screen is the same with the
// cache and without it. Where the device keeps the last frame on the screen
// (the software renderer), only the places that changed are copied again.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/world/RenderDevice.h"
#include "engine/world/WorldRenderer.h"

namespace vx {

class StillLayerCache {
public:
    struct Stats {
        int fromCache = 0; // calls copied from the picture this frame
        int drawn = 0;     // calls drawn one by one
        bool remade = false;
    };

    /// Clears the screen to `clear` and draws `calls` in order, from the picture where it can.
    Stats Draw(RenderDevice& device, Color clear, std::vector<DrawCall>& calls);
    /// Lets the picture go (no world drawn, device changing).
    void Forget(RenderDevice& device);

private:
    /// The part of the picture under `part` (screen pixels, rounded out to whole ones).
    void CopyPicture(RenderDevice& device, Rect part);

    static constexpr int GROW_AFTER_FRAMES = 8;
    static constexpr int STILL_AFTER_FRAMES = 20; // a call this old goes into the picture

    TextureId picture_ = 0;
    bool shown_ = false;                // the last frame started from the picture
    std::optional<Rect> shownCovered_;  // what it drew over the picture
    int grow_ = 0; // frames in a row that shared more calls than the picture holds
    PixelSize size_;
    Color clear_;
    std::vector<DrawCall> held_; // the calls the picture holds
    std::unordered_map<std::uint64_t, int> ages_; // frames in a row each call (by digest) has come
};

} // namespace vx
