#include "engine/world/StillLayerCache.h"

#include <algorithm>

namespace vx {

std::size_t StillLayerCache::Shared(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

void StillLayerCache::CopyPicture(RenderDevice& device) {
    const float w = static_cast<float>(size_.width), h = static_cast<float>(size_.height);
    const Color white{1, 1, 1, 1};
    const Vertex quad[] = {{{0, 0}, white, {0, 1}}, {{w, 0}, white, {1, 1}}, {{w, h}, white, {1, 0}},
                           {{0, h}, white, {0, 0}}};
    const int order[] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(picture_, quad, order);
}

StillLayerCache::Stats StillLayerCache::Draw(RenderDevice& device, Color clear, std::vector<DrawCall>& calls) {
    Stats stats;
    const PixelSize size = device.OutputSize();
    if (size != size_ || !(clear == clear_)) Forget(device);
    size_ = size, clear_ = clear;
    std::size_t start = 0;
    const std::size_t still = Shared(calls, last_); // the calls this frame shares with the last
    const bool valid = picture_ && !held_.empty() && Shared(calls, held_) == held_.size();
    // More than the picture holds has stayed the same for a while: it grows to take it in.
    grow_ = valid && still > held_.size() ? grow_ + 1 : 0;
    if (valid && grow_ < GROW_AFTER_FRAMES) {
        start = held_.size();
    } else if (still > 0 && !device.Clipped()) {
        // The calls shared with the last frame are likely to stay: they go into the picture.
        if (!picture_) picture_ = device.CreateTargetTexture(size);
        if (picture_ && device.DrawInto(picture_)) {
            device.Clear(clear);
            for (std::size_t i = 0; i < still; ++i)
                device.DrawTriangles(calls[i].texture, calls[i].vertices, calls[i].indices);
            device.DrawInto(0);
            held_.assign(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(still));
            start = still;
            stats.remade = true;
            grow_ = 0;
        } else {
            held_.clear();
        }
    }
    if (start > 0) {
        CopyPicture(device);
    } else {
        device.Clear(clear);
        held_.clear();
    }
    for (std::size_t i = start; i < calls.size(); ++i)
        device.DrawTriangles(calls[i].texture, calls[i].vertices, calls[i].indices);
    stats.fromCache = static_cast<int>(start);
    stats.drawn = static_cast<int>(calls.size() - start);
    last_.swap(calls);
    return stats;
}

void StillLayerCache::Forget(RenderDevice& device) {
    if (picture_) device.DestroyTexture(picture_);
    picture_ = 0;
    held_.clear();
    last_.clear();
}

} // namespace vx
