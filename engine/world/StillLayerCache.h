#pragma once
// The world's back layers kept in a picture of the screen while they stay as
// they are. Each frame the world renderers' calls are collected instead of
// drawn; the longest run of calls from the back that is the same as in the
// picture is copied from it in one opaque copy, and only the calls in front of
// it are drawn. When the run changes (the view moved, a tile changed), or a
// longer run has stayed the same for a few frames, the calls the last two
// frames share are drawn into the picture again; while the view keeps moving,
// nothing is shared and everything is drawn as it comes.
// The picture holds exactly what those calls would draw, so the screen is the
// same with the cache and without it.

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
    static std::size_t Shared(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b);
    void CopyPicture(RenderDevice& device);

    static constexpr int GROW_AFTER_FRAMES = 8;

    TextureId picture_ = 0;
    int grow_ = 0; // frames in a row that shared more calls than the picture holds
    PixelSize size_;
    Color clear_;
    std::vector<DrawCall> held_; // the calls the picture holds
    std::vector<DrawCall> last_; // last frame's calls
};

} // namespace vx
